#include "gdglib/gdg_complex.h"

#include <cmath>
#include <ostream>

namespace {

constexpr double huge = 1.7976931348623157e308;

} // namespace

GDGComplex& GDGComplex::operator+=(const GDGComplex& w) { return *this = *this + w; }
GDGComplex& GDGComplex::operator-=(const GDGComplex& w) { return *this = *this - w; }
GDGComplex& GDGComplex::operator*=(const GDGComplex& w) { return *this = *this * w; }
GDGComplex& GDGComplex::operator/=(const GDGComplex& w) { return *this = *this / w; }

GDGComplex operator+(const GDGComplex& z, const GDGComplex& w) { return {z.re + w.re, z.im + w.im}; }
GDGComplex operator-(const GDGComplex& z, const GDGComplex& w) { return {z.re - w.re, z.im - w.im}; }
GDGComplex operator-(const GDGComplex& z) { return {-z.re, -z.im}; }

GDGComplex operator*(const GDGComplex& z, const GDGComplex& w)
{
    return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}

GDGComplex operator*(double s, const GDGComplex& z) { return {s * z.re, s * z.im}; }
GDGComplex operator*(const GDGComplex& z, double s) { return {s * z.re, s * z.im}; }

GDGComplex operator/(const GDGComplex& z, const GDGComplex& w)
{
    const double d = w.re * w.re + w.im * w.im;
    if (!(d > 1e-40))
        return {huge, huge};
    return {(z.re * w.re + z.im * w.im) / d, (z.im * w.re - z.re * w.im) / d};
}

bool operator==(const GDGComplex& z, const GDGComplex& w) { return z.re == w.re && z.im == w.im; }
bool operator!=(const GDGComplex& z, const GDGComplex& w) { return !(z == w); }

double gdg_complex_norm(const GDGComplex& z) { return z.im * z.im + z.re * z.re; }
double gdg_complex_abs(const GDGComplex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
GDGComplex gdg_complex_conj(const GDGComplex& z) { return {z.re, -z.im}; }

std::ostream& operator<<(std::ostream& out, const GDGComplex& z)
{
    out << " ( " << std::fixed << z.re << " , " << z.im << " )" << std::fixed;
    return out;
}
