// Real roots of polynomials up to degree four.

#include "v3_geo/g2d_intersect.h"

#include "v3_geo/g2d_predicates.h"

#include <cmath>

namespace {

bool finite(double a, double b, double c = 0.0, double d = 0.0, double e = 0.0)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e);
}

// Coefficients near the double range overflow on the way: such roots are
// refused rather than handed out as infinities.
void refuse_unless_finite(int* count, const double* const* roots)
{
    // One root that is not finite discards the whole set. Only the first count entries are read,
    // since the solvers leave the others unwritten.
    for (int i = 0; i < *count; ++i) {
        if (!std::isfinite(*roots[i])) {
            *count = 0;
            return;
        }
    }
}

} // namespace

void g2d_solve_quadratic(double a, double b, double c, int* count, double* x1, double* x2)
{
    *count = 0;
    if (!finite(a, b, c)) {
        return;
    }
    // Dividing by a vanishing a would blow up, so the equation is treated as linear with at most
    // one root.
    if (std::fabs(a) < G2D_EPS) {
        int ok = 0;
        g2d_solve_linear(b, c, &ok, x1);
        *count = ok;
    } else {
        const double disc = b * b - 4.0 * a * c;
        const double m = b / (-2.0 * a);
        if (disc > G2D_EPS) {
            const double w = std::sqrt(disc) / (2.0 * a);
            *count = 2;
            *x1 = m + w;
            *x2 = m - w;
        } else if (std::fabs(disc) <= G2D_EPS) {
            *count = 1;
            *x1 = m;
        }
    }
    const double* const roots[] = {x1, x2};
    refuse_unless_finite(count, roots);
}

double g2d_cube_root(double x)
{
    if (x >= -G2D_EPS && x < G2D_EPS) {
        return 0.0;
    }
    // The sign is split off because pow of a negative base with a fractional exponent is NaN; -8
    // gives -2.
    const double sign = x < 0.0 ? -1.0 : 1.0;
    const double m = std::fabs(x) - 1.0;
    if (m >= -G2D_EPS && m < G2D_EPS) {
        return sign;
    }
    return sign * std::pow(std::fabs(x), 0.3333333333333333);
}

void g2d_solve_cubic(double a3, double a2, double a1, double a0, int* count, double* x1, double* x2, double* x3)
{
    *count = 0;
    if (!finite(a3, a2, a1, a0)) {
        return;
    }
    if (std::fabs(a3) < G2D_EPS) {
        g2d_solve_quadratic(a2, a1, a0, count, x1, x2);
        return;
    }
    const double b = a2 / a3;
    const double c = a1 / a3;
    const double d = a0 / a3;
    // Substituting x = z - b/3 removes the square term and leaves z^3 + p*z + q = 0. The sign of
    // disc then decides the number of real roots, and s shifts each z back to x.
    const double p = c - b * b / 3.0;
    const double q = 2.0 * b * b * b / 27.0 - b * c / 3.0 + d;
    const double disc = q * q / 4.0 + (p / 3.0) * (p / 3.0) * (p / 3.0);
    const double s = -b / 3.0;
    if (disc > G2D_EPS) {
        const double w = std::sqrt(disc);
        *count = 1;
        *x1 = g2d_cube_root(-q / 2.0 + w) + g2d_cube_root(-q / 2.0 - w) + s;
    } else if (std::fabs(disc) <= G2D_EPS) {
        if (q >= -G2D_EPS && q < G2D_EPS) {
            *count = 1;
            *x1 = s;
        } else {
            // A simple root and a double one, reported once. For x^3 - 3x + 2, q is 2 and u is 1,
            // so the roots are -2 and 1.
            const double u = g2d_cube_root(q / 2.0);
            *count = 2;
            *x1 = s - 2.0 * u;
            *x2 = s + u;
        }
    } else if (disc < -G2D_EPS) {
        const double e = std::fabs(p) / 3.0;
        double l = (q / 2.0) / std::sqrt(e * e * e);
        // Rounding can carry the cosine just past 1.
        l = std::fmax(-1.0, std::fmin(1.0, l));
        // Yields the arc cosine of l, from 0 to pi because the second component is not negative.
        // For x^3 - 7x + 6, l is about 0.842 and phi about 0.570, and the three cosines lead to
        // -3, 2 and 1.
        const double phi = g2d_angle_of_vector(l, std::sqrt(1.0 - l * l));
        const double w = -2.0 * std::sqrt(e);
        const double t = phi / 3.0;
        *count = 3;
        *x1 = s + w * std::cos(t);
        *x2 = s + w * std::cos(t + 2.0943951023931953);
        *x3 = s + w * std::cos(2.0943951023931953 - t);
    }
    const double* const roots[] = {x1, x2, x3};
    refuse_unless_finite(count, roots);
}

void g2d_solve_quartic(double a4, double a3, double a2, double a1, double a0, int* count, double* x1, double* x2,
                       double* x3, double* x4)
{
    *count = 0;
    if (!finite(a4, a3, a2, a1, a0)) {
        return;
    }
    if (std::fabs(a4) < G2D_EPS) {
        g2d_solve_cubic(a3, a2, a1, a0, count, x1, x2, x3);
        return;
    }
    const double t = a3 / a4;
    const double o = a2 / a4;
    const double r = a1 / a4;
    const double m = a0 / a4;
    int resolvent_count = 0;
    double y[3] = {0.0, 0.0, 0.0};
    // The resolvent cubic: each real root y of it can split the quartic into two quadratics. For
    // x^4 - 5x^2 + 4 its roots are 4, -4 and -5.
    g2d_solve_cubic(1.0, -o, r * t - 4.0 * m, 4.0 * o * m - t * t * m - r * r, &resolvent_count, &y[0], &y[1], &y[2]);
    double* const out[] = {x1, x2, x3, x4};
    for (int i = 0; i < resolvent_count; ++i) {
        double a = t * t / 4.0 + y[i] - o;
        double b = y[i] * y[i] / 4.0 - m;
        // Values within G2D_EPS of zero are set to zero, so that a slightly negative one from
        // rounding is not refused before the square root.
        if (std::fabs(a) < G2D_EPS) {
            a = 0.0;
        }
        if (std::fabs(b) < G2D_EPS) {
            b = 0.0;
        }
        if (!(a >= 0.0 && b >= 0.0)) {
            continue;
        }
        const double sa = std::sqrt(a);
        // The sign of g must follow t*y/2 - r, otherwise the product of the two quadratics has the
        // wrong linear term.
        const double g = t * y[i] / 2.0 - r < 0.0 ? -std::sqrt(b) : std::sqrt(b);
        double roots[4];
        int n1 = 0;
        int n2 = 0;
        // With y = 4 in the example above, a is 9 and b is 0, so the factors are x^2 + 3x + 2 and
        // x^2 - 3x + 2.
        g2d_solve_quadratic(1.0, t / 2.0 + sa, y[i] / 2.0 + g, &n1, &roots[0], &roots[1]);
        // Stored straight behind the n1 roots already found; n1 is at most 2, so the array of four
        // suffices. Roots common to both factors are not merged: x^4 = 0 reports two roots, both
        // 0.
        g2d_solve_quadratic(1.0, t / 2.0 - sa, y[i] / 2.0 - g, &n2, &roots[n1], &roots[n1 + 1]);
        *count = n1 + n2;
        for (int k = 0; k < *count; ++k) {
            *out[k] = roots[k];
        }
    }
    const double* const roots[] = {x1, x2, x3, x4};
    refuse_unless_finite(count, roots);
}
