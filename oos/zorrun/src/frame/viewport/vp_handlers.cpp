/*
 * Turns X and Motif events of viewport windows into cursor changes, size updates and posted frame
 * events. A button press is recorded in vp_input and in the cursor controller; the matching
 * release draws on both and either posts an event or starts a quick edit. Crossing and motion
 * events keep the shared pointer globals current. Stacking queries rely on the child frame
 * positions, and a close question is put off until a synthetic button press has travelled through
 * the X server.
 */
#include "viewport/vp_handlers.h"

#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "viewport/vp_input.h"
#include "window/win_handlers.h"

#include "dbm/zor_node.h"

#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The bits add up, so Shift with Mod1 gives 1 + 4 = 5.
int modifier_bits(unsigned int state)
{
    return ((state & ShiftMask) ? 1 : 0) | ((state & ControlMask) ? 2 : 0) | ((state & Mod1Mask) ? 4 : 0);
}

void close_question_eh(Widget w, XtPointer data, XEvent* event, Boolean*)
{
    // Only a press made by XSendEvent counts; a real click leaves the handler installed and
    // waiting.
    if (event->type != ButtonPress || !event->xbutton.send_event)
        return;
    // Xt finds a handler by procedure and data together, so both must match the registration.
    // Removal makes this a one-time handler; otherwise the next deferred question would be asked
    // twice.
    XtRemoveEventHandler(w, ButtonPressMask, False, close_question_eh, data);
    frame_view().close_model_question(static_cast<Zor_viewport_window*>(data));
}

} // namespace

zor_boolean vp_is_3d_type_with_own_widget(const zor_node_rec* node)
{
    return node != nullptr && node->name != nullptr &&
           (std::strcmp(node->name, "d3bg_3d_viewport") == 0 || std::strcmp(node->name, "d3structure") == 0);
}

// Zero stands for a viewport without a child frame, and the two queries below leave such viewports
// out.
int Zor_viewport_window::get_mdi_position() const { return child_frame ? child_frame->position() : 0; }

// The highest position is on top. Starting from 0 with a strict comparison gives null when no
// viewport has a child frame.
Zor_viewport_window* dwi_top_viewport()
{
    Zor_viewport_window* top = nullptr;
    int top_position = 0;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_mdi_position() > top_position) {
            top = w;
            top_position = w->get_mdi_position();
        }
    return top;
}

// Sorted ascending, so the viewport that dwi_top_viewport finds comes last.
std::vector<Zor_viewport_window*> dwi_get_viewports_in_mdi_order()
{
    std::vector<Zor_viewport_window*> order;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr && w->get_mdi_position() > 0)
            order.push_back(w);
    std::sort(order.begin(), order.end(), [](const Zor_viewport_window* a, const Zor_viewport_window* b) {
        return a->get_mdi_position() < b->get_mdi_position();
    });
    return order;
}

// The window pointer travels as handler data until the press arrives, so the window must live that
// long. The frame must also be realized, since XtWindow gives no window before that.
void vp_defer_close_question(Zor_viewport_window* window)
{
    Widget frame = window->get_frame_widget();
    XtAddEventHandler(frame, ButtonPressMask, False, close_question_eh, window);
    if (frame_window_dialog().mode() == 1) {
        Frame_event_args create;
        create.kind = Frame_event_kind::create;
        dwi_post_event(create);
    }
    Frame_event_args cancel;
    cancel.kind = Frame_event_kind::cancel;
    dwi_post_event(cancel);
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.send_event = True;
    press.xbutton.display = XtDisplay(frame);
    press.xbutton.window = XtWindow(frame);
    press.xbutton.x = press.xbutton.y = -99;
    press.xbutton.button = Button1;
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it selected. The position -99 lies outside the frame.
    XSendEvent(XtDisplay(frame), XtWindow(frame), False, 0, &press);
}

void dwi_viewport_structure_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto* window = static_cast<Zor_viewport_window*>(data);
    // A window that already has its X window ignores later map events.
    if (event->type == MapNotify && window->get_x_window() == 0)
        window->update_x_window();
    else if (event->type == ConfigureNotify)
        window->calculate_size_and_position();
}

void dwi_viewport_resize_cb(Widget, XtPointer data, XtPointer)
{
    auto* window = static_cast<Zor_viewport_window*>(data);
    window->clear();
    window->redraw_dependents();
    // The size is updated before the final redraw, which can then work with the new dimensions.
    window->update_size_and_position();
    window->redraw();
}

// Handles button events only; key events, which Motif reports through the same callback, are
// dropped.
void dwi_viewport_input_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_viewport_window*>(data);
    auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call_data);
    if (cbs == nullptr || cbs->event == nullptr)
        return;
    XEvent* event = cbs->event;
    if (event->type != ButtonPress && event->type != ButtonRelease)
        return;
    XButtonEvent* b = &event->xbutton;
    const int n = window->get_vp_number();
    const int button = static_cast<int>(b->button);
    const zor_boolean toggle_allowed = !window->is_a("D23sm_d3structure");
    Display* display = b->display;
    if (event->type == ButtonPress) {
        // A press that comes while another is pending in this viewport is dropped before it can
        // touch the press data or the cursor.
        if (vp_input.pending(n))
            return;
        const Vp_press p = vp_input.press(n, button, static_cast<std::uint32_t>(b->time), b->x, b->y, window,
                                          toggle_allowed);
        if (button == 3) {
            glob_popup_win = window;
            // The callback returns the menu widget as an integer, with 0 for no menu. The popup
            // window is set beforehand, so it is already in place while the callback runs.
            const std::intptr_t menu = window->call_user_callback(b->x, b->y);
            if (menu != 0) {
                glob_cursor_controller.remove_cursor(display);
                glob_popup_coord[0] = b->x;
                glob_popup_coord[1] = b->y;
                win_show_popup(reinterpret_cast<Widget>(menu), b);
            }
        }
        if (button == 1 || button == 2)
            glob_cursor_controller.switch_to_drag_cursor(display);
        // Stored for the release, which reads the double click flag and the press position back
        // from here.
        glob_cursor_controller.set_press_data(window, b->x, b->y, p.press_code, modifier_bits(b->state),
                                              p.double_click);
        return;
    }
    const Vp_release r =
        vp_input.release(n, button, static_cast<std::uint32_t>(b->time), b->x, b->y, window, toggle_allowed);
    // An unhandled release posts nothing and leaves the cursor and the last used viewport alone.
    if (!r.handled)
        return;
    bool discard = false;
    // In dialog mode 1 a double click opens a quick edit at the press position in place of the
    // select event. While the dialog is asking for a value, the select is posted as usual.
    if (r.event.kind == Frame_event_kind::select && r.click && frame_window_dialog().mode() == 1 &&
        !frame_window_dialog().asking_value()) {
        Zor_window* pw = nullptr;
        zor_dreal px = 0, py = 0;
        int pb = 0, ps = 0;
        zor_boolean dc = false;
        if (glob_cursor_controller.get_press_data_for_display(display, &pw, &px, &py, &pb, &ps, &dc) && dc) {
            frame_window_dialog().quick_edit(window, px, py);
            discard = true;
        }
    }
    if (!discard)
        dwi_post_event(r.event);
    glob_cursor_controller.switch_to_move_cursor(display);
    glob_cursor_controller.move_cursor(window, b->x, b->y);
    glob_last_used_viewport = window;
}

void dwi_viewport_crossing_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto* window = static_cast<Zor_viewport_window*>(data);
    switch (event->type) {
    case EnterNotify:
        glob_cursor_controller.move_cursor(window, event->xcrossing.x, event->xcrossing.y);
        glob_popup_win = nullptr;
        glob_pointer_viewport = window;
        glob_pointer_x = event->xcrossing.x;
        glob_pointer_y = event->xcrossing.y;
        break;
    case MotionNotify:
        glob_cursor_controller.move_cursor(window, event->xmotion.x, event->xmotion.y);
        glob_pointer_x = event->xmotion.x;
        glob_pointer_y = event->xmotion.y;
        break;
    // The coordinates keep their last values after leaving, so they mean something only while
    // glob_pointer_viewport is set.
    case LeaveNotify:
        glob_cursor_controller.remove_cursor(event->xcrossing.display);
        glob_pointer_viewport = nullptr;
        break;
    default:
        break;
    }
}

// Packs the popup into an integer, the form in which dwi_viewport_input_cb takes a menu. The cast
// is unchecked, so the window must really be a viewport window.
std::intptr_t dwi_viewport_popup_builder(Zor_window* window, void*, double, double)
{
    return reinterpret_cast<std::intptr_t>(frame_view().create_popup(static_cast<Zor_viewport_window*>(window)));
}
