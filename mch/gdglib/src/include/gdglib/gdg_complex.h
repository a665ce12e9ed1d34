#pragma once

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

inline double real(const GDGComplex& z) { return z.re; }
inline double imag(const GDGComplex& z) { return z.im; }

GDGComplex operator+(const GDGComplex& z, const GDGComplex& w);
GDGComplex operator-(const GDGComplex& z, const GDGComplex& w);
GDGComplex operator-(const GDGComplex& z);
GDGComplex operator*(const GDGComplex& z, const GDGComplex& w);
GDGComplex operator*(double s, const GDGComplex& z);
GDGComplex operator*(const GDGComplex& z, double s);
GDGComplex operator/(const GDGComplex& z, const GDGComplex& w);
// Both parts exactly equal; a NaN part is never equal.
bool operator==(const GDGComplex& z, const GDGComplex& w);
bool operator!=(const GDGComplex& z, const GDGComplex& w);

double gdg_complex_norm(const GDGComplex& z);
double gdg_complex_abs(const GDGComplex& z);
GDGComplex gdg_complex_conj(const GDGComplex& z);

// " ( re , im )" in fixed notation.
std::ostream& operator<<(std::ostream& out, const GDGComplex& z);
