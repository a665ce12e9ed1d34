/*
 * Runs an action live while one of its parameters is still being asked, so that the user sees the
 * result follow the pointer. The start call chooses what to execute, either the action itself or a
 * local copy, and saves what the end call must give back. In between, each cursor call picks an
 * object or drafts a value at the pointer, re-evaluates the chosen action and redraws its family.
 * The client record carries this state from call to call, and a small cache of picks is shared
 * beside it. When the start finds nothing to execute, the cursor still draws its icons and calls
 * the caller's own cursor function.
 */
#include "dialog/dia_exec.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_sel_cursor.h"
#include "dialog/dia_show.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "frame/ima_props.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cmath>

namespace {

const Zor_version version(__FILE__, __DATE__, __TIME__);

// With the cursor icons on: the icon of what is being made (the action,
// or the edited object's type) above the pointer and the parameter's at it.
void draw_cursor_icons(const dia_sor_execcursor_cl_rec* rec, Display* d, Window w, GC gc, zor_dreal x, zor_dreal y)
{
    // This leaves only the icons out; the callers go on to their own drag or move function.
    if (!rec->icon_cursor || !is_ima_cursor_icon_allowed(d))
        return;
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    const zor_node_rec* made = nullptr;
    // Bit 0 of is_par_of_action tells whether the parameter belongs to an action or to an edited
    // object, and so which of the two record fields names the thing being made.
    if ((rec->is_par_of_action & 1u) != 0)
        made = rec->action != nullptr ? rec->action->get_node() : nullptr;
    else
        made = rec->object != nullptr ? rec->object->get_main_type() : nullptr;
    // The upper icon is shifted by one bordered icon height: with a height of 24 and the pointer
    // at y 100 it is placed at 76, and the parameter's icon at 100.
    dia_sel_draw_cursor_icon(d, w, gc, made, ix, iy - ima_props.get_icon_height_with_border());
    dia_sel_draw_cursor_icon(d, w, gc, rec->par != nullptr ? rec->par->get_node() : nullptr, ix, iy);
}

// The exec cursor draws and erases its live pictures outside any redraw of
// the viewports, as a closed action's result is drawn; without this scope
// the viewports keep what they show.
class Live_drawing {
public:
    // In batch the flag is set to false instead. The former value is kept rather than assumed, so
    // scopes may be nested and the outer setting comes back when the inner one ends.
    Live_drawing() : was_drawing_(gra_redraw_in_progress) { gra_redraw_in_progress = !fut_batch; }
    ~Live_drawing() { gra_redraw_in_progress = was_drawing_; }
    Live_drawing(const Live_drawing&) = delete;
    Live_drawing& operator=(const Live_drawing&) = delete;

private:
    zor_boolean was_drawing_;
};

// Gives a pick a reason to work with even when there is none: null becomes dbm_no_reason. The cast
// is needed because the pick takes its context as a plain pointer.
void* context_of(const Dbm_reason* reason) { return const_cast<Dbm_reason*>(reason != nullptr ? reason : &dbm_no_reason); }

void uneval_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }

// Only a closed action (or one in the basket) has a family the walk accepts;
// an open one, live or never executed, is unevaluated on its own.
bool has_walkable_family(const Zor_action* action)
{
    // The answer is handed to uneval as its family argument, so an action that was never executed
    // and is not in the basket is unevaluated without a walk.
    return !action->first_exec_on() || action->get_flag(flag_in_basket);
}

void reeval_visit(Zor_object* object, void*) { dia_gra_reeval_object_if_drawable_and_not_deleted(object); }
void visible_visit(Zor_object* object, void*)
{
    // The viewport array has empty slots, so each entry is tested before use.
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            gra_set_object_visible(object, vp);
}

// A walk erases or draws the family one object after the other: a group
// of changes for the strategy, with the cursor's helpers taken off once
// for the whole walk rather than around each object.
void family(Zor_action* action, dbm_object_visit_fn visit)
{
    if (action == nullptr)
        return;
    // Declared before the group is opened, so it is released after the group has been finished,
    // also when the walk visits nothing.
    const Dia_cursor_shows_held helpers;
    gra_init_group_of_objects();
    action->traverse_family(true, false, true, false, false, visit, nullptr);
    gra_finished_group_of_objects();
}

// The type stands below the parameter's node. A missing parameter or node gives null, which the
// callers that can meet it test for.
zor_node_rec* object_type_of(const Zor_par* par)
{
    const zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
    return node != nullptr ? node->down : nullptr;
}

// Unlike object_type_of this needs a parameter that is not null.
bool has(const Zor_par* par, uint32_t attribute) { return dbm_node_has_attribute(par->get_node(), attribute); }

// A temporary object standing for a draft parameter's value, with the
// values of the object the parameter holds (with `typed` only when one
// type is the other's or its subtype).
Zor_object* draft_stand_in(Zor_action* action, Zor_par* par, bool typed)
{
    zor_node_rec* type = object_type_of(par);
    if (type == nullptr || action->get_basket() == nullptr)
        return nullptr;
    // Held until the return, so that creating, filling and closing the temporary object all happen
    // with the journal switched off.
    Dia_journal_off journal;
    Zor_object* object = dbm_create_temporary_object(action->get_basket(), type);
    if (object == nullptr)
        return nullptr;
    Zor_object* current = par->get_object();
    if (current != nullptr &&
        (!typed || current->is_of_type(type) || object->is_of_type(current->get_main_type())))
        object->copy_objvals(current);
    object->close(true, true);
    return object;
}

// The draft copy of an edited action: its parameters, and saved copies of
// the free objects they hold.
void prepare_draft_copy(dia_sor_execcursor_cl_rec* rec)
{
    // The copy is the backup, not the thing executed: local_action stays the real action, and the
    // end call copies the parameters back from here. If no copy can be made, the end call falls
    // back on old_par.
    Zor_action* copy = dia_sor_dbm_create_temporary_action(rec->action);
    if (copy == nullptr)
        return;
    Dia_journal_off journal;
    if (rec->action->get_pars() != nullptr)
        rec->action->get_pars()->copy_parlist(copy, nullptr, false);
    // The list is emptied before it is filled again, so that objects saved for an earlier run are
    // not restored by this one.
    rec->local_woo_for_draft.free_woo_list();
    rec->action->traverse_pars(dia_save_free_object_cb, &rec->local_woo_for_draft, true, true);
    rec->local_action_for_draft = copy;
    // Replaces the action that the start had announced a moment before; from now on the copy is
    // the one known as the exec cursor's action.
    dia_sor_set_execcursor_action(copy);
}

// Releases what the start made for this run and clears the pointers, so a second call finds
// nothing left to free. The flag is passed on to the freeing of the objects.
void free_temporaries(dia_sor_execcursor_cl_rec* rec, bool with_manipulators)
{
    // An object that some action has created is not freed here; only the pointer to it is dropped.
    if (rec->draft_object != nullptr && rec->draft_object->get_is_created_by() == nullptr) {
        dbm_free_object(rec->draft_object, with_manipulators ? 1 : 0);
    }
    rec->draft_object = nullptr;
    if (rec->obj_group != nullptr) {
        for (int i = 0; i < rec->obj_group->count(); ++i)
            dbm_free_object(rec->obj_group->at(i), with_manipulators ? 1 : 0);
        delete rec->obj_group;
        rec->obj_group = nullptr;
    }
    if (rec->local_action_for_draft != nullptr) {
        dia_sor_dbm_free_action(rec->local_action_for_draft, true, true);
        rec->local_action_for_draft = nullptr;
    }
    rec->local_woo_for_draft.free_woo_list();
}

// Every layer of the active model is shown while the exec cursor runs;
// the ones that were hidden in a viewport are remembered for it.
void show_layers(dia_sor_execcursor_cl_rec* rec)
{
    Zor_basket_rec* model = dbm_get_active_basket();
    if (model == nullptr)
        return;
    for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (!o->is_layer())
            continue;
        for (int n = 0; n < 10; ++n) {
            // Only viewports showing the active model are touched, and a layer already visible is
            // skipped. It must not be recorded, because the end call hides everything recorded.
            Zor_viewport_window* vp = glob_viewport_arr[n];
            if (vp == nullptr || !dwi_active_model_in_viewport(vp) || gra_is_owner_visible(o, vp))
                continue;
            gra_set_owner_visible(o, vp);
            // The group is made at the first hidden layer, so a null entry means that this
            // viewport has nothing to hide again.
            if (rec->modif_layer_group[n] == nullptr)
                rec->modif_layer_group[n] = new Zor_group_rec;
            rec->modif_layer_group[n]->store_object(o, false);
        }
    }
}

void hide_layers_again(dia_sor_execcursor_cl_rec* rec)
{
    for (int n = 0; n < 10; ++n) {
        Zor_group_rec* group = rec->modif_layer_group[n];
        if (group == nullptr)
            continue;
        // A slot may have become empty since the start. Its layers are then left alone, but the
        // group is still deleted.
        if (Zor_viewport_window* vp = glob_viewport_arr[n])
            for (int i = 0; i < group->count(); ++i)
                gra_set_owner_not_visible(group->at(i), vp);
        delete group;
        rec->modif_layer_group[n] = nullptr;
    }
}

// Any object of the type in the action's model.
Zor_object* any_object_of(Zor_action* action, const zor_node_rec* type)
{
    // Takes the first match in basket order and passes over deleted objects; without a basket or a
    // match the answer is null.
    Zor_basket_rec* basket = action->get_basket();
    for (Zor_object* o = basket != nullptr ? basket->first_object() : nullptr; o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (!o->deleted_on() && o->is_of_type(type))
            return o;
    return nullptr;
}

void initialise(dia_sor_execcursor_cl_rec* rec, Zor_viewport_window* vp)
{
    // Stays false on each early return below, which makes the cursor calls skip the live part and
    // the end call stop after the layers.
    rec->ok = false;
    Zor_action* action = rec->action;
    Zor_par* par = rec->par;
    if (action == nullptr || par == nullptr)
        return;
    // The reference is tested before anything else uses the basket, since the steps below walk its
    // objects and create new ones in it.
    if (action->get_basket() == nullptr || dbm_reference_is_dangling(action->get_basket())) {
        mes_printf("INTERNAL PROBLEM: dia_sor_execcursor_par_init() - dangling reference\n");
        return;
    }
    are_pars_set_client_data_rec check;
    check.set_par(par);
    const zor_boolean all_set = dia_sor_check_pars_set(action, &check);
    // Cleared before the test, so that no action of an earlier run stays announced when this one
    // is given up.
    dia_sor_set_execcursor_action(nullptr);
    if (!all_set)
        return;

    rec->draft_object = nullptr;
    rec->obj_group = nullptr;
    rec->save_value = nullptr;
    rec->save_enum = nullptr;
    rec->local_action = nullptr;
    rec->local_par = par;
    {
        // The copy lies in no list.
        const Dbm_loose_pars_scope loose;
        // A snapshot of the parameter as it was before the cursor changed it; the end call
        // restores from it when there is no draft copy.
        rec->old_par.reset(dbm_prepare_par(par->get_node(), false, nullptr));
        if (rec->old_par != nullptr)
            dbm_copy_par(rec->old_par.get(), par);
    }
    // An action not yet executed cannot be run in place, so it is tried out on a copy. The flag
    // also decides at the end whether the copy is disposed of or the real action is given its old
    // values.
    rec->from_create = action->first_exec_on();
    rec->local_action_for_draft = nullptr;
    rec->local_woo_for_draft.free_woo_list();
    rec->dia_show_remove = true;
    show_layers(rec);
    const bool draft = has(par, att_par_draft);
    // Picking an object always works on a copy, even for an action that was already executed; only
    // the other kinds of parameter may run the action itself.
    if (par->is_objectpar() && !draft)
        rec->from_create = true;
    rec->reason_to_use = &dbm_no_reason;
    if (!rec->from_create) {
        rec->local_action = action;
        dia_sor_set_execcursor_action(action);
    }
    const zor_boolean close_copies = !dbm_node_has_attribute(action->get_node(), att_action_manipulator);
    // A cached pick also holds whether the object may be used, which depends on the action being
    // run, so answers from an earlier run must not be found.
    dia_sor_saved_picks().reset();

    auto local_copy = [&](Zor_object* with, Zor_group_rec* group) {
        // Passed by address so that the copying can replace it with the copy's own parameter;
        // afterwards local_par and local_action belong together.
        Zor_par* counterpart = par;
        rec->local_action =
            dia_sor_local_copy_action(action, &counterpart, nullptr, with, group, false, close_copies, rec);
        rec->local_par = counterpart;
        dia_sor_set_execcursor_action(rec->local_action);
    };
    // The branches differ in what must be protected. A copy can be changed freely, while an action
    // run in place first needs its old values saved: as a draft copy, a saved value or a saved
    // enum.
    if (par->is_objectpar() && draft && has(par, att_par_force_execcursor)) {
        Zor_object* stand_in = draft_stand_in(action, par, true);
        if (rec->from_create) {
            rec->obj_group = new Zor_group_rec;
            local_copy(stand_in, rec->obj_group);
            rec->draft_object = rec->local_par != nullptr ? rec->local_par->get_object() : stand_in;
        } else {
            rec->draft_object = stand_in;
            prepare_draft_copy(rec);
        }
    } else if (par->is_objectpar() && draft) {
        Zor_object* stand_in = draft_stand_in(action, par, false);
        if (!rec->from_create) {
            rec->draft_object = stand_in;
            prepare_draft_copy(rec);
        } else {
            local_copy(stand_in, nullptr);
            rec->draft_object = rec->local_par != nullptr ? rec->local_par->get_object() : stand_in;
        }
    } else if (par->is_objectpar() && rec->from_create) {
        Zor_object* with = nullptr;
        // If this is the last parameter still empty, the copy needs some object to be complete, so
        // any one of the right type is borrowed until the first pick. If the model has none, no
        // copy is made and the run stays off. With other cases `with` stays null.
        const bool possible = !check.only_remaining_empty_par || (with = any_object_of(action, object_type_of(par)));
        if (possible)
            local_copy(with, nullptr);
    } else if (par->is_valuepar() && draft) {
        if (rec->from_create) {
            local_copy(nullptr, nullptr);
        } else {
            // A draft changes the value in place, so its contents are copied; keeping the pointer
            // would keep the changed value.
            if (Zor_value* current = par->get_value()) {
                rec->save_value = dbm_new_value(current->get_node());
                if (rec->save_value != nullptr)
                    rec->save_value->COPY(current, 0);
            }
            prepare_draft_copy(rec);
        }
    } else if (par->is_enumpar() && draft) {
        if (rec->from_create)
            local_copy(nullptr, nullptr);
        else
            rec->save_enum = par->get_enum();
    }

    // No local action means that no branch above could prepare one. The temporaries go at once,
    // because the end call returns before freeing them when ok is false.
    rec->ok = rec->local_action != nullptr;
    if (!rec->ok) {
        free_temporaries(rec, false);
        dia_sor_set_execcursor_action(nullptr);
        return;
    }
    // Decides how the cursor calls proceed: an action still open must first be closed with a
    // picked or drafted value, a closed one is just evaluated again.
    rec->action_was_closed = !rec->local_action->first_exec_on();
    // An action that was evaluated without a valid outcome is set back, so that the cursor does
    // not start from that state.
    if (rec->local_action->evaluated_on() && !rec->local_action->valid_on())
        rec->local_action->uneval(has_walkable_family(rec->local_action));
    rec->cvp = vp;
    rec->drawn = false;
    rec->local_result = rec->local_action->select_result();
    Zor_object* result = action->select_result();
    // The deleted state of the real result is noted before the cursor changes it, since the end
    // call sets the same state again.
    rec->was_deleted = result != nullptr && result->deleted_on();
    rec->result_has_to_be_restored = false;
}

void terminate(dia_sor_execcursor_cl_rec* rec)
{
    dia_sor_set_execcursor_action(nullptr);
    // Comes before the test of ok, because the start shows the layers before it knows whether the
    // run is possible.
    hide_layers_again(rec);
    if (!rec->ok)
        return;
    Zor_action* action = rec->action;
    Zor_par* par = rec->par;
    if (rec->save_value != nullptr) {
        // The key filled by access_value is what update_value needs, so the two calls belong
        // together around the copying.
        Zor_key key;
        if (Zor_value* target = par->access_value(key)) {
            target->COPY(rec->save_value, 0);
            par->update_value(key);
        }
        delete rec->save_value;
        rec->save_value = nullptr;
    }
    if (rec->save_enum != nullptr)
        par->set_enum(rec->save_enum);
    if (rec->from_create) {
        // The real action was not touched by these runs, so only the copy has to be dealt with.
        dia_sor_restore_after_local_action(rec->local_action, rec->action_was_closed);
    } else {
        const bool draft = has(par, att_par_draft);
        if (par->is_objectpar() && !draft) {
            dia_sor_exchange_obj_par(action, par, par->get_object(),
                                     rec->old_par != nullptr ? rec->old_par->get_object() : nullptr,
                                     rec->reason_to_use);
        } else if (rec->local_action_for_draft != nullptr) {
            Dia_journal_off journal;
            if (rec->local_action_for_draft->get_pars() != nullptr)
                rec->local_action_for_draft->get_pars()->copy_parlist(action, nullptr, false);
            // The parameters are copied back first, so that each one holds its former object again
            // when the saved values are written into it. Entries without an object or a saved copy
            // are passed over.
            for (which_objects_or_objval_el* e = rec->local_woo_for_draft.list; e != nullptr; e = e->next)
                if (e->par != nullptr && e->par->get_object() != nullptr && e->saved_old_obj != nullptr)
                    e->par->get_object()->copy_objvals(e->saved_old_obj);
            dia_sor_dbm_free_action(rec->local_action_for_draft, true, true);
            rec->local_action_for_draft = nullptr;
            action->uneval(true);
        } else if (rec->old_par != nullptr) {
            dbm_copy_par(par, rec->old_par.get());
        }
        // Evaluated again with the restored values, so that the family shows what it showed before
        // the cursor started.
        action->uneval(true);
        family(action, reeval_visit);
    }
    Zor_object* result = action->select_result();
    // The flag is set only when the cursor really changed the result's state; otherwise that state
    // is left as it is.
    if (rec->local_result != nullptr && rec->result_has_to_be_restored && result != nullptr) {
        if (rec->was_deleted)
            result->set_deleted();
        else
            result->set_undeleted();
        // A result never drawn has nothing to show again: drawing it now
        // would evaluate an action whose parameters are still asked.
        if (!result->deleted_on() && !result->first_draw_on() &&
            dbm_node_has_attribute(result->get_main_type(), att_object_drawable))
            dia_gra_reeval_object_if_drawable_and_not_deleted(result);
    }
    free_temporaries(rec, !rec->from_create);
    // With these cleared a second end call does no more than look for layers to hide.
    rec->local_action = nullptr;
    rec->ok = false;
}

// The object under the position, from the cache when the same position of
// the same viewport was examined lately; answers whether one was found and
// whether it may be used.
bool pick_object(dia_sor_execcursor_cl_rec* rec, const zor_viewport_coord& at, Zor_object** object, bool* allowed)
{
    // A position where nothing was found is cached too: it holds a null object and answers false
    // without a new pick.
    if (const save_pick* cached = dia_sor_saved_picks().find(at)) {
        *object = cached->selected_obj;
        *allowed = cached->is_no_son_of;
        return *object != nullptr;
    }
    zor_pick_coord coord;
    coord.pick_vpc = at;
    if (rec->cvp != nullptr)
        rec->cvp->viewport_to_world(at.x, at.y, &coord.pick_pos[0], &coord.pick_pos[1], &coord.pick_pos[2],
                                    &coord.pick_dir[0], &coord.pick_dir[1], &coord.pick_dir[2]);
    Zor_object* input_result = rec->action->select_result();
    // Done once per run, as the flag set here closes the condition. A result that was already
    // deleted leaves the flag false, since there is nothing to bring back.
    if (rec->local_result != nullptr && !rec->result_has_to_be_restored && input_result != nullptr &&
        input_result != rec->local_result) {
        // The input action's result must not hide the live one.
        rec->result_has_to_be_restored = !input_result->deleted_on();
        dia_gra_remove_object_if_drawable(input_result);
        input_result->set_deleted();
    }
    // The live result is no candidate for its own parameter.
    const bool was_deleted = rec->local_result != nullptr && rec->local_result->deleted_on();
    // Marked deleted just for the pick and set back right after it, unless it was deleted before.
    if (rec->local_result != nullptr)
        rec->local_result->set_deleted();
    Zor_group_rec found;
    void* context = context_of(rec->reason_to_use);
    gra_pick(object_type_of(rec->local_par), nullptr, coord, &found, rec->cvp != nullptr ? rec->cvp->get_user() : nullptr,
             &context);
    if (rec->local_result != nullptr && !was_deleted)
        rec->local_result->set_undeleted();
    *object = found.count() > 0 ? found.at(0) : nullptr;
    *allowed = false;
    // Only the first object found is examined. One that is found but not allowed still gives true,
    // so the caller has to test both answers.
    if (*object != nullptr) {
        Zor_object* conflict = nullptr;
        *allowed = dbm_par_allowed_for_action(rec->local_action, *object, &conflict);
    }
    dia_sor_saved_picks().add(at, *object, *allowed);
    return *object != nullptr;
}

// Puts the shown value of the live parameter on or, with `remove`, takes it off; types without the
// show attribute are left out.
void show_par_value(dia_sor_execcursor_cl_rec* rec, bool remove)
{
    Zor_par* p = rec->local_par;
    if (p == nullptr || p->get_node() == nullptr)
        return;
    const zor_node_rec* down = p->get_node()->down;
    const bool shows = (p->is_objectpar() && dbm_node_has_attribute(down, att_object_show)) ||
                       (p->is_valuepar() && dbm_node_has_attribute(down, att_value_show));
    if (shows)
        dia_show_par(p, p->get_node(), rec->is_par_of_action & 1u, rec->local_action, rec->object, remove,
                     rec->reason_to_use);
}

} // namespace

// ---- the pick cache ---------------------------------------------------------------

save_n_picks::save_n_picks()
{
    // The entries form a ring in the order 0, 2, 1. Starting at entry 0, the fourth add overwrites
    // the first, so the three latest positions are remembered.
    entries[0].next = &entries[2];
    entries[2].next = &entries[1];
    entries[1].next = &entries[0];
    reset();
}

void save_n_picks::reset()
{
    for (save_pick& e : entries) {
        // A null viewport marks an entry as empty. The search tests it first, so the old
        // coordinates need no clearing.
        e.p_release.viewport = nullptr;
        e.selected_obj = nullptr;
        e.is_no_son_of = false;
    }
    add_here = &entries[0];
}

// Does not look for an equal entry; the caller adds only after a search has failed. A position
// without a viewport takes a place but is never found.
void save_n_picks::add(const zor_viewport_coord& at, Zor_object* object, zor_boolean allowed)
{
    add_here->p_release = at;
    add_here->selected_obj = object;
    add_here->is_no_son_of = allowed;
    add_here = add_here->next;
}

// Coordinates must match exactly, so this helps when the pointer is handled again at the same
// spot, as in a draw followed by an erase. The pointer returned is good until that entry is
// overwritten or reset.
const save_pick* save_n_picks::find(const zor_viewport_coord& at) const
{
    for (const save_pick& e : entries)
        if (e.p_release.viewport != nullptr && e.p_release.viewport == at.viewport && e.p_release.x == at.x &&
            e.p_release.y == at.y)
            return &e;
    return nullptr;
}

save_n_picks& dia_sor_saved_picks()
{
    // One cache for all records, which is why each start resets it.
    static save_n_picks picks;
    return picks;
}

// ---- the record and its life ----------------------------------------------------------

dia_sor_execcursor_cl_rec::~dia_sor_execcursor_cl_rec()
{
    {
        // The same scope as when the copy was made, because the copy lies in no list from which it
        // could be taken.
        const Dbm_loose_pars_scope loose;
        old_par.reset();
    }
    // Frees the record's own memory but gives no values or layers back to the model, so the end
    // call must have come before.
    delete save_value;
    delete obj_group;
    for (Zor_group_rec* g : modif_layer_group)
        delete g;
}

void dia_sor_execcursor_par_init(dia_sor_execcursor_cl_rec* cursor_cl, Zor_viewport_window* vp, zor_boolean pre)
{
    if (cursor_cl == nullptr)
        return;
    Dia_messages_off quiet;
    if (pre) {
        // Groups left from an earlier start are dropped, so that the new run records only the
        // layers it shows itself.
        for (Zor_group_rec*& g : cursor_cl->modif_layer_group) {
            delete g;
            g = nullptr;
        }
        initialise(cursor_cl, vp);
    } else {
        // The live pictures go with the cursor mode: the last one is erased
        // here, before the dialog takes the answer and draws the real result.
        Live_drawing live;
        terminate(cursor_cl);
    }
}

void dia_sor_execcursor_par(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data)
{
    auto* rec = static_cast<dia_sor_execcursor_cl_rec*>(client_data);
    if (rec == nullptr)
        return;
    // The same function is called to draw and to erase, and the controller tells which it is;
    // without a display the call counts as drawing.
    const zor_boolean drawing = display == nullptr || glob_cursor_controller.draw_or_erase(display);
    {
        Dia_messages_off quiet;
        // The live result is drawn and erased as the pointer moves.
        Live_drawing live;
        // The live part is a function of its own so that its returns leave only that part: the
        // icons and the caller's drag function below still run.
        if (rec->ok)
            [&] {
                const zor_viewport_coord at{x, y, rec->cvp};
                bool finished = false;
                bool changed = true;
                Zor_object* old_object = nullptr;
                Zor_object* new_object = nullptr;
                if (rec->dia_show_remove) {
                    // The markers of the asked parameter would stand over the live result.
                    rec->dia_show_remove = false;
                    for (Zor_viewport_window* vp : glob_viewport_arr)
                        dia_refresh_show_par(vp, true, &dbm_no_reason);
                }
                // At the first call on an action run in place, the family is set back and the
                // result made undeleted, so that the live picture can appear. The flag makes the
                // end call restore the noted state.
                if (!rec->from_create && !rec->result_has_to_be_restored) {
                    family(rec->local_action, uneval_visit);
                    if (Zor_object* result = rec->action->select_result())
                        result->set_undeleted();
                    rec->result_has_to_be_restored = true;
                }
                // After drawing at 100, 50 an erase at 100, 50 in the same viewport counts as
                // here, while a call at 110, 50 does not. The mark is cleared before any return
                // and set again only by a completed drawing.
                const bool drawn_here = rec->drawn && rec->drawn_at.viewport == at.viewport &&
                                        rec->drawn_at.x == at.x && rec->drawn_at.y == at.y;
                rec->drawn = false;
                if (has(rec->par, att_par_draft)) {
                    if ((rec->is_par_of_action & 1u) == 0)
                        return; // a draft property changes nothing here
                    // Erased where it was drawn last: the draft would give
                    // the values the model holds, the walks would take the
                    // pictures off and put them back where they are. Only
                    // the shown value goes; the next picture moves them.
                    if (!drawing && drawn_here && rec->action_was_closed) {
                        show_par_value(rec, true);
                        return;
                    }
                    if (rec->par->is_objectpar() && rec->par->get_object() != rec->draft_object && !rec->from_create)
                        dia_sor_exchange_obj_par(rec->action, rec->par, rec->par->get_object(), rec->draft_object,
                                                 rec->reason_to_use);
                    // The live result's picture goes while it still shows
                    // the values it was drawn with; the draft changes them.
                    if (rec->action_was_closed)
                        family(rec->local_action, uneval_visit);
                    zor_node_list_rec* moved = nullptr;
                    // Press and release are the same point, so the draft takes the pointer's
                    // position as a click without a drag.
                    zor_viewport_coord press = at, release = at;
                    finished = dia_draft_control(rec->local_par, true, rec->local_action, nullptr, &press, &release,
                                                 &moved);
                    dbm_free_nodelist(&moved);
                } else if (rec->par->is_objectpar() &&
                           dbm_node_has_attribute(object_type_of(rec->par), att_object_selectable)) {
                    bool allowed = false;
                    Zor_object* picked = nullptr;
                    if (pick_object(rec, at, &picked, &allowed) && allowed) {
                        finished = true;
                        old_object = rec->local_par->get_object();
                        new_object = picked;
                        // Picking the object already held counts as finished but not changed: a
                        // closed action is still evaluated and drawn, without exchanging anything.
                        changed = old_object != new_object;
                        // An open action just gets the object set; a closed one goes through the
                        // exchange further down, which needs the old object as well.
                        if (changed && !rec->action_was_closed)
                            rec->local_par->set_object(new_object);
                    }
                    if (rec->cvp != nullptr)
                        dwi_force_press_time(rec->cvp);
                } else {
                    mes_printf(" execcursor not implemented for this type of parameter\n");
                    return;
                }
                // The first execution. If closing fails, the action stays open and the next
                // changed value is tried; moving over the same object does not try again.
                if (finished && changed && !rec->action_was_closed) {
                    rec->reason_to_use = &dbm_cursor_reason;
                    rec->local_action->uneval(has_walkable_family(rec->local_action));
                    rec->action_was_closed = dia_sor_close_local_action(rec->local_action, false, rec) &&
                                             !rec->local_action->first_exec_on();
                    if (rec->action_was_closed)
                        family(rec->local_action, reeval_visit);
                } else if (finished && rec->action_was_closed) {
                    // A null new_object here means a draft, whose values were changed in place.
                    // There is nothing to exchange, so the family is set back and the parameter
                    // marked as given before evaluating.
                    if (new_object != nullptr) {
                        if (changed)
                            dia_sor_exchange_obj_par(rec->local_action, rec->local_par, old_object, new_object,
                                                     rec->reason_to_use);
                    } else {
                        rec->local_action->uneval(true);
                        rec->local_par->set_given(true);
                    }
                    zor_boolean locked = false;
                    rec->local_action->eval(&locked, true);
                    rec->reason_to_use = &dbm_cursor_reason;
                    family(rec->local_action, reeval_visit);
                    // An erasing call takes the shown value off, a drawing call puts it on, after
                    // the family has been drawn with the new values.
                    show_par_value(rec, !drawing);
                    family(rec->local_action, visible_visit);
                    if (drawing) {
                        rec->drawn = true;
                        rec->drawn_at = at;
                    }
                }
            }();
    }
    // The scopes for messages and live drawing have ended, so the icons and the caller's function
    // run with the former settings.
    draw_cursor_icons(rec, display, window, gc, x, y);
    if (rec->drag_cursor != nullptr)
        rec->drag_cursor(display, window, gc, x, y, rec->drag_client_data);
}

// The plain variant: it draws the icons and calls the move function but evaluates nothing, so it
// does not depend on a successful start.
void dia_sor_movecursor_par(Display* display, Window window, GC gc, zor_dreal x, zor_dreal y, void* client_data)
{
    auto* rec = static_cast<dia_sor_execcursor_cl_rec*>(client_data);
    if (rec == nullptr)
        return;
    draw_cursor_icons(rec, display, window, gc, x, y);
    if (rec->move_cursor != nullptr)
        rec->move_cursor(display, window, gc, x, y, rec->move_client_data);
}
