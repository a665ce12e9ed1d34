#include "basic_records_x/s_record_forms.h"

#include "basic_core/v_view_rec.h"
#include "basic_records/v_comment.h"
#include "basic_records/v_dir_name.h"
#include "basic_records/v_vis_meth_rec.h"

Widget basic_records_combinable_form(Zor_value* value, Widget parent, Widget confirm,
                                     const Basic_comment_history& history)
{
    if (auto* comment = dynamic_cast<Basic_comment*>(value))
        return basic_comment_form(comment, parent, confirm, history);
    return nullptr;
}

bool basic_records_form(Zor_value* value, Widget dialog)
{
    if (auto* directory = dynamic_cast<Basic_dir_name*>(value)) {
        basic_dir_name_form(directory, dialog);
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
