#pragma once

#include <vector>

// The name cache of a model: names of the model's named objects, found by
// name and by object. Both tables hold the same entries (a copy of the name
// and the object); several objects may carry one name; only the name table
// deletes entries.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"


class hashtable_rec;

constexpr int nam_hash_const = 101;

struct Zor_name_entry {
    Zor_dynstring name;
    Zor_object* object;
};

class Zor_name_manage_cache {
public:
    explicit Zor_name_manage_cache(int size = nam_hash_const);
    Zor_name_manage_cache(const Zor_name_manage_cache&) = delete;
    Zor_name_manage_cache& operator=(const Zor_name_manage_cache&) = delete;
    ~Zor_name_manage_cache();

    void store(Zor_object* object, const char* name);
    void remove(Zor_object* object);
    const char* get_name(const Zor_object* object);
    Zor_object* find(const char* name);
    // The first object under the name whose type node is exactly `type`
    // (any type for none).
    Zor_object* find_of_type(zor_node_rec* type, const char* name);
    // The n-th object (from 1) under the name whose type is `type` (any for
    // none).
    Zor_object* find_nth_of_type(zor_node_rec* type, const char* name, int n);
    // Every object under the name of that type (any for none), newest
    // first.
    std::vector<Zor_object*> find_all_of_type(zor_node_rec* type, const char* name);
    void traverse(void (*routine)(Zor_name_entry* entry, void* data), void* data);
    void add(Zor_name_manage_cache* other);
    void copy(Zor_name_manage_cache* other);
    void intersect(Zor_name_manage_cache* other);
    void subtract(Zor_name_manage_cache* other);
    void write_for_debug(const char* title);
    Zor_name_entry* last_found() const { return last_found_; }
    int count() const;

    // By object (entries not owned) and by name text (entries owned).
    hashtable_rec* cache_obj;
    hashtable_rec* cache_nam;

private:
    Zor_name_entry* last_found_ = nullptr;
};

// The name hash: h = h * 101 + c over the bytes taken as signed 8-bit values,
// 32-bit wrap-around; the bucket is h unsigned modulo the bucket count.
uint32_t nam_name_hash(const char* text, uint32_t buckets);
