// Event bindings: X events and Motif callbacks of the widgets call KEX
// procedures; destruction of widgets with the layer's clean-up.
#include "core/forms_internal.h"

#include "runtime/mem.h"
#include "runtime/zor_version.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/IntrinsicP.h>
#include <Xm/Xm.h>

#include <cctype>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The last pointer position, window and button state seen by for_store_cursor_position. The values
// -999 and window 0 stand until the first event arrives.
struct Pointer_state {
    int root_x = -999;
    int root_y = -999;
    Window window = 0;
    bool button_held = false;
};
Pointer_state pointer_state;

// Calls the bound procedure with self and the first `count` argument cells.
void call_binding(Forms_EventBinding* binding, int count)
{
    if (binding == nullptr || binding->area == nullptr)
        return;
    // A form may outlive the program that bound its events; its area is
    // gone then and nothing of it may be touched.
    if (!kex_procedure_program_alive(&binding->procedure))
        return;
    // The object itself comes first, hence count + 1 below: a count of 2 passes self, args[0] and
    // args[1], three values in all.
    Kex_symbol_rec result;
    Kex_symbol_rec* args[5] = {&binding->self, &binding->args[0], &binding->args[1], &binding->args[2],
                               &binding->args[3]};
    {
        // While the scope lives, for_destroy_when_safe queues widgets instead of destroying them,
        // so the widget that called back survives the procedure. The block ends it before the
        // released areas are freed.
        Forms_callback_scope scope;
        binding->area->call_with(&binding->procedure, &result, count + 1, args);
    }
    // A form that the procedure unloaded may have let its program go
    // while the program still ran.
    kex_free_released_areas();
}

// The characters of a key event; -1 for none, -2 for more than one.
int single_character(XKeyEvent* event, KeySym* keysym)
{
    // The result is signed, so a byte above 127 comes out negative: 0xE4 gives -28.
    char buffer[16];
    const int count = XLookupString(event, buffer, sizeof buffer, keysym, nullptr);
    if (count <= 0)
        return -1;
    if (count > 1)
        return -2;
    return static_cast<signed char>(buffer[0]);
}

struct Key_code {
    KeySym keysym;
    int code;
};
// Searched in order by frm_keysym_to_key_code. The left and right Shift keys share 16 and the two
// Control keys 17, so the code does not tell the side.
constexpr Key_code key_codes[] = {
    {XK_BackSpace, 8}, {XK_Tab, 9},       {XK_Clear, 12},  {XK_Return, 13},   {XK_Pause, 19},
    {XK_Escape, 27},   {XK_Prior, 33},    {XK_Next, 34},   {XK_End, 35},      {XK_Home, 36},
    {XK_Left, 37},     {XK_Up, 38},       {XK_Right, 39},  {XK_Down, 40},     {XK_Select, 41},
    {XK_Print, 42},    {XK_Execute, 43},  {XK_Insert, 45}, {XK_Delete, 46},   {XK_Help, 47},
    {XK_Cancel, 3},    {XK_Menu, 18},     {XK_Shift_L, 16}, {XK_Shift_R, 16}, {XK_Control_L, 17},
    {XK_Control_R, 17}, {XK_KP_Multiply, 106}, {XK_KP_Add, 107}, {XK_KP_Separator, 108},
    {XK_KP_Subtract, 109}, {XK_KP_Decimal, 110}, {XK_KP_Divide, 111}, {XK_Num_Lock, 144},
};

bool is_shift(KeySym k) { return k == XK_Shift_L || k == XK_Shift_R; }
bool is_control(KeySym k) { return k == XK_Control_L || k == XK_Control_R; }

// Key down and key up share the code: the character in upper case or the
// code of a named key.
bool key_code_of(XKeyEvent* event, int* code)
{
    KeySym keysym = NoSymbol;
    const int c = single_character(event, &keysym);
    if (c == -2)
        return false; // more than one character: nothing to report
    // Both "a" and "A" give 65. A key that yields a character never reaches the table; only those
    // without one are looked up by their unshifted keysym.
    if (c != -1) {
        *code = static_cast<signed char>(std::toupper(static_cast<unsigned char>(c)));
        return true;
    }
    return frm_keysym_to_key_code(XLookupKeysym(event, 0), code);
}

} // namespace

// The codes are separate bits, which is why the second button is 4 and the third 2. Zero means a
// button without a code, and frm_event_handler then runs no procedure.
int frm_button_code(unsigned int button)
{
    switch (button) {
    case Button1: return 1;
    case Button2: return 4;
    case Button3: return 2;
    default: return 0;
    }
}

// Builds a bit set: Shift is 1, Control 2 and Mod1 4, so Shift with Control gives 3.
int frm_shift_state(unsigned int state)
{
    return ((state & ShiftMask) ? 1 : 0) | ((state & ControlMask) ? 2 : 0) | ((state & Mod1Mask) ? 4 : 0);
}

// Leaves key_code untouched when it returns false, so callers must test the result before using
// the code.
bool frm_keysym_to_key_code(KeySym keysym, int* key_code)
{
    // The ten keypad digits have consecutive keysyms, so the offset is enough: keypad 5 gives 96 +
    // 5 = 101.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        *key_code = 96 + static_cast<int>(keysym - XK_KP_0);
        return true;
    }
    // Worked out in the same way: F1 gives 112 and F5 gives 116.
    if (keysym >= XK_F1 && keysym <= XK_F16) {
        *key_code = 112 + static_cast<int>(keysym - XK_F1);
        return true;
    }
    for (const Key_code& k : key_codes) {
        if (k.keysym == keysym) {
            *key_code = k.code;
            return true;
        }
    }
    return false;
}

// For Motif callbacks: the procedure gets only the object itself, with no further arguments.
void frm_call_procedure_callback(Widget, XtPointer client, XtPointer)
{
    call_binding(static_cast<Forms_EventBinding*>(client), 0);
}

// Serves several kinds of binding and tells them apart by the event type. It fills the binding's
// own argument cells, then calls the procedure; types without a case, such as the map events that
// a structure binding also receives, are ignored.
void frm_event_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    auto* binding = static_cast<Forms_EventBinding*>(client);
    switch (event->type) {
    case ButtonPress:
    case ButtonRelease: {
        // Comes before the button code is tested, so that wheel events update the stored pointer
        // position too.
        for_store_cursor_position(event);
        // Buttons beyond the third (the wheel) have no code: no procedure runs.
        const int code = frm_button_code(event->xbutton.button);
        if (code == 0)
            return;
        binding->args[0].set_integer(code);
        binding->args[1].set_integer(frm_shift_state(event->xbutton.state));
        binding->args[2].set_integer(event->xbutton.x);
        binding->args[3].set_integer(event->xbutton.y);
        call_binding(binding, 4);
        return;
    }
    case MotionNotify: {
        const unsigned int s = event->xmotion.state;
        // A motion event names no button, so the code comes from the held ones. With several held,
        // the first button wins over the second and the second over the third.
        const int code = (s & Button1Mask) ? 1 : (s & Button2Mask) ? 4 : (s & Button3Mask) ? 2 : 0;
        binding->args[0].set_integer(code);
        binding->args[1].set_integer(frm_shift_state(s));
        binding->args[2].set_integer(event->xmotion.x);
        binding->args[3].set_integer(event->xmotion.y);
        call_binding(binding, 4);
        return;
    }
    case Expose:
        call_binding(binding, 0);
        return;
    case ConfigureNotify: {
        Forms_Base* object = Forms_Base::from_value(&binding->self);
        if (object == nullptr || object->widget == nullptr)
            return;
        Dimension border = 0;
        XtVaGetValues(object->widget, XtNborderWidth, &border, nullptr);
        // Leaves room for the border on both sides: a new width of 200 with a border of 2 gives
        // 196.
        const int width = event->xconfigure.width - 2 * border;
        const int height = event->xconfigure.height - 2 * border;
        // A window smaller than the borders would give a negative size, and the cast to the
        // unsigned Dimension would turn -4 into 65532.
        if (width > 0 && height > 0)
            XtResizeWidget(object->widget, static_cast<Dimension>(width), static_cast<Dimension>(height), border);
        // Called after the resize, so the procedure sees the new size.
        call_binding(binding, 0);
        return;
    }
    case KeyRelease: {
        KeySym keysym = NoSymbol;
        const int c = single_character(&event->xkey, &keysym);
        if (c < 0 && c != -1)
            return;
        if (c == -1)
            return;
        binding->args[0].set_integer(c);
        binding->args[1].set_integer(frm_shift_state(event->xkey.state));
        call_binding(binding, 2);
        return;
    }
    default:
        return;
    }
}

// Reports the typed character, unlike frm_key_down_handler, which reports a code for the key and
// so also covers keys without a character.
void frm_key_press_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != KeyPress)
        return;
    auto* binding = static_cast<Forms_EventBinding*>(client);
    KeySym keysym = NoSymbol;
    const int c = single_character(&event->xkey, &keysym);
    // No character (modifiers, function keys) or several (an input method's
    // composition): no procedure runs.
    if (c == -1 || c == -2)
        return;
    binding->args[0].set_integer(c);
    // The mask drops the Mod1 bit: Shift with Mod1 is 5 and is reported as 1.
    binding->args[1].set_integer(frm_shift_state(event->xkey.state) & 3);
    call_binding(binding, 2);
}

void frm_key_down_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != KeyPress)
        return;
    auto* binding = static_cast<Forms_EventBinding*>(client);
    const KeySym pressed = XLookupKeysym(&event->xkey, 0);
    // The state in an X event is the one just before it, so the press of Shift or Control does not
    // yet show its own bit. It is added here: pressing Shift with Control held gives 1 | 2 = 3.
    int shift = is_shift(pressed) ? 1 : is_control(pressed) ? 2 : 0;
    shift |= frm_shift_state(event->xkey.state) & 3;
    int code = 0;
    if (!key_code_of(&event->xkey, &code))
        return;
    binding->args[0].set_integer(code);
    binding->args[1].set_integer(shift);
    call_binding(binding, 2);
}

void frm_key_up_handler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != KeyRelease)
        return;
    auto* binding = static_cast<Forms_EventBinding*>(client);
    const KeySym released = XLookupKeysym(&event->xkey, 0);
    // Here the state still contains the key being released, so its bit is taken out: releasing
    // Shift with Control held turns 3 into 2.
    int shift = frm_shift_state(event->xkey.state) & 3;
    if (is_shift(released))
        shift &= ~1;
    if (is_control(released))
        shift &= ~2;
    int code = 0;
    if (!key_code_of(&event->xkey, &code))
        return;
    binding->args[0].set_integer(code);
    binding->args[1].set_integer(shift);
    call_binding(binding, 2);
}

// Ties a script procedure to an event of the target, or of the object's own widget when no target
// is given. It returns true on every path, even when nothing was bound, so the result does not
// tell whether a binding exists.
bool forms_bind_event(Kex_symbol_rec* object, Kex_symbol_rec* value, Forms_event_kind kind, const char* callback,
                      Widget target)
{
    Forms_Base* self = for_object(object);
    if (self == nullptr)
        return true;
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    Widget w = target != nullptr ? target : self->widget;
    if (w == nullptr)
        return true;
    // Owned by the widget from here on: the destroy callback added at the end deletes it, and the
    // handlers keep only a pointer to it.
    auto* binding = new Forms_EventBinding;
    binding->procedure = *value->deref();
    binding->self = self->own_value;
    // The area comes from the form the object sits on, or from the object when it is a form
    // itself. Only an object without a form takes the area of the program now running.
    Forms_Form* form = self->parent_form != nullptr ? self->parent_form : dynamic_cast<Forms_Form*>(self);
    binding->area = form != nullptr ? form->area : kex_get_active_program_area();
    switch (kind) {
    case Forms_event_kind::callback:
        XtAddCallback(w, callback, frm_call_procedure_callback, binding);
        break;
    case Forms_event_kind::mouse_down:
        // A raw handler does not ask the server for the events: it sees them only if the widget's
        // window already selects them for another reason.
        XtAddRawEventHandler(w, ButtonPressMask, False, frm_event_handler, binding);
        break;
    case Forms_event_kind::mouse_down_selected:
        // This one adds the mask to the window's selection, so presses arrive even if the widget
        // did not ask for them.
        XtAddEventHandler(w, ButtonPressMask, False, frm_event_handler, binding);
        break;
    case Forms_event_kind::expose:
        XtAddRawEventHandler(w, ExposureMask, False, frm_event_handler, binding);
        break;
    case Forms_event_kind::key_press:
        XtAddRawEventHandler(w, KeyPressMask, False, frm_key_press_handler, binding);
        break;
    case Forms_event_kind::key_down:
        XtAddRawEventHandler(w, KeyPressMask, False, frm_key_down_handler, binding);
        break;
    case Forms_event_kind::key_up:
        XtAddRawEventHandler(w, KeyReleaseMask, False, frm_key_up_handler, binding);
        break;
    case Forms_event_kind::structure:
        // Not raw, so that the structure events are selected for the window.
        XtAddEventHandler(w, StructureNotifyMask, False, frm_event_handler, binding);
        break;
    }
    // Added to the widget that has the handler, which may be the target and not the object's own,
    // so the binding lasts as long as the events can arrive.
    XtAddCallback(w, XtNdestroyCallback, frm_binding_destroyed, binding);
    return true;
}

void frm_destroy_widget(Widget w)
{
    if (w == nullptr)
        return;
    // The clean-up runs while the widget is still whole. XtDestroyWidget then runs the destroy
    // callbacks, and those below call frm_widget_destroyed again, so it has to bear repeated calls
    // for one widget.
    frm_widget_destroyed(w, nullptr, nullptr);
    XtDestroyWidget(w);
}

// A destroy callback whose client data is the script object. The object is deleted last, after the
// tooltip and font entries for the widget are gone; its pointer must not be used afterwards.
void frm_object_destroyed(Widget w, XtPointer client, XtPointer)
{
    frm_widget_destroyed(w, nullptr, nullptr);
    Forms_Tooltip::remove(w);
    for_forget_font(w);
    delete static_cast<Forms_Base*>(client);
}

// The destroy callback that forms_bind_event adds once for each binding, so a widget with three
// bindings comes here three times.
void frm_binding_destroyed(Widget w, XtPointer client, XtPointer)
{
    frm_widget_destroyed(w, nullptr, nullptr);
    delete static_cast<Forms_EventBinding*>(client);
}

void for_store_cursor_position(const XEvent* event)
{
    if (event == nullptr)
        return;
    // The cases fall through on purpose: button events set the flag and then share the window and
    // position steps with the key, motion and enter events. Leaving a window updates only the
    // position and keeps the window last stored.
    switch (event->type) {
    case ButtonPress:
        pointer_state.button_held = true;
        [[fallthrough]];
    case ButtonRelease:
        // A press falls through to this point as well; without the test it would clear the flag it
        // has just set.
        if (event->type == ButtonRelease)
            pointer_state.button_held = false;
        [[fallthrough]];
    case KeyPress:
    case KeyRelease:
    case MotionNotify:
    case EnterNotify:
        pointer_state.window = event->xany.window;
        [[fallthrough]];
    case LeaveNotify:
        // The root position sits at the same place in all these events.
        pointer_state.root_x = event->xbutton.x_root;
        pointer_state.root_y = event->xbutton.y_root;
        break;
    default:
        break;
    }
}

// Writes through all four pointers without testing them, so none may be null.
void for_get_cursor_state(int* root_x, int* root_y, Window* window, bool* button_held)
{
    *root_x = pointer_state.root_x;
    *root_y = pointer_state.root_y;
    *window = pointer_state.window;
    *button_held = pointer_state.button_held;
}
