// Script properties and events of scroll bars and sliders.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Hands out the object behind a script value, but only if its type object is the very one
// expected. Callers must treat null as "already reported" and leave quietly.
template <class T>
T* self_of(Kex_symbol_rec* cell, const Kex_object_type& expected)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(cell, &type);
    // Types are compared by address, so there is one accepted type object per property. The
    // unchecked cast below relies on this test: T has to be the class that belongs to the expected
    // type, or a base of it.
    if (object == nullptr || type != &expected) {
        for_report_no_widget("the widget of this value");
        return nullptr;
    }
    return static_cast<T*>(object);
}

int int_resource(Widget w, const char* resource)
{
    // Starts at 0 because Xt leaves the variable alone when the widget class has no such resource;
    // the script then reads 0 instead of stack contents.
    int value = 0;
    XtVaGetValues(w, resource, &value, nullptr);
    return value;
}

// An integer assignment; the wrong-type report for any other value.
template <class T>
T* int_assignment(Kex_symbol_rec* object, Kex_symbol_rec* value, const Kex_object_type& type, int& out)
{
    // The object is checked before the value, so an assignment that is wrong on both sides gives
    // the widget report alone.
    T* self = self_of<T>(object, type);
    if (self == nullptr)
        return nullptr;
    // A null return covers both failures, and the report has been made by then. Callers use the
    // integer only when they get an object back.
    if (!kex_read_integer(value->deref(), &out)) {
        for_report_wrong_type();
        return nullptr;
    }
    return self;
}

// Works through the base class, as the widget handle is all it needs; the type object still limits
// the property to one kind of widget. After a failed check the result cell is not written here.
void get_resource(Kex_symbol_rec* object, Kex_symbol_rec* result, const Kex_object_type& type,
                  const char* resource)
{
    if (auto* self = self_of<Forms_Base>(object, type))
        kex_return_integer(result, int_resource(self->widget, resource));
}

void set_resource(Kex_symbol_rec* object, Kex_symbol_rec* value, const Kex_object_type& type, const char* resource)
{
    // The integer goes to the widget as given, with no range check at this level.
    int v = 0;
    if (auto* self = int_assignment<Forms_Base>(object, value, type, v))
        XtVaSetValues(self->widget, resource, v, nullptr);
}

} // namespace

// An integer property that reads and writes one widget resource unchanged.
#define RESOURCE_PROPERTY(KIND, NAME, TYPE, RESOURCE)                                        \
    void get_##KIND##_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)    \
    {                                                                                        \
        get_resource(object, result, att_forms_##TYPE, RESOURCE);                            \
    }                                                                                        \
    zor_boolean set_##KIND##_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value) \
    {                                                                                        \
        set_resource(object, value, att_forms_##TYPE, RESOURCE);                             \
        return true;                                                                         \
    }

void get_scrollbar_Horizontal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = self_of<Forms_ScrollBar>(object, att_forms_ScrollBar))
        kex_return_boolean(result, self->get_Horizontal());
}

// The bounds of a scroll bar go through methods of Forms_ScrollBar, whereas a slider's Min and Max
// are plain widget resources further down. Keep that difference when adding properties.
void get_scrollbar_Min(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = self_of<Forms_ScrollBar>(object, att_forms_ScrollBar))
        kex_return_integer(result, self->get_Min());
}

zor_boolean set_scrollbar_Min(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    int v = 0;
    if (auto* self = int_assignment<Forms_ScrollBar>(object, value, att_forms_ScrollBar, v))
        self->set_Min(v);
    // Reached after a failed check as well: the error has been reported by int_assignment, and the
    // setter still answers true.
    return true;
}

void get_scrollbar_Max(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = self_of<Forms_ScrollBar>(object, att_forms_ScrollBar))
        kex_return_integer(result, self->get_Max());
}

zor_boolean set_scrollbar_Max(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    int v = 0;
    if (auto* self = int_assignment<Forms_ScrollBar>(object, value, att_forms_ScrollBar, v))
        self->set_Max(v);
    return true;
}

// Each line defines a getter and a setter, here get_scrollbar_SmallChange and
// set_scrollbar_SmallChange. The third argument is pasted onto att_forms_ and so picks the type
// that the object is checked against.
RESOURCE_PROPERTY(scrollbar, SmallChange, ScrollBar, XmNincrement)
RESOURCE_PROPERTY(scrollbar, LargeChange, ScrollBar, XmNpageIncrement)
RESOURCE_PROPERTY(scrollbar, Value, ScrollBar, XmNvalue)
zor_boolean set_scrollbar_Change(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // The binding call below is told the event but not the expected type, so this check is what
    // keeps the property to scroll bars.
    if (self_of<Forms_ScrollBar>(object, att_forms_ScrollBar) == nullptr)
        return true;
    return forms_bind_event(object, value, Forms_event_kind::callback, XmNvalueChangedCallback);
}

zor_boolean set_scrollbar_Move(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = self_of<Forms_ScrollBar>(object, att_forms_ScrollBar);
    if (self == nullptr)
        return true;
    // Only a procedure is accepted; with any other value bind_Move is not called, so this setter
    // changes no binding.
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    self->bind_Move(*value->deref());
    return true;
}

void get_slider_Horizontal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = self_of<Forms_Slider>(object, att_forms_Slider)) {
        // Motif stores the orientation as an unsigned char and Xt writes just that one byte, so
        // the variable must have this type; int_resource would not suit.
        unsigned char orientation = 0;
        XtVaGetValues(self->widget, XmNorientation, &orientation, nullptr);
        kex_return_boolean(result, orientation == XmHORIZONTAL);
    }
}

zor_boolean set_slider_Horizontal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = self_of<Forms_Slider>(object, att_forms_Slider);
    bool v = false;
    if (self == nullptr)
        return true;
    // Accepts a boolean only. The widget keeps its orientation when the value is of another type.
    if (!kex_read_boolean(value->deref(), &v)) {
        for_report_wrong_type();
        return true;
    }
    // Only the orientation; Motif itself moves a direction that does not
    // fit the new orientation.
    XtVaSetValues(self->widget, XmNorientation, v ? XmHORIZONTAL : XmVERTICAL, nullptr);
    return true;
}

// All four pass integers straight through. DecimalPoints affects only how Motif shows the number:
// with 2, a Value of 125 is displayed as 1.25, while scripts go on reading and writing 125.
RESOURCE_PROPERTY(slider, Min, Slider, XmNminimum)
RESOURCE_PROPERTY(slider, Max, Slider, XmNmaximum)
RESOURCE_PROPERTY(slider, Value, Slider, XmNvalue)
RESOURCE_PROPERTY(slider, DecimalPoints, Slider, XmNdecimalPoints)
void get_slider_Caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = self_of<Forms_Slider>(object, att_forms_Slider))
        kex_return_string(result, self->get_Caption().c_str());
}

zor_boolean set_slider_Caption(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = self_of<Forms_Slider>(object, att_forms_Slider);
    const char* text = nullptr;
    if (self == nullptr)
        return true;
    // The text pointer stays null until this read succeeds, so set_Caption must not be reached on
    // the failing path.
    if (!kex_read_string(value->deref(), &text)) {
        for_report_wrong_type();
        return true;
    }
    self->set_Caption(text);
    return true;
}

zor_boolean set_slider_Change(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (self_of<Forms_Slider>(object, att_forms_Slider) == nullptr)
        return true;
    // Unlike Change of a scroll bar, this is tied to the drag callback, which Motif calls
    // repeatedly while the user is moving the slider.
    return forms_bind_event(object, value, Forms_event_kind::callback, XmNdragCallback);
}

#undef RESOURCE_PROPERTY
