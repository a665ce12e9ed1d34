#pragma once

// The value of a weld fork (the object weldfork, the parameter "fork" of
// symbol_weld): no fork ("w_no"), a fork with text lines ("w_fork") or a
// box around one text ("w_box", the first line's text). The lines stay
// whatever the kind: copies and model files carry them as they are. The
// record owns its lines, which come from the pool "fork_str_rec".
//
// File form: the kind (a byte: 1 fork, 2 box, 0 anything else), the line
// count (int32), the lines' texts. Script form: ("w_no"), ("w_box", text)
// or ("w_fork", (text, ...)). Node fork_rec, record version 0.

#include "v2uru_values/v_v2uru_value.h"

#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <memory>

class fork_str_rec {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    fork_str_rec() = default;
    fork_str_rec(const fork_str_rec&) = delete;
    fork_str_rec& operator=(const fork_str_rec&) = delete;
    ~fork_str_rec();

    fork_str_rec* next() const { return next_.get(); }
    void set_next(std::unique_ptr<fork_str_rec> line) { next_ = std::move(line); }
    std::unique_ptr<fork_str_rec> take_next() { return std::move(next_); }
    std::unique_ptr<fork_str_rec>& next_slot() { return next_; }

    Zor_dynstring text;

private:
    std::unique_ptr<fork_str_rec> next_;
};

class fork_rec {
public:
    // The kinds ("w_no", "w_fork", "w_box").
    static constexpr int32_t kind_no = 0, kind_fork = 1, kind_box = 2;

    fork_rec() = default;
    fork_rec(const fork_rec&) = delete;
    fork_rec& operator=(const fork_rec& other);

    // Gives every line back.
    void clear() { lines.reset(); }
    int32_t line_count() const;
    bool same_lines(const fork_rec& other) const;

    int32_t w_fork = kind_no;
    std::unique_ptr<fork_str_rec> lines;
};

// Appends new lines behind the last one.
class fork_line_appender {
public:
    explicit fork_line_appender(std::unique_ptr<fork_str_rec>& lines);
    fork_str_rec* append();

private:
    std::unique_ptr<fork_str_rec>* end_;
};

class V2uru_fork_rec : public V2uru_value, public fork_rec {
public:
    BASIC_VALUE_CLASS(V2uru_fork_rec);
    static constexpr const char* class_name = "V2uru_fork_rec";
};
