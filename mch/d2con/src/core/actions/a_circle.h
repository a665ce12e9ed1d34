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

class D2con_copy_rec;
class D2con_line_rec;

// The circle moved by the vector into the world it carries to. `end` is the
// chosen field of "iscircle": with "is_circle" an arc becomes the full
// circle in its own sense. When the copy is made and the action (none for a
// preview) may take properties, the result takes its source's style and
// axes that the user left out.
void d2con_compute_circle_copycircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                     const D2con_copy_rec& vector, const zor_node_rec* end, zor_boolean& ok,
                                     bool report);
// The same for the mirror image at the endless line through the mirror
// line's ends, in the source's world; a mirror line without length fails
// (message 9 with `report`).
void d2con_compute_circle_mirrorcircle(Zor_action* action, D2con_cir_rec& result, const D2con_cir_rec& source,
                                       const D2con_line_rec& mirror, const zor_node_rec* end, zor_boolean& ok,
                                       bool report);
