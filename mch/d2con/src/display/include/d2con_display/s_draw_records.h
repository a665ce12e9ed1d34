#pragma once

// The drawing of the module's value records in a 2D viewport: a line by its
// limit mode (a segment, the endless line cut to the drawing area, or a
// centre line drawn beyond its ends by the overshoot), a vector, and a coordinate
// system as its two axes with arrowheads, labels and its scale. Each answers
// whether something was drawn.

#include "d2con_display/s_graphic.h"

#include "d2con_core/s_arrows.h"

class D2con_cir_rec;
class D2con_copy_rec;
class D2con_line_rec;
class D2con_var_rec;
class D2con_world_rec;

// The window segment that the line shows by its limit mode; false when it
// misses the drawing area (endless lines).
bool d2con_line_display_segment(const D2con_line_rec& line, const D2con_d2_viewport* viewport, double overshoot,
                                Point* start, Point* end);
bool d2con_draw_line_rec(const D2con_line_rec& line, const D2con_draw_request& request);
// A full circle or an arc with, when asked, its axes; false when it lies
// outside the drawing area.
bool d2con_draw_circle_rec(const D2con_cir_rec& circle, const D2con_draw_request& request);
// The centre cross of a circle in a thin dash-dotted pen.
bool d2con_draw_circle_axes(const D2con_cir_rec& circle, const D2con_draw_request& request);
// The window box of a circle's arc.
bool d2con_circle_window_box(const D2con_cir_rec& circle, const Zor_viewport_window* viewport, Point* low,
                             Point* high);

// Whether a drawing shows the direction: a highlighted object of the top
// model (objects inside user objects show none). The removal of such a
// drawing takes its direction off with it.
bool d2con_shows_direction(const D2con_draw_request& request);
// Where the viewport's arrows go: its driver, scale, symbol size and
// whether its lines are drawn thin.
D2con_arrow_output d2con_arrow_output_of(D2con_d2_viewport* viewport);

// A vector: its translation as an arrow from the first to the second point,
// its rotation as an arc with an arrowhead about the second point, its
// mirror as the mirror line or the cross of the point mirror through it.
bool d2con_draw_vector_rec(const D2con_copy_rec& vector, const D2con_draw_request& request);
// The window box of what that drawing shows, arrowheads left out.
bool d2con_vector_window_box(const D2con_copy_rec& vector, D2con_d2_viewport* viewport, Point* low,
                             Point* high);

// One axis of a coordinate system: its tail, its end and the place of its
// label in window coordinates, for the direction (dx, dy) of the world and
// the size factor (4 on the screen).
void d2con_world_axis_points(const world_2d_rec& world, const Zor_viewport_window* viewport, double dx, double dy,
                             double size, Point* tail, Point* end, Point* label);
bool d2con_draw_world_rec(const D2con_world_rec& world, const D2con_draw_request& request);

// A variable as the text "name = value" from its position.
bool d2con_draw_var_rec(const D2con_var_rec& variable, const D2con_draw_request& request);
