/*
 * Turns button presses in a column's drawing area into actions on the cell under the pointer.
 * Button 3 stores the window and the press position in the popup globals and shows the menu
 * returned by the window's callback. Button 1 hands the cell to the window's sender, after picking
 * the event node if the dialog is in delete mode.
 */
#include "frame/zor_column_window.h"

#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"
#include "window/win_handlers.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"

#include <Xm/DrawingA.h>

namespace {
// The dialog manager's mode word while objects are chosen for deletion.
constexpr int delete_mode = 2;
} // namespace

// The modifiers must equal one mask exactly: Shift and Control held together give
// add_object_event.
const char* col_delete_mode_event_name(unsigned int modifiers)
{
    if (modifiers == ShiftMask)
        return "shift_button1_event";
    if (modifiers == ControlMask)
        return "ctrl_button1_event";
    return "add_object_event";
}

void dwi_column_input_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_column_window*>(data);
    auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call_data);
    if (window == nullptr || cbs == nullptr || cbs->event == nullptr || cbs->event->type != ButtonPress)
        return;
    XButtonEvent* b = &cbs->event->xbutton;
    const int cell = window->cell_index_at(b->x, b->y);
    if (b->button == Button3) {
        // Below the last cell there is no menu.
        if (!window->is_filled_cell(cell))
            return;
        glob_popup_win = window;
        const std::intptr_t menu = window->call_user_callback(b->x, b->y);
        if (menu == 0)
            return;
        glob_popup_coord[0] = b->x;
        glob_popup_coord[1] = b->y;
        win_show_popup(reinterpret_cast<Widget>(menu), b);
        return;
    }
    if (b->button != Button1)
        return;
    if (frame_window_dialog().mode() == delete_mode) {
        const unsigned int modifiers = b->state & frame_window_dialog().key_modifier_mask();
        // The sender receives just the window and the cell, so the event node has to be set before
        // it is called.
        window->set_ev_node(dbm_find_node(appl_events_of_application, col_delete_mode_event_name(modifiers)));
    }
    if (window->get_sender() != nullptr && window->is_filled_cell(cell))
        window->get_sender()(window, cell);
}
