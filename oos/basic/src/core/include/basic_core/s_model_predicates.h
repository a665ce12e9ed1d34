#pragma once

// The traversal predicates of the model and layer commands: each is called
// for one object of a traversal (Zor_basket_rec::traverse_by_type) with a
// search record, and when the object matches it is recorded (and counted)
// and the traversal stops.

#include "dbm/dbm_defs.h"

class Zor_group_rec;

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

// The layer commands' questions about a layer L, each asked with one of the
// predicates above of L itself and of every user object below it (at any
// depth, deleted ones too), stopping at the first hit:
// L or a layer below it is locked;
zor_boolean basic_layer_has_locked_sublayer(Zor_object* layer);
// L or a layer below it is of a user-defined type (converted from one);
zor_boolean basic_layer_has_udo_sublayer(Zor_object* layer);
// L's content is the active basket, or a user object below L owns it;
zor_boolean basic_layer_holds_active_layer(Zor_object* layer);
// the object lies below L (in its content or deeper), L itself apart.
zor_boolean basic_layer_holds_object(Zor_object* layer, Zor_object* object);
// Whether the actions of a layer count (and move with its objects): those
// of a top-level model's layers, not those of a user-defined type's
// instance.
zor_boolean basic_layer_actions_counted(const Zor_object* layer);
// L holds no object but layers, and no action lies in L or in a layer
// below it whose actions count.
zor_boolean basic_layer_is_empty(Zor_object* layer);
// The first member of the group that is no layer and does not lie directly
// in the layer; none when all do.
Zor_object* basic_group_member_outside_layer(const Zor_group_rec& group, Zor_object* layer);

// Whether a layer may be added to a model: neither it nor a user object in
// it keeps its content in a file of its own, instances of user-defined
// object types apart.
zor_boolean basic_layer_is_addable(Zor_object* layer);
