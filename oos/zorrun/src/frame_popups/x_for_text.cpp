// The text popups: one or two labelled entries, and the multi-line editor.

#include "for_state.h"

#include "forms/forms_events.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/SeparatoG.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// Runs the text popups: an editor for a whole text and a form with one or two entries. Both keep a
// Text_answer on the stack, give its address to their callbacks and wait on its done flag. OK
// copies the texts out of the widgets and sets both accepted and done, while Cancel and the close
// action set done alone, so accepted tells them apart. The input functions form a chain: the
// buffer version converts to strings, and the any-length version passes INT_MAX on to
// for_text_input.
struct Text_answer {
    unsigned char done = 0;
    bool accepted = false;
    Widget field1 = nullptr;
    Widget field2 = nullptr;
    std::string text1, text2;
};

std::string field_text(Widget field)
{
    // The entries are text fields and the editor is a full text widget, each with its own getter.
    // Either returns a new string, which has to be freed once copied.
    char* text = XmIsTextField(field) ? XmTextFieldGetString(field) : XmTextGetString(field);
    std::string copy = text != nullptr ? text : "";
    XtFree(text);
    return copy;
}

void accept(Widget, XtPointer data, XtPointer)
{
    auto* a = static_cast<Text_answer*>(data);
    // Read while the widgets still exist; the popups use these copies after the wait.
    a->text1 = field_text(a->field1);
    if (a->field2 != nullptr)
        a->text2 = field_text(a->field2);
    a->accepted = true;
    a->done = 1;
}
void reject(Widget, XtPointer data, XtPointer) { static_cast<Text_answer*>(data)->done = 1; }

// No label is set, so Motif shows the widget's name: the blanks in "   ok   " are part of what the
// user sees.
Widget push_button(Widget form, const char* name, Widget above, int offset, int left, int right)
{
    return XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, form, XmNtopAttachment, XmATTACH_WIDGET,
                                   XmNtopWidget, above, XmNtopOffset, offset, XmNleftAttachment, XmATTACH_POSITION,
                                   XmNleftPosition, left, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition,
                                   right, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
}

} // namespace

// A non-null *text must come from Xt's allocator, because an accepted edit frees it with XtFree
// and puts a new string in its place. On false it is left as it was. With a null text the editor
// starts empty and the edit is dropped.
bool for_edit_text(char** text)
{
    Widget form = for_create_named_form(for_state().parent, "editor", "editor", false);
    XtVaSetValues(form, XmNfractionBase, 100, nullptr);
    // Return inside the form's text children makes a line break.
    XtVaSetValues(form, XmNtextTranslations, XtParseTranslationTable("<Key>Return: newline()"), nullptr);
    Text_answer answer;
    // A multi-line text: the edited text may hold line breaks.
    answer.field1 = XtVaCreateManagedWidget("te", xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT,
                                            XmNcolumns, 80, XmNrows, 4, XmNblinkRate, 0, XmNtopAttachment,
                                            XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                                            XmATTACH_FORM, nullptr);
    if (text != nullptr && *text != nullptr)
        XmTextSetString(answer.field1, *text);
    Widget separator = XtVaCreateManagedWidget("sep", xmSeparatorGadgetClass, form, XmNtopAttachment,
                                               XmATTACH_WIDGET, XmNtopWidget, answer.field1, XmNleftAttachment,
                                               XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget ok = push_button(form, "   ok   ", separator, 4, 4, 48);
    Widget cancel = push_button(form, " cancel ", separator, 5, 52, 96);
    XtAddCallback(ok, XmNactivateCallback, accept, &answer);
    XtAddCallback(cancel, XmNactivateCallback, reject, &answer);
    for_set_close_action(form, reject, &answer);
    const bool normal = for_popup_and_wait(form, &answer.done, -1, -1);
    // Cancel also ends the wait through the flag, so a normal end alone does not mean OK.
    const bool accepted = normal && answer.accepted;
    if (accepted && text != nullptr) {
        XtFree(*text);
        *text = XtNewString(answer.text1.c_str());
    }
    frm_destroy_widget(XtParent(form));
    return accepted;
}

// label2 decides whether there is a second entry. If it is given while text2 is null, the entry is
// shown but its text is not passed back. On false both texts keep their old values.
bool for_text_input(int x, int y, const char* label1, int max_length1, Zor_dynstring& text1, const char* label2,
                    int max_length2, Zor_dynstring* text2)
{
    Widget form = for_create_named_form(for_state().parent, "text", "text", false);
    Text_answer answer;
    answer.field1 = for_label_and_text_field(form, label1, nullptr, max_length1, text1.content());
    Widget last = answer.field1;
    if (label2 != nullptr) {
        answer.field2 = for_label_and_text_field(form, label2, answer.field1, max_length2,
                                                 text2 != nullptr ? text2->content() : nullptr);
        last = answer.field2;
    }
    // The row goes under the lowest entry, which is the second one if there is one.
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(form, last, &separator, &ok, &cancel);
    XtAddCallback(ok, XmNactivateCallback, accept, &answer);
    XtAddCallback(cancel, XmNactivateCallback, reject, &answer);
    // Return in an entry means OK.
    XtAddCallback(answer.field1, XmNactivateCallback, accept, &answer);
    if (answer.field2 != nullptr)
        XtAddCallback(answer.field2, XmNactivateCallback, accept, &answer);
    for_set_close_action(form, reject, &answer);
    for_set_focus_when_exposed(answer.field1);
    for_popup_and_wait(form, &answer.done, x, y);
    frm_destroy_widget(XtParent(form));
    if (!answer.accepted)
        return false;
    text1 = answer.text1.c_str();
    if (answer.field2 != nullptr && text2 != nullptr)
        *text2 = answer.text2.c_str();
    return true;
}

bool for_text_input_any_length(int x, int y, const char* label1, Zor_dynstring& text1, const char* label2,
                               Zor_dynstring* text2)
{
    return for_text_input(x, y, label1, INT_MAX, text1, label2, INT_MAX, text2);
}

// False means either that the input was not accepted, with both buffers untouched, or that
// for_copy_entry reported failure for one of them.
bool for_text_input_buffers(int x, int y, const char* label1, int size1, char* buffer1, const char* label2,
                            int size2, char* buffer2)
{
    Zor_dynstring text1(buffer1 != nullptr ? buffer1 : "");
    Zor_dynstring text2(label2 != nullptr && buffer2 != nullptr ? buffer2 : "");
    const bool two = label2 != nullptr;
    if (!for_text_input_any_length(x, y, label1, text1, label2, two ? &text2 : nullptr))
        return false;
    const bool first = for_copy_entry(text1.content(), buffer1, size1);
    // Worked out apart from the first result, so the second buffer is filled even if the first
    // copy failed. Without a second label it counts as done.
    const bool second = !two || for_copy_entry(text2.content(), buffer2, size2);
    return first && second;
}
