#pragma once

// A text line gathered in a fixed buffer before it goes to an output.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

class Kex_symbol_rec;

// A line sink: text is gathered in a buffer and handed to the output
// operation (`print`) of the subclass when the buffer fills up and when
// `flush_all` is called. The default output goes to the print service.
//
// Writers either append (`add`, `printf`) or format at the current position
// themselves (`get_pos`, at most `room()` bytes including the zero) and then
// `advance` by the characters written. After every advance at least
// `kex_textline_reserve` bytes are free.
constexpr int kex_textline_size = 4096;
constexpr int kex_textline_reserve = 512;

class Kex_textline {
public:
    Kex_textline() noexcept { buffer_[0] = '\0'; }
    virtual ~Kex_textline() = default;
    Kex_textline(const Kex_textline&) = delete;
    Kex_textline& operator=(const Kex_textline&) = delete;

    // The output operation: receives `length` bytes of text.
    virtual void print(const char* text, int length);

    char* get_pos() noexcept { return buffer_ + length_; }
    int room() const noexcept { return kex_textline_size - length_; }
    // Moves the position on by n characters written at get_pos (clamped to
    // the buffer), flushing when the buffer is nearly full.
    void advance(int n);
    void add(const char* text);
    void add(const char* text, int length);
    void add(char c);
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Hands what the buffer holds to the output operation and empties it.
    void flush_all();

    // Writes a value as the print statement does; with `quote` nonzero in
    // literal notation (strings quoted and escaped, reals that read back
    // as reals), so that the text evaluates back to the value. Width,
    // precision and format letter as in the substitute statement (0: none).
    void print_symbol(const Kex_symbol_rec* cell, int width = 0, int precision = 0, int format = 0,
                      int quote = 0);
    void print_symbol_and_flush(const Kex_symbol_rec* cell, int width = 0, int precision = 0,
                                int format = 0, int quote = 0);

    // The text gathered and not yet handed out, with its length.
    virtual const char* read(int* length = nullptr);
    // Drops the gathered text without output.
    virtual void clear() noexcept;

protected:
    char buffer_[kex_textline_size + 1];
    int length_ = 0;
};

// A line sink that keeps everything printed: `read` gives the whole text.
class Kex_dyn_textline : public Kex_textline {
public:
    void print(const char* text, int length) override;
    const char* read(int* length = nullptr) override;
    void clear() noexcept override;
    const Zor_dynstring& text();

private:
    Zor_dynstring text_;
};
