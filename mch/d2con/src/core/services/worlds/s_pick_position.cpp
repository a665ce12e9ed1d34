/*
 * Turns the pick position recorded with an action's parameter into a point, either in view
 * coordinates or in those of a world. The functions return false without touching the output point
 * when no pick is recorded, so callers must test the result first.
 */
#include "d2con_core/s_pick_position.h"

#include "d2con_core/s_core_interfaces.h"

#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_vector.h"
#include "runtime/zor_pick_coord.h"

namespace {

bool recorded_pick(Zor_par* par, zor_pick_coord* coord)
{
    return par != nullptr && d2con_core_display().par_pick_position(par, coord);
}

}  // namespace

bool d2con_par_pick_view(Zor_action* action, const zor_node_rec* node, GDGVector& view)
{
    if (action == nullptr || node == nullptr)
        return false;
    Zor_par* par = action->find_par(node);
    zor_pick_coord coord;
    if (!recorded_pick(par, &coord))
        return false;
    view = GDGVector(coord.pick_pos[0], coord.pick_pos[1], 0.0);
    return true;
}

bool d2con_par_pick_at(Zor_par* par, Zor_object* world, GDGVector& at)
{
    zor_pick_coord coord;
    if (!recorded_pick(par, &coord))
        return false;
    // The view point enters with z 0, and z is set to 0 again after the conversion, so the result
    // lies in the world's plane; d2con_par_pick keeps the converted z.
    at = d2con_view_to_world(GDGVector(coord.pick_pos[0], coord.pick_pos[1], 0.0), world);
    at.z = 0.0;
    return true;
}

// The order of the nodes is their priority: the first with a recorded pick wins.
bool d2con_par_pick_view(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, GDGVector& view)
{
    for (zor_node_rec* node : nodes)
        if (d2con_par_pick_view(action, node, view))
            return true;
    return false;
}

// Without a world record the point comes back unchanged, still in view coordinates.
GDGVector d2con_view_to_world(const GDGVector& view, Zor_object* world)
{
    GDGVector at = view;
    if (const world_2d_rec* w = d2con_world_record_of(world))
        w->view_to_intern(&at);
    return at;
}

bool d2con_par_pick(Zor_action* action, std::initializer_list<zor_node_rec*> nodes, Zor_object* world,
                    GDGVector& at)
{
    GDGVector view;
    if (!d2con_par_pick_view(action, nodes, view))
        return false;
    at = d2con_view_to_world(view, world);
    return true;
}
