// System and run-control built-ins: shell commands and programs, the
// environment, the working directory, waiting, the date, prompts, and the
// switches of the run (verbose, break, error response, status).

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "v3_kexlib/v3_kexlib_date.h"
#include "v3_kexlib/v3_kexlib_process.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_shell.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The installed prompt function (the console's by default).
void ask(const char* text, char* answer)
{
    // The setter hands back the function it replaces, so the installed one is read by swapping in
    // null and putting it straight back. Between these two lines no prompt function is installed.
    const v3_kex_prompt_function prompt = v3_kex_set_prompt_function(nullptr);
    v3_kex_set_prompt_function(prompt);
    if (prompt)
        prompt(text, answer);
}

// Skips args[0], which holds the command itself, and turns the rest into text. The list stops at
// v3_kexlib_further_arguments entries; arguments after that are dropped without an error, and a
// count of 1 gives an empty list.
std::vector<std::string> argument_texts(const v3_kex_symbol* args, int count, std::size_t limit)
{
    std::vector<std::string> texts;
    for (int i = 1; i < count && texts.size() < v3_kexlib_further_arguments; ++i)
        texts.push_back(v3_kexlib_value_text(args[i], limit));
    return texts;
}

// The progress display of the status line: on or off, and the percentage
// shown last (-1 none).
} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_system)
{
    if (count < 1 || !v3_kexlib_is_string(args[0]))
        return v3_kexlib_refuse("error in system arguments");
    // Running a shell line is this function's job: the program's own text is
    // the command, as the user wrote it.
    const std::string line = v3_kexlib_command_line(args[0].text, argument_texts(args, count, 255));
    // A negative status counts as a failure only together with errno, so a value left over from an
    // earlier call must be cleared first. A negative status with errno still 0 is handed to the
    // script as an ordinary integer.
    errno = 0;
    const int status = v3_run_shell_command(line.c_str());
    if (status < 0 && errno != 0)
        return v3_kexlib_refuse("system error");
    v3_kex_set_integer(result, status);
}

V3_KEXLIB_BUILTIN(v3_kexlib_exec)
{
    if (count < 1 || !v3_kexlib_is_string(args[0]))
        return v3_kexlib_refuse("error in exec arguments");
    const std::vector<std::string> texts = argument_texts(args, count, 254);
    // What the program printed so far comes before what the child prints.
    mes_flush();
    // stdio keeps its own buffer in this process; text left in it would appear after the child's
    // output.
    std::fflush(stdout);
    // This is the two-argument overload that runs the program, not the built-in calling itself.
    // Its result tests false when there is no status to report.
    const auto status = v3_kexlib_exec(args[0].text, texts);
    if (!status)
        return v3_kexlib_refuse("exec error");
    v3_kex_set_integer(result, *status);
}

V3_KEXLIB_BUILTIN(v3_kexlib_getenv)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("wrong arguments to getenv");
    // An unset variable is not an error: the result stays as the caller passed it. A variable that
    // is set but empty gives an empty string.
    if (const char* value = std::getenv(args[0].text))
        v3_kex_set_string_copy(result, value);
}

V3_KEXLIB_BUILTIN(v3_kexlib_cd)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("wrong arguments to cd");
    // The directory belongs to the whole process, so relative paths, wd and commands started later
    // all follow it. A failed change is reported as a false result, not as a script error.
    v3_kex_set_boolean(result, ::chdir(args[0].text) == 0 ? v3_kex_true : 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_wd)
{
    if (count != 0)
        return v3_kexlib_refuse("wrong arguments to wd");
    char here[4096];
    // getcwd returns null when the path and its terminator do not fit into the 4096 bytes; the
    // result is then left untouched and no error is raised.
    if (::getcwd(here, sizeof here))
        v3_kex_set_string_copy(result, here);
}

V3_KEXLIB_BUILTIN(v3_kexlib_sleep)
{
    if (count != 1 || !v3_kexlib_is_integer(args[0]))
        return v3_kexlib_refuse("sleep (seconds: integer)");
    // The test has to come before the cast: -1 as an unsigned would be a wait of 4294967295
    // seconds. Zero and negative values return at once.
    if (args[0].integer > 0)
        ::sleep(static_cast<unsigned>(args[0].integer));
}

V3_KEXLIB_BUILTIN(v3_kexlib_date)
{
    if (count > 1)
        return v3_kexlib_refuse("to many arguments to date");
    if (count == 1 && !v3_kexlib_is_integer(args[0]))
        return v3_kexlib_refuse("wrong arguments to date");
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // Only the integer 1 selects the text form below; any other integer acts like a call without
    // arguments.
    if (count == 0 || args[0].integer != 1) {
        // The values go over as the C library counts them, months from 0 and years from 1900: 5
        // March 2024 has tm_mday 5, tm_mon 2 and tm_year 124.
        const int32_t fields[9] = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday, local.tm_mon,
                                   local.tm_year, local.tm_wday, local.tm_yday, local.tm_isdst};
        return v3_kex_set_date(result, fields);
    }
    const V3_date_texts texts = v3_kexlib_date_texts(local);
    v3_kex_set_empty_group(result);
    // The result is a group of two groups, the day texts first and the time texts second. Each
    // inner group is filled completely before it is appended.
    for (const auto* part : {&texts.day, &texts.time}) {
        v3_kex_symbol group;
        v3_kex_set_empty_group(&group);
        for (const auto& text : *part) {
            v3_kex_symbol cell;
            v3_kexlib_set_text(&cell, text);
            v3_kex_group_append_copy(&group, &cell);
        }
        v3_kex_group_append_copy(result, &group);
    }
}

V3_KEXLIB_BUILTIN(v3_kexlib_verbose)
{
    if (count != 1 || !v3_kexlib_is(args[0], v3_kex_boolean))
        return v3_kexlib_refuse("wrong argument to verbose");
    v3_kex_verbose() = args[0].boolean != 0;
}

V3_KEXLIB_BUILTIN(v3_kexlib_break)
{
    if (count > 1 || (count == 1 && !v3_kexlib_is_string(args[0])))
        return v3_kexlib_refuse("bad argument(s) to  break");
    // A call without an argument passes null instead of a text.
    v3_kex_set_debug_break(count == 1 ? args[0].text : nullptr);
}

V3_KEXLIB_BUILTIN(v3_kexlib_prompt)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("prompt argument must be a string");
    // Nothing is read back here, so an installed prompt function has to accept a null answer.
    ask(args[0].text, nullptr);
}

V3_KEXLIB_BUILTIN(v3_kexlib_read_string)
{
    if (count > 1 || (count == 1 && !v3_kexlib_is_string(args[0])))
        return v3_kexlib_refuse("wrong argument to read_string");
    // The zeros matter when no prompt function is installed: ask then leaves the buffer alone and
    // the script gets an empty string. The prompt function is not told the size, so it must keep
    // to 4096 bytes.
    std::vector<char> answer(4096, 0);
    ask(count == 1 ? args[0].text : " > ", answer.data());
    // Guarantees a terminator, so that both scans below end inside the buffer.
    answer.back() = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(answer.data());
    // Leading control bytes such as tab (9) and newline (10) are skipped, while a space (32) is
    // kept. Zero is outside the range, so the scan cannot run past the terminator.
    while (*at >= 1 && *at <= 22)
        ++at;
    const unsigned char* end = at;
    // The text ends at the first byte of 22 or less, the terminator included: a tab, "ab c" and a
    // newline give "ab c". The bytes are read as unsigned because those from 128 up could
    // otherwise be negative and end the text early.
    while (*end > 22)
        ++end;
    v3_kex_set_string_copy(result, reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at));
}

V3_KEXLIB_BUILTIN(v3_kexlib_error_response)
{
    // Both accepted words return from inside this block. A wrong count, another type or another
    // word, "Stop" included as the comparison is case-sensitive, falls through to the refusal.
    if (count == 1 && v3_kexlib_is_string(args[0])) {
        if (std::strcmp(args[0].text, "stop") == 0)
            return v3_kex_set_error_response(1);
        if (std::strcmp(args[0].text, "continue") == 0)
            return v3_kex_set_error_response(0);
    }
    v3_kexlib_refuse("wrong argument to error_response");
}

V3_KEXLIB_BUILTIN(v3_kexlib_return_code)
{
    if (count != 1 || !v3_kexlib_is_integer(args[0]))
        return v3_kexlib_refuse("wrong argument to return_code");
    v3_kex_set_status(args[0].integer);
}

V3_KEXLIB_BUILTIN(v3_kexlib_show_status_percent)
{
    if (count != 1)
        return v3_kexlib_refuse("show_status_percent(integer percentage) can be called only with one integer argument.");
    if (!v3_kexlib_is_integer(args[0]))
        return v3_kexlib_refuse("wrong argumenttype to show_status_percent(integer percentage)");
    // The arguments are checked before this test, so a batch run refuses the same wrong calls as
    // an interactive one; a correct call simply shows nothing there.
    if (!v3_flags().batch)
        v3_dialog().show_progress(args[0].integer);
}

V3_KEXLIB_BUILTIN(v3_kexlib_switch_show_activity)
{
    if (count != 1)
        return v3_kexlib_refuse("switch_show_activity(boolean onoffcan be called only with one boolean argument.");
    if (!v3_kexlib_is(args[0], v3_kex_boolean))
        return v3_kexlib_refuse("wrong argumenttype to switch_show_activity(boolean onoff)");
    if (!v3_flags().batch)
        v3_dialog().switch_progress(args[0].boolean != 0);
}
