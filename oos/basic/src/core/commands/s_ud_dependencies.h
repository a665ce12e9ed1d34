#pragma once

// The definitions a definition being saved depends on (user-defined object
// types, actions and value types, each after those it needs) that have no
// file yet are saved first, each by a save command of its own, in the
// directory of the definition's file under its own name; "saved
// recursively" is the comment of their history entries. The user is asked
// first (a batch run or a script goes on).

#include "dbm/dbm_defs.h"

// False when the user cancelled the save; a dependency whose save fails
// does not stop the others.
bool basic_ud_save_dependencies(bool udot, zor_node_rec* node, bool eval, bool keep_write_access, Zor_value* fname,
                                bool script_context);
