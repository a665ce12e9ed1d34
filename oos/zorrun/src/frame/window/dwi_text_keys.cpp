/*
 * Handles key presses in the text field: it decides what a key means and then carries that out.
 * win_decide_text_key makes the decision from the keysym and modifiers alone, and
 * dwi_text_key_press_eh acts on it. Keypad digits go into the field, Escape and key sequences are
 * posted as events, and the vertical arrow and page keys scroll the column window under the
 * pointer. Other keys are left to the field itself.
 */
#include "window/win_handlers.h"

#include "frame/vp_hooks.h"
#include "frame/zor_shell_window.h"
#include "frame/zor_text_window.h"

#include <X11/keysym.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstring>

Win_text_key_decision win_decide_text_key(KeySym sym, unsigned int state, unsigned int modifier_mask)
{
    Win_text_key_decision d;
    // This has to come before the switch, so that a keypad key under Num Lock types its character
    // and does not scroll.
    if (win_is_keypad_with_numlock(sym, state)) {
        d.action = Win_text_key_action::insert;
        return d;
    }
    switch (sym) {
    case XK_Escape: d.action = Win_text_key_action::cancel; return d;
    case XK_Up: case XK_KP_Up: d.direction = 0; break;
    case XK_Down: case XK_KP_Down: d.direction = 1; break;
    case XK_Prior: case XK_KP_Prior: d.direction = 4; break;
    case XK_Next: case XK_KP_Next: d.direction = 5; break;
    default: {
        // What the field types stays the field's: letters alone or with
        // Shift.
        const unsigned int modifiers = state & modifier_mask;
        const bool function_key = sym >= XK_F1 && sym <= XK_F35;
        if (!function_key && (modifiers & (ControlMask | Mod1Mask)) == 0)
            return d;
        // Only function keys and keys with Control or Mod1 get here. Control+A gives key number 0
        // with modifier code 2. Control+Left comes back as a scroll decision, which is not taken
        // over, so the field keeps it.
        const Win_key_decision key = win_decide_key(sym, modifiers, false);
        if (key.action == Win_key_action::key_seq) {
            d.action = Win_text_key_action::key_seq;
            d.key_number = key.key_number;
            d.modifier_code = key.modifier_code;
        }
        return d;
    }
    }
    d.action = Win_text_key_action::scroll;
    return d;
}

namespace {

// The field's verify callbacks refuse Num Lock keypad keys, so the
// characters go in here with the callbacks off. A field outside input mode,
// or an insertion point inside the prompt, takes nothing: the verify
// callbacks would have refused any other key there too.
void insert_into_field(Zor_text_window* window, const char* chars)
{
    Widget w = window->get_widget();
    if (w == nullptr || chars[0] == '\0' || !window->has_input())
        return;
    const XmTextPosition at = XmTextFieldGetInsertionPosition(w);
    if (at < window->get_prompt_length())
        return;
    // Xt finds a callback by both its function and its client data, so the removal and the adding
    // below must name the same pairs.
    XtRemoveCallback(w, XmNmodifyVerifyCallback, dwi_text_modify_verify_cb, window);
    XtRemoveCallback(w, XmNmotionVerifyCallback, dwi_text_motion_verify_cb, window);
    XmTextFieldInsert(w, at, const_cast<char*>(chars));
    // The insertion point is moved by hand past the new text: one character put in at position 5
    // leaves it at 6.
    XmTextFieldSetInsertionPosition(w, at + static_cast<XmTextPosition>(std::strlen(chars)));
    XtAddCallback(w, XmNmodifyVerifyCallback, dwi_text_modify_verify_cb, window);
    XtAddCallback(w, XmNmotionVerifyCallback, dwi_text_motion_verify_cb, window);
}

} // namespace

void dwi_text_key_press_eh(Widget, XtPointer data, XEvent* event, Boolean*)
{
    if (event == nullptr || event->type != KeyPress)
        return;
    auto* window = static_cast<Zor_text_window*>(data);
    char buffer[32];
    KeySym sym = NoSymbol;
    const int n = XLookupString(&event->xkey, buffer, sizeof buffer - 1, &sym, nullptr);
    // XLookupString does not terminate the string; the length passed above leaves one byte free
    // for the zero.
    buffer[n > 0 ? n : 0] = '\0';
    const Win_text_key_decision d =
        win_decide_text_key(sym, event->xkey.state, frame_window_dialog().key_modifier_mask());
    switch (d.action) {
    case Win_text_key_action::insert:
        insert_into_field(window, buffer);
        return;
    case Win_text_key_action::cancel: {
        Frame_event_args e;
        e.kind = Frame_event_kind::cancel;
        dwi_post_event(e);
        return;
    }
    case Win_text_key_action::key_seq: {
        Frame_event_args e;
        e.kind = Frame_event_kind::key_seq;
        e.key_number = d.key_number;
        e.modifier_code = d.modifier_code;
        dwi_post_event(e);
        return;
    }
    case Win_text_key_action::scroll: {
        Zor_shell_window* shell = window->get_shell_window();
        Zor_window* target = nullptr;
        int px = 0, py = 0;
        // Only a column window scrolls from here; over another kind of window the key does
        // nothing.
        if (shell != nullptr && shell->query_pointer(&target, &px, &py) && target != nullptr &&
            target->is_a("Zor_column_window"))
            target->scroll(d.direction);
        return;
    }
    case Win_text_key_action::none: return;
    }
}
