// Circles of a given radius tangent to two lines, to a line or a circle and
// through a point, to a line and a circle or to two circles, and the circle
// through two points with a given tangent at the first. Each radius
// construction has up to eight solutions; the selector's booleans name the
// side of each input the circle lies on.

#include "actions/common/a_action.h"
#include "actions/circles/a_circle.h"
#include "actions/circles/a_circle_tangent.h"

#include "d2con_core/s_absolute.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/o_angle.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_circle.h"

#include <array>
#include <cmath>

namespace {

// Below this a radius or a difference of radii counts as zero.
constexpr double radius_tolerance = 0.00001;

// Contact effect numbers.
constexpr int16_t first_contact = 0;
constexpr int16_t second_contact = 1;

// Reporting does not end the construction: the caller has to return right after it, before
// anything is stored. The same holds for the tangent point message below.
void no_circle(zor_boolean& ok)
{
    d2con_report(18, "It is not possible to create a circle with this radius", ok);
}

void no_tangent_point(zor_boolean& ok)
{
    d2con_report(12, "Not possible to compute tangent-point", ok);
}

// The radius in the world of the first input, whose axes must be scaled
// alike; false (message 29 or 15) when the construction cannot go on.
bool world_radius(Zor_action* action, zor_node_rec* node, const g2d_drawable& first, zor_boolean& ok, double& rw,
                  double& raw)
{
    // One radius can serve both axes only if they are scaled alike, since the length is converted
    // along x alone.
    const world_2d_rec* world = d2con_world_record_of(first.world);
    if (world != nullptr && !world->check_equal_scales()) {
        ok = false;
        return false;
    }
    // raw keeps the sign as entered while rw is the absolute world value: without a world, -3
    // gives raw -3 and rw 3. A caller that refuses negative radii has to look at raw.
    raw = d2con_length_value(action->select_obj_par(node));
    rw = std::fabs(world != nullptr ? world->scale_x_length(raw) : raw);
    if (rw < radius_tolerance) {
        d2con_report(15, "Radius would be zero", ok);
        return false;
    }
    return true;
}

// Selectors with one, two or three booleans are brought to one shape, with false for those they
// lack, so callers can unpack three values whatever the kind. A value of none of these kinds gives
// three times false, which still names a definite solution.
std::array<bool, 3> selector_flags(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    Zor_value* value = action->select_value_par(node, found);
    if (const auto* two = d2con_class_cast<const D2con_doubleboolean>(value))
        return {two->flag1, two->flag2, false};
    if (const auto* three = d2con_class_cast<const D2con_threeboolean>(value))
        return {three->flag1, three->flag2, three->flag3};
    if (const auto* one = d2con_class_cast<const Basic_boolean>(value))
        return {one->data, false, false};
    return {false, false, false};
}

// The absolute value lets callers pass a difference of radii: 3 - 5 becomes a circle of radius 2.
// The sweep is a full turn, so intersections are not limited by an arc's ends.
GDGArc circle_around(const GDGVector& centre, double r)
{
    GDGArc arc;
    arc.set(centre, std::fabs(r), 0.0, 0.0, GDG_2PI);
    return arc;
}

// The points where two full circles meet (tangent contacts included).
int circles_meet(const GDGArc& a, const GDGArc& b, std::array<GDGVector, 2>& points)
{
    // The return value tells how many entries of points may be read. Callers choose between two
    // solutions by index, so the order in which they are filled matters to them.
    int count = 0;
    if (!a.intersect_arc(b, true, count, points))
        return 0;
    return count;
}

int line_meets_circle(const GDGLine& line, const GDGArc& circle, std::array<GDGVector, 2>& points)
{
    int count = 0;
    if (!circle.intersect_line(line, true, count, points))
        return 0;
    return count;
}

// The contact point of a circle with the result circle around the centre.
bool circle_contact(const GDGArc& circle, const GDGVector& centre, double rw, GDGVector& contact)
{
    // The input is replaced by its full circle, so a contact outside an arc's sweep is accepted
    // here. The two circles are expected to touch, which is why the first point is enough.
    std::array<GDGVector, 2> points;
    if (circles_meet(GDGArc(circle_around(circle.center, circle.radius)), circle_around(centre, rw), points) == 0)
        return false;
    contact = points[0];
    return true;
}

// Bundles what the constructions pass on unchanged to store_result. It holds a reference to the
// first input's record, so it must not outlive that record; here it is a temporary within one
// call.
struct Radius_result {
    Zor_action* action;
    const g2d_drawable& first;
    double rw;
    bool as_arc;
    bool short_arc;
};

// The two choices default differently: the result stays a full circle unless an arc is asked for,
// and an arc is the short one unless the long one is asked for.
Radius_result radius_result(Zor_action* action, zor_node_rec* end, zor_node_rec* shortness, const g2d_drawable& first,
                            double rw)
{
    return {action, first, rw, action->select_enum_par(end) == &n_d2con_iscircle_is_arc,
            action->select_enum_par(shortness) != &n_d2con_isshort_is_long};
}

// The result circle around the centre cut between a and b, its contact
// effect points (in the order given) and its centre point.
void store_result(D2con_cir_rec& circle, const Radius_result& r, const GDGVector& centre, const GDGVector& a,
                  const GDGVector& b, std::initializer_list<GDGVector> contacts)
{
    // The full counter-clockwise circle must be set before the cut, which reads the centre and
    // relies on that sense.
    circle.set(centre, r.rw, d2con_world_rotation(r.first), 0.0, GDG_2PI);
    circle.copy_world(r.first);
    d2con_cut_between_contacts(circle, a, b, r.as_arc, r.short_arc);
    // Contact points are numbered from 0 in list order, independently of the order of the ends a
    // and b. Reordering a caller's list therefore changes which contact gets which number.
    int16_t number = first_contact;
    for (const GDGVector& p : contacts)
        d2con_create_contact_point(r.action, r.first, p, number++);
    d2con_create_centre_point(r.action, circle);
}

}  // namespace

// The cross product is negative on the right: for a line from the origin along +x, the point (0,
// -1) gives -1 and counts, while a point on the line gives 0 and does not.
bool d2con_strictly_right_of(const GDGLine& line, const GDGVector& p)
{
    return GDGVectorCross2D(line.s_vec, GDGVectorSub(p, line.start)) < 0.0;
}

// Unlike the strict test above, a point on the line counts, and so does any point when a and b
// coincide, since the cross product is then 0.
bool d2con_right_of_or_on(const GDGVector& a, const GDGVector& b, const GDGVector& q)
{
    return !(GDGVectorCross2D(GDGVectorSub(b, a), GDGVectorSub(q, a)) > 0.0);
}

// Both contacts must lie on the circle, which should come in with a counter-clockwise sweep.
// Without the arc choice the sweep stays as it is and only the arc flag is brought up to date.
void d2con_cut_between_contacts(D2con_cir_rec& circle, const GDGVector& a, const GDGVector& b, bool as_arc,
                                bool short_arc)
{
    if (as_arc) {
        if (!gdg_points_differ(a, b)) {
            // Start at the contact, then give the sweep the choice asks for.
            circle.set_ends(a, b);
            // Coinciding ends leave two possible sweeps, nothing or a full turn, and the short or
            // long choice decides between them.
            circle.arc_angle = short_arc ? 0.0 : GDG_2PI;
            circle.update_orientation();
        } else {
            const GDGVector c = circle.center;
            // A positive cross product means that the counter-clockwise way from a to b is under
            // half a turn. Around the origin, a = (1, 0) and b = (0, 1) give 1: the short arc runs
            // from a to b, the long one of three quarters from b to a. The small negative limit
            // makes opposite contacts count as short from a to b.
            const bool ccw_short = GDGVectorCross2D(GDGVectorSub(a, c), GDGVectorSub(b, c)) > -0.00001;
            if (ccw_short == short_arc)
                circle.set_ends(a, b);
            else
                circle.set_ends(b, a);
        }
    }
    circle.update_arc_flag();
}

// The coordinates of p must belong to the world of the drawable passed along, because the point is
// created in that world.
void d2con_create_contact_point(Zor_action* action, const g2d_drawable& world_of, const GDGVector& p, int16_t number)
{
    D2con_point_rec point;
    point.copy_world(world_of);
    point.set_point(p);
    d2con_create_absolute_point(point, action, number, false);
}

// A circle touching both lines has its centre at distance rw from each, so the centre is where two
// parallels of the lines meet. The contacts are the feet of that centre on the lines.
void D2con_circle_tglineline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l1 = d2con_line_par(this, &n_d2con_circle_tglineline_l1, ok);
    const D2con_line_rec* l2 = d2con_line_par(this, &n_d2con_circle_tglineline_l2, ok);
    if (l1 == nullptr || l2 == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    double rw = 0.0, raw = 0.0;
    if (!world_radius(this, &n_d2con_circle_tglineline_r, *l1, ok, rw, raw))
        return;
    // This catches one record given twice; two different lines that run parallel fail at the
    // intersection instead.
    if (l1 == l2) {
        d2con_report(5, "These two lines are the same", ok);
        return;
    }
    const auto [a, b, unused] = selector_flags(this, &n_d2con_circle_tglineline_pos);
    GDGVector centre;
    // The flags act crosswise: the first names the side of l2, the second the side of l1, true
    // being the right side. With l1 along +x, l2 along +y, rw 2 and both flags false, the
    // parallels are y = 2 and x = -2, the centre is (-2, 2) and the contacts are (-2, 0) and (0,
    // 2).
    if (!GDGLineIntersect(l1->shift_along(b ? -rw : rw), l2->shift_along(a ? -rw : rw), true, centre)) {
        d2con_report(2, "No intersection of these 2 lines", ok);
        return;
    }
    const GDGVector pa = l1->project_point(centre, false);
    const GDGVector pb = l2->project_point(centre, false);
    store_result(*result.get(),
                 radius_result(this, &n_d2con_circle_tglineline_end, &n_d2con_circle_tglineline_short, *l1, rw),
                 centre, pa, pb, {pa, pb});
}

// The centre is sought at distance rw from the point and from the line, so a parallel is cut with
// a circle around the point. A point on the line itself gets its circle on the left side.
void D2con_circle_linepoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_circle_linepoint_p, ok);
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_circle_linepoint_l, ok);
    if (p == nullptr || l == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    double rw = 0.0, raw = 0.0;
    if (!world_radius(this, &n_d2con_circle_linepoint_r, *p, ok, rw, raw))
        return;
    const GDGVector q = p->get_point();
    // A circle touching the line reaches at most its diameter away from it: with rw 2 a point at
    // distance 5 cannot be met.
    if (2.0 * rw < std::fabs(l->distance_to_point(q, false))) {
        d2con_report(19, "Distance inconsistence", ok);
        return;
    }
    // The centre lies on the parallel on the point's side, rw from the point.
    const GDGLine parallel = l->shift_along(d2con_strictly_right_of(*l, q) ? -rw : rw);
    std::array<GDGVector, 2> points;
    const int count = line_meets_circle(parallel, circle_around(q, rw), points);
    if (count == 0) {
        d2con_report(19, "Distance inconsistence", ok);
        return;
    }
    const GDGVector foot = l->project_point(q, false);
    const bool side = selector_flags(this, &n_d2con_circle_linepoint_pos)[0];
    // The side test makes the choice independent of the order of the two points. For the x axis
    // directed along +x, the point (0, 1) and rw 1, the centres are (1, 1) and (-1, 1); the foot
    // (0, 0) lies right of the ray to (1, 1), so true selects that one.
    const GDGVector centre = count == 1 || d2con_right_of_or_on(q, points[0], foot) == side ? points[0] : points[1];
    const GDGVector touch = l->project_point(centre, false);
    // The given point is an end of the arc but not a contact effect, as it exists already.
    store_result(*result.get(),
                 radius_result(this, &n_d2con_circle_linepoint_end, &n_d2con_circle_linepoint_short, *p, rw), centre,
                 q, touch, {touch});
}

// The centre lies rw from the point and at distance aux from the given circle's centre. Most of
// the method settles aux and refuses impossible cases; the two circles of these radii then give up
// to two centres.
void D2con_circle_circlepoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_circle_circlepoint_p, ok);
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_circle_circlepoint_c, ok);
    if (p == nullptr || c == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    double rw = 0.0, raw = 0.0;
    if (!world_radius(this, &n_d2con_circle_circlepoint_r, *p, ok, rw, raw))
        return;
    const auto [a, enclosing, unused] = selector_flags(this, &n_d2con_circle_circlepoint_pos);
    const GDGVector q = p->get_point();
    const double big_r = c->radius;
    const double g = gdg_point_distance(q, c->center);
    // A point on the circle itself is refused for both settings of the flags.
    if (gdg_is_equal(g, big_r)) {
        no_tangent_point(ok);
        return;
    }
    double aux = 0.0;
    if (big_r > g) {
        if (!enclosing) {
            no_tangent_point(ok);
            return;
        }
        if (g - std::fabs(2.0 * rw + big_r) > -radius_tolerance) {
            no_circle(ok);
            return;
        }
        // For a point inside, the result touches from within, so the centres are the difference of
        // the radii apart: 5 and 2 give 3.
        aux = big_r - rw;
    } else {
        // From outside, a circle between the two must span the gap: with g 6 and big_r 2, rw 2
        // just fits and rw 1 does not.
        const bool fits = !(g - 2.0 * rw - big_r > radius_tolerance);
        if (enclosing && big_r >= rw) {
            no_tangent_point(ok);
            return;
        }
        // An enclosing circle has to reach from the point to the far side of the given one, so its
        // diameter must be at least g + big_r. With g 6 and big_r 2, rw 3 fails, while rw 5 passes
        // and gives aux 3.
        if (enclosing ? g - 2.0 * rw + big_r > radius_tolerance : !fits) {
            no_circle(ok);
            return;
        }
        aux = enclosing ? rw - big_r : big_r + rw;
    }
    std::array<GDGVector, 2> points;
    const int count = circles_meet(circle_around(q, rw), circle_around(c->center, aux), points);
    if (count == 0) {
        no_circle(ok);
        return;
    }
    GDGVector centre = points[0];
    if (count == 2) {
        // The two centres mirror each other about the line from the circle's centre to the point,
        // so the point lies right of one ray and left of the other. Without enclosing, true
        // selects the centre whose ray has the point on its right; with enclosing, the one whose
        // ray has it on its left.
        const GDGVector& candidate = enclosing ? points[0] : points[1];
        centre = a == d2con_right_of_or_on(c->center, candidate, q) ? points[1] : points[0];
    }
    GDGVector touch;
    if (!circle_contact(*c, centre, rw, touch)) {
        d2con_report(17, "Tangent-point ?", ok);
        return;
    }
    store_result(*result.get(),
                 radius_result(this, &n_d2con_circle_circlepoint_end, &n_d2con_circle_circlepoint_short, *p, rw),
                 centre, touch, q, {touch});
}

void D2con_circle_linecircle::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_circle_linecircle_l, ok);
    const D2con_cir_rec* c = d2con_circle_par(this, &n_d2con_circle_linecircle_c, ok);
    if (l == nullptr || c == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    double rw = 0.0, raw = 0.0;
    if (!world_radius(this, &n_d2con_circle_linecircle_r, *l, ok, rw, raw))
        return;
    // rw has already lost its sign, so a negative entry can be recognised by raw alone.
    if (raw < 0.0) {
        no_circle(ok);
        return;
    }
    const auto [a, b, second] = selector_flags(this, &n_d2con_circle_linecircle_pos);
    // True places the result outside the circle, false inside it. If rw exceeds the circle's
    // radius, false gives the absolute difference and the result encloses the circle: 3 and 5 give
    // an auxiliary radius of 2.
    const GDGArc aux = circle_around(c->center, c->radius + (a ? rw : -rw));
    std::array<GDGVector, 2> points;
    const int count = line_meets_circle(l->shift_along(b ? -rw : rw), aux, points);
    if (count == 0) {
        no_circle(ok);
        return;
    }
    // The third flag goes by the order of the intersections, not by a side test, and has no effect
    // when there is just one.
    const GDGVector centre = count == 2 && second ? points[1] : points[0];
    GDGVector on_circle;
    if (!circle_contact(*c, centre, rw, on_circle)) {
        d2con_report(17, "Tangent-point ?", ok);
        return;
    }
    const GDGVector on_line = l->project_point(centre, false);
    // The arc's ends run from the circle to the line, but the contact on the line comes first in
    // the list and so gets number 0.
    store_result(*result.get(),
                 radius_result(this, &n_d2con_circle_linecircle_end, &n_d2con_circle_linecircle_short, *l, rw),
                 centre, on_circle, on_line, {on_line, on_circle});
}

void D2con_circle_circlecircl::EXECUTE(zor_boolean& ok)
{
    const D2con_cir_rec* c1 = d2con_circle_par(this, &n_d2con_circle_circlecircl_c1, ok);
    const D2con_cir_rec* c2 = d2con_circle_par(this, &n_d2con_circle_circlecircl_c2, ok);
    if (c1 == nullptr || c2 == nullptr)
        return;
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    double rw = 0.0, raw = 0.0;
    if (!world_radius(this, &n_d2con_circle_circlecircl_r, *c1, ok, rw, raw))
        return;
    // The first flag picks the side of the line joining the centres; the second and third tell for
    // c1 and c2 whether the result lies outside them.
    const auto [a, b, c] = selector_flags(this, &n_d2con_circle_circlecircl_pos);
    // Signed: a negative auxiliary radius puts the contact on the far side.
    const double r1 = b ? c1->radius + rw : c1->radius - rw;
    const double r2 = c ? c2->radius + rw : c2->radius - rw;
    std::array<GDGVector, 2> points;
    // An auxiliary radius of zero would put the result right on top of that input circle, where no
    // single contact exists, so it counts as no solution.
    const int count = std::fabs(r1) < radius_tolerance || std::fabs(r2) < radius_tolerance
                          ? 0
                          : circles_meet(circle_around(c1->center, r1), circle_around(c2->center, r2), points);
    if (count == 0) {
        no_tangent_point(ok);
        return;
    }
    GDGVector centre = points[0];
    // True selects the centre right of the direction from c1 to c2, false the left one. A single
    // intersection is taken whatever the flag says.
    if (count == 2 && a == d2con_right_of_or_on(c1->center, c2->center, points[1]))
        centre = points[1];
    // With radius 3 and rw 5 the signed radius is -2: the centre lies 2 from the circle's centre
    // and the contact 3 away on the opposite side, which adds up to rw.
    const auto contact = [&](const D2con_cir_rec& circle, double signed_r) {
        const GDGVector towards = GDGVectorNormalize(GDGVectorSub(centre, circle.center));
        return GDGVectorAdd(circle.center, GDGVectorScale(towards, signed_r > 0.0 ? circle.radius : -circle.radius));
    };
    const GDGVector pa = contact(*c1, r1), pb = contact(*c2, r2);
    // The contacts were computed on full circles, so for an arc it must still be checked that they
    // fall within its sweep.
    if ((c1->arc && !c1->contains_point(pa)) || (c2->arc && !c2->contains_point(pb))) {
        d2con_report(17, "Tangent-point ?", ok);
        return;
    }
    store_result(*result.get(),
                 radius_result(this, &n_d2con_circle_circlecircl_end, &n_d2con_circle_circlecircl_short, *c1, rw),
                 centre, pa, pb, {pa, pb});
}

// No radius is given here: the two points and the tangent at the first determine it. Both points'
// worlds must be scaled evenly, or the circle would be distorted.
void D2con_circle_tangent::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_circle_tangent_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_circle_tangent_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    for (const D2con_point_rec* p : {p1, p2}) {
        const world_2d_rec* world = d2con_world_record_of(p->world);
        if (world != nullptr && !world->check_equal_scales()) {
            ok = false;
            return;
        }
    }
    D2con_result<D2con_circle> result{this};
    if (!result)
        return;
    const D23bs_an_rec* tangent = zor_record_of<D23bs_angle>(select_obj_par(&n_d2con_circle_tangent_p1tg));
    const double rotation = d2con_world_rotation(*p1);
    // The entered angle counts from the x axis of the first point's world, so that world's
    // rotation is added before the direction is formed. The inverse choice turns the direction by
    // half a turn; the tangent line stays the same.
    double angle = (tangent != nullptr ? tangent->get_value() : 0.0) + rotation;
    if (select_enum_par(&n_d2con_circle_tangent_tgdir) == &n_d2con_tgdir_inverse)
        angle += M_PI;
    const GDGVector direction(std::cos(angle), std::sin(angle), 0.0);
    const GDGVector a = p1->get_point(), b = p2->get_point();
    // A chord along the tangent would need an infinite radius: from (0, 0) to (4, 0) with
    // direction 0 there is no circle, while a direction of a quarter turn gives radius 2 around
    // (2, 0).
    if (!gdg_points_differ(a, b) || GDGVectorParallel(direction, GDGVectorSub(b, a))) {
        no_circle(ok);
        return;
    }
    D2con_cir_rec& circle = *result.get();
    // The flag has the opposite sense of as_arc above: it is true unless an arc is chosen.
    circle.set_tangent_through(a, direction, b, select_enum_par(&n_d2con_circle_tangent_end) != &n_d2con_iscircle_is_arc,
                               rotation);
    circle.update_arc_flag();
    circle.copy_world(*p1);
    d2con_create_centre_point(this, circle);
}
