/*
 * Converts lengths and angles into the world of a drawable, and builds a line that ends where its
 * direction meets a target. Without a world, lengths keep their value and angles are not turned. A
 * separate dialog step fills in the length and position of an endless result.
 */
#include "actions/lines/a_line_common.h"

#include "d2con_core/s_globals.h"

#include "d23bs_core/s_create.h"
#include "d23bs_core/s_value_math.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_par.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include <cmath>

namespace {

constexpr double tolerance = 0.00001;

}  // namespace

bool d2con_equal_scales(const g2d_drawable& in, zor_boolean& ok)
{
    const world_2d_rec* world = d2con_world_record_of(in.world);
    if (world != nullptr && !world->check_equal_scales())
        ok = false;
    // Returns the running status, so a failure from before the call also gives false, even with
    // equal scales.
    return ok;
}

double d2con_scaled_length(const g2d_drawable& in, Zor_object* length)
{
    const double v = d2con_length_value(length);
    const world_2d_rec* world = d2con_world_record_of(in.world);
    return world != nullptr ? world->scale_x_length(v) : v;
}

GDGVector d2con_direction(const g2d_drawable& in, Zor_object* angle)
{
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(angle);
    const world_2d_rec* world = d2con_world_record_of(in.world);
    // A missing angle counts as 0, which leaves just the rotation of the world as the direction.
    const double theta =
        (a != nullptr ? d23bs_normalize_angle(a->get_value()) : 0.0) + (world != nullptr ? world->a : 0.0);
    return GDGVector(std::cos(theta), std::sin(theta), 0.0);
}

void d2con_line_up_to(D2con_line_rec& result, const g2d_drawable& placed_in, const GDGVector& from,
                      const GDGVector& d, const GDGLine& target, zor_boolean& ok)
{
    // Written as negated comparisons so that a NaN length or distance is refused too.
    if (!(target.length() > tolerance) || !(target.distance_to_point(from, false) > tolerance)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    result.copy_world(placed_in);
    GDGLine ray;
    GDGVector meet;
    // The parallel test comes before the intersection, which has no single meeting point for
    // parallel lines.
    if (!gdg_line_from_point_dir(ray, from, d) || ray.is_parallel(target) || !GDGLineIntersect(ray, target, true, meet)) {
        d2con_report(14, "Intersection point not on the line", ok);
        return;
    }
    if (!result.set_two_points(from, meet))
        d2con_report(9, "Begin- and endpoint are the same", ok);
}

void d2con_default_endless_length(Zor_action* action, zor_node_rec* given, zor_node_rec* length,
                                  zor_node_rec* position)
{
    if (action == nullptr || action->select_obj_par(given) == nullptr)
        return;
    const D2con_line_rec* line = zor_record_of<D2con_line>(action->select_result());
    Zor_par* le = action->find_par(length);
    Zor_par* pos = action->find_par(position);
    // A length that is already set stays, and so does its position.
    if (line == nullptr || line->constr_type != line_rec::not_limited || le == nullptr || pos == nullptr ||
        le->is_set())
        return;
    le->set_object(d23bs_create_number_object(&n_d23bs_length, nullptr, 0, 10.0, false, true));
    pos->set_enum(&n_d2con_bme_enu_beginv);
}
