// Randomised comparison of the NURBS pair intersection with the earlier way
// of seeding it (spans cut by knot insertion, every crossing started from
// the nearest point of the second curve): crossing waves, lines and circles
// across them, tangent and nearly tangent ones, crossings at knots and at
// the ends. Both must give the same points, kinds and parameters up to
// rounding. And the spans of one decomposition against the cut ones.

#include "nurbs_test_support.h"

#include "gdglib/gdg_intersections.h"
#include "nurbs/nurbs_internal.h"
#include "nurbs/nurbs_intersect_core.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A wave: an interpolant of degree 2 or 3 through jittered samples of a
// sine, or of degree 4 and 5 a rational B-spline over such points.
GDGNurbs wave(std::mt19937& rng, int16_t degree, int n, double dx, double dy, double amplitude)
{
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::vector<GDGVector> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({dx + 0.5 * i + 0.1 * jitter(rng), dy + amplitude * std::sin(0.7 * i + jitter(rng)), 0.0});
    if (degree <= 3)
        return GDGNurbs::GDGNurbs_interpolating(degree, pts, GDG_END_BESSEL, GDG_END_BESSEL);
    std::vector<double> knots(static_cast<std::size_t>(degree + 1), 0.0), weights;
    for (int i = 1; i < n - degree; ++i)
        knots.push_back(0.6 * i);
    knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), 0.6 * (n - degree));
    for (int i = 0; i < n; ++i)
        weights.push_back(1.0 + jitter(rng));
    return make_nurbs(degree, pts, knots, weights);
}

GDGNurbs arc_curve(const GDGVector& centre, double radius, double start, double sweep)
{
    GDGArc arc = GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, start, sweep);
    return GDGNurbs::GDGNurbs_object(GDGArcConstruct(&arc, nullptr));
}

GDGNurbs line_curve(const GDGVector& from, const GDGVector& to)
{
    return make_nurbs(2, {from, GDGVectorScale(GDGVectorAdd(from, to), 0.5), to}, {0, 0, 0, 1, 1, 1});
}

// Empty when both ways agree, else what differs.
std::string difference(const GDGNurbs& a, const GDGNurbs& b)
{
    const GDGObject oa = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&a));
    const GDGObject ob = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&b));
    GDGIntersections fast, old;
    const bool found = GDGObjectPairIntersectInPlane(&oa, &ob, &fast);
    const bool found_old = gdg_nurbs_pair_intersect_reference(&oa, &ob, &old);
    if (found != found_old || fast.coincident != old.coincident || fast.count != old.count)
        return "found " + std::to_string(fast.count) + " against " + std::to_string(old.count);
    const double scale_a = 1.0 + a.get_end_parameter(), scale_b = 1.0 + b.get_end_parameter();
    for (uint32_t i = 0; i < fast.count; ++i) {
        if (fast.kinds[i] != old.kinds[i])
            return "kind " + std::to_string(fast.kinds[i]) + " against " + std::to_string(old.kinds[i]);
        if (std::fabs(fast.params1[i] - old.params1[i]) > 1e-11 * scale_a ||
            std::fabs(fast.params2[i] - old.params2[i]) > 1e-11 * scale_b)
        {
            char text[120];
            std::snprintf(text, sizeof text, "parameters %.17g, %.17g against %.17g, %.17g", fast.params1[i],
                          fast.params2[i], old.params1[i], old.params2[i]);
            return text;
        }
    }
    return {};
}

} // namespace

TEST_F(NurbsTest, PairIntersectionAgreesWithTheNearestPointSeeding)
{
    std::mt19937 rng(16);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0, with_points = 0, shallow = 0;
    const auto check = [&](const GDGNurbs& a, const GDGNurbs& b, const std::string& what) {
        const std::string d = difference(a, b);
        EXPECT_TRUE(d.empty()) << what << ": " << d;
        GDGIntersections list;
        const GDGObject oa = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&a));
        const GDGObject ob = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&b));
        with_points += GDGObjectPairIntersectInPlane(&oa, &ob, &list) && list.count > 0;
        for (uint32_t i = 0; i < list.count; ++i) {
            const GDGVector ta = GDGVectorNormalize(gdg_nurbs_tangent_at(a, list.params1[i]));
            const GDGVector tb = GDGVectorNormalize(gdg_nurbs_tangent_at(b, list.params2[i]));
            shallow += GDGVectorLength(GDGVectorCross(ta, tb)) < 1e-3;
        }
        ++compared;
    };
    for (int trial = 0; trial < 60; ++trial) {
        const std::string at = " (trial " + std::to_string(trial) + ")";
        const int16_t degree = static_cast<int16_t>(2 + trial % 4);
        const GDGNurbs w1 = wave(rng, degree, 8 + trial % 9, 0.0, 0.0, 0.5 + unit(rng));
        // Crossing waves of other phases and scales.
        check(w1, wave(rng, 3, 6 + trial % 7, 0.3 * unit(rng), 0.2 * unit(rng), -0.4 - unit(rng)), "waves" + at);
        // A straight curve through the wave, and one resting on its highest sample.
        const double T = w1.get_end_parameter();
        double top_t = 0.0, top_y = -1e300;
        for (int k = 0; k <= 400; ++k) {
            const GDGVector p = gdg_nurbs_point_at(w1, T * k / 400);
            if (p.y > top_y) {
                top_y = p.y;
                top_t = T * k / 400;
            }
        }
        const GDGVector top = gdg_nurbs_point_at(w1, top_t);
        check(w1, line_curve({-1, 0.1 * unit(rng), 0}, {12, -0.1 * unit(rng), 0}), "line across" + at);
        const GDGVector along = GDGVectorNormalize(gdg_nurbs_tangent_at(w1, top_t));
        check(w1, line_curve(GDGVectorSub(top, GDGVectorScale(along, 2)), GDGVectorAdd(top, GDGVectorScale(along, 2))),
              "tangent line" + at);
        // Nearly tangent: the tangent line moved a little into the bend, so
        // that it cuts it twice at a small angle.
        const GDGVector normal{along.y, -along.x, 0.0};
        const GDGVector low = GDGVectorAdd(top, GDGVectorScale(normal, 0.02 + 0.04 * unit(rng)));
        check(w1, line_curve(GDGVectorSub(low, GDGVectorScale(along, 2)), GDGVectorAdd(low, GDGVectorScale(along, 2))),
              "nearly tangent line" + at);
        // Tangent at a knot, where the polylines meet at a vertex.
        const double tk = w1.get_knot(1 + trial % (w1.get_span_count() - 1));
        const GDGVector pk = gdg_nurbs_point_at(w1, tk), dk = GDGVectorNormalize(gdg_nurbs_tangent_at(w1, tk));
        check(w1, line_curve(GDGVectorSub(pk, GDGVectorScale(dk, 0.7)), GDGVectorAdd(pk, GDGVectorScale(dk, 0.9))),
              "tangent at a knot" + at);
        // A circle resting on the top, one cutting it, one through a knot, a closed one around an end.
        const double r = 0.5 + unit(rng);
        check(w1, arc_curve({top.x, top.y + r, 0}, r, 0.0, GDG_2PI), "touching circle" + at);
        check(w1, arc_curve({top.x, top.y + 0.9 * r, 0}, r, 0.3, 5.0), "cutting arc" + at);
        check(w1, line_curve(GDGVectorAdd(pk, {-1, -1.5, 0}), GDGVectorAdd(pk, {1, 1.5, 0})), "through a knot" + at);
        check(w1, arc_curve(gdg_nurbs_point_at(w1, 0.0), 0.3 + 0.5 * unit(rng), 0.0, GDG_2PI), "around the start" + at);
        // Ending on the wave: a line from a curve point outwards.
        const GDGVector on = gdg_nurbs_point_at(w1, T * unit(rng));
        check(w1, line_curve(on, GDGVectorAdd(on, {0.3, 2.0, 0})), "ending on it" + at);
    }
    // Most cases meet, some at a touch: the comparison is of points, not of empty lists.
    EXPECT_GT(with_points, compared / 2);
    EXPECT_GT(shallow, 10);
}

// The spans of one decomposition against the cut of each span by knot
// insertion: the same points up to rounding, and for a curve already in
// Bezier form the very same points, so that the intersections with lines
// and conics, which take them from a curve in Bezier form, stay as they were.
TEST_F(NurbsTest, DecomposedSpansAreTheCutSpans)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        const int16_t degree = static_cast<int16_t>(2 + trial % 4);
        const GDGNurbs c = wave(rng, degree, 7 + trial % 6, 0.0, 0.0, 1.0);
        GDGNurbs bezier = c;
        bezier.to_bezier_form();
        // Decomposed again it keeps its points: its working copy is a plain copy.
        GDGNurbs again = bezier;
        again.to_bezier_form();
        ASSERT_EQ(again.points().size(), bezier.points().size());
        for (std::size_t k = 0; k < again.points().size(); ++k) {
            EXPECT_EQ(again.points()[k].x, bezier.points()[k].x);
            EXPECT_EQ(again.points()[k].y, bezier.points()[k].y);
            EXPECT_EQ(again.points()[k].w, bezier.points()[k].w);
        }
        for (const GDGNurbs* curve : {&c, static_cast<const GDGNurbs*>(&bezier)}) {
            const std::vector<GDGNurbs> spans = gdg_nurbs_bezier_spans(*curve);
            ASSERT_EQ(static_cast<int32_t>(spans.size()), curve->get_span_count());
            for (int32_t i = 0; i < curve->get_span_count(); ++i) {
                const GDGNurbs cut = GDGNurbs::GDGNurbs_segment(*curve, curve->get_knot(i), curve->get_knot(i + 1));
                const GDGNurbs& span = spans[static_cast<std::size_t>(i)];
                ASSERT_EQ(span.knots().size(), cut.knots().size());
                ASSERT_EQ(span.points().size(), cut.points().size());
                for (std::size_t k = 0; k < cut.knots().size(); ++k) {
                    EXPECT_EQ(span.knots()[k].value, cut.knots()[k].value);
                    EXPECT_EQ(span.knots()[k].multiplicity, cut.knots()[k].multiplicity);
                }
                const double exact = curve == &bezier ? 0.0 : 1e-12;
                for (std::size_t k = 0; k < cut.points().size(); ++k) {
                    const GDGHomVector& a = span.points()[k];
                    const GDGHomVector& b = cut.points()[k];
                    EXPECT_NEAR(a.x, b.x, exact) << "trial " << trial << " span " << i;
                    EXPECT_NEAR(a.y, b.y, exact);
                    EXPECT_NEAR(a.w, b.w, exact);
                }
            }
        }
    }
}

// The intersection frame moves the curve's kept Bezier form: its points are
// those of the moved curve decomposed anew, to rounding, for a circle and an
// ellipse turned against the axes, on polynomial and rational curves; and
// the crossings found in it are the same.
TEST_F(NurbsTest, IntersectionFrameFromTheKeptBezierFormIsTheMovedCurve)
{
    std::mt19937 rng(29);
    const GDGVector c{1.3, -0.4, 0.0}, f0 = GDGVectorNormalize({1.0, 0.6, 0.0});
    const GDGVector f1{-f0.y, f0.x, 0.0};
    GDGArc arc = GDGArcSet(c, GDGXAxis, GDGZAxis, 1.1, 0.0, GDG_2PI);
    GDGElliptic ellipse = GDGEllipticSet(c, f0, GDGZAxis, 2.0, 0.7, 0.0, GDG_2PI);
    const GDGObject objects[2] = {gdg_object_of_arc(&arc), gdg_object_of_elliptic(&ellipse)};
    for (int trial = 0; trial < 8; ++trial) {
        const GDGNurbs curve = wave(rng, static_cast<int16_t>(2 + trial % 4), 9 + trial, -1.0, -0.3, 1.2);
        for (int k = 0; k < 2; ++k) {
            const auto moved = [&](const GDGVector& p) {
                const GDGVector d = GDGVectorSub(p, c);
                return k == 0 ? d : GDGVector{GDGVectorDot(d, f0), GDGVectorDot(d, f1), 0.0};
            };
            GDGNurbs anew = curve;
            for (int32_t i = 0; i < anew.get_point_count(); ++i)
                anew.set_control_point(i, moved(gdg_nurbs_control_point(curve, i)));
            anew.to_bezier_form();
            GDGNurbsIntersectFrame f;
            gdg_nurbs_intersect_prepare(f, curve, objects[k]);
            ASSERT_EQ(f.M.get_point_count(), anew.get_point_count()) << trial;
            ASSERT_EQ(f.M.get_knot_count(), anew.get_knot_count()) << trial;
            for (int32_t i = 0; i < f.M.get_knot_count(); ++i) {
                EXPECT_EQ(f.M.get_knot(i), anew.get_knot(i));
                EXPECT_EQ(f.M.get_multiplicity(i), anew.get_multiplicity(i));
            }
            for (int32_t i = 0; i < f.M.get_point_count(); ++i) {
                const GDGHomVector& a = f.M.points()[static_cast<std::size_t>(i)];
                const GDGHomVector& b = anew.points()[static_cast<std::size_t>(i)];
                EXPECT_NEAR(a.w, b.w, 1e-13);
                expect_near(a.cartesian(), b.cartesian(), 1e-12);
            }
            GDGNurbsIntersectFrame g;
            gdg_nurbs_intersect_prepare(g, curve, objects[k]);
            g.M = anew;
            const std::vector<double> from_kept = gdg_nurbs_intersect_crossings(curve, f);
            const std::vector<double> from_anew = gdg_nurbs_intersect_crossings(curve, g);
            EXPECT_FALSE(from_kept.empty()) << trial;
            ASSERT_EQ(from_kept.size(), from_anew.size()) << trial;
            for (std::size_t i = 0; i < from_kept.size(); ++i)
                EXPECT_NEAR(from_kept[i], from_anew[i], 1e-9) << trial;
        }
    }
}

// Spans whose control points keep off a circle are not solved: the crossings
// must be those of solving every span, bit for bit. Circles across the
// curve, tangent to it, a hair inside or outside a tangency, around a knot
// and far larger than the curve.
TEST_F(NurbsTest, CircleScreenKeepsEveryCrossing)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int with_crossings = 0, compared = 0;
    for (int trial = 0; trial < 50; ++trial) {
        const int16_t degree = static_cast<int16_t>(2 + trial % 2);
        const GDGNurbs c = wave(rng, degree, 8 + trial % 9, 0.0, 0.0, 0.5 + unit(rng));
        const double T = c.get_end_parameter();
        std::vector<std::pair<GDGVector, double>> circles;
        circles.push_back({{0.5 * T * unit(rng), 0.3 * unit(rng), 0.0}, 0.5 + 2.0 * unit(rng)});
        circles.push_back({{2.0, 0.0, 0.0}, 40.0});
        for (const double off : {0.0, 1e-7, -1e-7, 1e-4, -1e-4, 2e-3}) {
            const double t = T * unit(rng);
            const GDGVector p = gdg_nurbs_point_at(c, t);
            const GDGVector d = GDGVectorNormalize(gdg_nurbs_tangent_at(c, t));
            const double r = 0.2 + unit(rng);
            // On either side: resting on the curve, and holding it from inside a bend.
            circles.push_back({GDGVectorAdd(p, GDGVectorScale({-d.y, d.x, 0.0}, r + off)), r});
            circles.push_back({GDGVectorAdd(p, GDGVectorScale({d.y, -d.x, 0.0}, r + off)), r});
            const double k = c.curvature_at(t);
            if (std::fabs(k) > 0.05)
                circles.push_back({GDGVectorAdd(p, GDGVectorScale({-d.y, d.x, 0.0}, 0.5 / k)), 0.5 / std::fabs(k) + off});
        }
        const GDGVector knot = gdg_nurbs_point_at(c, c.get_knot(1 + trial % (c.get_span_count() - 1)));
        circles.push_back({knot, 0.05 + 0.3 * unit(rng)});
        // Through a knot, where one span ends on the circle and the next starts on it.
        for (int k = 0; k < 3; ++k) {
            const double angle = GDG_2PI * unit(rng), r = 0.3 + unit(rng);
            circles.push_back({GDGVectorAdd(knot, {r * std::cos(angle), r * std::sin(angle), 0.0}), r});
        }
        for (const auto& [centre, radius] : circles) {
            GDGArc arc = GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, 0.0, GDG_2PI);
            const GDGObject circle = gdg_object_of_arc(&arc);
            GDGNurbsIntersectFrame f;
            gdg_nurbs_intersect_prepare(f, c, circle);
            const std::vector<double> screened = gdg_nurbs_intersect_crossings(c, f);
            const std::vector<double> every = gdg_nurbs_intersect_crossings(c, f, false);
            EXPECT_EQ(screened, every) << "trial " << trial << " radius " << radius;
            with_crossings += !every.empty();
            ++compared;
        }
    }
    EXPECT_GT(with_crossings, compared / 2);
}
