#pragma once

// The interpreter side's start-up: the built-in tables, the interpreter's
// view of the model, then the basic application's functions, query types
// and script hooks, and its run-a-script command. Once; later calls do
// nothing. The start-up calls it before the applications start, so that
// the basic application's start hands its hooks to the interpreter.
void v3_kex_register_all();
