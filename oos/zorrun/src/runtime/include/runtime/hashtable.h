#pragma once

#include "runtime/zor_types.h"

#include <cstdint>

// A hash table of data pointers driven by caller-supplied routines:
//   getkey  (datum)        -> the datum's key
//   key     (key)          -> a number from the key
//   hash    (number, size) -> the bucket of that number (null: number modulo size)
//   compare (key, key)     -> 0 when the keys are equal
//   write_data (datum)     -> prints a datum for write_for_debug
//   delete  (datum)        -> releases a datum (only with delete_entries)
// With the defaults a datum is its own key and keys are equal when they are
// the same pointer, so a plain number stored as a datum is its own key.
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
// past that start limit (up to hash_growth_limit buckets), so that lookups
// stay short with tens of millions of entries.
constexpr int hash_default_size = 200;
constexpr int hash_maximum_size = 1 << 20;
constexpr int hash_growth_limit = 1 << 30;

// The process-wide stop request of traversals: a visit function asks for
// the running traversal to end; every traversal clears the request when it
// starts and tests it after each visit.
void zor_stop_traverse();
void zor_cancel_stop_traverse();
zor_boolean zor_traverse_is_stopped();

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
    // The first datum whose key equals `key`, or null; remembered as found().
    void* find(void* key);
    void* found() const noexcept { return found_; }
    // True when a datum with the key of `datum` is stored.
    zor_boolean is_present(void* datum);
    // The n-th datum (counted from 1) whose key equals `key`, or null.
    void* find_nth_duplicate(void* key, int n);
    // Unlinks the entry holding exactly this datum; false when there is none.
    // The datum is released only when the table deletes its entries.
    zor_boolean remove(void* datum);
    // Calls fn(datum, data) for every datum until a visit asks to stop.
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
    struct Node {
        void* datum;
        Node* next;
    };
    friend int zor_list_count(const hashtable_rec* table);

    int bucket_of(void* key) const;
    void* key_of(void* datum) const { return getkey_(datum); }
    void resize(int size);
    void unlink_all(zor_boolean release_data);

    Node** table_ = nullptr;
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
