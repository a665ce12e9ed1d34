// The cost of one pointer motion while sketching: the sketch session demo
// with a model of <objects> points spread over its 2D viewport, a line
// sketch at its second position, beside a raw Motif program that draws an
// exclusive-or crosshair at every motion (the anchor, its path given).
// Both get the same motions: the pointer warped by this program through
// the same window positions (the server sends each warp to the client as a
// MotionNotify, as a moved mouse does), then the end is waited for: the
// demo's "settle" answer (its events are read in order, so the answer
// comes after every motion was handled and drawn), and for the anchor the
// last crosshair's pixel read back from the screen. The two sides
// alternate, the order swapped every round.
// Paced (--paced), each motion is sent only after the one before was
// handled and drawn, both sides read back from the screen: for the anchor
// its crosshair, for the demo a few pixels of the proposed line near its
// new end, so each figure is one motion's whole cost rather than a share
// of a burst the client may take in fewer handlings. The demo's paced
// pointer goes from grid point to grid point on a circle round the line's
// first position, each step far enough that the pixels read lie off the
// line shown before; one "settle" ends each run.
//   sketch_motion_bench [--paced] <anchor program> <objects> <rounds> [<motions>]
// Prints one line a figure, separated by tabs: work, project, anchor,
// ratio, goal, met (the bench runner's table form).

#include "gui_harness.h"

#include "frame/eve_messages.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "zor_test_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double us_since(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

bool fail(const std::string& why)
{
    std::fprintf(stderr, "sketch_motion_bench: %s\n", why.c_str());
    return false;
}

// The answer line starting with `expect` at or after `from` in the log,
// looked for often: its waiting is part of the timed figure.
std::string wait_answer(const std::string& log, const std::string& expect, std::size_t from, double timeout_s)
{
    const auto t0 = Clock::now();
    while (us_since(t0) < timeout_s * 1e6) {
        const std::string text = gui::read_file(log);
        const std::size_t at = from < text.size() ? text.find(expect, from) : std::string::npos;
        if (at != std::string::npos) {
            const std::size_t end = text.find('\n', at);
            if (end != std::string::npos)
                return text.substr(at, end - at);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return {};
}

// A log read from an offset and waited on through inotify, for the paced
// runs: a sleep between looks would be a share of every figure.
class Log_watch {
public:
    ~Log_watch()
    {
        if (notify_ >= 0)
            close(notify_);
        if (file_ >= 0)
            close(file_);
    }
    bool open(const std::string& path)
    {
        notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return notify_ >= 0 && file_ >= 0 && inotify_add_watch(notify_, path.c_str(), IN_MODIFY) >= 0;
    }
    // Where the next answer will start.
    std::size_t end() const
    {
        const off_t at = lseek(file_, 0, SEEK_END);
        return at > 0 ? static_cast<std::size_t>(at) : 0;
    }
    // The line starting with `expect` written at or after `from`; empty
    // after timeout_s.
    std::string wait(const std::string& expect, std::size_t from, double timeout_s)
    {
        const auto t0 = Clock::now();
        std::string text;
        for (;;) {
            // Events are drained before the read: a write after it wakes the poll.
            char events[4096];
            while (read(notify_, events, sizeof events) > 0) {
            }
            char buf[4096];
            ssize_t n = 0;
            while ((n = pread(file_, buf, sizeof buf, static_cast<off_t>(from + text.size()))) > 0)
                text.append(buf, static_cast<std::size_t>(n));
            const std::size_t at = text.find(expect);
            if (at != std::string::npos) {
                const std::size_t line_end = text.find('\n', at);
                if (line_end != std::string::npos)
                    return text.substr(at, line_end - at);
            }
            const double left_ms = timeout_s * 1e3 - us_since(t0) / 1e3;
            if (left_ms <= 0)
                return {};
            pollfd p{notify_, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left_ms) + 1);
        }
    }

private:
    int notify_ = -1;
    int file_ = -1;
};

// The motions: back and forth along a row of `span` pixels from (x, y),
// one pixel a step, then one step beyond the row (a column no earlier
// motion reached, so the anchor's last crosshair shows there alone).
std::vector<std::pair<int, int>> path(int x, int y, int span, int motions)
{
    std::vector<std::pair<int, int>> at;
    at.reserve(static_cast<std::size_t>(motions));
    for (int i = 0; i + 1 < motions; ++i) {
        const int k = i % (2 * span);
        at.emplace_back(x + (k < span ? k : 2 * span - k), y + (i & 1));
    }
    at.emplace_back(x + span + 3, y);
    return at;
}

void warp(Display* d, int x, int y) { XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y); }

// The window's top-level ancestor, a child of the root: the one to raise.
Window top_of(Display* d, Window w)
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &root, &parent, &children, &n) == 0)
            return w;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

// The top-level window under the pointer at (x, y) is `top`: the motions
// there go to that client.
bool under_pointer(Display* d, Window top, int x, int y)
{
    warp(d, x, y);
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask);
    return child == top;
}

// The pixels of the square of `half` pixels round (x, y), row by row;
// empty when the screen cannot be read there.
std::vector<unsigned long> pixels_round(Display* d, int x, int y, int half)
{
    const int side = 2 * half + 1;
    XImage* image = XGetImage(d, DefaultRootWindow(d), x - half, y - half, static_cast<unsigned>(side),
                              static_cast<unsigned>(side), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<unsigned long> at;
    at.reserve(static_cast<std::size_t>(side * side));
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            at.push_back(XGetPixel(image, i, j));
    XDestroyImage(image);
    return at;
}

bool holds(const std::vector<unsigned long>& pixels, unsigned long colour)
{
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

unsigned long pixel_at(Display* d, int x, int y)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0ul;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return p;
}

class Anchor {
public:
    bool start(const std::string& program, const std::string& display, Display* d)
    {
        d_ = d;
        if (!program_.start({program, "-geometry", "800x600+0+0"}, display))
            return fail("cannot start " + program);
        shell_ = gui::wait_window(display, "motifxor-main", 20);
        if (shell_ == 0)
            return fail("no motifxor window");
        shell_ = top_of(d, shell_);
        Window child = 0;
        XTranslateCoordinates(d, shell_, DefaultRootWindow(d), 0, 0, &x_, &y_, &child);
        x_ += 200;
        y_ += 300;
        // Its first motion draws a crosshair that stays: one step aside
        // first, so the timed motions all erase one before drawing theirs.
        warp(d, x_ - 50, y_ - 50);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    }
    // Microseconds the motions took to their last crosshair on the screen.
    double run(int motions)
    {
        // On top (there is no window manager), the drawing area cleared.
        XRaiseWindow(d_, shell_);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!under_pointer(d_, shell_, x_, y_))
            return fail("the anchor's window is not under the pointer"), -1;
        warp(d_, x_ - 50, y_ - 50);
        const auto at = path(x_, y_, 200, motions);
        const auto [fx, fy] = at.back();
        // The last crosshair's upright, away from every other motion's.
        const int px = fx, py = fy + 100;
        const unsigned long before = pixel_at(d_, px, py);
        const auto t0 = Clock::now();
        for (const auto& [x, y] : at)
            warp(d_, x, y);
        XFlush(d_);
        while (pixel_at(d_, px, py) == before)
            if (us_since(t0) > 60e6)
                return fail("the anchor's last crosshair never showed"), -1;
        const double took = us_since(t0);
        // Back beside the start, for the next run.
        warp(d_, x_ - 50, y_ - 50);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return took;
    }
    // Microseconds of each motion to its crosshair on the screen, each
    // warp sent when the one before showed. The crosshair's upright is
    // read 100 pixels below the pointer: every step moves it a column, so
    // that pixel changes only when the motion was drawn.
    std::vector<double> paced(int motions)
    {
        XRaiseWindow(d_, shell_);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!under_pointer(d_, shell_, x_, y_))
            return fail("the anchor's window is not under the pointer"), std::vector<double>{};
        // Its crosshair beside the start before the first reading: the
        // look under the pointer above drew one where the path starts.
        warp(d_, x_ - 50, y_ - 50);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<double> took;
        took.reserve(static_cast<std::size_t>(motions));
        for (const auto& [x, y] : path(x_, y_, 200, motions)) {
            const unsigned long before = pixel_at(d_, x, y + 100);
            const auto t0 = Clock::now();
            warp(d_, x, y);
            while (pixel_at(d_, x, y + 100) == before)
                if (us_since(t0) > 10e6)
                    return fail("a crosshair of the anchor never showed (motion " + std::to_string(took.size()) +
                                " at " + std::to_string(x) + ", " + std::to_string(y) + ")"),
                           std::vector<double>{};
            took.push_back(us_since(t0));
        }
        warp(d_, x_ - 50, y_ - 50);
        XSync(d_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return took;
    }

private:
    gui::Program program_;
    Display* d_ = nullptr;
    unsigned long shell_ = 0;
    int x_ = 0, y_ = 0;
};

class Project {
public:
    bool start(const std::string& demo, const std::string& display, Display* d, const std::string& folder,
               long objects)
    {
        d_ = d;
        log_ = folder + "/demo.log";
        const std::string program = folder + "/objects.kex";
        // A grid of points over the viewport's drawn part: objects in
        // range wherever the pointer goes.
        const long side = std::max(1l, static_cast<long>(std::ceil(std::sqrt(static_cast<double>(objects)))));
        side_ = side;
        objects_ = objects;
        std::ofstream(program) << "o = search_obj(\"origin\", model())\n"
                               << "n = " << objects << "  k = " << side << "  c = 0  j = 0\n"
                               << "while c < n do\n"
                               << "  i = 0\n"
                               << "  while i < k do\n"
                               << "    if c < n then\n"
                               << "      point_relative(o, length_absolute(5 + 90.0 * i / k), "
                                  "length_absolute(5 + 90.0 * j / k))\n"
                               << "    end\n"
                               << "    c = c + 1  i = i + 1\n"
                               << "  end\n"
                               << "  j = j + 1\n"
                               << "end\n";
        if (!program_.start({demo, "-geometry", "1000x800+0+0", "--accept-foreign", "-log_event", "-kex",
                             "kex(\"" + program + "\")"},
                            display, {}, log_))
            return fail("cannot start " + demo);
        window_ = gui::wait_window(display, "Zor sketch session demo.*", 60);
        if (window_ == 0)
            return fail("no demo window\n" + gui::read_file(log_));
        window_ = top_of(d, window_);
        if (wait_answer(log_, "ready", 0, 3600).empty())
            return fail("the demo is not ready\n" + gui::read_file(log_));
        sender_ = gui::open_display(display);
        if (sender_ == nullptr)
            return fail("no connection for the commands");
        display_ = display;
        // The model drawn whole first: a click while the first drawing
        // runs may be lost.
        if (command("redraw", "redrawn", 3600).empty() || settle(600) < 0)
            return fail("the demo did not draw its model\n" + gui::read_file(log_));
        // The line sketch with its properties, then its first position.
        if (!click_cell("ag_line") || !click_cell("line_sketch") || !type_value("0"))
            return false;
        const std::size_t from = gui::read_file(log_).size();
        if (command("style", "style").empty() || wait_answer(log_, "value_event", from, 20).empty())
            return fail("the style was not taken\n" + gui::read_file(log_));
        if (!click_cell("is_limited"))
            return false;
        const auto [ax, ay] = view(30, 50);
        const auto [bx, by] = view(70, 50);
        const auto [lx, ly] = view(10, 10);
        const auto [hx, hy] = view(90, 90);
        if (ax < 0 || bx < 0 || lx < 0 || hx < 0 || hx == lx || hy == ly)
            return fail("no viewport positions");
        // Model to screen, from two positions (the viewport is not turned).
        scale_x_ = (hx - lx) / 80.0;
        scale_y_ = (hy - ly) / 80.0;
        origin_x_ = lx - 10 * scale_x_;
        origin_y_ = ly - 10 * scale_y_;
        // The first position on the grid point nearest (40 80), so that
        // the line starts where it is computed to start, snapped or not.
        const auto [si, sj] = grid_near(40, 80);
        start_ = {grid(si), grid(sj)};
        start_x_ = screen_x(start_.first);
        start_y_ = screen_y(start_.second);
        if (!click(static_cast<int>(std::lround(start_x_)), static_cast<int>(std::lround(start_y_))))
            return false;
        x_ = ax;
        y_ = ay;
        span_ = std::max(10, bx - ax);
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        return settle(60) >= 0 && paced_path() && line_colour();
    }
    double run(int motions)
    {
        // On top, drawn again whole and settled before the motions.
        XRaiseWindow(d_, window_);
        if (!under_pointer(d_, window_, x_, y_))
            return fail("the demo's window is not under the pointer"), -1;
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        if (settle(600) < 0)
            return -1;
        const auto at = path(x_, y_, span_, motions);
        const auto t0 = Clock::now();
        for (const auto& [x, y] : at)
            warp(d_, x, y);
        // Every motion with the server before the command is sent.
        XSync(d_, False);
        if (settle(600) < 0)
            return -1;
        const double took = us_since(t0);
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        settle(60);
        return took;
    }
    // Microseconds of each motion to the proposed line drawn to it (read
    // back from the screen), each warp sent when the one before showed;
    // `idle` gets the round trip of a "settle" with no motion before it,
    // for the reading.
    std::vector<double> paced(int motions, std::vector<double>& idle)
    {
        XRaiseWindow(d_, window_);
        if (!under_pointer(d_, window_, x_, y_))
            return fail("the demo's window is not under the pointer"), std::vector<double>{};
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        if (settle(600) < 0 || (!watching_ && !(watching_ = watch_.open(log_))))
            return fail("the demo's log cannot be watched"), std::vector<double>{};
        for (int i = 0; i < 50; ++i) {
            const auto t0 = Clock::now();
            if (!paced_settle())
                return {};
            idle.push_back(us_since(t0));
        }
        std::vector<double> took;
        took.reserve(static_cast<std::size_t>(motions));
        const std::size_t m = steps_.size() - 1;
        for (int i = 0; i < motions; ++i) {
            // Back and forth along the steps.
            const std::size_t k = static_cast<std::size_t>(i) % (2 * m);
            const Step& at = steps_[k <= m ? k : 2 * m - k];
            const std::string motion = "motion " + std::to_string(i) + " to " + std::to_string(at.x) + ", " +
                                       std::to_string(at.y);
            // Not the line's colour yet there: the reading cannot end early.
            const std::vector<unsigned long> before = pixels_round(d_, at.qx, at.qy, 1);
            if (before.empty() || holds(before, colour_))
                return fail(motion + ": the pixels read back show the line before it moved"), std::vector<double>{};
            const auto t0 = Clock::now();
            warp(d_, at.x, at.y);
            while (!holds(pixels_round(d_, at.qx, at.qy, 1), colour_))
                if (us_since(t0) > 10e6)
                    return fail(motion + ": the proposed line never showed at " + std::to_string(at.qx) + ", " +
                                std::to_string(at.qy)),
                           std::vector<double>{};
            took.push_back(us_since(t0));
        }
        // Everything the motions made handled before the next run.
        XSync(d_, False);
        if (settle(600) < 0)
            return {};
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        settle(60);
        return took;
    }

private:
    // A paced motion: where the pointer goes, and the pixel near the
    // pointer on the line from the first position to it that is read back.
    struct Step {
        int x = 0, y = 0;
        int qx = 0, qy = 0;
    };
    // How far back along the line from the pointer the line is read:
    // beyond the cursor's marks round the pointer.
    static constexpr double read_back = 45;
    // The least distance of a step's read pixel from the line shown
    // before it: the square of 3 pixels read, a pixel of rounding and the
    // pen's width on either side.
    static constexpr double clear_of = 5;

    double grid(long i) const { return 5 + 90.0 * static_cast<double>(i) / static_cast<double>(side_); }
    double screen_x(double x) const { return origin_x_ + x * scale_x_; }
    double screen_y(double y) const { return origin_y_ + y * scale_y_; }
    // The grid point nearest a model position, among those made.
    std::pair<long, long> grid_near(double x, double y) const
    {
        const auto index = [&](double v) {
            return std::clamp(std::lround((v - 5) * static_cast<double>(side_) / 90.0), 0l, side_ - 1);
        };
        long i = index(x), j = index(y);
        while (j > 0 && j * side_ + i >= objects_)
            --j;
        return {i, j};
    }
    // The step to the pointer at (x, y): its pixel read back.
    Step step_to(int x, int y) const
    {
        const double dx = start_x_ - x, dy = start_y_ - y, len = std::hypot(dx, dy);
        return {x, y, static_cast<int>(std::lround(x + read_back * dx / len)),
                static_cast<int>(std::lround(y + read_back * dy / len))};
    }
    // How far the pixel (qx, qy) lies from the line from the first
    // position to (x, y).
    double off_line(int qx, int qy, int x, int y) const
    {
        const double ex = x - start_x_, ey = y - start_y_, len2 = ex * ex + ey * ey;
        const double t = std::clamp(((qx - start_x_) * ex + (qy - start_y_) * ey) / len2, 0.0, 1.0);
        return std::hypot(qx - (start_x_ + t * ex), qy - (start_y_ + t * ey));
    }
    // The steps: grid points near a circle of 40 round the first position,
    // below it from -150 to -30 degrees (a point under the pointer is
    // where the line ends, snapped or not; the line is long enough that
    // its arrow and name lie away from the pixels read), each one's pixel
    // read back clear of the line to the step before and that one's clear
    // of its line, so that going back the same holds.
    bool paced_path()
    {
        const auto [cx, cy] = start_;
        const double pi = std::acos(-1.0);
        steps_.clear();
        for (double a = -150; a <= -30; a += 0.01) {
            const auto [i, j] = grid_near(cx + 40 * std::cos(a * pi / 180), cy + 40 * std::sin(a * pi / 180));
            const Step next = step_to(static_cast<int>(std::lround(screen_x(grid(i)))),
                                      static_cast<int>(std::lround(screen_y(grid(j)))));
            if (!steps_.empty()) {
                const Step& last = steps_.back();
                if (off_line(next.qx, next.qy, last.x, last.y) < clear_of ||
                    off_line(last.qx, last.qy, next.x, next.y) < clear_of)
                    continue;
            }
            steps_.push_back(next);
        }
        if (steps_.size() < 3)
            return fail("no steps for the paced motions");
        return true;
    }
    // The colour the line shows in at the pixels read back: of those that
    // change when the line is drawn through them, the most of one colour.
    bool line_colour()
    {
        const Step& first = steps_.front();
        const std::vector<unsigned long> off = pixels_round(d_, first.qx, first.qy, 1);
        warp(d_, first.x, first.y);
        XSync(d_, False);
        if (settle(60) < 0)
            return false;
        // The settle answer may come before the line is on the screen.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::vector<unsigned long> on = pixels_round(d_, first.qx, first.qy, 1);
        warp(d_, x_ - 5, y_ - 5);
        XSync(d_, False);
        if (settle(60) < 0)
            return false;
        std::vector<unsigned long> changed;
        for (std::size_t i = 0; i < on.size() && i < off.size(); ++i)
            if (on[i] != off[i])
                changed.push_back(on[i]);
        if (changed.empty())
            return fail("the proposed line does not show where it is read back");
        std::sort(changed.begin(), changed.end());
        std::size_t best = 0;
        for (std::size_t i = 0, n = 0; i < changed.size(); ++i) {
            n = i > 0 && changed[i] == changed[i - 1] ? n + 1 : 1;
            if (n > best) {
                best = n;
                colour_ = changed[i];
            }
        }
        return true;
    }

    // "settle" sent on the warping connection and its answer watched in
    // the log, as a paced wait on the demo's answer would be.
    bool paced_settle()
    {
        for (int tries = 0; tries < 100; ++tries) {
            const std::size_t from = watch_.end();
            eve_send_message(d_, "ZOR_TARSEL", 8, "settle");
            const std::string answer = watch_.wait("settled", from, 60);
            if (answer.empty())
                return fail("the demo did not settle\n" + gui::read_file(log_));
            if (answer == "settled 0")
                return true;
        }
        return fail("the demo kept posting events");
    }
    std::string command(const std::string& text, const std::string& expect, double timeout_s = 20)
    {
        const std::size_t from = gui::read_file(log_).size();
        eve_send_message(sender_, "ZOR_TARSEL", 8, text.c_str());
        XFlush(sender_);
        return wait_answer(log_, expect, from, timeout_s);
    }
    // The demo settled: 0, or -1 when it did not answer.
    int settle(double timeout_s)
    {
        for (int tries = 0; tries < 100; ++tries) {
            const std::string answer = command("settle", "settled", timeout_s);
            if (answer.empty())
                return fail("the demo did not settle\n" + gui::read_file(log_)), -1;
            if (answer == "settled 0")
                return 0;
        }
        return fail("the demo kept posting events"), -1;
    }
    std::pair<int, int> view(int x, int y)
    {
        const std::string at = command("where_view " + std::to_string(x) + " " + std::to_string(y), "view ");
        int rx = -1, ry = -1;
        if (std::sscanf(at.c_str(), "view %d %d", &rx, &ry) != 2)
            return {-1, -1};
        return {rx, ry};
    }
    bool click(int x, int y)
    {
        const bool ok = gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1",
                                       "sleep", "0.3"},
                                      display_) == 0;
        return ok && settle(20) >= 0 ? true : fail("a click was not taken");
    }
    bool click_cell(const std::string& name)
    {
        int x = 0, y = 0;
        const std::string at = command("where_cell " + name, "cell ");
        if (std::sscanf(at.c_str(), "cell %d %d", &x, &y) != 2)
            return fail("no cell " + name + "\n" + gui::read_file(log_));
        return click(x, y);
    }
    bool type_value(const std::string& text)
    {
        const std::size_t from = gui::read_file(log_).size();
        // Two runs: "type" takes all the words after it as its text.
        if (gui::run_tool({"xdotool", "type", "--delay", "20", text}, display_) != 0 ||
            gui::run_tool({"xdotool", "key", "Return"}, display_) != 0 ||
            wait_answer(log_, "text_event", from, 20).empty())
            return fail("the value was not taken\n" + gui::read_file(log_));
        return true;
    }

    gui::Program program_;
    Display* d_ = nullptr;
    Display* sender_ = nullptr;
    std::string display_;
    std::string log_;
    unsigned long window_ = 0;
    int x_ = 0, y_ = 0, span_ = 0;
    long side_ = 1, objects_ = 1;
    double origin_x_ = 0, origin_y_ = 0, scale_x_ = 1, scale_y_ = 1;
    // The first position in the model and on the screen.
    std::pair<double, double> start_;
    double start_x_ = 0, start_y_ = 0;
    std::vector<Step> steps_;
    unsigned long colour_ = 0;
    Log_watch watch_;
    bool watching_ = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double most(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// The round's two sides, the order swapped every round.
template <class Project_side, class Anchor_side>
void in_turn(int round, Project_side project_side, Anchor_side anchor_side)
{
    if (round % 2 == 0) {
        project_side();
        anchor_side();
    } else {
        anchor_side();
        project_side();
    }
}

// The burst form: a run's time over its motions, one figure a round.
bool burst(Project& project, Anchor& anchor, long objects, int rounds, int motions)
{
    std::vector<double> p, a, ratio;
    for (int r = 0; r < rounds; ++r) {
        double tp = 0, ta = 0;
        in_turn(r, [&] { tp = project.run(motions); }, [&] { ta = anchor.run(motions); });
        if (tp <= 0 || ta <= 0)
            return false;
        p.push_back(tp / motions);
        a.push_back(ta / motions);
        ratio.push_back(tp / ta);
    }
    const double q = median(ratio);
    std::printf("one pointer motion in a line sketch's second position, %ld points in the viewport "
                "(%d motions a run; min-max %.1f-%.1f us against %.1f-%.1f us)\t%.1f us\t%.1f us\t"
                "%.2fx\t<= 2x\t%s\n",
                objects, motions, least(p), most(p), least(a), most(a), median(p), median(a), q,
                q <= 2 ? "yes" : "no");
    return true;
}

// The paced form: every motion's own time, all rounds' motions together.
bool paced(Project& project, Anchor& anchor, long objects, int rounds, int motions)
{
    std::vector<double> p, a, idle;
    for (int r = 0; r < rounds; ++r) {
        std::vector<double> tp, ta;
        in_turn(r, [&] { tp = project.paced(motions, idle); }, [&] { ta = anchor.paced(motions); });
        if (tp.empty() || ta.empty())
            return false;
        p.insert(p.end(), tp.begin(), tp.end());
        a.insert(a.end(), ta.begin(), ta.end());
    }
    const double mp = median(p), ma = median(a), q = mp / ma;
    std::printf("one paced pointer motion in a line sketch's second position, %ld points in the viewport "
                "(%d motions a run, each sent when the one before was drawn, read back from the screen; "
                "min-max %.1f-%.1f us against "
                "%.1f-%.1f us; the settle answer alone %.1f us)\t%.1f us\t%.1f us\t%.2fx\t<= 2x\t%s\n",
                objects, motions, least(p), most(p), least(a), most(a), median(idle), mp, ma, q,
                q <= 2 ? "yes" : "no");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool is_paced = argc > 1 && std::string(argv[1]) == "--paced";
    if (is_paced) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: sketch_motion_bench [--paced] <anchor program> <objects> <rounds> [<motions>]\n");
        return 2;
    }
    const std::string anchor_program = argv[1];
    const long objects = std::atol(argv[2]);
    const int rounds = std::max(1, std::atoi(argv[3]));
    const int motions = argc > 4 ? std::max(10, std::atoi(argv[4])) : is_paced ? 2000 : 5000;
    const char* display_env = std::getenv("DISPLAY");
    if (display_env == nullptr || objects < 1)
        return std::fprintf(stderr, "sketch_motion_bench: no DISPLAY or no objects\n"), 2;
    const std::string display = display_env;
    // Scratch under TMPDIR when set, so a run keeps to the place it was given.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder_text = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/zor_sketch_motionXXXXXX";
    std::vector<char> folder_buf(folder_text.begin(), folder_text.end());
    folder_buf.push_back('\0');
    if (mkdtemp(folder_buf.data()) == nullptr)
        return 1;
    const char* folder = folder_buf.data();
    int status = 1;
    {
        Display* d = gui::open_display(display);
        Anchor anchor;
        Project project;
        // The demo first: its window over the anchor's would take the motions.
        if (d != nullptr && project.start(SKETCH_SESSION_DEMO_PATH, display, d, folder, objects)) {
            // Both windows at the screen's corner: each run raises its own.
            if (anchor.start(anchor_program, display, d)) {
                if ((is_paced ? paced : burst)(project, anchor, objects, rounds, motions))
                    status = 0;
            }
        }
        if (d != nullptr)
            XCloseDisplay(d);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
