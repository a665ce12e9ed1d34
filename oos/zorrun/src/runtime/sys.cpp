#include "runtime/sys.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

int sys_system(const char* command)
{
    if (!command)
        return -1;
    // The child must not be reaped by a handler of ours, nor interrupted by
    // an alarm meant for the program.
    const unsigned int alarm_left = alarm(0);
    struct sigaction default_child = {};
    default_child.sa_handler = SIG_DFL;
    sigemptyset(&default_child.sa_mask);
    struct sigaction previous_child = {};
    sigaction(SIGCHLD, &default_child, &previous_child);

    int result = -1;
    const pid_t child = fork();
    if (child == 0) {
        setenv("LANG", "C", 1);
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        pid_t waited;
        do
            waited = waitpid(child, &status, 0);
        while (waited < 0 && errno == EINTR);
        if (waited == child && WIFEXITED(status))
            result = WEXITSTATUS(status);
    }
    sigaction(SIGCHLD, &previous_child, nullptr);
    if (alarm_left)
        alarm(alarm_left);
    return result;
}
