/*
 * Lets the user pick a directory by typing a path or by walking through a filtered list of
 * subdirectories. The callbacks share one heap state, which holds a working copy of the value; the
 * path in that copy decides what the list shows. A selection, an applied path or the clear button
 * changes the copy and then refreshes field and list, while a new filter refreshes the list alone.
 * OK takes the text of the field and hands the copy to the value event. The state goes with the
 * dialog widget, along with a copy that was never handed over.
 */
#include "basic_records_x/s_record_forms.h"

#include "s_value_events.h"

#include "basic_records/v_dir_name.h"
#include "basic_records/v_pattern.h"

#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/List.h>
#include <Xm/PushBG.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <dirent.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The browser's state, made with the dialog and deleted when its widget
// goes.
struct dir_name_dialog {
    Widget dialog = nullptr;
    Basic_dir_name* value = nullptr;  // owned until handed to the value event
    Widget dir_field = nullptr;
    Widget list = nullptr;
    Widget filter_field = nullptr;
    // The pixel width of a label showing "H", used as the unit for the widths of the list and the
    // filter field.
    Dimension char_width = 0;
    // What an entry name must match to be listed; it is never empty, since filter_cb turns an
    // empty text into "*".
    Zor_dynstring filter{"*"};

    // After OK the pointer is null and this deletes nothing; after a cancel it frees the working
    // copy.
    ~dir_name_dialog() { delete value; }
};

// Adds a slash only where one is missing: "/usr" and "lib" give "/usr/lib", "/" and "usr" give
// "/usr".
std::string joined(const Zor_dynstring& directory, const char* name)
{
    std::string path = directory.content();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + name;
}

// The subdirectories of the working directory that match the filter, in
// the order the directory yields them ("." left out, ".." kept).
std::vector<std::string> subdirectories(const dir_name_dialog& d)
{
    std::vector<std::string> names;
    Zor_dynstring directory;
    // The extended path is used for reading alone; the value keeps the path in the form in which
    // it was entered.
    fut_extend_filename(d.value->data, &directory);
    DIR* dir = opendir(directory.is_empty() ? "." : directory.content());
    // A directory that cannot be opened gives an empty list and no message.
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The test needs the joined path, as a bare entry name would be looked up in the process's
        // working directory. The filter applies to ".." too, so a filter that does not match it
        // hides the way up.
        if (name == "." || !fut_is_directory(joined(directory, name.c_str()).c_str()) ||
            !fut_match(name.c_str(), d.filter))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

void fill_list(dir_name_dialog& d)
{
    // Unmanaged while it is filled, so that the dialog is not laid out again for each added row.
    XtUnmanageChild(d.list);
    XmListDeleteAllItems(d.list);
    for (const std::string& name : subdirectories(d)) {
        XmString item = XmStringCreateLocalized(const_cast<char*>(name.c_str()));
        // Position 0 appends at the end. The rows thus keep the order of subdirectories(), on
        // which select_cb relies.
        XmListAddItemUnselected(d.list, item, 0);
        XmStringFree(item);
    }
    XtManageChild(d.list);
}

void show_directory(dir_name_dialog& d)
{
    XmTextSetString(d.dir_field, const_cast<char*>(d.value->data.content()));
    fill_list(d);
}

// "..": up one directory, never above "/"; "." stands for the current
// working directory.
void go_up(Zor_dynstring& directory)
{
    std::string path = directory.content();
    // A relative name without a slash has no parent to cut back to and stays as it is; "." is
    // first replaced by the absolute working directory.
    if (path.find('/') == std::string::npos) {
        if (path != ".")
            return;
        char cwd[1025] = {};
        // If the working directory cannot be read, the path stays unchanged.
        if (getcwd(cwd, 1024) == nullptr)
            return;
        path = cwd;
    }
    const std::size_t last = path.rfind('/');
    // "/usr/lib" becomes "/usr". In "/usr" the last slash is at 0, where cutting would leave
    // nothing, so the result is "/"; "/" itself stays "/".
    path = last == 0 ? std::string("/") : path.substr(0, last);
    directory = path.c_str();
}

void select_cb(Widget, XtPointer client, XtPointer call)
{
    auto& d = *static_cast<dir_name_dialog*>(client);
    const int position = static_cast<XmListCallbackStruct*>(call)->item_position;
    // The list stores no paths: the directory is read again and the row number picks the name.
    // This must use the same filter and order as fill_list.
    const std::vector<std::string> names = subdirectories(d);
    if (position < 1 || position > static_cast<int>(names.size()))
        return;
    // Motif counts rows from 1, so row 3 is names[2].
    const std::string& name = names[static_cast<std::size_t>(position - 1)];
    if (name == "..")
        go_up(d.value->data);
    else
        d.value->data = joined(d.value->data, name.c_str()).c_str();
    show_directory(d);
}

// Runs on Return in the directory field. The typed path is checked in its normalised and extended
// form, but that form is not necessarily what is stored.
void apply_typed_cb(Widget, XtPointer client, XtPointer)
{
    auto& d = *static_cast<dir_name_dialog*>(client);
    char* typed = XmTextGetString(d.dir_field);
    const Zor_dynstring text = typed != nullptr ? typed : "";
    XtFree(typed);
    Zor_dynstring normalised;
    fut_normalize_dirname(text, &normalised, true);
    Zor_dynstring extended;
    fut_extend_filename(normalised, &extended);
    if (normalised.is_empty() || !fut_is_directory(extended)) {
        mes_report_error(basic_application(), 47, MES_WARNING, "Directory doesn't exist");
        // The copy and the list stay on the last good directory, and the typed text stays in the
        // field for correction.
        return;
    }
    // The normalised form is stored if the value asks for it, except for a text that starts with
    // '#', which is kept as typed.
    Zor_dynstring directory = d.value->normalise && text.content()[0] != '#' ? normalised : text;
    std::string path = directory.content();
    // One trailing slash is dropped, so "/usr/" is stored as "/usr"; the length test keeps the
    // root "/".
    if (path.size() >= 2 && path.back() == '/')
        path.pop_back();
    d.value->data = path.c_str();
    show_directory(d);
}

void clear_cb(Widget, XtPointer client, XtPointer)
{
    auto& d = *static_cast<dir_name_dialog*>(client);
    // The path is emptied directly, without the existence check that a typed path goes through.
    d.value->data = "";
    show_directory(d);
}

void filter_cb(Widget, XtPointer client, XtPointer)
{
    auto& d = *static_cast<dir_name_dialog*>(client);
    char* text = XmTextGetString(d.filter_field);
    d.filter = text != nullptr && text[0] != 0 ? text : "*";
    XtFree(text);
    // The list alone is refilled, so a path typed but not yet applied stays in the field.
    fill_list(d);
}

void ok_cb(Widget, XtPointer client, XtPointer)
{
    auto& d = *static_cast<dir_name_dialog*>(client);
    // Once the value is handed over, a second OK does nothing.
    if (d.value == nullptr)
        return;
    char* text = XmTextGetString(d.dir_field);
    // The field is read here as well, so a text that was typed without Return counts. It is taken
    // as it stands, without the check and normalising of apply_typed_cb.
    d.value->data = text != nullptr ? text : "";
    XtFree(text);
    Basic_dir_name* handed = d.value;
    // Cleared before posting, because the event now owns the value and the destructor must not
    // delete it again.
    d.value = nullptr;
    basic_post_value(handed);
}

void destroy_cb(Widget, XtPointer client, XtPointer)
{
    delete static_cast<dir_name_dialog*>(client);
}

// The name doubles as the visible text, since a label gadget without a label string shows its
// name.
Widget label(const char* name, Widget parent, Arg* args, Cardinal count)
{
    return XtCreateManagedWidget(name, xmLabelGadgetClass, parent, args, count);
}

} // namespace

void basic_dir_name_form(Basic_dir_name* value, Widget dialog)
{
    auto* d = new dir_name_dialog;
    d->dialog = dialog;
    d->value = new Basic_dir_name();
    // The dialog works on this copy, so a cancel leaves the caller's value as it was.
    d->value->COPY(value, 0);
    XtAddCallback(dialog, XmNdestroyCallback, destroy_cb, d);

    // A throwaway gadget, made to measure the width and destroyed at once.
    Widget h = XtVaCreateWidget("H", xmLabelGadgetClass, dialog, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    XtVaGetValues(h, XmNwidth, &d->char_width, nullptr);
    XtDestroyWidget(h);
    // With the substitute of 8 pixels the list gets 50 * 8 = 400 pixels.
    if (d->char_width == 0)
        d->char_width = 8;

    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM), ++n;
    XtSetArg(args[n], XmNtopOffset, 5), ++n;
    XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM), ++n;
    Widget dir_label = label(basic_label_text(103, "Directory name"), dialog, args, n);
    d->dir_field = XtVaCreateManagedWidget(
        "dir_name", xmTextWidgetClass, dialog, XmNvalue, d->value->data.content(), XmNtopAttachment, XmATTACH_WIDGET,
        XmNtopWidget, dir_label, XmNtopOffset, 2, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 5,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 100, XmNlosingFocusCallback,
        mot_text_losing_focus_callbacks, nullptr);
    XtAddCallback(d->dir_field, XmNactivateCallback, apply_typed_cb, d);
    Dimension field_height = 0;
    XtVaGetValues(d->dir_field, XmNheight, &field_height, nullptr);
    Widget clear = XtVaCreateManagedWidget(
        basic_label_text(209, "clear"), xmPushButtonGadgetClass, dialog, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET,
        XmNtopWidget, d->dir_field, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, d->dir_field, XmNleftOffset, 5,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, XmNheight,
        field_height > 3 ? static_cast<Dimension>(field_height - 3) : field_height, nullptr);
    XtAddCallback(clear, XmNactivateCallback, clear_cb, d);

    Widget cont = XtVaCreateManagedWidget("cont_form", xmFormWidgetClass, dialog, XmNtopAttachment, XmATTACH_WIDGET,
                                          XmNtopWidget, d->dir_field, XmNtopOffset, 10, XmNleftAttachment,
                                          XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, nullptr);
    Widget col = XtVaCreateManagedWidget("col", xmFormWidgetClass, cont, XmNtopAttachment, XmATTACH_FORM,
                                         XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                         XmNleftOffset, 6, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 6,
                                         nullptr);
    n = 0;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM), ++n;
    XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM), ++n;
    Widget list_label = label(basic_label_text(107, "Directories"), col, args, n);
    n = 0;
    XtSetArg(args[n], XmNlistSizePolicy, XmRESIZE_IF_POSSIBLE), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, 8), ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC), ++n;
    XtSetArg(args[n], XmNlistMarginHeight, 3), ++n;
    XtSetArg(args[n], XmNlistMarginWidth, 4), ++n;
    XtSetArg(args[n], XmNlistSpacing, 4), ++n;
    XtSetArg(args[n], XmNwidth, static_cast<Dimension>(50 * d->char_width)), ++n;
    // Taken by the scrolled window, which fixes it when it is made.
    XtSetArg(args[n], XmNvisualPolicy, XmCONSTANT), ++n;
    d->list = XmCreateScrolledList(col, const_cast<char*>("list"), args, n);
    // XmCreateScrolledList returns the list, but the child of the form is the scrolled window
    // around it, so the attachments belong on the list's parent.
    XtVaSetValues(XtParent(d->list), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, list_label, XmNtopOffset, 5,
                  XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNsensitive, True, nullptr);
    XtAddCallback(d->list, XmNsingleSelectionCallback, select_cb, d);
    XtManageChild(d->list);
    n = 0;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_WIDGET), ++n;
    XtSetArg(args[n], XmNtopWidget, XtParent(d->list)), ++n;
    XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM), ++n;
    Widget filter_label = label(basic_label_text(108, "Directory filter"), col, args, n);
    d->filter_field = XtVaCreateManagedWidget(
        "filter", xmTextWidgetClass, col, XmNvalue, d->filter.content(), XmNwidth,
        static_cast<Dimension>(50 * d->char_width), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, filter_label,
        XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
        XmNlosingFocusCallback, mot_text_losing_focus_callbacks, nullptr);
    XtAddCallback(d->filter_field, XmNactivateCallback, filter_cb, d);

    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(dialog, cont, &separator, &ok, &cancel);
    XtAddCallback(ok, XmNactivateCallback, ok_cb, d);
    XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    // Return in a text field would also press the dialog's default button; without one it just
    // runs the field's own callback, and the dialog stays open. This comes after the buttons are
    // made.
    XtVaSetValues(dialog, XmNdefaultButton, nullptr, nullptr);
    fill_list(*d);
}
