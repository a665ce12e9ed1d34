#pragma once

// The show routine of a chamfer's sizes (line_chamfer, line_fase and
// fase_fase): the first leg from the corner of the two lines to the
// chamfer's start, the second leg and its proportion from the corner to its
// end, the angle along the chamfer itself; the value on the status line.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

void d2con_chamfer_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                        const Dbm_reason* reason);
