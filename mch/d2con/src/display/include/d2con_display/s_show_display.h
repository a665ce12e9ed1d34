#pragma once

// The labels and marks that parameters show at the objects they concern
// while they are entered: the label with the parameter's icon at the object
// (the show record's label display), the direction of an element and the
// start of its counting, and the offset helper of a parallel contour. All
// draw in the feedback context by exclusive-or unless said otherwise, so a
// second drawing removes the first; outside a 2D viewport nothing.

#include "gdglib/gdg_vector.h"

class Zor_object;
class Zor_viewport_window;

// The direction arrow of a line, circle, ellipse or the first element of a
// contour, and a tick 20 pixels either side across its start (not for an
// arc of its own); with `from_end` a reversed arc is counted from its end.
void d2con_show_element_direction(Zor_object* element, bool erase, Zor_viewport_window* window, bool from_end);

// The helper line of length 4 |a - b| centred on a along a - b and a point
// at b, drawn like the contour (its world and colour) in the context given.
void d2con_show_parallel_offset(bool erase, Zor_viewport_window* window, const void* context, const GDGVector& a,
                                const GDGVector& b, Zor_object* contour);

// A full circle of the radius (a length of the point's world, times its x
// scale) around the point, in the context given.
void d2con_show_circle(bool erase, Zor_viewport_window* window, const void* context, Zor_object* centre,
                       double radius);

// Installs what the show routines draw in a viewport (the show record's
// label, the reference axes, an element's direction). Once.
void d2con_show_display_install();
