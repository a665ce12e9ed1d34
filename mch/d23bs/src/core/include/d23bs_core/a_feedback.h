#pragma once

// The status-line feedback of the value actions' parameters.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// Shows the value of the parameter's object (nothing when `remove`).
void d23bs_value_feedback(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason);
// Whether the display side goes on with the dialog's feedback of the
// action's result: not for the string actions' parameters nor for the
// references of the table-row selection.
bool d23bs_feedback_hands_over(const zor_node_rec* par_node);
