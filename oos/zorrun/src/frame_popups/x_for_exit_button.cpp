// The OK, Cancel and Exit row of the frame's dialogs that can also end the
// program.
#include "frame_popups/for_popups.h"
#include "for_state.h"

#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/SeparatoG.h>

namespace {

// Builds the bottom row of a dialog from the top down: a separator hung under the widget above, or
// under the form's top edge when there is none, then OK, Cancel and Exit below it. Each button is
// tied to the separator at its top, to the form at its bottom and to two positions across the
// width, so the row stretches with the form. The caller gets the four widgets back through the out
// pointers and adds the callbacks itself.
Widget button(Widget form, Widget separator, const char* name, const char* label, int left, int right)
{
    XmString text = XmStringCreateLocalized(const_cast<char*>(label));
    Widget w = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, form, XmNlabelString, text, XmNtopAttachment,
                                       XmATTACH_WIDGET, XmNtopWidget, separator, XmNtopOffset, 4,
                                       XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, XmNleftAttachment,
                                       XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                                       XmATTACH_POSITION, XmNrightPosition, right, nullptr);
    XmStringFree(text);
    return w;
}

} // namespace

void for_ok_cancel_exit_button(Widget form, Widget above, Widget* separator, Widget* ok, Widget* cancel,
                               Widget* exit)
{
    // Positions count in parts of 100: OK spans 4 to 33, Cancel 36 to 64 and Exit 68 to 96.
    XtVaSetValues(form, XmNfractionBase, 100, nullptr);
    *separator = XtVaCreateManagedWidget("sep", xmSeparatorGadgetClass, form, XmNleftAttachment, XmATTACH_FORM,
                                         XmNrightAttachment, XmATTACH_FORM, nullptr);
    if (above != nullptr)
        XtVaSetValues(*separator, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, 4, nullptr);
    else
        XtVaSetValues(*separator, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, nullptr);
    *ok = button(form, *separator, "OK", mes_get_ok_string(), 4, 33);
    *cancel = button(form, *separator, "Cancel", for_label(2, "Cancel"), 36, 64);
    *exit = button(form, *separator, "Exit", for_label(22, "Exit"), 68, 96);
    XtVaSetValues(form, XmNdefaultButton, *ok, XmNcancelButton, *cancel, nullptr);
}
