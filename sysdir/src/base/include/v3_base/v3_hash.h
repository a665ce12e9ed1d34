#pragma once

// The V3 hash table and the wildcard match of file names.

#include <cstdint>

class hashtable_rec;

// A hash table with the caller's comparison, key and hash functions:
// compare (entry, key) answers 0 when the entry has the key; the bucket of
// a key is the magnitude of its hash modulo the bucket count. With `grow`
// the table grows to four times its buckets once its entries exceed four
// times their number; with `unique` hash_insert refuses a key that is
// present. The table never owns the entries. It is a setting of the
// runtime's hash table (hashtable_rec), which keeps the entries.
using v3_hash_compare = int (*)(void* entry, void* key);
using v3_hash_key_of = void* (*)(void* entry);
using v3_hash_function = int32_t (*)(void* key);

struct v3_hash_table {
    int32_t bucket_count = 0;
    int32_t entry_count = 0;
    v3_hash_compare compare = nullptr;
    v3_hash_key_of key_of = nullptr;
    v3_hash_function hash = nullptr;
    bool unique = false;
    bool grow = false;
    hashtable_rec* table = nullptr;
};

// A size of 0 or less prints " size must be > 0 " and takes 10.
void hash_init(v3_hash_table* table, int32_t size, v3_hash_compare compare, v3_hash_key_of key_of,
               v3_hash_function hash, bool grow, bool unique);
void* hash_find(v3_hash_table* table, void* key);
// Adds the entry unless the key is present.
void hash_insert_new(v3_hash_table* table, void* entry, void* key);
// hash_insert_new for a unique table; otherwise always adds.
void hash_insert(v3_hash_table* table, void* entry, void* key);
// Removes exactly this entry; false when it is not in the table.
bool hash_remove(v3_hash_table* table, void* entry, void* key);
// Removes every entry; the entry count stays, so the table is initialised
// again before it is used again.
void hash_clear(v3_hash_table* table);
// Frees what hash_init made.
void hash_destroy(v3_hash_table* table);

// The identity functions for tables keyed by the entry's own address.
int hash_identity_compare(void* entry, void* key);
void* hash_identity_key(void* entry);
int32_t hash_identity_hash(void* key);

// "*" stands for a run of one or more characters, and stars at the end of
// the pattern also for none; every other character must be equal.
bool wildcard_match(const char* text, const char* pattern);
