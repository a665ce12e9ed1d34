#pragma once

// The arc of given radius in a corner of two lines, shared by the fillet
// commands and the sketch input of two positions.

#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/dbm_defs.h"

// The arc into the corner that the booleans choose (each true for the part
// of its line in the line's direction from the crossing). ok is false, with
// a message when `report`, for parallel lines (2), a radius below 0.00001
// (30) and a kept end not farther from the crossing than the tangent
// distance (13); in the last case the record holds the arc all the same.
void d2con_fillet_arc(D2con_cir_rec& result, const D2con_line_rec& l1, const D2con_line_rec& l2, double radius,
                      const D2con_doubleboolean& which, zor_boolean& ok, bool report);
