#pragma once

// The show routine of the two angles of a circle cut on angles: the angle
// on the circle from its centre to the cut arc's start (start) or end
// (sector), and the angle on the status line.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

void d2con_cut_angles_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                           const Dbm_reason* reason);

// The same two angles of an arc made on a circle by angles: from the
// circle's centre to the new arc's start (start) or end (sector), the end
// points being those the arc's helpers point at.
void d2con_arc_on_circle_angles_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason);
