#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_signals.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_fatal.h"
#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_signals", __DATE__, __TIME__);
} // namespace

volatile bool v3_signals_armed = true;
volatile bool v3_user_break = false;
sigjmp_buf* v3_recovery_point = nullptr;

namespace {

char filename_parameter[256] = {};

// Only write(2) in a handler: the print service may hold its own locks.
void say(const char* text)
{
    const std::size_t n = std::strlen(text);
    ssize_t ignored = write(STDOUT_FILENO, text, n);
    ignored = write(STDOUT_FILENO, "\n", 1);
    (void)ignored;
}

const char* signal_line(int signal)
{
    switch (signal) {
    case SIGHUP: return " hangup ";
    case SIGINT: return " interrupt (rubout) ";
    case SIGQUIT: return " quit (ASCII FS) ";
    case SIGTRAP: return " trace trap (not reset when caught) ";
    case SIGABRT: return " IOT instruction ";
    case SIGBUS: return " bus error ";
    case SIGUSR1: return " user defined signal 1 ";
    case SIGSEGV: return " segmentation violation ";
    case SIGUSR2: return " user defined signal 2 ";
    case SIGPIPE: return " write on a pipe with no one to read it ";
    case SIGALRM: return " alarm clock ";
    case SIGTERM: return " software termination signal from kill ";
    default: return " ??? ERROR1 ???";
    }
}

// The end from a handler: the lock goes, the journal gets its last line
// (in the child that wrote the crash file), the process ends.
[[noreturn]] void end_from_handler(int status)
{
    V3_open_state& s = v3_open_state();
    if (s.lock_fd >= 0)
        unlink(s.lock_path.c_str());
    _exit(status);
}

void write_crash_file_in_child()
{
    const pid_t child = fork();
    if (child == 0) {
        // The child has the model as it was; the signals take their
        // default action here, and a child that cannot finish in time ends.
        signal(SIGSEGV, SIG_DFL);
        signal(SIGBUS, SIG_DFL);
        signal(SIGALRM, SIG_DFL);
        alarm(30);
        if (v3_layer_record* r = v3_layer_of(v3_top_layer))
            std::snprintf(r->name, sizeof r->name, "%s", v3_crash_file_name);
        fil_write_all(v3_top_layer, v3_crash_file_name);
        mes_printf("\n-----     save OK  -------->  %s\n", v3_crash_file_name);
        mes_flush();
        _exit(0);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

// Disarmed handlers leave the signal to the system's default action.
void default_action(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

} // namespace

void v3_install_signal_handlers()
{
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTRAP, SIGABRT, SIGBUS, SIGSEGV, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2})
        handle(s, v3_on_signal);
    handle(SIGILL, v3_on_fault);
    handle(SIGFPE, v3_on_fault);
}

void v3_on_fault(int signal)
{
    if (!v3_signals_armed) {
        default_action(signal);
        return;
    }
    say(signal == SIGILL   ? " illegal instruction (not reset when caught)"
        : signal == SIGFPE ? " floating point exception "
                           : " ??? error2 ???");
    v3_crash_dump();
}

void v3_on_signal(int signal)
{
    if (!v3_signals_armed) {
        default_action(signal);
        return;
    }
    say(signal_line(signal));
    if (signal != SIGINT) {
        v3_crash_dump();
        return;
    }
    if (!v3_flags().cleanup || v3_user_break || !v3_recovery_point)
        end_from_handler(3);
    siglongjmp(*v3_recovery_point, 1);
}

void v3_crash_dump()
{
    if (!v3_signals_armed)
        return;
    v3_signals_armed = false;
    if (!v3_flags().batch && v3_top_layer) {
        say("");
        say("sorry :   a fatal system error occurred");
        say("          the traceback information given above may be useful for us");
        say("          please report it to your service organisation");
        say("");
        say("hint :    if the crash occured while reading a file or activating a layer,");
        say("          try starting with the -c option (cleanup)");
        say("          in this case, the system will try to remove the elements that");
        say("          caused the crash");
        say("");
        say("----->    trying to make a crash file dump");
        write_crash_file_in_child();
    }
    if (!v3_flags().cleanup || v3_user_break || !v3_recovery_point)
        end_from_handler(3);
    siglongjmp(*v3_recovery_point, 1);
}

void v3_memory_crash_dump()
{
    v3_layer_record* r = v3_layer_of(v3_top_layer);
    if (!r)
        return;
    char kept[sizeof r->name];
    std::memcpy(kept, r->name, sizeof kept);
    std::snprintf(r->name, sizeof r->name, "%s", v3_crash_file_name);
    mes_printf("\nsorry :   a memory allocation error has occured\n\n----->    trying to make a crash file dump\n");
    fil_write_all(v3_top_layer, v3_crash_file_name);
    mes_printf("\n-----     save OK  -------->  %s\n", v3_crash_file_name);
    std::memcpy(r->name, kept, sizeof kept);
}

const char* v3_filename_parameter() { return filename_parameter; }

std::string filenamepar_set(int count, const v3_kex_symbol* arguments)
{
    if (count >= 2)
        return "Too many parameters";
    if (count < 1 || !arguments)
        return "filename parameter missing";
    if (arguments[0].kind != v3_kex_string || !arguments[0].text)
        return "Wrong parameters (not a string)";
    // Cut to the buffer: at most 255 characters.
    std::snprintf(filename_parameter, sizeof filename_parameter, "%s", arguments[0].text);
    return {};
}
