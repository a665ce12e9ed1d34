/*
 * Builds the comment field and, for a file comment with a known history, a read-only view of that
 * history below it. The history text is fetched first, since it decides the width of both texts.
 * On confirm the typed text goes into a fresh comment that is posted as a value event; the value
 * passed in is read and not changed. A small link with two holders joins the confirm button to the
 * field, as either may be destroyed first.
 */
#include "basic_records_x/s_record_forms.h"

#include "s_value_events.h"

#include "basic_records/v_comment.h"
#include "basic_records/v_pattern.h"

#include "dbm/zor_value.h"
#include "file_io/his_history.h"
#include "frame_popups/mot_dialogs.h"
#include "runtime/fut.h"

#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>


namespace {
constexpr short plain_columns = 47;
constexpr short history_columns = 80;

// An empty result means that no history is shown. General comments and files without a previous
// file have none.
Zor_dynstring history_text(const Basic_comment& value, const Basic_comment_history& history)
{
    Zor_dynstring text;
    if (value.general || history.previous_file.is_empty())
        return text;
    // The history kept for the user record comes first; the save target is asked when there is no
    // record or that lookup fails. If both fail the text is cleared, so nothing of a failed
    // attempt is shown.
    if (history.user_record == nullptr || !glob_zor_history.get_old_history(history.user_record, text))
        if (history.save_target.is_empty() || !glob_zor_history.extract_history_string(history.save_target, text, 0))
            text = "";
    return text;
}

// A general comment uses its own label, or "Comment" if that is empty. A file comment names its
// target: with the default text and the base name part.dat the label reads "Comment for file
// history 'part.dat':".
Zor_dynstring label_text(const Basic_comment& value, const Basic_comment_history& history)
{
    if (value.general)
        return value.label.is_empty() ? Zor_dynstring("Comment") : value.label;
    Zor_dynstring text = basic_label_text(188, "Comment for file history");
    if (!history.save_target.is_empty()) {
        Zor_dynstring directory, base;
        // A target that cannot be split is shown whole.
        if (!fut_get_dirname_basename(history.save_target, &directory, &base))
            base = history.save_target;
        text += " '";
        text += base;
        text += "'";
    }
    text += ":";
    return text;
}

// The confirm button and the field may go at different times: each holds
// the link, and the button's callback finds the field only while it lives.
struct Field_link {
    Widget field = nullptr;
    int holders = 2;
};

void release(Field_link* link)
{
    // The count starts at 2 and drops once for the button and once for the field, so the second
    // destroy callback frees the link.
    if (--link->holders == 0)
        delete link;
}

void confirm_cb(Widget, XtPointer client, XtPointer)
{
    auto* link = static_cast<Field_link*>(client);
    if (link->field == nullptr)
        return;
    // A new comment is made at each activation, and basic_post_value takes it over. Only its text
    // is set here.
    auto* comment = new Basic_comment();
    char* text = XmTextGetString(link->field);
    comment->data = text != nullptr ? text : "";
    XtFree(text);
    basic_post_value(comment);
}

void field_gone_cb(Widget, XtPointer client, XtPointer)
{
    auto* link = static_cast<Field_link*>(client);
    // Cleared before the release, because the release may delete the link.
    link->field = nullptr;
    release(link);
}

void confirm_gone_cb(Widget, XtPointer client, XtPointer)
{
    release(static_cast<Field_link*>(client));
}
}  // namespace

Widget basic_comment_form(Basic_comment* value, Widget parent, Widget confirm, const Basic_comment_history& history)
{
    const Zor_dynstring shown = history_text(*value, history);
    // Without a history the field is 47 columns wide; with one, the field and the history both
    // take 80.
    const short columns = shown.is_empty() ? plain_columns : history_columns;
    Widget row_col = XtVaCreateManagedWidget("row_col", xmRowColumnWidgetClass, parent, nullptr);
    const Zor_dynstring label = label_text(*value, history);
    // No label string is given, so the gadget shows its widget name, which is why the label text
    // is passed as the name.
    XtVaCreateManagedWidget(label.content(), xmLabelGadgetClass, row_col, nullptr);
    Widget field = XtVaCreateManagedWidget(
        "comment_wg", xmTextWidgetClass, row_col, XmNvalue, value->data.content(), XmNeditMode, XmMULTI_LINE_EDIT,
        XmNscrollBarDisplayPolicy, XmAS_NEEDED, XmNscrollingPolicy, XmAUTOMATIC, XmNrows, 4, XmNcolumns, columns,
        XmNlosingFocusCallback, mot_text_losing_focus_callbacks, nullptr);
    if (!shown.is_empty()) {
        XtVaCreateManagedWidget(basic_label_text(189, "Current file history:"), xmLabelGadgetClass, row_col,
                                XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
        Widget scroll = XtVaCreateManagedWidget("scroll_w", xmScrolledWindowWidgetClass, row_col, nullptr);
        XtVaCreateManagedWidget("text_w", xmTextWidgetClass, scroll, XmNvalue, shown.content(), XmNrows, 15,
                                XmNcolumns, columns, XmNeditable, False, XmNeditMode, XmMULTI_LINE_EDIT, nullptr);
    }
    // Without a confirm button no link is made and the typed text is posted by nobody here.
    if (confirm != nullptr) {
        auto* link = new Field_link{field};
        XtAddCallback(confirm, XmNactivateCallback, confirm_cb, link);
        XtAddCallback(confirm, XmNdestroyCallback, confirm_gone_cb, link);
        XtAddCallback(field, XmNdestroyCallback, field_gone_cb, link);
    }
    if (!value->title.is_empty()) {
        XmString title = XmStringCreateLocalized(const_cast<char*>(value->title.content()));
        // The dialog title is a resource of the parent, so it takes effect when the parent is a
        // bulletin board or a form.
        XtVaSetValues(parent, XmNdialogTitle, title, nullptr);
        XmStringFree(title);
    }
    return row_col;
}
