/*
 * Finds the form for a value by its dynamic type and hands over to the function that builds it.
 * One function serves values that share a dialog and passes on the confirm button; the other
 * serves values that fill a dialog alone. Both try one class after another, and a null value
 * matches none.
 */
#include "basic_records_x/s_record_forms.h"

#include "basic_core/v_view_rec.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_formstring.h"
#include "basic_records/v_int.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_real.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_vis_meth_rec.h"

// The result is what the chosen form function returns, and null for a value of another class. The
// history reaches the comment form alone, and the check button the layer form alone, as that one
// can refuse a dialog without a choice.
Widget basic_records_combinable_form(Zor_value* value, Widget parent, Widget confirm,
                                     const Basic_comment_history& history, Widget check)
{
    if (auto* comment = dynamic_cast<Basic_comment*>(value))
        return basic_comment_form(comment, parent, confirm, history);
    if (auto* number = dynamic_cast<Basic_int*>(value))
        return basic_int_form(number, parent, confirm);
    if (auto* number = dynamic_cast<Basic_real*>(value))
        return basic_real_form(number, parent, confirm);
    if (auto* text = dynamic_cast<Basic_shortstring*>(value))
        return basic_shortstring_form(text, parent, confirm);
    if (auto* text = dynamic_cast<Basic_dynstring*>(value))
        return basic_dynstring_form(text, parent, confirm);
    if (auto* layer = dynamic_cast<Basic_layer_ref*>(value))
        return basic_layer_ref_form(layer, parent, confirm, check);
    return nullptr;
}

// True means that a form function was called for the value; false means the dialog was left
// untouched, so the caller can treat the value otherwise.
bool basic_records_form(Zor_value* value, Widget dialog)
{
    if (auto* directory = dynamic_cast<Basic_dir_name*>(value)) {
        basic_dir_name_form(directory, dialog);
        return true;
    }
    if (auto* text = dynamic_cast<Basic_formstring*>(value)) {
        basic_formstring_form(text, dialog);
        return true;
    }
    if (auto* name = dynamic_cast<Basic_obj_name_rec*>(value)) {
        basic_obj_name_rec_form(name, dialog);
        return true;
    }
    if (auto* view = dynamic_cast<Basic_view_rec*>(value)) {
        basic_view_form(view, dialog);
        return true;
    }
    if (auto* methods = dynamic_cast<Basic_vis_meth_rec*>(value)) {
        basic_vis_meth_form(methods, dialog);
        return true;
    }
    return false;
}
