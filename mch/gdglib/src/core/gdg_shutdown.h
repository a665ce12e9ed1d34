#pragma once

// True once the program has begun its final clean-up: containers then leave
// their storage to the process end instead of freeing it.
bool gdg_program_exiting();
