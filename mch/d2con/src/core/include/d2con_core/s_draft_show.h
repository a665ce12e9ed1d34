#pragma once

// The show routine of the drafted parameters: while a length, angle or
// proportion of a construction is entered, the value goes to the status
// line (with its label; a relative point's x with its y while the cursor
// moves, a polar point's angle with its length while the action is made or
// asked to recompute, a tangent line's angle with its length) and the
// parameter's helper is drawn in the viewport by the show record of its
// mode. Erasing removes the helper only and leaves the status line. The
// lengths and angles that place worlds show the same way.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <vector>

class Zor_viewport_window;

void d2con_draft_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                      const Dbm_reason* reason);

// The parameter nodes that have this show routine.
const std::vector<zor_node_rec*>& d2con_draft_show_nodes();

// The value of a length, angle or proportion object on the status line
// (replacing the text or added to it, with the label or the value's own);
// false, and nothing written, for another object or one that does not
// evaluate.
bool d2con_show_value_status(Zor_object* value, bool replace, const char* label);
// The number a length, angle, proportion or number object holds; 0 for
// another object.
double d2con_show_value_number(Zor_object* value);

