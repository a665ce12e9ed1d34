// The section integrals of a NURBS piece. A rational curve has no closed
// form for them: each span is split into a few parts and integrated with
// Gauss-Legendre rules on the curve's own point and derivative, which for
// the smooth integrands of Green's theorem is exact to rounding long before
// a polygon through sample points would be.

#include "section/section_frame.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Nodes and weights of the 8-point rule on [-1, 1] (symmetric halves).
constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                          0.9602898564975363};
constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                            0.1012285362903763};
constexpr int kPartsPerSpan = 8;

// Calls f(point, derivative, weight) at every node over the whole curve;
// sum f * weight is the integral over the parameter.
template <typename F>
void integrate(const GDGNurbs& curve, F&& f)
{
    if (!curve.is_consistent() || curve.get_point_count() < 2)
        return;
    const int32_t spans = curve.get_span_count();
    for (int32_t s = 0; s < spans; ++s) {
        double a = 0.0, b = 0.0;
        curve.get_span_range(s, a, b);
        if (!(b > a))
            continue;
        const double h = (b - a) / kPartsPerSpan;
        for (int part = 0; part < kPartsPerSpan; ++part) {
            const double mid = a + (part + 0.5) * h, half = h / 2;
            for (std::size_t k = 0; k < kNodes.size(); ++k)
                for (double sign : {-1.0, 1.0}) {
                    // Kept inside the span so that evaluation stays on its polynomial.
                    const double t = mid + sign * kNodes[k] * half;
                    GDGHomVector out[2];
                    curve.evaluate(t, out, true);
                    f(out[0].cartesian(), out[1].cartesian(), kWeights[k] * half);
                }
        }
    }
}

const GDGNurbs& curve_of(const GDGObject* o) { return *static_cast<const GDGNurbs*>(o->geometry); }

} // namespace

double section_nurbs_area(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    double a = 0.0;
    integrate(curve_of(o), [&](const GDGVector& p, const GDGVector& d, double w) {
        a += GDGVectorDot(GDGVectorCross(GDGVectorSub(p, q), d), n) * w;
    });
    return a / 2.0;
}

GDGVector section_nurbs_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    // The thin triangle (q, p, p + dp) has its centroid at q + 2/3 (p - q).
    GDGVector m = GDGNullVector;
    integrate(curve_of(o), [&](const GDGVector& p, const GDGVector& d, double w) {
        const GDGVector r = GDGVectorSub(p, q);
        m = GDGVectorAdd(m, GDGVectorScale(r, GDGVectorDot(GDGVectorCross(r, d), n) * w / 3.0));
    });
    return m;
}

GDGVector section_nurbs_wire_moment(const GDGObject* o, const GDGVector& q)
{
    GDGVector m = GDGNullVector;
    integrate(curve_of(o), [&](const GDGVector& p, const GDGVector& d, double w) {
        m = GDGVectorAdd(m, GDGVectorScale(GDGVectorSub(p, q), GDGVectorLength(d) * w));
    });
    return m;
}

void section_nurbs_second(const GDGObject* o, bool wire, double& yy, double& xx, double& xy)
{
    yy = xx = xy = 0.0;
    integrate(curve_of(o), [&](const GDGVector& p, const GDGVector& d, double w) {
        // Area mode: the thin triangle from the origin gives (x y' - y x') / 4
        // times the integrand at p; wire mode: the integrand times ds.
        const double k = wire ? GDGVectorLength(d) * w : (p.x * d.y - p.y * d.x) / 4.0 * w;
        yy += p.y * p.y * k;
        xx += p.x * p.x * k;
        xy += p.x * p.y * k;
    });
}

double section_nurbs_reach(const GDGObject* o, const GDGVector& q, const GDGVector& d)
{
    // The extremes of d . (p - q) lie at the ends or where d . p' changes
    // sign; samples in every span bracket those places and bisection settles
    // them, so the reach is that of the curve, not of its samples.
    const GDGNurbs& c = curve_of(o);
    const auto reach = [&](double t) { return std::fabs(GDGVectorDot(GDGVectorSub(gdg_nurbs_point_at(c, t), q), d)); };
    const auto slope = [&](double t) { return GDGVectorDot(gdg_nurbs_tangent_at(c, t), d); };
    double best = std::max(reach(0.0), reach(c.get_end_parameter()));
    constexpr int samples = 16;
    for (int32_t s = 0; s < c.get_span_count(); ++s) {
        double a = 0.0, b = 0.0;
        c.get_span_range(s, a, b);
        if (!(b > a))
            continue;
        double t0 = a, g0 = slope(a);
        for (int k = 1; k <= samples; ++k) {
            const double t1 = a + (b - a) * k / samples, g1 = slope(t1);
            if ((g0 < 0) != (g1 < 0)) {
                double lo = t0, hi = t1;
                const bool rising = g0 < 0;
                for (int i = 0; i < 60 && hi - lo > 1e-15 * (1.0 + std::fabs(hi)); ++i) {
                    const double m = (lo + hi) / 2;
                    ((slope(m) < 0) == rising ? lo : hi) = m;
                }
                best = std::max(best, reach((lo + hi) / 2));
            }
            t0 = t1;
            g0 = g1;
        }
    }
    return best;
}
