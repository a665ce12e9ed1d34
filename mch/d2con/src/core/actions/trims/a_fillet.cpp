// Fillets: an arc of given radius in a corner of two lines. `circle_fillet`
// trims both lines back to the tangent points; `fase_round` hides them and
// makes trimmed copies as its effect lines. Either way both lines change
// or neither does: the trimmed geometry is worked out for both before the
// first is written.

#include "actions/common/a_action.h"
#include "actions/trims/a_corner.h"
#include "actions/trims/a_fillet.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_effect_recheck.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_class_cast.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_corner.h"

#include <cmath>

namespace {

constexpr double least_radius = 0.00001;

// The effect numbers of the tangent points and of the trimmed copies.
constexpr int16_t tangent_on_l1 = 0;
constexpr int16_t tangent_on_l2 = 1;
constexpr int16_t copy_of_l1 = 3;
constexpr int16_t copy_of_l2 = 4;

void too_long(zor_boolean& ok)
{
    d2con_report(13, "Length is too large or too small for distance endpoint-intersection", ok);
}

double cross(const GDGVector& a, const GDGVector& b) { return a.x * b.y - a.y * b.x; }

// x lies right of the directed line from a to b, or on it.
bool right_of_or_on(const GDGVector& a, const GDGVector& b, const GDGVector& x)
{
    return !(cross(GDGVectorSub(b, a), GDGVectorSub(x, a)) > 0.0);
}

// The tangent points of the arc, the one on l1 first. The nearer end is
// the one on l1: for a tiny radius both ends lie within the tolerance.
std::pair<GDGVector, GDGVector> tangent_points(const D2con_cir_rec& arc, const GDGLine& l1)
{
    const GDGVector s = arc.start_point(), e = arc.end_point();
    if (!(std::fabs(l1.distance_to_point(s, false)) > std::fabs(l1.distance_to_point(e, false))))
        return {s, e};
    return {e, s};
}

void tangent_point(Zor_action* action, const D2con_line_rec& world, const GDGVector& at, int16_t number)
{
    D2con_point_rec p;
    p.copy_world(world);
    p.set_point(at);
    d2con_create_absolute_point(p, action, number, false);
}

double scaled_radius(const world_2d_rec* world, Zor_object* length)
{
    const double r = d2con_length_value(length);
    return world != nullptr ? world->scale_x_length(r) : r;
}

}  // namespace

void d2con_report_if(bool report, int number, const char* text, zor_boolean& ok)
{
    if (report)
        d2con_report(number, text, ok);
    ok = false;
}

void d2con_read_sides(Zor_action* action, zor_node_rec* node, D2con_doubleboolean& sides)
{
    zor_boolean given = false;
    const auto* which = d2con_class_cast<const D2con_doubleboolean>(action->select_value_par(node, given));
    sides.flag1 = which == nullptr || which->flag1;
    sides.flag2 = which == nullptr || which->flag2;
}

void d2con_write_lines(D2con_line* o1, const GDGLine& n1, D2con_line* o2, const GDGLine& n2)
{
    for (auto [object, line] : {std::pair{o1, n1}, std::pair{o2, n2}}) {
        Zor_key key;
        static_cast<GDGLine&>(*object->access_geo(key)) = line;
        object->update_geo(key, false);
    }
}

void d2con_fillet_arc(D2con_cir_rec& result, const D2con_line_rec& l1, const D2con_line_rec& l2, double radius,
                      const D2con_doubleboolean& which, zor_boolean& ok, bool report)
{
    ok = true;
    GDGVector x;
    if (!GDGLineIntersect(l1, l2, true, x)) {
        d2con_report_if(report, 2, "No intersection of these 2 lines", ok);
        return;
    }
    const double r = std::fabs(radius);
    if (r < least_radius) {
        d2con_report_if(report, 30, "Length is too small", ok);
        return;
    }
    const bool first = which.flag1, second = which.flag2;
    double phi = GDGVectorAngle(l1.s_vec, l2.s_vec);
    if (first != second)
        phi = GDG_PI - phi;
    const double t = r / std::tan(phi / 2.0);
    const GDGVector u1 = l1.s_vec.normalized(), u2 = l2.s_vec.normalized();
    const GDGVector a = GDGVectorAdd(x, GDGVectorScale(u1, first ? t : -t));
    const GDGVector b = GDGVectorAdd(x, GDGVectorScale(u2, second ? t : -t));
    result.copy_world(l1);
    // The centre lies on the side of l1 where the other tangent point is.
    GDGVector n = GDGVectorScale(l1.s_vec.orthogonal().normalized(), r);
    if (GDGVectorDot(n, GDGVectorSub(b, a)) < 0.0)
        n = GDGVectorScale(n, -1.0);
    const GDGVector m = GDGVectorAdd(a, n);
    // Counter-clockwise the way that faces the crossing.
    const double rotation = d2con_world_rotation(l1);
    if (right_of_or_on(a, b, x))
        result.set_circle(m, a, b, rotation);
    else
        result.set_circle(m, b, a, rotation);
    result.update_arc_flag();
    const double e1 = gdg_point_distance(d2con_kept_end(l1, first), x);
    const double e2 = gdg_point_distance(d2con_kept_end(l2, second), x);
    // Tangent points within the tolerance of each other (a nearly straight
    // corner) leave an arc of no sweep and both lines trimmed to one point.
    if (!(e1 > t && e2 > t) || !gdg_points_differ(a, b))
        d2con_report_if(report, 13, "Length is too large or too small for distance endpoint-intersection", ok);
}

void D2con_circle_fillet::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* r1 = d2con_line_par(this, &n_d2con_circle_fillet_l1, ok);
    const D2con_line_rec* r2 = d2con_line_par(this, &n_d2con_circle_fillet_l2, ok);
    if (r1 == nullptr || r2 == nullptr)
        return;
    const world_2d_rec* world = d2con_world_record_of(r1->world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return;
    }
    auto* o1 = zor_cast<D2con_line>(select_obj_par(&n_d2con_circle_fillet_l1));
    auto* o2 = zor_cast<D2con_line>(select_obj_par(&n_d2con_circle_fillet_l2));
    if (o1 == nullptr || o2 == nullptr || o1 == o2) {
        d2con_report(2, "No intersection of these 2 lines", ok);
        return;
    }
    // Read in place: every use of the lines' geometry comes before the
    // trimmed lines are written into these records; after it only their
    // world is read, which trimming leaves alone.
    const D2con_line_rec& l1 = *r1;
    const D2con_line_rec& l2 = *r2;
    D2con_doubleboolean sides;
    d2con_read_sides(this, &n_d2con_circle_fillet_which, sides);
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    d2con_fillet_arc(*result.get(), l1, l2, scaled_radius(world, select_obj_par(&n_d2con_circle_fillet_r)), sides,
                     ok, true);
    if (!ok)
        return;
    const auto [t1, t2] = tangent_points(*result.get(), l1);
    GDGLine n1, n2;
    if (!d2con_trimmed_line(l1, sides.flag1, t1, n1) || !d2con_trimmed_line(l2, sides.flag2, t2, n2)) {
        too_long(ok);
        return;
    }
    d2con_write_lines(o1, n1, o2, n2);
    // Trimmed pieces of a contour or plane reshape it.
    (void)d2con_recheck_effect_result(o1, false);
    (void)d2con_recheck_effect_result(o2, false);
    tangent_point(this, l1, t1, tangent_on_l1);
    tangent_point(this, l1, t2, tangent_on_l2);
}

void D2con_circle_fillet_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                    void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void D2con_fase_round::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* r1 = d2con_line_par(this, &n_d2con_fase_round_l1, ok);
    const D2con_line_rec* r2 = d2con_line_par(this, &n_d2con_fase_round_l2, ok);
    if (r1 == nullptr || r2 == nullptr)
        return;
    Zor_object* o1 = select_obj_par(&n_d2con_fase_round_l1);
    Zor_object* o2 = select_obj_par(&n_d2con_fase_round_l2);
    D2con_line_rec l1, l2;
    l1 = *r1;
    l2 = *r2;
    D2con_doubleboolean sides;
    d2con_read_sides(this, &n_d2con_fase_round_which, sides);
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    d2con_fillet_arc(*result.get(), l1, l2, scaled_radius(d2con_world_record_of(l1.world),
                                                          select_obj_par(&n_d2con_fase_round_r)),
                     sides, ok, true);
    if (!ok)
        return;
    const auto [t1, t2] = tangent_points(*result.get(), l1);
    GDGLine n1, n2;
    // Both copies must have two distinct ends before either line is hidden.
    if (o1 == o2 || !d2con_trimmed_line(l1, sides.flag1, t1, n1) || !d2con_trimmed_line(l2, sides.flag2, t2, n2) ||
        !d2con_replace_line_points(this, o1, copy_of_l1, sides.flag1, n1.start_point(), n1.end_point()) ||
        !d2con_replace_line_points(this, o2, copy_of_l2, sides.flag2, n2.start_point(), n2.end_point())) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    tangent_point(this, l1, t1, tangent_on_l1);
    tangent_point(this, l1, t2, tangent_on_l2);
}

void D2con_fase_round_which::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                                 void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}
