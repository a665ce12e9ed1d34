/*
 * Finds a node by turning its index into a node number first.
 */
#include "v2uru_values/v_v2uru_value.h"

#include "dbm/nod_manage.h"

V2uru_value::V2uru_value() = default;

V2uru_value::~V2uru_value() = default;

zor_node_rec* v2uru_node_of_index(int32_t index)
{
    return nod_find_node(v2uru_node_number(index));
}
