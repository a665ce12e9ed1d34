// Drafts of circle and ellipse parameters (see s_draft_circles.h).

#include "services/drafts/s_draft_circles.h"
#include "s_draft_support.h"

#include "actions/common/a_action.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_draft_geometry.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <optional>

namespace {

using namespace d2con_draft;

// The parameter's object decides the unit: a length is tried first, and an angle only if that
// store fails. The result is false when neither takes the value.
bool store_drafted(Zor_action* action, const zor_node_rec* node, double value)
{
    Zor_object* target = action->select_obj_par(const_cast<zor_node_rec*>(node));
    return store<D23bs_length>(target, value) || store<D23bs_angle>(target, value);
}

// The cursor's distance from the element of the parameter in the element's
// world: from an endless line, from a circle's line, from a point.
std::optional<double> distance_from(Zor_action* action, zor_node_rec* node, const GDGVector& point)
{
    Zor_object* element = evaluated(action, node);
    // The false asks for the distance to the endless line, so a cursor beyond the ends of the line
    // still measures square to it.
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element))
        return world_of(*l).unscale_x(l->distance_to_point(in_world(*l, point), false));
    // The distance is taken to the circle's line, not to its centre. With radius 5, a cursor 8
    // from the centre gives 3, and so does one 2 from the centre, thanks to fabs.
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        return world_of(*c).unscale_x(std::fabs(gdg_point_distance(in_world(*c, point), c->center) - c->radius));
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(element))
        return world_of(*p).unscale_x(gdg_point_distance(in_world(*p, point), p->get_point()));
    return std::nullopt;
}

// The centre point of the parameter and the cursor's distance from it in
// the point's world.
const D2con_point_rec* centre_of(Zor_action* action, zor_node_rec* node, const GDGVector& point, double* distance)
{
    // The distance is written only when the point is found, so callers must test the returned
    // pointer before they use it.
    const D2con_point_rec* p = zor_record_of<D2con_point>(evaluated(action, node));
    if (p != nullptr)
        *distance = world_of(*p).unscale_x(gdg_point_distance(in_world(*p, point), p->get_point()));
    return p;
}

}  // namespace

// Drafts the radius of a circle that touches two elements from the cursor position. The node is
// looked up in a table of constructions, the solution selector is brought up to date, and the
// measured distances are turned into a radius. False means that the node is not in the table, an
// element could not be measured, or the value was not stored.
bool d2con_draft_touching_radius(Zor_action* action, const zor_node_rec* node, const GDGVector& point)
{
    struct Pair {
        zor_node_rec* radius;
        zor_node_rec* first;
        zor_node_rec* second;  // none: the first alone is measured
        zor_node_rec* selector;
    };
    // Nodes are compared by address, so a new construction of this kind needs just one more row
    // with its radius, its elements and its selector.
    static const Pair pairs[] = {
        {&n_d2con_circle_circlecircl_r, &n_d2con_circle_circlecircl_c1, &n_d2con_circle_circlecircl_c2,
         &n_d2con_circle_circlecircl_pos},
        {&n_d2con_circle_linecircle_r, &n_d2con_circle_linecircle_l, &n_d2con_circle_linecircle_c,
         &n_d2con_circle_linecircle_pos},
        {&n_d2con_circle_linepoint_r, &n_d2con_circle_linepoint_l, &n_d2con_circle_linepoint_p,
         &n_d2con_circle_linepoint_pos},
        {&n_d2con_circle_tglineline_r, &n_d2con_circle_tglineline_l1, &n_d2con_circle_tglineline_l2,
         &n_d2con_circle_tglineline_pos},
        // The circle of this one is not measured.
        {&n_d2con_circle_circlepoint_r, &n_d2con_circle_circlepoint_p, nullptr, &n_d2con_circle_circlepoint_pos},
    };
    for (const Pair& pair : pairs) {
        if (pair.radius != node)
            continue;
        // The solution follows the picks while the user has not chosen it.
        if (Zor_par* selector = action->find_par(pair.selector);
            selector != nullptr && (!selector->is_set() || action->get_flag(d2con_draft_recompute_flag)))
            selector->SELECT(action);
        // The selector may already have been changed when a missing element ends the draft here.
        const std::optional<double> d1 = distance_from(action, pair.first, point);
        if (!d1)
            return false;
        if (pair.second == nullptr)
            return store_drafted(action, node, *d1);
        const std::optional<double> d2 = distance_from(action, pair.second, point);
        // A circle touching both elements has its centre equally far from them, and the mean evens
        // out a cursor that is not. Distances of 4 and 6 give a radius of 5.
        return d2 && store_drafted(action, node, (*d1 + *d2) / 2.0);
    }
    return false;
}

bool d2con_draft_tangent_direction(Zor_action* action, const GDGVector& point)
{
    // The direction is the angle of the vector from the first point to the cursor, taken in that
    // point's world. Without an evaluated point nothing is stored.
    const D2con_point_rec* p1 = zor_record_of<D2con_point>(evaluated(action, &n_d2con_circle_tangent_p1));
    return p1 != nullptr && store_drafted(action, &n_d2con_circle_tangent_p1tg,
                                          GDGVectorAngleXY(d2con_draft_relative(world_of(*p1), p1->get_point(), in_world(*p1, point))));
}

// Drafts one ellipse parameter, chosen by its node: a radius or axis length from the distance to
// the centre point, the angle from the direction to it, or the second axis from the distance to
// the line of the first. An unknown node gives false.
bool d2con_draft_ellipse(Zor_action* action, const zor_node_rec* node, const GDGVector& point)
{
    double distance = 0.0;
    if (node == &n_d2con_ellips_vertprojcir_r || node == &n_d2con_ellips_horprojcirc_r) {
        // The two projected-circle constructions differ only in their nodes, so the centre node is
        // picked to match the radius node.
        zor_node_rec* mp = node == &n_d2con_ellips_vertprojcir_r ? &n_d2con_ellips_vertprojcir_mp
                                                                  : &n_d2con_ellips_horprojcirc_mp;
        return centre_of(action, mp, point, &distance) != nullptr && store_drafted(action, node, distance);
    }
    if (node == &n_d2con_ellips_angle2lengt_as_1 || node == &n_d2con_ellips_angle2lengt_as_2)
        return centre_of(action, &n_d2con_ellips_angle2lengt_mp, point, &distance) != nullptr &&
               store_drafted(action, node, distance);
    if (node == &n_d2con_ellips_angle2lengt_phi) {
        // This call also fills distance, which serves below as the length of the first axis.
        const D2con_point_rec* c = centre_of(action, &n_d2con_ellips_angle2lengt_mp, point, &distance);
        if (c == nullptr ||
            !store_drafted(action, node, GDGVectorAngleXY(d2con_draft_relative(world_of(*c), c->get_point(), in_world(*c, point)))))
            return false;
        // The first axis follows only while it has no length of its own.
        if (Zor_par* as_1 = action->find_par(&n_d2con_ellips_angle2lengt_as_1); as_1 != nullptr && !as_1->is_set())
            if (Zor_object* made = d23bs_create_number_object(&n_d23bs_length, action, 0, distance, false, true))
                as_1->set_object(made);
        // The angle is already stored at this point, so the result stays true even when no length
        // object was made for the first axis.
        return true;
    }
    if (node == &n_d2con_ellips_pointlength_as_2) {
        const D2con_point_rec* m = zor_record_of<D2con_point>(evaluated(action, &n_d2con_ellips_pointlength_mp));
        const D2con_point_rec* a = zor_record_of<D2con_point>(evaluated(action, &n_d2con_ellips_pointlength_p_1));
        if (m == nullptr || a == nullptr)
            return false;
        const double x1 = m->x, y1 = m->y, x2 = a->x, y2 = a->y;
        const double c = std::hypot(x2 - x1, y2 - y1);
        // Centre and axis point that coincide give no direction, and c is a divisor below.
        if (c <= 0.00001)
            return false;
        const GDGVector q = in_world(*m, point);
        // This is the cross product of the unit axis direction and the vector from the centre to
        // the cursor, which is the distance square to the axis. With the centre at (0,0), the axis
        // point at (3,4) and the cursor at (5,0), c is 5 and d is |0 - 5*4/5| = 4.
        const double d = std::fabs((q.y - y1) * (x2 - x1) / c - (q.x - x1) * (y2 - y1) / c);
        // The distance was measured in the world of the centre point, so it is unscaled by that
        // same world before it is stored.
        return store_drafted(action, node, world_of(*m).unscale_x(d));
    }
    return false;
}
