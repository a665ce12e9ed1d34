// The main window's side of the option commands: the rulers and the status
// window's place that its layout reads, the areas laid out again after a
// change, the user ruler's icons and the dialog of special characters.

#include "s_connect.h"

#include "basic_core/s_options_ui.h"
#include "basic_records/v_sys_globals.h"

#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_shell_window.h"
#include "frame_main/dui_layout.h"
#include "frame_main/dui_ruler_data.h"
#include "frame_popups/mot_dialogs.h"
#include "runtime/fut.h"

#include <Xm/Xm.h>

namespace {

class Connect_options_ui : public Basic_options_ui_interface {
public:
    void toggle_ruler(zor_boolean second) override
    {
        Basic_connect_main_window& state = basic_connect_main_window();
        bool& shown = second ? state.ruler2 : state.ruler;
        shown = !shown;
        // The settings keep what the window shows (they are saved with it).
        Basic_sys_globals& settings = glob_system_globals();
        (second ? settings.ruler2_on : settings.ruler_on) = shown;
        relayout();
    }
    void toggle_status_window() override
    {
        Basic_connect_main_window& state = basic_connect_main_window();
        state.status_at_bottom = !state.status_at_bottom;
        Basic_sys_globals::set_status_win_at_bottom(state.status_at_bottom);
        relayout();
    }
    void switch_menu_side() override
    {
        glob_menu_is_on_the_left = !glob_menu_is_on_the_left;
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
}
