/*
 * Runs a table of doubles through the rounding: 2.5 gives 3, -2.5 gives -3, values beyond the
 * range stop at 2147483647 or -2147483647, and NaN gives 0.
 */
#include "runtime/zor_round.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZorRound, HalvesAwayFromZeroAndClamps)
{
    struct Case { double in; int out; };
    const Case cases[] = {
        {0.0, 0}, {0.5, 1}, {-0.5, -1}, {1.49, 1}, {2.5, 3}, {-2.5, -3},
        {2147483646.6, 2147483647}, {3e9, 2147483647}, {-3e9, -2147483647},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zor_round_to_int(c.in), c.out) << c.in;
}
