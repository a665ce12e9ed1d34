#pragma once

// A command kept to be executed from the main loop instead of from inside
// the dialog that asked for it.

#include "v3_tables/v3_element.h"

// Keeps a copy of the element's record (its links, flags, number, type and
// definition) and marks it pending.
void dialog_defer_command(const v3_element& element);
bool dialog_command_pending();
void dialog_clear_deferred_command();
// When one is pending: consumes the current event, clears the running
// flag, calls the execute hook with the copy's type, definition and the
// copy; a failure finishes the command without element and consumes
// again. Then the mark is cleared and the running flag set again.
void dialog_run_deferred_command();

// Set while the interactive loop runs outside a command.
bool& dialog_loop_running();
