/*
 * Tries an action out on a temporary copy and then takes the copy away again.
 * dia_sor_local_copy_action makes the copy, carries the parameters over, fills open ones when a
 * group is given, and may close it through dia_sor_close_local_action.
 * dia_sor_restore_after_local_action erases the graphics, detaches the victims, frees the copy and
 * then re-evaluates them. Freeing goes through dia_sor_dbm_free_action, the counterpart of
 * dia_sor_dbm_create_temporary_action. The active action and its original are file-level pointers,
 * so one trial at a time is tracked.
 */
#include "dialog/dia_exec.h"
#include "dialog/dia_graphics.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_heap.h"

#include <vector>

// The heap calls take the addresses of these two constants, so storing and removing an entry must
// pass the same pair in the same order.
const int dia_sor_execcursor_heap_key2 = 2;
const int dia_sor_execcursor_heap_key3 = 3;

namespace {

// Not owned. dia_sor_dbm_free_action clears it when the action it points to is freed, so the
// getter does not hand out a dangling pointer.
Zor_action* active_execcursor_action = nullptr;
Zor_action* active_execcursor_original_action = nullptr;
// Latch for put_object_par_in_group: once on, it stays on for the rest of the traversal, so it has
// to be reset before the next one starts.
zor_boolean from_this_par_on = false;
Zor_action* actual_act_for_alt = nullptr;

void uneval_graphics_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }

// Implicit fields are skipped. An enum without an explicit field gives null, and the callers then
// leave the parameter open.
zor_node_rec* first_explicit_field(zor_node_rec* par_node)
{
    zor_node_rec* en = par_node != nullptr ? par_node->down : nullptr;
    for (zor_node_rec* f = cdl_get_enum_fields_of_enum(en); f != nullptr; f = f->right)
        if (!dbm_node_has_attribute(f, att_enum_field_implicit))
            return f;
    return nullptr;
}

// An action without parameters counts as fully set. The walk follows the top-level chain and does
// not descend into members itself.
zor_boolean all_pars_set(const Zor_action* action)
{
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (!p->is_set())
            return false;
    return true;
}

// The unset parameters of a copy get stand-ins from the first one whose
// node has att_par_force_execcursor on: a temporary object of the object
// type (closed, kept in the group), the first explicit field.
struct Fill_record {
    Zor_group_rec* group;
    Zor_basket_rec* basket;
};
void put_object_par_in_group(Zor_par* par, void* data)
{
    auto* fill = static_cast<Fill_record*>(data);
    zor_node_rec* node = par->get_node();
    if (par->is_objectpar() && dbm_node_has_attribute(node, att_par_force_execcursor))
        from_this_par_on = true;
    if (!from_this_par_on || par->is_set())
        return;
    if (par->is_objectpar() && node != nullptr && node->down != nullptr) {
        Zor_object* stand_in = dbm_create_temporary_object(fill->basket, node->down);
        if (stand_in == nullptr)
            return;
        stand_in->close(true, true);
        fill->group->store_object(stand_in, false);
        par->set_object(stand_in);
    } else if (par->is_enumpar()) {
        if (zor_node_rec* field = first_explicit_field(node))
            par->set_enum(field);
    }
}

// Each victim of a manipulation in turn.
std::vector<Zor_object*> victims_of(Zor_action* act)
{
    // Collecting first lets callers uneval and redraw the victims after the traversal has ended,
    // not from inside it.
    std::vector<Zor_object*> victims;
    act->traverse_victims([](Zor_action*, Zor_object* v, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(v); },
                          &victims);
    return victims;
}

void reeval_victims_graphics(Zor_action* act)
{
    Dbm_scoped_marker marker;
    for (Zor_object* v : victims_of(act))
        dia_reeval_object_graphics(v, false, true, marker.get());
}

} // namespace

// Remembering the previous state makes the guards nest. When dia_sor_local_copy_action calls
// dia_sor_close_local_action, the inner guard finds the journal off and leaves it off, and the
// outer one brings back the caller's setting.
Dia_journal_off::Dia_journal_off() : was_on_(dbm_protocol_on()) { dbm_toggle_protocol(false); }
Dia_journal_off::~Dia_journal_off() { dbm_toggle_protocol(was_on_); }

Dia_messages_off::Dia_messages_off() { disable_messages(&saved_); }
Dia_messages_off::~Dia_messages_off() { enable_messages(saved_); }

// Visitor that asks whether the parameters other than record->par are set. That one may be open,
// since it is the one about to be answered.
void dia_sor_are_pars_set(Zor_par* par, void* data)
{
    auto* record = static_cast<are_pars_set_client_data_rec*>(data);
    // Ignores visits that still arrive after the stop request below.
    if (record->stopped || par->is_sequencepar()) // a sequence's members are visited one by one
        return;
    if (par == record->par) {
        zor_node_rec* node = par->get_node();
        // With all three attributes on the node, the check ends here and open parameters after
        // this one no longer count.
        if (dbm_node_has_attribute(node, att_par_execcursor) && dbm_node_has_attribute(node, att_par_draft) &&
            dbm_node_has_attribute(node, att_par_force_execcursor)) {
            record->stopped = true;
            dbm_stop_traverse();
        }
        if (!par->is_set())
            record->only_remaining_empty_par = true;
        return;
    }
    if (!par->is_set()) {
        // Another open parameter fails the check and also withdraws the flag that a visit to
        // record->par may have set.
        record->ok = false;
        record->only_remaining_empty_par = false;
    }
}

zor_boolean dia_sor_check_pars_set(Zor_action* action, are_pars_set_client_data_rec* record)
{
    if (action == nullptr || record == nullptr)
        return false;
    // Just this member is reset; ok keeps the value it came in with, so a record that has failed
    // once must not be reused.
    record->stopped = false;
    action->traverse_pars(dia_sor_are_pars_set, record, true, false);
    // The visitor may have asked for a stop, and that request must not carry over into the next
    // traversal.
    dbm_cancel_stop_traverse();
    return record->ok;
}

Zor_action* dia_sor_get_execcursor_action() { return active_execcursor_action; }
void dia_sor_set_execcursor_action(Zor_action* action) { active_execcursor_action = action; }

Zor_action* dia_sor_get_execcursor_original_action()
{
    // Without an active action the remembered original is dropped. Asking between
    // dia_sor_local_copy_action and dia_sor_set_execcursor_action therefore loses it.
    if (active_execcursor_action == nullptr)
        active_execcursor_original_action = nullptr;
    return active_execcursor_original_action;
}

Zor_action* dia_sor_dbm_create_temporary_action(Zor_action* action)
{
    if (action == nullptr || action->get_basket() == nullptr)
        return nullptr;
    Zor_action* copy = dbm_create_temporary_action(action->get_basket(), action->get_node());
    if (copy != nullptr && dbm_node_has_attribute(action->get_node(), att_action_pre_action)) {
        // The original is filed under the copy before PRE_ACTION runs, so the pre-action can
        // already look it up.
        glob_zor_heap.put_data(action, copy, &dia_sor_execcursor_heap_key2, &dia_sor_execcursor_heap_key3);
        copy->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    }
    return copy;
}

void dia_sor_dbm_free_action(Zor_action* act, zor_boolean result_too, zor_boolean effects_too)
{
    if (act == nullptr)
        return;
    // POST_ACTION needs the action and its heap entry intact, so it comes before both are removed.
    if (dbm_node_has_attribute(act->get_node(), att_action_post_action))
        act->POST_ACTION(&dbm_pre_or_post_for_dialog);
    glob_zor_heap.remove_data(act, &dia_sor_execcursor_heap_key2, &dia_sor_execcursor_heap_key3);
    if (active_execcursor_action == act)
        active_execcursor_action = nullptr;
    dbm_free_action(act, result_too, effects_too);
}

Zor_action* dia_sor_local_copy_action(Zor_action* action, Zor_par** par, Zor_value** value, Zor_object* obj,
                                      Zor_group_rec* obj_group, zor_boolean go_on_if_close_failed,
                                      zor_boolean close_the_action_too, dia_sor_execcursor_cl_rec* client_data)
{
    if (action == nullptr)
        return nullptr;
    Dia_journal_off journal;
    // Set before the copy exists, so it stays set even when the copy cannot be made.
    active_execcursor_original_action = action;
    Zor_action* copy = dia_sor_dbm_create_temporary_action(action);
    if (copy == nullptr)
        return nullptr;
    if (action->select_result() != nullptr && copy->select_result() != nullptr)
        action->select_result()->copy_props(copy->select_result());
    Zor_par* wanted = par != nullptr ? *par : nullptr;
    Zor_par* root = wanted;
    if (action->get_pars() != nullptr)
        action->get_pars()->copy_parlist(copy, &root, false);
    // copy_parlist may exchange root for its counterpart in the copy. If root comes back
    // unchanged, the copy is searched for a parameter with the same node.
    Zor_par* counterpart = root != wanted || wanted == nullptr ? root : dbm_find_par_by_visit(copy, wanted->get_node());
    if (counterpart != nullptr && counterpart->is_enumpar() && !counterpart->is_set())
        if (zor_node_rec* field = first_explicit_field(counterpart->get_node()))
            counterpart->set_enum(field);
    if (obj_group != nullptr) {
        Fill_record fill{obj_group, action->get_basket()};
        from_this_par_on = false;
        actual_act_for_alt = copy;
        copy->traverse_pars(put_object_par_in_group, &fill, true, false);
        actual_act_for_alt = nullptr;
    }
    if (obj != nullptr && counterpart != nullptr && counterpart->is_objectpar())
        counterpart->set_object(obj);
    // A copy with parameters still open cannot be closed; its trials fill them.
    if (close_the_action_too && all_pars_set(copy))
        dia_sor_close_local_action(copy, go_on_if_close_failed, client_data);
    // The out parameters are written last. After an early null return they still refer to the
    // caller's own parameter and value.
    if (value != nullptr)
        *value = counterpart != nullptr ? counterpart->get_value() : nullptr;
    if (par != nullptr)
        *par = counterpart;
    return copy;
}

// An action not made yet is closed; one already made is evaluated again. The answer can be true
// after a failure: if the action was evaluated but is not valid, go_on_if_close_failed decides. A
// failed action that was not evaluated gives false.
zor_boolean dia_sor_close_local_action(Zor_action* act, zor_boolean go_on_if_close_failed, dia_sor_execcursor_cl_rec*)
{
    if (act == nullptr)
        return false;
    Dia_journal_off journal;
    const zor_boolean manipulator = dbm_node_has_attribute(act->get_node(), att_action_manipulator);
    // A manipulator changes its victims, so their old graphics have to go before it runs.
    if (manipulator)
        dia_gra_uneval_victims(act);
    zor_boolean ok = false;
    if (act->first_exec_on()) {
        ok = all_pars_set(act) && act->close(false, true);
    } else {
        zor_boolean locked = false;
        // Evaluation alone is not enough: a locked or invalid action counts as failed.
        ok = act->eval(&locked, true) && !locked && act->valid_on();
    }
    zor_boolean answer = ok;
    if (!ok && act->evaluated_on())
        answer = go_on_if_close_failed;
    // Brings back the victim graphics erased above, since the failed manipulation will not redraw
    // them.
    if (!ok && manipulator)
        reeval_victims_graphics(act);
    Zor_object* result = act->select_result();
    // Signalled after real success, not when go_on_if_close_failed merely tolerates a failure.
    if (ok && result != nullptr && !manipulator && !go_on_if_close_failed &&
        dbm_node_has_attribute(result->get_main_type(), att_object_state_change))
        result->STATE_CHANGE(local_copy_signal);
    return answer;
}

// The order matters: graphics are erased while the copy still has them, victims are detached, the
// copy is freed, and then the victims are computed again without it.
void dia_sor_restore_after_local_action(Zor_action* local_action, zor_boolean action_was_closed)
{
    if (local_action == nullptr)
        return;
    std::vector<Zor_object*> victims;
    if (action_was_closed) {
        if (!fut_batch) {
            local_action->traverse_family(true, false, true, false, true, uneval_graphics_visit, nullptr);
            if (Zor_object* result = local_action->select_result())
                dia_gra_uneval_object(result);
            for (Zor_object* e : local_action->get_effects())
                dia_gra_uneval_object(e);
        }
        // The victims go back to their own state without the copy.
        local_action->traverse_pars(
            [](Zor_par* p, void* d) {
                if (p->is_objectpar() && p->is_victimpar() && p->get_object() != nullptr) {
                    // The object has to be noted before unset drops it from the parameter.
                    static_cast<std::vector<Zor_object*>*>(d)->push_back(p->get_object());
                    p->unset();
                }
            },
            &victims, true, true);
    }
    dia_sor_dbm_free_action(local_action, true, true);
    // Cleared even if the active action was a different one from the copy just freed.
    active_execcursor_action = nullptr;
    for (Zor_object* v : victims) {
        v->uneval(false);
        dia_gra_reeval_object_if_drawable_and_not_deleted(v);
    }
}

void dia_sor_process_if_victim(Zor_object* obj, Zor_par* parameter, zor_boolean uneval_not_show, const Dbm_reason*)
{
    if (obj == nullptr || parameter == nullptr || !dbm_node_has_attribute(parameter->get_node(), att_par_victim))
        return;
    // A member of a user object stands for it outside the user object's model.
    auto* owner_par = dynamic_cast<Zor_object_par*>(parameter);
    Zor_action* owner = owner_par != nullptr ? owner_par->get_owner() : nullptr;
    Zor_basket_rec* model = owner != nullptr ? owner->get_basket() : nullptr;
    // Climbs from a member to the user object that holds it. If the action lives in model M and
    // obj inside user object U of M, one step gives U and the loop ends. The last test stops at a
    // basket owned by obj itself, which would otherwise loop forever.
    while (model != nullptr && obj->get_basket() != model && obj->get_basket() != nullptr &&
           obj->get_basket()->get_owner() != nullptr && obj->get_basket()->get_owner() != obj)
        obj = obj->get_basket()->get_owner();
    if (uneval_not_show) {
        dia_gra_uneval_object(obj);
        obj->uneval(false);
    } else {
        dia_gra_reeval_object_if_drawable_and_not_deleted(obj);
    }
}

void dia_sor_exchange_obj_par(Zor_action* act, Zor_par* par, Zor_object* old_obj, Zor_object* new_obj,
                              const Dbm_reason* reason)
{
    if (act == nullptr || par == nullptr)
        return;
    // The new object is prepared before the exchange and the old one redrawn after it, when the
    // action no longer holds it. For a parameter that is not a victim, both calls return at once.
    dia_sor_process_if_victim(new_obj, par, true, reason);
    act->uneval(true);
    par->set_object(new_obj);
    dia_sor_process_if_victim(old_obj, par, false, reason);
}

Zor_object* dia_sor_only_one_victim(Zor_action* act)
{
    if (act == nullptr)
        return nullptr;
    struct Count {
        int n = 0;
        Zor_object* object = nullptr;
    } count;
    act->traverse_pars(
        [](Zor_par* p, void* d) {
            if (p->is_objectpar() && dbm_node_has_attribute(p->get_node(), att_par_victim)) {
                auto* c = static_cast<Count*>(d);
                // Counts parameters, not distinct objects: one object in two victim parameters
                // gives 2 and therefore null.
                ++c->n;
                c->object = p->get_object();
            }
        },
        &count, true, true);
    return count.n == 1 ? count.object : nullptr;
}

void dia_sor_uneval(Zor_action* action, zor_boolean result)
{
    if (action == nullptr)
        return;
    action->uneval(false);
    if (!result)
        return;
    Zor_object* object = action->select_result();
    // Without a result object, as with a manipulation, the single victim takes its place. With
    // several victims none is unevaluated.
    if (object == nullptr)
        object = dia_sor_only_one_victim(action);
    if (object != nullptr)
        object->uneval(false);
}

void dia_gra_uneval_victims(Zor_action* act)
{
    if (act == nullptr)
        return;
    Dbm_scoped_marker marker;
    for (Zor_object* v : victims_of(act)) {
        // Victims may share family members, so the marker keeps a victim already handled from
        // being erased twice. The uneval below runs regardless, also in batch mode.
        if (!fut_batch && marker.valid() && !v->has_marker(marker.get())) {
            v->set_marker(marker.get());
            dia_gra_uneval_object(v);
            v->traverse_family_with_marker(true, false, false, uneval_graphics_visit, marker.get(), nullptr);
        }
        v->special_uneval_family_no_manip(dbm_invalid_marker);
    }
}
