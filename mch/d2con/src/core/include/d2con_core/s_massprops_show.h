#pragma once

// The status rule of the show routines that write a value on the status
// line, and the show routine of the mass properties' depth, scale and
// density: the parameter's label at its value (which has no place in the
// drawing, so nothing is drawn) and the value on the status line.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// Whether a show routine may write its value on the status line for the
// reason: always for the cursor and the dialog's own reasons; for any
// other only while the module's status query (none: false) does not
// suppress it.
using D2con_status_query = bool (*)();
D2con_status_query& d2con_status_hook();
bool d2con_show_status_allowed(const Dbm_reason* reason);

// A number on the status line as "n = " and two decimals.
void d2con_show_number_status(double value);

void d2con_massprops_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason);
