// The main loop: it admits the mode events and the active events of the
// frame's icons, and turns every mode event into the mode of the dialog
// that runs next. It ends only on a stop_event that it fetches itself.

#include "dialog/dia_run.h"

#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_hold.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/zor_text_window.h"

#include <cstring>

namespace {

// The events the main loop admits: the active ones run inside the wait,
// the mode events come back to the loop.
constexpr const char* admitted_events[] = {
    "temp_event",  "temp_act_event", "redraw_event", "stop_icon_event",       "hold_event",
    "create_event", "edit_event",    "delete_event", "pseudo_temp_act_event", "stop_event",
};

bool is_event(const Zor_event* event, const char* name)
{
    const zor_node_rec* node = event->get_node();
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

// Acts on one fetched event; false when it was the stop_event.
bool take_event(Zor_event* event)
{
    dia_state_rec& state = dia_state();
    if (is_event(event, "stop_event")) {
        dia_accept_event();
        return false;
    }
    if (is_event(event, "create_event")) {
        if (dbm_hold_is_on())
            dbm_hold_release();
        state.mode = dia_create_mode;
    } else if (is_event(event, "edit_event")) {
        state.mode = dia_edit_mode;
    } else if (is_event(event, "delete_event")) {
        state.mode = dia_delete_mode;
    }
    dia_accept_event();
    return true;
}

} // namespace

void dia_main_loop()
{
    if (Zor_basket_rec* active = dbm_get_active_basket())
        dia_set_active_layer(active);
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
    for (const char* name : admitted_events)
        if (zor_node_rec* node = search_event(name))
            dia_add_input_mask(node);
    dia_accept_event();
    dia_reset_state(dia_create_mode);
    dia_set_main_loop_started();
    for (;;) {
        Zor_event* event = dia_get_next_event();
        if (event != nullptr && !take_event(event))
            break;
    }
}
