#pragma once

// Closed-form and iterative solvers for polynomial equations.

#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Polynomial solvers and one-dimensional root finders. Coefficients are in
// ascending powers; the solvers scale a local copy so that one fixed
// tolerance (digits index 10) serves coefficients of any magnitude. Results:
// up to three roots and their multiplicities; the function result is the
// number of distinct roots written.

constexpr int32_t GDG_EVERY_X_SOLVES = 2147483647;

// 0, 1, or GDG_EVERY_X_SOLVES (root 0) when both coefficients vanish.
int gdg_solve_linear(const double c[2], double* roots, int* mult);
int gdg_solve_quadratic(const double c[3], double* roots, int* mult);
int gdg_solve_cubic(const double c[4], double* roots, int* mult);
// At most 10 Newton steps on the caller's coefficients.
double gdg_cubic_polish(const double c[4], double x);

// A root of f near the bracket [a, b] by a bracketing secant method in the
// manner of Anderson-Bjorck; s scales parameter steps and function values
// into the units of digits index i. At most 100 passes.
// The same where the caller already holds fa = f(a) and fb = f(b).
template <typename F>
double gdg_find_root_fn_from(F&& f, double a, double b, double fa, double fb, double s, uint16_t i)
{
    double w = b - a;
    double x = a;
    for (int step = 0; step <= 99 && !gdg_is_equal_prec(w * s, 0.0, i); ++step) {
        const double B = (fb - fa) / (b - a);
        // A flat secant has no next point: the estimate stands.
        if (B == 0.0 || !std::isfinite(B))
            break;
        x = a - fa / B;
        double fx = f(x);
        if (gdg_is_equal_prec(fx * s, 0.0, i))
            return x;
        if (gdg_is_equal_prec((b - x) * s, 0.0, i)) {
            x = a - fa / (2.0 * B);
            fx = f(x);
        }
        if ((fb > 0 && fx < 0) || (fb <= 0 && fx > 0)) {
            w = b - x;
            a = b;
            fa = fb;
        } else {
            w = x - a;
            const double m = x != b ? ((fx - fb) / (x - b)) / B : 0.0;
            fa = m > 0 ? fa * m : fa / 2.0;
        }
        b = x;
        fb = fx;
    }
    return x;
}

// A root of f in [a, b], where f changes sign (fa = f(a), fb = f(b)), by
// Newton's steps from the secant's point, halving the bracket where a step
// would leave it, to full precision; fd(x, v, dv) sets f(x) and f'(x). At
// most 60 steps.
template <typename FD>
double gdg_find_root_newton(FD&& fd, double a, double b, double fa, double fb)
{
    double x = a - fa * (b - a) / (fb - fa);
    for (int step = 0; step < 60; ++step) {
        double v, dv;
        fd(x, v, dv);
        if (v == 0.0)
            break;
        const double delta = v / dv;
        // A step of a few units in the last place: converged.
        const double ulps = 4e-16 * std::max(1.0, std::fabs(x));
        if (std::fabs(delta) <= ulps)
            return x - delta;
        if ((v < 0.0) == (fa < 0.0))
            a = x;
        else
            b = x;
        x -= delta;
        if (!(x > std::min(a, b) && x < std::max(a, b)))
            x = a + (b - a) / 2.0;
        if (std::fabs(b - a) <= ulps)
            break;
    }
    return x;
}

template <typename F>
double gdg_find_root_fn(F&& f, double a, double b, double s, uint16_t i)
{
    const double fa = f(a), fb = f(b);
    return gdg_find_root_fn_from(f, a, b, fa, fb, s, i);
}

double gdg_find_root(double (*f)(double), double a, double b, double s, uint16_t i);

template <typename F>
double gdg_find_root_bisection_fn(F&& f, double a, double b, uint16_t i)
{
    const double fa = f(a), fb = f(b);
    double m = a + (b - a) / 2.0;
    if (gdg_is_equal_prec(fa, 0.0, i))
        return a;
    if (gdg_is_equal_prec(fb, 0.0, i))
        return b;
    double lo = a, hi = b;
    for (int k = 0; k < 100; ++k) {
        const double fm = f(m);
        if (gdg_is_equal_prec(hi - lo, 0.0, i) || gdg_is_equal_prec(fm, 0.0, i))
            break;
        if (fm * fa < 0)
            hi = m;
        else
            lo = m;
        m = lo + (hi - lo) / 2.0;
    }
    return m;
}

double gdg_find_root_bisection(double (*f)(double), double a, double b, uint16_t i);
