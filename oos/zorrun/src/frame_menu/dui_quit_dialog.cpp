// The quit dialog on the screen: the built-in that shows it, one row group
// per element, the toggles, the file choice and Cancel.
#include "dui_quit_internal.h"

#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"

#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_value.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "forms/forms_events.h"
#include "kex/kex_error.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/ScrolledW.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shows the quit dialog and answers its toggles, file choice and Cancel. kex_quit_application
// collects the elements and goes straight to dui_quit_stop when there are none; otherwise
// show_dialog builds the rows and gives each callback the same traverse_data_rec. shown_dialog
// points to the record on the screen. dui_quit_renewed replaces that record when its list is out
// of date, and dui_quit_take_down ends widgets, rows and record together, so a data pointer must
// not be used after either has done so.
traverse_data_rec* shown_dialog = nullptr;
// Both stay -1 until pressed_cancel stores where the dialog stood; the next kex_quit_application
// opens it there.
int16_t stat_ok_cancel_exit_pos_x = -1;
int16_t stat_ok_cancel_exit_pos_y = -1;
// An owned copy of the last file choice confirmed with OK. pressed_edit fills new choices from it,
// and pressed_cancel deletes it.
Zor_value* last_symbolic_name = nullptr;

const char* label_text(int number, const char* text) { return mes_get_catalog_text(nullptr, number, MES_LABEL, text); }

bool is_layer(const save_info_rec* element) { return element->kind == Quit_element_kind::external_layer; }

Widget label(Widget parent, const char* name, const char* text)
{
    // The widget copies the label string, so this one is freed right after the creation.
    XmString string = XmStringCreateLocalized(const_cast<char*>(text));
    Widget w = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelString, string, nullptr);
    XmStringFree(string);
    return w;
}

// Sets the top edge only and leaves the left edge to the caller. The three toggles of a row all
// hang below the same name label, which puts them on one line.
Widget toggle(Widget parent, const char* text, Widget below, bool set)
{
    XmString string = XmStringCreateLocalized(const_cast<char*>(text));
    Widget w = XtVaCreateManagedWidget(text, xmToggleButtonWidgetClass, parent, XmNlabelString, string, XmNset,
                                       set ? True : False, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, below,
                                       nullptr);
    XmStringFree(string);
    return w;
}

const char* heading_of(Quit_element_kind kind)
{
    switch (kind) {
    case Quit_element_kind::model: return label_text(139, "Reserved models");
    case Quit_element_kind::external_layer: return label_text(140, "Reserved external layers");
    case Quit_element_kind::uda: return label_text(142, "Reserved UDA's");
    case Quit_element_kind::udot: return label_text(141, "Reserved UDOT's");
    }
    // Reached only by a value outside the four kinds; the heading is then empty, not null.
    return "";
}

// Builds one element's widgets from top to bottom. data->prev_wg is the lowest widget so far: each
// part hangs below it and then takes its place, which is how the next element finds where to
// start.
void save_element_create_area(save_info_rec* element, traverse_data_rec* data)
{
    Widget form = data->form;
    // A heading opens each run of one kind. The collected list is grouped by kind, so two models
    // followed by one UDA give two headings. The first element has no predecessor and so gets one,
    // which means prev_wg is set before the name label below uses it.
    if (element->prev == nullptr || element->prev->kind != element->kind) {
        Widget heading = label(form, "label", heading_of(element->kind));
        if (data->prev_wg == nullptr)
            XtVaSetValues(heading, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 10, nullptr);
        else
            XtVaSetValues(heading, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, data->prev_wg, XmNtopOffset, 20,
                          nullptr);
        XtVaSetValues(heading, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 10, nullptr);
        data->prev_wg = heading;
    }
    Widget name = label(form, "label", dui_quit_element_name(element));
    XtVaSetValues(name, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, data->prev_wg, XmNtopOffset, 14,
                  XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 30, nullptr);

    // With a file name already in the basket there is nothing to choose, and the "->" button and
    // the name field are left out further down.
    const bool has_file = element->basket_to_save != nullptr && !element->basket_to_save->file_name.is_empty();
    const bool unevaluated = frame_quit().save_unevaluated();
    element->save_wg = toggle(form, label_text(154, "save"), name, true);
    XtVaSetValues(element->save_wg, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 46, nullptr);
    data->prev_wg = element->save_wg;

    // An element with a file starts as it was last saved; one without starts evaluated unless
    // save_unevaluated forbids it. A layer starts unset in either case.
    const bool eval_set = has_file ? element->basket_to_save->saved_evaluated != 0 : !unevaluated;
    element->eval_wg = toggle(form, label_text(155, "eval"), name, !is_layer(element) && eval_set);
    XtVaSetValues(element->eval_wg, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, element->save_wg,
                  XmNleftOffset, 20, nullptr);
    if (is_layer(element) || unevaluated)
        XtSetSensitive(element->eval_wg, False);

    element->keep_write_access_wg = toggle(form, label_text(156, "keep write access"), name, false);
    XtVaSetValues(element->keep_write_access_wg, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, element->eval_wg,
                  XmNleftOffset, 20, nullptr);
    // The toggle's own name is fixed; its label is the catalogue's.
    for (Widget w : {element->save_wg, element->eval_wg, element->keep_write_access_wg})
        XtAddCallback(w, XmNvalueChangedCallback, toggled_on_off, data);

    // Definitions are collected only when their basket has a file name, so in practice this part
    // is for models not yet tied to a file.
    if (!has_file && !is_layer(element)) {
        XmString arrow = XmStringCreateLocalized(const_cast<char*>("->"));
        element->edit_button_wg = XtVaCreateManagedWidget(
            "->", xmPushButtonWidgetClass, form, XmNlabelString, arrow, XmNtopAttachment, XmATTACH_WIDGET,
            XmNtopWidget, element->keep_write_access_wg, XmNtopOffset, 3, nullptr);
        XmStringFree(arrow);
        // The button's right edge lines up with the last toggle in the interactive program and
        // with the form's edge in the other one.
        if (win_startup.interactive)
            XtVaSetValues(element->edit_button_wg, XmNrightAttachment, XmATTACH_OPPOSITE_WIDGET, XmNrightWidget,
                          element->keep_write_access_wg, nullptr);
        else
            XtVaSetValues(element->edit_button_wg, XmNrightAttachment, XmATTACH_FORM, nullptr);
        XtAddCallback(element->edit_button_wg, XmNactivateCallback, pressed_edit, data);
        // Not editable: the text changes through show_symbolic_name, so it matches the value in
        // element->symb_name. The field stretches from the left margin to the button, which
        // therefore has to exist first.
        element->symb_name_wg = XtVaCreateManagedWidget(
            "symb_name", xmTextFieldWidgetClass, form, XmNeditable, False, XmNcursorPositionVisible, False,
            XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, element->save_wg, XmNleftAttachment, XmATTACH_FORM,
            XmNleftOffset, 46, XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, element->edit_button_wg, nullptr);
        data->prev_wg = element->symb_name_wg;
    }
}

void close_cb(Widget widget, XtPointer data, XtPointer call) { pressed_cancel(widget, data, call); }

// Expects a list that is not empty, because the closing label hangs below the prev_wg that the
// rows leave behind. Both callers check this before they call.
void show_dialog(traverse_data_rec* data, int16_t x, int16_t y)
{
    Widget dialog = for_create_form(glob_app_shell, "Exit", false);
    data->dialog = dialog;
    const bool interactive = win_startup.interactive != 0;
    // The rows scroll in both programs: a long list must stay reachable
    // under its height limit. The interactive program's is 430 pixels wide.
    Widget scrolled = XtVaCreateWidget("", xmScrolledWindowWidgetClass, dialog, XmNscrollingPolicy, XmAUTOMATIC,
                                       XmNscrolledWindowMarginWidth, 0, XmNscrolledWindowMarginHeight, 0,
                                       XmNshadowThickness, 0, XmNspacing, 0, XmNborderWidth, 0,
                                       // No auto-drag drop sites: Motif keeps their records after the
                                       // dialog has gone.
                                       XmNautoDragModel, XmAUTO_DRAG_DISABLED, nullptr);
    if (interactive)
        XtVaSetValues(scrolled, XmNwidth, 430, nullptr);
    XtVaSetValues(scrolled, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                  XmATTACH_FORM, nullptr);
    data->scrol_list = scrolled;
    data->form = XtVaCreateManagedWidget("", xmFormWidgetClass, scrolled, XmNmarginWidth, 0, XmNmarginHeight, 0,
                                  XmNborderWidth, 0, XmNhorizontalSpacing, 0, XmNverticalSpacing, 0, nullptr);
    for (save_info_rec* element = data->save_list; element != nullptr; element = element->next)
        save_element_create_area(element, data);
    // A blank line that keeps some room below the last row.
    Widget bottom = label(data->form, "label", " ");
    XtVaSetValues(bottom, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, data->prev_wg, XmNleftAttachment,
                  XmATTACH_FORM, nullptr);

    Widget separator = nullptr, ok = nullptr, cancel = nullptr, exit = nullptr;
    for_ok_cancel_exit_button(dialog, scrolled, &separator, &ok, &cancel, &exit);
    XtAddCallback(ok, XmNactivateCallback, pressed_ok, data);
    XtAddCallback(cancel, XmNactivateCallback, pressed_cancel, data);
    XtAddCallback(exit, XmNactivateCallback, pressed_exit, data);
    for_set_close_action(dialog, close_cb, data);

    dia_position_form(dialog, x, y);
    // The shell is realized while dialog and scrolled view are still unmanaged, so the size can be
    // asked for and set around the moment they appear.
    XtRealizeWidget(XtParent(dialog));
    // The size the rows' form asks for with all its rows laid out.
    XtWidgetGeometry rows{};
    XtQueryGeometry(data->form, nullptr, &rows);
    // Rows 300 wide and 900 high give a view of 345 by 400 that scrolls; rows 250 high are shown
    // at 250. The interactive program keeps its fixed width and takes only the height from here.
    const Dimension width = rows.width, height = rows.height;
    const auto shown_height = static_cast<Dimension>(std::min<int>(height, 400));
    XtManageChild(scrolled);
    XtManageChild(dialog);
    // Sized in place: the dialog's form lays the view out when it comes.
    if (interactive)
        XtVaSetValues(scrolled, XmNheight, shown_height, nullptr);
    else
        XtVaSetValues(scrolled, XmNwidth, static_cast<Dimension>(width + 45), XmNheight, shown_height, nullptr);
}

// The element must have both a value and a name field; rows without the "->" button have no field,
// so callers check or come from that button.
void show_symbolic_name(save_info_rec* element)
{
    Zor_dynstring text;
    loc_symb_name_to_string(element->symb_name, &text, element->blob_type);
    XmTextFieldSetString(element->symb_name_wg, const_cast<char*>(text.content()));
}

// What a row was set to, carried into the renewed dialog.
struct Row_state {
    save_info_rec* element;  // the old row (its widgets go with the old dialog)
    bool save, eval, keep, done;
};

} // namespace

// True means that data has been deleted, whether or not a new dialog took its place, and the
// caller must return without touching it. False means that data was null or its list still holds.
bool dui_quit_renewed(traverse_data_rec* data)
{
    if (data == nullptr || dui_quit_list_is_current(data->save_list))
        return false;
    Position x = 0, y = 0;
    XtVaGetValues(XtParent(data->dialog), XmNx, &x, XmNy, &y, nullptr);
    // The old rows outlive their widgets until their settings are carried.
    save_info_rec* old_list = data->save_list;
    // With the list detached, dui_quit_take_down frees no rows. They now belong to this function,
    // which frees old_list on both ways out.
    data->save_list = nullptr;
    std::vector<Row_state> rows;
    // Read before the widgets are destroyed. A row counts as done when its "save" toggle is
    // insensitive. XtIsSensitive also answers false below an insensitive parent, so the dialog
    // itself must be sensitive here, or each row would be taken for done.
    for (save_info_rec* element = old_list; element != nullptr; element = element->next)
        rows.push_back({element, dui_quit_toggle_set(element->save_wg), dui_quit_toggle_set(element->eval_wg),
                        dui_quit_toggle_set(element->keep_write_access_wg), !XtIsSensitive(element->save_wg)});
    dui_quit_take_down(data);

    auto* renewed = new traverse_data_rec;
    renewed->save_list = dui_quit_collect_elements();
    // Nothing is held any more, so there is no new dialog to show and quitting goes on.
    if (renewed->save_list == nullptr) {
        dui_quit_free_list(old_list);
        dui_quit_stop(renewed);
        return true;
    }
    shown_dialog = renewed;
    show_dialog(renewed, static_cast<int16_t>(x), static_cast<int16_t>(y));
    for (save_info_rec* element = renewed->save_list; element != nullptr; element = element->next) {
        // Elements without an old row are new since the last dialog and keep the settings they
        // were created with.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Row_state& r) { return dui_quit_same_element(r.element, element); });
        if (row == rows.end())
            continue;
        // Notified, so that the row's other buttons follow "save".
        XmToggleButtonSetState(element->save_wg, row->save ? True : False, True);
        // Set without notification and after "save", whose callback changes only the sensitivity
        // of this toggle and not its state.
        XmToggleButtonSetState(element->eval_wg, row->eval ? True : False, False);
        XmToggleButtonSetState(element->keep_write_access_wg, row->keep ? True : False, False);
        if (row->done)
            dui_quit_disable_row(element);
        // The chosen file moves to the new row. Clearing the old pointer keeps dui_quit_free_list
        // from deleting a value that the new row now owns.
        if (row->element->symb_name != nullptr && element->symb_name_wg != nullptr) {
            element->symb_name = row->element->symb_name;
            row->element->symb_name = nullptr;
            show_symbolic_name(element);
        }
    }
    dui_quit_free_list(old_list);
    return true;
}

traverse_data_rec* dui_quit_dialog_data() { return shown_dialog; }

void dui_quit_remembered_position(int16_t* x, int16_t* y)
{
    *x = stat_ok_cancel_exit_pos_x;
    *y = stat_ok_cancel_exit_pos_y;
}

// The value stays owned here and is gone after pressed_cancel, so a caller should not keep the
// pointer.
Zor_value* dui_quit_last_symbolic_name() { return last_symbolic_name; }

bool dui_quit_toggle_set(Widget toggle) { return toggle != nullptr && XmToggleButtonGetState(toggle); }

// The member pointer says which widget of the row to compare, so one search serves both the "save"
// toggles and the "->" buttons.
save_info_rec* dui_quit_element_of(traverse_data_rec* data, Widget widget, Widget save_info_rec::*member)
{
    // A null widget must not reach the loop: it would match the first row that lacks the asked
    // widget.
    if (data == nullptr || widget == nullptr)
        return nullptr;
    for (save_info_rec* element = data->save_list; element != nullptr; element = element->next)
        if (element->*member == widget)
            return element;
    return nullptr;
}

// Frees the rows and the record itself. A caller that still needs the rows has to set save_list to
// null first, as dui_quit_renewed does.
void dui_quit_take_down(traverse_data_rec* data)
{
    if (data == nullptr)
        return;
    // There is no dialog yet when kex_quit_application gives up before show_dialog.
    if (data->dialog != nullptr) {
        XtUnmanageChild(data->dialog);
        // The parent shell goes, and the form and its rows with it.
        frm_destroy_widget(XtParent(data->dialog));
    }
    dui_quit_free_list(data->save_list);
    if (shown_dialog == data)
        shown_dialog = nullptr;
    delete data;
}

void kex_quit_application(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        kex_command_error(nullptr, 190, 6, "method argument error : valid arguments are : %s", "quit_application ()");
        return;
    }
    // Asked again while the dialog is up: the one dialog, renewed when what
    // it offers changed meanwhile, comes to the front.
    if (shown_dialog != nullptr) {
        // Not while "->" waits for a file: its press holds the rows.
        if (XtIsSensitive(shown_dialog->dialog))
            dui_quit_renewed(shown_dialog);
        // Tested again because the renewal may have found nothing left and ended without a dialog.
        // XRaiseWindow needs a window, which exists only once the shell is realized.
        if (shown_dialog != nullptr && XtIsRealized(XtParent(shown_dialog->dialog)))
            XRaiseWindow(XtDisplay(shown_dialog->dialog), XtWindow(XtParent(shown_dialog->dialog)));
        return;
    }
    auto* data = new traverse_data_rec;
    data->save_list = dui_quit_collect_elements();
    if (data->save_list == nullptr) {
        dui_quit_stop(data);
        return;
    }
    // Reserved elements need the dialog: without a display nothing is given
    // up and the program goes on.
    if (fut_batch || !for_is_initialised() || glob_app_shell == nullptr) {
        // shown_dialog is not set yet, so this frees just the collected rows and their record.
        dui_quit_take_down(data);
        pcl_report_batch("quit_application");
        return;
    }
    shown_dialog = data;
    show_dialog(data, stat_ok_cancel_exit_pos_x, stat_ok_cancel_exit_pos_y);
}

void toggled_on_off(Widget widget, XtPointer client, XtPointer call)
{
    auto* reason = static_cast<XmToggleButtonCallbackStruct*>(call);
    if (reason == nullptr || reason->reason != XmCR_VALUE_CHANGED)
        return;
    // The search looks at the "save" toggles alone. "eval" and "keep write access" have the same
    // callback but match no row, so their changes end at the test below.
    save_info_rec* element = dui_quit_element_of(static_cast<traverse_data_rec*>(client), widget, &save_info_rec::save_wg);
    if (element == nullptr)
        return;
    const bool on = reason->set != 0;
    if (element->edit_button_wg != nullptr)
        XtSetSensitive(element->edit_button_wg, on ? True : False);
    // Only the sensitivity changes. An "eval" that was set is still set after "save" goes off and
    // on again.
    const bool eval_possible = !is_layer(element) && !frame_quit().save_unevaluated();
    XtSetSensitive(element->eval_wg, on && eval_possible ? True : False);
}

void pressed_edit(Widget widget, XtPointer client, XtPointer)
{
    // After a renewal both data and the pressed button are gone, so the press ends here and has to
    // be repeated in the new dialog.
    auto* data = static_cast<traverse_data_rec*>(client);
    if (data == nullptr || dui_quit_renewed(data))
        return;
    save_info_rec* element = dui_quit_element_of(data, widget, &save_info_rec::edit_button_wg);
    zor_node_rec* node = loc_symbolic_name_node();
    if (element == nullptr || node == nullptr)
        return;
    bool created = false;
    // The value is made on the first press and kept for later ones. It starts as a copy of the
    // last confirmed choice; extension, reason and name are set after the copy, which would
    // otherwise overwrite them with those of another element.
    if (element->symb_name == nullptr) {
        element->symb_name = dbm_new_value(node);
        if (element->symb_name == nullptr)
            return;
        created = true;
        if (last_symbolic_name != nullptr)
            element->symb_name->COPY(last_symbolic_name, 0);
        loc_set_blob_extension(element->symb_name, element->blob_type, true);
        loc_set_blob_io_reason(element->symb_name, element->blob_type, &loc_reason_write);
        loc_set_blob_name(element->symb_name, element->blob_type, dui_quit_own_name(element), true);
    }
    // The value dialog opens beside the quit dialog; the node's own place
    // comes back afterwards.
    int32_t* place = dia_node_form_position(node);
    int32_t saved[2] = {0, 0};
    if (place != nullptr) {
        Position x = 0, y = 0;
        XtVaGetValues(XtParent(data->dialog), XmNx, &x, XmNy, &y, nullptr);
        saved[0] = place[0];
        saved[1] = place[1];
        place[0] = x + 100;
        place[1] = y + 100;
    }
    // The rows must not go while the value dialog waits.
    XtSetSensitive(data->dialog, False);
    zor_boolean ok = false;
    dia_sub_select_simple_value(node, element->symb_name, &ok, nullptr, false);
    // Ends the lock: while the dialog was insensitive, kex_quit_application did not renew it and
    // pressed_cancel ignored it, so element and data are still valid here.
    XtSetSensitive(data->dialog, True);
    if (place != nullptr) {
        place[0] = saved[0];
        place[1] = saved[1];
    }
    if (ok) {
        show_symbolic_name(element);
        // Created at the first OK and overwritten by later ones.
        if (last_symbolic_name == nullptr)
            last_symbolic_name = dbm_new_value(node);
        if (last_symbolic_name != nullptr)
            last_symbolic_name->COPY(element->symb_name, 0);
    } else if (created) {
        // Only a value made by this press is dropped, so the row goes back to having no choice.
        // One from an earlier press stays.
        dbm_delete_value(element->symb_name);
        element->symb_name = nullptr;
    }
}

void pressed_cancel(Widget, XtPointer client, XtPointer)
{
    auto* data = static_cast<traverse_data_rec*>(client);
    // The window's close action also arrives here through close_cb, even while the value dialog
    // waits; taking the rows down then would pull them from under pressed_edit.
    if (data == nullptr || data->dialog == nullptr || !XtIsSensitive(data->dialog))
        return;
    Position x = 0, y = 0;
    XtVaGetValues(XtParent(data->dialog), XmNx, &x, XmNy, &y, nullptr);
    stat_ok_cancel_exit_pos_x = x;
    stat_ok_cancel_exit_pos_y = y;
    // Cancel also forgets the last file choice, while a renewal keeps it for the next dialog.
    if (last_symbolic_name != nullptr) {
        dbm_delete_value(last_symbolic_name);
        last_symbolic_name = nullptr;
    }
    dui_quit_take_down(data);
}
