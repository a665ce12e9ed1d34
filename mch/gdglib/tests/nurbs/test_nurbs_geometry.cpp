// Nearest points, arc length, sampling, the parameter at a length, and the
// conversion of lines, arcs and ellipses to NURBS and back.

#include "nurbs_test_support.h"

#include "../guarded_case.h"
#include "gdglib/gdg_curve.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <random>
#include <string>

namespace {

// Builds the arc in the xy plane with angles in radians and lets the library's object conversion
// choose the spans. The tests below count on its layout: a full circle gets four quarter spans,
// one unit of parameter each, so parameter 2 is half way round.
GDGNurbs nurbs_of_arc(double radius, double start, double sweep, GDGVector centre = {})
{
    GDGArc arc = GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, start, sweep);
    return GDGNurbs::GDGNurbs_object(GDGArcConstruct(&arc, nullptr));
}

// Here `a` is the radius along `x` and `b` the one across it, and either may be the larger. The
// start and sweep are angles of the ellipse's own parameter, not polar angles: the start point is
// (a cos start, b sin start) in the ellipse's axes.
GDGNurbs nurbs_of_ellipse(GDGVector centre, double a, double b, double start, double sweep, GDGVector x = GDGXAxis)
{
    GDGElliptic e = GDGEllipticSet(centre, x, GDGZAxis, a, b, start, sweep);
    return GDGNurbs::GDGNurbs_object(GDGEllipticConstruct(&e, nullptr));
}

// The curve stores distinct knots with multiplicities; this writes them out in full so that a test
// can compare against a literal vector. Values 0 and 1 with multiplicity 3 each become 0, 0, 0, 1,
// 1, 1.
std::vector<double> knot_vector(const GDGNurbs& c)
{
    std::vector<double> v;
    for (const GDGKnot& k : c.knots())
        for (int m = 0; m < k.multiplicity; ++m)
            v.push_back(k.value);
    return v;
}

double deg(double d) { return d * GDG_PI / 180.0; }

// The length between two parameters from chords alone: halved until the
// chords of two halves exceed their whole by less than a share of 1e-8 by
// width, each piece then extrapolated from that excess (the error of a chord
// falls with the square of its width).
double chord_length(const GDGNurbs& c, double a, double b, const GDGVector& pa, const GDGVector& pb, double share,
                    int depth = 0)
{
    const double m = (a + b) / 2;
    const GDGVector pm = gdg_nurbs_point_at(c, m);
    const double whole = GDGVectorLength(GDGVectorSub(pb, pa));
    const double halves = GDGVectorLength(GDGVectorSub(pm, pa)) + GDGVectorLength(GDGVectorSub(pb, pm));
    // At least eight halvings are forced because an S-shaped piece can have its midpoint on its
    // chord and look straight; depth 40 bounds the recursion where the chords never settle.
    // Halving the width quarters the error, so the excess is three times the error left in the
    // halves: errors of 0.004 and 0.001 differ by 0.003, and a third of that is the missing 0.001.
    if (depth >= 8 && (halves - whole <= share || depth >= 40))
        return halves + (halves - whole) / 3;
    // Each half gets half the share, so the shares of all pieces never add up to more than the one
    // given at the top. The end points are handed down to save evaluating them again.
    return chord_length(c, a, m, pa, pm, share / 2, depth + 1) + chord_length(c, m, b, pm, pb, share / 2, depth + 1);
}

// Uses nothing but point evaluation, which keeps it independent of the `length()` it is a
// reference for.
double chord_length(const GDGNurbs& c)
{
    const double T = c.get_end_parameter();
    return chord_length(c, 0, T, gdg_nurbs_point_at(c, 0), gdg_nurbs_point_at(c, T), 1e-8);
}

// A random open curve of the degree with weights spread evenly in their
// logarithm from 1e-3 to 886.
GDGNurbs extreme_weights(std::mt19937& random, int16_t degree, int points, double size)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<GDGVector> p;
    // An open curve repeats its end knots degree + 1 times. Degree 3 with 6 points gives 0, 0, 0,
    // 0, 1, 2, 3, 3, 3, 3: ten knots, which is points + degree + 1.
    std::vector<double> w, knots(static_cast<std::size_t>(degree + 1), 0.0);
    for (int i = 0; i < points; ++i) {
        // The braces fix the order of the draws as x, then y, with the weight after them. Another
        // order would give different curves for the same seed.
        p.push_back({unit(random) * size, unit(random) * size, 0});
        // Even in the logarithm means that small weights come up as often as large ones: a draw of
        // 0.5 gives about 0.94, the geometric mean of the two limits, not 443.
        w.push_back(std::exp(std::log(1e-3) + unit(random) * (std::log(886.0) - std::log(1e-3))));
    }
    // With points equal to degree + 1 this loop adds nothing, and the curve is a single span from
    // 0 to 1.
    for (int i = 1; i < points - degree; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), points - degree);
    return make_nurbs(degree, p, knots, w);
}

} // namespace

TEST_F(NurbsTest, NearestParameterBySampling)
{
    const GDGNurbs c = wavy_cubic();
    for (const double t : {0.0, 0.2, 0.9, 1.0, 1.6, 2.0}) {
        const GDGVector p = gdg_nurbs_point_at(c, t);
        // A point taken from the curve must give back its own parameter, at both ends as well as
        // inside.
        EXPECT_NEAR(c.parameter_of_nearest_point(p), t, 1e-9) << t;
        EXPECT_TRUE(c.contains_point(p)) << t;
    }
    // Off the curve: the foot of the perpendicular.
    const double t = 1.3;
    const GDGVector off = GDGVectorAdd(gdg_nurbs_point_at(c, t),
                                       GDGVectorScale(GDGVectorOrthogonal(gdg_nurbs_tangent_at(c, t)), 0.01));
    // The tolerance is wider than for points on the curve, but the offset must still be large
    // enough for `contains_point` to refuse the point.
    EXPECT_NEAR(c.parameter_of_nearest_point(off), t, 1e-6);
    EXPECT_FALSE(c.contains_point(off));
    // Beyond the end, near the extension of the last span: the end.
    const GDGVector beyond = gdg_nurbs_point_at(c, 2.3);
    // Evaluation extrapolates past the ends, so the point does lie on the extended polynomial. The
    // search must still answer within the curve's range, and exactly with the end parameter.
    EXPECT_DOUBLE_EQ(gdg_nurbs_parameter_of_nearest_point(c, beyond), 2.0);
    EXPECT_DOUBLE_EQ(gdg_nurbs_parameter_of_nearest_point(c, gdg_nurbs_point_at(c, -0.4)), 0.0);

    // A closed curve is searched across its seam.
    const GDGNurbs p = periodic_cubic();
    // Parameters 3.99 and 0.01 lie close to the seam on either side of it, where a search that
    // treated the curve as open could settle on the wrong end.
    EXPECT_NEAR(p.parameter_of_nearest_point(gdg_nurbs_point_at(p, 3.99)), 3.99, 1e-9);
    EXPECT_TRUE(p.contains_point(gdg_nurbs_point_at(p, 0.01)));
    // Moving the point out of the plane by 1e-3 puts an upper bound on the tolerance of
    // `contains_point`.
    EXPECT_FALSE(p.contains_point(GDGVectorAdd(gdg_nurbs_point_at(p, 0.5), {0, 0, 1e-3})));
}

TEST_F(NurbsTest, NearestParameterAtACorner)
{
    // A polyline with its corner at parameter 1: (11, -1) is nearest to the corner.
    const std::vector<GDGVector> corner = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const GDGNurbs by_knots = make_nurbs(1, corner, {0, 0, 1, 2, 2});
    const GDGNurbs chordal = GDGNurbs::GDGNurbs_interpolating(1, corner, GDG_END_LINEAR, GDG_END_LINEAR);
    for (const GDGNurbs* c : {&by_knots, &chordal}) {
        // The interpolating constructor picks its own parameters, so the corner's is read from the
        // curve. The index counts distinct knots: 1 is the interior knot although the first value
        // is stored twice.
        const double at = c->get_knot(1);
        // All three points have x above 10 and y below 0, so the foot of the perpendicular falls
        // outside both legs. No perpendicular solution exists there, and the corner itself has to
        // be among the candidates.
        for (const GDGVector& p : {GDGVector{11, -1, 0}, GDGVector{10.5, -0.2, 0}, GDGVector{12, -3, 0}}) {
            EXPECT_NEAR(c->parameter_of_nearest_point(p), at, 1e-9) << p.x;
            EXPECT_NEAR(gdg_nurbs_parameter_of_nearest_point(*c, p), at, 1e-9) << p.x;
        }
    }
}

TEST_F(NurbsTest, ArcLengthByQuadrature)
{
    const GDGNurbs straight = make_nurbs(3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_NEAR(straight.length(), 3 * std::sqrt(2.0), 1e-7);
    // An empty interval must give exactly zero, and on an open curve the order of the two
    // parameters does not matter.
    EXPECT_EQ(straight.length_between(0.4, 0.4), 0.0);
    EXPECT_DOUBLE_EQ(straight.length_between(0.2, 0.7), straight.length_between(0.7, 0.2));

    const GDGNurbs circle = nurbs_of_arc(2.0, 0.0, GDG_2PI);
    EXPECT_NEAR(circle.length(), 4 * GDG_PI, 1e-7);
    // By symmetry, parameter 0.5 is the middle of the first quarter. Two half quarters and two
    // whole ones of length pi each make 3 pi.
    EXPECT_NEAR(circle.length_between(0.5, 3.5), 3 * GDG_PI, 1e-6);
    EXPECT_NEAR(circle.span_length(-1), GDG_PI, 1e-7);

    const GDGNurbs p = periodic_cubic();
    const double T = p.get_end_parameter();
    // On a closed curve the order does matter: going from a larger to a smaller parameter runs
    // forward across the seam, so 0.9 T to 0.1 T covers a fifth of the parameter range and not the
    // four fifths in between.
    EXPECT_NEAR(p.length_between(0.9 * T, 0.1 * T), p.length_between(0.9 * T, T) + p.length_between(0.0, 0.1 * T),
                1e-9);
    EXPECT_NEAR(p.length_between(0.0, T), p.length(), 1e-9);
}

TEST_F(NurbsTest, ArcLengthWithExtremeWeightsAndVanishingSpeed)
{
    // Straight pieces from (0, 0) to (8, 0): length 8, and the point at a
    // length s is (s, 0).
    const std::vector<GDGNurbs> curves = {
        make_nurbs(2, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1e4, 1}),
        make_nurbs(2, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1e-4, 1}),
        make_nurbs(2, {{0, 0, 0}, {1, 0, 0}, {8, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 1e6, 1}),
        make_nurbs(2, {{0, 0, 0}, {7.9, 0, 0}, {8, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1e3, 1, 1e-3}),
        make_nurbs(3, {{0, 0, 0}, {1, 0, 0}, {7, 0, 0}, {8, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1e-3, 1e3, 1}),
        make_nurbs(3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {8, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}),
    };
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const GDGNurbs& c = curves[i];
        // Positive weights and ordered control points keep x from ever turning back, so the length
        // is 8 however uneven the speed. With weights 1, 1e4, 1 the point is already near x = 2.67
        // at t = 1e-4, which evenly placed samples would step over.
        EXPECT_NEAR(c.length(), 8.0, 1e-5) << i;
        // The check is on the position reached, since the parameter is very sensitive here. The
        // last curve is x = 8t^3, with no speed at its start: length 0.5 belongs to t of about
        // 0.397.
        for (const double s : {0.5, 2.0, 4.0, 7.5})
            EXPECT_NEAR(gdg_nurbs_point_at(c, c.parameter_at_length(s)).x, s, 1e-4) << i << " at " << s;
    }
}

TEST_F(NurbsTest, ArcLengthWithWeightsFromAThousandthToHundredsAgreesWithFineChords)
{
    // A fixed seed makes the curve number in a failure message enough to find that curve again.
    std::mt19937 random(7);
    int wrong = 0;
    for (int n = 0; n < 40; ++n) {
        // One span of degree 8, then curves of several spans and degrees.
        const int16_t degree = n < 25 ? 8 : static_cast<int16_t>(2 + n % 7);
        const GDGNurbs c = extreme_weights(random, degree, n < 25 ? 9 : degree + 1 + n % 11, n < 25 ? 4 : 10);
        const double T = c.get_end_parameter();
        const double reference = chord_length(c);
        const double length = c.length();
        // Written as a negated comparison so that a NaN length counts as wrong too. The counter
        // goes up only on a mismatch, so five are reported in detail while all are counted for the
        // final check.
        if (!(std::fabs(length - reference) <= 1e-6) && ++wrong <= 5)
            ADD_FAILURE() << "curve " << n << ": " << length << " against " << reference;
        // The parts add up to the whole.
        const double t = T * (n % 13 + 0.5) / 13;
        // The split runs through the middles of thirteen equal parts, so it never falls on an end;
        // for curve 0 it is T / 26.
        EXPECT_NEAR(c.length_between(0, t) + c.length_between(t, T), length, 1e-6) << n;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(NurbsTest, ACurveThroughInfinityHasNoFiniteLengthAndAnswersAtOnce)
{
    // The weight changes sign inside the span: the curve runs off to
    // infinity and back.
    const std::string why = run_guarded(
        [] {
            // The denominator is -0.72 at t = 0 and 1.29 at t = 1, and it passes zero near t =
            // 0.29. That lies between 0.1 and 0.9, so the partial length is infinite as well.
            const GDGNurbs c =
                make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {-0.72, 0.60, 1.29});
            // The lambda reports the first failed check as text and an empty string for success.
            // Each return has to be a `std::string`, or its return type could not be deduced.
            if (!std::isinf(c.length()) || !std::isinf(c.length_between(0.1, 0.9)))
                return std::string("a finite length");
            const double t = c.parameter_at_length(1.0);
            // The parameter for a length on such a curve is left open; it only has to be in range,
            // and the negated form also rejects NaN.
            if (!(t >= 0.0 && t <= 1.0))
                return "parameter " + std::to_string(t) + " at a length";
            // All weights negative: the same curve as with all positive.
            const GDGNurbs n = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {-1, -2, -1});
            const GDGNurbs p = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 2, 1});
            if (std::fabs(n.length() - p.length()) > 1e-9)
                return std::string("negated weights change the length");
            return std::string();
        },
        10);
    EXPECT_EQ(why, "");
}

TEST_F(NurbsTest, ParameterAtAnArcLength)
{
    const GDGNurbs line = make_nurbs(1, {{0, 0, 0}, {10, 0, 0}}, {0, 0, 1, 1});
    EXPECT_NEAR(line.parameter_at_length(2.5), 0.25, 1e-6);
    EXPECT_EQ(line.parameter_at_length(0.0), 0.0);
    // Lengths below zero or beyond the total are clamped to the ends, and the ends come back
    // exactly, not merely close.
    EXPECT_EQ(line.parameter_at_length(-1.0), 0.0);
    EXPECT_EQ(line.parameter_at_length(10.0), 1.0);
    EXPECT_EQ(line.parameter_at_length(12.0), 1.0);

    const GDGNurbs circle = nurbs_of_arc(1.0, 0.0, GDG_2PI);
    EXPECT_NEAR(circle.parameter_at_length(GDG_PI), 2.0, 1e-6);
    // An uneven parametrisation: the length from 0 to the result is the length asked.
    const GDGNurbs c = wavy_cubic();
    const double s = 0.6 * c.length();
    // The result is checked by measuring back to it, as this curve has no simple formula for the
    // parameter at a length.
    EXPECT_NEAR(c.length_between(0.0, c.parameter_at_length(s)), s, 1e-5);

    // Zero speed at the start does not stop the integration.
    const GDGNurbs cusp = make_nurbs(3, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2});
    // The first two control points coincide, so the derivative at 0 is zero and a step computed as
    // length over speed would divide by zero. The result must have left the start and still lie in
    // the first span.
    const double t = cusp.parameter_at_length(0.1);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 1.0);
}

TEST_F(NurbsTest, FlatteningAndSampling)
{
    const GDGNurbs straight = make_nurbs(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    GDGVectorList pts{};
    straight.sample_points(pts, 0.01);
    // A straight cubic needs no inner samples, so just its two ends are returned.
    ASSERT_EQ(pts.count, 2);
    expect_near(pts.items[0], {0, 0, 0});
    expect_near(pts.items[1], {3, 0, 0});
    GDGVectorListClear(pts);

    // The first and last points coincide, so there is no chord direction to measure from. The
    // inner points are about 1.41 away from the ends, well over 0.5, and a test of chord distance
    // alone could take the loop for flat.
    const GDGHomVector loop[4] = {{0, 0, 0, 1}, {1, 1, 0, 1}, {-1, 1, 0, 1}, {0, 0, 0, 1}};
    EXPECT_FALSE(GDGNurbs::is_segment_flat(3, loop, 0.5));
    // Again no chord, but here everything lies within 1e-3 of the ends, so the piece must count as
    // flat or subdivision would go on for nothing.
    const GDGHomVector dot[4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 1e-3, 0, 1}, {0, 0, 0, 1}};
    EXPECT_TRUE(GDGNurbs::is_segment_flat(3, dot, 0.5));

    // The samples of a circle lie on it and no chord strays beyond the tolerance.
    const GDGNurbs circle = nurbs_of_arc(5.0, 0.0, GDG_2PI);
    circle.sample_points(pts, 0.01);
    ASSERT_GT(pts.count, 10);
    expect_near(pts.items[0], pts.items[pts.count - 1], 1e-9);
    for (int32_t i = 0; i < pts.count; ++i)
        EXPECT_NEAR(GDGVectorLength(pts.items[i]), 5.0, 1e-9);
    for (int32_t i = 1; i < pts.count; ++i) {
        const GDGVector mid = GDGVectorScale(GDGVectorAdd(pts.items[i - 1], pts.items[i]), 0.5);
        // The middle of a chord is where it strays furthest from the circle. The limit is a tenth
        // above the requested 0.01; at radius 5 that tolerance allows chords of about 0.126
        // radians, some fifty to the circle.
        EXPECT_LT(5.0 - GDGVectorLength(mid), 0.011);
    }
    GDGVectorListClear(pts);

    GDGCurve polyline = straight.to_curve(0.01);
    EXPECT_EQ(polyline.count, 1u);
    GDGCurveDestruct(&polyline);
    polyline = circle.to_curve(0.01);
    EXPECT_NEAR(polyline.length(), 10 * GDG_PI, 0.1);
    GDGCurveDestruct(&polyline);

    GDGVectorList polygon{};
    periodic_cubic().get_control_point_vectors(polygon);
    // The closed polygon repeats its first point at the end: four distinct control points give
    // five entries.
    ASSERT_EQ(polygon.count, 5);
    expect_near(polygon.items[0], polygon.items[4]);
    GDGVectorListClear(polygon);
}

TEST_F(NurbsTest, ConversionOfLinesArcsAndEllipses)
{
    GDGLine l = GDGLineSet({1, 2, 0}, {3, 0, 0});
    const GDGNurbs line = GDGNurbs::GDGNurbs_object(GDGLineConstruct(&l, nullptr));
    EXPECT_EQ(line.degree, 1);
    EXPECT_EQ(knot_vector(line), (std::vector<double>{0, 0, 1, 1}));
    // The second argument of `GDGLineSet` is the vector from the start, not the end point, so the
    // line ends at (4, 2) and its middle is (2.5, 2).
    expect_near(gdg_nurbs_point_at(line, 0.5), {2.5, 2, 0});

    const GDGNurbs circle = nurbs_of_arc(3.0, 0.0, GDG_2PI, {1, 1, 0});
    // Neighbouring quarters share their joint, so four spans of three points need 2 * 4 + 1 = 9.
    // The even points lie on the circle with weight 1, and the odd ones are corners with weight
    // cos 45 degrees.
    EXPECT_EQ(circle.get_point_count(), 9);
    EXPECT_EQ(knot_vector(circle), (std::vector<double>{0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}));
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_NEAR(circle.get_weight(i), i % 2 ? std::sqrt(0.5) : 1.0, 1e-12) << i;
    for (int i = 0; i <= 40; ++i)
        EXPECT_NEAR(GDGVectorLength(GDGVectorSub(gdg_nurbs_point_at(circle, i / 10.0), {1, 1, 0})), 3.0, 1e-12);

    struct Case {
        double sweep;
        int points;
    };
    // The point count is twice the number of spans plus one. A sweep of 100 degrees still fits one
    // span, 150 takes two and 300 takes four; a negative sweep is split by its size.
    for (const Case k : {Case{100, 3}, Case{150, 5}, Case{180, 5}, Case{20, 3}, Case{-100, 3}, Case{300, 9}}) {
        const GDGNurbs c = nurbs_of_arc(2.0, deg(30), deg(k.sweep));
        EXPECT_EQ(c.get_point_count(), k.points) << k.sweep;
        const GDGVector end = {2 * std::cos(deg(30 + k.sweep)), 2 * std::sin(deg(30 + k.sweep)), 0};
        expect_near(gdg_nurbs_point_at(c, c.get_end_parameter()), end, 1e-12);
        for (int i = 0; i <= 10; ++i)
            EXPECT_NEAR(GDGVectorLength(gdg_nurbs_point_at(c, c.get_end_parameter() * i / 10)), 2.0, 1e-12);
    }
    EXPECT_EQ(knot_vector(nurbs_of_arc(2.0, 0, deg(100))), (std::vector<double>{0, 0, 0, 1, 1, 1}));

    // A circle this small collapses to a line of no length, with both control points at the
    // centre, so callers must not expect degree 2 from every arc.
    const GDGNurbs tiny = nurbs_of_arc(0.5e-6, 0.0, GDG_2PI, {4, 5, 0});
    EXPECT_EQ(tiny.degree, 1);
    ASSERT_EQ(tiny.get_point_count(), 2);
    expect_near(gdg_nurbs_control_point(tiny, 0), {4, 5, 0});
    expect_near(gdg_nurbs_control_point(tiny, 1), {4, 5, 0});

    // Ellipses, also with the first radius the smaller one.
    for (const auto& [a, b] : {std::pair{3.0, 1.0}, std::pair{1.0, 3.0}}) {
        const GDGNurbs e = nurbs_of_ellipse({0, 0, 0}, a, b, deg(10), deg(200));
        for (int i = 0; i <= 20; ++i) {
            const GDGVector p = gdg_nurbs_point_at(e, e.get_end_parameter() * i / 20);
            EXPECT_NEAR(p.x * p.x / (a * a) + p.y * p.y / (b * b), 1.0, 1e-12);
        }
        expect_near(gdg_nurbs_point_at(e, 0.0), {a * std::cos(deg(10)), b * std::sin(deg(10)), 0}, 1e-12);
        expect_near(gdg_nurbs_point_at(e, e.get_end_parameter()), {a * std::cos(deg(210)), b * std::sin(deg(210)), 0},
                    1e-12);
    }
}

TEST_F(NurbsTest, RecognitionOfAnEllipse)
{
    const GDGNurbs quarter = make_nurbs(2, {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
    GDGElliptic e;
    ASSERT_TRUE(gdg_nurbs_to_elliptic(quarter.points(), quarter.knots(), quarter.degree, &e));
    expect_near(e.center, {0, 0, 0}, 1e-12);
    // `maj_radius` belongs to the first frame axis and need not be the larger one: here that axis
    // is y with radius 1, while the radius 2 lies along x.
    expect_near(e.frame[0], {0, 1, 0}, 1e-12);
    EXPECT_NEAR(e.maj_radius, 1.0, 1e-12);
    EXPECT_NEAR(e.min_radius, 2.0, 1e-12);
    const GDGObject eo = GDGEllipticConstruct(&e, nullptr);
    // Despite the exchanged axes, the ellipse must start and end where the curve does. Positions
    // on an object are given as lengths, from 0 to `eo.length`.
    expect_near(GDGObjectPointAt[GDGELLIPTIC](&eo, 0.0), {2, 0, 0}, 1e-9);
    expect_near(GDGObjectPointAt[GDGELLIPTIC](&eo, eo.length), {0, 1, 0}, 1e-9);

    // Middle weight 1 between other weights, and a hyperbolic segment (k < 1).
    GDGElliptic untouched;
    // A marker value: a refused conversion must leave the caller's ellipse as it was.
    untouched.maj_radius = 7.0;
    const GDGNurbs odd = make_nurbs(2, {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, {2, 1, 2});
    EXPECT_FALSE(gdg_nurbs_to_elliptic(odd.points(), odd.knots(), odd.degree, &untouched));
    // The middle weight squared, 4, exceeds the product of the outer ones, 1, which makes the
    // conic a hyperbola.
    const GDGNurbs hyperbola = make_nurbs(2, {{2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, {1, 2, 1});
    EXPECT_FALSE(gdg_nurbs_to_elliptic(hyperbola.points(), hyperbola.knots(), hyperbola.degree, &untouched));
    EXPECT_EQ(untouched.maj_radius, 7.0);
    EXPECT_FALSE(gdg_nurbs_to_elliptic(wavy_cubic().points(), wavy_cubic().knots(), 3, &untouched));

    // Small ellipses and short arcs keep their two radii.
    struct Case {
        double a, b, sweep;
    };
    // The last case is the hardest: an arc only about 0.12 long has to yield radii of 30 and 10.
    for (const Case& k : {Case{0.03, 0.01, 360}, Case{0.3, 0.2, 90}, Case{3, 1, 2}, Case{30, 10, 0.5}}) {
        const GDGNurbs n = nurbs_of_ellipse({1, 2, 0}, k.a, k.b, deg(20), deg(k.sweep));
        GDGElliptic found;
        ASSERT_TRUE(gdg_nurbs_to_elliptic(n.points(), n.knots(), n.degree, &found)) << k.a << " " << k.sweep;
        // Larger and smaller are compared because the axes may come back exchanged. Both
        // tolerances scale with the larger radius, so the check is equally strict for an ellipse
        // of 0.03 and one of 30.
        EXPECT_NEAR(std::max(found.maj_radius, found.min_radius), k.a, 1e-8 * k.a) << k.a << " " << k.sweep;
        EXPECT_NEAR(std::min(found.maj_radius, found.min_radius), k.b, 1e-8 * k.a) << k.a << " " << k.sweep;
    }
}

TEST_F(NurbsTest, ConversionRoundTrips)
{
    // Circles and arcs come back as circles on the same carrier, with the same ends.
    for (const double sweep : {360.0, 100.0, 150.0, -150.0}) {
        SCOPED_TRACE(sweep);
        GDGArc arc = GDGArcSet({1, -2, 0}, GDGXAxis, GDGZAxis, 2.5, deg(40), deg(sweep));
        const GDGNurbs c = GDGNurbs::GDGNurbs_object(GDGArcConstruct(&arc, nullptr));
        GDGElliptic e;
        ASSERT_TRUE(gdg_nurbs_to_elliptic(c.points(), c.knots(), c.degree, &e));
        expect_near(e.center, {1, -2, 0}, 1e-9);
        EXPECT_NEAR(e.maj_radius, 2.5, 1e-9);
        EXPECT_NEAR(e.min_radius, 2.5, 1e-9);
        // Only the size of the sweep is compared, as its sign depends on the frame chosen; the end
        // points below settle the direction.
        EXPECT_NEAR(std::fabs(e.arc_angle), deg(std::fabs(sweep)), 1e-9);
        const GDGObject eo = GDGEllipticConstruct(&e, nullptr);
        expect_near(GDGObjectPointAt[GDGELLIPTIC](&eo, 0.0), gdg_nurbs_point_at(c, 0.0), 1e-9);
        expect_near(GDGObjectPointAt[GDGELLIPTIC](&eo, eo.length), gdg_nurbs_point_at(c, c.get_end_parameter()), 1e-9);
        // A point inside the arc rules out a result that has the right ends but goes round the
        // other side.
        EXPECT_TRUE(c.contains_point(GDGObjectPointAt[GDGELLIPTIC](&eo, eo.length * 0.3)));
    }
    // An ellipse: the same centre and radii (its axes may be exchanged).
    const GDGNurbs ell = nurbs_of_ellipse({2, 1, 0}, 4.0, 1.5, 0.0, GDG_2PI, GDGVectorNormalize({1, 1, 0}));
    GDGElliptic e;
    ASSERT_TRUE(gdg_nurbs_to_elliptic(ell.points(), ell.knots(), ell.degree, &e));
    expect_near(e.center, {2, 1, 0}, 1e-9);
    EXPECT_NEAR(std::min(e.maj_radius, e.min_radius), 1.5, 1e-9);
    EXPECT_NEAR(std::max(e.maj_radius, e.min_radius), 4.0, 1e-9);
    const GDGObject eo = GDGEllipticConstruct(&e, nullptr);
    // Half-unit steps from 0 to 3.5 touch all four spans; parameter 4 would only repeat the start.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(GDGObjectPointOnCarrier[GDGELLIPTIC](gdg_nurbs_point_at(ell, i * 0.5), &eo)) << i;
}
