#pragma once
// The dash patterns of the line styles 2 to 5 in millimetres on the sheet,
// dash first; the plot drivers scale them to their own units.

#include <cstdint>

struct grs_builtin_dash {
    int32_t count;
    double lengths[6];
};

inline constexpr grs_builtin_dash grs_builtin_dashes[4] = {
    {2, {3.5, 1.0}},
    {4, {9.5, 1.0, 1.3, 1.0}},
    {6, {8.5, 1.0, 1.3, 1.0, 1.3, 1.0}},
    {2, {1.3, 1.3}},
};
