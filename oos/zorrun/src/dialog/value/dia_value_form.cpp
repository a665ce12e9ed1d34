// The value forms: built by the value itself (the whole form, or the inner
// area of a form with the standard button row), placed where the user left
// the last form of the same node, and closed with that position kept.

#include "dialog/dia_value.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_events.h"
#include "dialog/dia_state.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "forms/forms_events.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"
#include "frame/win_startup.h"
#include "frame/zor_shell_window.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

namespace {

// Set before a value builds its part of the form, and reset by the destroy callback. It does not
// own the widget.
Widget current_form = nullptr;

// The shell of a form dialog, whose position is the form's on the screen.
Widget form_shell(Widget form)
{
    // Without a shell above it the form stands for itself, so reading the position and destroying
    // work in both cases.
    Widget parent = XtParent(form);
    return parent != nullptr && XtIsShell(parent) ? parent : form;
}

void form_position(Widget form, int* x, int* y)
{
    // Xt writes a Position, which is narrower than int; fetching straight into the int targets
    // would fill only part of them.
    Position px = 0, py = 0;
    XtVaGetValues(form_shell(form), XmNx, &px, XmNy, &py, nullptr);
    *x = px;
    *y = py;
}

// Writes into the node's own record, where the next form of that node looks for its place. A node
// without such a record is skipped.
void store_position(Widget form, zor_node_rec* node)
{
    if (int32_t* position = dia_node_form_position(node))
        form_position(form, &position[0], &position[1]);
}

// Passes the press on to the standard OK, which is hidden but still carries its callbacks. If a
// callback before this one has refused the combination, nothing is passed on and the form stays as
// it is.
void combined_ok_cb(Widget, XtPointer client, XtPointer call)
{
    auto* hidden_ok = static_cast<Widget>(client);
    if (dia_get_check_combi_status() && hidden_ok != nullptr)
        XtCallCallbacks(hidden_ok, XmNactivateCallback, call);
}

// Wipes the refusal of an earlier press; otherwise one refused combination would block the later,
// corrected ones.
void check_ok_cb(Widget, XtPointer, XtPointer) { dia_set_check_combi_status_ok(); }

// A gone form is no current form: dia_clear_default_button must not reach it.
void current_form_gone_cb(Widget w, XtPointer, XtPointer)
{
    if (current_form == w)
        current_form = nullptr;
}

} // namespace

Widget dia_current_form() { return current_form; }
void dia_set_current_form(Widget form) { current_form = form; }

// The result points at x, and callers use [1] for y, so y must directly follow form_x_pos in each
// record. Null means that the node has no place to remember; callers then store nothing and use
// the default position.
int32_t* dia_node_form_position(zor_node_rec* node)
{
    if (node == nullptr || node->special == nullptr)
        return nullptr;
    // Each of these kinds' records begins with the two ints of the position.
    switch (node->typ) {
    case appl_objects_of_application:
        return &static_cast<Zor_object_node_spec*>(node->special)->form_x_pos;
    case appl_values_of_application:
        return &static_cast<Zor_value_node_spec*>(node->special)->form_x_pos;
    case appl_actions_of_application:
        return &static_cast<Zor_action_node_spec*>(node->special)->form_x_pos;
    case appl_objvals_of_object:
        return &static_cast<Zor_objval_node_spec*>(node->special)->form_x_pos;
    case appl_pars_of_action:
    case appl_ref_object_of_par:
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par:
        return &static_cast<Zor_par_node_spec*>(node->special)->form_x_pos;
    case appl_enums_of_application:
        return &static_cast<Zor_enum_node_spec*>(node->special)->form_x_pos;
    default:
        return nullptr;
    }
}

// An x of -1 means that no position is stored; y is not tested. With the origin (100, 200), x = -1
// gives (115, 240), while a stored (30, 50) is taken unchanged.
void dia_form_place(int x, int y, int ox, int oy, int* px, int* py)
{
    if (x == -1) {
        *px = ox + 15;
        *py = oy + 40;
    } else {
        *px = x;
        *py = y;
    }
}

void dia_position_form(Widget form, int x, int y)
{
    if (form == nullptr)
        return;
    int ox = 0, oy = 0;
    // The origin is needed for the default place only. Without a graphics window it stays (0, 0),
    // which puts the form at (15, 40).
    if (x == -1 && glob_win_gw != nullptr)
        glob_win_gw->get_screen_position(&ox, &oy);
    int px = 0, py = 0;
    dia_form_place(x, y, ox, oy, &px, &py);
    XtVaSetValues(form, XmNx, static_cast<Position>(px), XmNy, static_cast<Position>(py), nullptr);
    // The shell gets the same place because form_position reads the position back from there.
    Widget shell = form_shell(form);
    if (shell != form)
        XtVaSetValues(shell, XmNx, static_cast<Position>(px), XmNy, static_cast<Position>(py), nullptr);
}

void dia_close_form(Widget form, zor_node_rec* node)
{
    if (form == nullptr)
        return;
    // Has to come first: the position can be read only while the form and its shell exist.
    store_position(form, node);
    if (XtIsManaged(form))
        XtUnmanageChild(form);
    // Handles pending exposures at once, so that what the form covered is redrawn before the
    // program goes on.
    XmUpdateDisplay(form);
    // Destroying the shell takes the form along and leaves the shell list
    // through the shell's destroy callback.
    frm_destroy_widget(form_shell(form));
}

void dia_clear_default_button()
{
    if (current_form != nullptr)
        XtVaSetValues(current_form, XmNdefaultButton, nullptr, nullptr);
}

XtCallbackList dia_text_field_focus_callbacks() { return mot_text_field_losing_focus_callbacks; }

// The first attribute leads to FORM, the other two to COMBINABLE_FORM in dia_build_value_form.
zor_boolean dia_value_node_has_form(const zor_node_rec* node)
{
    return dbm_node_has_attribute(node, att_value_form) || dbm_node_has_attribute(node, att_value_combinable_form) ||
           dbm_node_has_attribute(node, att_value_kex_defined_form);
}

Widget dia_create_value_form(zor_node_rec* node, Zor_value* value, const char* title)
{
    // Here one node gives both the attributes and the remembered position; a parameter's form
    // passes its own node for the position.
    return dia_build_value_form(node, node, value, title);
}

Widget dia_build_value_form(zor_node_rec* node, zor_node_rec* position_node, Zor_value* value, const char* title)
{
    // Checked before a widget is made, so a run without a display gets null and has nothing to
    // undo.
    if (node == nullptr || value == nullptr || glob_main_widget == nullptr || !for_is_initialised())
        return nullptr;
    std::string shown_title;
    if (title != nullptr) {
        shown_title = title;
    } else {
        const char* prompt = dbm_node_get_prompt(node);
        shown_title = prompt != nullptr ? prompt : dbm_node_name(node);
    }
    Widget form = for_create_form(glob_main_widget, shown_title.c_str(), true);
    if (form == nullptr)
        return nullptr;
    current_form = form;
    XtAddCallback(form, XtNdestroyCallback, current_form_gone_cb, nullptr);
    for_set_close_action(form, dia_cancel_form_cb, nullptr);

    // The value's own form wins when the node has several form attributes; it then gets no
    // standard button row from here.
    if (dbm_node_has_attribute(node, att_value_form)) {
        value->FORM(form);
    } else if (dia_value_node_has_form(node)) {
        // A KEX-defined form keeps the standard OK. Any other combinable form gets a second OK
        // that takes its place, so that the combination can be checked before the real one is run.
        const zor_boolean kex_defined = dbm_node_has_attribute(node, att_value_kex_defined_form);
        Widget separator = nullptr, ok = nullptr, cancel = nullptr;
        for_ok_cancel_button(form, nullptr, &separator, &ok, &cancel);
        XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
        Widget second_ok = nullptr;
        if (!kex_defined) {
            XmString label = XmStringCreateLocalized(const_cast<char*>(mes_get_ok_string()));
            second_ok = XtVaCreateManagedWidget(
                "OK", xmPushButtonWidgetClass, form, XmNlabelString, label, XmNleftAttachment, XmATTACH_POSITION,
                XmNleftPosition, 4, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 48,
                XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
            XmStringFree(label);
            // Added before the value sees the button: Xt calls callbacks in the order they were
            // added, so the status is reset first, then the value checks, then combined_ok_cb
            // decides.
            XtAddCallback(second_ok, XmNactivateCallback, check_ok_cb, nullptr);
            XtVaSetValues(form, XmNdefaultButton, second_ok, nullptr);
        }
        // The value may hang its own callbacks on both buttons; second_ok is null for a
        // KEX-defined form. A null area is allowed and simply is not attached.
        auto* area = static_cast<Widget>(value->COMBINABLE_FORM(form, ok, second_ok));
        if (area != nullptr) {
            XtVaSetValues(area, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 5, XmNleftAttachment, XmATTACH_FORM,
                          XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, nullptr);
            // Asked after the value has run, since it may have taken the OK away, and before the
            // OK is hidden below. Later, the answer would be wrong for combinable forms.
            if (XtIsManaged(ok))
                XtVaSetValues(area, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, separator,
                              XmNbottomOffset, 5, nullptr);
            else
                XtVaSetValues(area, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 5, nullptr);
            for_set_focus_when_exposed(area);
        }
        if (!kex_defined) {
            XtUnmanageChild(ok);
            // After the value's own callbacks on the second OK: they may have
            // refused the combination.
            XtAddCallback(second_ok, XmNactivateCallback, combined_ok_cb, ok);
        }
    }
    int32_t* position = dia_node_form_position(position_node);
    // Placed before it is managed, so that it does not appear elsewhere and jump.
    dia_position_form(form, position != nullptr ? position[0] : -1, position != nullptr ? position[1] : -1);
    XtManageChild(form);
    // Stored at once, so the node knows the real place even before the form is closed.
    store_position(form, position_node);
    return form;
}

void dia_store_form_position(Widget form, zor_node_rec* node) { store_position(form, node); }
