#pragma once

// The feedback of the parameters that show their value while they are
// asked for (the module's angle, length, number and proportion parameters):
// the display side's links call it in the basic module's viewports. The
// action code installs it; until then the links handle nothing.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// The parameter, its action, remove (true) or show, the viewport and the
// dialog's reason.
using D23bs_par_feedback = void (*)(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason);

// Installs the feedback and answers the previous one.
D23bs_par_feedback d23bs_set_par_feedback(D23bs_par_feedback feedback);
D23bs_par_feedback d23bs_par_feedback();
