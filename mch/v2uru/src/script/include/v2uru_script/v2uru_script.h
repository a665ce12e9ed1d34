#pragma once

// The drawing module's script functions: the table "d2 functions" of 67
// built-ins with which KEX programs draw into viewports, set drawing
// attributes, open views, transform coordinates, work on rectangular
// regions and, above all, make the module's dimensions, positions, raw
// values and symbols and a few construction objects by running their
// actions, also with the argument lists of earlier releases.

#include "v2uru_script/s_afi_display.h"

// Registers the table (once a process; later calls do nothing).
void v2uru_register_functions();

struct kex_func_rec;
// The table's entries in their order, ended by an empty entry.
const kex_func_rec* v2uru_d2_functions();
