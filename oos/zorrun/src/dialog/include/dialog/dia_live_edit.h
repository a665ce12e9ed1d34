#pragma once

// Live editing of a value or enumeration parameter of an existing action
// (action mode) or of a property of an object (object mode): every answer
// the parameter's dialog accepts is applied at once (the action evaluated
// again and redrawn, or the property set) and undo_event takes back the
// last change, once. The loop ends when an event is left pending that
// neither the parameter's dialog nor the undo took; that event is the
// caller's.

#include "dbm/dbm_defs.h"

void dia_edit_value_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                        Zor_par* par, zor_node_rec* node);
void dia_edit_enum_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                       Zor_par* par, zor_node_rec* node);
