// The repetition editor of an existing action (or of an object's property).

#include "dialog/dia_edit_star.h"
#include "create/dia_create_internal.h"
#include "edit/dia_edit_struct.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_objpar.h"
#include "dialog/dia_edit_par.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_live_edit.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "runtime/mes.h"

#include <cstdio>

using namespace dia_edit_struct;
using dia_create_detail::is;

namespace {

// The tools that move through the list or change it; an item the user
// takes inside an element puts them away until the next handled event.
constexpr const char* navigation_events[] = {"star_insert_event",   "star_append_event", "star_delete_event",
                                             "star_redefine_event", "star_first_event",  "star_prev_event",
                                             "star_last_event"};
// star_next_event, star_pos_event and undo_event are not among these; run() adds them once, and
// remove_navigation leaves them open while the user works inside an element.
void add_navigation()
{
    for (const char* name : navigation_events)
        dia_add_mask(name);
}
void remove_navigation()
{
    for (const char* name : navigation_events)
        dia_remove_mask(name);
}

// The outcome of an event. go_on keeps the editor running, end leaves it in good order with the
// post-action, and gone leaves it without touching the model again.
enum class Step { go_on, end, gone };

// Runs one repetition as a loop: the current element goes to the editor of its kind, then the
// pending event moves through the list, changes it or ends the editor. current_, position_ and
// count_ describe one state and must change together. position_ counts from 1 and is 0 when there
// is no current element. Changes to an action's list follow a fixed order: keep an undo copy,
// un-evaluate, change or post-action, re-evaluate.
class Star_editor {
public:
    // The target's node must have an element node, as run() reads its type unchecked;
    // dia_edit_star_par makes sure of that. The watch is kept by reference and must outlive the
    // editor.
    Star_editor(const Edit_target& target, Zor_par* sequence_par, Zor_star* star, Zor_object* given,
                const Dia_model_watch& model)
        : t_(target), sequence_par_(sequence_par), star_(star), element_node_(cdl_get_par_of_star(target.node)),
          given_(given), model_(model)
    {
    }

    // Answers whether a post-action ran.
    bool run()
    {
        Dia_state_guard guard;
        dia_state_rec& st = dia_state();
        st.par_kind = t_.action_mode ? dia_par_kind_action : dia_par_kind_property;
        st.par_node = t_.node;
        st.current_par = star_;
        for (const char* name : {"prop_or_par_event", "star_next_event", "star_pos_event", "undo_event"})
            dia_add_mask(name);
        add_navigation();
        dia_set_no_display(true);
        dia_highlight_in_column(dia_column_pars, t_.node);
        Zor_column_window* column = dia_column_window(dia_column_pars);
        // The column's sender is exchanged for the time of the loop and put back at the end, but
        // only if the same window is still the parameter column.
        const zor_fref_send_column_routine sender = column != nullptr ? column->get_sender() : nullptr;
        if (column != nullptr)
            column->set_sender(dui_send_prop_or_par_event_star_next);

        // Elements that are sequences or repetitions themselves are only shown at first and
        // entered when the user picks something inside them. A given object has to be placed
        // inside the element, so it enters at once.
        descend_ = (element_node_->typ != appl_star_of_par && element_node_->typ != appl_sequence_of_par) ||
                   given_ != nullptr;
        sub_node_ = element_node_->typ == appl_sequence_of_par ? cdl_get_pars_of_sequence(element_node_) : nullptr;
        current_ = star_->first();
        recount();
        show_counter();

        bool gone = false;
        int idle = 0;
        for (;;) {
            // Due before the first edit and again after each post-action, so that the two
            // alternate for as long as the editor runs.
            if (pre_due_) {
                t_.pre_action(star_);
                pre_due_ = false;
            }
            if (dia_get_no_display())
                fill_tools();
            if (!edit_current()) {
                gone = true;
                break;
            }
            // An editor that came back at once (a given object taken) is
            // run again; one that keeps doing so gets a wait of our own.
            if (!dia_has_event() && idle++ == 0)
                continue;
            // On the first return without an event the test sees 0 and the editor runs again; on
            // the second it sees 1 and control comes here. The reset allows one such rerun again
            // after the wait.
            idle = 0;
            dia_get_next_event();
            if (model_.gone()) {
                gone = true;
                break;
            }
            const Step step = handle(dia_get_next_event());
            if (step == Step::gone)
                gone = true;
            if (step != Step::go_on)
                break;
            show_counter();
        }
        dia_set_no_display(false);
        // With the model gone the undo copy is given up instead of freed, and the post-action is
        // left out, as both would reach into data that no longer exists.
        if (gone) {
            undo_.give_up();
        } else {
            dia_clear_status_line();
            dia_sel_show_object_name(nullptr);
            post_action();
            undo_.free();
        }
        if (column != nullptr && column == dia_column_window(dia_column_pars))
            column->set_sender(sender);
        return post_done_;
    }

private:
    // Sets the position to 1, so current_ must already stand on the first element, or be null for
    // an empty list.
    void recount()
    {
        count_ = 0;
        dia_count_par_values(star_, &count_);
        position_ = current_ != nullptr ? 1 : 0;
    }

    // The second of five elements reads "2. of 5", with the middle word taken from the message
    // catalog; an empty list reads "0. of 0".
    void show_counter() const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%d. %s %d", position_,
                      mes_get_catalog_text(nullptr, 46, MES_INFO, "of"), count_);
        dia_show_prompt(text, true);
        if (current_ != nullptr && current_->kind() == typ_object)
            dia_sel_show_object_name(current_->get_object());
    }

    void fill_tools() const
    {
        if (Zor_column_window* values = dia_column_window(dia_column_values))
            values->set_contents(t_.node, dui_star_edit_col_meth.draw_funct, dui_star_edit_col_meth.high_funct,
                                 dui_star_edit_col_meth.decode_funct, dia_event_node("star_insert_event"),
                                 dui_send_star_event, nullptr, nullptr, nullptr);
    }

    // Without the attribute nothing runs and pre_due_ stays as it is, so the pre-action is not
    // repeated either.
    void post_action()
    {
        if (!dbm_node_has_attribute(t_.node, att_par_post_action))
            return;
        t_.post_action(star_);
        post_done_ = true;
        pre_due_ = true;
    }

    // Null for a property, whose repetition belongs to an object and not to an action.
    Zor_action* owner() const { return t_.action_mode ? t_.action : nullptr; }

    // The element's parameter values shown while the dialog waits.
    bool show_and_wait()
    {
        dia_par_values_before_change(current_, element_node_, t_.action_mode, t_.action, t_.object, false,
                                     &dbm_no_reason);
        dia_get_next_event();
        // The shown values went with the model, so the closing call below must be left out.
        if (model_.gone())
            return false;
        dia_par_values_after_change(current_, element_node_, t_.action_mode, t_.action, t_.object, false,
                                    &dbm_no_reason);
        return true;
    }

    // The current element by the editor of its kind; false when the model
    // went meanwhile.
    bool edit_current()
    {
        if (current_ == nullptr) {
            dia_get_next_event();
            return !model_.gone();
        }
        // Taken out of the member at once, so that the given object serves one element only; later
        // rounds ask the user.
        Zor_object* given = std::exchange(given_, nullptr);
        const zor_boolean am = t_.action_mode;
        switch (element_node_->typ) {
        case appl_ref_object_of_par: {
            zor_boolean ok = false;
            dia_edit_object_par(am, t_.object, t_.action, star_, current_, element_node_, given, &ok);
            break;
        }
        case appl_ref_value_of_par:
        case appl_ref_enum_of_par:
            // A given object is no answer to a value or an enumeration, so the element is shown
            // and no input is opened.
            if (given != nullptr)
                return show_and_wait();
            if (element_node_->typ == appl_ref_value_of_par)
                dia_edit_value_par(am, t_.object, t_.action, star_, current_, element_node_);
            else
                dia_edit_enum_par(am, t_.object, t_.action, star_, current_, element_node_);
            break;
        case appl_sequence_of_par:
            if (!descend_)
                return show_and_wait();
            {
                // The inner braces end the saver before the highlight that follows them, which is
                // meant for this repetition's column and not for the one the sequence editor
                // filled.
                Dia_columns_saver column({dia_column_pars}, false);
                zor_boolean done = false;
                dia_edit_par(am, t_.object, t_.action, current_, element_node_,
                             sub_node_ != nullptr ? sub_node_ : cdl_get_pars_of_sequence(element_node_), given,
                             &done);
                // Joined with the earlier answer, because `done` speaks only for this one call and
                // an earlier post-action must still be reported.
                post_done_ = post_done_ || done;
                if (model_.gone())
                    return false;
                if (am)
                    dia_expand_to_marked_par(t_.action);
            }
            dia_highlight_in_column(dia_column_pars, t_.node);
            // From now on the element is only shown again, until select_item finds another pick
            // inside it.
            descend_ = false;
            break;
        case appl_star_of_par:
            if (!descend_)
                return show_and_wait();
            {
                // The inner repetition switches no_display off when it ends. The outer setting is
                // put back, since run() decides by it whether to offer the list tools.
                const zor_boolean no_display = dia_get_no_display();
                zor_boolean done = false;
                dia_edit_star_par(am, t_.object, t_.action, star_, current_, element_node_, given, &done);
                post_done_ = post_done_ || done;
                if (model_.gone())
                    return false;
                dia_set_no_display(no_display);
            }
            dia_highlight_in_column(dia_column_pars, t_.node);
            descend_ = false;
            break;
        case appl_alt_of_par: {
            // The alternative editor may put another parameter in the element's place, so current_
            // has to follow the holder or it could point to a replaced element.
            Zor_par* holder = current_;
            zor_boolean ok = false;
            dia_edit_alt_par(am, t_.object, t_.action, star_, &holder, element_node_, given, &ok, false);
            if (model_.gone())
                return false;
            current_ = holder;
            break;
        }
        case appl_any_of_par: {
            zor_boolean ok = false;
            dia_edit_any_par(am, t_.object, t_.action, star_, current_, element_node_, given, &ok);
            break;
        }
        default:
            // Kinds without an editor of their own.
            return show_and_wait();
        }
        return !model_.gone();
    }

    Step handle(Zor_event* event)
    {
        // Read before the event is accepted (and deleted).
        void* carried = dia_event_data().event_item(event);
        // Holds a node only for the parameter and next events; star_pos_event carries an object,
        // so `item` must not be used in that branch.
        auto* item = static_cast<zor_node_rec*>(carried);
        if (is(event, "prop_or_par_event"))
            return select_item(item);
        Step step = Step::go_on;
        if (is(event, "star_next_event")) {
            dia_accept_event();
            // A parameter inside the repetition is taken without moving on.
            if (item == nullptr || item == t_.node || !dbm_x_subparnode_of_y(item, t_.node)) {
                current_ = dia_next_star_value(current_, star_, &position_);
                dia_set_no_display(true);
            }
        } else if (is(event, "star_first_event")) {
            dia_accept_event();
            current_ = star_->first();
            position_ = current_ != nullptr ? 1 : 0;
        } else if (is(event, "star_last_event")) {
            dia_accept_event();
            current_ = star_->last();
            position_ = count_;
        } else if (is(event, "star_prev_event")) {
            dia_accept_event();
            previous();
        } else if (is(event, "star_pos_event")) {
            dia_accept_event();
            find(static_cast<Zor_object*>(carried));
        } else if (is(event, "star_insert_event") || is(event, "star_append_event")) {
            step = insert(is(event, "star_insert_event"));
        } else if (is(event, "star_delete_event")) {
            step = remove();
        } else if (is(event, "star_redefine_event")) {
            step = redefine();
        } else if (is(event, "undo_event")) {
            step = undo();
        } else {
            // An event this editor does not know is not accepted, so it is still pending when the
            // caller takes over.
            return Step::end;
        }
        // insert() and redefine() put the tools away while they ask, and a pick inside an element
        // does so until the next event; here they come back. select_item returned further up and
        // decides for itself.
        if (step == Step::go_on)
            add_navigation();
        return step;
    }

    // A pick on the repetition itself brings the list tools back, one inside the element enters
    // it, and one elsewhere ends the editor with the event still pending, so that dia_edit_par can
    // look for its node.
    Step select_item(zor_node_rec* item)
    {
        if (item == t_.node) {
            dia_accept_event();
            dia_set_no_display(true);
            add_navigation();
            return Step::go_on;
        }
        dia_set_no_display(false);
        remove_navigation();
        if (current_ == nullptr || item == nullptr || !dbm_x_subparnode_of_y(item, element_node_))
            return Step::end; // another parameter: the caller's
        dia_accept_event();
        descend_ = true;
        if (element_node_->typ == appl_sequence_of_par) {
            // The member of the sequence that holds the pick becomes the starting node for
            // dia_edit_par. If none does, the first member stays.
            sub_node_ = cdl_get_pars_of_sequence(element_node_);
            for (zor_node_rec* n = sub_node_; n != nullptr; n = n->right)
                if (dbm_x_subparnode_of_y(item, n)) {
                    sub_node_ = n;
                    break;
                }
        }
        return Step::go_on;
    }

    // The list is linked forwards only, so the predecessor is found by walking from the head. From
    // the first element it wraps round: position 3 of 4 goes to 2, position 1 goes to 4.
    void previous()
    {
        Zor_par* before = nullptr;
        for (Zor_par* e = star_->first(); e != nullptr && e != current_; e = e->get_next())
            before = e;
        if (current_ == nullptr || before == nullptr) {
            current_ = star_->last();
            position_ = count_;
        } else {
            current_ = before;
            --position_;
        }
    }

    // If no element holds the object, the first one becomes current, at position 1, or at 0 for an
    // empty list.
    void find(Zor_object* object)
    {
        int position = 1;
        for (Zor_par* e = star_->first(); e != nullptr; e = e->get_next(), ++position)
            if (par_holds_object(e, object)) {
                current_ = e;
                position_ = position;
                return;
            }
        current_ = star_->first();
        position_ = current_ != nullptr ? 1 : 0;
    }

    // A new element before (insert) or after (append) the current one,
    // asked like a new command's.
    Step insert(bool before)
    {
        // Copied before the new element is linked in, so that it shows the old list. It becomes
        // the undo state only if the user completes the element; a cancelled one leaves the
        // earlier undo state in place.
        Par_list_copy state_before;
        if (t_.action_mode)
            state_before.make(t_.action);
        Zor_par* element = dbm_prepare_par(element_node_, true, owner());
        dia_accept_event();
        if (element == nullptr)
            return Step::go_on;
        // Must be read before linking, as the list holds at least the new element afterwards.
        const bool was_empty = star_->first() == nullptr;
        if (before)
            star_->insert_par(element, current_);
        else
            star_->append_par_after(element, current_);
        // The last argument tells the stage: 0 once linked in, 1 when accepted, 2 before a
        // cancelled element is taken out, and 3 before remove() takes out an existing one.
        star_->STATE_CHANGE(owner(), element, 0);
        dia_set_no_display(false);
        dia_clear_column(dia_column_values);
        remove_navigation();

        Zor_par* holder = element;
        zor_boolean ok = false;
        zor_node_list_rec* draft_nodes = nullptr;
        dia_ask_par(t_.action_mode, star_, &holder, t_.action, t_.object, nullptr, &ok, nullptr, false, &draft_nodes);
        if (model_.gone()) {
            state_before.give_up();
            return Step::gone;
        }
        dbm_free_nodelist(&draft_nodes);
        // The dialog may have exchanged the parameter, and what follows must keep, or remove and
        // delete, the one that is now in the list.
        element = holder;
        if (element_node_->typ == appl_sequence_of_par || element_node_->typ == appl_star_of_par ||
            element_node_->typ == appl_alt_of_par)
            dia_highlight_in_column(dia_column_pars, t_.node);
        if (ok) {
            if (t_.action_mode)
                undo_ = std::move(state_before);
            star_->STATE_CHANGE(owner(), element, 1);
            t_.uneval();
            // Stands between un-evaluation and re-evaluation, so that what the post-action changes
            // enters the same evaluation.
            post_action();
            t_.reeval();
            current_ = element;
            ++count_;
            // At position 2 of 5 an insertion takes place 2 of 6 and moves the old element to 3,
            // while an appended element becomes 3 of 6. In an empty list it is 1 of 1.
            position_ = was_empty ? 1 : before ? position_ : position_ + 1;
        } else {
            star_->STATE_CHANGE(owner(), element, 2);
            // Unlinked before it is deleted. current_, position_ and count_ were not changed yet
            // and still fit the list.
            star_->remove_par(element);
            star_->set_given(false);
            delete element;
        }
        dia_set_no_display(true);
        fill_tools();
        return Step::go_on;
    }

    Step remove()
    {
        dia_accept_event();
        if (current_ == nullptr)
            return Step::go_on;
        // Refused while the element holds an object that counts as a victim of the edited action
        // or object; the list and the undo state stay as they were.
        if (dia_is_victim_object(current_, t_.mode(), t_.object, t_.action)) {
            warn_victim();
            return Step::go_on;
        }
        // Nothing can be cancelled from here on, so the copy goes straight into undo_, before the
        // list changes.
        if (t_.action_mode)
            undo_.make(t_.action);
        Zor_par* element = current_;
        star_->STATE_CHANGE(owner(), element, 3);
        t_.uneval();
        dia_par_values_after_change(element, element_node_, t_.action_mode, t_.action, t_.object, false,
                                    &dbm_no_reason);
        // Read before unlinking, after which the element no longer leads to its successor.
        Zor_par* next = element->get_next();
        star_->remove_par(element);
        if (t_.action_mode)
            element->release_links();
        // Comes after the element has left the list, so that its victims are drawn without it, and
        // before the delete, because the element is still read here.
        dia_reeval_victims_of_par(element);
        // The successor moves up into the same position: deleting 2 of 3 leaves 2 of 2. Without a
        // successor the first element becomes current, so deleting 3 of 3 leaves 1 of 2.
        current_ = next != nullptr ? next : star_->first();
        if (next == nullptr)
            position_ = current_ != nullptr ? 1 : 0;
        --count_;
        delete element;
        post_action();
        t_.reeval();
        return Step::go_on;
    }

    // The whole list asked anew through the repetition dialog.
    Step redefine()
    {
        dia_accept_event();
        if (dia_is_victim_object(star_, t_.mode(), t_.object, t_.action)) {
            warn_victim();
            return Step::go_on;
        }
        dia_set_no_display(false);
        remove_navigation();
        dia_clear_column(dia_column_values);
        // The old chain is only detached and kept until the dialog has ended, so that a cancelled
        // redefinition can put it back.
        Zor_par* old = star_->first();
        star_->set_list(nullptr);
        // Detached elements must not stay registered with their objects: a
        // model closed meanwhile would find them there after their action.
        if (t_.action_mode)
            for (Zor_par* e = old; e != nullptr; e = e->get_next())
                e->release_links();
        zor_boolean ok = false;
        dia_star_dialog(t_.action_mode, sequence_par_, star_, t_.node, t_.action, t_.object, nullptr, &ok);
        if (model_.gone()) {
            // The old chain is in no list any more, so nobody else would delete it; its links were
            // already released above.
            delete_unlinked(old);
            return Step::gone;
        }
        if (ok) {
            Zor_par* fresh = star_->first();
            // Done while the new list is still attached, because it is the new elements' victims
            // that are meant here.
            dia_uneval_victims_of_par(star_);
            // The old state's graphics go (its links were given back) ...
            star_->set_list(old);
            t_.uneval();
            // ... the new one is evaluated and journalled ...
            star_->set_list(fresh);
            t_.reeval();
            // ... and what the old elements manipulated is drawn without them.
            star_->set_list(old);
            dia_reeval_victims_of_par(star_);
            star_->set_list(fresh);
            Zor_par::delete_chain(old);
            undo_.free(); // an older undo state no longer fits the list
            current_ = star_->first();
            recount();
        } else {
            // Cancelled: the old chain returns. An action's elements had their links released
            // above, so finish_pars runs again on the restored parameters.
            star_->set_list(old);
            star_->set_given(false);
            if (t_.action_mode)
                t_.action->finish_pars();
        }
        dia_set_no_display(true);
        fill_tools();
        return Step::go_on;
    }

    Step undo()
    {
        // Copies are made in action mode only, so for a property this is empty and the code below
        // can rely on t_.action.
        if (undo_.empty())
            return Step::end; // the edit dialog's undo takes it
        dia_accept_event();
        // The head is read before the restore replaces the action's parameters; follow_head needs
        // the former one together with the action to bring sequence_par_ up to date.
        Zor_par* head = t_.action->get_pars();
        dia_uneval_action_for_edit(t_.action, t_.family());
        undo_.restore_into(t_.action);
        follow_head(sequence_par_, head, t_.action);
        t_.action->finish_pars();
        dia_reeval_action_after_edit(t_.action, true, t_.family(), nullptr);
        // There is one step of undo only. With the copy gone, the next undo event ends this editor
        // and is left to the caller.
        undo_.free();
        current_ = star_->first();
        recount();
        return Step::go_on;
    }

    // A copy of the target, so the caller's need not stay; the action, the object and the node it
    // points to must.
    const Edit_target t_;
    Zor_par* sequence_par_;
    Zor_star* star_;
    zor_node_rec* element_node_;
    Zor_object* given_;
    const Dia_model_watch& model_;
    // An element of star_, or null when the list is empty. Each removal or exchange of elements
    // must set it anew before the old ones are used again.
    Zor_par* current_ = nullptr;
    zor_node_rec* sub_node_ = nullptr;
    int position_ = 0;
    int count_ = 0;
    // Matters only for sequence and repetition elements: whether the next round enters the element
    // or just shows it.
    bool descend_ = false;
    bool pre_due_ = true;
    bool post_done_ = false;
    // Holds the action's parameters as they were before the last insertion or deletion; a
    // redefinition drops it.
    Par_list_copy undo_;
};

} // namespace

void dia_edit_star_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                       Zor_par* star_par, zor_node_rec* star_node, Zor_object* given_object, zor_boolean* post_done)
{
    if (post_done != nullptr)
        *post_done = false;
    // Besides the repetition and its element node, the owner that fits the mode must be there, as
    // its basket is read next; the other one may be null.
    if (star_par == nullptr || !star_par->is_starpar() || star_node == nullptr ||
        cdl_get_par_of_star(star_node) == nullptr || (action_mode ? action == nullptr : object == nullptr))
        return;
    const Dia_model_watch model(action_mode ? action->get_basket() : object->get_basket());
    const Edit_target target{action_mode, object, action, star_node};
    Star_editor editor(target, sequence_par, static_cast<Zor_star*>(star_par), given_object, model);
    const bool done = editor.run();
    // If the model went meanwhile, the answer stays at the false set on entry.
    if (post_done != nullptr && !model.gone())
        *post_done = done;
}
