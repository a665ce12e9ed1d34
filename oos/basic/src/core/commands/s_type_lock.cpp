/*
 * Sets or clears the lock attribute on an object type and, by recursion, on the subclasses below
 * it.
 */
#include "basic_core/s_type_lock.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"

void basic_lock_object_type(zor_node_rec* type, zor_boolean set)
{
    if (type == nullptr)
        return;
    dbm_node_set_attribute(type, att_object_locked, set);
    // The list elements are links: right leads to the next one, down to the subclass itself.
    for (zor_node_rec* sub = cdl_get_has_subclasses_of_object(type); sub != nullptr; sub = sub->right)
        basic_lock_object_type(sub->down, set);
}
