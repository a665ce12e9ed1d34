#pragma once

// The model functions of the script function table "deridu functions":
// saving and reading models the way programs of the former generation did,
// and running a user-defined action by its name.

class Kex_symbol_rec;

// output_save([name]): enters and saves an open input definition (see
// s_compat_inputs.h), else saves the current model under the name, "std"
// when no single string names it.
void d23bs_compat_output_save(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// input_read(name, mode): mode "add" merges the named model into the current
// one; any other gives up an open input definition, closes the current
// model (saving it first with "save") and loads or reloads the named one.
void d23bs_compat_input_read(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
// user_symbol(name, parameters...): runs the user-defined action of that
// name; its action identifier is the result.
void d23bs_compat_user_symbol(Kex_symbol_rec* self, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);

// Forgets the remembered standard model (a run that starts over).
void d23bs_compat_forget_models();
