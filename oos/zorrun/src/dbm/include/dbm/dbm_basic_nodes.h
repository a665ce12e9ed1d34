#pragma once

// Lookup of the basic module's schema nodes by name.

#include "dbm/dbm_defs.h"

// The basic module's nodes that the object system refers to by name; none
// while that module is not registered.
zor_node_rec* dbm_basic_object_node(const char* name);
zor_node_rec* dbm_basic_action_node(const char* name);
zor_node_rec* dbm_basic_enum_field(const char* name);
// The three that every evaluation asks for ("post_eval", "group", "user"),
// kept without a look-up by name once found (or found missing): inline, as
// each evaluation asks them.
struct Dbm_basic_node_slot {
    zor_node_rec* node = nullptr;
    bool known = false;
};
struct Dbm_basic_node_slots {
    Dbm_basic_node_slot post_eval, group, user;
};
extern Dbm_basic_node_slots dbm_basic_node_slots;
zor_node_rec* dbm_find_basic_slot_node(Dbm_basic_node_slot& slot, const char* name, bool field);
inline zor_node_rec* dbm_basic_post_eval_field()
{
    Dbm_basic_node_slot& s = dbm_basic_node_slots.post_eval;
    return s.known ? s.node : dbm_find_basic_slot_node(s, "post_eval", true);
}
inline zor_node_rec* dbm_basic_group_node()
{
    Dbm_basic_node_slot& s = dbm_basic_node_slots.group;
    return s.known ? s.node : dbm_find_basic_slot_node(s, "group", false);
}
inline zor_node_rec* dbm_basic_user_node()
{
    Dbm_basic_node_slot& s = dbm_basic_node_slots.user;
    return s.known ? s.node : dbm_find_basic_slot_node(s, "user", false);
}
void dbm_forget_basic_nodes();
