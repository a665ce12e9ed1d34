#pragma once

// Image colours on the X display: the display's colour cells, queried once
// a process, its greys and its nearest-colour table, and the two special
// colours. The display is the frame's default one with its colour table;
// the pixels handed out are the colour table's pixels, which are the
// display's cells on an 8-bit PseudoColor screen and the colour numbers of
// the frame's colour translation in true-colour mode (never a 24-bit
// pixel, which no byte of an image could hold).
//
// The tables describe the display as it was at first use. Every call that
// talks to the server switches X error reporting off for its duration.

#include "basic_image_x/bim_cells.h"

#include <X11/Xlib.h>

// Whether a display with the frame's colour table is there.
bool bim_display_available();
// The display's cells, or null without a display.
Bim_cell_source* bim_display_cells();
// The number of cells of the display's colormap (at most 256); 256
// without a display.
int bim_display_color_count();

// Fills red, green and blue of the colour from the cell of its pixel;
// false (the colour unchanged) without a display or for a pixel beyond the
// cells.
bool x_query_color(XColor* color);
// Gives the colour a cell of the display (its pixel and the components the
// display shows); false, with a message, when none was given.
bool bim_x_alloc_color(XColor* color);
// The display grey nearest to the level 0..65535; without a display the
// level itself without a pixel.
XColor get_best_grey(int level);
// Replaces the colour by the nearest display colour and answers its cell;
// -1 (the colour unchanged) without a display.
int get_nearest_display_color(XColor* color);
// The X colour of the special colour 2 or 4 (pixel -1 without a display or
// for another kind), made once.
XColor special_x_color(int kind);
// The X colour (table pixel, components of the colour word) of a system
// colour in a colour table; pixel -1 when the colour is undefined.
XColor bim_x_color_of(Zor_colortable* table, const Zor_color& color);
