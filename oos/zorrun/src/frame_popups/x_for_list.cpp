// The list popup: one entry chosen from a scrolled list.

#include "for_state.h"

#include "forms/forms_events.h"
#include "runtime/fau.h"

#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PushB.h>

namespace {

// Shows a scrolled list with OK and Cancel and answers the zero-based index of the chosen entry,
// or -1. The callbacks write into a List_answer on the stack of for_list_popup: a selection
// records an index, and OK or Cancel sets the done flag that ends the wait. The form is taken down
// before the function returns, because its callbacks point to that record.
struct List_answer {
    int answer = -1;
    unsigned char done = 0;
};

void selected(Widget, XtPointer data, XtPointer call)
{
    // Motif counts list positions from 1, so the third entry arrives as 3 and is kept as 2.
    static_cast<List_answer*>(data)->answer = static_cast<XmListCallbackStruct*>(call)->item_position - 1;
}
void ok_pressed(Widget, XtPointer data, XtPointer) { static_cast<List_answer*>(data)->done = 1; }
void cancelled(Widget, XtPointer data, XtPointer)
{
    auto* a = static_cast<List_answer*>(data);
    // Discards an index already stored by a selection or by the default entry.
    a->answer = -1;
    a->done = 1;
}

void relabel(Widget button, const char* label)
{
    // No label given: the standard one from for_ok_cancel_button stays.
    if (label == nullptr || *label == '\0')
        return;
    XmString text = XmStringCreateLocalized(const_cast<char*>(label));
    XtVaSetValues(button, XmNlabelString, text, nullptr);
    XmStringFree(text);
}

} // namespace

int for_list_popup(const char* const* items, int count, int x, int y, bool modal, const char* title,
                   const char* ok_label, int default_entry, bool force_title, const char* cancel_label)
{
    if (count > c_max_list) {
        fau_error_log("too many items in list");
        return -1;
    }
    // A count of 0 is allowed, even with null items: the list is shown empty and the answer is -1.
    if (count < 0 || (count > 0 && items == nullptr))
        return -1;
    Widget form = for_create_form(for_state().parent, title, force_title);
    // Motif accepts a new dialog style only while the form is unmanaged.
    if (modal)
        XtVaSetValues(form, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);
    Arg args[8];
    int n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 10), ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT), ++n;
    // No auto-drag drop sites: Motif keeps their records after the popup
    // has gone.
    XtSetArg(args[n], XmNautoDragModel, XmAUTO_DRAG_DISABLED), ++n;
    Widget list = XmCreateScrolledList(form, const_cast<char*>("scrollist"), args, n);
    // The list's parent is the scrolled window that Motif put around it; that is the form's child
    // and takes the attachments.
    XtVaSetValues(XtParent(list), XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, XmNleftAttachment,
                  XmATTACH_FORM, XmNleftOffset, 4, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4, nullptr);
    for (int i = 0; i < count; ++i) {
        XmString item = XmStringCreateLtoR(const_cast<char*>(items[i] != nullptr ? items[i] : ""),
                                           const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
        // Position 0 appends, which keeps the list in the order of items.
        XmListAddItemUnselected(list, item, 0);
        XmStringFree(item);
    }
    XtManageChild(list);

    List_answer answer;
    if (default_entry >= 0 && default_entry < count) {
        // False selects without running callbacks, so the answer is set by hand.
        XmListSelectPos(list, default_entry + 1, False);
        answer.answer = default_entry;
    }
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(form, XtParent(list), &separator, &ok, &cancel);
    relabel(ok, ok_label);
    relabel(cancel, cancel_label);
    XtAddCallback(list, XmNsingleSelectionCallback, selected, &answer);
    XtAddCallback(list, XmNdefaultActionCallback, selected, &answer);
    XtAddCallback(ok, XmNactivateCallback, ok_pressed, &answer);
    XtAddCallback(cancel, XmNactivateCallback, cancelled, &answer);
    for_set_close_action(form, cancelled, &answer);
    for_popup_and_wait(form, &answer.done, x, y);
    frm_destroy_widget(XtParent(form));
    return answer.answer;
}
