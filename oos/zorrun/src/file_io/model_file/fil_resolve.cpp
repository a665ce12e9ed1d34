// What a read finishes at its end: forward references, optionals of nodes
// loaded later, the repair list and the root of a nested read.

#include "model_file/fil_fixups.h"

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_read_internal.h"
#include "model_file/fil_repair.h"
#include "model_file/fil_state.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

// ---- forward references --------------------------------------------------------------------------

void fil_queue_unresolved(Fil_unresolved entry)
{
    Fil_read_state& rs = fil_rs();
    if (rs.unresolved != nullptr)
        rs.unresolved->push_back(std::move(entry));
}

void fil_forget_unresolved(const Zor_par* par)
{
    Fil_read_state& rs = fil_rs();
    if (rs.unresolved == nullptr || par == nullptr)
        return;
    struct Inside : Dbm_par_each {
        std::unordered_set<const Zor_par*> pars;
        void visit(Zor_par* p, zor_node_rec*) override { pars.insert(p); }
    } inside_walk;
    // The walk only reads the tree.
    dbm_walk_par(const_cast<Zor_par*>(par), inside_walk);
    const std::unordered_set<const Zor_par*>& inside = inside_walk.pars;
    auto& list = *rs.unresolved;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Fil_unresolved& e) {
        return e.kind == Fil_unresolved::parameter && inside.count(e.par) != 0;
    }), list.end());
}

void fil_forget_unresolved(const Zor_value* value)
{
    Fil_read_state& rs = fil_rs();
    if (rs.unresolved == nullptr || value == nullptr)
        return;
    auto& list = *rs.unresolved;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Fil_unresolved& e) {
        return e.kind == Fil_unresolved::slot && e.value == value;
    }), list.end());
}

void fil_delete_par(Zor_par* par)
{
    if (par == nullptr)
        return;
    fil_forget_unresolved(par);
    par->release();
    par->set_next(nullptr);
    Zor_par::delete_chain(par);
}

namespace {
Zor_object* current_content(const Fil_unresolved& e)
{
    switch (e.kind) {
    case Fil_unresolved::slot:
        return *e.place;
    case Fil_unresolved::parameter:
        return e.par->is_objectpar() ? e.par->get_object() : nullptr;
    case Fil_unresolved::id_entry:
        return e.object->get_id() != nullptr && e.index < e.object->get_id()->count
                   ? e.object->get_id()->refs()[e.index].object
                   : nullptr;
    case Fil_unresolved::attribute:
        return e.object->attribute_manager() != nullptr
                   ? e.object->attribute_manager()->find_referenced(e.object, e.name.c_str())
                   : nullptr;
    }
    return nullptr;
}

void store(const Fil_unresolved& e, Zor_object* o)
{
    switch (e.kind) {
    case Fil_unresolved::slot:
        *e.place = o;
        break;
    case Fil_unresolved::parameter:
        if (e.object != nullptr)
            fil_set_property_object(e.object, e.par, o);
        else if (e.par->is_objectpar())
            e.par->set_object(o);
        else
            e.par->set_content(o);
        break;
    case Fil_unresolved::id_entry:
        if (Zor_id* id = e.object->get_id(); id != nullptr && e.index < id->count)
            id->refs()[e.index].object = o;
        break;
    case Fil_unresolved::attribute:
        if (Zor_attribute_manager* attribs = e.object->attribute_manager())
            attribs->set(e.object, e.name.c_str(), o, e.text.c_str(), o != nullptr ? 4 : dbm_attrib_string);
        break;
    }
}
}  // namespace

zor_boolean fil_resolve_unresolved(zor_boolean embedded, Fil_unresolved_list* hand_on)
{
    Fil_read_state& rs = fil_rs();
    if (rs.unresolved == nullptr || rs.buffer == nullptr)
        return true;
    Zor_basket_rec* saved_basket = rs.basket;
    // The references are read again where they stand; the reader goes on
    // where it was (a definition file has its definition's record after
    // the body).
    const int32_t saved_position = rs.buffer->get_position();
    const uint32_t saved_word = rs.word;
    zor_boolean all = true;
    Fil_unresolved_list entries;
    entries.swap(*rs.unresolved);
    // The list is read newest first, as it was queued at its head. The
    // guessed place is the read's, not the list's: each basket starts afresh.
    rs.next_order_place = 0;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Fil_unresolved& e = *it;
        Zor_object* found = nullptr;
        if (fil_position_ok(e.position)) {
            rs.buffer->set_position(e.position);
            fil_read_next_word();
            if (rs.basket != e.basket) {
                rs.basket = e.basket;
                rs.next_order_place = 0;
            }
            found = fil_read_reference_intern(nullptr, nullptr, nullptr);
        }
        Zor_object* previous = e.previous;
        if (found == nullptr || (previous != nullptr && !found->is_of_type(previous->get_main_type()))) {
            if (previous != nullptr) {
                store(e, previous);
                continue;
            }
            if (current_content(e) != nullptr)
                continue;
            if (embedded && hand_on != nullptr) {
                hand_on->push_back(std::move(e));
                continue;
            }
            if (!fil_load_aborted()) {
                mes_printf("Can not resolve unresolved reference ! ");
                mes_flush();
            }
            all = false;
            continue;
        }
        store(e, found);
    }
    rs.basket = saved_basket;
    rs.buffer->set_position(saved_position);
    rs.word = saved_word;
    return all;
}

// ---- optionals of nodes loaded later ---------------------------------------------------------------

void fil_attach_optional_when_loaded(zor_node_rec* node, Fil_optional_when_loaded* record)
{
    if (record == nullptr)
        return;
    int level = 0;
    if (fil_kind_is(record->file_kind, "system_config"))
        level = dbm_optional_level_system;
    else if (fil_kind_is(record->file_kind, "user_config"))
        level = dbm_optional_level_user;
    else if (fil_kind_is(record->file_kind, "model"))
        level = dbm_optional_level_model;
    if (level != 0 && node != nullptr) {
        switch (record->kind_word) {
        case 0x90000000u:
            dbm_set_optional_object(node, record->object, level, record->basket);
            break;
        case 0xc0000000u:
            dbm_add_optional_enum(node, record->field, level, record->basket);
            break;
        case 0x70000000u:
            if (record->value != nullptr)
                dbm_set_optional_value(node, record->value, level, record->basket);
            break;
        default:
            fau_severe_error("Attaching optional information to loaded node has failed");
            break;
        }
    }
    delete record->value;
    delete record;
}

// ---- the repair list ---------------------------------------------------------------------------------

std::vector<Fil_repair_entry>& fil_repair_list()
{
    static std::vector<Fil_repair_entry> list;
    return list;
}

void fil_repair_add(int kind, void* element)
{
    for (const Fil_repair_entry& e : fil_repair_list())
        if (e.kind == kind && e.element == element)
            return;
    fil_repair_list().push_back({kind, element});
}

void fil_repair_add_object(Zor_object* object)
{
    if (object != nullptr)
        fil_repair_add(1, object);
}

void repair_model_pass(int choice)
{
    if ((choice & fut_repair_cleanup) != 0)
        fil_repair_cleanup();
}

void fil_repair_cleanup()
{
    std::vector<Fil_repair_entry> entries;
    entries.swap(fil_repair_list());
    for (const Fil_repair_entry& e : entries) {
        int marker = dbm_alloc_marker();
        if (marker == dbm_invalid_marker)
            return;
        std::vector<Zor_object*> family;
        auto collect = [](Zor_object* o, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(o); };
        if (e.kind == 1) {
            auto* o = static_cast<Zor_object*>(e.element);
            o->set_marker(marker);
            o->traverse_family_with_marker(true, false, false, collect, marker, &family);
            family.push_back(o);
        } else {
            auto* a = static_cast<Zor_action*>(e.element);
            a->set_marker(marker);
            a->traverse_family_with_marker(true, false, true, false, true, collect, marker, &family);
            if (a->select_result() != nullptr)
                family.push_back(a->select_result());
            for (Zor_object* eff : a->get_effects())
                family.push_back(eff);
        }
        // The broken elements leave the model; deleting keeps them owned by
        // their baskets, and the next save does not write them.
        for (Zor_object* o : family)
            if (o->get_basket() != nullptr && !o->deleted_on())
                o->set_deleted();
        dbm_release_marker(marker);
    }
}

// ---- the nested-read root ---------------------------------------------------------------------------

zor_boolean fil_basket_in_root(Zor_object* owner)
{
    Zor_object* root = fil_rs().nested_root;
    if (root == nullptr || owner == nullptr)
        return false;
    // The chain of owners up to the root: no unloaded model on the way.
    int levels = 0;
    for (Zor_object* o = owner; o != nullptr && levels < fil_max_basket_levels; ++levels) {
        if (o == root)
            return true;
        if (o->get_user_rec() != nullptr && o->get_user_rec()->unloaded)
            return false;
        Zor_basket_rec* b = o->get_basket();
        o = b != nullptr ? b->get_owner() : nullptr;
    }
    return false;
}

zor_boolean fil_in_root_basket(Zor_object* object)
{
    Zor_object* root = fil_rs().nested_root;
    if (object == nullptr || root == nullptr)
        return false;
    if (object == root)
        return true;
    Zor_basket_rec* b = object->get_basket();
    return b != nullptr && fil_basket_in_root(b->get_owner());
}
