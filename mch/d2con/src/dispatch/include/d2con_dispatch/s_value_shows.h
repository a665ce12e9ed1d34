#pragma once

// The show routines of the offsets' and the mass properties' lengths and
// numbers while the dialog asks for them: the offset mark of a parallel
// contour's distance, and the labels of the rounding radii, the depth, the
// scale and the density at the object they belong to, with the value on
// the status line.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// Whether a show routine may write its value on the status line for the
// reason: always for the cursor and the dialog's own reasons; for any
// other only while the module's status query (none: false) does not
// suppress it.
using D2con_status_query = bool (*)();
D2con_status_query& d2con_status_hook();
bool d2con_show_status_allowed(const Dbm_reason* reason);

void d2con_contour_parallel_le_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason);
// `r` and `rin` of contour_parallel, `l` of contour_rounded.
void d2con_contour_radius_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                               const Dbm_reason* reason);
// `depth`, `scale` and `density` of variable_massprops.
void d2con_massprops_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason);

// Registers the routines on their parameters (keeping the other handlers).
void d2con_install_value_shows();
