/*
 * Pins down numeric helpers: equality, sign, range and rounding within a tolerance, and also angle
 * folding, coefficient scaling and sorting. The tolerance is a global setting: setting the
 * precision changes gdg_length_tolerance, which gdg_is_equal follows, while the _prec and
 * _relative forms take their digits as an argument. A test that changes the precision relies on
 * the fixture for six digits at its start. Many inputs sit just on either side of a bound, and
 * NaN, infinity, zero and overflow are tried as well.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_tolerance.h"

#include <cmath>
#include <vector>

namespace {

class Tolerance : public GdgTest {};

TEST_F(Tolerance, PrecisionSettingChangesTheLengthTolerance)
{
    EXPECT_EQ(gdg_get_precision(), 6);
    EXPECT_FALSE(gdg_is_equal(1.0, 1.0000011));
    EXPECT_TRUE(gdg_is_equal(1.0, 1.0000009));
    EXPECT_EQ(gdg_sign(5e-7), 0);
    EXPECT_EQ(gdg_sign(-2e-6), -1);
    EXPECT_TRUE(gdg_in_range(1.0000005, 0, 1));
    EXPECT_FALSE(gdg_in_range(1.0000011, 0, 1));

    // The setter returns the power 10^4, not the number of digits.
    EXPECT_EQ(gdg_set_precision(4), 10000);
    EXPECT_DOUBLE_EQ(gdg_length_tolerance, 1e-4);
    EXPECT_EQ(gdg_get_precision(), 4);

    gdg_set_default_precision();
    EXPECT_TRUE(gdg_is_equal(1.0, 1.000009));
    EXPECT_DOUBLE_EQ(gdg_length_tolerance, 1e-5);
}

TEST_F(Tolerance, PrecisionBeyondTheIntegerPowerIsCapped)
{
    // 10^10 does not fit a 32-bit power: the setting stays a valid one.
    EXPECT_EQ(gdg_set_precision(12), 1000000000);
    // 10^9 is the largest power of ten up to 2147483647, so twelve digits come back as nine.
    EXPECT_EQ(gdg_get_precision(), 9);
    EXPECT_DOUBLE_EQ(gdg_length_tolerance, 1e-9);
}

TEST_F(Tolerance, DifferencesAreTakenInExtendedPrecision)
{
    // 0.1 + 0.2 - 0.3 is 5.55e-17 in doubles; the table's 1e-16 step must accept it.
    EXPECT_TRUE(gdg_is_equal_prec(0.1 + 0.2, 0.3, 16));
    EXPECT_FALSE(gdg_is_equal(std::nan(""), std::nan("")));
    EXPECT_FALSE(gdg_in_range(std::nan(""), 0, 1));
}

TEST_F(Tolerance, DifferenceFromZeroIsTheExtendedOneExactly)
{
    // Against zero the difference skips the extended path: it must give what
    // that path gives, to the sign of zero, for tiny, huge and odd values.
    const double values[] = {0.0, -0.0, 1e-320, -1e-320, 5e-17, 1.0 / 3.0, -2.5e300, HUGE_VAL, -HUGE_VAL};
    for (const double a : values) {
        const double extended = static_cast<double>(static_cast<long double>(a) - 0.0L);
        EXPECT_EQ(gdg_difference(a, 0.0), extended) << a;
        EXPECT_EQ(std::signbit(gdg_difference(a, 0.0)), std::signbit(extended)) << a;
        // Subtracting -0.0 is adding 0.0, which turns -0.0 into 0.0, while subtracting 0.0 keeps
        // the minus sign.
        const double from_minus_zero = static_cast<double>(static_cast<long double>(a) + 0.0L);
        EXPECT_EQ(std::signbit(gdg_difference(a, -0.0)), std::signbit(from_minus_zero)) << a;
    }
    EXPECT_TRUE(std::isnan(gdg_difference(std::nan(""), 0.0)));
    EXPECT_TRUE(gdg_is_equal_prec(-9e-16, 0.0, 15));
    EXPECT_FALSE(gdg_is_equal_prec(1e-15, 0.0, 15));
}

TEST_F(Tolerance, RelativeComparisonGrowsWithMagnitude)
{
    // The bound grows with the values: at 1000 six digits allow 1e-6 * 1000 = 0.001, so 0.0009
    // passes and 0.0011 does not.
    EXPECT_FALSE(gdg_is_equal_relative(1000.0, 1000.0011, 6));
    EXPECT_TRUE(gdg_is_equal_relative(1000.0, 1000.0009, 6));
    EXPECT_FALSE(gdg_is_equal_relative(0.5, 0.5000011, 6));
    // An index driven below zero takes the coarsest entry instead of reading outside the table.
    EXPECT_TRUE(gdg_is_equal_relative(1e8, 1e8 + 0.5, 6));
    // Six digits less the eight powers of ten in 1e8 would be index -2; the coarsest entry allows
    // a difference of 1, which 1.5 exceeds.
    EXPECT_FALSE(gdg_is_equal_relative(1e8, 1e8 + 1.5, 6));
}

TEST_F(Tolerance, NormalizeAngleFoldsIntoOneTurn)
{
    // 6.283185307179585 is a hair below 2 pi and folds to 0, so that one direction does not appear
    // at both ends of the range.
    struct Case {
        double in, out;
    } cases[] = {
        {0.0, 0.0}, {-GDG_PI / 2, 3 * GDG_PI / 2}, {GDG_2PI, 0.0}, {-GDG_2PI, 0.0}, {7 * GDG_PI, GDG_PI},
        {6.283185307179585, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(gdg_normalize_angle(c.in), c.out, 1e-12) << c.in;
    EXPECT_DOUBLE_EQ(gdg_modulo(7.5, 0.0), 7.5);
    // A NaN must not go through an integer conversion.
    EXPECT_TRUE(std::isnan(gdg_modulo(std::nan(""), 1.0)));
}

TEST_F(Tolerance, CoefficientScalingAndSmallClearing)
{
    double c[3] = {2, -40, 8};
    // All three values are divided by 4; a power of two changes only their exponents, so the
    // ratios stay exact.
    EXPECT_EQ(gdg_scale_coefficients(c, 3), 3);
    EXPECT_DOUBLE_EQ(c[0], 0.5);
    EXPECT_DOUBLE_EQ(c[1], -10);
    EXPECT_DOUBLE_EQ(c[2], 2);
    double z[3] = {0, 0, 0};
    gdg_scale_coefficients(z, 3);
    EXPECT_EQ(z[0], 0.0);

    double s[3] = {1e-16, 1.0, -1e-17};
    gdg_clear_small(s, 3, 15);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[1], 1.0);
    EXPECT_EQ(s[2], 0.0);
}

TEST_F(Tolerance, SortsAndExtremes)
{
    double v[4] = {3, 1, 2, 1};
    EXPECT_EQ(gdg_sort_reals(v, 4), 4);
    EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(gdg_sort_reals(v, 0), 1);
    double q[5] = {5, -1, 4, 4, 0};
    gdg_qsort_reals(q, 5);
    EXPECT_EQ(std::vector<double>(q, q + 5), (std::vector<double>{-1, 0, 4, 4, 5}));
    EXPECT_EQ(gdg_min_array(q, 5), -1);
    EXPECT_EQ(gdg_max_array(q, 5), 5);
    EXPECT_EQ(gdg_ipow(10, 0), 1);
    EXPECT_EQ(gdg_ipow(10, 5), 100000);
    EXPECT_EQ(gdg_ipow(10, 11), 2147483647);
}

TEST_F(Tolerance, RoundHalvesAwayFromZeroAndClamps)
{
    EXPECT_EQ(gdg_round(2.5), 3);
    EXPECT_EQ(gdg_round(-2.5), -3);
    EXPECT_EQ(gdg_round(-0.4), 0);
    EXPECT_EQ(gdg_round(1e300), 2147483647);
    // The clamp is symmetric: the lower end is -2147483647, not the lowest 32-bit value.
    EXPECT_EQ(gdg_round(-1e300), -2147483647);
    EXPECT_EQ(gdg_round(std::nan("")), 0);
}

} // namespace
