#pragma once

// The configuration seen from scripts: schema nodes as "node_type" values,
// their kind as text, their lists of subordinate and referenced nodes, and
// the node attribute bits by name.

#include "dbm/dbm_defs.h"

class Kex_symbol_rec;

// The name of a node kind ("object", "ref_value" ...); none for a kind
// without a name.
const char* cfg_kind_name(int kind);

// The bit of an attribute name in a node kind's table; 0 when the kind has
// no such name.
uint32_t cfg_attribute_bit(int kind, const char* name);
// The name of a node kind's named attribute `index` (in listing order) and
// its bit; none past the last.
const char* cfg_attribute_name(int kind, int index, uint32_t* bit);

// "att_" + name of a node: the KEX boolean of the bit for a name of the
// kind's table; false (the result untouched) for any other name.
zor_boolean node_att_get(const zor_node_rec* node, const char* name, Kex_symbol_rec* result);
// Sets or clears the bit by name from a KEX boolean; errors 202 (not a
// boolean) and 201 (a name the kind lacks) as script run-time errors.
zor_boolean node_att_set(zor_node_rec* node, const char* name, const Kex_symbol_rec* value);
// The same for program code; a wrong name or kind is a severe error.
void appl_node_set_attribute(zor_node_rec* node, const char* name, zor_boolean value);
