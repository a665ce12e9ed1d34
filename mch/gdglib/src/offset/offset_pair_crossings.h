#pragma once

// The bounded crossings of two lines or arcs in the plane for the offset's
// trim, the same as GDGObjectIntersectBounded finds them (the same
// parameters, to the bits), found with less work: an arc's parameter (an
// arc tangent) is taken only for a point within the line's range, and the
// pair is dispatched once.

#include "gdglib/gdg_intersections.h"
#include "gdglib/gdg_object.h"

// Appends the crossings of a and b (lines or arcs) to the empty list.
void gdg_lines_arcs_crossings(const GDGObject& a, const GDGObject& b, GDGIntersections& list);
