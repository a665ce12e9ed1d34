#pragma once

// The fatal end of the V3 system and the hooks that the layers above give it.

#include "v3_base/v3_memory.h"

// The V3 system ends the process only through v3_fatal_exit, with status 0
// (normal end), 1 (memory allocation failed), 2 (a primitive or command that
// a descriptor file names is missing), 3 (fatal signal, user break, journal
// or language file that cannot be opened) or 4 (record pool failure).
//
// The lower services cannot reach the layers that own the lock file, the
// journal and the model: those layers install the steps below once, at
// start-up. Every hook left empty does nothing.
struct V3_end_hooks {
    // Writes " prompt(\"\")" to the journal and closes the lock file.
    void (*close_model_files)() = nullptr;
    // Removes the installed colour map (interactive runs).
    void (*remove_colour_map)() = nullptr;
    // Writes the drawing configuration file (not in batch mode).
    void (*write_configuration)() = nullptr;
    // Tells the linked partner that the system ends.
    void (*partner_breakout)() = nullptr;
    // Writes the crash file after a memory failure (v3_memory_crash_dump).
    void (*memory_crash_dump)() = nullptr;
    // The end of an unrecoverable error, as on an interrupt signal.
    void (*interrupt)() = nullptr;
};
V3_end_hooks& v3_end_hooks();

// Set by the fatal end; the default pool is then not released at exit.
extern bool v3_end_flag;
// A caller's end flag (the converter registers one), set by the fatal end.
void v3_set_caller_end_flag(bool* flag);
// The converter's graphic mode: the V3 system runs interactively inside it
// and returns to it instead of ending its process for status 0.
extern bool v3_converter_graphic_mode;

[[noreturn]] void v3_fatal_exit(int status);

// The end of an unrecoverable error: the interrupt path when one is
// installed, else the fatal end with status 3.
void v3_interrupt_end();

// The emergency pool of the runtime: given up once, at the first memory
// failure, so that the crash file can still be written.
extern v3_pool* v3_emergency_pool;
// Gives the emergency pool up (once) and writes the crash file.
void v3_give_up_emergency_pool();
