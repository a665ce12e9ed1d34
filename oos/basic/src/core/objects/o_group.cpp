/*
 * Keeps a group's members in a Basic_group_rec that the object creates and deletes itself;
 * get_list and update_list name the same list node as the access key.
 */
#include "basic_core/o_group.h"

#include "dbm/zor_node.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

Basic_group::Basic_group(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                         zor_node_rec* type)
    : Basic_object(basket, &n_basic_group, creator, unique_nr, id, type)
{
    value_ = new Basic_group_rec;
}

Basic_group::~Basic_group()
{
    delete value_;
}

zor_boolean Basic_group::handle_node_event(zor_node_rec* node, void* data)
{
    // The answer to this event is false, written through data when the caller gave a place for it.
    // The event counts as handled either way.
    if (node == &n_basic_basic_multi_purpos_user_in_rectangle) {
        if (data != nullptr)
            *static_cast<zor_boolean*>(data) = false;
        return true;
    }
    return false;
}

Basic_group_rec* Basic_group::get_list(objval_access_rec& access)
{
    access.key = &n_basic_group_list;
    return list();
}

void Basic_group::update_list(objval_access_rec& access, zor_boolean protocol)
{
    basic_update_objval(this, access, &n_basic_group_list, protocol);
}
