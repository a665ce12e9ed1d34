/*
 * Runs the event loops on glob_app_context: one waits until an event for the caller's slot has
 * come, two work off what is already queued, and one reads a key. Events are taken through
 * next_event and, apart from a key press that win_read_key returns, handed on to Xt. The loops
 * with a slot end when a handler fills it during dispatch or when eve_receive_message accepts a
 * client message. The waiting loops show the cursor figure at the start and remove it at the end.
 */
#include "frame/win_events.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_shell_window.h"

#include "runtime/fau.h"
#include "runtime/fut.h"

#include <X11/Xutil.h>

// Updated here by win_main_event_loop alone, which leaves the input focus where it is while this
// is true.
zor_boolean button_is_down = false;

namespace {

// The cast is unchecked, so the list must hold only top-level shells. fn must leave its window
// alive, because the next one is read from it afterwards.
template <class Fn>
void for_each_top_level(Fn fn)
{
    for (Zor_window* w = glob_top_level_window_list; w != nullptr; w = w->get_next())
        fn(static_cast<Zor_top_level_shell_window*>(w));
}

// Shows the figure where the pointer already is, without waiting for it to move.
void draw_cursor_at_pointer()
{
    for_each_top_level([](Zor_top_level_shell_window* shell) {
        Zor_window* found = nullptr;
        int px = 0, py = 0;
        if (shell->query_pointer(&found, &px, &py) && found != nullptr && found->has_own_cursor())
            glob_cursor_controller.move_cursor(found, px, py);
    });
}

void remove_cursors_and_flush()
{
    for_each_top_level([](Zor_top_level_shell_window* shell) {
        if (shell->get_x_display() == nullptr)
            return;
        // The flush sends the removal now; otherwise it could sit in the output buffer while the
        // program computes and reads no events.
        glob_cursor_controller.remove_cursor(shell->get_x_display());
        XFlush(shell->get_x_display());
    });
}

// What was sent before is in the queue afterwards: the application's
// display (also before its windows exist) and every top-level one.
void flush_and_sync()
{
    // XSync waits until the server has handled all requests, and False keeps the events that
    // arrive meanwhile.
    if (glob_display != nullptr)
        XSync(glob_display, False);
    for_each_top_level([](Zor_top_level_shell_window* shell) {
        if (shell->get_x_display() != nullptr && shell->get_x_display() != glob_display)
            XSync(shell->get_x_display(), False);
    });
}

// A request to end the program (an interrupt, a termination) wakes the
// wait for the next event and ends the program there, outside its handler.
void end_on_request(XtPointer, int*, XtInputId*) { fau_end_on_request(); }

void watch_requests()
{
    // Remembers the context that has the input, so that it is added once and not with each event.
    // While there is no descriptor nothing is remembered, and the next call tries again.
    static XtAppContext watched = nullptr;
    if (watched == glob_app_context || fau_request_fd() < 0)
        return;
    watched = glob_app_context;
    XtAppAddInput(glob_app_context, fau_request_fd(), reinterpret_cast<XtPointer>(XtInputReadMask), end_on_request,
                  nullptr);
}

// Takes the next event and lets the widget layer know where the pointer is.
void next_event(XEvent* event)
{
    watch_requests();
    // Xt also serves timers and other inputs while it waits here, so their callbacks can run
    // before this returns.
    XtAppNextEvent(glob_app_context, event);
    frame_event_watch().watch_event(event);
}

} // namespace

// The slot should be null on entry: a filled one ends the loop after the first event.
void win_main_event_loop(Zor_event** slot)
{
    // Read once, so that the restoring at the end matches the switching off even if the flag
    // changes during the loop.
    const zor_boolean quiet = fut_3d_is_active;
    const zor_boolean report = fau_get_x_error_report();
    if (quiet)
        fau_set_x_error_report(false);
    draw_cursor_at_pointer();
    for (;;) {
        XEvent event;
        next_event(&event);
        // Focus that arrives at another window is passed on to the application shell if the dialog
        // allows it. Leaving out the shell's own window keeps the change from setting itself off
        // again.
        if (event.type == ButtonPress)
            button_is_down = true;
        else if (event.type == ButtonRelease)
            button_is_down = false;
        else if (event.type == FocusIn && glob_app_shell != nullptr && !button_is_down &&
                 event.xfocus.window != XtWindow(glob_app_shell) && frame_dialog().focus_to_shell_allowed())
            XSetInputFocus(event.xfocus.display, XtWindow(glob_app_shell), RevertToNone, CurrentTime);
        XtDispatchEvent(&event);
        // Tested before the message is read, because eve_receive_message could overwrite what a
        // handler has put there.
        if (*slot != nullptr)
            break;
        if (event.type == ClientMessage && eve_receive_message(event.xclient, slot))
            break;
    }
    remove_cursors_and_flush();
    if (quiet)
        fau_set_x_error_report(report);
}

// Does not wait for new events, so the slot can still be null on return.
void win_process_events_until_message(Zor_event** slot)
{
    flush_and_sync();
    // Only X events count here: with nothing but a timer pending, next_event would block. The
    // context is tested again each round, since a handler may have changed it.
    while (glob_app_context != nullptr && (XtAppPending(glob_app_context) & XtIMXEvent) != 0) {
        XEvent event;
        next_event(&event);
        XtDispatchEvent(&event);
        if (*slot != nullptr)
            break;
        if (event.type == ClientMessage && eve_receive_message(event.xclient, slot))
            break;
    }
}

int win_process_pending_events()
{
    flush_and_sync();
    while (glob_app_context != nullptr && (XtAppPending(glob_app_context) & XtIMXEvent) != 0) {
        XEvent event;
        // Peeking leaves the event at the head of the queue. If the loop stops there, everything
        // behind it stays queued too, in its order.
        XtAppPeekEvent(glob_app_context, &event);
        Zor_event* unused = nullptr;
        // An own message or a text that a loop with a slot must receive
        // stays queued for it.
        if (event.type == ClientMessage && eve_receive_message(event.xclient, &unused, true))
            break;
        next_event(&event);
        XtDispatchEvent(&event);
        // Pieces of a longer text are collected, never lost.
        if (event.type == ClientMessage)
            eve_receive_message(event.xclient, &unused);
    }
    return 0;
}

// Returns the first byte of the text of a key press, or 0 if none came. A key without text, such
// as Shift alone, goes to Xt and the loop continues.
int win_read_key(zor_boolean wait)
{
    if (wait)
        draw_cursor_at_pointer();
    int key = 0;
    while (key == 0 && glob_app_context != nullptr &&
           (wait || (XtAppPending(glob_app_context) & XtIMXEvent) != 0)) {
        XEvent event;
        next_event(&event);
        if (event.type == KeyPress) {
            char text[32] = {};
            KeySym sym = 0;
            const int n = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
            if (n > 0 && text[0] != 0) {
                // The cast keeps bytes above 127 positive: 0xE9 gives 233, not -23.
                key = static_cast<unsigned char>(text[0]);
                break;
            }
        }
        XtDispatchEvent(&event);
    }
    if (wait)
        remove_cursors_and_flush();
    return key;
}
