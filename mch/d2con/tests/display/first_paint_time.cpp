// Times a program from its start to the picture its window settles on: the
// whole screen is read back over and over (XGetImage of the root window)
// and the time taken is that of the first reading equal to the picture that
// then stays unchanged for the settling time. The same signal for any
// program, whatever its toolkit; the server must be otherwise idle (no
// window manager, no other clients drawing). The program is ended after.
//   first_paint_time [-v] <settle seconds> <timeout seconds> <program> [arguments...]
// Prints "painted <ms>"; with -v also every change of the picture.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// FNV-1a of the picture's bytes; a reading that fails counts as a change.
bool picture_hash(Display* d, uint64_t* out)
{
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    if (XGetWindowAttributes(d, root, &a) == 0)
        return false;
    XImage* image = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(image->data);
    const std::size_t n = std::size_t(image->bytes_per_line) * image->height;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    XDestroyImage(image);
    *out = h;
    return true;
}

void end_child(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(100000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    const bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    if (verbose) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: first_paint_time [-v] <settle seconds> <timeout seconds> <program> [arguments...]\n");
        return 2;
    }
    const double settle_ms = 1000.0 * std::atof(argv[1]);
    const double timeout_ms = 1000.0 * std::atof(argv[2]);
    // Written so that a NaN fails too: a timeout that never passes would wait for ever.
    if (!std::isfinite(timeout_ms) || !(settle_ms > 0) || !(timeout_ms > settle_ms)) {
        std::fprintf(stderr, "first_paint_time: the timeout must exceed a positive settling time\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "first_paint_time: no display\n");
        return 2;
    }
    uint64_t empty = 0;
    if (!picture_hash(d, &empty)) {
        std::fprintf(stderr, "first_paint_time: the screen cannot be read\n");
        return 2;
    }
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("first_paint_time: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[3], argv + 3);
        std::perror("first_paint_time: exec");
        _exit(127);
    }
    setpgid(pid, pid);
    uint64_t last = empty;
    double last_change = -1.0;  // when the current picture first appeared
    bool exited = false;
    int status = 0;
    for (;;) {
        uint64_t h = 0;
        const bool read = picture_hash(d, &h);
        const double now = ms_since(t0);
        if (!read || h != last) {
            if (verbose)
                std::fprintf(stderr, "%9.1f ms  picture changed\n", now);
            last = h;
            last_change = now;
        } else if (last != empty && now - last_change >= settle_ms) {
            break;
        }
        if (!exited && waitpid(pid, &status, WNOHANG) == pid)
            exited = true;
        if (now > timeout_ms || (exited && last == empty)) {
            std::fprintf(stderr, "first_paint_time: %s\n",
                         exited ? "the program ended without painting" : "no settled picture before the timeout");
            if (!exited)
                end_child(pid);
            return 1;
        }
    }
    if (!exited)
        end_child(pid);
    XCloseDisplay(d);
    std::printf("painted %.1f\n", last_change);
    return 0;
}
