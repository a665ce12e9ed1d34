#pragma once

// The outlines that follow the pointer while the positions of a viewport
// command are picked (zooming into a rectangle, moving, resizing or placing
// a viewport). The cursor controller calls a draw function at every pointer
// motion and draws and erases what it draws; the shapes are computed apart
// from the drawing so that they can be checked without a display.

#include <X11/Xlib.h>

struct Basic_rubber_rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Basic_rubber_rect&) const = default;
};

// The zoom rectangle from the press (x0, y0) to the pointer: as wide as the
// pointer is away in x and with the proportions of the W x H viewport; the
// pointer's y chooses the side.
Basic_rubber_rect basic_rubber_zoom_shape(double x0, double y0, double x, double y, double view_w, double view_h);
// The rectangle between a fixed corner and the pointer, at least 10 pixels
// wide and high.
Basic_rubber_rect basic_rubber_span_shape(double fx, double fy, double r, double s);
// The corner of a window that a resize keeps: the one opposite the quarter
// of the press (window at wx, wy of size w x h, press at px, py in it).
void basic_rubber_fixed_corner(double wx, double wy, double w, double h, double px, double py, double* fx,
                               double* fy);
// The 6x6 square around the pointer.
Basic_rubber_rect basic_rubber_pointer_mark(double x, double y);

// Gives the picked parameters of the view and viewport commands their
// pointer shapes and rubber bands (the display side's installation calls
// it).
void basic_install_cursor_controls();

// The size of the viewport window being placed.
extern double basic_placed_window_width;
extern double basic_placed_window_height;

// The draw functions (cursor routines of the frame).
void basic_rubber_zoom_rect(Display* display, Drawable drawable, GC gc, double x, double y, void* data);
void basic_rubber_window_outline(Display* display, Drawable drawable, GC gc, double x, double y, void* data);
void basic_rubber_resize_rect(Display* display, Drawable drawable, GC gc, double x, double y, void* data);
// Two lines from the pointer to the right and bottom edges of the window
// under the pointer's parent.
void basic_rubber_crosshair(Display* display, Drawable drawable, GC gc, double x, double y, void* data);
void basic_rubber_move_rect(Display* display, Drawable drawable, GC gc, double x, double y, void* data);
