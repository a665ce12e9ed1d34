/*
 * Finds the origin point of a world, or makes it when there is none. The lookup walks the
 * parameters that refer to the world and takes the live result of an action whose node is
 * n_d2con_point_origin. The getter asks the lookup first and closes a new pseudo-interactive
 * action in the world's basket only when that fails, so a live origin is reused. The traversal
 * callback applies the same node test, and the world's create_origin makes the point under the
 * action that created the world.
 */
#include "d2con_core/s_world_origin.h"

#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"

#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

Zor_object* d2con_find_world_origin(Zor_object* world)
{
    if (world == nullptr)
        return nullptr;
    for (Zor_object_par* par : world->get_used_by_list()) {
        Zor_action* action = par != nullptr ? par->get_owner() : nullptr;
        if (action == nullptr || action->get_node() != &n_d2con_point_origin)
            continue;
        // A deleted origin is passed over and the search goes on, so the getter can make a new one
        // for that world.
        if (Zor_object* origin = action->select_result(); origin != nullptr && !origin->deleted_on())
            return origin;
    }
    return nullptr;
}

Zor_object* d2con_get_world_origin(Zor_object* world)
{
    if (Zor_object* found = d2con_find_world_origin(world))
        return found;
    if (world == nullptr || world->get_basket() == nullptr)
        return nullptr;
    Zor_action* action = dbm_create_pseudo_interactive_action(world->get_basket(), &n_d2con_point_origin);
    if (action == nullptr)
        return nullptr;
    action->store_object_par(world, &n_d2con_point_origin_o);
    if (!action->close(true, true))
        return nullptr;
    return action->select_result();
}

void d2con_find_origin_cb(Zor_object* relation, void* out)
{
    // out is written only on a match, so the caller has to preset it to recognise a traversal that
    // found nothing.
    Zor_action* action = relation != nullptr ? relation->get_is_created_by() : nullptr;
    if (action == nullptr || action->get_node() != &n_d2con_point_origin || out == nullptr)
        return;
    *static_cast<Zor_object**>(out) = action->select_result();
    dbm_stop_traverse();
}

Zor_object* D2con_world::create_origin()
{
    // A sub-action of the world's own construction, in that action's model.
    Zor_action* owner = get_is_created_by();
    if (owner == nullptr)
        return nullptr;
    return d2con_create_with_1par(&n_d2con_point_origin, owner, 1, &n_d2con_point_origin_o, this, false, true,
                                  false);
}
