/*
 * Checks the symbol drawing against a device that only records. The fixture installs functions
 * that add one letter for each call to a shared string and keep circle radii, so a figure is
 * tested by the sequence of its primitives. The geometry helpers are tested by the numbers they
 * return.
 */
#include "v3_plot/g2d_device.h"
#include "v3_plot/sym_draw.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What reached the device, one word a call: l, c, a, t, f.
std::string calls;
std::vector<double> radii;

class V3SymDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        radii.clear();
        // Starts from a fresh device; the lambdas capture nothing and therefore write to the
        // variables above.
        g2d_current_device = g2d_device{};
        g2d_current_device.line = [](int, int, int, int, int) { calls += 'l'; };
        g2d_current_device.circle = [](int, int, double r, int) {
            calls += 'c';
            radii.push_back(r);
        };
        g2d_current_device.arc = [](int, int, int, int, int, int, int, int, double, int) { calls += 'a'; };
        g2d_current_device.fill_triangle = [](int, int, int, int, int, int, int) { calls += 't'; };
        g2d_current_device.fill_polygon = [](const g2d_int_point*, int n, int shape) {
            calls += 'f';
            EXPECT_EQ(n, 5);
            EXPECT_EQ(shape, 2);
        };
    }
    void TearDown() override { g2d_screen_device_setup(); }
};

TEST_F(V3SymDraw, MarkerFigures)
{
    // Indexed by kind, with letters in the order of the calls. Kinds 6, 7 and 8 share "ll", so
    // this list cannot tell them apart.
    const char* figures[] = {"l", "c", "a", "llll", "cll", "al", "ll", "ll", "ll", "lt", "cll", "cc", "lll", "llltt"};
    for (int kind = 0; kind < 14; ++kind) {
        calls.clear();
        sym_draw_marker(kind, 2.0, 0, 0, 10, 10);
        EXPECT_EQ(calls, figures[kind]) << kind;
    }
    calls.clear();
    // Kinds just outside 0 to 13 must draw nothing.
    sym_draw_marker(14, 2.0, 0, 0, 10, 10);
    sym_draw_marker(-1, 2.0, 0, 0, 10, 10);
    EXPECT_EQ(calls, "");
    // Kind 1 of size 2 in (0, 0)-(10, 10): radius 3 at (5, 5).
    radii.clear();
    // Replaces the recording circle to check the centre as well.
    g2d_current_device.circle = [](int x, int y, double r, int) {
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 5);
        radii.push_back(r);
    };
    sym_draw_marker(1, 2.0, 0, 0, 10, 10);
    EXPECT_EQ(radii, std::vector<double>{3.0});
}

TEST_F(V3SymDraw, GeometryServices)
{
    int out[2] = {};
    sym_extend_segment(0, 0, 10, 0, 10.0, 5.0, out);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[1], 0);
    sym_extend_segment(3, 0, 3, 10, 10.0, 5.0, out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[1], 15);
    // The length is taken from the argument, not measured: the points are about 9.2 apart, but the
    // 4.9 passed is less than the extension of 5, so the first point comes back.
    sym_extend_segment(1, 2, 10, 0, 4.9, 5.0, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);

    g2d_point min, max;
    // Direction (0, 1): 2 units run up and 1 unit to the left, hence x from -1 to 0.
    sym_box_extent(g2d_make_point(0, 0), 2.0, 1.0, 0.0, 1.0, &min, &max);
    EXPECT_DOUBLE_EQ(min.x, -1.0);
    EXPECT_DOUBLE_EQ(min.y, 0.0);
    EXPECT_DOUBLE_EQ(max.x, 0.0);
    EXPECT_DOUBLE_EQ(max.y, 2.0);

    g2d_point shifted = g2d_make_point(0, 0);
    shifted.z = 7.0;
    // Half the way from (0, 0) to (4, 2) is (2, 1); added to (1, 1) it gives (3, 2). z is left
    // alone.
    sym_shift_point(g2d_make_point(1, 1), g2d_make_point(0, 0), g2d_make_point(4, 2), &shifted, 0.5);
    EXPECT_DOUBLE_EQ(shifted.x, 3.0);
    EXPECT_DOUBLE_EQ(shifted.y, 2.0);
    EXPECT_DOUBLE_EQ(shifted.z, 7.0);

    // The radius is cut to a whole number, not rounded.
    sym_draw_circle(0, 0, 3.9);
    EXPECT_EQ(radii, std::vector<double>{3.0});
    sym_fill_rectangle(0, 0, 5, 5, 2);
    EXPECT_EQ(calls, "cf");
}

} // namespace
