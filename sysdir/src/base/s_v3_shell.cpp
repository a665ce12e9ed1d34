#include "v3_base/v3_messages.h"
#include "v3_base/v3_shell.h"

#include "runtime/mes_print.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_shell", __DATE__, __TIME__);
} // namespace

int v3_run_shell_command(const char* command)
{
    struct sigaction child_default = {};
    child_default.sa_handler = SIG_DFL;
    sigemptyset(&child_default.sa_mask);
    struct sigaction previous_child;
    sigaction(SIGCHLD, &child_default, &previous_child);
    const unsigned seconds = alarm(0);
    errno = 0;
    mes_flush();
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        mes_printf("sys %d: can't create new process\n", error);
        if (error)
            v3_system_error("sysf");
        sigaction(SIGCHLD, &previous_child, nullptr);
        if (seconds)
            alarm(seconds);
        return -1;
    }
    if (child == 0) {
        execl("/bin/sh", "/bin/sh", "-c", command ? command : "", static_cast<char*>(nullptr));
        _exit(-1);
    }
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(child, &status, 0);
    while (ended < 0 && errno == EINTR);
    // The disposition of the child signal goes back to what it was: other
    // parts of the process wait for children of their own.
    sigaction(SIGCHLD, &previous_child, nullptr);
    if (ended < 0 && errno)
        v3_system_error("sys");
    if (seconds)
        alarm(seconds);
    return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
