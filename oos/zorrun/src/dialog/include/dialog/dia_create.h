#pragma once

// The create road: an action node chosen by a menu, popup, key or script
// becomes an action whose parameters are asked one by one (the sequence
// dialog), then it is closed (executed, evaluated, journalled, drawn).
//
// Every dialog here saves the state block and the input mask on entry and
// gives both back on every way out; an event it does not understand stays
// pending for the dialog around it. `ok` tells whether the thing asked was
// answered, `abort` whether the user cancelled the whole command.

#include "dbm/dbm_defs.h"

// Creates (or, with an action in *action_in_out, asks again) the action of
// the node. Answers the result object (none on failure); *action_in_out is
// the action after success, none after a failure or for a drop action.
Zor_object* dia_create_action(zor_node_rec* node, zor_boolean* ok, zor_boolean* abort,
                              Zor_action** action_in_out = nullptr);

// The properties of an object type and its superclasses for the object
// (the object mode of the sequence dialog).
void dia_property_dialog(Zor_object* object, zor_node_rec* type, zor_boolean offer_defaults,
                         zor_boolean* all_defaults, zor_boolean* ok);

// Creates an object of the type directly from its properties and object
// values (no action). `object` may bring one prepared by the caller; the
// context arguments go to the input of the object values.
Zor_object* dia_create_object(zor_node_rec* type, zor_boolean* ok, zor_boolean* abort, zor_node_rec* context_node,
                              Zor_object* object = nullptr, zor_boolean all_objvals = false);

// The nested creation of an object of a type, for commands of the basic
// module; the outer dialog's windows, mask and state come back afterwards.
Zor_object* dia_sub_create_object(zor_node_rec* type, zor_boolean* ok);
// One parameter (or property) of a user-defined action asked on its own;
// answers the parameter, none when it was not answered.
Zor_par* dia_uda_par_dialog(Zor_action* action, Zor_object* object, zor_node_rec* action_node, zor_node_rec* par_node,
                            zor_boolean* ok, zor_boolean* abort);
// The same nested in whatever runs (a "$" argument of a script).
Zor_par* dia_sub_uda_par_dialog(Zor_action* action, Zor_object* object, zor_node_rec* action_node,
                                zor_node_rec* par_node, zor_boolean* ok);
