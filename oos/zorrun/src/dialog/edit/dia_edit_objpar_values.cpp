// The values of the object an object parameter holds, changed from the edit
// dialog: entered anew for a free object of one value, or drafted from the
// positions of a pick. Each change is applied twice, as every edit is:
// first live on the object (for the feedback of the input), then, after
// the old state went back and its graphics were erased, through the change
// path that tells the dependants and writes the journal.

#include "edit/dia_edit_objpar_internal.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_edit.h"
#include "dialog/dia_edit_par.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_par_forms.h"
#include "dialog/dia_show.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"

using namespace dia_create_detail;

namespace dia_edit_detail {

namespace {

// Only the pointer of the current mode is read, and it must not be null.
Zor_basket_rec* basket_of(zor_boolean action_mode, Zor_action* action, Zor_object* object)
{
    return action_mode ? action->get_basket() : object->get_basket();
}

// A temporary object of the type holding a copy of the object's values.
Zor_object* values_copy(Zor_object* object, zor_node_rec* type)
{
    // Can come back null, so the callers test the copy before they use or free it.
    Zor_object* copy = dbm_prepare_object(object->get_basket(), type, 0, nullptr, false, true);
    if (copy != nullptr)
        dia_copy_objvals(object, copy, false);
    return copy;
}

// Values are siblings linked through `right`; the test looks at the node below each one. Null
// means that no value can be entered, and edit_values() then does nothing.
zor_node_rec* first_input_objval(zor_node_rec* type)
{
    for (zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr; v = v->right)
        if (dui_value_has_input_methods(v->down))
            return v;
    return nullptr;
}

// The state a draft may change: the parameters (or properties) and the
// values of the free objects they refer to.
struct Par_state {
    // At most one of the two copies is filled, according to the mode. The state owns both, and the
    // saved values in the list, until draft() moves them to the editor.
    Zor_action* action = nullptr;
    Zor_object* properties = nullptr;
    which_objects_or_objvals free_objects;

    void take(zor_boolean action_mode, Zor_action* owner_action, Zor_object* owner)
    {
        if (action_mode && owner_action->get_pars() != nullptr) {
            action = dbm_prepare_action(owner_action->get_basket(), owner_action->get_node(), 0, true, nullptr, true);
            if (action != nullptr)
                owner_action->get_pars()->copy_parlist(action, nullptr, false);
            owner_action->traverse_pars(dia_save_free_object_cb, &free_objects, true, true);
        } else if (!action_mode && owner->get_master_action() != nullptr) {
            zor_node_rec* type = dia_get_edit_type(owner);
            // Without an edit type the copy is built for the owner's main type.
            if (type == nullptr)
                type = owner->get_main_type();
            properties = dbm_prepare_object(owner->get_basket(), type, 0, nullptr, false, true);
            if (properties != nullptr) {
                // The fresh object needs its parameter sequence before the owner's properties can
                // be copied into it; put() later reads them back from its master action.
                properties->build_par_sequence(type, false);
                properties->copy_property_list(owner->get_master_action(), nullptr);
            }
            owner->traverse_par_sequence(dia_save_free_object_cb, &free_objects);
        }
    }
    // Writes the state into the owner; free objects directly, or through
    // the change path with `notify`.
    void put(zor_boolean action_mode, Zor_action* owner_action, Zor_object* owner, bool notify)
    {
        // Parameters go first, because the loop below asks each saved parameter for the object it
        // holds after the copy.
        if (action_mode && action != nullptr && action->get_pars() != nullptr)
            action->get_pars()->copy_parlist(owner_action, nullptr, false);
        else if (!action_mode && properties != nullptr && owner->get_master_action() != nullptr)
            owner->copy_property_list(properties->get_master_action(), nullptr);
        for (which_objects_or_objval_el* e = free_objects.list; e != nullptr; e = e->next)
            if (Zor_object* live = e->par->get_object())
                if (live->get_is_created_by() == nullptr && e->saved_old_obj != nullptr)
                    dia_copy_objvals(e->saved_old_obj, live, notify);
    }
    // Pointers are set to null after freeing, so a second call, such as the one from the
    // destructor, frees nothing twice.
    void release()
    {
        if (action != nullptr)
            dbm_free_action(action, true, true);
        action = nullptr;
        if (properties != nullptr) {
            properties->free_par_sequence();
            dbm_free_object(properties, 0);
        }
        properties = nullptr;
        free_objects.free_woo_list();
    }
    ~Par_state() { release(); }
};

} // namespace

bool Object_par_editor::optional_object_case() const
{
    return dbm_optional_is_set_for_model(node_, basket_of(action_mode_, action_, object_));
}

Zor_object* Object_par_editor::new_object_of_type()
{
    // The last argument is false, where values_copy() passes true for its temporary object: this
    // one may stay in the model as the parameter's value.
    return dbm_prepare_object(basket_of(action_mode_, action_, object_), type_, 0, nullptr, false, false);
}

void Object_par_editor::keep_value_backup(Zor_object* backup)
{
    // Runs first because it frees the earlier backup and clears values_changed_. The editor owns
    // the new backup from here on.
    forget_changes();
    value_backup_ = backup;
    values_changed_ = true;
}

bool Object_par_editor::take_new_object(Zor_object* made)
{
    dia_close_and_draw_object(made);
    if (replace(made, true))
        return true;
    // The drawing has to go while the object still exists.
    dia_gra_remove_object_if_drawable(made);
    dbm_free_object(made, 0);
    return false;
}

void Object_par_editor::free_draft_copy()
{
    if (undo_action_ != nullptr)
        dbm_free_action(undo_action_, true, true);
    undo_action_ = nullptr;
    if (undo_properties_ != nullptr) {
        // The parameter sequence is released before the object that carries it, as in
        // Par_state::release(), from which these records come.
        undo_properties_->free_par_sequence();
        dbm_free_object(undo_properties_, 0);
    }
    undo_properties_ = nullptr;
    undo_free_objects_.free_woo_list();
    dbm_free_nodelist(&draft_nodes_);
}

bool Object_par_editor::edit_values()
{
    Zor_object* held = par_->get_object();
    zor_node_rec* objval = first_input_objval(type_);
    if (held == nullptr || objval == nullptr)
        return false;
    if (optional_object_case()) {
        // The optional object is shared by every action that takes it: a
        // new object of the type gets the values instead.
        Zor_object* made = new_object_of_type();
        if (made == nullptr)
            return false;
        dia_copy_objvals(held, made, false);
        zor_boolean entered = false;
        // The new object is not in the parameter yet, so giving up the input only needs the object
        // freed and leaves the held one as it was.
        dia_sub_select_objval_value(objval, made, &entered, node_, true, par_, action_mode_, action_, object_);
        if (model_.gone())
            return false;
        if (!entered) {
            dbm_free_object(made, 0);
            return false;
        }
        return take_new_object(made);
    }
    // The input below changes the held object in place, so its old values must be copied
    // beforehand.
    Zor_object* before = values_copy(held, type_);
    zor_boolean entered = false;
    dia_edit_objvals(type_, held, &entered, node_, par_, action_mode_, action_, object_, &post_done_);
    if (model_.gone())
        return false; // the copy went with the model
    // A post-action run during the input is reported through post_done_, and the next change then
    // needs the pre-action again.
    if (post_done_)
        pre_pending_ = true;
    if (entered && before != nullptr) {
        keep_value_backup(before);
        return true;
    }
    if (before != nullptr)
        dbm_free_object(before, 0);
    return false;
}

bool Object_par_editor::draft(zor_viewport_coord* first, zor_viewport_coord* second)
{
    Zor_object* held = par_->get_object();
    pre_action();
    // A shared optional object must keep its values, so it is treated like an empty parameter and
    // the draft goes into a new object.
    const bool new_object = held == nullptr || optional_object_case();
    if (new_object) {
        // Drafted into a new object of the type; a draft that fails leaves
        // nothing of it behind.
        Zor_object* made = new_object_of_type();
        if (made == nullptr || !par_->set_object(made)) {
            if (made != nullptr)
                dbm_free_object(made, 0);
            return false;
        }
        const zor_boolean drafted = dia_draft_control(par_, action_mode_, action_, object_, first, second, nullptr);
        // The new object was in the parameter only for the draft. The held one goes back even
        // after success: otherwise replace() would find candidate and held object equal, refuse
        // it, and have nothing to keep for undo.
        par_->set_object(held);
        if (!drafted) {
            dbm_free_object(made, 0);
            return false;
        }
        return take_new_object(made);
    }

    // Whether the draft will move free objects of the parameters or just the held object's values
    // is decided below, so both kinds of old state are saved before it starts.
    Zor_object* draft_backup = values_copy(held, type_);
    Par_state before;
    before.take(action_mode_, action_, object_);
    zor_node_list_rec* nodes = nullptr;
    const bool drafted = dia_draft_control(par_, action_mode_, action_, object_, first, second, &nodes);
    const zor_boolean family = !dbm_node_has_attribute(node_, att_par_local_evaluation);
    bool changed = false;
    // With free objects saved, the whole parameter state is handled; with none, the values of the
    // held object alone are.
    if (!before.free_objects.is_empty()) {
        if (drafted) {
            Par_state after;
            after.take(action_mode_, action_, object_);
            // Example: a free object with value 10 is drafted to 25. `before` has 10 and `after`
            // 25; the 10 is written back without notice, the evaluation is taken back in that
            // state, and then 25 is written through the change path. Without the step back, the
            // old graphics would be erased at the new values.
            before.put(action_mode_, action_, object_, false);
            dia_uneval_saved_objects(&before.free_objects, held, nodes);
            if (action_mode_)
                dia_uneval_action_for_edit(action_, family);
            after.put(action_mode_, action_, object_, true);
            post_action();
            // Evaluated only after the post-action, so that whatever it changed is included.
            dia_reeval_saved_objects(&before.free_objects, held, nodes);
            if (action_mode_)
                dia_reeval_action_after_edit(action_, true, family, nullptr);
            // The state from before is what undo brings back.
            forget_changes();
            // Ownership moves to the editor. The pointers in `before` are set to null below, or
            // its destructor would free the records that undo needs.
            undo_action_ = before.action;
            undo_properties_ = before.properties;
            undo_free_objects_.list = before.free_objects.list;
            before.action = nullptr;
            before.properties = nullptr;
            before.free_objects.list = nullptr;
            draft_nodes_ = nodes;
            // Keeps the call at the end of the method from freeing the list that draft_nodes_ now
            // owns.
            nodes = nullptr;
            changed = true;
        } else {
            // A failed draft may have left the free objects moved. Their old state is written back
            // directly and redrawn, and the earlier undo record stays as it was.
            dia_uneval_object_graphics(held, true);
            before.put(action_mode_, action_, object_, false);
            dia_reeval_object_graphics(held, false, true);
        }
    } else if (drafted && draft_backup != nullptr) {
        // The same two passes for one object: the drafted values are set aside, the old ones
        // return for the erasing, and the drafted ones are then copied in with notice.
        Zor_object* result = values_copy(held, type_);
        dia_copy_objvals(draft_backup, held, false);
        dia_show_object_after_change(held, &dbm_no_reason);
        dia_uneval_object_graphics(held, true);
        if (result != nullptr)
            dia_copy_objvals(result, held, true);
        post_action();
        dia_reeval_object_graphics(held, true, true);
        if (result != nullptr)
            dbm_free_object(result, 0);
        keep_value_backup(draft_backup);
        // The backup now belongs to the undo record, so the cleanup below must not free it.
        draft_backup = nullptr;
        changed = true;
    } else if (draft_backup != nullptr) {
        // The draft failed with no free objects saved, so putting the held object's old values
        // back is enough.
        dia_copy_objvals(draft_backup, held, false);
    }
    if (draft_backup != nullptr)
        dbm_free_object(draft_backup, 0);
    dbm_free_nodelist(&nodes);
    return changed;
}

} // namespace dia_edit_detail
