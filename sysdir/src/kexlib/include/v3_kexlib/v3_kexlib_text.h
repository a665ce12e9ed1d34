#pragma once

// Text services of the V3 interpreter's string built-ins, on plain types.
// Positions count from 1 (substr, pos, rpos), case offsets from 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The part of `text` from position `from` (>= 1) to `to` inclusive (or to
// the end when `to` is absent or beyond it). A start past the end gives the
// empty string: the text has no such position.
std::string v3_kexlib_substr(std::string_view text, int32_t from, std::optional<int32_t> to = std::nullopt);

// Position of the first / last occurrence of `pattern`; 0 when none or when
// the pattern is empty.
int32_t v3_kexlib_pos(std::string_view text, std::string_view pattern);
int32_t v3_kexlib_rpos(std::string_view text, std::string_view pattern);

// uppercase / lowercase over offsets from..to (inclusive, from 0).
enum class V3_case_refusal { none, second, third, range };
struct V3_case_result {
    std::optional<std::string> text; // no text after a refusal
    V3_case_refusal refusal = V3_case_refusal::none;
};
// A negative bound is refused; a start beyond the end is the end; an end
// before the start is the range refusal.
V3_case_result v3_kexlib_change_case(std::string_view text, bool upper, std::optional<int32_t> from,
                                     std::optional<int32_t> to);

// The translation table of "translate": which byte values have an entry
// (the run's flags, cleared with every run) and the entries' texts.
class V3_translation_table {
public:
    static constexpr std::size_t result_limit = 19999;
    explicit V3_translation_table(unsigned char* set) : set_(set) {}
    void clear();
    void set(uint8_t code, std::string_view text);
    // Every byte with an entry replaced by that entry; the result is cut at
    // result_limit bytes.
    std::string translate(std::string_view text) const;

private:
    unsigned char* set_;
    std::array<std::string, 256>& texts();
    const std::array<std::string, 256>& texts() const;
};
