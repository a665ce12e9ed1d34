/*
 * Complex polynomials with the coefficient of x^i at index i, so degree n needs n + 1 of them.
 * roots() works on a shrinking copy: Muller's method finds an approximate root, settle() sharpens
 * it by Newton steps, and deflate() divides it out before the next search. Once all roots are
 * found, polish_on_original() refines them on the full polynomial, because errors build up from
 * one deflation to the next.
 */
#include "gdglib/gdg_polynomial.h"

#include "gdglib/gdg_tolerance.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void report_empty(const char* text) { mes_printf("INTERNAL ERROR: GDGPolynomial() - %s\n", text); }

bool is_finite(const GDGComplex& z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// Newton's method that keeps the best point it met: near a root the
// residual only wanders at rounding level, which must not undo the steps made.
GDGComplex settle(const GDGPolynomial& p, GDGComplex z)
{
    const int n = p.get_degree();
    // The value and the derivative at x by one Horner pass; the value is
    // the one value_at gives, so each point is evaluated once.
    const auto horner = [&p, n](const GDGComplex& x, GDGComplex& f, GDGComplex& d) {
        f = p.coefficient(n);
        d = GDGComplex{};
        // The derivative takes the old f, so it must be updated first. For x^2 - 2 at 1.5, f runs
        // 1, 1.5, 0.25 and d runs 0, 1, 3.
        for (int i = n - 1; i >= 0; --i) {
            d = d * x + f;
            f = f * x + p.coefficient(i);
        }
    };
    GDGComplex f, d;
    horner(z, f, d);
    GDGComplex best = z;
    double best_f = gdg_complex_abs(f);
    for (int pass = 0; pass < 30 && best_f > 0.0; ++pass) {
        if (gdg_complex_norm(d) == 0.0)
            break;
        const GDGComplex step = f / d;
        z = z - step;
        if (!is_finite(z))
            break;
        horner(z, f, d);
        const double fz = gdg_complex_abs(f);
        // A worse residual alone does not end the search, since a Newton step may overshoot and
        // come back; the step must also be too small to matter.
        if (fz < best_f) {
            best = z;
            best_f = fz;
        } else if (gdg_complex_abs(step) <= 1e-15 * gdg_complex_abs(z)) {
            break;
        }
    }
    return best;
}

// Roots found on deflated polynomials carry the deflation's rounding: each is
// settled on the polynomial itself, but kept where it was when that strays
// towards another root.
void polish_on_original(const GDGPolynomial& p, GDGComplex* roots, int n)
{
    for (int i = 0; i < n; ++i) {
        double nearest = HUGE_VAL;
        for (int j = 0; j < n; ++j)
            if (j != i)
                nearest = std::min(nearest, gdg_complex_abs(roots[j] - roots[i]));
        const GDGComplex z = settle(p, roots[i]);
        // A root that coincides with another has nearest 0 and stays as it is. With roots 1 and
        // 1.2, a move of more than 0.1 is refused.
        if (gdg_complex_abs(z - roots[i]) < nearest / 2.0)
            roots[i] = z;
    }
}

} // namespace

GDGPolynomial::GDGPolynomial(int degree, const GDGComplex& fill) : fill_value_(fill)
{
    if (degree < 0) {
        report_empty("degree must be >= 0.");
        return;
    }
    degree_ = degree;
    coefficients_.assign(static_cast<std::size_t>(degree) + 1, fill);
}

GDGPolynomial::GDGPolynomial(int degree, const GDGComplex* coefficients)
{
    if (degree < 0) {
        report_empty("degree must be >= 0.");
        return;
    }
    if (!coefficients) {
        report_empty("array is null.");
        return;
    }
    degree_ = degree;
    coefficients_.assign(coefficients, coefficients + degree + 1);
}

GDGPolynomial& GDGPolynomial::operator=(const GDGPolynomial& other)
{
    if (&other != this) {
        coefficients_ = other.coefficients_;
        degree_ = other.degree_;
    }
    return *this;
}

// Adds the lower-degree operand into a copy of the other. The degree stays even if leading terms
// cancel; reduce_degree() lowers it.
GDGPolynomial GDGPolynomial::operator+(const GDGPolynomial& b) const
{
    const bool this_higher = degree_ > b.degree_;
    GDGPolynomial r = this_higher ? *this : b;
    const GDGPolynomial& other = this_higher ? b : *this;
    for (int i = 0; i <= other.degree_ && !other.is_empty(); ++i)
        r.coefficient(i) += other.coefficient(i);
    return r;
}

GDGPolynomial GDGPolynomial::operator*(const GDGPolynomial& b) const
{
    GDGPolynomial r(degree_ + b.degree_, GDGComplex{});
    r.fill_value_ = fill_value_;
    if (is_empty() || b.is_empty())
        return r;
    for (int i = 0; i <= degree_; ++i)
        for (int j = 0; j <= b.degree_; ++j)
            r.coefficient(i + j) += coefficient(i) * b.coefficient(j);
    return r;
}

GDGComplex GDGPolynomial::value_at(GDGComplex x) const
{
    if (is_empty())
        return {};
    GDGComplex v = coefficient(degree_);
    for (int i = degree_ - 1; i >= 0; --i)
        v = v * x + coefficient(i);
    return v;
}

int GDGPolynomial::reduce_degree()
{
    // Only degree_ drops; the stored coefficients stay. The limit is absolute, so coefficients 1,
    // 2, 0 give degree 1.
    while (degree_ > 0 && !is_empty() && gdg_complex_abs(coefficient(degree_)) < 1e-15)
        --degree_;
    return degree_;
}

// Synthetic division by x - a with the remainder dropped, so a should be a root. For x^2 - 3x + 2
// and a = 1 the quotient gets 1, then 1 * 1 - 3 = -2, which is x - 2.
GDGPolynomial GDGPolynomial::deflate(GDGComplex a) const
{
    const int n = degree_;
    if (n < 1 || is_empty())
        return GDGPolynomial(0, GDGComplex{});
    GDGPolynomial q(n - 1, GDGComplex{});
    q.fill_value_ = GDGComplex{};
    q.coefficient(n - 1) = coefficient(n);
    for (int k = n - 1; k >= 1; --k)
        q.coefficient(k - 1) = q.coefficient(k) * a + coefficient(k);
    return q;
}

// A derivative near zero is replaced by eps to keep the division defined. If 100 passes do not
// converge, the caller gets start back, not the last iterate.
GDGComplex GDGPolynomial::newton_polish(GDGComplex start, double eps) const
{
    if (is_empty())
        return start;
    GDGPolynomial derivative(degree_ > 0 ? degree_ - 1 : 0, GDGComplex{});
    for (int i = 0; i < degree_; ++i)
        derivative.coefficient(i) = static_cast<double>(i + 1) * coefficient(i + 1);
    GDGComplex z = start;
    GDGComplex f = value_at(z);
    GDGComplex d = derivative.value_at(z);
    for (int pass = 0; pass < 100; ++pass) {
        if (gdg_complex_abs(d) < eps)
            d = {eps, 0.0};
        const GDGComplex previous = z;
        z = z - f / d;
        f = value_at(z);
        d = derivative.value_at(z);
        if (z == previous || gdg_complex_abs(f) < eps)
            return z;
    }
    return start;
}

// Solves a h^2 + b h + c = 0 for the root nearer zero as 2c / (r - b), where r is a square root of
// D. The sign of r is turned against b so that the denominator does not cancel: for 1, -3, 2, r is
// 1, q is 4 and h is 1, not 2. A vanishing q gives a zero step.
GDGComplex gdg_muller_step(GDGComplex a, GDGComplex b, GDGComplex c)
{
    const GDGComplex D = b * b - 4.0 * (a * c);
    const double m = gdg_complex_abs(D);
    const double re_arg = (m + D.re) / 2.0, im_arg = (m - D.re) / 2.0;
    GDGComplex r{re_arg > 0 ? std::sqrt(re_arg) : 0.0, im_arg > 0 ? std::sqrt(im_arg) : 0.0};
    if (D.im < 0)
        r.im = -r.im;
    if (r.re * b.re + r.im * b.im > 0)
        r = -r;
    const GDGComplex q = r - b;
    if (gdg_complex_norm(q) < 1e-15)
        return {};
    return (2.0 * c) / q;
}

// out must have room for degree_ roots. Returns 0 on success, also for an empty or constant
// polynomial, where out is untouched, and 2 when a search takes more than 500 steps, leaving out
// incomplete. The leading coefficient must not be zero: deflation carries it unchanged to the last
// linear factor, which divides by it.
int GDGPolynomial::roots(GDGComplex* out, double eps) const
{
    const int n = degree_;
    if (n < 1 || is_empty())
        return 0;
    bool real = true;
    for (int i = 0; i <= n; ++i)
        real = real && coefficient(i).im == 0.0;
    GDGPolynomial w = *this;
    int k = 0;
    while (k < n) {
        if (k >= n - 1) {
            GDGComplex z = -w.coefficient(0) / w.coefficient(1);
            if (real)
                z.im = 0.0;
            out[n - 1] = z;
            polish_on_original(*this, out, n);
            return 0;
        }
        GDGComplex x0{-0.125, 0.0}, x1{0.125, 0.0}, x2{0.0, 0.0};
        GDGComplex h1 = x1 - x0, h2 = x2 - x1;
        const GDGComplex f0 = w.value_at(x0);
        GDGComplex f1 = w.value_at(x1);
        GDGComplex f2 = w.coefficient(0);
        GDGComplex d1 = (f1 - f0) / h1;
        int iterations = 0;
        do {
            // d1 and d2 are the slopes over the last two intervals, so e h^2 + b h + f2 is the
            // parabola through the last three points, measured from x2.
            const GDGComplex d2 = (f2 - f1) / h2;
            const GDGComplex e = (d2 - d1) / (h1 + h2);
            const GDGComplex b = d2 + h2 * e;
            h1 = h2;
            if (gdg_complex_abs(e) < 1e-15 || gdg_complex_abs(b) < 1e-15)
                h2 = {0.5, 0.0};
            else
                h2 = gdg_muller_step(e, b, f2);
            x1 = x2;
            x2 = x2 + h2;
            f1 = f2;
            d1 = d2;
            f2 = w.value_at(x2);
            // A step that raises the residual more than n times is halved, keeping x2 = x1 + h2: a
            // step of 1 becomes 0.5, then 0.25, down to 1/2048 after 11 halvings.
            for (int halvings = 0; halvings < 11 && gdg_complex_abs(f2) > n * gdg_complex_abs(f1); ++halvings) {
                h2 = 0.5 * h2;
                x2 = x2 - h2;
                f2 = w.value_at(x2);
            }
            if (++iterations > 500)
                return 2;
        } while (gdg_complex_abs(f2) > eps);
        GDGComplex z = gdg_complex_abs(w.value_at(x1)) < gdg_complex_abs(w.value_at(x2)) ? x1 : x2;
        // Polished before the real-or-pair decision: an estimate a little off
        // the real axis often settles on a real root, which a pair would take twice.
        z = settle(w, z);
        if (real && std::fabs(z.im) > gdg_length_tolerance) {
            // One root of a conjugate pair: take both.
            w = w.deflate(z);
            // The conjugate is settled on the polynomial already freed of z, and both stored roots
            // come from that one value, so they are exact conjugates at this point.
            const GDGComplex v = gdg_complex_conj(settle(w, gdg_complex_conj(z)));
            w = w.deflate(gdg_complex_conj(v));
            out[k] = gdg_complex_conj(v);
            out[k + 1] = v;
            k += 2;
        } else {
            if (real)
                z.im = 0.0;
            w = w.deflate(z);
            out[k] = z;
            k += 1;
        }
    }
    polish_on_original(*this, out, n);
    return 0;
}
