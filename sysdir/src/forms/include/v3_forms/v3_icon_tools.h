#pragma once

// The drawing tools of the V3 icon editor on its 48 x 48 grid, in cells,
// without a display; the icon data form (48 rows of 6 bytes, the leftmost
// pixel in bit 0) and the paging of the icon strip.

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "v3_screen/v3_icon_grid.h"

constexpr int v3_icon_bytes = 288;
using V3_icon_data = std::array<std::uint8_t, v3_icon_bytes>;

class V3_icon_canvas {
public:
    V3_icon_grid grid;
    std::uint8_t draw_value = 255;
    // The box of drawn cells; empty (min above max) after a clear.
    int min_x = 47, min_y = 47, max_x = 0, max_y = 0;

    void clear();
    // Cells outside 0-47 are ignored.
    void set(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2, bool filled);
    // The circle through (px, py) around (cx, cy), the centre included.
    void circle(int cx, int cy, int px, int py, bool filled);
    // Moves the drawing inside the box by one cell at the pointer's row or
    // column: down and right away from it, up and left towards it.
    void shift_down(int row);
    void shift_up(int row);
    void shift_right(int column);
    void shift_left(int column);

    // The brush at (px, py) in pixels from the grid's corner: pen 4 the
    // cell under it, 6 the cells whose centres lie within 7 pixels in x and
    // y, 5 the 3 x 3 cells around it.
    void brush(int px, int py, int pen);
    // Sets the cells whose pixel of a 48 x 48 area the test finds drawn
    // (captured from the screen or an icon of the strip).
    void capture(const std::function<bool(int x, int y)>& drawn);

    V3_icon_data pack() const;
    // Takes an icon's set pixels into the grid.
    void take(std::span<const std::uint8_t, v3_icon_bytes> icon);

private:
    void put(int x, int y, std::uint8_t value);
    void clamp_box();
};

// The icon strip: ten icons from `first`, paged by ten.
struct V3_icon_strip {
    int first = 0;
    int count = 0;
    // False (the bell) when the page does not change.
    bool previous();
    bool next();
    bool begin();
    bool end();
    // The slot of a click at x: 0 the previous ten, 11 the next ten, 1-10 an
    // icon; -1 outside.
    static int slot_at(int x);
};
