#include "d2con_core/o_point.h"

#include "d2con_core/s_cut_redefine.h"

zor_boolean D2con_point::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_point_cut_event(this, node, data) || d2con_colour_event(*record(), node, data))
        return true;
    return d2con_common_object_event(this, record(), node, data);
}
