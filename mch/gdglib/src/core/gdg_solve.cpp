/*
 * Finds the real roots of polynomials up to degree three, with coefficients in rising order of
 * power. A cubic whose leading term vanishes goes to the quadratic solver, and a quadratic
 * likewise to the linear one. The two root finders at the end pass a plain function pointer on to
 * the general forms.
 */
#include "gdglib/gdg_solve.h"

#include <cmath>

int gdg_solve_linear(const double c[2], double* roots, int* mult)
{
    // With both coefficients near zero the return value is a special code, which callers must test
    // for before using it as a root count.
    if (gdg_is_equal_prec(c[1], 0.0, 10)) {
        if (gdg_is_equal_prec(c[0], 0.0, 10)) {
            roots[0] = 0.0;
            mult[0] = 1;
            return GDG_EVERY_X_SOLVES;
        }
        return 0;
    }
    roots[0] = -c[0] / c[1];
    mult[0] = 1;
    return 1;
}

int gdg_solve_quadratic(const double c_in[3], double* roots, int* mult)
{
    // Scaling works in place, hence the copy. It brings the largest magnitude to 10, so the zero
    // tests mean the same for large and small input: {2, -3, 1} gets D near 11.1 and roots 2 and
    // 1.
    double c[3] = {c_in[0], c_in[1], c_in[2]};
    gdg_scale_coefficients(c, 3);
    if (gdg_is_equal_prec(c[2], 0.0, 10))
        return gdg_solve_linear(c, roots, mult);
    const double D = c[1] * c[1] - 4.0 * c[2] * c[0];
    if (gdg_is_equal_prec(D, 0.0, 10)) {
        roots[0] = -c[1] / (2.0 * c[2]);
        mult[0] = 2;
        return 1;
    }
    if (D < 0)
        return 0;
    const double r = std::sqrt(D);
    roots[0] = (-c[1] + r) / (2.0 * c[2]);
    roots[1] = (-c[1] - r) / (2.0 * c[2]);
    mult[0] = mult[1] = 1;
    return 2;
}

double gdg_cubic_polish(const double c[4], double x)
{
    for (int k = 0; k < 10; ++k) {
        const double d = c[1] + x * (2.0 * c[2] + 3.0 * c[3] * x);
        // At a multiple root the slope vanishes as well, and dividing by it would throw x far
        // away.
        if (gdg_is_equal_prec(d, 0.0, 10))
            break;
        x -= (c[0] + x * (c[1] + x * (c[2] + x * c[3]))) / d;
    }
    return x;
}

int gdg_solve_cubic(const double c_in[4], double* roots, int* mult)
{
    double c[4] = {c_in[0], c_in[1], c_in[2], c_in[3]};
    gdg_scale_coefficients(c, 4);
    if (gdg_is_equal_prec(c[3], 0.0, 10))
        return gdg_solve_quadratic(c, roots, mult);
    for (int k = 0; k < 3; ++k)
        if (gdg_is_equal_prec(c[k], 0.0, 10))
            c[k] = 0.0;
    // Substituting x = y - e removes the square term and leaves y^3 + p*y + q = 0.
    const double b = c[2] / c[3], cc = c[1] / c[3], d = c[0] / c[3];
    const double e = b / 3.0;
    const double p = cc - b * e;
    const double q = 2.0 * e * e * e - e * cc + d;

    if (gdg_is_equal_prec(p, 0.0, 10)) {
        roots[0] = gdg_cubic_polish(c_in, std::cbrt(-q) - e);
        mult[0] = 3;
        return 1;
    }
    double r = std::sqrt(std::fabs(p) / 3.0);
    // Giving r the sign of q keeps A from being negative.
    if (q < 0)
        r = -r;
    const double A = q / (2.0 * r * r * r);
    if (p < 0) {
        const double D = p * p * p / 27.0 + q * q / 4.0;
        if (D < gdg_precision_table[10]) {
            // Rounding can take A just past +-1; acos must not see it.
            const double theta = std::acos(A > 1.0 ? 1.0 : (A < -1.0 ? -1.0 : A));
            const double turns[3] = {0.0, 6.283185307179586, 12.566370614359172};
            for (int k = 0; k < 3; ++k)
                roots[k] = gdg_cubic_polish(c_in, -2.0 * r * std::cos((theta + turns[k]) / 3.0) - e);
            if (D < -gdg_precision_table[10]) {
                mult[0] = mult[1] = mult[2] = 1;
                return 3;
            }
            // D near zero puts theta near 0, where the second and third roots coincide: x^3 - 3x +
            // 2 gives -2, 1, 1 and returns -2 once and 1 twice. The roots array needs room for
            // three even here.
            roots[1] = (roots[1] + roots[2]) / 2.0;
            mult[0] = 1;
            mult[1] = 2;
            return 2;
        }
        const double E = gdg_is_equal_prec(A * A, 1.0, gdg_zero_precision) ? 0.0 : std::sqrt(A * A - 1.0);
        const double F = std::log(E + A);
        roots[0] = gdg_cubic_polish(c_in, -2.0 * r * std::cosh(F / 3.0) - e);
        mult[0] = 1;
        return 1;
    }
    // F is asinh(A), for p > 0. With x^3 + 3x - 4, r is -1 and A is 2, so the root is 2 * sinh(F /
    // 3) = 1.
    const double F = std::log(std::sqrt(A * A + 1.0) + A);
    roots[0] = gdg_cubic_polish(c_in, -2.0 * r * std::sinh(F / 3.0) - e);
    mult[0] = 1;
    return 1;
}

double gdg_find_root(double (*f)(double), double a, double b, double s, uint16_t i)
{
    return gdg_find_root_fn(f, a, b, s, i);
}

double gdg_find_root_bisection(double (*f)(double), double a, double b, uint16_t i)
{
    return gdg_find_root_bisection_fn(f, a, b, i);
}
