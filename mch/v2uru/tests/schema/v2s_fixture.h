#pragma once

// The registered and linked schemas of the program's modules with
// "v2uru" on top, and a walk over every list of the joined tree that
// remembers where each of the module's nodes hangs.

#include "schema_walk.h"

#include "dbm/dbm_defs.h"

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

// Registers basic, d23bs, lavis, d2con and v2uru and links their schemas,
// once per process.
void v2s_register();

// What a walk of the tree met: every visit of a node of the module (a node
// met twice is in the list twice), every visit of one of its list headers,
// and the owner each node was met under.
using V2s_walk = Schema_walk;

// Walks the lists below the given roots; a node is entered once.
V2s_walk v2s_walk(const std::vector<zor_node_rec*>& roots);
// The walk of the whole joined tree, from every module's root.
const V2s_walk& v2s_whole_tree();

// The members of an owner's list of that kind, in order.
std::vector<zor_node_rec*> v2s_list(const zor_node_rec* owner, int kind);
// The name a list shows for a member: its own, or its target's for a
// reference node without one.
std::string v2s_name(const zor_node_rec* n);
std::vector<std::string> v2s_names(const zor_node_rec* owner, int kind);
// The node's path from its top-level node ("measure_chain/pks/p_dm/dm").
std::string v2s_path(const zor_node_rec* n);
// The module's node with that index, none when there is none.
const zor_node_rec* v2s_node(int index);

std::string v2s_demangle(const char* mangled);
template <class T>
std::string v2s_class_of(const T* object)
{
    return object != nullptr ? v2s_demangle(typeid(*object).name()) : "none";
}
