/*
 * Keeps ordered groups of object pointers, each with an index that counts how often a pointer is
 * held. The vector gives the order for first, last and stepping; the index answers whether an
 * object is present and turns duplicates away, so a change to one must be matched in the other.
 * Single changes adjust both, while intersect and subtract filter the vector and then rebuild the
 * index from it. The objects are only pointed to: nothing here deletes one.
 */
#include "dbm/zor_group.h"

#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <algorithm>

// Copies the list and its index, not the objects: both groups then point at the same ones.
Zor_group_rec::Zor_group_rec(const Zor_group_rec& other) : objects_(other.objects_), index_(other.index_) {}

Zor_group_rec& Zor_group_rec::operator=(const Zor_group_rec& other)
{
    objects_ = other.objects_;
    index_ = other.index_;
    return *this;
}

Zor_group_rec::~Zor_group_rec() = default;

void Zor_group_rec::index_add(Zor_object* object)
{
    index_.add(object);
}

void Zor_group_rec::index_remove(Zor_object* object)
{
    // Takes away one count only, so an object stored twice is still present after one removal.
    index_.remove_one(object);
}

void Zor_group_rec::rebuild_index()
{
    index_.clear();
    for (Zor_object* o : objects_)
        index_add(o);
}

void Zor_group_rec::store_object(Zor_object* object, zor_boolean check)
{
    if (object == nullptr) {
        dbm_severe("Storing a null object in a group is not allowed!");
        return;
    }
    if (check) {
        // With check, an object already in the index is refused before the vector is touched:
        // storing A twice gives [A]. Without it the result is [A, A], with A counted twice.
        if (!index_.insert(object))
            return;
    } else {
        index_add(object);
    }
    objects_.push_back(object);
}

void Zor_group_rec::store_group(const Zor_group_rec* other)
{
    if (other == nullptr || other == this)
        return;
    for (Zor_object* o : other->objects_)
        store_object(o, true);
}

zor_boolean Zor_group_rec::remove_object(Zor_object* object)
{
    // Removes the first occurrence only, which matches the single count taken from the index.
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end())
        return false;
    objects_.erase(it);
    index_remove(object);
    return true;
}

void Zor_group_rec::clear()
{
    objects_.clear();
    index_.clear();
}

void Zor_group_rec::assign(const Zor_group_rec* other)
{
    if (other == nullptr) {
        clear();
        return;
    }
    if (other != this)
        *this = *other;
}

Zor_object* Zor_group_rec::first() const
{
    return objects_.empty() ? nullptr : objects_.front();
}

Zor_object* Zor_group_rec::last() const
{
    return objects_.empty() ? nullptr : objects_.back();
}

Zor_object* Zor_group_rec::get_next_object(Zor_object* previous) const
{
    if (previous == nullptr)
        return first();
    auto it = std::find(objects_.begin(), objects_.end(), previous);
    // An object that is not in the group ends the stepping just as the last one does.
    if (it == objects_.end() || ++it == objects_.end())
        return nullptr;
    return *it;
}

Zor_object* Zor_group_rec::get_previous_object(Zor_object* next) const
{
    if (next == nullptr)
        return last();
    auto it = std::find(objects_.begin(), objects_.end(), next);
    if (it == objects_.end() || it == objects_.begin())
        return nullptr;
    return *(it - 1);
}

zor_boolean Zor_group_rec::is_object_present(Zor_object* object) const
{
    return index_.contains(object);
}

void Zor_group_rec::intersect(const Zor_group_rec* other)
{
    if (other == nullptr || other->is_empty()) {
        clear();
        return;
    }
    // The index stays untouched until the filter is done, so a group intersected with itself still
    // answers correctly.
    std::erase_if(objects_, [other](Zor_object* o) { return !other->is_object_present(o); });
    rebuild_index();
}

void Zor_group_rec::subtract(const Zor_group_rec* other)
{
    if (other == nullptr)
        return;
    if (other == this) {
        clear();
        return;
    }
    std::erase_if(objects_, [other](Zor_object* o) { return other->is_object_present(o); });
    rebuild_index();
}

void Zor_group_rec::make_consistent()
{
    // The first occurrence wins and nulls are dropped: [A, null, B, A] becomes [A, B], and the
    // counts are built anew along with it.
    std::vector<Zor_object*> kept;
    Zor_ptr_counts seen;
    for (Zor_object* o : objects_) {
        if (o != nullptr && seen.add(o))
            kept.push_back(o);
    }
    objects_.swap(kept);
    index_.swap(seen);
}

void Zor_group_rec::traverse_object_slots(void (*function)(Zor_object** slot, void* data), void* data)
{
    if (objects_.empty())
        return;
    // The function gets the address of each slot and may replace or null the pointer, which leaves
    // the index stale until make_consistent runs. It must not add or remove members, as the loop
    // runs over the live vector.
    for (Zor_object*& slot : objects_)
        function(&slot, data);
    make_consistent();
}

void Zor_group_rec::traverse_by_type(zor_node_rec* type, zor_node_list_rec* types,
                                     zor_boolean include_deleted, zor_boolean include_hidden,
                                     dbm_object_visit_fn function, void* data) const
{
    // Clears a stop request left by an earlier traversal, which would otherwise end this one
    // before its first object.
    dbm_cancel_stop_traverse();
    // A copy: the visit function may change the group.
    std::vector<Zor_object*> members = objects_;
    for (Zor_object* o : members) {
        if (dbm_traverse_is_stopped())
            return;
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
}

void Zor_group_rec::traverse_by_type(zor_node_rec* type, dbm_object_visit_fn function, void* data) const
{
    traverse_by_type(type, nullptr, false, false, function, data);
}

void dbm_group_collector(Zor_object* object, void* group)
{
    static_cast<Zor_group_rec*>(group)->store_object(object, true);
}

void dbm_collect_objects_of_type(Zor_group_rec* group, Zor_basket_rec* basket, zor_node_rec* type)
{
    if (group == nullptr)
        return;
    // Cleared before the basket is tested, so a null basket gives an empty group, not the old
    // members.
    group->clear();
    if (basket != nullptr)
        basket->traverse_by_type(type, dbm_group_collector, group);
}
