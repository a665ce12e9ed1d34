#pragma once
// Plotting through a clip run: while grs_clip_plotting is set, the HP-GL
// driver hands its lines and three-point arcs to the registered callbacks
// instead of plotting them; the callbacks cut them and plot the pieces with
// the flag cleared. grs_clip_window names the window whose drawing is under
// way (for the callbacks; the driver only keeps it).

#include <cstdint>

#include "grs/grs.h"

using grs_clip_line_callback = void (*)(const Point* a, const Point* b);
using grs_clip_arc_callback = void (*)(const Point* centre, const Point* start, const Point* end);

extern uint8_t grs_clip_plotting;
extern void* grs_clip_window;

// Null callbacks leave the driver plotting everything itself.
void grs_set_clip_callbacks(grs_clip_line_callback line, grs_clip_arc_callback arc);
grs_clip_line_callback grs_clip_line_handler();
grs_clip_arc_callback grs_clip_arc_handler();
