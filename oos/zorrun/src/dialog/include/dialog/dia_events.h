#pragma once

// Event input of the dialogs. Every dialog waits only here.
//
// One pending-event slot: the frame's loops fill it from an own client
// message (an event posted with eve_own_message) or from a text message of
// another program translated by dev_translate_message. A dialog event
// (its node has att_event_passive) is handed to the waiting dialog and stays
// pending until a dialog accepts it, so an inner dialog that does not
// understand it returns and the outer one fetches the same event. Any other
// event is active: it is journalled when its node has att_event_protocol,
// runs its EXECUTE inside the wait and is deleted.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <string>

zor_boolean dia_has_event();
// Deletes the pending event, if any.
void dia_accept_event();
// Blocks until an admitted dialog event is pending; leaves it pending.
Zor_event* dia_get_next_event();
// The same without blocking: null when none is pending after the events
// already queued were dispatched.
Zor_event* dia_poll_event();
// Puts an event into the empty slot (the frame's loops and tests of the
// dialogs); false, and the event is not taken, when one is pending.
zor_boolean dia_set_pending_event(Zor_event* event);
// How many callers wait in dia_get_next_event now.
int dia_wait_depth();

// A dialog event that no waiting dialog admits is offered to the taker
// before it is thrown away: the current action's own requests (a sketch's
// popup entries) reach it so, never the parameter being asked. The taker
// answers whether it used the event; the slot is empty while it runs, so
// it may put an event there for the dialogs. A module whose actions send
// such requests installs it; the base takes nothing.
class Dia_event_taker_interface {
public:
    static constexpr const char* interface_name = "dialog event taker";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Dia_event_taker_interface() = default;
    virtual zor_boolean take(Zor_action* /*current_action*/, const Zor_event* /*event*/) { return false; }
};
// Null puts the base back; answers the one installed before.
Dia_event_taker_interface* dia_install_event_taker(Dia_event_taker_interface* taker, const char* owner);

// "-log_event": every event the dialogs take is printed.
void dia_set_log_event(zor_boolean on);
zor_boolean dia_get_log_event();
// The dialog log line: texts are collected and printed at the end of a line.
void dia_log_text(const char* text);
void dia_log_value(Zor_value* value);
void dia_log_end_line();

// The viewports' cursors: their own while the dialog waits, the watch
// cursor in their highlight colour while the program works.
void dia_set_wait_cursor(zor_boolean waiting);

// Messages of other applications: an event node name of the first
// application, then a KEX expression for the event's value, evaluated in
// an area of its own, in the interpreter's restricted mode unless the text
// came from this process; an error of the interpreter refuses the text with
// a line. Fills *event (null on failure) and answers success.
zor_boolean dev_translate_message(const char* text, Zor_event** event, zor_boolean restricted = true);
// The event node of that name among the first application's events.
zor_node_rec* search_event(const char* name);
// True when an expose event of the window is queued; looks at the first
// 300 queued events and leaves the queue as it was.
zor_boolean dev_check_events(Display* display, Window window);
inline constexpr int dev_max_checked_events = 300;
// Connects dev_translate_message to the frame's message receiver.
void dia_install_event_translation();
// Connects the dialog manager to the frame (message translation) and to the
// script bindings (the dialog state and its registries).
void dia_install_interfaces();
// The Cancel button of a dialog form: posts the cancel event to the
// program's own window.
void dia_cancel_form_cb(Widget widget, XtPointer client, XtPointer call);
// The dialog's answers to the column windows and the structure browser.
class Frame_browser_interface;
Frame_browser_interface& dia_browser_interface();
// Puts the batch behaviour back everywhere (the end of a run, tests).
void dia_uninstall_interfaces();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> dialog_interfaces();
