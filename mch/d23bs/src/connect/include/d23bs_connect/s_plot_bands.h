#pragma once

// The rubber bands that show the plot frame while the place of a plot is
// picked, as cursor routines of the dialog; the frame is the one the plot
// commands left (d23bs_plot_frame_width and _height).

#include "frame/win_events.h"

// The frame centred at the cursor, and a cross there; no client data.
void d23bs_plot_frame_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data);
// From the first corner (client data: a D23bs_pixel_point, or none) to the
// cursor in the frame's proportions, and a square at the cursor.
void d23bs_plot_corner_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* first_corner);
// The same while the button is down: without a first corner the rectangle
// starts at the press, when it was in this window.
void d23bs_plot_corner_drag_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y,
                                 void* first_corner);
// The view centre's drag: the frame centred at the press, as wide as the
// pointer is away from it, in the window's proportions (only in the window
// of the press).
void d23bs_view_centre_band(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data);
