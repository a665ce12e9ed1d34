// The dialog of a free multi-line text: a scrolled text of 12 rows above
// OK and Cancel; OK posts a new value with the text as typed (an empty
// text is a text), Cancel the cancel event.

#include "basic_records_x/s_record_forms.h"

#include "s_value_events.h"

#include "basic_core/basic_glue.h"
#include "basic_records/v_formstring.h"

#include "dialog/dia_events.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"

#include <Xm/Form.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

namespace {

// Lives as long as the dialog.
struct Formstring_dialog {
    Widget text = nullptr;
};

void ok_cb(Widget, XtPointer client, XtPointer)
{
    auto* d = static_cast<Formstring_dialog*>(client);
    char* typed = XmTextGetString(d->text);
    if (typed == nullptr)
        return;
    Basic_formstring* value = new_basic_formstring();
    if (value != nullptr) {
        value->text = Zor_dynstring(typed);
        basic_post_value(value);
    }
    XtFree(typed);
}

void dialog_gone_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Formstring_dialog*>(client); }

}  // namespace

void basic_formstring_form(Basic_formstring* value, Widget dialog)
{
    auto* d = new Formstring_dialog;
    XtAddCallback(dialog, XmNdestroyCallback, dialog_gone_cb, d);
    Arg args[8];
    Cardinal n = 0;
    XtSetArg(args[n], XmNrows, 12), ++n;
    XtSetArg(args[n], XmNcolumns, 40), ++n;
    XtSetArg(args[n], XmNeditable, True), ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT), ++n;
    XtSetArg(args[n], XmNlosingFocusCallback, mot_text_losing_focus_callbacks), ++n;
    if (value->text)
        XtSetArg(args[n], XmNvalue, const_cast<char*>(value->text->content())), ++n;
    d->text = XmCreateScrolledText(dialog, const_cast<char*>("text_w"), args, n);
    XtVaSetValues(XtParent(d->text), XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 3, XmNleftAttachment,
                  XmATTACH_FORM, XmNleftOffset, 3, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 3, nullptr);
    XtManageChild(d->text);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(dialog, XtParent(d->text), &separator, &ok, &cancel);
    XtAddCallback(ok, XmNactivateCallback, ok_cb, d);
    XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    for_set_focus_when_exposed(d->text);
}
