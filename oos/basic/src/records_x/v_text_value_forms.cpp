// The dialog parts of the simple values typed in as text: an integer and
// a real are evaluated as script expressions (a text that gives no number
// gives 0), the two texts are taken as typed.

#include "basic_records_x/s_record_forms.h"

#include "s_text_field_part.h"

#include "dialog/dia_value.h"

#include "basic_core/basic_glue.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_int.h"
#include "basic_records/v_real.h"
#include "basic_records/v_shortstring.h"

namespace {
// The length limit that the integer, real and shortstring forms hand to the text field part; the
// dynstring form passes 0 in its place.
constexpr int short_text = 31;
}  // namespace

// The value only supplies the text the field starts with. The lambda captures nothing, so it works
// from the typed text alone and makes a new Basic_int instead of changing the one being edited.
Widget basic_int_form(Basic_int* value, Widget parent, Widget confirm)
{
    return basic_text_field_part(parent, confirm, "int_wg", dia_value_literal(value), short_text,
                                 [](const char* text) -> Zor_value* {
                                     Basic_int* typed = new_basic_int();
                                     // The null test comes first, so the evaluator is called only
                                     // with an existing object. When evaluation fails, 0 is stored
                                     // explicitly, so the result does not depend on what the
                                     // failed read left in data.
                                     if (typed != nullptr &&
                                         !basic_read_value_from_expression(typed, text, "int_entry_pool"))
                                         typed->data = 0;
                                     return typed;
                                 });
}

// Works like basic_int_form, but evaluates under its own pool name and falls back to 0.0f.
Widget basic_real_form(Basic_real* value, Widget parent, Widget confirm)
{
    return basic_text_field_part(parent, confirm, "real_wg", dia_value_literal(value), short_text,
                                 [](const char* text) -> Zor_value* {
                                     Basic_real* typed = new_basic_real();
                                     if (typed != nullptr &&
                                         !basic_read_value_from_expression(typed, text, "real_entry_pool"))
                                         typed->value = 0.0f;
                                     return typed;
                                 });
}

Widget basic_shortstring_form(Basic_shortstring* value, Widget parent, Widget confirm)
{
    // The stored text goes into the field directly, without dia_value_literal, and comes back
    // through set() without being evaluated.
    return basic_text_field_part(parent, confirm, "zor_shortstring_wg", value->text, short_text,
                                 [](const char* text) -> Zor_value* {
                                     Basic_shortstring* typed = new_basic_shortstring();
                                     if (typed != nullptr)
                                         typed->set(text);
                                     return typed;
                                 });
}

Widget basic_dynstring_form(Basic_dynstring* value, Widget parent, Widget confirm)
{
    return basic_text_field_part(parent, confirm, "dynstring_wg", value->data.content(), 0,
                                 [](const char* text) -> Zor_value* {
                                     // If no object can be created the text is dropped and null is
                                     // returned.
                                     Basic_dynstring* typed = new_basic_dynstring();
                                     if (typed != nullptr)
                                         typed->data = text;
                                     return typed;
                                 });
}
