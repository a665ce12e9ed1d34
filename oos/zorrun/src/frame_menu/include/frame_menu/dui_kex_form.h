#pragma once

// Value forms built by KEX programs. A value whose node carries
// att_value_kex_defined_form has its input form made by a program, by
// default "#/<application>/kex/v_<first 10 characters of the node's
// name>.kex". The form area "form" (with the bulletin board "bb" that the
// script form lives on) goes into the caller's parent; the program is run
// once and its procedures are called afterwards:
//   Form(form)                 once the form is built
//   OK_Check(ok, form)         the check button, or OK of a form that is not
//                              combined; a boolean false refuses
//   OK_Click(ok, form)         OK after the check; false keeps the form open
//   CANCEL_Click(cancel, form) Cancel, or the window manager's close
//   Form_Resize(form)          the form area changed size
// The program sees its form as a "kex_form" object ("dialog", "combined",
// "par_or_prop_node", "ok", "cancel", "value", "resizable"). OK hands a
// copy of the form's value to the dialog manager as a value event; the
// form's own value lives as long as the form (and its program) does.

#include "kex/kex_symbol.h"
#include "runtime/mem.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <string>

class Forms_CommandButton;
class Forms_Form;
class Kex_object_type;
class Kex_program_area;
class Zor_value;
struct zor_node_rec;

extern Kex_object_type att_kex_defined_form;

// One shown script form; lives until its parent widget is destroyed.
class kex_form_rec : public mem_base_class {
public:
    kex_form_rec() = default;
    ~kex_form_rec();
    kex_form_rec(const kex_form_rec&) = delete;
    kex_form_rec& operator=(const kex_form_rec&) = delete;

    Kex_symbol_rec form_kex_symbol;    // this record as a "kex_form"
    Kex_symbol_rec ok_kex_symbol;      // ok_widget as a CommandButton
    Kex_symbol_rec cancel_kex_symbol;  // cancel_widget as a CommandButton
    Forms_Form* form_widget = nullptr;  // the script form on "bb" (the widget layer's)
    Forms_CommandButton* ok_widget = nullptr;     // the check button's, else OK's
    Forms_CommandButton* cancel_widget = nullptr;
    Kex_program_area* kex_prog = nullptr;
    Zor_value* value = nullptr;  // the edited copy, owned by the record
    zor_node_rec* combined_parnode = nullptr;  // the parameter of a combined dialog
    Widget separator = nullptr;  // above the standard buttons
};

// The default FORM and COMBINABLE_FORM of a value with a KEX-defined form.
void dui_kex_form(Zor_value* value, Widget parent);
Widget dui_kex_combinable_form(Zor_value* value, Widget parent, Widget ok, Widget check);
// Makes them the object system's default forms of such values (a session's
// start-up step).
void dui_install_value_forms();
// Builds the form (see above); answers the "form" widget.
Widget dui_kex_form_attach(Zor_value* value, Widget parent, Widget ok, Widget check, const char* file);
// The default program of the value's node.
void compose_kex_filename(const Zor_value* value, Zor_dynstring& file);
std::string dui_kex_form_program_name(const char* application, const char* node_name);
// A CommandButton object, failing that a Menu object: its widget and the
// widget of the form that holds it.
zor_boolean get_widget_and_parent_widget(const Kex_symbol_rec* cell, Widget* widget, Widget* parent);

// The built-ins "make_ok_button", "make_cancel_button" and "set_help_button".
void kex_form_make_ok_button(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void kex_form_make_cancel_button(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void kex_set_help_button(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);

// The record behind a "kex_form" cell; null for any other cell.
kex_form_rec* dui_kex_form_of(const Kex_symbol_rec* cell);
// The OK, check and Cancel actions of a record (the buttons' callbacks).
void kex_form_ok_cb(Widget widget, XtPointer record, XtPointer call_data);
void kex_form_check_cb(Widget widget, XtPointer record, XtPointer call_data);
void kex_form_cancel_cb(Widget widget, XtPointer record, XtPointer call_data);
