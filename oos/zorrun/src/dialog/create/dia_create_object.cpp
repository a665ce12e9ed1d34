// The object create dialog: an object made from its own properties and
// object values, without an action.

#include "dialog/dia_create.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_select.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_forms.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/bro_columns.h"
#include "runtime/mes.h"

using dia_create_detail::pending_selection;

namespace {

// Creates one object of a type by asking its properties and objvals, then closes and draws it, or
// frees it on failure. dia_create_object chooses the path: properties followed by objvals, objvals
// alone, or nothing to ask. walk_objvals steps through the objvals and can leave a property
// selection pending, which sends the outer loop back to the property dialog. *ok carries success
// from step to step, and *abort tells the caller not to repeat the command.
bool to_ask(zor_node_rec* objval, zor_boolean all_objvals)
{
    return all_objvals || dui_value_has_input_methods(objval->down);
}

// Where an objval stands among the type's objvals (from 1); 0 for another node.
int objval_position(zor_node_rec* type, const zor_node_rec* node)
{
    // Counting from 1 keeps 0 free for a node that is not an objval of the type, such as a
    // property.
    int i = 1;
    for (zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr; v = v->right, ++i)
        if (v == node)
            return i;
    return 0;
}

// Asks the objvals in order. A selection of an objval at or before the
// current one jumps back to it, one of a later objval asks the current one
// again; a selection of another node stays pending (with `keep_others`,
// otherwise it is taken) and ends the walk; any other event fails it.
void walk_objvals(zor_node_rec* type, Zor_object* object, zor_node_rec* context_node, zor_boolean all_objvals,
                  bool column, bool keep_others, zor_boolean* ok)
{
    zor_node_rec* current = cdl_get_objvals_of_object(type);
    while (*ok && current != nullptr) {
        if (!to_ask(current, all_objvals)) {
            current = current->right;
            continue;
        }
        if (column)
            dia_highlight_in_column(dia_column_pars, current);
        dia_sub_select_objval_value(current, object, ok, context_node, context_node != nullptr, nullptr, false,
                                    nullptr, nullptr);
        // With no event, success moves on to the next objval and failure ends the loop through its
        // condition.
        if (!dia_has_event()) {
            if (*ok)
                current = current->right;
            continue;
        }
        Zor_event* event = dia_get_next_event();
        if (event == nullptr || event->get_node() != dia_event_node("prop_or_par_event")) {
            *ok = false;
            return;
        }
        auto* selected = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
        const int at = objval_position(type, selected);
        // Returns before the accept, so the caller still finds the property selection pending.
        if (at == 0 && keep_others)
            return;
        // A question cut short by a selection is no failure, so ok is set again. With objvals A,
        // B, C and B current, choosing A (1 <= 2) jumps back to A, while choosing C (3 > 2) asks B
        // again, so no objval is passed over.
        dia_accept_event();
        *ok = true;
        if (at != 0 && at <= objval_position(type, current))
            current = selected;
    }
}

} // namespace

Zor_object* dia_create_object(zor_node_rec* type, zor_boolean* ok, zor_boolean* abort, zor_node_rec* context_node,
                              Zor_object* object, zor_boolean all_objvals)
{
    zor_boolean ok_local = false, abort_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    if (abort == nullptr)
        abort = &abort_local;
    *ok = false;
    *abort = false;
    if (type == nullptr)
        return nullptr;
    Dia_select_mode_guard select_mode;
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");
    dia_add_mask("cancel_act_event");
    dia_add_mask("cancel_event");
    if (object == nullptr)
        object = dbm_prepare_object(dbm_get_active_basket(), type, 0, nullptr, false, false);
    if (object == nullptr)
        return nullptr;
    dia_set_object_at_hand(type, object);

    const bool objvals_input = dui_objvals_of_object_typ_have_input_methods(type);
    // *ok is still false here, so the object is freed below, and *abort keeps the command from
    // being repeated.
    if (dbm_node_has_attribute(type, att_object_locked)) {
        mes_report_error(nullptr, 74, MES_WARNING, "Object  %s  is temporarily locked while editing UDO or UDA master",
                         dbm_node_name(type));
        *abort = true;
    } else if (dui_object_typ_has_or_inherited_props(type)) {
        dia_fill_par_column(type);
        object->build_par_sequence(type, true);
        // Goes round again only while a property selection is pending, for example when the user
        // clicks a property during the objvals. A pending node that is not a property of the type
        // is accepted and ends the loop.
        for (;;) {
            zor_boolean all_defaults = true;
            dia_property_dialog(object, type, !objvals_input, &all_defaults, ok);
            walk_objvals(type, object, context_node, all_objvals, true, true, ok);
            if (pending_selection(type, false) != nullptr)
                dia_accept_event();
            if (dia_pending_event_node("prop_or_par_event") == nullptr)
                break;
        }
    } else if (objvals_input || all_objvals) {
        *ok = true;
        // With a single objval to enter there is nothing to choose between, so neither the
        // parameter column nor the jumps of walk_objvals are needed.
        if (dui_only_one_objval_of_object_typ_has_input_methods(type)) {
            for (zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr && *ok; v = v->right)
                if (to_ask(v, all_objvals))
                    dia_sub_select_objval_value(v, object, ok, context_node, context_node != nullptr, nullptr, false,
                                                nullptr, nullptr);
        } else {
            dia_fill_par_column(type);
            // There are no properties to go back to here, so a selection of another node is taken
            // and the current objval asked again.
            walk_objvals(type, object, context_node, all_objvals, true, false, ok);
        }
    } else {
        *ok = true;
    }

    Zor_object* answer = nullptr;
    if (*ok) {
        dia_close_and_draw_object(object);
        dia_set_last_zor_object(object);
        answer = object;
    } else {
        // This also applies to an object passed in by the caller, who must not use it after a null
        // answer from a failed dialog.
        object->free_par_sequence();
        dbm_free_object(object, 0);
    }
    // The cancel is used up here and reported through *abort alone. An object already finished is
    // still returned, and dia_create_act_or_obj then stops its repetition.
    if (dia_pending_event_named("cancel_event") != nullptr || dia_pending_event_named("cancel_act_event") != nullptr) {
        dia_accept_event();
        *abort = true;
    }
    return answer;
}
