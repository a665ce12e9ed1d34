#pragma once

// The relation table of an object: the objects whose properties refer to it,
// each with the property node of the relation. A chained hash table that
// starts with one inline bucket, so the many objects without relations cost
// no bucket array; it grows (doubling) as entries come.

#include "dbm/dbm_defs.h"

#include <cstddef>

struct Zor_relation_entry {
    Zor_object* object;
    zor_node_rec* node;
    Zor_relation_entry* next;

    // Sized records of the object system's pools: 24 bytes, where a heap
    // block of its own took 32 (an object referred to by a million others
    // keeps a million entries).
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

class Zor_relation_table {
public:
    Zor_relation_table() = default;
    Zor_relation_table(const Zor_relation_table&) = delete;
    Zor_relation_table& operator=(const Zor_relation_table&) = delete;
    ~Zor_relation_table();

    void init();
    // Puts a new entry at the head of its bucket and returns it.
    Zor_relation_entry* store(Zor_object* object, zor_node_rec* node);
    // Removes one entry of the pair; false when there is none.
    bool remove(Zor_object* object, zor_node_rec* node);
    // Removes every entry of the object, whatever the node; the count removed.
    int remove_object(Zor_object* object);
    Zor_relation_entry* find(Zor_object* object, zor_node_rec* node) const;
    void free_buckets();

    uint32_t size() const { return size_; }
    uint32_t count() const { return count_; }
    Zor_relation_entry* bucket(uint32_t index) const { return buckets_[index]; }

    // Calls the function for every entry, bucket by bucket.
    template <class F>
    void for_each(F&& function) const
    {
        for (uint32_t b = 0; b < size_; ++b)
            for (Zor_relation_entry* e = buckets_[b]; e != nullptr; e = e->next)
                function(e);
    }

private:
    uint32_t bucket_of(const Zor_object* object, const zor_node_rec* node) const;
    void grow(uint32_t new_size);

    uint32_t size_ = 1;
    Zor_relation_entry* inline_bucket_ = nullptr;
    Zor_relation_entry** buckets_ = &inline_bucket_;
    uint32_t count_ = 0;
};
