// The window of a long influence search.

#include "d23bs_records_x/x_influence_wait.h"

#include "dialog/dia_value.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

namespace {
// The caller owns the string and frees it once the widget has been given it.
XmString text_of(int number, int mes_class, const char* text)
{
    return XmStringCreateLocalized(const_cast<char*>(mes_get_catalog_text(nullptr, number, mes_class, text)));
}
}  // namespace

void D23bs_influence_wait_window::begin()
{
    // Drops a timer or window left from an earlier search, so there is at most one of each.
    end();
    cancelled_ = false;
    // Without a context or shell no timer starts, and cancelled() then just returns false. The
    // timer holds a pointer to this object, so end() must come before the object goes.
    if (glob_app_context != nullptr && glob_app_shell != nullptr)
        timer_ = XtAppAddTimeOut(glob_app_context, delay_ms_, timer_fired, this);
}

bool D23bs_influence_wait_window::cancelled()
{
    // With neither a timer nor a window there is nothing to wait for, and the last answer stands.
    if (glob_app_context == nullptr || (timer_ == 0 && form_ == nullptr))
        return cancelled_;
    // The timer can fire only while events are processed, so during a search the window appears
    // from within this call. The search has to ask regularly for it to open and for Cancel to be
    // noticed.
    while ((XtAppPending(glob_app_context) & XtIMTimer) != 0)
        XtAppProcessEvent(glob_app_context, XtIMTimer);
    // The program's own messages stay queued for the dialog.
    win_process_pending_events();
    return cancelled_;
}

// May be called repeatedly; it leaves the cancelled state for the caller to read.
void D23bs_influence_wait_window::end()
{
    if (timer_ != 0) {
        XtRemoveTimeOut(timer_);
        timer_ = 0;
    }
    if (form_ != nullptr) {
        // The form dialog has a shell of its own as parent, and destroying just the form would
        // leave that shell behind.
        Widget shell = XtParent(form_);
        // Xt may delay the destruction, and a late callback could then clear the form_ of a newer
        // window.
        XtRemoveCallback(form_, XmNdestroyCallback, form_destroyed, this);
        form_ = nullptr;
        XtDestroyWidget(shell);
    }
}

void D23bs_influence_wait_window::timer_fired(XtPointer client, XtIntervalId*)
{
    auto* wait = static_cast<D23bs_influence_wait_window*>(client);
    // A fired timer's id is no longer valid, so end() must not remove it.
    wait->timer_ = 0;
    wait->open();
}

void D23bs_influence_wait_window::cancel_pressed(Widget, XtPointer client, XtPointer)
{
    // Only the flag is set; the window stays until the search sees it and calls end().
    static_cast<D23bs_influence_wait_window*>(client)->cancelled_ = true;
}

void D23bs_influence_wait_window::form_destroyed(Widget, XtPointer client, XtPointer)
{
    // Covers a window destroyed from elsewhere, so that end() does not touch a dead widget.
    static_cast<D23bs_influence_wait_window*>(client)->form_ = nullptr;
}

void D23bs_influence_wait_window::open()
{
    XmString title = text_of(89, MES_LABEL, " Choice ");
    Arg args[2];
    XtSetArg(args[0], XmNdialogTitle, title);
    // Otherwise the bulletin board would take the window down as soon as its button is pressed.
    XtSetArg(args[1], XmNautoUnmanage, False);
    form_ = XmCreateFormDialog(glob_app_shell, const_cast<char*>("influence_wait"), args, 2);
    XmStringFree(title);
    XtAddCallback(form_, XmNdestroyCallback, form_destroyed, this);
    XmString text = text_of(2, MES_INFO, "Selection will take some time");
    Widget label = XtVaCreateManagedWidget("text", xmLabelGadgetClass, form_, XmNlabelString, text,
                                           XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 10, XmNleftAttachment,
                                           XmATTACH_FORM, XmNleftOffset, 10, XmNrightAttachment, XmATTACH_FORM,
                                           XmNrightOffset, 10, nullptr);
    XmStringFree(text);
    XmString cancel = text_of(2, MES_LABEL, "Cancel");
    // The button hangs below the label, which must therefore exist first, and spans 35 to 65
    // percent of the width.
    Widget button = XtVaCreateManagedWidget("Cancel", xmPushButtonWidgetClass, form_, XmNlabelString, cancel,
                                            XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, label, XmNtopOffset,
                                            10, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 10,
                                            XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 35,
                                            XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 65, nullptr);
    XmStringFree(cancel);
    XtAddCallback(button, XmNactivateCallback, cancel_pressed, this);
    dia_position_form(form_, -1, -1);
    XtManageChild(form_);
}
