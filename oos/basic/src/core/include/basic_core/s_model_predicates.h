#pragma once

// The traversal predicates of the model and layer commands: each is called
// for one object of a traversal (Zor_basket_rec::traverse_by_type) with a
// search record, and when the object matches it is recorded (and counted)
// and the traversal stops.

#include "dbm/dbm_defs.h"

struct Basic_traverse_search {
    Zor_object* given = nullptr; // the object or layer the predicate compares with
    Zor_object* found = nullptr; // the object that matched
    int count = 0;               // matches (or actions met)
};

// The object is the given one.
void basic_stop_at_object(Zor_object* object, void* search);
// A layer whose object type is a user-defined one (attribute 2048).
void basic_find_layer_of_type(Zor_object* object, void* search);
// A locked layer.
void basic_find_locked_layer(Zor_object* object, void* search);
// An object that is no layer and does not lie directly in the given layer.
void basic_find_object_outside_layer(Zor_object* object, void* search);
// The owner of the active basket.
void basic_find_active_layer(Zor_object* object, void* search);
// An object that is no layer (counted).
void basic_count_first_non_layer(Zor_object* object, void* search);
// Any action (counted).
void basic_count_first_action(Zor_action* action, void* search);

// Whether a layer may be added to a model: neither it nor a user object in
// it keeps its content in a file of its own, instances of user-defined
// object types apart.
zor_boolean basic_layer_is_addable(Zor_object* layer);
