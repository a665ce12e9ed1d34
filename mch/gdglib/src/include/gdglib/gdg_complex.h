#pragma once

// A complex number for the polynomial root finders.

#include <cmath>
#include <iosfwd>

// A complex number for the polynomial code. Division by a divisor whose
// squared modulus is at most 1e-40 gives the largest double in both parts.
struct GDGComplex {
    double re = 0.0;
    double im = 0.0;

    constexpr GDGComplex() = default;
    constexpr GDGComplex(double re_, double im_) : re(re_), im(im_) {}
    double real() const { return re; }
    double imag() const { return im; }
    GDGComplex& operator+=(const GDGComplex& w);
    GDGComplex& operator-=(const GDGComplex& w);
    GDGComplex& operator*=(const GDGComplex& w);
    GDGComplex& operator/=(const GDGComplex& w);
};

// The arithmetic is inline: root polishing evaluates polynomials with it in
// its innermost loops.
inline double real(const GDGComplex& z) { return z.re; }
inline double imag(const GDGComplex& z) { return z.im; }
inline GDGComplex operator+(const GDGComplex& z, const GDGComplex& w) { return {z.re + w.re, z.im + w.im}; }
inline GDGComplex operator-(const GDGComplex& z, const GDGComplex& w) { return {z.re - w.re, z.im - w.im}; }
inline GDGComplex operator-(const GDGComplex& z) { return {-z.re, -z.im}; }
inline GDGComplex operator*(const GDGComplex& z, const GDGComplex& w)
{
    return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}
inline GDGComplex operator*(double s, const GDGComplex& z) { return {s * z.re, s * z.im}; }
inline GDGComplex operator*(const GDGComplex& z, double s) { return {s * z.re, s * z.im}; }
inline GDGComplex operator/(const GDGComplex& z, const GDGComplex& w)
{
    const double d = w.re * w.re + w.im * w.im;
    if (!(d > 1e-40))
        return {1.7976931348623157e308, 1.7976931348623157e308};
    return {(z.re * w.re + z.im * w.im) / d, (z.im * w.re - z.re * w.im) / d};
}
inline GDGComplex& GDGComplex::operator+=(const GDGComplex& w) { return *this = *this + w; }
inline GDGComplex& GDGComplex::operator-=(const GDGComplex& w) { return *this = *this - w; }
inline GDGComplex& GDGComplex::operator*=(const GDGComplex& w) { return *this = *this * w; }
inline GDGComplex& GDGComplex::operator/=(const GDGComplex& w) { return *this = *this / w; }

// Both parts exactly equal; a NaN part is never equal.
inline bool operator==(const GDGComplex& z, const GDGComplex& w) { return z.re == w.re && z.im == w.im; }
inline bool operator!=(const GDGComplex& z, const GDGComplex& w) { return !(z == w); }

inline double gdg_complex_norm(const GDGComplex& z) { return z.im * z.im + z.re * z.re; }
inline double gdg_complex_abs(const GDGComplex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
inline GDGComplex gdg_complex_conj(const GDGComplex& z) { return {z.re, -z.im}; }

// " ( re , im )" in fixed notation.
std::ostream& operator<<(std::ostream& out, const GDGComplex& z);
