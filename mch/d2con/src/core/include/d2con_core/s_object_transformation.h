#pragma once

// The transformation that governs an object, and the active transformation
// saved and given back around an action.
//
// An object's transformation: a transformation object is its own; a
// world's is the transformation its record names; a user object's comes
// from its 3D position (none while the 3D link is off), else from the
// first of its contents that has one, else the identity; any other object
// has that of the world its drawable part lies in (none without one).

#include "dbm/dbm_defs.h"

Zor_object* globals_d2con_get_object_transformation(Zor_object* object);

// The transformation of a user object (null or another object: "ERROR:
// wrong usage of globals_d2con_ske_position_in_3d_of_user" and none).
Zor_object* globals_d2con_ske_position_in_3d_of_user(Zor_object* user);
// The first of the user object's contents that names one: with
// `by_coordinate` a coordinate made on a point ("coord_onpoint") gives the
// transformation of that point's world; otherwise a world gives its own and
// any other object that of its drawable's world. None for other objects.
Zor_object* globals_d2con_find_user_object_transformation(Zor_object* user, bool by_coordinate);
// The by-coordinate one with `found` set, else the active one.
Zor_object* globals_d2con_user_object_transformation(Zor_object* user, bool* found);
bool globals_d2con_user_object_has_transformation(Zor_object* user);

// Makes the transformation active for the action's run, keeping the one it
// replaces in the action's slot (nothing when it is active already); the
// restore makes the kept one active again, empties the slot and answers
// whether there was one. A kept transformation that is gone since is not
// given back.
void globals_d2con_push_active_transformation(Zor_action* action, Zor_object* transformation);
bool globals_d2con_restore_active_transformation(Zor_action* action);
