#pragma once

// The built-in function tables of the V3 interpreter: "standard functions",
// "io functions" and "sys functions". Each ends with a null entry.

#include "v3_kex/v3_kex.h"

const v3_kex_func_rec* v3_kexlib_standard_functions();
const v3_kex_func_rec* v3_kexlib_io_functions();
const v3_kex_func_rec* v3_kexlib_sys_functions();

// Registers the three tables with the interpreter (once; later calls do
// nothing). The start-up calls it before the first program runs.
void v3_kexlib_register();
