#pragma once

// Runs one case of a randomised comparison in a child process, so that a
// crash or a hang in one case is reported as that case's failure and the
// other cases still run.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// fn returns an empty text when the case passed, else what went wrong. The
// result is that text, or what ended the child (a signal, the time limit).
template <class Fn> std::string run_forked(Fn&& fn, unsigned seconds = 30)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe for the case";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "no child for the case";
    }
    if (pid == 0) {
        close(fds[0]);
        alarm(seconds);
        std::string message = fn();
        // Under the leak checker a case that leaks fails like any other.
        if (__lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check() != 0)
            message += " (leaks)";
        size_t done = 0;
        while (done < message.size()) {
            const ssize_t n = write(fds[1], message.data() + done, message.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string message;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            message.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGALRM)
            return "no result within " + std::to_string(seconds) + " s";
        return "died of signal " + std::to_string(WTERMSIG(status));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + std::to_string(WEXITSTATUS(status)) + " " + message;
    return message;
}
