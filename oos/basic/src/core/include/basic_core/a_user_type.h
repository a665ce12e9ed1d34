#pragma once

// The type and the form of user objects: a type given to a user object
// (it takes over an instance's property values and a user-defined type's
// template content), and layers turned into plain user objects and back.

#include "dbm/dbm_defs.h"

// The user object takes the type with the property values of the instance
// (a closed object of the type, which stays the caller's); a user-defined
// object type's template content is copied in and the content marked
// extended. False without a user object, type or instance.
zor_boolean basic_user_take_type(Zor_object* user, zor_node_rec* type, Zor_object* instance);
// A layer becomes a plain user object (no longer locked or a layer; drawn
// when asked); false for the top layer, and with `check` for a layer that
// may not be changed. The active layer moves out of it first.
zor_boolean basic_layer_convert_to_user(Zor_object* layer, zor_boolean check, zor_boolean draw);
// A user object becomes a layer of the model that holds it (an unnamed one
// named after its type with "_instance"), the active layer when asked.
zor_boolean basic_udo_convert_to_layer(Zor_object* user, zor_boolean active);
