#pragma once

// User attributes of objects: named texts with a KEX type code and
// optionally a referenced object. The attribute manager of a model keeps
// them for the model's objects; an object of the root basket (a model
// object) keeps them in the manager of its own user record. A referenced
// object lists the attributed object in its relation list, so that a change
// of the referenced object reaches the attributed one.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct Dbm_attrib_entry {
    Zor_dynstring name;
    Zor_dynstring text;
    Zor_object* referenced = nullptr;
    int16_t type = 0;
};

// KEX cell type of string attributes.
constexpr int16_t dbm_attrib_string = 4;

class Zor_attribute_manager {
public:
    Zor_attribute_manager() = default;
    Zor_attribute_manager(const Zor_attribute_manager&) = delete;
    Zor_attribute_manager& operator=(const Zor_attribute_manager&) = delete;
    ~Zor_attribute_manager();

    // Sets (or replaces) an attribute; the object gets flag_user_attrib.
    void set(Zor_object* object, const char* name, Zor_object* referenced, const char* text,
             int16_t type);
    // Removes one by name; the referenced object's relation entry goes too;
    // the object loses flag_user_attrib when none is left.
    zor_boolean remove(Zor_object* object, const char* name);
    void remove_all(Zor_object* object);
    const Dbm_attrib_entry* find(const Zor_object* object, const char* name) const;
    Zor_object* find_referenced(const Zor_object* object, const char* name) const;
    const std::vector<Dbm_attrib_entry>* entries(const Zor_object* object) const;
    void notify_change(Zor_object* object);
    // Forgets a freed object: its own attributes, and references to it.
    void forget(Zor_object* object);
    // Fits the table to its entries (at attribute-traversal depth 0 only:
    // a traversal may be walking it).
    void resize();
    std::size_t bucket_count() const { return table_.bucket_count(); }
    // No object holds an attribute here.
    bool empty() const { return table_.empty(); }

private:
    std::unordered_map<const Zor_object*, std::vector<Dbm_attrib_entry>> table_;
};


// The attribute-table resizing flag: cleared while a model file is read
// (the reader fits the tables of the included nested models once at the
// end instead).
extern zor_boolean dbm_attrib_table_resizing;

// Attribute traversal depth: a basket's attribute table is resized only at
// depth 0.
zor_boolean dbm_attrib_traversal_active();
void dbm_attrib_traversal_raise();
void dbm_attrib_traversal_lower();

// Forced relations, the active-layer mark, copying attributes.
zor_boolean dbm_set_father_attrib(Zor_object* son, Zor_object* father, zor_boolean create);
zor_boolean dbm_force_relation(Zor_object* father, Zor_object* son, zor_boolean report);
zor_boolean dbm_remove_relation(Zor_object* father, Zor_object* son);
void dbm_mark_active_layer();
void dbm_unmark_active_layer();
void dbm_copy_attrib_entry(const Dbm_attrib_entry& entry, void* target_object);
// "_%d_%d_%d_%d": the session words and counter of the object's number.
std::string dbm_expanded_number_text(uint32_t unique_nr);
