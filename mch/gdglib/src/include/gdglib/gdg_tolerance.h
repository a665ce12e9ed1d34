#pragma once

// The length, parameter and zero tolerances of the geometry library.

#include <cmath>
#include <cstdint>

// The process-wide tolerances of the geometry library. Every geometric
// decision (on a line, parallel, a full circle ...) compares against one of
// these, so one setting changes the behaviour of the whole system alike.

extern uint16_t gdg_length_precision;    // decimal digits of the length tolerance
extern uint16_t gdg_parameter_precision; // digits index of NURBS parameter tests
extern uint16_t gdg_zero_precision;      // digits index of numeric-zero tests
extern double gdg_length_tolerance;      // always 10^-gdg_length_precision
extern double gdg_angle_tolerance;       // fixed 1e-11

constexpr int GDG_PRECISION_COUNT = 20;
// Entry i is 10^-i.
extern const double gdg_precision_table[GDG_PRECISION_COUNT];

constexpr double GDG_PI = 3.141592653589793;
constexpr double GDG_2PI = 6.283185307179586;
constexpr double GDG_PI_2 = 1.5707963267948966;

uint16_t gdg_get_precision();
// Sets the length precision to n digits; returns 10^n. Digit counts above 9
// do not fit the integer power: they are taken as 9.
int32_t gdg_set_precision(uint16_t n);
// The setting of normal operation: 5 digits.
void gdg_set_default_precision();

// A digits index selects a table entry; indexes beyond the table take its
// finest entry rather than reading past it.
inline double gdg_precision_value(uint16_t i)
{
    return gdg_precision_table[i < GDG_PRECISION_COUNT ? i : GDG_PRECISION_COUNT - 1];
}

// Differences are formed in extended precision and rounded to double before
// the comparison, so that boundary cases do not flip with operand order.
inline double gdg_difference(double a, double b)
{
    // Against +0 the difference is a itself, exactly: most comparisons are
    // of that kind and need no trip through the x87 unit.
    if (b == 0.0 && !std::signbit(b))
        return a;
    return static_cast<double>(static_cast<long double>(a) - static_cast<long double>(b));
}

inline bool gdg_is_equal(double a, double b) { return std::fabs(gdg_difference(a, b)) < gdg_length_tolerance; }
inline bool gdg_is_equal_angle(double a, double b) { return std::fabs(gdg_difference(a, b)) < gdg_angle_tolerance; }
inline bool gdg_is_equal_prec(double a, double b, uint16_t i)
{
    return std::fabs(gdg_difference(a, b)) < gdg_precision_value(i);
}
bool gdg_is_equal_relative(double a, double b, uint16_t i);

int gdg_sign(double x);
int gdg_sign_angle(double x);
int gdg_sign_prec(double x, uint16_t i);

bool gdg_in_range(double x, double lo, double hi);
bool gdg_in_interval(double x, const double range[2]);
bool gdg_in_range_angle(double x, double lo, double hi);
bool gdg_in_interval_angle(double x, const double range[2]);
bool gdg_in_range_prec(double x, double lo, double hi, uint16_t i);
bool gdg_in_interval_prec(double x, const double range[2], uint16_t i);

// Integer power by repeated multiplication; 1 for n <= 0. Results beyond the
// 32-bit range saturate instead of overflowing.
int32_t gdg_ipow(int32_t a, int32_t n);
// Smallest / largest of n >= 1 values (n < 1 gives 0).
double gdg_min_array(const double* values, int n);
double gdg_max_array(const double* values, int n);
inline double gdg_max_real(const double* values, int n) { return gdg_max_array(values, n); }
// Remainder of a into [0, period); a result within 1e-15 of the period is 0.
double gdg_modulo(double a, double period);
inline double gdg_remainder(double a, double period) { return gdg_modulo(a, period); }
double gdg_normalize_angle(double angle);
// Scales the values so that the largest magnitude becomes 10; returns n.
int gdg_scale_coefficients(double* values, int n);
// Sets every value that is zero at digits index i to exactly 0; returns n.
int gdg_clear_small(double* values, int n, uint16_t i);
// Stable bubble sort ascending; returns n (1 for an empty array).
int gdg_sort_reals(double* values, int n);
void gdg_qsort_reals(double* values, int n);

// Nearest integer, halves away from zero; values beyond the int range are
// clamped to +-2147483647 and NaN gives 0, so no conversion is undefined.
int gdg_round(double x);
inline double gdg_max(double a, double b) { return a > b ? a : b; }
