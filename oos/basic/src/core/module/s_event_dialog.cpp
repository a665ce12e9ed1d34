#include "basic_core/s_event_dialog.h"

#include "dbm/zor_value.h"

void Basic_event_dialog_interface::post_event(Zor_event* event) { delete event; }

Basic_event_dialog_interface& basic_event_dialog()
{
    return zor_interface_slot<Basic_event_dialog_interface>().get();
}

Basic_event_dialog_interface* basic_install_event_dialog(Basic_event_dialog_interface* dialog, const char* owner)
{
    return zor_interface_slot<Basic_event_dialog_interface>().install(dialog, owner);
}
