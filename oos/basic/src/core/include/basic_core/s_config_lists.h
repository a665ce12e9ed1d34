#pragma once

// The configuration's menus, action groups and object groups as the events
// edit them. Each kind is a list of nodes linked through `right`, starting
// with a placeholder (the list head of the application description); a
// node's children hang from `down`. A menu's children begin with a
// placeholder too, and every further child refers to an action group
// through its `down`. Only user-defined nodes (att_menu_user,
// att_actiongroup_user, att_objectgroup_user) are removed or replaced.
//
// Every routine leaves the lists whole: a node not in its list is neither
// unlinked nor freed, no freed node stays linked, and every list stays
// terminated.

#include "dbm/dbm_defs.h"

enum class Basic_config_list : int { action_groups = 5, menus = 6, object_groups = 7 };

// The list head (placeholder) of a kind in the application description.
zor_node_rec* basic_config_list_head(Basic_config_list list);
// The node whose `right` is the node, starting at the head; none.
zor_node_rec* basic_config_predecessor(Basic_config_list list, const zor_node_rec* node);
// Frees the children of a node (its `down` field is left as it is).
void basic_free_children(zor_node_rec* node);

// Unlinks a user-defined node of the list and frees it with its children;
// false (nothing changed) when it is not user-defined or not in the list.
zor_boolean basic_remove_config_node(Basic_config_list list, zor_node_rec* node);
// Takes the reference to the action group out of the menu; when no menu
// refers to it any more, the action group leaves its list too. False when
// the menu holds no reference to it or it is not user-defined.
zor_boolean basic_remove_action_group_from_menu(zor_node_rec* menu, zor_node_rec* group);
// A new or changed menu or object group N (menus and object groups only):
// new (edit false) after the position node P; changed: in the old group's
// place, which is found after P or by N's name, taking the old group's
// number. False when nothing changed (the caller still owns N).
zor_boolean basic_change_config_node(Basic_config_list list, zor_node_rec* node, zor_node_rec* position,
                                     zor_boolean edit);
// A new or changed action group: a changed one keeps the old node's
// address (menus refer to it), which takes N's contents; N is freed then.
zor_boolean basic_change_action_group(zor_node_rec* node, zor_node_rec* position, zor_boolean edit);
