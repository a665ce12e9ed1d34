#include "dialog/dialog.h"

#include "frame/bro_hooks.h"
#include "frame/eve_messages.h"

#include <cstring>
#include <string>

// What the column windows and the structure browser read of the dialog:
// where it stands, the anchor of the column display, the types chosen for
// deletion and the actions open in edit dialogs. A click in a column becomes
// the basic module's event of that class, made by the module's event data;
// the module adds its popup menus on top of this.

namespace {

class Dialog_for_browser : public Frame_browser_interface {
public:
    Zor_object* current_object() override { return dia_get_zor_object(); }
    zor_node_rec* current_object_node() override { return dia_get_object_node(); }
    zor_node_rec* current_action_node() override { return dia_get_action_node(); }
    zor_node_rec* anchor_node() override { return dia_get_anchor_node(); }
    void set_anchor_node(zor_node_rec* node) override { dia_set_anchor_node(node); }
    std::vector<zor_node_rec*> del_obj_types() override
    {
        std::vector<zor_node_rec*> types;
        for (const zor_node_list_rec* e = *dia_get_del_obj_types(); e != nullptr; e = e->next)
            types.push_back(e->ref);
        return types;
    }
    Zor_action* current_action() override { return dia_get_zor_action(); }
    zor_node_rec* current_action_group_node() override { return dia_get_action_group_node(); }
    zor_node_rec* current_par_node() override
    {
        zor_node_rec* node = nullptr;
        dia_get_par_prop_or_objval_node(&node);
        return node;
    }
    zor_boolean is_lock_action(Zor_action* action) override { return dia_is_lock_action(action); }
    zor_node_rec* current_object_group_node() override { return dia_get_object_group_node(); }
    zor_node_rec* current_menu_node() override { return dia_get_menu_node(); }
    std::vector<zor_node_rec*> explicit_object_groups() override { return dia_explicit_object_groups(); }
    std::vector<zor_node_rec*> explicit_menus(zor_boolean temporary) override
    {
        std::vector<zor_node_rec*> menus;
        for (zor_node_rec* m = dia_get_first_explicit_menu(temporary); m != nullptr;
             m = dia_get_next_explicit_menu_no_wrap(m))
            menus.push_back(m);
        return menus;
    }
    Bro_dialog_flags dialog_flags() override
    {
        Bro_dialog_flags flags;
        flags.select_indirect = dia_sel_in_indirect_selection();
        flags.in_set_name = dia_sel_in_name_entry();
        return flags;
    }
    zor_boolean post_event(Bro_event event, void* item) override
    {
        // The event node is the class name without "Basic_"; the class names
        // cut at 24 characters lose the "t" of "_event".
        const char* class_name = bro_event_class_name(event);
        if (std::strncmp(class_name, "Basic_", 6) != 0)
            return false;
        std::string name = class_name + 6;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, "_even") == 0)
            name += 't';
        zor_node_rec* node = dia_event_node(name.c_str());
        Zor_event* made = node != nullptr ? dia_event_data().make_event(node, item) : nullptr;
        if (made == nullptr)
            return false;
        eve_own_message(made);
        return true;
    }
};

} // namespace

Frame_browser_interface& dia_browser_interface()
{
    static Dialog_for_browser browser;
    return browser;
}
