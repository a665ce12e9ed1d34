#pragma once

#include "dbm/dbm_defs.h"

// The basic module's nodes that the object system refers to by name; none
// while that module is not registered.
zor_node_rec* dbm_basic_object_node(const char* name);
zor_node_rec* dbm_basic_action_node(const char* name);
zor_node_rec* dbm_basic_enum_field(const char* name);
void dbm_forget_basic_nodes();
