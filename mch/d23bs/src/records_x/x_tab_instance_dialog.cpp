// The row selection's dialog: its widgets, their filling from the working
// copy, the source and comparison toggles, and the key object picked
// through a "tab_dummy" action.

#include "x_tab_instance_dialog.h"
#include "s_record_forms_internal.h"

#include "d23bs_core/d23bs_classes_events.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/s_application.h"
#include "d23bs_values/s_table_nested.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "dialog/dia_windows.h"
#include "frame/eve_messages.h"
#include "runtime/mes.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_schema/d23bs_nodes_events.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Builds and runs the form in which a row's cell, or another object, is chosen as the key of a
// table selection. The form function sizes the per-column state, builds the widgets, obtains the
// working copy, hands the dialog state over to it and then fills the widgets from it. Widgets
// reach their slots through their names, so the slots must have their final count before the first
// widget is made. The toggle callbacks write straight to the working copy and first end a nested
// event wait, if one is running. The working copy is reached through the form part, so nothing may
// ask for it before that part is set.
D23bs_tab_instance_dialog* dialog_of(XtPointer client)
{
    return static_cast<D23bs_tab_instance_dialog*>(client);
}

// Line breaks in the text become separate label lines, which the three-line column headers need.
// The label widget keeps its own copy of the compound string, so the local one is freed here.
void set_label(Widget w, const char* text)
{
    XmString s = XmStringCreateLtoR(const_cast<char*>(text), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

const char* module_label(int number, const char* text)
{
    return mes_get_catalog_text(d23bs_application(), number, MES_LABEL, text);
}

// Joins a prefix and a column number: "tab_instan_head" and 3 give "tab_instan_head3".
// d23bs_tab_instan_store_widget later splits such names again, so the number must come directly
// after the prefix.
void named(const char* prefix, int n, char* buffer, std::size_t size)
{
    std::snprintf(buffer, size, "%s%d", prefix, n);
}

void source_cb(Widget w, XtPointer client, XtPointer call);
void operator_cb(Widget w, XtPointer client, XtPointer call);

// The name decides which slot the new toggle lands in. It is stored before the function returns,
// so build can use a slot such as d->nn right after the call. The callback gets the dialog as a
// plain pointer, so the dialog must outlive the widget's callbacks.
Widget toggle(D23bs_tab_instance_dialog* d, Widget box, const char* name, const char* label, XtCallbackProc cb)
{
    Widget t = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, box, nullptr);
    set_label(t, label);
    XtAddCallback(t, XmNvalueChangedCallback, cb, d);
    d23bs_tab_instan_store_widget(d, t);
    return t;
}

// Stacks one table column's header, cell list and two bound fields. Needs d->rc to exist and
// d->columns to hold entry n already, as both are used here without a check.
void build_column(D23bs_tab_instance_dialog* d, int n)
{
    char name[48];
    Widget col = XtVaCreateManagedWidget("tab_instan_col0", xmRowColumnWidgetClass, d->rc, XmNorientation, XmVERTICAL,
                                         XmNmarginWidth, 0, XmNmarginHeight, 0, XmNspacing, 0, nullptr);
    named("tab_instan_head", n, name, sizeof name);
    Widget head = XtVaCreateManagedWidget(name, xmLabelWidgetClass, col, XmNalignment, XmALIGNMENT_BEGINNING,
                                          XmNborderWidth, 1, nullptr);
    d23bs_tab_instan_store_widget(d, head);
    named("tab_instan_data", n, name, sizeof name);
    Arg args[12];
    Cardinal a = 0;
    // The counter is raised outside the macro because XtSetArg uses its first argument twice; an
    // increment inside it would count double.
    XtSetArg(args[a], XmNeditable, False), ++a;
    XtSetArg(args[a], XmNeditMode, XmMULTI_LINE_EDIT), ++a;
    XtSetArg(args[a], XmNrows, 10), ++a;
    XtSetArg(args[a], XmNcolumns, 10), ++a;
    XtSetArg(args[a], XmNcursorPositionVisible, False), ++a;
    XtSetArg(args[a], XmNborderWidth, 0), ++a;
    XtSetArg(args[a], XmNshadowThickness, 0), ++a;
    XtSetArg(args[a], XmNhighlightThickness, 0), ++a;
    // The scroll directions can only be given when the widget is created, so they have to be in
    // this argument list rather than in a later XtVaSetValues.
    XtSetArg(args[a], XmNscrollHorizontal, False), ++a;
    XtSetArg(args[a], XmNscrollVertical, True), ++a;
    // The returned widget is the text itself; its parent is the scrolled window made along with
    // it. That is why the scroll bar, and later the border, are reached through XtParent(data).
    Widget data = XmCreateScrolledText(col, name, args, a);
    XtManageChild(data);
    d23bs_tab_instan_store_widget(d, data);
    XtAddCallback(data, XmNfocusCallback, d23bs_tab_instan_list_focus_cb, d);
    XtAddCallback(data, XmNlosingFocusCallback, d23bs_tab_instan_list_unfocus_cb, d);
    Widget bar = nullptr;
    XtVaGetValues(XtParent(data), XmNverticalScrollBar, &bar, nullptr);
    // Kept so that the scroll callback can tell from the moved bar which column it belongs to. It
    // may stay null, and the users of this slot check for that.
    d->columns[static_cast<std::size_t>(n)].scroll_bar = bar;
    if (bar != nullptr)
        XtVaSetValues(bar, XmNshadowThickness, 1, nullptr);

    // The operator texts are those for numeric columns. For a string column, fill replaces the
    // lower one with "=" and hides the upper pair.
    const struct {
        const char* row;
        const char* op;
        const char* field;
        const char* shown;
    } bounds[] = {{"tab_instan_lbrc0", "tab_instan_lb_op", "tab_instan_lb_data", ">"},
                  {"tab_instan_uprc0", "tab_instan_ub_op", "tab_instan_ub_data", "<"}};
    for (const auto& b : bounds) {
        Widget row = XtVaCreateManagedWidget(b.row, xmRowColumnWidgetClass, col, XmNorientation, XmHORIZONTAL, nullptr);
        named(b.op, n, name, sizeof name);
        Widget op = XtVaCreateManagedWidget(name, xmLabelWidgetClass, row, nullptr);
        set_label(op, b.shown);
        d23bs_tab_instan_store_widget(d, op);
        named(b.field, n, name, sizeof name);
        // 31 characters plus the terminating zero fill the 32 bytes that
        // d23bs_tab_instan_filter_cb writes per bound, so a typed text is never cut there.
        Widget field = XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, row, XmNcolumns, 5, XmNmaxLength, 31,
                                               nullptr);
        // Return in a bound field applies the filters just as the Filter button does.
        XtAddCallback(field, XmNactivateCallback, d23bs_tab_instan_filter_cb, d);
        d23bs_tab_instan_store_widget(d, field);
    }
}

void build(D23bs_tab_instance_dialog* d, Widget parent)
{
    // The form is created unmanaged and is managed only at the end of d23bs_tab_instance_form,
    // once its contents are filled in.
    d->form = XtVaCreateWidget("tab_instan", xmFormWidgetClass, parent, XmNborderWidth, 1, XmNresizable, True,
                               XmNresizePolicy, XmRESIZE_ANY, nullptr);
    // The bottom row is made before the table area because the table area's lower edge is attached
    // to it.
    Widget bottom = XtVaCreateManagedWidget("tab_instan_op_pv", xmRowColumnWidgetClass, d->form, XmNleftAttachment,
                                            XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                            XmATTACH_FORM, nullptr);
    d->table = XtVaCreateManagedWidget(
        "tab_instan_table", xmScrolledWindowWidgetClass, d->form, XmNscrollingPolicy, XmAUTOMATIC,
        XmNscrollBarDisplayPolicy, XmAS_NEEDED, XmNscrollBarPlacement, XmBOTTOM_RIGHT, XmNwidth, 400, XmNheight, 300,
        XmNborderWidth, 1, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, bottom, nullptr);
    d->rc = XtVaCreateManagedWidget("tab_instan_rc", xmRowColumnWidgetClass, d->table, XmNorientation, XmHORIZONTAL,
                                    XmNpacking, XmPACK_TIGHT, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNspacing, 0,
                                    nullptr);
    // The column count comes from d->columns, which was sized from the table before this call.
    for (int n = 0; n < static_cast<int>(d->columns.size()); ++n)
        build_column(d, n);
    Widget clip = nullptr;
    XtVaGetValues(d->table, XmNclipWindow, &clip, nullptr);
    // Structure events on the clip window tell when the visible area is first mapped and when its
    // size changes; d23bs_tab_instan_resize_cb handles both cases.
    if (clip != nullptr)
        XtAddEventHandler(clip, StructureNotifyMask, False, d23bs_tab_instan_resize_cb, d);

    Widget pv = XmCreateRadioBox(bottom, const_cast<char*>("tab_instan_pv"), nullptr, 0);
    XtManageChild(pv);
    toggle(d, pv, "tab_instan_pv_table", module_label(2, "Value from table"), source_cb);
    toggle(d, pv, "tab_instan_pv_prim", module_label(3, "Value from object"), source_cb);
    Widget op = XmCreateRadioBox(bottom, const_cast<char*>("tab_instan_op"), nullptr, 0);
    XtVaSetValues(op, XmNorientation, XmHORIZONTAL, nullptr);
    XtManageChild(op);
    toggle(d, op, "tab_instan_eq", "==", operator_cb);
    toggle(d, op, "tab_instan_nn", " ", operator_cb);
    // This toggle has no indicator, is insensitive and stands for no comparison: comparison_toggle
    // never returns it, and comparisons_sensitive leaves it out, so it stays that way.
    XtVaSetValues(d->nn, XmNindicatorOn, False, nullptr);
    XtSetSensitive(d->nn, False);
    toggle(d, op, "tab_instan_le", "<=", operator_cb);
    toggle(d, op, "tab_instan_lt", "<", operator_cb);
    toggle(d, op, "tab_instan_ge", ">=", operator_cb);
    toggle(d, op, "tab_instan_gt", ">", operator_cb);
    Widget filter = XtVaCreateManagedWidget("tab_instan_filter", xmPushButtonWidgetClass, bottom, nullptr);
    set_label(filter, mes_get_catalog_text(nullptr, 3, MES_LABEL, "Filter"));
    XtAddCallback(filter, XmNactivateCallback, d23bs_tab_instan_filter_cb, d);
}

// The one place that pairs comparison values with toggles. fill uses it to show the stored value,
// and operator_cb searches it backwards to find the value of a pressed toggle. An unknown value
// gives null, which callers must expect.
Widget comparison_toggle(const D23bs_tab_instance_dialog* d, int32_t comparison)
{
    switch (comparison) {
    case D23bs_tab_instance_rec::equal: return d->eq;
    case D23bs_tab_instance_rec::greateq: return d->ge;
    case D23bs_tab_instance_rec::larger: return d->gt;
    case D23bs_tab_instance_rec::smaleq: return d->le;
    case D23bs_tab_instance_rec::smaller: return d->lt;
    default: return nullptr;
    }
}

void comparisons_sensitive(const D23bs_tab_instance_dialog* d, bool on)
{
    for (Widget w : {d->eq, d->le, d->lt, d->ge, d->gt})
        XtSetSensitive(w, on ? True : False);
}

// Shows the working copy in the freshly built widgets. It is meant to run once per dialog, as it
// adds the scroll callbacks, and a second run would register them twice.
void fill(D23bs_tab_instance_dialog* d)
{
    D23bs_tab_instance_rec* r = d->record();
    if (r->key_from_object == 1) {
        // The states in this function are set without notification. Otherwise source_cb would run
        // while the dialog is still being filled, and could open the object pick.
        XmToggleButtonSetState(d->pv_prim, True, False);
        XmToggleButtonSetState(d->pv_table, False, False);
        // Cleared first so that another comparison does not show next to "=="; if the stored one
        // is equality, the next step sets it again.
        XmToggleButtonSetState(d->eq, False, False);
        if (Widget w = comparison_toggle(d, r->comparison))
            XmToggleButtonSetState(w, True, False);
    } else {
        XmToggleButtonSetState(d->pv_table, True, False);
    }
    comparisons_sensitive(d, r->key_from_object == 1);
    // The filters read the bounds from the working copy, not from the text fields, so they can run
    // before the fields are filled below. The lists need the resulting flags and therefore come
    // second.
    d23bs_tab_instan_apply_filters(d);
    d23bs_tab_instan_fill_lists(d);
    const D23bs_table_rec* t = r->table();
    for (std::size_t k = 0; k < d->columns.size(); ++k) {
        const D23bs_tab_instance_dialog::Column& c = d->columns[k];
        set_label(c.head, d23bs_table_column_header(t, static_cast<int>(k)).c_str());
        // Dragging is among the reasons so that the other lists follow while the slider moves, not
        // only once it is released.
        if (c.scroll_bar != nullptr)
            for (const char* reason : {XmNvalueChangedCallback, XmNdragCallback, XmNincrementCallback,
                                       XmNdecrementCallback, XmNpageIncrementCallback, XmNpageDecrementCallback})
                XtAddCallback(c.scroll_bar, reason, d23bs_tab_instan_scroll_cb, d);
        Pixel border = 0;
        XtVaGetValues(c.head, XmNborderColor, &border, nullptr);
        // The list's scrolled window takes over the header's border colour, so both frames look
        // alike.
        XtVaSetValues(XtParent(c.data), XmNborderColor, border, XmNborderWidth, 1, nullptr);
        XmTextFieldSetString(c.lb_data, r->lower_bounds[k].data());
        const coltyp type = t->get_column(static_cast<int32_t>(k))->effective_type();
        // A string column has a single pattern instead of a range. The upper widgets are unmapped
        // but stay managed, so they keep their space and the columns remain equally high.
        if (type == tstr) {
            XtSetMappedWhenManaged(c.ub_op, False);
            XtSetMappedWhenManaged(c.ub_data, False);
            XmTextFieldSetString(c.ub_data, const_cast<char*>(""));
            set_label(c.lb_op, "=");
        } else {
            XmTextFieldSetString(c.ub_data, r->upper_bounds[k].data());
        }
    }
    // Comes last because highlighting looks up positions in the list texts, which must be in place
    // by then.
    d23bs_tab_instan_show_selection(d);
}

void operator_cb(Widget w, XtPointer client, XtPointer call)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    d23bs_tab_instan_post_continue(d);
    // In a radio box the toggle being switched off reports a change too; only the one switched on
    // carries the new choice.
    if (!static_cast<XmToggleButtonCallbackStruct*>(call)->set)
        return;
    D23bs_tab_instance_rec* r = d->record();
    // Tries the values 0 to 4 until the toggle matches. A comparison added outside this range
    // would never be stored.
    for (int32_t c = 0; c <= 4; ++c)
        if (comparison_toggle(d, c) == w)
            r->comparison = c;
}

// The key object that the pick action's result refers to.
void take_pick_action(D23bs_tab_instance_dialog* d, Zor_action* action)
{
    // The dialog keeps the action from here on and its destructor frees it. Nothing is lost by the
    // assignment, as callers pass a new action only while none is held, or pass the held one
    // again. If the result is no object reference, the key object stays as it was.
    d->pick_action = action;
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    auto* reference = d23bs_record_of_object<Basic_object_reference>(result);
    if (reference != nullptr)
        d->record()->key_object = reference->object;
}

// Works in two stages. A key object that is already set but has no action behind it first gets one
// built around it, so that it can be edited like a fresh pick. Then either the held action's
// result is edited in a nested wait, or a new action is created interactively.
void pick_key_object(D23bs_tab_instance_dialog* d)
{
    D23bs_tab_instance_rec* r = d->record();
    if (r->key_object != nullptr && d->pick_action == nullptr) {
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_tab_dummy);
        Zor_par* alternative = action != nullptr ? action->find_par(&n_d23bs_tab_dummy_refer_var) : nullptr;
        zor_node_rec* chosen = nullptr;
        for (zor_node_rec* branch : {&n_d23bs_tab_dummy_refer_var_refer_nil, &n_d23bs_tab_dummy_refer_var_refer_length,
                                     &n_d23bs_tab_dummy_refer_var_refer_angle, &n_d23bs_tab_dummy_refer_var_refer_string})
            if (branch->down != nullptr && r->key_object->get_main_type() == branch->down) {
                chosen = branch;
                break;
            }
        // The order matters: the alternative is resolved to the branch before the object is stored
        // in it, and the action is closed last. The first step that fails skips the rest, and the
        // action is then freed instead of kept.
        if (alternative != nullptr && chosen != nullptr && alternative->resolve(chosen, action) != nullptr &&
            action->store_object_par(r->key_object, chosen) && action->close(false, true))
            take_pick_action(d, action);
        else if (action != nullptr)
            dbm_free_action(action, true, true);
    }
    if (d->pick_action != nullptr) {
        zor_event_mask mask;
        // The input mask and the window contents are saved before the nested wait and put back
        // after it, so the surrounding dialog goes on with the state it had.
        dia_get_input_mask(&mask);
        dia_add_input_mask(&n_d23bs_continue_event);
        dia_window_contents_rec windows;
        dia_save_window_contents(&windows);
        // While this flag is set, the dialog's callbacks post a continue event. That ends the wait
        // below as soon as the user turns back to this dialog.
        d->nested_wait = true;
        dia_edit_object(nullptr, d->pick_action->select_result());
        if (Zor_event* event = dia_get_next_event()) {
            // Only the continue event is accepted here, and the reference is then read again,
            // since the edit may have changed it. Another event is not accepted at this point.
            if (event->get_node() == &n_d23bs_continue_event) {
                dia_accept_event();
                take_pick_action(d, d->pick_action);
            }
        }
        d->nested_wait = false;
        dia_restore_window_contents(&windows);
        dia_set_input_mask(&mask);
    } else {
        // Five steps up from the toggle lead through the radio box, the bottom row, the form and
        // the form's parent to that parent's own parent. The count depends on the nesting in build
        // and must change with it.
        Widget window = d->pv_prim;
        for (int i = 0; i < 5 && window != nullptr; ++i)
            window = XtParent(window);
        if (window != nullptr && XtIsRealized(window))
            XtUnmapWidget(window);
        dia_window_contents_rec windows;
        dia_save_window_contents(&windows);
        zor_boolean ok = false;
        Zor_action* made = nullptr;
        dia_sub_create_action(&n_d23bs_tab_dummy, &ok, &made);
        // Mapped again whether or not an action was made; otherwise a cancelled pick would leave
        // the dialog hidden.
        if (window != nullptr && XtIsRealized(window))
            XtMapWidget(window);
        dia_restore_window_contents(&windows);
        if (ok && made != nullptr)
            take_pick_action(d, made);
    }
    // Without a key object the choice falls back to the table. The notification is wanted here: it
    // runs source_cb, which resets the comparison and the source in the working copy.
    if (r->key_object == nullptr)
        XmToggleButtonSetState(d->pv_table, True, True);
}

void source_cb(Widget w, XtPointer client, XtPointer call)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    d23bs_tab_instan_post_continue(d);
    if (!static_cast<XmToggleButtonCallbackStruct*>(call)->set)
        return;
    D23bs_tab_instance_rec* r = d->record();
    if (w == d->pv_table) {
        comparisons_sensitive(d, false);
        // Set with notification, so that operator_cb stores equality in the working copy; a key
        // taken from the table is compared by equality only.
        XmToggleButtonSetState(d->eq, True, True);
        r->key_from_object = 0;
        d23bs_tab_instan_show_selection(d);
        return;
    }
    comparisons_sensitive(d, true);
    // Stored before the pick starts, so that a pick which ends without an object can still switch
    // back to 0 through the table toggle.
    r->key_from_object = 1;
    d23bs_tab_instan_show_selection(d);
    pick_key_object(d);
}
}  // namespace

D23bs_tab_instance_dialog::~D23bs_tab_instance_dialog()
{
    // The action belongs to the dialog state, which itself goes with the working copy.
    if (pick_action != nullptr)
        dbm_free_action(pick_action, true, true);
}

// Posts only while pick_key_object is waiting; at other times there would be no wait to end.
// Callbacks call it before their own work.
void d23bs_tab_instan_post_continue(D23bs_tab_instance_dialog* d)
{
    if (d->nested_wait)
        eve_own_message(new D23bs_continue_event);
}

// Fixed names must match in full, column names by prefix and number. For "tab_instan_data12" the
// digits after the prefix give 12, so the widget goes to the data slot of columns[12]. Names that
// match neither table are ignored.
void d23bs_tab_instan_store_widget(D23bs_tab_instance_dialog* d, Widget w)
{
    const char* name = XtName(w);
    struct Fixed {
        const char* name;
        Widget D23bs_tab_instance_dialog::*slot;
    };
    static const Fixed fixed[] = {
        {"tab_instan_table", &D23bs_tab_instance_dialog::table}, {"tab_instan_rc", &D23bs_tab_instance_dialog::rc},
        {"tab_instan_pv_table", &D23bs_tab_instance_dialog::pv_table},
        {"tab_instan_pv_prim", &D23bs_tab_instance_dialog::pv_prim}, {"tab_instan_eq", &D23bs_tab_instance_dialog::eq},
        {"tab_instan_nn", &D23bs_tab_instance_dialog::nn}, {"tab_instan_le", &D23bs_tab_instance_dialog::le},
        {"tab_instan_lt", &D23bs_tab_instance_dialog::lt}, {"tab_instan_ge", &D23bs_tab_instance_dialog::ge},
        {"tab_instan_gt", &D23bs_tab_instance_dialog::gt}};
    for (const Fixed& f : fixed)
        if (std::strcmp(name, f.name) == 0) {
            d->*f.slot = w;
            return;
        }
    // "tab_instan_lb_data" before "tab_instan_lb_op" does not matter: the
    // digits must follow the whole prefix.
    struct Per_column {
        const char* prefix;
        Widget D23bs_tab_instance_dialog::Column::*slot;
    };
    static const Per_column per_column[] = {{"tab_instan_head", &D23bs_tab_instance_dialog::Column::head},
                                            {"tab_instan_data", &D23bs_tab_instance_dialog::Column::data},
                                            {"tab_instan_lb_op", &D23bs_tab_instance_dialog::Column::lb_op},
                                            {"tab_instan_lb_data", &D23bs_tab_instance_dialog::Column::lb_data},
                                            {"tab_instan_ub_op", &D23bs_tab_instance_dialog::Column::ub_op},
                                            {"tab_instan_ub_data", &D23bs_tab_instance_dialog::Column::ub_data},
                                            {"tab_instan_scb", &D23bs_tab_instance_dialog::Column::scroll_bar}};
    for (const Per_column& p : per_column) {
        const std::size_t length = std::strlen(p.prefix);
        if (std::strncmp(name, p.prefix, length) != 0 || name[length] < '0' || name[length] > '9')
            continue;
        const std::size_t n = static_cast<std::size_t>(std::atoi(name + length));
        // A number beyond the table's columns is dropped rather than growing the vector.
        if (n < d->columns.size())
            d->columns[n].*p.slot = w;
        return;
    }
}

// Returns the managed form, or null when there is no table to choose from or no form part could be
// made. The caller's value is used for the table and passed to the part; from then on the dialog
// works on the part's copy.
Widget d23bs_tab_instance_form(D23bs_tab_instance_rec* value, Widget parent, Widget confirm)
{
    if (value->table_object == nullptr || value->table() == nullptr) {
        dia_clear_default_button();
        return nullptr;
    }
    auto* d = new D23bs_tab_instance_dialog;
    const D23bs_table_rec* t = value->table();
    // Both vectors must have their size before build, which makes one widget group per entry and
    // stores widgets by index. All lines start out visible.
    d->columns.resize(static_cast<std::size_t>(t->get_colnum()));
    d->visible.assign(static_cast<std::size_t>(t->get_lines()), 1);
    build(d, parent);
    D23bs_form_part* part = d23bs_form_part(value, d->form, confirm);
    if (part == nullptr) {
        // Until the working copy takes over, the dialog state belongs to this function, so a
        // failure has to remove both the form and the state.
        XtDestroyWidget(d->form);
        delete d;
        return nullptr;
    }
    // record() reads the copy through this pointer, so it has to be set before the next line.
    d->part = part;
    D23bs_tab_instance_rec* r = d->record();
    // Stored bounds are kept only if there is one for each column. After a change in the table's
    // column count they could belong to other columns, so both sets start again empty, which means
    // unfiltered.
    if (r->lower_bounds.size() != d->columns.size()) {
        r->lower_bounds.assign(d->columns.size(), {});
        r->upper_bounds.assign(d->columns.size(), {});
    }
    // The state goes with the working copy, when the dialog's form goes.
    r->dialog_state.reset(d);
    dia_clear_default_button();
    fill(d);
    // Opens the parent to resizing; a new size reaches the lists through the clip window's events.
    XtVaSetValues(parent, XmNresizable, True, XmNresizePolicy, XmRESIZE_ANY, XmNnoResize, False, nullptr);
    XtManageChild(d->form);
    return d->form;
}
