// The dialog of one object parameter.

#include "dialog/dia_par_dialogs.h"
#include "create/dia_create_internal.h"
#include "dialog/dia_edit_prim.h"
#include "value/dia_value_internal.h"
#include "select/dia_sel_internal.h"

#include "dialog/dia_create.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_select.h"
#include "dialog/dia_value.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "frame/zor_text_window.h"
#include "frame/zor_viewport_window.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"

#include <memory>
#include <string>

using namespace dia_create_detail;

// Asks the user for the object of one parameter, of a fixed type or of any type, and puts it into
// the parameter. Both dialogs take a given object at once; otherwise they set up event masks and a
// selection, wait for the answering event, undo the setup and only then act on the event.
// Depending on it, the object is picked, selected by name, drafted, made from a value or made by a
// nested creation. A candidate is set first and checked afterwards, since the check sees it
// through the parameter; a refusal takes it out again. Par_asked keeps the shared dialog state for
// the length of the question.
bool dia_create_detail::selectable_type(const zor_node_rec* type)
{
    if (type == nullptr)
        return false;
    if (dbm_node_has_attribute(type, att_object_selectable))
        return true;
    // A type listed as its own subclass is passed over, or the recursion would never end. One
    // selectable type anywhere below is enough.
    for (const zor_node_rec* s = cdl_get_has_subclasses_of_object(type); s != nullptr; s = s->right)
        if (s->down != type && selectable_type(s->down))
            return true;
    return false;
}

namespace {

// The init hook of an object parameter presets the object the parameter
// holds. Nothing is held while the value is offered, so the hook works on
// a scratch object of the type whose value becomes the offer; the scratch
// object leaves the model again. A hook that gives the parameter an object
// of its own is left to do so and its object's value is offered.
void preset_value(Zor_par* par, int mode, Zor_action* action, Zor_object* object, zor_node_rec* type,
                  zor_node_rec* objval, Zor_value* shown)
{
    // The hook may run twice: first on the parameter as it is and, if that leaves it without an
    // object, once more with the scratch object in place.
    dia_par_init_object(par, mode, action, object);
    Zor_object* held = par->get_object();
    Zor_object* scratch = nullptr;
    if (held == nullptr) {
        scratch = dbm_prepare_object(dbm_get_active_basket(), type, 0, nullptr, false, false);
        if (scratch == nullptr)
            return;
        if (par->set_object(scratch))
            dia_par_init_object(par, mode, action, object);
        held = par->get_object();
    }
    // The value is copied while the scratch object still exists; it is read out of that object,
    // which is freed below.
    if (held != nullptr)
        if (Zor_value* now = held->GET_OBJVAL(objval))
            shown->COPY(now, 0);
    if (scratch != nullptr) {
        // Only the scratch object is taken out. If the second hook call put another object in its
        // place, that one stays and the scratch object is merely freed. Detaching comes first, so
        // that the parameter does not go on holding a freed object.
        if (par->get_object() == scratch) {
            par->set_object(nullptr);
            par->set_given(false);
        }
        dbm_free_object(scratch, 0);
    }
}

bool direct_creation(const zor_node_rec* type)
{
    return dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(type) &&
           !dbm_node_has_attribute(type, att_object_abs_not_allowed);
}

// Made directly from the single value of its first objval.
bool made_from_one_value(const zor_node_rec* node, const zor_node_rec* type)
{
    if (!direct_creation(type))
        return false;
    zor_node_rec* objval = cdl_get_objvals_of_object(type);
    zor_node_rec* value = objval != nullptr ? objval->down : nullptr;
    if (value == nullptr)
        return false;
    // A working-window value is entered by a click. When the parameter drafts or the type can be
    // selected, a click already means a draft position or a pick, so such a value is then ruled
    // out as the direct way. Other values are not affected by this test.
    const bool ww_ok = !dbm_node_has_attribute(value, att_value_working_window) ||
                       (!dbm_node_has_attribute(node, att_par_draft) && !selectable_type(type));
    // A form value counts only when it can also be typed, for the single value has to come from
    // one text or one click.
    const bool form_only = (dbm_node_has_attribute(value, att_value_form) ||
                            dbm_node_has_attribute(value, att_value_combinable_form)) &&
                           !dui_objval_value_is_typed(value);
    return ww_ok && !form_only && !dui_object_typ_has_or_inherited_props(type) &&
           dui_only_one_objval_of_object_typ_has_input_methods(type);
}

// Sets the object, runs the check when the node has one; a refusal takes it
// out again and clears given.
bool take_object(zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* object,
                 Zor_object* candidate)
{
    if (candidate == nullptr || !par->set_object(candidate))
        return false;
    // Without a check the parameter's own acceptance in set_object settles it.
    if (!dbm_node_has_attribute(node, att_par_check))
        return true;
    // Starts as true, so a check that does not write the flag accepts the object.
    zor_boolean accepted = true;
    dia_par_check(par, mode_of(action_mode), action, object, &dbm_pre_or_post_for_dialog, &accepted);
    if (!accepted) {
        par->set_object(nullptr);
        par->set_given(false);
    }
    return accepted;
}

void rename(Zor_par* par, const std::string& name)
{
    Zor_object* target = par->get_object();
    if (target == nullptr || name.empty())
        return;
    // Tested before the question below, so the user is not asked about a change that is then
    // refused.
    Zor_action* creator = target->get_is_created_by();
    if (creator != nullptr && dbm_node_has_attribute(creator->get_node(), att_action_force_name_by_action)) {
        mes_report_error(nullptr, 86, MES_WARNING,
                         "The create action of this object has attribute 'force_name_by_action'\nYou can only "
                         "change its name by editing the action");
        return;
    }
    // The question comes up only for an object that already has a name and only with the user
    // interface ready. Any answer but 1 keeps the old name; without the interface the new name is
    // set unasked.
    if (dia_is_gui_ready() && target->get_flag(flag_name) && target->get_name() != nullptr) {
        const char* text = mes_translate_message(
            nullptr, 15, MES_QUESTION, "The object already has a name : %s.\nDo you want to change this name ? [Yes] [No]",
            target->get_name());
        const std::string question = text != nullptr ? text : "";
        if (dia_create_host().question(15, question.c_str()) != 1)
            return;
    }
    // These three calls belong in this order: the first still finds the old name on the object,
    // the last already finds the new one.
    dbm_protocol_bind_before_rename(target);
    target->set_name(name.c_str(), true);
    dbm_protocol_name(target, false);
}

// The nested creation chosen in the value column: a creating action, or
// `abs` for the object made from its own values.
Zor_object* nested_creation(zor_node_rec* chosen, zor_node_rec* type, zor_node_rec* par_node, zor_boolean* ok)
{
    // Both objects live until the function returns, after the nested dialog has ended. The saver
    // has to exist before the entries column is refilled, because the nodes shown there come from
    // it.
    Dia_mask_guard mask;
    Dia_columns_saver columns({dia_column_entries, dia_column_pars, dia_column_values}, true);
    if (Zor_column_window* entries = dia_column_window(dia_column_entries)) {
        zor_column_method_rec method;
        void* nodes = columns.saved_nodes(dia_column_entries);
        // Only the drawing, highlighting and decoding functions are read back. They go in again
        // unchanged with the saved nodes, while the popup and the chosen entry are new.
        entries->get_contents(nullptr, &method, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        entries->set_contents(nodes, method.draw_funct, method.high_funct, method.decode_funct, nullptr, nullptr,
                              nullptr, dui_create_cre_recurs_act_popup, chosen);
    }
    // Whether the nested dialog was aborted stays in here; the caller goes by ok and the returned
    // object.
    zor_boolean abort = false;
    // The null test matters: without it a missing choice would pass for `abs` should the lookup
    // give null. Anything but `abs` is handed on as the node of an action.
    if (chosen != nullptr && chosen == dbm_basic_enum_field("abs")) {
        dia_clear_column(dia_column_pars);
        dia_clear_column(dia_column_values);
        return dia_create_object(type, ok, &abort, par_node);
    }
    return dia_create_action(chosen, ok, &abort);
}

// Takes one candidate of a selection: no loop, the pick position stored at
// the parameter, the check when the node has one.
bool accept_picked(zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* object,
                   Zor_object* candidate, const zor_pick_coord& where)
{
    // The loop test comes before the status message is cleared, so a candidate refused here leaves
    // the parameter and the earlier report untouched.
    if (candidate == nullptr || dia_would_make_loop(action_mode, object, action, candidate, true))
        return false;
    // A good input ends the report of what went before.
    dia_clear_status_message();
    // A selection by name has no viewport to show. Then no position is stored, and none may be
    // removed after a refusal.
    const bool picked = where.pick_vpc.viewport != nullptr;
    if (!dbm_node_has_attribute(node, att_par_check)) {
        if (picked)
            dia_push_par_pick_pos(par, where);
        return par->set_object(candidate);
    }
    if (!par->set_object(candidate))
        return false;
    // Stored before the check runs, so the check finds the object together with its pick position.
    // A refusal removes both, which keeps the stored positions in step with the objects taken.
    if (picked)
        dia_push_par_pick_pos(par, where);
    zor_boolean accepted = true;
    dia_par_check(par, mode_of(action_mode), action, object, &dbm_pre_or_post_for_dialog, &accepted);
    if (!accepted) {
        if (picked)
            dia_remove_par_pick_pos(par);
        par->set_object(nullptr);
    }
    return accepted;
}

// A click that the installed module answers with an object of its own:
// taken as a pick of it at the click; false when the module leaves the
// click to the pick.
bool take_object_at_click(Zor_event* event, zor_boolean action_mode, Zor_par* par, zor_node_rec* node,
                          Zor_action* action, Zor_object* object, zor_boolean* ok)
{
    zor_viewport_coord first, second;
    if (!action_mode || !dia_value_events().select_coordinates(event, &first, &second))
        return false;
    // Where the button went up, as a pick takes it.
    const zor_viewport_coord& at = second.viewport != nullptr ? second : first;
    auto* viewport = static_cast<Zor_viewport_window*>(at.viewport);
    if (viewport == nullptr)
        return false;
    Zor_object* made =
        zor_interface_slot<Dia_object_click_interface>().get().object_at(par, action, viewport, at.x, at.y);
    if (made == nullptr)
        return false;
    // From here on the click is used up. Even when accept_picked refuses the object the result is
    // true with ok false, and the caller does not try an ordinary pick with the same click.
    dia_accept_event();
    zor_pick_coord where;
    where.pick_vpc = at;
    // A pick position carries a world point and a direction beside the viewport coordinates; both
    // are computed here because no real pick has filled them in.
    viewport->viewport_to_world(at.x, at.y, &where.pick_pos[0], &where.pick_pos[1], &where.pick_pos[2],
                                &where.pick_dir[0], &where.pick_dir[1], &where.pick_dir[2]);
    *ok = accept_picked(action_mode, par, node, action, object, made, where);
    return true;
}

// select_event and toggle_event are not listed: whether they mean a selection depends on the
// parameter, so the dialogs test them on their own.
const char* const selection_events[] = {"sel_name_event",     "sel_attr_event",    "sel_in_user_event",
                                        "sel_indirect_event", "sel_by_group_event", "zor_group_rec_event"};

bool is_selection_event(Zor_event* event)
{
    for (const char* name : selection_events)
        if (is(event, name))
            return true;
    return false;
}

// The name a set_par_name_event carries: a text, or the basic module's
// record of an object and a name, whose script form is [object, name].
bool carried_name(Zor_event* event, std::string* name)
{
    if (dia_event_text(event, name))
        return true;
    Zor_value* carried = event->get_value();
    if (carried == nullptr)
        return false;
    Kex_symbol_rec cell;
    carried->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    element_pointer at = nullptr;
    const char* text = nullptr;
    // The group must have exactly two cells, and the step from the first leads to the name. From
    // [object, 'axle'] the result is axle; a group of three, or a second cell that is no string,
    // gives false and leaves the name as it was.
    if (kex_group_length(&cell) != 2 || !kex_group_get_first(&cell, &at) || !kex_group_next(&at) ||
        !kex_read_string(at, &text))
        return false;
    *name = text;
    return true;
}

// A name typed while the parameter is asked (set_par_name_event) is taken
// for the object to come; any other event is the answer.
bool take_typed_name(Zor_event* event, std::string* name)
{
    if (!is(event, "set_par_name_event"))
        return false;
    // The event is accepted even when no name can be read from it, and the name typed before then
    // stays. Of several readable names the last one counts.
    std::string typed;
    if (carried_name(event, &typed))
        *name = typed;
    dia_accept_event();
    return true;
}

// The caller's answer flag, or a local one without it; false to start with.
zor_boolean* unanswered(zor_boolean* ok, zor_boolean* local)
{
    zor_boolean* answer = ok != nullptr ? ok : local;
    *answer = false;
    return answer;
}

// The state block while one object (or any-object) parameter is asked, with
// its node marked in the parameter column; the state comes back at the end.
class Par_asked {
public:
    // Needs a named local variable in the dialog: a temporary would end at once and the question
    // would run with the old state.
    Par_asked(zor_boolean action_mode, Zor_par* par, zor_node_rec* node)
    {
        dia_state_rec& st = dia_state();
        st.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
        st.par_node = node;
        st.current_par = par;
        dia_highlight_in_column(dia_column_pars, node);
    }

private:
    // As a member it is constructed before the constructor body runs, so it exists before the
    // first field of the state is changed.
    Dia_state_guard guard_;
};

// The values column offers the actions that make an object of the type;
// an object made from one text value shows that value for typing.
void show_creation_offers(zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action,
                          Zor_object* object, bool one_value, bool text_value)
{
    zor_node_rec* type = node->down;
    zor_node_rec* objval = cdl_get_objvals_of_object(type);
    zor_node_rec* value_node = objval != nullptr ? objval->down : nullptr;
    const bool direct = direct_creation(type);
    if (direct || dui_object_typ_has_or_inherited_rec_actions(type)) {
        if (Zor_column_window* values = dia_column_window(dia_column_values)) {
            // A type that can be made directly gets the column method with `abs`; the other lists
            // recursive actions only. When one value is enough, `abs` is also passed as the
            // current entry.
            const zor_column_method_rec& method = direct ? dui_abs_rec_act_col_meth : dui_rec_act_col_meth;
            values->set_contents(type, method.draw_funct, method.high_funct, method.decode_funct,
                                 dia_event_node("recurs_act_event"), dui_send_recurs_act_event, nullptr,
                                 dui_create_cre_recurs_act_popup_no_name,
                                 one_value ? dbm_basic_enum_field("abs") : nullptr);
        }
        dia_add_mask("recurs_act_event");
    }
    if (text_value) {
        dia_add_mask("text_event");
        std::unique_ptr<Zor_value> shown(dbm_new_value(value_node));
        if (shown != nullptr) {
            // The value of an object already held goes before the init hook, which is asked only
            // when the parameter is empty.
            if (par->get_object() != nullptr) {
                if (Zor_value* now = par->get_object()->GET_OBJVAL(objval))
                    shown->COPY(now, 0);
            } else if (dbm_node_has_attribute(node, att_par_init)) {
                preset_value(par, mode_of(action_mode), action, object, type, objval, shown.get());
            }
            dia_show_value_prompt(node, shown.get(), true, par, action_mode, action, object, nullptr, false);
        }
    }
}

// A drafted object: made from the two picked positions, kept when its
// check accepts it, freed otherwise.
void draft_object(Zor_event* event, zor_boolean action_mode, Zor_par* par, zor_node_rec* node, Zor_action* action,
                  Zor_object* object, zor_boolean* ok)
{
    zor_node_rec* type = node->down;
    zor_viewport_coord first, second;
    const zor_boolean picked = dia_value_events().select_coordinates(event, &first, &second);
    dia_accept_event();
    // Turned away before anything is created. The event has been accepted by then, so the question
    // ends with ok still false.
    if (picked && first.viewport != nullptr &&
        !dwi_active_model_in_viewport(static_cast<Zor_viewport_window*>(first.viewport))) {
        mes_report_error(nullptr, 72, MES_WARNING, "Active model or layer is not visualised in this window");
        return;
    }
    if (picked) {
        dia_clear_status_message();
        Zor_object* drafted = dbm_prepare_object(dbm_get_active_basket(), type, 0, nullptr, false, false);
        // The order counts: the draft control is handed the parameter, not the object, so the
        // object must be set there first. Each step runs only if the one before succeeded.
        if (drafted != nullptr && par->set_object(drafted) &&
            dia_draft_control(par, action_mode, action, object, &first, &second, nullptr)) {
            zor_boolean accepted = true;
            if (dbm_node_has_attribute(node, att_par_check))
                dia_par_check(par, mode_of(action_mode), action, object, &dbm_pre_or_post_for_dialog, &accepted);
            if (accepted) {
                // Closed and drawn only after the check, so a refused draft is never drawn by this
                // function.
                dia_close_and_draw_object(drafted);
                *ok = true;
            } else {
                par->set_object(nullptr);
                par->set_given(false);
                dbm_free_object(drafted, 0);
            }
        } else if (drafted != nullptr) {
            // A failed draft leaves nothing behind.
            par->set_object(nullptr);
            dbm_free_object(drafted, 0);
        }
    }
}

} // namespace

zor_boolean dia_is_object_selection_event(Zor_event* event) { return is_selection_event(event); }

// What is installed here is asked by take_object_at_click, which reads the same slot at each
// click.
Dia_object_click_interface* dia_install_object_click(Dia_object_click_interface* clicks, const char* owner)
{
    return zor_interface_slot<Dia_object_click_interface>().install(clicks, owner);
}

void dia_select_object_by_name(zor_node_rec* node, zor_boolean action_mode, Zor_object* object, Zor_action* action,
                               Zor_par* par, zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group,
                               zor_node_list_rec* types)
{
    *ok = false;
    // An any-object parameter takes every type of the list.
    zor_node_rec* type = types != nullptr ? nullptr : node->down;
    const zor_boolean all_types = types != nullptr;
    if (!allow_group || group == nullptr) {
        zor_pick_coord where;
        Zor_object* one = dia_sel_select_one(type, types, &where, nullptr, nullptr, all_types);
        *ok = accept_picked(action_mode, par, node, action, object, one, where);
    } else {
        zor_pick_coord where;
        // Each candidate leaves the group before it is tried, so the loop ends even if all are
        // refused. With A, B, C selected and A refused, B is taken and C stays in the group for
        // the caller. The one pick position serves them all.
        if (dia_sel_select_with_coord(type, types, group, &where, nullptr, all_types))
            while (!*ok && !group->is_empty()) {
                Zor_object* candidate = group->first();
                group->remove_object(candidate);
                *ok = accept_picked(action_mode, par, node, action, object, candidate, where);
            }
    }
    // Clears the parameter for every way of failing, whether nothing was selected, a loop was
    // found or the check refused; accept_picked itself leaves the given flag alone.
    if (!*ok) {
        par->set_object(nullptr);
        par->set_given(false);
    }
}

zor_boolean dia_would_make_loop(zor_boolean action_mode, Zor_object* object, Zor_action* action,
                                Zor_object* candidate, zor_boolean report)
{
    bool loop = false;
    if (action_mode) {
        Zor_object* conflict = nullptr;
        // During an action's first execution the test is skipped, as it is during an object's
        // first evaluation below. Without an action, or without an object in property mode, there
        // is nothing to loop back to and the answer is false.
        loop = action != nullptr && !action->first_exec_on() && !dbm_par_allowed_for_action(action, candidate, &conflict);
    } else if (object != nullptr && !object->first_eval_on()) {
        // The object may not be its own property value, nor may the two be linked by an existing
        // dependency.
        loop = candidate == object || dbm_object_depends_on(object, candidate);
    }
    if (loop && report)
        mes_report_error(nullptr, 12, MES_WARNING, "The selected object would make a loop");
    return loop;
}

void dia_create_object_for_par(Zor_par* par, zor_node_rec* node, zor_boolean action_mode, Zor_action* action,
                               Zor_object* object, zor_boolean* ok)
{
    zor_boolean abort = false;
    Zor_object* made = dia_create_object(node->down, ok, &abort, node);
    // Success needs both the flag and an object; a true flag with a null object counts as failure
    // and leaves the parameter empty.
    if (!*ok || made == nullptr) {
        par->set_object(nullptr);
        *ok = false;
        return;
    }
    *ok = take_object(action_mode, par, node, action, object, made);
}

// The return value does not tell success: it is true when a toggle_event answered the question.
// Success is reported in ok, which may be null.
zor_boolean dia_object_par_dialog(zor_boolean action_mode, Zor_par*, Zor_par* par, zor_node_rec* node,
                                  Zor_action* action, Zor_object* object, Zor_object* given_object, zor_boolean* ok,
                                  Zor_group_rec* group, zor_boolean allow_group)
{
    zor_boolean ok_local = false;
    ok = unanswered(ok, &ok_local);
    if (par == nullptr || node == nullptr)
        return false;
    const Par_asked asked(action_mode, par, node);
    zor_node_rec* type = node->down;

    if (given_object != nullptr) {
        // An object of the wrong type, or one that would make a loop, leaves the parameter
        // untouched, and neither the pre nor the post action runs. Once it has passed, the post
        // action runs even if the check then refuses it.
        if (given_object->is_of_type(type) && !dia_would_make_loop(action_mode, object, action, given_object, true)) {
            if (dbm_node_has_attribute(node, att_par_pre_action))
                pre_or_post(true, action_mode, par, action, object);
            *ok = take_object(action_mode, par, node, action, object, given_object);
            if (dbm_node_has_attribute(node, att_par_post_action))
                pre_or_post(false, action_mode, par, action, object);
        }
        return false;
    }

    // What runs inside the wait may close the model the parameter lives in.
    Zor_basket_rec* basket = action != nullptr ? action->get_basket() : object != nullptr ? object->get_basket() : nullptr;
    const Dia_model_watch model(basket);
    const bool watched = basket != nullptr;
    const bool no_display = dia_get_no_display();
    const bool drafting = dbm_node_has_attribute(node, att_par_draft);
    const bool one_value = made_from_one_value(node, type);
    zor_node_rec* objval = cdl_get_objvals_of_object(type);
    zor_node_rec* value_node = objval != nullptr ? objval->down : nullptr;
    // one_value has to be tested first here and in the next line: it is true only when the type
    // has a first objval with a value node, so value_node is not null behind it.
    const bool ww_value = one_value && dbm_node_has_attribute(value_node, att_value_working_window);
    const bool text_value = one_value && dui_objval_value_is_typed(value_node) &&
                            !dbm_node_has_attribute(node, att_par_implicit);
    if (!no_display)
        show_creation_offers(action_mode, par, node, action, object, one_value, text_value);
    // Picking: positions for drafting or the value, objects of a selectable
    // type; the selection's passive mode otherwise.
    const bool selectable = selectable_type(type);
    zor_node_rec* icon = action_mode ? (action != nullptr ? action->get_node() : nullptr)
                                     : (object != nullptr ? object->get_main_type() : nullptr);
    dia_sel_mode_rec selection;
    if (!no_display) {
        // With a selectable type the selection started below runs in its active mode. A draft or a
        // clicked value leaves it passive, so the click has to be let through separately.
        if (drafting || (!selectable && ww_value))
            dia_add_mask("select_event");
        dia_sel_begin_select(!drafting && selectable, &selection, 0, icon, node, true, type, nullptr);
    }
    dia_add_mask("set_par_name_event");
    // With a text value the prompt is already up, put there by show_creation_offers, so this one
    // is switched off.
    const Dia_pick_prompt named(!no_display && !text_value, node, par, action_mode, action, object);
    if (dbm_node_has_attribute(node, att_par_pre_action))
        pre_or_post(true, action_mode, par, action, object);
    Par_cursor cursor(dbm_node_has_attribute(node, att_par_cursor) || drafting ||
                          dia_exec_cursor_applies(node, par, action),
                      action_mode, action, object, par);
    std::string name;
    Zor_event* event = nullptr;
    bool by_name = false;
    for (;;) {
        // An event already waiting goes before the forced selection and is taken as an ordinary
        // answer. The same way is taken when the forced event cannot be made.
        if (dbm_node_has_attribute(node, att_par_force_by_name) && !dia_has_event()) {
            // Always answered by a selection by name.
            Zor_event* forced = dbm_new_event(dia_event_node("sel_name_event"));
            if (forced != nullptr) {
                // A refused event still belongs to this function and has to be deleted here.
                if (!dia_set_pending_event(forced))
                    delete forced;
                // The setting holds for every selection, so the old value is kept and put back as
                // soon as this one is over.
                const zor_boolean keep = dia_sel_get_keep_star_ok();
                dia_sel_set_keep_star_ok(true);
                zor_boolean selected = false;
                dia_select_object_by_name(node, action_mode, object, action, par, &selected, group, allow_group,
                                          nullptr);
                dia_sel_set_keep_star_ok(keep);
                *ok = selected;
                by_name = true;
                // An event still waiting is taken off here, but no wait is started for one. It may
                // therefore be null, which is why by_name is tested before any look at the event.
                event = dia_has_event() ? dia_get_next_event() : nullptr;
                break;
            }
        }
        event = dia_get_next_event();
        if (!take_typed_name(event, &name))
            break;
    }
    cursor.pop();
    if (!no_display)
        dia_sel_end_select(selection);
    // Stands before the first use of the parameter after the wait. Neither the post action nor the
    // renaming runs then. Without a basket there was no model to watch.
    if (watched && model.gone())
        return false; // the parameter went with its model
    dia_remove_mask("recurs_act_event");
    dia_remove_mask("text_event");
    dia_remove_mask("select_event");
    if (!no_display)
        dia_clear_column(dia_column_values);
    if (text_value && glob_win_tw != nullptr)
        glob_win_tw->clear_text();

    zor_boolean toggle = false;
    // The order of these branches matters, since one select_event can mean several things. The
    // installed module is asked before the ordinary pick, and drafting keeps its clicks out of
    // both. A click for a working-window value gets past them because made_from_one_value allows
    // such a value only when the type is not selectable and nothing is drafted.
    if (by_name) {
        // Answered by the forced selection by name.
    } else if (selectable && !drafting && is(event, "select_event") &&
               take_object_at_click(event, action_mode, par, node, action, object, ok)) {
        // The module made the object where the user clicked.
    } else if (is_selection_event(event) || (selectable && is(event, "toggle_event")) ||
               (selectable && !drafting && is(event, "select_event"))) {
        toggle = is(event, "toggle_event");
        dia_select_object_by_name(node, action_mode, object, action, par, ok, group, allow_group, nullptr);
    } else if (is(event, "select_event") && drafting) {
        draft_object(event, action_mode, par, node, action, object, ok);
    } else if ((is(event, "select_event") && ww_value) || (is(event, "text_event") && text_value)) {
        // The click or text is not accepted here, unlike the event in the next branch; it is left
        // to the creation, whose value it is.
        dia_create_object_for_par(par, node, action_mode, action, object, ok);
    } else if (is(event, "recurs_act_event")) {
        // Read out before the event is accepted, while the event is still at hand.
        auto* chosen = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
        dia_accept_event();
        // A flag of its own, because a finished nested creation is not yet an answer: ok becomes
        // true only when take_object accepts the new object.
        zor_boolean nested_ok = false;
        Zor_object* made = nested_creation(chosen, type, node, &nested_ok);
        if (nested_ok && made != nullptr)
            *ok = take_object(action_mode, par, node, action, object, made);
        else
            par->set_object(nullptr);
    } else if (par->get_object() != nullptr) {
        // Another event: the object the parameter holds stands.
        *ok = true;
    }
    if (dbm_node_has_attribute(node, att_par_post_action))
        pre_or_post(false, action_mode, par, action, object);
    // Comes last, so that the name goes to the object that is left after the check and the post
    // action. If the parameter ended up empty the typed name is dropped.
    if (!name.empty() && par->get_object() != nullptr)
        rename(par, name);
    return toggle;
}

zor_boolean dia_any_par_dialog(zor_boolean action_mode, Zor_par*, Zor_par* par, zor_node_rec* node, Zor_action* action,
                               Zor_object* object, Zor_object* given_object, zor_boolean* ok, Zor_group_rec* group,
                               zor_boolean allow_group)
{
    zor_boolean ok_local = false;
    ok = unanswered(ok, &ok_local);
    if (par == nullptr || node == nullptr)
        return false;
    const Par_asked asked(action_mode, par, node);
    const bool pre = dbm_node_has_attribute(node, att_par_pre_action);
    const bool post = dbm_node_has_attribute(node, att_par_post_action);
    if (given_object != nullptr) {
        // No type is compared here, as any type will do; only a loop keeps the given object out.
        if (!dia_would_make_loop(action_mode, object, action, given_object, true)) {
            if (pre)
                pre_or_post(true, action_mode, par, action, object);
            *ok = take_object(action_mode, par, node, action, object, given_object);
            if (post)
                pre_or_post(false, action_mode, par, action, object);
        }
        return false;
    }
    if (!dia_get_no_display())
        dia_clear_column(dia_column_values);
    // The list belongs to this function. The selection and the later selection by name both use
    // it, so it is freed only after them.
    zor_node_list_rec* types = dia_sel_all_object_types();
    zor_node_rec* icon = action_mode ? (action != nullptr ? action->get_node() : nullptr)
                                     : (object != nullptr ? object->get_main_type() : nullptr);
    dia_sel_mode_rec selection;
    // The type is null and the list stands in its place, the reverse of the call for a parameter
    // of one type.
    dia_sel_begin_select(true, &selection, 0, icon, node, true, nullptr, types);
    dia_add_mask("set_par_name_event");
    // Several objects may be marked and confirmed together only when the caller can take a group.
    if (allow_group)
        dia_add_mask("star_ok_event");
    if (pre)
        pre_or_post(true, action_mode, par, action, object);
    std::string name;
    Zor_event* event = nullptr;
    for (;;) {
        event = dia_get_next_event();
        if (!take_typed_name(event, &name))
            break;
    }
    dia_sel_end_select(selection);
    dia_remove_mask("select_event");
    zor_boolean toggle = false;
    // Clicks and toggles count as a selection without further tests, because this dialog has no
    // drafting and no value that a click could mean instead.
    if (is_selection_event(event) || is(event, "select_event") || is(event, "toggle_event")) {
        toggle = is(event, "toggle_event");
        dia_select_object_by_name(node, action_mode, object, action, par, ok, group, allow_group, types);
    } else if (par->get_object() != nullptr) {
        *ok = true;
    }
    dbm_free_nodelist(&types);
    if (post)
        pre_or_post(false, action_mode, par, action, object);
    // As with a typed parameter, a name entered during the wait is given only to an object that
    // was really taken or was already held.
    if (!name.empty() && par->get_object() != nullptr)
        rename(par, name);
    return toggle;
}
