#pragma once

// Points of the test's model: the origin of its first world, and where a
// point lies after its evaluation ((-99, -99, -99) for anything else).

#include "obj_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

inline Zor_object* obj_origin()
{
    obj_register();
    return d2con_get_world_origin(d2con_get_first_world());
}

inline GDGVector obj_point_at(Zor_object* point)
{
    auto* p = dynamic_cast<D2con_point*>(point);
    return p != nullptr && p->eval() ? p->record()->get_point() : GDGVector(-99, -99, -99);
}
