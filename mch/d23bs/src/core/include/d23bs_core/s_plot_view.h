#pragma once

// What the plot and view commands need of a viewport window: its kind and
// size, the conversion between window pixels and world coordinates, zoom
// and pan of its view, and its drawing through an output driver (into a
// plot, or into the extent driver that measures it). The geometry is the
// basic module's viewport side (basic_core/s_view_ui.h); a display side
// that can draw a viewport through a driver installs its own. The base
// draws no viewport through a driver: it plots none and measures none.
//
// Pixels have their origin at the window's upper left corner, y down. pan
// (dx, dy) moves what the window shows by dx pixels to the right and dy
// pixels up; zoom(f) makes it f times as large.

#include "runtime/zor_interfaces.h"

#include <cstdint>

class Zor_viewport_window;
class grs_rec;

class D23bs_plot_view_interface {
public:
    static constexpr const char* interface_name = "d23bs plot view";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~D23bs_plot_view_interface();

    // Whether the window can be drawn through a driver at all, and whether
    // its view can be zoomed and panned (a 2D viewport of the basic module).
    virtual bool can_plot(Zor_viewport_window*) { return false; }
    virtual bool is_2d(Zor_viewport_window* window);
    // A structure viewport (a window of the class "Lavis_structure"); the
    // base knows no window classes and answers false.
    virtual bool is_structure(Zor_viewport_window* window);
    // The drawing area in pixels (0 x 0 without a window).
    virtual void size(Zor_viewport_window* window, double* width, double* height);
    virtual void viewport_to_world(Zor_viewport_window* window, double px, double py, double* x, double* y);
    virtual void world_to_viewport(Zor_viewport_window* window, double x, double y, double* px, double* py);
    // World lengths in pixels along x and y.
    virtual double world_to_viewport_length_x(Zor_viewport_window* window, double length);
    virtual double world_to_viewport_length_y(Zor_viewport_window* window, double length);
    virtual void zoom(Zor_viewport_window* window, double factor);
    virtual void pan(Zor_viewport_window* window, double dx, double dy);
    // The windows that depend on the viewport's view follow it.
    virtual void redraw_dependents(Zor_viewport_window* window);
    // The window is drawn again on the screen.
    virtual void redraw(Zor_viewport_window* window);
    // The window draws what it shows through the driver, which is open
    // (and is the current driver meanwhile).
    virtual void draw_plot(Zor_viewport_window*, grs_rec*) {}
    // A window that draws through an output record of its own (a 2D
    // viewport): begin_output puts the record aside for one of the driver
    // with the driver's default flags, until end_output gives the window
    // its own back; false (and nothing changed) for other windows.
    // change_output_flags sets and clears flags of the record put in.
    virtual bool begin_output(Zor_viewport_window*, grs_rec*) { return false; }
    virtual void change_output_flags(Zor_viewport_window*, uint16_t /*set*/, uint16_t /*clear*/) {}
    virtual void end_output(Zor_viewport_window*) {}
    // Around the drawing of viewports into a plot file: what the display
    // side keeps of the screen's clipping is put aside and back.
    virtual void plot_begin() {}
    virtual void plot_end() {}
};

D23bs_plot_view_interface& d23bs_plot_view();

// The frame in window pixels that a formatted plot of a sheet of
// `paper_width` by `paper_height` millimetres places in the window: a
// structure viewport fits the sheet into its drawing area (by its width
// when it is narrower than high), a 2D viewport shows it at 1:1 in world
// millimetres, any other window takes the millimetres as pixels. False,
// and nothing set, for a structure viewport without a drawing area.
bool d23bs_formatted_plot_frame(Zor_viewport_window* window, double paper_width, double paper_height, double* width,
                                double* height);
// Installs a side once at start-up; null puts the base back. Answers the
// one installed before (the caller keeps both).
D23bs_plot_view_interface* d23bs_install_plot_view(D23bs_plot_view_interface* view, const char* owner);
