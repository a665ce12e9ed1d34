// Direction arrows and arrowheads as the figures handed to an output
// driver: a driver that records what it is given stands in for the screen.

#include "d2con_core/s_arrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// These tests hand plain coordinates to the arrow functions and compare what reaches the driver
// with hand-computed numbers. The Recorder stands in for the output: triangles go into one list
// with their corners, while lines, arcs and ellipses go into another as words. The two lists are
// separate, so the order between an outline and its arrowhead is not kept. Arrowheads arrive as
// triangles, which is why most checks read that list. The tail and size functions return bare
// numbers and are checked without a driver.
struct Recorder : grs_rec {
    Recorder() : grs_rec("recorder", "rec", 0) {}
    struct Triangle {
        Point a, b, c;
        bool filled, recorded;
    };
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t filled) override
    {
        // The points are copied here, so the record stays valid after the caller's own points are
        // gone.
        triangles.push_back({*a, *b, *c, filled != 0, false});
    }
    void triangle_deferred(const Point* a, const Point* b, const Point* c, uint8_t filled) override
    {
        triangles.push_back({*a, *b, *c, filled != 0, true});
    }
    void line(const Point*, const Point*) override { calls.push_back("line"); }
    void arc_3p(const Point*, const Point*, const Point*) override { calls.push_back("arc_3p"); }
    void fill_arc(const Point*, double radius, uint8_t filled) override
    {
        // The radius is cut to a whole number, not rounded: 20.0 is recorded as 20, but 19.999
        // would be recorded as 19.
        calls.push_back("fill_arc " + std::to_string(int(radius)) + " " + std::to_string(int(filled)));
    }
    void ellips(const Point*, double, double, double) override { calls.push_back("ellips"); }
    void arc_ellips(const Point*, const Point*, const Point*, double, double, double, uint8_t) override
    {
        calls.push_back("arc_ellips");
    }
    std::vector<Triangle> triangles;
    std::vector<std::string> calls;
};

void expect_point(Point p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST(D2conArrows, AnArrowheadIsThreeSizesLongWithItsTipAtTheEndOfTheDirection)
{
    Recorder driver;
    // Size 6 gives a head 18 long, so the base lies at 10 - 18 = -8. Its half width is the last
    // argument times the size, 0.5 * 6 = 3. The 4.0 of the output does not change these figures.
    const D2con_arrow_output out{&driver, 4.0, 0, true};
    ASSERT_TRUE(d2con_draw_arrowhead(out, {0, 0}, {10, 0}, true, 6, true, false, 0.5));
    // Pointing backwards puts the base at 10 + 18 = 28, and the factor 1.0 gives a half width of
    // 6. The two flags before the factor are the fill and the choice of the deferred triangle, and
    // both are reversed from the first call.
    ASSERT_TRUE(d2con_draw_arrowhead(out, {0, 0}, {10, 0}, false, 6, false, true, 1.0));
    ASSERT_EQ(driver.triangles.size(), 2u);
    const auto& ahead = driver.triangles[0];
    expect_point(ahead.a, 10, 0, "tip");
    expect_point(ahead.b, -8, -3, "base corner");
    expect_point(ahead.c, -8, 3, "base corner");
    EXPECT_TRUE(ahead.filled);
    EXPECT_FALSE(ahead.recorded);
    // Backwards the base lies beyond the tip; the width factor widens it.
    const auto& back = driver.triangles[1];
    expect_point(back.a, 10, 0, "tip");
    // The first corner is now the one with positive y: the head is turned by half a circle, not
    // mirrored, so its corners keep their sense of rotation.
    expect_point(back.b, 28, 6, "base corner");
    expect_point(back.c, 28, -6, "base corner");
    EXPECT_FALSE(back.filled);
    EXPECT_TRUE(back.recorded);
    // The drivers fill triangles with strokes a quarter unit apart.
    EXPECT_DOUBLE_EQ(gra_fill_stroke_spacing, 1.0);
}

TEST(D2conArrows, ADirectionNoLongerThanAThousandthOfTheSizeGetsNoHead)
{
    Recorder driver;
    const D2con_arrow_output out{&driver, 1.0, 0, true};
    // The limit belongs to the refused side: for size 6 it is 6 / 1000 = 0.006, which gets no
    // head, while 0.0061 below does.
    EXPECT_FALSE(d2con_draw_arrowhead(out, {0, 0}, {0.006, 0}, true, 6, true, false, 0.5));
    EXPECT_FALSE(d2con_draw_arrowhead(out, {1, 1}, {1, 1}, true, 6, true, false, 0.5));
    EXPECT_TRUE(d2con_draw_arrowhead(out, {0, 0}, {0.0061, 0}, true, 6, true, false, 0.5));
    EXPECT_EQ(driver.triangles.size(), 1u);
    // Without a driver the call reports false, although the direction itself is long enough.
    EXPECT_FALSE(d2con_draw_arrowhead({nullptr, 1.0, 0, true}, {0, 0}, {10, 0}, true, 6, true, false, 0.5));
}

TEST(D2conArrows, TheDirectionArrowsSizeFollowsTheOutputAndTheShownThickness)
{
    struct Case {
        uint16_t state;
        bool thin;
        double pixels, thickness, size;
    };
    // At thickness 0.5 the small symbols cut the thin arrow from 6 to 1.5. With shown thickness
    // 0.5 gives 15, but 0.1 comes out at 6, the same as the thin arrow. The last row is 6 * 0.35 =
    // 2.1.
    for (const Case& c : std::vector<Case>{{0, true, 10, 0.5, 6},
                                          {d2con_state_small_symbols, true, 10, 0.5, 1.5},
                                          {0, false, 10, 0.5, 15},
                                          {0, false, 10, 0.1, 6},
                                          {d2con_state_small_symbols, false, 2, 0.35, 2.1}}) {
        // The size depends on numbers alone, so a null driver will do here.
        const D2con_arrow_output out{nullptr, c.pixels, c.state, c.thin};
        EXPECT_NEAR(d2con_direction_arrow_size(out, c.thickness), c.size, 1e-12) << c.state << " " << c.thin;
    }
    // The segment's arrow points at its middle.
    Recorder driver;
    d2con_draw_line_arrowed({&driver, 10, 0, false}, GDGLine({0, 0, 0}, {100, 0, 0}), true, 0.5);
    ASSERT_EQ(driver.calls, std::vector<std::string>{"line"});
    ASSERT_EQ(driver.triangles.size(), 1u);
    expect_point(driver.triangles[0].a, 50, 0, "tip at the middle");
    // This output matches the third row above, so the size is 15: the head is 3 * 15 = 45 long and
    // 0.5 * 15 = 7.5 wide to each side. The distance from tip to corner is the hypotenuse of the
    // two.
    EXPECT_NEAR(distance(driver.triangles[0].a, driver.triangles[0].b), std::hypot(45, 7.5), 1e-9);
}

TEST(D2conArrows, ACurvedHeadLiesOnItsCircleAndTurnsAQuarterOnTooSmallCircles)
{
    Point tail;
    // Starts as false so that the check for true proves the function wrote it.
    bool forward = false;
    d2con_arc_arrowhead_tail({10, 0}, {0, 0}, true, true, 6, &tail, &forward);
    EXPECT_TRUE(forward);
    EXPECT_NEAR(std::hypot(tail.x, tail.y), 10, 1e-9) << "the tail is on the circle";
    // Three sizes are 18 units, which on radius 10 span 1.8 radians. The expected angle is one
    // percent more, 1.818, and negative because the tail lies clockwise from the tip at angle 0.
    EXPECT_NEAR(std::atan2(tail.y, tail.x), -1.01 * 18 / 10, 1e-12);

    // The opposite sense is the mirror image about the line through centre and tip.
    Recorder driver;
    const D2con_arrow_output out{&driver, 1, 0, true};
    ASSERT_TRUE(d2con_draw_arc_arrowhead(out, {10, 0}, {0, 0}, true, true, 6, true));
    ASSERT_TRUE(d2con_draw_arc_arrowhead(out, {10, 0}, {0, 0}, true, false, 6, true));
    ASSERT_EQ(driver.triangles.size(), 2u);
    // Mirroring reverses the sense of the triangle, so the second corner of one head matches the
    // third of the other with y negated.
    expect_point(driver.triangles[1].b, driver.triangles[0].c.x, -driver.triangles[0].c.y, "mirrored corner");
    expect_point(driver.triangles[1].c, driver.triangles[0].b.x, -driver.triangles[0].b.y, "mirrored corner");

    // On radius 5 a head of 18 would span 3.6 radians, more than half the circle. Both radii get a
    // fixed angle of pi / 4 instead, independent of the radius, which also covers a circle of
    // almost no size.
    for (const double r : {0.00005, 5.0}) {
        d2con_arc_arrowhead_tail({r, 0}, {0, 0}, false, false, 6, &tail, &forward);
        EXPECT_NEAR(std::atan2(tail.y, tail.x), -0.7853981633974483, 1e-12) << r;
    }
}

TEST(D2conArrows, AnEllipticArcsArrowStartsThreeSizesBeforeItsMiddleOrAtAnEnd)
{
    // The result is a fraction of the arc's length: 18 / 1000 = 0.018 is taken from the middle
    // 0.5, or added to it for the other direction.
    EXPECT_NEAR(d2con_elliptic_arrow_tail(6, 1000, false), 0.482, 1e-12);
    EXPECT_NEAR(d2con_elliptic_arrow_tail(6, 1000, true), 0.518, 1e-12);
    // Here 18 / 30 = 0.6 would lead to -0.1 or 1.1, so the result stops exactly at the end of the
    // arc. A length of zero gives the start as well.
    EXPECT_EQ(d2con_elliptic_arrow_tail(6, 30, false), 0.0);
    EXPECT_EQ(d2con_elliptic_arrow_tail(6, 30, true), 1.0);
    EXPECT_EQ(d2con_elliptic_arrow_tail(6, 0, false), 0.0);
}

TEST(D2conArrows, CirclesAndArcsAreDrawnWithTheirArrow)
{
    Recorder driver;
    const D2con_arrow_output out{&driver, 1, 0, true};
    GDGArc circle;
    // The last two values are the start angle and the sweep, so this is a full turn. It reaches
    // the driver as an unfilled fill_arc, not as an arc through three points.
    circle.set({50, 50, 0}, 20, 0, 0, 6.283185307179586);
    d2con_draw_arc_arrowed(out, circle, false, true, 0.5);
    EXPECT_EQ(driver.calls, std::vector<std::string>{"fill_arc 20 0"});
    EXPECT_EQ(driver.triangles.size(), 1u);

    // An arc of no length draws nothing but its arrow.
    driver.calls.clear();
    driver.triangles.clear();
    GDGArc point_arc;
    point_arc.set({50, 50, 0}, 20, 0, 1.0, 0.0);
    d2con_draw_arc_arrowed(out, point_arc, false, true, 0.5);
    EXPECT_TRUE(driver.calls.empty());
    EXPECT_EQ(driver.triangles.size(), 1u);

    GDGArc half;
    half.set({50, 50, 0}, 20, 0, 0, 3.141592653589793);
    // The call list is still empty from the arc of no length, so it needs no clearing and must now
    // hold this one entry.
    d2con_draw_arc_arrowed(out, half, true, false, 0.5);
    EXPECT_EQ(driver.calls, std::vector<std::string>{"arc_3p"});
}
