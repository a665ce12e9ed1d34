// The naming dialog: a field of at most 31 characters above OK and Cancel;
// OK posts a new record with the typed name and no object (the command
// that asked knows its object), Cancel the cancel event.

#include "basic_records_x/s_record_forms.h"

#include "s_value_events.h"

#include "basic_core/basic_glue.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_shortstring.h"

#include "dialog/dia_events.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

namespace {

void ok_cb(Widget, XtPointer client, XtPointer)
{
    char* typed = XmTextFieldGetString(static_cast<Widget>(client));
    Basic_obj_name_rec* value = new_basic_obj_name_rec();
    if (value != nullptr) {
        value->object = nullptr;
        basic_copy_text(value->name, Basic_obj_name_rec::size, typed);
        basic_post_value(value);
    }
    XtFree(typed);
}

}  // namespace

void basic_obj_name_rec_form(Basic_obj_name_rec* value, Widget dialog)
{
    Widget field = XtVaCreateManagedWidget(
        "text", xmTextFieldWidgetClass, dialog, XmNmaxLength, Basic_obj_name_rec::size - 1, XmNvalue, value->name,
        XmNcolumns, 32, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 5, XmNleftAttachment, XmATTACH_FORM,
        XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, XmNlosingFocusCallback,
        mot_text_field_losing_focus_callbacks, nullptr);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(dialog, field, &separator, &ok, &cancel);
    // The field goes with the dialog, after the buttons' callbacks can run.
    XtAddCallback(ok, XmNactivateCallback, ok_cb, field);
    XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    for_set_focus_when_exposed(field);
}
