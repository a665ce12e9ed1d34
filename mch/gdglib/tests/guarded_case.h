#pragma once

// One case of a randomised comparison in a child process, so that a crash
// or a hang of one case is reported as that case's failure and the others
// still run. The case returns an empty text when it agrees, else what
// differs; the child hands the text back through a pipe.

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Empty when the case agreed; otherwise its own text, or how the child ended.
inline std::string run_guarded(const std::function<std::string()>& body, int seconds = 20)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "no fork";
    }
    if (child == 0) {
        close(fds[0]);
        const std::string text = body();
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    bool timed_out = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, seconds * 1000);
        if (ready == 0) {
            timed_out = true;
            kill(child, SIGKILL);
            break;
        }
        if (ready < 0)
            break;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (timed_out)
        return "no result within " + std::to_string(seconds) + " s";
    if (WIFSIGNALED(status))
        return "crashed with signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + std::to_string(WEXITSTATUS(status));
    return text;
}
