#pragma once

// The end points of an element that a parameter's helpers point at: the
// point objects lying on the start and end of a line, circle or ellipse,
// looked for among the results of the element's construction, the objects
// it is built from and its family, and made on the element as points at the
// proportions 0 and 1 when wanted and missing.

#include "gdglib/gdg_vector.h"

class Zor_object;

// Both outputs none first. False when the element does not evaluate or is
// of another kind; else true when every wanted end was found or made. A
// point made for a hidden end is marked deleted; nothing is made for an
// element without a construction. `sketch` is the sketch input's record
// or none (points are then made as new constructions).
bool d2con_show_find_objects(Zor_object* element, Zor_object** start, Zor_object** end, bool hide_start,
                             bool hide_end, bool want_start, bool want_end, void* sketch);

// The start and end points of a line, circle or ellipse; false when it does
// not evaluate or is of another kind.
bool d2con_show_end_points(Zor_object* element, GDGVector* start, GDGVector* end, bool want_start, bool want_end,
                           void* sketch);
