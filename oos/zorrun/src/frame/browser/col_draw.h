#pragma once

// The pieces a column window draws besides the icon cells of the icon
// drawing: the second icon in a cell's lower right quarter and the hatch
// pattern that marks optional cells.

#include <X11/Intrinsic.h>

// Draws a node's cell of w x h pixels (frame included), highlighted or
// not, with a second icon when `with` says there is one. In a cell wider
// than an icon a name keeps clear of the second icon.
void col_draw_cell(Widget widget, int x, int y, int w, int h, int appl, int index, const char* name,
                   bool highlighted, bool with, int appl_with, int index_with, const char* name_with);
// Diagonal lines over the inside of a cell of w x h pixels.
void col_draw_hatch(Widget widget, int x, int y, int w, int h);
