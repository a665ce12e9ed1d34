#pragma once

// The X handlers that the window family shares (viewports, icon windows,
// browser columns, text and status windows) and the key decisions they
// make, which are pure and tested without a display.

#include "frame/zor_window.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

void dwi_expose_cb(Widget, XtPointer window, XtPointer call_data);
void dwi_structure_eh(Widget, XtPointer window, XEvent* event, Boolean*);
void dwi_button_input_cb(Widget, XtPointer window, XtPointer call_data);
void dwi_key_press_eh(Widget, XtPointer window, XEvent* event, Boolean*);
zor_boolean dwi_is_arrow_key(XKeyEvent* event);

// Shows a popup menu at a button press, 10 pixels up and left of it.
void win_show_popup(Widget menu, XButtonEvent* event);
// Whether an Expose event of the window is still queued.
zor_boolean win_expose_pending(Display* display, Window window);

enum class Win_key_action { none, scroll, rotate, tab, shift_tab, cancel, sel_acc, key_seq };

struct Win_key_decision {
    Win_key_action action = Win_key_action::none;
    int direction = 0;            // scroll: up 0, down 1, left 2, right 3, page up 4, page down 5
    double angles[3] = {0, 0, 0}; // rotate
    int key_number = 0;           // key_seq: A..Z 0..25, F1..F35 26..60
    int modifier_code = 0;        // key_seq: none 0, Shift 1, Control 2, Alt 3, ... all three 7
};

// modifiers: the event state already masked by the dialog manager's mask;
// over_3d: the window under the pointer is a 3D viewport.
Win_key_decision win_decide_key(KeySym sym, unsigned int modifiers, zor_boolean over_3d);
// The code of a modifier combination of Shift, Control and Alt; -1 for any
// other bit (Lock, Num Lock ...).
int win_modifier_code(unsigned int modifiers);

// The text window's own key handler, ahead of the field's: Num Lock keypad
// keys are typed into the field, Escape cancels, the arrow and page keys
// scroll the browser column under the pointer, and the function keys and
// the letters with Control or Alt, which the field does not type, go to
// the function-key definitions as in the other windows.
void dwi_text_key_press_eh(Widget, XtPointer window, XEvent* event, Boolean*);

enum class Win_text_key_action { none, insert, cancel, scroll, key_seq };

struct Win_text_key_decision {
    Win_text_key_action action = Win_text_key_action::none;
    int direction = 0;     // scroll: up 0, down 1, page up 4, page down 5
    int key_number = 0;    // key_seq: as Win_key_decision
    int modifier_code = 0; // key_seq: as Win_key_decision
};

// state: the event's modifier state as it came (Num Lock counts);
// modifier_mask: the dialog manager's mask of the modifiers that count for
// the function keys.
Win_text_key_decision win_decide_text_key(KeySym sym, unsigned int state,
                                          unsigned int modifier_mask = ShiftMask | LockMask | ControlMask | Mod1Mask);
