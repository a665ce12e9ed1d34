#pragma once

// What the option commands need of the main window: its first-level areas
// laid out again after a ruler, the status window or the menu column
// changed place, the second ruler's icons, and the dialog of special
// characters. The connecting library installs the main window's side; the
// base is a program without a main window: the settings change, nothing
// is drawn.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

class Basic_options_ui_interface {
public:
    static constexpr const char* interface_name = "basic options ui";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_options_ui_interface() = default;

    // The first (second) ruler is hidden when shown and shown when hidden;
    // the areas of the main window are laid out again and drawn unless in
    // batch mode. The base changes the setting only.
    virtual void toggle_ruler(zor_boolean second);
    // The status window changes between above and below the working area.
    virtual void toggle_status_window();
    // The menu column changes side.
    virtual void switch_menu_side() {}
    // The second ruler shows the icons of the user ruler action group.
    virtual void show_user_ruler(zor_node_rec* /*action_group*/) {}
    // Shows the dialog of special characters when hidden and hides it when
    // shown; false when there is none.
    virtual zor_boolean toggle_special_characters() { return false; }
    // The dialog of special characters: -1 when there can be none (no main
    // window), 0 hidden (or not made yet), 1 shown.
    virtual int special_characters_state() { return -1; }
};

Basic_options_ui_interface& basic_options_ui();
Basic_options_ui_interface* basic_install_options_ui(Basic_options_ui_interface* ui, const char* owner);
