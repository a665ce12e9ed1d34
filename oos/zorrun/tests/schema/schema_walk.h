#pragma once

// A walk over every list of a linked schema tree that remembers where each
// node of one application hangs, and the lists, names and paths the
// modules' schema tests read from it.

#include "dbm/dbm_defs.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a walk met: every visit of a node of the application (a node met
// twice is in the list twice), every visit of one of its own list headers,
// and the owner each node was met under.
struct Schema_walk {
    std::vector<const zor_node_rec*> nodes;
    std::vector<const zor_node_rec*> headers;
    std::map<const zor_node_rec*, const zor_node_rec*> owner;
};

// The application whose nodes a walk lists: its number and its own list
// headers (the generated array of them).
struct Schema_walk_module {
    uint32_t application;
    const zor_node_rec* headers;
    std::size_t header_count;
};

// Walks the lists below the given roots; a node is entered once.
Schema_walk schema_walk(const std::vector<zor_node_rec*>& roots, const Schema_walk_module& module);

// The members of an owner's list of that kind, in order.
std::vector<zor_node_rec*> schema_list(const zor_node_rec* owner, int kind);
// The name a list shows for a member: its own, or its target's for a
// reference node without one.
std::string schema_name(const zor_node_rec* n);
std::vector<std::string> schema_names(const zor_node_rec* owner, int kind);
// The node's path from its top-level node, by the owners the walk met.
std::string schema_path(const Schema_walk& walk, const zor_node_rec* n);
// The nodes of the walk by number.
std::map<uint32_t, const zor_node_rec*> schema_nodes_by_number(const Schema_walk& walk);

std::string schema_demangle(const char* mangled);

// The generated classes' optional operations as a mask of slot numbers.
constexpr uint32_t schema_slot_bit(int slot) { return 1u << slot; }
bool schema_is_par_kind(int typ);
// The slots a class must declare, worked out from the bits of its node and
// (for parameters and methods) the owner the walk met it under: a
// property's slots are not a parameter's.
uint32_t schema_expected_slots(const Schema_walk& walk, const zor_node_rec* n);
std::string schema_slots_text(uint32_t mask);
