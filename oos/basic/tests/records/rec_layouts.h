#pragma once

// The records of the value classes byte by byte, in both byte orders: a
// value of a node, how it is filled, and the bytes it writes; the table
// that the layout tests check and that seeds the record readers' fuzz
// target.

#include "dbm/dbm_defs.h"

#include <functional>
#include <vector>

struct Layout {
    const char* name;
    zor_node_rec* node;
    int version;
    std::function<void(Zor_value*)> fill;
    const char* big_endian;
    const char* little_endian;  // null: the same bytes
};

std::vector<Layout> rec_layouts();
