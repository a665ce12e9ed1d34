// Times the frame from the start of a program to its main window mapped,
// caught as the MapNotify of a new top-level window on the root window (no
// polling; menus, which override the window manager, do not count). The
// server must be otherwise idle. Prints min, median and max over the runs.
// With --kill a program that stays (an interactive one) is ended once its
// window is mapped.
//   frame_map_time [--kill] <runs> <program> [arguments...]     (DISPLAY selects the server)

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A window may be gone before its class is read.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    const bool kill_after_map = argc > 1 && std::strcmp(argv[1], "--kill") == 0;
    if (kill_after_map) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: frame_map_time [--kill] <runs> <program> [arguments...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "frame_map_time: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            // The program's own output is not part of the figures.
            if (std::freopen("/dev/null", "w", stdout) == nullptr)
                _exit(126);
            execv(argv[2], argv + 2);
            _exit(127);
        }
        bool mapped = false;
        while (!mapped) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect) {
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                mapped = true;
            }
        }
        if (kill_after_map)
            kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        XSync(d, True); // drop the unmap and destroy notifications
    }
    std::sort(ms.begin(), ms.end());
    std::printf("runs %d  min %.1f ms  median %.1f ms  max %.1f ms\n", runs, ms.front(), ms[ms.size() / 2], ms.back());
    XCloseDisplay(d);
    return 0;
}
