#pragma once

// The relation table of an object: the objects whose properties refer to it,
// each with the property node of the relation. The entries lie in one array
// in the order they came, with no block of their own; up to eight are
// searched in turn, more through hash chains of array indexes beside them.
// Buckets are picked by the referring object's address, so that the entries
// a load makes one after the other are looked at one after the other. The
// many objects without relations cost no array at all.

#include "dbm/dbm_defs.h"

#include <cstddef>

struct Zor_relation_entry {
    Zor_object* object;
    zor_node_rec* node;
};

class Zor_relation_table {
public:
    Zor_relation_table() = default;
    Zor_relation_table(const Zor_relation_table&) = delete;
    Zor_relation_table& operator=(const Zor_relation_table&) = delete;
    ~Zor_relation_table();

    // Empties the table without giving its array back (for a fresh record).
    void init();
    // Adds an entry (a pair already there is added again) and returns it;
    // the pointer holds until the next store.
    Zor_relation_entry* store(Zor_object* object, zor_node_rec* node);
    // Adds the pair unless it is there, with one search for both; true when
    // it was added.
    bool store_once(Zor_object* object, zor_node_rec* node);
    // Removes one entry of the pair; false when there is none.
    bool remove(Zor_object* object, zor_node_rec* node);
    // Removes every entry of the object, whatever the node; the count removed.
    int remove_object(Zor_object* object);
    Zor_relation_entry* find(Zor_object* object, zor_node_rec* node) const;
    // Drops every entry and gives the array back.
    void free_buckets();

    uint32_t size() const { return capacity_; }
    uint32_t count() const { return count_; }

    // Calls the function for every entry, newest first. The function may
    // remove entries (one removed before it is reached is not called); it
    // must not store any.
    template <class F>
    void for_each(F&& function) const
    {
        for (uint32_t i = used_; i-- > 0;)
            if (entries_[i].object != nullptr)
                function(&entries_[i]);
    }

private:
    static constexpr uint32_t small_capacity = 8;
    static constexpr uint32_t no_entry = ~0u;

    bool hashed() const { return capacity_ > small_capacity; }
    // Hashed: the next entry of each entry's chain, each entry's key (so
    // that neither a search nor a rebuild looks at the referring objects),
    // then the bucket heads.
    uint32_t* next_of() const { return reinterpret_cast<uint32_t*>(entries_ + capacity_); }
    uint32_t* keys() const { return next_of() + capacity_; }
    uint32_t* heads() const { return keys() + capacity_; }
    uint32_t buckets() const { return capacity_ - 1; }
    static uint32_t key_of(const Zor_object* object, const zor_node_rec* node);
    // The entry of the pair, its key given (not used while not hashed).
    uint32_t index_of(const Zor_object* object, const zor_node_rec* node, uint32_t key) const;
    static std::size_t bytes_for(uint32_t capacity);
    void rebuild(uint32_t new_capacity);
    // The entry at the end, its key already known (when hashed).
    Zor_relation_entry* append(Zor_object* object, zor_node_rec* node, uint32_t key);
    void release();

    // Entries [0, used_) in the order stored; a removed one is a hole
    // (no object) until the array is rebuilt.
    Zor_relation_entry* entries_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t used_ = 0;
    uint32_t count_ = 0;
};
