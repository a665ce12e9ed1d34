#pragma once

// What the writer asks of an object type for every object of it it writes,
// answered once a save.
//
// A save writes a million objects of a handful of types, and asked the
// schema the same questions for each of them (its value records, its
// property nodes and their kinds, how a fresh property value is made). A
// writer keeps the answers by type in a table of its own, from its start
// to its end: the schema stands still while a save runs. A writer made
// inside another has its own table; outside a writer (a single value
// written into memory) the answers are found each time.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_par_walk.h"
#include "model_file/fil_state.h"

#include "dbm/zor_value.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct Zor_value_node_spec;

// A value property's value kept for a save, where its kind's copy is
// complete (dbm_value_copy.h): `held` is set from `fresh` before each
// object's read, in place of a value made and freed for each object.
struct Fil_kept_value {
    std::unique_ptr<Zor_value> fresh;
    std::unique_ptr<Zor_value> held;
    // Set while `held` is being read and written: a write of another
    // object of the type inside it (a value's own writer) makes its own.
    bool busy = false;
};

// One property of a type, as its list names it.
struct Fil_property_step {
    zor_node_rec* node = nullptr;
    Dbm_par_kind kind = Dbm_par_kind::none;
    // A value property's spec, which makes a fresh value for it (null for
    // other kinds, and where the type's properties are not all plain).
    const Zor_value_node_spec* value = nullptr;
    // Only in a writer's table (see Fil_kept_value); null otherwise.
    std::unique_ptr<Fil_kept_value> kept;
};

struct Fil_type_facts {
    const zor_node_rec* type = nullptr;
    // The first of the type's object value nodes (cdl_get_objvals_of_object).
    zor_node_rec* objvals = nullptr;
    // The type's property nodes in list order (dbm_property_nodes).
    std::vector<Fil_property_step> properties;
    // Those of them whose content is an object, in the same order.
    std::vector<zor_node_rec*> object_properties;
    // Every property a plain single parameter whose item is written straight
    // from the object, without a parameter list.
    bool plain = false;
};

// A fresh value for a plain value property, as dbm_new_value makes it.
Zor_value* fil_fresh_property_value(const Fil_property_step& step);

class Fil_type_table {
public:
    // The answers for `type`; they stay where they are until the table goes.
    const Fil_type_facts& of(const zor_node_rec* type)
    {
        if (last_ != nullptr && last_->type == type)
            return *last_;
        return find(type);
    }
    // Whether a file of this kind carries the objects an object's properties
    // name (a model or a user definition's model).
    bool kind_keeps_property_objects(const zor_node_rec* kind);

private:
    const Fil_type_facts& find(const zor_node_rec* type);

    std::unordered_map<const zor_node_rec*, Fil_type_facts> facts_;
    const Fil_type_facts* last_ = nullptr;
    const zor_node_rec* kind_ = nullptr;
    bool kind_answer_ = false;
};

const Fil_type_facts& fil_type_facts_found(const zor_node_rec* type, std::optional<Fil_type_facts>& own);
// The facts of `type` from the writer's table; without one, found into
// `own` (which the caller keeps while it uses them).
inline const Fil_type_facts& fil_type_facts(const zor_node_rec* type, std::optional<Fil_type_facts>& own)
{
    if (Fil_type_table* table = fil_wc().types)
        return table->of(type);
    return fil_type_facts_found(type, own);
}
// kind_keeps_property_objects for the kind of the file being written.
bool fil_kind_keeps_property_objects();
