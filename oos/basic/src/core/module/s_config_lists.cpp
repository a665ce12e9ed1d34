#include "basic_core/s_config_lists.h"

#include "dbm/cdl_schema.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"

#include <cstring>

namespace {

struct List_kind {
    uint32_t user;
    int16_t typ;
};

List_kind kind_of(Basic_config_list list)
{
    switch (list) {
    case Basic_config_list::action_groups:
        return {att_actiongroup_user, appl_actiongroups_of_application};
    case Basic_config_list::menus:
        return {att_menu_user, appl_menus_of_application};
    case Basic_config_list::object_groups:
        break;
    }
    return {att_objectgroup_user, appl_objectgroups_of_application};
}

zor_boolean is_user(Basic_config_list list, const zor_node_rec* node)
{
    return node != nullptr && dbm_node_has_attribute(node, kind_of(list).user);
}

void free_with_children(zor_node_rec* node)
{
    basic_free_children(node);
    dbm_free_node(node);
}

// The old group of a change: the successor of the position node when it
// has the new group's name, else the group of that name.
zor_node_rec* old_group(Basic_config_list list, const zor_node_rec* node, const zor_node_rec* position)
{
    zor_node_rec* next = position != nullptr ? position->right : nullptr;
    if (next != nullptr && is_user(list, next) && next->name != nullptr && node->name != nullptr &&
        std::strcmp(next->name, node->name) == 0)
        return next;
    return node->name != nullptr ? dbm_find_node(kind_of(list).typ, node->name) : nullptr;
}

// A new group goes after the position node at once (*old stays none); a
// changed one needs its old group, a user group other than itself. False
// when nothing may change.
bool begin_change(Basic_config_list list, zor_node_rec* node, zor_node_rec* position, zor_boolean edit,
                  zor_node_rec** old)
{
    *old = nullptr;
    if (!is_user(list, node) || position == nullptr)
        return false;
    if (!edit) {
        node->right = position->right;
        position->right = node;
        return true;
    }
    *old = old_group(list, node, position);
    return is_user(list, *old) && *old != node;
}

} // namespace

zor_node_rec* basic_config_list_head(Basic_config_list list)
{
    return cdl_list_head(glob_application_description(), static_cast<int>(list));
}

zor_node_rec* basic_config_predecessor(Basic_config_list list, const zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    for (zor_node_rec* p = basic_config_list_head(list); p != nullptr; p = p->right)
        if (p->right == node)
            return p;
    return nullptr;
}

void basic_free_children(zor_node_rec* node)
{
    if (node == nullptr)
        return;
    for (zor_node_rec* child = node->down; child != nullptr;) {
        zor_node_rec* next = child->right;
        dbm_free_node(child);
        child = next;
    }
}

zor_boolean basic_remove_config_node(Basic_config_list list, zor_node_rec* node)
{
    if (!is_user(list, node))
        return false;
    zor_node_rec* before = basic_config_predecessor(list, node);
    if (before == nullptr)
        return false;
    before->right = node->right;
    free_with_children(node);
    return true;
}

zor_boolean basic_remove_action_group_from_menu(zor_node_rec* menu, zor_node_rec* group)
{
    if (menu == nullptr || !is_user(Basic_config_list::action_groups, group))
        return false;
    zor_node_rec* p = menu->down;
    while (p != nullptr && (p->right == nullptr || p->right->down != group))
        p = p->right;
    if (p == nullptr)
        return false;
    zor_node_rec* reference = p->right;
    p->right = reference->right;
    dbm_free_node(reference);
    // Another menu still using the group keeps it.
    for (zor_node_rec* m = cdl_get_menus_of_application(glob_application_description()); m != nullptr; m = m->right)
        for (zor_node_rec* child = m->down != nullptr ? m->down->right : nullptr; child != nullptr; child = child->right)
            if (child->down == group)
                return true;
    if (zor_node_rec* before = basic_config_predecessor(Basic_config_list::action_groups, group)) {
        before->right = group->right;
        free_with_children(group);
    }
    return true;
}

zor_boolean basic_change_config_node(Basic_config_list list, zor_node_rec* node, zor_node_rec* position,
                                     zor_boolean edit)
{
    zor_node_rec* old = nullptr;
    if (!begin_change(list, node, position, edit, &old))
        return false;
    if (old == nullptr)
        return true;
    // The new group takes the old one's place in the list, whatever node
    // stands in front of it; an old group outside the list (found by name)
    // leaves the new one after the position node.
    if (zor_node_rec* before = basic_config_predecessor(list, old)) {
        before->right = node;
        node->right = old->right;
    } else {
        node->right = position->right;
        position->right = node;
    }
    const int32_t number = old->number;
    free_with_children(old);
    // References by number now find the new group.
    if (node->in_cache)
        nod_remove_node(node);
    node->number = number;
    nod_insert_node(node);
    return true;
}

zor_boolean basic_change_action_group(zor_node_rec* node, zor_node_rec* position, zor_boolean edit)
{
    constexpr Basic_config_list list = Basic_config_list::action_groups;
    zor_node_rec* old = nullptr;
    if (!begin_change(list, node, position, edit, &old))
        return false;
    if (old == nullptr)
        return true;
    basic_free_children(old);
    if (old->in_cache)
        nod_remove_node(old);
    if (node->in_cache)
        nod_remove_node(node);
    // The old node keeps its address, its place in the list and its number.
    const int32_t number = old->number;
    zor_node_rec* right = old->right;
    if (old->owns_name)
        delete[] const_cast<char*>(old->name);
    while (old->info_list != nullptr) {
        zor_node_info_rec* next = old->info_list->next;
        delete old->info_list;
        old->info_list = next;
    }
    old->name = node->name;
    old->owns_name = node->owns_name;
    old->bitmap_index = node->bitmap_index;
    old->applic_index = node->applic_index;
    old->codeset = node->codeset;
    old->right = right;
    old->down = node->down;
    old->typ = node->typ;
    old->version_nr = node->version_nr;
    old->info_list = node->info_list;
    old->special = node->special;
    old->hnext = nullptr;
    old->number = number;
    nod_insert_node(old);
    node->name = nullptr;
    node->owns_name = 0;
    node->down = nullptr;
    node->info_list = nullptr;
    node->number = 0;
    dbm_free_node(node);
    return true;
}
