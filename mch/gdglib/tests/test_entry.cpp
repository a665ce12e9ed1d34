/*
 * Exercises geometry calls directly on line, arc and ellipse records, and on the type-tagged
 * objects that wrap them, using shapes whose answers can be worked out by hand. Fractions outside
 * 0 to 1, lengths, containment, overlap and transforms are covered. The tests share no records, so
 * each can be read and changed alone. Tolerances follow the method: about 1e-12 for direct
 * formulas, 1e-5 where an elliptic length is involved.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_elliptic_length.h"

#include <cmath>

namespace {

class EntryPoints : public GdgTest {};

TEST_F(EntryPoints, FractionsOfFullAndPartialCurves)
{
    // On a full turn a whole turn drops out of the fraction, so 1.25 and 0.25 both land on the top
    // point (0, 1).
    const GDGArc full = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    GDGVector p, q;
    full.point_at_fraction(p, 1.25);
    full.point_at_fraction(q, 0.25);
    expect_point(p, q.x, q.y, 0, 1e-12);
    expect_point(p, 0, 1, 0, 1e-12);

    // A partial arc does not wrap or clamp: 1.25 of a half turn is 225 degrees.
    const GDGArc half = make_arc({0, 0, 0}, 1, 0, GDG_PI);
    half.point_at_fraction(p, 1.25);
    expect_point(p, -std::sqrt(0.5), -std::sqrt(0.5), 0, 1e-12); // beyond the end, on the circle
    EXPECT_NEAR(half.fraction_of_point({0, 1, 0}), 0.5, 1e-15);

    // Negative fractions run backwards from the start, so -0.75 of a full turn meets 0.25.
    const GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    e.point_at_fraction(p, -0.75);
    expect_point(p, 0, 1, 0, 1e-12);
    const GDGLine line = GDGLineSet({1, 1, 0}, {2, 0, 0});
    // A fraction scales the whole vector, 1 + 1.5 * 2 = 4, whereas a parameter is a distance along
    // the line, 1 + 1 = 2.
    expect_point(line.point_at(1.5), 4, 1);
    expect_point(line.point_at_parameter(1), 2, 1);

    GDGElliptic ellipse = e;
    GDGObject o = gdg_object_of_elliptic(&ellipse);
    expect_point(o.point_at_fraction(0.25), 0, 1, 0, 1e-12);
    // An object of a type with no curve behind it yields the origin.
    GDGObject unknown;
    unknown.type = 7;
    expect_point(unknown.point_at_fraction(0.5), 0, 0);
}

TEST_F(EntryPoints, EllipticArcLengths)
{
    const GDGElliptic circle = make_ellipse({0, 0, 0}, 1, 1, 0, GDG_2PI);
    EXPECT_NEAR(circle.length(), GDG_2PI, 1e-5);
    const GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    EXPECT_NEAR(e.length(), 9.688448220547675, 1e-5);
    // Both arcs cover 0.3 to 1.5, in opposite directions; length must not depend on the sign of
    // the sweep.
    const GDGElliptic ccw = make_ellipse({0, 0, 0}, 2, 1, 0.3, 1.2);
    const GDGElliptic cw = make_ellipse({0, 0, 0}, 2, 1, 1.5, -1.2);
    EXPECT_NEAR(ccw.length(), cw.length(), 1e-6);

    // The parameter is the angle times the major radius, so on a circle it equals arc length:
    // length pi at radius 2 is a quarter turn, yet the parameter is pi.
    GDGElliptic round = make_ellipse({0, 0, 0}, 2, 2, 0, GDG_2PI);
    const GDGObject r = gdg_object_of_elliptic(&round);
    EXPECT_NEAR(gdg_elliptic_parameter_at_length(&r, 0, GDG_PI), GDG_PI, 1e-5);
    EXPECT_NEAR(GDGObjectParameterStep[GDGELLIPTIC](&r, 0, GDG_PI), GDG_PI, 1e-5);
    EXPECT_NEAR(gdg_integrate_rkf45(0, 1, 0, [](double, const double*, double* out) { *out = 1; }, 0.01, 0.1), 1,
                1e-12);
    EXPECT_NEAR(gdg_hermite_length({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}), 1, 1e-15);
}

TEST_F(EntryPoints, LineRelationsAndOverlaps)
{
    const GDGLine a = GDGLineSet({0, 0, 0}, {4, 0, 0});
    // This line lies wholly beyond the end of a, so the carrier is what counts here, not the
    // segment.
    EXPECT_TRUE(a.contains_line(GDGLineSet({7, 0, 0}, {1, 0, 0})));
    EXPECT_FALSE(a.contains_line(GDGLineSet({7, 0, 0}, {1, 1, 0})));
    EXPECT_TRUE(a.is_parallel(GDGLineSet({0, 3, 0}, {-1, 0, 0})));
    EXPECT_TRUE(a.contains_point({4, 0, 0}));
    EXPECT_FALSE(a.contains_point({4.1, 0, 0}));
    EXPECT_TRUE(a.is_point_on_carrier({4.1, 0, 0}));
    EXPECT_TRUE(GDGVector(1, 2, 0).is_perpendicular({-4, 2, 0}));

    // The picked point p matters as well as the lines: in the first case it is 0.25 from both, in
    // the third 0.5 from both facing ends, each beyond the tolerance of 0.1.
    struct Case {
        GDGLine other;
        GDGVector p;
        double tol;
        bool overlaps;
    } cases[] = {
        {GDGLineSet({0, 0.5, 0}, {4, 0, 0}), {1, 0.25, 0}, 0.1, false}, // parallel, 0.5 apart
        {GDGLineSet({3, 0, 0}, {4, 0, 0}), {3.5, 0, 0}, 0.1, true},     // sharing a stretch
        {GDGLineSet({5, 0, 0}, {4, 0, 0}), {4.5, 0, 0}, 0.1, false},    // collinear, apart
        {GDGLineSet({4, 0, 0}, {-4, 0, 0}), {2, 0, 0}, 0, true},        // the same segment reversed
        {GDGLineSet({0, 0, 0}, {4, 1, 0}), {2, 0, 0}, 0.1, false},      // not parallel
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.overlaps(c.other, c.p, c.tol), c.overlaps) << c.other.start.x << "," << c.other.start.y;
}

TEST_F(EntryPoints, ArcEqualityAndOverlaps)
{
    const GDGArc a = make_arc({0, 0, 0}, 1, 0, GDG_PI);
    GDGArc b = a;
    b.signum = false;
    EXPECT_TRUE(a == b); // orientation flag is not compared
    b.radius = 1.00001;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.contains_point({0, 1, 0}));
    EXPECT_FALSE(a.contains_point({0, -1, 0}));
    EXPECT_TRUE(a.is_point_on_carrier({0, -1, 0}));

    // The pick at 1.02 is 0.02 from one circle and 0.03 from the other, within 0.1 but not within
    // 0.01.
    const GDGArc concentric = make_arc({0, 0, 0}, 1.05, 0, GDG_PI);
    EXPECT_TRUE(a.overlaps(concentric, {0, 1.02, 0}, 0.1));
    EXPECT_FALSE(a.overlaps(concentric, {0, 1.02, 0}, 0.01));
    const GDGArc shifted = make_arc({0.05, 0, 0}, 1, 0, GDG_PI);
    EXPECT_FALSE(a.overlaps(shifted, {0, 1, 0}, 0.1)); // the circles cross
    // Off centre by 0.01 but smaller by 0.02, this circle stays inside the unit one without
    // crossing it.
    const GDGArc inner = make_arc({0.01, 0, 0}, 0.98, 0, GDG_PI);
    EXPECT_TRUE(a.overlaps(inner, {0, 0.99, 0}, 0.05));
    EXPECT_FALSE(a.overlaps(inner, {0, -0.99, 0}, 0.05)); // the feet are off the arcs

    const GDGArc full = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    // Same circle with its start a quarter turn on; where a full circle starts must not matter.
    const GDGArc full_turned = GDGArcSet({0, 0, 0}, {0, 1, 0}, GDGZAxis, 1, 0, GDG_2PI);
    EXPECT_TRUE(full.overlaps(full_turned, {1, 0, 0}, 0.01));
    // Near enough for the picked position, but two full circles must agree in radius.
    const GDGArc full_other_radius = make_arc({0, 0, 0}, 1.00001, 0, GDG_2PI);
    EXPECT_FALSE(full.overlaps(full_other_radius, {1, 0, 0}, 0.01));
}

TEST_F(EntryPoints, TransformOfRecords)
{
    GDGArc a = make_arc({1, 0, 0}, 1, 0, GDG_PI);
    a.transform(GDGMatrixTranslation({0, 2, 0}));
    expect_point(a.center, 1, 2);
    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    e.transform(GDGMatrixScaling(3, 3, 3));
    EXPECT_NEAR(e.maj_radius, 6, 1e-12);
    EXPECT_NEAR(e.min_radius, 3, 1e-12);
    // The direction vector has to turn along with the start point.
    GDGLine l = GDGLineSet({1, 0, 0}, {1, 0, 0});
    l.transform(GDGMatrixRotationZ(GDG_PI / 2));
    expect_point(l.start, 0, 1, 0, 1e-15);
    expect_point(l.s_vec, 0, 1, 0, 1e-15);
}

} // namespace
