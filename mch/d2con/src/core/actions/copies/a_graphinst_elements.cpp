// The commands on single positions of a graphical instance: positions
// taken out of the pattern, positions dissolved into real copies, one
// member copied out at one position (made by the selection inside
// instances), and the undoing of a move instance.

#include "actions/copies/a_graphinst.h"

#include "d2con_core/s_application.h"
#include "services/copies/s_graphinst_copy.h"
#include "d2con_core/s_graphinst_select.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/v_node_reference.h"
#include "basic_schema/basic_nodes_events.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_core/d2con_classes_actions_inrect.h"

namespace {
void notice(int number, const char* text) { mes_report_error(d2con_application(), number, 1, text); }
void warning(int number, const char* text) { mes_report_error(d2con_application(), number, 2, text); }

// Used in two ways by the undoing of a move: the creator of the instance has to be such an action,
// and no such action may use the instance as a parameter.
bool is_move_node(const zor_node_rec* node)
{
    return node == &n_d2con_graphinst_move || node == &n_d2con_graphinst_movemirr;
}

// The position ids of a star of element parameters, with their parameters.
struct Element {
    // Kept beside the id so that a refused element can be taken out of the star afterwards.
    Zor_par* par;
    D2con_gi_el_id id;
};
std::vector<Element> elements_of(Zor_star* star)
{
    std::vector<Element> elements;
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        // An element without a readable id still gets an entry, marked d2con_no_position. The
        // callers can then refuse it, and the size of the list equals the number of elements in
        // the star.
        const auto* id = dynamic_cast<const D2con_gi_el_id_rec*>(e->get_value());
        elements.push_back({e, id != nullptr ? id->ids : d2con_no_position});
    }
    return elements;
}

// Each parameter is unlinked before it is deleted and must appear only once in the list. The
// callers ensure this, as each element takes exactly one branch of their loops. The star is not
// touched when nothing was rejected.
void remove_rejected(Zor_star* star, const std::vector<Zor_par*>& rejected)
{
    for (Zor_par* e : rejected) {
        star->remove_par(e);
        delete e;
    }
}

// The instance and the star of an element command; none (ok cleared when
// it came true) when either is missing.
D2con_graphinst* instance_and_star(Zor_action* action, zor_node_rec* gi_node, zor_node_rec* st_node, Zor_star** star,
                                   zor_boolean& ok)
{
    // Both parameters are looked up before ok is tested, so the star pointer is set on every path,
    // including those that return null.
    auto* instance = dynamic_cast<D2con_graphinst*>(action->select_obj_par(gi_node));
    *star = d2con_star_par(action, st_node);
    if (!ok)
        return nullptr;
    // A null result always goes with a false ok, so the callers can simply return without setting
    // it themselves.
    if (instance == nullptr || *star == nullptr) {
        ok = false;
        return nullptr;
    }
    return instance;
}

void report_full_list() { warning(141, "No more positions can be listed in this graphical instance"); }
}  // namespace

// ---- taking positions out ------------------------------------------------------------------------

int inr_gi_del_elt_execute(D2con_graphinst_rec& record, Zor_star* star)
{
    std::vector<Zor_par*> rejected;
    bool invalid = false, repeated = false, full = false;
    int added = 0;
    // The order of the tests matters: an element without a position must not reach the record, and
    // a position already listed must not be added again. Accepted ids enter the record at once, so
    // a second click on the same position is found there. Ids A, A and none give one added
    // position, two rejected elements and the messages 88 and 89.
    for (const Element& e : elements_of(star)) {
        if (e.id == d2con_no_position) {
            invalid = true;
            rejected.push_back(e.par);
        } else if (!record.lacks_deleted_id(e.id)) {
            // Also reached by a position that was taken out before this call, since the record
            // does not tell the two cases apart.
            repeated = true;
            rejected.push_back(e.par);
        } else if (!record.add_deleted_id(e.id)) {
            full = true;
            rejected.push_back(e.par);
        } else {
            ++added;
        }
    }
    // The refused elements leave the star before the messages appear. Each kind of refusal is
    // reported once, however many elements it concerns.
    remove_rejected(star, rejected);
    if (invalid)
        warning(89, "Clicks in invalid window were ignored");
    if (repeated)
        warning(88, "Multiple clicks were ignored");
    if (full)
        report_full_list();
    return added;
}

void D2con_graphinst_eledel::EXECUTE(zor_boolean& ok)
{
    Zor_star* star = nullptr;
    D2con_graphinst* instance =
        instance_and_star(this, &n_d2con_graphinst_eledel_gi, &n_d2con_graphinst_eledel_st, &star, ok);
    if (instance == nullptr)
        return;
    Zor_key key;
    // The key ties this access to the update_geo below, so no return may be put between the two.
    D2con_graphinst_rec* record = instance->access_geo(key);
    // An edit that takes nothing out fails; the record is closed either way.
    if (inr_gi_del_elt_execute(*record, star) == 0)
        ok = false;
    instance->update_geo(key, false);
}

void D2con_graphinst_eledel::POST_ACTION(const Dbm_reason*) { inr_gi_clear_feedback(); }

// An instance that no action made cannot lose positions.
void D2con_graphinst_eledel_gi::POST_ACTION(Zor_action*, const Dbm_reason*)
{
    Zor_object* instance = get_object();
    if (instance == nullptr || instance->get_is_created_by() != nullptr)
        return;
    // The parameter is emptied first, so that it no longer holds the refused instance when the
    // dialog is sent back to it.
    unset();
    notice(5, "Delete action not allowed for absolute graphical instances");
    Zor_event* event = dbm_new_event(&n_basic_prop_or_par_event);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = &n_d2con_graphinst_eledel_gi;
    basic_event_dialog().post_event(event);
}

// ---- dissolving positions --------------------------------------------------------------------------

bool inr_gi_diss_elt_execute(Zor_action* action, D2con_graphinst_rec& record, Zor_star* star)
{
    std::vector<Zor_par*> rejected;
    bool invalid = false, repeated = false, dissolved = false, full = false;
    // Decides how an id that is already listed is reported. While nothing has been added, the
    // entry must stem from before this call and counts as already dissolved; after the first
    // addition it is reported as a multiple click.
    bool added = false;
    // Kept in a variable because its size is compared with the number of rejected elements at the
    // end, after those have left the star.
    const std::vector<Element> elements = elements_of(star);
    for (const Element& e : elements) {
        if (e.id == d2con_no_position) {
            invalid = true;
            rejected.push_back(e.par);
        } else if (record.lacks_dissolved_id(e.id)) {
            // Each new position is stored together with the unique number of the action that
            // dissolves it. A refusal by the record is treated as a full list.
            if (record.add_dissolved_id(e.id, static_cast<int32_t>(action->get_unique_nr()))) {
                added = true;
            } else {
                full = true;
                rejected.push_back(e.par);
            }
        } else {
            (added ? repeated : dissolved) = true;
            rejected.push_back(e.par);
        }
    }
    remove_rejected(star, rejected);
    if (invalid)
        warning(89, "Clicks in invalid window were ignored");
    if (repeated)
        warning(88, "Multiple clicks were ignored");
    if (dissolved)
        warning(90, "Graphical instance already dissolved at this position");
    if (full)
        report_full_list();
    // An added element is never among the rejected ones: with three elements, one added and two
    // refused, 2 < 3 holds and the result is true. An empty star gives false.
    return added && rejected.size() < elements.size();
}

void D2con_graphinst_elediss::EXECUTE(zor_boolean& ok)
{
    Zor_star* star = nullptr;
    D2con_graphinst* instance =
        instance_and_star(this, &n_d2con_graphinst_elediss_gi, &n_d2con_graphinst_elediss_st, &star, ok);
    if (instance == nullptr)
        return;
    Zor_key key;
    D2con_graphinst_rec* record = instance->access_geo(key);
    const bool added = inr_gi_diss_elt_execute(this, *record, star);
    // The update is closed also when every element was refused, so that no
    // access stays open on the record.
    instance->update_geo(key, false);
    if (!added) {
        ok = false;
        return;
    }
    // Runs only after the record is closed, because the new positions have to be listed in it by
    // then. With nothing added the action has already failed above, and no copies are made.
    D2con_graphinst::dissolve_positions(instance, this);
}

void D2con_graphinst_elediss::POST_ACTION(const Dbm_reason*) { inr_gi_clear_feedback(); }

// ---- one member copied out ----------------------------------------------------------------------------

namespace {
// The member that the alternative "set" holds.
Zor_object* chosen_member(const Zor_action* action)
{
    // The first parameter that holds an object and is not the instance itself wins. The
    // alternatives therefore need not be named here, but a further object parameter placed before
    // them would be taken for the member.
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() != &n_d2con_graphinst_objdiss_gi && p->get_object() != nullptr)
            return p->get_object();
    return nullptr;
}
}  // namespace

// Does not look at the incoming ok, so a caller whose parameters failed has to return before
// calling. On each failure ok is cleared and null is returned.
Zor_object* inr_gi_objdiss_execute(Zor_action* action, D2con_graphinst* instance, const D2con_gi_el_id& id,
                                   Zor_object* member, zor_boolean& ok)
{
    if (instance == nullptr || member == nullptr) {
        ok = false;
        return nullptr;
    }
    // The pending selection is shared state outside this action. It is reset before the position
    // is checked, so it is gone even when the copying fails afterwards.
    if (d2con_gi_picked_member() != nullptr)
        d2con_sel_in_gi_pending() = nullptr;
    // The copy stands where the drawing shows the member at that position.
    GDGMatrix m;
    // The matrix depends on the instance's record and the position id alone, not on the member. An
    // id for which no matrix can be formed ends here, before anything is created.
    if (!d2con_graphinst_position_matrix(*instance->record(), id, &m)) {
        notice(1, "No such object in graphical instance found");
        ok = false;
        return nullptr;
    }
    D2con_gi_copier copier(action, instance->record()->world);
    Zor_object* copy = copier.copy(member, m);
    if (copy == nullptr) {
        ok = false;
        return nullptr;
    }
    // The new copy is announced to the dialog, as a group with one object, only on the first
    // execution. Later executions make the copy again without posting the event.
    if (action->first_exec_on()) {
        Zor_event* event = dbm_new_event(&n_basic_zor_group_rec_even);
        if (auto* group = dynamic_cast<Basic_group_rec*>(event != nullptr ? event->get_value() : nullptr))
            group->store_object(copy, false);
        basic_event_dialog().post_event(event);
    }
    return copy;
}

void D2con_graphinst_objdiss::EXECUTE(zor_boolean& ok)
{
    auto* instance = dynamic_cast<D2con_graphinst*>(select_obj_par(&n_d2con_graphinst_objdiss_gi));
    zor_boolean found = false;
    // The flag is only there because the call needs it. A missing or unsuitable value shows as a
    // null id, which is tested after ok.
    const auto* id = dynamic_cast<const D2con_gi_el_id_rec*>(select_value_par(&n_d2con_graphinst_objdiss_el, found));
    Zor_object* member = chosen_member(this);
    if (!ok)
        return;
    if (id == nullptr) {
        ok = false;
        return;
    }
    // The returned copy is not needed here, as failure is passed on through ok.
    inr_gi_objdiss_execute(this, instance, id->ids, member, ok);
}

// ---- undoing a move ---------------------------------------------------------------------------------

namespace {
// Goes through the parameters that manipulate the instance and asks the action owning each one for
// its node. Entries without a parameter or an owner are skipped.
bool used_by_move(const Zor_object* instance)
{
    for (const Zor_object_par* p : instance->get_is_manip_by())
        if (p != nullptr && p->get_owner() != nullptr && is_move_node(p->get_owner()->get_node()))
            return true;
    return false;
}

// Stands in for the creator's node when no action made the instance. Only the shape a move leaves
// is accepted: two positions in the first direction, one in the second with an identity step, and
// no further rows. A first count of 3, or a single further count of 1, is enough to refuse it.
bool record_of_a_move(const D2con_graphinst_rec& r)
{
    if (r.count1 != 2 || r.count2 != 1 || !(r.step2 == GDGMatrix::identity()))
        return false;
    for (int16_t n : r.extra_counts)
        if (n != 0)
            return false;
    return true;
}

void invalid_type(zor_boolean& ok)
{
    notice(8, "Graphical instance of invalid type\n(it has to be the result of a 'move' action)");
    ok = false;
}
}  // namespace

void D2con_undo_move::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    auto* instance = dynamic_cast<D2con_graphinst*>(select_obj_par(&n_d2con_undo_move_gi));
    if (instance == nullptr) {
        ok = false;
        return;
    }
    Zor_action* creator = instance->get_is_created_by();
    // With a creator only its node decides and the record is not examined; without one only the
    // record decides.
    if (creator != nullptr ? !is_move_node(creator->get_node()) : !record_of_a_move(*instance->record())) {
        invalid_type(ok);
        return;
    }
    // Like the type check, this comes before the first change, so a refused undo leaves members
    // and instance as they were.
    if (used_by_move(instance)) {
        notice(9, "Graphical instance should not be parameter of another 'move' action");
        ok = false;
        return;
    }
    const Dbm_journal_off journal_off;
    // The two move actions keep their selection under different star nodes, so the node has to
    // follow the creator. It stays null without a creator and is then not used.
    const zor_node_rec* star_node =
        creator == nullptr                                   ? nullptr
        : creator->get_node() == &n_d2con_graphinst_move ? &n_d2con_graphinst_move_st
                                                             : &n_d2con_graphinst_movemirr_st;
    // The objects come from the creator's star if there is a creator, otherwise from the members
    // in the record. Either way they are held in a separate vector, which does not depend on the
    // instance while the states change below.
    const std::vector<Zor_object*> moved = creator != nullptr
                                               ? d2con_star_objects(d2con_star_par(creator, const_cast<zor_node_rec*>(star_node)))
                                               : instance->record()->member_list();
    // The moved objects come back into the model before the instance that stood for them is
    // deleted. An empty list still deletes the instance.
    for (Zor_object* o : moved)
        o->set_undeleted();
    instance->set_deleted();
}

// ---- the selection inside instances -------------------------------------------------------------

void D2con_sel_in_gi::EXECUTE(zor_boolean& ok)
{
    auto* instance = dynamic_cast<D2con_graphinst*>(select_obj_par(&n_d2con_sel_in_gi_gi));
    zor_boolean found = false;
    const auto* id = dynamic_cast<const D2con_gi_el_id_rec*>(select_value_par(&n_d2con_sel_in_gi_el_id, found));
    if (!ok)
        return;
    // Both the instance and the position are required. The member is not a parameter of this
    // action, so only these two are handed on.
    if (instance == nullptr || id == nullptr) {
        ok = false;
        return;
    }
    sel_in_gi__execute(this, instance, id->ids, ok);
}

void D2con_sel_in_gi::POST_ACTION(const Dbm_reason*) { inr_gi_clear_feedback(); }

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_graphinst_eledel_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_graphinst_elediss_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
