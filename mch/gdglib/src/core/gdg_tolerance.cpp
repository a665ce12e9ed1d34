/*
 * Holds the global tolerances and the numeric helpers built on them: comparisons, signs, range
 * tests, extremes, modulo, scaling, sorting and rounding. The length precision and length
 * tolerance are shared, changeable state, so a change of precision alters the outcome of later
 * length tests everywhere. The angle tolerance is a separate value that setting the precision
 * leaves alone.
 */
#include "gdglib/gdg_tolerance.h"

#include <cstdlib>
#include <limits>

uint16_t gdg_length_precision = 6;
uint16_t gdg_parameter_precision = 11;
uint16_t gdg_zero_precision = 15;
double gdg_length_tolerance = 1e-6;
double gdg_angle_tolerance = 1e-11;

const double gdg_precision_table[GDG_PRECISION_COUNT] = {
    1.0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,
    1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19,
};

uint16_t gdg_get_precision() { return gdg_length_precision; }

int32_t gdg_set_precision(uint16_t n)
{
    // 10^9 is the largest power of ten an int32_t can hold. A larger n would make gdg_ipow
    // saturate, and the tolerance would no longer be a power of ten.
    if (n > 9)
        n = 9;
    const int32_t power = gdg_ipow(10, n);
    gdg_length_precision = n;
    gdg_length_tolerance = 1.0 / static_cast<double>(power);
    return power;
}

void gdg_set_default_precision() { gdg_set_precision(5); }

// Lowers the number of decimals by the order of magnitude of a: for a = 12345 and i = 10 the
// logarithm truncates to 4, so the test runs at precision 6. The scale comes from a alone, so near
// a power of ten swapping a and b can change the answer.
bool gdg_is_equal_relative(double a, double b, uint16_t i)
{
    int j = i;
    const double m = std::fabs(a);
    if (m > 1.0 && std::isfinite(m))
        j = i - static_cast<int>(std::trunc(std::log10(m)));
    // A negative j would wrap to a large index in the cast to uint16_t.
    if (j < 0)
        j = 0;
    return gdg_is_equal_prec(a, b, static_cast<uint16_t>(j));
}

namespace {

// The caller settles what counts as zero with its own tolerance; the sign itself is then exact.
int sign_with(double x, bool zero)
{
    if (zero)
        return 0;
    return x > 0 ? 1 : -1;
}

} // namespace

int gdg_sign(double x) { return sign_with(x, gdg_is_equal(x, 0.0)); }
int gdg_sign_angle(double x) { return sign_with(x, gdg_is_equal_angle(x, 0.0)); }
int gdg_sign_prec(double x, uint16_t i) { return sign_with(x, gdg_is_equal_prec(x, 0.0, i)); }

// Both ends are widened by the tolerance and are themselves excluded: at a tolerance of 1e-6,
// 1.0000005 lies in 0..1 and 1.000002 does not.
bool gdg_in_range(double x, double lo, double hi)
{
    const double t = gdg_length_tolerance;
    return lo - t < x && x < hi + t;
}

bool gdg_in_interval(double x, const double range[2]) { return gdg_in_range(x, range[0], range[1]); }

bool gdg_in_range_angle(double x, double lo, double hi)
{
    const double t = gdg_angle_tolerance;
    return lo - t < x && x < hi + t;
}

bool gdg_in_interval_angle(double x, const double range[2]) { return gdg_in_range_angle(x, range[0], range[1]); }

bool gdg_in_range_prec(double x, double lo, double hi, uint16_t i)
{
    const double t = gdg_precision_value(i);
    return lo - t < x && x < hi + t;
}

bool gdg_in_interval_prec(double x, const double range[2], uint16_t i)
{
    return gdg_in_range_prec(x, range[0], range[1], i);
}

// Saturates instead of overflowing. Both factors fit in 32 bits, so the 64-bit product is exact
// until the check after it: 10 to the 10th stops at 2147483647. An n of zero or less gives 1.
int32_t gdg_ipow(int32_t a, int32_t n)
{
    int64_t r = 1;
    for (int32_t k = 0; k < n; ++k) {
        r *= a;
        if (r > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        if (r < std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

double gdg_min_array(const double* values, int n)
{
    if (n < 1)
        return 0.0;
    double m = values[n - 1];
    for (int k = n - 2; k >= 0; --k)
        if (values[k] < m)
            m = values[k];
    return m;
}

double gdg_max_array(const double* values, int n)
{
    if (n < 1)
        return 0.0;
    double m = values[n - 1];
    for (int k = n - 2; k >= 0; --k)
        if (values[k] > m)
            m = values[k];
    return m;
}

// Brings a into the range from 0 up to period, negative values included: -1 with period 4 becomes
// -1 + 1 * 4 = 3. A zero period leaves a as it is, apart from values near zero.
double gdg_modulo(double a, double period)
{
    // The quotient stays a double: truncating it into an int would be
    // undefined for huge or NaN values.
    const double k = period == 0.0 ? std::trunc(std::fabs(a)) : std::trunc(std::fabs(a) / period);
    double r;
    if (a > 0)
        r = a - k * period;
    else
        r = a + (k + 1.0) * period;
    // Zero and negative whole multiples come out as a full period above: -8 with period 4 gives -8
    // + 3 * 4 = 4, which must read as 0.
    if (gdg_is_equal_prec(r, period, gdg_zero_precision))
        return 0.0;
    return r;
}

double gdg_normalize_angle(double angle) { return gdg_modulo(angle, GDG_2PI); }

int gdg_scale_coefficients(double* values, int n)
{
    // Starting from a small positive floor keeps an all-zero array from being divided by zero.
    // Otherwise the largest magnitude becomes 10: {1, -4, 2} turns into {2.5, -10, 5}.
    double m = gdg_precision_value(gdg_zero_precision);
    for (int k = 0; k < n; ++k)
        if (std::fabs(values[k]) > m)
            m = std::fabs(values[k]);
    const double s = m / 10.0;
    for (int k = 0; k < n; ++k)
        values[k] /= s;
    return n;
}

int gdg_clear_small(double* values, int n, uint16_t i)
{
    for (int k = 0; k < n; ++k)
        if (gdg_is_equal_prec(values[k], 0.0, i))
            values[k] = 0.0;
    return n;
}

int gdg_sort_reals(double* values, int n)
{
    if (n <= 0)
        return 1;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int k = 1; k < n; ++k) {
            // The comparison must stay strict: swapping equal neighbours would keep the loop
            // running forever.
            if (values[k - 1] > values[k]) {
                const double t = values[k - 1];
                values[k - 1] = values[k];
                values[k] = t;
                swapped = true;
            }
        }
    }
    return n;
}

namespace {

int compare_reals(const void* a, const void* b)
{
    // The difference is reduced to its sign, since returning it as an int would turn 0.5 into 0,
    // meaning equal.
    const double d = *static_cast<const double*>(a) - *static_cast<const double*>(b);
    if (d > 0)
        return 1;
    if (d < 0)
        return -1;
    return 0;
}

} // namespace

void gdg_qsort_reals(double* values, int n)
{
    // A negative n must not reach the cast, which would make it a huge size.
    if (n > 1)
        std::qsort(values, static_cast<std::size_t>(n), sizeof(double), compare_reals);
}

int gdg_round(double x)
{
    if (std::isnan(x))
        return 0;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The limits are applied before the
    // cast because converting an out-of-range double to int is undefined.
    const double r = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483647.0)
        return -2147483647;
    return static_cast<int>(r);
}
