// The software cursor: figures as computed, and the controller's order of
// drawing and erasing, with a routine that records instead of drawing.

#include <gtest/gtest.h>

#include "frame/win_events.h"

#include <vector>

namespace {

// Computes cursor figures directly, then drives the global cursor controller and checks the order
// in which it draws and erases. No X server is involved: the display is only an address that
// identifies a record, and the windows carry made-up ids. The controller gets its routine through
// recording_init, and recording_routine notes each call in the shared vectors that the tests
// compare. The fixture empties these vectors and creates the display's record before each of its
// tests, and removes the record afterwards.
TEST(CursorShapes, FiguresAndRubberBands)
{
    const Win_cursor_press none;
    Win_cursor_shape s = win_cursor_shape(Win_cursor_figure::crosshair, 2000.4, 30, none);
    ASSERT_EQ(s.segments.size(), 2u);
    EXPECT_EQ(s.segments[0].x2, 1600); // fixed far ends, not the window's
    EXPECT_EQ(s.segments[1].x1, 2000);
    EXPECT_EQ(s.segments[1].y2, 1200);

    Win_cursor_press press;
    press.present = true;
    press.same_window = true;
    press.x = 100;
    press.y = 80;
    press.window_width = 400;
    press.window_height = 200;
    // The cursor is up and left of the press at 100, 80, so the corner is the smaller of each pair
    // and the size stays positive: 100 - 40 = 60 and 80 - 50 = 30.
    s = win_cursor_shape(Win_cursor_figure::rubber_rectangle, 40, 50, press);
    ASSERT_EQ(s.rectangles.size(), 1u);
    EXPECT_EQ(s.rectangles[0].x, 40);
    EXPECT_EQ(s.rectangles[0].y, 50);
    EXPECT_EQ(s.rectangles[0].w, 60);
    EXPECT_EQ(s.rectangles[0].h, 30);

    s = win_cursor_shape(Win_cursor_figure::rubber_rectangle_proportional, 40, 50, press);
    ASSERT_EQ(s.rectangles.size(), 2u); // the band and the square
    EXPECT_EQ(s.rectangles[0].x, 40);
    EXPECT_EQ(s.rectangles[0].w, 60);
    EXPECT_EQ(s.rectangles[0].h, 30); // 60 * 200 / 400
    EXPECT_EQ(s.rectangles[0].y, 50); // extends upward from the press

    // A press in another window suppresses the figure altogether, while no press at all leaves a
    // small square around the cursor, starting at 40 - 3 = 37.
    Win_cursor_press elsewhere = press;
    elsewhere.same_window = false;
    EXPECT_TRUE(win_cursor_shape(Win_cursor_figure::rubber_rectangle, 40, 50, elsewhere).rectangles.empty());
    s = win_cursor_shape(Win_cursor_figure::rubber_rectangle, 40, 50, none);
    ASSERT_EQ(s.rectangles.size(), 1u);
    EXPECT_EQ(s.rectangles[0].x, 37); // only the square
    // The line has no such substitute: without a press there is nothing to draw.
    EXPECT_TRUE(win_cursor_shape(Win_cursor_figure::rubber_line, 40, 50, none).segments.empty());
    EXPECT_EQ(win_cursor_shape(Win_cursor_figure::rubber_line, 40, 50, press).segments.size(), 1u);
}

// A window with a window id and a GC that are never handed to X: the
// recording routine below takes them instead.
struct Fake_window : Zor_window {
    // Two windows in one test need different ids, or the recorded calls could not be told apart.
    explicit Fake_window(Display* d, Window id = 42) : Zor_window(nullptr, false, 0, false, 0, false, 100, false, 100)
    {
        x_display = d;
        x_window = id;
        // The object's own address merely fills the handle; Xlib would dereference it, so it must
        // not reach a real drawing call.
        cursor_gc = reinterpret_cast<GC>(this);
    }
};

struct Call {
    Window window;
    double x, y;
    bool draw;
};
std::vector<Call> calls;
std::vector<bool> inits;
int fake_display_cell = 0;
// The address serves as a unique key only. There is no Display behind it, so nothing may read
// through it.
Display* const fake_display = reinterpret_cast<Display*>(&fake_display_cell);

void recording_routine(Display*, Window window, GC, zor_dreal x, zor_dreal y, void*)
{
    // The arguments do not say whether to draw or erase. The routine has to ask the controller
    // while the call is running, and nonzero means draw.
    calls.push_back({window, x, y, glob_cursor_controller.draw_or_erase(fake_display) != 0});
}

// Move and drag get the same routine, so either way a call is recorded. The two data pointers are
// left as they come.
void recording_init(Zor_window*, GC, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void**, void**,
                    zor_boolean activate)
{
    *move = recording_routine;
    *drag = recording_routine;
    // The controller calls this for switching off as well, so the vector shows activations as true
    // and deactivations as false.
    inits.push_back(activate != 0);
}

struct CursorControl : ::testing::Test {
    void SetUp() override
    {
        // The vectors are globals and would otherwise still hold the calls of the previous test.
        calls.clear();
        inits.clear();
        // The record has to exist before a routine is set for its display. Windows local to a test
        // are destroyed before TearDown, so they still find it.
        glob_cursor_controller.init_cursor_controller_for_display(fake_display);
        glob_cursor_controller.set_init_cursor_routine(fake_display, recording_init);
    }
    void TearDown() override { glob_cursor_controller.remove_cursor_controller_for_display(fake_display); }
};

TEST_F(CursorControl, ErasesTheOldFigureBeforeDrawingTheNew)
{
    // A routine that works on the model while it draws ends each move at
    // the place of that move: the last call is the drawing one.
    Fake_window w(fake_display);
    glob_cursor_controller.move_cursor(&w, 10, 10);
    glob_cursor_controller.move_cursor(&w, 10, 10);
    glob_cursor_controller.move_cursor(&w, 20, 30);
    // The first move only draws and the two others erase and draw, which makes 1 + 2 + 2 calls.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_TRUE(calls[0].draw);
    EXPECT_FALSE(calls[1].draw); // the same place: erased first ...
    EXPECT_TRUE(calls[2].draw);  // ... then drawn again
    EXPECT_EQ(calls[3].x, 10);
    EXPECT_FALSE(calls[3].draw);
    EXPECT_EQ(calls[4].x, 20);
    EXPECT_EQ(calls[4].y, 30);
    EXPECT_TRUE(calls[4].draw);
    EXPECT_EQ(cursor_get_active_window(), &w);

    calls.clear();
    // The erase uses the place remembered from the last move, as the caller passes only the
    // display.
    glob_cursor_controller.remove_cursor(fake_display);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].draw);
    EXPECT_EQ(calls[0].x, 20);
    EXPECT_EQ(cursor_get_active_window(), nullptr);
}

TEST_F(CursorControl, EveryFigureDrawnIsErasedOnceAtItsPlaceOverManyMovesAndTwoWindows)
{
    Fake_window a(fake_display, 42), b(fake_display, 43);
    struct Move {
        Fake_window* window;
        double x, y;
    };
    std::vector<Move> moves;
    // Four moves in a are followed by three in b, so the first change of window comes at i = 4.
    // The old figure must then be erased in the window it was drawn in, not in the new one.
    for (int i = 0; i < 40; ++i)
        moves.push_back({i % 7 < 4 ? &a : &b, double(i * 3 % 50), double(i % 5)});
    moves.push_back(moves.back()); // a motion event at the same pixel again
    for (const Move& m : moves) {
        glob_cursor_controller.move_cursor(m.window, m.x, m.y);
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(calls.back().draw) << "a move ends with its own figure drawn";
        EXPECT_EQ(calls.back().window, m.window->get_x_window());
        EXPECT_EQ(calls.back().x, m.x);
        EXPECT_EQ(calls.back().y, m.y);
    }
    // Each move leaves its own figure standing, so this supplies the last erase: 41 moves give 82
    // calls, in pairs of draw and erase.
    glob_cursor_controller.remove_cursor(fake_display);
    // Drawn and erased alternate, each erase at the place drawn just before.
    ASSERT_EQ(calls.size(), 2 * moves.size());
    for (size_t i = 0; i < calls.size(); i += 2) {
        EXPECT_TRUE(calls[i].draw) << i;
        EXPECT_FALSE(calls[i + 1].draw) << i;
        EXPECT_EQ(calls[i].window, calls[i + 1].window) << i;
        EXPECT_EQ(calls[i].x, calls[i + 1].x) << i;
        EXPECT_EQ(calls[i].y, calls[i + 1].y) << i;
    }
}

TEST_F(CursorControl, RemovingWithoutAFigureOnlyDeactivates)
{
    Fake_window w(fake_display);
    // This activates the cursor without drawing a figure. Clearing inits afterwards leaves only
    // what remove_cursor adds, a single false.
    glob_cursor_controller.init_cursor_for_window(&w, true);
    inits.clear();
    glob_cursor_controller.remove_cursor(fake_display);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(inits, std::vector<bool>{false});
}

TEST_F(CursorControl, AWindowThatGoesTakesItsCursorAndPressWithIt)
{
    {
        Fake_window w(fake_display);
        glob_cursor_controller.move_cursor(&w, 5, 5);
        glob_cursor_controller.set_press_data(&w, 1, 2, 1, 0, false);
        calls.clear();
    }
    // The calls were cleared inside the block, so this one comes from the window's destruction,
    // which erases the figure left at 5, 5.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].draw);
    Zor_window* press = nullptr;
    double x = 0, y = 0;
    int button = 0, shift = 0;
    zor_boolean dbl = false;
    // The press was stored for a window that is now gone; the lookup must fail rather than return
    // a dangling pointer.
    EXPECT_FALSE(glob_cursor_controller.get_press_data_for_display(fake_display, &press, &x, &y, &button, &shift, &dbl));
    EXPECT_EQ(press, nullptr);
    EXPECT_EQ(cursor_get_active_window(), nullptr);
}

TEST(CursorControlWithoutRecord, DoesNothing)
{
    // A local variable gives an address different from fake_display, for which no record was ever
    // created. Each call must then do nothing and return null or false.
    int cell = 0;
    auto* display = reinterpret_cast<Display*>(&cell);
    Fake_window w(display);
    EXPECT_EQ(glob_cursor_controller.move_cursor(&w, 1, 1), nullptr);
    EXPECT_FALSE(glob_cursor_controller.draw_or_erase(display));
    EXPECT_EQ(glob_cursor_controller.get_control_data_for_display(nullptr), nullptr);
}

} // namespace
