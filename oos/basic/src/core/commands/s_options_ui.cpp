/*
 * Holds the options interface in a shared slot that an install call fills, and flips the ruler and
 * status window settings in the system globals.
 */
#include "basic_core/s_options_ui.h"

#include "basic_records/v_sys_globals.h"

Basic_options_ui_interface& basic_options_ui() { return zor_interface_slot<Basic_options_ui_interface>().get(); }

Basic_options_ui_interface* basic_install_options_ui(Basic_options_ui_interface* ui, const char* owner)
{
    return zor_interface_slot<Basic_options_ui_interface>().install(ui, owner);
}

void Basic_options_ui_interface::toggle_ruler(zor_boolean second)
{
    Basic_sys_globals& settings = glob_system_globals();
    // Bound by reference, so the flip below changes the global setting and not a copy.
    bool& shown = second ? settings.ruler2_on : settings.ruler_on;
    shown = !shown;
}

void Basic_options_ui_interface::toggle_status_window()
{
    Basic_sys_globals::set_status_win_at_bottom(!Basic_sys_globals::get_status_win_at_bottom());
}
