// The events that hand over to the dialog manager and the frame: the open
// and redraw icons, a window's refresh, the hold and temporary dialogs, the
// temporary create dialogs of an action or object type, the STOP icon and
// the optional parameters. What they need of the display goes through
// basic_event_dialog().

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_event_dialog.h"

#include "basic_records/v_node_reference.h"
#include "basic_records/v_zor_window_ref.h"

namespace {

zor_node_rec* node_of(const Zor_event& event)
{
    const auto* reference = dynamic_cast<const Basic_node_reference*>(event.get_value());
    return reference != nullptr ? reference->node : nullptr;
}

} // namespace

void Basic_open_event::EXECUTE() { basic_event_dialog().open_icon(); }
void Basic_redraw_event::EXECUTE() { basic_event_dialog().redraw_all(); }

void Basic_refresh_event::EXECUTE()
{
    const auto* reference = dynamic_cast<const Basic_zor_window_ref*>(get_value());
    if (reference != nullptr && reference->window != nullptr)
        basic_event_dialog().refresh_window(reference->window);
}

void Basic_hold_event::EXECUTE() { basic_event_dialog().toggle_hold(); }
void Basic_temp_event::EXECUTE() { basic_event_dialog().temp_dialog(); }

// The outcome of the nested dialog is not used.
void Basic_temp_act_event::EXECUTE()
{
    if (zor_node_rec* node = node_of(*this))
        basic_event_dialog().sub_create_action(node);
}

void Basic_temp_obj_event::EXECUTE()
{
    if (zor_node_rec* node = node_of(*this))
        basic_event_dialog().sub_create_object(node);
}

void Basic_stop_icon_event::EXECUTE() { basic_event_dialog().stop_interrupt(); }

// The model reader polls the stop request of its load itself.
void Basic_stop_load_event::EXECUTE() {}

void Basic_switch_opt_on_even::EXECUTE()
{
    if (zor_node_rec* node = node_of(*this))
        basic_event_dialog().switch_optional(node, true);
}

void Basic_switch_opt_off_eve::EXECUTE()
{
    if (zor_node_rec* node = node_of(*this))
        basic_event_dialog().switch_optional(node, false);
}
