/*
 * Sends normal and error output through two replaceable sinks, which start as stdout and stderr.
 * Formatted text passes through format_into, while plain text goes straight to the current sink. A
 * Mes_print_capture installs itself as one of the two, gathers the text and puts the former sink
 * back when destroyed. Sinks are held by address and not owned, so one must outlive the time it is
 * installed.
 */
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

class Stdout_sink final : public Mes_print_sink {
public:
    void write(const char* data, std::size_t size) override
    {
        if (size)
            std::fwrite(data, 1, size, stdout);
    }
    void flush() override { std::fflush(stdout); }
};

Stdout_sink stdout_sink;
Mes_print_sink* current = &stdout_sink;
Mes_print_file_sink stderr_sink(stderr);
Mes_print_sink* current_error = &stderr_sink;

void format_into(Mes_print_sink& sink, const char* format, std::va_list args)
{
    // Most lines fit the stack buffer; longer ones are formatted again.
    char line[1024];
    std::va_list again;
    // The first pass uses up args, so a second pass needs its own copy, taken beforehand and ended
    // on every way out.
    va_copy(again, args);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    if (n < 0) {
        va_end(again);
        return;
    }
    const auto size = static_cast<std::size_t>(n);
    // vsnprintf returns the full length without the zero. 1023 characters still fit the buffer;
    // 1024 need the second pass, into 1025 bytes.
    if (size < sizeof line) {
        sink.write(line, size);
    } else {
        std::vector<char> text(size + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        sink.write(text.data(), size);
    }
    va_end(again);
}

} // namespace

void Mes_print_file_sink::write(const char* data, std::size_t size)
{
    if (size)
        std::fwrite(data, 1, size, file_);
}

void Mes_print_file_sink::flush() { std::fflush(file_); }

Mes_print_sink& mes_stdout_sink() { return stdout_sink; }
Mes_print_sink& mes_print_sink() { return *current; }

// Returns the replaced sink so that the caller can put it back later.
Mes_print_sink& mes_set_print_sink(Mes_print_sink& sink)
{
    Mes_print_sink& previous = *current;
    current = &sink;
    return previous;
}

Mes_print_sink& mes_error_sink() { return *current_error; }

Mes_print_sink& mes_set_error_sink(Mes_print_sink& sink)
{
    Mes_print_sink& previous = *current_error;
    current_error = &sink;
    return previous;
}

void mes_vprintf(const char* format, std::va_list args) { format_into(*current, format, args); }

void mes_error_printf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    format_into(*current_error, format, args);
    va_end(args);
}

void mes_error_print(const char* text)
{
    if (text)
        current_error->write(text, std::strlen(text));
}

void mes_printf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    mes_vprintf(format, args);
    va_end(args);
}

void mes_print(const char* text)
{
    if (text)
        current->write(text, std::strlen(text));
}

void mes_write(const char* data, std::size_t size)
{
    if (size)
        current->write(data, size);
}

void mes_flush() { current->flush(); }

// Captures of one stream must end in reverse order of their creation; otherwise a destructor could
// reinstall a capture that is already gone.
Mes_print_capture::Mes_print_capture(Mes_stream stream)
    : stream_(stream), previous_(stream == Mes_stream::print ? mes_set_print_sink(*this) : mes_set_error_sink(*this))
{
}

Mes_print_capture::~Mes_print_capture()
{
    if (stream_ == Mes_stream::print)
        mes_set_print_sink(previous_);
    else
        mes_set_error_sink(previous_);
}

void Mes_print_capture::write(const char* data, std::size_t size) { text_.append(data, size); }

// Leaves the collected text empty, so the next call returns only what was written since.
std::string Mes_print_capture::take() { return std::exchange(text_, std::string()); }
