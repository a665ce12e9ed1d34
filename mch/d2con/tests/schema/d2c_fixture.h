#pragma once

// The registered and linked schemas of "basic", "d23bs", "lavis" and
// "d2con", and a walk over every list of the joined tree that remembers
// where each node hangs.

#include "schema_walk.h"

#include "dbm/dbm_defs.h"

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

// Registers the four modules in start-up order and links their schemas,
// once per process.
void d2c_register();

// What a walk of the tree met: every visit of a node of the module "d2con"
// (a node met twice is in the list twice), every visit of one of its list
// headers, and the owner each node was met under.
using D2c_walk = Schema_walk;

// Walks the lists below the given roots; a node is entered once.
D2c_walk d2c_walk(const std::vector<zor_node_rec*>& roots);
// The walk of the whole joined tree, from every module's root.
const D2c_walk& d2c_whole_tree();

// The members of an owner's list of that kind, in order.
std::vector<zor_node_rec*> d2c_list(const zor_node_rec* owner, int kind);
// The name a list shows for a member: its own, or its target's for a
// reference node without one.
std::string d2c_name(const zor_node_rec* n);
// The names of the members of an owner's list of that kind.
std::vector<std::string> d2c_names(const zor_node_rec* owner, int kind);
// The node's path from its top-level node ("point_intersection/el1/l1").
std::string d2c_path(const zor_node_rec* n);
// The node of the module "d2con" with that index, none when there is none.
const zor_node_rec* d2c_node(int index);

std::string d2c_demangle(const char* mangled);
template <class T>
std::string d2c_class_of(const T* object)
{
    return object != nullptr ? d2c_demangle(typeid(*object).name()) : "none";
}
