// Bernstein bounds of a polynomial Bezier span's distance from a point: the
// coefficients of a polynomial in Bernstein form bound its values on [0, 1]
// (its graph lies in their hull), so a screen can rule a span out before a
// root search or a parameter walk over it.

#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <cmath>

void gdg_bernstein_halves(const double* c, int m, double* left, double* right)
{
    double work[GDG_BERNSTEIN_MAX + 1];
    std::copy(c, c + m + 1, work);
    for (int level = 0; level <= m; ++level) {
        left[level] = work[0];
        right[m - level] = work[m - level];
        for (int k = 0; k < m - level; ++k)
            work[k] = 0.5 * (work[k] + work[k + 1]);
    }
}

bool gdg_bernstein_outside(const double* c, int m, double lo, double hi, int depth)
{
    const auto [mn, mx] = std::minmax_element(c, c + m + 1);
    if (*mn > lo || *mx < hi)
        return true;
    // An end coefficient is the polynomial's own value there: no halving helps.
    const bool ends_inside = !(c[0] > lo || c[0] < hi) || !(c[m] > lo || c[m] < hi);
    if (depth == 0 || ends_inside)
        return false;
    double left[GDG_BERNSTEIN_MAX + 1], right[GDG_BERNSTEIN_MAX + 1];
    gdg_bernstein_halves(c, m, left, right);
    // Each half on its own side is enough: the halves meet at one value.
    return gdg_bernstein_outside(left, m, lo, hi, depth - 1) && gdg_bernstein_outside(right, m, lo, hi, depth - 1);
}

int gdg_nurbs_span_offsets(const GDGHomVector* points, int p, const GDGVector& q, GDGVector* d)
{
    if (p < 1 || 2 * p > GDG_BERNSTEIN_MAX || !(points[0].w > 0.0))
        return 0;
    const double w0 = points[0].w;
    for (int j = 0; j <= p; ++j) {
        // Equal weights up to the rounding of the Bezier decomposition: the
        // span is a polynomial curve to far below the margins of the screens.
        if (!(std::fabs(points[j].w - w0) <= 1e-12 * w0))
            return 0;
        d[j] = GDGVectorSub(points[j].cartesian(), q);
    }
    return p;
}

void gdg_nurbs_span_distance_form(const GDGVector* d, int p, double radius, double* g)
{
    // The binomials of degree p once, not in the inner loop: the screens run on every span.
    double b[GDG_BERNSTEIN_MAX + 1];
    for (int i = 0; i <= p; ++i)
        b[i] = gdg_nurbs_binomial(p, i);
    for (int k = 0; k <= 2 * p; ++k) {
        double v = 0.0;
        for (int i = std::max(0, k - p); i <= std::min(p, k); ++i)
            v += b[i] * b[k - i] * GDGVectorDot(d[i], d[k - i]);
        g[k] = v / gdg_nurbs_binomial(2 * p, k) - radius * radius;
    }
}
