#pragma once

// Polynomials with complex coefficients and their roots.

#include "gdglib/gdg_complex.h"

#include <vector>

// A polynomial with complex coefficients; coefficient i multiplies x^i.
// The array always has room for the degree given at construction:
// reduce_degree lowers the degree without shrinking it.
class GDGPolynomial {
public:
    // degree + 1 coefficients, each the fill value.
    GDGPolynomial(int degree, const GDGComplex& fill);
    // degree + 1 coefficients copied; a negative degree or a null array
    // leaves the polynomial empty (degree 0, no coefficients) with a message.
    GDGPolynomial(int degree, const GDGComplex* coefficients);
    GDGPolynomial(const GDGPolynomial& other) = default;
    // Copies degree and coefficients (not the fill value).
    GDGPolynomial& operator=(const GDGPolynomial& other);
    ~GDGPolynomial() = default;

    GDGComplex& coefficient(int i) { return coefficients_[static_cast<std::size_t>(i)]; }
    const GDGComplex& coefficient(int i) const { return coefficients_[static_cast<std::size_t>(i)]; }
    int get_degree() const { return degree_; }
    bool is_empty() const { return coefficients_.empty(); }

    GDGPolynomial operator+(const GDGPolynomial& b) const;
    GDGPolynomial operator*(const GDGPolynomial& b) const;
    // Horner's scheme.
    GDGComplex value_at(GDGComplex x) const;
    // Drops leading coefficients of modulus below 1e-15; returns the new degree.
    int reduce_degree();
    // The quotient by (x - a); the remainder is dropped.
    GDGPolynomial deflate(GDGComplex a) const;
    // Newton's method from start; the start value itself when it does not settle in 100 steps.
    GDGComplex newton_polish(GDGComplex start, double eps) const;
    // All roots by Muller's method with deflation into out (degree entries);
    // 0 on success, 2 when one root needed more than 500 iterations.
    int roots(GDGComplex* out, double eps) const;

private:
    std::vector<GDGComplex> coefficients_;
    int degree_ = 0;
    GDGComplex fill_value_;
};

// The Muller step for the local quadratic a h^2 + b h + c.
GDGComplex gdg_muller_step(GDGComplex a, GDGComplex b, GDGComplex c);
