#include "frame/col_layout.h"

#include "runtime/zor_round.h"

#include <algorithm>

int col_cells_that_fit(int requested, int cell, int spacing, double origin, double extent)
{
    const int step = cell + spacing;
    if (step <= 0)
        return 0;
    const int room = zor_round_to_int(extent - origin + spacing);
    // Whole cells only: a rounded quotient would count a cell that shows
    // partly twice, once in the quotient and once as the partial cell.
    const int whole = room > 0 ? room / step : 0;
    if (requested == 0)
        return room > 0 && room % step > 4 ? whole + 1 : whole;
    if (requested * step - spacing <= zor_round_to_int(extent - origin))
        return requested;
    return whole;
}

int col_strip_extent(int count, int cell, int spacing, double origin, double extent, int shadow, bool requested)
{
    int size = count * (cell + spacing) - spacing;
    // A requested count that fits keeps its whole cells: the cut is for a
    // strip of as many cells as fit, whose last may show only in part.
    if (!requested && origin + size > extent - shadow)
        size = zor_round_to_int(extent - shadow - origin);
    return std::max(size, 1);
}

Col_layout col_compute_layout(const Col_layout_input& in)
{
    Col_layout out;
    out.columns = col_cells_that_fit(in.requested_columns, in.cell_width, in.spacing, in.x, in.parent_width);
    out.rows = col_cells_that_fit(in.requested_rows, in.cell_height, in.spacing, in.y, in.parent_height);
    out.width = col_strip_extent(out.columns, in.cell_width, in.spacing, in.x, in.parent_width, in.shadow,
                                 in.requested_columns != 0 && out.columns == in.requested_columns);
    out.height = col_strip_extent(out.rows, in.cell_height, in.spacing, in.y, in.parent_height, in.shadow,
                                  in.requested_rows != 0 && out.rows == in.requested_rows);
    return out;
}

int Col_grid::cell_index_at(int px, int py) const
{
    const int sx = cell_width + spacing, sy = cell_height + spacing;
    if (sx <= 0 || sy <= 0)
        return 0;
    const int c = px / sx + 1;
    const int r = py / sy + 1;
    if (horizontal)
        return r + (c - 1 + first_column) * rows;
    return c + (r - 1 + first_row) * columns;
}

void Col_grid::cell_position(int pos, int* px, int* py) const
{
    *px = -1;
    *py = -1;
    if (columns <= 0 || rows <= 0)
        return;
    const int i = pos - 1;
    int c = 0, r = 0;
    if (horizontal) {
        c = i / rows - first_column + 1;
        r = i % rows + 1;
    } else {
        c = i % columns + 1;
        r = i / columns - first_row + 1;
    }
    *px = c > columns ? -1 : (cell_width + spacing) * (c - 1);
    *py = r > rows ? -1 : (cell_height + spacing) * (r - 1);
}

bool Col_grid::is_visible(int pos) const
{
    int px = -1, py = -1;
    cell_position(pos, &px, &py);
    return px >= 0 && py >= 0;
}
