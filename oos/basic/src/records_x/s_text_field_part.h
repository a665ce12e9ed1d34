#pragma once

// The text field that the simple values put into a dialog other values
// share: the initial text, a field of 32 columns that remembers itself as
// the target of the special characters when it loses the focus, and on
// the dialog's confirm button a new value made from the text, handed to
// the dialog manager as a value event.

#include <X11/Intrinsic.h>

#include <functional>
#include <string>

class Zor_value;

// Makes the value of the typed text; none posts nothing.
using Basic_text_value_maker = std::function<Zor_value*(const char* text)>;

// The managed field in the parent; max_length 0 sets no limit. The confirm
// button (none: nothing is posted) runs the maker with the field's text.
Widget basic_text_field_part(Widget parent, Widget confirm, const char* name, const std::string& text,
                             int max_length, Basic_text_value_maker make);

// Evaluates the typed text as a script expression and reads the value from
// it; false when either fails (the value is then left as it was).
bool basic_read_value_from_expression(Zor_value* value, const char* text, const char* pool_name);
