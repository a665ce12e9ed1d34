#pragma once

// The arithmetic of the view commands and the plot frame, in window pixels:
// fitting a drawn extent into a window, the zoom of a centred view at a
// screen scale, the scale proposed by a drag from the centre, and bringing
// a picked rectangle to the aspect of a sheet of paper.

#include <vector>

struct D23bs_pixel_extent {
    double min_x;
    double min_y;
    double max_x;
    double max_y;
};

// The zoom and the centre that fit an extent into a window.
struct D23bs_extent_fit {
    bool fits;       // false when nothing was drawn (no extent in x nor y)
    double zoom;     // the factor to zoom the present view by
    double centre_x; // the extent's centre, in the present view's pixels
    double centre_y;
};

// The largest fill factor used: the drawing keeps a margin of 2 %.
inline constexpr double d23bs_max_fill_factor = 0.98;

// An extent without width (or height) is taken one pixel wide (or high);
// the fill factor is cut to at most 0.98.
D23bs_extent_fit d23bs_fit_extent(D23bs_pixel_extent extent, double view_width, double view_height,
                                  double fill_factor);

// The zoom that makes the view 4 x |scale| pixels a world unit, for a view
// of `pixels_per_unit` pixels a world unit now.
double d23bs_center_zoom(double scale, double pixels_per_unit);

// The scale proposed by a drag from press x to release x: 1 for a click
// (equal as whole numbers), else the scale at which twice the dragged width
// of the present view fills the window width.
double d23bs_center_scale_proposal(double press_x, double release_x, double view_width, double pixels_per_unit);

struct D23bs_pixel_point {
    double x;
    double y;
};

// The second corner of a rectangle from `first` to `second`, moved so that
// the rectangle takes the aspect of a sheet `paper_width` by `paper_height`;
// the rectangle grows, never shrinks.
D23bs_pixel_point d23bs_paper_aspect_corner(D23bs_pixel_point first, D23bs_pixel_point second, double paper_height,
                                            double paper_width);

// What the rubber bands of the plot frame draw, in whole window pixels.
struct D23bs_band_line {
    long x1, y1, x2, y2;
};
struct D23bs_band_rect {
    long x, y, width, height;  // the upper-left corner and the size
};
struct D23bs_band {
    std::vector<D23bs_band_line> lines;
    std::vector<D23bs_band_rect> rects;
};

// The frame of `frame_width` by `frame_height` centred at the cursor, with
// a cross reaching 3 pixels to each side of it.
D23bs_band d23bs_frame_band(D23bs_pixel_point cursor, double frame_width, double frame_height);
// From the first corner (none: only the marker) towards the cursor, the
// rectangle of the frame's proportions whose size the larger of the two
// distances decides; always a 6 by 6 square centred at the cursor.
D23bs_band d23bs_corner_band(D23bs_pixel_point cursor, const D23bs_pixel_point* first, double frame_width,
                             double frame_height);
// The view centre's drag: with the press as centre a rectangle of half
// width d = |cursor x - press x| and half height d x window height /
// window width (whole pixels), and at the cursor a plus sign reaching 5
// pixels each way and a 6 by 6 square.
D23bs_band d23bs_centre_band(D23bs_pixel_point cursor, D23bs_pixel_point press, double window_width,
                             double window_height);

class Zor_viewport_window;

// Fits what the viewport draws into its window: the extent is measured
// through the extent driver "drawfull", the view zoomed by the fit (fill
// factor at most 0.98) about the extent's centre, which lands in the
// middle of the window; the view before goes into the viewport's view
// history. Nothing drawn, no extent driver or a window that is no 2D
// viewport leave the view. With `redraw` the window is drawn again. The
// fit is an interruptible operation of the reason below: stopped, it
// leaves the view too.
inline constexpr const char* d23bs_fit_stop_reason = "stop_zoom_event";
void d23bs_fit_viewport(Zor_viewport_window* window, double fill_factor, bool redraw);
