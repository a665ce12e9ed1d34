#pragma once

// Editing a repetition or an alternative of an existing action (or of an
// object's properties) without leaving the edit dialog.
//
// The repetition editor walks the elements (first, next, previous, last,
// the element holding an object), edits the current one with the editor of
// its kind, inserts before or appends after it a new element asked like a
// new command's, deletes it, or replaces the whole list through the
// repetition dialog; undo takes back the last insertion or deletion. While
// it shows its tool list in the value column the no-display flag is set.
//
// The alternative editor shows the alternative collapsed or with its
// branches in the parameter column, edits the current branch in place, or
// switches to another branch chosen in the column or by the type of a
// picked object; undo takes back the last switch.
//
// Every structural change goes through the edit primitives (un-evaluate,
// change, re-evaluate with the journal). A change that would take away a
// victim of the edited object is refused with warning 21. Both editors end
// with the event that they do not handle left pending for the caller, and
// never touch the model again once it was closed while they waited.

#include "dbm/dbm_defs.h"

void dia_edit_star_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                       Zor_par* star_par, zor_node_rec* star_node, Zor_object* given_object, zor_boolean* post_done);

// *alt_par_holder is the caller's variable of the alternative's current
// parameter; a switch replaces it. With `expand_at_start` the branch list
// opens at once.
void dia_edit_alt_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                      Zor_par** alt_par_holder, zor_node_rec* alt_node, Zor_object* given_object, zor_boolean* ok,
                      zor_boolean expand_at_start);

// Takes `branch` (none: the branch that fits the given object's type, or
// the type of an object the user selects): the current branch is edited
// in place, another one replaces the parameter and is asked anew (the old
// one comes back when that fails). `changed` (optional) tells whether the
// parameter was exchanged.
void dia_change_alt_branch(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                           Zor_par** alt_par_holder, zor_node_rec* alt_node, Zor_object* given_object,
                           zor_boolean* ok, zor_boolean* post_done, zor_node_rec* branch, zor_boolean* changed);

// The parameter of a level's chain that stands for the node: its own, or,
// for an alternative, the one resolved to one of its branches.
Zor_par* dia_find_level_par(Zor_par* first, const zor_node_rec* node);
