#pragma once

// Where the browser puts its cells in the engine's main window of 800 x 600
// (at the origin, no window manager): the menu area at the right holds four
// columns of cells 60 wide, one pixel apart inside a border (245 wide); its
// rows of cells 28 high and one apart begin below the menu bar (16), the
// ruler and status rows (64) and the head icons with their border (31).

namespace browser_cells {

constexpr int cell_w = 60, cell_h = 28;
constexpr int area_x = 800 - (4 * cell_w + 5);
constexpr int first_y = 16 + 64 + 30 + 1;

// The centre of the cell in that column and row, both from 0.
constexpr int centre_x(int column) { return area_x + 1 + column * (cell_w + 1) + cell_w / 2; }
constexpr int centre_y(int row) { return first_y + row * (cell_h + 1) + cell_h / 2; }

} // namespace browser_cells
