#pragma once

#include "dbm/dbm_defs.h"

// The basic module's nodes that the object system refers to by name; none
// while that module is not registered.
zor_node_rec* dbm_basic_object_node(const char* name);
zor_node_rec* dbm_basic_action_node(const char* name);
zor_node_rec* dbm_basic_enum_field(const char* name);
// The two that every evaluation asks for ("post_eval", "group"), kept
// without a look-up by name.
zor_node_rec* dbm_basic_post_eval_field();
zor_node_rec* dbm_basic_group_node();
void dbm_forget_basic_nodes();
