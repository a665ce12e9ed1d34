/*
 * Collects output in a fixed buffer and hands it on in pieces. Text comes in through add() or is
 * counted in by advance(), and flush_all() passes the buffer to print(), which writes message
 * output for Kex_textline and appends to text_ for Kex_dyn_textline. These methods share buffer_
 * and length_ and keep the text terminated at length_. The cell methods at the end use the same
 * kex_format_value() to make a string, a debug line or a file.
 */
#include "kex/kex_textline.h"
#include "evaluation/kex_ops.h"
#include "kex/kex_symbol.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

void Kex_textline::print(const char* text, int length)
{
    if (length > 0)
        mes_write(text, static_cast<std::size_t>(length));
    mes_flush();
}

void Kex_textline::advance(int n)
{
    // Counts in n characters already standing behind the current end of buffer_. A negative n
    // counts as 0, and length_ is cut to kex_textline_size.
    if (n < 0)
        n = 0;
    length_ += n;
    if (length_ > kex_textline_size)
        length_ = kex_textline_size;
    buffer_[length_] = '\0';
    if (room() < kex_textline_reserve)
        flush_all();
}

void Kex_textline::add(const char* text, int length)
{
    if (!text)
        return;
    while (length > 0) {
        // One place is kept for the terminator: with room() at 11, the first 10 characters of a
        // 25-character text go in. With no place left, the buffer is emptied and the loop tries
        // again.
        int part = room() - 1;
        if (part <= 0) {
            flush_all();
            continue;
        }
        if (part > length)
            part = length;
        std::memcpy(buffer_ + length_, text, static_cast<std::size_t>(part));
        length_ += part;
        buffer_[length_] = '\0';
        text += part;
        length -= part;
        if (room() < kex_textline_reserve)
            flush_all();
    }
}

void Kex_textline::add(const char* text)
{
    if (text)
        add(text, static_cast<int>(std::strlen(text)));
}

void Kex_textline::add(char c) { add(&c, 1); }

void Kex_textline::printf(const char* format, ...)
{
    va_list list;
    va_start(list, format);
    // The measuring call uses up its va_list, so it gets a copy. For the result abc it returns 3:
    // the string gets 4 places, terminator included, and add() takes 3. A negative or zero count
    // adds nothing.
    va_list copy;
    va_copy(copy, list);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed > 0) {
        std::string text(static_cast<std::size_t>(needed) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, list);
        add(text.data(), needed);
    }
    va_end(list);
}

void Kex_textline::flush_all()
{
    if (length_ > 0)
        print(buffer_, length_);
    length_ = 0;
    buffer_[0] = '\0';
}

void Kex_textline::print_symbol(const Kex_symbol_rec* cell, int width, int precision, int format, int quote)
{
    if (!cell)
        return;
    Kex_format f;
    f.width = width;
    f.precision = precision;
    f.letter = static_cast<char>(format);
    f.literal = quote != 0;
    f.print = quote == 0;
    std::string text;
    if (kex_format_value(*cell, f, text))
        add(text.data(), static_cast<int>(text.size()));
}

void Kex_textline::print_symbol_and_flush(const Kex_symbol_rec* cell, int width, int precision, int format, int quote)
{
    print_symbol(cell, width, precision, format, quote);
    flush_all();
}

const char* Kex_textline::read(int* length)
{
    if (length)
        *length = length_;
    return buffer_;
}

void Kex_textline::clear() noexcept
{
    length_ = 0;
    buffer_[0] = '\0';
}

void Kex_dyn_textline::print(const char* text, int length)
{
    if (length > 0)
        text_ += Zor_dynstring(text, static_cast<std::size_t>(length));
}

const char* Kex_dyn_textline::read(int* length)
{
    // Moves what is still buffered behind the text already collected, which keeps the order.
    // Emptying the buffer stops a second read from adding it twice.
    if (length_ > 0) {
        text_ += Zor_dynstring(buffer_, static_cast<std::size_t>(length_));
        length_ = 0;
        buffer_[0] = '\0';
    }
    if (length)
        *length = text_.strlen();
    return text_.content();
}

void Kex_dyn_textline::clear() noexcept
{
    Kex_textline::clear();
    text_ = Zor_dynstring();
}

const Zor_dynstring& Kex_dyn_textline::text()
{
    // Called for its side effect: without it text_ would lack the characters still in the buffer.
    read(nullptr);
    return text_;
}

// ---- Text forms of cells ------------------------------------------------------------

zor_boolean Kex_symbol_rec::convert_to_string(Zor_dynstring& text) const
{
    if (type() == symbol_invalid)
        return false;
    Kex_format f;
    f.print = true;
    std::string out;
    // The caller's string is assigned only after formatting succeeded, so on failure it keeps its
    // old content.
    if (!kex_format_value(*this, f, out))
        return false;
    text = Zor_dynstring(out.data(), out.size());
    return true;
}

void Kex_symbol_rec::print_for_debug(const char* label) const
{
    Kex_format f;
    f.print = true;
    std::string out;
    kex_format_value(*this, f, out);
    mes_printf("%s: %s\n", label ? label : "", out.c_str());
}

zor_boolean Kex_symbol_rec::write_to_file(const char* path, const char* header) const
{
    if (!path || !*path)
        return false;
    Kex_format f;
    f.literal = true;
    std::string text = header ? header : "";
    // Formatting comes before any file access, so a cell that cannot be formatted leaves an
    // existing file as it was.
    if (!kex_format_value(*this, f, text))
        return false;
    text += '\n';
    Zor_dynstring name(path);
    fut_extend_filename(name);
    return fut_write_file(name.content(), text.data(), static_cast<int32_t>(text.size()));
}
