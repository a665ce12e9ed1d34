// The module's one call of the start-up.

#include "v2uru_connect/v2uru_connect.h"

#include "v2uru_dispatch/v2uru_dispatch.h"
#include "v2uru_display/v2uru_display.h"
#include "v2uru_editor/v2uru_editor.h"

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_linked_mode.h"
#include "v2uru_core/s_profile_adjust.h"
#include "v2uru_link/s_mokra.h"
#include "v2uru_script/s_afi_display.h"
#include "v2uru_values/s_measure_services.h"

std::span<const std::span<const Zor_interface_declaration>> v2uru_connect_interface_lists()
{
    // Static because the returned span only points at this array; a local one would be gone when
    // the caller reads it.
    static const std::span<const Zor_interface_declaration> lists[] = {
        v2uru_values_interfaces(), v2uru_core_interfaces(), v2uru_script_interfaces(), v2uru_command_interfaces(),
        v2uru_profile_interfaces()};
    return lists;
}

// Declares the interface lists first, then runs the installers one after the other, with the
// editor and the display last.
void v2uru_connect_install()
{
    // Makes a repeated call return without declaring or installing a second time.
    static bool installed = false;
    if (installed)
        return;
    // Set before the work starts, so a call made from within one of the installers returns at once
    // instead of starting the sequence again.
    installed = true;
    for (std::span<const Zor_interface_declaration> declarations : v2uru_connect_interface_lists())
        zor_declare_interfaces(declarations);
    v2uru_install_par_controls();
    v2uru_install_command_routines();
    v2uru_install_measure_display_x();
    v2uru_install_annotation_drafts();
    v2uru_install_input_font_x();
    v2uru_install_name_prompt_x();
    v2uru_install_witness_drafts();
    v2uru_install_mokra_cursor();
    v2uru_install_changez_draft();
    v2uru_install_detail_drafts();
    v2uru_install_profile_dialog_x();
    v2uru_install_place_clicks();
    v2uru_set_linked_receivers();
    v2uru_link_install();
    v2uru_install_t32_view();
    v2uru_install_afi_display();
    v2uru_editor_install();
    v2uru_display_install();
}
