/*
 * Stores where the dialog stands and gives the rest of the dialog access to it. The data is split
 * in two: the state record, which is saved, reset and restored as a whole around a nested dialog,
 * and the globals, which these three operations never touch. A nested dialog calls dia_save_state,
 * moves about in a fresh record and ends with dia_restore_state. Most other functions read or
 * write one field of either part.
 */
#include "dialog/dia_state.h"

#include <cstring>

namespace {

dia_state_rec state;

// A field belongs here, not in dia_state_rec, when its value must survive a change of dialog; a
// save followed by a restore does not bring back an older value.
struct Globals {
    zor_boolean gui_ready = false;
    zor_boolean main_loop_started = false;
    zor_node_rec* start_menu = nullptr;
    zor_node_rec* start_object_group = nullptr;
    Zor_object* last_object = nullptr;
    Zor_object* redefined_object = nullptr;
    Zor_action* evaluating_action = nullptr;
    // Starts as true, so a combination counts as fine until dia_set_check_combi_status_not_ok is
    // called, and then stays false until the matching ok call.
    zor_boolean check_combi_ok = true;
    zor_boolean show_implicit_enum_fields = false;
    int content_sized_forms = 0;
} globals;

// Null is answered before the conversion, so an empty list costs no lookup and a null node is
// never found.
zor_boolean in_list(const zor_node_list_rec* list, const zor_node_rec* node)
{
    if (list == nullptr || node == nullptr)
        return false;
    return dbm_convert_node_list_to_hash_table(list).count(node) != 0;
}

} // namespace

dia_state_rec& dia_state() { return state; }

int32_t dia_get_mode() { return state.mode; }
zor_boolean dia_is_temporary_dialog() { return (state.flags & dia_flag_temporary) != 0; }
zor_boolean dia_is_browse_dialog() { return (state.flags & dia_flag_browse) != 0; }
void dia_set_temporary_dialog(zor_boolean on)
{
    // Changes only its own bit, so the browse flag and the other flags keep their values.
    state.flags = on ? (state.flags | dia_flag_temporary) : (state.flags & ~dia_flag_temporary);
}
void dia_set_browse_dialog(zor_boolean on)
{
    state.flags = on ? (state.flags | dia_flag_browse) : (state.flags & ~dia_flag_browse);
}
zor_boolean dia_is_gui_ready() { return globals.gui_ready; }
void dia_set_gui_ready(zor_boolean on) { globals.gui_ready = on; }
zor_boolean dia_main_loop_started() { return globals.main_loop_started; }
void dia_set_main_loop_started(zor_boolean on) { globals.main_loop_started = on; }

zor_node_rec* dia_get_menu_node() { return state.menu_node; }
zor_node_rec* dia_get_action_group_node() { return state.action_group_node; }
zor_node_rec* dia_get_action_node() { return state.action_node; }
zor_node_rec* dia_get_object_group_node() { return state.object_group_node; }
zor_node_rec* dia_get_object_node() { return state.object_node; }
// Returns the address of the list head, not the list, so that a caller can also replace an empty
// list; the address stays the same, but its content changes with each reset or restore.
zor_node_list_rec** dia_get_del_obj_types() { return &state.del_obj_types; }
zor_boolean dia_del_obj_types_contains(const zor_node_rec* node)
{
    for (const zor_node_list_rec* e = state.del_obj_types; e != nullptr; e = e->next)
        if (e->ref == node)
            return node != nullptr;
    return false;
}
zor_node_rec* dia_get_anchor_node() { return state.anchor_node; }
void dia_set_anchor_node(zor_node_rec* node) { state.anchor_node = node; }
// The node is optional: a caller that wants only the kind passes null. The kind tells how the node
// is to be read, so the two belong together.
int32_t dia_get_par_prop_or_objval_node(zor_node_rec** node)
{
    if (node != nullptr)
        *node = state.par_node;
    return state.par_kind;
}
Zor_object* dia_get_zor_object() { return state.zor_object; }
Zor_action* dia_get_zor_action() { return state.zor_action; }
Zor_par* dia_get_current_par() { return state.current_par; }
Zor_value* dia_get_current_value() { return state.current_value; }

zor_node_list_rec** dia_get_par_form_nodes() { return &state.par_form_nodes; }
zor_node_list_rec** dia_get_value_form_nodes() { return &state.value_form_nodes; }
zor_boolean dia_value_forms_open() { return state.value_form_nodes != nullptr; }
void dia_add_par_form_node(zor_node_rec* node) { dbm_add_to_nodelist(&state.par_form_nodes, node, false); }
void dia_remove_par_form_node(zor_node_rec* node) { dbm_remove_from_nodelist(&state.par_form_nodes, node); }
void dia_add_value_form_node(zor_node_rec* node) { dbm_add_to_nodelist(&state.value_form_nodes, node, false); }
void dia_remove_value_form_node(zor_node_rec* node) { dbm_remove_from_nodelist(&state.value_form_nodes, node); }
zor_boolean dia_par_form_open_for(const zor_node_rec* node) { return in_list(state.par_form_nodes, node); }
zor_boolean dia_value_form_open_for(const zor_node_rec* node) { return in_list(state.value_form_nodes, node); }

Zor_object* dia_get_last_zor_object() { return globals.last_object; }
void dia_set_last_zor_object(Zor_object* object) { globals.last_object = object; }
Zor_object* dia_get_redefined_object() { return globals.redefined_object; }
void dia_set_redefined_object(Zor_object* object) { globals.redefined_object = object; }
Zor_action* dia_get_evaluating_action() { return globals.evaluating_action; }
void dia_set_evaluating_action(Zor_action* action) { globals.evaluating_action = action; }
zor_boolean dia_get_check_combi_status() { return globals.check_combi_ok; }
void dia_set_check_combi_status_not_ok() { globals.check_combi_ok = false; }
void dia_set_check_combi_status_ok() { globals.check_combi_ok = true; }
zor_boolean dia_get_show_implicit_enum_fields() { return globals.show_implicit_enum_fields; }
void dia_set_show_implicit_enum_fields(zor_boolean on) { globals.show_implicit_enum_fields = on; }
int dia_get_content_sized_forms() { return globals.content_sized_forms; }
void dia_set_content_sized_forms(int on) { globals.content_sized_forms = on; }

zor_node_rec* dia_get_start_menu() { return globals.start_menu; }
void dia_set_start_menu(zor_node_rec* node)
{
    // The start menu can be chosen only before the main loop starts; later calls are ignored
    // without notice. The start object group follows the same rule.
    if (!globals.main_loop_started)
        globals.start_menu = node;
}
zor_node_rec* dia_get_start_object_group() { return globals.start_object_group; }
void dia_set_start_object_group(zor_node_rec* node)
{
    if (!globals.main_loop_started)
        globals.start_object_group = node;
}

// Begins a fresh state in the given mode. The lists of open parameter and value forms are carried
// over, as are all flags but temporary and browse; the nodes, the object, the action and the
// current parameter and value return to their defaults.
void dia_reset_state(int32_t mode)
{
    // These three values must be read before the assignment below overwrites the whole record.
    zor_node_list_rec* par_forms = state.par_form_nodes;
    zor_node_list_rec* value_forms = state.value_form_nodes;
    // If temporary and one further flag are set, only the further one remains. A new dialog that
    // is temporary or for browsing must set its flag after the reset.
    const int32_t other_flags = state.flags & ~(dia_flag_temporary | dia_flag_browse);
    state = dia_state_rec{};
    state.mode = mode;
    state.flags = other_flags;
    state.par_form_nodes = par_forms;
    state.value_form_nodes = value_forms;
}

void dia_save_state(dia_state_rec* saved, int32_t mode)
{
    // The copy has to come before the reset, which would otherwise be what gets saved. With a null
    // saved the call is a plain reset.
    if (saved != nullptr)
        *saved = state;
    dia_reset_state(mode);
}

void dia_restore_state(const dia_state_rec* saved)
{
    // Replaces the whole record, including the mode, the flags and the heads of the form lists;
    // what was set in between is lost. Null leaves the state as it is.
    if (saved != nullptr)
        state = *saved;
}

// Action, parameter and value belong to the previous object, so they are cleared together; a
// leftover one would be paired with the new object. Mode, flags, menu, groups, anchor and form
// lists stay. Type and object are stored as given, without a check that they match.
void dia_set_object_at_hand(zor_node_rec* type, Zor_object* object)
{
    state.object_node = type;
    state.zor_object = object;
    state.action_node = nullptr;
    state.zor_action = nullptr;
    state.par_kind = dia_par_kind_none;
    state.par_node = nullptr;
    state.current_par = nullptr;
    state.current_value = nullptr;
}
