#pragma once

// The origin point of a world: the result of a "point_origin" action whose
// world parameter is the world.

#include "dbm/dbm_defs.h"

// The first origin point that uses the world, or none.
Zor_object* d2con_find_world_origin(Zor_object* world);
// The origin point of the world, made (a "point_origin" in the world's
// model, closed) when it has none.
Zor_object* d2con_get_world_origin(Zor_object* world);
// As d2con_get_world_origin, for the world's own construction: an origin
// made while the world's statement is not yet journalled is bound after
// that statement ("world_origin"), so that a replay finds the one the
// world makes again. Forget drops a world that goes before its statement.
Zor_object* d2con_make_own_world_origin(Zor_object* world);
void d2con_forget_own_world_origin(Zor_object* world);
// The script function "world_origin" and the binding after the statement.
void d2con_register_world_origin_journal();
// A routine of the object walks (`Zor_object::traverse_family` over the
// objects that depend on a world, `traverse_relations`): when the object
// visited is made by a "point_origin" action, stores that action's result
// into `*static_cast<Zor_object**>(out)` and stops the walk. The caller
// sets the reference to none first and cancels the stop afterwards.
void d2con_find_origin_cb(Zor_object* relation, void* out);
