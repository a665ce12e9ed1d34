// The worlds a viewport shows and the origin points taken from them.

#include "d2con_display/s_sketch_plane.h"

#include "d2con_core/s_drawable_state.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/zor_viewport_window.h"

namespace {

// The world an object lies in; a world is its own.
Zor_object* world_of(Zor_object* object)
{
    // The test is on the record and not on the node type: an object with a world record needs no
    // drawable lookup.
    if (d2con_world_record_of(object) != nullptr)
        return object;
    const g2d_drawable* d = d2con_object_query_drawable(object);
    // Null here means the object has no drawable or its drawable has no world. For viewports
    // outside the 2D kind d2con_world_shown_in_viewport then answers false.
    return d != nullptr ? d->world : nullptr;
}

// Lets the two origin functions pass on a lookup that found nothing; a point that was found is
// evaluated before it is handed out.
Zor_object* evaluated(Zor_object* point)
{
    if (point != nullptr)
        point->eval();
    return point;
}

}  // namespace

D2con_3d_view_interface* d2con_install_3d_view(D2con_3d_view_interface* view, const char* owner)
{
    return zor_interface_slot<D2con_3d_view_interface>().install(view, owner);
}

// With the 3D link off the answer is true before the null tests, so even a null object or viewport
// counts as shown.
bool d2con_world_shown_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    if (!d2con_3d_link_on())
        return true;
    if (object == nullptr || viewport == nullptr)
        return false;
    if (viewport->is_a("D2con_d2_viewport"))
        return !d2con_world_hidden(object);
    Zor_object* world = world_of(object);
    return world != nullptr && zor_interface_slot<D2con_3d_view_interface>().get().world_shown(world, viewport);
}

Zor_object* sketch_plane_origin_point(Zor_viewport_window* viewport)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    if (!d2con_3d_link_on() || model == nullptr)
        return nullptr;
    Zor_group_rec worlds;
    dbm_collect_objects_of_type(&worlds, model, &n_d2con_world);
    // The first shown world in collection order decides. If it has no origin point the result is
    // null, and later worlds are not tried.
    for (int i = 0; i < worlds.count(); ++i)
        if (d2con_world_shown_in_viewport(worlds.at(i), viewport))
            return evaluated(d2con_get_world_origin(worlds.at(i)));
    return nullptr;
}

Zor_object* d2con_viewport_origin_point(Zor_viewport_window* viewport)
{
    return evaluated(d2con_get_world_origin(d2con_current_world(viewport)));
}
