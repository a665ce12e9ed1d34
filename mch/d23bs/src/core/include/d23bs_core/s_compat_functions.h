#pragma once

// The script function table "deridu functions": the names that programs of
// the former generation call for value dialogs, the output fonts, the
// width of a text and commands whose arguments came in another order.
// Every wrong call reports an error numbered 999 that names the function.

class Kex_symbol_rec;
struct zor_node_rec;

// Reports "Function <name> : " and the text as a script error 999, with a
// blank and a line break after the colon unless the program runs in batch
// mode. `self` is the called function's cell, which gives its name.
void d23bs_compat_report(Kex_symbol_rec* self, const char* text);
// Reports "wrong argument(s): ( <expected> ) expected." the same way.
void d23bs_compat_wrong_arguments(Kex_symbol_rec* self, const char* expected);

// Runs the command of the node as a script call of it with the argument
// cells: it checks, journals and reports as it would for a program.
void d23bs_compat_call(zor_node_rec* node, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);

// The table is registered during static initialisation; the module's
// start-up calls this so that the unit is linked into every program.
void d23bs_declare_compat_functions();
