#pragma once

// The state of the colour service: the colour tables and the display they use.

#include "frame/zor_color.h"

#include <string>

// State shared by the colour sources; the numbered colours themselves are
// zor_rgb_state().
struct Col_state {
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

// Makes the colour tables the numbered colours' display (once; the first
// table does it).
void col_install_rgb_display();

// Allocates a shared colour for a table pixel in true-colour mode.
void col_true_color_store(Display* display, Colormap cmap, unsigned long pixel, std::uint32_t word);
