// The element callbacks of the user entries: the entry's button gets its
// handler (and client data) as its activate callback. One callback serves
// every entry: a button is named after its entry and its menu after its
// popup, so the two names find the handler.

#include "s_popups.h"

#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "frame_menu/dui_menu.h"

#include <cstring>
#include <string_view>

namespace {

struct By_entry {
    const char* entry;
    XtCallbackProc handler;
};

// The handlers by entry name, where the popup does not matter.
constexpr By_entry by_entry[] = {
    {"quick_edit", dui_quick_edit_callback},
    {"tooltip", basic_popup_tooltip},
    {"user_attribs", basic_popup_user_attribs},
    {"sub_objects", basic_popup_sub_objects},
    {"top_object", basic_popup_top_object},
    {"base_object", basic_popup_base_object},
    {"hide_objgrp", basic_popup_hide_objgrp},
    {"remove_objgrp", basic_popup_remove_objgrp},
    {"hide_menu", basic_popup_hide_menu},
    {"remove_menu", basic_popup_remove_menu},
    {"select_by_name", basic_select_by_name},
    {"select_group_cont", basic_select_group_cont},
    {"mv_set_layer", basic_select_mv_set_layer},
    {"set_obj_result", basic_browse_set_obj_result},
    {"edit_icon", basic_popup_edit_icon},
    {"insert_objgrp", basic_popup_insert_objgrp},
    {"edit_objgrp", basic_popup_edit_objgrp},
    {"insert_menu", basic_popup_insert_menu},
    {"edit_menu", basic_popup_edit_menu},
    {"edit_action_group", basic_popup_edit_action_group},
    {"remove_action_group", basic_popup_remove_action_group},
    {"view", basic_viewing_view},
    {"visualisation", basic_viewing_visualisation},
};

struct Temp_action {
    const char* entry;
    zor_node_rec* action;
};

const Temp_action temp_actions[] = {
    {"move", &n_basic_viewport_move},   {"front", &n_basic_viewport_front}, {"back", &n_basic_viewport_back},
    {"rot_x", &n_basic_view_rotx},      {"rot_y", &n_basic_view_roty},      {"rot_z", &n_basic_view_rotz},
};

XtCallbackProc help_of(std::string_view popup)
{
    if (popup == "cre_menu_popup" || popup == "temp_menu_popup")
        return basic_popup_help_menu;
    if (popup.ends_with("_objgr_popup"))
        return basic_popup_help_objgrp;
    if (popup == "edi_act_rec_popup" || popup == "bro_act_rec_popup")
        return basic_popup_help_action;
    return basic_popup_help_cell;
}

} // namespace

Basic_popup_handler basic_popup_handler_of(const char* popup_name, const char* entry_name, zor_node_rec* entry_node)
{
    const std::string_view popup(popup_name != nullptr ? popup_name : "");
    const std::string_view entry(entry_name != nullptr ? entry_name : "");
    if (entry == "help")
        return {help_of(popup), nullptr};
    if (entry == "delete")
        return {popup == "select" ? basic_select_delete : basic_popup_delete, nullptr};
    if (entry == "undo_delete")
        return {popup == "select" ? basic_select_undo_delete : basic_popup_undo_delete, nullptr};
    // "name" of the parameter popup names the parameter's object.
    if (entry == "name")
        return {popup == "cre_par_popup" ? basic_popup_par_name : basic_popup_name, nullptr};
    if (entry == "layer")
        return {basic_popup_layer, nullptr};
    if (entry == "move_to_layer")
        return {basic_select_move_to_layer, nullptr};
    if (entry == "edit_KEX_file")
        return {popup == "cre_par_popup" ? basic_popup_edit_udv_kex_file : basic_popup_edit_uda_kex_file, nullptr};
    // The browse dialog's action popup works on the current object, its
    // parameter popup on the asked parameter.
    const bool browse_par = popup == "bro_par_popup";
    if (entry == "set_par")
        return {browse_par ? basic_browse_par_set_par : basic_browse_action_set_par, nullptr};
    if (entry == "set_prop")
        return {browse_par ? basic_browse_par_set_prop : basic_browse_action_set_prop, nullptr};
    if (entry == "select" && popup.starts_with("bro_"))
        return {browse_par ? basic_browse_par_select : basic_browse_action_select, nullptr};
    if (entry == "optional_on" || entry == "optional_off")
        return {basic_popup_switch_optional, entry_node};
    for (const Temp_action& t : temp_actions)
        if (entry == t.entry)
            return {basic_viewing_temp_action, t.action};
    for (const By_entry& b : by_entry)
        if (entry == b.entry)
            return {b.handler, nullptr};
    return {};
}
