// Circles by centre and radius, by centre and a point, through three
// points, arcs around a centre from a begin point towards an end point, and
// circles around a centre touching a line. Each circle takes the world of
// its first input and the rotation of that world for its frame.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "d2con_core/s_curve_compute.h"

#include "d2con_core/s_angles.h"
#include "d2con_core/s_globals.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_compatibility.h"

#include <cmath>

namespace {

// The least radius a circle may have.
constexpr double least_radius = 0.00001;

// The compute functions below also set ok to false themselves, because they may be told not to
// report and must fail all the same.
void radius_zero(zor_boolean& ok)
{
    d2con_report(15, "Radius would be zero", ok);
}

// The full circle around the centre, in the centre's world.
void full_circle(D2con_cir_rec& result, const D2con_point_rec& centre, double radius)
{
    result.copy_world(centre);
    // The circle's frame is turned by the rotation of the centre's world, and the angles from 0 to
    // GDG_2PI inside that frame make it a whole turn.
    result.set(centre.get_point(), radius, d2con_world_rotation(centre), 0.0, GDG_2PI);
    // The arc flag follows from the angles, so it is refreshed after the geometry has been
    // written; d2con_store_arc_end_point depends on it.
    result.update_arc_flag();
}

}  // namespace

const D2con_cir_rec* d2con_circle_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    Zor_object* object = action->select_obj_par(node);
    D2con_cir_rec* record = zor_record_of<D2con_circle>(object);
    // A wrong type is reported only while nothing else has failed, so an earlier error is not
    // followed by a second message.
    if (ok && record == nullptr)
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{record, object}});
    // A non-null result implies that ok is still true, also with respect to parameters read
    // earlier, so a caller need only test the pointer.
    return ok ? record : nullptr;
}

Zor_object* d2con_create_centre_point(Zor_action* action, const D2con_cir_rec& circle)
{
    // The circle object is the one key of the effect, which ties the point to this circle when the
    // action runs again.
    Zor_object* const circle_key[] = {action->select_result()};
    auto* point = zor_cast<D2con_point>(
        action->create_effect(action->get_basket(), &n_d2con_point, d2con_centre_point_nr, 1, circle_key));
    if (point == nullptr)
        return nullptr;
    // The key filled by access_geo has to go back through update_geo once the record is written;
    // both point makers here keep to that pair.
    Zor_key key;
    D2con_point_rec* p = point->access_geo(key);
    p->copy_world(circle);
    p->set_point(circle.center);
    point->update_geo(key, false);
    return point;
}

Zor_object* d2con_store_arc_end_point(Zor_action* action, const D2con_cir_rec& circle, int kind, int16_t number,
                                      bool flag)
{
    // A full circle has no ends, so nothing is made and the caller gets null. The arc flag must be
    // up to date before this call.
    if (!circle.arc)
        return nullptr;
    // Unlike the centre point, this effect has no key object: the number alone tells it from the
    // action's other points.
    auto* point =
        zor_cast<D2con_point>(action->create_effect(action->get_basket(), &n_d2con_point, number, 0, nullptr));
    if (point == nullptr)
        return nullptr;
    Zor_key key;
    D2con_point_rec* p = point->access_geo(key);
    p->copy_world(circle);
    // Kinds 0 and 1 are tested; every other value gives the end point.
    p->set_point(kind == 0 ? circle.start_point() : kind == 1 ? circle.pm() : circle.end_point());
    p->set_flags(16, flag);
    point->update_geo(key, false);
    return point;
}

void d2con_compute_circle_centerradius(D2con_cir_rec& result, const D2con_point_rec& centre, double radius,
                                       zor_boolean& ok, bool report)
{
    // A negative length gives the circle of its magnitude.
    const double magnitude = std::fabs(radius);
    // Written as a negated comparison so that a NaN radius fails too. A radius of -5 passes as 5,
    // while 0 and 0.00001 itself are refused; the result is left untouched then.
    if (!(magnitude > least_radius)) {
        if (report)
            radius_zero(ok);
        // Set outside the report, so that a caller that asked for silence still learns of the
        // failure.
        ok = false;
        return;
    }
    full_circle(result, centre, magnitude);
}

void d2con_compute_circle_centrepoint(D2con_cir_rec& result, const D2con_point_rec& centre,
                                      const D2con_point_rec& point, zor_boolean& ok, bool report)
{
    // Coincidence is judged by the geometry library's point comparison here, not by least_radius.
    if (!gdg_points_differ(centre.get_point(), point.get_point())) {
        if (report)
            radius_zero(ok);
        ok = false;
        return;
    }
    full_circle(result, centre, gdg_point_distance(centre.get_point(), point.get_point()));
}

void D2con_circle_centerradiu::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_circle_centerradiu_p, ok);
    if (p == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    // A typed radius is a length in the centre's world and is scaled by that world before the
    // computation, which expects the final value. Without a world record the length is used as it
    // stands.
    const world_2d_rec* world = d2con_world_record_of(p->world);
    const double r = d2con_length_value(select_obj_par(&n_d2con_circle_centerradiu_r));
    d2con_compute_circle_centerradius(*result.get(), *p, world != nullptr ? world->scale_x_length(r) : r, ok, true);
}

void D2con_circle_centrepoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* mp = d2con_point_par(this, &n_d2con_circle_centrepoint_mp, ok);
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_circle_centrepoint_p, ok);
    if (mp == nullptr || p == nullptr)
        return;
    // The radius is a distance between two points already in place, so no world scale is applied
    // to it, unlike the typed radius above. The world comes from the centre only.
    D2con_result<D2con_circle> result{this};
    if (result)
        d2con_compute_circle_centrepoint(*result.get(), *mp, *p, ok, true);
}

void D2con_circle_points3::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_circle_points3_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_circle_points3_p2, ok);
    const D2con_point_rec* p3 = d2con_point_par(this, &n_d2con_circle_points3_p3, ok);
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    // Only the explicit arc choice gives an arc and only the explicit "not over" choice avoids the
    // second point; any other value means a full circle, or an arc over p2.
    const bool full = select_enum_par(&n_d2con_circle_points3_end) != &n_d2con_iscircle_is_arc;
    const bool over = select_enum_par(&n_d2con_circle_points3_overp2) != &n_d2con_overp2_not_over_p2;
    GDGArc arc;
    bool found = false;
    GDGArcThrough3Points(arc, p1->get_point(), p2->get_point(), p3->get_point(), full, over,
                         d2con_world_rotation(*p1), found);
    if (!found) {
        d2con_report(16, "3 Points on a line", ok);
        return;
    }
    // Only the geometric part of the record is assigned; the arc flag and the world are not in it
    // and are filled in by the next two steps.
    static_cast<GDGArc&>(*result.get()) = arc;
    result->update_arc_flag();
    result->copy_world(*p1);
    // The centre point copies world and centre out of the circle's record, so it is made after
    // both are set.
    d2con_create_centre_point(this, *result.get());
}

void D2con_circle_arc2pointsb::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* mp = d2con_point_par(this, &n_d2con_circle_arc2pointsb_mp, ok);
    const D2con_point_rec* bp = d2con_point_par(this, &n_d2con_circle_arc2pointsb_bp, ok);
    const D2con_point_rec* ep = d2con_point_par(this, &n_d2con_circle_arc2pointsb_ep, ok);
    if (mp == nullptr || bp == nullptr || ep == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    const GDGVector m = mp->get_point(), b = bp->get_point(), e = ep->get_point();
    // All three pairs must differ: a begin or end point on the centre gives no direction, and
    // equal begin and end points leave no definite arc.
    if (!gdg_points_differ(m, b) || !gdg_points_differ(e, m) || !gdg_points_differ(e, b)) {
        d2con_report(21, "2 Points are the same", ok);
        return;
    }
    result->copy_world(*mp);
    const double rotation = d2con_world_rotation(*mp);
    const bool clockwise = select_enum_par(&n_d2con_circle_arc2pointsb_counter) == &n_d2con_counter_clockwise;
    if (!clockwise) {
        result->set_circle(m, b, e, rotation);
    } else {
        // The radius comes from the centre and the begin point alone: m (0,0) and b (3,4) give 5.
        // The ends are then handed over swapped, e first and b second, so the begin point becomes
        // the arc's end.
        GDGArc full;
        full.set(m, gdg_point_distance(m, b), rotation, 0.0, GDG_2PI);
        result->set_ends(full, e, b);
    }
    result->update_arc_flag();
    // The derived point is the end of the arc that is not the begin point.
    const int kind = clockwise ? 0 : 2;
    const GDGVector q = clockwise ? result->start_point() : result->end_point();
    // The last argument raises the point's flag when the derived end coincides with a given point,
    // b or e. The kind must name the same end as q, or the flag would describe another point.
    d2con_store_arc_end_point(this, *result.get(), kind, 3, !gdg_points_differ(q, b) || !gdg_points_differ(q, e));
    result->update_arc_flag();
}

void D2con_circle_tgline::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* mp = d2con_point_par(this, &n_d2con_circle_tgline_mp, ok);
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_circle_tgline_l, ok);
    if (mp == nullptr || l == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    // The magnitude is compared, so the side of the line on which the centre lies does not matter;
    // a centre on the line is refused.
    if (!(std::fabs(l->distance_to_point(mp->get_point(), false)) > least_radius)) {
        radius_zero(ok);
        return;
    }
    // The radius is the distance from the centre to its foot on the line: for a centre (0,3) and a
    // line along the x axis, the foot is (0,0) and the radius 3.
    const GDGVector foot = l->project_point(mp->get_point(), false);
    full_circle(*result.get(), *mp, gdg_point_distance(foot, mp->get_point()));
}
