// The direction and distance of a distance dimension put at a point (see
// actions/dimensions/a_plc1plc2_position.h).

#include "v2uru_core/a_plc1plc2.h"

#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_angle.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <numbers>

void v2uru_plc1plc2_auto_position(const V2uru_measure_element& e1, const V2uru_measure_element& e2,
                                  Zor_object* projection, const world_2d_rec& world, const GDGVector& at,
                                  double tolerance, double* distance, double* angle)
{
    GDGVector r1, r2;
    v2uru_element_reference_points(e1, e2, &r1, &r2);
    const GDGVector m((r1.x + r2.x) / 2.0, (r1.y + r2.y) / 2.0, 0.0);
    *angle = GDGVectorAngleXY(r2 - r1);
    using type = V2uru_measure_element::type;
    const bool with_line = e1.kind == type::line || e2.kind == type::line;
    Zor_action* maker = projection != nullptr ? projection->get_is_created_by() : nullptr;
    if (maker != nullptr && maker->get_node() == &n_v2uru_angle_measauto) {
        // With a tolerance of 0.0, as execute_distance passes, this test holds even at the
        // midpoint itself.
        if (!with_line && std::hypot(at.x - m.x, at.y - m.y) >= tolerance)
            v2uru_measure_preview_direction(at, r1, r2, angle, false);
    } else if (!with_line && (maker == nullptr || maker->get_node() != &n_v2uru_angle_measparallel)) {
        // Without a projection the cast gives null and the value 0, a line along the world's own x
        // direction.
        const auto* a = dynamic_cast<D23bs_angle*>(projection);
        const double value = a != nullptr && a->record() != nullptr ? a->record()->get_value() : 0.0;
        *angle = v2uru_reduce_angle(value) + world.a;
    }
    // Positive to the right of the line's direction.
    const double ux = std::cos(*angle), uy = std::sin(*angle);
    *distance = (at.x - r1.x) * uy - (at.y - r1.y) * ux;
    *angle -= world.a;
}
