// The program a user starts, worked with the mouse and the keyboard alone
// (no start program), at depth 24 and 8: a new model opens in the 2D
// construction viewport, which shows the first world's axes and origin,
// and so does a model made by the "new" icon; a line by two clicks, a
// rounded corner that hides both lines, the corner's radius edited from 15
// to 30, a circle and a hatched plane made of it each leave the window as a
// fresh redraw of the model draws it, pixel for pixel; a group copy edited
// from one of its copies; a plane sketched by its corners, a distance from
// a rectangle's corners, a click on two crossing lines and a fillet whose
// radius is edited, each as the screen shows it after every input. The
// sessions are journalled into session.kex.
//
// The session runs in a main window of 1000 x 800 at the screen's corner.
// The columns of the browser, the icons and the forms stand where that
// window puts them; the viewport shows (-10, -10) at the lower left corner
// of its drawing area, at 4 pixels a unit.

#include "gui_harness.h"
#include "session_picture.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using session_picture::colour;
using session_picture::differing;

using Clock = std::chrono::steady_clock;

struct Point {
    int x, y;
};

// The window place of a model position in the start-up viewport.
Point at_model(double x, double y)
{
    return {static_cast<int>(std::lround(9 + 4 * (x + 10))), static_cast<int>(std::lround(790 - 4 * (y + 10)))};
}

// A cell of the browser's columns: groups, entries, parameters, values.
Point cell(int column, int row)
{
    constexpr int x[] = {785, 846, 907, 967};
    return {x[column], 124 + 29 * row};
}

// Where the pointer rests while the window is looked at: an empty part of
// the browser, outside the viewport (whose cursor would be drawn).
constexpr Point resting{900, 770};
// The drawing area of the start-up viewport.
constexpr int area_left = 9, area_top = 113, area_right = 746, area_bottom = 790;

// How many pixels of the square of `half` round (x, y) are not of the colour.
int not_of(const gui::Image& image, int x, int y, int half, long of)
{
    int n = 0;
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i)
            n += colour(image, x + i, y + j) != of ? 1 : 0;
    return n;
}

// How many pixels of the square of `half` round (x, y) are of the colour.
int of_colour(const gui::Image& image, int x, int y, int half, long of)
{
    return (2 * half + 1) * (2 * half + 1) - not_of(image, x, y, half, of);
}

// The colour of the first pixel of the square of `half` round (x, y)
// that is not the background (the background when there is none).
long drawn_colour(const gui::Image& image, int x, int y, int half, long empty)
{
    for (int j = -half; j <= half; ++j)
        for (int i = -half; i <= half; ++i)
            if (colour(image, x + i, y + j) != empty)
                return colour(image, x + i, y + j);
    return empty;
}

bool same(const gui::Image& a, const gui::Image& b) { return differing(a, b) == 0; }

class EngineSessionGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }

    // The engine on a model of that name that is no file yet: a new model.
    bool start(const std::string& display, const std::string& model)
    {
        display_ = display;
        started_ = Clock::now();
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "1000x800+0+0", "-protocol",
                            "session.kex", model + ".mod"},
                           display, {"HOME=" + fs::current_path().string()}, "engine.log"))
            return false;
        window_ = gui::wait_window(display, gui::main_window_name(model), 20);
        if (window_ == 0)
            return false;
        rest();
        return true;
    }

    // Each case ends within its own time.
    void check_deadline() const
    {
        ASSERT_LT(std::chrono::duration<double>(Clock::now() - started_).count(), 150.0) << "the session took too long";
    }

    // The window once two pictures taken a moment apart are the same (the
    // program has drawn what the last input asked for); the last one after
    // ten seconds.
    gui::Image settled()
    {
        gui::Image last;
        gui::screenshot(display_, window_, last);
        for (int tries = 0; tries < 40; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            gui::Image now;
            if (!gui::screenshot(display_, window_, now))
                continue;
            if (same(now, last))
                return now;
            last = now;
        }
        return last;
    }
    void rest()
    {
        gui::move_pointer(display_, window_, resting.x, resting.y);
        settled();
    }
    void click(Point p)
    {
        ASSERT_TRUE(gui::click(display_, window_, p.x, p.y));
        settled();
        check_deadline();
    }
    void key(const std::string& keys)
    {
        ASSERT_EQ(gui::run_tool({"xdotool", "key", keys}, display_), 0);
        settled();
    }
    // A value typed into the text line and taken.
    void type(const std::string& text)
    {
        ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "30", text}, display_), 0);
        key("Return");
    }
    // The level and style a new element asks for first: the level's
    // default taken, the style form's OK.
    void level_and_style()
    {
        key("Return");
        click({120, 312});
    }
    // line_sketch from a to b (model positions), bounded by its points.
    void line(Point a, Point b)
    {
        click(cell(0, 1));
        click(cell(1, 0));
        level_and_style();
        click(cell(3, 1));  // is_limited
        click(a);
        click(b);
        key("Escape");
        rest();
    }
    // circle_sketch round a centre to a point of its circle, without axes.
    void circle(Point centre, Point on)
    {
        click(cell(0, 2));
        click(cell(1, 0));
        level_and_style();
        click(cell(3, 1));  // no_axes
        click(centre);
        click(on);
        key("Escape");
        rest();
    }

    // The window as it is, and drawn anew: the viewport's drawing area is
    // cleared with an expose, on which the program draws it all from the
    // model (the server keeps no pixels of it).
    ::testing::AssertionResult drawn_as_a_redraw_draws(const char* what)
    {
        rest();
        const gui::Image shown = settled();
        Display* d = gui::open_display(display_);
        if (d == nullptr)
            return ::testing::AssertionFailure() << "no display";
        // The innermost window at the middle of the drawing area.
        Window area = DefaultRootWindow(d);
        for (int depth = 0; depth < 32; ++depth) {
            int x = 0, y = 0;
            Window child = None;
            if (!XTranslateCoordinates(d, DefaultRootWindow(d), area, (area_left + area_right) / 2,
                                       (area_top + area_bottom) / 2, &x, &y, &child) ||
                child == None)
                break;
            area = child;
        }
        XClearArea(d, area, 0, 0, 0, 0, True);
        XSync(d, False);
        XCloseDisplay(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const gui::Image redrawn = settled();
        const int n = differing(shown, redrawn);
        if (n == 0)
            return ::testing::AssertionSuccess();
        const std::string name = std::string(what) + "_" + std::to_string(GetParam());
        gui::write_png(shown, name + "_shown.png");
        gui::write_png(redrawn, name + "_redrawn.png");
        return ::testing::AssertionFailure() << what << ": " << n << " pixels differ from the redraw (kept in "
                                             << fs::current_path().string() << "/" << name << "_*.png)";
    }

    ::testing::AssertionResult looks_like(const gui::Image& shot, const char* reference)
    {
        return gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/" + reference + ".png",
                                      std::string(reference) + "_" + std::to_string(GetParam()), 50, 40);
    }

    std::string log() const { return gui::read_file("engine.log"); }

    gui::Program engine_;
    std::string display_;
    unsigned long window_ = 0;
    Clock::time_point started_;
};

// The background of the viewport: the colour of an empty place of it.
long background(const gui::Image& shot) { return colour(shot, 600, 200); }

TEST_P(EngineSessionGui, ANewModelOpensInTheTwoDViewportWithTheFirstWorldsAxesAndOrigin)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "first")) << log();
    const gui::Image shot = settled();
    const long empty = background(shot);
    // The viewport is the 2D construction viewport: the hiding background
    // everywhere but at the first world's axes, labels and origin point.
    const Point origin = at_model(0, 0);
    EXPECT_GT(not_of(shot, origin.x, origin.y, 1, empty), 2) << "no origin point";
    EXPECT_GT(not_of(shot, origin.x + 40, origin.y, 0, empty), 0) << "no x axis";
    EXPECT_GT(not_of(shot, origin.x, origin.y - 40, 0, empty), 0) << "no y axis";
    EXPECT_EQ(not_of(shot, origin.x + 200, origin.y - 200, 30, empty), 0);
    EXPECT_TRUE(looks_like(shot, "engine_session_new_model"));

    // The "new" icon: a model of its default name in the scheme "d2" opens
    // in a 2D viewport of its own over the first, with its own first world.
    click({15, 31});
    key("Return");
    click({45, 72});
    rest();
    const gui::Image two = settled();
    // The second viewport lies over the middle of the first; its drawing
    // area's lower left corner shows (-10, -10) too.
    const Point second{84 + 40, 719 - 40};
    EXPECT_GT(not_of(two, second.x, second.y, 1, empty), 2) << "no origin point in the new model's viewport";
    EXPECT_GT(not_of(two, second.x + 40, second.y, 0, empty), 0) << "no x axis in the new model's viewport";
    EXPECT_GT(not_of(two, second.x, second.y - 40, 0, empty), 0) << "no y axis in the new model's viewport";
    EXPECT_TRUE(looks_like(two, "engine_session_new_model_icon"));
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

TEST_P(EngineSessionGui, ARoundedCornerHidesBothLinesAndTheScreenFollowsItsRadius)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "corner")) << log();
    const long empty = background(settled());
    // Two lines meeting at (85 110).
    const Point apex = at_model(85, 110);
    line(at_model(25, 40), apex);
    const long line_colour = drawn_colour(settled(), at_model(55, 75).x, at_model(55, 75).y, 1, empty);
    EXPECT_NE(line_colour, empty) << "the line is not drawn";
    EXPECT_TRUE(drawn_as_a_redraw_draws("line"));
    line(apex, at_model(145, 40));

    // fase_round: level, style, no axes, the two lines, the radius 15.
    click(cell(0, 2));
    click(cell(1, 6));
    level_and_style();
    click(cell(3, 1));
    click(at_model(55, 75));
    click(at_model(115, 75));
    type("15");
    key("Escape");
    rest();
    gui::Image shot = settled();
    // The lines are hidden up to the arc: nothing of them is left at the
    // corner (where the point they shared stays) and between it and the
    // tangent points, and the arc's top lies 8 units below the corner
    // (r / sin(40.6 degrees) - r).
    EXPECT_EQ(of_colour(shot, apex.x, apex.y + 2, 2, line_colour), 0) << "the corner is still drawn";
    const Point near_corner = at_model(79.8, 103.9);
    EXPECT_EQ(not_of(shot, near_corner.x, near_corner.y, 1, empty), 0) << "the first line is drawn through the corner";
    EXPECT_GT(not_of(shot, apex.x, at_model(85, 102).y, 1, empty), 0) << "the arc is not drawn";
    EXPECT_TRUE(drawn_as_a_redraw_draws("rounded"));
    EXPECT_TRUE(looks_like(shot, "engine_session_rounded"));

    // The edit icon, the arc, its radius typed as 30: the arc's top moves
    // to 16 units below the corner.
    click({188, 31});
    click({apex.x, at_model(85, 102).y});
    click(cell(2, 5));
    type("30");
    key("Escape");
    click({160, 31});
    rest();
    shot = settled();
    EXPECT_EQ(not_of(shot, apex.x, at_model(85, 102).y, 1, empty), 0) << "the old arc is still drawn";
    EXPECT_GT(not_of(shot, apex.x, at_model(85, 94).y, 1, empty), 0) << "the new arc is not drawn";
    EXPECT_TRUE(drawn_as_a_redraw_draws("radius_30"));
    EXPECT_TRUE(looks_like(shot, "engine_session_radius_30"));

    // The interactive fillet walks no open action's family.
    EXPECT_EQ(log().find("Dangerous traversal"), std::string::npos) << log();
    EXPECT_EQ(log().find("unrecognised signal"), std::string::npos) << log();
}

TEST_P(EngineSessionGui, ALineMadeThroughTheOriginLiesUnderTheAxesAsARedrawDrawsIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "crossing")) << log();
    const long empty = background(settled());
    // Through the origin point and across both axes and the scale's label.
    line(at_model(-6, -6), at_model(40, 40));
    const gui::Image shot = settled();
    EXPECT_GT(not_of(shot, at_model(25, 25).x, at_model(25, 25).y, 1, empty), 0) << "the line is not drawn";
    EXPECT_TRUE(drawn_as_a_redraw_draws("line_through_origin"));
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

// The pointer's pixel neighbourhood in the drawing area, in the colour of
// the background or not.
int marks_near(const gui::Image& shot, Point p, long empty) { return not_of(shot, p.x, p.y, 2, empty); }

// The pixels of a column of the drawing area between two rows that are not
// of the background colour.
int column_marks(const gui::Image& shot, int x, int from_y, int to_y, long empty)
{
    int n = 0;
    for (int y = std::min(from_y, to_y); y <= std::max(from_y, to_y); ++y)
        n += colour(shot, x, y) != empty ? 1 : 0;
    return n;
}

TEST_P(EngineSessionGui, TheRelativePointsLivePreviewFollowsTheLastPointerMove)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "relative")) << log();
    const long empty = background(settled());
    // point_relative from the origin point: dx and dy follow the pointer,
    // which shows the point there and its offsets as dashed lines from
    // the origin along the x axis and up to it.
    const Point origin = at_model(0, 0);
    click(cell(0, 0));
    click(cell(1, 1));
    click(origin);
    const Point moves[] = {at_model(30, 40), at_model(60, 80), at_model(90, 50)};
    for (std::size_t i = 1; i < std::size(moves); ++i) {
        ASSERT_TRUE(gui::move_pointer(display_, window_, moves[i - 1].x, moves[i - 1].y));
        settled();
        ASSERT_TRUE(gui::move_pointer(display_, window_, moves[i].x, moves[i].y));
        const gui::Image shot = settled();
        SCOPED_TRACE("move " + std::to_string(i));
        EXPECT_GT(marks_near(shot, moves[i], empty), 2) << "no point at the pointer";
        EXPECT_EQ(marks_near(shot, moves[i - 1], empty), 0) << "the point of the move before is still shown";
        // The dashed offset up to the point, none left at the place before.
        EXPECT_GT(column_marks(shot, moves[i].x, origin.y - 8, moves[i].y + 8, empty), 20)
            << "no dashed offset up to the point";
        EXPECT_EQ(column_marks(shot, moves[i - 1].x, origin.y - 8, moves[i - 1].y - 8, empty), 0)
            << "a dashed offset of the move before is left";
    }
    key("Escape");
    key("Escape");
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

TEST_P(EngineSessionGui, APlaneHatchedInACircleIsDrawnAsItIsMade)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "plane")) << log();
    const long empty = background(settled());
    const Point centre = at_model(90, 80);
    circle(centre, at_model(105, 80));
    const gui::Image bare = settled();
    EXPECT_GT(not_of(bare, at_model(105, 80).x, at_model(105, 80).y, 1, empty), 0) << "the circle is not drawn";
    EXPECT_TRUE(drawn_as_a_redraw_draws("circle"));

    // plane_circle: level, red fill, single hatch, the circle, hatch
    // distance 3 at 45 degrees.
    click(cell(0, 6));
    click(cell(1, 5));
    key("Return");
    click({50, 124});
    click({92, 328});
    click({104, 98});
    click({83, 194});
    click(at_model(105, 80));
    type("3");
    type("45");
    key("Escape");
    rest();
    const gui::Image hatched = settled();
    // Inside the circle the hatch lines show in a colour that is neither
    // the background nor the circle's.
    const long line = colour(bare, at_model(105, 80).x, at_model(105, 80).y);
    int hatch = 0;
    for (int j = -30; j <= 30; ++j)
        for (int i = -30; i <= 30; ++i) {
            const long c = colour(hatched, centre.x + i, centre.y + j);
            hatch += c != empty && c != line ? 1 : 0;
        }
    EXPECT_GT(hatch, 100) << "the plane is not hatched";
    EXPECT_TRUE(drawn_as_a_redraw_draws("plane"));
    EXPECT_TRUE(looks_like(hatched, "engine_session_plane"));
}

// point_relative from the origin with its offsets typed: while dy is asked
// the point is previewed at (dx 0); once dy is taken the point stands at
// (dx dy) and nothing of the preview is left, with the pointer still in the
// viewport and after it left.
TEST_P(EngineSessionGui, ATypedPointLeavesNothingOfItsPreviewBehind)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "typed")) << log();
    const gui::Image bare = settled();
    const long empty = background(bare);
    // A square beside the point's place, clear of the x axis.
    const auto square_differs = [&](const gui::Image& shot, Point p) {
        int n = 0;
        for (int j = -4; j <= 4; ++j)
            for (int i = -4; i <= 4; ++i)
                n += colour(shot, p.x + i, p.y + j) != colour(bare, p.x + i, p.y + j) ? 1 : 0;
        return n;
    };
    for (const auto& [dx, dy] : {std::pair{30, 10}, std::pair{50, 20}}) {
        SCOPED_TRACE(std::to_string(dx) + " " + std::to_string(dy));
        const Point previewed = at_model(dx, 0), made = at_model(dx, dy);
        click(cell(0, 0));
        click(cell(1, 1));
        click(at_model(0, 0));
        type(std::to_string(dx));
        EXPECT_GT(square_differs(settled(), previewed), 0) << "no preview while dy is asked";
        type(std::to_string(dy));
        const gui::Image taken = settled();
        EXPECT_EQ(square_differs(taken, previewed), 0) << "the preview is left on the screen";
        EXPECT_GT(not_of(taken, made.x, made.y, 2, empty), 0) << "the point is not drawn";
        key("Escape");
        rest();
        EXPECT_EQ(square_differs(settled(), previewed), 0) << "the preview is left on the screen";
        EXPECT_TRUE(drawn_as_a_redraw_draws("typed_point"));
    }
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

// A circle round a clicked centre and a line from a clicked point, each
// with the pointer resting away from the click while the last value is
// typed: the live result follows the pointer, and once the value is taken
// only the typed construction is left.
TEST_P(EngineSessionGui, ATypedCircleOrLineLeavesNothingOfItsPreviewBehind)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "typed_more")) << log();
    const long empty = background(settled());
    // Points of circles round the origin at 45 degrees, clear of the axes.
    const auto at_radius = [](double r) { return at_model(r * std::sqrt(0.5), r * std::sqrt(0.5)); };
    const Point away = at_model(30, 0);

    // circle_centerradius: level, style, no axes, the origin, the radius 10
    // typed with the pointer 30 units away.
    click(cell(0, 2));
    click(cell(1, 1));
    level_and_style();
    click(cell(3, 1));
    click(at_model(0, 0));
    ASSERT_TRUE(gui::move_pointer(display_, window_, away.x + 1, away.y));
    ASSERT_TRUE(gui::move_pointer(display_, window_, away.x, away.y));
    const gui::Image previewed = settled();
    EXPECT_GT(not_of(previewed, at_radius(30).x, at_radius(30).y, 2, empty), 0) << "no preview of radius 30";
    type("10");
    const gui::Image taken = settled();
    EXPECT_EQ(not_of(taken, at_radius(30).x, at_radius(30).y, 2, empty), 0) << "the preview is left on the screen";
    EXPECT_GT(not_of(taken, at_radius(10).x, at_radius(10).y, 1, empty), 0) << "the circle is not drawn";
    key("Escape");
    EXPECT_TRUE(drawn_as_a_redraw_draws("typed_circle"));

    // line_pointalfalength: level, style, bounded, the origin, the angle 60
    // typed (clear of the scale's label), the length 10 typed with the
    // pointer further out on that angle, the reference at the line's
    // beginning.
    const auto on_line = [](double r) { return at_model(r * 0.5, r * std::sqrt(0.75)); };
    click(cell(0, 1));
    click(cell(1, 5));
    level_and_style();
    click(cell(3, 1));  // is_limited
    click(at_model(0, 0));
    type("60");
    const Point out = on_line(40);
    ASSERT_TRUE(gui::move_pointer(display_, window_, out.x + 1, out.y));
    ASSERT_TRUE(gui::move_pointer(display_, window_, out.x, out.y));
    const gui::Image line_previewed = settled();
    EXPECT_GT(not_of(line_previewed, on_line(25).x, on_line(25).y, 1, empty), 0) << "no preview of length 40";
    type("10");
    EXPECT_EQ(not_of(settled(), on_line(25).x, on_line(25).y, 2, empty), 0) << "the preview is left on the screen";
    click(cell(3, 0));  // the reference at the beginning
    const gui::Image line_taken = settled();
    EXPECT_EQ(not_of(line_taken, on_line(25).x, on_line(25).y, 2, empty), 0) << "the preview is left on the screen";
    EXPECT_GT(not_of(line_taken, on_line(7).x, on_line(7).y, 1, empty), 0) << "the line is not drawn";
    key("Escape");
    // (No comparison with a redraw here: a redraw draws the origin's cross
    // and the scale's label over the new line's first end.)
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

// A model of the user's with a group copy: a, b and u at (20 20), (40 20)
// and (60 20), copied twice by (0 30). The copy of b picked for an edit
// opens the copy's repetition at b's entry: deleting the entry there takes
// b's copies away and leaves those of a and u.
TEST_P(EngineSessionGui, AGroupCopyEditedFromACopyStartsAtTheEntryOfThatCopysSource)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("g.kex", R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
a = pt(20, 20)
name(a, "a")
b = pt(40, 20)
name(b, "b")
u = pt(60, 20)
name(u, "u")
r = group_copy(number_absolute(2), string_absolute("_c"), string_absolute("res"), vector_pointpoint(pt(0, 0), pt(0, 30)), {a, b, u})
r = model_save_as(model(), true, "g", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "g.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_TRUE(start(display, "g")) << log();
    const gui::Image before = settled();
    const long empty = background(before);
    const auto drawn = [&](const gui::Image& shot, double x, double y) {
        const Point p = at_model(x, y);
        return not_of(shot, p.x, p.y, 2, empty) > 0;
    };
    for (double x : {20.0, 40.0, 60.0})
        for (double y : {20.0, 50.0, 80.0})
            ASSERT_TRUE(drawn(before, x, y)) << x << " " << y << " is not drawn";

    // The edit icon, b's second copy, the repetition and its "delete" icon:
    // the copy runs again without b while the dialog still edits it.
    click({188, 31});
    click(at_model(40, 80));
    click(cell(2, 5));
    click(cell(3, 2));
    rest();
    const gui::Image edited = settled();
    for (double y : {50.0, 80.0}) {
        EXPECT_FALSE(drawn(edited, 40, y)) << "b's copy at " << y << " is still drawn";
        EXPECT_TRUE(drawn(edited, 20, y)) << "a's copy at " << y << " went";
        EXPECT_TRUE(drawn(edited, 60, y)) << "u's copy at " << y << " went";
    }
    for (double x : {20.0, 40.0, 60.0})
        EXPECT_TRUE(drawn(edited, x, 20)) << "the source at " << x << " went";

    // The create mode again: the edit is kept. (The copy the edit was
    // started from is not looked at here: the end of the edit shows that
    // very object again, whatever its action made of it.)
    click({160, 31});
    rest();
    const gui::Image after = settled();
    EXPECT_FALSE(drawn(after, 40, 50)) << "b's first copy came back";
    for (double y : {50.0, 80.0}) {
        EXPECT_TRUE(drawn(after, 20, y)) << "a's copy at " << y << " went";
        EXPECT_TRUE(drawn(after, 60, y)) << "u's copy at " << y << " went";
    }
    EXPECT_EQ(log().find("is missing"), std::string::npos) << log();
}

// A saved model with a straight spline through four points on y = 20 at
// x = 10, 20, 30 and 40, and one on a control polygon along y = 28. In
// edit mode with the type "spline" chosen, a click a pixel beside the
// first curve between two of its points opens that spline's construction
// in the browser (its action "spline_interpol" and its parameters), not
// the other spline's nor a point's.
TEST_P(EngineSessionGui, ASplineIsEditedByAClickOnItsCurve)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("s.kex", R"kex(o = search_obj("origin", model())
function b(x, y)
  return ({point_relative(o, length_absolute(x), length_absolute(y)), angle_absolute(0), length_absolute(1)})
end
z = search_obj("zero_length", model())
s = spline_interpol(z, {"solid", 0.5}, "free", false, number_absolute(3), endcond_natural(), endcond_natural(), {b(10, 20), b(20, 20), b(30, 20), b(40, 20)}, {0})
function c(x, y)
  return ({point_relative(o, length_absolute(x), length_absolute(y)), number_absolute(1)})
end
t = spline_controlpol(z, {"solid", 0.5}, "free", false, number_absolute(3), {c(10, 28), c(20, 28), c(30, 28), c(40, 28)}, {0})
r = model_save_as(model(), true, "s", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "s.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_TRUE(start(display, "s")) << log();
    const long empty = background(settled());
    const Point between = at_model(25, 20);
    ASSERT_GT(not_of(settled(), between.x, between.y, 0, empty), 0) << "the spline is not drawn";

    // The edit icon and the type "spline" of the group: the browser's
    // second column is still empty.
    click({188, 31});
    click(cell(0, 4));
    rest();
    const gui::Image chosen = settled();
    const Point first = cell(1, 0);
    const long browser = colour(chosen, first.x, first.y);
    ASSERT_EQ(not_of(chosen, first.x, first.y, 10, browser), 0) << "the browser shows a construction already";
    click({between.x, between.y - 1});
    rest();
    const gui::Image opened = settled();
    EXPECT_GT(not_of(opened, first.x, first.y, 10, browser), 20) << "no construction opened";
    EXPECT_GT(differing(chosen, opened), 0);
    EXPECT_TRUE(looks_like(opened, "engine_session_spline_edit"));
    // The action's name, pixel for pixel: "spline_controlpol" would differ.
    gui::Image reference;
    ASSERT_TRUE(gui::read_png(std::string(ZOR_TEST_DATA) + "/references/engine_session_spline_edit.png", reference));
    for (int y = first.y - 10; y <= first.y + 10; ++y)
        for (int x = first.x - 25; x <= first.x + 25; ++x)
            ASSERT_EQ(colour(opened, x, y), colour(reference, x, y)) << "the browser differs at " << x << " " << y;
    key("Escape");
    click({160, 31});
    EXPECT_EQ(log().find("unrecognised signal"), std::string::npos) << log();
}

// A parameter made optional from its popup ("optional_on", the button
// held on its cell and let go on the entry) takes the value given next as
// the model's default: the next line is not asked for its level again and
// goes straight to the style form.
TEST_P(EngineSessionGui, AParameterMadeOptionalFromItsPopupIsNotAskedAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "optional")) << log();
    const long empty = background(settled());
    click(cell(0, 1));
    click(cell(1, 0));
    const Point level = cell(2, 0);
    const std::string window = std::to_string(window_);
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", window, std::to_string(level.x),
                             std::to_string(level.y), "mousedown", "3"},
                            display_),
              0);
    settled();
    // The popup's second entry, "optional_on", below the pointer.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", window, std::to_string(level.x + 20),
                             std::to_string(level.y + 23), "mouseup", "3"},
                            display_),
              0);
    settled();
    click({150, 61}); // back into the text line
    level_and_style();
    click(cell(3, 1)); // is_limited
    click(at_model(10, 60));
    click(at_model(60, 60));
    key("Escape");
    rest();

    // The second line: the style form at once.
    click(cell(0, 1));
    click(cell(1, 0));
    click({120, 312});
    click(cell(3, 1));
    click(at_model(10, 100));
    click(at_model(60, 100));
    key("Escape");
    rest();
    const gui::Image shot = settled();
    EXPECT_GT(not_of(shot, at_model(35, 60).x, at_model(35, 60).y, 1, empty), 0) << "the first line is not drawn";
    EXPECT_GT(not_of(shot, at_model(35, 100).x, at_model(35, 100).y, 1, empty), 0)
        << "the second line is not drawn: its level was asked again";
    EXPECT_TRUE(looks_like(shot, "engine_session_optional_level"));
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
}

// How many of the four sides of a rectangle (corners a, c diagonally
// opposite) show at their middles.
int sides_drawn(const gui::Image& shot, Point a, Point c, long empty)
{
    const Point middles[] = {{(a.x + c.x) / 2, a.y}, {c.x, (a.y + c.y) / 2}, {(a.x + c.x) / 2, c.y}, {a.x, (a.y + c.y) / 2}};
    int n = 0;
    for (const Point& m : middles)
        n += not_of(shot, m.x, m.y, 1, empty) > 0 ? 1 : 0;
    return n;
}

// The journal's statements of a command.
std::size_t statements(const std::string& journal, const std::string& command)
{
    std::size_t n = 0;
    for (std::size_t at = journal.find("= " + command + " ("); at != std::string::npos;
         at = journal.find("= " + command + " (", at + 1))
        ++n;
    return n;
}

// plane_sketch with the inputs it offers (a red single hatch): clicks on four
// corners and back on the first. Each side shows as it is made, and the
// closed outline makes the plane of all four, hatched.
TEST_P(EngineSessionGui, APlaneSketchedByItsCornersHasEverySideAndIsHatched)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "sketched_plane")) << log();
    const long empty = background(settled());
    click(cell(0, 6));
    click(cell(1, 8));
    key("Return");      // z
    click({50, 84});    // red
    click({92, 328});
    click({104, 98});   // single hatch
    click({83, 194});
    key("Return");      // d
    key("Return");      // a
    click({120, 312});  // the style
    click({89, 130});   // relorpol as offered
    key("Return");      // snapangle
    click({87, 130});   // orpoint as offered
    const Point corners[] = {at_model(20, 20), at_model(100, 20), at_model(100, 70), at_model(20, 70)};
    for (int i = 0; i < 3; ++i)
        click(corners[i]);
    // The first two sides show before the outline is done.
    const gui::Image sketching = settled();
    EXPECT_GT(not_of(sketching, at_model(60, 20).x, at_model(60, 20).y, 1, empty), 0) << "the first side is not drawn";
    EXPECT_GT(not_of(sketching, at_model(100, 45).x, at_model(100, 45).y, 1, empty), 0)
        << "the second side is not drawn";
    click(corners[3]);
    click(corners[0]);
    key("Escape");
    rest();
    const gui::Image hatched = settled();
    EXPECT_EQ(sides_drawn(hatched, corners[0], corners[2], empty), 4);
    // Inside, hatch lines in a colour that is neither the background nor the sides'.
    const long side = colour(hatched, at_model(60, 20).x, at_model(60, 20).y);
    int hatch = 0;
    for (int y = at_model(0, 65).y; y <= at_model(0, 25).y; ++y)
        for (int x = at_model(25, 0).x; x <= at_model(95, 0).x; ++x) {
            const long c = colour(hatched, x, y);
            hatch += c != empty && c != side ? 1 : 0;
        }
    EXPECT_GT(hatch, 300) << "the plane is not hatched";
    EXPECT_TRUE(drawn_as_a_redraw_draws("sketched_plane"));
    EXPECT_TRUE(looks_like(hatched, "engine_session_sketched_plane"));
    const std::string journal = gui::read_file("session.kex");
    EXPECT_EQ(statements(journal, "line_pointpoint"), 4u) << journal;
    EXPECT_NE(journal.find("= plane_ofelements ("), std::string::npos) << journal;
    EXPECT_EQ(log().find("Plane not created"), std::string::npos) << log();
}

// A rectangle of four line sketches, then a distance between two of its
// corners (where two lines end on one point): each click takes the corner's
// point, and the dimension measures the side.
TEST_P(EngineSessionGui, ADistanceBetweenTwoCornersOfASketchedRectangleTakesTheirPoints)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "corners")) << log();
    const Point a = at_model(20, 20), b = at_model(100, 20), c = at_model(100, 70), d = at_model(20, 70);
    line(a, b);
    line(b, c);
    line(c, d);
    line(d, a);
    // measure_plc1plc2: the two corners, the dimension's place below.
    click(cell(0, 8));
    click(cell(1, 0));
    click(a);
    click(b);
    click(at_model(60, 8));
    key("Escape");
    rest();
    EXPECT_TRUE(looks_like(settled(), "engine_session_corner_distance"));
    engine_.terminate();
    const std::string journal = gui::read_file("session.kex");
    ASSERT_EQ(statements(journal, "measure_plc1plc2"), 1u) << journal;
    write_text("replay.kex", "kex(\"session.kex\")\n"
                             "mo = model()\n"
                             "for x in mo.list_all do\n"
                             "  if x.type.name = \"measure\" then `measured ` [round(x.norm * 1000)] nl end\n"
                             "end\n");
    const Engine_result r = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(r.out.find("measured 80000\n"), std::string::npos) << r.out << r.err << journal;
}

// Two lines crossing where no point lies: a click on the crossing for the
// distance's first element finds both equally near and takes neither; both
// show highlighted for the user to choose.
TEST_P(EngineSessionGui, AClickOnACrossingOfTwoLinesHighlightsBothAndTakesNeither)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "crossing_pick")) << log();
    line(at_model(20, 20), at_model(100, 70));
    line(at_model(20, 70), at_model(100, 20));
    const gui::Image before = settled();
    const Point on_first = at_model(40, 32.5), on_second = at_model(40, 57.5);
    click(cell(0, 8));
    click(cell(1, 0));
    click(at_model(60, 45));
    rest();
    const gui::Image asked = settled();
    for (const Point& p : {on_first, on_second}) {
        const long normal = colour(before, p.x, p.y);
        int changed = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                changed += colour(before, p.x + i, p.y + j) == normal && colour(asked, p.x + i, p.y + j) != normal ? 1 : 0;
        EXPECT_GT(changed, 0) << "the line through (" << p.x << " " << p.y << ") is not highlighted";
    }
    key("Escape");
    key("Escape");
    engine_.terminate();
    EXPECT_EQ(statements(gui::read_file("session.kex"), "measure_plc1plc2"), 0u) << gui::read_file("session.kex");
}

// circle_fillet of radius 10 in a corner of a sketched rectangle, then its
// radius edited to 20, the pointer drafting other radii over the viewport
// each time before the value is typed: the second line shows after it is
// picked, and once the new radius is typed, and after the edit, nothing is
// left of the lines between the old and the new tangent points.
TEST_P(EngineSessionGui, AFilletsEditedRadiusLeavesNothingOfTheOldTrimAndPickedLinesStayShown)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(start(display, "fillet")) << log();
    const long empty = background(settled());
    const Point a = at_model(20, 20), b = at_model(80, 20), c = at_model(80, 60), d = at_model(20, 60);
    line(a, b);
    line(b, c);
    line(c, d);
    line(d, a);
    const auto wander = [&](std::initializer_list<Point> places) {
        for (const Point& p : places) {
            ASSERT_TRUE(gui::move_pointer(display_, window_, p.x, p.y));
            settled();
        }
        rest();
    };
    // The second menu, ag_corner, circle_fillet: level, style, no axes;
    // the lower side, then the left one.
    click({785, 94});
    click(cell(0, 1));
    click(cell(1, 1));
    level_and_style();
    click(cell(3, 1));
    click(at_model(50, 20));
    click(at_model(20, 40));
    rest();
    const gui::Image picked = settled();
    EXPECT_GT(not_of(picked, at_model(50, 20).x, at_model(50, 20).y, 1, empty), 0) << "the first line went";
    EXPECT_GT(not_of(picked, at_model(20, 40).x, at_model(20, 40).y, 1, empty), 0) << "the second line went";
    wander({at_model(62.5, 37.5), at_model(67.5, 42.5), at_model(72.5, 47.5), at_model(37.5, 87.5)});
    type("10");
    key("Escape");
    rest();
    // The edit icon, the arc, its radius typed as 20.
    click({188, 31});
    const double arc = 30 - 10 * std::sqrt(0.5);
    click(at_model(arc, arc));
    click(cell(2, 5));
    wander({at_model(112.5, 62.5), at_model(87.5, 62.5), at_model(62.5, 50), at_model(50, 75), at_model(37.5, 100)});
    type("20");
    // Looked at as soon as the value is taken: after the Escape that
    // follows, a piece the edit left is no longer on the screen.
    const gui::Image typed = settled();
    EXPECT_EQ(not_of(typed, at_model(20, 33).x, at_model(20, 33).y, 1, empty), 0)
        << "the second line's old piece is left after the radius is typed";
    EXPECT_EQ(not_of(typed, at_model(33, 20).x, at_model(33, 20).y, 1, empty), 0)
        << "the first line's old piece is left after the radius is typed";
    key("Escape");
    click({160, 31});
    rest();
    const gui::Image edited = settled();
    const long line_colour = drawn_colour(picked, at_model(50, 20).x, at_model(50, 20).y, 1, empty);
    EXPECT_EQ(of_colour(edited, at_model(20, 33).x, at_model(20, 33).y, 1, line_colour), 0)
        << "the second line's old piece is still drawn";
    EXPECT_EQ(of_colour(edited, at_model(33, 20).x, at_model(33, 20).y, 1, line_colour), 0)
        << "the first line's old piece is still drawn";
    EXPECT_GT(not_of(edited, at_model(20, 50).x, at_model(20, 50).y, 1, empty), 0) << "the second line went";
    EXPECT_TRUE(drawn_as_a_redraw_draws("fillet_radius_20"));
}

INSTANTIATE_TEST_SUITE_P(Depths, EngineSessionGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
