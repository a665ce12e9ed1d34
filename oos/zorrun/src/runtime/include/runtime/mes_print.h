#pragma once

// The print service and the sinks its output goes to.

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

// The print service: all plain text the libraries show (reports, traces,
// the output of KEX programs) goes to one sink. The default sink writes to
// the C stdout stream, so the text keeps its order with any other stdio
// output and is flushed when stdio flushes or mes_flush asks. The frame
// installs a sink that fills its text window; tests install a capture.
// There is always a sink in force; nobody tests for one.
//
// A second stream carries the lines that belong on standard error (the plot
// drivers' "Error: " and "Warning: " lines); its default sink writes to the
// C stderr stream.

// Where printed text goes. write gets the exact bytes, without terminator.
class Mes_print_sink {
public:
    virtual ~Mes_print_sink() = default;
    virtual void write(const char* data, std::size_t size) = 0;
    virtual void flush() {}
};

// Formats like printf and prints the result.
void mes_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mes_vprintf(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));
// Prints a text as it is (no newline added); null prints nothing.
void mes_print(const char* text);
void mes_write(const char* data, std::size_t size);
void mes_flush();

// Writes to an open stream, which it neither flushes on its own nor closes.
class Mes_print_file_sink final : public Mes_print_sink {
public:
    explicit Mes_print_file_sink(std::FILE* file) : file_(file) {}
    void write(const char* data, std::size_t size) override;
    void flush() override;

private:
    std::FILE* file_;
};

// The error stream: formats and prints like mes_printf.
void mes_error_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mes_error_print(const char* text);

// The sink that writes to stdout.
Mes_print_sink& mes_stdout_sink();
// The sink in force.
Mes_print_sink& mes_print_sink();
// Installs a sink and answers the previous one, to be put back later. The
// sink must live until it is replaced.
Mes_print_sink& mes_set_print_sink(Mes_print_sink& sink);
// The same for the error stream.
Mes_print_sink& mes_error_sink();
Mes_print_sink& mes_set_error_sink(Mes_print_sink& sink);

// Which stream a capture takes.
enum class Mes_stream { print, error };

// Collects what is printed during its life instead of showing it, then puts
// the previous sink back. Captures nest; they end in reverse order.
class Mes_print_capture final : public Mes_print_sink {
public:
    explicit Mes_print_capture(Mes_stream stream = Mes_stream::print);
    ~Mes_print_capture() override;
    Mes_print_capture(const Mes_print_capture&) = delete;
    Mes_print_capture& operator=(const Mes_print_capture&) = delete;

    void write(const char* data, std::size_t size) override;
    const std::string& text() const { return text_; }
    // The text so far, which is then forgotten.
    std::string take();

private:
    Mes_stream stream_;
    Mes_print_sink& previous_;
    std::string text_;
};
