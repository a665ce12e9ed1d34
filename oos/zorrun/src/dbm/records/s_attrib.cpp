/*
 * Stores user attributes in a table from object to a list of named entries, each with a text, a
 * type and an optional referenced object. Zor_object's attribute methods are the callers: they
 * handle evaluation and graphics, while the manager keeps the entries, flag_user_attrib and the
 * removal of old relations in step. A traversal depth shared by all managers holds back resizing
 * while a walk is active.
 */
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"

#include "dbm/dbm_ids.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <cstring>

zor_boolean dbm_attrib_table_resizing = true;

namespace {
// A depth rather than a flag, so nested traversals work: after two raises and one lower it is 1
// and still counts as active. Lowering at 0 does nothing.
int& traversal_depth()
{
    static int depth = 0;
    return depth;
}
}  // namespace

zor_boolean dbm_attrib_traversal_active() { return traversal_depth() > 0; }
void dbm_attrib_traversal_raise() { ++traversal_depth(); }
void dbm_attrib_traversal_lower()
{
    if (traversal_depth() > 0)
        --traversal_depth();
}

Zor_attribute_manager::~Zor_attribute_manager() = default;

// Rehashing invalidates iterators into the table, so it is skipped during a traversal.
void Zor_attribute_manager::resize()
{
    if (!dbm_attrib_traversal_active())
        table_.rehash(0);
}

// An existing name is overwritten, so names stay unique per object. The relation to the new
// reference is not made here; Zor_object::set_user_attrib adds it afterwards.
void Zor_attribute_manager::set(Zor_object* object, const char* name, Zor_object* referenced,
                                const char* text, int16_t type)
{
    if (object == nullptr || name == nullptr)
        return;
    std::vector<Dbm_attrib_entry>& entries = table_[object];
    Dbm_attrib_entry* entry = nullptr;
    for (Dbm_attrib_entry& e : entries)
        if (e.name == name)
            entry = &e;
    if (entry == nullptr) {
        entries.push_back(Dbm_attrib_entry{});
        entry = &entries.back();
        entry->name = name;
    } else if (entry->referenced != nullptr) {
        // The old reference's relation goes with the old value.
        entry->referenced->remove_relation_entry(object);
    }
    entry->text = text != nullptr ? text : "";
    entry->referenced = referenced;
    entry->type = type;
    object->set_flag(flag_user_attrib, true);
}

zor_boolean Zor_attribute_manager::remove(Zor_object* object, const char* name)
{
    auto it = table_.find(object);
    if (it == table_.end() || name == nullptr)
        return false;
    std::vector<Dbm_attrib_entry>& entries = it->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (e->name != name)
            continue;
        if (e->referenced != nullptr)
            e->referenced->remove_relation_entry(object);
        entries.erase(e);
        // An object keeps no empty list: removing its last entry drops the table slot and clears
        // the flag that delete_user_attrib tests first.
        if (entries.empty()) {
            table_.erase(it);
            object->set_flag(flag_user_attrib, false);
        }
        return true;
    }
    return false;
}

void Zor_attribute_manager::remove_all(Zor_object* object)
{
    auto it = table_.find(object);
    if (it == table_.end())
        return;
    for (Dbm_attrib_entry& e : it->second)
        if (e.referenced != nullptr)
            e.referenced->remove_relation_entry(object);
    table_.erase(it);
    object->set_flag(flag_user_attrib, false);
}

// The pointer leads into the object's entry vector, so adding or removing an attribute of that
// object can invalidate it.
const Dbm_attrib_entry* Zor_attribute_manager::find(const Zor_object* object, const char* name) const
{
    auto it = table_.find(object);
    if (it == table_.end() || name == nullptr)
        return nullptr;
    for (const Dbm_attrib_entry& e : it->second)
        if (e.name == name)
            return &e;
    return nullptr;
}

Zor_object* Zor_attribute_manager::find_referenced(const Zor_object* object, const char* name) const
{
    const Dbm_attrib_entry* e = find(object, name);
    return e != nullptr ? e->referenced : nullptr;
}

const std::vector<Dbm_attrib_entry>* Zor_attribute_manager::entries(const Zor_object* object) const
{
    auto it = table_.find(object);
    return it == table_.end() ? nullptr : &it->second;
}

void Zor_attribute_manager::notify_change(Zor_object* object)
{
    dbm_display().attrib_changed(object);
}

// Works in both directions: the object's own attributes are removed, then entries of its
// dependents that refer to it are set to null. Those entries keep their name, text and type.
void Zor_attribute_manager::forget(Zor_object* object)
{
    remove_all(object);
    // Attributes of other objects that refer to it lose the reference.
    for (Zor_object* dependent : std::vector<Zor_object*>(object->get_relations())) {
        auto it = table_.find(dependent);
        if (it == table_.end())
            continue;
        for (Dbm_attrib_entry& e : it->second)
            if (e.referenced == object)
                e.referenced = nullptr;
    }
}

// The underscores keep the parts apart: 1, 12, 0 with counter 3 gives "_1_12_0_3", while 11, 2, 0
// gives "_11_2_0_3". Relation attributes are found again by this text, so its form must stay
// stable.
std::string dbm_expanded_number_text(uint32_t unique_nr)
{
    int32_t words[3];
    int32_t counter;
    dbm_expand_number(unique_nr, words, counter);
    return "_" + std::to_string(words[0]) + "_" + std::to_string(words[1]) + "_" +
           std::to_string(words[2]) + "_" + std::to_string(counter);
}
