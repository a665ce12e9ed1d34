#pragma once

// What the plot commands need of a viewport window: its kind and size, the
// conversion between window pixels and world coordinates, zoom and pan of
// its view, and its drawing through an output driver into a plot. The
// display side installs its implementation; the base is the batch side:
// no window can be plotted.
//
// Pixels have their origin at the window's upper left corner, y down. pan
// (dx, dy) moves what the window shows by dx pixels to the right and dy
// pixels up; zoom(f) makes it f times as large.

class Zor_viewport_window;
class grs_rec;

class D23bs_plot_view_interface {
public:
    virtual ~D23bs_plot_view_interface();

    // Whether the window can be drawn into a plot at all, and whether its
    // view can be zoomed and panned (a 2D viewport of the basic module).
    virtual bool can_plot(Zor_viewport_window*) { return false; }
    virtual bool is_2d(Zor_viewport_window*) { return false; }
    virtual bool is_structure(Zor_viewport_window*) { return false; }
    // The drawing area in pixels.
    virtual void size(Zor_viewport_window*, double* width, double* height) { *width = *height = 0.0; }
    virtual void viewport_to_world(Zor_viewport_window*, double px, double py, double* x, double* y)
    {
        *x = px;
        *y = py;
    }
    virtual void world_to_viewport(Zor_viewport_window*, double x, double y, double* px, double* py)
    {
        *px = x;
        *py = y;
    }
    // World lengths in pixels along x and y.
    virtual double world_to_viewport_length_x(Zor_viewport_window*, double length) { return length; }
    virtual double world_to_viewport_length_y(Zor_viewport_window*, double length) { return length; }
    virtual void zoom(Zor_viewport_window*, double) {}
    virtual void pan(Zor_viewport_window*, double, double) {}
    // The windows that depend on the viewport's view follow it.
    virtual void redraw_dependents(Zor_viewport_window*) {}
    // The window draws what it shows through the driver, which is open on
    // the plot file (and is the current driver meanwhile).
    virtual void draw_plot(Zor_viewport_window*, grs_rec*) {}
};

D23bs_plot_view_interface& d23bs_plot_view();
// Installs a side and answers the previous one (the caller keeps both).
D23bs_plot_view_interface& d23bs_set_plot_view(D23bs_plot_view_interface& view);
