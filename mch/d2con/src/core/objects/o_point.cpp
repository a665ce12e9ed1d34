#include "d2con_core/o_point.h"

zor_boolean D2con_point::handle_node_event(zor_node_rec* node, void* data)
{
    return d2con_common_object_event(this, record(), node, data);
}
