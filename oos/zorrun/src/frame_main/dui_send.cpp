// The activation of a ruler icon: posts a new event of the icon's event node.
#include "frame_main/dui_layout.h"

#include "frame/eve_messages.h"
#include "frame/zor_icon_window.h"

#include "dbm/zor_node.h"

void dui_send_void_event(Zor_icon_window* icon, void*)
{
    if (icon == nullptr)
        return;
    Zor_event_node_spec* spec = dbm_event_spec(icon->get_ev_node());
    if (spec == nullptr || spec->make_inst == nullptr)
        return;
    if (Zor_event* event = spec->make_inst())
        eve_own_message(event);
}
