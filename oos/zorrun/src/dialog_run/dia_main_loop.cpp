// The main loop: it admits the mode events and the active events of the
// frame's icons, runs the dialog of the mode again and again, and turns
// every mode event into the mode of the dialog that runs next. It ends only
// on a stop_event that it fetches itself; a mode dialog that sees one
// returns and leaves it pending.

#include "dialog_run/dia_run.h"

#include "dialog/dia_create_menu.h"
#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_mode_icons.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_hold.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame_main/dui_ruler_data.h"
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

// Where the mode dialogs resume: the create dialog's action group and
// action, the object group and type of the edit and delete dialogs.
struct Loop_places {
    zor_node_rec* menu = nullptr;
    zor_node_rec* action_group = nullptr;
    zor_node_rec* action = nullptr;
    zor_node_rec* object_group = nullptr;
    zor_node_rec* object_type = nullptr;
};

// Shows a mode dialog's icon pressed while the dialog runs.
class Pressed_icon {
public:
    explicit Pressed_icon(Dia_mode_icon icon) : icon_(icon) { dia_show_mode_icon(icon_, true); }
    ~Pressed_icon() { dia_show_mode_icon(icon_, false); }
    Pressed_icon(const Pressed_icon&) = delete;
    Pressed_icon& operator=(const Pressed_icon&) = delete;

private:
    Dia_mode_icon icon_;
};

// Runs the dialog of the mode once; false when the mode has none here.
bool run_mode_dialog(Loop_places& places)
{
    switch (dia_get_mode()) {
    case dia_create_mode: {
        const Pressed_icon pressed(Dia_mode_icon::create);
        dia_create_menu_dialog(&places.menu, &places.action_group, &places.action, false);
        return true;
    }
    case dia_edit_mode: {
        {
            const Pressed_icon pressed(Dia_mode_icon::edit);
            dia_edit_mode_dialog(&places.object_group, &places.object_type);
        }
        // What was held while editing is applied and redrawn once.
        if (dbm_hold_is_on())
            dbm_hold_release();
        return true;
    }
    case dia_delete_mode: {
        const Pressed_icon pressed(Dia_mode_icon::del);
        dia_delete_mode_dialog(&places.object_group, &places.object_type);
        return true;
    }
    default:
        return false;
    }
}

// Acts on one fetched event; false when it was the stop_event.
bool take_event(Zor_event* event, Loop_places& places)
{
    dia_state_rec& state = dia_state();
    if (is_event(event, "stop_event")) {
        dia_accept_event();
        return false;
    }
    const bool from_create = state.mode == dia_create_mode;
    if (is_event(event, "create_event")) {
        if (dbm_hold_is_on())
            dbm_hold_release();
        state.mode = dia_create_mode;
    } else if (is_event(event, "edit_event") || is_event(event, "delete_event")) {
        // Coming from creating, edit where the objects just made belong.
        if (from_create)
            dia_get_active_obj(places.action, &places.object_group, &places.object_type);
        state.mode = is_event(event, "edit_event") ? dia_edit_mode : dia_delete_mode;
    } else if (is_event(event, "pseudo_temp_act_event")) {
        // The action is read before the event goes; an event that names
        // none is dropped.
        zor_node_rec* action = dia_run_services().action_of_event(event);
        dia_accept_event();
        if (action != nullptr) {
            zor_boolean ok = false;
            dia_sub_create_action(action, &ok);
        }
        return true;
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
    // The ruler icons and the user ruler get their contents once the dialog
    // runs; the icons' events join the mask.
    dui_set_icon_data();
    dui_set_user_ruler_icon_data();
    for (const char* name : admitted_events)
        if (zor_node_rec* node = search_event(name))
            dia_add_input_mask(node);
    dia_accept_event();
    dia_reset_state(dia_create_mode);
    dia_set_main_loop_started();
    Loop_places places;
    places.menu = dia_get_start_menu();
    places.object_group = dia_get_start_object_group();
    for (;;) {
        // A dialog that returned without leaving an event runs again.
        if (run_mode_dialog(places) && !dia_has_event())
            continue;
        Zor_event* event = dia_get_next_event();
        if (event != nullptr && !take_event(event, places))
            break;
    }
}
