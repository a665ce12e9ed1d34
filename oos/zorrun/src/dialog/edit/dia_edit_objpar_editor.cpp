/*
 * Changes one object parameter of an action or of an object's property list and keeps one step of
 * undo for it. Objects that were picked, created or brought back by undo enter the parameter
 * through replace(), which runs the pre-action, the change and the redraw in that order.
 * pre_pending_ and post_done_ carry the state of the pre- and post-actions from one change to the
 * next. A wait or nested dialog may take the model away, so model_.gone() is asked before the
 * parameter is touched again; give_up() then drops the records without freeing what belonged to
 * the model.
 */
#include "edit/dia_edit_objpar_internal.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"
#include "dialog/dia_windows.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"

using namespace dia_create_detail;

namespace dia_edit_detail {

// Reads node->down at once, so the node must not be null. The model watch is kept by reference and
// must outlive the editor.
Object_par_editor::Object_par_editor(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* par,
                                     zor_node_rec* node, const Dia_model_watch& model)
    : action_mode_(action_mode), object_(object), action_(action), par_(par), node_(node), type_(node->down),
      model_(model)
{
}

Object_par_editor::~Object_par_editor()
{
    // With the model gone, give_up() has to run before this: it leaves the record pointers null,
    // so nothing of the model is freed here.
    forget_changes();
}

void Object_par_editor::pre_action()
{
    // The flag starts true, is cleared here and is set again after a post-action, so several
    // changes without a post-action between them share one pre-action.
    if (pre_pending_ && dbm_node_has_attribute(node_, att_par_pre_action)) {
        pre_or_post(true, action_mode_, par_, action_, object_);
        pre_pending_ = false;
    }
}

void Object_par_editor::post_action()
{
    if (!dbm_node_has_attribute(node_, att_par_post_action))
        return;
    pre_or_post(false, action_mode_, par_, action_, object_);
    post_done_ = true;
    pre_pending_ = true;
}

void Object_par_editor::forget_changes()
{
    // Only dropped, not freed: the previous object belongs to the model, while the value backup
    // below is the editor's own temporary copy.
    previous_ = nullptr;
    replaced_ = false;
    values_changed_ = false;
    if (value_backup_ != nullptr)
        dbm_free_object(value_backup_, 0);
    value_backup_ = nullptr;
    free_draft_copy();
}

void Object_par_editor::give_up()
{
    // The temporary records were the model's; only the editor's own list
    // cells are freed.
    value_backup_ = nullptr;
    undo_action_ = nullptr;
    undo_properties_ = nullptr;
    // Each cell is unlinked before it is deleted, so the list ends empty. The saved objects that
    // the cells point to are not touched.
    while (which_objects_or_objval_el* e = undo_free_objects_.list) {
        undo_free_objects_.list = e->next;
        delete e;
    }
    dbm_free_nodelist(&draft_nodes_);
    previous_ = nullptr;
    replaced_ = values_changed_ = false;
}

bool Object_par_editor::replace(Zor_object* candidate, bool remember)
{
    Zor_object* held = par_->get_object();
    // These tests come before pre_action(), so a refused candidate leaves a due pre-action due.
    // Null and the held object are ruled out first and do not reach the loop test.
    if (candidate == nullptr || candidate == held ||
        dia_would_make_loop(action_mode_, object_, action_, candidate, true))
        return false;
    pre_action();
    if (held != nullptr)
        dia_show_object_after_change(held, &dbm_no_reason);
    zor_boolean taken = false;
    // In action mode the called change path reports through `post` that a post-action took place;
    // only the flags are updated here, and post_action() is not called a second time.
    if (action_mode_) {
        zor_boolean post = false;
        dia_change_par_value_and_redraw(dia_action_mode, candidate, action_, object_, par_, node_, &post, &taken);
        if (post) {
            post_done_ = true;
            pre_pending_ = true;
        }
    } else {
        // The property list is written back as a whole: an object taken
        // under one branch of an alternative releases the other branches.
        dia_release_property_list(object_);
        // Must happen while the parameter still holds the old object, since the evaluation being
        // taken back belongs to that one.
        dia_uneval_object_unless_handled(object_, node_);
        taken = par_->set_object(candidate);
        // The check sees the candidate already in place. If it clears `taken`, the held object,
        // possibly null, goes back before the list is written.
        if (taken && dbm_node_has_attribute(node_, att_par_check)) {
            dia_par_check(par_, dia_object_mode, action_, object_, &dbm_pre_or_post_for_dialog, &taken);
            if (!taken)
                par_->set_object(held);
        }
        if (taken)
            post_action();
        // Written on refusal too, because the list was released above in either case.
        dia_write_property_list(object_);
        if (taken)
            dia_reeval_object_for_par(object_, node_);
        else
            dia_reeval_object_graphics(object_, false, !dbm_node_has_attribute(node_, att_par_local_evaluation));
    }
    // Undo calls with `remember` false, so it leaves no record of its own and a second undo does
    // not swap the objects again.
    if (taken && remember) {
        // Has to come before the two assignments, which it would otherwise clear. Example: holding
        // A, taking B and then C leaves B in previous_; undo returns to B, and A can no longer be
        // reached.
        forget_changes();
        previous_ = held;
        replaced_ = true;
    }
    return taken;
}

bool Object_par_editor::undo()
{
    Zor_object* held = par_->get_object();
    // Each remembered change calls forget_changes() before storing its own record, so at most one
    // of the three cases applies.
    if (replaced_) {
        dia_accept_event();
        // Copied out first because forget_changes() sets previous_ to null.
        Zor_object* back = previous_;
        forget_changes();
        if (back != nullptr && !back->deleted_on())
            replace(back, false);
        return true;
    }
    if (values_changed_ && value_backup_ != nullptr && held != nullptr) {
        dia_accept_event();
        dia_show_object_after_change(held, &dbm_no_reason);
        // The graphics are taken back while the object still has its new values; the backup is
        // copied in after that and must live until then, so forget_changes() comes last.
        dia_uneval_object_graphics(held, true);
        dia_copy_objvals(value_backup_, held, true);
        dia_reeval_object_graphics(held, true, true);
        forget_changes();
        return true;
    }
    if (undo_action_ != nullptr || undo_properties_ != nullptr) {
        dia_accept_event();
        // The parameters (or properties) and the free objects they refer to
        // as they were before the draft, through the change path.
        const zor_boolean family = !dbm_node_has_attribute(node_, att_par_local_evaluation);
        dia_uneval_saved_objects(&undo_free_objects_, held, draft_nodes_);
        if (action_mode_ && undo_action_ != nullptr) {
            dia_uneval_action_for_edit(action_, family);
            if (undo_action_->get_pars() != nullptr)
                undo_action_->get_pars()->copy_parlist(action_, nullptr, false);
            // Runs after the parameters were copied back, so the callback meets the restored
            // parameters when it gives the free objects their saved values.
            action_->traverse_pars(dia_restore_free_object_cb, &undo_free_objects_, true, true);
        } else if (!action_mode_ && undo_properties_ != nullptr && object_->get_master_action() != nullptr) {
            object_->copy_property_list(undo_properties_->get_master_action(), nullptr);
            object_->traverse_par_sequence(dia_restore_free_object_cb, &undo_free_objects_);
        }
        // The held object is asked for again, as the copied parameters may have put another one
        // into par_. draft_nodes_ is still needed here, so the records are dropped only
        // afterwards.
        dia_reeval_saved_objects(&undo_free_objects_, par_->get_object(), draft_nodes_);
        if (action_mode_)
            dia_reeval_action_after_edit(action_, true, family, nullptr);
        forget_changes();
        return true;
    }
    return false;
}

// The lower columns cleared for the nested dialog, the up arrow above them
// leading back.
void Object_par_editor::one_level_down()
{
    for (int n = dia_column_entries; n <= dia_column_values; ++n)
        dia_clear_column(n);
    // Stays in the mask until the caller's Dia_mask_guard ends; both callers create one before
    // they come here.
    dia_add_mask("up_event");
    dia_show_up_arrow();
}

bool Object_par_editor::create_new(zor_node_rec* chosen)
{
    dia_accept_event();
    Zor_object* made = nullptr;
    zor_boolean made_ok = false;
    {
        // The block ends before replace(), so the windows and then the mask are back before the
        // parameter changes.
        Dia_mask_guard mask;
        dia_remove_mask("select_event");
        dia_remove_mask("text_event");
        dia_remove_window_events_from_mask();
        const Dia_windows_saver windows(false);
        one_level_down();
        zor_boolean abort = false;
        // With no chosen node neither branch runs, `made` stays null and the result is false.
        if (chosen != nullptr && chosen == dbm_basic_enum_field("abs"))
            made = dia_create_object(type_, &made_ok, &abort, node_);
        else if (chosen != nullptr)
            made = dia_create_action(chosen, &made_ok, &abort);
        if (model_.gone())
            return false;
        // An up_event still waiting was meant for the nested dialog; it is consumed here so that
        // it does not also end the level above.
        if (is(dia_has_event() ? dia_poll_event() : nullptr, "up_event"))
            dia_accept_event();
    }
    if (made_ok && made != nullptr)
        made_ok = replace(made, true);
    return made_ok;
}

void Object_par_editor::descend()
{
    dia_accept_event();
    Zor_object* held = par_->get_object();
    if (held == nullptr)
        return;
    // The object to edit can differ from the held one, depending on the action or object it is
    // seen from; null means there is nothing to enter.
    Zor_object* seen = dbm_object_seen_from(action_mode_ ? action_ : nullptr, action_mode_ ? nullptr : object_, held);
    if (seen == nullptr)
        return;
    Dia_mask_guard mask;
    dia_remove_mask("select_event");
    dia_remove_mask("text_event");
    dia_remove_title_events_from_mask(2);
    dia_remove_column_events_from_mask(dia_column_entries);
    const Dia_windows_saver windows(false);
    one_level_down();
    if (seen != held) {
        dia_show_object_after_change(held, &dbm_no_reason);
        dia_show_object_before_change(seen, &dbm_no_reason);
    }
    if (action_mode_)
        dia_lock_action(action_);
    dia_edit_object(seen->get_main_type(), seen);
    // The registry only compares the pointer: safe after a close too.
    if (action_mode_)
        dia_unlock_action(action_);
    if (model_.gone())
        return;
    // The nested dialog may have deleted the object, so its mark is asked for before the display
    // is set back.
    if (seen != held && !seen->deleted_on())
        dia_show_object_after_change(seen, &dbm_no_reason);
    if (action_mode_)
        dia_expand_to_marked_par(action_);
}

bool select_and_replace(Object_par_editor& editor, zor_node_rec* type, zor_node_list_rec* types, Zor_object* held,
                        const Dia_model_watch& model)
{
    zor_pick_coord where;
    Zor_object* chosen = dia_sel_select_one(type, types, &where, nullptr, held, types != nullptr);
    // The selection waits for the user, and the editor's parameter may be gone with the model by
    // then.
    if (model.gone())
        return false;
    return chosen != nullptr && editor.replace(chosen, true);
}

} // namespace dia_edit_detail
