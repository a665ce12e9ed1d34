// The selection cursors' figures: where each lies around the pointer, that
// drawing one twice with an XOR context leaves nothing (on the test X
// servers at depth 8 and 24), and their routines on the cursor stack.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "dialog/dia_registries.h"
#include "dialog/dia_sel_cursor.h"

#include "frame/win_events.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The fresh box is inverted (INT_MAX to INT_MIN), so the first add sets both corners to that
// point. Both corners are inclusive: points from 95 to 105 give x1 95 and x2 105.
struct Bounds {
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    void add(int x, int y)
    {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
    bool operator==(const Bounds&) const = default;
};

// An empty list returns the inverted box, which equals none of the boxes expected below, so a
// figure without points fails the comparison.
Bounds bounds_of(const std::vector<XPoint>& points)
{
    Bounds b;
    for (const XPoint& p : points)
        b.add(p.x, p.y);
    return b;
}

TEST(SelCursor, FiguresLieAroundThePointerAsTheirShapesSay)
{
    // The fractions tell rounding from truncation: truncating would put y at 49 and shift the
    // boxes expected below by one.
    const double x = 100.4, y = 49.6; // rounded to (100, 50)
    // Caret: tip at the pointer, feet 10 below.
    Dia_sel_figure caret = dia_sel_figure(2, x, y);
    // An ASSERT, because the next line indexes element 0 and must not run on an empty list.
    ASSERT_EQ(caret.polylines.size(), 1u);
    const std::vector<XPoint>& c = caret.polylines[0];
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1].x, 100);
    EXPECT_EQ(c[1].y, 50);
    EXPECT_EQ(bounds_of(c), (Bounds{95, 50, 105, 60}));
    EXPECT_TRUE(caret.points.empty());

    // Open box: open at the top (both ends at the top), centre point.
    Dia_sel_figure open = dia_sel_figure(3, x, y);
    const std::vector<XPoint>& o = open.polylines.at(0);
    EXPECT_EQ(bounds_of(o), (Bounds{95, 45, 105, 55}));
    EXPECT_EQ(o.front().y, 45);
    EXPECT_EQ(o.back().y, 45);
    // Two ends at the same height but at different x leave the gap at the top. In a closed line
    // such as the diamond below, the first and last points coincide.
    EXPECT_NE(o.front().x, o.back().x);
    ASSERT_EQ(open.points.size(), 1u);

    // Diamond: closed, corners on the axes.
    Dia_sel_figure diamond = dia_sel_figure(4, x, y);
    const std::vector<XPoint>& d = diamond.polylines.at(0);
    EXPECT_EQ(d.front().x, d.back().x);
    EXPECT_EQ(d.front().y, d.back().y);
    EXPECT_EQ(bounds_of(d), (Bounds{95, 45, 105, 55}));

    // Box: a rectangle of 10 around the pointer and its centre.
    Dia_sel_figure box = dia_sel_figure(5, x, y);
    ASSERT_EQ(box.rectangles.size(), 1u);
    EXPECT_EQ(box.rectangles[0].x, 95);
    // Starting at 95 with width 10, the rectangle reaches 105 and so is centred on the rounded
    // pointer x of 100.
    EXPECT_EQ(box.rectangles[0].w, 10);
    EXPECT_EQ(box.points.size(), 1u);

    EXPECT_TRUE(dia_sel_figure(0, x, y).polylines.empty());
    EXPECT_TRUE(dia_sel_figure(12, x, y).points.empty());
}

TEST(SelCursor, SonsHaveTheCloudAboveTheArrowAndAncestorsBelow)
{
    // The figures are asked for at pointer (0, 0), so their coordinates are themselves the offsets
    // listed here; y grows downwards, so negative values lie above the pointer.
    struct Case {
        int kind;
        int tip_y;        // arrow tip relative to the pointer
        Bounds arrow;     // relative
        int cloud_top;    // relative
        int cloud_bottom; // relative
    };
    // Going up from the pointer, kind 10 has the arrow from -7 to -19 and the cloud from -20 to
    // -27. Going down, kind 11 has the arrow from 6 to 18 and the cloud from 19 to 26. The tip is
    // the smallest y in both, so both arrows point up.
    for (const Case& k : {Case{10, -19, {-3, -19, 3, -7}, -27, -20}, Case{11, 6, {-3, 6, 3, 18}, 19, 26}}) {
        Dia_sel_figure f = dia_sel_figure(k.kind, 0, 0);
        ASSERT_EQ(f.rectangles.size(), 1u) << k.kind;
        ASSERT_EQ(f.polylines.size(), 1u) << k.kind;
        const std::vector<XPoint>& arrow = f.polylines[0];
        EXPECT_EQ(arrow.front().y, k.tip_y) << k.kind;
        EXPECT_EQ(arrow.front().x, arrow.back().x) << k.kind; // closed
        EXPECT_EQ(arrow.front().y, arrow.back().y) << k.kind;
        EXPECT_EQ(bounds_of(arrow), k.arrow) << k.kind;
        ASSERT_EQ(f.points.size(), 8u) << k.kind; // the centre and seven cloud points
        // Leaves out the first point, the centre. With it, the cloud's box would reach back to the
        // pointer, giving kind 10 a bottom of 0 instead of -20.
        const std::vector<XPoint> cloud(f.points.begin() + 1, f.points.end());
        const Bounds b = bounds_of(cloud);
        EXPECT_EQ(b.y1, k.cloud_top) << k.kind;
        EXPECT_EQ(b.y2, k.cloud_bottom) << k.kind;
    }
}

// Every pixel of the image is zero.
bool blank(XImage* image, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (XGetPixel(image, x, y) != 0)
                return false;
    return true;
}

class SelCursorDrawing : public ::testing::TestWithParam<int> {};

TEST_P(SelCursorDrawing, AFigureDrawnTwiceWithXorLeavesNothing)
{
    const std::string name = gui::display_for_depth(GetParam());
    if (name.empty())
        GTEST_SKIP() << "no X server of depth " << GetParam() << " reachable (scripts/test starts them)";
    Display* d = gui::open_display(name);
    ASSERT_NE(d, nullptr);
    const int depth = DefaultDepth(d, DefaultScreen(d));
    const int w = 80, h = 80;
    Pixmap pm = XCreatePixmap(d, DefaultRootWindow(d), w, h, unsigned(depth));
    XGCValues values;
    // The contents of a new pixmap are undefined, so it is filled with zeros in copy mode first.
    // Without that, blank would compare against garbage.
    values.foreground = 0;
    values.function = GXcopy;
    GC gc = XCreateGC(d, pm, GCForeground | GCFunction, &values);
    XFillRectangle(d, pm, gc, 0, 0, w, h);
    // From here a drawn pixel goes from 0 to 1 and, drawn again, from 1 back to 0.
    XSetFunction(d, gc, GXxor);
    XSetForeground(d, gc, 1);

    // The rounds share one pixmap, so a round starts blank because the one before erased its
    // figure. The figure is computed once and passed to both drawings, which therefore cover the
    // same pixels.
    for (int kind : {2, 3, 4, 5, 10, 11}) {
        const Dia_sel_figure f = dia_sel_figure(kind, 40, 40);
        dia_sel_draw_figure(d, pm, gc, f);
        XImage* once = XGetImage(d, pm, 0, 0, w, h, AllPlanes, ZPixmap);
        ASSERT_NE(once, nullptr);
        EXPECT_FALSE(blank(once, w, h)) << "kind " << kind;
        // The last point must also not be covered a second time by another part of the figure,
        // since exclusive-or would put it out again.
        if (!f.points.empty()) { // a single point lands where the figure says
            EXPECT_NE(XGetPixel(once, f.points.back().x, f.points.back().y), 0u) << "kind " << kind;
        }
        XDestroyImage(once);
        dia_sel_draw_figure(d, pm, gc, f);
        XImage* twice = XGetImage(d, pm, 0, 0, w, h, AllPlanes, ZPixmap);
        ASSERT_NE(twice, nullptr);
        EXPECT_TRUE(blank(twice, w, h)) << "kind " << kind;
        XDestroyImage(twice);
    }
    XFreeGC(d, gc);
    XFreePixmap(d, pm);
    XCloseDisplay(d);
}

INSTANTIATE_TEST_SUITE_P(Depths, SelCursorDrawing, ::testing::Values(8, 24));

TEST(SelCursor, AKindsRoutineGoesOnTheCursorStackAndHandsOutItsFigure)
{
    // Emptied first, so that the checks for an empty cursor stack do not depend on what ran
    // before.
    dia_clear_registries();
    int data = 0;
    EXPECT_FALSE(dia_sel_set_cursor(12, true, &data)); // outside the table
    EXPECT_EQ(dia_cursor_stack(), nullptr);
    ASSERT_TRUE(dia_sel_set_cursor(3, true, &data));
    ASSERT_NE(dia_cursor_stack(), nullptr);
    const dia_cursor_rec* top = dia_cursor_stack();
    EXPECT_EQ(top->routine, dia_sel_cursor_routine(3));
    EXPECT_EQ(top->user_data, &data);

    void* move = nullptr;
    void* drag = nullptr;
    // The outputs start as the opposite of what is expected, routines null and data set, so the
    // routine has to write them to pass.
    void* move_data = &data;
    void* drag_data = &data;
    top->routine(nullptr, nullptr, &move, &drag, &move_data, &drag_data, true, &data);
    EXPECT_NE(move, nullptr);
    EXPECT_EQ(drag, reinterpret_cast<void*>(&win_cursor_rubber_rectangle));
    EXPECT_EQ(move_data, nullptr);
    EXPECT_EQ(drag_data, nullptr);
    // One variable stands in the four output slots, so a pointer written to any of them would
    // show.
    void* left = nullptr;
    top->routine(nullptr, nullptr, &left, &left, &left, &left, false, &data); // leaving changes nothing
    EXPECT_EQ(left, nullptr);

    // Taking the cursor off uses the same kind and data it was put on with.
    ASSERT_TRUE(dia_sel_set_cursor(3, false, &data));
    EXPECT_EQ(dia_cursor_stack(), nullptr);
}

} // namespace
