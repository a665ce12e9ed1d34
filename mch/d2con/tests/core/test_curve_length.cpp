// Lengths along lines, circles, ellipses and splines measured from points,
// lengths, proportions and angles; points at an angle; the error texts of
// points off a curve and of objects that are no curve.

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

Zor_object* origin() { return d2con_get_world_origin(d2con_get_first_world()); }
Zor_object* point(double x, double y) { return d2con_create_point_relative(origin(), x, y, false); }
// The kind decides how the value is read along a curve: as a length, as a proportion of the whole
// or as an angle.
Zor_object* number(zor_node_rec* kind, double value)
{
    return d23bs_create_number_object(kind, nullptr, 0, value, false, true);
}

Zor_object* line(double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(point(x1, y1), point(x2, y2), nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The circle about (0, 0) of radius 2 from start to start + arc.
Zor_object* circle(double start, double arc)
{
    // The frame is the world's own axes, so the angles count from the x axis. A negative arc angle
    // makes the circle run clockwise.
    GDGArc a;
    a.center = GDGVector(0, 0, 0);
    a.frame[0] = GDGVector(1, 0, 0);
    a.frame[1] = GDGVector(0, 1, 0);
    a.frame[2] = GDGVector(0, 0, 1);
    a.radius = 2.0;
    a.start_angle = start;
    a.arc_angle = arc;
    return d2con_create_circle_of_arc(a, d2con_get_first_world(), nullptr, nullptr, nullptr);
}

}  // namespace

TEST(D2conCurveLength, LengthsOfPointsLengthsAndProportionsAlongEachKindOfCurve)
{
    obj_register();
    Zor_object* l = line(0, 0, 10, 0);
    Zor_object* quarter = circle(0.0, GDG_PI / 2.0);
    Zor_object* spline = obj_straight_spline(0, 0, 10, 0);
    // The point at 45 degrees on the circle of radius 2 is (2 cos 45, 2 sin 45), which is (sqrt 2,
    // sqrt 2).
    const double r2 = std::sqrt(2.0);
    // The quarter of radius 2 is 2 * pi/2 = pi long, so the proportion 0.5 gives pi/2. An angle is
    // multiplied by the radius: pi/4 gives pi/2 as well.
    const struct {
        const char* why;
        Zor_object* curve;
        Zor_object* by;
        double length;
    } cases[] = {
        {"line start", l, point(0, 0), 0.0},
        {"line end", l, point(10, 0), 10.0},
        {"line inside", l, point(3, 0), 3.0},
        {"line length object", l, number(&n_d23bs_length, 4.5), 4.5},
        {"line proportion", l, number(&n_d23bs_prop, 0.25), 2.5},
        {"arc start", quarter, point(2, 0), 0.0},
        {"arc middle", quarter, point(r2, r2), GDG_PI / 2.0},
        {"arc end", quarter, point(0, 2), GDG_PI},
        {"arc proportion", quarter, number(&n_d23bs_prop, 0.5), GDG_PI / 2.0},
        {"arc angle", quarter, number(&n_d23bs_angle, GDG_PI / 4.0), GDG_PI / 2.0},
        {"spline inside", spline, point(4, 0), 4.0},
        {"spline proportion", spline, number(&n_d23bs_prop, 0.5), 5.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(d2con_length_to_point(c.curve, c.by), c.length, 1e-6) << c.why;

    // The tangent of the last measured point follows the curve.
    EXPECT_NEAR(d2con_length_to_point(quarter, point(0, 2)), GDG_PI, 1e-9);
    // The tangent is a global left by the measurement just before, so no other one may come
    // between. At (0, 2) the circle runs horizontally: |x| equals the whole length of the vector
    // only if y is about zero. The absolute value leaves the direction open.
    EXPECT_NEAR(std::fabs(d2con_last_curve_tangent.x), std::hypot(d2con_last_curve_tangent.x, d2con_last_curve_tangent.y),
                1e-9);
}

TEST(D2conCurveLength, AnEllipseIsMeasuredOnItsCurve)
{
    obj_register();
    Zor_object* o = origin();
    Zor_object* full = d2con_create_with_3par(&n_d2con_ellips_pointpoint, nullptr, 0, &n_d2con_ellips_pointpoint_mp, o,
                                              &n_d2con_ellips_pointpoint_p_1, point(4, 0),
                                              &n_d2con_ellips_pointpoint_p_2, point(0, 2), false, false, true);
    ASSERT_NE(full, nullptr);
    // Parameter lengths: the major radius times the parameter angle.
    EXPECT_NEAR(d2con_length_to_point(full, point(4, 0)), 0.0, 1e-9);
    // The quarter turn to (0, 2) counts as 4 * pi/2 = 2 pi, about 6.28, although the true arc is
    // only about 4.84 long. An expected value taken from the real perimeter would be wrong here.
    EXPECT_NEAR(d2con_length_to_point(full, point(0, 2)), 2.0 * GDG_PI, 1e-6);
    EXPECT_NEAR(d2con_length_to_point(full, point(-4, 0)), 4.0 * GDG_PI, 1e-6);

    // The point at an angle lies on the ellipse in that polar direction.
    GDGVector at;
    ASSERT_TRUE(d2con_point_at_angle(full, false, GDG_PI / 4.0, at));
    // Equal coordinates show that the angle is the polar one. As a parameter angle, 45 degrees
    // would give (2.83, 1.41); the polar direction meets the ellipse at about (1.79, 1.79).
    EXPECT_NEAR(at.x, at.y, 1e-9);
    EXPECT_NEAR(at.x * at.x / 16.0 + at.y * at.y / 4.0, 1.0, 1e-9);
    // The start value lies outside the expected answers, so a call that writes nothing is noticed.
    double back = -1.0;
    d2con_angle_of_point_on_arc(false, full, at, back);
    EXPECT_NEAR(back, GDG_PI / 4.0, 1e-9);
}

TEST(D2conCurveLength, PointsAtAnAngleOnCirclesRunAsTheCircleRuns)
{
    obj_register();
    const double r2 = std::sqrt(2.0);
    // The first circle starts at 0.3, yet pi/4 gives the point at 45 degrees: the angle counts
    // from the circle's x axis, not from its start. Reversed, it counts back from half a turn: pi
    // - pi/4 is 135 degrees, the point (-sqrt 2, sqrt 2). An absolute angle ignores the direction.
    const struct {
        const char* why;
        double start, arc;
        bool absolute;
        double angle, x, y;
    } cases[] = {
        {"forwards", 0.3, GDG_PI, false, GDG_PI / 4.0, r2, r2},
        {"reversed: from half a turn on, the other way", 0.0, -GDG_PI, false, GDG_PI / 4.0, -r2, r2},
        {"absolute from the world's x axis", 0.0, -GDG_PI, true, GDG_PI / 4.0, r2, r2},
    };
    for (const auto& c : cases) {
        GDGVector at;
        ASSERT_TRUE(d2con_point_at_angle(circle(c.start, c.arc), c.absolute, c.angle, at)) << c.why;
        EXPECT_NEAR(at.x, c.x, 1e-9) << c.why;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.why;
    }
    // The angle of each point is the angle it was placed at.
    for (const auto& c : cases) {
        Zor_object* arc = circle(c.start, c.arc);
        // Some of these angles lie off the drawn arc, such as 4.0 on the one that ends at 0.3 +
        // pi, about 3.44. They still give a point, and the way back must answer 4.0 and not the
        // same direction as a negative angle.
        for (double angle : {0.0, 0.4, GDG_PI / 2.0, 2.5, 4.0}) {
            GDGVector at;
            ASSERT_TRUE(d2con_point_at_angle(arc, c.absolute, angle, at));
            double back = -1.0;
            d2con_angle_of_point_on_arc(c.absolute, arc, at, back);
            EXPECT_NEAR(back, angle, 1e-9) << c.why << " at " << angle;
        }
    }
    // A line has no points at an angle. Both functions must then leave the caller's value alone,
    // which the sevens make visible; the second has no return value checked here, so its output is
    // the only sign.
    GDGVector untouched{7, 7, 7};
    EXPECT_FALSE(d2con_point_at_angle(line(0, 0, 1, 0), false, 1.0, untouched));
    EXPECT_EQ(untouched.x, 7.0);
    double kept = 7.0;
    d2con_angle_of_point_on_arc(true, line(0, 0, 1, 0), GDGVector(1, 0, 0), kept);
    EXPECT_EQ(kept, 7.0);
}

TEST(D2conCurveLength, WhatCannotBeMeasuredIsMinusOneWithItsText)
{
    obj_register();
    Zor_object* l = line(0, 0, 10, 0);
    Zor_object* spline = obj_straight_spline(0, 0, 10, 0);
    const std::string name_l = dbm_object_name(l);
    const std::string name_s = dbm_object_name(spline);
    // The printed text is compared only as far as it is given here, so the second case leaves open
    // what follows "unexpected curve type".
    const struct {
        Zor_object* curve;
        Zor_object* by;
        std::string printed;
    } cases[] = {
        {spline, point(4, 1), "ERROR: d2con_get_length_from_point_on_curve - point is not on curve " + name_s + "\n"},
        {point(1, 1), point(1, 1),
         "ERROR: d2con_get_length_from_point_on_curve - unexpected curve type "},
    };
    for (const auto& c : cases) {
        // Zero would be a valid length, so the -1 must come from the call itself.
        double length = 0.0;
        const std::string out = obj_printed([&] { length = d2con_length_to_point(c.curve, c.by); });
        EXPECT_EQ(length, -1.0);
        EXPECT_EQ(out.substr(0, c.printed.size()), c.printed);
    }

    // Between two measures: b - a, or 0 and ok cleared when one fails.
    zor_boolean ok = true;
    double la = 0.0;
    double lb = 0.0;
    // The result keeps its sign: the first measure is 7 and the second 2, so 2 - 7 gives -5.
    EXPECT_NEAR(d2con_length_between(true, l, point(7, 0), number(&n_d23bs_length, 2.0), ok, &la, &lb), -5.0, 1e-9);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(la, 7.0, 1e-9);
    EXPECT_NEAR(lb, 2.0, 1e-9);
    // The point (2, 0) lies on the spline but (2, 2) does not, so the second measure is -1 and the
    // result falls back to 0. Capturing the output keeps the expected error text out of the test's
    // own.
    obj_printed([&] { EXPECT_EQ(d2con_length_between(true, spline, point(2, 0), point(2, 2), ok, &la, &lb), 0.0); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(lb, -1.0);
    la = 99.0;
    // This relies on ok still being false from the call before. Both points lie on the line, so
    // with ok set again they would be measured and la would be overwritten.
    EXPECT_EQ(d2con_length_between(true, l, point(1, 0), point(2, 0), ok, &la), 0.0);
    EXPECT_EQ(la, 99.0);  // nothing is measured after a failure

    // Valid down to a tenth below the start.
    EXPECT_TRUE(d2con_length_is_valid(number(&n_d23bs_length, -0.05), l));
    EXPECT_FALSE(d2con_length_is_valid(number(&n_d23bs_length, -0.2), l));
    EXPECT_TRUE(d2con_length_is_valid(point(10, 0), l));
    // A point off the curve measures as -1, which is below the limit and so not valid. The
    // measurement prints its error, hence the capture.
    obj_printed([&] { EXPECT_FALSE(d2con_length_is_valid(point(5, 3), spline)); });
}
