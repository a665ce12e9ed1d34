/*
 * Carries a changed parameter value through model and graphics in a fixed order: take out of the
 * evaluation what depends on the parameter, store and check the value, then evaluate again. One
 * entry point does the model side alone, the other redraws as well. In action mode the action and
 * the victim objects are affected; otherwise it is the edited object, whose property is set too.
 * The remaining functions do single steps of this for victims and for objects saved in a record.
 */
#include "dialog/dia_par_change.h"

#include "dialog/dia_edit_prim.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// A parameter marked for local evaluation does not touch the whole family: the answer is false for
// it and true for the others.
zor_boolean full_for(const zor_node_rec* par_node)
{
    return !dbm_node_has_attribute(par_node, att_par_local_evaluation);
}

template <class Fn>
void each_victim(Zor_par* par, Fn fn)
{
    // The walk reaches nested parameters as well; a victim parameter without an object is passed
    // over.
    struct Walk : Dbm_par_visitor {
        Fn fn;
        explicit Walk(Fn f) : fn(f) {}
        void visit_object(Zor_par* p, zor_node_rec* node) override
        {
            if (dbm_node_has_attribute(node, att_par_victim) && p->get_object() != nullptr)
                fn(p->get_object(), full_for(node));
        }
    } walk(fn);
    if (par != nullptr)
        dbm_walk_par(par, walk);
}

// The entries of the record whose parameter has one of the nodes (the
// elements of a repetition share one node: all of them). The object an
// entry stands for is the free object whose values it saved; a record
// without one holds the replaced object itself.
template <class Fn>
void each_saved(which_objects_or_objvals* record, zor_node_list_rec* nodes, Fn fn)
{
    for (which_objects_or_objval_el* e = record != nullptr ? record->list : nullptr; e != nullptr; e = e->next) {
        if (e->par == nullptr || !dbm_node_in_nodelist(e->par->get_node(), nodes, false))
            continue;
        if (Zor_object* saved = e->object != nullptr ? e->object : e->saved_old_obj)
            fn(*e, saved);
    }
}

// The model side of the first step: what the new value will change is
// taken out of the evaluation.
void uneval_in_model(int mode, Zor_object* value, Zor_action* action, Zor_object* object, zor_node_rec* node)
{
    // Only a victim parameter's value is affected by the action, so another value stays evaluated
    // while the action itself is taken out.
    if (mode == dia_action_mode) {
        if (value != nullptr && dbm_node_has_attribute(node, att_par_victim))
            value->uneval(true);
        if (action != nullptr)
            action->uneval(true);
    } else if (object != nullptr) {
        object->uneval(true);
    }
}

// Stores, checks and runs the post-action; answers whether the value stayed.
bool store_checked(int mode, Zor_object* value, Zor_action* action, Zor_object* object, Zor_par* par,
                   zor_node_rec* node, zor_boolean* post)
{
    // Kept for the refusal below, since set_object() overwrites it.
    Zor_object* old = par->get_object();
    // A value the parameter refuses (a wrong type) is never stored: the old
    // one stays and the change did not take.
    bool kept = par->set_object(value);
    if (kept && dbm_node_has_attribute(node, att_par_check)) {
        // The check looks at the parameter with the new value already in it. On refusal the old
        // object goes back and the parameter counts as not given.
        zor_boolean accepted = true;
        dia_par_check(par, mode, action, object, &dbm_pre_or_post_for_dialog, &accepted);
        if (!accepted) {
            par->set_object(old);
            par->set_given(false);
            kept = false;
        }
    }
    // Runs for a refused value too; the action then sees the old object in the parameter.
    if (dbm_node_has_attribute(node, att_par_post_action)) {
        if (mode == dia_action_mode)
            par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        else
            par->POST_ACTION(object, &dbm_pre_or_post_for_dialog);
        // Only ever raised here, so the caller has to set it to false beforehand.
        if (post != nullptr)
            *post = true;
    }
    return kept;
}

} // namespace

void dia_uneval_object_unless_handled(Zor_object* object, zor_node_rec* par_node)
{
    if (object == nullptr)
        return;
    // An object that handles the event itself is spared the model's uneval: the flag is raised for
    // this one call, its graphics still go, and the flag then gets its former state back, which
    // may have been true already.
    zor_node_rec* no_uneval = dbm_basic_enum_field("no_uneval");
    const bool had = object->get_flag(flag_no_uneval);
    const bool handled = no_uneval != nullptr && object->handle_node_event(no_uneval, nullptr);
    if (handled)
        object->set_flag(flag_no_uneval, true);
    dia_uneval_object_graphics(object, full_for(par_node));
    if (handled)
        object->set_flag(flag_no_uneval, had);
}

void dia_reeval_object_for_par(Zor_object* object, zor_node_rec* par_node)
{
    dia_reeval_object_graphics(object, true, full_for(par_node));
}

void dia_reeval_victims_of_par(Zor_par* par)
{
    // Not journaled, unlike the edited object: the victims change only as a consequence of the
    // edit.
    each_victim(par, [](Zor_object* victim, zor_boolean full) { dia_reeval_object_graphics(victim, false, full); });
}

void dia_uneval_victims_of_par(Zor_par* par)
{
    each_victim(par, [](Zor_object* victim, zor_boolean full) { dia_uneval_object_graphics(victim, full); });
}

void dia_reeval_saved_objects(which_objects_or_objvals* record, Zor_object* object, zor_node_list_rec* nodes)
{
    // The edited object comes first and is evaluated with its whole family, whatever the
    // parameter's local evaluation says.
    if (object != nullptr)
        dia_reeval_object_graphics(object, true, true);
    // Each object once: the edited one may be a free object of the list too.
    each_saved(record, nodes, [object](const which_objects_or_objval_el&, Zor_object* saved) {
        if (saved != object)
            dia_reeval_object_graphics(saved, true, true);
    });
}

void dia_uneval_saved_objects(which_objects_or_objvals* record, Zor_object* object, zor_node_list_rec* nodes)
{
    if (object != nullptr) {
        // The highlight is ended before the object is taken out of the evaluation.
        dia_show_object_after_change(object, &dbm_no_reason);
        dia_uneval_object_graphics(object, true);
    }
    each_saved(record, nodes, [object](const which_objects_or_objval_el& e, Zor_object* saved) {
        // The parameter's present object may differ from the saved one. It only loses its
        // highlight here, while the saved one is taken out of the evaluation.
        if (Zor_object* current = e.par->get_object(); current != nullptr && current != object)
            dia_show_object_after_change(current, &dbm_no_reason);
        if (saved != object)
            dia_uneval_object_graphics(saved, true);
    });
}

void dia_set_property_or_defer(Zor_object* object, Zor_object* content, zor_node_rec* property_node)
{
    if (object == nullptr)
        return;
    // During a hold the property is handed to the hold instead of being set on the object at once.
    if (dbm_hold_is_on())
        dbm_hold_set_object_property(object, property_node, content);
    else
        object->set_object_property(content, property_node);
}

void dia_change_par_value(int mode, Zor_object* value, Zor_action* action, Zor_object* object, Zor_par* par,
                          zor_node_rec* node, zor_boolean* post, zor_boolean* ok)
{
    if (par == nullptr)
        return;
    uneval_in_model(mode, value, action, object, node);
    const bool kept = store_checked(mode, value, action, object, par, node, post);
    if (ok != nullptr)
        *ok = kept;
    // A refused value must not reach the property, which would then differ from the parameter.
    if (mode != dia_action_mode && kept)
        dia_set_property_or_defer(object, value, node);
}

void dia_change_par_value_and_redraw(int mode, Zor_object* value, Zor_action* action, Zor_object* object,
                                     Zor_par* par, zor_node_rec* node, zor_boolean* post, zor_boolean* ok)
{
    if (par == nullptr)
        return;
    // Read before the store: afterwards the parameter holds the new object, and the one it let go
    // could no longer be redrawn.
    Zor_object* released = par->get_object();
    const zor_boolean family = full_for(node);
    if (mode == dia_action_mode) {
        if (value != nullptr && dbm_node_has_attribute(node, att_par_victim))
            dia_uneval_object_graphics(value, true);
        dia_uneval_action_for_edit(action, family);
    } else {
        dia_uneval_object_unless_handled(object, node);
    }
    const bool kept = store_checked(mode, value, action, object, par, node, post);
    if (ok != nullptr)
        *ok = kept;
    if (mode == dia_action_mode) {
        // With victim X replaced by Y, Y was taken out above and X is evaluated again here, as the
        // action no longer works on it. If Y was refused, X is still the parameter's object and is
        // evaluated all the same.
        if (released != nullptr && dbm_node_has_attribute(node, att_par_victim))
            dia_reeval_object_graphics(released, false, true);
        dia_reeval_action_after_edit(action, true, family, nullptr); // an action edit: no object
        return;
    }
    // The property is set before the evaluation below, which works from it. That evaluation also
    // runs after a refusal, because the object was taken out above in either case.
    if (kept)
        dia_set_property_or_defer(object, value, node);
    dia_reeval_object_for_par(object, node);
}
