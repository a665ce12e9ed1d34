#pragma once

// The colour indices of the V3 system and their X colour names: 0
// background, 1 to 3 drawing colours, 4 foreground, 5 attention colour, 6
// to 13 icon, popup and menu colours, 14 to 63 user colours.

#include <cstdint>
#include <optional>

constexpr int v3_system_colors = 14;
constexpr int v3_color_indices = 64;
constexpr int v3_palette_names = 48; // indices 16 to 63 on a true-colour visual

// The X name of a system colour (index 0 to 13); the two visual kinds
// differ in 9 and 13.
const char* v3_system_color_name(int index, bool true_color);
// The name of user colour 16 to 63 on a true-colour visual, null otherwise.
const char* v3_palette_color_name(int index);
// The RGB (0xRRGGBB) of a true-colour name: system colours 0 to 13 and
// user colours 16 to 63; none for 14, 15 and past the indices.
std::optional<std::uint32_t> v3_true_color_rgb(int index);
// The pixel a TrueColor map gives an RGB when each mask holds 8 contiguous
// bits (the server then takes a channel's high byte); none for other masks.
std::optional<unsigned long> v3_mask_pixel(std::uint32_t rgb, unsigned long red_mask, unsigned long green_mask,
                                           unsigned long blue_mask);
// The planes (bit k: the k-th of the eight allocated masks) that make the
// pixel of system colour 0 to 13 on a PseudoColor visual.
unsigned v3_system_color_planes(int index);
// The pixel of a system colour from the base pixel and the eight masks.
unsigned long v3_plane_pixel(int index, unsigned long base, const unsigned long masks[8]);

// The range a colour store may touch: indices 0 to count + extra - 1,
// all of them below the colour count (a count past it stores nothing).
struct V3_color_range {
    int count = 0;
    int extra = 0;
};
V3_color_range v3_cut_color_range(int count, int extra, int color_count);
// Whether a single colour store may touch the index.
bool v3_color_index_storable(int index, int color_count);

// A 16-bit channel moved by a step of 0 to 255 (times 256), wrapping.
std::uint16_t v3_shift_channel(std::uint16_t value, int step);
