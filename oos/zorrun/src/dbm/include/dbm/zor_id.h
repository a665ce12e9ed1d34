#pragma once

// The identification record of an effect, a programmed action or a
// programmed object: the owner action's unique number, the semantic number
// the owner chose, and the objects of the key with their unique numbers.
// Two ids are equal when owner number, semantic number, count and the unique
// numbers agree; the object pointers take no part. One allocation each, the
// references following the fixed fields.

#include "dbm/dbm_defs.h"

#include <cstddef>

struct Zor_id_ref {
    Zor_object* object;
    uint32_t unique_nr;
};

struct Zor_id {
    int16_t semantic_nr = 0;
    uint16_t count = 0;
    uint32_t owner_nr = 0;
    // Next element of the basket's id-table chain (an id belongs to one
    // object or one action).
    Zor_object* next_object = nullptr;
    Zor_action* next_action = nullptr;
    char* owner_name = nullptr;    // the owner's journal variable while a journal is open

    Zor_id_ref* refs() { return reinterpret_cast<Zor_id_ref*>(this + 1); }
    const Zor_id_ref* refs() const { return reinterpret_cast<const Zor_id_ref*>(this + 1); }

    static Zor_id* create(uint16_t count);
    static void destroy(Zor_id* id);

    void set_owner_name(const char* name);
    uint32_t hash() const;
    bool equals(const Zor_id& other) const;

    // Writes "id (" kind, the owner object's variable, the owner action and
    // semantic number, then the references, and ")".
    static void protocol_id(const Zor_id* id, Zor_object* owner_object, int kind);

    Zor_id() = default;
    Zor_id(const Zor_id&) = delete;
    Zor_id& operator=(const Zor_id&) = delete;

private:
    ~Zor_id() = default;
};
static_assert(sizeof(Zor_id) % alignof(Zor_id_ref) == 0, "references follow the fixed fields");

constexpr int dbm_id_kind_effect = 0;
constexpr int dbm_id_kind_programmed_action = 1;
constexpr int dbm_id_kind_programmed_object = 2;

Zor_id* dbm_new_id(Zor_basket_rec* owner_basket, uint32_t owner_nr, int16_t semantic_nr,
                   uint16_t count, Zor_object* const* objects);
Zor_id* dbm_copy_id(const Zor_id* id);
void dbm_free_id(Zor_id* id);
// How many times an id record entered a basket's table: what a search for
// equal ids finds changes only when this does.
uint64_t dbm_id_table_entries();

inline bool dbm_id_equal(const Zor_id* a, const Zor_id* b) { return a && b && a->equals(*b); }
inline uint32_t dbm_id_hash(const Zor_id* id) { return id->hash(); }
