#pragma once

// The origin point of a world: the result of a "point_origin" action whose
// world parameter is the world.

#include "dbm/dbm_defs.h"

// The first origin point that uses the world, or none.
Zor_object* d2con_find_world_origin(Zor_object* world);
// The origin point of the world, made (a "point_origin" in the world's
// model, closed) when it has none.
Zor_object* d2con_get_world_origin(Zor_object* world);
