/*
 * Marks the action nodes of an object type and, recursively, of its subclasses with record lane 1,
 * and answers the lane an action node carries, 0 without a node or spec.
 */
#include "dbm/dbm_record_lanes.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"

void dbm_keep_records_apart(const zor_node_rec* object_type)
{
    if (object_type == nullptr)
        return;
    for (zor_node_rec* action : cdl_rec_action_nodes_of_object(object_type))
        if (Zor_action_node_spec* spec = dbm_action_spec(action))
            spec->record_lane = 1;
    // An entry that leads back to the type itself is skipped, or the recursion would not end.
    for (zor_node_rec* m = cdl_get_has_subclasses_of_object(object_type); m != nullptr; m = m->right)
        if (m->down != object_type)
            dbm_keep_records_apart(m->down);
}

int dbm_record_lane_of(const zor_node_rec* action_node)
{
    const Zor_action_node_spec* spec = action_node != nullptr ? dbm_action_spec(action_node) : nullptr;
    return spec != nullptr ? spec->record_lane : 0;
}
