// Viewport arithmetic without a display: inside tests, child geometry,
// timing, frame colours and the 2D view transformation.

#include <gtest/gtest.h>

#include "frame/vp_geometry.h"

#include <cmath>
#include <limits>

namespace {

TEST(ViewportInside, PointsSegmentsAndBoxesOnA100By100Area)
{
    EXPECT_TRUE(vp_point_inside(100, 100, 100, 100));
    EXPECT_TRUE(vp_point_inside(0, 0, 100, 100));
    EXPECT_FALSE(vp_point_inside(-0.001, 0, 100, 100));
    EXPECT_FALSE(vp_point_inside(50, 100.5, 100, 100));
    EXPECT_FALSE(vp_point_inside(std::nan(""), 5, 100, 100));

    struct Case {
        double x1, y1, x2, y2;
        bool inside;
    } segments[] = {
        {-10, 50, 10, 50, true},     // enters from the left
        {-10, -10, -5, 200, false},  // both left of the area
        {-10, 5, 5, -10, true},      // misses the corner, but no common bit (trivial test only)
        {110, 10, 120, 90, false},   // both right
        {10, 110, 90, 130, false},   // both below
        {-5, -5, 105, 105, true},    // diagonal through
    };
    for (const Case& c : segments)
        EXPECT_EQ(vp_segment_inside(c.x1, c.y1, c.x2, c.y2, 100, 100), c.inside)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;

    EXPECT_TRUE(vp_box_inside(-10, -10, 200, 200, 100, 100)) << "a box around the whole area";
    EXPECT_TRUE(vp_box_inside(200, 200, -10, -10, 100, 100)) << "corners in any order";
    EXPECT_FALSE(vp_box_inside(-30, -30, -10, 200, 100, 100));
    EXPECT_FALSE(vp_box_inside(10, 101, 90, 150, 100, 100));
}

TEST(ViewportInside, OutcodesSetOneBitPerAxis)
{
    EXPECT_EQ(vp_outcode(-1, -1, 10, 10), vp_out_left | vp_out_top);
    EXPECT_EQ(vp_outcode(11, 11, 10, 10), vp_out_right | vp_out_bottom);
    EXPECT_EQ(vp_outcode(10, 0, 10, 10), 0);
}

TEST(ViewportChildGeometry, RelativeAndAbsoluteDefinitions)
{
    // Relative in a 1000 x 800 clip area, border 4.
    Vp_mdi_geometry g = vp_compute_mdi_geometry(true, 0.5, 0.5, 0.5, 0.5, 1000, 800, 4, 20);
    EXPECT_EQ(g.x, 500);
    EXPECT_EQ(g.y, 400);
    EXPECT_EQ(g.width, 498);
    EXPECT_EQ(g.height, 398);
    // Absolute pixels: the drawing area gets exactly 300 x 200.
    g = vp_compute_mdi_geometry(true, 10, 10, 300, 200, 1000, 800, 4, 20);
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 10);
    EXPECT_EQ(g.width, 308);
    EXPECT_EQ(g.height, 228);
    // Not overlapping: always fractions, sizes limited to the whole area.
    g = vp_compute_mdi_geometry(false, 0, 0, 1.5, 2, 1000, 800, 4, 20);
    EXPECT_EQ(g.width, 998);
    EXPECT_EQ(g.height, 798);
    // A width above 2 makes the values pixels even when x and y are fractions.
    g = vp_compute_mdi_geometry(true, 1, 1, 3, 2, 1000, 800, 4, 20);
    EXPECT_EQ(g.width, 3 + 8);
    EXPECT_EQ(g.x, 1);
}

TEST(ViewportTiming, DoubleClicksAndDragsAtTheirThresholds)
{
    const std::uint32_t t = 1000000;
    EXPECT_TRUE(vp_is_double_click(t + 399, t, 400));
    EXPECT_FALSE(vp_is_double_click(t + 400, t, 400));
    // Button 1: a drag after half the click time; button 2 after all of it.
    EXPECT_FALSE(vp_is_drag(1, t, t + 150, 400));
    EXPECT_FALSE(vp_is_drag(1, t, t + 200, 400));
    EXPECT_TRUE(vp_is_drag(1, t, t + 250, 400));
    EXPECT_FALSE(vp_is_drag(2, t, t + 300, 400));
    EXPECT_TRUE(vp_is_drag(2, t, t + 450, 400));
    // The server's clock wraps; the distance is the short way round.
    EXPECT_EQ(vp_time_distance(5, 0xFFFFFFFBu), 10u);
    EXPECT_FALSE(vp_is_drag(1, 0xFFFFFFF0u, 0x10u, 400));
}

TEST(ViewportFrameColours, NineEntriesInTurn)
{
    EXPECT_EQ(vp_frame_colour(0).r, 49);
    EXPECT_EQ(vp_frame_colour(0).g, 251);
    EXPECT_EQ(vp_frame_colour(0).b, 255);
    EXPECT_EQ(vp_frame_colour(8).b, 140);
    EXPECT_EQ(vp_frame_colour(9).r, vp_frame_colour(0).r);
    EXPECT_EQ(vp_frame_colour(-1).b, vp_frame_colour(8).b);
}

TEST(View2d, TransformsScrollsAndZoomsAboutAPoint)
{
    Vp_view_2d v;
    v.origin_x = 100;
    v.origin_y = 50;
    v.scale = 0.5; // half a world unit a pixel
    double vx = 0, vy = 0, wx = 0, wy = 0;
    v.world_to_viewport(110, 40, &vx, &vy);
    EXPECT_DOUBLE_EQ(vx, 20);
    EXPECT_DOUBLE_EQ(vy, 20);
    v.viewport_to_world(vx, vy, &wx, &wy);
    EXPECT_DOUBLE_EQ(wx, 110);
    EXPECT_DOUBLE_EQ(wy, 40);

    // 200 x 100 pixels = 100 x 50 world units: a tenth is 10 x 5, a page 25.
    struct Case {
        int direction;
        double dx, dy;
    } cases[] = {{0, 0, 5}, {1, 0, -5}, {2, -10, 0}, {3, 10, 0}, {4, 0, 25}, {5, 0, -25}, {6, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        Vp_view_2d s = v;
        s.scroll(c.direction, 200, 100);
        EXPECT_DOUBLE_EQ(s.origin_x - v.origin_x, c.dx) << c.direction;
        EXPECT_DOUBLE_EQ(s.origin_y - v.origin_y, c.dy) << c.direction;
    }

    Vp_view_2d z = v;
    ASSERT_TRUE(z.zoom_about(2, 40, 30));
    EXPECT_DOUBLE_EQ(z.scale, 0.25);
    z.viewport_to_world(40, 30, &wx, &wy);
    double ox = 0, oy = 0;
    v.viewport_to_world(40, 30, &ox, &oy);
    EXPECT_DOUBLE_EQ(wx, ox);
    EXPECT_DOUBLE_EQ(wy, oy);
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        Vp_view_2d b = v;
        EXPECT_FALSE(b.zoom_about(bad, 1, 1));
        EXPECT_DOUBLE_EQ(b.scale, v.scale);
    }
}

} // namespace
