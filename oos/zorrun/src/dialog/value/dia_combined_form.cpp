// The combined form: a run of consecutive value and enumeration parameters
// asked together in one scrolled form with one OK button. Each value puts
// its own area into the form and registers its acceptance on the hidden
// standard OK; the visible OK runs those only when every area agreed.

#include "dialog/dia_par_forms.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_form_data.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "forms/forms_classes.h"
#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_shell_window.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/Xm.h>

#include <string>

namespace {

// Stacks the rows of the inner form: each hangs 5 below the one before it, and the first, without
// a predecessor, hangs from the form itself. Both sides are attached, so a row follows the width
// of the form.
void attach_below(Widget w, Widget previous)
{
    if (previous != nullptr)
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, previous, XmNtopOffset, 5, nullptr);
    else
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 5, nullptr);
    XtVaSetValues(w, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM,
                  XmNrightOffset, 5, nullptr);
}

// A missing widget has height 0, which dia_combined_form_size then treats like a very small work
// area.
Dimension height_of(Widget w)
{
    Dimension h = 0;
    if (w != nullptr)
        XtVaGetValues(w, XmNheight, &h, nullptr);
    return h;
}

// The next parameter of the run after (node, par): following skipped ones
// are passed over, and the one after them belongs to the run only when it
// is combinable.
bool next_of_run(zor_node_rec** node, Zor_par** par)
{
    // Nodes and parameters are two parallel lists and must advance in step, also over skipped
    // entries. The parameter may be null while the nodes go on.
    zor_node_rec* n = (*node)->right;
    Zor_par* p = *par != nullptr ? (*par)->get_next() : nullptr;
    while (n != nullptr && dia_par_skipped(n, p)) {
        n = n->right;
        p = p != nullptr ? p->get_next() : nullptr;
    }
    // The caller's pair is untouched when the run ends here, and both are moved together
    // otherwise.
    if (n == nullptr || !dia_par_combinable(n, p))
        return false;
    *node = n;
    *par = p;
    return true;
}

} // namespace

// Chooses between a form that fits its content and one limited by the work area. With a work
// height of 900 and a cancel height of 30 the limit is 900 - 30 - 80 = 790. Content of 400 by 500
// gives a scrolled window of that size in a form of 410 by 550. Content of 400 by 1000 gives 423
// by 790 in a form of 433 by 840.
void dia_combined_form_size(int inner_width, int inner_height, int work_height, int cancel_height,
                            zor_boolean content_sized, Dia_combined_size* size)
{
    // A work height below 200 is no usable limit; this includes the 0 that stands for a missing
    // main window. The content size is then used however large it is.
    if (content_sized || inner_height < work_height - cancel_height - 80 || work_height < 200) {
        size->scrolled_width = inner_width;
        size->scrolled_height = inner_height;
        size->form_width = inner_width + 10;
        size->form_height = inner_height + cancel_height + 20;
    } else {
        // The form keeps the same surplus over the scrolled window as in the other branch: 10 in
        // width, and in height the cancel button plus 20, since 80 - 60 = 20.
        size->scrolled_width = inner_width + 23;
        size->scrolled_height = work_height - cancel_height - 80;
        size->form_width = inner_width + 33;
        size->form_height = work_height - 60;
    }
}

// Passes the press on by calling the callbacks of the hidden button, which the user cannot press.
// If the check status is not ok, nothing is accepted and the form stays as it is.
void dia_combined_ok_cb(Widget, XtPointer hidden_ok, XtPointer call)
{
    if (dia_get_check_combi_status() && hidden_ok != nullptr)
        XtCallCallbacks(static_cast<Widget>(hidden_ok), XmNactivateCallback, call);
}

// Builds the frame with its buttons first, then one row for each parameter of the run, and sizes
// the form only after managing it. Returns nullptr when there is no first node, no main widget or
// no popup system. The answers do not come from here: they are sent later by the callbacks of the
// buttons.
Widget dia_create_combined_form(zor_node_rec* first_node, zor_node_rec* owner_node, Zor_par* first_par,
                                zor_boolean is_par, Zor_action* action, Zor_object* object)
{
    if (first_node == nullptr || glob_main_widget == nullptr || !for_is_initialised())
        return nullptr;
    const char* prompt = owner_node != nullptr ? dbm_node_get_prompt(owner_node) : nullptr;
    const std::string title = prompt != nullptr ? prompt : dbm_node_name(owner_node);
    Widget form = for_create_form(glob_main_widget, title.c_str(), true);
    if (form == nullptr)
        return nullptr;
    dia_set_current_form(form);
    for_set_close_action(form, dia_cancel_form_cb, nullptr);
    const int work_height = glob_win_gw != nullptr ? height_of(glob_win_gw->get_widget()) : 0;

    Widget separator = nullptr, hidden_ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(form, nullptr, &separator, &hidden_ok, &cancel);
    XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    const int cancel_height = height_of(cancel);
    // Unmanaged, the button is invisible but still carries callbacks, and that is all it is needed
    // for.
    XtUnmanageChild(hidden_ok);
    XmString label = XmStringCreateLocalized(const_cast<char*>(mes_get_ok_string()));
    Widget ok = XtVaCreateManagedWidget("OK", xmPushButtonWidgetClass, form, XmNlabelString, label,
                                        XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 4,
                                        XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 48,
                                        XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
    // The label can be freed at once because the widget keeps its own copy.
    XmStringFree(label);
    // Added before the rows are made, so it runs first at each press and clears a refusal left by
    // an earlier one.
    XtAddCallback(ok, XmNactivateCallback, [](Widget, XtPointer, XtPointer) { dia_set_check_combi_status_ok(); },
                  nullptr);
    // Return in the dialog must press the visible OK, as the standard button would accept without
    // the check.
    XtVaSetValues(form, XmNdefaultButton, ok, nullptr);

    // With the automatic policy Motif adds scroll bars when the inner form is larger than the
    // window. The bottom hangs on the separator, so the buttons stay outside the scrolled part.
    Widget scrolled = XtVaCreateManagedWidget(
        "scrolled", xmScrolledWindowWidgetClass, form, XmNscrollingPolicy, XmAUTOMATIC, XmNscrolledWindowMarginWidth,
        0, XmNscrolledWindowMarginHeight, 0, XmNshadowThickness, 0, XmNspacing, 0, XmNborderWidth, 0,
        XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 5, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 5,
        XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, XmNbottomAttachment, XmATTACH_WIDGET,
        XmNbottomWidget, separator, XmNbottomOffset, 5,
        // No auto-drag drop sites: Motif keeps their records after the
        // dialog has gone.
        XmNautoDragModel, XmAUTO_DRAG_DISABLED, nullptr);
    // The inner form may only grow, so it takes on the size of its rows while they are added; that
    // size is read back further down.
    Widget inner = XtVaCreateManagedWidget("inner", xmFormWidgetClass, scrolled, XmNmarginWidth, 0, XmNmarginHeight,
                                           0, XmNhorizontalSpacing, 0, XmNverticalSpacing, 0, XmNshadowThickness, 0,
                                           XmNborderWidth, 0, XmNresizePolicy, XmRESIZE_GROW, nullptr);

    Widget previous = nullptr;
    Widget last_input = nullptr;
    zor_node_rec* node = first_node;
    Zor_par* par = first_par;
    // One pass makes one row. The loop has no condition of its own and ends when next_of_run finds
    // no further parameter.
    for (bool first = true;; first = false) {
        if (!first) {
            // For the later rows the parameter column is moved along to the node being built. The
            // first row leaves the selection as it was.
            if (Zor_column_window* column = dia_column_window(dia_column_pars))
                column->select_by_object(node);
            Widget sep = XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, inner, nullptr);
            attach_below(sep, previous);
            previous = sep;
        }
        const bool value_par = node->typ == appl_ref_value_of_par;
        // A value with a form of its own defining gets no prompt label here. `node->down` is
        // looked at for value parameters only.
        if (!(value_par && dbm_node_has_attribute(node->down, att_value_kex_defined_form))) {
            std::string text;
            dia_prompt_of(node, par, is_par, action, object, nullptr, false, &text);
            XmString shown = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
            Widget prompt_label = XtVaCreateManagedWidget("prompt", xmLabelWidgetClass, inner, XmNlabelString, shown,
                                                          XmNalignment, XmALIGNMENT_CENTER, nullptr);
            XmStringFree(shown);
            attach_below(prompt_label, previous);
            previous = prompt_label;
        }
        Widget input = nullptr;
        if (value_par) {
            Zor_value* value = par != nullptr ? par->get_value() : nullptr;
            if (value != nullptr) {
                // All rows share `inner` as parent, so the data of this node is attached just for
                // the call and removed before the next row attaches its own.
                dia_attach_form_data(inner, node, cancel, separator);
                // The value gets both buttons: the hidden one for its acceptance, the visible one
                // for its check.
                input = static_cast<Widget>(value->COMBINABLE_FORM(inner, hidden_ok, ok));
                dia_detach_form_data(inner);
            }
        } else if (node->typ == appl_ref_enum_of_par) {
            input = dia_create_enum_radio_box(inner, hidden_ok, node, par != nullptr ? par->get_enum() : nullptr);
        }
        // A row may have no input, for example when the parameter holds no value yet. Its prompt
        // then remains, and the next row goes below that.
        if (input != nullptr) {
            attach_below(input, previous);
            previous = input;
            last_input = input;
        }
        if (!next_of_run(&node, &par))
            break;
    }
    if (last_input != nullptr)
        for_set_focus_when_exposed(last_input);
    // Xt runs callbacks in the order they were added. This one must come after the loop, so that
    // the status reset and whatever the rows have added to the visible OK run before it reads the
    // status.
    XtAddCallback(ok, XmNactivateCallback, dia_combined_ok_cb, hidden_ok);

    // Only forms owned by an object type or an action keep their position. For others, and where
    // none is stored, -1, -1 is passed.
    const bool remembered = owner_node != nullptr && (owner_node->typ == appl_objects_of_application ||
                                                      owner_node->typ == appl_actions_of_application);
    int32_t* position = remembered ? dia_node_form_position(owner_node) : nullptr;
    if (position != nullptr)
        dia_position_form(form, position[0], position[1]);
    else
        dia_position_form(form, -1, -1);
    XtManageChild(form);
    // Sized once the rows are laid out: the inner form then has the size of
    // its content.
    Dimension inner_width = 0;
    Dimension inner_height = 0;
    XtVaGetValues(inner, XmNwidth, &inner_width, XmNheight, &inner_height, nullptr);
    Dia_combined_size size;
    dia_combined_form_size(inner_width, inner_height, work_height, cancel_height,
                           dia_get_content_sized_forms() != 0, &size);
    XtVaSetValues(scrolled, XmNwidth, static_cast<Dimension>(size.scrolled_width), XmNheight,
                  static_cast<Dimension>(size.scrolled_height), nullptr);
    XtVaSetValues(form, XmNwidth, static_cast<Dimension>(size.form_width), XmNheight,
                  static_cast<Dimension>(size.form_height), nullptr);
    if (remembered)
        dia_store_form_position(form, owner_node);
    add_shell(form);
    return form;
}
