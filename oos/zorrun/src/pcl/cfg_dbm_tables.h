#pragma once

// The constant tables of the configuration view.

#include <cstdint>

struct Cfg_attribute {
    const char* name;
    uint32_t bit;
};

struct Cfg_attribute_table {
    const Cfg_attribute* bits;
    int count;
};

// The named attribute bits of a node kind, in listing order (empty for a
// kind without named attributes).
Cfg_attribute_table cfg_attribute_table(int kind);
// Kinds 8, 11 to 19, 23 and 37.
bool cfg_is_parameter_kind(int kind);
