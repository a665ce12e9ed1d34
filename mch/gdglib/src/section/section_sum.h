#pragma once

// The compensated sum of the library's integrals (gdg_line_sums.h).
#include "gdglib/gdg_line_sums.h"

#include <cmath>

#define SECTION_INLINE GDG_SUMS_INLINE

using SectionSum = GDGExactSum;

// x - sin x without the cancellation of the two for small x (its series).
inline double section_x_minus_sin(double x)
{
    if (std::fabs(x) >= 1.0)
        return x - std::sin(x);
    const double x2 = x * x;
    double r = 1.0;
    for (const double k : {342.0, 272.0, 210.0, 156.0, 110.0, 72.0, 42.0, 20.0})
        r = 1.0 - x2 / k * r;
    return x * x2 / 6.0 * r;
}
