#pragma once

// The Motif dialogs of the module's values that build their own: the
// comment's part of a save dialog (the text beside the file's history), the
// text fields of the integers, reals and texts, the layer chooser, the
// directory name's small directory browser, the dialogs of a free text and
// of an object's name, the view dialog and the visualisation dialog. The
// display side's
// Basic_value_display_interface calls them from combinable_form and form.
// Both hand their result to the dialog manager as a value event on the
// program's own queue; the directory browser's Cancel posts the cancel
// event.

#include "runtime/zor_dynstring.h"

#include <X11/Intrinsic.h>

class Basic_comment;
class Basic_dir_name;
class Basic_dynstring;
class Basic_formstring;
class Basic_int;
class Basic_layer_ref;
class Basic_obj_name_rec;
class Basic_real;
class Basic_shortstring;
class Basic_view_rec;
class Basic_vis_meth_rec;
class Zor_value;

// What the comment's dialog part shows of the model being saved: nothing
// for a model that was never saved (no previous file).
struct Basic_comment_history {
    // The model's user record, whose history was kept when it was loaded;
    // none: read from the save target.
    const void* user_record = nullptr;
    Zor_dynstring previous_file;
    Zor_dynstring save_target;
};

// The comment's row-column in the parent; OK (the confirm button) posts a
// new comment with the field's text.
Widget basic_comment_form(Basic_comment* value, Widget parent, Widget confirm, const Basic_comment_history& history);
// A text field of 32 columns in the parent; the confirm button posts a new
// value of the typed text: an integer ("int_wg") or a real ("real_wg")
// evaluated as a script expression (0 when it gives none), a text of at most
// 31 characters ("zor_shortstring_wg") or of any length ("dynstring_wg") as
// typed.
Widget basic_int_form(Basic_int* value, Widget parent, Widget confirm);
Widget basic_real_form(Basic_real* value, Widget parent, Widget confirm);
Widget basic_shortstring_form(Basic_shortstring* value, Widget parent, Widget confirm);
Widget basic_dynstring_form(Basic_dynstring* value, Widget parent, Widget confirm);
// The layer chooser ("form_widget") for a working copy of the value: the
// check button refuses the dialog ("No layer selected") while no layer is
// chosen, the confirm button posts the chosen one.
Widget basic_layer_ref_form(Basic_layer_ref* value, Widget parent, Widget confirm, Widget check);

// Fills the dialog form with the directory browser for a copy of the value.
void basic_dir_name_form(Basic_dir_name* value, Widget dialog);

// Fills the dialog form with a free text's dialog (a scrolled text of 12
// rows) or an object name's (a field of 31 characters), with OK, which posts
// a new value of what was typed, and Cancel, which posts the cancel event.
void basic_formstring_form(Basic_formstring* value, Widget dialog);
void basic_obj_name_rec_form(Basic_obj_name_rec* value, Widget dialog);

// Fills the dialog form with the view dialog, which edits a working copy
// of the record: OK posts the copy as a value event, Cancel the cancel
// event, and a form destroyed without OK drops it.
void basic_view_form(Basic_view_rec* value, Widget dialog);
// Fills the dialog form with the visualisation dialog: in value input OK
// posts a record made from the rows, in the direct editing of a view
// (value_input clear) the changes go into the views and Exit ends it.
void basic_vis_meth_form(Basic_vis_meth_rec* value, Widget dialog);

// The dialog parts of the module's values that have one here: the widget
// built, or none for a value of another class. The check button is the
// dialog's OK that runs the parts' checks before the confirm button.
Widget basic_records_combinable_form(Zor_value* value, Widget parent, Widget confirm,
                                     const Basic_comment_history& history, Widget check = nullptr);
// The value's own dialog; false for a value of another class.
bool basic_records_form(Zor_value* value, Widget dialog);
