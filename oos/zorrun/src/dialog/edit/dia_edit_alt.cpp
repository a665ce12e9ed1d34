// The alternative editor of an existing action and the branch switch.

#include "dialog/dia_edit_star.h"
#include "create/dia_create_internal.h"
#include "edit/dia_edit_struct.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_objpar.h"
#include "dialog/dia_edit_par.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_live_edit.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

using namespace dia_edit_struct;
using dia_create_detail::is;

namespace {

// Goes to the alternative's own pre and post actions; the value hooks in wait() get dbm_no_reason
// instead.
const Dbm_reason* reason() { return &dbm_pre_or_post_for_dialog; }

// The branch of the alternative that is the node or holds it, first in order.
zor_node_rec* branch_holding(zor_node_rec* alt_node, const zor_node_rec* node)
{
    // A null node stops the loop before its first pass, so an event without an item simply belongs
    // to no branch.
    for (zor_node_rec* b = cdl_get_pars_of_alt(alt_node); b != nullptr && node != nullptr; b = b->right)
        if (dbm_x_subparnode_of_y(node, b))
            return b;
    return nullptr;
}

zor_node_rec* icon_node(const Edit_target& t)
{
    return t.action_mode ? t.action->get_node() : t.object->get_main_type();
}

// Puts the old parameter back where the new one stands.
void exchange_back(Zor_par* sequence_par, Zor_par** holder, Zor_par* old, Zor_action* action, Zor_object* object)
{
    Zor_par* now = *holder;
    // When the sequence refuses the exchange, holder and new parameter stay as they are.
    if (!Zor_sequence::replace_in(sequence_par, now, old, false, false))
        return;
    // If the new parameter heads the action's list, the head must move too, or it would point at
    // the parameter deleted below.
    if (action != nullptr && action->get_pars() == now)
        action->set_pars(old);
    if (action == nullptr)
        dia_create_detail::relink_property_level(object, now, old);
    *holder = old;
    // Deleted last, once the list, the head and the holder refer to the old parameter again.
    delete now;
}

// The event loop for one alternative parameter: wait() shows the values and fetches an event,
// handle() decides what it means, and take() edits or exchanges the branch through
// dia_change_alt_branch. An exchange replaces the parameter object itself, so the editor holds the
// address of the caller's pointer and reads *holder_ afresh instead of keeping the parameter
// across a take.
class Alt_editor {
public:
    Alt_editor(const Edit_target& target, Zor_par* sequence_par, Zor_par** holder, Zor_object* given,
               const Dia_model_watch& model)
        : t_(target), sequence_par_(sequence_par), holder_(holder), given_(given), model_(model)
    {
    }

    // Answers false when the model went while the editor waited.
    bool run(zor_boolean expand_at_start, zor_boolean* ok)
    {
        Dia_state_guard guard;
        dia_state_rec& st = dia_state();
        st.par_kind = t_.action_mode ? dia_par_kind_action : dia_par_kind_property;
        st.par_node = t_.node;
        st.current_par = *holder_;
        dia_add_mask("undo_event");
        bool pre_pending = true;
        bool post_since_pre = false;
        bool first = true;
        for (;;) {
            // Nothing sets pre_pending again, so the pre action runs at most once per run. From
            // then on a post action is owed until an exchange reports that it ran one.
            if (pre_pending && dbm_node_has_attribute(t_.node, att_par_pre_action)) {
                dia_call_node_pre_action(t_.node, *holder_, t_.action, reason());
                pre_pending = false;
                post_since_pre = false;
            }
            // A given object decides the branch by its type, so there is nothing to wait for: one
            // change, then straight to the closing work.
            if (given_ != nullptr) {
                zor_boolean post_done = false;
                dia_change_alt_branch(t_.action_mode, t_.object, t_.action, sequence_par_, holder_, t_.node, given_,
                                      ok, &post_done, nullptr, nullptr);
                // The call may have waited for the user. With the model gone, the action, object
                // and parameter must not be touched, so the closing work is skipped as well.
                if (model_.gone())
                    return false;
                post_since_pre = post_since_pre || post_done;
                break;
            }
            if (!expanded()) {
                dia_highlight_in_column(dia_column_pars, t_.node);
                // Posting the alternative's own node acts like picking it, and handle() then opens
                // the list on the current branch. Limited to the first pass, or a list the user
                // closes would reopen at once.
                if (first && expand_at_start)
                    dia_post_node_event("prop_or_par_event", t_.node);
            }
            first = false;
            if (!dia_get_no_display())
                dia_clear_column(dia_column_values);
            dia_add_mask("prop_or_par_event");
            dia_add_mask("alt_unexpand_event");
            Zor_event* event = wait();
            if (model_.gone()) {
                // The copy belongs to a model that is gone, so it is let go with give_up() and not
                // with the free() of the normal end.
                undo_.give_up();
                return false;
            }
            // Taken out before handle(), which may open further editors for the branch; the event
            // is meant for this loop's own wait.
            dia_remove_mask("alt_unexpand_event");
            const Step step = handle(event, ok, &post_since_pre);
            if (step == Step::gone) {
                undo_.give_up();
                return false;
            }
            if (step == Step::end)
                break;
        }
        // Skipped when an exchange already ran the post action, so that picking another branch and
        // then leaving does not run it twice.
        if (!post_since_pre && dbm_node_has_attribute(t_.node, att_par_post_action))
            dia_call_node_post_action(t_.node, *holder_, t_.action, reason());
        if (expanded())
            expand(false);
        (*holder_)->set_expanded(false);
        if (t_.action_mode)
            dia_expand_to_marked_par(t_.action);
        undo_.free();
        return true;
    }

private:
    // go_on waits for the next event, end leaves the loop and does the closing work, gone leaves
    // without it because the model is closed.
    enum class Step { go_on, end, gone };

    bool expanded() const { return (*holder_)->is_expanded(); }

    // The branch list opened (or closed) in the parameter column.
    void expand(bool on)
    {
        (*holder_)->set_expanded(on);
        if (on && t_.action_mode)
            dia_expand_to_marked_par(t_.action);
        // The open state is kept twice, on the parameter, which expanded() reads, and on the node.
        // The column is then refilled from the current branch when open, from the alternative
        // itself when closed.
        dbm_node_set_attribute(t_.node, att_par_expand, on);
        refill_par_column(on ? static_cast<void*>((*holder_)->get_node()) : static_cast<void*>(t_.node));
    }

    // The branches' start types: whether any exists, and whether one can
    // be picked in a viewport.
    void pickability(bool* pickable, bool* selectable) const
    {
        *pickable = *selectable = false;
        // One branch is enough for either answer: a value branch plus an object branch whose type
        // lacks the attribute gives pickable but not selectable; a further branch with the
        // attribute makes both true.
        for (zor_node_rec* b = cdl_get_pars_of_alt(t_.node); b != nullptr; b = b->right)
            if (zor_node_rec* start = dia_par_object_type(b)) {
                *pickable = true;
                *selectable = *selectable || dbm_node_has_attribute(start, att_object_selectable);
            }
    }

    // The alternative's values shown while the dialog waits, with the
    // object selection for the shown branch (or every branch) running.
    Zor_event* wait()
    {
        bool pickable = false, selectable = false;
        pickability(&pickable, &selectable);
        zor_node_rec* shown = expanded() ? dia_par_object_type((*holder_)->get_node()) : nullptr;
        zor_node_list_rec* types = nullptr;
        // Without a single shown type, because the list is closed or the current branch starts
        // with no object type, the start types of the branches are collected so that an object for
        // one of them can be picked.
        if (pickable && shown == nullptr)
            for (zor_node_rec* b = cdl_get_pars_of_alt(t_.node); b != nullptr; b = b->right)
                if (zor_node_rec* start = dia_par_object_type(b))
                    dbm_append_to_nodelist(&types, start, true);
        dia_sel_mode_rec selection;
        if (pickable)
            dia_sel_begin_select(selectable, &selection, 0, icon_node(t_), t_.node, true, shown, types);
        // Held in a local so that the hooks before and after the wait get the same parameter.
        Zor_par* par = *holder_;
        dia_par_values_before_change(par, par->get_node(), t_.action_mode, t_.action, t_.object, false,
                                     &dbm_no_reason);
        Zor_event* event = dia_get_next_event();
        // The after hook needs the live parameter and is left out when the model is gone; the
        // selection and the type list were set up here and are released either way.
        if (!model_.gone())
            dia_par_values_after_change(par, par->get_node(), t_.action_mode, t_.action, t_.object, false,
                                        &dbm_no_reason);
        if (pickable)
            dia_sel_end_select(selection);
        dbm_free_nodelist(&types);
        return event;
    }

    Step handle(Zor_event* event, zor_boolean* ok, bool* post_since_pre)
    {
        bool pickable = false, selectable = false;
        pickability(&pickable, &selectable);
        if (is(event, "prop_or_par_event")) {
            auto* item = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            if (item == t_.node && expanded()) {
                // The alternative picked again closes the branch list.
                expand(false);
                dia_accept_event();
                return Step::go_on;
            }
            if (item == t_.node)
                item = (*holder_)->get_node(); // opened on the current branch
            zor_node_rec* branch = branch_holding(t_.node, item);
            if (branch == nullptr) {
                // The item lies outside this alternative. The event is not accepted, so the
                // surrounding dialog can still act on it after the loop ends.
                if (expanded())
                    expand(false);
                return Step::end;
            }
            if (!expanded())
                expand(true);
            // Must follow expand(), which refills the column the item is highlighted in.
            dia_highlight_in_column(dia_column_pars, item);
            dia_accept_event();
            dia_set_no_display(false);
            for (const char* name : {"star_insert_event", "star_append_event", "star_delete_event",
                                     "star_redefine_event"})
                dia_remove_mask(name);
            zor_boolean changed = false;
            const Step step = take(branch, ok, post_since_pre, &changed);
            // After an exchange the same item is posted once more. On the next pass its branch is
            // already the current one, so it is edited in place, changed stays false and the
            // posting stops.
            if (step == Step::go_on && *ok && changed)
                dia_post_node_event("prop_or_par_event", item); // edited in its new branch next
            return step;
        }
        if (is(event, "alt_unexpand_event")) {
            if (expanded())
                expand(false);
            dia_accept_event();
            return Step::go_on;
        }
        // Picking in a viewport needs a selectable start type; the selections by name, attribute
        // or group below need just a branch that starts with an object type.
        bool selection = selectable && (is(event, "select_event") || is(event, "toggle_event"));
        for (const char* name : {"sel_name_event", "sel_attr_event", "sel_in_user_event", "sel_indirect_event",
                                 "zor_group_rec_event", "sel_by_group_event"})
            selection = selection || (pickable && is(event, name));
        // With the list open the shown branch is taken. With it closed the null branch makes
        // dia_change_alt_branch ask for an object and derive the branch from its type.
        if (selection)
            return take(expanded() ? (*holder_)->get_node() : nullptr, ok, post_since_pre, nullptr);
        if (is(event, "undo_event"))
            return undo();
        return Step::end;
    }

    // A branch taken (or, without one, the branch the selection decides),
    // with the state before kept for undo when the parameter was exchanged.
    Step take(zor_node_rec* branch, zor_boolean* ok, bool* post_since_pre, zor_boolean* changed_out)
    {
        Par_list_copy before;
        Zor_par* root = *holder_;
        // Copied before the change, because a successful exchange deletes the old parameter. root
        // goes in as the live parameter and serves afterwards as its counterpart in the copy.
        // Property mode makes no copy, so undo() has nothing to restore there.
        if (t_.action_mode)
            before.make(t_.action, &root);
        const bool was_expanded = expanded();
        zor_boolean changed = false, post_done = false;
        dia_change_alt_branch(t_.action_mode, t_.object, t_.action, sequence_par_, holder_, t_.node, nullptr, ok,
                              &post_done, branch, &changed);
        if (model_.gone()) {
            before.give_up();
            return Step::gone;
        }
        // The mark of the open list goes with the parameter that stands there now.
        (*holder_)->set_expanded(was_expanded);
        *post_since_pre = *post_since_pre || post_done;
        // One level of undo: a successful exchange replaces the copy kept before, while an edit in
        // place or a declined exchange leaves that copy standing.
        if (*ok && changed && !before.empty()) {
            undo_ = std::move(before);
            undo_root_ = root;
        }
        if (changed_out != nullptr)
            *changed_out = changed;
        return Step::go_on;
    }

    Step undo()
    {
        // A copy exists in action mode alone, so past this check t_.action is set.
        if (undo_.empty())
            return Step::end; // the edit dialog's undo takes it
        dia_accept_event();
        const bool was_expanded = expanded();
        // Remembered before the restore, since follow_head needs the old head to bring the
        // sequence into line with the new one.
        Zor_par* head = t_.action->get_pars();
        t_.uneval();
        Zor_par* root = undo_root_;
        // root enters as the parameter in the copy and is then used as the one standing in the
        // action, which becomes the caller's current parameter.
        undo_.restore_into(t_.action, &root);
        follow_head(sequence_par_, head, t_.action);
        *holder_ = root;
        if (was_expanded) {
            (*holder_)->set_expanded(true);
            // The restored branch is posted as if picked, so the next pass opens it for editing.
            dia_post_node_event("prop_or_par_event", (*holder_)->get_node());
        }
        t_.reeval();
        // Emptied after use, so a second undo event ends this loop and passes to the edit dialog.
        undo_.free();
        undo_root_ = nullptr;
        return Step::go_on;
    }

    const Edit_target t_;
    Zor_par* sequence_par_;
    Zor_par** holder_;
    Zor_object* given_;
    // A reference to the watch in dia_edit_alt_par, which must outlive the editor; it is declared
    // before it there.
    const Dia_model_watch& model_;
    Par_list_copy undo_;
    Zor_par* undo_root_ = nullptr; // the alternative's parameter in the undo copy
};

} // namespace

void dia_edit_alt_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                      Zor_par** alt_par_holder, zor_node_rec* alt_node, Zor_object* given_object, zor_boolean* ok,
                      zor_boolean expand_at_start)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    // The mode decides which owner must be present: the action in action mode, the object
    // otherwise. Unfit input returns with *ok false and nothing changed.
    if (alt_par_holder == nullptr || *alt_par_holder == nullptr || alt_node == nullptr ||
        alt_node->typ != appl_alt_of_par || (action_mode ? action == nullptr : object == nullptr))
        return;
    // Made while the owner is certainly alive; after a wait its basket could no longer be asked
    // for.
    const Dia_model_watch model(action_mode ? action->get_basket() : object->get_basket());
    const Edit_target target{action_mode, object, action, alt_node};
    Alt_editor editor(target, sequence_par, alt_par_holder, given_object, model);
    editor.run(expand_at_start, ok);
}

// The branch comes from the given object's type if there is one, even over a branch passed in,
// then from the caller, and last from a selection by the user. If it is the current branch, the
// parameter is edited in place and *changed stays false. Otherwise a fresh parameter takes the old
// one's place before the user is asked for its value, and the old one is kept aside until the
// answer is known.
void dia_change_alt_branch(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                           Zor_par** alt_par_holder, zor_node_rec* alt_node, Zor_object* given_object,
                           zor_boolean* ok, zor_boolean* post_done, zor_node_rec* branch, zor_boolean* changed)
{
    zor_boolean ok_local = false, post_local = false, changed_local = false;
    ok = ok != nullptr ? ok : &ok_local;
    post_done = post_done != nullptr ? post_done : &post_local;
    changed = changed != nullptr ? changed : &changed_local;
    *ok = false;
    *changed = false;
    if (alt_par_holder == nullptr || *alt_par_holder == nullptr || alt_node == nullptr ||
        (action_mode ? action == nullptr : object == nullptr))
        return;
    const Dia_model_watch model(action_mode ? action->get_basket() : object->get_basket());
    zor_node_rec* branches = cdl_get_pars_of_alt(alt_node);
    Zor_object* chosen = given_object;
    if (chosen != nullptr) {
        branch = dia_find_par_for_type(branches, chosen->get_main_type());
    } else if (branch == nullptr) {
        Zor_par* current = *alt_par_holder;
        zor_pick_coord where;
        chosen = dia_sel_select_one_for_alt(alt_node, &where, nullptr,
                                            current->is_objectpar() ? current->get_object() : nullptr);
        if (model.gone())
            return;
        branch = chosen != nullptr ? dia_find_par_for_type(branches, chosen->get_main_type()) : nullptr;
    }
    // No object was picked, or no branch accepts its type: *ok stays false and the current
    // parameter stands.
    if (branch == nullptr)
        return;

    // The current branch is edited where it stands.
    if (branch == (*alt_par_holder)->get_node()) {
        Zor_par* par = *alt_par_holder;
        // Sequence and star editors count as done once they return; the object editor reports its
        // own result through ok.
        switch (branch->typ) {
        case appl_sequence_of_par:
            dia_edit_par(action_mode, object, action, par, branch, cdl_get_pars_of_sequence(branch), chosen,
                         post_done);
            *ok = true;
            break;
        case appl_star_of_par:
            dia_edit_star_par(action_mode, object, action, sequence_par, par, branch, chosen, post_done);
            *ok = true;
            break;
        case appl_ref_object_of_par:
            dia_edit_object_par(action_mode, object, action, sequence_par, par, branch, chosen, ok);
            break;
        // A chosen object cannot serve as a value, so the editor is skipped and *ok stays false;
        // the enum case works the same way.
        case appl_ref_value_of_par:
            if (chosen == nullptr)
                dia_edit_value_par(action_mode, object, action, sequence_par, par, branch);
            *ok = chosen == nullptr;
            break;
        case appl_ref_enum_of_par:
            if (chosen == nullptr)
                dia_edit_enum_par(action_mode, object, action, sequence_par, par, branch);
            *ok = chosen == nullptr;
            break;
        default: break;
        }
        return;
    }

    const Edit_target t{action_mode, object, action, alt_node};
    Zor_par* old = *alt_par_holder;
    // Refused before a new parameter is built, so there is nothing to roll back.
    if (dia_is_victim_object(old, t.mode(), object, action)) {
        warn_victim();
        return;
    }
    Zor_par* fresh = dbm_prepare_par(branch, true, action_mode ? action : nullptr);
    if (fresh == nullptr)
        return;
    if (!Zor_sequence::replace_in(sequence_par, old, fresh, false, false)) {
        // Not in the list yet and owned by nobody else, so it is freed here; the old parameter
        // still stands.
        delete fresh;
        return;
    }
    // When the alternative comes first in the action, the head pointer has to follow the exchange.
    if (action_mode && action->get_pars() == old)
        action->set_pars(fresh);
    if (!action_mode)
        dia_create_detail::relink_property_level(object, old, fresh);
    *alt_par_holder = fresh;
    *changed = true;
    // The detached parameter must not stay registered with its objects: a
    // model closed meanwhile would find it there after its action.
    if (action_mode)
        old->release_links();
    // Asked as in a new command; the branch node is the parameter's now.
    dia_alt_take_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object, chosen, ok, branch,
                        nullptr, false);
    // The old parameter was already out of the list, so it is still this function's to free, but
    // through delete_unlinked now that its model is gone.
    if (model.gone()) {
        delete_unlinked(old);
        return;
    }
    // Declined: the old parameter goes back and the fresh one is deleted. With *changed false
    // again, take() keeps no undo copy and handle() posts nothing.
    if (!*ok) {
        exchange_back(sequence_par, alt_par_holder, old, action_mode ? action : nullptr, object);
        if (action_mode)
            action->finish_pars();
        *changed = false;
        return;
    }
    t.uneval();
    // Run between uneval and reeval, so the reevaluation sees what the post action changed;
    // *post_done keeps run() from repeating it on leaving.
    if (dbm_node_has_attribute(alt_node, att_par_post_action)) {
        dia_call_node_post_action(alt_node, *alt_par_holder, action, reason());
        *post_done = true;
    }
    t.reeval();
    // Safe to drop just here, since a declined exchange would have needed it back.
    delete old;
}
