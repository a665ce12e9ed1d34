// The constant directions, the reduction to one turn and the divisor check.

#include "d23bs_core/s_value_math.h"

#include <gtest/gtest.h>

#include <numbers>

// Compared for equality, with no tolerance: each constant must be the very double the expression
// yields.
TEST(ValueMath, TheConstantsAreTheNearestDoublesOfTheMultiplesOfPi)
{
    constexpr double pi = std::numbers::pi;
    EXPECT_EQ(d23bs_angle_45, pi / 4);
    EXPECT_EQ(d23bs_angle_90, pi / 2);
    EXPECT_EQ(d23bs_angle_135, 3 * pi / 4);
    EXPECT_EQ(d23bs_angle_180, pi);
    EXPECT_EQ(d23bs_angle_270, 3 * pi / 2);
    EXPECT_EQ(d23bs_full_turn, 2 * pi);
}

TEST(ValueMath, TheReductionToOneTurnLiesInZeroToTwoPi)
{
    constexpr double pi = std::numbers::pi;
    struct Case {
        double in;
        double out;
    };
    // The tiny negative angle is the edge case: adding a full turn to -1e-300 rounds to 2 pi
    // itself, which lies outside the range, so 0 is expected.
    const Case cases[] = {{-pi / 2, 3 * pi / 2}, {2 * pi, 0.0}, {7 * pi, pi}, {0.5, 0.5}, {-1e-300, 0.0}, {0.0, 0.0}};
    for (const Case& c : cases) {
        const double r = d23bs_normalize_angle(c.in);
        EXPECT_NEAR(r, c.out, 1e-15) << c.in;
        EXPECT_GE(r, 0.0) << c.in;
        // The upper end is excluded; a full turn must come out as 0.
        EXPECT_LT(r, 2 * pi) << c.in;
    }
}

// The limit itself is refused and the sign does not matter.
TEST(ValueMath, DivisorsUpTo1eMinus100AreRefused)
{
    EXPECT_FALSE(d23bs_divisor_usable(0.0));
    EXPECT_FALSE(d23bs_divisor_usable(1e-100));
    EXPECT_FALSE(d23bs_divisor_usable(-1e-100));
    EXPECT_TRUE(d23bs_divisor_usable(2e-100));
    EXPECT_TRUE(d23bs_divisor_usable(-4.0));
}
