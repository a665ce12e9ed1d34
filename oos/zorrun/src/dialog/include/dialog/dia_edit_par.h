#pragma once

// Editing one parameter of an action, or one property of an object, and
// following the user to another parameter of the same level. The level is
// the action (its parameter nodes), a sequence inside a parameter (its
// nodes) or an object type (its property nodes); `sequence_par` holds the
// level's parameters as its content. A prop_or_par_event for a node of the
// level moves the editor there; one for another level stays pending for
// the caller.
//
// Value and enumeration parameters are edited live (dia_edit_value_par,
// dia_edit_enum_par), object parameters by dia_edit_object_par,
// repetitions and alternatives by dia_edit_star_par and dia_edit_alt_par
// (the branch list open at once); a parameter of another kind is not
// edited here, and a pending prop_or_par_event inside it is taken.

#include "dbm/dbm_defs.h"

void dia_edit_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                  zor_node_rec* level_node, zor_node_rec* par_node, Zor_object* given_object, zor_boolean* post_done);
// The property of the object that a pending prop_or_par_event names, looked
// for in the type and its superclasses; warning 39 when the object lacks
// its property data (the event stays pending).
void dia_edit_properties(Zor_object* object, zor_node_rec* type_node);

// The properties and object values of an object, and the edit of the one
// the user selects (for a free object the whole edit dialog). `par_node`,
// `par`, `action_mode`, `action` and `owner` are the parameter through which
// the object is edited, for its check and post-action (none from the edit
// dialog). `again` asks the caller to run it once more: another selection
// is pending, or the only typed object value was entered and may be again.
void dia_edit_objvals(zor_node_rec* type_node, Zor_object* object, zor_boolean* again, zor_node_rec* par_node,
                      Zor_par* par, zor_boolean action_mode, Zor_action* action, Zor_object* owner,
                      zor_boolean* post_done);
