#include "v3_kexlib/v3_kexlib_math.h"

#include <cmath>
#include <limits>

namespace {
constexpr double pi = 3.141592653589793;
double radians(double degrees) { return degrees * pi / 180; }
double degrees(double radians) { return radians * 180 / pi; }
} // namespace

bool v3_kexlib_in_integer_range(double value) { return value > -2147483648.0 && value < 2147483647.0; }

std::optional<int32_t> v3_kexlib_round(double value)
{
    const double rounded = value >= 0 ? value + 0.5 : value - 0.5;
    if (!v3_kexlib_in_integer_range(rounded))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

std::optional<int32_t> v3_kexlib_int(double value)
{
    const auto rounded = v3_kexlib_round(value);
    if (!rounded)
        return std::nullopt;
    if (std::fabs(*rounded - value) <= 1e-13)
        return rounded;
    if (!v3_kexlib_in_integer_range(value))
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> v3_kexlib_mod(int32_t a, int32_t b)
{
    if (b == 0)
        return std::nullopt;
    if (b == -1)
        return 0; // INT32_MIN % -1 would trap
    return a % b;
}

std::optional<double> v3_kexlib_mod(double a, double b)
{
    if (b == 0)
        return std::nullopt;
    double remainder = std::fmod(a, b);
    if (std::isnan(remainder))
        return std::nullopt;
    if (std::fabs(remainder - b) < 1e-12)
        remainder = 0;
    return remainder;
}

double v3_kexlib_sin_degrees(double value) { return std::sin(radians(value)); }
double v3_kexlib_cos_degrees(double value) { return std::cos(radians(value)); }

std::optional<double> v3_kexlib_tan_degrees(double value)
{
    const double result = std::tan(radians(value));
    if (!(result > -1e10 && result < 1e10))
        return std::nullopt;
    return result;
}

double v3_kexlib_asin_degrees(double value) { return degrees(std::asin(value)); }
double v3_kexlib_acos_degrees(double value) { return degrees(std::acos(value)); }
double v3_kexlib_atan_degrees(double value) { return degrees(std::atan(value)); }
double v3_kexlib_atan2_degrees(double y, double x) { return degrees(std::atan2(y, x)); }
