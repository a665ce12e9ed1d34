#pragma once

// The feedback of the parameters that show their value while they are
// asked for (the module's angle, length, number and proportion parameters):
// the display side's links call it in the basic module's viewports. It is
// the module's own (d23bs_value_feedback); a test may stand in for it.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// The parameter, its action, remove (true) or show, the viewport and the
// dialog's reason.
using D23bs_par_feedback = void (*)(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason);

// Puts another feedback in the module's place (null: the module's again)
// and answers the one before.
D23bs_par_feedback d23bs_set_par_feedback(D23bs_par_feedback feedback);
// The feedback in force, never null.
D23bs_par_feedback d23bs_par_feedback();
