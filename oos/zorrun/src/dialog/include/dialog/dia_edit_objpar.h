#pragma once
// Editing an object parameter of an existing action (or an object property
// of an existing object) without leaving the edit dialog: the held object
// is replaced by a pick or a selection, by a new object made by one of the
// type's creating actions or directly from its values, the values of a free
// object of one value are entered anew (typed, sent by a form, picked) or
// drafted from a pick, or the user descends into it with a nested edit
// dialog; undo takes back the last change (a replacement, the values from
// before the last entry, or the state from before a draft). A parameter
// whose optional the model supplies gets a new object when values are
// entered, so that the shared optional object keeps its own. Every change
// goes through the edit primitives, so that the dependants are re-evaluated
// and the journal gets an edit statement.
//
// A victim parameter (the action changes or consumes the object edited)
// is refused with warning 21; the next event is left pending for the
// caller, as is the event that ends the editor. `ok` is true when the
// call replaced the object (an undo too) or descended into it, and for a
// given object of the parameter's type.
#include "dbm/dbm_defs.h"

void dia_edit_object_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                         Zor_par* par, zor_node_rec* node, Zor_object* given_object, zor_boolean* ok);

// The same, reduced to replacing, descending and undo, for an any-object
// parameter: objects of every type can be picked or selected, none is
// created here. A given object is taken whatever its type.
void dia_edit_any_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                      Zor_par* par, zor_node_rec* node, Zor_object* given_object, zor_boolean* ok);
