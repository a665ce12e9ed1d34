/*
 * Reads the length behind a geometry's z object, returning false and leaving value untouched when
 * there is no z object or no length record.
 */
#include "d2con_values/s_geometry_attributes.h"

#include "dbm/zor_node.h"

bool d2con_z_length(const g2d_geometry& geometry, double* value)
{
    if (geometry.z_object == nullptr)
        return false;
    // The base module's length value node.
    zor_node_rec* length_val = d23bs_node_of_index(12);
    auto* len = length_val != nullptr ? dynamic_cast<D23bs_len_rec*>(geometry.z_object->GET_OBJVAL(length_val)) : nullptr;
    if (len == nullptr)
        return false;
    *value = len->value;
    return true;
}
