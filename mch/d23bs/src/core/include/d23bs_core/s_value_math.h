#pragma once

// The arithmetic of the value actions that is more than one operator: the
// constant directions, the reduction to one turn and the divisor check.

#include <cmath>

// The nearest doubles to the multiples of pi of the constant directions.
constexpr double d23bs_angle_0 = 0.0;
constexpr double d23bs_angle_45 = 0.7853981633974483;
constexpr double d23bs_angle_90 = 1.5707963267948966;
constexpr double d23bs_angle_135 = 2.356194490192345;
constexpr double d23bs_angle_180 = 3.141592653589793;
constexpr double d23bs_angle_270 = 4.71238898038469;
constexpr double d23bs_full_turn = 6.283185307179586;

// The angle reduced to [0, 2 pi).
inline double d23bs_normalize_angle(double radians)
{
    double r = std::fmod(radians, d23bs_full_turn);
    if (r < 0)
        r += d23bs_full_turn;
    // A tiny negative remainder plus a full turn rounds to the full turn.
    return r >= d23bs_full_turn ? 0.0 : r;
}

// Quotients by divisors of magnitude up to 1e-100 are refused ("Division by
// zero recognized").
inline bool d23bs_divisor_usable(double divisor) { return std::fabs(divisor) > 1e-100; }
