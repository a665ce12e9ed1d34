// Window geometry and the child list, without a display: shells without a
// parent have no widget, so everything here is pure arithmetic and links.

// GoogleTest before the X headers, whose macros (None, Bool) it cannot take.
#include <gtest/gtest.h>

#include "frame/zor_shell_window.h"

#include "runtime/mes_print.h"

#include <vector>

namespace {

// In each case a flag stands before its value: true reads the value as a fraction of the parent's
// size, false as an absolute length. The last four fields are the absolute x, y, width and height
// expected from them.
struct Geometry_case {
    const char* what;
    bool xr;
    double x;
    bool yr;
    double y;
    bool wr;
    double w;
    bool hr;
    double h;
    double ex, ey, ew, eh;
};

TEST(WindowGeometry, DefinitionsResolveAgainstTheParentSize)
{
    // The parent is 800 by 600. A fraction is multiplied by the parent's size, so width -0.5 gives
    // -400. A negative absolute value is added to it instead: x -150 gives 650 and width -100
    // gives 700. An x that is still negative after that becomes 0 (-900 + 800), but a size is not
    // clamped: height -601 gives -1.
    const Geometry_case cases[] = {
        {"mixed", true, 0.5, true, 0, false, 200, true, 1, 400, 0, 200, 600},
        {"negative x from the right edge", false, -150, false, 0, false, 10, false, 10, 650, 0, 10, 10},
        {"x beyond the left edge is clamped", false, -900, false, 0, false, 10, false, 10, 0, 0, 10, 10},
        {"negative absolute width", false, 0, false, 0, false, -100, false, 10, 0, 0, 700, 10},
        {"negative relative width stays negative", false, 0, false, 0, true, -0.5, false, 10, 0, 0, -400, 10},
        {"negative y from the bottom", false, 0, false, -100, false, 10, false, -601, 0, 500, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Win_geometry g = win_compute_geometry(c.xr, c.x, c.yr, c.y, c.wr, c.w, c.hr, c.h, 800, 600);
        EXPECT_DOUBLE_EQ(g.x, c.ex);
        EXPECT_DOUBLE_EQ(g.y, c.ey);
        EXPECT_DOUBLE_EQ(g.width, c.ew);
        EXPECT_DOUBLE_EQ(g.height, c.eh);
    }
}

// The shell's defined size of 300 by 200 does not count here: the parent size is taken as 0, so
// the fractions 0.5 and 1 both give 0, while the absolute 20 and 40 come through unchanged.
TEST(WindowGeometry, AWindowWithoutWidgetsComputesAgainstZero)
{
    Zor_shell_window shell(nullptr, "s", false, 0, false, 0, false, 300, false, 200);
    auto* child = new Zor_window(&shell, true, 0.5, false, 20, true, 1, false, 40);
    EXPECT_DOUBLE_EQ(child->get_x(), 0);
    EXPECT_DOUBLE_EQ(child->get_y(), 20);
    EXPECT_DOUBLE_EQ(child->get_width(), 0);
    EXPECT_DOUBLE_EQ(child->get_height(), 40);
    // Each flag starts as the opposite of what is expected, so one that get_definition failed to
    // write would be noticed.
    zor_boolean xr = false, yr = true, wr = false, hr = true;
    double x = 0, y = 0, w = 0, h = 0;
    // This returns the definition as it was given, not the resolved geometry: x is still 0.5
    // although get_x() answers 0.
    child->get_definition(&xr, &x, &yr, &y, &wr, &w, &hr, &h);
    EXPECT_TRUE(xr);
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_FALSE(yr);
    EXPECT_TRUE(wr);
    EXPECT_FALSE(hr);
    EXPECT_DOUBLE_EQ(h, 40);
    EXPECT_FALSE(child->has_own_cursor());
    EXPECT_EQ(child->distance_from_position(5, 5), -1);
    EXPECT_FALSE(child->is_managed());
}

// Collects the children from first to last, which is bottom to top. Both walks stop at 101
// entries, so a chain linked into a ring ends as a wrong list and not as a hanging test.
std::vector<Zor_window*> children(const Zor_shell_window& shell)
{
    std::vector<Zor_window*> out;
    for (Zor_window* w = shell.get_first_child(); w != nullptr; w = w->get_next()) {
        out.push_back(w);
        if (out.size() > 100)
            break;
    }
    // The backward chain must be the same list.
    std::vector<Zor_window*> back;
    for (Zor_window* w = shell.get_last_child(); w != nullptr && back.size() <= 100; w = w->get_previous())
        back.insert(back.begin(), w);
    EXPECT_EQ(out, back);
    return out;
}

// The shell must stay declared before the children, since members are initialised in that order
// and each child links itself to the shell's end. The x ranges 0-10, 10-20 and 30-40 give one
// touching pair and one gap.
struct Three_children : ::testing::Test {
    Zor_shell_window shell{nullptr, "s", false, 0, false, 0, false, 100, false, 100};
    Zor_window* a = new Zor_window(&shell, false, 0, false, 0, false, 10, false, 10);
    Zor_window* b = new Zor_window(&shell, false, 10, false, 0, false, 10, false, 10);
    Zor_window* c = new Zor_window(&shell, false, 30, false, 0, false, 10, false, 10);
};

TEST_F(Three_children, RaisingAndLoweringMoveWithinTheStackingOrder)
{
    using V = std::vector<Zor_window*>;
    EXPECT_EQ(children(shell), (V{a, b, c}));
    c->raise_or_lower(true); // already on top
    EXPECT_EQ(children(shell), (V{a, b, c}));
    a->raise_or_lower(false); // already at the bottom
    EXPECT_EQ(children(shell), (V{a, b, c}));
    a->raise_or_lower(true);
    EXPECT_EQ(children(shell), (V{b, c, a}));
    a->raise_or_lower(false);
    EXPECT_EQ(children(shell), (V{a, b, c}));
    b->raise_or_lower(true);
    EXPECT_EQ(children(shell), (V{a, c, b}));
    // The flag is global, so a raise that left it set would reach beyond this window.
    EXPECT_FALSE(win_raise_in_progress);
}

// The order of deletion covers a child with neighbours on both sides, then the first of two, then
// the only one, which must clear both ends of the shell's list.
TEST_F(Three_children, DestroyingAChildRelinksItsNeighbours)
{
    using V = std::vector<Zor_window*>;
    delete b;
    EXPECT_EQ(children(shell), (V{a, c}));
    delete a;
    EXPECT_EQ(children(shell), (V{c}));
    delete c;
    EXPECT_EQ(shell.get_first_child(), nullptr);
    EXPECT_EQ(shell.get_last_child(), nullptr);
}

TEST_F(Three_children, OverlapCountsTouchingEdgesAndNeedsTheSameParent)
{
    EXPECT_TRUE(a->overlaps(b)); // a ends at x 10 where b starts
    EXPECT_FALSE(a->overlaps(c));
    Zor_shell_window other(nullptr, "o", false, 0, false, 0, false, 100, false, 100);
    // It has the same coordinates as a, so only the different parent can make the answer false.
    auto* twin = new Zor_window(&other, false, 0, false, 0, false, 10, false, 10);
    EXPECT_FALSE(a->overlaps(twin));
}

TEST(Window, IsAAnswersForTheClassAndItsBases)
{
    Zor_shell_window shell(nullptr, "s", false, 0, false, 0, false, 1, false, 1);
    EXPECT_TRUE(shell.is_a("Zor_shell_window"));
    EXPECT_TRUE(shell.is_a("Zor_window"));
    EXPECT_FALSE(shell.is_a("Zor_top_level_shell_window"));
    EXPECT_FALSE(shell.is_a(nullptr));
}

// Returns the data, read as a number, plus both arguments, so a lost or altered one changes the
// sum.
std::intptr_t add_arguments(Zor_window*, void* data, double a, double b)
{
    return reinterpret_cast<std::intptr_t>(data) + static_cast<std::intptr_t>(a + b);
}

TEST(Window, UserCallbackOrItsDataIsTheAnswer)
{
    Zor_window w(nullptr, false, 0, false, 0, false, 1, false, 1);
    int cell = 0;
    // Without a function the data pointer itself is the answer, as a number.
    w.set_user_callback(&cell, nullptr);
    EXPECT_EQ(w.call_user_callback(1, 2), reinterpret_cast<std::intptr_t>(&cell));
    // 100 + (1 + 2) gives 103.
    w.set_user_callback(reinterpret_cast<void*>(100), add_arguments);
    EXPECT_EQ(w.call_user_callback(1, 2), 103);
}

TEST(Window, NestedResizeIsReportedOnceAndTheFlagStaysSet)
{
    Mes_print_capture capture;
    Zor_window::set_global_resize_is_active(true);
    Zor_window::set_global_resize_is_active(true);
    EXPECT_TRUE(Zor_window::get_global_resize_is_active());
    Zor_window::set_global_resize_is_active(false);
    // The repeated false prints nothing: the expected text holds one line for all four calls, that
    // of the second true. The flag belongs to the class, so it must end as false for the tests
    // that follow.
    Zor_window::set_global_resize_is_active(false);
    EXPECT_FALSE(Zor_window::get_global_resize_is_active());
    EXPECT_EQ(capture.text(),
              "ERROR: Zor_window::set_global_resize_is_active() - there are nested resizes of the main window.\n");
}

TEST(Window, WidgetAssociationIsPutAndRemoved)
{
    Zor_window w(nullptr, false, 0, false, 0, false, 1, false, 1);
    // Any address serves as a key; the window never uses it as a widget.
    int fake = 0;
    auto* widget = reinterpret_cast<Widget>(&fake);
    Zor_window::register_widget(&w, widget, true);
    EXPECT_EQ(Zor_window::find_by_widget(widget), &w);
    Zor_window::register_widget(&w, widget, false);
    EXPECT_EQ(Zor_window::find_by_widget(widget), nullptr);
    // A null widget is never entered, so looking it up finds no window even after this call.
    Zor_window::register_widget(&w, nullptr, true);
    EXPECT_EQ(Zor_window::find_by_widget(nullptr), nullptr);
}

} // namespace
