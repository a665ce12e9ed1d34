#pragma once

// Layers as the layer commands see them: a layer is a user object whose
// content (a basket) has `pick_through`; a model is a tree of layers whose
// top lies in the root basket. An external layer keeps its content in a
// file of its own.

#include "dbm/dbm_defs.h"

// Whether a layer command may change what the object lies in: inside an
// external layer that is not loaded only when the caller does not need it
// loaded, inside a loaded one only when its file can be written and it was
// not loaded read-only. Reports why not.
zor_boolean basic_check_layer_writable(Zor_object* object, zor_boolean must_be_loaded,
                                       zor_boolean must_be_writable);

// Moves one object into the content of a layer (a traversal callback, its
// data a Basic_layer_move): an object of a locked layer or of a
// user-defined type's instance stays, with a message.
struct Basic_layer_move {
    Zor_object* target = nullptr;
    zor_boolean journal = false;
};
void basic_move_object_into_layer(Zor_object* object, void* move);
// The same that passes layers over.
void basic_move_object_if_not_layer(Zor_object* object, void* move);

// Moves the object with what it was made of in its own layer (its move
// family). Nothing moves when the family holds an object of a
// user-defined type's instance. With a group the family is handed back in
// it and the caller refreshes the graphics; without one they are
// refreshed here.
void basic_move_object_to_layer(Zor_object* object, Zor_object* target, zor_boolean journal, Zor_group_rec* group);

// The layer (user object) that holds the object, none in the root basket.
Zor_object* basic_layer_of(const Zor_object* object);

// Makes the user object a layer of the model that holds it, named, and
// the active layer when asked; false (with a message) without an object
// or a name.
zor_boolean basic_layer_create_execute(Zor_object* user, const char* name, zor_boolean active);
