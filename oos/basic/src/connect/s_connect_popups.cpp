// The module's popups: their nodes get the visibility routines and the
// element callbacks of their user entries; and once the dialog manager
// answers the column windows, the popups they ask for are built from the
// module's popup nodes (everything else stays the dialog's answer).

#include "s_connect.h"

#include "basic_connect/basic_connect.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_popups/basic_popups.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "frame/bro_hooks.h"

namespace {

class Connect_browser : public Frame_browser_interface {
public:
    Frame_browser_interface* dialog = nullptr;

    Zor_object* current_object() override { return dialog->current_object(); }
    zor_node_rec* current_object_node() override { return dialog->current_object_node(); }
    zor_node_rec* current_action_node() override { return dialog->current_action_node(); }
    zor_node_rec* anchor_node() override { return dialog->anchor_node(); }
    void set_anchor_node(zor_node_rec* node) override { dialog->set_anchor_node(node); }
    std::vector<zor_node_rec*> del_obj_types() override { return dialog->del_obj_types(); }
    Zor_action* current_action() override { return dialog->current_action(); }
    zor_node_rec* current_action_group_node() override { return dialog->current_action_group_node(); }
    zor_node_rec* current_par_node() override { return dialog->current_par_node(); }
    // The module's handlers run their name, tooltip and layer dialogs
    // themselves: while one runs, the cells' popups leave out its entry.
    Bro_dialog_flags dialog_flags() override
    {
        Bro_dialog_flags flags = dialog->dialog_flags();
        flags.in_set_name = flags.in_set_name || glob_in_set_name;
        flags.in_set_tooltip = flags.in_set_tooltip || glob_in_set_tooltip;
        flags.in_layer = flags.in_layer || glob_in_layer;
        return flags;
    }
    zor_boolean is_lock_action(Zor_action* action) override { return dialog->is_lock_action(action); }
    // A user-defined action's program is the module's: its record tells
    // whether it has one to edit.
    zor_boolean uda_has_kex_file(zor_node_rec* node) override
    {
        const auto* uda = dynamic_cast<const Basic_uda_rec*>(basic_ud_definition_of(node));
        return uda != nullptr && uda->with_kex;
    }
    zor_node_rec* current_object_group_node() override { return dialog->current_object_group_node(); }
    zor_node_rec* current_menu_node() override { return dialog->current_menu_node(); }
    std::vector<zor_node_rec*> explicit_object_groups() override { return dialog->explicit_object_groups(); }
    std::vector<zor_node_rec*> explicit_menus(zor_boolean temporary) override
    {
        return dialog->explicit_menus(temporary);
    }
    zor_boolean post_event(Bro_event event, void* item) override { return dialog->post_event(event, item); }
    zor_boolean user_definition_prompt(const char* column_name, zor_node_rec* node, char** prompt) override
    {
        return dialog->user_definition_prompt(column_name, node, prompt);
    }

    // The popups are the module's.
    void popup_set_sensitive(zor_node_rec* menu, const char* element, zor_boolean on) override
    {
        basic_popup_show(menu, element, on);
    }
    Widget popup_create(zor_node_rec* menu, Widget parent) override
    {
        return basic_popup_runs_routine(menu) ? basic_popup_open(menu, parent) : basic_popup_create(menu, parent);
    }
    void popup_call_user_callback(zor_node_rec* menu) override
    {
        if (const Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu); spec != nullptr && spec->sensitivity_routine)
            spec->sensitivity_routine();
    }
    void popup_set_menu_sensitive(zor_node_rec* menu, zor_boolean on) override
    {
        for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
            basic_popup_show(menu, e->name, on);
    }
    Widget popup_fill(zor_node_rec* menu, Widget parent, Widget popup) override
    {
        return basic_popup_runs_routine(menu) ? basic_popup_open_into(menu, parent, popup)
                                              : basic_popup_fill(menu, parent, popup);
    }
};

Connect_browser browser;

} // namespace

void basic_connect_popups() { basic_popups_register(); }

void basic_connect_install_display()
{
    basic_connect_save_comment();
    Frame_browser_interface* dialog = &frame_browser();
    if (dialog == &browser)
        return;
    browser.dialog = dialog;
    frame_install_browser(&browser, basic_connect_owner);
}
