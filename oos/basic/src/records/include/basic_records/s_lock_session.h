#pragma once

// Which running program holds a reservation. A reservation held by a
// session names it in its comment with one line "session HOST PID START"
// (the computer, the process and its start time in clock ticks since the
// computer started), so that another program of the same user can tell a
// session that still runs from one that was killed. A process of another
// computer counts as running: its reservation is kept, never taken away
// from somebody still at work. A reservation without the line (written by
// an older program) names no session that could be told from a killed one
// and counts as ended, as it did there.

#include "runtime/zor_dynstring.h"

// This process's line, with its newline.
Zor_dynstring basic_session_mark();
// The line of a reservation's comment, with its newline; empty when none.
Zor_dynstring basic_session_mark_in(const char* comment);
// Whether the line names this process.
bool basic_session_is_own(const char* mark);
// Whether the line names a process that may still run (see above); false
// for no line.
bool basic_session_may_run(const char* mark);
