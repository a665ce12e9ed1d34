#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/zor_interfaces.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

zor_boolean g_x_error_report = true;
bool g_ending = false; // a fatal path is running: do not enter it twice
bool g_way_out = false; // the program's own end is running: its writes go through

bool interactive() { return !fut_batch && fau_display().has_message_box(); }

void print_line(const char* text)
{
    mes_printf("%s\n", text ? text : "");
    mes_flush();
}

// The faults after which the struck code cannot go on, and the requests to
// end (a hangup, Ctrl-C, a termination), which end the program at its next
// safe point.
constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS};
constexpr int request_signals[] = {SIGHUP, SIGINT, SIGTERM};

// A hangup or an interrupt that the program was started with ignored (nohup,
// a job a shell put in the background) stays ignored.
bool ignored_from_the_start(int signal_number)
{
    if (signal_number != SIGHUP && signal_number != SIGINT)
        return false;
    struct sigaction current;
    return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void on_fatal_signal(int signal_number) { fau_default_signal_handler(signal_number); }

// The request waiting for a safe point, and the pipe that wakes a main loop.
volatile std::sig_atomic_t g_requested_signal = 0;
int g_request_pipe[2] = {-1, -1};

// A text of bounded length built without allocating; what does not fit is cut.
struct Fixed_text {
    char text[256] = {};
    std::size_t length = 0;

    void add(const char* part)
    {
        for (; part && *part && length + 1 < sizeof text; ++part)
            text[length++] = *part;
        text[length] = '\0';
    }
    void add_number(int value) // not negative
    {
        char digits[12];
        int n = 0;
        auto rest = static_cast<unsigned>(value);
        do {
            digits[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest && n < 11);
        char part[2] = {};
        while (n > 0) {
            part[0] = digits[--n];
            add(part);
        }
    }
};

// The names of the signals this program handles or meets, as the C library
// describes them; strsignal itself may allocate and is not safe in a handler.
const char* signal_name(int signal_number)
{
    struct Name {
        int number;
        const char* text;
    };
    static constexpr Name names[] = {
        {SIGHUP, "Hangup"},
        {SIGINT, "Interrupt"},
        {SIGQUIT, "Quit"},
        {SIGILL, "Illegal instruction"},
        {SIGABRT, "Aborted"},
        {SIGBUS, "Bus error"},
        {SIGFPE, "Floating point exception"},
        {SIGSEGV, "Segmentation fault"},
        {SIGPIPE, "Broken pipe"},
        {SIGTERM, "Terminated"},
        {SIGSYS, "Bad system call"},
    };
    for (const Name& name : names)
        if (name.number == signal_number)
            return name.text;
    return "?";
}

void write_all(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The crash routines are not safe inside a signal handler: one that takes
// a lock the interrupted code holds (the heap's, the user database's)
// waits for ever. They get this long; then the signal ends the program as
// it would have without them.
constexpr unsigned crash_routine_seconds = 5;
volatile std::sig_atomic_t g_ending_signal = 0;

// The handler of the signal, and the signal let through: with
// async-signal-safe calls alone.
void set_disposition(int signal_number, void (*handler)(int))
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    sigset_t just_that;
    sigemptyset(&just_that);
    sigaddset(&just_that, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_that, nullptr);
}

// The end with async-signal-safe calls alone: the temporary files of open
// replacements go (unlink), and the signal ends the program.
[[noreturn]] void end_by_signal_now(int signal_number)
{
    fut_remove_open_replacements();
    set_disposition(signal_number, SIG_DFL);
    raise(signal_number);
    _exit(128 + signal_number);
}

void on_crash_routines_timeout(int) { end_by_signal_now(g_ending_signal); }

void report_signal(int signal_number)
{
    Fixed_text line;
    line.add(" signal ");
    line.add_number(signal_number);
    line.add(" (");
    line.add(signal_name(signal_number));
    line.add(") received ");
    // No message box even with a display: the toolkit's code is not safe
    // inside a signal handler (the fault may have struck inside it).
    line.add("\n");
    write_all(STDOUT_FILENO, line.text, line.length);
}

// A request to end: noted, reported and the main loop woken; the rest at
// the next safe point, which must come within the crash routines' time.
void on_request_signal(int signal_number)
{
    const int saved_errno = errno;
    if (g_requested_signal != 0)
        end_by_signal_now(g_requested_signal);
    g_requested_signal = signal_number;
    report_signal(signal_number);
    if (g_request_pipe[1] >= 0) {
        const char byte = 1;
        (void)!write(g_request_pipe[1], &byte, 1);
    }
    g_ending_signal = signal_number;
    set_disposition(SIGALRM, on_crash_routines_timeout);
    alarm(crash_routine_seconds);
    errno = saved_errno;
}

void limit_crash_routines(int signal_number)
{
    g_ending_signal = signal_number;
    set_disposition(SIGALRM, on_crash_routines_timeout);
    alarm(crash_routine_seconds);
}

// The crash routines run once, whichever fatal path comes first.
void run_crash_routines(int signal_number)
{
    if (g_ending)
        return;
    g_ending = true;
    Fau_crash_interface& crash = fau_crash();
    crash.on_signal(signal_number);
    crash.crash_action();
}

} // namespace

zor_boolean fau_graphic_available = false;

int fau_severe_error(const char* text)
{
    if (interactive()) {
        std::string shown = text ? text : "";
        shown += fau_severe_buttons;
        return fau_display().message_box(shown.c_str());
    }
    print_line(text);
    fau_default_signal_handler(0);
    return 0;
}

void fau_make_it_crash(const char* text)
{
    if (interactive() && !g_ending) {
        std::string shown = fau_crash_prefix;
        shown += text ? text : "";
        shown += fau_crash_buttons;
        fau_display().message_box(shown.c_str());
    } else {
        print_line(text);
    }
    fau_exit_program(1);
}

void fau_error_log(const char* text)
{
    if (interactive()) {
        std::string shown = text ? text : "";
        shown += fau_error_log_buttons;
        fau_display().message_box(shown.c_str());
        return;
    }
    print_line(text);
}

void fau_exit_program(int status)
{
    run_crash_routines(0);
    // No destructor runs from here: a write in the middle of its
    // replacement would leave its temporary file beside the target.
    fut_remove_open_replacements();
    std::fflush(nullptr);
    std::_Exit(status);
}

void fau_arm_signal_handlers()
{
    fau_crash(); // made now: a signal handler must not be the first to make it
    if (g_request_pipe[0] < 0 && pipe2(g_request_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_request_pipe[0] = g_request_pipe[1] = -1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    // A second fault inside the handler ends the program at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int s : fault_signals)
        sigaction(s, &action, nullptr);
    struct sigaction request;
    std::memset(&request, 0, sizeof request);
    request.sa_handler = on_request_signal;
    // Each request is handled to its end before another one comes in; a
    // second one ends the program at once (the handler stays).
    sigemptyset(&request.sa_mask);
    for (int s : request_signals)
        sigaddset(&request.sa_mask, s);
    for (int s : request_signals)
        if (!ignored_from_the_start(s))
            sigaction(s, &request, nullptr);
    fau_display().install_x_handlers();
}

int fau_requested_signal() { return g_requested_signal; }

int fau_request_fd() { return g_request_pipe[0]; }

bool fau_replacements_held() { return g_requested_signal != 0 && !g_ending && !g_way_out; }

void fau_begin_way_out() { g_way_out = true; }

void fau_way_out_done()
{
    // Held while the handlers change: a request that comes meanwhile ends
    // the program by its default action once they are let through again.
    sigset_t requests, before;
    sigemptyset(&requests);
    for (int s : request_signals)
        sigaddset(&requests, s);
    sigprocmask(SIG_BLOCK, &requests, &before);
    if (const int signal_number = g_requested_signal; signal_number != 0) {
        std::fflush(nullptr);
        end_by_signal_now(signal_number);
    }
    // Nothing is left to give back: what is left of the end (the exit's
    // own clean-up) is ended by a request at once.
    for (int s : request_signals) {
        struct sigaction current;
        if (sigaction(s, nullptr, &current) == 0 && current.sa_handler == on_request_signal)
            set_disposition(s, SIG_DFL);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void fau_end_on_request()
{
    const int signal_number = g_requested_signal;
    if (signal_number == 0)
        return;
    // Outside the handler now: the crash routines as on every fatal path,
    // within their time, then the signal's own end.
    fut_remove_open_replacements();
    limit_crash_routines(signal_number);
    run_crash_routines(signal_number);
    fut_remove_open_replacements();
    std::fflush(nullptr);
    end_by_signal_now(signal_number);
}

int fau_default_signal_handler(int signal_number)
{
    const bool known = signal_number > 0 && signal_number < NSIG;
    if (!known) {
        print_line(" unrecognised signal received ");
        return 0;
    }
    // This runs inside a signal handler: the text is put together in fixed
    // buffers (no heap, no locale tables) and written with write(2).
    report_signal(signal_number);
    // The signal ends the program with no destructor run: the temporary
    // files of the writes it interrupted go first, with unlink alone, so
    // that nothing the crash routines do can keep them.
    fut_remove_open_replacements();
    limit_crash_routines(signal_number);
    run_crash_routines(signal_number);
    fut_remove_open_replacements();
    std::fflush(nullptr);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return 0;
}

zor_boolean fau_get_x_error_report() { return g_x_error_report; }
void fau_set_x_error_report(zor_boolean on) { g_x_error_report = on; }

Fau_display_interface& fau_display() { return zor_interface_slot<Fau_display_interface>().get(); }

Fau_display_interface* fau_install_display(Fau_display_interface* display, const char* owner)
{
    return zor_interface_slot<Fau_display_interface>().install(display, owner);
}

void Fau_crash_interface::crash_action()
{
    mes_printf("crash action has not been implemented in this system\n");
    mes_flush();
}

Fau_crash_interface& fau_crash() { return zor_interface_slot<Fau_crash_interface>().get(); }

Fau_crash_interface* fau_install_crash(Fau_crash_interface* crash, const char* owner)
{
    return zor_interface_slot<Fau_crash_interface>().install(crash, owner);
}
