/*
 * Builds and judges the one-line mark by which a session can be recognised later: host, process
 * number and start time. The mark is found again in a comment by its first word, compared as text
 * to see whether it is this process's own, or parsed to see whether its process may still run. The
 * start time tells a process from a later one with the same number.
 */
#include "basic_records/s_lock_session.h"

#include "runtime/fut.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Writer, search and parser share this prefix; changing it makes stored marks unrecognisable.
constexpr const char* start_of_mark = "session ";

// The start time of a process (field 22 of /proc/PID/stat); 0 when it is
// not known, -1 when there is no such process.
int64_t start_time_of(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) {
        // Signal 0 sends nothing and only tests for the process; EPERM means that it exists but
        // belongs to another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)
            return 0;
        return errno == ESRCH ? -1 : 0;
    }
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may hold blanks: count after its end.
    const auto end = line.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    // Process number and name are fields 1 and 2, so the first word after the parenthesis is field
    // 3.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return std::strtoll(field.c_str(), nullptr, 10);
    return 0;
}

struct Mark {
    std::string host;
    long pid = 0;
    int64_t start = 0;
};

bool parse(const char* mark, Mark& m)
{
    if (mark == nullptr || std::strncmp(mark, start_of_mark, std::strlen(start_of_mark)) != 0)
        return false;
    std::istringstream fields(mark + std::strlen(start_of_mark));
    return static_cast<bool>(fields >> m.host >> m.pid >> m.start) && m.pid > 0;
}

}  // namespace

Zor_dynstring basic_session_mark()
{
    const long pid = static_cast<long>(::getpid());
    const Zor_dynstring host = fut_gethostname();
    // The "-" keeps an empty host name from shifting the fields when the mark is parsed.
    const std::string line = std::string(start_of_mark) + (host.is_empty() ? "-" : host.content()) + " " +
                             std::to_string(pid) + " " + std::to_string(start_time_of(pid)) + "\n";
    return Zor_dynstring(line.c_str());
}

Zor_dynstring basic_session_mark_in(const char* comment)
{
    if (comment == nullptr)
        return {};
    for (const char* line = comment; *line != 0;) {
        const char* end = std::strchr(line, '\n');
        const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
        // A newline is added even to a last line without one, since basic_session_is_own compares
        // the whole text.
        if (std::strncmp(line, start_of_mark, std::strlen(start_of_mark)) == 0)
            return Zor_dynstring((std::string(line, n) + "\n").c_str());
        line += n;
        if (*line == '\n')
            ++line;
    }
    return {};
}

bool basic_session_is_own(const char* mark)
{
    return mark != nullptr && *mark != 0 && std::strcmp(mark, basic_session_mark().content()) == 0;
}

bool basic_session_may_run(const char* mark)
{
    Mark m;
    if (!parse(mark, m))
        return false;
    const Zor_dynstring host = fut_gethostname();
    // Processes of another host cannot be tested from here, so its session counts as running.
    if (m.host != (host.is_empty() ? "-" : host.content()))
        return true;
    const int64_t start = start_time_of(m.pid);
    // A process of that number that started at another time is another one.
    return start == 0 || (start > 0 && start == m.start);
}
