#pragma once

// The process-wide dialog state.
//
// `dia_state_rec` is one block of 17 fields that a nested dialog saves and
// restores whole: the mode, the flags, where the create, edit or delete
// dialog stands (menu, groups, nodes, the types chosen for deletion, the
// column display's anchor), what is being asked (kind and node), the
// object, action, parameter and value at hand, and the two lists of nodes
// whose value forms are open. A reset clears fields 3 to 15 and keeps the
// two form lists, which only the dialogs that filled them empty.
//
// The input mask has one bit per event type: the `event_id` (0 to 255) of
// the event node's spec is bit id % 32 of word id / 32. Events outside the
// mask are deleted unseen.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_nodelist.h"
#include "pcl/pcl_hooks.h"

#include <cstdint>

enum : int32_t {
    dia_create_mode = 0,
    dia_edit_mode = 1,
    dia_delete_mode = 2,
    dia_inactive_mode = 3,
};

// What a parameter dialog is asking (field 10).
enum : int32_t {
    dia_par_kind_none = 0,
    dia_par_kind_action = 1,
    dia_par_kind_property = 2,
    dia_par_kind_objval = 3,
};

struct dia_state_rec {
    int32_t mode = dia_inactive_mode;
    int32_t flags = 0; // bit 0: a temporary dialog runs; bit 1: a browse dialog runs
    zor_node_rec* menu_node = nullptr;
    zor_node_rec* action_group_node = nullptr;
    zor_node_rec* action_node = nullptr;
    zor_node_rec* object_group_node = nullptr;
    zor_node_rec* object_node = nullptr;
    zor_node_list_rec* del_obj_types = nullptr;
    zor_node_rec* anchor_node = nullptr;
    int32_t par_kind = dia_par_kind_none;
    zor_node_rec* par_node = nullptr;
    Zor_object* zor_object = nullptr;
    Zor_action* zor_action = nullptr;
    Zor_par* current_par = nullptr;
    Zor_value* current_value = nullptr;
    zor_node_list_rec* par_form_nodes = nullptr;
    zor_node_list_rec* value_form_nodes = nullptr;
};

inline constexpr int32_t dia_flag_temporary = 1;
inline constexpr int32_t dia_flag_browse = 2;

// The live state block (the dialogs write it as they go).
dia_state_rec& dia_state();

int32_t dia_get_mode();
zor_boolean dia_is_temporary_dialog();
zor_boolean dia_is_browse_dialog();
void dia_set_temporary_dialog(zor_boolean on);
void dia_set_browse_dialog(zor_boolean on);
zor_boolean dia_is_gui_ready();
void dia_set_gui_ready(zor_boolean on);
zor_boolean dia_main_loop_started();
// Off again only for a test that played the user's session.
void dia_set_main_loop_started(zor_boolean on = true);

zor_node_rec* dia_get_menu_node();
zor_node_rec* dia_get_action_group_node();
zor_node_rec* dia_get_action_node();
zor_node_rec* dia_get_object_group_node();
zor_node_rec* dia_get_object_node();
zor_node_list_rec** dia_get_del_obj_types();
zor_boolean dia_del_obj_types_contains(const zor_node_rec* node);
zor_node_rec* dia_get_anchor_node();
void dia_set_anchor_node(zor_node_rec* node);
// Answers the parameter kind and stores the node through `node`.
int32_t dia_get_par_prop_or_objval_node(zor_node_rec** node);
Zor_object* dia_get_zor_object();
Zor_action* dia_get_zor_action();
Zor_par* dia_get_current_par();
Zor_value* dia_get_current_value();

zor_node_list_rec** dia_get_par_form_nodes();
zor_node_list_rec** dia_get_value_form_nodes();
zor_boolean dia_value_forms_open();
void dia_add_par_form_node(zor_node_rec* node);
void dia_remove_par_form_node(zor_node_rec* node);
void dia_add_value_form_node(zor_node_rec* node);
void dia_remove_value_form_node(zor_node_rec* node);
zor_boolean dia_par_form_open_for(const zor_node_rec* node);
zor_boolean dia_value_form_open_for(const zor_node_rec* node);

Zor_object* dia_get_last_zor_object();
void dia_set_last_zor_object(Zor_object* object);
Zor_object* dia_get_redefined_object();
void dia_set_redefined_object(Zor_object* object);
Zor_action* dia_get_evaluating_action();
void dia_set_evaluating_action(Zor_action* action);
zor_boolean dia_get_check_combi_status();
void dia_set_check_combi_status_not_ok();
void dia_set_check_combi_status_ok();
zor_boolean dia_get_show_implicit_enum_fields();
void dia_set_show_implicit_enum_fields(zor_boolean on);
int dia_get_content_sized_forms();
void dia_set_content_sized_forms(int on);

// The menu the create dialog opens with and the object group of the edit
// and delete dialogs; the setters act only before the main loop starts.
zor_node_rec* dia_get_start_menu();
void dia_set_start_menu(zor_node_rec* node);
zor_node_rec* dia_get_start_object_group();
void dia_set_start_object_group(zor_node_rec* node);

// The state protocol of nested dialogs.
void dia_reset_state(int32_t mode);
void dia_save_state(dia_state_rec* saved, int32_t mode);
void dia_restore_state(const dia_state_rec* saved);

// The input mask.
struct zor_event_mask {
    uint32_t words[8] = {};
};
void dia_add_input_mask(const zor_node_rec* event_node);
void dia_remove_input_mask(const zor_node_rec* event_node);
void dia_clear_input_mask();
void dia_get_input_mask(zor_event_mask* mask);
void dia_set_input_mask(const zor_event_mask* mask);
zor_boolean dia_node_in_input_mask(const zor_node_rec* event_node);
zor_boolean dia_event_in_input_mask(const Zor_event* event);

// A dialog turns to one object: its type and the object at hand, no
// action, parameter or value yet.
void dia_set_object_at_hand(zor_node_rec* type, Zor_object* object);
