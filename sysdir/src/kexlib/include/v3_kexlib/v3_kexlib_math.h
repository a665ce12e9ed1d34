#pragma once

// Numeric rules of the V3 interpreter's math built-ins, on plain types.

#include <cstdint>
#include <optional>

// A real becomes an integer only strictly inside the 32-bit range.
bool v3_kexlib_in_integer_range(double value);

// Halves away from zero; nothing when the rounded value is out of range.
std::optional<int32_t> v3_kexlib_round(double value);
// Rounded when within 1e-13 of the rounded value, else truncated; nothing
// out of range.
std::optional<int32_t> v3_kexlib_int(double value);

// Remainders with the sign of the dividend; nothing for a zero divisor.
std::optional<int32_t> v3_kexlib_mod(int32_t a, int32_t b);
std::optional<double> v3_kexlib_mod(double a, double b);

// Trigonometry in degrees; tan gives nothing outside (-1e10, 1e10).
double v3_kexlib_sin_degrees(double degrees);
double v3_kexlib_cos_degrees(double degrees);
std::optional<double> v3_kexlib_tan_degrees(double degrees);
double v3_kexlib_asin_degrees(double value);
double v3_kexlib_acos_degrees(double value);
double v3_kexlib_atan_degrees(double value);
double v3_kexlib_atan2_degrees(double y, double x);
