// The parameter at an arc length: the span by the span lengths, then
// dt/ds = 1/|Q'(t)| integrated inside it by Runge-Kutta-Fehlberg 4(5) with
// adaptive steps.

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

    const double eps = gdg_length_tolerance;
    double a = 0.0, b = 0.0;
    get_span_range(span, a, b);
    const double L_end = L <= eps ? length() : L;
    double t = a;
    double sigma = L_prev;
    const double h_max = (L_end - L_prev) / 10.0;
    const double h_min = h_max / 1000.0;
    const double h0 = std::min(h_max, s - L_prev);
    double h = h_max;
    if (gdg_is_equal_prec(s - L_prev, 0.0, gdg_length_precision))
        return a;
    gdg_nurbs_search_state.curve = this;

    bool last = false, retry = false;
    double k1 = 0.0;
    bool k1_ok = true;
    for (int count = 0; count <= 10000;) {
        if (!retry) {
            h = std::min(h0, h);
            if (std::fabs(s - sigma) <= h) {
                last = true;
                h = s - sigma;
            }
            k1_ok = gdg_nurbs_inverse_speed(t, k1);
            ++count;
        }
        double k2 = 0, k3 = 0, k4 = 0, k5 = 0, k6 = 0;
        bool ok = k1_ok;
        ok = ok && gdg_nurbs_inverse_speed(t + h * k1 / 4.0, k2);
        ok = ok && gdg_nurbs_inverse_speed(t + h * (3.0 * k1 / 32.0 + 9.0 * k2 / 32.0), k3);
        ok = ok && gdg_nurbs_inverse_speed(t + h * (1932.0 * k1 - 7200.0 * k2 + 7296.0 * k3) / 2197.0, k4);
        ok = ok && gdg_nurbs_inverse_speed(
                       t + h * (439.0 * k1 / 216.0 - 8.0 * k2 + 3680.0 * k3 / 513.0 - 845.0 * k4 / 4104.0), k5);
        ok = ok && gdg_nurbs_inverse_speed(t + h * (-8.0 * k1 / 27.0 + 2.0 * k2 - 3544.0 * k3 / 2565.0 +
                                                    1859.0 * k4 / 4104.0 - 11.0 * k5 / 40.0),
                                           k6);
        if (!ok) {
            // Zero speed (a cusp, coincident control points): creep on.
            sigma += h_min;
            t += (b - a) * h_min / h_max / 10.0;
            if (last)
                break;
            retry = false;
            ++count;
            continue;
        }
        const double t4 = t + h * (25.0 * k1 / 216.0 + 1408.0 * k3 / 2565.0 + 2197.0 * k4 / 4104.0 - k5 / 5.0);
        const double E = k1 / 360.0 - 128.0 * k3 / 4275.0 - 2197.0 * k4 / 75240.0 + k5 / 50.0 + 2.0 * k6 / 55.0;
        double r = std::fabs(E) / eps;
        if (r <= 1.0) {
            sigma += h;
            t = t4;
            if (last)
                break;
            r = std::max(r, 0.00065336);
        }
        r = std::min(r, 4096.0);
        h = 0.8 * h / std::pow(r, 0.25);
        retry = r > 1.0;
        if (retry)
            last = false;
        ++count;
    }
    return t;
}
