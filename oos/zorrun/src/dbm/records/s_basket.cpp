#include "dbm/dbm_hooks.h"
#include "dbm/zor_basket.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_basket_slots.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_load_table.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/dbm_services.h"
#include "schema/nam_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <unordered_set>
#include <vector>


namespace {

std::vector<dbm_object_entry_fn>& object_entry_listeners()
{
    static std::vector<dbm_object_entry_fn> listeners;
    return listeners;
}

// A copy is walked: a listener may add or remove listeners.
void tell_object_entry(Zor_basket_rec* basket, Zor_object* object, bool entered)
{
    const std::vector<dbm_object_entry_fn>& all = object_entry_listeners();
    if (all.empty())
        return;
    if (all.size() == 1) {
        all.front()(basket, object, entered);
        return;
    }
    const std::vector<dbm_object_entry_fn> now = all;
    for (dbm_object_entry_fn listener : now)
        listener(basket, object, entered);
}

std::unordered_set<const void*>& live_baskets()
{
    static std::unordered_set<const void*> baskets;
    return baskets;
}

// The basket found alive last: a save asks for the same one for every
// reference it writes.
constinit const void* last_live = nullptr;
}  // namespace

constinit Zor_basket_rec* dbm_root_basket_record = nullptr;
constinit uint64_t dbm_nesting_serial = 0;

namespace {

Zor_basket_rec*& root_basket()
{
    return dbm_root_basket_record;
}

Zor_basket_rec*& active_basket()
{
    static Zor_basket_rec* active = nullptr;
    return active;
}

}  // namespace

Zor_basket_rec::Zor_basket_rec(Zor_object* owner)
    : owner_(owner),
      unique_nr_(dbm_new_unique_number()),
      slot_(dbm_enter_basket_slot(this)),
      display_changes_(dbm_next_display_stamp()),
      other_changes_(display_changes_),
      // A new basket counts as changed since every earlier stamp, so that
      // it never passes for a freed one made at the same address.
      value_changes_(display_changes_)
{
    live_baskets().insert(this);
    dbm_note_nesting_change();
}

namespace {
// Nested baskets deeper than this release their relations when they go.
constexpr int released_depth_bound = 32;

// Takes back the property relations of every object of the basket and of
// the baskets nested in it while all of them are still there. Freeing them
// one by one afterwards then reads no property again: a property that a
// damaged file left unknown to its target would otherwise be read after
// that target went first.
void release_property_relations(Zor_basket_rec* basket, int depth)
{
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (o->get_flag(flag_relations_released))
            continue;
        o->remove_property_relations();
        o->set_flag(flag_relations_released, true);
        if (Zor_basket_rec* inner = o->get_user_rec(); inner != nullptr && depth < released_depth_bound)
            release_property_relations(inner, depth + 1);
    }
}

// Then the entries that a damaged file left naming a dependant whose
// relations were taken back (a property its object does not hold, of an
// object of these baskets or of their owner going with them): they would
// name the dependant after it went.
void forget_released_dependants(Zor_basket_rec* basket, int depth)
{
    std::vector<Zor_relation_entry> stale;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        stale.clear();
        o->relation_table().for_each([&](Zor_relation_entry* e) {
            if (e->object->get_flag(flag_relations_released))
                stale.push_back(*e);
        });
        for (const Zor_relation_entry& e : stale)
            o->relation_table_remove(e.object, e.node);
        if (Zor_basket_rec* inner = o->get_user_rec(); inner != nullptr && depth < released_depth_bound)
            forget_released_dependants(inner, depth + 1);
    }
}
}  // namespace

Zor_basket_rec::~Zor_basket_rec()
{
    dbm_note_nesting_change();
    closing_ = true;
    live_baskets().erase(this);
    if (last_live == this)
        last_live = nullptr;
    if (active_basket() == this)
        active_basket() = nullptr;
    dbm_forget_startup_model(this);
    release_property_relations(this, 0);
    forget_released_dependants(this, 0);
    // Newest first: each element then finds the links it holds at the end of
    // its neighbours' lists, which keeps a large basket's teardown linear.
    while (Zor_action* a = action_order_.last())
        dbm_free_action(a, false, false);
    while (Zor_object* o = object_order_.last())
        dbm_free_object(o, 0);
    attribs_.reset();
    name_cache_.reset();
    // Last: what went above still found its basket.
    dbm_release_basket_slot(slot_);
}

uint32_t dbm_basket_slot(const Zor_basket_rec* basket)
{
    return basket->slot();
}

Zor_basket_rec* Zor_basket_rec::get_model()
{
    // Layers belong to the model (or layer) that holds them; any other user
    // record is a model of its own.
    Zor_basket_rec* b = this;
    while (b->pick_through && b->owner_ != nullptr && b->owner_->get_basket() != nullptr &&
           b->owner_->get_basket() != root_basket())
        b = b->owner_->get_basket();
    return b;
}

// The counts are stamps of one process-wide clock: a model's count never
// comes back, not even in another basket made where a freed one was, and
// a change that concerns every model moves every model's count past what
// any viewport has seen.
uint64_t dbm_next_display_stamp()
{
    static uint64_t clock = 0;
    return ++clock;
}

namespace {
uint64_t display_changes_everywhere = 0;
}  // namespace

void dbm_note_display_change_everywhere()
{
    display_changes_everywhere = dbm_next_display_stamp();
}

uint64_t Zor_basket_rec::display_changes()
{
    Zor_basket_rec* model = get_model();
    model->take_held_note();
    return std::max(model->display_changes_, display_changes_everywhere);
}

void Zor_basket_rec::note_model_change()
{
    note_held_ = false;
    display_changes_ = other_changes_ = value_changes_ = dbm_next_display_stamp();
    state_changes_.clear();
    unlisted_bits_ = 0;
}

void Zor_basket_rec::note_display_change()
{
    if (closing_)
        return;
    Zor_basket_rec* model = get_model();
    if (model->closing_)
        return;
    model->note_model_change();
}

void Zor_basket_rec::note_graphic_state_change(Zor_object* object, uint32_t before, uint32_t after)
{
    // Enough for the highlights of a large selection; more writes than
    // this count as another change, so that a session that keeps changing
    // highlights in a model nothing reads the list of holds no more than
    // about 1.5 MB for it.
    constexpr std::size_t kept_writes = std::size_t{1} << 16;
    if (closing_)
        return;
    Zor_basket_rec* model = get_model();
    if (model->closing_)
        return;
    // A held note is older than this write: the list starts after it.
    model->take_held_note();
    model->display_changes_ = dbm_next_display_stamp();
    if (model->state_changes_.size() >= kept_writes) {
        // The list is summed up in the bits its writes changed, and so is
        // this write; the list starts again after it.
        uint32_t bits = before ^ after;
        for (const Zor_graphic_state_change& c : model->state_changes_)
            bits |= c.before ^ c.after;
        model->unlisted_bits_ |= bits;
        model->unlisted_until_ = model->display_changes_;
        model->state_changes_.clear();
        return;
    }
    model->state_changes_.push_back({model->display_changes_, object, before, after});
}

bool Zor_basket_rec::graphic_state_changes_since(uint64_t since, std::span<const Zor_graphic_state_change>* changes)
{
    uint32_t unlisted = 0;
    return graphic_state_changes_since(since, changes, &unlisted) && unlisted == 0;
}

bool Zor_basket_rec::graphic_state_changes_since(uint64_t since, std::span<const Zor_graphic_state_change>* changes,
                                                 uint32_t* unlisted_bits)
{
    Zor_basket_rec* model = get_model();
    model->take_held_note();
    if (std::max(model->other_changes_, display_changes_everywhere) > since)
        return false;
    *unlisted_bits = model->unlisted_until_ > since ? model->unlisted_bits_ : 0;
    const auto& all = model->state_changes_;
    const auto first = std::upper_bound(all.begin(), all.end(), since,
                                        [](uint64_t s, const Zor_graphic_state_change& c) { return s < c.stamp; });
    *changes = std::span<const Zor_graphic_state_change>(first, all.end());
    return true;
}

bool Zor_basket_rec::only_graphic_states_changed_since(uint64_t since)
{
    Zor_basket_rec* model = get_model();
    model->take_held_note();
    return std::max(model->value_changes_, display_changes_everywhere) <= since;
}

Zor_object* Zor_basket_rec::find_object_by_id(uint32_t unique_nr, zor_boolean full_search)
{
    if (Zor_object* o = objects_.find(unique_nr))
        return o;
    return find_beyond_own_table(unique_nr, full_search);
}

Zor_object* Zor_basket_rec::find_object_in_order(uint32_t unique_nr, uint32_t& place)
{
    Zor_object* o = object_order_.numbers.find_at(unique_nr, place);
    if (o == nullptr)
        o = find_beyond_own_table(unique_nr, true);
    if (o != nullptr && o->get_basket() == this && o->order_place_ != Zor_object::no_order_place)
        place = o->order_place_ + 1;
    return o;
}

Zor_object* Zor_basket_rec::find_beyond_own_table(uint32_t unique_nr, zor_boolean full_search)
{
    if (full_search) {
        if (Zor_object* o = find_in_layers(unique_nr))
            return o;
    }
    return dbm_load_object_table != nullptr ? dbm_load_object_table->find(unique_nr) : nullptr;
}

Zor_object* Zor_basket_rec::find_own_object(uint32_t unique_nr, zor_boolean full_search)
{
    if (Zor_object* o = objects_.find(unique_nr))
        return o;
    return full_search ? find_in_layers(unique_nr) : nullptr;
}

Zor_object* Zor_basket_rec::find_in_layers(uint32_t unique_nr)
{
    for (Zor_object* o = first_object(); o != nullptr; o = next_object(o)) {
        Zor_basket_rec* inner = o->get_user_rec();
        if (inner == nullptr || !inner->pick_through)
            continue;
        if (Zor_object* found = inner->find_own_object(unique_nr, true))
            return found;
    }
    return nullptr;
}

Zor_action* Zor_basket_rec::find_action_by_id(uint32_t unique_nr)
{
    return actions_.find(unique_nr);
}

Zor_object* Zor_basket_rec::find_object_by_id_record(const Zor_id* id, zor_boolean full_search)
{
    if (Zor_object* o = objects_.find(id))
        return o;
    if (!full_search)
        return nullptr;
    for (Zor_object* o = first_object(); o != nullptr; o = next_object(o)) {
        Zor_basket_rec* inner = o->get_user_rec();
        if (inner != nullptr && inner->pick_through)
            if (Zor_object* found = inner->find_object_by_id_record(id, true))
                return found;
    }
    return nullptr;
}

Zor_object* Zor_basket_rec::find_other_object_with_id(const Zor_id* id, const Zor_object* except)
{
    if (id == nullptr)
        return nullptr;
    for (Zor_object* o = objects_.id_buckets[id->hash() % objects_.id_size]; o != nullptr;
         o = o->get_id()->next_object)
        if (o != except && o->get_id()->equals(*id))
            return o;
    return nullptr;
}

Zor_action* Zor_basket_rec::find_action_by_id_record(const Zor_id* id)
{
    return actions_.find(id);
}

Zor_object* Zor_basket_rec::find_object_by_name(const char* name)
{
    return find_object_by_name_of_type(name, nullptr);
}

Zor_object* Zor_basket_rec::find_object_by_name_of_type(const char* name, zor_node_rec* type)
{
    if (name == nullptr)
        return nullptr;
    // Several objects of a model may share a name: the first one in this
    // basket (or in a layer inside it) is the answer. They are taken in
    // one walk: asking for each n-th in turn made a name that thousands
    // of objects share take hours.
    for (Zor_object* o : get_model()->name_cache()->find_all_of_type(type, name))
        if (dbm_basket_contains_object(this, o, true))
            return o;
    return nullptr;
}

Zor_object* Zor_basket_rec::find_counterpart(Zor_basket_rec* source, Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    if (Zor_object* o = find_object_by_id(object->get_unique_nr(), true))
        return o;
    if (object->get_id() != nullptr)
        if (Zor_object* o = find_object_by_id_record(object->get_id(), true))
            return o;
    (void)source;
    return nullptr;
}

Zor_action* Zor_basket_rec::find_counterpart_action(Zor_basket_rec*, Zor_action* action)
{
    if (action == nullptr)
        return nullptr;
    if (Zor_action* a = find_action_by_id(action->get_unique_nr()))
        return a;
    return action->get_id() != nullptr ? find_action_by_id_record(action->get_id()) : nullptr;
}

void Zor_basket_rec::traverse_by_type(zor_node_rec* type, zor_node_list_rec* types,
                                      zor_boolean into_layers, zor_boolean into_user_objects,
                                      zor_boolean include_deleted, zor_boolean include_hidden,
                                      dbm_object_visit_fn function, void* data)
{
    dbm_cancel_stop_traverse();
    // The members as they are now: a visit function may change the basket.
    std::vector<Zor_object*> members;
    members.reserve(objects_.count);
    for (Zor_object* o = first_object(); o != nullptr; o = next_object(o))
        members.push_back(o);
    std::vector<Zor_basket_rec*> nested;
    for (Zor_object* o : members) {
        if (dbm_traverse_is_stopped())
            return;
        Zor_basket_rec* inner = o->get_user_rec();
        if (inner != nullptr && ((inner->pick_through && into_layers) ||
                                 (!inner->pick_through && into_user_objects &&
                                  (this != root_basket() || inner->layer_included))))
            nested.push_back(inner);
        if (!include_deleted && o->deleted_on())
            continue;
        if (!include_hidden && o->get_flag(flag_hidden_effect))
            continue;
        if (type != nullptr && !o->is_of_type(type))
            continue;
        if (types != nullptr && !dbm_node_in_nodelist(o->get_main_type(), types, true))
            continue;
        function(o, data);
    }
    for (Zor_basket_rec* inner : nested) {
        if (dbm_traverse_is_stopped() || !live_baskets().count(inner))
            return;
        inner->traverse_by_type(type, types, into_layers, into_user_objects, include_deleted,
                                include_hidden, function, data);
    }
}

void Zor_basket_rec::traverse_by_type(zor_node_rec* type, dbm_object_visit_fn function, void* data)
{
    traverse_by_type(type, nullptr, false, false, false, false, function, data);
}

void Zor_basket_rec::traverse_actions(dbm_action_visit_fn function, void* data, zor_boolean into_layers)
{
    dbm_cancel_stop_traverse();
    std::vector<Zor_action*> members;
    members.reserve(actions_.count);
    for (Zor_action* a = first_action(); a != nullptr; a = next_action(a))
        members.push_back(a);
    for (Zor_action* a : members) {
        if (dbm_traverse_is_stopped())
            return;
        function(a, data);
    }
    if (!into_layers)
        return;
    for (Zor_object* o = first_object(); o != nullptr && !dbm_traverse_is_stopped(); o = next_object(o))
        if (Zor_basket_rec* inner = o->get_user_rec(); inner != nullptr && inner->pick_through)
            inner->traverse_actions(function, data, true);
}

namespace {
template <class T, class Next>
void analyse(const char* title, uint32_t size, T* const* buckets, uint32_t count, Next next)
{
    uint32_t used = 0, longest = 0, total = 0;
    for (uint32_t b = 0; b < size; ++b) {
        uint32_t length = 0;
        for (T* e = buckets[b]; e != nullptr; e = next(e))
            ++length;
        used += length > 0;
        longest = std::max(longest, length);
        total += length;
    }
    mes_printf("%s: buckets=%u  used=%u  elements=%u  chained=%u  longest chain=%u%s\n", title, size,
                used, count, total, longest, total == count ? "" : "  INCONSISTENT");
}

template <class T>
void analyse_numbers(const char* title, const Dbm_number_index<T>& numbers, uint32_t count)
{
    uint32_t used = 0, total = 0, longest = 0;
    numbers.analyse(used, total, longest);
    mes_printf("%s: buckets=%u  used=%u  elements=%u  chained=%u  longest chain=%u%s\n", title,
                numbers.buckets(), used, count, total, longest, total == count ? "" : "  INCONSISTENT");
}
}  // namespace

void Zor_basket_rec::analyse_table_by_nr()
{
    analyse_numbers("objects by unique_nr", objects_.numbers, objects_.count);
    analyse_numbers("actions by unique_nr", actions_.numbers, actions_.count);
}

void Zor_basket_rec::analyse_table_by_id()
{
    analyse("objects by id", objects_.id_size, objects_.id_buckets, objects_.id_count,
            [](Zor_object* o) { return o->get_id()->next_object; });
    analyse("actions by id", actions_.id_size, actions_.id_buckets, actions_.id_count,
            [](Zor_action* a) { return a->get_id()->next_action; });
}

void Zor_basket_rec::presize(uint32_t object_count, uint32_t action_count)
{
    objects_.resize(object_count, 0);
    actions_.resize(action_count, 0);
    // A file's objects come in one run: their array is made once, of its
    // exact size, when it is first asked for, not grown (and doubled past
    // a guessed size) while the basket fills.
}

void Zor_basket_rec::reserve_order(uint32_t object_count, uint32_t action_count)
{
    object_order_.reserve(object_count);
    action_order_.reserve(action_count);
}

template <class T>
Dbm_entry_order<T>::~Dbm_entry_order()
{
    std::free(slots);
}

template <class T>
void Dbm_entry_order<T>::reallocate(uint32_t new_capacity)
{
    if (new_capacity == 0) {
        std::free(slots);
        slots = nullptr;
        capacity = 0;
        return;
    }
    void* grown = std::realloc(slots, std::size_t{new_capacity} * sizeof(T*));
    if (grown == nullptr)
        throw std::bad_alloc();
    slots = static_cast<T**>(grown);
    capacity = new_capacity;
}

template <class T>
void Dbm_entry_order<T>::reserve(uint32_t more)
{
    const uint64_t wanted = uint64_t{size} + more;
    if (wanted > capacity)
        reallocate(static_cast<uint32_t>(std::min<uint64_t>(wanted, T::no_order_place)));
}

template <class T>
T* Dbm_entry_order<T>::next(const T* element) const
{
    const uint32_t place = element->order_place_;
    if (place >= size || slots[place] != element)
        return nullptr;
    // The last place holds an element, so the search ends there at most.
    for (uint32_t p = place + 1; p < size; ++p)
        if (slots[p] != nullptr)
            return slots[p];
    return nullptr;
}

template <class T>
void Dbm_entry_order<T>::append(T* element)
{
    if (size == capacity) {
        if (capacity == T::no_order_place)
            throw std::length_error("order of entry full");
        reallocate(static_cast<uint32_t>(
            std::min<uint64_t>(std::max<uint64_t>(16, uint64_t{capacity} * 2), T::no_order_place)));
    }
    element->order_place_ = size;
    slots[size++] = element;
}

template <class T>
bool Dbm_entry_order<T>::remove(T* element)
{
    const uint32_t place = element->order_place_;
    if (place >= size || slots[place] != element)
        return false;
    element->order_place_ = T::no_order_place;
    slots[place] = nullptr;
    ++holes;
    while (size != 0 && slots[size - 1] == nullptr) {
        --size;
        --holes;
    }
    if (size == 0) {
        head = 0;
        holes = 0;
        reallocate(0);
        return true;
    }
    while (slots[head] == nullptr)
        ++head;
    // Walks pass over holes: no more of them than elements, so that a walk
    // of the order costs at most twice the elements.
    if (holes > 32 && holes > size - holes)
        close_up();
    return true;
}

template <class T>
void Dbm_entry_order<T>::close_up()
{
    uint32_t to = 0;
    for (uint32_t p = 0; p < size; ++p) {
        T* e = slots[p];
        if (e == nullptr)
            continue;
        e->order_place_ = to;
        slots[to++] = e;
    }
    size = to;
    head = 0;
    holes = 0;
    if (capacity > 2 * uint64_t{size} + 16)
        reallocate(size + 16);
    numbers.rebuild();
}

template <class T>
std::span<T* const> Dbm_entry_order<T>::elements()
{
    if (holes != 0)
        close_up();
    return {slots, size};
}

template struct Dbm_entry_order<Zor_object>;
template struct Dbm_entry_order<Zor_action>;

void Zor_basket_rec::append(Zor_object* object)
{
    if (object == nullptr || object->get_flag(flag_in_basket))
        return;
    object->basket_ = this;
    // Into the order first: the table finds the object by its place.
    object_order_.append(object);
    objects_.insert(object);
    if (object->get_user_rec() != nullptr) {
        ++nested_baskets_;
        nested_.push_back(object);
    }
    note_display_change();
    tell_object_entry(this, object, true);
}

void Zor_basket_rec::remove(Zor_object* object)
{
    if (object == nullptr || !object->get_flag(flag_in_basket))
        return;
    objects_.remove(object);
    object_order_.remove(object);
    if (object->get_user_rec() != nullptr) {
        --nested_baskets_;
        forget_nested(object);
    }
    note_display_change();
    tell_object_entry(this, object, false);
}

void Zor_basket_rec::append(Zor_action* action)
{
    if (action == nullptr || action->get_flag(flag_in_basket))
        return;
    action->basket_ = this;
    // Into the order first (the table finds the action by its place), out
    // of it again when the table refused a second action of its number.
    action_order_.append(action);
    actions_.insert(action);
    if (!action->get_flag(flag_in_basket))
        action_order_.remove(action);
}

void Zor_basket_rec::remove(Zor_action* action)
{
    if (action == nullptr || !action->get_flag(flag_in_basket))
        return;
    actions_.remove(action);
    action_order_.remove(action);
}

Zor_object* Zor_basket_rec::next_object(const Zor_object* object)
{
    const Zor_basket_rec* basket = object->basket_;
    return basket != nullptr ? basket->object_order_.next(object) : nullptr;
}

void Zor_basket_rec::forget_nested(Zor_object* object)
{
    // From the end: what goes is often what came last.
    auto it = std::find(nested_.rbegin(), nested_.rend(), object);
    if (it != nested_.rend())
        nested_.erase(std::next(it).base());
}

void Zor_basket_rec::note_nested(Zor_object* object, bool holds)
{
    if (!holds) {
        forget_nested(object);
        return;
    }
    if (object == object_order_.last())
        nested_.push_back(object);
    else
        nested_kept_ = false;
}

std::span<Zor_object* const> Zor_basket_rec::nested_in_order()
{
    if (!nested_kept_) {
        nested_.clear();
        for (Zor_object* o : object_order_.elements())
            if (o->get_user_rec() != nullptr)
                nested_.push_back(o);
        nested_kept_ = true;
    }
    return nested_;
}

std::span<Zor_object* const> Zor_basket_rec::objects_in_order()
{
    return object_order_.elements();
}

Zor_action* Zor_basket_rec::next_action(const Zor_action* action)
{
    const Zor_basket_rec* basket = action->basket_;
    return basket != nullptr ? basket->action_order_.next(action) : nullptr;
}

Zor_name_manage_cache* Zor_basket_rec::name_cache()
{
    Zor_basket_rec* model = get_model();
    if (model != this)
        return model->name_cache();
    if (!name_cache_)
        name_cache_ = std::make_unique<Zor_name_manage_cache>(nam_hash_const);
    return name_cache_.get();
}

bool Zor_basket_rec::holds_user_attributes()
{
    Zor_basket_rec* model = get_model();
    if (model != this)
        return model->holds_user_attributes();
    return attribs_ != nullptr && !attribs_->empty();
}

Zor_attribute_manager* Zor_basket_rec::attribute_manager()
{
    Zor_basket_rec* model = get_model();
    if (model != this)
        return model->attribute_manager();
    if (!attribs_)
        attribs_ = std::make_unique<Zor_attribute_manager>();
    return attribs_.get();
}

zor_boolean dbm_visible_in_viewport(const Zor_basket_rec* basket, int viewport_nr)
{
    return basket != nullptr && viewport_nr >= 0 && viewport_nr < 22 &&
           (basket->viewport_mask >> (10 + viewport_nr)) & 1u;
}

Zor_basket_rec* dbm_global_basket()
{
    Zor_basket_rec*& root = root_basket();
    if (root == nullptr)
        root = new Zor_basket_rec(nullptr);
    return root;
}

Zor_basket_rec* dbm_get_active_basket()
{
    return active_basket();
}

Zor_basket_rec* dbm_set_active_basket(Zor_basket_rec* basket)
{
    Zor_basket_rec* previous = active_basket();
    dbm_display().active_basket_changing(basket, true);
    active_basket() = basket;
    dbm_display().active_basket_changing(basket, false);
    // The applications hear of every switch (the structure view shows the
    // active layer's frame).
    if (basket != previous) {
        Zor_applic_array& applications = glob_applic_array();
        for (int i = 0; i < applications.count(); ++i)
            if (Zor_application* application = applications[i])
                application->CHANGE_BASKET(basket);
    }
    return previous;
}

namespace {
Zor_basket_rec* top_model(Zor_basket_rec* basket)
{
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    while (model != nullptr && model->get_owner() != nullptr) {
        Zor_basket_rec* holder = model->get_owner()->get_basket();
        if (holder == nullptr || holder == root_basket())
            break;
        model = holder->get_model();
    }
    return model;
}
}  // namespace

zor_boolean dbm_same_top_model(Zor_basket_rec* a, Zor_basket_rec* b)
{
    return a != nullptr && b != nullptr && top_model(a) == top_model(b);
}

Zor_basket_rec* dbm_basket_of_user(const Zor_object* object)
{
    return object != nullptr && object->get_flag(flag_user_type) ? object->get_user_rec() : nullptr;
}

bool dbm_basket_holds_user_baskets(const Zor_basket_rec* basket)
{
    for (const void* live : live_baskets()) {
        const auto* held = static_cast<const Zor_basket_rec*>(live);
        const Zor_object* owner = held->get_owner();
        if (owner != nullptr && owner->get_basket() == basket && !held->pick_through)
            return true;
    }
    return false;
}

void dbm_add_object_entry_listener(dbm_object_entry_fn listener)
{
    std::vector<dbm_object_entry_fn>& all = object_entry_listeners();
    if (listener != nullptr && std::find(all.begin(), all.end(), listener) == all.end())
        all.push_back(listener);
}

void dbm_remove_object_entry_listener(dbm_object_entry_fn listener)
{
    std::vector<dbm_object_entry_fn>& all = object_entry_listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

Zor_object* dbm_get_top_model_object(Zor_basket_rec* basket)
{
    Zor_basket_rec* model = top_model(basket);
    return model != nullptr ? model->get_owner() : nullptr;
}

zor_boolean dbm_basket_contains_object(Zor_basket_rec* basket, const Zor_object* object, zor_boolean nested)
{
    if (basket == nullptr || object == nullptr)
        return false;
    for (Zor_basket_rec* b = object->get_basket(); b != nullptr;) {
        if (b == basket)
            return true;
        if (!nested || b == root_basket() || b->get_owner() == nullptr)
            return false;
        b = b->get_owner()->get_basket();
    }
    return false;
}

zor_boolean dbm_number_held(uint32_t number)
{
    for (const void* live : live_baskets()) {
        auto* basket = static_cast<Zor_basket_rec*>(const_cast<void*>(live));
        if (basket->find_object_by_id(number, false) != nullptr || basket->find_action_by_id(number) != nullptr)
            return true;
    }
    return false;
}

zor_boolean dbm_reference_is_dangling(const void* basket)
{
    if (basket != nullptr && basket == last_live)
        return false;
    if (basket == nullptr || live_baskets().count(basket) == 0)
        return true;
    last_live = basket;
    return false;
}

namespace {
// The long form also lists the model's objects.
void print_model(Zor_object* model, void* details)
{
    Zor_basket_rec* record = model->get_user_rec();
    mes_printf(" model %s: objects=%u  actions=%u\n", dbm_object_name(model),
                record != nullptr ? record->object_count() : 0u,
                record != nullptr ? record->action_count() : 0u);
    if (record == nullptr)
        return;
    record->analyse_table_by_nr();
    record->analyse_table_by_id();
    if (details == nullptr)
        return;
    record->traverse_by_type(nullptr, nullptr, true, true, true, true, [](Zor_object* o, void*) {
        mes_printf("   %s %u%s\n", dbm_object_name(o), o->get_unique_nr(), o->deleted_on() ? " deleted" : "");
    }, nullptr);
}
}  // namespace

void dbm_print_model_analysis(zor_boolean details)
{
    mes_printf(" analyse glob_top \n");
    mes_printf(" ---------------- \n");
    dbm_global_basket()->traverse_by_type(nullptr, nullptr, false, false, true, true, print_model,
                                          details ? &details : nullptr);
    mes_printf(" ---------------- \n");
}

void dbm_analyse_models()
{
    dbm_print_model_analysis(false);
}

void dbm_reset_global_basket()
{
    Zor_basket_rec*& root = root_basket();
    delete root;
    root = nullptr;
    active_basket() = nullptr;
}
