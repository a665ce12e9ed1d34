#pragma once

// The display side of the drawing methods of contours and planes: what the
// method checks before its record draws (evaluated and stable, a contour
// also not hidden, the plane's normal method and the contour not in a
// hidden world), the pick distance in view units from the element curves,
// and the rectangle test of the record's box.

#include "d2con_core/s_drawing.h"

bool d2con_is_area_kind(D2con_drawing_kind kind);
// An object of the kind's type and class.
bool d2con_area_of_kind(D2con_drawing_kind kind, Zor_object* object);
void d2con_draw_area_object(D2con_drawing_kind kind, Zor_object* object, bool highlight, bool erase,
                            Zor_viewport_window* viewport, void** data);
double d2con_area_pick_distance(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& at);
bool d2con_area_pick_in_rectangle(D2con_drawing_kind kind, Zor_object* object, const zor_pick_coord& first,
                                  const zor_pick_coord& second);
