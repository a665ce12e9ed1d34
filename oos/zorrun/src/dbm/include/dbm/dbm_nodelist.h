#pragma once

// Node lists: doubly linked lists of references to schema nodes, used for
// type filters of traversals and for the node lists of dialogs.

#include "dbm/dbm_defs.h"

#include <unordered_set>

struct zor_node_list_rec {
    zor_node_rec* ref = nullptr;
    zor_node_list_rec* next = nullptr;
    zor_node_list_rec* prev = nullptr;
};

// A list of one element (none for no node).
zor_node_list_rec* dbm_new_nodelist(zor_node_rec* node = nullptr);
// Puts a node at the front / at the end; with `check` a node already present
// is not added again (for an object type also when one of its base types is
// present). True when added.
zor_boolean dbm_add_to_nodelist(zor_node_list_rec** list, zor_node_rec* node, zor_boolean check);
zor_boolean dbm_append_to_nodelist(zor_node_list_rec** list, zor_node_rec* node, zor_boolean check);
// With `with_supertypes`, a base type of the node in the list counts too.
zor_boolean dbm_node_in_nodelist(const zor_node_rec* node, const zor_node_list_rec* list,
                                 zor_boolean with_supertypes);
zor_boolean dbm_remove_from_nodelist(zor_node_list_rec** list, const zor_node_rec* node);
zor_node_list_rec* dbm_copy_nodelist(const zor_node_list_rec* list);
void dbm_free_nodelist(zor_node_list_rec** list);
int dbm_nodelist_count(const zor_node_list_rec* list);
std::unordered_set<const zor_node_rec*> dbm_convert_node_list_to_hash_table(const zor_node_list_rec* list);
// Appends the types of the basket's objects and actions (without duplicates).
void dbm_collect_node_types_of_basket(zor_node_list_rec** list, Zor_basket_rec* basket);
