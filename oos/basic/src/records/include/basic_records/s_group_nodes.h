#pragma once

// The configuration's groups as schema nodes: the lists of the module's
// action groups, menus and object groups, the nodes a definition makes for
// a group and its entries, and the message texts hung on such a node. The
// group, menu and object-group records share them.

#include "dbm/dbm_defs.h"
#include "runtime/mes_io.h"

#include <cstdint>

// The module's application index in the application array: basic is
// registered first.
constexpr int16_t basic_applic_index = 0;
// Icons of application index 40 and above come from the icon cache, not
// from a module's icon table.
constexpr int16_t basic_first_user_icon_table = 40;

// A group's name is stored in 32 bytes: a longer one could not be read
// back, so no group is made with it.
constexpr int basic_max_group_name = 31;
bool basic_group_name_fits(const char* name);

// The head of the module's list of action groups (5), menus (6) or object
// groups (7).
zor_node_rec* basic_group_list_head(int16_t kind);
// The group of that kind and name in its list; none when there is none.
zor_node_rec* basic_find_group(int16_t kind, const char* name);
// The node before `node` in its list (the head for the first); none when
// it is not in the list.
zor_node_rec* basic_group_before(int16_t kind, const zor_node_rec* node);
// The last node of the list (the head when it is empty).
zor_node_rec* basic_last_group(int16_t kind);
// Whether the node is the list head of the kind.
bool basic_is_group_head(int16_t kind, const zor_node_rec* node);

// A new group node of the kind, not linked into its list; a new marked
// number when `number` is 0.
zor_node_rec* basic_new_group(int16_t kind, const char* name, uint32_t attributes, int32_t number);
// A new empty list head as the group's first child; the group's earlier
// entries are no longer reached through it.
zor_node_rec* basic_new_entry_list(zor_node_rec* group);
// A reference node of the kind to `target`, linked after `previous`.
zor_node_rec* basic_append_entry(zor_node_rec* previous, int16_t kind, zor_node_rec* target);

// Whether the node is a user definition (its number carries the mark).
bool basic_is_user_definition(const zor_node_rec* node);

// The message texts of a node; none when it has none.
const message_io_rec* basic_node_message(const zor_node_rec* node);
void basic_set_node_message(zor_node_rec* node, const message_io_rec& message);
