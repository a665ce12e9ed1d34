/*
 * Answers from the runtime's exit flag, read afresh on each call.
 */
#include "core/gdg_shutdown.h"

#include "runtime/fut.h"

bool gdg_program_exiting() { return fut_exit; }
