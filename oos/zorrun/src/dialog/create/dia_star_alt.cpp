// The repetition and alternative dialogs.

#include "value/dia_value_internal.h"
#include "dialog/dia_par_dialogs.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_sequence.h"
#include "dialog/dia_select.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"

#include <vector>

using namespace dia_create_detail;

namespace {

// In object mode a new parameter is prepared without an action, even if the caller passed one
// along.
Zor_action* owner_of(zor_boolean action_mode, Zor_action* action) { return action_mode ? action : nullptr; }

// Each element is taken out of the star before it is deleted, because the loop runs on first() and
// would otherwise meet the deleted element again. Clearing both the set state and the value-set
// mark leaves the star as an unanswered, empty repetition.
void delete_elements(Zor_star* star, bool release)
{
    while (Zor_par* e = star->first()) {
        if (release)
            e->release_links();
        star->remove_par(e);
        delete e;
    }
    star->unset();
    star->set_value_set(false);
}

// The branch of the alternative that holds the node (the branch itself or
// a member of it), first in order.
zor_node_rec* branch_holding(zor_node_rec* alt_node, zor_node_rec* node)
{
    for (zor_node_rec* b = cdl_get_pars_of_alt(alt_node); b != nullptr && node != nullptr; b = b->right)
        if (b == node || dbm_x_subparnode_of_y(node, b))
            return b;
    return nullptr;
}

// The column is filled again with the nodes it already shows, so that a changed expand bit becomes
// visible. level is used only when the column reports no contents. Without a column window nothing
// happens.
void refill_par_column(zor_node_rec* level)
{
    if (Zor_column_window* w = dia_column_window(dia_column_pars)) {
        void* nodes = nullptr;
        w->get_contents(&nodes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        // Highlights are kept by what they show, not by position: expanding
        // or collapsing moves the cells behind the alternative, and an icon
        // painted at its old place would cover the one there now (the
        // repetition's end mark among them).
        std::vector<zor_node_rec*> highlighted;
        for (const high_pos_list& h : w->get_high_list())
            if (zor_node_rec* n = w->get_icon_node(h.pos))
                highlighted.push_back(n);
        std::unique_ptr<high_pos_vector> saved;
        // The sender stays: inside a repetition it is the one that turns a
        // click on the end-of-rows mark into the repetition's end.
        zor_fref_send_column_routine sender = w->get_sender();
        w->set_contents_keep_position(nodes != nullptr ? nodes : level, dui_parameter_col_meth.draw_funct,
                                      dui_parameter_col_meth.high_funct, dui_parameter_col_meth.decode_funct,
                                      dia_event_node("prop_or_par_event"),
                                      sender != nullptr ? sender : dui_send_prop_or_par_event, nullptr,
                                      dui_create_cre_par_popup, saved, false);
        for (zor_node_rec* n : highlighted)
            w->select_by_object(n);
    }
}

// A new command runs only the routines the alternative's node carries: the
// parameter in its place is asked by its own dialog, which runs its
// operations (a branch's would run twice).
void call_node_routine(bool pre, zor_node_rec* alt_node, Zor_par* par, Zor_action* action)
{
    const Zor_par_node_spec* spec = dbm_par_spec(alt_node);
    if (spec == nullptr || (pre ? spec->pre_action : spec->post_action) == nullptr)
        return;
    if (pre)
        dia_call_node_pre_action(alt_node, par, action, &dbm_pre_or_post_for_dialog);
    else
        dia_call_node_post_action(alt_node, par, action, &dbm_pre_or_post_for_dialog);
}

// The alternative was opened by an event and its first branch queued to
// be asked next, but a branch chosen before that one came (as a routine
// that preselects a branch posts it behind the alternative) wins: the
// queued branch is taken off unanswered, or the chosen branch's dialog
// would meet it and give way to it.
void drop_queued_branch(zor_node_rec* queued)
{
    // Only the event at the front is examined, and it is taken off only if it carries exactly the
    // queued node. Any other event stays for the dialog that is to handle it.
    Zor_event* next = dia_poll_event();
    if (is(next, "prop_or_par_event") && dia_event_data().event_item(next) == queued)
        dia_accept_event();
}

// The expand bit lives on the schema node itself and not in the dialog, so it outlasts the dialog
// unless it is cleared; dia_alt_dialog does that before it returns.
void set_expanded(zor_node_rec* alt_node, bool on)
{
    if (on)
        alt_node->codeset |= att_par_expand;
    else
        alt_node->codeset &= ~att_par_expand;
    refill_par_column(nullptr);
}

// Exchanges the holder's parameter for a fresh one of the node; the
// action's list head (object mode: the object's property list) follows.
Zor_par* exchange(Zor_par* sequence_par, Zor_par** holder, zor_node_rec* node, zor_boolean action_mode,
                  Zor_action* action, Zor_object* object)
{
    // The new parameter is made before the old one is touched, so a null result leaves the list
    // and the holder as they were.
    Zor_par* fresh = dbm_prepare_par(node, false, owner_of(action_mode, action));
    if (fresh == nullptr)
        return nullptr;
    Zor_par* old = *holder;
    // Has to be tested before the replacement, while the action's list can still begin with the
    // old parameter. For a list old, B the head must become the new parameter, since replace_in is
    // given the sequence and not the action.
    const bool head = action != nullptr && action->get_pars() == old;
    if (!Zor_sequence::replace_in(sequence_par, old, fresh, false, true)) {
        delete fresh;
        return nullptr;
    }
    if (head)
        action->set_pars(fresh);
    if (!action_mode)
        relink_property_level(object, old, fresh);
    *holder = fresh;
    return fresh;
}

// Exactly one member of the sequence has no optional for the active model.
bool one_unset_member(zor_node_rec* sequence_node)
{
    int open = 0;
    // Decides whether a sequence element may be answered by a selection of several objects, as
    // such a selection has one object for each element. With three members of which two have
    // optionals, one is open and the answer is true; with none or two open it is false.
    for (zor_node_rec* n = cdl_get_pars_of_sequence(sequence_node); n != nullptr; n = n->right)
        if (!dbm_optional_is_set_for_model(n, dbm_get_active_basket()))
            ++open;
    return open == 1;
}

// The repetition to ask again from its first unset element.
Zor_par* restart_request = nullptr;

// The first unset element of the star after `after` (from its first with none).
Zor_par* unset_element_after(Zor_star* star, Zor_par* after)
{
    // The search begins behind the given element, so that element itself is not returned even when
    // it is unset.
    Zor_par* e = after != nullptr ? after->get_next() : star->first();
    for (; e != nullptr; e = e->get_next())
        if (!e->is_set())
            return e;
    return nullptr;
}

} // namespace

// There is one request at a time, and a null or non-repetition argument clears it. That check is
// also what makes the cast to Zor_star in dia_restart_leaves valid. The Star_loop of that
// repetition takes the request up, or drops it when it finishes.
void dia_restart_repetition(Zor_par* star_par)
{
    restart_request = star_par != nullptr && star_par->is_starpar() ? star_par : nullptr;
}

Zor_par* dia_repetition_to_restart() { return restart_request; }

// Tells a sequence dialog that it is asking an element of the repetition to be restarted, so that
// it gives way and the loop can begin again. Only direct elements are compared, not what is nested
// in them.
zor_boolean dia_restart_leaves(const Zor_par* sequence_par)
{
    auto* star = static_cast<Zor_star*>(restart_request);
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr && sequence_par != nullptr;
         e = e->get_next())
        if (e == sequence_par)
            return true;
    return false;
}

namespace {

// One repetition asked element by element: its frame, the element being
// asked, and what ends the loop (OK, leaving, the model gone).
class Star_loop {
public:
    // The caller must have checked that star_par is a repetition, because it is cast here without
    // a test. The column's sender is exchanged for one that can end the repetition, and finish()
    // puts the old one back, so an object of this class has to go through run().
    Star_loop(zor_boolean action_mode, Zor_par* star_par, zor_node_rec* star_node, Zor_action* action,
              Zor_object* object, Zor_object* given_object, zor_boolean* ok)
        : action_mode_(action_mode), star_par_(star_par), star_(static_cast<Zor_star*>(star_par)),
          star_node_(star_node), action_(action), object_(object), given_object_(given_object), ok_(ok),
          frame_(action_mode, star_par, star_node, action, object)
    {
        dia_add_mask("prop_or_par_event");
        dia_add_mask("star_ok_event");
        element_node_ = cdl_get_par_of_star(star_node);
        dia_highlight_in_column(dia_column_pars, element_node_);
        // A click in the column may end the repetition.
        column_ = dia_column_window(dia_column_pars);
        sender_ = column_ != nullptr ? column_->get_sender() : nullptr;
        if (column_ != nullptr)
            column_->set_sender(dui_send_prop_or_par_event_star_ok);
    }
    Star_loop(const Star_loop&) = delete;
    Star_loop& operator=(const Star_loop&) = delete;

    // Asks one element per pass: current_ is the one being asked, need_new_ says that a fresh one
    // must be appended first. Picking A and B and then the end mark leaves A, B and an empty
    // element in the list; the end mark sets *ok_, and finish() removes the empty one. The exits
    // from the loop all lead to finish().
    void run()
    {
        while (!*ok_ && !left_) {
            if (need_new_ && !append_new_element())
                break;
            zor_boolean element_ok = false;
            zor_boolean toggled = false;
            Zor_par* holder = current_;
            Zor_group_rec group;
            ask_element(&holder, &element_ok, &toggled, &group);
            // Checked before anything else after the element's dialog, as even current_ must not
            // be used once the model is gone.
            if (gone())
                break;
            current_ = holder;
            // Comes before the toggle, group and event handling, since the answer just received
            // belongs to elements that have been unset meanwhile. Waiting events are left for the
            // element asked next. If no element is unset, a new one is appended.
            if (restart_request == star_par_) {
                // The elements were unset under the dialog: from the first again.
                restart_request = nullptr;
                current_ = unset_element_after(star_, nullptr);
                need_new_ = current_ == nullptr;
                continue;
            }
            if (toggled && element_ok && group.is_empty() && current_->is_objectpar() && took_toggled_out())
                continue;
            // A given object answers one element; the following ones are asked of the user.
            if (element_ok)
                given_object_ = nullptr;
            // The element just asked has its answer already. The group holds the further objects
            // of the same selection.
            if (element_ok && !group.is_empty()) {
                take_selection(group);
                break;
            }
            if (!dia_has_event()) {
                next_without_event(element_ok);
                continue;
            }
            Zor_event* event = dia_get_next_event();
            if (gone())
                break;
            on_event(event, element_ok);
        }
        finish();
    }

private:
    // What runs inside a wait may close the model: the repetition went
    // with it and is not touched again.
    bool gone() const { return watched_ && model_.gone(); }

    // False when no element can be made.
    bool append_new_element()
    {
        Zor_par* element = dbm_prepare_par(element_node_, true, owner_of(action_mode_, action_));
        if (element == nullptr)
            return false;
        // Marks a repetition that was empty and unset when this dialog began to fill it. finish()
        // deletes the elements of a repetition that is left only when this mark is set.
        if (!star_->is_set() && star_->first() == nullptr)
            started_ = true;
        star_->append_par(element);
        current_ = element;
        need_new_ = false;
        return true;
    }

    // The element's own dialog, by the kind of the element.
    void ask_element(Zor_par** holder, zor_boolean* element_ok, zor_boolean* toggled, Zor_group_rec* group)
    {
        // Where the order of the elements matters, they are asked singly: the attribute switches
        // off the selection of several objects for the element kinds that would otherwise allow
        // it.
        const bool order = dbm_node_has_attribute(star_node_, att_par_order);
        if (element_node_->typ == appl_star_of_par)
            dia_star_dialog(action_mode_, star_par_, current_, element_node_, action_, object_, given_object_,
                            element_ok);
        else if (element_node_->typ == appl_alt_of_par)
            dia_alt_dialog(action_mode_, star_par_, holder, element_node_, action_, object_, given_object_,
                           element_ok, group, !order && dia_alt_all_selectable_objects(element_node_));
        else if (element_node_->typ == appl_sequence_of_par) {
            // The flag starts anew as true for each element, and the offer is switched on, so a
            // sequence whose members are all preset is put to the user as a question about its
            // defaults.
            zor_boolean all_defaults = true;
            dia_sequence_dialog(action_mode_, current_, element_node_, action_, object_, true, &all_defaults,
                                given_object_, element_ok, group, !order && one_unset_member(element_node_));
        } else
            *toggled = dia_ask_par(action_mode_, star_par_, holder, action_, object_, given_object_, element_ok,
                                   group, !order, &draft_nodes_);
    }

    // Toggling an object that is an element already takes it out: true
    // when it did (the object was an element twice).
    bool took_toggled_out()
    {
        // The element just answered is counted too, so one occurrence means a new object and two
        // mean that it was there before. With A and B in the list, toggling A gives A, B, A; both
        // A elements go and B remains.
        Zor_object* toggled_object = current_->get_object();
        int holding = 0;
        for (Zor_par* e = star_->first(); e != nullptr; e = e->get_next())
            holding += e->is_objectpar() && e->get_object() == toggled_object ? 1 : 0;
        if (holding < 2)
            return false;
        for (Zor_par* e = star_->first(); e != nullptr;) {
            // Read before the element may be deleted, as the link is lost with it.
            Zor_par* next = e->get_next();
            if (e->is_objectpar() && e->get_object() == toggled_object) {
                star_->remove_par(e);
                delete e;
            }
            e = next;
        }
        // current_ was one of the elements deleted, so a new one must be appended before the next
        // is asked.
        current_ = nullptr;
        need_new_ = true;
        return true;
    }

    // A selection of several objects: one new element each, then the
    // repetition ends.
    void take_selection(Zor_group_rec& group)
    {
        while (Zor_object* next = group.first()) {
            // Taken off before the element is asked, which guarantees that the loop ends even when
            // an object is refused.
            group.remove_object(next);
            Zor_par* element = dbm_prepare_par(element_node_, true, owner_of(action_mode_, action_));
            if (element == nullptr)
                break;
            star_->append_par(element);
            current_ = element;
            zor_boolean taken = false;
            Zor_par* h = element;
            // The object is passed as given and without a group, so this element cannot start a
            // selection of several objects of its own.
            dia_ask_par(action_mode_, star_par_, &h, action_, object_, next, &taken, nullptr, false, &draft_nodes_);
            if (gone())
                break;
            if (!taken) {
                star_->remove_par(element);
                delete element;
            }
        }
        if (gone())
            return;
        // finish() removes current_ from a repetition that ended with OK, so an empty element is
        // put there for it. After selecting A, B and C the list is A, B, C, empty, and without the
        // empty one C would be lost. If none can be made, current_ is null and finish() removes
        // nothing.
        current_ = dbm_prepare_par(element_node_, true, owner_of(action_mode_, action_));
        if (current_ != nullptr)
            star_->append_par(current_);
        *ok_ = true;
    }

    // An answered element leads to the next unset one behind it, or to a new one. An unanswered
    // element of a known kind changes nothing here, so the same element is asked again. For a kind
    // without a dialog that would repeat without waiting, hence the repetition is left.
    void next_without_event(zor_boolean element_ok)
    {
        const auto typ = element_node_->typ;
        // Elements unset by a restart come before a new one.
        if (Zor_par* waiting = element_ok && current_ != nullptr ? unset_element_after(star_, current_) : nullptr)
            current_ = waiting;
        else if (element_ok)
            need_new_ = true;
        else if (typ != appl_ref_value_of_par && typ != appl_ref_enum_of_par && typ != appl_ref_object_of_par &&
                 typ != appl_sequence_of_par && typ != appl_star_of_par && typ != appl_alt_of_par &&
                 typ != appl_any_of_par)
            left_ = true; // an element kind without a dialog
    }

    // Events that belong to this repetition are accepted here. In the cases that set left_ the
    // event is not accepted, so it stays waiting for the enclosing dialog.
    void on_event(Zor_event* event, zor_boolean element_ok)
    {
        if (is(event, "prop_or_par_event")) {
            zor_node_rec* selected = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            // current_ keeps the address of a deleted element until append_new_element replaces
            // it, which is why need_new_ has to be set along with the deletion. started_ is set
            // because nothing of the earlier contents remains to be kept.
            if (selected == star_node_) {
                // Start again with one empty element.
                delete_elements(star_, true);
                dia_accept_event();
                need_new_ = true;
                started_ = true;
            } else if (selected == element_node_) {
                dia_accept_event();
                if (element_ok)
                    need_new_ = true;
            } else {
                left_ = true;
            }
        } else if (is(event, "star_ok_event")) {
            zor_node_rec* selected = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            // Without a node the event ends the innermost repetition. With the node of another
            // repetition it is meant for that one, so this loop is left and the event stays
            // waiting.
            if (selected == nullptr || selected == star_node_) {
                dia_accept_event();
                *ok_ = true;
            } else {
                left_ = true;
            }
        } else {
            left_ = true;
        }
    }

    // Ends in one of three ways: with the model gone the star is not touched, after OK the
    // unanswered rest is cut off, and after leaving a repetition begun here its elements are
    // deleted. The order matters, as gone() must be known before current_ or the star is used.
    void finish()
    {
        dbm_free_nodelist(&draft_nodes_);
        if (gone()) {
            *ok_ = false;
        } else if (*ok_ && current_ != nullptr) {
            // The element being asked when the repetition ended is not part of
            // it, nor are those a restart left unset after it.
            while (Zor_par* rest = current_->get_next()) {
                // Stops at the first set element. For A, B, C, D with B being asked, C unset and D
                // set, C is removed, then B, and A and D remain.
                if (rest->is_set())
                    break;
                star_->remove_par(rest);
                delete rest;
            }
            star_->remove_par(current_);
            delete current_;
            // A repetition without elements does not count as answered, even if the user ended it
            // with OK.
            if (star_->first() == nullptr) {
                *ok_ = false;
                star_->set_value_set(false);
            }
        } else if (left_ && started_) {
            delete_elements(star_, action_mode_ != 0);
        }
        // The request must not keep pointing to a repetition whose dialog has ended. A request for
        // another repetition is left alone.
        if (restart_request == star_par_)
            restart_request = nullptr;
        // The window may have been replaced or closed during a wait, so the old sender is put back
        // only if the column is still shown by the same one.
        if (column_ != nullptr && column_ == dia_column_window(dia_column_pars))
            column_->set_sender(sender_);
    }

    const zor_boolean action_mode_;
    Zor_par* const star_par_;
    Zor_star* const star_;
    zor_node_rec* const star_node_;
    Zor_action* const action_;
    Zor_object* const object_;
    Zor_object* given_object_;
    zor_boolean* const ok_;
    Par_frame frame_;
    zor_node_rec* element_node_ = nullptr;
    Zor_column_window* column_ = nullptr;
    zor_fref_send_column_routine sender_ = nullptr;
    bool left_ = false;
    bool started_ = false;
    bool need_new_ = true;
    Zor_par* current_ = nullptr;
    zor_node_list_rec* draft_nodes_ = nullptr;
    // Initialised from action_ and object_ and used by model_ and watched_, so these members must
    // keep their order of declaration. The action's basket comes first; with neither action nor
    // object there is none to watch, and gone() stays false.
    Zor_basket_rec* const basket_ = action_ != nullptr   ? action_->get_basket()
                                    : object_ != nullptr ? object_->get_basket()
                                                         : nullptr;
    const Dia_model_watch model_{basket_};
    const bool watched_ = basket_ != nullptr;
};

} // namespace

void dia_star_dialog(zor_boolean action_mode, Zor_par*, Zor_par* star_par, zor_node_rec* star_node,
                     Zor_action* action, Zor_object* object, Zor_object* given_object, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    // A parameter that is not a repetition is refused with *ok false, before Star_loop casts it.
    if (star_par == nullptr || !star_par->is_starpar() || star_node == nullptr)
        return;
    // The temporary lives to the end of this statement, so its frame and its watch on the model
    // cover the whole run.
    Star_loop(action_mode, star_par, star_node, action, object, given_object, ok).run();
}

namespace {
// The pick position that came with the choice of a branch.
const zor_pick_coord* branch_pick = nullptr;
} // namespace

// Puts a parameter of the branch in the alternative's place, runs the dialog for its kind, and
// puts a fresh alternative back if no answer came. The holder follows both exchanges, so the
// caller must go on with what it holds and not with a pointer kept from before. The result tells
// whether an object branch was toggled.
zor_boolean dia_alt_take_branch(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                                zor_node_rec* alt_node, Zor_action* action, Zor_object* object,
                                Zor_object* given_object, zor_boolean* ok, zor_node_rec* branch, Zor_group_rec* group,
                                zor_boolean allow_group)
{
    // Taken and cleared before any return, since it points to a local variable of
    // dia_alt_select_branch. A later choice made without a pick must not find it.
    const zor_pick_coord* pick = branch_pick;
    branch_pick = nullptr;
    *ok = false;
    if (branch == nullptr || alt_par_holder == nullptr || *alt_par_holder == nullptr)
        return false;
    bool exchanged = false;
    // If the branch already stands there, for example when it was chosen earlier, it is asked as
    // it is. exchanged then stays false, and a failure does not turn it back into the alternative.
    if ((*alt_par_holder)->get_node() != branch) {
        if (exchange(sequence_par, alt_par_holder, branch, action_mode, action, object) == nullptr)
            return false;
        exchanged = true;
    }
    Zor_par* par = *alt_par_holder;
    // A position without a viewport comes from no pick and is not recorded for the parameter.
    if (pick != nullptr && pick->pick_vpc.viewport != nullptr)
        dia_push_par_pick_pos(par, *pick);
    zor_boolean toggle = false;
    switch (branch->typ) {
    case appl_sequence_of_par: {
        zor_boolean all_defaults = false;
        dia_sequence_dialog(action_mode, par, branch, action, object, false, &all_defaults, given_object, ok, group,
                            allow_group);
        break;
    }
    case appl_star_of_par: dia_star_dialog(action_mode, sequence_par, par, branch, action, object, given_object, ok); break;
    case appl_ref_object_of_par:
        toggle = dia_object_par_dialog(action_mode, sequence_par, par, branch, action, object, given_object, ok, group,
                                       allow_group);
        break;
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par: {
        // A value branch chosen is asked as any value parameter is.
        Zor_par* holder = par;
        dia_ask_par(action_mode, sequence_par, &holder, action, object, given_object, ok, group, allow_group, nullptr);
        break;
    }
    // Other kinds of branch are not asked; *ok stays false and the exchange is undone below.
    default: break;
    }
    if (!*ok && exchanged)
        exchange(sequence_par, alt_par_holder, alt_node, action_mode, action, object);
    return toggle;
}

// Finds the branch in one of three ways: it is passed in, the type of a given object determines
// it, or objects are selected first and their type determines it. In the last two cases the object
// is handed on as given, so the branch's dialog does not have to ask for it.
zor_boolean dia_alt_select_branch(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                                  zor_node_rec* alt_node, Zor_action* action, Zor_object* object,
                                  Zor_object* given_object, zor_boolean* ok, zor_node_rec* branch,
                                  Zor_group_rec* group, zor_boolean allow_group)
{
    *ok = false;
    zor_node_rec* branches = cdl_get_pars_of_alt(alt_node);
    if (branch != nullptr)
        return dia_alt_take_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object, given_object,
                                   ok, branch, allow_group ? group : nullptr, allow_group);
    if (given_object != nullptr) {
        branch = dia_find_par_for_type(branches, given_object->get_main_type());
        return branch != nullptr && dia_alt_take_branch(action_mode, sequence_par, alt_par_holder, alt_node, action,
                                                        object, given_object, ok, branch, nullptr, false);
    }
    zor_pick_coord where;
    if (!allow_group || group == nullptr) {
        // One object among the branches' types; its type chooses the branch.
        Zor_object* one = dia_sel_select_one_for_alt(alt_node, &where, nullptr, nullptr);
        branch = one != nullptr ? dia_find_par_for_type(branches, one->get_main_type()) : nullptr;
        if (branch == nullptr)
            return false;
        // The address of a local is enough here, because dia_alt_take_branch takes it over and
        // clears it before this function returns.
        branch_pick = &where;
        return dia_alt_take_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object, one, ok,
                                   branch, nullptr, false);
    }
    zor_boolean toggle = false;
    // Objects are tried until one answers the alternative, and the rest stay in the group for the
    // repetition to make elements of. With A, B and C selected and no branch for A's type, A is
    // dropped, B answers, and C remains.
    if (dia_sel_select_for_alt(alt_node, group, &where, nullptr))
        while (!*ok && !group->is_empty()) {
            Zor_object* candidate = group->first();
            group->remove_object(candidate);
            branch = dia_find_par_for_type(branches, candidate->get_main_type());
            if (branch == nullptr)
                continue;
            branch_pick = &where;
            toggle = dia_alt_take_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object,
                                         candidate, ok, branch, nullptr, false);
        }
    return toggle;
}

// Waits for events until a branch is answered or something outside the alternative is chosen.
// Object selections and clicks on a branch go to dia_alt_select_branch; a click on the alternative
// itself expands or collapses it and keeps the loop going. An event that ends the loop unanswered
// is not accepted, so the enclosing dialog can act on it.
zor_boolean dia_alt_dialog(zor_boolean action_mode, Zor_par* sequence_par, Zor_par** alt_par_holder,
                           zor_node_rec* alt_node, Zor_action* action, Zor_object* object, Zor_object* given_object,
                           zor_boolean* ok, Zor_group_rec* group, zor_boolean allow_group)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (alt_par_holder == nullptr || *alt_par_holder == nullptr || alt_node == nullptr)
        return false;
    Dia_state_guard guard;
    dia_state_rec& st = dia_state();
    st.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
    st.par_node = alt_node;
    st.current_par = *alt_par_holder;
    // The node's own routines see what stands in the alternative's place:
    // the alternative before, the chosen branch after.
    if (dbm_node_has_attribute(alt_node, att_par_pre_action))
        call_node_routine(true, alt_node, *alt_par_holder, action);
    zor_boolean toggle = false;
    bool left = false;
    zor_node_rec* queued_branch = nullptr;
    while (!*ok && !left) {
        if (given_object != nullptr) {
            toggle = dia_alt_select_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object,
                                           given_object, ok, nullptr, group, allow_group);
            // A given object is tried once; repeating it would fail the same way without waiting
            // for the user.
            if (!*ok)
                left = true;
            continue;
        }
        if (!dia_get_no_display())
            dia_clear_column(dia_column_values);
        dia_highlight_in_column(dia_column_pars, alt_node);
        dia_add_mask("prop_or_par_event");
        dia_add_mask("alt_unexpand_event");
        bool object_branches = false, selectable = false;
        // Selection mode is begun only if some branch takes an object, and one selectable type
        // among the branches is enough to allow picking.
        for (zor_node_rec* b = cdl_get_pars_of_alt(alt_node); b != nullptr; b = b->right)
            if (zor_node_rec* start = dia_par_object_type(b)) {
                object_branches = true;
                selectable = selectable || dbm_node_has_attribute(start, att_object_selectable);
            }
        dia_sel_mode_rec selection;
        if (object_branches)
            dia_sel_begin_select(selectable, &selection, 0,
                                 action_mode ? (action != nullptr ? action->get_node() : nullptr)
                                             : (object != nullptr ? object->get_main_type() : nullptr),
                                 alt_node, true, nullptr, nullptr);
        Zor_event* event = nullptr;
        {
            // The block limits the prompt to the wait, so it is gone before a branch's dialog
            // starts.
            const Dia_pick_prompt named(object_branches && !dia_get_no_display(), alt_node, *alt_par_holder,
                                        action_mode, action, object);
            event = dia_get_next_event();
        }
        // Must match the begin above on the same condition, and comes before the event is handled,
        // as a branch's dialog may begin a selection of its own.
        if (object_branches)
            dia_sel_end_select(selection);
        if (object_branches && (dia_is_object_selection_event(event) ||
                                (selectable && (is(event, "select_event") || is(event, "toggle_event"))))) {
            // Read before the selection is handled, since the event may be used up by it.
            const bool toggled = is(event, "toggle_event");
            toggle = dia_alt_select_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object,
                                           nullptr, ok, nullptr, group, allow_group) ||
                     toggled;
        } else if (is(event, "alt_unexpand_event")) {
            set_expanded(alt_node, false);
            dia_accept_event();
        } else if (is(event, "prop_or_par_event")) {
            zor_node_rec* selected = static_cast<zor_node_rec*>(dia_event_data().event_item(event));
            if (selected == alt_node) {
                dia_accept_event();
                if (dbm_node_has_attribute(alt_node, att_par_expand)) {
                    set_expanded(alt_node, false); // the collapsed entry
                } else {
                    // Shown expanded, asking goes on with its first branch.
                    set_expanded(alt_node, true);
                    // The first branch is posted as an event instead of being asked directly, so
                    // it comes in through the branch case below like a click. queued_branch is
                    // kept only if the posting succeeded.
                    zor_node_rec* first = cdl_get_pars_of_alt(alt_node);
                    if (dia_post_node_event("prop_or_par_event", first))
                        queued_branch = first;
                }
            } else if (zor_node_rec* branch = branch_holding(alt_node, selected)) {
                dia_accept_event();
                // The chosen branch's event has been accepted by now, which brings the one behind
                // it to the front. With C chosen and the first branch A queued after it, A is
                // found there and dropped. If the queued branch itself was chosen, there is
                // nothing to drop.
                if (queued_branch != nullptr && selected != queued_branch)
                    drop_queued_branch(queued_branch);
                queued_branch = nullptr;
                dia_highlight_in_column(dia_column_pars, branch);
                toggle = dia_alt_select_branch(action_mode, sequence_par, alt_par_holder, alt_node, action, object,
                                               nullptr, ok, branch, group, allow_group);
            } else {
                left = true;
            }
        } else {
            left = true;
        }
    }
    // Also runs when the alternative was left without an answer; after a failed exchange the
    // holder has an alternative again, not a branch.
    if (dbm_node_has_attribute(alt_node, att_par_post_action))
        call_node_routine(false, alt_node, *alt_par_holder, action);
    // Collapses the entry on the way out, whether or not a branch was answered, so the next dialog
    // for this node starts collapsed.
    if (dbm_node_has_attribute(alt_node, att_par_expand))
        set_expanded(alt_node, false);
    return toggle;
}
