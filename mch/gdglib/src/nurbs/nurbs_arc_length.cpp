// The parameter at an arc length: the span by the span lengths, then the
// length inside it inverted.

#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <cmath>

bool gdg_nurbs_inverse_speed(double t, double& out)
{
    const GDGNurbs* c = gdg_nurbs_search_state.curve;
    const double v = c ? GDGVectorLength(gdg_nurbs_tangent_at(*c, t)) : 0.0;
    if (gdg_is_equal_prec(v, 0.0, gdg_length_precision)) {
        out = gdg_length_tolerance;
        return false;
    }
    out = 1.0 / v;
    return true;
}

double GDGNurbs::parameter_at_length(double s) const
{
    if (s <= 0.0)
        return get_knot(0);
    const int32_t S = get_span_count();
    double L = 0.0, L_prev = 0.0;
    int32_t span = -1;
    for (int32_t j = 0; j < S; ++j) {
        L_prev = L;
        L += span_length(j);
        if (L > s) {
            span = j;
            break;
        }
    }
    if (span < 0)
        return get_end_parameter();

    // The length from the span's start, inverted by Newton's method on the
    // quadrature, kept inside a shrinking bracket. Stepping along dt/ds
    // loses its way where the speed nearly vanishes or the weights are extreme.
    const double eps = gdg_length_tolerance;
    double a = 0.0, b = 0.0;
    get_span_range(span, a, b);
    const double target = s - L_prev;
    if (gdg_is_equal_prec(target, 0.0, gdg_length_precision))
        return a;
    double lo = a, hi = b;
    double t = a + (b - a) * target / (L - L_prev);
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double r = gdg_nurbs_span_length_between(*this, span, a, t) - target;
        if (std::fabs(r) < eps / 10.0)
            break;
        if (r < 0.0)
            lo = t;
        else
            hi = t;
        const double v = GDGVectorLength(gdg_nurbs_tangent_at(*this, t));
        double next = v > 0.0 ? t - r / v : (lo + hi) / 2.0;
        if (!(next > lo && next < hi))
            next = (lo + hi) / 2.0;
        if (next == t || hi - lo <= 1e-15 * (1.0 + std::fabs(b)))
            break;
        t = next;
    }
    return t;
}
