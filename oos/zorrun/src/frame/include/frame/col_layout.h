#pragma once

// The arithmetic of a column window: how many cells fit, the pixel size of
// the strip, and the mapping between 1-based cell positions and pixels.
// Pure, so that layout and scrolling are checked without a display.

struct Col_layout_input {
    double x = 0, y = 0;         // the window's origin in its parent
    double parent_width = 0;     // W
    double parent_height = 0;    // H
    int shadow = 0;              // the widget's shadow thickness
    int cell_width = 0, cell_height = 0;
    int requested_columns = 0;   // 0: as many as fit
    int requested_rows = 0;
    int spacing = 0;
};

struct Col_layout {
    int columns = 0, rows = 0;
    int width = 1, height = 1;
};

// Cells across one extent. With requested 0 every whole cell counts and a
// partly visible one counts when more than 4 pixels of its step (the
// spacing before it and the cell) show.
int col_cells_that_fit(int requested, int cell, int spacing, double origin, double extent);
// The pixel extent of `count` cells, at least 1: cut at the parent's far
// edge less its shadow, unless the count is a requested one that fits
// (requested), whose cells stay whole.
int col_strip_extent(int count, int cell, int spacing, double origin, double extent, int shadow, bool requested);
Col_layout col_compute_layout(const Col_layout_input& in);

// The scroll state and cell grid of one column window.
struct Col_grid {
    int columns = 0, rows = 0;
    int cell_width = 0, cell_height = 0, spacing = 0;
    int first_column = 0, first_row = 0;
    bool horizontal = false;

    // The position of the cell under a window pixel (not checked against
    // the filled cells).
    int cell_index_at(int px, int py) const;
    // The pixel origin of a cell; -1 in a coordinate where it is not
    // visible (scrolled out before the first visible row or column gives a
    // negative value too).
    void cell_position(int pos, int* px, int* py) const;
    bool is_visible(int pos) const;
};
