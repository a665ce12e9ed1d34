#pragma once

// Drawing in window coordinates during a clip run: a line, a polyline, an
// arc through centre, start and end point, a circle and a filled triangle,
// each taken from the window into the run's world, cut, and its visible
// pieces drawn with the window's driver.
//
// Without the driver clip flag (grs_clip_plotting) a figure is cut at every
// mask of the run; with it (the call comes from the HP-GL driver) only at
// the run's window area, keeping what lies inside, and the driver is not
// entered again for the pieces: the flag is cleared while they are drawn.

#include "grs/grs.h"

class clip_manager_D2con;
class Zor_viewport_window;

void d2con_clip_draw_line(clip_manager_D2con& manager, Zor_viewport_window* window, Point p1, Point p2);
void d2con_clip_draw_polyline(clip_manager_D2con& manager, Zor_viewport_window* window, const Point* points,
                              int count);
// The arc around the centre from the start point (which gives the radius)
// counterclockwise to the end point; the same points make the full circle.
void d2con_clip_draw_arc(clip_manager_D2con& manager, Zor_viewport_window* window, Point centre, Point start,
                         Point end);
// The radius in window pixels.
void d2con_clip_draw_circle(clip_manager_D2con& manager, Zor_viewport_window* window, Point centre, double radius);
// The outline a, b, c, a and, when fill is set, strokes parallel to the
// sides at the fill spacing (gra_fill_stroke_spacing, window pixels).
void d2con_clip_draw_filled_triangle(clip_manager_D2con& manager, Zor_viewport_window* window, Point a, Point b,
                                     Point c, bool fill);

// The driver clip flag around one drawing of an annotation in the window:
// set, with grs_clip_window, while the scope lives when the manager's run
// is active, its annotations are enabled, the image-text setting is on or
// the run is no model clip, and its source world is set; otherwise the
// flag is left as it was.
class D2con_clip_plotting {
public:
    D2con_clip_plotting(const clip_manager_D2con& manager, Zor_viewport_window* window);
    ~D2con_clip_plotting();
    D2con_clip_plotting(const D2con_clip_plotting&) = delete;
    D2con_clip_plotting& operator=(const D2con_clip_plotting&) = delete;
    bool on() const { return on_; }

private:
    bool on_ = false;
    void* window_ = nullptr;
};

// The callbacks of the HP-GL driver while its clip flag is set: the same
// on the program's manager and grs_clip_window.
void d2con_clip_plot_line(const Point* p1, const Point* p2);
void d2con_clip_plot_arc(const Point* centre, const Point* start, const Point* end);
