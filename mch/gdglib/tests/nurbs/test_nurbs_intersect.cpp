// Span polynomials, the bounding-sphere test and the intersections of a
// NURBS with lines, circles, ellipses and other NURBS.

#include "../curve_fixtures.h"
#include "nurbs_test_support.h"

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <random>
#include <string>
#include <utility>

namespace {

struct Hit {
    double t1, t2;
    int32_t kind;
};

std::vector<Hit> hits_of(const GDGIntersections& list)
{
    std::vector<Hit> h;
    for (uint32_t i = 0; i < list.count; ++i)
        h.push_back({list.params1[i], list.params2[i], list.kinds[i]});
    return h;
}

std::vector<Hit> intersect(const GDGNurbs& c, const GDGObject& o)
{
    GDGIntersections list;
    GDGNurbsIntersect(c, o, list);
    EXPECT_FALSE(list.coincident);
    return hits_of(list);
}

GDGObject line_object(GDGLine& record) { return GDGLineConstruct(&record, nullptr); }

// A cubic Bezier over [0, 2] with x = t and y the cubic with the given power coefficients in t.
GDGNurbs graph_cubic(double c0, double c1, double c2, double c3)
{
    // y in u = t / 2, then Bernstein coefficients.
    const double a0 = c0, a1 = 2 * c1, a2 = 4 * c2, a3 = 8 * c3;
    const double b0 = a0, b1 = a0 + a1 / 3, b2 = a0 + 2 * a1 / 3 + a2 / 3, b3 = a0 + a1 + a2 + a3;
    return make_nurbs(3, {{0, b0, 0}, {2.0 / 3, b1, 0}, {4.0 / 3, b2, 0}, {2, b3, 0}}, {0, 0, 0, 0, 2, 2, 2, 2});
}

struct NurbsObject {
    GDGNurbs curve;
    GDGObject object;
    explicit NurbsObject(GDGNurbs c) : curve(std::move(c))
    {
        object.geometry = &curve;
        object.type = GDGNURBS;
        object.length = curve.get_end_parameter();
        object.valid = true;
        object.borrowed = true;
    }
};

std::vector<double> parameters(const GDGParameterPointList& l)
{
    std::vector<double> v;
    for (int32_t i = 0; i < l.count; ++i)
        v.push_back(l.parameter(i));
    return v;
}

} // namespace

TEST_F(NurbsTest, SpanPolynomialsInThePowerBasis)
{
    const GDGNurbs lin = make_nurbs(1, {{0, 0, 0}, {2, 4, 0}}, {0, 0, 1, 1});
    const GDGPolynomial x = GDGNurbsSpanPolynomial(lin, lin, 0);
    const GDGPolynomial w = GDGNurbsSpanPolynomial(lin, lin, 3);
    EXPECT_EQ(x.coefficient(0).re, 0.0);
    EXPECT_EQ(x.coefficient(1).re, 2.0);
    EXPECT_EQ(w.coefficient(0).re, 1.0);
    EXPECT_EQ(w.coefficient(1).re, 0.0);

    const GDGNurbs cub = make_nurbs(3, {{0, 0, 0}, {1, 5, 0}, {2, -3, 0}, {3, 1, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const GDGPolynomial cx = GDGNurbsSpanPolynomial(cub, cub, 0);
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(cx.coefficient(q).re, q == 1 ? 3.0 : 0.0) << q;

    const double wm = 0.6;
    const GDGNurbs quad = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, wm, 1});
    const GDGPolynomial qw = GDGNurbsSpanPolynomial(quad, quad, 3);
    EXPECT_DOUBLE_EQ(qw.coefficient(0).re, 1.0);
    EXPECT_DOUBLE_EQ(qw.coefficient(1).re, 2 * wm - 2);
    EXPECT_DOUBLE_EQ(qw.coefficient(2).re, 2 - 2 * wm);

    const double v[6] = {1, 4, -2, 7, 3, 5};
    std::vector<GDGVector> pts;
    for (int i = 0; i < 6; ++i)
        pts.push_back({v[i], 0, 0});
    const GDGNurbs quintic = make_nurbs(5, pts, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
    const GDGPolynomial q5 = GDGNurbsSpanPolynomial(quintic, quintic, 0);
    EXPECT_DOUBLE_EQ(q5.coefficient(5).re, -v[0] + 5 * v[1] - 10 * v[2] + 10 * v[3] - 5 * v[4] + v[5]);
    // The power form is the curve: x(u) at a few u.
    for (const double u : {0.2, 0.7})
        EXPECT_NEAR(q5.value_at({u, 0}).re, gdg_nurbs_point_at(quintic, u).x, 1e-12);
}

TEST_F(NurbsTest, BoundingSpheres)
{
    const GDGNurbs c = make_nurbs(1, {{0, 0, 0}, {6, 8, 0}}, {0, 0, 1, 1}); // box diagonal 10, h = 5
    for (const auto& [gap, expected] : {std::pair{0.5e-6, true}, std::pair{2e-6, false}}) {
        const double R = 2.0;
        GDGArc a = GDGArcSet({3, 4 + R + 5 + gap, 0}, GDGXAxis, GDGZAxis, R, 0.0, 0.5);
        EXPECT_EQ(GDGNurbsMayIntersect(c, GDGArcConstruct(&a, nullptr)), expected) << gap;
    }
    GDGLine point = GDGLineSet({3, 9 + 1e-7, 0}, {0, 0, 0});
    EXPECT_TRUE(GDGNurbsMayIntersect(c, line_object(point)));
    GDGLine far = GDGLineSet({3, 10, 0}, {0, 0, 0});
    EXPECT_FALSE(GDGNurbsMayIntersect(c, line_object(far)));

    EXPECT_EQ(GDGParameterCompare(1.0, 1.0 + 5e-7), 0);
    EXPECT_EQ(GDGParameterCompare(1.0, 0.9), 1);
    EXPECT_EQ(GDGParameterCompare(0.9, 1.0), -1);
}

TEST_F(NurbsTest, CrossingsOfALineAreExactRoots)
{
    const GDGNurbs c = graph_cubic(-0.75, 2.75, -3.0, 1.0); // (t-0.5)(t-1)(t-1.5)
    GDGLine l = GDGLineSet({-1, 0, 0}, {5, 0, 0});
    const std::vector<Hit> h = intersect(c, line_object(l));
    ASSERT_EQ(h.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(h[i].t1, 0.5 * (i + 1), 1e-9);
        EXPECT_NEAR(h[i].t2, 0.5 * (i + 1) + 1, 1e-9);
        EXPECT_EQ(h[i].kind, 6);
    }
    // A slanted line: the same crossings measured along it.
    GDGLine s = GDGLineSet({0, -1, 0}, {2, 2, 0});
    const std::vector<Hit> hs = intersect(c, line_object(s));
    for (const Hit& x : hs) {
        const GDGVector p = gdg_nurbs_point_at(c, x.t1);
        EXPECT_NEAR(p.y, p.x - 1, 1e-9);
        EXPECT_NEAR(x.t2, std::sqrt(2.0) * p.x, 1e-9);
    }
}

TEST_F(NurbsTest, TouchingPointsCornersAndNearTangentCrossings)
{
    GDGLine l = GDGLineSet({-5, 0, 0}, {10, 0, 0});
    const GDGObject line = line_object(l);

    const GDGNurbs parabola = make_nurbs(2, {{0, 1, 0}, {1, -1, 0}, {2, 1, 0}}, {0, 0, 0, 1, 1, 1});
    std::vector<Hit> h = intersect(parabola, line);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].t1, 0.5, 1e-9);
    EXPECT_EQ(h[0].kind, 9);

    const GDGNurbs corner = make_nurbs(1, {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}}, {0, 0, 1, 2, 2});
    h = intersect(corner, line);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_DOUBLE_EQ(h[0].t1, 1.0);
    EXPECT_EQ(h[0].kind, 9);

    // Corners on the line at knots 1 and 2, then a crossing. The piece from
    // the corner at 2 to the crossing stays in the band of their two points
    // (kind 7) or rises out of it first (kind 6).
    struct Case {
        std::vector<GDGVector> points;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {{{0, 1, 0}, {1, 0, 0}, {2, 5e-7, 0}, {3, -1e-6, 0}}, {9, 9, 7}},
        {{{0, 1, 0}, {1, 0, 0}, {2, 5e-7, 0}, {2.5, 3e-6, 0}, {3.5, -1, 0}}, {9, 9, 6}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kinds.back());
        std::vector<double> knots = {0, 0};
        for (std::size_t i = 1; i + 1 < k.points.size(); ++i)
            knots.push_back(static_cast<double>(i));
        knots.push_back(static_cast<double>(k.points.size() - 1));
        knots.push_back(static_cast<double>(k.points.size() - 1));
        h = intersect(make_nurbs(1, k.points, knots), line);
        ASSERT_EQ(h.size(), k.kinds.size());
        for (std::size_t i = 0; i < h.size(); ++i)
            EXPECT_EQ(h[i].kind, k.kinds[i]) << i;
        EXPECT_DOUBLE_EQ(h[0].t1, 1.0);
        EXPECT_DOUBLE_EQ(h[1].t1, 2.0);
    }
}

TEST_F(NurbsTest, ClosedCurveCrossingAtItsSeamOnce)
{
    const GDGNurbs p = periodic_cubic();
    const GDGVector s = gdg_nurbs_point_at(p, 0.0);
    const GDGVector n = GDGVectorOrthogonal(gdg_nurbs_tangent_at(p, 0.0));
    GDGLine l = GDGLineSet(GDGVectorSub(s, GDGVectorScale(n, 5)), GDGVectorScale(n, 10));
    const GDGObject line = line_object(l);
    const std::vector<Hit> h = intersect(p, line);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NEAR(h.front().t1, 0.0, 1e-9);
    for (const Hit& x : h) {
        EXPECT_EQ(x.kind, 6);
        EXPECT_TRUE(GDGObjectPointOnCarrier[GDGLINE](gdg_nurbs_point_at(p, x.t1), &line));
    }
}

TEST_F(NurbsTest, CirclesAndEllipses)
{
    const GDGNurbs c = make_nurbs(3, {{-3, 0.5, 0}, {-1, 0.5, 0}, {1, 0.5, 0}, {3, 0.5, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    GDGArc a = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, 0.0, 1.0); // the carrier is the full circle
    const GDGObject arc = GDGArcConstruct(&a, nullptr);
    std::vector<Hit> h = intersect(c, arc);
    ASSERT_EQ(h.size(), 2u);
    const double x = std::sqrt(0.75);
    expect_near(gdg_nurbs_point_at(c, h[0].t1), {-x, 0.5, 0}, 1e-9);
    expect_near(gdg_nurbs_point_at(c, h[1].t1), {x, 0.5, 0}, 1e-9);
    EXPECT_EQ(h[0].kind, 6);
    expect_near(GDGObjectPointAt[GDGARC](&arc, h[1].t2), {x, 0.5, 0}, 1e-9);

    // Tangent to the circle from outside: one touching point.
    const GDGNurbs top = make_nurbs(2, {{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}}, {0, 0, 0, 1, 1, 1});
    h = intersect(top, arc);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, 9);
    EXPECT_NEAR(h[0].t1, 0.5, 1e-6);

    GDGElliptic e = GDGEllipticSet({1, 0, 0}, GDGVectorNormalize({1, 1, 0}), GDGZAxis, 3.0, 1.0, 0.0, GDG_2PI);
    const GDGObject ellipse = GDGEllipticConstruct(&e, nullptr);
    const GDGNurbs cross = make_nurbs(2, {{-3, -3, 0}, {1, 5, 0}, {5, -3, 0}}, {0, 0, 0, 1, 1, 1});
    h = intersect(cross, ellipse);
    ASSERT_FALSE(h.empty());
    for (const Hit& k : h) {
        EXPECT_TRUE(GDGObjectPointOnCarrier[GDGELLIPTIC](gdg_nurbs_point_at(cross, k.t1), &ellipse));
        EXPECT_EQ(k.kind, 6);
    }

    // Tangent to the ellipse at the end of its minor axis: one touching point.
    GDGElliptic flat = GDGEllipticSet({0, 0, 0}, GDGXAxis, GDGZAxis, 3.0, 1.0, 0.0, GDG_2PI);
    const GDGObject flat_object = GDGEllipticConstruct(&flat, nullptr);
    h = intersect(top, flat_object);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, 9);
    expect_near(gdg_nurbs_point_at(top, h[0].t1), {0, 1, 0}, 1e-6);

    // On the circle's carrier: an overlap and nothing else.
    const GDGNurbs on = GDGNurbs::GDGNurbs_object(arc);
    GDGArc whole = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, 2.0, 1.5);
    GDGIntersections list;
    EXPECT_TRUE(GDGNurbsIntersect(on, GDGArcConstruct(&whole, nullptr), list));
    EXPECT_TRUE(list.coincident);
    EXPECT_EQ(list.count, 0u);

    GDGArc zero = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 0.0, 0.0, 1.0);
    GDGIntersections none;
    EXPECT_FALSE(GDGNurbsIntersect(c, GDGArcConstruct(&zero, nullptr), none));
    EXPECT_EQ(none.count, 0u);
}

TEST_F(NurbsTest, PointListsListEveryCrossingOnce)
{
    GDGLine l = GDGLineSet({-1, 0, 0}, {5, 0, 0});
    const GDGObject line = line_object(l);

    const GDGNurbs wave = graph_cubic(-0.75, 2.75, -3.0, 1.0);
    GDGParameterPointList out;
    EXPECT_TRUE(GDGNurbsObjectPoints(wave, line, out));
    ASSERT_EQ(out.count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(out.parameter(i), 0.5 * (i + 1), 1e-9);
        expect_near(out.points.items[i], gdg_nurbs_point_at(wave, out.parameter(i)));
    }

    // A touching point (a double root) is one entry, not none.
    const GDGNurbs touch = graph_cubic(-1.5, 4.0, -3.5, 1.0); // (t-1)^2 (t-1.5)
    GDGParameterPointList t;
    EXPECT_TRUE(GDGNurbsLinePoints(touch, line, t));
    ASSERT_EQ(parameters(t).size(), 2u);
    EXPECT_NEAR(t.parameter(0), 1.0, 1e-6);

    // A closed curve crossing at its seam: once there, once elsewhere.
    const GDGNurbs p = periodic_cubic();
    const GDGVector s = gdg_nurbs_point_at(p, 0.0);
    const GDGVector n = GDGVectorOrthogonal(gdg_nurbs_tangent_at(p, 0.0));
    GDGLine across = GDGLineSet(GDGVectorSub(s, GDGVectorScale(n, 5)), GDGVectorScale(n, 10));
    GDGParameterPointList seam;
    GDGNurbsLinePoints(p, line_object(across), seam);
    EXPECT_EQ(seam.count, 2);

    // An interior knot on the line: once.
    const GDGNurbs kinked = make_nurbs(2, {{0, -1, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}}, {0, 0, 0, 1, 2, 2, 2});
    GDGLine mid = GDGLineSet({-1, gdg_nurbs_point_at(kinked, 1.0).y, 0}, {5, 0, 0});
    GDGParameterPointList k;
    GDGNurbsLinePoints(kinked, line_object(mid), k);
    const std::vector<double> kp = parameters(k);
    EXPECT_EQ(std::count_if(kp.begin(), kp.end(), [](double v) { return std::fabs(v - 1.0) < 1e-6; }), 1);

    // Bounded: the crossing beyond the line's end is dropped.
    GDGLine shorter = GDGLineSet({-1, 0, 0}, {2.2, 0, 0});
    GDGParameterPointList b;
    EXPECT_TRUE(GDGNurbsObjectPointsBounded(wave, line_object(shorter), b));
    EXPECT_EQ(parameters(b), (std::vector<double>{out.parameter(0), out.parameter(1)}));

    GDGObject unknown = line;
    unknown.type = 7;
    GDGParameterPointList u;
    EXPECT_TRUE(GDGNurbsObjectPoints(wave, unknown, u));
    EXPECT_EQ(u.count, 0);
}

TEST_F(NurbsTest, HighDegreeCurvesThroughSpanPolylines)
{
    const GDGNurbs quintic = make_nurbs(5, {{0, -1, 0}, {1, 3, 0}, {2, -3, 0}, {3, 3, 0}, {4, -3, 0}, {5, 1, 0}},
                                        {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
    GDGLine l = GDGLineSet({-1, 0, 0}, {7, 0, 0});
    GDGParameterPointList out;
    EXPECT_TRUE(GDGNurbsLinePoints(quintic, line_object(l), out));
    ASSERT_GE(out.count, 3);
    for (int32_t i = 0; i < out.count; ++i) {
        EXPECT_NEAR(out.points.items[i].y, 0.0, 1e-9);
        EXPECT_LT(std::fabs(gdg_nurbs_point_at(quintic, out.parameter(i)).y), 0.05);
        if (i > 0) {
            EXPECT_LT(out.parameter(i - 1), out.parameter(i));
        }
    }
}

TEST_F(NurbsTest, TwoCurvesCrossingAtTheSeamOfOneListThePointOnce)
{
    // Closed curves, periodic or open with their last point on their first,
    // crossed at their start by a wavy open curve: the pair's list holds the
    // seam once, whichever curve comes first.
    for (const bool periodic : {true, false}) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 6; ++i) {
            const double angle = GDG_2PI * (i + 0.3) / 6, r = 2 + 0.4 * (i % 2);
            pts.push_back({r * std::cos(angle), r * std::sin(angle), 0});
        }
        if (!periodic)
            pts.push_back(pts.front());
        const NurbsObject closed(periodic ? GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_PERIODIC, GDG_END_PERIODIC)
                                          : GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL));
        const GDGVector seam = gdg_nurbs_point_at(closed.curve, 0.0);
        const GDGVector t = GDGVectorNormalize(gdg_nurbs_tangent_at(closed.curve, 0.0)), n = GDGVectorOrthogonal(t);
        std::vector<GDGVector> wave;
        for (int i = -3; i <= 3; ++i)
            wave.push_back(GDGVectorAdd(seam, GDGVectorAdd(GDGVectorScale(n, 1.2 * i), GDGVectorScale(t, 0.15 * i * i))));
        const NurbsObject across(GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_BESSEL, GDG_END_BESSEL));
        for (const bool swapped : {false, true}) {
            GDGIntersections list;
            GDGObjectPairIntersectInPlane(swapped ? &across.object : &closed.object,
                                          swapped ? &closed.object : &across.object, &list);
            int at_seam = 0;
            for (uint32_t i = 0; i < list.count; ++i) {
                const GDGVector p = gdg_nurbs_point_at(closed.curve, swapped ? list.params2[i] : list.params1[i]);
                at_seam += GDGVectorLength(GDGVectorSub(p, seam)) < 1e-6 ? 1 : 0;
            }
            EXPECT_EQ(at_seam, 1) << (periodic ? "periodic" : "open") << (swapped ? ", swapped" : "");
        }
    }
}

TEST_F(NurbsTest, HighDegreeCurvesKeepTheirTouchingPoints)
{
    // A quintic bump: a line or circle touching it at t from outside meets it
    // there once, though no span polyline reaches the object.
    const GDGNurbs quintic = make_nurbs(5, {{0, 0, 0}, {1, 0.5, 0}, {2, 1.6, 0}, {3, 1.8, 0}, {4, 0.5, 0}, {5, 0, 0}},
                                        {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
    const auto touch_at = [&](double t, GDGVector& p, GDGVector& tangent, GDGVector& outward) {
        p = gdg_nurbs_point_at(quintic, t);
        tangent = GDGVectorNormalize(gdg_nurbs_tangent_at(quintic, t));
        outward = GDGVectorOrthogonal(tangent); // away from the bend
    };
    GDGVector p, d, n;
    touch_at(0.6, p, d, n);
    GDGLine tangent_line = GDGLineSet(GDGVectorSub(p, GDGVectorScale(d, 3)), GDGVectorScale(d, 6));
    GDGLine short_line = GDGLineSet(GDGVectorSub(p, GDGVectorScale(d, 3)), GDGVectorScale(d, 2.5));
    const double at_line = 0.6;
    touch_at(0.3, p, d, n);
    GDGArc outside = GDGArcSet(GDGVectorAdd(p, n), GDGXAxis, GDGZAxis, 1.0, 0.0, GDG_2PI);
    const double at_circle = 0.3;
    struct Case {
        const char* what;
        GDGObject object;
        std::vector<double> expected;
    } cases[] = {
        {"tangent line", line_object(tangent_line), {at_line}},
        {"tangent line ending before the touch", line_object(short_line), {}},
        {"circle touching from outside", GDGArcConstruct(&outside, nullptr), {at_circle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GDGParameterPointList out;
        EXPECT_EQ(GDGNurbsObjectPoints(quintic, c.object, out), !c.expected.empty());
        EXPECT_EQ(parameters(out).size(), c.expected.size());
        for (int32_t i = 0; i < out.count && i < static_cast<int32_t>(c.expected.size()); ++i) {
            EXPECT_NEAR(out.parameter(i), c.expected[static_cast<std::size_t>(i)], 1e-5);
            expect_near(out.points.items[i], gdg_nurbs_point_at(quintic, out.parameter(i)), 1e-9);
        }
    }
}

TEST_F(NurbsTest, HighDegreeCurvesListTheirTouchesWithCirclesOnEitherSide)
{
    // Random curves of degree 5 to 8 and circles touching them at t, on the
    // outer side of the bend (the span polylines miss them) or the inner one
    // (they cross them twice beside the touch): the touch is listed at t,
    // and no entry but it lies within 0.05 of the touching point.
    std::mt19937 random(555);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int wrong = 0;
    for (int n = 0; n < 200; ++n) {
        const int16_t degree = static_cast<int16_t>(5 + n % 4);
        const int count = degree + 1 + n % 5;
        std::vector<GDGVector> p;
        std::vector<double> knots(static_cast<std::size_t>(degree + 1), 0.0), w;
        for (int i = 0; i < count; ++i) {
            p.push_back({i + 0.3 * unit(random), 2 * unit(random) - 1, 0});
            w.push_back(n % 3 == 0 ? 0.5 + unit(random) : 1.0);
        }
        for (int i = 1; i < count - degree; ++i)
            knots.push_back(i);
        knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), count - degree);
        const GDGNurbs c = make_nurbs(degree, p, knots, w);
        double t = 0.0;
        do
            t = (0.05 + 0.9 * unit(random)) * c.get_end_parameter();
        while (std::fabs(c.curvature_at(t)) < 0.05);
        const GDGVector q = gdg_nurbs_point_at(c, t);
        const GDGVector normal = GDGVectorOrthogonal(GDGVectorNormalize(gdg_nurbs_tangent_at(c, t)));
        const double kappa = c.curvature_at(t), side = unit(random) < 0.5 ? -1.0 : 1.0;
        double r = 0.2 + 3 * unit(random);
        // On the inner side only a circle bent more than the curve touches it.
        if (side * kappa > 0 && r * std::fabs(kappa) > 0.9)
            r = 0.05 + 0.9 * unit(random) / std::fabs(kappa);
        GDGArc circle = GDGArcSet(GDGVectorAdd(q, GDGVectorScale(normal, side * r)), GDGXAxis, GDGZAxis, r, 0, GDG_2PI);
        GDGParameterPointList out;
        GDGNurbsObjectPoints(c, GDGArcConstruct(&circle, nullptr), out);
        int near = 0;
        bool at_t = false;
        for (int32_t i = 0; i < out.count; ++i) {
            near += GDGVectorLength(GDGVectorSub(out.points.items[i], q)) < 0.05 ? 1 : 0;
            at_t = at_t || std::fabs(out.parameter(i) - t) < 1e-5;
        }
        if ((!at_t || near != 1) && ++wrong <= 5)
            ADD_FAILURE() << "case " << n << " degree " << degree << ": " << near << " entries near the touch"
                          << (at_t ? "" : ", none at it");
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(NurbsTest, NurbsPairsCrossOnce)
{
    const NurbsObject up(make_nurbs(2, {{0, 0, 0}, {2, 1, 0}, {4, 4, 0}}, {0, 0, 0, 1, 1, 1}));
    const GDGNurbs across =
        make_nurbs(3, {{0, 3, 0}, {1, 2.5, 0}, {2, 1.8, 0}, {3, 1, 0}, {4, 0, 0}}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    GDGParameterPointList out;
    EXPECT_TRUE(GDGNurbsObjectPoints(across, up.object, out));
    ASSERT_EQ(out.count, 1);
    const GDGVector p = out.points.items[0];
    EXPECT_NEAR(GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(up.curve, up.curve.parameter_of_nearest_point(p)))),
                0.0, 0.02);

    // Crossing at a knot of the first curve, seen from two pairs of spans: once.
    const NurbsObject vertical(make_nurbs(1, {{2, -5, 0}, {2, 5, 0}}, {0, 0, 1, 1}));
    const GDGNurbs poly = make_nurbs(1, {{0, 0, 0}, {2, 0.5, 0}, {4, 0, 0}}, {0, 0, 1, 2, 2});
    GDGParameterPointList at_knot;
    GDGNurbsNurbsPoints(poly, vertical.object, at_knot);
    EXPECT_EQ(at_knot.count, 1);

    // A circle about a point of a straight curve: crossed twice, on the first polyline.
    GDGArc a = GDGArcSet({2, 2, 0}, GDGXAxis, GDGZAxis, 1.5, 0.0, GDG_2PI);
    const NurbsObject circle(GDGNurbs::GDGNurbs_object(GDGArcConstruct(&a, nullptr)));
    const GDGNurbs diagonal = make_nurbs(2, {{0, 0, 0}, {2, 2, 0}, {4, 4, 0}}, {0, 0, 0, 1, 1, 1});
    GDGVectorList approx{};
    EXPECT_TRUE(GDGNurbsNurbsPointsApprox(diagonal, circle.object, approx));
    ASSERT_EQ(approx.count, 2);
    for (int32_t i = 0; i < approx.count; ++i) {
        EXPECT_NEAR(approx.items[i].x, approx.items[i].y, 1e-9);
        EXPECT_NEAR(GDGVectorLength(GDGVectorSub(approx.items[i], {2, 2, 0})), 1.5, 0.1);
    }
    GDGVectorListClear(approx);
    GDGParameterPointList exact;
    EXPECT_TRUE(GDGNurbsNurbsPoints(diagonal, circle.object, exact));
    EXPECT_EQ(exact.count, 2);
}

TEST_F(NurbsTest, PolylinePoints)
{
    // A sharp bend: the point lies on the polyline, near the curve.
    const GDGNurbs bend = make_nurbs(2, {{0, 0, 0}, {1, 5, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1});
    GDGLine l = GDGLineSet({-1, 2.4, 0}, {5, 0, 0});
    GDGVectorList out{};
    EXPECT_TRUE(GDGNurbsObjectPointsApprox(bend, line_object(l), out));
    ASSERT_EQ(out.count, 2);
    for (int32_t i = 0; i < out.count; ++i) {
        EXPECT_NEAR(out.items[i].y, 2.4, 1e-9);
        EXPECT_TRUE(std::fabs(gdg_nurbs_point_at(bend, bend.parameter_of_nearest_point(out.items[i])).y - 2.4) < 0.02);
    }
    GDGVectorListClear(out);

    // A bounded line that ends before the crossing.
    GDGLine stub = GDGLineSet({-1, 2.4, 0}, {0.5, 0, 0});
    EXPECT_FALSE(GDGNurbsLinePointsApproxBounded(bend, line_object(stub), out));
    EXPECT_EQ(out.count, 0);

    // A straight curve touching a circle: a hit, but not a crossing.
    const GDGNurbs straight = make_nurbs(1, {{-3, 1, 0}, {3, 1, 0}}, {0, 0, 1, 1});
    GDGArc a = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, 0.0, GDG_2PI);
    const GDGObject circle = GDGArcConstruct(&a, nullptr);
    EXPECT_TRUE(GDGNurbsConicPointsApprox(straight, circle, out));
    EXPECT_EQ(out.count, 0);
    EXPECT_FALSE(GDGNurbsLinePointsApprox(straight, circle, out));
}

TEST_F(NurbsTest, AClosedQuinticCrossedAtItsSeamListsTheCrossingOnce)
{
    // Degree 5 goes through span polylines, which meet the seam at both
    // ends of the parameter range: a line and a circle through the seam, the
    // curve periodic or open with its last point on its first.
    for (const bool periodic : {true, false}) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 8; ++i) {
            const double angle = GDG_2PI * (i + 0.3) / 8, r = 2 + 0.3 * (i % 2);
            pts.push_back({r * std::cos(angle), r * std::sin(angle), 0});
        }
        // Periodic: the period and seven interior knots; open: clamped, the
        // first control point repeated at the end.
        std::vector<double> knots{8, 1, 2, 3, 4, 5, 6, 7};
        if (!periodic) {
            pts.push_back(pts.front());
            knots = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4};
        }
        const GDGNurbs closed = make_nurbs(5, pts, knots);
        ASSERT_EQ(closed.is_periodic(), periodic);
        ASSERT_GT(closed.get_span_count(), 3);
        const GDGVector seam = gdg_nurbs_point_at(closed, 0.0);
        ASSERT_LT(GDGVectorLength(GDGVectorSub(seam, gdg_nurbs_point_at(closed, closed.get_end_parameter()))), 1e-9);
        const GDGVector n = GDGVectorOrthogonal(GDGVectorNormalize(gdg_nurbs_tangent_at(closed, 0.0)));
        GDGLine l = GDGLineSet(GDGVectorSub(seam, GDGVectorScale(n, 0.5)), GDGVectorScale(n, 1.0));
        // A circle through the seam whose centre lies outside the curve.
        GDGArc a = GDGArcSet(GDGVectorAdd(seam, GDGVectorScale(n, 1.0)), GDGXAxis, GDGZAxis, 1.0, 0.0, GDG_2PI);
        const GDGObject objects[] = {line_object(l), GDGArcConstruct(&a, nullptr)};
        for (const GDGObject& o : objects) {
            GDGParameterPointList out;
            GDGNurbsObjectPointsBounded(closed, o, out);
            int at_seam = 0;
            for (int32_t i = 0; i < out.count; ++i)
                at_seam += GDGVectorLength(GDGVectorSub(out.points.items[i], seam)) < 1e-6 ? 1 : 0;
            EXPECT_EQ(at_seam, 1) << (periodic ? "periodic" : "open") << ", object type " << o.type;
        }
    }
}

// A closed quartic cut into as many pieces as it has poles, as the region
// operations cut a spline to ask whether it crosses itself. Where its
// parameter runs slowly, two pieces that follow each other meet beside
// their joint only within the tolerance: every point their intersection
// gives lies on both (a seed that did not settle was kept where the pieces
// lie apart), and the curve of the pieces has no point in common with
// itself (a point within the tolerance of a joint but a parameter step
// from it was taken for one). At the default precision, as the region
// operations run.
TEST_F(NurbsTest, PiecesOfASlowSplineMeetTheirNeighboursOnlyAtTheirJoints)
{
    gdg_set_default_precision();
    for (const auto& [seed, poles] : {std::pair{36, 14}, {129, 17}, {264, 12}, {356, 14}}) {
        const std::string what = "seed " + std::to_string(seed);
        Owned spline(closed_quartic(static_cast<uint64_t>(seed), poles, true));
        const double length = spline->length();
        GDGCurve pieces = NULLGDGCurve;
        for (int k = 0; k < poles; ++k) {
            GDGCurve p = spline->piece(length * k / poles, length * (k + 1) / poles);
            GDGCurveAppendCurve(&pieces, &p);
            GDGCurveDestruct(&p);
        }
        Owned cut(pieces);
        ASSERT_EQ(cut->count, static_cast<uint32_t>(poles)) << what;
        for (uint32_t i = 0; i < cut->count; ++i) {
            const GDGObject& a = cut->body->objects[i];
            const GDGObject& b = cut->body->objects[(i + 1) % cut->count];
            GDGIntersections list;
            GDGObjectIntersectBounded(&a, &b, &list);
            for (uint32_t k = 0; k < list.count; ++k)
                EXPECT_TRUE(GDGVectorEqual(GDGObjectPointAt[a.type](&a, list.params1[k]),
                                           GDGObjectPointAt[b.type](&b, list.params2[k])))
                    << what << ", pieces " << i << " and after, " << list.params1[k] << " " << list.params2[k];
        }
        GDGIntersectionList self;
        EXPECT_FALSE(cut->self_intersect(self)) << what;
        EXPECT_EQ(self.count, 0u) << what;
    }
}
