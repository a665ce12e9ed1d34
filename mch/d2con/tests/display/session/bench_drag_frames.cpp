// Frames a second of a drag in the 2D viewport: the interactive program
// (engine_drag_bench, the engine that tells each frame of a drag drawn) on
// a model of one point relative to the world's origin and <dependents>
// points relative to it, a square grid over the viewport. As a user does:
// the edit icon, the point, its parameter dx, then button 1 held in the
// viewport and the pointer moved along x, so that the exec cursor takes dx
// from the pointer, evaluates the point and everything on it again and
// draws them at every motion. The pointer is warped by this program (the
// server sends each warp to the program as a motion with the button held),
// each motion only after the frame before was drawn: the program's line
// for it, written after a round trip to the server that follows the
// picture, has come. Every frame must show the last dependent moved by the
// pointer's move (a quarter unit a pixel), or the run fails.
//
//   drag_frames_bench <dependents> <rounds> [<motions a round>]
//
// Prints one line in the bench runner's table form (work, project, anchor,
// ratio, goal, met, separated by tabs): the median of the rounds' frames a
// second, at least 60.

#include "gui_harness.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

bool fail(const std::string& why)
{
    std::fprintf(stderr, "drag_frames_bench: %s\n", why.c_str());
    return false;
}

// The program's output, then the reason: the runner shows the last line.
bool fail(const std::string& why, const std::string& output)
{
    std::fprintf(stderr, "%s\n", output.c_str());
    return fail(why);
}

// The start-up viewport of a main window of 1000 x 800 at the screen's
// corner shows (-10, -10) at the lower left corner of its drawing area, at
// 4 pixels a unit.
constexpr double pixels_a_unit = 4;
int window_x(double x) { return static_cast<int>(std::lround(9 + pixels_a_unit * (x + 10))); }
int window_y(double y) { return static_cast<int>(std::lround(790 - pixels_a_unit * (y + 10))); }
// Where the browser's columns and the icons stand in that window.
constexpr int edit_icon_x = 188, edit_icon_y = 31;
constexpr int dx_cell_x = 907, dx_cell_y = 153;
// The dragged point, clear of the axes and of its dependents.
constexpr double point_x = -5, point_y = 20;

// The program's output, read from a pipe as it comes.
class Output {
public:
    ~Output()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool open(const std::string& fifo)
    {
        fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return fd_ >= 0;
    }
    // The next line beginning with `start`, waited for up to timeout_s;
    // empty when none came. Other lines are kept in the text.
    std::string line(const std::string& start, double timeout_s)
    {
        const auto t0 = Clock::now();
        for (;;) {
            for (std::size_t at = 0; (at = text_.find('\n', read_)) != std::string::npos;) {
                const std::string l = text_.substr(read_, at - read_);
                read_ = at + 1;
                if (l.rfind(start, 0) == 0)
                    return l;
            }
            const double left = timeout_s - seconds_since(t0);
            if (left <= 0)
                return {};
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left * 1000) + 1) > 0) {
                char buf[65536];
                const ssize_t n = read(fd_, buf, sizeof buf);
                if (n > 0)
                    text_.append(buf, static_cast<std::size_t>(n));
                else if (n == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    const std::string& text() const { return text_; }

private:
    int fd_ = -1;
    std::string text_;
    std::size_t read_ = 0;
};

// A frame the program told: its number, the last dependent's x, the
// program's own nanoseconds for the motion.
struct Frame {
    long n = 0;
    double x = 0, busy_ns = 0;
};

bool parse_frame(const std::string& line, Frame& f)
{
    std::istringstream in(line);
    std::string word;
    return (in >> word >> f.n >> f.x >> f.busy_ns) && word == "frame";
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class Drag {
public:
    bool start(const std::string& display, const std::string& folder, long dependents)
    {
        display_ = display;
        const long side = std::max(1l, static_cast<long>(std::ceil(std::sqrt(static_cast<double>(dependents)))));
        const double spacing = 150.0 / static_cast<double>(side);
        const std::string program = folder + "/drag.kex";
        // The grid row by row, each row's y length shared; the last point
        // made is the one told about.
        std::ofstream(program) << "o = search_obj(\"origin\", model())\n"
                               << "p = point_relative(o, length_absolute(" << point_x << "), length_absolute("
                               << point_y << "))\n"
                               << "n = " << dependents << "  k = " << side << "  s = " << spacing
                               << "  c = 0  j = 0  last = p\n"
                               << "while c < n do\n"
                               << "  ly = length_absolute(s * j)\n"
                               << "  i = 0\n"
                               << "  while i < k do\n"
                               << "    if c < n then\n"
                               << "      last = point_relative(p, length_absolute(10 + s * i), ly)\n"
                               << "    end\n"
                               << "    c = c + 1  i = i + 1\n"
                               << "  end\n"
                               << "  j = j + 1\n"
                               << "end\n"
                               << "`watch ` [bench_drag_frames(last)] nl\n";
        const std::string fifo = folder + "/engine.out";
        if (mkfifo(fifo.c_str(), 0600) != 0 || !out_.open(fifo))
            return fail("no pipe for the program's output");
        if (!engine_.start({ENGINE_DRAG_BENCH_PATH, "-geometry", "1000x800+0+0", "-start", program, "drag.mod"},
                           display, {"HOME=" + folder}, fifo))
            return fail("the program did not start");
        if (out_.line("watch true", 600).empty())
            return fail("the model was not made", out_.text());
        window_ = gui::wait_window(display, gui::main_window_name("drag"), 60);
        if (window_ == 0)
            return fail("no main window", out_.text());
        d_ = gui::open_display(display);
        if (d_ == nullptr || !quiet("the model drawn", 600))
            return fail("the model was not drawn", out_.text());
        // Edit mode, the point, its parameter dx.
        return click(edit_icon_x, edit_icon_y) && click(window_x(point_x), window_y(point_y)) &&
               click(dx_cell_x, dx_cell_y);
    }

    // The button pressed at the point and a few motions, not timed: the
    // drag under way, each motion's frame drawn.
    bool press()
    {
        x_ = window_x(point_x);
        if (!gui::move_pointer(display_, window_, x_, window_y(point_y)) || !quiet("the pointer at the point", 60) ||
            gui::run_tool({"xdotool", "mousedown", "1"}, display_) != 0)
            return fail("the button was not pressed");
        // Held longer than a click.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        for (int i = 0; i < 5; ++i)
            if (motion() < 0)
                return false;
        return true;
    }

    // One motion a pixel to the side (back and forth over 40 pixels), the
    // seconds to its frame; -1 when none came or it did not show the move.
    // A picture drawn again where the pointer was (the window exposed) is
    // told as a frame too and passed over.
    double motion()
    {
        const int step = (moves_ / 40) % 2 == 0 ? 1 : -1;
        ++moves_;
        x_ += step;
        const auto t0 = Clock::now();
        XWarpPointer(d_, None, window_, 0, 0, 0, 0, x_, window_y(point_y));
        XFlush(d_);
        const double want = base_ + x_ / pixels_a_unit, before = want - step / pixels_a_unit;
        for (;;) {
            const std::string line = out_.line("frame ", 30 - seconds_since(t0));
            Frame f;
            if (!parse_frame(line, f))
                return fail("no frame came for motion " + std::to_string(moves_), out_.text()), -1;
            if (moves_ == 1) {
                // The last dependent's place at the pointer's first place.
                base_ = f.x - x_ / pixels_a_unit;
            } else if (std::fabs(f.x - before) <= 1e-6) {
                continue;
            } else if (std::fabs(f.x - want) > 1e-6) {
                return fail("frame " + std::to_string(f.n) + " shows the last dependent at x " + std::to_string(f.x) +
                            ", not " + std::to_string(want)),
                       -1;
            }
            busy_ms.push_back(f.busy_ns / 1e6);
            return seconds_since(t0);
        }
    }

    bool release()
    {
        const bool ok = gui::run_tool({"xdotool", "mouseup", "1"}, display_) == 0;
        engine_.terminate();
        if (d_ != nullptr)
            XCloseDisplay(d_);
        d_ = nullptr;
        return ok;
    }

    std::vector<double> busy_ms;

private:
    bool quiet(const std::string& what, double timeout_s) { return bool(engine_.wait_quiet(what, 0.3, timeout_s)); }
    bool click(int x, int y)
    {
        return gui::click(display_, window_, x, y) && quiet("a click", 60) ? true : fail("a click was not taken");
    }

    gui::Program engine_;
    Output out_;
    std::string display_;
    unsigned long window_ = 0;
    Display* d_ = nullptr;
    int x_ = 0;
    long moves_ = 0;
    double base_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: drag_frames_bench <dependents> <rounds> [<motions a round>]\n");
        return 2;
    }
    const long dependents = std::atol(argv[1]);
    const int rounds = std::max(1, std::atoi(argv[2]));
    const int motions = argc > 3 ? std::max(10, std::atoi(argv[3])) : 60;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || dependents < 1)
        return std::fprintf(stderr, "drag_frames_bench: no DISPLAY or no dependents\n"), 2;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/zor_drag_framesXXXXXX";
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    if (mkdtemp(folder.data()) == nullptr)
        return 1;
    int status = 1;
    {
        Drag drag;
        std::vector<double> fps, frame_ms;
        bool ok = drag.start(display, folder.data(), dependents) && drag.press();
        drag.busy_ms.clear();
        for (int r = 0; ok && r < rounds; ++r) {
            const auto t0 = Clock::now();
            for (int i = 0; ok && i < motions; ++i) {
                const double took = drag.motion();
                ok = took >= 0;
                frame_ms.push_back(1000 * took);
            }
            fps.push_back(motions / seconds_since(t0));
        }
        ok = drag.release() && ok;
        if (ok) {
            const double f = median(fps);
            std::printf("a drag of a point with %ld dependents in the 2D viewport, frames a second, each drawn "
                        "(%d motions a round, each sent when the one before was drawn; median of %d rounds, "
                        "min-max %.1f-%.1f, the first round %.1f; a frame %.1f ms, %.1f ms of it the program's "
                        "motion; the first frame of the drag %.1f ms)"
                        "\t%.1f fps\t-\t-\t>= 60 fps\t%s\n",
                        dependents, motions, rounds, *std::min_element(fps.begin(), fps.end()),
                        *std::max_element(fps.begin(), fps.end()), fps.front(), median(frame_ms),
                        median(drag.busy_ms), frame_ms.front(), f, f >= 60 ? "yes" : "no");
            status = 0;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder.data(), ignored);
    return status;
}
