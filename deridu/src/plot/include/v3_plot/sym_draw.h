#pragma once

// Small figures and geometry of the symbol and dimension drawing, through
// the current device; they keep no state.

#include "v3_geo/g2d.h"

#include <cstdint>

// Filled with line type 0, width class 1 and the colour.
void sym_fill_rectangle(int x1, int y1, int x2, int y2, int colour);
// The radius truncated to a whole number, width 0.
void sym_draw_circle(int x, int y, double radius);
// The extent of the box with corner p, side w along (c, s), h across.
void sym_box_extent(g2d_point p, double w, double h, double c, double s, g2d_point* min, g2d_point* max);
// (x2, y2) moved on by e along the segment of length l; the start when
// l < 5.
void sym_extend_segment(int x1, int y1, int x2, int y2, double l, double e, int out[2]);
// base + (to - from) t in x and y.
void sym_shift_point(g2d_point base, g2d_point from, g2d_point to, g2d_point* out, double t);
// One of the markers 0 ... 13 of size s around the middle of the box.
void sym_draw_marker(int kind, double s, int x1, int y1, int x2, int y2);
