#pragma once

// Parameter forms: the form of one enumeration parameter (a radio box whose
// first toggle switched on answers), the radio box that an enumeration gets
// inside the combined form (answered by the form's OK button), and the input
// of one object value of an object. Every form answers through an event:
// enum_event carries the chosen field node, value_event the value.

#include "dbm/dbm_defs.h"

#include <X11/Intrinsic.h>

#include <vector>

Widget dia_create_enum_par_form(zor_node_rec* par_node, zor_node_rec* current_field, Zor_par* par,
                                zor_boolean is_par, Zor_action* action, Zor_object* object);
// The radio box "rb" in the parent; the OK button posts the chosen field.
Widget dia_create_enum_radio_box(Widget parent, Widget ok_button, zor_node_rec* par_node,
                                 zor_node_rec* current_field);
// The fields a form offers for the enumeration of a parameter (or an
// enumeration node), in schema order: the implicit ones only while they are
// shown (then insensitive).
struct Dia_enum_choice {
    zor_node_rec* field = nullptr;
    zor_boolean sensitive = true;
};
std::vector<Dia_enum_choice> dia_enum_form_fields(zor_node_rec* par_node);
// The field a form starts with: the given one, else the first that is not
// implicit.
zor_node_rec* dia_enum_form_current(zor_node_rec* par_node, zor_node_rec* current_field);

// The combined form of the run of combinable parameters that begins with
// (first_node, first_par); owner_node is the action or object node (its
// prompt is the title; an object or action node keeps the form's position).
Widget dia_create_combined_form(zor_node_rec* first_node, zor_node_rec* owner_node, Zor_par* first_par,
                                zor_boolean is_par, Zor_action* action, Zor_object* object);
void dia_combined_ok_cb(Widget widget, XtPointer hidden_ok, XtPointer call);
// The sizes of a combined form: sized to its content when that is lower
// than the working window less the buttons and 80 pixels (or the working
// window is lower than 200, or content sizing is on); otherwise as high as
// the working window less 60, and the content scrolls.
struct Dia_combined_size {
    int scrolled_width = 0;
    int scrolled_height = 0;
    int form_width = 0;
    int form_height = 0;
};
void dia_combined_form_size(int inner_width, int inner_height, int work_height, int cancel_height,
                            zor_boolean content_sized, Dia_combined_size* size);

// One object value of the object. With a parameter (with_par) the
// parameter's draft, cursor and display switches take part; ok is true
// when a value was entered.
void dia_sub_select_objval_value(zor_node_rec* objval_node, Zor_object* object, zor_boolean* ok,
                                 zor_node_rec* par_node, zor_boolean with_par, Zor_par* par, zor_boolean is_par,
                                 Zor_action* action, Zor_object* prop_object);

void dia_enum_ok_cb(Widget widget, XtPointer choice_cell, XtPointer call);
void dia_enum_toggle_cb(Widget widget, XtPointer field, XtPointer call);
void dia_free_enum_choices_cb(Widget widget, XtPointer choices, XtPointer call);
