// The positions of the angle, arc, radius and diameter dimensions from a
// point and the rays two picked lines choose (see
// v2uru_core/a_angle_dimensions.h).

#include "v2uru_core/a_angle_dimensions.h"

#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_pairs.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_core/o_angle.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"
#include "v2uru_values/s_measure_data.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The parameter a command measures from: the circle, the first line or the first point. A value
// outside the enum gives null.
zor_node_rec* reference_node(V2uru_angle_command command)
{
    switch (command) {
    case V2uru_angle_command::angle2lines: return &n_v2uru_measure_angle2line_l1;
    case V2uru_angle_command::arclength: return &n_v2uru_measure_arclength_c;
    case V2uru_angle_command::anglesector: return &n_v2uru_measure_anglesecto_c;
    case V2uru_angle_command::angle3points: return &n_v2uru_measure_angle3poin_p1;
    case V2uru_angle_command::radiusofsect: return &n_v2uru_measure_radiusofse_c;
    case V2uru_angle_command::diamofcircle: return &n_v2uru_measure_diamofcirc_c;
    }
    return nullptr;
}

// A missing parameter and one that fails to evaluate both give a default element, so callers test
// its kind before they read any geometry from it.
V2uru_measure_element evaluated(Zor_action* action, zor_node_rec* node)
{
    Zor_object* object = action->select_obj_par(node);
    return object != nullptr && object->eval() ? v2uru_measure_element_of(object) : V2uru_measure_element{};
}

double world_angle_of(const V2uru_measure_element& e) { return e.world != nullptr ? e.world->a : 0.0; }

// The node of the action that made the object, or null if none did. The diameter code uses it to
// see how the angle was specified.
zor_node_rec* maker_of(Zor_object* object)
{
    Zor_action* a = object != nullptr ? object->get_is_created_by() : nullptr;
    return a != nullptr ? a->get_node() : nullptr;
}

}  // namespace

// Writes to command only on a match and leaves it unchanged otherwise. A null action has a null
// node, which equals no entry, and gives false.
bool v2uru_angle_command_of(const Zor_action* action, V2uru_angle_command* command)
{
    const zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    struct Entry {
        const zor_node_rec* node;
        V2uru_angle_command command;
    };
    const Entry entries[] = {{&n_v2uru_measure_angle2line, V2uru_angle_command::angle2lines},
                             {&n_v2uru_measure_arclength, V2uru_angle_command::arclength},
                             {&n_v2uru_measure_anglesecto, V2uru_angle_command::anglesector},
                             {&n_v2uru_measure_angle3poin, V2uru_angle_command::angle3points},
                             {&n_v2uru_measure_radiusofse, V2uru_angle_command::radiusofsect},
                             {&n_v2uru_measure_diamofcirc, V2uru_angle_command::diamofcircle}};
    for (const Entry& e : entries)
        if (node == e.node) {
            *command = e.command;
            return true;
        }
    return false;
}

Zor_object* v2uru_angle_reference_element(Zor_action* action, V2uru_angle_command command)
{
    Zor_object* object = action != nullptr ? action->select_obj_par(reference_node(command)) : nullptr;
    // The element is handed out only after a successful evaluation, so the caller need not
    // evaluate it again.
    return object != nullptr && object->eval() ? object : nullptr;
}

// Packs two facts into one number: the size is the angle in degrees from the world's direction to
// the point, and the sign tells whether the point lies inside the circle.
double v2uru_radius_position_from_point(const GDGArc& circle, double world_angle, const GDGVector& point)
{
    const double dx = point.x - circle.center.x, dy = point.y - circle.center.y;
    double alpha = v2uru_reduce_angle(v2uru_atan2(dy, dx));
    // A full turn is added when the point's angle is the smaller one, so the difference does not
    // go negative and spoil the sign: world 350 degrees and point 10 degrees give 370 - 350 = 20.
    if (world_angle > alpha)
        alpha += 2.0 * pi;
    const double degrees = (alpha - world_angle) * 180.0 / pi;
    // For radius 10 and world angle 0, the point (0, 5) from the centre gives -90 and (0, 20)
    // gives 90. A point exactly on the circle counts as outside.
    return circle.radius > std::hypot(dx, dy) ? -degrees : degrees;
}

void v2uru_diameter_position_from_point(const GDGArc& circle, double world_angle, Zor_object* angle_object,
                                        const GDGVector& point, double* distance, double* angle)
{
    const GDGVector& c = circle.center;
    // The starting direction is a quarter turn back from the one towards the point, so a point
    // straight above the centre gives 0, a horizontal diameter.
    double out = v2uru_atan2(point.y - c.y, point.x - c.x) - pi / 2.0;
    double theta = out;
    zor_node_rec* maker = maker_of(angle_object);
    if (maker == &n_v2uru_angle_measauto) {
        // The direction goes in as a start value and may be changed through the pointer, so theta
        // is read only after the call.
        v2uru_measure_preview_direction(point, c, c, &out, true);
        theta = out;
    } else if (maker == &n_v2uru_angle_measparallel) {
        // Parallel means along the world's own axis, which makes the returned angle zero.
        theta = out = world_angle;
    } else {
        const auto* a = dynamic_cast<D23bs_angle*>(angle_object);
        // Any other angle, including one with no creating action, is read from its object relative
        // to the world, so the world's angle is added. A missing record counts as zero.
        theta = v2uru_reduce_angle(a != nullptr && a->record() != nullptr ? a->record()->get_value() : 0.0) +
                world_angle;
    }
    const double r = circle.radius;
    // The unit vector of the diameter. The point's offset is taken from the diameter's start, c -
    // r * u, and crossed with it: with the centre at the origin, theta 0 and the point (4, 20),
    // the distance is -20, to the left.
    const double ux = std::cos(theta), uy = std::sin(theta);
    // Positive to the right of the diameter's direction.
    double d = (point.x - (c.x - r * ux)) * uy - (point.y - (c.y - r * uy)) * ux;
    // A point near the diameter snaps onto it. With radius 30 an offset up to 10 becomes 0 and 12
    // stays; with radius 6 the fixed limit of 5 takes over, so 4 becomes 0 although it exceeds a
    // third of the radius.
    if (std::fabs(d) <= r / 3.0 || std::fabs(d) < 5.0)
        d = 0.0;
    *distance = d;
    *angle = theta - world_angle;
}

// Turns a point into the position values of the given command. The angle is zero except for the
// diameter, and distance is written only when the result is true. The action must not be null.
bool v2uru_angle_position_from_point(Zor_action* action, V2uru_angle_command command, const GDGVector& point,
                                     double* distance, double* angle)
{
    using type = V2uru_measure_element::type;
    *angle = 0.0;
    switch (command) {
    case V2uru_angle_command::angle2lines: {
        const V2uru_measure_element l1 = evaluated(action, &n_v2uru_measure_angle2line_l1);
        const V2uru_measure_element l2 = evaluated(action, &n_v2uru_measure_angle2line_l2);
        GDGVector crossing;
        // Lines that do not cross have no vertex to measure from. Otherwise the distance is the
        // length from the crossing to the point: crossing (0, 0) and point (3, 4) give 5.
        if (l1.kind != type::line || l2.kind != type::line || !GDGLineIntersect(l1.line, l2.line, true, crossing))
            return false;
        *distance = std::hypot(point.x - crossing.x, point.y - crossing.y);
        return true;
    }
    case V2uru_angle_command::arclength:
    case V2uru_angle_command::anglesector: {
        // The distance is counted from the arc and has a sign: with radius 10, a point 15 from the
        // centre gives 5 and one 7 away gives -3.
        const V2uru_measure_element c = evaluated(action, reference_node(command));
        if (c.kind != type::circle)
            return false;
        *distance = std::hypot(point.x - c.circle.center.x, point.y - c.circle.center.y) - c.circle.radius;
        return true;
    }
    case V2uru_angle_command::angle3points: {
        // Only the first of the three points matters here; the distance is the plain length from
        // it and never negative.
        const V2uru_measure_element p = evaluated(action, &n_v2uru_measure_angle3poin_p1);
        if (p.kind != type::point)
            return false;
        *distance = std::hypot(point.x - p.point.x, point.y - p.point.y);
        return true;
    }
    case V2uru_angle_command::radiusofsect: {
        // For this command the distance output holds the signed degrees of
        // v2uru_radius_position_from_point, not a length.
        const V2uru_measure_element c = evaluated(action, &n_v2uru_measure_radiusofse_c);
        if (c.kind != type::circle)
            return false;
        *distance = v2uru_radius_position_from_point(c.circle, world_angle_of(c), point);
        return true;
    }
    case V2uru_angle_command::diamofcircle: {
        const V2uru_measure_element c = evaluated(action, &n_v2uru_measure_diamofcirc_c);
        if (c.kind != type::circle)
            return false;
        // The shared angle globals receive the circle's world angle before the angle parameter is
        // fetched and used. No other command here sets them.
        v2uru_set_angle_globals(world_angle_of(c));
        v2uru_diameter_position_from_point(c.circle, world_angle_of(c),
                                           action->select_obj_par(&n_v2uru_measure_diamofcirc_a), point, distance,
                                           angle);
        return true;
    }
    }
    return false;
}

// Decides from the pick positions which half of each line bounds the angle. On false the rays are
// left as they were.
bool v2uru_angle2lines_select_rays(Zor_action* action, D2con_doubleboolean* rays, bool need_both_picks)
{
    Zor_object* o1 = action != nullptr ? action->select_obj_par(&n_v2uru_measure_angle2line_l1) : nullptr;
    Zor_object* o2 = action != nullptr ? action->select_obj_par(&n_v2uru_measure_angle2line_l2) : nullptr;
    if (rays == nullptr || o1 == nullptr || o2 == nullptr || !o1->eval() || !o2->eval())
        return false;
    const V2uru_measure_element l1 = v2uru_measure_element_of(o1), l2 = v2uru_measure_element_of(o2);
    const g2d_drawable* d1 = d2con_object_query_drawable(o1);
    const g2d_drawable* d2 = d2con_object_query_drawable(o2);
    GDGVector pick1, pick2;
    // Each pick is requested in the world of its own line, so it can be compared with that line's
    // geometry.
    const bool found1 = d1 != nullptr && d2con_par_pick(action, {&n_v2uru_measure_angle2line_l1}, d1->world, pick1);
    const bool found2 = d2 != nullptr && d2con_par_pick(action, {&n_v2uru_measure_angle2line_l2}, d2->world, pick2);
    // A caller that insists on both picks gets a failure here; the others go on with the forward
    // ray for a line without a pick.
    if (need_both_picks && !(found1 && found2))
        return false;
    bool forward1 = true, forward2 = true;
    v2uru_angle2lines_orientation(l1.line, pick1, l2.line, pick2, &forward1, &forward2);
    // The computed orientation counts only for a line that was really picked.
    rays->flag1 = found1 ? forward1 : true;
    rays->flag2 = found2 ? forward2 : true;
    return true;
}

// Chooses the rays around one given point without looking at any picks. The point is expected in
// the first line's world, which is why that world must exist.
bool v2uru_angle2lines_rays_about(Zor_action* action, D2con_doubleboolean* rays, const GDGVector& point)
{
    const V2uru_measure_element l1 = evaluated(action, &n_v2uru_measure_angle2line_l1);
    const V2uru_measure_element l2 = evaluated(action, &n_v2uru_measure_angle2line_l2);
    if (rays == nullptr || l1.kind != V2uru_measure_element::type::line ||
        l2.kind != V2uru_measure_element::type::line || l1.world == nullptr)
        return false;
    // The point stands for both picks: each line's ray on the point's side
    // of the other line.
    const GDGVector on2 = l2.world != nullptr ? v2uru_point_into_world(point, l1.world, *l2.world) : point;
    // The second line is compared with the point converted into its own world, the first with the
    // point as given.
    bool forward1 = true, forward2 = true;
    v2uru_angle2lines_orientation(l1.line, point, l2.line, on2, &forward1, &forward2);
    rays->flag1 = forward1;
    rays->flag2 = forward2;
    return true;
}
