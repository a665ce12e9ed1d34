// The dialogs of one value parameter and one enumeration parameter.

#include "dialog/dia_par_dialogs.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_par_forms.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"
#include "dialog/dia_value.h"

#include "dbm/dbm_value_forms.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "forms/forms_classes.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "frame/zor_text_window.h"
#include "value/dia_value_internal.h"
#include "frame/zor_viewport_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <X11/StringDefs.h>

#include <memory>

using namespace dia_create_detail;

namespace {

// Shared by all dialogs below. When on, they build no forms and leave the values column alone, but
// they still wait for an event.
zor_boolean no_display = false;

// The value before a change, to take the change back.
struct Old_value {
    // Stays null if the parameter had no value or no new one could be made; take_back then unsets
    // the parameter.
    std::unique_ptr<Zor_value> content;
    zor_boolean was_set = false;

    // The content is copied because store_value and the draft control change the parameter's value
    // in place. A kept pointer would show the new content.
    Old_value(Zor_par* par, zor_node_rec* value_node)
    {
        was_set = par->is_set();
        if (Zor_value* now = par->get_value()) {
            content.reset(dbm_new_value(value_node));
            if (content != nullptr)
                content->COPY(now, 0);
        }
    }
    void take_back(Zor_par* par) const
    {
        // Without an earlier set state, or without a copy to restore from, unsetting is the way
        // back.
        if (!was_set || content == nullptr || par->get_value() == nullptr) {
            par->unset();
            return;
        }
        // The key from access_value goes to update_value once the content is written, so the two
        // calls belong together around each change in place.
        Zor_key key;
        par->access_value(key)->COPY(content.get(), 0);
        par->update_value(key);
        par->set_given(false);
    }
};

// Copies the new content into the parameter, runs the check when the node
// asks for one and commits or takes the change back; answers acceptance.
zor_boolean store_value(zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action,
                        Zor_object* object, const Zor_value* fresh)
{
    // The old content must be taken before access_value and COPY, since a refused check can only
    // be undone from this copy.
    Old_value old(par, node->down);
    Zor_key key;
    Zor_value* target = par->access_value(key);
    if (target == nullptr || fresh == nullptr)
        return false;
    target->COPY(fresh, 0);
    par->update_value(key);
    // The new content is already in the parameter when the check runs, so the check sees the value
    // it has to judge. Nodes without a check accept at once.
    if (!dbm_node_has_attribute(node, att_par_check))
        return true;
    zor_boolean accepted = true;
    dia_par_check(par, mode_of(action_mode), action, object, &dbm_pre_or_post_for_dialog, &accepted);
    if (!accepted)
        old.take_back(par);
    return accepted;
}

// Two cases pass without a look at the active model: a value node named "selection_rec", and
// coordinates without a viewport. Otherwise the model must be active in the viewport, or the user
// gets a warning and the pick is refused.
bool viewport_serves(void* viewport, zor_node_rec* value_node)
{
    if (value_node != nullptr && value_node->name != nullptr && std::string(value_node->name) == "selection_rec")
        return true;
    if (viewport == nullptr || dwi_active_model_in_viewport(static_cast<Zor_viewport_window*>(viewport)))
        return true;
    mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window");
    return false;
}

// The client data is the address of a dialog's local widget variable. Nulling it tells the dialog
// that the form is already gone and must not be closed again.
void form_gone_cb(Widget, XtPointer holder, XtPointer) { *static_cast<Widget*>(holder) = nullptr; }

void clear_values_column()
{
    if (!no_display)
        dia_clear_column(dia_column_values);
}

} // namespace

void dia_set_no_display(zor_boolean on) { no_display = on; }
zor_boolean dia_get_no_display() { return no_display; }

// Answers whether the remaining parameters are complete enough for the execution cursor. The host
// switch and the node's own attribute are both required first.
zor_boolean dia_exec_cursor_applies(zor_node_rec* node, Zor_par* par, Zor_action* action)
{
    if (!dia_create_host().exec_cursor_on() || node == nullptr || par == nullptr || action == nullptr ||
        !dbm_node_has_attribute(node, att_par_execcursor))
        return false;
    // A victim object that is manipulated by two or more entries does not get the cursor; with one
    // or none the test goes on.
    if (dbm_node_has_attribute(node, att_par_victim) && par->is_objectpar() && par->get_object() != nullptr &&
        par->get_object()->get_is_manip_by().size() >= 2)
        return false;
    const bool drafting = dbm_node_has_attribute(node, att_par_draft);
    // Value and enumeration parameters qualify only while drafting; other kinds go straight on to
    // the test of the list.
    if ((par->is_valuepar() || par->is_enumpar()) && !drafting)
        return false;
    // Normally all parameters but this one must be set. With drafting and the force attribute only
    // the earlier ones count. Take A, B, C with B asked, A set and C unset: the forced draft stops
    // at B and answers true, the other case reaches C and answers false.
    const bool only_before = drafting && dbm_node_has_attribute(node, att_par_force_execcursor);
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next()) {
        if (p == par) {
            if (only_before)
                break;
            continue;
        }
        if (!p->is_set())
            return false;
    }
    return true;
}

// Prepares the ways in which the value can be given, waits for one event and lets the first
// matching branch decide. The outcome stays false unless a branch accepts. In create mode an event
// that no branch takes still gives true if the parameter is already set.
void dia_value_par_dialog(zor_boolean action_mode, Zor_par*, Zor_par* par, zor_node_rec* node, Zor_action* action,
                          Zor_object* object, Zor_action**, Zor_object**, zor_node_list_rec** draft_nodes,
                          which_objects_or_objvals* victims, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (par == nullptr || node == nullptr)
        return;
    Par_frame frame(action_mode, par, node, action, object);
    zor_node_rec* value_node = node->down;
    const int mode = mode_of(action_mode);
    const bool implicit = dbm_node_has_attribute(node, att_par_implicit);
    const bool drafting = dbm_node_has_attribute(node, att_par_draft);
    const bool working_window = dbm_node_has_attribute(value_node, att_value_working_window);
    const bool text_window = dbm_node_has_attribute(value_node, att_value_text_window);
    const bool form_value = dia_value_node_has_form(value_node);

    clear_values_column();
    dia_add_mask("value_event");
    // A group value takes the objects of a click or a dragged rectangle.
    Zor_group_rec* const group = dia_value_events().group_of(par->get_value());
    // Three different uses share the select event: a working window read, drafting, and picking
    // objects into a group. The branches after the wait tell them apart in that order.
    if (working_window || drafting || group != nullptr)
        dia_add_mask("select_event");
    const bool text = text_window && !implicit;
    if (text) {
        dia_add_mask("text_event");
        // The initial value is only computed for an unset parameter, and before the prompt, so
        // that the prompt can show it.
        if (dbm_node_has_attribute(node, att_par_init) && !par->is_set())
            dia_par_init_value(par, mode, action, object);
        dia_show_value_prompt(node, par->get_value(), true, par, action_mode, action, object, nullptr, false);
    }
    Widget shown = nullptr;
    // A text window normally replaces the form. A value with both gets the form only with the
    // force attribute, and then beside the text line. Without a text window the form appears
    // unless the parameter is implicit.
    const bool form = form_value && ((!text_window && !implicit) ||
                                     (text_window && dbm_node_has_attribute(node, att_par_force_form)));
    if (form && !no_display) {
        if (dbm_node_has_attribute(node, att_par_init))
            dia_par_init_value(par, mode, action, object);
        shown = dia_create_par_value_form(node, par->get_value(), par, action_mode, action, object);
        if (shown != nullptr) {
            // The form can be destroyed during the wait for the event; the callback then nulls
            // shown, and the closing step below is skipped.
            XtAddCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
            add_shell(XtParent(shown));
        }
        // Registered even if no form could be created. The removal after the wait runs under the
        // same condition, which keeps the two calls paired.
        dia_add_par_form_node(value_node);
    }
    // The pick prompt is for the case where neither a text line nor a form tells the user what is
    // asked.
    const Dia_pick_prompt named(!no_display && !text && !form, node, par, action_mode, action, object);
    // Kept in a constant because the two calls of dia_show_par around the wait must both run or
    // both be left out, even if the mode changes in between.
    const bool show = dia_get_mode() == dia_edit_mode && dbm_node_has_attribute(value_node, att_value_show);
    if (show)
        dia_show_par(par, node, action_mode, action, object, false, &dbm_no_reason);
    // Besides the node's own cursor attribute, drafting and working window input want a cursor
    // too, and so does a parameter whose setting would complete the action.
    Par_cursor cursor(dbm_node_has_attribute(node, att_par_cursor) || drafting || working_window ||
                          dia_exec_cursor_applies(node, par, action),
                      action_mode, action, object, par);
    Zor_event* event = dia_get_next_event();
    cursor.pop();
    if (show)
        dia_show_par(par, node, action_mode, action, object, true, &dbm_no_reason);
    if (form && !no_display) {
        if (shown != nullptr) {
            // The callback points at a local variable, and Xt may run destroy callbacks only
            // later. It is removed before closing so that it can't write to a stack frame that has
            // ended.
            XtRemoveCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
            dia_close_form(shown, node);
        }
        dia_remove_par_form_node(value_node);
    }

    if (text && is(event, "text_event")) {
        // The text is read into a separate value, so unreadable input leaves the parameter as it
        // was. Both the call's answer and the read flag must be true.
        std::unique_ptr<Zor_value> fresh(dbm_new_value(value_node));
        zor_boolean read = false;
        if (fresh != nullptr && dia_read_value_from_text(fresh.get(), &read) && read)
            *ok = store_value(action_mode, par, node, action, object, fresh.get());
    } else if ((working_window || drafting) && is(event, "select_event")) {
        zor_viewport_coord first, second;
        // The coordinates are copied out before the event is accepted; from then on only first and
        // second are used. The event is used up even when the pick is refused.
        const zor_boolean picked = dia_value_events().select_coordinates(event, &first, &second);
        dia_accept_event();
        if (picked && viewport_serves(first.viewport, value_node)) {
            // Drafting takes precedence over the working window when a node has both. With victims
            // given, a drafting parameter does not take the pick and the outcome stays false.
            if (drafting && victims == nullptr) {
                // The draft control works on the parameter itself, so store_value can't be used.
                // Saving, checking and taking back are done here in the same order instead.
                Old_value old(par, value_node);
                *ok = dia_draft_control(par, action_mode, action, object, &first, &second, draft_nodes);
                if (*ok && dbm_node_has_attribute(node, att_par_check))
                    dia_par_check(par, mode, action, object, &dbm_pre_or_post_for_dialog, ok);
                if (!*ok)
                    old.take_back(par);
            } else if (working_window && !drafting) {
                std::unique_ptr<Zor_value> fresh(dbm_new_value(value_node));
                if (fresh != nullptr && fresh->READ_WW(&first, &second))
                    *ok = store_value(action_mode, par, node, action, object, fresh.get());
            }
        }
    } else if (group != nullptr && is(event, "select_event")) {
        // The pick reads the event, which accepting it frees.
        std::unique_ptr<Zor_value> fresh(dbm_new_value(value_node));
        Zor_group_rec* objects = dia_value_events().group_of(fresh.get());
        bool picked = false;
        if (objects != nullptr) {
            // Picking starts from the group's present content and changes only the copy. The
            // parameter itself is first touched in store_value, which can still take the change
            // back.
            fresh->COPY(par->get_value(), 0);
            picked = dia_sel_pick_into_group(event, dia_value_events().group_pick_types(fresh.get()), objects);
        }
        dia_accept_event();
        if (picked)
            *ok = store_value(action_mode, par, node, action, object, fresh.get());
    } else if (is(event, "cancel_event")) {
        // The command's cancel: the enclosing dialogs take it.
    } else if (is(event, "star_ok_event")) {
        *ok = true;
    } else if (is(event, "value_event")) {
        Zor_value* carried = event->get_value();
        // The carried value is reached through the event, so it is stored before the event is
        // accepted. A value that doesn't fit is left unaccepted and the outcome stays false.
        if (dbm_value_fits_node(carried, value_node)) {
            *ok = store_value(action_mode, par, node, action, object, carried);
            dia_accept_event();
        }
    } else if (dia_get_mode() == dia_create_mode && par->is_set()) {
        *ok = true;
    }
    if (text && glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}

// Works like the value dialog, with a field of the enumeration as the answer. While display is
// off, neither select nor enumeration events are handled, and only a parameter already set in
// create mode gives true.
void dia_enum_par_dialog(zor_boolean action_mode, Zor_par*, Zor_par* par, zor_node_rec* node, Zor_action* action,
                         Zor_object* object, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (par == nullptr || node == nullptr)
        return;
    Par_frame frame(action_mode, par, node, action, object);
    zor_node_rec* enum_node = node->down;
    const int mode = mode_of(action_mode);
    const bool drafting = dbm_node_has_attribute(node, att_par_draft);
    bool column = false;
    Widget shown = nullptr;
    if (!no_display) {
        dia_add_mask("enum_event");
        if (drafting)
            dia_add_mask("select_event");
        // The choice is offered in one place only: a form if the enumeration asks for one and the
        // parameter isn't implicit, otherwise the values column, where the current field is passed
        // along with the list.
        if (dbm_node_has_attribute(enum_node, att_enum_form) && !dbm_node_has_attribute(node, att_par_implicit)) {
            dia_clear_column(dia_column_values);
            shown = dia_create_enum_par_form(node, par->get_enum(), par, action_mode, action, object);
            if (shown != nullptr)
                XtAddCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
        } else if (Zor_column_window* values = dia_column_window(dia_column_values)) {
            values->set_contents(cdl_get_enum_fields_of_enum(enum_node), dui_lin_node_expl_col_meth.draw_funct, dui_lin_node_expl_col_meth.high_funct,
                                 dui_lin_node_expl_col_meth.decode_funct, dia_event_node("enum_event"),
                                 dui_send_enum_event, nullptr, dui_create_cre_enum_popup, par->get_enum());
            // Remembered so that the prompt appears only with a filled column, and only that
            // column is cleared after the wait.
            column = true;
        }
    }
    // The text line names what the fields in the column are offered for.
    const Dia_pick_prompt named(column, node, par, action_mode, action, object);
    Par_cursor cursor(dbm_node_has_attribute(node, att_par_cursor) || drafting ||
                          dia_exec_cursor_applies(node, par, action),
                      action_mode, action, object, par);
    Zor_event* event = dia_get_next_event();
    if (!no_display) {
        cursor.pop();
        if (shown != nullptr) {
            XtRemoveCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
            dia_close_form(shown, node);
        }
        if (column)
            dia_clear_column(dia_column_values);
    }
    // The counterpart of Old_value for enumerations. A field is a schema node, so keeping its
    // pointer is enough and no copy is made.
    auto take_back = [par](zor_node_rec* old_field, zor_boolean was_set) {
        if (was_set) {
            par->set_enum(old_field);
            par->set_given(false);
        } else {
            par->unset();
        }
    };
    if (!no_display && drafting && is(event, "select_event")) {
        zor_viewport_coord first, second;
        const zor_boolean picked = dia_value_events().select_coordinates(event, &first, &second);
        dia_accept_event();
        // The null node means that the exemption by value name can't apply here; the viewport
        // itself has to pass.
        if (picked && viewport_serves(first.viewport, nullptr)) {
            // Both must be read before the draft control runs, because it may already have changed
            // the field when it fails or the check refuses.
            zor_node_rec* old_field = par->get_enum();
            const zor_boolean was_set = par->is_set();
            *ok = dia_draft_control(par, action_mode, action, object, &first, &second, nullptr);
            if (*ok && dbm_node_has_attribute(node, att_par_check))
                dia_par_check(par, mode, action, object, &dbm_pre_or_post_for_dialog, ok);
            if (!*ok)
                take_back(old_field, was_set);
        }
    } else if (!no_display && is(event, "enum_event")) {
        auto* field = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
        bool member = false;
        // The field in the event counts only if it is one of this enumeration's own. Otherwise the
        // parameter stays unchanged and the event is not accepted.
        for (zor_node_rec* f = cdl_get_enum_fields_of_enum(enum_node); f != nullptr && !member; f = f->right)
            member = f == field;
        if (member) {
            zor_node_rec* old_field = par->get_enum();
            const zor_boolean was_set = par->is_set();
            par->set_enum(field);
            par->set_given(true);
            *ok = true;
            // The check gets ok as true and may turn it false. It runs after the field is set, so
            // a refusal has to restore both the field and the set state.
            if (dbm_node_has_attribute(node, att_par_check)) {
                dia_par_check(par, mode, action, object, &dbm_pre_or_post_for_dialog, ok);
                if (!*ok)
                    take_back(old_field, was_set);
            }
            dia_accept_event();
        }
    } else if (dia_get_mode() == dia_create_mode && par->is_set()) {
        *ok = true;
    }
}

// Handles a run of neighbouring parameters in one form. It walks the same run three times: to
// prepare the parameters, to hand out the events, and to run the post actions.
void dia_combined_form_dialog(zor_boolean action_mode, Zor_par*, Zor_par* par, zor_node_rec* node, Zor_action* action,
                              Zor_object* object, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (par == nullptr || node == nullptr)
        return;
    Dia_state_guard guard;
    const int mode = mode_of(action_mode);
    clear_values_column();
    dia_add_mask("value_event");
    dia_add_mask("enum_event");
    // Node and parameter lists advance together. The run ends at the first pair that can't be
    // combined or where either list ends, while a skipped pair is only passed over. Skipping is
    // asked anew on each walk, so a changed parameter can alter who is visited. A visitor ends the
    // walk by answering false.
    auto each_unskipped = [&](auto visit) {
        zor_node_rec* n = node;
        Zor_par* p = par;
        for (; n != nullptr && p != nullptr && dia_par_combinable(n, p); n = n->right, p = p->get_next())
            if (!dia_par_skipped(n, p))
                if (!visit(n, p))
                    return;
    };
    // All pairs are prepared before the form is built, so it can show the initial values. Within a
    // pair the pre action comes before the initial value.
    each_unskipped([&](zor_node_rec* n, Zor_par* p) {
        if (dbm_node_has_attribute(n, att_par_pre_action))
            pre_or_post(true, action_mode, p, action, object);
        if (dbm_node_has_attribute(n, att_par_init))
            dia_par_init_value(p, mode, action, object);
        return true;
    });
    // The node of the action or the object's type stands for the whole form, and the same node is
    // given when closing it.
    zor_node_rec* owner = action_mode ? (action != nullptr ? action->get_node() : nullptr)
                                      : (object != nullptr ? object->get_main_type() : nullptr);
    Widget shown = no_display ? nullptr : dia_create_combined_form(node, owner, par, action_mode, action, object);
    if (shown != nullptr) {
        XtAddCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
        add_shell(XtParent(shown));
    }
    Zor_event* event = dia_get_next_event();
    if (shown != nullptr) {
        XtRemoveCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
        dia_close_form(shown, owner);
    }
    // The events answer the unskipped pairs in order; after a match the
    // next one is only taken when it is there already.
    bool stopped = false;
    // With pairs A, B and C and a single event for A, A is stored, the poll finds nothing, and the
    // walk ends at B. B and C keep their content and ok holds A's answer.
    each_unskipped([&](zor_node_rec* n, Zor_par* p) {
        if (stopped || event == nullptr)
            return false;
        if (is(event, "enum_event") && n->typ == appl_ref_enum_of_par) {
            auto* field = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            bool member = false;
            for (zor_node_rec* f = cdl_get_enum_fields_of_enum(n->down); f != nullptr && !member; f = f->right)
                member = f == field;
            // A foreign field ends the handing out: the event is used up, the outcome is false,
            // and pairs already answered keep their new content.
            if (!member) {
                *ok = false;
                dia_accept_event();
                stopped = true;
                return false;
            }
            // Saved before set_enum overwrites them, for the case that the check refuses the new
            // field.
            zor_node_rec* old_field = p->get_enum();
            const zor_boolean was_set = p->is_set();
            p->set_enum(field);
            p->set_given(true);
            *ok = true;
            if (dbm_node_has_attribute(n, att_par_check)) {
                dia_par_check(p, mode, action, object, &dbm_pre_or_post_for_dialog, ok);
                if (!*ok) {
                    if (was_set) {
                        p->set_enum(old_field);
                        p->set_given(false);
                    } else {
                        p->unset();
                    }
                }
            }
        } else if (is(event, "enum_event")) {
            *ok = false;
            dia_accept_event();
            stopped = true;
            return false;
        } else if (is(event, "value_event") && event->get_value() != nullptr &&
                   event->get_value()->get_node() == n->down) {
            *ok = store_value(action_mode, p, n, action, object, event->get_value());
        } else {
            *ok = false;
            stopped = true;
            return false;
        }
        // Accepted only now, since store_value still reads the value through the event. The poll
        // then supplies the event for the next pair.
        dia_accept_event();
        event = dia_poll_event();
        return true;
    });
    // Post actions run for the unskipped pairs whatever the outcome, also for those that received
    // no event.
    each_unskipped([&](zor_node_rec* n, Zor_par* p) {
        if (dbm_node_has_attribute(n, att_par_post_action))
            pre_or_post(false, action_mode, p, action, object);
        return true;
    });
}
