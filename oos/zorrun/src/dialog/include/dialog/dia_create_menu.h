#pragma once

// Create mode: the user walks down a menu, one of its action groups and one
// of the group's entries (an action or an object type), and the chosen
// entry is created again and again until something else is chosen. The same
// dialog on the temporary menus is the temporary dialog, which interrupts
// whatever runs to create one auxiliary object. The three nodes are the
// caller's, so that the next create dialog opens where the last one was.

#include "dbm/dbm_defs.h"

void dia_create_menu_dialog(zor_node_rec** menu, zor_node_rec** group, zor_node_rec** entry, zor_boolean temporary);
void dia_create_act_or_obj(zor_node_rec* entry);
void dia_create_sub_object_dialog(zor_node_rec* type);
void dia_temporary_dialog();
// The temporary dialog's own menu, group and entry.
void dia_temporary_position(zor_node_rec*** menu, zor_node_rec*** group, zor_node_rec*** entry);
// A nested create dialog of one action; none at once for no node.
Zor_object* dia_sub_create_action(zor_node_rec* node, zor_boolean* ok, Zor_action** action = nullptr);

// The columns of create mode built again from the current menu and group
// (definitions loaded or unloaded change what they list): the group's
// actions with the entry marked when the group lists it; the menu's groups
// with the current group marked, the group's actions and empty parameter
// and value columns.
void dia_show_group_entries(zor_node_rec* marked);
void dia_show_command_columns();

// Explicit menus (not implicit) of one kind (temporary or not) and explicit
// object groups of the application description, in order.
zor_node_rec* dia_get_first_explicit_menu(zor_boolean temporary);
zor_node_rec* dia_get_next_explicit_menu(zor_node_rec* menu);
zor_node_rec* dia_get_previous_explicit_menu(zor_node_rec* menu);
zor_node_rec* dia_get_next_explicit_menu_no_wrap(zor_node_rec* menu);
zor_node_rec* dia_get_first_explicit_objgr();
zor_node_rec* dia_get_next_explicit_objgr(zor_node_rec* group);
zor_node_rec* dia_get_next_explicit_objgr_no_wrap(zor_node_rec* group);

// With the preselection switch on: the first explicit sub-object type (or
// entry of the group) that asks for input; else none.
zor_node_rec* dia_preselect_sub_object(zor_node_rec* type);
zor_node_rec* dia_preselect_entry(zor_node_rec* group);
