#pragma once

// What the files of the widget layer share and nobody else sees.
#include "forms/forms.h"

#include <string>

// Reports of the layer. Lines of the layer's own diagnostics go to the
// print service as "ERROR: <function> - <text>".
void for_report_wrong_type();
// A KEX run-time error of the running program (class KEX, number 999 for
// the layer's own texts).
void for_runtime_error(const char* text);
// The refusal of a forms function: "Invalid parameter sequence : (%s) expected".
void for_report_invalid_parameters(const char* expected);
// A value whose widget is gone or that is no widget object.
void for_report_no_widget(const char* what);

// The object behind an attribute's object cell, reporting a destroyed one.
Forms_Base* for_object(Kex_symbol_rec* cell);
template <class T>
T* for_object_as(Kex_symbol_rec* cell)
{
    return static_cast<T*>(for_object(cell));
}

// The object of a value when it is of that script type; otherwise reported
// ("what" names it) and none.
template <class T>
T* for_object_of_type(Kex_symbol_rec* cell, const Kex_object_type& wanted, const char* what)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(cell, &type);
    if (object == nullptr || type != &wanted) {
        for_report_no_widget(what);
        return nullptr;
    }
    return static_cast<T*>(object);
}

// The handle destructor of every widget type.
void forms_handle_destruct(void* element);

// The frame of the option boxes of a form, none when it is gone.
Forms_Frame* for_option_frame(Forms_Form* form);
