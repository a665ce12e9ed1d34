/*
 * Checks the drawing helpers that work on plain numbers: visibility against a window, collecting
 * points into polylines, the choice of a grid spacing, and snapping to a grid. The visibility
 * tests depend on the shared visible window, and the polyline test swaps the shared current device
 * for one that records its calls. The grid and snap tests pass everything as arguments and mostly
 * run through tables of worked cases.
 */
#include "v3_plot/g2d_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(V3Draw, VisibilityTests)
{
    g2d_visible_window() = {0.0, 100.0, 0.0, 50.0};
    EXPECT_EQ(g2d_point_invisible(100.0, 10.0), 0);  // on the border
    EXPECT_EQ(g2d_point_invisible(100.0 + 1e-9, 10.0), 1);
    // The outcode adds one bit for each border crossed: 1 and 4 for the two lower limits, 2 and 8
    // for the two upper ones.
    EXPECT_EQ(g2d_window_outcode(-1, -1), 1 | 4);
    EXPECT_EQ(g2d_window_outcode(101, 51), 2 | 8);
    EXPECT_EQ(g2d_window_outcode(50, 25), 0);
    // Left to right across: visible; both beyond the top: invisible.
    EXPECT_EQ(g2d_segment_invisible(-10, 25, 110, 25), 0);
    EXPECT_EQ(g2d_segment_invisible(-10, 60, 110, 70), 1);
    // The bounding square of a circle 4 left of the window reaches into it.
    EXPECT_EQ(g2d_circle_invisible(-4, 25, 5), 0);
    // The square reaches only to x = -6 + 5 = -1, left of the window at 0. Invisible is 255 here,
    // not 1 as in the other tests.
    EXPECT_EQ(g2d_circle_invisible(-6, 25, 5), 255);
    EXPECT_EQ(g2d_box_invisible(-20, -20, -10, 80), 1);
    EXPECT_EQ(g2d_box_invisible(-20, -20, 10, 80), 0);
}

// Kept outside the test because the recording lambda captures nothing. Only the x values of each
// polyline are stored.
std::vector<std::vector<int>> drawn;

TEST(V3Draw, PolylinesOfAtMost120Points)
{
    // The current device is shared, so it is put back at the end of the test.
    g2d_device saved = g2d_current_device;
    g2d_current_device = g2d_device{};
    g2d_current_device.polyline = [](const int* xs, const int*, int n, int) { drawn.emplace_back(xs, xs + n); };
    int xs[120], ys[120], count = 0;
    for (int i = 1; i <= 119; ++i)
        g2d_polyline_add_point(i, 0, &count, xs, ys);
    EXPECT_TRUE(drawn.empty());
    g2d_polyline_add_point(120, 0, &count, xs, ys);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].size(), 120u);
    // The 120th point sends the full buffer, and that same point stays as the first of the next
    // piece, so the drawn line has no gap.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(xs[0], 120);
    g2d_current_device = saved;
}

TEST(V3Draw, GridSpacing)
{
    // The spacing is doubled or halved from the base until spacing times scale lies between 4 and
    // 64 device units, both limits included: at scale 0.001, 2048 gives 2.048, too small, and 4096
    // gives 4.096.
    struct Case {
        double base, device_per_world, spacing, pixels;
    } cases[] = {
        {1.0, 3.0, 2.0, 6.0},      // 3 device units: twice the spacing
        {1.0, 100.0, 0.5, 50.0},   // 100: half
        {10.0, 1.0, 10.0, 10.0},
        {1.0, 0.001, 4096.0, 4.096},
        {1.0, 4.0, 1.0, 4.0},
        {1.0, 64.0, 1.0, 64.0},
    };
    for (const Case& c : cases) {
        double spacing = 0.0, pixels = 0.0;
        ASSERT_TRUE(g2d_grid_spacing(c.base, c.device_per_world, &spacing, &pixels)) << c.base << " " << c.device_per_world;
        EXPECT_DOUBLE_EQ(spacing, c.spacing) << c.device_per_world;
        EXPECT_NEAR(pixels, c.pixels, 1e-9) << c.device_per_world;
    }
    // No spacing to show: refused at once, however the values came.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double scale : {0.0, -2.0, nan, inf}) {
        double spacing = 7.0, pixels = 7.0;
        EXPECT_FALSE(g2d_grid_spacing(1.0, scale, &spacing, &pixels)) << scale;
        // A refused call leaves the result as it was.
        EXPECT_EQ(spacing, 7.0);
    }
    double spacing = 0.0, pixels = 0.0;
    EXPECT_TRUE(g2d_grid_spacing(1.0, 1e300, &spacing, &pixels));
    EXPECT_LE(pixels, 64.0);
    EXPECT_TRUE(g2d_grid_spacing(1e-300, 1.0, &spacing, &pixels));
    EXPECT_GE(pixels, 4.0);
}

TEST(V3Draw, SnapAndFloor)
{
    // The result is r plus a whole number of steps s, with halves rounded away from zero: for 17,
    // 2, 10 the 15 left over is 1.5 steps, so 2 steps give 22. The rows with another k still land
    // on multiples of s.
    struct Case {
        double c, r, s, k, snapped;
    } cases[] = {
        {15, 0, 10, 1, 20},  {-15, 0, 10, 1, -20}, {14.9, 0, 10, 1, 10}, {-14.9, 0, 10, 1, -10},
        {0, 0, 10, 1, 0},    {5, 0, 10, 1, 10},    {-5, 0, 10, 1, -10},  {17, 2, 10, 1, 22},
        {15, 0, 10, 0.5, 20}, {-25, 0, 10, 2, -30},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(g2d_snap_coordinate(c.c, c.r, c.s, c.k), c.snapped) << c.c << " " << c.r;
    EXPECT_EQ(g2d_snap_coordinate(3.0, 0.0, 0.0, 1.0), 3.0);  // no spacing: unchanged
    EXPECT_EQ(g2d_grid_floor(25, 10), 20);
    // The floor is a multiple of the spacing below the value, but not always the nearest one: 5
    // gives -10, while 25 gives 20.
    EXPECT_EQ(g2d_grid_floor(5, 10), -10);
    EXPECT_EQ(g2d_grid_floor(-5, 10), -20);
    EXPECT_DOUBLE_EQ(g2d_mm_to_inch(g2d_inch_to_mm(3.0)), 3.0);
    EXPECT_DOUBLE_EQ(g2d_inch_to_mm(1.0), 25.4);
}

} // namespace
