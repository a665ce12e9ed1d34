#include "d23bs_values/v_d23bs_value.h"

#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"

#include <cmath>

D23bs_value::D23bs_value() = default;

D23bs_value::~D23bs_value() = default;

const Dbm_reason d23bs_symbol_context_data{"d23bs_data"};

zor_node_rec* d23bs_node_of_index(int32_t index)
{
    // The module's nodes are static records of its schema library: once
    // found, a node stays where it is.
    constexpr int32_t slots = 2048;
    static zor_node_rec* found[slots] = {};
    zor_node_rec** slot = index >= 0 && index < slots ? &found[index] : nullptr;
    if (slot != nullptr && *slot != nullptr && (*slot)->number == d23bs_node_number(index))
        return *slot;
    zor_node_rec* node = nod_find_node(d23bs_node_number(index));
    if (slot != nullptr)
        *slot = node;
    return node;
}

bool d23bs_relative_equal(double a, double b)
{
    return std::fabs(a - b) < 5e-16 * std::fabs(a + b + 1e-100);
}
