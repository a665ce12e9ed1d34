#pragma once

// The display side of the drawing methods of ellipses and splines. An
// ellipse is drawn as a polygon of window points along its arc, with its
// two axes when it has them; a hidden ellipse is not drawn and loses its
// visible bit. A spline is drawn along its approximation; it ignores the
// hidden bit. Both are picked by their distance from the pick position in
// view units and lie in a rectangle when their window box does.

#include "d2con_core/s_drawing.h"

#include "grs/grs.h"

class Zor_object;
class Zor_viewport_window;
struct zor_pick_coord;

bool d2con_is_curve_kind(D2con_drawing_kind kind);
// Of the kind's type and class.
bool d2con_curve_of_kind(D2con_drawing_kind kind, Zor_object* object);
void d2con_draw_curve_object(D2con_drawing_kind kind, Zor_object* object, bool highlight, bool erase,
                             Zor_viewport_window* viewport, void** data);
// The window box of an evaluated ellipse (with its axes) or spline as
// drawn; false for another object. Without `evaluate`, of the record as it
// is (the last values of one that no longer evaluates).
bool d2con_curve_window_box(Zor_object* object, const Zor_viewport_window* viewport, Point* low, Point* high,
                            bool evaluate = true);
double d2con_curve_pick_distance(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& at);
bool d2con_curve_pick_in_rectangle(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& first,
                                   const zor_pick_coord& second);
