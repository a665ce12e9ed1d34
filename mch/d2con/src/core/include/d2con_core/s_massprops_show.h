#pragma once

// The show routine of the mass properties' depth, scale and density: the
// parameter's label at its value (which has no place in the drawing, so
// nothing is drawn) and the value on the status line.

#include "d2con_core/s_show_status.h"

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

void d2con_massprops_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason);
