/*
 * Draws on the devices that collect extents and compares the box they report with corners worked
 * out by hand. The tests get these devices by reference, and opening one resets its box to the
 * inverted state, minimum DBL_MAX and maximum -DBL_MAX, so a measurement has to start with an
 * open. What is drawn then widens the box, after the transform given to open.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "grs/grs_drawfull.h"
#include "grs/grs_drivers.h"

namespace {

struct extent_case {
    const char* what;
    void (*draw)(grs_rec& d);
    Point min, max;
};

TEST(GrsExtent, BoxesOfPrimitives)
{
    grs_register_drivers();
    // Drawing y grows downwards, so the rectangle placed at (1, 1) with height 2 reaches up to 1 -
    // 2 = -1.
    const extent_case cases[] = {
        {"line", [](grs_rec& d) { Point a{0, 0}, b{10, 5}; d.line(&a, &b); }, {0, 0}, {10, 5}},
        {"circle", [](grs_rec& d) { Point c{0, 0}; d.fill_arc(&c, 3, 0); }, {-3, -3}, {3, 3}},
        {"rectangle", [](grs_rec& d) { Point c{1, 1}; d.fill_rectangle(&c, 4, 2, 0); },
         {1, -1}, {5, 1}},
        {"arc of a quarter", [](grs_rec& d) {
             // The other way round from start to end would be three quarters of the circle and
             // widen the box to -10 ... 10.
             Point c{0, 0}, s{10, 0}, e{0, -10};
             d.arc_3p(&c, &s, &e);
         }, {0, -10}, {10, 0}},
        {"point marker", [](grs_rec& d) { Point p{7, 8}; d.point(&p, 1, 2); }, {7, 8}, {7, 8}},
        {"ellipse through polyline", [](grs_rec& d) { Point c{0, 0}; d.ellips(&c, 4, 2, 0); },
         {-4, -2}, {4, 2}},
    };
    grs_drawfull_rec& d = grs_drawfull_device();
    for (const auto& c : cases) {
        ASSERT_TRUE(d.open("", 297, 210, nullptr, 1, 0, 0, ""));
        c.draw(d);
        EXPECT_NEAR(d.get_min().x, c.min.x, 1e-9) << c.what;
        EXPECT_NEAR(d.get_min().y, c.min.y, 1e-9) << c.what;
        EXPECT_NEAR(d.get_max().x, c.max.x, 1e-9) << c.what;
        EXPECT_NEAR(d.get_max().y, c.max.y, 1e-9) << c.what;
    }
}

TEST(GrsExtent, EmptyAndSinglePointDrawingsLeaveTheInvertedBox)
{
    grs_drawfull_rec& d = grs_box_device();
    d.open("", 297, 210, nullptr, 1, 0, 0, "");
    Point p{1, 1};
    d.polyline(&p, 1);
    d.fill_polygon(&p, 1, 0);
    EXPECT_EQ(d.get_min().x, DBL_MAX);
    EXPECT_EQ(d.get_max().y, -DBL_MAX);
    d.set_draw_points(0);
    d.point(&p, 0, 1);
    EXPECT_EQ(d.get_min().x, DBL_MAX);
    d.set_draw_points(255);
}

TEST(GrsExtent, TransformAppliesAndHugeArcsAreCapped)
{
    grs_drawfull_rec& d = grs_drawfull_device();
    // Row by row, x' = 2x + 1 and y' = 2y - 1: the line runs from (1, -1) to (3, 1).
    const double m[9] = {2, 0, 1, 0, 2, -1, 0, 0, 1};
    d.open("", 297, 210, m, 2, 0, 0, "");
    Point a{0, 0}, b{1, 1};
    d.line(&a, &b);
    EXPECT_DOUBLE_EQ(d.get_min().x, 1);
    EXPECT_DOUBLE_EQ(d.get_max().y, 1);

    // Three quarters of a circle of radius 1e9 would need ~10^5 segments;
    // the box still comes out right with the capped 5000.
    d.open("", 297, 210, nullptr, 1, 0, 0, "");
    Point c{0, 0}, s{1e9, 0}, e{0, 1e9};
    d.arc_3p(&c, &s, &e);
    // With 5000 chords over three quarters of a turn, a chord misses the arc by about 111 units at
    // most, well inside the tolerance of 1000.
    EXPECT_NEAR(d.get_min().x, -1e9, 1e3);
    EXPECT_NEAR(d.get_max().y, 1e9, 1e3);
    // Degenerate arc: only the centre.
    d.open("", 297, 210, nullptr, 1, 0, 0, "");
    d.arc_3p(&c, &c, &c);
    EXPECT_EQ(d.get_min().x, 0);
    EXPECT_EQ(d.get_max().x, 0);
}

TEST(GrsExtent, SmallTextAddsStartAndEndOnly)
{
    // An unknown font measures with the default font ("x" advances 0.68
    // heights): a small text adds its start and E = start + width + 0.16 h;
    // a tall one adds the margin box.
    grs_drawfull_rec& d = grs_drawfull_device();
    d.open("", 297, 210, nullptr, 1, 0, 0, "");
    Point p{0, 0}, end;
    d.font("none", "x", &p, 0, 1.5, 1, 0, 0, &end);
    EXPECT_NEAR(end.x, 1.5 * (0.68 + 0.16), 1e-12);
    EXPECT_NEAR(d.get_max().x, 1.5 * (0.68 + 0.16), 1e-12);
    EXPECT_EQ(d.get_min().y, 0);

    d.open("", 297, 210, nullptr, 1, 0, 0, "");
    d.font("none", "x", &p, 0, 3, 1, 0, 0, &end);
    // The margin is 0.15 h, here 0.45; the box goes down to 0.27 h = 0.81 plus the margin and up
    // to -3 - 0.45.
    EXPECT_NEAR(d.get_min().x, -0.45, 1e-12);
    EXPECT_NEAR(d.get_max().y, 0.45 + 0.81, 1e-12);
    EXPECT_NEAR(d.get_min().y, -3.45, 1e-12);
}

}  // namespace
