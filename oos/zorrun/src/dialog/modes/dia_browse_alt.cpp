// Browsing an alternative: the branch its parameter was resolved to,
// looked at without changing it; the branch list opened and closed in the
// parameter column on request.

#include "dialog/dia_browse.h"

#include "edit/dia_edit_struct.h"
#include "modes/dia_mode_scopes.h"
#include "select/dia_sel_internal.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_events.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

// The node a prop_or_par_event names: from the selection's record, or, for
// the event this dialog posts itself, its item.
zor_node_rec* named_node(Zor_event* e)
{
    // The record carried by the selection wins. The item is cast unchecked, so whoever posts
    // prop_or_par_event without such a record must supply a node record as its item.
    if (zor_node_rec* node = dia_select_interface().carried_type(e))
        return node;
    return static_cast<zor_node_rec*>(dia_event_data().event_item(e));
}

// The branch of the alternative that is the node or holds it.
zor_node_rec* branch_of(zor_node_rec* alt_node, const zor_node_rec* node)
{
    // A null node gives the same answer as a node outside every branch, which chosen() takes as
    // the end of the browse.
    if (node == nullptr)
        return nullptr;
    zor_node_rec* b = cdl_get_pars_of_alt(alt_node);
    while (b != nullptr && !dbm_x_subparnode_of_y(node, b))
        b = b->right;
    return b;
}

// Keeps one loop going whose state is the parameter's expanded flag: closed, the alternative is
// highlighted alone; open, its branches are listed. The object may vanish during a wait or a
// nested browse, so gone() is asked after both before the parameter is used again.
class Alt_browser {
public:
    Alt_browser(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container, Zor_par* par,
                zor_node_rec* node, zor_boolean definition, zor_boolean* changed)
        : is_par_(is_par), object_(object), action_(action), container_(container), par_(par), node_(node),
          definition_(definition), changed_(changed)
    {
        held_.note_object(object);
    }

    void run()
    {
        Dia_mask_saver mask;
        zor_node_rec* prop_or_par = search_event("prop_or_par_event");
        zor_node_rec* unexpand = search_event("alt_unexpand_event");
        record();
        for (;;) {
            dia_add_input_mask(prop_or_par);
            dia_add_input_mask(unexpand);
            // Kept from before the wait, because the before-change and after-change calls must
            // pair up even if the flag is different by then.
            const bool shown = !expanded();
            if (shown) {
                highlight_alone();
                dia_par_values_before_change(par_, par_->get_node(), is_par_, action_, object_, false,
                                             &dbm_no_reason);
            }
            Zor_event* e = dia_get_next_event();
            // Leaving here skips the closing steps after the loop, which would still work on the
            // parameter and its node.
            if (gone())
                return;
            if (shown)
                dia_par_values_after_change(par_, par_->get_node(), is_par_, action_, object_, true,
                                            &dbm_no_reason);
            // Taken out before the event is handled, so a nested browse runs without this dialog's
            // own request for it; the next pass adds it again.
            dia_remove_input_mask(unexpand);
            // The null tests on both names keep an event without a node from matching a name that
            // was not found.
            if (unexpand != nullptr && e->get_node() == unexpand) {
                expand(false, node_);
                dia_accept_event();
            } else if (prop_or_par == nullptr || e->get_node() != prop_or_par || !chosen(named_node(e))) {
                break;
            }
            if (gone())
                return;
        }
        // An event this dialog does not take is still pending here; the list is closed before the
        // caller gets to see it.
        if (expanded())
            expand(false, node_);
        par_->set_expanded(false);
    }

private:
    bool expanded() const { return par_->is_expanded(); }
    // A browse without an object is never gone.
    bool gone() const { return object_ != nullptr && !held_.alive(object_); }

    // Called again after a nested browse, so that the state names the alternative and not whatever
    // the nested dialog recorded.
    void record()
    {
        dia_state().par_kind = is_par_ ? dia_par_kind_action : dia_par_kind_property;
        dia_state().par_node = node_;
        dia_state().current_par = par_;
    }

    void highlight_alone()
    {
        record();
        dia_browse_windows().show_pars({node_}, node_);
    }

    // The branch list opened (or closed) in the parameter column, the item
    // marked in it.
    void expand(bool on, zor_node_rec* mark)
    {
        // The parameter's flag and the node's attribute change together, before the column is
        // refilled.
        par_->set_expanded(on);
        if (on && is_par_)
            dia_expand_to_marked_par(action_);
        dbm_node_set_attribute(node_, att_par_expand, on);
        dia_edit_struct::refill_par_column(mark);
        // The alternative comes first, then its branches if open: with branches A and B the cells
        // are node_, A, B; closed, node_ alone.
        std::vector<zor_node_rec*> cells{node_};
        for (zor_node_rec* b = on ? cdl_get_pars_of_alt(node_) : nullptr; b != nullptr; b = b->right)
            cells.push_back(b);
        dia_browse_windows().show_pars(cells, mark);
    }

    // A prop_or_par_event for the node; false when it ends the browse (the
    // event stays pending).
    bool chosen(zor_node_rec* item)
    {
        // The item directly below the alternative closes the list. The null test matters when the
        // alternative has nothing below it, as a null item would match.
        if (item != nullptr && item == node_->down) {
            expand(false, node_);
            dia_accept_event();
            return true;
        }
        if (item == node_) {
            expand(true, par_->get_node());
            dia_accept_event();
            return true;
        }
        zor_node_rec* branch = branch_of(node_, item);
        if (branch == nullptr)
            return false;
        // A browse cannot switch branches. With the parameter resolved to B and an item in A
        // chosen, A's item is marked and an event naming B is posted; the next pass finds B equal
        // to the resolved branch and browses it.
        expand(true, item);
        dia_accept_event();
        if (branch == branch_of(node_, par_->get_node()))
            browse_branch();
        else
            dia_post_node_event("prop_or_par_event", par_->get_node()); // shows what was chosen instead
        return true;
    }

    void browse_branch()
    {
        // The resolved node's own kind picks the dialog. A kind not listed opens nothing, and the
        // list just stays open with the item marked.
        zor_node_rec* branch = par_->get_node();
        switch (branch->typ) {
        case appl_ref_object_of_par:
            dia_browse_object_par(is_par_, object_, action_, container_, par_, branch, definition_, changed_);
            break;
        case appl_any_of_par:
            dia_browse_any_par(is_par_, object_, action_, container_, par_, branch, definition_, changed_);
            break;
        case appl_ref_value_of_par: dia_browse_value_par(is_par_, object_, action_, container_, par_, branch); break;
        case appl_ref_enum_of_par: dia_browse_enum_par(is_par_, object_, action_, container_, par_, branch); break;
        case appl_sequence_of_par:
            dia_browse_pars(is_par_, object_, action_, par_, branch, cdl_get_pars_of_sequence(branch), definition_,
                            changed_);
            break;
        case appl_star_of_par:
            dia_browse_star_par(is_par_, object_, action_, container_, par_, branch, definition_, changed_);
            break;
        default: break;
        }
        if (!gone())
            record();
    }

    const zor_boolean is_par_;
    Zor_object* const object_;
    Zor_action* const action_;
    Zor_par* const container_;
    Zor_par* const par_;
    zor_node_rec* const node_;
    const zor_boolean definition_;
    // Never null, since dia_browse_alt_par puts in a local variable for a caller who passed none;
    // it is only handed on to the nested browses.
    zor_boolean* const changed_;
    Sel_held_objects held_;
};

} // namespace

void dia_browse_alt_par(zor_boolean is_par, Zor_object* object, Zor_action* action, Zor_par* container, Zor_par* par,
                        zor_node_rec* node, zor_boolean definition, zor_boolean* changed)
{
    zor_boolean unused = false;
    if (changed == nullptr)
        changed = &unused;
    *changed = false;
    if (par == nullptr || node == nullptr || node->typ != appl_alt_of_par) {
        // Nothing to show: the dialog only waits, as for a parameter not set.
        dia_get_next_event();
        // The event is not accepted, so it stays pending for the caller.
        return;
    }
    Alt_browser(is_par, object, action, container, par, node, definition, changed).run();
}
