/*
 * Hands out the command interface kept in a typed slot and passes new ones to it.
 */
#include "basic_core/s_command_ui.h"

Basic_command_ui_interface& basic_command_ui() { return zor_interface_slot<Basic_command_ui_interface>().get(); }

Basic_command_ui_interface* basic_install_command_ui(Basic_command_ui_interface* ui, const char* owner)
{
    return zor_interface_slot<Basic_command_ui_interface>().install(ui, owner);
}
