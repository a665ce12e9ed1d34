#pragma once

// Reading the schema. A node that owns lists keeps them as a chain of list
// headers: the first header is the node's `down`, each further header the
// previous header's `down`; a list's members start at its header's `right`.
// Each accessor gives the first member of one list (or none).

#include "dbm/dbm_defs.h"

#include <vector>

// The list header `index` (1 is the node's `down`).
zor_node_rec* cdl_list_head(const zor_node_rec* node, int index);
zor_node_rec* cdl_list_first(const zor_node_rec* node, int index);

// Applications (and the configuration root, glob_application_description).
zor_node_rec* cdl_get_objects_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_values_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_enums_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_actions_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_actiongroups_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_menus_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_objectgroups_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_viewporttypes_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_events_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_popup_menus_of_application(const zor_node_rec* node);
zor_node_rec* cdl_get_actiongroup_list_head(const zor_node_rec* node);
zor_node_rec* cdl_get_menu_list_head(const zor_node_rec* node);
// Object types.
zor_node_rec* cdl_get_properties_of_object(const zor_node_rec* node);
// The object values of a type; for a type of a module schema without any of
// its own, those of its base.
zor_node_rec* cdl_get_objvals_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_visualisation_methods_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_vis_methods_of_object(const zor_node_rec* node);
// The group (list header) nodes under an object type's node: the third
// (visualisation methods), fourth (superclasses) and fifth (subclasses);
// none for a node of another kind.
zor_node_rec* cdl_get_vis_methods_group_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_is_subclass_of_group_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_has_subclasses_group_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_is_subclass_of_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_has_subclasses_of_object(const zor_node_rec* node);
zor_node_rec* cdl_get_rec_actions_of_object(const zor_node_rec* node);
// The actions the type's own rec-action lists name, in order: a member of
// the list refers to an action itself (a user-defined one) or is a named
// list whose members refer to the actions (the modules' schemas).
std::vector<zor_node_rec*> cdl_rec_action_nodes_of_object(const zor_node_rec* node);
// Actions, parameters, values, enumerations, events.
zor_node_rec* cdl_get_ref_result_of_action(const zor_node_rec* node);
zor_node_rec* cdl_get_pars_of_action(const zor_node_rec* node);
zor_node_rec* cdl_get_pars_of_sequence(const zor_node_rec* node);
zor_node_rec* cdl_get_par_of_star(const zor_node_rec* node);
zor_node_rec* cdl_get_pars_of_alt(const zor_node_rec* node);
zor_node_rec* cdl_get_kex_attributes_of_value(const zor_node_rec* node);
zor_node_rec* cdl_get_representation_of_enum(const zor_node_rec* node);
zor_node_rec* cdl_get_enum_fields_of_enum(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_popup_of_viewporttype(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_additional_value_of_viewporttype(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_value_of_viewporttype(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_viewporttypes_of_vis_method(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_vptypes_of_vis_method(const zor_node_rec* node);
zor_node_rec* cdl_get_entries_of_popup_menu(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_value_of_objval(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_value_of_event(const zor_node_rec* node);
zor_node_rec* cdl_get_base_object_of_subclass(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_actions_of_actiongroup(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_actiongroups_of_menu(const zor_node_rec* node);
zor_node_rec* cdl_get_ref_objects_of_objectgroup(const zor_node_rec* node);

// The object node that an action produces (through its result node), none
// for a void action.
zor_node_rec* cdl_get_result_object_node(const zor_node_rec* action_node);

zor_boolean cdl_node_has_att_implicit(const zor_node_rec* node);
zor_boolean cdl_node_is_udot_node(const zor_node_rec* node);
zor_boolean cdl_node_is_uda_node(const zor_node_rec* node);
zor_boolean cdl_node_is_udv_node(const zor_node_rec* node);

// The root of the configuration: the first application's node. The
// configuration's lists are the lists of all applications, in application
// order; cdl_configuration_list gathers one of them.
zor_node_rec* glob_application_description();
// The members of application list `index` (1 objects ... 10 popup menus)
// of every application, in application order.
std::vector<zor_node_rec*> cdl_configuration_list(int index);
// The index of the viewport types among those lists.
constexpr int cdl_viewporttypes_list = 8;

// The node of a kind (1 objects, 2 values, 3 actions, 4 action groups,
// 5 menus, 22 enums, 26 viewport types, 29 events, 32 popup menus, 45 object
// groups) by name; "zor_dummy_node" gives the list's first node; another
// kind is the severe error "try to find a node with an illagal type".
zor_node_rec* dbm_find_node_of_kind(int kind, const char* name);
zor_node_rec* dbm_find_node_by_kind_and_name(int kind, const char* name);
zor_node_rec* dbm_find_node(int kind, const char* name);
zor_node_rec* dbm_find_node_by_name(int kind, const char* name);
// The enumeration field of that name in the fields of an enumeration node
// (or, without enumeration, in all enumerations of an application).
zor_node_rec* dbm_find_enum_field(const zor_node_rec* enumeration, const char* name);
zor_node_rec* dbm_find_enum_field_of_application(const char* application, const char* name);

// True when object type x is y or derives from it.
zor_boolean dbm_is_node_x_subclass_of_y(const zor_node_rec* x, const zor_node_rec* y);
// True when parameter node x is y or lies below it (through sequences,
// stars and alternatives).
zor_boolean dbm_x_subparnode_of_y(const zor_node_rec* x, const zor_node_rec* y);
// True when the parameter node lies in the action node's parameter tree.
zor_boolean dbm_par_node_in_action(const zor_node_rec* action_node, const zor_node_rec* par_node);

// Walks a node tree: a node before its children (or after, with
// `children_after`), its siblings after them; reference nodes are not
// descended into; nodes without number only with `include_unnumbered`.
// Stoppable; "I cannot start a traversal if there is no starting node!" for
// no start.
void dbm_traverse_nodes(zor_node_rec* start, zor_boolean follow_siblings,
                        zor_boolean follow_children, zor_boolean children_after,
                        zor_boolean include_unnumbered, dbm_node_visit_fn function, void* data);
