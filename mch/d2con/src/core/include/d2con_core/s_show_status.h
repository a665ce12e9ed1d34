#pragma once

// The status rule of the show routines that write a value on the status
// line.

#include "dbm/dbm_defs.h"

// True when the status query (d2con_core/s_core_interfaces.h) suppresses
// the status text.
bool d2con_status_suppressed();
// Whether a show routine may write its value on the status line for the
// reason: always for the cursor and the dialog's own reasons; for any
// other only while the status query does not suppress it.
bool d2con_show_status_allowed(const Dbm_reason* reason);

// A number on the status line as "n = " and two decimals.
void d2con_show_number_status(double value);
