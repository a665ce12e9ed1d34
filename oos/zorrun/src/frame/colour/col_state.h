#pragma once

#include "frame/zor_color.h"

#include <string>

// State shared by the colour sources.
struct Col_state {
    std::uint32_t rgb_values[c_max_colors] = {};
    int nr_rgb_values = 0;
    zor_boolean hiding_priorities = false;
    // The resource values of the hiding colours, read when a table is built
    // with hiding priorities on; empty until then.
    std::string hiding_texts[6];
    Zor_colortable* tables = nullptr; // newest first
    Zor_colortable* default_table = nullptr;
    Display* default_display = nullptr;
    zor_boolean true_color = false;
    unsigned long true_pixels[c_max_colors] = {};
    zor_boolean true_pixel_set[c_max_colors] = {};
};
Col_state& col_state();

// Words of channel values.
inline std::uint32_t col_word(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r & 0xff) << 16) | (static_cast<std::uint32_t>(g & 0xff) << 8) |
           static_cast<std::uint32_t>(b & 0xff);
}
inline int col_red(std::uint32_t w) { return static_cast<int>((w >> 16) & 0xff); }
inline int col_green(std::uint32_t w) { return static_cast<int>((w >> 8) & 0xff); }
inline int col_blue(std::uint32_t w) { return static_cast<int>(w & 0xff); }

// Allocates a shared colour for a table pixel in true-colour mode.
void col_true_color_store(Display* display, Colormap cmap, unsigned long pixel, std::uint32_t word);
