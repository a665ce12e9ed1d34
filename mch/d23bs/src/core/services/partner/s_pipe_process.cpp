// The partner's process: start by posix_spawn, reaping by waitpid.

#include "services/partner/s_pipe_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void pause_briefly()
{
    const timespec step{0, 10 * 1000 * 1000};
    ::nanosleep(&step, nullptr);
}

// Waits up to `seconds` for the child to end; true when it was reaped.
bool wait_for_end(int pid, double seconds)
{
    const int steps = seconds > 0 ? static_cast<int>(seconds * 100) : 0;
    for (int i = 0;; ++i) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return true;
        if (done < 0 && errno != EINTR)
            return true;
        if (i >= steps)
            return false;
        pause_briefly();
    }
}

}  // namespace

std::vector<std::string> d23bs_process_environment(const std::vector<std::string>& entries)
{
    std::vector<std::string> result;
    auto replaced = [&](const char* entry) {
        const char* equals = std::strchr(entry, '=');
        const std::size_t name_length = equals != nullptr ? static_cast<std::size_t>(equals - entry) : std::strlen(entry);
        for (const std::string& e : entries)
            if (e.size() > name_length && e.compare(0, name_length, entry, name_length) == 0 && e[name_length] == '=')
                return true;
        return false;
    };
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (!replaced(*e))
            result.emplace_back(*e);
    result.insert(result.end(), entries.begin(), entries.end());
    return result;
}

int d23bs_process_start(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment)
{
    if (program.empty())
        return -1;
    std::vector<char*> argv;
    std::string zero = program;
    if (arguments.empty())
        argv.push_back(zero.data());
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The child starts with the default dispositions of the signals the
    // program may ignore or catch, and with no signal blocked.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return -1;
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM})
        sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        errno = failed;
        return -1;
    }
    return static_cast<int>(pid);
}

bool d23bs_process_running(int& pid)
{
    if (pid <= 0)
        return false;
    if (wait_for_end(pid, 0)) {
        pid = -1;
        return false;
    }
    return true;
}

void d23bs_process_end(int& pid, double grace)
{
    if (pid <= 0)
        return;
    if (!wait_for_end(pid, grace)) {
        ::kill(pid, SIGTERM);
        if (!wait_for_end(pid, 1.0)) {
            ::kill(pid, SIGKILL);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    pid = -1;
}
