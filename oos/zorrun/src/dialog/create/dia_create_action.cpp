// The create dialog of an action.

#include "dialog/dia_edit.h"
#include "dialog/dia_create.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_close.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_select.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

using dia_create_detail::pending_selection;
using dia_create_detail::Uda_dummy_scope;

namespace {

bool locked(zor_node_rec* node)
{
    if (dbm_node_has_attribute(node, att_action_locked))
        return true;
    zor_node_rec* result = cdl_get_result_object_node(node);
    return result != nullptr && dbm_node_has_attribute(result, att_object_locked);
}

// Asks the action's parameters through the sequence dialog on the root
// sequence; the action's list follows every exchange made inside.
void ask_parameters(Zor_action* action, Zor_object* result, zor_boolean* all_defaults, zor_boolean* ok)
{
    Zor_sequence root;
    root.set_node(action->get_node());
    root.set_list(action->get_pars());
    dia_sequence_dialog(true, &root, action->get_node(), action, result, true, all_defaults, nullptr, ok, nullptr,
                        false);
    action->set_pars(root.take_list());
}

struct Victim_redraw {
    int marker;
};
void redraw_victim(Zor_action*, Zor_object* victim, void* data)
{
    dia_reeval_object_graphics(victim, false, true, static_cast<Victim_redraw*>(data)->marker);
}

void ask(Zor_action* action, Zor_object* result, zor_node_rec* type, bool has_pars, bool has_props, zor_boolean* ok)
{
    zor_boolean all_defaults = true;
    if (has_pars && !has_props) {
        ask_parameters(action, result, &all_defaults, ok);
        return;
    }
    if (!has_pars) {
        dia_property_dialog(result, type, true, &all_defaults, ok);
        return;
    }
    for (;;) {
        dia_property_dialog(result, type, false, &all_defaults, ok);
        for (;;) {
            ask_parameters(action, result, &all_defaults, ok);
            if (pending_selection(type, false) == nullptr)
                break;
            // A parameter of the action was selected: ask again from it.
            dia_accept_event();
        }
        if (pending_selection(type, true) == nullptr)
            return;
    }
}

bool model_gone(const Zor_basket_rec* model, uint32_t number)
{
    return model == nullptr || dbm_reference_is_dangling(model) || model->get_unique_nr() != number;
}

} // namespace

Zor_object* dia_create_action(zor_node_rec* node, zor_boolean* ok, zor_boolean* abort, Zor_action** action_in_out)
{
    zor_boolean ok_local = false, abort_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    if (abort == nullptr)
        abort = &abort_local;
    *ok = false;
    if (node == nullptr) {
        *abort = true;
        return nullptr;
    }
    Dia_select_mode_guard select_mode;
    Dia_state_guard guard;
    dia_add_mask("cancel_act_event");
    dia_add_mask("cancel_event");
    dia_state_rec& st = dia_state();
    st.action_node = node;
    st.object_node = nullptr;
    st.par_kind = dia_par_kind_none;
    st.par_node = nullptr;
    st.current_par = nullptr;
    st.current_value = nullptr;

    Zor_action* action = action_in_out != nullptr ? *action_in_out : nullptr;
    // An action made here that fails leaves no statement in the journal:
    // what it numbered goes back, so that a replay numbers the model alike.
    const bool made_here = action == nullptr;
    const uint32_t numbered_before = dbm_last_unique_number();
    if (action == nullptr)
        action = dbm_prepare_action(dbm_get_active_basket(), node, 0, true, nullptr, false);
    if (action_in_out != nullptr)
        *action_in_out = nullptr;
    if (action == nullptr) {
        *abort = true;
        return nullptr;
    }
    // An action that is in the model already is asked again, never freed here.
    const bool new_action = action->first_exec_on();
    // Every wait may run a script that closes the model; its objects, the
    // new action's result among them, then go with it.
    Zor_basket_rec* const model = action->get_basket();
    const uint32_t model_number = model != nullptr ? model->get_unique_nr() : 0;
    st.zor_action = action;
    st.zor_object = action->select_result();
    Uda_dummy_scope uda(action);
    *abort = false;
    dia_push_pick_pos_mark();

    zor_node_rec* type = cdl_get_result_object_node(node);
    Zor_object* result = action->select_result();
    if (locked(node)) {
        mes_report_error(nullptr, 73, MES_WARNING, "Action  %s  is temporarily locked while editing UDO or UDA master",
                         dbm_node_name(node));
        *abort = true;
    } else {
        if (dbm_node_has_attribute(node, att_action_pre_action))
            action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        const bool has_pars = cdl_get_pars_of_action(node) != nullptr;
        const bool has_props = type != nullptr && result != nullptr && dui_object_typ_has_or_inherited_props(type);
        const bool built = has_props && result->get_master_action() == nullptr;
        if (built)
            result->build_par_sequence(type, true);
        if (!has_pars && !has_props) {
            dia_clear_column(dia_column_pars);
            dia_clear_column(dia_column_values);
            *ok = true;
        } else {
            dia_expand_to_marked_par(action);
            dia_fill_par_column(node);
            ask(action, result, type, has_pars, has_props, ok);
        }
        if (model_gone(model, model_number)) {
            // Nothing of it may be touched again: the action, which holds
            // freed objects, is given up as it is.
            dia_pop_par_pick_positions();
            if (dia_pending_event_named("cancel_event") != nullptr ||
                dia_pending_event_named("cancel_act_event") != nullptr)
                dia_accept_event();
            *ok = false;
            *abort = true;
            return nullptr;
        }
        if (built)
            dia_free_property_sequence(result);
    }

    const bool drop = dbm_node_has_attribute(node, att_action_drop);
    Zor_object* answer = nullptr;
    if (*ok) {
        Zor_object* remembered = action->select_result();
        if (new_action) {
            *ok = dia_close_action(action, dbm_node_has_attribute(node, att_action_post_action));
        } else {
            // An action of the model is closed once only: asked again, it is
            // evaluated again with what depends on it.
            action->uneval(true);
            *ok = action->eval(nullptr, true);
            if (*ok && action->select_result() != nullptr)
                dia_reeval_object_graphics(action->select_result(), true, true);
        }
        dia_note_recent_action(node);
        if (*ok) {
            answer = drop ? remembered : action->select_result();
            if (answer != nullptr)
                dia_set_last_zor_object(answer);
            if (action_in_out != nullptr && !drop)
                *action_in_out = action;
        }
    } else {
        if (dbm_node_has_attribute(node, att_action_post_action))
            action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        else if (cdl_node_is_uda_node(node) && pcl_basic().uda_runs_script(action, false))
            pcl_basic().uda_release_script(action);
        if (dbm_node_has_attribute(node, att_action_manipulator)) {
            Dbm_scoped_marker marker;
            Victim_redraw data{marker.get()};
            action->traverse_victims(redraw_victim, &data);
        }
        if (new_action && action->first_exec_on())
            dbm_free_action(action, true, true);
    }
    // Refused while anything of the model still holds one of the numbers
    // (the action kept, an object made on the way).
    if (!*ok && made_here && new_action)
        dbm_take_back_unique_numbers(numbered_before);
    dia_pop_par_pick_positions();
    if (dia_pending_event_named("cancel_event") != nullptr || dia_pending_event_named("cancel_act_event") != nullptr) {
        dia_accept_event();
        *abort = true;
    } else if (dia_pending_event_named("prop_or_par_event") != nullptr) {
        dia_accept_event();
        mes_report_error(nullptr, 15, MES_WARNING, "The selected parameter was not found for the current action");
    }
    return answer;
}
