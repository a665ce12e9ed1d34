#pragma once

// The interface through which the script language reaches its host program.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <functional>

// What the interpreter asks of the program it runs in: where error lines go,
// how the user is asked, how a program file is started. The host installs its
// subclass at start-up; the base is a console program.
class Kex_host_interface {
public:
    static constexpr const char* interface_name = "kex host";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Kex_host_interface() = default;
    // Receives a reported error: file name ("_memory_" for a text held in
    // memory), line, message, detail, wait flag and message class. The answer
    // is the host's and is not used. The base writes the error line
    //     "*** <file> --- line <n> : <message> <detail>"
    // on the running program's error output, or prints it when none runs.
    virtual int error_output(const char* file, int line, const char* message, const char* detail,
                             zor_boolean wait, int mes_class);
    // Asks the user: shows the prompt ("prompt|default" gives a default; the
    // text may be changed) and, when an answer buffer of kex_read_buffer_size
    // bytes is given (it comes emptied), reads the answer into it. The base
    // prints the prompt and reads a line from standard input.
    virtual void read(char* prompt, char* answer);
    // Runs a program file with its arguments (the first is the program's
    // name) for the built-in "kex" and kex_kex; the status. The base loads
    // and runs the file (kex_run_program_file).
    virtual int run_program_file(const char* path, int argc, const char* const* argv);
};

constexpr int kex_read_buffer_size = 4096;

Kex_host_interface& kex_host();
// Null puts the base back; answers the one installed before.
Kex_host_interface* kex_install_host(Kex_host_interface* host, const char* owner);

// While it lives, the interpreter's errors go to the handler (message and
// detail, never null); asking the user and starting program files go on
// through the host it replaced, which it puts back when it goes.
class Kex_error_capture : public Kex_host_interface {
public:
    using Handler = std::function<void(const char* message, const char* detail)>;
    Kex_error_capture(Handler handler, const char* owner);
    ~Kex_error_capture() override;
    Kex_error_capture(const Kex_error_capture&) = delete;
    Kex_error_capture& operator=(const Kex_error_capture&) = delete;

    int error_output(const char* file, int line, const char* message, const char* detail, zor_boolean wait,
                     int mes_class) override;
    void read(char* prompt, char* answer) override;
    int run_program_file(const char* path, int argc, const char* const* argv) override;

private:
    Handler handler_;
    const char* owner_;
    Kex_host_interface* previous_;
};

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> kex_interfaces();
