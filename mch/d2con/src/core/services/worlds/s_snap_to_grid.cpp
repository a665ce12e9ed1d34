// The grid line of a coordinate is counted in grid steps from the world's
// origin, in the world's view scale: n is rounded half away from zero by
// truncating (d/2 + c)/d, and for c <= 0 by truncating one less.

#include "d2con_core/s_snap_to_grid.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "d2con_core/o_world.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_values/v_vp_options_rec.h"

#include <cmath>
#include <cstdint>

namespace {

bool snap_coordinate(double& coordinate, double origin, double scale, double d)
{
    const double c = (coordinate - origin) * scale;
    const double q = (d / 2.0 + c) / d;
    const double steps = c > 0.0 ? std::trunc(q) : std::trunc(q - 1.0);
    if (!std::isfinite(steps) || steps < INT32_MIN || steps > INT32_MAX)
        return false;
    const auto n = static_cast<int32_t>(steps);
    coordinate = (n * d) / scale + origin;
    return true;
}

}  // namespace

Zor_value* d2con_view_options(Basic_view* view)
{
    Basic_view_rec* record = view != nullptr ? view->record() : nullptr;
    return record != nullptr ? record->add_data : nullptr;
}

void d2con_snap_to_grid_options(Zor_value* options, double point[2])
{
    if (options == nullptr || point == nullptr || options->get_node() != &n_d2con_vp_options_rec)
        return;
    const auto* vp = static_cast<const D2con_vp_options_rec*>(options);
    if (!vp->get_own_world() || !vp->get_grid_on() || !vp->get_snap_on())
        return;
    const auto* world = dynamic_cast<D2con_world*>(vp->grid_world);
    const D2con_world_rec* geo = world != nullptr ? world->record() : nullptr;
    if (geo == nullptr)
        return;
    const double s = geo->scale;
    const double d = vp->grid_distance * s;
    if (!std::isfinite(s) || s <= 0.0 || !std::isfinite(d) || d <= 0.0)
        return;
    double x = point[0];
    double y = point[1];
    if (snap_coordinate(x, geo->origin.x, s, d) && snap_coordinate(y, geo->origin.y, s, d)) {
        point[0] = x;
        point[1] = y;
    }
}
