// The angle rule of a model clip's annotation copies: the target world's
// angle is taken off and the rest reduced by a full turn with the remainder,
// which keeps the sign of the difference.

#include "v2uru_core/s_clip_copies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

TEST(V2uru_clip_copies, AnglesAreTakenIntoTheTargetWorldByTheRemainderOfAFullTurn)
{
    struct Case {
        double angle;
        double target;
        double want;
    };
    const Case cases[] = {
            {0.5, 0.5, 0.0},               // the target world's own angle
            {2 * pi, 0.0, 0.0},            // a full turn
            {7.0, 0.0, 7.0 - 2 * pi},      // past a full turn
            {-pi / 2, 0.0, -pi / 2},       // negative stays negative
            {-7.0, 0.0, -(7.0 - 2 * pi)},  // and is reduced towards zero
            {1.0, pi / 2, 1.0 - pi / 2},   // below the target world's angle
            {4 * pi + 0.25, pi, pi + 0.25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(v2uru_clip_angle_into(c.angle, c.target), c.want, 1e-12)
                << "angle " << c.angle << " into a world of " << c.target;
}

TEST(V2uru_clip_copies, WithoutATargetWorldOnlyTheFullTurnsGo)
{
    EXPECT_NEAR(v2uru_clip_angle(7.0), 7.0 - 2 * pi, 1e-12);
    EXPECT_NEAR(v2uru_clip_angle(-pi / 2), -pi / 2, 1e-12);
}

}  // namespace
