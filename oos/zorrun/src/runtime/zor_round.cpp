#include "runtime/zor_round.h"

#include <cmath>

int zor_round_to_int(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483647.0)
        return -2147483647;
    return static_cast<int>(std::lround(x));
}
