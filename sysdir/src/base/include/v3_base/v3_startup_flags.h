#pragma once

// The argument store and the start-up flags of the V3 system.

// The argument store keeps at most 20 argument pointers; the caller's
// texts must live as long as the V3 system runs. The start-up flags are
// false until the start-up sets them from its options.
constexpr int v3_max_args = 20;
struct V3_argument_store {
    int count = 0;
    const char* args[v3_max_args] = {};
};
V3_argument_store& v3_argument_store();
// Keeps min(count, 20) argument pointers.
void v3_store_arguments(int count, const char* const* args);

struct V3_startup_flags {
    bool batch = false;          // -b, -v: no dialog; questions answered without asking
    bool cleanup = false;        // -c: continue at the recovery point after a crash
    bool journal = false;        // -t, -p: write the ".tst" journal
    bool no_wait = false;        // -p: no step lines and pick positions in the journal
    bool log = false;            // unless -l or -r: write the model's log file
    bool read_only = false;      // -r: no lock file, no save at the end
    bool no_dialog_loop = false; // -w
    bool file_events = false;    // -a: the model-event program runs at file events
    bool debug = false;          // -d: synchronous X requests
    bool hardware_cursor = false; // -h: the X crosshair cursor
    bool multicolor = false;     // -m
    // The dialog's run-time switches: the script file-name parameter (-g),
    // the partner link (-j) and the partner communication (-o).
    bool script_file_parameter = false;
    bool partner_link = false;
    bool partner_communication = false;
};
V3_startup_flags& v3_flags();
