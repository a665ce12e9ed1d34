#pragma once

// What the circle constructions share: the circle parameter and the points
// a circle construction derives (its centre, the ends of an arc).

#include "d2con_core/o_circle.h"

// The effect number of a circle's centre point.
inline constexpr int16_t d2con_centre_point_nr = 1;

// The circle of a parameter node, checked as a drawable in the repair mode;
// none, and the action failed, for another kind of object.
const D2con_cir_rec* d2con_circle_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
// The centre point of the action's circle, found again or made, keyed by
// the result.
Zor_object* d2con_create_centre_point(Zor_action* action, const D2con_cir_rec& circle);
// For an arc only: the point of that number at its start (kind 0), middle
// (1) or end (2), in the circle's world, with the drawable flag 16 set to
// `flag`.
Zor_object* d2con_store_arc_end_point(Zor_action* action, const D2con_cir_rec& circle, int kind, int16_t number,
                                      bool flag);

