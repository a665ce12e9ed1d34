// Script properties and events of frames, labels, buttons, text boxes and
// toggles.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <Xm/BulletinB.h>
#include <Xm/Label.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// A null expected type accepts any forms object. The cast is then unchecked, so such calls must
// use Forms_Base as T, as the caption and toggle accessors do.
template <class T>
T* object_of(Kex_symbol_rec* cell, Kex_object_type* expected)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(cell, &type);
    // Null objects are refused in either mode; the type is compared only if one was asked for.
    if (object == nullptr || (expected != nullptr && type != expected)) {
        for_report_no_widget("the widget of this value");
        return nullptr;
    }
    return static_cast<T*>(object);
}

// Reports a wrong type itself. The setters chain it behind the object test with &&, so a failed
// object means the value is not read and a single report is made.
bool read_bool(Kex_symbol_rec* value, bool& out)
{
    if (kex_read_boolean(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

// The pointer is meaningful only after a true return.
bool read_text(Kex_symbol_rec* value, const char*& out)
{
    if (kex_read_string(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

} // namespace

// Shared by all widget kinds that show a label string, hence no expected type: the text is read
// from the widget, not from a field of the object.
void get_caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_Base>(object, nullptr))
        kex_return_string(result, frm_get_label_string(self->widget).c_str());
}

zor_boolean set_caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_Base>(object, nullptr);
    const char* text = nullptr;
    // The widget keeps its old caption if either check fails; the setter answers true regardless.
    if (self != nullptr && read_text(value, text))
        frm_set_label_string(self->widget, text);
    return true;
}

void get_label_AutoSize(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_Label>(object, &att_forms_Label)) {
        // Has to be Xt's Boolean, not bool, since Xt writes the resource through this pointer in
        // its own type.
        Boolean recompute = False;
        XtVaGetValues(self->widget, XmNrecomputeSize, &recompute, nullptr);
        kex_return_boolean(result, recompute);
    }
}

zor_boolean set_label_AutoSize(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_Label>(object, &att_forms_Label);
    bool v = false;
    // With XmNrecomputeSize on, Motif fits the label to its text whenever the text changes; with
    // it off the size stays.
    if (self != nullptr && read_bool(value, v))
        XtVaSetValues(self->widget, XmNrecomputeSize, v ? True : False, nullptr);
    return true;
}

// The event setters from here on make no object check of their own. They hand both cells to
// forms_bind_event, return its answer, and differ only in the event kind and callback name.
zor_boolean set_MouseDown_raw(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::mouse_down);
}

zor_boolean set_MouseDown_selected(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::mouse_down_selected);
}

zor_boolean set_Paint_raw(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::expose);
}

// In Motif the cancel button is a resource of the surrounding bulletin board, not of the button,
// which is why a role name is passed on instead of reading the button's widget.
void get_button_Cancel(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_CommandButton>(object, &att_forms_CommandButton))
        kex_return_boolean(result, self->get_role(XmNcancelButton));
}

zor_boolean set_button_Cancel(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_CommandButton>(object, &att_forms_CommandButton);
    bool v = false;
    // False is passed on too, so a script can also withdraw the role.
    if (self != nullptr && read_bool(value, v))
        self->set_role(XmNcancelButton, v);
    return true;
}

void get_button_Default(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_CommandButton>(object, &att_forms_CommandButton))
        kex_return_boolean(result, self->get_role(XmNdefaultButton));
}

// Same path as Cancel with the other role name. A bulletin board has a single default button
// resource, so two buttons on one board cannot both hold it.
zor_boolean set_button_Default(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_CommandButton>(object, &att_forms_CommandButton);
    bool v = false;
    if (self != nullptr && read_bool(value, v))
        self->set_role(XmNdefaultButton, v);
    return true;
}

// Bound to activation and not to a mouse press, so operating the button from the keyboard runs the
// procedure as well.
zor_boolean set_activate_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::callback, XmNactivateCallback);
}

void get_textbox_Text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_TextBox>(object, &att_forms_TextBox))
        kex_return_string(result, self->get_Text().c_str());
}

// Goes through the text box class, unlike the captions, which are set directly on the widget.
zor_boolean set_textbox_Text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_TextBox>(object, &att_forms_TextBox);
    const char* text = nullptr;
    if (self != nullptr && read_text(value, text))
        self->set_Text(text);
    return true;
}

// Motif calls this callback before the text widget gives up the focus.
zor_boolean set_textbox_LostFocus(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::callback, XmNlosingFocusCallback);
}

// The three key events have event kinds of their own and name no Motif callback.
zor_boolean set_textbox_KeyUp(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::key_up);
}

zor_boolean set_textbox_KeyPress(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::key_press);
}

zor_boolean set_textbox_KeyDown(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::key_down);
}

// Accepts any forms object, like the captions, so one pair of accessors can serve every kind of
// toggle; the state is read from the widget itself.
void get_toggle_Value(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = object_of<Forms_Base>(object, nullptr))
        kex_return_boolean(result, frm_get_toggle(self->widget));
}

zor_boolean set_toggle_Value(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = object_of<Forms_Base>(object, nullptr);
    bool v = false;
    if (self != nullptr && read_bool(value, v))
        frm_set_toggle(self->widget, v);
    return true;
}

// Motif reports the change after the toggle has switched, so a procedure that reads Value gets the
// new state.
zor_boolean set_toggle_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return forms_bind_event(object, value, Forms_event_kind::callback, XmNvalueChangedCallback);
}
