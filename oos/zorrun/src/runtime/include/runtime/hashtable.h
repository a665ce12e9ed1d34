#pragma once

// A hash table of pointers with functions for keys and comparison.

#include "runtime/zor_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A hash table of data pointers driven by caller-supplied routines:
//   getkey  (datum)        -> the datum's key
//   key     (key)          -> a number from the key
//   hash    (number, size) -> the bucket of that number (null: number modulo size)
//   compare (key, key)     -> 0 when the keys are equal
//   write_data (datum)     -> prints a datum for write_for_debug
//   delete  (datum)        -> releases a datum (only with delete_entries)
// With the defaults a datum is its own key and keys are equal when they are
// the same pointer, so a plain number stored as a datum is its own key.
//
// The buckets (size(), the hash routine, the fourfold growth) are what the
// callers see: they order traverse() and write_for_debug(), newest datum
// first within a bucket. Lookups do not walk them: the data live in one
// open-addressed array of cache-line groups of four slots, each slot with a
// piece of its key number's hash, so a find mostly reads one line and calls
// the compare routine only where that piece matches.
using hash_key_function = long (*)(void* key);
using hash_compare_function = int (*)(void* key1, void* key2);
using hash_getkey_function = void* (*)(void* datum);
using hash_write_function = void (*)(void* datum);
using hash_function = unsigned long (*)(long key_number, int size);
using hash_delete_function = void (*)(void* datum);
using hash_traverse_function = void (*)(void* datum, void* data);

long hash_default_key(void* key);
int hash_default_compare(void* key1, void* key2);
void* hash_default_getkey(void* datum);
unsigned long hash_default_hash(long key_number, int size);

// The bucket count used when a table is made with a size of 0 or less, and
// the most any table starts with. A table that resizes itself keeps growing
// past that start limit (up to hash_growth_limit buckets).
constexpr int hash_default_size = 200;
constexpr int hash_maximum_size = 1 << 20;
constexpr int hash_growth_limit = 1 << 30;

// The process-wide stop request of traversals: a visit function asks for
// the running traversal to end; every traversal clears the request when it
// starts and tests it after each visit.
// Inline: walks over large models ask after every element.
extern zor_boolean zor_traverse_stop_request;
inline void zor_stop_traverse() { zor_traverse_stop_request = true; }
inline void zor_cancel_stop_traverse() { zor_traverse_stop_request = false; }
inline zor_boolean zor_traverse_is_stopped() { return zor_traverse_stop_request; }

class hashtable_rec {
public:
    explicit hashtable_rec(int size = 0,
                           hash_key_function key = nullptr,
                           hash_compare_function compare = nullptr,
                           hash_getkey_function getkey = nullptr,
                           hash_write_function write_data = nullptr,
                           zor_boolean testdoubles = false,
                           zor_boolean autoresize = true,
                           int self_repair_rate = 0,
                           hash_function hash = nullptr,
                           zor_boolean delete_entries = false,
                           hash_delete_function delete_data = nullptr);
    ~hashtable_rec();
    hashtable_rec(const hashtable_rec&) = delete;
    hashtable_rec& operator=(const hashtable_rec&) = delete;

    // Puts the datum at the front of its bucket; with testdoubles nothing is
    // stored when a datum with an equal key is there (false then).
    zor_boolean store(void* datum);
    // Stores without the duplicate test.
    void add(void* datum);
    // Asks the memory for the line where the datum's key would be stored or
    // found, so that the misses of several tables' stores overlap instead
    // of following one another. Changes nothing.
    void prefetch_place(void* datum) const;
    // The first datum whose key equals `key` (the newest stored), or null;
    // remembered as found().
    void* find(void* key);
    void* found() const noexcept { return found_; }
    // True when a datum with the key of `datum` is stored.
    zor_boolean is_present(void* datum);
    // The n-th datum (counted from 1, newest first) whose key equals `key`,
    // or null.
    void* find_nth_duplicate(void* key, int n);
    // Every datum whose key equals `key`, newest first: one walk, where
    // asking for each n-th in turn walks them all again for each.
    std::vector<void*> find_duplicates(void* key);
    // Unlinks the entry holding exactly this datum (its newest entry when it
    // is stored twice); false when there is none. The datum is released
    // only when the table deletes its entries.
    zor_boolean remove(void* datum);
    // Calls fn(datum, data) for every datum, bucket by bucket, until a visit
    // asks to stop. A visit may remove the datum it is given.
    void traverse(hash_traverse_function fn, void* data);
    // Makes this table hold the data of another (the data are shared).
    void copy(const hashtable_rec& other);
    // Keeps only the data whose key is also present in the other table.
    void intersect(hashtable_rec& other);
    // Removes every entry.
    void clean();
    // Prints "Hashtable: array size=%d  stored datas=%d\n\n" and every datum.
    void write_for_debug() const;

    int count() const noexcept { return count_; }
    int size() const noexcept { return size_; }
    zor_boolean testdoubles() const noexcept { return testdoubles_; }
    int self_repair_rate() const noexcept { return self_repair_rate_; }

private:
    // Four slots share one cache line: their hashes, their ages and their
    // data. A hash is never 0, so 0 marks a slot without datum; its age is
    // then 0 while the slot was never used and not 0 once its datum was
    // removed. Ages grow with every store, so the newest of equal keys is
    // the one of the highest age.
    struct alignas(64) Group {
        uint32_t hash[4];
        uint32_t age[4];
        void* datum[4];
    };
    struct Place {
        Group* group = nullptr;
        int slot = 0;
    };
    struct Ordered;
    friend int zor_list_count(const hashtable_rec* table);

    uint32_t hash_of_key(void* key) const;
    bool keys_equal(void* datum, void* key) const;
    int bucket_of(void* key) const;
    // The place of the newest datum with an equal key, of the newest entry
    // of exactly `datum` when `exact`; no group when there is none.
    Place lookup(void* key, uint32_t hash, void* exact);
    // Enters a datum; a new one (`fresh`, of key `key`) notes an entry of
    // an equal key on the way.
    void insert_slot(void* datum, uint32_t hash, uint32_t age, bool fresh, void* key);
    void erase_slot(Place place);
    std::size_t home_of(uint32_t hash) const { return (hash >> 1) & group_mask_; }
    // New groups for at least `entries` data, every datum entered again.
    void rehash(std::size_t entries);
    void renumber_ages();
    void unlink_all(zor_boolean release_data);
    // The data in bucket order, newest first within a bucket.
    void ordered(Ordered& out) const;

    Group* groups_ = nullptr;
    std::size_t group_mask_ = 0;  // group count - 1 (a power of two)
    std::size_t used_slots_ = 0;  // data and removed ones
    uint32_t next_age_ = 1;
    bool equal_keys_ = false;    // two entries of equal keys were stored
    bool plain_keys_ = false;    // default key, compare and getkey routines
    int32_t count_ = 0;
    int32_t size_ = 0;
    hash_key_function key_;
    hash_compare_function compare_;
    hash_getkey_function getkey_;
    hash_write_function write_data_;
    hash_function hash_;
    hash_delete_function delete_data_;
    zor_boolean testdoubles_;
    zor_boolean autoresize_;
    zor_boolean delete_entries_;
    int self_repair_rate_;
    void* found_ = nullptr;
};

// The number of data stored in a table (0 for none).
inline int zor_list_count(const hashtable_rec* table) { return table ? table->count_ : 0; }
