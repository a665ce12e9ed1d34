/*
 * Gives an existing object a new construction, or frees it, according to the entry the user picks
 * in the entries column. The loop takes one dialog event at a time: an "abs" item leads to
 * make_free, and an action leads through dia_create_action to a fresh object whose construction
 * take_over moves into the old one. Mode, event masks and column contents are set up before the
 * loop, within the scope of a state guard. The outcome goes back through the redefined flag.
 */
#include "dialog/dia_create.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"
#include "dialog/dia_windows.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/eve_messages.h"
#include "frame/zor_column_window.h"
#include "runtime/mes.h"

#include <cstring>
#include <vector>

namespace {

const Dbm_reason* reason() { return &dbm_no_reason; }

void warn(int number, const char* text) { mes_report_error(nullptr, number, MES_WARNING, text, nullptr); }

// Accepts null, because an action event may arrive without an item.
bool is_abs(const zor_node_rec* item) { return item != nullptr && std::strcmp(dbm_node_name(item), "abs") == 0; }

// A free object whose one typed value is all there is closes the edit
// dialog once it is free.
bool only_a_typed_value(const zor_node_rec* type)
{
    if (dui_object_typ_has_or_inherited_props(type))
        return false;
    // Looks no further than the first child of the first object value; if either is absent the
    // answer is false.
    const zor_node_rec* first = cdl_get_objvals_of_object(type);
    const zor_node_rec* value = first != nullptr ? first->down : nullptr;
    return value != nullptr && dui_objval_value_is_typed(value) &&
           !dbm_node_has_attribute(value, att_value_working_window) && !dbm_node_has_attribute(value, att_value_form);
}

// An effect is freed by its own make_free, after which the effects of its creator are drawn anew.
// The creator is read beforehand because freeing may change that link. Other objects just have
// their actions freed.
void make_free(Zor_object* object)
{
    Zor_action* creator = object->get_is_created_by();
    if (creator != nullptr && object->is_effect()) {
        object->make_free();
        for (Zor_object* e : std::vector<Zor_object*>(creator->get_effects()))
            dia_draw_object_first_time(e);
    } else {
        dbm_free_object_actions(object, false);
    }
}

// The new construction is not taken: the new object and what made it go.
void discard(Zor_object* fresh)
{
    Zor_action* made_by = fresh->get_is_created_by();
    if (made_by == nullptr) {
        dbm_free_object(fresh, 0);
        return;
    }
    // The loop runs over a copy, so deletions that change the action's own list cannot upset it.
    // The action goes last, since its list says which objects to delete.
    for (Zor_object* e : std::vector<Zor_object*>(made_by->get_effects()))
        dia_delete_object(e);
    dbm_free_action(made_by, true, true);
}

// Graphics are unevaluated while the old construction still holds, then the model changes, then
// they are evaluated again. Mixing these steps would take down graphics by the new construction
// that were built by the old one.
void take_over(Zor_object* object, Zor_object* fresh)
{
    // The last-object pointer must not go on naming an object that is about to be deleted.
    if (dia_get_last_zor_object() == fresh)
        dia_set_last_zor_object(nullptr);
    dia_delete_object(fresh); // it only carries the new construction
    dia_show_object_after_change(object, reason());
    if (Zor_action* made_by = fresh->get_is_created_by())
        for (Zor_object* e : made_by->get_effects())
            dia_gra_uneval_object(e);
    dia_uneval_object_graphics(object, true);
    // Read before the redefinition, so that the effects of the old creator can still be reached
    // and redrawn afterwards.
    Zor_action* creator = object->get_is_created_by();
    bool taken = false;
    if (creator != nullptr && object->is_effect()) {
        taken = object->check_redefine(fresh);
        if (taken) {
            for (Zor_object* e : std::vector<Zor_object*>(creator->get_effects()))
                dia_draw_object_first_time(e);
            dia_reeval_action_after_edit(creator, false, true, nullptr);
        }
    } else {
        taken = object->redefine(fresh, 1);
    }
    // After a refusal the fresh object and its action are freed here, so nothing below may use
    // fresh.
    if (!taken)
        discard(fresh);
    dia_reeval_object_graphics(object, false, true);
    // The creator is asked for again, because a successful redefinition may have given the object
    // another one.
    if (Zor_action* now = object->get_is_created_by())
        for (Zor_object* e : now->get_effects())
            dia_gra_reeval_object_if_drawable_and_not_deleted(e);
    dia_show_object_before_change(object, reason());
}

} // namespace

void dia_redefine_object(zor_node_rec* type_node, Zor_object* object, zor_boolean* redefined)
{
    zor_boolean redefined_local = false;
    if (redefined == nullptr)
        redefined = &redefined_local;
    *redefined = false;
    if (object == nullptr)
        return;
    if (type_node == nullptr)
        type_node = object->get_main_type();
    // From here on the loop is left by break, never by return, so that the call at the end clears
    // this registration again.
    dia_set_redefined_object(object);
    {
        Dia_state_guard guard;
        dia_state().mode = dia_create_mode;
        dia_remove_title_events_from_mask(2);
        dia_remove_column_events_from_mask(2);
        dia_add_mask("up_event");
        dia_add_mask("action_event");
        const Dia_windows_saver windows(false);
        dia_show_up_arrow();
        // Freeing is offered just for an object that has a creator and whose type does not forbid
        // it. The same flag picks the column methods and guards the "abs" branch below.
        const bool abs_offered =
            object->get_is_created_by() != nullptr && !dbm_node_has_attribute(type_node, att_object_abs_not_allowed);
        if (Zor_column_window* column = dia_column_window(dia_column_entries)) {
            const zor_column_method_rec& method = abs_offered ? dui_abs_rec_act_col_meth : dui_rec_act_col_meth;
            column->set_contents(type_node, method.draw_funct, method.high_funct, method.decode_funct,
                                 dia_event_node("action_event"), dui_send_action_event, nullptr,
                                 dui_create_cre_act_popup, nullptr);
        }
        // Waiting for events and creating an action can both run other dialog code. The watch is
        // asked after each of them, before the object is touched again.
        const Dia_model_watch model(object->get_basket());
        for (bool again = true; again;) {
            again = false;
            dia_clear_column(dia_column_pars);
            dia_clear_column(dia_column_values);
            Zor_event* event = dia_get_next_event();
            if (model.gone())
                break;
            if (event != nullptr && event->get_node() == dia_event_node("up_event")) {
                dia_accept_event();
                break;
            }
            if (event == nullptr || event->get_node() != dia_event_node("action_event"))
                break; // the caller's
            // The item has to be fetched first, since dia_accept_event deletes the event that
            // carries it.
            auto* item = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            dia_accept_event();
            if (is_abs(item) && abs_offered) {
                dia_highlight_in_column(dia_column_entries, item);
                if (only_a_typed_value(type_node))
                    if (Zor_event* up = dbm_new_event(dia_event_node("up_event")))
                        eve_own_message(up);
                make_free(object);
                *redefined = true;
                break;
            }
            // The item must be an action node of the application and also a redefining action for
            // this type; anything else ends the dialog with a warning.
            if (item == nullptr || item->typ != appl_actions_of_application ||
                !dia_is_rec_action_of_type(type_node, item)) {
                warn(17, "The selected action was not found in the current environment");
                break;
            }
            dia_highlight_in_column(dia_column_entries, item);
            if (dbm_node_has_attribute(item, att_action_manipulator)) {
                warn(62, "The redefine action may not be a manipulator");
                break;
            }
            zor_boolean ok = false;
            zor_boolean abort = false;
            Zor_object* fresh = dia_create_action(item, &ok, &abort);
            if (model.gone())
                break;
            *redefined = ok;
            if (ok && fresh != nullptr) {
                take_over(object, fresh);
                break;
            }
            // Cancelled: another candidate may follow.
            if (dia_has_event() && dia_poll_event()->get_node() == dia_event_node("up_event")) {
                dia_accept_event();
                break;
            }
            // Another round starts only if the next event is already an action event. It stays
            // pending, so dia_get_next_event hands it out at once; any other event ends the loop
            // and is left for the caller.
            again = dia_has_event() && dia_poll_event()->get_node() == dia_event_node("action_event");
        }
    }
    dia_set_redefined_object(nullptr);
}
