// Script properties and events of combo boxes.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <Xm/RowColumn.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// A null result means the cell gave no combo box. The accessors below then leave both the widget
// and the script's result untouched.
Forms_ComboBox* combo_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_ComboBox>(cell, att_forms_ComboBox, "the widget of this value");
}

// Reports a wrong type itself, so a setter only has to skip its store when this returns false.
bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

} // namespace

zor_boolean set_combo_Width(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = combo_of(object);
    int v = 0;
    if (self != nullptr && read_int(value, v))
        self->set_Width(v);
    // True comes back on every path, even with no widget or a wrong type; a bad value shows only
    // through the report made in read_int.
    return true;
}

zor_boolean set_combo_Height(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = combo_of(object);
    int v = 0;
    if (self != nullptr && read_int(value, v))
        self->set_Height(v);
    return true;
}

void get_combo_SetFocus(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Usable as a method: asks for the focus at the next exposure.
    if (auto* self = combo_of(object)) {
        // Reading the property is what makes the request. The false stored next is a fixed answer
        // and does not tell whether the focus was obtained.
        self->request_focus();
        kex_return_boolean(result, false);
    }
}

zor_boolean set_combo_SetFocus(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = combo_of(object);
    bool v = false;
    if (self == nullptr)
        return true;
    // Only true asks for the focus. False is a valid value that does nothing, so it does not
    // withdraw an earlier request.
    if (!kex_read_boolean(value->deref(), &v))
        for_report_wrong_type();
    else if (v)
        self->request_focus();
    return true;
}

void get_combo_List(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = combo_of(object))
        for_return_string_group(result, self->get_List());
}

zor_boolean set_combo_List(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = combo_of(object);
    std::vector<std::string> texts;
    // The widget is tested first, so without one the value is not read and no type error is
    // reported. An empty group passes and hands set_List an empty vector.
    if (self != nullptr && for_read_string_group(value, texts))
        self->set_List(texts);
    return true;
}

void get_combo_ListIndex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = combo_of(object))
        kex_return_integer(result, self->get_ListIndex());
}

zor_boolean set_combo_ListIndex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = combo_of(object);
    int v = 0;
    // The number goes on exactly as the script gave it, negative values included.
    if (self != nullptr && read_int(value, v))
        self->set_ListIndex(v);
    return true;
}

zor_boolean set_combo_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // On the pane, after the tracker: the procedure reads the new choice.
    auto* self = combo_of(object);
    if (self == nullptr)
        return true;
    // The procedure check comes before the pane is looked up, so a wrong value is reported even
    // when there is no pane to bind to.
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    // A Motif RowColumn calls its entry callback when one of its buttons is activated, so a single
    // binding on the pane serves the entries. Without a pane nothing is bound and the setter still
    // returns true.
    if (Widget pane = self->pane())
        forms_bind_event(object, value, Forms_event_kind::callback, XmNentryCallback, pane);
    return true;
}
