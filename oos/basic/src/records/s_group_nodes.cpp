/*
 * Finds, creates and links the nodes that stand for an application's groups. Each of three kinds
 * has its own list under n_basic: a head that is no group itself, with the groups chained through
 * right. The searches start from basic_group_list_head and give null for a kind without a list. A
 * node from basic_new_group is in no list until its caller links it, and entry lists hang below a
 * group.
 */
#include "basic_records/s_group_nodes.h"

#include "basic_schema/basic_nodes_tree.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "runtime/id_manager.h"

#include <cstring>
#include <vector>

namespace {
// The 0 means "no list", so it must not become the number of a real one.
int list_index(int16_t kind)
{
    switch (kind) {
    case appl_actiongroups_of_application:
        return 5;
    case appl_menus_of_application:
        return 6;
    case appl_objectgroups_of_application:
        return 7;
    default:
        return 0;
    }
}

// The key is fetched once and kept: a message stored under one key could not be found under
// another.
int16_t message_key()
{
    static const int16_t key = dbm_new_info_key();
    return key;
}
}  // namespace

bool basic_group_name_fits(const char* name)
{
    return name != nullptr && std::strlen(name) <= basic_max_group_name;
}

zor_node_rec* basic_group_list_head(int16_t kind)
{
    const int index = list_index(kind);
    return index != 0 ? cdl_list_head(&n_basic, index) : nullptr;
}

zor_node_rec* basic_find_group(int16_t kind, const char* name)
{
    zor_node_rec* head = basic_group_list_head(kind);
    if (head == nullptr || name == nullptr)
        return nullptr;
    for (zor_node_rec* n = head->right; n != nullptr; n = n->right)
        if (n->typ == kind && n->name != nullptr && std::strcmp(n->name, name) == 0)
            return n;
    return nullptr;
}

// The first group yields the list head, so a caller needs no special case for it. A null node
// matches the end of the chain and yields the last node.
zor_node_rec* basic_group_before(int16_t kind, const zor_node_rec* node)
{
    for (zor_node_rec* n = basic_group_list_head(kind); n != nullptr; n = n->right)
        if (n->right == node)
            return n;
    return nullptr;
}

// An empty list yields its head, behind which a first group can be linked.
zor_node_rec* basic_last_group(int16_t kind)
{
    zor_node_rec* n = basic_group_list_head(kind);
    while (n != nullptr && n->right != nullptr)
        n = n->right;
    return n;
}

bool basic_is_group_head(int16_t kind, const zor_node_rec* node)
{
    return node != nullptr && node == basic_group_list_head(kind);
}

zor_node_rec* basic_new_group(int16_t kind, const char* name, uint32_t attributes, int32_t number)
{
    return dbm_link_node(dbm_new_node(), name, 0, attributes, nullptr, nullptr, kind, number, basic_applic_index, 0,
                         nullptr);
}

zor_node_rec* basic_new_entry_list(zor_node_rec* group)
{
    // A list read again replaces the one before, whose entries others may
    // still point at: the old head stays reachable and is never freed.
    static std::vector<zor_node_rec*>* replaced = new std::vector<zor_node_rec*>;
    if (group->down != nullptr)
        replaced->push_back(group->down);
    zor_node_rec* head = dbm_new_node();
    dbm_init_list_head(head, group);
    head->typ = static_cast<int16_t>(-group->typ);
    return head;
}

zor_node_rec* basic_append_entry(zor_node_rec* previous, int16_t kind, zor_node_rec* target)
{
    return dbm_link_node(dbm_new_node(), nullptr, 0, 0, previous, target, kind, 0, basic_applic_index, 0, nullptr);
}

bool basic_is_user_definition(const zor_node_rec* node)
{
    return node != nullptr && (static_cast<uint32_t>(node->number) & id_manager_class::marked_bit) != 0;
}

const message_io_rec* basic_node_message(const zor_node_rec* node)
{
    return static_cast<const message_io_rec*>(dbm_get_info_from_node(node, message_key()));
}

void basic_set_node_message(zor_node_rec* node, const message_io_rec& message)
{
    if (node == nullptr)
        return;
    // Overwriting in place keeps pointers from basic_node_message valid; they then see the new
    // text.
    if (auto* own = static_cast<message_io_rec*>(dbm_get_info_from_node(node, message_key()))) {
        *own = message;
        return;
    }
    // The record lives as long as the node (group nodes stay for the run).
    dbm_add_info_to_node(node, message_key(), new message_io_rec(message));
}
