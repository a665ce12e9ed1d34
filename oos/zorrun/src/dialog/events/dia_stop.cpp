/*
 * Lets the user interrupt long operations with a stop button or, for drawing on the screen, with
 * input in a viewport. An operation registers its reason with dia_stop_begin, polls
 * dia_stop_requested while it works, and closes with dia_stop_end. The polls pick presses straight
 * out of the X queue, since the normal event loop need not run meanwhile. Nested operations share
 * one control, whose depth and reason list tell them apart, while the window state is common to
 * the whole file.
 */
#include "dialog/dia_stop.h"

#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"
#include "runtime/zor_interfaces.h"

#include <X11/keysym.h>

namespace {

Widget stop_window = nullptr;
// The frame's icon window behind the stop window, whose highlight is the
// button's pressed look; none for a bare widget.
Zor_icon_window* stop_icon = nullptr;
// Filled in by the first poll that needs it and cleared whenever another stop window is set.
Window stop_window_id = 0;
// The stop window was seen viewable since it was last managed: the polls
// then skip asking the server (a round trip each) until it is hidden.
bool stop_window_seen = false;
// Drawing is the reason that lets viewport input stop an operation; begin and end compare against
// this node.
zor_node_rec* draw_reason = nullptr;

bool available()
{
    return !fut_batch && glob_display != nullptr && glob_frame_gc != nullptr && glob_main_widget != nullptr &&
           stop_window != nullptr;
}

bool stop_window_visible()
{
    if (stop_window == nullptr || !XtIsRealized(stop_window) || !XtIsManaged(stop_window))
        return false;
    // A managed widget can still be hidden by an unmapped ancestor, so the server is asked whether
    // the window is really viewable.
    XWindowAttributes attributes;
    return XGetWindowAttributes(XtDisplay(stop_window), XtWindow(stop_window), &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// The same, asking the server only until the window was once seen viewable
// since it was managed.
bool stop_window_seen_or_visible()
{
    if (stop_window_seen && stop_window != nullptr && XtIsRealized(stop_window) && XtIsManaged(stop_window))
        return true;
    stop_window_seen = stop_window_visible();
    return stop_window_seen;
}

// Manages the stop window and waits (bounded) until the server shows it, so
// that a click on it can arrive while the operation runs.
void show_and_wait()
{
    XtManageChild(stop_window);
    Display* display = XtDisplay(stop_window);
    stop_window_seen = false;
    // Gives up after 200 rounds, so a window that never becomes viewable cannot hang the
    // operation.
    for (int i = 0; i < 200 && !stop_window_seen_or_visible(); ++i) {
        XSync(display, False);
        while (XtAppPending(XtWidgetToApplicationContext(stop_window)) & XtIMXEvent) {
            XEvent event;
            // Only exposure and structure events are taken, so clicks and keys stay queued. The
            // break is needed because XtAppPending keeps reporting those others, and the loop
            // would not end.
            if (!XCheckMaskEvent(display, ExposureMask | StructureNotifyMask, &event))
                break;
            XtDispatchEvent(&event);
        }
    }
}

bool in_viewport(Window window)
{
    for (Zor_viewport_window* vp : glob_viewport_arr) {
        Widget w = vp != nullptr ? vp->get_drawing_widget() : nullptr;
        if (w != nullptr && XtIsRealized(w) && XtWindow(w) == window)
            return true;
    }
    return false;
}

bool arrow_key(XKeyEvent& key)
{
    // Index 0 gives the key's symbol without modifiers, so Shift does not change the result.
    switch (XLookupKeysym(&key, 0)) {
    case XK_Up:
    case XK_Down:
    case XK_Left:
    case XK_Right:
    case XK_KP_Up:
    case XK_KP_Down:
    case XK_KP_Left:
    case XK_KP_Right:
        return true;
    default:
        return false;
    }
}

void drop_key_presses(Display* display)
{
    XEvent dropped;
    while (XCheckTypedEvent(display, KeyPress, &dropped)) {
    }
}

void set_pressed_look(bool on)
{
    if (stop_icon == nullptr)
        return;
    // The show may have mapped the window without anyone dispatching its
    // events since, so the icon learns its X window here.
    stop_icon->update_x_window();
    stop_icon->set_highlight(on);
}

// Unmanages the stop window, its pressed look released first so that the
// next show starts unpressed.
void hide()
{
    stop_window_seen = false;
    set_pressed_look(false);
    XtUnmanageChild(stop_window);
}

bool screen_output() { return dialog_output().current_output_is_screen(); }

} // namespace

Dialog_output_interface& dialog_output() { return zor_interface_slot<Dialog_output_interface>().get(); }
Dialog_output_interface* dialog_install_output(Dialog_output_interface* output, const char* owner)
{
    return zor_interface_slot<Dialog_output_interface>().install(output, owner);
}

Dia_stop_control& dia_stop_control()
{
    static Dia_stop_control control;
    return control;
}

// Everything remembered about the previous window is dropped: its icon, its X id and the fact that
// it was seen.
void dia_set_stop_window(Widget window)
{
    stop_window = window;
    stop_icon = nullptr;
    stop_window_id = 0;
    stop_window_seen = false;
}

void dia_set_stop_icon_window(Zor_icon_window* window)
{
    // This call clears stop_icon, so the icon must be set after it.
    dia_set_stop_window(window != nullptr ? window->get_widget() : nullptr);
    if (stop_window != nullptr)
        stop_icon = window;
}

void dia_set_draw_reason(zor_node_rec* reason) { draw_reason = reason; }

void dia_stop_begin(Dia_stop_control& c, zor_node_rec* reason)
{
    // A reason already active is not counted again; begins of the same reason do not nest, and the
    // first end closes it.
    if (c.depth > 0 && dbm_node_in_nodelist(reason, c.reasons, false))
        return;
    dbm_add_to_nodelist(&c.reasons, reason, false);
    // Once set, the flag survives further begins. The null test keeps a null reason from matching
    // a draw reason that was never set.
    c.viewport_input_stops = c.viewport_input_stops || (reason == draw_reason && reason != nullptr && screen_output());
    ++c.depth;
    if (!c.shown && available()) {
        show_and_wait();
        c.shown = true;
    }
    // Only the outermost begin clears the state, so a nested operation does not wipe out an
    // interruption already requested.
    if (c.depth == 1) {
        c.interrupted = false;
        c.poll_count = 0;
    }
}

void dia_stop_end(Dia_stop_control& c, zor_node_rec* reason)
{
    if (c.depth == 0 || !dbm_node_in_nodelist(reason, c.reasons, false))
        return;
    dbm_remove_from_nodelist(&c.reasons, reason);
    --c.depth;
    c.viewport_input_stops = reason != draw_reason && screen_output();
    // The button stays up until the last nested operation has ended.
    if (c.depth == 0 && c.shown && available()) {
        hide();
        c.shown = false;
    }
    if (c.depth == 0) {
        c.interrupted = false;
        c.poll_count = 0;
    }
}

zor_boolean dia_stop_requested(Dia_stop_control& c, zor_node_rec* reason)
{
    return dia_stop_requested(c, [reason] { return reason; });
}

zor_boolean dia_stop_requested(Dia_stop_control& c, const std::function<zor_node_rec*()>& find_reason)
{
    // After an interruption the answer stays true without further polling, so each level of a
    // nested operation can see it.
    if (!c.shown || c.depth == 0 || c.interrupted)
        return c.interrupted;
    // Keeps most calls cheap. With a period of 10, calls 1 to 10 see counts 0 to 9 and return
    // false; the eleventh sees 10 and goes on to look at the queue.
    if (c.poll_count++ < c.poll_period)
        return false;
    // The count is not reset here, so while the window is hidden each further call tests its
    // visibility again.
    if (!stop_window_seen_or_visible())
        return c.interrupted;
    c.poll_count = 0;
    Display* display = XtDisplay(stop_window);
    if (stop_window_id == 0)
        stop_window_id = XtWindow(stop_window);
    // Looked up this late because finding the reason can be costly, and most calls have returned
    // by now.
    zor_node_rec* const reason = find_reason();
    XEvent event;
    if (c.viewport_input_stops && XCheckTypedEvent(display, KeyPress, &event)) {
        if (in_viewport(event.xkey.window) && arrow_key(event.xkey)) {
            dia_stop_request(c, reason);
            // Queued key presses are dropped before this one is put back. In the reverse order the
            // arrow key itself would be lost, and the viewport could not act on it later.
            drop_key_presses(display);
            XPutBackEvent(display, &event);
        }
    }
    if (!c.interrupted && XCheckTypedEvent(display, ButtonPress, &event)) {
        // A click on the button is used up here, whereas the right button in a viewport is put
        // back below for the viewport to handle.
        if (event.xbutton.window == stop_window_id) {
            set_pressed_look(true);
            dia_stop_request(c, reason);
        } else if (c.viewport_input_stops && event.xbutton.button == Button3 && in_viewport(event.xbutton.window)) {
            dia_stop_request(c, reason);
            drop_key_presses(display);
            XPutBackEvent(display, &event);
        }
    }
    return c.interrupted;
}

// A null reason addresses all active operations; a reason that is not active is ignored. Each
// operation addressed has an event made from its node and executed.
void dia_stop_request(Dia_stop_control& c, zor_node_rec* reason)
{
    if (c.depth == 0 || (reason != nullptr && !dbm_node_in_nodelist(reason, c.reasons, false)))
        return;
    for (zor_node_list_rec* e = c.reasons; e != nullptr; e = e->next) {
        if (reason != nullptr && e->ref != reason)
            continue;
        if (Zor_event* event = dbm_new_event(e->ref)) {
            event->EXECUTE();
            delete event;
        }
    }
    // With two operations active and one of them named, only that one's event runs and the shared
    // flag stays clear, as it would stop the other too.
    if (reason == nullptr || c.depth == 1)
        c.interrupted = true;
}

void dia_stop_reset(Dia_stop_control& c)
{
    // The list is freed first, because the assignment below overwrites the only pointer to it.
    dbm_free_nodelist(&c.reasons);
    const int depth = c.depth;
    c = Dia_stop_control{};
    c.depth = depth;
}

void dia_show_stop_button()
{
    if (available() && !XtIsManaged(stop_window))
        show_and_wait();
}

void dia_hide_stop_button()
{
    if (available() && XtIsManaged(stop_window))
        hide();
}

// Serves callers that poll without begin and end. It shows the button if needed and leaves it up
// on false, so a later call can find the click; a press hides it.
zor_boolean dia_stop_button_pressed()
{
    if (!available())
        return false;
    dia_show_stop_button();
    Display* display = XtDisplay(stop_window);
    XEvent event;
    // Dispatched by hand so that the button gets painted even if the caller runs no event loop.
    if (XCheckTypedEvent(display, Expose, &event))
        XtDispatchEvent(&event);
    const Window id = XtWindow(stop_window);
    // Presses on other windows are removed and discarded until one on the button turns up or none
    // are left.
    while (XCheckTypedEvent(display, ButtonPress, &event)) {
        if (event.xbutton.window == id) {
            dia_hide_stop_button();
            return true;
        }
    }
    return false;
}
