#pragma once

// The node cache: one per process, it finds a schema node by its number and
// an object, action or event node by its name. It is built from the whole
// schema on first use and kept current when nodes are made or freed at run
// time. The number chains run through the nodes' own `hnext` links, so only
// named object, action and event nodes cost a small cell.
//
// The waiting list runs deferred work as soon as a node with a given number
// enters the cache (each waiting entry once, newest first).
//
// A node that moved from one module's schema into another's keeps its
// former number as well: a look-up of a number that no node has answers
// the node that now stands for it, so that models and definitions written
// before the move read on.

#include "dbm/dbm_defs.h"

constexpr int nod_number_buckets = 4000;
constexpr int nod_name_buckets = nod_number_buckets / 2;
constexpr int nod_wait_buckets = 1000;

zor_node_rec* nod_find_node(int32_t number);
// Kind 1 (object), 3 (action) or 29 (event).
zor_node_rec* nod_find_node_by_name(const char* name, int kind);
void nod_insert_node(zor_node_rec* node);
void nod_enter_node(zor_node_rec* node);
void nod_remove_node(zor_node_rec* node);
void nod_rebuild_cache();
// Forgets every node (the next look-up builds the cache again); drops
// waiting work.
void nod_clear_cache();
zor_boolean nod_cache_is_built();
using nod_wait_fn = void (*)(zor_node_rec* node, void* data);
void nod_wait_for_node(int32_t number, nod_wait_fn routine, void* data);
// Enters a former number of a node (again: replaced); a number that a node
// has is never a former one.
void nod_add_former_number(int32_t former, zor_node_rec* node);

// The hash of a name in the node cache: h = (h * 7) ^ c over the bytes taken
// as signed 8-bit values, 32-bit wrap-around.
uint32_t nod_name_hash(const char* name);
