/*
 * Carries a model object from its making by the factory of its class node, through changes of
 * name, flags and links, to its removal. Rare links live in a side record that links() makes on
 * the first write; until then readers are answered from a shared empty record. Changes of
 * relations are reported through dbm_note_graph_change, while unlinked temporary objects come and
 * go inside a scratch scope. The destructor releases just the properties, the side record and the
 * basket held there, so an object that others refer to has to go through dbm_free_object, which
 * undoes those references first.
 */
#include "traversal/dbm_relink.h"
#include "records/dbm_pools.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"
#include "dbm/zor_object.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_redefine_batch.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_optional.h"
#include "schema/nam_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

#include "runtime/mem.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

uint64_t dbm_value_kind_serial = 1;
uint64_t dbm_graph_serial = 1;
uint64_t dbm_graph_global_serial = 1;
int dbm_scratch_changes = 0;
uint64_t dbm_step_words_serial = 1;
uint64_t dbm_object_eval_flips = 0;
uint64_t dbm_deleted_flips = 0;
uint64_t dbm_action_eval_flips = 0;
int dbm_freed_watchers = 0;
// Filled by the destructor while dbm_freed_watchers is above 0. The addresses serve for
// comparison; the objects behind them are gone.
std::vector<const Zor_object*> dbm_freed_objects;

// The creator's address and the slot of the type node share creator_word_: the address is masked
// with creator_address, the slot shifted above it by type_shift. An explicit `node` takes
// precedence over the class's own node. A unique number of 0 draws a new one, so the kind of
// numbers in force at this moment matters.
Zor_object::Zor_object(Zor_basket_rec* basket, zor_node_rec* class_node, Zor_action* creator,
                       uint32_t unique_nr, Zor_id* id, zor_node_rec* node)
    : basket_(basket),
      creator_word_((reinterpret_cast<uintptr_t>(creator) & creator_address) |
                    (uintptr_t(dbm_node_slot(node != nullptr ? node : class_node)) << type_shift)),
      id_(id),
      unique_nr_(unique_nr != 0 ? unique_nr : dbm_new_unique_number())
{
    if (basket == nullptr)
        dbm_fatal("An object may never be created without specifying its basket!");
    // A product waits for its creator.
    pending_word_ = reinterpret_cast<uintptr_t>(creator) & pending_address;
    dbm_note_graph_change(this, creator);
}

Zor_object::~Zor_object()
{
    // Another object may come to live at this address.
    ++dbm_value_kind_serial;
    if (dbm_freed_watchers > 0)
        dbm_freed_objects.push_back(this);
    // Reported while the creator can still be read from the object.
    dbm_note_graph_change(this, get_is_created_by());
    Zor_par::delete_chain(get_master_action());
    // The chain is gone, so the list pointer is cleared before the word that holds it is looked at
    // as a possible side record.
    set_master_action(nullptr);
    if (Zor_object_links* l = links_record()) {
        // The object owns the basket it holds, so a model or layer object takes its contents with
        // it.
        delete l->user_rec;
        l->user_rec = nullptr;
        delete l;
        links_or_list_ = 0;
    }
}

// ---- virtual operations: the framework's versions ---------------------------

Zor_value* Zor_object::GET_OBJVAL(zor_node_rec*) { return nullptr; }
void Zor_object::STATE_CHANGE(int) {}
// The framework's checks leave the caller's verdict as it was passed in; a class overrides them to
// change it.
void Zor_object::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean&) {}
void Zor_object::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean&) {}
void Zor_object::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean&) {}
void Zor_object::SET_PROPERTY(zor_node_rec*, Zor_object*) {}
void Zor_object::SET_PROPERTY(zor_node_rec*, Zor_value*) {}
void Zor_object::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}
// The content is cleared along with the answer false, so a caller finds null and not a leftover
// pointer. The value version below has nothing to clear and leaves the caller's value untouched.
zor_boolean Zor_object::GET_PROPERTY(zor_node_rec*, Zor_object*& content)
{
    content = nullptr;
    return false;
}
zor_boolean Zor_object::GET_PROPERTY(zor_node_rec*, Zor_value*) { return false; }
zor_boolean Zor_object::GET_PROPERTY(zor_node_rec*, zor_node_rec*& field)
{
    field = nullptr;
    return false;
}
zor_boolean Zor_object::IS_PROPERTY_SET(zor_node_rec*) { return false; }
zor_boolean Zor_object::handle_node_event(zor_node_rec*, void*) { return false; }

// ---- accessors and tests ----------------------------------------------------

Zor_basket_rec* Zor_object::get_model() const
{
    return basket_ != nullptr ? basket_->get_model() : nullptr;
}

// An object that holds a basket of its own is shown through it, so both the basket it lies in and
// the one it holds are told.
void Zor_object::note_display_change()
{
    if (basket_ != nullptr)
        basket_->note_display_change();
    if (Zor_basket_rec* held = get_user_rec())
        held->note_display_change();
}

// Call it after graphic_state_ has its new value: `before` is the old one, and the basket is given
// both.
void Zor_object::note_graphic_state_change(uint32_t before)
{
    if (basket_ != nullptr)
        basket_->note_graphic_state_change(this, before, graphic_state_);
    // What a model or layer object shows decides what its members show.
    if (Zor_basket_rec* held = get_user_rec())
        held->note_display_change();
}

// Takes ownership of `record` and deletes the basket held before, so a pointer to the old one is
// dead afterwards. Setting the same record again does nothing, which keeps it from being deleted.
void Zor_object::set_user_rec(Zor_basket_rec* record)
{
    if (record == get_user_rec())
        return;
    if (links_record() == nullptr && record == nullptr)
        return;
    Zor_object_links& l = links();
    // The count of nested baskets changes only between holding none and holding one: none to A
    // adds 1, A to B leaves it, B to none takes 1 off. An object that is not entered in its basket
    // is not counted here.
    if (basket_ != nullptr && get_flag(flag_in_basket) && (l.user_rec == nullptr) != (record == nullptr)) {
        if (record != nullptr)
            ++basket_->nested_baskets_;
        else
            --basket_->nested_baskets_;
        basket_->note_nested(this, record != nullptr);
    }
    delete l.user_rec;
    l.user_rec = record;
    dbm_note_graph_change();
    if (record != nullptr)
        record->set_owner(this);
}

namespace {
// The name cache that holds an object's name: its model's (a model object's
// name lies in the cache of the root basket).
Zor_name_manage_cache* name_cache_of(const Zor_object* object)
{
    Zor_basket_rec* basket = object->get_basket();
    return basket != nullptr ? basket->name_cache() : nullptr;
}
}  // namespace

// flag_name says whether the cache holds an entry, so nameless objects need no lookup. Flag and
// entry have to change together, as set_name does it.
const char* Zor_object::get_name() const
{
    if (!get_flag(flag_name))
        return nullptr;
    Zor_name_manage_cache* cache = name_cache_of(this);
    return cache != nullptr ? cache->get_name(this) : nullptr;
}

void Zor_object::set_name(const char* name, zor_boolean signal)
{
    // The journal finds a model by its name: a named model that the journal
    // has not bound yet is bound under the name it has before it changes,
    // so that a replay finds it under the name it then has.
    if (basket_ == dbm_global_basket() && get_flag(flag_name) && !get_flag(flag_already_protocolled) &&
        dbm_protocol_on())
        protocol_reference();
    // Decided once for both signals, so that a pre signal is followed by its post signal. The
    // class sees the old name in the first and the new one in the second.
    bool signals = signal && dbm_node_has_attribute(get_main_type(), att_object_state_change);
    if (signals)
        STATE_CHANGE(name_change_pre_signal);
    if (Zor_name_manage_cache* cache = name_cache_of(this)) {
        // The old entry leaves before the new one is stored. A null or empty name ends here with
        // the flag cleared, which is how dbm_free_object takes a name away.
        if (get_flag(flag_name))
            cache->remove(this);
        if (name != nullptr && *name != 0) {
            cache->store(this, name);
            set_flag(flag_name, true);
        } else {
            set_flag(flag_name, false);
        }
    }
    if (signals)
        STATE_CHANGE(name_change_post_signal);
}

zor_boolean Zor_object::is_result() const
{
    return get_is_created_by() != nullptr && get_is_created_by()->select_result() == this;
}

// Any product of the creator other than its selected result. An object without a creator is
// neither result nor effect.
zor_boolean Zor_object::is_effect() const
{
    return get_is_created_by() != nullptr && get_is_created_by()->select_result() != this;
}

// A layer is an object of a user type whose held basket has pick_through set; without a held
// basket the answer is false.
zor_boolean Zor_object::is_layer() const
{
    return get_flag(flag_user_type) && get_user_rec() != nullptr && get_user_rec()->pick_through;
}

zor_boolean Zor_object::is_external_layer() const
{
    return is_layer() && basket_ != dbm_global_basket() && get_user_rec()->external;
}

zor_boolean Zor_object::in_locked_layer() const
{
    return dbm_object_in_locked_layer(this);
}

// The object that owns the model decides: if it lies in the global basket the model is a top one,
// if it lies in another basket the model is nested. A model without an owner counts as not nested.
zor_boolean Zor_object::in_nested_model() const
{
    Zor_basket_rec* model = get_model();
    Zor_object* top = model != nullptr ? model->get_owner() : nullptr;
    return top != nullptr && top->get_basket() != dbm_global_basket();
}

// With is_programmed_instance this splits the programmed objects in two by the session in their
// unique number; at most one of the two is true.
zor_boolean Zor_object::is_programmed_number() const
{
    return get_flag(flag_programmed) && dbm_is_marked_session(unique_nr_);
}

zor_boolean Zor_object::is_programmed_instance() const
{
    return get_flag(flag_programmed) && !dbm_is_marked_session(unique_nr_);
}

zor_boolean Zor_object::is_udot_instance() const
{
    return get_flag(flag_user_type) && get_main_type() != nullptr && (get_main_type()->number & dbm_runtime_node_mark) != 0;
}

zor_boolean Zor_object::is_of_base_type(const zor_node_rec* type) const
{
    return dbm_is_node_x_subclass_of_y(get_main_type(), type);
}

// Sets the flag and signals the class, but frees nothing and takes back no links, so set_undeleted
// can restore the object by clearing the flag.
void Zor_object::set_deleted()
{
    set_flag(flag_deleted, true);
    if (dbm_node_has_attribute(get_main_type(), att_object_state_change))
        STATE_CHANGE(delete_signal);
}

void Zor_object::set_undeleted()
{
    set_flag(flag_deleted, false);
    if (dbm_node_has_attribute(get_main_type(), att_object_state_change))
        STATE_CHANGE(undo_delete_signal);
}

// Each marker is one bit of marker_: marker 3 sets 1 << 3, that is 8. Numbers out of range and
// markers already set return early, so an object is not recorded again for a marker it has.
void Zor_object::set_marker(int marker)
{
    if (marker < 0 || marker >= dbm_marker_count || has_marker(marker))
        return;
    marker_ |= 1u << marker;
    dbm_marker_record(marker, this);
}

// ---- the side record of rare links -------------------------------------------

namespace {
// What an object without side record answers.
const Zor_object_links& no_links()
{
    static const Zor_object_links empty;
    return empty;
}
}  // namespace

// For writing: makes the side record if there is none. Readers use links_record() and so do not
// create one.
Zor_object_links& Zor_object::links()
{
    if (Zor_object_links* l = links_record())
        return *l;
    auto* l = new Zor_object_links;
    // Without a side record the word links_or_list_ holds the property list itself. The list has
    // to move into the record before the word is overwritten with the record's address, or it
    // would be lost.
    l->property_list = get_master_action();
    links_or_list_ = reinterpret_cast<uintptr_t>(l);
    return *l;
}

constinit const std::vector<Zor_object_par*> Zor_object::no_manipulators;

// The reference may be to the shared empty list. Once a write makes the side record, a reference
// taken earlier still shows the empty one and has to be fetched again.
const std::vector<Zor_object*>& Zor_object::get_relations() const
{
    const Zor_object_links* l = links_record();
    return (l != nullptr ? *l : no_links()).relations;
}

const Zor_relation_table& Zor_object::relation_table() const
{
    const Zor_object_links* l = links_record();
    return (l != nullptr ? *l : no_links()).relation_table;
}

const std::vector<Zor_action*>& Zor_object::get_is_attrib_of() const
{
    const Zor_object_links* l = links_record();
    return (l != nullptr ? *l : no_links()).is_attrib_of;
}

void Zor_object::relation_table_store(Zor_object* related, zor_node_rec* property_node)
{
    links().relation_table.store(related, property_node);
    dbm_note_graph_change(this, related);
}

void Zor_object::relation_table_store_once(Zor_object* related, zor_node_rec* property_node)
{
    // A pair that is already in the table changes nothing, so no graph change is reported.
    if (links().relation_table.store_once(related, property_node))
        dbm_note_graph_change(this, related);
}

bool Zor_object::relation_table_remove(Zor_object* related, zor_node_rec* property_node)
{
    // Reported before the table is searched, and so even when there turns out to be nothing to
    // remove.
    dbm_note_graph_change(this, related);
    Zor_object_links* l = links_record();
    return l != nullptr && l->relation_table.remove(related, property_node);
}

// Without `check_duplicates` the same dependent can be entered several times;
// remove_relation_entry then takes out one entry for each call.
void Zor_object::add_relation(Zor_object* dependent, zor_boolean check_duplicates)
{
    if (dependent == nullptr)
        return;
    const std::vector<Zor_object*>& relations = get_relations();
    if (check_duplicates && std::find(relations.begin(), relations.end(), dependent) != relations.end())
        return;
    // Goes through links() because `relations` may be the shared empty list, which must not be
    // written to.
    links().relations.push_back(dependent);
    dbm_note_graph_change(this, dependent);
}

zor_boolean Zor_object::remove_relation_entry(Zor_object* dependent)
{
    Zor_object_links* l = links_record();
    if (l == nullptr)
        return false;
    std::vector<Zor_object*>& relations = l->relations;
    // The newest entry first, so that the last added goes first.
    auto it = std::find(relations.rbegin(), relations.rend(), dependent);
    if (it == relations.rend())
        return false;
    // A reverse iterator's base() lies one past its element, so the step forward comes first. For
    // A, B, A and dependent A the search stops at index 2, the base of the next position is index
    // 2 as well, and A, B remain.
    relations.erase(std::next(it).base());
    dbm_note_graph_change(this, dependent);
    return true;
}

void Zor_object::traverse_relations(dbm_object_visit_fn function, void* data)
{
    // A stop left over from an earlier walk would end this one before its first object.
    dbm_cancel_stop_traverse();
    const std::vector<Zor_object*>& relations = get_relations();
    // Walks a copy, newest relation first, so that `function` may add or remove relations of this
    // object without disturbing the loop.
    std::vector<Zor_object*> list(relations.rbegin(), relations.rend());
    for (Zor_object* o : list) {
        if (dbm_traverse_is_stopped())
            return;
        function(o, data);
    }
}

void Zor_object::traverse_relation_table(dbm_object_visit_fn function, void* data)
{
    dbm_cancel_stop_traverse();
    // Copied for the same reason as in traverse_relations. An object linked under several property
    // nodes has several entries and is visited once for each.
    std::vector<Zor_object*> list;
    relation_table().for_each([&](Zor_relation_entry* e) { list.push_back(e->object); });
    for (Zor_object* o : list) {
        if (dbm_traverse_is_stopped())
            return;
        function(o, data);
    }
}

// Each action is entered once, however often it is added; the side record is made only when there
// is something to enter.
void Zor_object::add_is_attrib_of(Zor_action* action)
{
    const std::vector<Zor_action*>& list = get_is_attrib_of();
    if (std::find(list.begin(), list.end(), action) == list.end())
        links().is_attrib_of.push_back(action);
}

void* Zor_object::operator new(std::size_t size)
{
    return dbm_sized_new(size);
}

void Zor_object::operator delete(void* record, std::size_t size) noexcept
{
    // The size alone picks the pool, so it has to be the one operator new was given: 120 gives
    // (120 + 7) / 8 - 1 = 14, the pool of 120-byte records, while 1032 is above the limit of 1024
    // and goes to mem_free.
    dbm_sized_free(record, size);
}

// ---- creation and freeing -------------------------------------------------------

namespace {
// The common end of the creating functions. A node without a factory or a missing basket is
// reported and gives null, so callers have to expect null.
Zor_object* make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                        uint32_t unique_nr, Zor_id* id, bool scratch = false)
{
    Zor_object_node_spec* spec = dbm_object_spec(node);
    if (spec == nullptr || spec->make_inst == nullptr) {
        dbm_severe("Cannot allocate an object with this descriptor!");
        return nullptr;
    }
    if (basket == nullptr) {
        dbm_report(0, dbm_class_error, "An object must have a basket! No child without a mother!");
        return nullptr;
    }
    // A scratch object (a temporary one made without links, and freed while
    // nothing links it) comes and goes without a change of the graph: no
    // walk reaches it before it is linked, and every link made or taken
    // back is a change of its own. What a walk kept from it as its start is
    // forgotten when it goes (dbm_forget_kept_start).
    std::optional<Dbm_scratch_scope> birth;
    // An object with a creator is linked from birth, so its making is a change of the graph even
    // when it is temporary.
    if (scratch && creator == nullptr)
        birth.emplace();
    Zor_object* object = spec->make_inst(basket, creator, unique_nr, id, node);
    // Closed before the class gets its signal: links that a STATE_CHANGE makes are real changes
    // and have to be reported.
    birth.reset();
    if (object != nullptr && dbm_node_has_attribute(node, att_object_state_change))
        object->STATE_CHANGE(default_props_signal);
    // Set after the signal, so STATE_CHANGE does not see the flag yet. dbm_free_object needs it to
    // recognise a scratch object.
    if (object != nullptr && scratch)
        object->set_flag(flag_temporary, true);
    return object;
}
}  // namespace

// Takes the basket as given, with no fallback to the active one as in dbm_create_object: null is
// reported and gives null.
Zor_object* dbm_make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                            uint32_t unique_nr, Zor_id* id)
{
    return make_object(basket, node, creator, unique_nr, id);
}

Zor_object* dbm_create_object(Zor_basket_rec* basket, zor_node_rec* node)
{
    if (basket == nullptr)
        basket = dbm_get_active_basket();
    return make_object(basket, node, nullptr, 0, nullptr);
}

Zor_object* dbm_create_temporary_object(Zor_basket_rec* basket, zor_node_rec* node)
{
    // Has to live across the call: the unique number 0 passed below makes the constructor draw a
    // number, and it should come from the temporary ones.
    const Dbm_temporary_numbers numbers;
    return make_object(basket != nullptr ? basket : dbm_get_active_basket(), node, nullptr, 0, nullptr, true);
}

// Returns the object already in the basket under this number or id record, or makes a new one. The
// number is tried first, and the id record only if that finds nothing.
Zor_object* dbm_prepare_object(Zor_basket_rec* basket, zor_node_rec* node, uint32_t unique_nr,
                               Zor_id* id, zor_boolean retype, zor_boolean temporary)
{
    if (basket == nullptr) {
        dbm_report(0, dbm_class_error, "An object must have a basket! No child without a mother!");
        return nullptr;
    }
    Zor_object* found = nullptr;
    if (unique_nr != 0)
        found = basket->find_object_by_id(unique_nr, false);
    if (found == nullptr && id != nullptr)
        found = basket->find_object_by_id_record(id, false);
    if (found != nullptr) {
        // An existing object takes the new type only if it is of a user type; another keeps its
        // type even when `retype` is set.
        if (retype && found->get_main_type() != node && found->get_flag(flag_user_type))
            found->set_main_type(node);
        // Its values are about to be read again.
        found->forget_value_kind();
        found->note_display_change();
        return found;
    }
    // Matters when `unique_nr` is 0 and the constructor draws a number; a number handed in is used
    // as it is.
    const Dbm_temporary_numbers numbers(temporary);
    return make_object(basket, node, nullptr, unique_nr, id, temporary);
}

// A text for messages: a null object gives "NULL", a named one its name, and a nameless one the
// name of its type.
const char* dbm_object_name(const Zor_object* object)
{
    if (object == nullptr)
        return "NULL";
    if (const char* name = object->get_name())
        return name;
    return dbm_node_name(object->get_main_type());
}

zor_boolean dbm_object_depends_on(Zor_object* candidate, Zor_object* object)
{
    return object != nullptr && candidate != nullptr && object->is_in_family_of(candidate);
}

// Looks at the basket the object lies in directly; a lock on a basket further out does not show
// here.
zor_boolean dbm_object_in_locked_layer(const Zor_object* object)
{
    if (object == nullptr || object->get_basket() == nullptr)
        return false;
    Zor_basket_rec* basket = object->get_basket();
    Zor_object* owner = basket->get_owner();
    return owner != nullptr && owner->get_flag(flag_user_type) && basket->locked;
}

namespace {
// Object properties of dependants that refer to the freed object are
// cleared, so that nothing is left pointing at it.
void unset_holders(Zor_par* first, Zor_object* gone, int depth)
{
    // Stars and sequences hold chains of their own, which are searched one level deeper. The depth
    // limit ends the descent: starting from 0, chains down to depth 32 are searched.
    for (Zor_par* p = first; p != nullptr && depth <= 32; p = p->get_next())
        if (p->kind() == typ_star || p->kind() == typ_seq)
            unset_holders(static_cast<Zor_par*>(p->get_content()), gone, depth + 1);
        else if (p->is_objectpar() && p->get_object() == gone)
            p->unset();
}

void clear_property_reference(Zor_object* dependent, zor_node_rec* node, Zor_object* gone)
{
    // The cast picks the object version of SET_PROPERTY; a bare nullptr would fit the value and
    // node versions equally well.
    dependent->SET_PROPERTY(node, static_cast<Zor_object*>(nullptr));
    // Elements of repetitions in the property list hold it too.
    unset_holders(dependent->get_master_action(), gone, 0);
}

// Keys of the products of an action that name the freed object keep its
// number but no longer point at it.
void clear_key_references(Zor_action* user, Zor_object* gone)
{
    // Parameters can be without an owner, as those of property lists are made with none.
    if (user == nullptr)
        return;
    for (Zor_object* e : user->get_effects())
        if (Zor_id* id = e->get_id())
            for (uint16_t i = 0; i < id->count; ++i)
                if (id->refs()[i].object == gone)
                    id->refs()[i].object = nullptr;
}
}  // namespace

// True when the given creator is the object's only tie. With null, as dbm_free_object asks, the
// object must not even have a creator.
bool dbm_links_none_but(const Zor_object* object, const Zor_action* creator)
{
    return object->get_is_created_by() == creator && object->get_used_by_list().empty() &&
           !object->is_manipulated() && object->get_relations().empty() && object->relation_table().count() == 0 &&
           object->get_is_attrib_of().empty() && object->get_user_rec() == nullptr;
}

// Takes the object out of everything that refers to it, then deletes it; the pointer is dead
// afterwards. With `free_mode` 1 the actions that manipulate it are freed too, otherwise they stay
// and lose their parameter. The order matters: references go while basket, name and links can
// still be read.
void dbm_free_object(Zor_object* object, int free_mode)
{
    if (object == nullptr)
        return;
    // A scratch object goes without a change of the graph (see make_object).
    const bool scratch = object->get_flag(flag_temporary) && dbm_links_none_but(object, nullptr);
    Zor_basket_rec* basket = object->basket_;
    if (dbm_load_object_table != nullptr)
        dbm_load_object_table->forget(object);
    dbm_drop_pending_action(object);
    // Manipulating actions go with it on request; otherwise their victim
    // parameters let go of it.
    while (object->is_manipulated()) {
        // Read afresh from the end on each pass, since freeing the action or unsetting the
        // parameter shrinks the list and ends the loop.
        Zor_object_par* par = object->links_record()->manipulators.back();
        Zor_action* manipulator = par->get_owner();
        // An action whose own result is this object is not freed even in mode 1; its parameter
        // just lets go.
        if (free_mode == 1 && manipulator != nullptr && manipulator->select_result() != object) {
            dbm_free_action(manipulator, false, false);
        } else {
            par->unset();
        }
    }
    while (!object->used_by_.empty()) {
        Zor_object_par* par = object->used_by_.back();
        // The keys come first, while the parameter still leads to the action that uses the object.
        clear_key_references(par->get_owner(), object);
        par->unset();
    }
    if (Zor_action* creator = object->get_is_created_by()) {
        if (creator->select_result() == object)
            creator->set_result(nullptr);
        else
            creator->remove_effect(object);
        // Once the creator is cleared the destructor can no longer name it, so the change is
        // reported here with the old creator.
        object->put_creator(nullptr);
        dbm_note_graph_change(object, creator);
    }
    std::vector<Zor_relation_entry> dependants;
    // The entries are copied because clearing a dependant's property can remove them from this
    // very table.
    object->relation_table().for_each([&](Zor_relation_entry* e) { dependants.push_back(*e); });
    // A dependant that took its relations back (its basket is going, or it
    // is being freed itself: the owner of this object's basket) holds no
    // property any more; an entry left for it is a damaged file's.
    for (const Zor_relation_entry& e : dependants)
        if (!e.object->get_flag(flag_relations_released))
            clear_property_reference(e.object, e.node, object);
    if (!object->get_flag(flag_relations_released))
        object->remove_property_relations();
    // From here on, freeing one of the objects it depended on skips this one in the loop above and
    // does not set a property on it.
    object->set_flag(flag_relations_released, true);
    if (basket != nullptr) {
        // The name lies in a cache reached through the basket, so it goes before the object leaves
        // the basket. No signal is sent to an object that is being taken apart.
        if (object->get_flag(flag_name))
            object->set_name(nullptr, false);
        if (Zor_attribute_manager* attribs = object->attribute_manager())
            attribs->forget(object);
        basket->remove(object);
    }
    // Freed all the same; the trace names what would have been lost.
    if (object->get_master_action() != nullptr)
        dbm_trace("dbm_free_object : properties are still allocated, memory will be lost\n");
    Zor_par::delete_chain(object->get_master_action());
    // The destructor deletes the property chain as well; a pointer left here would free it twice.
    object->set_master_action(nullptr);
    dbm_free_id(object->get_id());
    object->put_id(nullptr);
    dbm_optionals_forget_object(object);
    dbm_hold_forget(object);
    // A batch of redefinitions must not walk from it when it closes; it
    // reads the object's markers, which go next.
    if (Dbm_redefine_batch* batch = Dbm_redefine_batch::open())
        batch->forget(object);
    dbm_marker_forget(object);
    dbm_relink_forget_object(object);
    // The answer was taken at the start, before the links were undone; asked here, an object that
    // had been linked would look like a scratch one.
    if (!scratch) {
        delete object;
        return;
    }
    dbm_forget_kept_start(object);
    // Spans the delete, because the destructor reports a graph change of its own.
    const Dbm_scratch_scope death;
    delete object;
}
