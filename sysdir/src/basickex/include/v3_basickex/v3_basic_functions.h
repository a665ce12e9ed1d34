#pragma once

// The basic application's functions of the V3 interpreter: the layer
// functions that replay the layer lines of a journal.

// Registers the table "basic functions" (once; later calls do nothing).
void v3_basic_functions_register();
