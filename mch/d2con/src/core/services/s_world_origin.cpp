/*
 * Finds the origin point of a world, and makes one on request when there is none. The search
 * follows the parameters that use the world back to their actions and takes the first origin
 * action with a result that is not deleted. The getter searches first and only then builds a new
 * action in the world's basket; null means that there is no world or basket, or that the
 * construction failed.
 */
#include "d2con_core/s_world_origin.h"

#include "d2con_schema/d2con_nodes.h"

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
