/*
 * Constant tables for setting up colours: packed colour words, and resource names with their
 * defaults as text. An array position stands for a number, so inserting or reordering entries
 * gives later numbers a different colour.
 */
#pragma once

#include <cstdint>

// The 64 numbered colours every process starts with.
inline constexpr std::uint32_t col_default_colors[64] = {
    0x000000, 0xffffff, 0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff,
    0xcc3232, 0xa52a2a, 0xc0c0c0, 0xcbc5ff, 0xb43232, 0xbfa6fc, 0x000080, 0xffffff,
    0x31fafa, 0x32ffc8, 0x64fa9b, 0x9bff96, 0x96e06d, 0x63c863, 0x31a550, 0x19af00,
    0x007d00, 0x006e19, 0x195a05, 0x004b19, 0x50554b, 0x5f4b4b, 0x7d5a2e, 0x9c6e2e,
    0x00348d, 0x640afb, 0x960ffb, 0xaf00fb, 0xc80afb, 0xec00f6, 0xfc73fc, 0xfaafe6,
    0xe6b4e1, 0xf0d2d7, 0xf9dce5, 0xf5d2be, 0xf9c896, 0xf0be6e, 0xdcaf7d, 0xbe9664,
    0x960000, 0xc80000, 0xeb3200, 0xfa4b00, 0xff731e, 0xfa8c00, 0xf6b400, 0xfbdc00,
    0xfbfb00, 0xddfb00, 0xb0fa00, 0x46ff00, 0x01fb5a, 0x00fb7e, 0x00fba1, 0x00fbc4,
};

// Colour numbers 6-10 while hiding priorities are on.
inline constexpr std::uint32_t col_hiding_extra_colors[5] = {0x000000, 0xcfcac9, 0x5b0b00, 0x69b9b4, 0x8b0000};

// The hiding colours' resources and their defaults, by special_color - 1.
struct Col_hiding_resource {
    const char* name;
    const char* class_name;
    // Three decimal components as text, split by one or more blanks. Both 0 and 000 occur, so
    // whatever reads it has to accept padded zeros and repeated blanks.
    const char* default_value;
};
// A special_color of 1 takes the highlight at index 0 and 6 takes the last entry; 0 would index
// before the array.
inline constexpr Col_hiding_resource col_hiding_resources[6] = {
    {"col_hiding_highlight", "Col_hiding_highlight", "255   0   0"},
    {"col_hiding_background", "Col_hiding_background", "  0   0   0"},
    {"col_hiding_priority_1", "Col_hiding_priority_1", "255 255 255"},
    {"col_hiding_priority_2", "Col_hiding_priority_2", "255 255 000"},
    {"col_hiding_priority_3", "Col_hiding_priority_3", "165  42  42"},
    {"col_hiding_priority_4", "Col_hiding_priority_4", "000 000 255"},
};
