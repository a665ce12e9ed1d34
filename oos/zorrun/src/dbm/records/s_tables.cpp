// The object and action tables of a basket: by unique number through the
// order's index of places, and by id record through a chained hash table
// whose links live in the id records (id chain).

#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <vector>

zor_boolean dbm_table_debug_check = false;

namespace {
uint64_t id_entries = 1;
}  // namespace

uint64_t dbm_id_table_entries()
{
    return id_entries;
}

// Elements get their links through these accessors so that both tables
// share one implementation.
struct Dbm_table_access {
    struct Objects {
        using Element = Zor_object;
        static Zor_object*& id_next(Zor_object* o) { return o->get_id()->next_object; }
        static Zor_id* id(const Zor_object* o) { return o->get_id(); }
    };
    struct Actions {
        using Element = Zor_action;
        static Zor_action*& id_next(Zor_action* a) { return a->get_id()->next_action; }
        static Zor_id* id(const Zor_action* a) { return a->get_id(); }
    };
};

namespace {

using Object_links = Dbm_table_access::Objects;
using Action_links = Dbm_table_access::Actions;

template <class L>
typename L::Element*& id_next(typename L::Element* element)
{
    return L::id_next(element);
}

template <class L, class T>
typename L::Element* find_id(const T& table, const Zor_id* id)
{
    for (auto* e = table.id_buckets[id->hash() % table.id_size]; e != nullptr; e = id_next<L>(e))
        if (L::id(e)->equals(*id))
            return e;
    return nullptr;
}

template <class L, class T>
void link_id(T& table, typename L::Element* e)
{
    ++id_entries;
    auto*& head = table.id_buckets[L::id(e)->hash() % table.id_size];
    id_next<L>(e) = head;
    head = e;
}

template <class L, class T>
bool unlink_id(T& table, typename L::Element* e)
{
    for (auto** link = &table.id_buckets[L::id(e)->hash() % table.id_size]; *link != nullptr;
         link = &id_next<L>(*link)) {
        if (*link == e) {
            *link = id_next<L>(e);
            id_next<L>(e) = nullptr;
            return true;
        }
    }
    return false;
}

// Grows the id chains only (the numbers grow in their index); every
// element with an id is entered again.
template <class L, class T>
void resize_ids(T& table, uint32_t id_size)
{
    using E = typename L::Element;
    if (id_size <= table.id_size)
        return;
    std::vector<E*> chain;  // one old chain at a time, reused
    E** fresh = new E*[id_size]();
    E** old = table.id_buckets;
    uint32_t old_size = table.id_size;
    table.id_buckets = fresh;
    table.id_size = id_size;
    for (uint32_t b = 0; b < old_size; ++b) {
        // Entered again from the tail of each old chain, so that elements
        // of one id keep their order (newest first).
        chain.clear();
        for (E* e = old[b]; e != nullptr; e = id_next<L>(e))
            chain.push_back(e);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            link_id<L>(table, *it);
    }
    if (old_size > 1)
        delete[] old;
    else
        table.inline_id = nullptr;
}

// Keeps id chains short as a basket fills: they grow fourfold when they
// hold twice as many elements as buckets.
template <class L, class T>
void grow_if_full(T& table)
{
    if (table.id_count > 2 * table.id_size)
        resize_ids<L>(table, table.id_size * 4);
}

template <class T>
void free_buckets(T& table)
{
    if (table.id_size > 1)
        delete[] table.id_buckets;
}

}  // namespace

// ---------------------------------------------------------------------------

Dbm_object_table::~Dbm_object_table()
{
    ++answer_changes;
    free_buckets(*this);
}

void Dbm_object_table::insert_by_number(Zor_object* object)
{
    if (numbers.find(object->get_unique_nr()) != nullptr) {
        ++answer_changes;
        if (dbm_table_debug_check)
            mes_printf("Trying to insert an already existing object (by unique_nr) in the hashtable !");
    }
    numbers.insert(object);
}

void Dbm_object_table::insert_by_id(Zor_object* object)
{
    if (dbm_table_debug_check && find_id<Object_links>(*this, object->get_id()) != nullptr)
        mes_printf("Trying to insert an already existing object (by id) in the hashtable !");
    link_id<Object_links>(*this, object);
}

void Dbm_object_table::insert(Zor_object* object)
{
    grow_if_full<Object_links>(*this);
    ++count;
    insert_by_number(object);
    if (object->get_id() != nullptr) {
        ++id_count;
        insert_by_id(object);
    }
    object->set_flag(flag_in_basket, true);
}

zor_boolean Dbm_object_table::remove(Zor_object* object)
{
    if (!numbers.remove(object))
        return false;
    ++answer_changes;
    --count;
    if (object->get_id() != nullptr && unlink_id<Object_links>(*this, object))
        --id_count;
    object->set_flag(flag_in_basket, false);
    return true;
}

Zor_object* Dbm_object_table::find(uint32_t unique_nr) const
{
    return numbers.find(unique_nr);
}

Zor_object* Dbm_object_table::find(const Zor_id* id) const
{
    return id != nullptr ? find_id<Object_links>(*this, id) : nullptr;
}

void Dbm_object_table::resize(uint32_t new_number_size, uint32_t new_id_size)
{
    numbers.reserve(new_number_size);
    resize_ids<Object_links>(*this, new_id_size);
}

// ---------------------------------------------------------------------------

Dbm_action_table::~Dbm_action_table()
{
    free_buckets(*this);
}

void Dbm_action_table::insert_by_number(Zor_action* action)
{
    if (dbm_table_debug_check && numbers.find(action->get_unique_nr()) != nullptr) {
        // A second action under one number would make the model ambiguous.
        dbm_severe("Trying to insert an already existing action (by unique_nr) in the hashtable !");
        return;
    }
    numbers.insert(action);
}

void Dbm_action_table::insert_by_id(Zor_action* action)
{
    if (dbm_table_debug_check && find_id<Action_links>(*this, action->get_id()) != nullptr) {
        dbm_severe("Trying to insert an already existing action (by id) in the hashtable !");
        return;
    }
    link_id<Action_links>(*this, action);
}

void Dbm_action_table::insert(Zor_action* action)
{
    if (dbm_table_debug_check) {
        // A second action under one number or id would make the model
        // ambiguous: refused.
        if (numbers.find(action->get_unique_nr()) != nullptr) {
            dbm_severe("Trying to insert an already existing action (by unique_nr) in the hashtable !");
            return;
        }
        if (action->get_id() != nullptr && find_id<Action_links>(*this, action->get_id()) != nullptr) {
            dbm_severe("Trying to insert an already existing action (by id) in the hashtable !");
            return;
        }
    }
    grow_if_full<Action_links>(*this);
    ++count;
    numbers.insert(action);
    if (action->get_id() != nullptr) {
        ++id_count;
        link_id<Action_links>(*this, action);
    }
    action->set_flag(flag_in_basket, true);
}

zor_boolean Dbm_action_table::remove(Zor_action* action)
{
    if (!numbers.remove(action))
        return false;
    --count;
    if (action->get_id() != nullptr && unlink_id<Action_links>(*this, action))
        --id_count;
    action->set_flag(flag_in_basket, false);
    return true;
}

Zor_action* Dbm_action_table::find(uint32_t unique_nr) const
{
    return numbers.find(unique_nr);
}

Zor_action* Dbm_action_table::find(const Zor_id* id) const
{
    return id != nullptr ? find_id<Action_links>(*this, id) : nullptr;
}

void Dbm_action_table::resize(uint32_t new_number_size, uint32_t new_id_size)
{
    numbers.reserve(new_number_size);
    resize_ids<Action_links>(*this, new_id_size);
}
