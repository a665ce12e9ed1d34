#pragma once

// Pending optionals: parameter nodes for which the user asked that the
// value given next become the model's optional default (the parameter
// popup's "optional_on" and "optional_off"). A node stays pending, marked
// with att_par_hatch_optional, until its parameter gets a value, the mark is
// switched off or a forced store drops it.

#include "dbm/dbm_defs.h"

struct zor_node_list_rec;

// On: marks the node and adds it to the pending list. Off: switches the
// node's optional off for the active model (journalled) and drops it.
// Either way the dialog's parameter column is redrawn (dia_redraw_par_column).
void dia_set_pending_optional(zor_node_rec* node, zor_boolean on);
// For each pending node among `first` and its following siblings (an
// alternative's entries first): a set parameter of the action becomes the
// active model's optional and leaves the list; with `force` an unset one
// leaves the list too.
void dia_store_pending_optionals(Zor_action* action, zor_node_rec* first, zor_boolean force);
// The same for a level's parameters held by the dialog (`content`, the
// level's chain): what the creation of an action asks before the action
// exists.
void dia_store_pending_optionals_of(Zor_par* content, zor_node_rec* first, zor_boolean force);
const zor_node_list_rec* dia_pending_optionals();
// Unmarks and forgets every pending node (the end of a run, and tests).
void dia_clear_pending_optionals();

