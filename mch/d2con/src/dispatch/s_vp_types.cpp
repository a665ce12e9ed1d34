// The viewport types the module serves, by the number of the viewport's
// type node; grid snapping and the tooltip answer, which ask the viewport.

#include "d2con_dispatch/d2con_dispatch.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d2con_core/s_snap_to_grid.h"

#include "dbm/zor_node.h"
#include "frame/zor_viewport_window.h"

D2con_vp_kind d2con_vp_kind(const Zor_viewport_window* viewport)
{
    const zor_node_rec* type = viewport != nullptr ? viewport->get_vptype_node() : nullptr;
    if (type == nullptr)
        return D2con_vp_kind::none;
    if (type->number == d2con_d2_viewport_number)
        return D2con_vp_kind::d2_viewport;
    if (type->number == d2con_structure_viewport_number)
        return D2con_vp_kind::structure;
    return D2con_vp_kind::none;
}

D2con_vp_kind d2con_vp_kind_of_window(Zor_window* window)
{
    return d2con_vp_kind(dynamic_cast<Zor_viewport_window*>(window));
}

void d2con_snap_to_grid(Zor_viewport_window* viewport, double point[2])
{
    if (viewport != nullptr)
        d2con_snap_to_grid_options(d2con_view_options(viewport->get_corresponding_view()), point);
}

zor_boolean d2con_viewport_is_special(const void* schema_node)
{
    const auto* node = static_cast<const zor_node_rec*>(schema_node);
    return node != nullptr && node->number == n_basic_basic_multi_purpos_has_tooltip.number;
}
