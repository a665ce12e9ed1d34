#pragma once

// The duplication list of the scaffold: one entry for every pair of an
// object and an action that the examination of a selection meets (the
// object's creating action, or one of the actions that manipulate it), in
// order of creation. The list owns its entries; objects and actions are only
// referred to. The same object may stand in several entries (its creation
// entry and one per manipulator); the list never checks for doubles, its
// callers do.
//
// Four hash tables (obj_sel, creating action, object duplicate, action
// duplicate) chain the entries by the unique number of their key; chains are
// appended at their end, so a bucket keeps the order of creation. The
// environment variable "d2con_search_mode" ("list") replaces the hashed
// searches by a walk of the list, which matches by identity instead of by
// number and gives the same answers while numbers are unique in the list.
//
// The scaffold's debug level is read once from "d2con_scaffold".

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <memory>

// The scaffold's debug level: the decimal value of "d2con_scaffold" read at
// the first call, 0 when unset or not a plain decimal number.
int dupl_debug_level();
// The conversion used for the level: a whole decimal integer, else 0.
int dupl_parse_debug_level(const char* text);
// Reads a debug switch from the environment and, when it is on, prints
// the announcement (a format taking the name and the level).
int dupl_read_debug_switch(const char* name, const char* announcement);

// Elements stepped on by the searches since the last report.
extern int dupl_access_count;
// Above level 4 prints " <name> text" and the count; always resets it.
void dupl_report_accesses(const char* name, const char* text);

// The simple action that can stand for an action of some node.
using dupl_simple_action = void (*)();

struct dupl_list_elt {
    Zor_object* obj_sel = nullptr;
    int16_t role = 0;          // 0 outside object, 1 result, 2 effect, 3 manipulated
    int16_t index_action = 0;  // 0 creating action; n: the n-th manipulator
    Zor_action* action = nullptr;
    uint8_t disturbed = 0;
    dupl_simple_action ref_simple_action = nullptr;
    uint8_t simple_act_exists = 0;
    Zor_object* obj_dupl = nullptr;
    Zor_action* act_dupl = nullptr;
    uint8_t current = 1;
    uint8_t deleted = 0;
    uint8_t transform = 1;
    uint8_t recursive = 0;
    uint8_t cns = 0;
    dupl_list_elt* next = nullptr;
    dupl_list_elt* next_obj_sel = nullptr;
    dupl_list_elt* next_creact = nullptr;
    dupl_list_elt* next_obj_dupl = nullptr;
    dupl_list_elt* next_act_dupl = nullptr;
};

// A chained hash table over the entries. The bucket array never shrinks:
// a smaller request only lowers the modulus.
class dupl_list_hashtab {
public:
    static constexpr int initial_size = 50;

    dupl_list_hashtab();
    virtual ~dupl_list_hashtab();
    dupl_list_hashtab(const dupl_list_hashtab&) = delete;
    dupl_list_hashtab& operator=(const dupl_list_hashtab&) = delete;

    virtual void insert_in_hash_table(dupl_list_elt* elt) = 0;
    // Grows the array when n exceeds the modulus; the modulus becomes n
    // unless the larger array cannot be had (then both stay).
    void resize_hash_table(int n);

    int get_hash_size() const { return hash_size; }
    int get_allocated() const { return allocated_; }
    bool usable() const { return dupl_hash_table != nullptr; }

protected:
    // The bucket of a key; a modulus of 0 (an empty selection) reads as 1.
    int bucket_of(uint32_t key) const;
    void append_to_bucket(dupl_list_elt* elt, uint32_t key, dupl_list_elt* dupl_list_elt::*link);
    // The first entry of the key's bucket whose key field has the key's
    // number, counting the entries stepped on.
    template <class Key>
    dupl_list_elt* search_chain(const Key* key, Key* dupl_list_elt::*field, dupl_list_elt* dupl_list_elt::*link,
                                const char* position_format) const;

    std::unique_ptr<dupl_list_elt*[]> dupl_hash_table;
    int hash_size = 0;

private:
    int allocated_ = 0;
};

class dupl_list_obj_sel_hashtab final : public dupl_list_hashtab {
public:
    void insert_in_hash_table(dupl_list_elt* elt) override;
    dupl_list_elt* search_list_elt(Zor_object* object) const;
};

class dupl_list_creact_hashtab final : public dupl_list_hashtab {
public:
    void insert_in_hash_table(dupl_list_elt* elt) override;
    dupl_list_elt* search_list_elt(Zor_action* action) const;
};

class dupl_list_obj_dupl_hashtab final : public dupl_list_hashtab {
public:
    void insert_in_hash_table(dupl_list_elt* elt) override;
};

class dupl_list_act_dupl_hashtab final : public dupl_list_hashtab {
public:
    void insert_in_hash_table(dupl_list_elt* elt) override;
};

// What the old walks of the duplication take as one element.
struct dupl_list_element {
    Zor_object* obj_sel = nullptr;   // the old object
    int16_t index = 0;               // 0: the object's own element; n: its n-th manipulating action
    Zor_object* obj_dupl = nullptr;  // the duplicate made for it
    uint8_t deleted = 0;             // 1: the duplicate goes when the duplication ends
};

class dupl_list_old_new {
public:
    // Sized for `size` keys: the main list of a cut takes twice the number
    // of selected objects, a list of outside objects 20.
    explicit dupl_list_old_new(int size = 0);
    ~dupl_list_old_new();
    dupl_list_old_new(const dupl_list_old_new&) = delete;
    dupl_list_old_new& operator=(const dupl_list_old_new&) = delete;

    dupl_list_elt* cre_elt(Zor_object* object, int16_t role, int16_t index_action, Zor_action* action);
    // An entry with the old object, its index, duplicate and deleted flag.
    dupl_list_elt& append(const dupl_list_element& element);

    bool is_obj_sel_in_list(Zor_object* object);
    bool is_obj_and_act_in_list(Zor_object* object, Zor_action* action);
    bool is_act_in_list(Zor_action* action);
    bool store_simple_act_exists(Zor_object* object, int16_t index_action, uint8_t flag);
    bool store_ref_simple_action(Zor_object* object, int16_t index_action, dupl_simple_action fn);
    void set_disturbed(Zor_action* action, uint8_t flag);
    void set_deleted(Zor_object* object, uint8_t flag);
    void set_current(Zor_object* object, uint8_t flag);

    bool empty() const { return first_ == nullptr; }
    int count() const { return count_; }
    int get_search_mode() const { return search_mode_; }
    const dupl_list_elt* first() const { return first_; }
    dupl_list_elt* first() { return first_; }

    // The obj_sel of the first entry; none for an empty list.
    Zor_object* first_obj_sel() const;
    // The next distinct object after `object` in a loop that started with
    // first_obj_sel: each object once, in order of its first occurrence.
    Zor_object* next_other_obj_sel(Zor_object* object) const;
    // The routine for every obj_sel of a creation entry (index 0), in list
    // order; false for an empty list.
    bool for_each_obj_sel(void (*routine)(Zor_object*)) const;
    // The routine for every duplicate whose entry is marked deleted; false
    // for an empty list.
    bool for_each_deleted_obj_dupl(void (*routine)(Zor_object*)) const;

    void print_statistics() const;
    void print_list() const;
    // One row of print_list.
    static void print_elt(const dupl_list_elt& elt);

    const dupl_list_obj_sel_hashtab& obj_sel_table() const { return obj_sel_tab_; }

private:
    dupl_list_elt* find_index_entry(Zor_object* object, int16_t index_action, const char* name);

    int count_ = 0;
    dupl_list_elt* first_ = nullptr;
    dupl_list_elt* last_ = nullptr;
    int search_mode_ = 1;
    dupl_list_obj_sel_hashtab obj_sel_tab_;
    dupl_list_creact_hashtab creact_tab_;
    dupl_list_obj_dupl_hashtab obj_dupl_tab_;
    dupl_list_act_dupl_hashtab act_dupl_tab_;
};
