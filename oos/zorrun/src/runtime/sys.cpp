#include "runtime/sys.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child must not be reaped by a handler of ours, nor interrupted by an
// alarm meant for the program: both are put aside while it runs.
class Child_guard {
public:
    Child_guard() : alarm_left_(alarm(0))
    {
        struct sigaction default_child = {};
        default_child.sa_handler = SIG_DFL;
        sigemptyset(&default_child.sa_mask);
        sigaction(SIGCHLD, &default_child, &previous_child_);
    }
    ~Child_guard()
    {
        sigaction(SIGCHLD, &previous_child_, nullptr);
        if (alarm_left_)
            alarm(alarm_left_);
    }
    Child_guard(const Child_guard&) = delete;
    Child_guard& operator=(const Child_guard&) = delete;

private:
    unsigned int alarm_left_;
    struct sigaction previous_child_ = {};
};

// The child's status, -1 when waiting failed.
int wait_for(pid_t child)
{
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child ? status : -1;
}

}  // namespace

int sys_system(const char* command)
{
    if (!command)
        return -1;
    const Child_guard guard;
    int result = -1;
    const pid_t child = fork();
    if (child == 0) {
        setenv("LANG", "C", 1);
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        const int status = wait_for(child);
        if (status >= 0 && WIFEXITED(status))
            result = WEXITSTATUS(status);
    }
    return result;
}

Sys_run_result sys_run_program(const std::vector<std::string>& arguments, const std::string& directory)
{
    Sys_run_result result;
    if (arguments.empty() || arguments.front().empty()) {
        result.start_error = ENOENT;
        return result;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child tells through this pipe why it could not start; the pipe
    // closes unwritten when the program starts.
    int reason[2];
    if (pipe2(reason, O_CLOEXEC) != 0) {
        result.start_error = errno;
        return result;
    }
    const Child_guard guard;
    const pid_t child = fork();
    if (child == 0) {
        close(reason[0]);
        int error = 0;
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            error = errno;
        if (error == 0) {
            setenv("LANG", "C", 1);
            execv(argv[0], argv.data());
            error = errno;
        }
        ssize_t written;
        do
            written = write(reason[1], &error, sizeof error);
        while (written < 0 && errno == EINTR);
        _exit(127);
    }
    close(reason[1]);
    if (child < 0) {
        result.start_error = errno;
        close(reason[0]);
        return result;
    }
    int error = 0;
    ssize_t got;
    do
        got = read(reason[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(reason[0]);
    const int status = wait_for(child);
    if (got == static_cast<ssize_t>(sizeof error)) {
        result.start_error = error != 0 ? error : ENOEXEC;
        return result;
    }
    if (status >= 0 && WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (status >= 0 && WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}
