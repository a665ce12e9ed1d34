/*
 * Keeps a linked list of node entries, each pairing a node with the chain of properties built for
 * it. get_node_entry extends the list, unlink_node_entry takes an entry out without freeing it,
 * and the destructor frees what is left. is_a and FIND_OBJECT walk the same list, to test class
 * membership and to show a callback the objects held in the properties.
 */
#include "basic_core/v_user_rec.h"

#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"

// A new content is read-only until its own file is reserved for it or a
// command that makes a new model says it may be saved.
Basic_user_rec::Basic_user_rec()
{
    allow_outside_refs = true;
    read_only = true;
}

Basic_user_rec::~Basic_user_rec()
{
    while (entries_ != nullptr) {
        Node_entry* e = entries_;
        // The head moves on first, because freeing the entry destroys its next pointer.
        entries_ = e->next;
        free_node_entry(e);
    }
}

// A script sees a content as an empty group: its objects are reached as
// objects, never as a value.
zor_boolean Basic_user_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer first = nullptr;
    // A null cell, a value that is no group and a group with a first element all give false.
    return cell != nullptr && kex_init_group_read(cell) && !kex_group_get_first(cell, &first);
}

void Basic_user_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    if (cell != nullptr)
        kex_init_group_return(cell);
}
zor_node_rec* Basic_user_rec::get_node() const { return &n_basic_user_rec; }

BASIC_STUB_COMPARISON(Basic_user_rec)

Basic_user_rec::Node_entry* Basic_user_rec::find_node_entry(const zor_node_rec* node) const
{
    for (Node_entry* e = entries_; e != nullptr; e = e->next)
        if (e->node == node)
            return e;
    return nullptr;
}

Basic_user_rec::Node_entry* Basic_user_rec::get_node_entry(zor_node_rec* node)
{
    // A node already listed keeps its entry and property values, so a repeated call adds no
    // duplicate.
    if (Node_entry* found = find_node_entry(node))
        return found;
    auto* entry = new Node_entry;
    entry->node = node;
    // The bases' properties first, then the node's own.
    Zor_sequence properties;
    properties.build_properties(node, false);
    entry->pars = properties.take_list();
    // Following the links handles an empty list like a filled one, and appending keeps the entries
    // in order of insertion.
    Node_entry** tail = &entries_;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = entry;
    return entry;
}

Basic_user_rec::Node_entry* Basic_user_rec::unlink_node_entry(const zor_node_rec* node)
{
    for (Node_entry** link = &entries_; *link != nullptr; link = &(*link)->next)
        if ((*link)->node == node) {
            Node_entry* e = *link;
            *link = e->next;
            // The caller now owns the entry, which must no longer lead into the list.
            e->next = nullptr;
            return e;
        }
    return nullptr;
}

void Basic_user_rec::free_node_entry(Node_entry* entry)
{
    if (entry == nullptr)
        return;
    Zor_par::delete_chain(entry->pars);
    delete entry;
}

zor_boolean Basic_user_rec::is_a(const zor_node_rec* node) const
{
    // A base class of an entry's node matches too, unlike in find_node_entry, which compares
    // pointers.
    for (Node_entry* e = entries_; e != nullptr; e = e->next)
        if (dbm_is_node_x_subclass_of_y(e->node, node))
            return true;
    return false;
}

void Basic_user_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (function == nullptr)
        return;
    for (Node_entry* e = entries_; e != nullptr; e = e->next)
        for (Zor_par* p = e->pars; p != nullptr; p = p->get_next()) {
            if (p->is_objectpar()) {
                // The callback may put another object in the place.
                Zor_object* held = p->get_object();
                // The callback gets a local copy's address, so a replacement reaches the property
                // through set_object.
                Zor_object* place = held;
                function(&place, data);
                if (place != held)
                    p->set_object(place);
            } else if (p->is_valuepar()) {
                Zor_value* value = p->get_value();
                // Skipping this content itself avoids endless recursion.
                if (value != nullptr && value != this && dbm_node_has_attribute(value->get_node(), att_value_ref_object))
                    value->FIND_OBJECT(function, data);
            }
        }
}
