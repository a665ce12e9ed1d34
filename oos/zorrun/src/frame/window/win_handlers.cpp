/*
 * Holds the Xt handlers for expose, structure, button and key events, and the decisions behind
 * them. A key press is first turned into a decision by win_decide_key, which depends only on its
 * arguments; dwi_key_press_eh then scrolls or rotates the window under the pointer or posts an
 * event. Expose handling uses win_expose_pending to fold a series of events into one redraw. A
 * button press on an icon window either shows a popup menu or runs the window's callback, which
 * can ask dwi_icon_button for the button while it runs.
 */
#include "window/win_handlers.h"

#include "frame/vp_hooks.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_viewport_window.h"

#include <X11/keysym.h>
#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cmath>
#include <utility>

namespace {
Bool expose_of(Display*, XEvent* event, XPointer arg)
{
    auto* found = reinterpret_cast<std::pair<Window, bool>*>(arg);
    if (event->type == Expose && event->xexpose.window == found->first)
        found->second = true;
    // False makes XCheckIfEvent go on to the next event, so the whole queue is seen and nothing is
    // removed from it.
    return False;
}
} // namespace

zor_boolean win_expose_pending(Display* display, Window window)
{
    if (display == nullptr || window == 0)
        return false;
    std::pair<Window, bool> found{window, false};
    XEvent unused;
    // The predicate never takes an event: it only looks at the queue.
    XCheckIfEvent(display, &unused, expose_of, reinterpret_cast<XPointer>(&found));
    return found.second;
}

// Maps a set of modifiers to a code from 0 to 7. Another modifier bit gives -1, so callers have to
// mask out the lock keys first. The combinations are tested before the single keys, as
// Shift+Control would otherwise end as 2.
int win_modifier_code(unsigned int m)
{
    const unsigned int known = ShiftMask | ControlMask | Mod1Mask;
    if ((m & ~known) != 0)
        return -1;
    const bool s = (m & ShiftMask) != 0, c = (m & ControlMask) != 0, a = (m & Mod1Mask) != 0;
    if (s && c && a)
        return 7;
    if (c && a)
        return 6;
    if (s && a)
        return 5;
    if (s && c)
        return 4;
    if (a)
        return 3;
    if (c)
        return 2;
    if (s)
        return 1;
    return 0;
}

namespace {
// The scroll direction of an arrow or page key, -1 for other keys.
int scroll_direction(KeySym sym)
{
    switch (sym) {
    case XK_Up: case XK_KP_Up: return 0;
    case XK_Down: case XK_KP_Down: return 1;
    case XK_Left: case XK_KP_Left: return 2;
    case XK_Right: case XK_KP_Right: return 3;
    case XK_Prior: case XK_KP_Prior: return 4;
    case XK_Next: case XK_KP_Next: return 5;
    default: return -1;
    }
}
} // namespace

// Decides in a fixed order: scroll keys, Tab, Escape, Return and then key sequences. A key that
// fits none of them returns the decision as it was constructed.
Win_key_decision win_decide_key(KeySym sym, unsigned int modifiers, zor_boolean over_3d)
{
    Win_key_decision d;
    const int dir = scroll_direction(sym);
    if (dir >= 0) {
        // Only Shift alone rotates; other modifiers over a 3D view still scroll.
        if (over_3d && modifiers == ShiftMask) {
            // The step is 30 degrees. The tables are indexed by scroll direction: up and down turn
            // about the first angle, left and right about the second, and the page keys by three
            // steps, which is 90 degrees.
            const double s = M_PI / 6;
            static constexpr double rx[6] = {1, -1, 0, 0, 0, 0};
            static constexpr double ry[6] = {0, 0, 1, -1, 3, -3};
            d.action = Win_key_action::rotate;
            d.angles[0] = rx[dir] * s;
            d.angles[1] = ry[dir] * s;
        } else {
            d.action = Win_key_action::scroll;
            d.direction = dir;
        }
        return d;
    }
    // Shift+Tab often arrives as XK_ISO_Left_Tab, so both keysyms are taken with Shift. Tab with
    // another modifier ends here too, without an action.
    if (sym == XK_Tab || sym == XK_KP_Tab || sym == XK_ISO_Left_Tab) {
        if (modifiers == 0 && sym != XK_ISO_Left_Tab)
            d.action = Win_key_action::tab;
        else if (modifiers == ShiftMask)
            d.action = Win_key_action::shift_tab;
        return d;
    }
    if (sym == XK_Escape) {
        d.action = Win_key_action::cancel;
        return d;
    }
    if ((sym == XK_Return || sym == XK_KP_Enter) && modifiers == 0) {
        d.action = Win_key_action::sel_acc;
        return d;
    }
    // Letters give 0 to 25 regardless of case and F1 to F35 give 26 to 60, so Shift+F1 becomes
    // number 26 with code 1. Other keys keep -1 and form no sequence.
    int number = -1;
    if (sym >= XK_A && sym <= XK_Z)
        number = static_cast<int>(sym - XK_A);
    else if (sym >= XK_a && sym <= XK_z)
        number = static_cast<int>(sym - XK_a);
    else if (sym >= XK_F1 && sym <= XK_F35)
        number = 26 + static_cast<int>(sym - XK_F1);
    const int code = win_modifier_code(modifiers);
    if (number >= 0 && code >= 0) {
        d.action = Win_key_action::key_seq;
        d.key_number = number;
        d.modifier_code = code;
    }
    return d;
}

zor_boolean dwi_is_arrow_key(XKeyEvent* event)
{
    if (event == nullptr)
        return false;
    // Index 0 asks for the keysym without modifiers, so the state of Shift does not change the
    // answer. The page keys do not count as arrows.
    const KeySym sym = XLookupKeysym(event, 0);
    switch (sym) {
    case XK_Up: case XK_KP_Up: case XK_Down: case XK_KP_Down:
    case XK_Left: case XK_KP_Left: case XK_Right: case XK_KP_Right: return true;
    default: return false;
    }
}

void dwi_expose_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_window*>(data);
    auto* cbs = static_cast<XmAnyCallbackStruct*>(call_data);
    if (cbs != nullptr && cbs->event != nullptr && cbs->event->type == Expose) {
        // A count above 0 means that more expose events of the same series follow; only the last
        // one leads to a redraw. A callback without an expose event redraws at once.
        if (cbs->event->xexpose.count != 0)
            return;
        if (win_expose_pending(cbs->event->xexpose.display, cbs->event->xexpose.window))
            return;
    }
    window->redraw();
}

void dwi_structure_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto* window = static_cast<Zor_window*>(data);
    // Acts only until the window has its X window, so later mappings do not create the graphics
    // contexts again.
    if (event->type == MapNotify && window->get_x_window() == 0)
        window->update_x_window();
}

void win_show_popup(Widget menu, XButtonEvent* event)
{
    // Works on a copy, so the caller's event keeps its coordinates. The menu is placed 10 pixels
    // up and to the left, which leaves the pointer inside it.
    XButtonEvent moved = *event;
    moved.x_root -= 10;
    moved.y_root -= 10;
    XtVaSetValues(menu, XtNmappedWhenManaged, True, nullptr);
    XmMenuPosition(menu, &moved);
    XtManageChild(menu);
    // A small move of the pointer makes the menu take it.
    XWarpPointer(event->display, None, None, 0, 0, 0, 0, 1, 1);
    XWarpPointer(event->display, None, None, 0, 0, 0, 0, -1, -1);
}

namespace {
// Holds the button only while the button callback runs and is 0 otherwise.
int pressed_button = 0;
} // namespace

void dwi_button_input_cb(Widget, XtPointer data, XtPointer call_data)
{
    auto* window = static_cast<Zor_icon_window*>(data);
    auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call_data);
    if (cbs == nullptr || cbs->event == nullptr || cbs->event->type != ButtonPress)
        return;
    XButtonEvent* b = &cbs->event->xbutton;
    if (b->button == Button3) {
        glob_popup_win = window;
        // The callback returns the menu widget as an integer; 0 means that there is no menu for
        // this position.
        const std::intptr_t menu = window->call_user_callback(b->x, b->y);
        if (menu == 0)
            return;
        glob_popup_coord[0] = b->x;
        glob_popup_coord[1] = b->y;
        win_show_popup(reinterpret_cast<Widget>(menu), b);
    } else if (b->button == Button1 || b->button == Button2) {
        if (window->get_button_callback() != nullptr) {
            // Some senders go forward with button 1 and back with button 2.
            pressed_button = static_cast<int>(b->button);
            window->get_button_callback()(window, window->get_callback_data());
            pressed_button = 0;
        }
    }
}

int dwi_icon_button() { return pressed_button; }

void dwi_key_press_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    if (event->type != KeyPress)
        return;
    auto* window = static_cast<Zor_window*>(data);
    char buffer[32];
    KeySym sym = NoSymbol;
    XLookupString(&event->xkey, buffer, sizeof buffer, &sym, nullptr);
    const unsigned int modifiers = event->xkey.state & frame_window_dialog().key_modifier_mask();
    Zor_window* target = nullptr;
    // The first decision is made without a target, so the pointer is looked up only for keys that
    // scroll. The second can only give scroll or rotate, and for both the target is known not to
    // be null.
    Win_key_decision d = win_decide_key(sym, modifiers, false);
    if (d.action == Win_key_action::scroll) {
        Zor_shell_window* shell = window->get_shell_window();
        int px = 0, py = 0;
        if (shell == nullptr || !shell->query_pointer(&target, &px, &py) || target == nullptr)
            return;
        // The type of the window under the pointer decides between scrolling and rotating, not the
        // window that received the key.
        d = win_decide_key(sym, modifiers, target->is_a("Basic_x_3d_viewport"));
    }
    Frame_event_args e;
    switch (d.action) {
    case Win_key_action::scroll:
        target->scroll(d.direction);
        return;
    case Win_key_action::rotate:
        // The 3D viewport type of the basic module rotates its own view.
        if (auto* vp = dynamic_cast<Zor_viewport_window*>(target))
            vp->rotate_view(d.angles[0], d.angles[1], d.angles[2]);
        return;
    case Win_key_action::tab: e.kind = Frame_event_kind::tab; break;
    case Win_key_action::shift_tab: e.kind = Frame_event_kind::shift_tab; break;
    case Win_key_action::cancel: e.kind = Frame_event_kind::cancel; break;
    case Win_key_action::sel_acc: e.kind = Frame_event_kind::sel_acc; break;
    case Win_key_action::key_seq:
        e.kind = Frame_event_kind::key_seq;
        e.key_number = d.key_number;
        e.modifier_code = d.modifier_code;
        break;
    // Keys without a meaning here return before the post, so no empty event is sent.
    case Win_key_action::none: return;
    }
    dwi_post_event(e);
}
