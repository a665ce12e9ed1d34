#pragma once

// The icon editor's 48 x 48 grid: cell (x, y) is element 48 x + y, 0 clear.

#include <cstdint>

constexpr int v3_icon_size = 48;

struct V3_icon_grid {
    std::uint8_t cells[v3_icon_size * v3_icon_size] = {};
    int zoom_x = 0, zoom_y = 0;       // the 384 x 384 enlarged grid
    int preview_x = 0, preview_y = 0; // the icon at full size

    // Word 1: cells 0 to 31 from bit 31 down; word 2: cells 32 to 47 in
    // bits 29 down to 14. Set cells become 255.
    void set_row(int y, std::uint32_t word1, std::uint32_t word2);
    // Cells 8k to 8k + 7 of row y, the leftmost in bit 0.
    std::uint8_t pack_byte(int y, int k) const;
    std::uint8_t at(int x, int y) const { return cells[v3_icon_size * x + y]; }
    // Strictly inside the areas.
    bool in_zoom(int x, int y) const;
    bool in_preview(int x, int y) const;
};
bool v3_icon_grid_contains(int x, int y);
// The same tests at the current event's position.
bool v3_icon_grid_pointer_in_zoom(const V3_icon_grid& grid);
bool v3_icon_grid_pointer_in_preview(const V3_icon_grid& grid);
// The entries of the top model's list of user parameters.
int v3_icon_grid_count_icons();
