#pragma once

// The extra colours of hiding and the resources that name them.

#include <cstdint>

// Colour numbers 6-10 while hiding priorities are on.
inline constexpr std::uint32_t col_hiding_extra_colors[5] = {0x000000, 0xcfcac9, 0x5b0b00, 0x69b9b4, 0x8b0000};

// The hiding colours' resources and their defaults, by special_color - 1.
struct Col_hiding_resource {
    const char* name;
    const char* class_name;
    const char* default_value;
};
inline constexpr Col_hiding_resource col_hiding_resources[6] = {
    {"col_hiding_highlight", "Col_hiding_highlight", "255   0   0"},
    {"col_hiding_background", "Col_hiding_background", "  0   0   0"},
    {"col_hiding_priority_1", "Col_hiding_priority_1", "255 255 255"},
    {"col_hiding_priority_2", "Col_hiding_priority_2", "255 255 000"},
    {"col_hiding_priority_3", "Col_hiding_priority_3", "165  42  42"},
    {"col_hiding_priority_4", "Col_hiding_priority_4", "000 000 255"},
};
