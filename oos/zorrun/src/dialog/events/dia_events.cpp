/*
 * Feeds the dialog with events through a single slot, which the window loops fill by pointer.
 * sort_pending then decides: an event outside the input mask goes to the installed taker, a
 * passive one stays for the caller, and the others are executed and deleted on the spot. An event
 * handed out remains in the slot until dia_accept_event removes it. The log and the cursor
 * functions accompany these steps.
 */
#include "dialog/dia_cursor.h"
#include "dialog/dia_events.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_x_cursors.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_textline.h"
#include "runtime/mes_print.h"

#include <X11/cursorfont.h>

namespace {

// Owns the event it points to. While it is set, both fetching functions return it without running
// a window loop.
Zor_event* pending = nullptr;
// Counts the dia_get_next_event calls now inside the main loop; it exceeds one when something
// dispatched there waits for an event itself.
int wait_depth = 0;
zor_boolean log_event = false;

// The dialog log line: written through the print service, which is
// standard output unless a program redirects it.
class Dia_logging_line : public Kex_textline {
public:
    void print(const char* text, int length) override
    {
        // The precision limits the output to length characters, so the text need not end in a
        // null.
        mes_printf("%.*s", length, text);
        mes_flush();
    }
};
Dia_logging_line& log_line()
{
    static Dia_logging_line line;
    return line;
}

void log_taken(const Zor_event* event, zor_boolean rejected)
{
    if (!log_event || event == nullptr)
        return;
    const zor_node_rec* node = event->get_node();
    dia_log_text(dbm_node_name(node));
    // A child below the event's node means that it declares a value, so a missing one is logged as
    // an error instead of being passed over.
    if (node != nullptr && node->down != nullptr) {
        dia_log_text(" ( ");
        if (event->get_value() != nullptr) {
            dia_log_value(event->get_value());
        } else {
            dia_log_text(" *** Error in log for value ");
            dia_log_text(dbm_node_name(cdl_get_ref_value_of_event(node)));
        }
        dia_log_text(" ) ");
    }
    if (rejected)
        dia_log_text("  **** Rejected");
    dia_log_end_line();
}

// What the slot holds after the loops filled it: a dialog event to return
// (true), or nothing left to hand out (false; go on waiting).
bool sort_pending()
{
    Zor_event* event = pending;
    if (event == nullptr)
        return false;
    if (!dia_event_in_input_mask(event)) {
        // Emptied before the taker runs, because dia_set_pending_event refuses a new event while
        // the slot is occupied.
        pending = nullptr;
        const bool taken = zor_interface_slot<Dia_event_taker_interface>().get().take(dia_state().zor_action, event);
        log_taken(event, !taken);
        delete event;
        // What the taker put into the slot is sorted as any other event.
        return pending != nullptr && sort_pending();
    }
    log_taken(event, false);
    const zor_node_rec* node = event->get_node();
    if (dbm_node_has_attribute(node, att_event_passive))
        return true;
    if (dbm_node_has_attribute(node, att_event_protocol))
        dbm_protocol_event(event);
    // The slot is cleared before execution, so that the event can post or wait for others without
    // finding itself still pending.
    pending = nullptr;
    dia_set_mode_cursor(dia_cursor_not_here, true, nullptr);
    event->EXECUTE();
    delete event;
    dia_set_mode_cursor(dia_cursor_not_here, false, nullptr);
    return false;
}

} // namespace

zor_boolean dia_has_event() { return pending != nullptr; }

// Deletes the pending event, so pointers obtained from the fetching functions are invalid
// afterwards. With an empty slot it does nothing.
void dia_accept_event()
{
    Zor_event* event = pending;
    pending = nullptr;
    delete event;
}

// On true the slot has taken over the event and will delete it; on false the caller still owns it.
zor_boolean dia_set_pending_event(Zor_event* event)
{
    if (pending != nullptr || event == nullptr)
        return false;
    pending = event;
    return true;
}

int dia_wait_depth() { return wait_depth; }

Dia_event_taker_interface* dia_install_event_taker(Dia_event_taker_interface* taker, const char* owner)
{
    return zor_interface_slot<Dia_event_taker_interface>().install(taker, owner);
}

// Blocks until there is an event for the caller. Calling it again without accepting returns the
// same event.
Zor_event* dia_get_next_event()
{
    for (;;) {
        if (pending != nullptr)
            return pending;
        kex_clear_error_queue();
        // Only the outermost wait refreshes the display and switches the cursor; a nested one
        // finds this already done.
        if (wait_depth == 0) {
            // What the last step changed is on the screen before the user
            // is asked for the next: the viewports catch up with the model.
            if (dia_is_gui_ready() && gra_active_strategy().update_at_waits)
                gra_update_display(&gra_common_context);
            dia_set_wait_cursor(true);
        }
        ++wait_depth;
        win_main_event_loop(&pending);
        --wait_depth;
        if (wait_depth == 0)
            dia_set_wait_cursor(false);
        if (sort_pending())
            return pending;
    }
}

// Returns null as soon as the window loop leaves the slot empty. An event that sort_pending
// consumes does not end the call, and the loop looks for the next one.
Zor_event* dia_poll_event()
{
    for (;;) {
        if (pending != nullptr)
            return pending;
        win_process_events_until_message(&pending);
        if (pending == nullptr)
            return nullptr;
        if (sort_pending())
            return pending;
    }
}

void dia_set_log_event(zor_boolean on) { log_event = on; }
zor_boolean dia_get_log_event() { return log_event; }

void dia_log_text(const char* text) { log_line().add(text != nullptr ? text : ""); }

void dia_log_value(Zor_value* value)
{
    Kex_symbol_rec cell;
    if (value != nullptr)
        value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    Zor_dynstring text;
    // The value test comes first because the cell is not written for a null value.
    if (value != nullptr && cell.convert_to_string(text)) {
        log_line().print_symbol(&cell, 0, 0, 0, 1);
        return;
    }
    log_line().add(" *** Error in log for value ");
    log_line().add(value != nullptr ? dbm_node_name(value->get_node()) : "NULL");
}

void dia_log_end_line()
{
    log_line().add("\n");
    log_line().flush_all();
}

// True means that the dialog waits for the user, so the viewport gets its own dummy cursor; false
// shows the watch while the program works.
void dia_set_wait_cursor(zor_boolean waiting)
{
    for (Zor_viewport_window* vp : glob_viewport_arr) {
        if (vp == nullptr || !vp->is_init_graphic_ok() || vp->get_drawing_widget() == nullptr)
            continue;
        Display* display = XtDisplay(vp->get_drawing_widget());
        Window window = XtWindow(vp->get_drawing_widget());
        // A widget that is not realized has no X window yet, and thus nothing to set a cursor on.
        if (display == nullptr || window == 0)
            continue;
        if (waiting) {
            XDefineCursor(display, window, vp->get_x_dummy_cursor());
        } else {
            Cursor watch = glob_cursor_list.get_cursor(display, XC_watch);
            XDefineCursor(display, window, watch);
            if (Zor_colortable* table = vp->get_color_table()) {
                // XRecolorCursor takes the foreground first: the viewport's highlight colour draws
                // the watch, its background colour the surround.
                XColor highlight = table->get_x_color(vp->get_highlight_color());
                XColor background = table->get_x_color(vp->get_background_color());
                XRecolorCursor(display, watch, &highlight, &background);
            }
        }
        // Sends the request out now; otherwise it could sit in the output buffer throughout the
        // work that the watch announces.
        XFlush(display);
    }
}
