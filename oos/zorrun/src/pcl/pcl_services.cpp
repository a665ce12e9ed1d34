// Services of the picking, editing and substitution functions: remembered
// pick positions, the layer restriction of a pick, editing checks, copying
// parameters into properties, and closing, re-evaluating and redrawing what
// a script created or changed.

#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_eval_stop.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include <new>
#include <type_traits>
#include <vector>

// ---- the running user-defined action -----------------------------------------------------------

Zor_action* pcl_running_uda()
{
    return pcl_basic().running_uda();
}

// Makes the action the running one for the lifetime of the scope and keeps the previous one.
// Scopes can therefore nest, as long as they end in reverse order.
Pcl_uda_scope::Pcl_uda_scope(Zor_action* action, zor_boolean post_action)
{
    Pcl_basic_interface& basic = pcl_basic();
    // An action without a script to run leaves the scope inactive, and the destructor then does
    // not touch the running action.
    if (action == nullptr || !basic.uda_runs_script(action, post_action))
        return;
    active_ = true;
    saved_ = basic.set_running_uda(action);
}

Pcl_uda_scope::~Pcl_uda_scope()
{
    if (active_)
        pcl_basic().set_running_uda(saved_);
}

void pcl_action_post_processing(Zor_action* action)
{
    // A node with a post action gets that called and the function returns without releasing the
    // script. Otherwise the script is released here.
    if (dbm_node_has_attribute(action->get_node(), att_action_post_action)) {
        action->POST_ACTION(&dbm_pre_or_post_for_kex);
        return;
    }
    pcl_release_uda_script(action);
}

void pcl_release_uda_script(Zor_action* action)
{
    Pcl_basic_interface& basic = pcl_basic();
    // Asks about the main script, not the post action's, hence the false. Actions whose node is
    // not a UDA node are left alone.
    if (cdl_node_is_uda_node(action->get_node()) && basic.uda_runs_script(action, false))
        basic.uda_release_script(action);
}

// ---- pick positions ---------------------------------------------------------------------------

namespace {

mem_fixed_rec_pool& pick_pool()
{
    // A local static is built on the first call, so the pool exists for whichever caller comes
    // first, even during static initialisation.
    static mem_fixed_rec_pool pool("picked_obj_list_pool", sizeof(Pcl_pick_record), 100);
    return pool;
}

// The records, newest first, for the whole run.
Pcl_pick_record*& pick_list()
{
    // Handed out by reference so that pcl_store_pick_pos can put a new record at the head.
    static Pcl_pick_record* first = nullptr;
    return first;
}

// The pool is made during static initialisation, after the types.
mem_fixed_rec_pool& pool_at_start = pick_pool();

}  // namespace

Pcl_pick_record* pcl_find_pick_pos(Zor_object* object)
{
    // A linear search. pcl_store_pick_pos keeps at most one record for an object, so the first
    // match is the only one.
    for (Pcl_pick_record* r = pick_list(); r != nullptr; r = r->next)
        if (r->object == object)
            return r;
    return nullptr;
}

Pcl_pick_record* pcl_store_pick_pos(Zor_object* object, const zor_pick_coord& coord)
{
    if (object == nullptr)
        return nullptr;
    // A repeated pick overwrites the position in place. An object picked twice has one record with
    // the second coordinate, and pointers to that record stay valid.
    if (Pcl_pick_record* record = pcl_find_pick_pos(object)) {
        record->coord = coord;
        return record;
    }
    auto* record = new (pick_pool().mem_new()) Pcl_pick_record;
    record->object = object;
    record->coord = coord;
    record->next = pick_list();
    pick_list() = record;
    return record;
}

// Detaches the object but keeps the record linked, so the list can still be walked. Without this,
// a new object created at the same address would find the old one's position.
void pcl_forget_pick_pos(Zor_object* object)
{
    for (Pcl_pick_record* r = pick_list(); r != nullptr; r = r->next)
        if (r->object == object)
            r->object = nullptr;
}

Zor_par* pcl_find_object_par(Zor_object* object)
{
    Zor_action* action = pcl_dialog().current_action();
    if (action == nullptr || object == nullptr)
        return nullptr;
    struct Find {
        Zor_object* object;
        Zor_par* found = nullptr;
    } find{object};
    action->traverse_pars([](Zor_par* p, void* d) {
        auto* f = static_cast<Find*>(d);
        // The walk is not stopped at a hit, so the test on found keeps the first matching
        // parameter.
        if (f->found == nullptr && p->is_objectpar() && p->get_object() == f->object)
            f->found = p;
    }, &find, true, true);
    return find.found;
}

namespace {

// "pick_pos": world x, y, z, the pick direction's x, the view of the
// pick's viewport (null without one), window x, y.
void pick_pos_getter(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    Zor_object* object = pcl_read_object(cell);
    if (object == nullptr)
        return;
    zor_pick_coord coord;
    // A remembered pick wins over the current action's parameter, which is searched only when the
    // object has no record.
    if (Pcl_pick_record* record = pcl_find_pick_pos(object)) {
        coord = record->coord;
    } else if (Zor_par* par = pcl_find_object_par(object)) {
        if (!pcl_dialog().search_par_pick_pos(par, &coord))
            coord = zor_pick_coord{};
    }
    Zor_object* view = nullptr;
    if (coord.pick_vpc.viewport != nullptr)
        view = pcl_frame().view_of_window(coord.pick_vpc.viewport);
    kex_init_group_return(result);
    Kex_symbol_rec part;
    for (double v : {coord.pick_pos[0], coord.pick_pos[1], coord.pick_pos[2], coord.pick_dir[0]}) {
        part.set_real(v);
        kex_store_group_symbol(result, &part);
    }
    kex_store_group_object(result, &kex_zor_object_type, view);
    part.set_real(coord.pick_vpc.x);
    kex_store_group_symbol(result, &part);
    part.set_real(coord.pick_vpc.y);
    kex_store_group_symbol(result, &part);
}

Kex_attrib_decl pick_pos_attribute("pick_pos", &kex_zor_object_type, pick_pos_getter);

}  // namespace

// The cell comes as an untyped pointer, in the shape of a traversal callback. It must point to a
// Kex_symbol_rec that is ready to take group elements.
void pcl_collect_picked_object(Zor_object* object, void* result_cell)
{
    kex_store_group_object(static_cast<Kex_symbol_rec*>(result_cell), &kex_zor_object_type, object);
}

// ---- the layer restriction of a pick --------------------------------------------------------

struct Pcl_saved_layer_display {
    // The flags a layer had in one view before the restriction changed them.
    struct Entry {
        Zor_object* layer;
        zor_boolean pick;
        zor_boolean show;
    };
    struct View {
        // Stays null, with no entries, for a viewport that shows no view.
        Zor_object* view = nullptr;
        std::vector<Entry> entries;
    };
    View views[pcl_viewport_count];
};

// Makes other layers of the layer's model unpickable in each viewport's view and returns the
// earlier flags. The caller owns the result and must hand it to pcl_restore_layer_display, which
// also deletes it. The entries are plain pointers, so views and layers must outlive the
// restriction.
Pcl_saved_layer_display* pcl_save_layer_display(Zor_object* layer)
{
    auto* saved = new Pcl_saved_layer_display;
    Pcl_frame_interface& frame = pcl_frame();
    for (int nr = 0; nr < pcl_viewport_count; ++nr) {
        Zor_object* view = frame.view_of_viewport(nr);
        if (view == nullptr)
            continue;
        Pcl_saved_layer_display::View& entry = saved->views[nr];
        entry.view = view;
        Zor_basket_rec* model = layer != nullptr ? layer->get_model() : nullptr;
        if (model == nullptr)
            continue;
        for (Zor_object* o = model->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            if (!o->is_layer())
                continue;
            zor_boolean pick = false;
            zor_boolean show = false;
            // A layer for which the view gives no flags is neither changed nor recorded.
            if (!frame.view_layer_flags(view, o, &pick, &show))
                continue;
            // Recorded before the change, because both flags may be overwritten. With layers A and
            // B and a pick on A, a B at pick true, show false is set to false, true and later put
            // back to true, false. A is recorded too, though it keeps its flags.
            entry.entries.push_back({o, pick, show});
            if (o != layer && !pcl_layer_is_inside(layer, o))
                frame.set_view_layer_flags(view, o, false, true);
        }
        // The model's own entry: not pickable unless it is the layer.
        Zor_object* model_object = model->get_owner();
        zor_boolean pick = false;
        zor_boolean show = false;
        if (model_object != nullptr && frame.view_layer_flags(view, model_object, &pick, &show)) {
            entry.entries.push_back({model_object, pick, show});
            if (model_object != layer)
                frame.set_view_layer_flags(view, model_object, false, show);
        }
    }
    return saved;
}

void pcl_restore_layer_display(Pcl_saved_layer_display* saved)
{
    if (saved == nullptr)
        return;
    Pcl_frame_interface& frame = pcl_frame();
    // Writes back every recorded pair, including those that were not changed. A flag that was
    // altered during the pick is therefore reset as well.
    for (const Pcl_saved_layer_display::View& view : saved->views)
        for (const Pcl_saved_layer_display::Entry& e : view.entries)
            frame.set_view_layer_flags(view.view, e.layer, e.pick, e.show);
    delete saved;
}

// ---- editing ----------------------------------------------------------------------------------

zor_boolean pcl_results_are_editable(Zor_action* action)
{
    if (action == nullptr)
        return false;
    // Checks the selected result, then the effects, then the victims. One object in a locked layer
    // is enough to refuse the edit.
    if (Zor_object* result = action->select_result())
        if (result->in_locked_layer())
            return false;
    bool locked = false;
    // Clears any pending stop request, which could otherwise cut the walk short and let a locked
    // effect go unnoticed.
    dbm_cancel_stop_traverse();
    action->traverse_effects([](Zor_object* o, void* d) {
        if (o->in_locked_layer()) {
            *static_cast<bool*>(d) = true;
            dbm_stop_traverse();
        }
    }, true, &locked);
    if (locked)
        return false;
    dbm_cancel_stop_traverse();
    action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
        if (o->in_locked_layer()) {
            *static_cast<bool*>(d) = true;
            dbm_stop_traverse();
        }
    }, &locked);
    dbm_cancel_stop_traverse();
    return !locked;
}

void pcl_edit_object_dialog(Zor_object* object)
{
    pcl_dialog().edit_object_dialog(object);
}

void pcl_copy_par_to_property(Zor_par* par, Zor_object* object)
{
    if (par == nullptr || object == nullptr)
        return;
    zor_node_rec* node = par->get_node();
    if (node == nullptr)
        return;
    if (par->is_objectpar()) {
        // The parameter's node serves as the key of the property, here and in the two cases below.
        object->set_object_property(par->get_object(), node);
        return;
    }
    // The node below the parameter's node tells what kind it is. A kind other than value or enum
    // is passed over without a message.
    zor_node_rec* target = node->down;
    if (target == nullptr)
        return;
    if (target->typ == appl_values_of_application)
        object->SET_PROPERTY(node, par->get_value());
    else if (target->typ == appl_enums_of_application)
        object->SET_PROPERTY(node, par->get_enum());
}

void pcl_copy_set_par_to_property(Zor_par* par, Zor_object* object)
{
    // An unset parameter leaves the property as it is, instead of overwriting it.
    if (par != nullptr && par->is_set())
        pcl_copy_par_to_property(par, object);
}

void pcl_uneval_object_graphics(Zor_object* object, zor_boolean full)
{
    if (object == nullptr)
        return;
    pcl_dialog().uneval_object_graphics(object, full);
}

// ---- closing, re-evaluating and redrawing ------------------------------------------------------------

namespace {

bool drawing() { return pcl_frame().draws(); }

void update_display()
{
    if (!fut_batch)
        pcl_frame().update_display();
}

// The objects of a user object's basket, into the user objects it holds.
void eval_contents(Zor_object* user)
{
    Zor_basket_rec* basket = user->get_user_rec();
    if (basket == nullptr)
        return;
    // Each object is evaluated before its own contents. With a user object holding A and another
    // user object V, and V holding B, the order is A, V, B.
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        o->eval();
        if (o->get_flag(flag_user_type))
            eval_contents(o);
    }
}

// A deleted member of the family is left as it is, with or without a
// screen: the drawing path passes it over too, and a replay of the journal
// must find it as the session left it.
void redraw_visit(Zor_object* object, void*)
{
    // Once evaluation has been stopped, the remaining visits of the walk do nothing.
    if (!dbm_eval_stopped() && !object->deleted_on())
        pcl_redraw_object(object, false);
}

// The redraw of `first` and of the family (with victims, hidden effects
// left out). Without a screen a visit is the object's evaluation (and its
// contents' for a user object), which the object system takes from the
// walk it kept from the last change.
template <class Start>
void redraw_family_of(Start* start, Zor_object* first, zor_boolean own_family_only)
{
    if (drawing()) {
        // The starting object, or an action's selected result, is redrawn ahead of its family. It
        // may be null when the action has no result.
        if (first != nullptr)
            redraw_visit(first, nullptr);
        // Objects and actions take different argument lists for traverse_family, so the choice
        // must be made at compile time; a plain if would not compile for both.
        if constexpr (std::is_same_v<Start, Zor_object>)
            start->traverse_family(true, own_family_only, false, redraw_visit, nullptr);
        else
            start->traverse_family(true, own_family_only, true, false, false, redraw_visit, nullptr);
        return;
    }
    Dbm_family_walk walk;
    walk.skip_users = own_family_only;
    walk.function = redraw_visit;
    dbm_visit_family_evaluating(start, first, walk);
}

}  // namespace

void pcl_redraw_object(Zor_object* object, zor_boolean evaluate)
{
    if (object == nullptr)
        return;
    // Without a screen the object is evaluated whatever the caller asked for. With one,
    // first_draw_on decides between re-evaluating an object on display and drawing it for the
    // first time.
    if (evaluate || !drawing()) {
        object->eval();
    } else if (!object->first_draw_on()) {
        pcl_frame().reeval_object_if_drawable_and_not_deleted(object);
    } else if (!object->deleted_on()) {
        pcl_frame().draw_object_first_time_if_drawable(object);
    }
    // The contents are evaluated after the object itself, on whichever path it was handled above.
    if (object->get_flag(flag_user_type))
        eval_contents(object);
}

void pcl_redraw_family(Zor_object* object, zor_boolean journal, zor_boolean own_family_only)
{
    if (object == nullptr)
        return;
    // The journal entry comes before the hold test, so an edit made during a hold is recorded
    // although its redraw is put off.
    if (journal)
        dbm_protocol_edit(object);
    // A collective re-evaluation redraws everything together later.
    if (dbm_hold_is_on())
        return;
    {
        // The inner block ends this scope before the display is updated.
        Dbm_eval_stop_scope evaluation;
        // The objects that use it are its family too, unless only its own
        // construction is asked for: skipping them left the dependents that
        // the edit had un-evaluated off the screen.
        redraw_family_of(object, object, own_family_only);
    }
    update_display();
}

void pcl_reevaluate_user_action(Zor_action* action, zor_boolean own_family_only, zor_boolean post_action,
                                zor_boolean journal)
{
    if (action == nullptr)
        return;
    {
        // The action counts as the running one during journalling and redrawing. The block
        // restores the previous one before the post action or the release of the script.
        Pcl_uda_scope uda(action, post_action);
        if (journal)
            action->protocol_edit(nullptr);
        // A hold skips just the redraw; journalling above and the post-processing below still take
        // place.
        if (!dbm_hold_is_on()) {
            {
                Dbm_eval_stop_scope evaluation;
                redraw_family_of(action, action->select_result(), own_family_only);
            }
            update_display();
        }
    }
    if (post_action) {
        action->POST_ACTION(&dbm_pre_or_post_for_kex);
    } else {
        pcl_release_uda_script(action);
    }
}

namespace {

// Copies the victims into a list first, so that the callers erase and redraw them outside the
// traversal.
std::vector<Zor_object*> victims_of(Zor_action* action)
{
    std::vector<Zor_object*> victims;
    action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
    }, &victims);
    return victims;
}

void draw_first_time(Zor_object* object, void*)
{
    if (object->get_flag(flag_hidden_effect))
        return;
    // A batch run only evaluates, whatever dialog is installed.
    Pcl_dialog_interface& dialog = pcl_dialog();
    if (fut_batch)
        dialog.Pcl_dialog_interface::draw_object_first_time(object);
    else
        dialog.draw_object_first_time(object);
}

void redraw_with_family(Zor_object* object, void*)
{
    if (drawing()) {
        pcl_redraw_object(object, false);
        object->traverse_family(true, false, false, redraw_visit, nullptr);
    } else if (object->get_flag(flag_user_type)) {
        // Without a screen only the contents of a user object are evaluated here; other objects
        // are passed over.
        eval_contents(object);
    }
}

}  // namespace

zor_boolean pcl_close_user_action(Zor_action* action, zor_boolean post_action)
{
    if (action == nullptr)
        return false;
    bool manipulator = dbm_node_has_attribute(action->get_node(), att_action_manipulator);
    zor_boolean ok = false;
    {
        Pcl_uda_scope uda(action, post_action);
        // A manipulator's victims leave the screen before the close. If the close fails, they are
        // redrawn with their families further down.
        if (manipulator && drawing())
            for (Zor_object* victim : victims_of(action))
                pcl_frame().erase_object_if_drawable(victim);
        ok = action->close(false, true);
    }
    // Runs whether or not the close succeeded; ok is looked at afterwards.
    if (post_action) {
        action->POST_ACTION(&dbm_pre_or_post_for_kex);
    } else {
        pcl_release_uda_script(action);
    }
    if (!ok) {
        if (manipulator)
            for (Zor_object* victim : victims_of(action))
                redraw_with_family(victim, nullptr);
        return false;
    }
    // Two walks: the whole family gets its first drawing before any member is redrawn with its own
    // dependents.
    action->traverse_family(true, false, true, false, false, draw_first_time, nullptr);
    action->traverse_family(true, false, true, false, false, redraw_with_family, nullptr);
    if (dbm_node_has_attribute(action->get_node(), att_action_drop))
        dbm_free_action(action, false, false);
    return true;
}

void pcl_close_and_draw_object(Zor_object* object, zor_boolean evaluate)
{
    if (object == nullptr)
        return;
    // The attribute is set on the node of the object's main type, so it is shared by the objects
    // of that type.
    dbm_node_set_attribute(object->get_main_type(), att_object_edit_not_allowed, true);
    if (evaluate) {
        object->eval();
    } else {
        pcl_dialog().close_and_draw_object(object);
    }
    if (!object->get_flag(flag_user_type) || object->get_user_rec() == nullptr)
        return;
    for (Zor_object* o = object->get_user_rec()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        pcl_close_and_draw_object(o, true);
}
