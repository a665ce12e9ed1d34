// A point dragged by the pointer in the 2D viewport of the program a user
// starts, at depth 24 and 8: the edit icon, the point, its parameter dx,
// then button 1 held on the point and the pointer moved. Every motion's
// frame shows the point's dependents where the pointer puts them, nothing
// left at their places before (the line through two of them gone there
// too), the line they cross whole, the dashed offset at the pointer and
// none at the place before, nothing of the dialog's marker that the drag
// took off, and the status line following. Once the button is let go and
// the edit left, the viewport is pixel for pixel the one the program draws
// for the model made with the final offset at once, and the journal holds
// the edit; taken back by Ctrl+Z before the edit is left, the picture is
// that of the model made with the first offset, and the journal holds the
// edit back.
//
// The session runs in a main window of 1000 x 800 at the screen's corner;
// the viewport shows (-10, -10) at the lower left corner of its drawing
// area, at 4 pixels a unit.

#include "gui_harness.h"
#include "session_picture.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using session_picture::colour;
using session_picture::differing;

struct Point {
    int x, y;
};

// The window place of a model position.
Point at(double x, double y)
{
    return {static_cast<int>(std::lround(9 + 4 * (x + 10))), static_cast<int>(std::lround(790 - 4 * (y + 10)))};
}

// The dragged point lies at (dx, 100) from the origin, its twelve
// dependents 10 apart in three rows below it, from (dx + 10, 90) on.
constexpr double first_dx = 20;
constexpr double step_dx = 3; // 12 pixels a motion
constexpr int motions = 3;
Point dependent(double dx, int i, int j) { return at(dx + 10 + 10 * i, 90 - 10 * j); }
// The line from the first dependent to the last, a quarter along.
Point on_diagonal(double dx) { return at(dx + 17.5, 85); }

// The model: the line at y = 80 from (0 80) to (120 80) depends on nothing
// and runs through the middle row.
std::string program(double dx)
{
    return "o = search_obj(\"origin\", model())\n"
           "z = search_obj(\"zero_length\", model())\n"
           "function la(v)\n"
           "  return (length_absolute(v))\n"
           "end\n"
           "p = point_relative(o, la(" +
           std::to_string(dx) +
           "), la(100))\n"
           "j = 0\n"
           "while j < 3 do\n"
           "  i = 0\n"
           "  while i < 4 do\n"
           "    d = point_relative(p, la(10 + 10 * i), la(-10 - 10 * j))\n"
           "    if i + j = 0 then first = d end\n"
           "    i = i + 1\n"
           "  end\n"
           "  j = j + 1\n"
           "end\n"
           "line_pointpoint(z, {\"solid\", 0.5}, \"is_limited\", first, d)\n"
           "line_pointpoint(z, {\"solid\", 0.5}, \"is_limited\", point_relative(o, la(0), la(80)), "
           "point_relative(o, la(120), la(80)))\n"
           "`ready` nl\n";
}

// The drawing area of the viewport, and the status window's text.
constexpr int area_left = 9, area_top = 113, area_right = 746, area_bottom = 790;
constexpr int status_left = 456, status_top = 52, status_right = 750, status_bottom = 72;

// Pixels of the rectangle that are not of the colour.
int marks(const gui::Image& image, int left, int top, int right, int bottom, long empty)
{
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            n += colour(image, x, y) != empty ? 1 : 0;
    return n;
}
int marks_round(const gui::Image& image, Point p, int half, long empty)
{
    return marks(image, p.x - half, p.y - half, p.x + half, p.y + half, empty);
}

gui::Image area_of(const gui::Image& shot)
{
    return gui::crop(shot, area_left, area_top, area_right - area_left + 1, area_bottom - area_top + 1);
}

// The depth, and whether the user's key takes the drag back before the
// edit is left.
class DragSessionGui : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }

    // The program on the model the start program makes with the offset.
    ::testing::AssertionResult start(const std::string& display, const std::string& model, double dx)
    {
        display_ = display;
        log_ = model + ".log";
        const std::string made = model + ".kex";
        std::ofstream(made) << program(dx);
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "1000x800+0+0", "-protocol",
                            "session.kex", "-start", made, model + ".mod"},
                           display, {"HOME=" + fs::current_path().string()}, log_))
            return ::testing::AssertionFailure() << "the program did not start";
        if (gui::wait_for_line(log_, "ready", 0, 60) != "ready")
            return ::testing::AssertionFailure() << "the model was not made:\n" << log();
        window_ = gui::wait_window(display, gui::main_window_name(model), 20);
        if (window_ == 0)
            return ::testing::AssertionFailure() << "no main window:\n" << log();
        return quiet("the model drawn");
    }
    ::testing::AssertionResult quiet(const std::string& what) { return engine_.wait_quiet(what, 0.3, 30); }
    ::testing::AssertionResult click(Point p)
    {
        if (!gui::click(display_, window_, p.x, p.y))
            return ::testing::AssertionFailure() << "no click at " << p.x << " " << p.y;
        return quiet("a click");
    }
    ::testing::AssertionResult xdo(const std::vector<std::string>& args, const std::string& what)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        if (gui::run_tool(argv, display_) != 0)
            return ::testing::AssertionFailure() << what << " failed";
        return quiet(what);
    }
    gui::Image shot()
    {
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(display_, window_, image));
        return image;
    }
    std::string log() const { return gui::read_file(log_); }

    gui::Program engine_;
    std::string display_, log_;
    unsigned long window_ = 0;
};

TEST_P(DragSessionGui, EveryFrameOfADragShowsTheDependentsWhereThePointerPutsThemAndLeavesNoTrail)
{
    const auto [depth, undone] = GetParam();
    ZOR_GUI_REQUIRE_DISPLAY(display, depth);
    ASSERT_TRUE(start(display, "drag", first_dx));
    const Point point = at(first_dx, 100);
    // The edit icon, the point, its parameter dx.
    ASSERT_TRUE(click({188, 31}));
    ASSERT_TRUE(click(point));
    ASSERT_TRUE(click({907, 153}));
    gui::Image before = shot();
    const long empty = colour(before, 600, 200);
    // The dialog's marker of dx: an arrow from the y axis to the point.
    ASSERT_GT(marks(before, at(2, 100).x, point.y - 1, point.x - 8, point.y + 1, empty), 20) << "no marker";

    ASSERT_TRUE(xdo({"mousemove", "--window", std::to_string(window_), std::to_string(point.x),
                     std::to_string(point.y), "mousedown", "1"},
                    "the button pressed"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // held longer than a click
    double dx_before = first_dx;
    for (int k = 1; k <= motions; ++k) {
        const double dx = first_dx + k * step_dx;
        SCOPED_TRACE("motion " + std::to_string(k) + " to dx " + std::to_string(dx));
        ASSERT_TRUE(xdo({"mousemove", "--window", std::to_string(window_), std::to_string(at(dx, 100).x),
                         std::to_string(point.y)},
                        "a motion"));
        const gui::Image frame = shot();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i) {
                EXPECT_GT(marks_round(frame, dependent(dx, i, j), 1, empty), 2) << "dependent " << i << " " << j;
                // Nothing left where it was; the middle row lies on the line.
                if (j != 1) {
                    EXPECT_EQ(marks_round(frame, dependent(dx_before, i, j), 2, empty), 0)
                        << "dependent " << i << " " << j << " left at its place before";
                }
            }
        EXPECT_EQ(marks_round(frame, on_diagonal(dx_before), 1, empty), 0) << "the line before left";
        EXPECT_GT(marks_round(frame, on_diagonal(dx), 1, empty), 0) << "no line between the dependents";
        // The line the dependents cross has no gap.
        const int line_y = at(0, 80).y;
        for (int x = at(1, 80).x; x <= at(119, 80).x; ++x)
            ASSERT_NE(colour(frame, x, line_y), empty) << "a gap in the line at " << x;
        // The dashed offset runs up at the pointer, none at the place before;
        // the marker's arrow is gone.
        EXPECT_GT(marks(frame, at(dx, 0).x, at(0, 60).y, at(dx, 0).x, at(0, 5).y, empty), 20) << "no dashed offset";
        EXPECT_EQ(marks(frame, at(dx_before, 0).x, at(0, 60).y, at(dx_before, 0).x, at(0, 5).y, empty), 0)
            << "the dashed offset before left";
        EXPECT_EQ(marks(frame, at(1, 100).x, point.y - 3, at(dx, 100).x - 4, point.y + 3, empty), 0)
            << "a part of the marker left";
        // The status line follows the pointer.
        const long status_empty = colour(frame, status_right - 2, status_top + 2);
        EXPECT_GT(marks(frame, status_left, status_top, status_right, status_bottom, status_empty), 20);
        EXPECT_GT(differing(gui::crop(frame, status_left, status_top, status_right - status_left, 20),
                            gui::crop(before, status_left, status_top, status_right - status_left, 20)),
                  0)
            << "the status line stands still";
        before = frame;
        dx_before = dx;
    }
    ASSERT_TRUE(xdo({"mouseup", "1"}, "the button let go"));
    // Taken back by the user's key before the edit is left: one step of
    // the undo gives the offset before the drag.
    if (undone) {
        ASSERT_TRUE(xdo({"mousemove", "900", "770", "key", "ctrl+z"}, "the drag undone"));
    }
    ASSERT_TRUE(xdo({"mousemove", "900", "770", "key", "Escape"}, "the edit left"));
    ASSERT_TRUE(xdo({"key", "Escape"}, "the mode left"));
    const gui::Image left = area_of(shot());
    const std::string journal = gui::read_file("session.kex");
    engine_.terminate();
    // The offset the drag left journalled as an edit of dx; its undo as
    // another.
    std::smatch edit;
    ASSERT_TRUE(std::regex_search(journal, edit, std::regex("\nedit \\((e_[0-9]+), 29\\.0\\)\n"))) << journal;
    const bool back = journal.find("edit (" + edit[1].str() + ", 20.0)\n", edit.position(0)) != std::string::npos;
    EXPECT_EQ(back, undone) << journal;

    // The model made with that offset at once, drawn by a fresh program.
    const double last_dx = undone ? first_dx : first_dx + motions * step_dx;
    ASSERT_TRUE(start(display, "made", last_dx));
    const gui::Image made = area_of(shot());
    const int n = differing(left, made);
    if (n != 0) {
        const std::string name = "drag_" + std::to_string(depth) + (undone ? "_undone" : "");
        gui::write_png(left, name + ".png");
        gui::write_png(made, name + "_made.png");
    }
    EXPECT_EQ(n, 0) << "the model's picture differs from the one made at once (kept in "
                    << fs::current_path().string() << ")";
}

INSTANTIATE_TEST_SUITE_P(DepthsAndUndo, DragSessionGui,
                         ::testing::Combine(::testing::Values(24, 8), ::testing::Values(false, true)));

} // namespace
