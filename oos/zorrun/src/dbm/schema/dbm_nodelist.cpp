/*
 * Keeps doubly linked lists of references to schema nodes. A list is known by the pointer to its
 * first cell, with null as the empty list, so functions that may change the first cell take the
 * address of that pointer. Cells belong to the list and are deleted with it, while the nodes they
 * refer to are left alone. Membership goes by node address, with base types counted when a caller
 * asks for it.
 */
#include "dbm/dbm_nodelist.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

zor_node_list_rec* dbm_new_nodelist(zor_node_rec* node)
{
    if (node == nullptr)
        return nullptr;
    return new zor_node_list_rec{node, nullptr, nullptr};
}

namespace {
bool present_for_add(const zor_node_list_rec* list, const zor_node_rec* node)
{
    // An object type counts as present when one of its base types is.
    return dbm_node_in_nodelist(node, list, node->typ == appl_objects_of_application);
}
}  // namespace

zor_boolean dbm_add_to_nodelist(zor_node_list_rec** list, zor_node_rec* node, zor_boolean check)
{
    if (list == nullptr || node == nullptr)
        return false;
    if (check && present_for_add(*list, node))
        return false;
    auto* cell = new zor_node_list_rec{node, *list, nullptr};
    if (*list != nullptr)
        (*list)->prev = cell;
    *list = cell;
    return true;
}

// Finds the tail by walking from the head, so a call costs time in proportion to the list's
// length; dbm_add_to_nodelist needs no such walk to place its cell.
zor_boolean dbm_append_to_nodelist(zor_node_list_rec** list, zor_node_rec* node, zor_boolean check)
{
    if (list == nullptr || node == nullptr)
        return false;
    if (check && present_for_add(*list, node))
        return false;
    auto* cell = new zor_node_list_rec{node, nullptr, nullptr};
    if (*list == nullptr) {
        *list = cell;
        return true;
    }
    zor_node_list_rec* tail = *list;
    while (tail->next != nullptr)
        tail = tail->next;
    tail->next = cell;
    cell->prev = tail;
    return true;
}

zor_boolean dbm_node_in_nodelist(const zor_node_rec* node, const zor_node_list_rec* list,
                                 zor_boolean with_supertypes)
{
    for (; list != nullptr; list = list->next) {
        if (list->ref == node)
            return true;
        if (with_supertypes && dbm_is_node_x_subclass_of_y(node, list->ref))
            return true;
    }
    return false;
}

// Takes out the first cell for the node only; a second cell for the same node, possible after an
// unchecked add, stays.
zor_boolean dbm_remove_from_nodelist(zor_node_list_rec** list, const zor_node_rec* node)
{
    if (list == nullptr)
        return false;
    for (zor_node_list_rec* cell = *list; cell != nullptr; cell = cell->next) {
        if (cell->ref != node)
            continue;
        // A cell without prev is the first one, so the caller's pointer must move on.
        if (cell->prev != nullptr)
            cell->prev->next = cell->next;
        else
            *list = cell->next;
        if (cell->next != nullptr)
            cell->next->prev = cell->prev;
        delete cell;
        return true;
    }
    return false;
}

// Appends unchecked, so order and duplicates survive in the copy.
zor_node_list_rec* dbm_copy_nodelist(const zor_node_list_rec* list)
{
    zor_node_list_rec* copy = nullptr;
    for (; list != nullptr; list = list->next)
        dbm_append_to_nodelist(&copy, list->ref, false);
    return copy;
}

void dbm_free_nodelist(zor_node_list_rec** list)
{
    if (list == nullptr)
        return;
    // Ends with the caller's pointer null, so a second call on it does nothing.
    while (*list != nullptr) {
        zor_node_list_rec* next = (*list)->next;
        delete *list;
        *list = next;
    }
}

int dbm_nodelist_count(const zor_node_list_rec* list)
{
    int n = 0;
    for (; list != nullptr; list = list->next)
        ++n;
    return n;
}

std::unordered_set<const zor_node_rec*> dbm_convert_node_list_to_hash_table(const zor_node_list_rec* list)
{
    std::unordered_set<const zor_node_rec*> set;
    for (; list != nullptr; list = list->next)
        set.insert(list->ref);
    return set;
}

void dbm_collect_node_types_of_basket(zor_node_list_rec** list, Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return;
    // Compares exact types: an object of a derived type gets a cell for its type even when the
    // base type is listed.
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!dbm_node_in_nodelist(o->get_main_type(), *list, false))
            dbm_append_to_nodelist(list, o->get_main_type(), false);
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        if (!dbm_node_in_nodelist(a->get_node(), *list, false))
            dbm_append_to_nodelist(list, a->get_node(), false);
}
