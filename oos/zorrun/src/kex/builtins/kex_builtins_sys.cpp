/*
 * Lets scripts start programs, read the environment and the clock, change the working directory
 * and set switches of the current run. Functions that hand control to another program, to a nested
 * script or to a sleep flush pending output first, so that it appears ahead of what follows.
 * Values become command arguments through kex_argument_text, which gives their printed form cut to
 * a limit. The switches are only stored here, in the run or in a global, and take effect where the
 * evaluation reads them. Those that belong to the run are ignored when no run is current.
 */
#include "builtins/kex_builtins.h"
#include "kex/kex_error.h"
#include "kex/kex_program.h"
#include "evaluation/kex_ops.h"
#include "builtins/kex_www.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/sys.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

extern char** environ;

// Built-ins that reach the operating system and govern the run: programs,
// the environment, the working directory, time, and the run's switches.

namespace {

constexpr int max_program_arguments = 27;
constexpr std::size_t max_command = 7680;

// The run's output file and the print service buffer separately, so both must be flushed.
void flush_output()
{
    if (kex_current_run)
        kex_current_run->out_file.flush();
    mes_flush();
}

} // namespace

// Formats a value as printing would and cuts the text to limit bytes. Callers choose the limit:
// 255 for system, 254 for exec and 256 for kex.
std::string kex_argument_text(const Kex_symbol_rec& value, std::size_t limit)
{
    Kex_format f;
    f.print = true;
    std::string text;
    kex_format_value(value, f, text);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

KEX_BUILTIN(kex_system_func)
{
    (void)self;
    if (argc < 1 || !kex_is_string(args[0]))
        return kex_refuse("error in system arguments");
    // Running a shell command line is this function's job.
    std::string command = kex_text(args[0]);
    // Argument 0 is the command itself, so up to 27 more are appended and further ones are
    // dropped.
    for (int i = 1; i < argc && i <= max_program_arguments; ++i) {
        command += ' ';
        command += kex_argument_text(args[i], 255);
    }
    // The longest command kept is 7679 bytes, which with its terminating zero fills 7680.
    if (command.size() >= max_command)
        command.resize(max_command - 1);
    flush_output();
    // A status of -1 counts as a failure only together with errno, so a value left over from an
    // earlier call must be cleared first.
    errno = 0;
    int status = sys_system(command.c_str());
    if (status == -1 && errno != 0)
        return kex_refuse("system error");
    result->set_integer(status);
}

KEX_BUILTIN(kex_exec_func)
{
    (void)self;
    // Unlike system, exec reports its errors through kex_runtime_error with a number of its own:
    // 141 for bad arguments, 140 when the program cannot be started, awaited or does not exit
    // normally.
    if (argc < 1 || !kex_is_string(args[0]))
        return kex_runtime_error(nullptr, 141, MES_KEX, "error in exec arguments");
    flush_output();
    // The program runs by its path, with an argument vector: no shell, no search.
    std::vector<std::string> texts;
    texts.push_back(kex_text(args[0]));
    for (int i = 1; i < argc && i <= max_program_arguments; ++i)
        texts.push_back(kex_argument_text(args[i], 254));
    // The pointers are taken only after texts is complete, because a later push_back could move
    // the strings and leave them dangling. texts must also outlive the spawn.
    std::vector<char*> argv;
    for (auto& t : texts)
        argv.push_back(t.data());
    // posix_spawn finds the end of the vector by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so any value but 0 is a failure. The child
    // receives this process's environment.
    if (posix_spawn(&pid, texts[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return kex_runtime_error(nullptr, 140, MES_KEX, "exec error");
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again;
    // giving up there would leave the child unreaped.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return kex_runtime_error(nullptr, 140, MES_KEX, "exec error");
    // A program ended by a signal has no exit code to answer.
    if (!WIFEXITED(status))
        return kex_runtime_error(nullptr, 140, MES_KEX, "exec error");
    result->set_integer(WEXITSTATUS(status));
}

KEX_BUILTIN(kex_getenv_func)
{
    (void)self;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("wrong arguments to getenv");
    // An unset variable is no error: result stays untouched, which a script can tell from a
    // variable that is set but empty.
    if (const char* value = std::getenv(args[0].get_string_value()))
        result->set_string(value);
}

KEX_BUILTIN(kex_cd_func)
{
    (void)self;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("wrong arguments to cd");
    // The working directory belongs to the whole process, so the change also affects wd, relative
    // paths and programs started later. A failure is answered as false and not reported.
    result->set_boolean(::chdir(args[0].get_string_value()) == 0);
}

KEX_BUILTIN(kex_wd_func)
{
    (void)self;
    if (argc != 0)
        return kex_refuse("wrong arguments to wd");
    char buffer[4096];
    // A path that does not fit in the buffer makes getcwd fail, and result is then left as it was.
    if (::getcwd(buffer, sizeof buffer))
        result->set_string(buffer);
}

KEX_BUILTIN(kex_sleep_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || !kex_is_integer(args[0]) || args[0].get_integer_value() < 0)
        return kex_refuse("sleep (seconds: integer)");
    // Without this flush, text already printed could stay hidden until the pause is over.
    flush_output();
    ::sleep(static_cast<unsigned>(args[0].get_integer_value()));
}

KEX_BUILTIN(kex_date_func)
{
    (void)self;
    if (argc > 1)
        return kex_refuse("to many arguments to date");
    if (argc == 1 && !kex_is_integer(args[0]))
        return kex_refuse("wrong arguments to date");
    std::time_t now = std::time(nullptr);
    // Only the argument 1 asks for the split form; no argument or another integer gives the plain
    // date value.
    if (argc == 0 || args[0].get_integer_value() != 1) {
        result->set_date(static_cast<int64_t>(now));
        return;
    }
    static const char* const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static const char* const month_names[] = {"January", "February", "March", "April", "May", "June", "July",
                                              "August", "September", "October", "November", "December"};
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    // The split form is a group of two groups: day, month, year, short and full weekday, short and
    // full month name; then hour, minute and second. All are strings in local time.
    Kex_symbol_rec first, second, cell;
    first.set_group();
    second.set_group();
    auto put = [&](Kex_symbol_rec& group, const std::string& text) {
        cell.set_string(text.c_str());
        kex_store_group_symbol(&group, &cell);
    };
    // The day is padded with a blank and the month with a zero: day 5 gives " 5", and tm_mon 2,
    // counted from 0, gives "03".
    std::snprintf(buffer, sizeof buffer, "%2d", tm.tm_mday);
    put(first, buffer);
    std::snprintf(buffer, sizeof buffer, "%02d", tm.tm_mon + 1);
    put(first, buffer);
    std::snprintf(buffer, sizeof buffer, "%d", tm.tm_year + 1900);
    put(first, buffer);
    put(first, std::string(day_names[tm.tm_wday % 7]).substr(0, 3));
    put(first, day_names[tm.tm_wday % 7]);
    put(first, std::string(month_names[tm.tm_mon % 12]).substr(0, 3));
    put(first, month_names[tm.tm_mon % 12]);
    std::snprintf(buffer, sizeof buffer, "%02d", tm.tm_hour);
    put(second, buffer);
    std::snprintf(buffer, sizeof buffer, "%02d", tm.tm_min);
    put(second, buffer);
    std::snprintf(buffer, sizeof buffer, "%02d", tm.tm_sec);
    put(second, buffer);
    result->set_group();
    kex_store_group_symbol(result, &first);
    kex_store_group_symbol(result, &second);
}

KEX_BUILTIN(kex_verbose_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || args[0].type() != symbol_boolean)
        return kex_refuse("wrong argument to verbose");
    // This switch is a global, so it does not need a current run.
    kex_verbose_bool = args[0].get_boolean_value();
}

KEX_BUILTIN(kex_break_func)
{
    (void)self;
    (void)result;
    if (argc > 1 || (argc == 1 && !kex_is_string(args[0])))
        return kex_refuse("bad argument(s) to  break");
    // Without an argument a null format is passed on, so a format from an earlier break does not
    // carry over from here.
    if (kex_current_run) {
        kex_current_run->set_debug_break(true);
        kex_set_break_format(argc == 1 ? args[0].get_string_value() : nullptr);
    }
}

KEX_BUILTIN(kex_return_code_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || !kex_is_integer(args[0]))
        return kex_refuse("wrong argument to return_code");
    // Only stores the status; the script goes on running.
    if (kex_current_run)
        kex_current_run->status = args[0].get_integer_value();
}

KEX_BUILTIN(kex_error_response_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("wrong argument to error_response");
    std::string mode = kex_text(args[0]);
    // The mode is checked before it is stored, since the comparison below would take any other
    // word for "continue".
    if (mode != "stop" && mode != "continue")
        return kex_refuse("wrong argument to error_response");
    if (kex_current_run)
        kex_current_run->stop_on_error = mode == "stop";
}

KEX_BUILTIN(kex_kex_func)
{
    (void)self;
    if (argc < 1 || !kex_is_string(args[0]))
        return kex_refuse("invalid argument to kex");
    std::string name = kex_text(args[0]);
    std::string path = name;
    // With a running program "/a/b/main.kex", the name "!lib.kex" becomes "/a/b/lib.kex". If the
    // program's name has no slash, only the "!" is dropped and the path is relative to the working
    // directory.
    if (!path.empty() && path[0] == '!') {
        // Relative to the directory of the running program's file.
        std::string current = kex_current_run && kex_current_run->program ? kex_current_run->program->file_name : "";
        std::size_t slash = current.find_last_of("/\\");
        path = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + path.substr(1);
    }
    // The nested script sees the name as it was written, with its "!", as argument 0, while the
    // resolved path is used only for opening.
    std::vector<std::string> texts{name};
    for (int i = 1; i < argc && i <= 28; ++i)
        texts.push_back(kex_argument_text(args[i], 256));
    std::vector<const char*> argv;
    for (auto& t : texts)
        argv.push_back(t.c_str());
    flush_output();
    int status = kex_kex(path.c_str(), static_cast<int>(argv.size()), argv.data());
    // A file that cannot be opened is reported, and the script still receives -3 as the answer.
    if (status == -3)
        kex_report_runtime_error("cannot open KEX file ", name.c_str());
    result->set_integer(status);
}

// ---- The sys table's functions of other platforms ------------------------------------------

KEX_BUILTIN(kex_enum_printers_func)
{
    (void)self;
    (void)args;
    (void)result;
    if (argc != 0)
        kex_runtime_error(nullptr, 32, MES_KEX, "invalid argument to kex");
}

KEX_BUILTIN(kex_enum_forms_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || !kex_is_string(args[0]))
        kex_runtime_error(nullptr, 32, MES_KEX, "invalid argument to kex");
}

KEX_BUILTIN(kex_load_library_func)
{
    (void)self;
    (void)args;
    (void)argc;
    (void)result;
}

KEX_BUILTIN(kex_switch_show_activity_func)
{
    (void)self;
    (void)result;
    if (argc != 1)
        return kex_refuse("switch_show_activity(boolean onoffcan be called only with one boolean argument.");
    if (args[0].type() != symbol_boolean)
        return kex_refuse("wrong argumenttype to switch_show_activity(boolean onoff)");
}

KEX_BUILTIN(kex_open_url_func)
{
    (void)self;
    if (argc < 1 || argc > 2 || !kex_is_string(args[0]) || (argc == 2 && args[1].type() != symbol_boolean))
        return kex_refuse("wrong arguments to open_url");
    bool use_browser = argc == 2 && args[1].get_boolean_value();
    std::string target = kex_text(args[0]);
    // A target with "://" anywhere or "mailto:" at its start is a URL; everything else is taken
    // for a file path. compare also copes with targets shorter than seven bytes.
    bool is_url = target.find("://") != std::string::npos || target.compare(0, 7, "mailto:") == 0;
    bool answer = is_url ? WWWBrowser::OpenURL(target.c_str(), use_browser)
                         : WWWBrowser::OpenFile(target.c_str(), use_browser);
    result->set_boolean(answer);
}

void kex_flush_program_output() { flush_output(); }
