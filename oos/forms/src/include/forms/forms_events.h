#pragma once

// Bindings of widget events to script procedures.

#include "kex/kex.h"

#include <X11/Intrinsic.h>

// The record behind every event property: the bound procedure, the widget
// object's value (the first argument of every call), the further argument
// cells and the program area the procedure runs in. It is freed with its
// widget.
struct Forms_EventBinding {
    Kex_symbol_rec procedure;
    Kex_symbol_rec self;
    Kex_symbol_rec args[4];
    Kex_program_area* area = nullptr;
};

// Binds a procedure value to an event of the object's widget; false (and
// the wrong-type report) when the value is no procedure.
enum class Forms_event_kind {
    callback,   // a Motif callback list, procedure gets (self)
    mouse_down, // raw button presses: (self, button, shift, x, y)
    mouse_down_selected, // button presses with the widget's selection changed
    expose,     // raw exposures: (self)
    key_press,  // raw key presses: (self, character, shift)
    key_down,   // raw key presses: (self, key code, shift)
    key_up,     // raw key releases: (self, key code, shift)
    structure,  // structure events of the parent: resize, then (self)
};
bool forms_bind_event(Kex_symbol_rec* object, Kex_symbol_rec* value, Forms_event_kind kind,
                      const char* callback = nullptr, Widget target = nullptr);

// The X event handler and callback of the bindings.
void frm_event_handler(Widget w, XtPointer binding, XEvent* event, Boolean* go_on);
void frm_call_procedure_callback(Widget w, XtPointer binding, XtPointer call_data);
void frm_key_press_handler(Widget w, XtPointer binding, XEvent* event, Boolean* go_on);
void frm_key_down_handler(Widget w, XtPointer binding, XEvent* event, Boolean* go_on);
void frm_key_up_handler(Widget w, XtPointer binding, XEvent* event, Boolean* go_on);

// Button code of an X button (1, 4, 2), 0 for other buttons (the wheel).
int frm_button_code(unsigned int button);
// Shift state: 1 Shift, 2 Control, 4 Alt.
int frm_shift_state(unsigned int state);
bool frm_keysym_to_key_code(KeySym keysym, int* key_code);

void frm_destroy_widget(Widget w);
void frm_object_destroyed(Widget w, XtPointer object, XtPointer call_data);
void frm_binding_destroyed(Widget w, XtPointer binding, XtPointer call_data);
void frm_widget_destroyed(Widget w, XtPointer client, XtPointer call_data);

void for_store_cursor_position(const XEvent* event);

// Held while a bound procedure runs from a widget's callback or event
// handler: a form unloaded meanwhile is destroyed only once the toolkit has
// left the callback.
struct Forms_callback_scope {
    Forms_callback_scope();
    ~Forms_callback_scope();
    Forms_callback_scope(const Forms_callback_scope&) = delete;
    Forms_callback_scope& operator=(const Forms_callback_scope&) = delete;
};
bool for_in_widget_callback();
// Destroys the widget now, or, inside a callback, makes the script values of
// its objects invalid at once and destroys it once the callback is over.
void for_destroy_when_safe(Widget w);
// Destroys what waits for the end of a callback (nothing inside one).
void for_destroy_deferred_widgets();
// The last pointer position (root, -999 before the first event), the window
// of the last key, button, motion or enter event and whether a button is down.
void for_get_cursor_state(int* root_x, int* root_y, Window* window, bool* button_held);

// Remembered sizes of the top-level shells of forms (0: none stored), and
// the structure handlers that keep them: frm_remember_size on the shell,
// frm_restore_size on its parent (client data: the shell).
void frm_store_width(Widget w, int value);
void frm_store_height(Widget w, int value);
int frm_stored_width(Widget w);
int frm_stored_height(Widget w);
void frm_forget_width(Widget w);
void frm_forget_height(Widget w);
void frm_remember_size(Widget w, XtPointer client, XEvent* event, Boolean* go_on);
void frm_restore_size(Widget w, XtPointer client, XEvent* event, Boolean* go_on);
