#pragma once

// The script functions of bitmap objects (the table
// "the_bitmap_d2con_functions": bitmap_save, bitmap_pick,
// bitmap_change_color), registered with the bitmap record.
//
// bitmap_pick needs a view's window: the display side installs the
// conversion of a window position of a view into a world's internal
// coordinates (snapped to the viewport's grid). Without one, and for a
// view whose window is no 2D construction viewport, the function answers
// that the viewport type is not served.

#include "gdglib/gdg_vector.h"

class Zor_object;

// True when the view's window is a 2D construction viewport; with a point
// also its conversion of (x, y).
using D2con_bitmap_window_to_intern = bool (*)(Zor_object* view, Zor_object* world, double x, double y,
                                               GDGVector* point);
void d2con_set_bitmap_window_to_intern(D2con_bitmap_window_to_intern function);

void d2con_register_bitmap_functions();
