/*
 * Lets the user step through the values that fit one parameter and take one. dia_sor_edit_selector
 * works on a local copy when creating and on the action itself when editing. choose gathers the
 * candidates through collect_solution, shows them with visualise_value_possibility and reads
 * select and toggle events. The taken value travels back in save_value and is then written to the
 * original parameter. Parameters with the explicit selector attribute skip the loop: a picked
 * position is stored for them before their SELECT runs.
 */
#include "dialog/dia_solutions.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_events.h"
#include "dialog/dia_exec.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <memory>

namespace {

constexpr unsigned int glyph_question_arrow = 92;

// The draw calls receive the address of this pointer, so it needs storage of its own.
void* neutral_reason = const_cast<Dbm_reason*>(&dbm_no_reason);

// A missing event or an unknown event node matches nothing, so the loops treat it as a foreign
// event.
bool is_event(const Zor_event* event, const zor_node_rec* node)
{
    return event != nullptr && node != nullptr && event->get_node() == node;
}

// Accessing a value and writing it back unchanged tells the object system
// that the parameter was answered.
void touch_value(Zor_par* par)
{
    if (par == nullptr || !par->is_valuepar())
        return;
    Zor_key key;
    if (par->access_value(key) != nullptr)
        par->update_value(key);
}

void write_value(Zor_par* par, const Zor_value* value)
{
    if (par == nullptr || value == nullptr)
        return;
    Zor_key key;
    if (Zor_value* target = par->access_value(key)) {
        // A value that already belongs to the parameter is not copied onto itself, but
        // update_value still runs to complete the access.
        if (target != value)
            target->COPY(value, 0);
        par->update_value(key);
    }
    par->set_value_set(true);
}

// The attribute is asked of the object type below the parameter's node, not of the parameter node.
zor_boolean selectable_object_par(const Zor_par* par)
{
    const zor_node_rec* node = par->get_node();
    return par->is_objectpar() && node != nullptr && dbm_node_has_attribute(node->down, att_object_selectable);
}

void uneval_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }
void reeval_visit(Zor_object* object, void*) { dia_gra_reeval_object_if_drawable_and_not_deleted(object); }
void highlight_visit(Zor_object* object, void*)
{
    if (!fut_batch)
        gra_highlight_object_if_drawable(object, &neutral_reason);
}
void normal_visit(Zor_object* object, void*)
{
    // An object that is not marked shows no highlight, so it needs no redraw.
    if (!fut_batch && gra_is_marked(object->graphic_state()))
        gra_draw_object_if_drawable(object, &neutral_reason);
}

// Keeps the traversal flags in one place, so erasing, re-evaluating and highlighting walk the
// family in the same way.
void family(Zor_action* action, dbm_object_visit_fn visit)
{
    action->traverse_family(true, false, true, false, false, visit, nullptr);
}

// One candidate: kept in the list, then tried on the action.
void collect_solution(Zor_value* value, void* data)
{
    auto* record = static_cast<selector_list_client_data_rec*>(data);
    // The value is stored but not written into the action here; the trial relies on
    // TRAVERSE_VALUES_PAR having put it there.
    record->list->store(record->par, value);
    Zor_action* action = record->action;
    zor_boolean ok = false;
    if (action->first_exec_on()) {
        // Not made yet: it has no family to walk (walking it is refused as
        // unsafe), only its own trial state to clear.
        action->uneval(false);
        ok = dia_sor_close_local_action(action, false, nullptr);
    } else {
        dia_sor_uneval(action, true);
        zor_boolean locked = false;
        ok = action->eval(&locked, true) && !locked && action->valid_on();
    }
    // last_ok speaks of the newest element, so it has to follow the store of the same candidate.
    record->list->last_ok(ok);
    if (ok)
        record->at_least_one_valid_solution = true;
}

// The loop; `chosen` tells whether a solution was taken.
zor_boolean choose(Zor_action* action, Zor_par* par, Zor_value* value, Zor_value* save_value, zor_boolean from_create,
                   zor_boolean* act_ok, zor_boolean* chosen)
{
    *chosen = false;
    if (action == nullptr || par == nullptr)
        return false;
    Zor_value_par_list list;
    selector_list_client_data_rec record;
    record.list = &list;
    record.par = par;
    record.action = action;
    par->TRAVERSE_VALUES_PAR(action, value, collect_solution, &record);
    // With no valid candidate, creating counts the parameter as answered and returns true, while
    // editing reports failure. A true answer therefore does not prove that a value was taken;
    // chosen tells that.
    if (!record.at_least_one_valid_solution) {
        if (from_create) {
            touch_value(par);
            return true;
        }
        if (act_ok != nullptr)
            *act_ok = false;
        return false;
    }
    Zor_par* taken = nullptr;
    {
        // The guard's scope ends before the final display, so the extra input events are accepted
        // during the choice alone.
        Dia_mask_guard mask;
        zor_node_rec* select = search_event("select_event");
        zor_node_rec* toggle = search_event("toggle_event");
        dia_add_input_mask(select);
        dia_add_input_mask(toggle);
        Zor_par* current = list.first();
        visualise_value_possibility(action, par, current->get_value(), true);
        // get_next comes back to the same element when no other is valid. With A failed, B valid
        // and C failed, the search from B passes C and A and returns B, which is taken without
        // asking. When editing, the user still has to confirm.
        if (from_create && list.get_next(current) == current) {
            taken = current; // the only valid one
        } else {
            for (;;) {
                dia_set_mode_cursor(selector_cursor, true, nullptr);
                Zor_event* event = dia_get_next_event();
                dia_set_mode_cursor(selector_cursor, false, nullptr);
                if (is_event(event, select)) {
                    dia_accept_event();
                    taken = current;
                    break;
                }
                if (!is_event(event, toggle))
                    break; // stays pending for the caller
                dia_accept_event();
                // Wraps around, so toggling past the last valid candidate shows the first valid
                // one again.
                current = list.get_next(current);
                visualise_value_possibility(action, par, current->get_value(), true);
            }
        }
    }
    // The final state without highlight: creating, as the last trial left
    // it; editing, with the value from before.
    visualise_value_possibility(action, par, from_create ? nullptr : save_value, false);
    // Until here save_value holds the old value, which the display above may still need. The copy
    // is also necessary because the list and its elements go away on return.
    if (taken != nullptr && save_value != nullptr)
        save_value->COPY(taken->get_value(), 0);
    *chosen = taken != nullptr;
    return taken != nullptr;
}

} // namespace

// ---- the candidate list ------------------------------------------------------------------

Zor_value_par_list::~Zor_value_par_list()
{
    // The list owns its elements. The successor is read before the delete, since it is stored in
    // the element itself.
    for (Zor_par* p = first_el; p != nullptr;) {
        Zor_par* next = p->get_next();
        delete p;
        p = next;
    }
}

void Zor_value_par_list::store(Zor_par* par, Zor_value* v)
{
    if (par == nullptr || v == nullptr)
        return;
    // Each candidate gets a parameter of its own with a copy of the value, so later trials on the
    // action cannot change it.
    Zor_par* element = dbm_prepare_par(par->get_node(), false, nullptr);
    if (element == nullptr)
        return;
    write_value(element, v);
    if (last_el != nullptr)
        last_el->set_next(element);
    else
        first_el = element;
    last_el = element;
}

Zor_par* Zor_value_par_list::get_next(Zor_par* actual)
{
    // One round at most: a list without a valid element answers none.
    Zor_par* start = actual != nullptr && actual->get_next() != nullptr ? actual->get_next() : first_el;
    Zor_par* p = start;
    do {
        if (p == nullptr)
            return nullptr;
        if (is_valid(p))
            return p;
        p = p->get_next() != nullptr ? p->get_next() : first_el;
    } while (p != start);
    return nullptr;
}

void Zor_value_par_list::last_ok(zor_boolean ok)
{
    // Failed elements stay linked and are merely noted, so the chain needs no repair.
    if (!ok && last_el != nullptr)
        failed_.insert(last_el);
}

// ---- choosing ---------------------------------------------------------------------------

zor_boolean dia_sor_edit_selector(Zor_action* action, Zor_par* par, zor_boolean from_create, zor_boolean* act_ok)
{
    if (action == nullptr || par == nullptr)
        return false;
    if (dbm_node_has_attribute(par->get_node(), att_par_expl_selector))
        return dia_sor_edit_expl_selector_dialog(action, par);
    are_pars_set_client_data_rec check;
    check.set_par(par);
    // With other parameters still open the action cannot be tried, and an unset selectable object
    // is not chosen from a list. Both cases count as answered without a dialog.
    if (!dia_sor_check_pars_set(action, &check) || (!par->is_set() && selectable_object_par(par))) {
        touch_value(par);
        return true;
    }
    std::unique_ptr<Zor_value> save_value;
    if (Zor_value* current = par->get_value()) {
        // A separate copy, because the trials overwrite the parameter's value when editing.
        save_value.reset(dbm_new_value(current->get_node()));
        if (save_value)
            save_value->COPY(current, 0);
    }
    // Candidates may fail during the trials, and their messages should not reach the user.
    Dia_messages_off quiet;
    Zor_action* act = action;
    Zor_par* p = par;
    Zor_value* value = par->get_value();
    if (from_create) {
        // From here p and value refer to the copy, so the trials leave the original action alone.
        act = dia_sor_local_copy_action(action, &p, &value, nullptr, nullptr, true, true, nullptr);
        if (act == nullptr || p == nullptr) {
            dia_sor_dbm_free_action(act, true, true);
            touch_value(par);
            return true;
        }
    }
    zor_boolean chosen = false;
    const zor_boolean answer = choose(act, p, value, save_value.get(), from_create, act_ok, &chosen);
    // Written to par, the caller's parameter, because p may belong to the copy that is freed next.
    if (chosen)
        write_value(par, save_value.get());
    // first_exec_on still being true means the copy was not closed, so there are no graphics or
    // victims to put back.
    if (from_create)
        dia_sor_restore_after_local_action(act, !act->first_exec_on());
    return answer;
}

zor_boolean dia_sor_edit_selector_dialog(Zor_action* action, Zor_par* par, Zor_value* value, Zor_value* save_value,
                                         zor_boolean from_create, zor_boolean* act_ok)
{
    Dia_messages_off quiet;
    zor_boolean chosen = false;
    // The chosen flag is dropped here; the caller finds the taken value in save_value and must
    // supply a prepared action and parameter.
    return choose(action, par, value, save_value, from_create, act_ok, &chosen);
}

void visualise_value_possibility(Zor_action* actual_act, Zor_par* p, Zor_value* value, zor_boolean highlight)
{
    if (actual_act == nullptr)
        return;
    // The old graphics must be erased before the uneval, while they still match the objects on
    // screen.
    if (!fut_batch)
        family(actual_act, uneval_visit);
    actual_act->uneval(true);
    // Null keeps whatever the parameter holds and simply shows that state again.
    if (value != nullptr)
        write_value(p, value);
    family(actual_act, reeval_visit);
    family(actual_act, highlight ? highlight_visit : normal_visit);
}

// ---- the explicit selector ------------------------------------------------------------

zor_boolean dia_sor_get_pick_and_store_at_par(Zor_par* par)
{
    Dia_mask_guard mask;
    zor_node_rec* select = search_event("select_event");
    dia_add_input_mask(select);
    dia_set_mode_cursor(selector_cursor, true, nullptr);
    Zor_event* event = dia_get_next_event();
    dia_set_mode_cursor(selector_cursor, false, nullptr);
    // The event is not accepted here, so it stays pending for the caller.
    if (!is_event(event, select))
        return false;
    zor_viewport_coord press, release;
    if (!dia_value_events().select_coordinates(event, &press, &release))
        return false; // a select without a position stays pending
    zor_pick_coord coord;
    // The release position counts as the pick, not the press.
    coord.pick_vpc = release;
    double world[6] = {0, 0, 0, 0, 0, 0};
    pcl_frame().viewport_to_world(release.viewport, release.x, release.y, world);
    for (int i = 0; i < 3; ++i) {
        // The first three numbers of world are the position and the last three the direction, so
        // world[0] to world[2] go to pick_pos and world[3] to world[5] to pick_dir.
        coord.pick_pos[i] = world[i];
        coord.pick_dir[i] = world[3 + i];
    }
    dia_push_par_pick_pos(par, coord);
    dia_accept_event();
    return true;
}

zor_boolean dia_sor_edit_expl_selector_dialog(Zor_action* action, Zor_par* par)
{
    // Without a stored position SELECT does not run and the parameter is left as it was.
    if (!dia_sor_get_pick_and_store_at_par(par))
        return false;
    par->SELECT(action);
    return true;
}

zor_boolean dia_sor_all_selectable_pars_picked(Zor_action* action)
{
    if (action == nullptr)
        return false;
    struct Check {
        bool ok = true;
    } check;
    action->traverse_pars(
        [](Zor_par* p, void* d) {
            if (!p->is_objectpar())
                return;
            auto* c = static_cast<Check*>(d);
            zor_pick_coord coord;
            // An object parameter passes when it is set and, if its type is selectable, also has a
            // stored pick position. The first failure ends the traversal, and an action without
            // object parameters passes.
            if (!p->is_set() || (selectable_object_par(p) && !dia_search_par_pick_pos(p, &coord))) {
                c->ok = false;
                dbm_stop_traverse();
            }
        },
        &check, true, true);
    dbm_cancel_stop_traverse();
    return check.ok;
}

// Handed to dia_set_mode_cursor as a callback; start tells whether the cursor is switched on or
// off.
void selector_cursor(Zor_window* window, GC gc, void** move, void** drag, void** move_data, void** drag_data,
                     zor_boolean start, void*)
{
    dia_cursor_glyph(glyph_question_arrow, window, gc, move, drag, move_data, drag_data, start);
}
