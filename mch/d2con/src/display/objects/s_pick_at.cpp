/*
 * Finds the object at a viewport position and, from it, the z property. d2con_pick_at builds the
 * pick coordinate, lets gra_pick fill a group and returns the group's first object. The cursor
 * routine calls it with the module's kinds, looks up the z node of the kind found and evaluates
 * the property.
 */
#include "d2con_display/s_pick_at.h"

#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <utility>

namespace {

// The module's kinds a click in its viewport picks.
zor_node_list_rec* module_object_types()
{
    // Built at the first call and then shared by all later ones, so a caller must not change or
    // free it.
    static zor_node_list_rec* types = [] {
        zor_node_list_rec* list = nullptr;
        for (zor_node_rec* type : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                                   &n_d2con_spline, &n_d2con_graphinst, &n_d2con_bitmap})
            dbm_add_to_nodelist(&list, type, false);
        return list;
    }();
    return types;
}

// The z property of the kinds that have one to give.
zor_node_rec* z_property_of(const Zor_object* object)
{
    // Graphical instances and bitmaps can be picked but have no row here, so they give no z.
    const std::pair<zor_node_rec*, zor_node_rec*> kinds[] = {
        {&n_d2con_line, &n_d2con_line_z},       {&n_d2con_circle, &n_d2con_circle_z},
        {&n_d2con_ellips, &n_d2con_ellips_z},   {&n_d2con_spline, &n_d2con_spline_z},
        {&n_d2con_plane, &n_d2con_plane_z},     {&n_d2con_contour, &n_d2con_contour_z},
    };
    for (const auto& [type, z] : kinds)
        if (object->is_of_type(type))
            return z;
    return nullptr;
}

}  // namespace

Zor_object* d2con_pick_at(Zor_viewport_window* viewport, double x, double y, zor_node_list_rec* types)
{
    if (viewport == nullptr)
        return nullptr;
    zor_pick_coord at;
    at.pick_vpc.x = x;
    at.pick_vpc.y = y;
    at.pick_vpc.viewport = viewport;
    viewport->viewport_to_world(x, y, &at.pick_pos[0], &at.pick_pos[1], &at.pick_pos[2], &at.pick_dir[0],
                                &at.pick_dir[1], &at.pick_dir[2]);
    Zor_group_rec picked;
    gra_pick(nullptr, types, at, &picked, nullptr, nullptr);
    return picked.first();
}

Zor_object* d2con_z_of_object_at_cursor(const zor_viewport_coord& at, bool* ok)
{
    *ok = false;
    Zor_object* picked =
        d2con_pick_at(static_cast<Zor_viewport_window*>(at.viewport), at.x, at.y, module_object_types());
    zor_node_rec* z_node = picked != nullptr ? z_property_of(picked) : nullptr;
    Zor_object* z = nullptr;
    // A null z_node also covers a pick that found nothing, so picked is not null when its property
    // is read. In these cases ok stays false.
    if (z_node == nullptr || !picked->GET_PROPERTY(z_node, z) || z == nullptr)
        return nullptr;
    *ok = z->eval();
    return z;
}
