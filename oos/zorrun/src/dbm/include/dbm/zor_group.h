#pragma once

// An ordered group of model objects with an index by object, so that
// membership tests are cheap. The group refers to its objects; it owns
// none of them.

#include "dbm/dbm_defs.h"
#include "runtime/ptr_counts.h"

#include <vector>

struct zor_node_list_rec;

class Zor_group_rec {
public:
    Zor_group_rec() = default;
    Zor_group_rec(const Zor_group_rec& other);
    Zor_group_rec& operator=(const Zor_group_rec& other);
    virtual ~Zor_group_rec();

    zor_node_rec* get_node() const { return nullptr; }

    // Appends an object; none is refused ("Storing a null object in a group
    // is not allowed!"), and with `check` an object already present.
    void store_object(Zor_object* object, zor_boolean check = true);
    void store_group(const Zor_group_rec* other);
    zor_boolean remove_object(Zor_object* object);
    void clear();
    void assign(const Zor_group_rec* other);

    Zor_object* first() const;
    Zor_object* last() const;
    // The object after the given one (the first for none); none after the last.
    Zor_object* get_next_object(Zor_object* previous) const;
    // The object before the given one (the last for none); none before the first.
    Zor_object* get_previous_object(Zor_object* next) const;
    int count() const { return int(objects_.size()); }
    zor_boolean is_empty() const { return objects_.empty(); }
    zor_boolean has_one_object() const { return objects_.size() == 1; }
    zor_boolean is_object_present(Zor_object* object) const;
    Zor_object* at(int index) const { return objects_[std::size_t(index)]; }

    void intersect(const Zor_group_rec* other);
    void subtract(const Zor_group_rec* other);
    // Keeps the first occurrence of every object, in order.
    void make_consistent();
    // Calls the function with the place of every element's object pointer,
    // then makes the group consistent.
    void traverse_object_slots(void (*function)(Zor_object** slot, void* data), void* data);

    // Calls the function for the members of the type (any type for none,
    // the types of the list when given), skipping deleted objects and hidden
    // effects unless asked; stoppable.
    void traverse_by_type(zor_node_rec* type, zor_node_list_rec* types,
                          zor_boolean include_deleted, zor_boolean include_hidden,
                          dbm_object_visit_fn function, void* data) const;
    void traverse_by_type(zor_node_rec* type, dbm_object_visit_fn function, void* data) const;

    // Ordered traversal and sorting (direction: dbm_order_family or
    // dbm_order_ancestors), collections; see s_traverse_group.cpp.
    void traverse_ordered(zor_node_rec* type, int direction, dbm_object_visit_fn function,
                          void* data);
    void sort_ordered(zor_node_rec* type, int direction);
    void collect_family(Zor_object* object);
    void collect_property_objects(Zor_object* object);
    void collect_ancestors(const Zor_group_rec* other);
    void collect_ancestors_of_object(Zor_object* object);

private:
    void index_add(Zor_object* object);
    void index_remove(Zor_object* object);
    void rebuild_index();

    std::vector<Zor_object*> objects_;
    Zor_ptr_counts index_;  // object -> number of occurrences
};

constexpr int dbm_order_family = 0;
constexpr int dbm_order_ancestors = 1;

// Empties the group and fills it with the basket's objects of the type.
void dbm_collect_objects_of_type(Zor_group_rec* group, Zor_basket_rec* basket, zor_node_rec* type);
// Traversal callback that stores every visited object into the group given
// as data.
void dbm_group_collector(Zor_object* object, void* group);
