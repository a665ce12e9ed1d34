/*
 * Builds arcs and ellipses from points, angles, tangents and axes, and compares centre, radii,
 * frame and ends with answers that can be worked out by hand. A shape is judged by its fields or
 * by sampling it: parameters 0 and 1 give its two ends and pm() its middle. Construction from
 * three points reports failure through a bool, the ellipse setters through a status code where 0
 * means success. Objects are set repeatedly within a test, so a check belongs to the nearest set
 * call above it.
 */
#include "gdg_test_support.h"

#include <cmath>

namespace {

class Constructions : public GdgTest {};

TEST_F(Constructions, CircleThroughThreePoints)
{
    GDGVector c;
    // Starts true so that the first check shows the call itself cleared it.
    bool ok = true;
    gdg_circle_center_of_three_points({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, c, ok);
    EXPECT_FALSE(ok);
    gdg_circle_center_of_three_points({0, 0, 0}, {0, 0, 0}, {2, 2, 0}, c, ok);
    EXPECT_FALSE(ok);
    gdg_circle_center_of_three_points({0, 0, 0}, {2, 2, 0}, {2, 2, 0}, c, ok);
    EXPECT_FALSE(ok);

    GDGArc arc;
    // The arc is stored counterclockwise, so it starts at the third point (2, 0), passes (1, 1)
    // and ends at the first point (0, 0).
    GDGArcThrough3Points(arc, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, false, true, 0, ok);
    ASSERT_TRUE(ok);
    expect_point(arc.center, 1, 0);
    EXPECT_NEAR(arc.radius, 1, 1e-15);
    EXPECT_GT(arc.arc_angle, 0);
    expect_point(arc.point_at(0), 2, 0, 0, 1e-12);
    expect_point(arc.pm(), 1, 1, 0, 1e-12);
    expect_point(arc.point_at(1), 0, 0, 0, 1e-12);
    // With the second flag false the same circle yields the other half, whose middle is (1, -1).
    GDGArcThrough3Points(arc, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, false, false, 0, ok);
    expect_point(arc.pm(), 1, -1, 0, 1e-12);

    // The general formula and both special cases put the centre at the same
    // distance from all three points, also when two y differ inside the tolerance.
    const double d = 5e-7;
    // The root puts the second point back on the circle of radius 5 about the origin, near (3, 4),
    // so its y differs from that of (-3, 4) by only 5e-7.
    const double y2 = 4 + d;
    const GDGVector cases[][3] = {
        {{-3, 4, 0}, {std::sqrt(25 - y2 * y2), y2, 0}, {0, -5, 0}},
        {{0, -5, 0}, {std::sqrt(25 - y2 * y2), y2, 0}, {-3, 4, 0}},
        {{1, 2, 0}, {4, -1, 0}, {-2, 3, 0}},
    };
    for (const auto& p : cases) {
        gdg_circle_center_of_three_points(p[0], p[1], p[2], c, ok);
        ASSERT_TRUE(ok);
        const double r = gdg_point_distance(c, p[0]);
        EXPECT_NEAR(gdg_point_distance(c, p[1]), r, 1e-9);
        EXPECT_NEAR(gdg_point_distance(c, p[2]), r, 1e-9);
    }
}

TEST_F(Constructions, ArcsByFrameRotationAndTangent)
{
    GDGArc a;
    // Radius zero gives zero frame vectors whatever the angle, here 0.3.
    a.set({1, 1, 0}, 0, 0.3, 0, GDG_2PI);
    expect_point(a.frame[0], 0, 0);
    expect_point(a.frame[1], 0, 0);
    a.set({1, 1, 0}, 2, GDG_PI / 2, 0, GDG_PI);
    expect_point(a.point_at(0), 1, 3, 0, 1e-12);

    a.set_circle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0);
    EXPECT_NEAR(a.arc_angle, GDG_PI / 2, 1e-12);
    expect_point(a.point_at(1), 0, 1, 0, 1e-12);

    // Touching +x at the origin and passing through (1, 1): the unit circle about (0, 1).
    a.set_tangent_through({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, false, 0);
    expect_point(a.center, 0, 1);
    EXPECT_NEAR(a.radius, 1, 1e-15);
    expect_point(a.point_at(0), 0, 0, 0, 1e-12);
    expect_point(a.point_at(1), 1, 1, 0, 1e-12);
    // Reversing the tangent swaps the stored ends: the arc now starts at the through point.
    a.set_tangent_through({0, 0, 0}, {-1, 0, 0}, {1, 1, 0}, false, 0);
    expect_point(a.point_at(0), 1, 1, 0, 1e-12);

    GDGArc framed;
    // Neither the axis of length 5 nor the normal of length 2 is a unit vector, yet the frame must
    // be. The negative sweep shows up as a false signum.
    framed.set_from_frame({0, 0, 0}, 2, {5, 0, 0}, {0, 0, 2}, 0, -1);
    expect_point(framed.frame[0], 1, 0);
    expect_point(framed.frame[1], 0, 1);
    EXPECT_EQ(framed.radius, 2);
    EXPECT_FALSE(framed.signum);
}

TEST_F(Constructions, EllipseStatusCodes)
{
    // The rows sit on both sides of each limit. 10 / 0.0099 is about 1010 and gives 4 with the
    // radii in either order, while 0.001 / 0.0000099 is only about 101, so its status 2 comes from
    // the small radius.
    struct Case {
        double r1, r2;
        int16_t status;
    } cases[] = {
        {10, 0.01, 0}, // the ratio 1000 itself is accepted
        {10, 0.0099, 4},
        {0.0099, 10, 4},
        {0.001, 0.00001, 0}, // the radius limit itself is accepted
        {0.001, 0.0000099, 2},
        {3, 2, 0},
    };
    for (const Case& c : cases) {
        GDGElliptic e;
        int16_t status = -1;
        e.set({1, 1, 0}, GDG_PI / 2, c.r1, c.r2, status);
        EXPECT_EQ(status, c.status) << c.r1 << " " << c.r2;
        EXPECT_EQ(e.maj_radius, c.r1); // stored before the checks
    }
    GDGElliptic e;
    int16_t status = -1;
    e.set({1, 1, 0}, GDG_PI / 2, 3, 2, status);
    expect_point(e.frame[0], 0, 1, 0, 1e-15);

    e.set_axis_point({0, 0, 0}, {3, 4, 0}, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(e.maj_radius, 5);

    // At x = 0 the point's height is the second radius itself, so min_radius may exceed
    // maj_radius, here 3 against 2.
    e.set_axis_and_point({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(e.min_radius, 3, 1e-12);
    // x = 3 lies beyond the axis end at 2, so 1 - (3/2)^2 is negative and no ellipse fits.
    e.set_axis_and_point({0, 0, 0}, {2, 0, 0}, {3, 0.1, 0}, status);
    EXPECT_EQ(status, 3);
    e.set_axis_and_point({0, 0, 0}, {2, 0, 0}, {0, 0, 0}, status);
    EXPECT_EQ(status, 2);
    // x^2 / 4 is 0.5, which leaves 0.5 for y^2 / b^2; with y^2 = 0.5 that makes b = 1.
    e.set_axis_and_point({0, 0, 0}, {2, 0, 0}, {std::sqrt(2.0), std::sqrt(0.5), 0}, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(e.min_radius, 1, 1e-12);

    e.set_axis_two_points({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 1, 0}, status);
    EXPECT_EQ(status, 1);
    e.set_axis_two_points({0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 1, 0}, status);
    EXPECT_EQ(status, 2);
}

TEST_F(Constructions, EllipseFromTwoPointsIsTrimmedBetweenThem)
{
    // Both points lie on the ellipse a = 2, b = 1, at parameters of 45 and 135 degrees, so the
    // middle of the arc is (0, 1).
    const GDGVector q1{std::sqrt(2.0), std::sqrt(0.5), 0}, q2{-std::sqrt(2.0), std::sqrt(0.5), 0};
    GDGElliptic e;
    int16_t status = -1;
    e.set_axis_two_points({0, 0, 0}, {2, 0, 0}, q1, q2, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(e.min_radius, 1, 1e-12);
    expect_point(e.point_at(0), q1.x, q1.y, 0, 1e-9);
    expect_point(e.point_at(1), q2.x, q2.y, 0, 1e-9);
    expect_point(e.pm(), 0, 1, 0, 1e-9);

    // An end at the axis point: the other point fixes the shape, and the arc still runs between them.
    e.set_axis_two_points({0, 0, 0}, {2, 0, 0}, {2, 0, 0}, q2, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(e.min_radius, 1, 1e-12);
    expect_point(e.point_at(0), 2, 0, 0, 1e-9);
    expect_point(e.point_at(1), q2.x, q2.y, 0, 1e-9);
}

TEST_F(Constructions, ConjugateDiametersAndProjection)
{
    // Conjugate semi-diameters of the ellipse a = 2, b = 1 turned by 0.4.
    const GDGVector X{std::cos(0.4), std::sin(0.4), 0}, Y{-std::sin(0.4), std::cos(0.4), 0};
    const GDGVector c{1, -1, 0};
    const double phi = 0.7;
    // p sits at parameter phi and q a quarter turn later, at phi + pi/2, which is what makes the
    // two semi-diameters conjugate.
    const GDGVector p = GDGVectorAdd(c, GDGVectorAdd(GDGVectorScale(X, 2 * std::cos(phi)), GDGVectorScale(Y, std::sin(phi))));
    const GDGVector q = GDGVectorAdd(c, GDGVectorAdd(GDGVectorScale(X, -2 * std::sin(phi)), GDGVectorScale(Y, std::cos(phi))));
    GDGElliptic e;
    int16_t status = -1;
    e.set_conjugate_diameters(c, p, q, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(e.maj_radius, 2, 1e-9);
    EXPECT_NEAR(e.min_radius, 1, 1e-9);
    // The axis may come out in either sense, so only its direction as a line is compared.
    EXPECT_TRUE(GDGVectorParallel(e.frame[0], X) || std::fabs(GDGVectorCross2D(e.frame[0], X)) < 1e-9);
    e.set_conjugate_diameters(c, c, q, status);
    EXPECT_EQ(status, 2);

    GDGElliptic projected;
    const GDGLine line = GDGLineSet({0, 0, 0}, {1, 1, 0});
    projected.set_projected({0, 0, 0}, line, 4, 0, true, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(projected.min_radius, 4 * std::sin(GDG_PI / 4), 1e-12);
    expect_point(projected.frame[0], 1, 0, 0, 1e-15);
    // The axis now runs along the line, the angle between them is zero, and so is the second
    // radius 4 * sin(0).
    projected.set_projected({0, 0, 0}, line, 4, GDG_PI / 4, true, status);
    EXPECT_EQ(status, 2);
}

} // namespace
