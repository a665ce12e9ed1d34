/*
 * Makes, looks up, links, renumbers and frees the actions of a basket. dbm_prepare_action first
 * looks for an action already entered under the given number or id and otherwise has the
 * descriptor's make_inst construct one; the constructor gives it a number, a result if asked, and
 * its parameters. Effects sit in a separate links record, with an index over them that is made on
 * demand and has to follow changes to the effects' ids. Graph changes are noted along the way,
 * except for scratch actions, which come and go inside a Dbm_scratch_scope. dbm_free_action undoes
 * the links in a fixed order, effects, result, parameters, then basket and id, before it deletes
 * the action, so that nothing it lets live still names it.
 */
#include "dbm/zor_action.h"

#include "dbm/dbm_value_forms.h"

#include "records/dbm_effect_index.h"
#include "records/dbm_pools.h"
#include "records/dbm_prepare_pars.h"
#include "traversal/dbm_kept.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

Zor_object* dbm_make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                            uint32_t unique_nr, Zor_id* id);

namespace {
// The innermost reader's request (Dbm_action_pars_by_reader).
thread_local Dbm_action_pars_by_reader* pars_by_reader = nullptr;
}  // namespace

// Requests nest: each keeps the one it hides in outer_ and its destructor puts that back, so they
// must end in the reverse order of their start and on the thread that made them. While one is
// open, the first action constructed with exactly this node gets no parameter list from its
// constructor.
Dbm_action_pars_by_reader::Dbm_action_pars_by_reader(const zor_node_rec* node)
    : node_(node), outer_(pars_by_reader)
{
    pars_by_reader = this;
}

Dbm_action_pars_by_reader::~Dbm_action_pars_by_reader()
{
    pars_by_reader = outer_;
}

// A unique_nr of 0 draws a new number, a given node takes the place of class_node, and a null
// basket means the active one. The action is not entered in the basket here; that takes
// append_to_basket.
Zor_action::Zor_action(Zor_basket_rec* basket, zor_node_rec* class_node, uint32_t unique_nr,
                       Zor_id* id, zor_boolean create_result, zor_node_rec* node)
    : unique_nr_(unique_nr != 0 ? unique_nr : dbm_new_unique_number())
{
    // The node has to be in place first: the descriptor of the result, the test against a reader's
    // request and build_par_list all go by get_node().
    put_node(node != nullptr ? node : class_node);
    set_id(id);
    Zor_basket_rec* target = basket != nullptr ? basket : dbm_get_active_basket();
    if (create_result) {
        // The result carries the action's own unique number.
        if (zor_node_rec* object_node = cdl_get_result_object_node(get_node()))
            put_result(dbm_make_object(target, object_node, this, unique_nr_, nullptr));
    }
    // A request serves one action. With a request open for node N, the first action of N skips
    // build_par_list and marks it taken; a second action of N, or one of another node made in
    // between, builds its list as usual. Outer requests are not looked at.
    if (Dbm_action_pars_by_reader* r = pars_by_reader; r != nullptr && !r->taken_ && r->node_ == get_node())
        r->taken_ = true;
    else
        build_par_list();
    // A basket_ that is set does not mean that the action is in the basket; flag_in_basket tells
    // that, and code that removes the action has to ask for the flag.
    basket_ = target;
    dbm_note_graph_change(this, select_result());
}

Zor_action::~Zor_action()
{
    // dbm_free_action has taken everything apart already; a plain delete
    // still frees the parameters.
    {
        // Both steps walk the chain from pars_, so the release has to come while the records still
        // exist. After dbm_free_action pars_ is null and the release finds nothing to visit.
        const Dbm_owned_pars_scope own(this);
        release_pars();
        Zor_par::delete_chain(pars_);
    }
    pars_ = nullptr;
    drop_links();
    dbm_note_graph_change(this);
}

// Slot 0 means that the action has no links record. Setting it back to 0 at the end makes a second
// call return at once.
void Zor_action::drop_links()
{
    if (links_slot_ == 0)
        return;
    delete links_record();
    dbm_release_action_links(links_slot_);
    links_slot_ = 0;
}

// ---- virtual operations: the framework's versions --------------------------------

void Zor_action::EXECUTE(zor_boolean&) {}
zor_boolean Zor_action::SUPPRESS_PROP(zor_node_rec*, Zor_object*) { return false; }
void Zor_action::FILL_SUPPRESSED_PROPS_FOR_RESULT() {}
void Zor_action::CREATE_RELATION() {}
void Zor_action::REMOVE_RELATION() {}
// A class that overrides EXECUTE alone is evaluated by it as well. The EXECUTE above leaves ok
// untouched, so without an override the caller gets back the value it passed in.
void Zor_action::EVALUATE(zor_boolean& ok) { EXECUTE(ok); }
void Zor_action::UNEVALUATE() {}
void Zor_action::PRE_ACTION(const Dbm_reason*) {}
void Zor_action::POST_ACTION(const Dbm_reason*) {}
zor_boolean Zor_action::handle_node_event(zor_node_rec*, void*) { return false; }
void Zor_action::protocol_create() { protocol_create_statement(); }
void Zor_action::protocol_edit(Zor_object* object) { protocol_edit_statement(object); }

// ---- accessors ------------------------------------------------------------------------

constinit const std::vector<Zor_object*> Zor_action::no_effects;

// Defined here, where Dbm_effect_index is a complete type: the record owns its index through a
// smart pointer, whose destructor needs the full type.
Zor_action_links::Zor_action_links() = default;
Zor_action_links::~Zor_action_links() = default;

// The newest effect stands first, so walks and scans meet effects in reverse order of adding.
// Duplicates are not looked for; the caller must not add an effect twice.
void Zor_action::add_effect(Zor_object* effect)
{
    Zor_action_links& l = links();
    l.effects.insert(l.effects.begin(), effect);
    dbm_note_graph_change(this, effect);
    // An index that exists must follow each change of the list, because find_unentered_effect asks
    // it alone once it is there.
    if (l.index != nullptr)
        l.index->add(effect);
    l.effect_ids_checked = 0;
}

// Takes the effect off the list without freeing it or clearing its creator. False means that it
// was not listed, which includes an action without a links record.
zor_boolean Zor_action::remove_effect(Zor_object* effect)
{
    Zor_action_links* l = links_record();
    if (l == nullptr)
        return false;
    std::vector<Zor_object*>& list = l->effects;
    auto it = std::find(list.begin(), list.end(), effect);
    if (it == list.end())
        return false;
    list.erase(it);
    dbm_note_graph_change(this, effect);
    if (l->index != nullptr)
        l->index->remove(effect);
    return true;
}

namespace {
// Below this many effects a scan is as quick as the index and costs no memory.
constexpr std::size_t indexed_effects = 16;
}

Zor_object* Zor_action::find_unentered_effect(const Zor_id& key)
{
    Zor_action_links* l = links_record();
    if (l == nullptr)
        return nullptr;
    // The index is made by the first search that finds enough effects, not by add_effect. With 15
    // effects each search scans; with 16 the search builds the index and uses it. It then stays in
    // use even if the list shrinks below 16 again, until it is reset.
    if (l->index == nullptr && l->effects.size() >= indexed_effects)
        l->index = std::make_unique<Dbm_effect_index>(l->effects);
    if (l->index != nullptr)
        return l->index->find(key);
    // Effects already in a basket are passed over, as are those without an id. If several ids
    // equal the key, the one added last wins, since it stands first.
    for (Zor_object* e : l->effects)
        if (!e->get_flag(flag_in_basket) && e->get_id() != nullptr && e->get_id()->equals(key))
            return e;
    return nullptr;
}

// To be called after the id of an effect has changed; otherwise an existing index would go on
// finding the effect under its old key.
void Zor_action::effect_id_changed(Zor_object* effect)
{
    Zor_action_links* l = links_record();
    if (l == nullptr)
        return;
    if (l->index != nullptr)
        l->index->rekey(effect);
    l->effect_ids_checked = 0;
}

// The check is remembered as the size of the id table at the time, so any change in that size
// makes it void. Stored at 500 entries, it holds while the table has 500 and fails at 501. The
// stored count has 32 bits: without the UINT32_MAX test, a table of 4294967796 entries would be
// cut to 500 and match wrongly.
bool Zor_action::effect_ids_checked() const
{
    const uint64_t entries = dbm_id_table_entries();
    const Zor_action_links* l = links_record();
    return l != nullptr && entries < UINT32_MAX && l->effect_ids_checked == static_cast<uint32_t>(entries);
}

Zor_basket_rec* Zor_action::get_model() const
{
    return basket_ != nullptr ? basket_->get_model() : nullptr;
}

zor_boolean Zor_action::is_programmed_number() const
{
    return get_flag(flag_programmed) && dbm_is_marked_session(unique_nr_);
}

void Zor_action::set_marker(int marker)
{
    // The range test stands before the shift, which is undefined for a negative or too large
    // count. A marker already set returns here too, so the action is recorded once per marker.
    // Marker 3, for example, sets bit value 8.
    if (marker < 0 || marker >= dbm_marker_count || has_marker(marker))
        return;
    marker_ |= 1u << marker;
    dbm_marker_record(marker, this);
}

// ---- parameters ---------------------------------------------------------------------------

void Zor_action::build_par_list()
{
    pars_ = dbm_prepare_pars(cdl_get_pars_of_action(get_node()), this, true);
}

void Zor_action::traverse_pars(dbm_par_visit_fn function, void* data, zor_boolean into_sequences,
                               zor_boolean into_stars)
{
    // A stop left over from an earlier traversal must not end this one before it has begun.
    dbm_cancel_stop_traverse();
    if (into_sequences && into_stars) {
        dbm_each_par<true>(pars_, [&](Zor_par* p) { function(p, data); });
        return;
    }
    Dbm_par_fn_visitor visitor(function, data, into_sequences, into_stars);
    dbm_walk_pars(pars_, visitor);
}

void Zor_action::traverse_effects(dbm_object_visit_fn function, zor_boolean include_hidden, void* data)
{
    dbm_cancel_stop_traverse();
    // A copy, because the function may add or remove effects, which would upset a loop over the
    // list itself. The copy still holds plain pointers, so the function must not free an effect
    // that is yet to be visited.
    std::vector<Zor_object*> list = get_effects();
    for (Zor_object* e : list) {
        if (dbm_traverse_is_stopped())
            return;
        if (!include_hidden && e->get_flag(flag_hidden_effect))
            continue;
        function(e, data);
    }
}

// The function is called in the middle of the walk over the parameters, so it must not release or
// delete them. Callers here that need to do more collect the victims in a vector first.
void Zor_action::traverse_victims(void (*function)(Zor_action*, Zor_object*, void*), void* data)
{
    dbm_cancel_stop_traverse();
    dbm_each_par<true>(pars_, [&](Zor_par* p) {
        if (p->is_objectpar() && p->is_victimpar() && p->get_object() != nullptr)
            function(this, p->get_object(), data);
    });
}

// Goes depth first: the members of one parameter are searched before the next top-level parameter.
// Null comes back for a null node as well as for one without a parameter.
Zor_par* Zor_action::search_par(const zor_node_rec* par_node) const
{
    if (par_node == nullptr)
        return nullptr;
    unsigned place = 0;
    for (Zor_par* p = pars_; p != nullptr; p = p->get_next(), ++place) {
        if (p->get_node() == par_node) {
            // The place is noted in the shared descriptor node, for top-level parameters alone; a
            // find among members leaves it as it was. It is stored in eight bits, so places from
            // zor_no_par_place upwards are not noted.
            if (place < zor_no_par_place)
                par_node->par_place = static_cast<uint8_t>(place);
            return p;
        }
        if (Zor_par* members = dbm_par_members(p))
            if (Zor_par* found = dbm_find_par_of_node(members, par_node))
                return found;
    }
    return nullptr;
}

Zor_value* Zor_action::access_value_par(zor_node_rec* par_node, Zor_key& key, zor_boolean& found)
{
    Zor_par* par = find_par(par_node);
    // found tells whether there is a value parameter for the node at all; the pointer alone
    // cannot, as a null may also come from the parameter itself.
    found = par != nullptr && par->is_valuepar();
    return found ? par->access_value(key) : nullptr;
}

void Zor_action::update_value_par(Zor_key& key)
{
    // The parameter is taken from the key and not searched for again, so a key without one is
    // reported and nothing is updated.
    if (key.par == nullptr) {
        dbm_severe("update_value_par : null par");
        return;
    }
    key.par->update_value(key);
}

Zor_value* Zor_action::select_value_par(zor_node_rec* par_node, zor_boolean& found) const
{
    Zor_par* par = find_par(par_node);
    found = par != nullptr && par->is_valuepar();
    return found ? par->get_value() : nullptr;
}

zor_node_rec* Zor_action::select_enum_par(zor_node_rec* par_node) const
{
    Zor_par* par = find_par(par_node);
    return par != nullptr ? par->get_enum() : nullptr;
}

zor_boolean Zor_action::store_value_par(const Zor_value* value, zor_node_rec* par_node)
{
    Zor_par* par = find_par(par_node);
    // The parameter must already hold a value, because COPY below writes into it rather than
    // replacing it. The type is compared only where the descriptor has a node below it; without
    // one, any value passes.
    if (par == nullptr || !par->is_valuepar() || value == nullptr || par->get_value() == nullptr ||
        (par_node->down != nullptr && !dbm_value_fits_node(value, par_node->down))) {
        dbm_severe("Cannot store value parameter, wrong descriptor node");
        return false;
    }
    par->get_value()->COPY(value, 0);
    par->set_value_set(true);
    par->set_given(true);
    return true;
}

zor_boolean Zor_action::store_object_par(Zor_object* object, zor_node_rec* par_node)
{
    Zor_par* par = find_par(par_node);
    if (par == nullptr || !par->is_objectpar()) {
        dbm_severe("Cannot store object parameter, wrong descriptor node!");
        return false;
    }
    // False can also come from set_object, in which case no message has been given here.
    return par->set_object(object);
}

zor_boolean Zor_action::store_enum_par(zor_node_rec* field, zor_node_rec* par_node)
{
    Zor_par* par = find_par(par_node);
    if (par == nullptr || !par->is_enumpar()) {
        dbm_severe("Cannot store enum parameter, wrong descriptor node!");
        return false;
    }
    par->set_enum(field);
    return true;
}

void Zor_action::finish_pars()
{
    traverse_pars([](Zor_par* p, void*) {
        if (p->is_objectpar())
            static_cast<Zor_object_par*>(p)->link_to_object();
    }, nullptr, true, true);
}

void Zor_action::release_pars()
{
    // Visits the top-level chain and leaves the records in place; freeing them is up to
    // Zor_par::delete_chain.
    for (Zor_par* p = pars_; p != nullptr; p = p->get_next())
        p->release();
}

namespace {
// After a manipulation its victim has changed: what was made from it is
// stale. Elements already invalidated are left alone, so a re-evaluation
// that runs many manipulations does not walk the same family again.
void invalidate_users_of_victim(Zor_action* manipulator, Zor_object* victim)
{
    // The users are gathered before the first uneval, so that the loop does not depend on the
    // used-by list staying as it is. An action that uses the victim through two parameters appears
    // twice; the second time it is unevaluated only if it still counts as evaluated.
    std::vector<Zor_action*> users;
    for (Zor_object_par* p : victim->get_used_by_list())
        users.push_back(p->get_owner());
    for (Zor_action* user : users) {
        Zor_object* result = user->select_result();
        if (user->evaluated_on() || (result != nullptr && result->evaluated_on()))
            user->uneval(true);
    }
    // Relations come from two places, the relation table and the relations list, and both are
    // copied before uneval is called.
    std::vector<Zor_object*> related;
    victim->relation_table().for_each([&](Zor_relation_entry* e) { related.push_back(e->object); });
    related.insert(related.end(), victim->get_relations().begin(), victim->get_relations().end());
    for (Zor_object* r : related)
        if (r->evaluated_on())
            r->uneval(true);
    // Manipulations listed after this one worked on a state that has now changed. With m1, m2, m3
    // in the list and m2 as manipulator, m3 loses its evaluated flag while m1 and m2 keep theirs.
    // Just the flag is cleared; uneval is not called for them.
    bool after = false;
    for (Zor_object_par* entry : victim->get_is_manip_by()) {
        Zor_action* m = entry->get_owner();
        if (after && m != manipulator)
            m->set_flag(flag_evaluated, false);
        if (m == manipulator)
            after = true;
    }
}
}  // namespace

void Zor_action::enter_manipulation()
{
    // traverse_pars with the visit written out: every execution comes here.
    dbm_cancel_stop_traverse();
    dbm_each_par<true>(pars_, [&](Zor_par* p) {
        // The return leaves the visit of this one parameter; the walk goes on with the next after
        // the error is reported.
        if (p->kind() == typ_alt) {
            dbm_report(16, dbm_class_error, "An 'alt' parameter may not exist anymore at this stage");
            return;
        }
        if (p->is_objectpar() && p->get_object() != nullptr && p->is_victimpar())
            invalidate_users_of_victim(this, p->get_object());
    });
}

void Zor_action::print_flags() const
{
    mes_printf(" { ");
    if (get_flag(flag_first_exec))
        mes_printf("first_exec");
    if (get_flag(flag_evaluated))
        mes_printf("evaluated ");
    if (get_flag(flag_output_action))
        mes_printf("output_action ");
    if (get_flag(flag_action_treated))
        mes_printf("action treated ");
    if (get_flag(flag_under_evaluation))
        mes_printf("under evaluation ");
    mes_printf(" } ");
}

// ---- baskets ------------------------------------------------------------------------------

void Zor_action::append_to_basket(Zor_basket_rec* basket)
{
    if (basket == nullptr) {
        dbm_severe("Invalid basket,cannot append!");
        return;
    }
    basket->append(this);
}

void Zor_action::remove_from_basket()
{
    if (basket_ == nullptr) {
        dbm_severe("Action has no basket, cannot remove!");
        return;
    }
    basket_->remove(this);
}

void Zor_action::set_unique_number(uint32_t unique_nr)
{
    // The basket finds actions by number, so the action has to leave it under the old number and
    // come back under the new one. The flag is read beforehand, to put back only what was in.
    bool in_basket = get_flag(flag_in_basket);
    if (in_basket)
        basket_->remove(this);
    unique_nr_ = unique_nr;
    // The id records of the effects name their owner by number: the index of
    // them is made again when next needed.
    if (Zor_action_links* l = links_record())
        l->index.reset();
    for (Zor_object* e : get_effects()) {
        if (Zor_id* id = e->get_id()) {
            // The same holds for an effect: its id record contains the owner's number, so an
            // entered effect leaves its basket while the record changes.
            bool entered = e->get_flag(flag_in_basket);
            if (entered)
                e->get_basket()->remove(e);
            id->owner_nr = unique_nr;
            if (entered)
                e->get_basket()->append(e);
        }
    }
    if (in_basket)
        basket_->append(this);
}

// The way leads over the result: the answer is the creator of the result's master. An action
// without a result, or whose result has no master, gives null.
Zor_action* Zor_action::find_instance_master() const
{
    Zor_object* result = select_result();
    Zor_object* master = result != nullptr ? result->find_instance_master() : nullptr;
    return master != nullptr ? master->get_is_created_by() : nullptr;
}

void* Zor_action::operator new(std::size_t size)
{
    return dbm_pool_new(Dbm_pool::action, size);
}

// Derived classes inherit these operators, so the size can differ from that of Zor_action. It must
// be the size given to new, which for a delete through a base pointer the virtual destructor
// ensures.
void Zor_action::operator delete(void* record, std::size_t size) noexcept
{
    dbm_pool_free(Dbm_pool::action, record, size);
}

// ---- creation and freeing ------------------------------------------------------------------

Zor_action* dbm_prepare_action(Zor_basket_rec* basket, zor_node_rec* node, uint32_t unique_nr,
                               zor_boolean create_result, Zor_id* id, zor_boolean temporary)
{
    Zor_action_node_spec* spec = dbm_action_spec(node);
    if (spec == nullptr || spec->make_inst == nullptr) {
        dbm_severe("Cannot allocate an action with this descriptor!");
        return nullptr;
    }
    if (basket == nullptr)
        basket = dbm_get_active_basket();
    if (basket != nullptr) {
        // The number goes before the id record, which is consulted only when the number is 0 or
        // finds nothing.
        Zor_action* found = unique_nr != 0 ? basket->find_action_by_id(unique_nr) : nullptr;
        if (found == nullptr && id != nullptr)
            found = basket->find_action_by_id_record(id);
        if (found != nullptr) {
            if (found->get_node() != node) {
                dbm_report(0, dbm_class_error,
                           "Preparing an action with invalid unique_nr, unique_nr already used for action of different type");
                return nullptr;
            }
            // The caller may get an action that has long existed. It comes back as it is:
            // create_result, id and temporary have no effect on it.
            return found;
        }
    }
    // A temporary action's result is made with it, under its numbers. Made
    // so (a backup of an action's parameters, a draft copy), the two are
    // scratch elements unless its parameters took an object already.
    const Dbm_temporary_numbers numbers(temporary);
    std::optional<Dbm_scratch_scope> birth;
    if (temporary)
        birth.emplace();
    Zor_action* action = spec->make_inst(basket, unique_nr, id, create_result, node);
    if (action != nullptr && temporary) {
        // Action and result both need the flag before the test below, since dbm_scratch_action
        // demands it of both.
        action->set_flag(flag_temporary, true);
        if (Zor_object* result = action->select_result())
            result->set_flag(flag_temporary, true);
    }
    // The scope ends before the test, so that a temporary action whose parameters already took an
    // object has its graph change noted outside the scratch scope.
    birth.reset();
    if (action != nullptr && temporary && !dbm_scratch_action(action))
        dbm_note_graph_change();
    return action;
}

namespace {
// Sequences and stars are searched to any depth. An 'alt' counts as linked without a look inside,
// which errs towards treating the action as part of the graph.
bool holds_linked_par(const Zor_par* first)
{
    for (const Zor_par* p = first; p != nullptr; p = p->get_next()) {
        if (p->is_linked() || p->kind() == typ_alt)
            return true;
        if ((p->kind() == typ_seq || p->kind() == typ_star) &&
            holds_linked_par(static_cast<const Zor_par*>(p->get_content())))
            return true;
    }
    return false;
}
}  // namespace

// The answer depends on the present state: a temporary action stops being scratch once it enters a
// basket, gets an effect or has a parameter linked. dbm_free_action therefore asks before it takes
// anything apart.
bool dbm_scratch_action(const Zor_action* action)
{
    const Zor_object* result = action->select_result();
    return action->get_flag(flag_temporary) && !action->get_flag(flag_in_basket) && action->get_effects().empty() &&
           !holds_linked_par(action->get_pars()) &&
           (result == nullptr || (result->get_flag(flag_temporary) && dbm_links_none_but(result, action)));
}

Zor_action* dbm_create_temporary_action(Zor_basket_rec* basket, zor_node_rec* node)
{
    return dbm_prepare_action(basket, node, 0, true, nullptr, true);
}

// Differs from a temporary action in the last argument alone: neither the action nor its result is
// flagged temporary, and it is not made in a scratch scope.
Zor_action* dbm_create_pseudo_interactive_action(Zor_basket_rec* basket, zor_node_rec* node)
{
    return dbm_prepare_action(basket, node, 0, true, nullptr, false);
}

void dbm_free_action(Zor_action* action, zor_boolean free_result, zor_boolean free_effects)
{
    if (action == nullptr)
        return;
    // A scratch action goes without a change of the graph (see
    // dbm_prepare_action), and what a walk kept from it or its result
    // with it.
    std::optional<Dbm_scratch_scope> death;
    if (dbm_scratch_action(action)) {
        dbm_forget_kept_orders(action);
        dbm_forget_kept_visits(action);
        if (Zor_object* result = action->select_result())
            dbm_forget_kept_start(result);
        death.emplace();
    }
    // An effect action gives its result back to the result's creator.
    dbm_unhang_pending_action(action);
    // The list is copied and emptied first, so that freeing an effect does not meet a list that is
    // being walked.
    std::vector<Zor_object*> effects = action->get_effects();
    if (Zor_action_links* l = action->links_record()) {
        l->effects.clear();
        l->index.reset();
    }
    for (Zor_object* e : effects) {
        dbm_drop_pending_action(e);
        e->set_is_created_by(nullptr);
        if (free_effects) {
            dbm_free_object(e, 0);
            continue;
        }
        // An effect that is kept loses its id, which names this action as owner. It leaves its
        // basket before the id is freed and returns without one, so that the basket never has to
        // compare a freed id.
        if (e->get_id() != nullptr) {
            Zor_basket_rec* b = e->get_basket();
            bool entered = e->get_flag(flag_in_basket);
            if (entered)
                b->remove(e);
            dbm_free_id(e->get_id());
            e->set_id(nullptr);
            if (entered)
                b->append(e);
        }
        if (e->get_next_pending() == action)
            e->set_next_pending(nullptr);
    }
    if (Zor_object* result = action->select_result()) {
        // The action lets go of its result before the result is freed, so nothing reached from
        // here can still lead to it.
        action->put_result(nullptr);
        dbm_note_graph_change(action, result);
        result->set_is_created_by(nullptr);
        if (free_result) {
            dbm_free_object(result, 0);
        } else if (result->get_next_pending() == action) {
            result->reset_pending_action();
        }
    }
    // Victims whose evaluation stood at this action start again.
    std::vector<Zor_object*> victims;
    // The victims are collected while the parameters still point at them; after the release they
    // could no longer be found. Their pending action is reset only afterwards, when the parameters
    // have let go.
    action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
    }, &victims);
    if (!dbm_node_has_attribute(action->get_node(), att_action_drop))
        action->release_pars();
    for (Zor_object* v : victims)
        if (v->get_next_pending() == action)
            v->reset_pending_action();
    {
        const Dbm_owned_pars_scope own(action);
        Zor_par::delete_chain(action->pars_);
    }
    // Keeps the destructor, which runs at the delete below, from releasing and freeing the same
    // chain again.
    action->pars_ = nullptr;
    if (action->basket_ != nullptr && action->get_flag(flag_in_basket))
        action->basket_->remove(action);
    dbm_first_close_remove(action);
    dbm_free_id(action->get_id());
    action->set_id(nullptr);
    // The last step before the delete: set_marker recorded the pointer of the action, which must
    // not outlive it.
    dbm_marker_forget(action);
    delete action;
}

namespace {
struct Reach {
    Zor_object* wanted;
    bool found = false;
};
}  // namespace

// Guards against a cycle. If the action makes R and the object was made from R, using the object
// as a parameter would make R depend on itself, so the answer is false and conflict names R. The
// result is tried first, then the effects, then the victims, and the first clash is the one
// reported. A null action or object is allowed.
zor_boolean dbm_par_allowed_for_action(Zor_action* action, Zor_object* object, Zor_object** conflict)
{
    if (conflict != nullptr)
        *conflict = nullptr;
    if (action == nullptr || object == nullptr)
        return true;
    // Would the object depend on what the action produces (its result, its
    // effects, its victims)?
    std::vector<Zor_object*> products;
    if (action->select_result() != nullptr)
        products.push_back(action->select_result());
    products.insert(products.end(), action->get_effects().begin(), action->get_effects().end());
    action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
    }, &products);
    for (Zor_object* p : products) {
        if (object == p || object->is_in_family_of(p)) {
            if (conflict != nullptr)
                *conflict = p;
            return false;
        }
    }
    return true;
}
