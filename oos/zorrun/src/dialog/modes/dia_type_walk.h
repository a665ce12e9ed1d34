#pragma once

// The level shared by the edit and browse dialogs below an object type:
// objects of the type are picked one at a time and handed on (edited or
// browsed), objects of a sub-object type open the sub-object level, and
// sub_obj_event opens it without an object.

#include "dbm/dbm_defs.h"

using Dia_type_walk_fn = void (*)(zor_node_rec* type, Zor_object* object);

// Picks until an event is left pending. `one` gets each object of the
// type itself (highlighted around the call, the lower windows cleared
// afterwards); `sub` runs the sub-object level (column 1 kept around it).
void dia_walk_objects_of_type(zor_node_rec* type, Zor_object* object, Dia_type_walk_fn one, Dia_type_walk_fn sub);
// The sub-object level: column 1 lists the type's sub-object types, and
// `per_type` runs for the current one (with the object on the first pass
// only) until an event other than object_event is pending; base_obj_event
// is taken.
void dia_walk_sub_types(zor_node_rec* type, Zor_object* object, Dia_type_walk_fn per_type);
