#pragma once

// Geometry of the viewport drawing: the test whether an element's box lies
// inside a rectangle, and the endless line through two window points cut
// to the drawing area.

#include "grs/grs.h"

class Zor_viewport_window;

// True when the box of p and q lies inside the rectangle lo..hi; equal
// values count as inside.
bool globals_d2con_box_in_rectangle(Point p, Point q, Point lo, Point hi);

// The line through a and b cut to the area 0..w x 0..h (window pixels).
// A horizontal line runs from x 0 to w (or w to 0) in the direction of a to
// b and counts when 0 <= a.y <= h; a vertical one likewise. Any other line
// stores its crossings of the bottom, top, left and right edges, in this
// order, each with the half-pixel offsets of the drawing ((x + 0.5, 0),
// (x + 0.5, h + 0.5), (0, y + 0.5), (w + 0.5, y + 0.5)); out has room for
// four. out[0] to out[1] runs in the x direction of a to b. False when the
// line misses the area.
bool d2con_clip_line_to_area(Point a, Point b, double w, double h, Point out[4]);
// The same for the viewport's drawing area.
bool globals_d2con_clip_line_to_viewport(Point a, Point b, Point out[4], const Zor_viewport_window* viewport);
