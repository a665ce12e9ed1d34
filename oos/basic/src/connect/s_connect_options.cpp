// The main window's side of the option commands: the rulers and the status
// window's place that its layout reads, the areas laid out again after a
// change, the user ruler's icons and the dialog of special characters; and
// the settings among the attributes of the script object "program".

#include "s_connect.h"

#include "basic_core/s_options_ui.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_sys_globals.h"

#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_shell_window.h"
#include "frame_main/dui_layout.h"
#include "frame_main/dui_ruler_data.h"
#include "frame_popups/mot_dialogs.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <Xm/Xm.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class Connect_options_ui : public Basic_options_ui_interface {
public:
    void toggle_ruler(zor_boolean second) override
    {
        Basic_connect_main_window& state = basic_connect_main_window();
        bool& shown = second ? state.ruler2 : state.ruler;
        shown = !shown;
        // The settings change with the window (a program started without
        // a configuration shows the first ruler that its settings lack).
        Basic_sys_globals& settings = glob_system_globals();
        bool& setting = second ? settings.ruler2_on : settings.ruler_on;
        setting = !setting;
        (second ? fut_ruler_vertical : fut_ruler_horizontal) = shown;
        relayout();
    }
    void toggle_status_window() override
    {
        Basic_connect_main_window& state = basic_connect_main_window();
        state.status_at_bottom = !state.status_at_bottom;
        Basic_sys_globals::set_status_win_at_bottom(!Basic_sys_globals::get_status_win_at_bottom());
        relayout();
    }
    void switch_menu_side() override
    {
        glob_menu_is_on_the_left = !glob_menu_is_on_the_left;
        fut_menu_placement = glob_menu_is_on_the_left ? 1 : 0;
        relayout();
    }
    void show_user_ruler(zor_node_rec* group) override
    {
        stat_last_active_user_ruler = group;
        if (glob_win_m3 != nullptr)
            dui_set_user_ruler_icon_data();
    }
    zor_boolean toggle_special_characters() override
    {
        win_need_display();
        if (glob_win_gw == nullptr || glob_win_gw->get_widget() == nullptr)
            return false;
        if (dialog_ == nullptr)
            dialog_ = mot_special_characters_dialog(glob_win_gw->get_widget());
        if (dialog_ == nullptr)
            return false;
        if (XtIsManaged(dialog_))
            XtUnmanageChild(dialog_);
        else
            XtManageChild(dialog_);
        return true;
    }
    int special_characters_state() override
    {
        if (glob_win_gw == nullptr || glob_win_gw->get_widget() == nullptr)
            return -1;
        return dialog_ != nullptr && XtIsManaged(dialog_) ? 1 : 0;
    }

private:
    // The areas follow the settings through the frame's layout; without a
    // main window only the settings changed.
    static void relayout()
    {
        if (glob_win_gw == nullptr)
            return;
        dui_calculate_first_level_son_areas(glob_win_gw);
        dui_redefine_first_level_son_areas();
        const Basic_connect_main_window& state = basic_connect_main_window();
        if (glob_win_m2 != nullptr)
            glob_win_m2->manage(state.ruler);
        if (glob_win_m3 != nullptr)
            glob_win_m3->manage(state.ruler2);
        glob_win_gw->update_size_and_position();
        if (fut_batch)
            return;
        glob_win_gw->redraw();
        win_process_pending_events();
    }

    Widget dialog_ = nullptr;
};

bool is(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

// Where the status window lies: as the main window shows it, or in the
// settings of a program without one.
bool status_at_bottom()
{
    return glob_win_gw != nullptr ? basic_connect_main_window().status_at_bottom
                                  : bool(Basic_sys_globals::get_status_win_at_bottom());
}

void store_string(Kex_symbol_rec* group, const std::string& text)
{
    Kex_symbol_rec cell;
    cell.set_string(text.c_str());
    kex_store_group_symbol(group, &cell);
}

// One group {key, modifier, node} a definition; the modifier of none is
// empty, and a key bound to no action node (a menu's script function, or
// a number that no longer loads) has an invalid cell for its node.
void return_fun_keys(Basic_fun_key_defs_val* keys, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    if (keys == nullptr)
        return;
    // Resolving a target may load its definition: the pairs are taken first.
    std::vector<std::pair<int, int>> pairs;
    for (const Basic_fun_key_defs_val::Definition& d : keys->definitions)
        pairs.emplace_back(d.key, d.modifier);
    for (const auto& [key, modifier] : pairs) {
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        store_string(&one, Basic_fun_key_defs_val::key_name(key));
        store_string(&one, modifier == 0 ? "" : Basic_fun_key_defs_val::modifier_name(modifier));
        zor_node_rec* node = nullptr;
        if (keys->find_target(key, modifier, &node) && node != nullptr) {
            basic_store_node(&one, node);
        } else {
            Kex_symbol_rec none;
            kex_store_group_symbol(&one, &none);
        }
        kex_store_group_symbol(result, &one);
    }
}

// The system settings that scripts read as attributes of "program"; the
// rest is asked of what was installed before.
class Connect_program_attributes final : public Pcl_attribute_interface {
public:
    Pcl_attribute_interface* before = nullptr;

    zor_boolean get(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* result) override
    {
        Basic_sys_globals& settings = glob_system_globals();
        if (is(type, "program")) {
            if (is(name, "status_win_at_bottom")) {
                kex_return_boolean(result, status_at_bottom() ? 1 : 0);
                return true;
            }
            if (is(name, "cursor_icon_on")) {
                kex_return_boolean(result, settings.get_cursor_icon_on() ? 1 : 0);
                return true;
            }
            if (is(name, "execcursor_on")) {
                kex_return_boolean(result, settings.get_execcursor_on() ? 1 : 0);
                return true;
            }
            if (is(name, "glob_fun_key_defs")) {
                return_fun_keys(settings.get_glob_fun_key_defs(), result);
                return true;
            }
            if (is(name, "hard_coded_fun_keys")) {
                return_fun_keys(settings.get_hard_coded_fun_keys(), result);
                return true;
            }
            if (is(name, "languages") || is(name, "language_strings")) {
                const bool codes = is(name, "languages");
                kex_init_group_return(result);
                for (const auto& [code, text] : basic_language_table().pairs())
                    store_string(result, codes ? code : text);
                return true;
            }
            if (is(name, "config_dir_name") || is(name, "language")) {
                kex_return_string(result, is(name, "language") ? settings.get_language() : settings.config_dir_name);
                return true;
            }
            // The directory, made when missing; nothing when it cannot be.
            if (is(name, "config_dir_user") || is(name, "config_dir_system")) {
                Zor_dynstring directory;
                if (settings.get_config_dir(directory, is(name, "config_dir_user")))
                    kex_return_string(result, directory);
                return true;
            }
            if (is(name, "color_schemes")) {
                kex_init_group_return(result);
                for (const std::string& scheme : settings.options.get_scheme_names())
                    store_string(result, scheme);
                return true;
            }
        }
        return before != nullptr && before->get(type, object, name, suffix, result);
    }
    // These are read only; what is set belongs to the others.
    zor_boolean set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                    Kex_symbol_rec* value) override
    {
        return before != nullptr && before->set(type, object, name, suffix, value);
    }
};

}  // namespace

Basic_connect_main_window& basic_connect_main_window()
{
    static Basic_connect_main_window state;
    return state;
}

void basic_connect_options()
{
    static Connect_options_ui ui;
    basic_install_options_ui(&ui, basic_connect_owner);
    // What scripts read of the rulers and the menu side is what the main
    // window shows.
    const Basic_connect_main_window& state = basic_connect_main_window();
    fut_ruler_horizontal = state.ruler;
    fut_ruler_vertical = state.ruler2;
    fut_menu_placement = glob_menu_is_on_the_left ? 1 : 0;
    static Connect_program_attributes attributes;
    if (&pcl_attributes() != &attributes) {
        Pcl_attribute_interface* previous = pcl_install_attributes(&attributes, basic_connect_owner);
        attributes.before = previous != &attributes ? previous : nullptr;
    }
}
