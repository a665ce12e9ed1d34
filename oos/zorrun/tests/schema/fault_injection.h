#pragma once

// Faults for tests that run as root as well: file-size limits and a
// directory made read-only by a private mount (root ignores permission bits).

#include <csignal>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Writes beyond `bytes` fail (SIGXFSZ ignored) while it lives.
class File_size_limit {
public:
    explicit File_size_limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved_;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~File_size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    File_size_limit(const File_size_limit&) = delete;
    File_size_limit& operator=(const File_size_limit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Runs `body` in a child process that is killed after `seconds`: its exit
// status (body's answer), or -1 when it did not end by itself.
inline int run_in_child_with_timeout(unsigned seconds, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The exit status of a child that could not make the read-only directory.
constexpr int no_private_mounts = 126;

// Runs `body` in a child process in which `directory` is read-only while
// the existing file `writable` in it stays writable; the child's exit
// status (body's answer), or no_private_mounts.
inline int run_in_read_only_directory(const std::string& directory, const std::string& writable,
                                      const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        const bool mounted = unshare(CLONE_NEWNS) == 0
                             && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                             && mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) == 0
                             && mount(writable.c_str(), writable.c_str(), nullptr, MS_BIND, nullptr) == 0
                             && mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
                                    == 0;
        _exit(mounted ? body() : no_private_mounts);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
