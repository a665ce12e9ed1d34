#pragma once

// The mask polygons of a plot: every filled area and text box adds one, and
// all later output is clipped so that nothing of it lies inside a mask
// added before it. A mask with a hole is one polygon that runs along a
// bridge edge to the hole and back along it. Inside is even-odd; a point
// on a mask's boundary (within 1e-11, bridges aside) is outside, so that
// a line along a mask's edge or through its corner stays whole.

#include "v3_plot/g2d_device.h"

#include <vector>

struct plot_point {
    double x = 0.0;
    double y = 0.0;
};

using plot_polygon = std::vector<plot_point>;

struct plot_mask {
    plot_mask(plot_polygon corners);
    plot_polygon points;  // closed: the last repeats the first
    // Per edge (from point i to i + 1): another edge runs along it backwards.
    std::vector<char> bridge;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

struct plot_mask_list {
    // Head first: the newest mask.
    std::vector<plot_mask> polygons;
};

// Inside by the even-odd rule; on the boundary is outside.
bool plot_point_in_polygon(const plot_mask& polygon, plot_point p);

// The visible pieces of the segment a-b, in order from a, as point pairs.
std::vector<plot_point> plot_clip_segment(const plot_mask_list& masks, plot_point a, plot_point b);

// A visible piece of a circle: counter-clockwise from `start` over `sweep`
// (radians); `whole` when the circle is not cut at all.
struct plot_arc_piece {
    double start = 0.0;
    double sweep = 0.0;
    bool whole = false;
};
// The visible pieces of the arc around c from angle start over sweep
// (sweep 2 pi and `full`: the full circle).
std::vector<plot_arc_piece> plot_clip_arc_pieces(const plot_mask_list& masks, plot_point c, double radius,
                                                 double start, double sweep, bool full);
