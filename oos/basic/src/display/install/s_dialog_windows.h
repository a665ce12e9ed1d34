#pragma once

// What the dialog manager's selections, mode dialogs and browse take from
// the module: the items its events carry and the contents of the main
// window's column windows.

#include "dialog/dia_browse.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_select.h"

class Basic_dialog_selection : public Dia_select_interface {
public:
    zor_boolean cursor_icons_option() override;
    zor_boolean carried_group(Zor_event* event, Zor_group_rec* into) override;
    zor_node_rec* carried_type(Zor_event* event) override;
    Zor_action* carried_action(Zor_event* event) override;
    Zor_object* carried_object(Zor_event* event) override;
    Zor_viewport_window* event_viewport(Zor_event* event) override;
    Zor_event* copy_selection_event(zor_node_rec* node, Zor_event* from) override;
    Zor_object* view_object(Zor_viewport_window* viewport) override;
    Zor_value* new_formstring(const char* text) override;
    std::string formstring_text(Zor_value* value) override;
    Zor_value* new_sel_name() override;
    void fill_sel_name(Zor_value* value, const Zor_group_rec* chosen, Zor_object* root, Zor_viewport_window* viewport,
                       zor_node_rec* type, zor_node_list_rec* types, zor_boolean all_types) override;
    void sel_name_chosen(Zor_value* value, Zor_group_rec* into) override;
    void group_members(Zor_object* group_object, Zor_group_rec* into) override;
    zor_boolean user_actions_to_load(Zor_object* user) override;
};

// Column window 1 lists the object types of the mode dialogs; the lower
// windows are emptied. The title window keeps the batch behaviour.
class Basic_mode_windows : public Dia_mode_windows_interface {
public:
    void show_types(const std::vector<zor_node_rec*>& types, zor_node_rec* highlighted, zor_boolean sub,
                    zor_boolean delete_mode) override;
    void highlight_type(zor_node_rec* type) override;
    void clear_lower_windows() override;
};

// The browsed object's actions in column window 2, an action's parameters
// in column window 3.
class Basic_browse_windows : public Dia_browse_windows_interface {
public:
    void show_actions(Zor_object* object, Zor_action* current) override;
    void show_pars(const std::vector<zor_node_rec*>& nodes, zor_node_rec* highlighted) override;
};
