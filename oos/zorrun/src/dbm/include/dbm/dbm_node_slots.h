#pragma once

// Short names of nodes for the records that hold millions of them.
//
// A parameter names its node by a 16-bit slot of one table instead of by
// its address, so that the slot rides in the free top bits of a word the
// parameter has anyway (a model of 10^6 constructions holds several million
// parameters, 8 bytes each saved); an action names its node the same way,
// and an object its main type.
//
// Invariants: slot 0 names no node and holds none. A node that was given a
// slot keeps it in `par_slot`, and the table holds the node there; a node
// whose `par_slot` is 0, or names a slot that holds another node (a copy of
// a node's record carries the field along), is looked up by its address on
// its first use: a node made at the address of one that went without
// dbm_free_node takes that slot again, any other a fresh one. dbm_free_node
// gives the slot back for reuse. The table is the program's, as the schema
// is; it is not for threads.

#include "dbm/zor_node.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t dbm_node_slots = std::size_t(1) << 16;

extern zor_node_rec* dbm_node_slot_table[dbm_node_slots];

// The node of a slot (none for 0).
inline zor_node_rec* dbm_node_of_slot(uint16_t slot)
{
    return dbm_node_slot_table[slot];
}

// Gives the node a slot on its first use; out of line.
uint16_t dbm_enter_node_slot(zor_node_rec* node);

// The slot of a node (0 for none), given on first use.
inline uint16_t dbm_node_slot(zor_node_rec* node)
{
    if (node == nullptr)
        return 0;
    const uint16_t slot = node->par_slot;
    if (slot != 0 && dbm_node_slot_table[slot] == node)
        return slot;
    return dbm_enter_node_slot(node);
}

// Gives a node's slot back (a node that goes away).
void dbm_release_node_slot(zor_node_rec* node);

// Slots in use (for the tests).
std::size_t dbm_node_slots_in_use();
