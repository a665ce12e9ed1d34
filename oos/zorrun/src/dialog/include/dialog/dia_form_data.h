#pragma once

// What the dialog keeps per value form while the value builds its area in
// it: the parameter node when the form combines several parameters, its
// Cancel button and its separator, under the form's widget in the form
// heap (the value's form program reads them under the widget it is given);
// and the toggle callback that stores a chosen value.

#include "runtime/zor_heap.h"
#include "runtime/zor_types.h"

struct zor_node_rec;

#include <X11/Intrinsic.h>

extern Zor_heap glob_kex_form_heap;
// The keys of the three entries.
extern const char glob_kex_form_is_combined[];
extern const char glob_kex_form_cancel_widget[];
extern const char glob_kex_form_separator_widget[];

// Stores the entries of a form; the combined form's parameter only when given.
void dia_attach_form_data(Widget form, zor_node_rec* combined_par, Widget cancel, Widget separator);
void dia_detach_form_data(Widget form);
zor_node_rec* dia_form_combined_par(Widget form);
Widget dia_form_cancel_widget(Widget form);
Widget dia_form_separator_widget(Widget form);

// The client data of dia_toggle_store_value_cb: switched on, the toggle
// stores `value` through `address`.
struct dia_toggle_store_rec {
    int* address = nullptr;
    int value = 0;
};
void dia_toggle_store_value_cb(Widget toggle, XtPointer record, XtPointer call_data);
