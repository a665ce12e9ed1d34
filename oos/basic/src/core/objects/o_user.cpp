/*
 * Implements objects that own a content basket, such as models and layers. The constructor creates
 * the content and attaches it as the user record, and get_content and update_content give access
 * to it under one node. Other methods search the content for the active model or move its
 * parameters to another type. The free functions walk up the enclosing baskets to read a flag of
 * the outermost content, and describe a node as text.
 */
#include "basic_core/o_user.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

#include <cstdio>

Basic_user::Basic_user(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : Basic_object(basket, &n_basic_user, creator, unique_nr, id, type)
{
    set_flag(flag_user_type, true);
    set_flag(flag_write_value, true);
    auto* content = new Basic_user_rec;
    content->set_owner(this);
    // The object owns its content as its user record.
    set_user_rec(content);
    // This is a second pointer to the content already attached as the user record, so the
    // destructor does not delete it through value_.
    value_ = content;
    // The mask 0x3ff has ten one bits; shifted by 10 they fill bits 10 to 19, one for each
    // viewport. Objects in the global basket do not get them.
    if (get_basket() != dbm_global_basket())
        content->viewport_mask |= 0x3ffu << 10;  // shown in all ten viewports
    // The entry of the main type holds the properties the object system
    // reads and writes (those of "user" for a plain user object, the bases'
    // and its own for an instance of a user-defined type).
    content->get_node_entry(get_main_type());
    // The content of an instance of a user-defined type is filled from the
    // type's template, which comes with the type's definition record.
    if ((type == nullptr || type == &n_basic_user) && creator == nullptr)
        content->filled = true;
}

Basic_user::~Basic_user() = default;

Basic_user_rec* Basic_user::get_content(objval_access_rec& access)
{
    access.key = &n_basic_user_content;
    return content();
}

void Basic_user::update_content(objval_access_rec& access, zor_boolean protocol)
{
    basic_update_objval(this, access, &n_basic_user_content, protocol);
}

zor_boolean Basic_user::handle_node_event(zor_node_rec* node, void* data)
{
    if (node != &n_basic_basic_multi_purpos_user_in_rectangle)
        return false;
    // The answer becomes false only for a content that is picked through; otherwise the caller's
    // value stands. The event counts as handled in both cases.
    if (data != nullptr && content()->pick_through)
        *static_cast<zor_boolean*>(data) = false;
    return true;
}

zor_boolean Basic_user::holds_active_model() const
{
    Zor_basket_rec* active = dbm_get_active_basket();
    if (active == nullptr)
        return false;
    // The content itself may be the active basket; the traversal below compares only the contents
    // of user objects found inside it.
    if (active == content())
        return true;
    bool found = false;
    content()->traverse_by_type(
        &n_basic_user, nullptr, true, true, false, false,
        [](Zor_object* o, void* data) {
            if (o->get_user_rec() == dbm_get_active_basket()) {
                *static_cast<bool*>(data) = true;
                dbm_stop_traverse();
            }
        },
        &found);
    // The stop request made by the callback is withdrawn here, so that it does not outlast this
    // search.
    dbm_cancel_stop_traverse();
    return found;
}

void Basic_user::change_type(zor_node_rec* type)
{
    zor_node_rec* old = get_main_type();
    if (type == nullptr || type == old)
        return;
    set_main_type(type);
    // The old entry is unlinked but not yet freed, because its parameters are still to be copied
    // into the entry of the new type.
    Basic_user_rec::Node_entry* previous = content()->unlink_node_entry(old);
    Basic_user_rec::Node_entry* entry = content()->get_node_entry(type);
    if (previous == nullptr)
        return;
    Zor_par* to = entry->pars;
    // Parameters are matched by position and copied only if their kinds agree. Going from (real,
    // object) to (object, object), the first is dropped and the second copied. Old parameters
    // beyond the end of the new list are dropped too.
    for (Zor_par* from = previous->pars; from != nullptr; from = from->get_next()) {
        if (to != nullptr && to->kind() == from->kind()) {
            Zor_object* referenced = from->is_objectpar() ? from->get_object() : nullptr;
            dbm_copy_par(to, from);
            if (referenced != nullptr) {
                // The referenced object records who refers to it and through which parameter node,
                // so its relation must move from the old node to the new one.
                referenced->relation_table_remove(this, from->get_node());
                referenced->relation_table_store(this, to->get_node());
            }
        } else if (from->is_objectpar() && from->get_object() != nullptr) {
            // This reference has no counterpart in the new type, so its relation is removed before
            // the old parameter is freed.
            from->get_object()->relation_table_remove(this, from->get_node());
        }
        if (to != nullptr)
            to = to->get_next();
    }
    Basic_user_rec::free_node_entry(previous);
}

zor_boolean basic_user_top_content_flag(Zor_object* object)
{
    if (object == nullptr || object->get_user_rec() == nullptr || object->get_basket() == dbm_global_basket())
        return false;
    Zor_basket_rec* top = object->get_user_rec();
    // Climbs from basket to owner until the global basket or a missing owner. For an object in
    // layer content A, whose owner lies in model content B, top becomes A and then B, and the flag
    // of B is returned.
    for (Zor_basket_rec* b = object->get_basket(); b != nullptr && b != dbm_global_basket();) {
        top = b;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return top->definition_model;
}

std::string basic_node_description(const char* prefix, const zor_node_rec* node)
{
    char text[160];
    std::string out = prefix != nullptr ? prefix : "";
    const char* name = node == nullptr ? "NULL" : node->name == nullptr ? "NONAME" : node->name;
    std::snprintf(text, sizeof text, "node_name:%-10s", name);
    out += text;
    if (node != nullptr) {
        // The number packs two parts: the low 16 bits are the offset and the high 16 bits the
        // session. For 0x00030012 the text shows offset 12 and session 3, both in hexadecimal.
        const uint32_t number = uint32_t(node->number);
        std::snprintf(text, sizeof text, " node:%-8lx  unique_nr offset:%-8lx  session:%-8lx\n",
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(node)),
                      static_cast<unsigned long>(number & 0xffffu), static_cast<unsigned long>(number >> 16));
        out += text;
    }
    return out;
}
