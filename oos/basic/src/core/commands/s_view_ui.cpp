/*
 * Getter and installer share one interface slot, so callers reach whichever implementation was
 * installed last.
 */
#include "basic_core/s_view_ui.h"

Basic_view_ui_interface& basic_view_ui() { return zor_interface_slot<Basic_view_ui_interface>().get(); }

Basic_view_ui_interface* basic_install_view_ui(Basic_view_ui_interface* ui, const char* owner)
{
    return zor_interface_slot<Basic_view_ui_interface>().install(ui, owner);
}
