/*
 * Runs the dialog in which an existing object, its actions, properties and object values are
 * changed. dia_edit_object refuses locked objects and calls edit_action again for as long as the
 * object is being redefined. edit_action works in passes: each takes fresh backups, lets the user
 * choose what to edit through Edit_pass, then answers the event left pending. An event that no
 * branch accepts stays pending and ends the loop, so the caller can answer it. Every wait may end
 * with the model deleted; the model watch is asked afterwards, and then the backups are dropped
 * without being freed.
 */
#include "dialog/dia_edit.h"
#include "create/dia_create_internal.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_par.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"
#include "dialog/dia_windows.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <vector>

namespace {

const Dbm_reason* reason() { return &dbm_no_reason; }

// Compares event nodes, not text. A null event, or one without a node, matches no name, so the
// result of a poll can be passed in unchecked.
bool is_event(const Zor_event* event, const char* name)
{
    const zor_node_rec* node = event != nullptr ? event->get_node() : nullptr;
    return node != nullptr && node == dia_event_node(name);
}

void warn(int number, const char* text) { mes_report_error(nullptr, number, MES_WARNING, text, nullptr); }

// The backups of one pass: temporary copies outside the visible model.
struct Backups {
    // Object values and properties are kept in two separate temporary objects, so that each can be
    // remade, restored and freed without the other.
    Zor_object* objvals = nullptr;
    Zor_object* properties = nullptr;
    Zor_action* action = nullptr;
    // These lists record the free objects held by properties and by action parameters. Undo needs
    // them because copying a parameter list back does not by itself restore the state of the
    // objects it refers to.
    which_objects_or_objvals property_free_objects;
    which_objects_or_objvals action_free_objects;

    // Setting the pointer to null makes a second call harmless; make_backups relies on this when
    // it frees the previous pass's copy before making a new one.
    void free_objvals()
    {
        if (objvals != nullptr)
            dbm_free_object(objvals, 0);
        objvals = nullptr;
    }
    void free_properties()
    {
        if (properties != nullptr) {
            // The sequence that make_backups built for the copy has to go first, while the object
            // that carries it still exists.
            properties->free_par_sequence();
            dbm_free_object(properties, 0);
        }
        properties = nullptr;
    }
    void free_action()
    {
        if (action != nullptr)
            dbm_free_action(action, true, true);
        action = nullptr;
    }
    // The normal end, while the model still stands. When the model has gone, give_up takes its
    // place.
    void free_all()
    {
        free_objvals();
        free_properties();
        free_action();
        property_free_objects.free_woo_list();
        action_free_objects.free_woo_list();
    }
    // The model went: temporary records went with it; nothing is touched.
    void give_up()
    {
        objvals = properties = nullptr;
        action = nullptr;
        property_free_objects.list = nullptr;
        action_free_objects.list = nullptr;
    }
};

// Free objects held by parameters, visited for their graphics.
void free_object_uneval(Zor_par* par, void*)
{
    // Only an object without a creating action is handled. One made by an action is evaluated from
    // that action and is passed over here.
    if (par->is_objectpar() && par->is_set() && par->get_object() != nullptr &&
        par->get_object()->get_is_created_by() == nullptr)
        dia_uneval_object_graphics(par->get_object(), true);
}
// Counterpart of free_object_uneval with the same test. Undo runs it over the same parameters once
// the free objects have their old state back.
void free_object_reeval(Zor_par* par, void*)
{
    if (par->is_objectpar() && par->is_set() && par->get_object() != nullptr &&
        par->get_object()->get_is_created_by() == nullptr)
        dia_reeval_object_graphics(par->get_object(), true, true);
}

// The work of one pass on one pair of object and action. It owns neither of them, and edit_action
// builds a new one for each pass because the action may have been switched or removed in between.
// The model watch is held by reference and has to outlive the pass.
class Edit_pass {
public:
    Edit_pass(Zor_object* object, Zor_action* action, zor_node_rec* edit_type, const Dia_model_watch& model)
        : object_(object), action_(action), edit_type_(edit_type), model_(model)
    {
    }

    // Takes up to three independent backups: object values, properties and action parameters. Each
    // is made only if the type or action has something of that kind, and undo later restores just
    // those that exist. At least one of object and action must be given, since the basket is taken
    // from it.
    void make_backups(Backups& b, bool& owned_sequence)
    {
        Zor_basket_rec* basket = object_ != nullptr ? object_->get_basket() : action_->get_basket();
        if (object_ != nullptr && dui_objvals_of_object_typ_have_input_methods(edit_type_)) {
            b.free_objvals();
            b.objvals = dbm_prepare_object(basket, edit_type_, 0, nullptr, false, true);
            dia_copy_objvals(object_, b.objvals, false);
        }
        if (object_ != nullptr && dui_object_typ_has_or_inherited_props(edit_type_)) {
            b.free_properties();
            b.properties = dbm_prepare_object(basket, edit_type_, 0, nullptr, false, true);
            if (b.properties != nullptr) {
                b.properties->build_par_sequence(edit_type_, false);
                // Without a master action the object has no property list to copy from, so one is
                // built for the time being. The flag tells edit_action that this sequence is
                // temporary and has to be freed at the end of the pass.
                owned_sequence = object_->get_master_action() == nullptr;
                if (owned_sequence)
                    object_->build_par_sequence(edit_type_, true);
                b.properties->copy_property_list(object_->get_master_action(), nullptr);
                b.property_free_objects.free_woo_list();
                // Walks the object's own sequence, not the copy's, so it has to come after the
                // sequence was built above.
                object_->traverse_par_sequence(dia_save_free_object_cb, &b.property_free_objects);
            }
        }
        // An action without parameters has nothing to restore, so no copy of it is made.
        if (action_ != nullptr && action_->get_pars() != nullptr) {
            b.free_action();
            b.action = dbm_prepare_action(action_->get_basket(), action_->get_node(), 0, true, nullptr, true);
            if (b.action != nullptr)
                action_->get_pars()->copy_parlist(b.action, nullptr, false);
            b.action_free_objects.free_woo_list();
            action_->traverse_pars(dia_save_free_object_cb, &b.action_free_objects, true, true);
        }
    }

    // Restores properties, then object values, then action parameters, each from its own backup. A
    // backup is freed once used, so it cannot be applied twice; the next pass takes new ones from
    // the restored state.
    void undo(Backups& b)
    {
        if (b.properties != nullptr && object_ != nullptr) {
            dia_show_object_after_change(object_, reason());
            // The graphics are taken down while the object still has the data they were made from,
            // and evaluated again only after the old data is back. The parts below keep the same
            // order.
            dia_uneval_object_graphics(object_, true);
            // A free object gets a property list first, so that there is something for the saved
            // list to be copied into.
            if (object_->get_master_action() == nullptr)
                object_->build_par_sequence(edit_type_, true);
            // The present values are released before the saved ones are copied over them, and the
            // result is written back to the object afterwards.
            dia_release_property_list(object_);
            object_->copy_property_list(b.properties->get_master_action(), nullptr);
            dia_write_property_list(object_);
            object_->traverse_par_sequence(free_object_uneval, nullptr);
            // Runs between the two graphics visits, so that the free objects held by the
            // properties change state while their graphics are down.
            object_->traverse_par_sequence(dia_restore_free_object_by_node_cb, &b.property_free_objects);
            object_->traverse_par_sequence(free_object_reeval, nullptr);
            dia_reeval_object_graphics(object_, true, true);
            dia_free_property_sequence(object_);
            b.free_properties();
        }
        if (b.objvals != nullptr && object_ != nullptr) {
            dia_show_object_after_change(object_, reason());
            dia_uneval_object_graphics(object_, true);
            dia_copy_objvals(b.objvals, object_, true);
            dia_reeval_object_graphics(object_, true, true);
            b.free_objvals();
        }
        if (b.action != nullptr && action_ != nullptr) {
            // False for an action that carries the own-evaluation attribute. The same value goes
            // to both evaluation calls, so that what was taken down before the copy is also what
            // is brought back after it.
            const zor_boolean family = !dbm_node_has_attribute(action_->get_node(), att_action_own_eval);
            dia_uneval_action_for_edit(action_, family);
            action_->traverse_pars(free_object_uneval, nullptr, true, true);
            if (b.action->get_pars() != nullptr)
                b.action->get_pars()->copy_parlist(action_, nullptr, false);
            // Elements and branches the copy made anew are registered with their objects.
            action_->finish_pars();
            // Comes after the parameters were copied and finished, because the visit goes over the
            // restored parameters and the objects they now hold.
            action_->traverse_pars(dia_restore_free_object_cb, &b.action_free_objects, true, true);
            action_->traverse_pars(free_object_reeval, nullptr, true, true);
            dia_reeval_action_after_edit(action_, true, family, nullptr);
            b.free_action();
        }
    }

    // The choice of a parameter (or property) and its editing.
    void choose(bool with_properties)
    {
        // Waits for one event. A picked property or parameter is edited right here; any other
        // event stays pending and is answered by edit_action after the return. The action must not
        // be null, as both callers make sure.
        dia_add_mask("prop_or_par_event");
        dia_expand_to_marked_par(action_);
        if (Zor_column_window* pars = dia_column_window(dia_column_pars)) {
            const zor_column_method_rec& method = with_properties ? dui_effect_pars_col_meth : dui_parameter_col_meth;
            // The column's content has to match the chosen method: the object itself when
            // properties are listed too, otherwise just the action's node.
            void* content = with_properties ? static_cast<void*>(object_) : static_cast<void*>(action_->get_node());
            pars->set_contents(content, method.draw_funct, method.high_funct, method.decode_funct,
                               dia_event_node("prop_or_par_event"), dui_send_prop_or_par_event, nullptr,
                               dui_create_edi_par_popup, nullptr);
        }
        dia_get_next_event();
        if (model_.gone())
            return;
        // The event is read through the pending one, so the result of the wait above is not
        // needed. Null means that something other than a property or parameter was picked.
        zor_node_rec* item = dia_pending_event_node("prop_or_par_event");
        if (item == nullptr)
            return;
        dia_show_object_after_change(object_, reason());
        if (with_properties && dia_is_property_of_type(item, edit_type_)) {
            if (action_->inherited_on()) {
                dia_accept_event();
                warn(79, "An object belonging to a UDOT definition cannot be edited");
            } else {
                // The property sequence exists just for this edit. It is freed afterwards unless
                // the model has gone, since the object went with it.
                dia_prepare_property_sequence(object_, edit_type_);
                dia_edit_properties(object_, edit_type_);
                if (model_.gone())
                    return;
                dia_free_property_sequence(object_);
            }
        } else {
            // The picked node may lie deep inside a structured parameter. The search goes through
            // the action's top-level parameters and stops at the one that contains it, because
            // dia_edit_par is started from that one.
            zor_node_rec* holder = nullptr;
            for (zor_node_rec* p = cdl_get_pars_of_action(action_->get_node()); p != nullptr && holder == nullptr;
                 p = p->right)
                if (dbm_x_subparnode_of_y(item, p))
                    holder = p;
            dia_accept_event();
            if (holder == nullptr) {
                warn(15, "The selected parameter was not found for the current action");
            } else if (action_->inherited_on()) {
                warn(79, "An object belonging to a UDOT definition cannot be edited");
            } else {
                // The local sequence merely borrows the action's parameter list. It is emptied
                // before it goes out of scope, so that the list stays with the action.
                Zor_sequence root;
                root.set_list(action_->get_pars());
                zor_boolean post_done = false;
                dia_edit_par(true, object_, action_, &root, action_->get_node(), holder, nullptr, &post_done);
                root.set_list(nullptr);
            }
        }
        if (object_ != nullptr && !model_.gone())
            dia_show_object_before_change(object_, reason());
    }

private:
    Zor_object* object_;
    Zor_action* action_;
    zor_node_rec* edit_type_;
    const Dia_model_watch& model_;
};

// The objects that depend on the object directly: the results of the
// actions that use it.
void direct_dependants(Zor_object* object, Zor_group_rec* group)
{
    // Goes one level only: from each use to the action that owns it, and on to that action's
    // result. Uses without an owner and actions without a result add nothing.
    for (Zor_object_par* use : object->get_used_by_list())
        if (Zor_action* a = use->get_owner())
            if (Zor_object* r = a->select_result())
                group->store_object(r, true);
}

// Visitor for the family and ancestor walks. The untyped argument must point to a Zor_group_rec.
void collect_visit(Zor_object* object, void* group) { static_cast<Zor_group_rec*>(group)->store_object(object, true); }

// The related-objects displays: the objects (and the families of the
// further ones the object gave) highlighted, warning 11 when nothing was
// shown, the next event waited for, all drawn normally again.
void show_and_wait(Zor_object* object, Zor_group_rec& shown, Zor_group_rec* further_families, bool gave,
                   const Dia_model_watch& model)
{
    dia_show_object_after_change(object, reason());
    // Cleared before drawing, because the flag is read afterwards to learn whether anything was
    // shown. A caller that passes gave as true suppresses the warning whatever the flag says.
    dia_set_found_flag(false);
    dia_show_group(&shown, true);
    if (further_families != nullptr)
        dia_show_group_families(further_families, true);
    if (!gave && !dia_get_found_flag())
        warn(11, "No object was found");
    dia_get_next_event();
    // The groups still hold pointers to objects of the model, so they may not be drawn again once
    // it has gone.
    if (model.gone())
        return;
    dia_show_group(&shown, false);
    if (further_families != nullptr)
        dia_show_group_families(further_families, false);
    dia_show_object_before_change(object, reason());
}

void fill_action_column(Zor_object* object, Zor_action* action)
{
    // If the column window does not exist, nothing is filled and the dialog goes on without it.
    if (Zor_column_window* column = dia_column_window(dia_column_entries)) {
        // Without an action the column marks the object's own entry.
        void* marked = action;
        column->set_contents(object, dui_obj_act_col_meth.draw_funct, dui_obj_act_col_meth.high_funct,
                             dui_obj_act_col_meth.decode_funct, dia_event_node("act_rec_event"), dui_send_act_rec_event,
                             nullptr, dui_create_edi_act_rec_popup, marked);
    }
}

// The objects that depend on the object (all of them, or the direct ones
// and what its values give), shown until the next event.
void show_dependants(Zor_object* object, const Zor_event* event, const Dia_model_watch& model)
{
    // Read before the event is accepted, because acceptance ends its use here.
    const bool all = is_event(event, "sel_show_allson_event");
    dia_accept_event();
    if (object != nullptr) {
        Zor_group_rec shown;
        if (all)
            object->traverse_family(true, false, false, collect_visit, &shown);
        else
            direct_dependants(object, &shown);
        Zor_group_rec further;
        // The object is asked in both cases with the same event; what it adds is kept apart from
        // the objects found through the actions.
        const zor_boolean gave = dia_send_node_event_to_object_and_objval(
            object, dia_event_node("sel_show_son_event"), &further);
        // For direct dependants the additional objects join the shown group one by one. With 2
        // results and 3 additional objects, up to 5 are highlighted. For all dependants they are
        // passed on separately instead, so that their families are shown as well.
        if (gave && !all)
            for (int i = 0; i < further.count(); ++i)
                shown.store_object(further.at(i), true);
        show_and_wait(object, shown, gave && all ? &further : nullptr, gave, model);
    }
}

// The main result of the action edited one level down: an up arrow leads
// back.
void edit_main_result(Zor_object* object, Zor_action* action, const Dia_model_watch& model)
{
    dia_accept_event();
    // Not null, since edit_action comes here only after it has found a result for the icon.
    Zor_object* result = action->select_result();
    const Dia_mask_guard mask;
    dia_add_mask("up_event");
    dia_remove_mask("select_event");
    dia_remove_mask("text_event");
    dia_remove_title_events_from_mask(2);
    const Dia_windows_saver windows(false);
    dia_show_up_arrow();
    dia_show_object_after_change(object, reason());
    // The action stays locked while its result is edited, and is unlocked only if the model still
    // stands, because otherwise the action no longer exists.
    dia_lock_action(action);
    // A nested run of the whole dialog. An up or cancel event is accepted by the inner loop and
    // ends that level alone, so the outer dialog goes on with its next pass.
    dia_edit_object(result->get_main_type(), result);
    if (!model.gone()) {
        dia_unlock_action(action);
        dia_show_object_before_change(object, reason());
    }
}

// The action picked in the action column, when it is the object's
// creator or one of its manipulations: the action edited from now on.
Zor_action* picked_action(Zor_object* object, Zor_action* action, Zor_event* event)
{
    // A null item stands for the object's own entry, which exists for a free object only. With a
    // free object this leads to editing without an action; with a created one it ends in the
    // warning. The item is taken from the event before the event is accepted.
    auto* item = static_cast<Zor_action*>(dia_event_data().event_item(event));
    Zor_action* chosen = nullptr;
    bool found = false;
    if (object != nullptr && object->get_is_created_by() == nullptr && item == nullptr) {
        found = true;
    } else if (object != nullptr && item == object->get_is_created_by()) {
        chosen = item;
        found = item != nullptr;
    } else if (object != nullptr) {
        // Neither the own entry nor the creator: the item has to own one of the object's
        // manipulation parameters to be taken.
        for (Zor_object_par* m : object->get_is_manip_by())
            if (m->get_owner() == item && item != nullptr) {
                chosen = item;
                found = true;
            }
    }
    dia_accept_event();
    if (!found)
        warn(19, "The selected action was not found for the current object");
    else if (chosen != action) {
        action = chosen;
        // Filled again only when the action changes, so that the mark in the column moves to the
        // new one.
        fill_action_column(object, action);
    }
    // After a warning this is still the action that was passed in, so the caller simply goes on
    // with it.
    return action;
}

} // namespace

// Either the object or the action may be missing, but not both. On return the caller's pointer
// holds the action edited last, which may differ from the one passed in. It is null after the
// model has gone, after the last action was removed, or when a free object was edited.
void edit_action(Zor_object* object, Zor_action** action_in_out)
{
    if (action_in_out == nullptr || (object == nullptr && *action_in_out == nullptr))
        return;
    Zor_action* action = *action_in_out;
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : action->get_basket();
    zor_node_rec* type_node = object != nullptr ? object->get_main_type() : action->get_node();
    zor_node_rec* edit_type = object != nullptr ? dia_get_edit_type(object) : nullptr;
    if (edit_type == nullptr)
        edit_type = type_node;
    // While a user-defined action's dummy is edited, scripts see it as the
    // running one (given back on every way out).
    const dia_create_detail::Uda_dummy_scope uda(action);
    Dia_state_guard guard;
    for (const char* name : {"up_event", "act_rec_event", "remove_manip_event", "remove_action_event",
                             "sel_show_ancest_event", "sel_show_son_event", "sel_show_allson_event",
                             "sel_show_par_event", "undo_event"})
        dia_add_mask(name);
    fill_action_column(object, action);
    // Runs before the first backup, so whatever it changes belongs to the state that undo returns
    // to.
    if (action != nullptr && dbm_node_has_attribute(action->get_node(), att_action_pre_action))
        action->PRE_ACTION(&dbm_pre_or_post_for_dialog);

    const Dia_model_watch model(basket);
    Backups backups;
    bool owned_sequence = false;
    bool basket_gone = false;
    // Each pass ends the dialog unless a branch asks for another one. An event unknown to this
    // loop therefore leaves it while still pending.
    for (bool again = true; again;) {
        again = false;
        // Set again in each pass, because the previous one may have switched to another action or
        // removed the current one.
        dia_state().zor_action = action;
        dia_state().action_node = action != nullptr ? action->get_node() : nullptr;
        dia_clear_column(dia_column_pars);
        dia_clear_column(dia_column_values);
        Edit_pass pass(object, action, edit_type, model);
        // Fresh backups in each pass mean that undo goes back to the start of the current pass. A
        // second undo straight after the first finds backups equal to the model and changes
        // nothing.
        pass.make_backups(backups, owned_sequence);
        // The icon leads to the action's main result, so it is offered only when the object is a
        // further effect of its creator and that creator has a main result.
        const bool result_icon = action != nullptr && object != nullptr && action == object->get_is_created_by() &&
                                 object->is_effect() && action->select_result() != nullptr;
        if (result_icon) {
            dia_add_mask("result_event");
            dia_show_title_icon(3, action->get_node(), dia_event_node("result_event"), nullptr);
        }
        const bool with_properties = object != nullptr && dui_object_typ_has_or_inherited_props(edit_type);
        // Properties are offered together with the parameters of the creating action only. For
        // example, a manipulation with parameters on an object with properties takes the second
        // branch and lists just its parameters.
        if (action != nullptr && object != nullptr && action == object->get_is_created_by() && with_properties)
            pass.choose(true);
        else if (action != nullptr && cdl_get_pars_of_action(action->get_node()) != nullptr)
            pass.choose(false);
        else if (action == nullptr && object != nullptr &&
                 dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(edit_type)) {
            // A free object: its object values and properties are all there is.
            zor_boolean more = false;
            do
                dia_edit_objvals(edit_type, object, &more, nullptr, nullptr, false, nullptr, nullptr, nullptr);
            while (more && !model.gone());
        } else
            dia_get_next_event();

        // Polling leaves the event pending; a branch has to accept it, or it is passed on to the
        // caller.
        Zor_event* event = dia_has_event() ? dia_poll_event() : nullptr;
        if (model.gone()) {
            // Closed while the dialog waited: nothing of it is touched again;
            // its cancel is the dialog's, any other event the caller's.
            if (is_event(event, "cancel_event"))
                dia_accept_event();
            basket_gone = true;
            if (zor_verbose && type_node != nullptr)
                mes_printf("INFO: edit_action() - cancelled because basket was deleted, node=%s\n",
                           dbm_node_name(type_node));
            else if (zor_verbose)
                mes_printf("INFO: edit_action() - cancelled because basket was deleted\n");
        } else if (event == nullptr) {
            // nothing pending: the dialog ends
        } else if (is_event(event, "undo_event")) {
            dia_accept_event();
            pass.undo(backups);
            again = true;
        } else if (is_event(event, "sel_show_par_event")) {
            dia_accept_event();
            dia_show_related_objects(object, 0, reason());
            dia_get_next_event();
            if (!model.gone())
                dia_show_related_objects(object, 1, reason());
            again = true;
        } else if (is_event(event, "sel_show_allson_event") || is_event(event, "sel_show_son_event")) {
            show_dependants(object, event, model);
            again = true;
        } else if (is_event(event, "sel_show_ancest_event")) {
            dia_accept_event();
            Zor_group_rec ancestors;
            if (object != nullptr) {
                object->traverse_ancestors(collect_visit, true, false, &ancestors);
                // Passing true for gave means that no warning appears when the object has no
                // ancestors.
                show_and_wait(object, ancestors, nullptr, true, model);
            }
            again = true;
        } else if ((is_event(event, "remove_action_event") || is_event(event, "remove_manip_event")) &&
                   action != nullptr) {
            dia_accept_event();
            if (object != nullptr)
                dia_show_object_after_change(object, reason());
            backups.free_action(); // its record goes with it
            backups.action_free_objects.free_woo_list();
            dia_remove_action(action);
            if (object != nullptr)
                dia_show_object_before_change(object, reason());
            // The removed action may not be used again. Editing goes on with the object's creator,
            // or with none for a free object; without an object there is nothing left to edit and
            // the dialog ends.
            action = object != nullptr ? object->get_is_created_by() : nullptr;
            fill_action_column(object, action);
            again = object != nullptr;
        } else if (is_event(event, "result_event") && result_icon) {
            edit_main_result(object, action, model);
            again = true;
        } else if (is_event(event, "act_rec_event")) {
            action = picked_action(object, action, event);
            again = true;
        } else if (zor_node_rec* item = dia_pending_event_node("prop_or_par_event")) {
            // Tests the node against the properties of the type and then against the action's
            // parameters at any depth. One that belongs to neither is refused with a warning and
            // the dialog continues.
            bool inside = dia_is_property_of_type(item, edit_type);
            for (zor_node_rec* p = action != nullptr ? cdl_get_pars_of_action(action->get_node()) : nullptr;
                 p != nullptr && !inside; p = p->right)
                inside = dbm_x_subparnode_of_y(item, p);
            if (!inside) {
                dia_accept_event();
                warn(15, "The selected parameter was not found for the current action");
                again = true;
            }
        }
        if (result_icon)
            dia_clear_title_window(3);
        // Tested again because the branches above wait for events themselves. Leaving here keeps
        // the object's sequence from being touched after the object has gone.
        if (basket_gone || model.gone()) {
            basket_gone = true;
            break;
        }
        if (result_icon)
            dia_remove_mask("result_event");
        // The temporary sequence lasts for one pass; the next make_backups builds it anew.
        if (owned_sequence && object != nullptr) {
            object->free_par_sequence();
            owned_sequence = false;
        }
    }
    if (basket_gone) {
        backups.give_up();
        *action_in_out = nullptr;
        return;
    }
    backups.free_all();
    if (owned_sequence && object != nullptr)
        object->free_par_sequence();
    if (object != nullptr && (object->get_flag(flag_user_type) ||
                              (action != nullptr && cdl_node_is_uda_node(action->get_node()))))
        pcl_basic().post_edit(object); // the module's handler, not the object's own state changes
    // Comes after the backups were freed, so its changes are outside the reach of this dialog's
    // undo.
    if (action != nullptr && dbm_node_has_attribute(action->get_node(), att_action_post_action))
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    else if (action != nullptr && cdl_node_is_uda_node(action->get_node()) &&
             pcl_basic().uda_runs_script(action, false))
        pcl_basic().uda_release_script(action); // its program is loaded again when next needed
    *action_in_out = action;
}

void dia_edit_object(zor_node_rec* type_node, Zor_object* object)
{
    if (object == nullptr)
        return;
    // Tested before any dialog state is set, so a refusal leaves nothing to restore.
    if (dbm_object_in_locked_layer(object)) {
        warn(51, "An object in a locked layer cannot be edited");
        return;
    }
    if (type_node == nullptr)
        type_node = object->get_main_type();
    Dia_state_guard guard;
    dia_set_object_at_hand(type_node, object);
    dia_add_mask("redefine_event");
    dia_add_mask("cancel_event");
    Zor_basket_rec* basket = object->get_basket();
    // Starts with the creator, or null for a free object. edit_action updates it in place, so a
    // further round goes on with the action last edited.
    Zor_action* action = object->get_is_created_by();
    for (;;) {
        // Set anew in each round, since a redefinition may have changed the type. edit_action
        // looks it up through the object.
        dia_set_edit_type(type_node, object);
        edit_action(object, &action);
        dia_remove_edit_type(object);
        // The model went while the dialog waited: the object is gone too.
        if (dbm_reference_is_dangling(basket))
            return;
        Zor_event* event = dia_has_event() ? dia_poll_event() : nullptr;
        if (event == nullptr)
            break;
        if (is_event(event, "redefine_event")) {
            dia_accept_event();
            zor_boolean redefined = false;
            dia_redefine_object(type_node, object, &redefined);
            if (dbm_reference_is_dangling(basket))
                return;
            if (redefined) {
                // A redefinition can give the object another creator and another type, so both are
                // read again before the next round. If nothing was redefined, editing goes on as
                // before.
                action = object->get_is_created_by();
                type_node = object->get_main_type();
                dia_state().object_node = type_node;
            }
            continue;
        }
        // These two end this level and are used up here. Any other event also ends it, but stays
        // pending for the caller.
        if (is_event(event, "up_event") || is_event(event, "cancel_event")) {
            dia_accept_event();
            break;
        }
        break;
    }
}
