// The error and warning boxes and the choice popup.

#include "for_state.h"

#include "forms/forms_events.h"
#include "frame/eve_messages.h"
#include "runtime/fau.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/MessageB.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/SeparatoG.h>

#include <cstdint>
#include <vector>

namespace {

// Runs error boxes, warning boxes and choices as calls that block in for_popup_and_wait until a
// button callback sets a local done flag or the wait ends otherwise. The two message boxes are
// built at first use and kept in the library state, while each choice builds its own form and
// destroys it before returning. A choice's answer travels through choice_result in that shared
// state: it is reset before the wait, written by the button callbacks and read after it. The
// position of an answered choice is kept there too, for the next one.
void set_flag(Widget, XtPointer flag, XtPointer) { *static_cast<unsigned char*>(flag) = 1; }

Widget message_box(int kind)
{
    For_library_state& s = for_state();
    // A reference to the slot, so the assignment below also stores the new box for later calls.
    // Every kind other than error would land on the warning box, so the caller filters the kinds
    // first.
    Widget& box = kind == for_kind_error ? s.error_box : s.warning_box;
    if (box != nullptr)
        return box;
    const char* name = kind == for_kind_error ? for_label(94, "Error") : for_label(93, "Warning");
    // Only a standalone program shows the kind in the title bar; otherwise the title is a blank.
    XmString title = XmStringCreateLocalized(const_cast<char*>(s.standalone ? name : " "));
    XmString cont = XmStringCreateLocalized(const_cast<char*>(for_label(91, "Continue")));
    Arg args[10];
    // The visual arguments come first and n continues after them, so the array must hold their
    // count plus the four set below.
    int n = for_shell_visual_args(s.parent, args);
    XtSetArg(args[n], XmNdialogTitle, title), ++n;
    XtSetArg(args[n], XmNcancelLabelString, cont), ++n;
    XtSetArg(args[n], XmNnoResize, True), ++n;
    // Keeps Motif from centring the box over its parent, which would override the position it is
    // given.
    XtSetArg(args[n], XmNdefaultPosition, False), ++n;
    box = kind == for_kind_error ? XmCreateErrorDialog(s.parent, const_cast<char*>(name), args, n)
                                 : XmCreateWarningDialog(s.parent, const_cast<char*>(name), args, n);
    XmStringFree(title);
    XmStringFree(cont);
    // With OK and Help gone, the Cancel button is the one left and carries the "Continue" label.
    // That is why for_message_box waits on the Cancel child.
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON));
    XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
    return box;
}

// Stores the answer 1-based, since 0 and -1 have meanings of their own, and notes where the dialog
// stood.
void choice_pressed(Widget button, XtPointer index, XtPointer)
{
    For_library_state& s = for_state();
    s.choice_result = static_cast<int>(reinterpret_cast<std::intptr_t>(index)) + 1;
    // The form is the button row's grandparent.
    Widget form = XtParent(XtParent(button));
    Position x = 0, y = 0;
    // The position is read from the shell around the form, as that is what the user moves.
    // XtVaGetValues writes through the pointers, so the variables must be of type Position.
    XtVaGetValues(XtParent(form), XmNx, &x, XmNy, &y, nullptr);
    s.choice_x = x;
    s.choice_y = y;
}

void choice_closed(Widget, XtPointer, XtPointer) { for_state().choice_result = 0; }

// Makes the message as well as the buttons, depending on the class passed in. The widget copies
// the compound string, so it is freed here.
Widget text_label(Widget parent, const char* name, const char* text, WidgetClass type)
{
    XmString label = XmStringCreateLtoR(const_cast<char*>(text), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    Widget widget = XtVaCreateManagedWidget(name, type, parent, XmNlabelString, label, nullptr);
    XmStringFree(label);
    return widget;
}

} // namespace

void for_message_box(int kind, const char* text, bool modal)
{
    // Status texts go to the dialog interface and return at once, without a box or a wait.
    if (kind == for_kind_status) {
        for_dialog().status_line(text);
        return;
    }
    // An unknown kind is ignored without a message.
    if (kind != for_kind_error && kind != for_kind_warning)
        return;
    Widget box = message_box(kind);
    XmString message = XmStringCreateLtoR(const_cast<char*>(text != nullptr ? text : ""),
                                          const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    XtVaSetValues(box, XmNmessageString, message, nullptr);
    XmStringFree(message);
    if (modal)
        XtVaSetValues(box, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);
    unsigned char done = 0;
    Widget cont = XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON);
    // The flag lives on this call's stack while the box is kept, so the callback has to be removed
    // again below, with the same routine and data, or a later press would write to a dead address.
    XtAddCallback(cont, XmNactivateCallback, set_flag, &done);
    // After a false return the form has already been hidden by the show routine, so only the
    // answered box is unmanaged here.
    if (for_popup_and_wait(box, &done, -1, -1))
        XtUnmanageChild(box);
    XtRemoveCallback(cont, XmNactivateCallback, set_flag, &done);
}

int for_choice_popup(const char* text, int x, int y, bool modal, bool horizontal, int default_button)
{
    For_library_state& s = for_state();
    const For_choice_text choice = for_parse_choice_text(text);
    Widget form = for_create_form(s.parent, for_label(89, " Choice "), false);
    for_set_close_action(form, choice_closed, nullptr);
    if (modal)
        XtVaSetValues(form, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);

    Widget message_rc = nullptr;
    // With a question pixmap the message starts to its right; without one it starts at the form's
    // left edge.
    if (s.question_pixmap != XmUNSPECIFIED_PIXMAP) {
        Widget pix = XtVaCreateManagedWidget("pix", xmLabelWidgetClass, form, XmNlabelType, XmPIXMAP, XmNlabelPixmap,
                                             s.question_pixmap, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 8,
                                             XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 8, nullptr);
        message_rc = XtVaCreateManagedWidget("rc", xmRowColumnWidgetClass, form, XmNtopAttachment, XmATTACH_FORM,
                                             XmNtopOffset, 8, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, pix,
                                             XmNleftOffset, 8, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8,
                                             nullptr);
    } else {
        message_rc = XtVaCreateManagedWidget("rc", xmRowColumnWidgetClass, form, XmNtopAttachment, XmATTACH_FORM,
                                             XmNtopOffset, 8, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 8,
                                             XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8, nullptr);
    }
    Widget label = text_label(message_rc, "label", choice.message.c_str(), xmLabelGadgetClass);
    XtVaSetValues(label, XmNalignment, XmALIGNMENT_CENTER, nullptr);
    Widget separator = XtVaCreateManagedWidget("sep", xmSeparatorGadgetClass, form, XmNtopAttachment,
                                               XmATTACH_WIDGET, XmNtopWidget, message_rc, XmNtopOffset, 8,
                                               XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                               nullptr);
    Widget buttons = XtVaCreateManagedWidget(
        "rc", xmRowColumnWidgetClass, form, XmNorientation, horizontal ? XmHORIZONTAL : XmVERTICAL,
        XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, separator, XmNtopOffset, 8, XmNleftAttachment,
        XmATTACH_FORM, XmNleftOffset, 8, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 8, XmNbottomAttachment,
        XmATTACH_FORM, XmNbottomOffset, 8, nullptr);
    std::vector<Widget> made;
    for (std::size_t i = 0; i < choice.labels.size(); ++i) {
        Widget button = text_label(buttons, choice.labels[i].c_str(), choice.labels[i].c_str(),
                                   xmPushButtonGadgetClass);
        // The index travels inside the pointer value itself, so there is no memory to keep or
        // free; choice_pressed turns it back into a number.
        XtAddCallback(button, XmNactivateCallback, choice_pressed, reinterpret_cast<XtPointer>(std::intptr_t(i)));
        made.push_back(button);
    }
    // The default button is counted from 0 and a negative number means none. For "[Yes][No]" a
    // default of 1 marks No, while pressing No answers 2. A number past the last label is reported
    // and the popup still appears, without a default button.
    if (default_button >= 0) {
        if (default_button < static_cast<int>(made.size()))
            XtVaSetValues(form, XmNdefaultButton, made[default_button], nullptr);
        else
            fau_severe_error("wrong number for default button");
    }

    // Clears the answer of an earlier popup, since the loop below takes -1 as not yet answered.
    s.choice_result = -1;
    // Each coordinate is replaced on its own, and a remembered 0 counts as none: with (120, 0)
    // remembered, -1, -1 becomes 120, -1.
    if (x == -1 && s.choice_x != 0)
        x = s.choice_x;
    if (y == -1 && s.choice_y != 0)
        y = s.choice_y;
    // A button or the close sets the result; the loop only needs to end.
    struct Done_on_result {
        static void set(Widget, XtPointer flag, XtPointer) { *static_cast<unsigned char*>(flag) = 1; }
    };
    unsigned char done = 0;
    // Each button now has two callbacks, choice_pressed for the answer and this one for the flag;
    // both have run by the time the wait looks at the flag again.
    for (Widget button : made)
        XtAddCallback(button, XmNactivateCallback, Done_on_result::set, &done);
    for_set_close_action(form, Done_on_result::set, &done);
    XtRealizeWidget(XtParent(form));
    // The return value is not needed, as choice_result tells whether the user answered.
    for_popup_and_wait(form, &done, x, y);
    // Without modal the -1 is returned to the caller at once; with it the form is shown again
    // until there is an answer.
    while (modal && s.choice_result == -1) {
        // Ended by one of the program's own messages or a text's end: a
        // modal choice drops it.
        XEvent event;
        // The event that ended the wait is still in the queue. It has to be taken out first, or
        // the next wait would end on it again.
        XtAppNextEvent(s.context, &event);
        for_store_cursor_position(&event);
        if (event.type == ClientMessage)
            eve_drop_message(event.xclient);
        for_popup_and_wait(form, &done, x, y);
    }
    const int result = s.choice_result;
    if (XtIsManaged(form))
        XtUnmanageChild(form);
    // Destroying the shell takes the form and its buttons along. They must not outlive this call,
    // because their callbacks hold the address of the local flag.
    frm_destroy_widget(XtParent(form));
    return result;
}

// Answers 0, 0 until a choice button has been pressed.
void for_get_remembered_choice_position(int* x, int* y)
{
    *x = for_state().choice_x;
    *y = for_state().choice_y;
}
