// The searches for crossings and touching points of a NURBS with a line, a
// circle or an ellipse skip the spans that the Bernstein screens rule out: on random
// waves (polynomial and rational, degree 2 to 5) against lines, circles and
// ellipses tangent to them, a hair off a tangency on either side, crossing them and
// passing a knot, the parameters must be those of solving and walking every
// span, bit for bit.

#include "nurbs_test_support.h"

#include "gdglib/gdg_constants.h"
#include "nurbs/nurbs_intersect_core.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

GDGNurbs random_wave(std::mt19937& rng, int16_t degree, int n, double amplitude)
{
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::vector<GDGVector> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({0.5 * i + 0.1 * jitter(rng), amplitude * std::sin(0.7 * i + jitter(rng)), 0.0});
    if (degree <= 3)
        return GDGNurbs::GDGNurbs_interpolating(degree, pts, GDG_END_BESSEL, GDG_END_BESSEL);
    std::vector<double> knots(static_cast<std::size_t>(degree + 1), 0.0), weights;
    for (int i = 1; i < n - degree; ++i)
        knots.push_back(0.6 * i);
    knots.insert(knots.end(), static_cast<std::size_t>(degree + 1), 0.6 * (n - degree));
    for (int i = 0; i < n; ++i)
        weights.push_back(degree == 4 ? 1.0 : 1.0 + jitter(rng));
    return make_nurbs(degree, pts, knots, weights);
}

// An ellipse of radii a, b whose point at eccentric angle theta lies at p,
// shifted by `off` along n, the unit normal there, which it shares.
GDGElliptic ellipse_touching(const GDGVector& p, const GDGVector& n, double off, double a, double b, double theta)
{
    const GDGVector local{a * std::cos(theta), b * std::sin(theta), 0.0};
    const double phi = std::atan2(n.y, n.x) - std::atan2(std::sin(theta) / b, std::cos(theta) / a);
    const GDGVector axis{std::cos(phi), std::sin(phi), 0.0}, across{-std::sin(phi), std::cos(phi), 0.0};
    const GDGVector at = GDGVectorAdd(GDGVectorScale(axis, local.x), GDGVectorScale(across, local.y));
    const GDGVector centre = GDGVectorSub(GDGVectorAdd(p, GDGVectorScale(n, off)), at);
    return GDGEllipticSet(centre, axis, GDGZAxis, a, b, 0.0, GDG_2PI);
}

} // namespace

TEST_F(NurbsTest, SpanScreensKeepEveryCrossingAndTouchingPoint)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0, with_touches = 0, with_crossings = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const int16_t degree = static_cast<int16_t>(2 + trial % 4);
        const GDGNurbs c = random_wave(rng, degree, 8 + trial % 7, 0.4 + unit(rng));
        const double T = c.get_end_parameter();
        std::vector<GDGLine> lines;
        std::vector<GDGElliptic> ellipses;
        std::vector<GDGArc> circles;
        for (const double off : {0.0, 3e-7, -3e-7, 2e-6, -2e-6, 1e-4, -1e-4, 2e-3}) {
            const double t = T * (0.02 + 0.96 * unit(rng));
            const GDGVector p = gdg_nurbs_point_at(c, t);
            const GDGVector d = GDGVectorNormalize(gdg_nurbs_tangent_at(c, t));
            const GDGVector n{-d.y, d.x, 0.0};
            lines.push_back(GDGLineSet(GDGVectorAdd(GDGVectorSub(p, GDGVectorScale(d, 20.0)), GDGVectorScale(n, off)),
                                       GDGVectorScale(d, 40.0)));
            const double a = 0.2 + 2.0 * unit(rng), b = 0.1 + unit(rng), theta = GDG_2PI * unit(rng);
            // Resting on either side of the curve.
            ellipses.push_back(ellipse_touching(p, n, off, a, b, theta));
            ellipses.push_back(ellipse_touching(p, GDGVectorScale(n, -1.0), off, a, b, theta));
            const double r = 0.2 + unit(rng);
            for (const double side : {1.0, -1.0})
                circles.push_back(
                    GDGArcSet(GDGVectorAdd(p, GDGVectorScale(n, side * (r + off))), GDGXAxis, GDGZAxis, r, 0.0, GDG_2PI));
        }
        // Across the curve, and through a knot.
        const GDGVector knot = gdg_nurbs_point_at(c, c.get_knot(1 + trial % (c.get_span_count() - 1)));
        const double angle = GDG_PI * unit(rng);
        lines.push_back(GDGLineSet(GDGVectorSub(knot, {10 * std::cos(angle), 10 * std::sin(angle), 0.0}),
                                   {20 * std::cos(angle), 20 * std::sin(angle), 0.0}));
        ellipses.push_back(
            GDGEllipticSet(knot, GDGXAxis, GDGZAxis, 0.3 + unit(rng), 0.2 + 0.5 * unit(rng), 0.0, GDG_2PI));
        // About a point of the curve, whose spans there hold the centre.
        const GDGVector on_curve = gdg_nurbs_point_at(c, T * unit(rng));
        circles.push_back(GDGArcSet(on_curve, GDGXAxis, GDGZAxis, 0.1 + unit(rng), 0.0, GDG_2PI));
        ellipses.push_back(GDGEllipticSet({0.25 * T, 0.0, 0.0}, GDGXAxis, GDGZAxis, 0.3 * T + 1.0, 0.8, 0.0, GDG_2PI));
        std::vector<GDGObject> objects;
        for (GDGLine& l : lines)
            objects.push_back(gdg_object_of_line(&l));
        for (GDGElliptic& e : ellipses)
            objects.push_back(gdg_object_of_elliptic(&e));
        for (GDGArc& a : circles)
            objects.push_back(gdg_object_of_arc(&a));
        for (const GDGObject& o : objects) {
            GDGNurbsIntersectFrame f;
            gdg_nurbs_intersect_prepare(f, c, o);
            const std::vector<double> screened = gdg_nurbs_touching_candidates(f);
            const std::vector<double> every = gdg_nurbs_touching_candidates(f, false);
            EXPECT_EQ(screened, every) << "trial " << trial << " degree " << degree
                                       << " object type " << o.type;
            const std::vector<double> crossings = gdg_nurbs_intersect_crossings(c, f);
            EXPECT_EQ(crossings, gdg_nurbs_intersect_crossings(c, f, false))
                << "trial " << trial << " degree " << degree;
            with_crossings += !crossings.empty();
            with_touches += !every.empty();
            ++compared;
        }
    }
    // Most of the tangent operands are touched: the comparison is not of empty lists.
    EXPECT_GT(with_touches, compared / 4);
    EXPECT_GT(with_crossings, compared / 4);
}
