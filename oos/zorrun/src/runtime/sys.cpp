#include "runtime/sys.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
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

namespace {

// A program's output is read up to this size; the rest is read and dropped.
constexpr std::size_t output_limit = 16 * 1024 * 1024;

void read_output(int fd, std::string* output)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        const std::size_t room = output_limit - std::min(output_limit, output->size());
        output->append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
}

// Runs the program; with `output` its standard output is read into it and
// its standard error goes to /dev/null.
Sys_run_result run_program(const std::vector<std::string>& arguments, const std::string& directory,
                           std::string* output)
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
    int out[2] = {-1, -1};
    if (output != nullptr && pipe2(out, O_CLOEXEC) != 0) {
        result.start_error = errno;
        close(reason[0]);
        close(reason[1]);
        return result;
    }
    const Child_guard guard;
    const pid_t child = fork();
    if (child == 0) {
        close(reason[0]);
        int error = 0;
        if (output != nullptr) {
            const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (dup2(out[1], 1) < 0 || null < 0 || dup2(null, 2) < 0)
                error = errno;
        }
        if (error == 0 && !directory.empty() && chdir(directory.c_str()) != 0)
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
    if (output != nullptr)
        close(out[1]);
    if (child < 0) {
        result.start_error = errno;
        close(reason[0]);
        if (output != nullptr)
            close(out[0]);
        return result;
    }
    if (output != nullptr) {
        // Read to its end before the wait: a child that fills the pipe would
        // wait for us.
        read_output(out[0], output);
        close(out[0]);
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

}  // namespace

Sys_run_result sys_run_program(const std::vector<std::string>& arguments, const std::string& directory)
{
    return run_program(arguments, directory, nullptr);
}

Sys_run_result sys_run_program_output(const std::vector<std::string>& arguments, const std::string& directory,
                                      std::string* output)
{
    std::string ignored;
    std::string& text = output != nullptr ? *output : ignored;
    text.clear();
    return run_program(arguments, directory, &text);
}

std::string sys_find_program(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    std::string_view rest(path != nullptr ? path : "");
    for (;;) {
        const std::size_t colon = rest.find(':');
        std::string directory(rest.substr(0, colon));
        // An empty entry is the working directory.
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos)
            return {};
        rest.remove_prefix(colon + 1);
    }
}
