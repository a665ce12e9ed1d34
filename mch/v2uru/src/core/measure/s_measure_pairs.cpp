// The distance dimensions between a point, a line or a circle and another
// such element, and the reference points and side codes that the command
// takes from the picks.

#include "v2uru_core/s_measure_pairs.h"

#include "v2uru_core/s_application.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_keyed_record.h"
#include "runtime/mes.h"

#include <cmath>
#include <numbers>

namespace {

// Builds distance dimensions for pairs of points, lines and circles. v2uru_build_pair_measure
// picks the builder by the kinds of the two elements. A builder brings both into the measure's
// world, sets p1 and p2, lets v2uru_measure_place settle direction and position, projects the
// points onto the dimension line and then builds the witness lines. Edits to single witness lines
// come last, because building them would overwrite such edits. The pick functions at the end
// supply the side codes that the circle builders take.
constexpr double pi = std::numbers::pi;
using type = V2uru_measure_element::type;

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Foot of the perpendicular on the line's infinite carrier, which may lie outside the segment.
// Builders that need a point on the segment itself pass the result on to v2uru_line_nearest_end. A
// line of zero length yields its start point.
GDGVector foot_on_carrier(const GDGLine& line, const GDGVector& p)
{
    const GDGVector s = line.start_point(), d = line.s_vec;
    const double l2 = d.x * d.x + d.y * d.y;
    if (l2 == 0.0)
        return s;
    const double t = ((p.x - s.x) * d.x + (p.y - s.y) * d.y) / l2;
    return {s.x + t * d.x, s.y + t * d.y, 0.0};
}

// The element's geometry in the measure's world.
V2uru_measure_element into_world(const V2uru_measure_element& e, const world_2d_rec& world)
{
    V2uru_measure_element out = e;
    out.world = &world;
    // An element without a world, or already in the measure's world, keeps its coordinates. Worlds
    // are compared by address, so two elements of one world should share the same record pointer.
    if (e.world == nullptr || e.world == &world)
        return out;
    switch (e.kind) {
    case type::point: out.point = v2uru_point_into_world(e.point, e.world, world); break;
    case type::line: {
        const GDGVector s = v2uru_point_into_world(e.line.start_point(), e.world, world);
        const GDGVector t = v2uru_point_into_world(e.line.end_point(), e.world, world);
        out.line.start = s;
        out.line.s_vec = t - s;
        break;
    }
    case type::circle: {
        const GDGVector c = v2uru_point_into_world(e.circle.center, e.world, world);
        // The radius is measured again between the transformed centre and a transformed rim point,
        // so it takes on the scale between the worlds. One rim point is enough only where both
        // axes scale alike.
        const GDGVector r = v2uru_point_into_world(e.circle.center + GDGVector(e.circle.radius, 0.0, 0.0), e.world,
                                                   world);
        out.circle.center = c;
        out.circle.radius = distance(c, r);
        break;
    }
    default: break;
    }
    return out;
}

bool equal_scales(const V2uru_measure_element& e)
{
    return e.world == nullptr || e.world->check_equal_scales();
}

// The frame's steps 1 to 5: the scale check, the direction mode of the
// pairs with a line, the preparation.
bool begin(const V2uru_measure_element& e1, measure_rec& m, const world_2d_rec& world, bool with_line)
{
    // A first element whose world scales its axes differently is refused before m is changed.
    // Failures later in a builder leave m already prepared.
    if (!equal_scales(e1))
        return false;
    // With a line in the pair, modes 'a' and 'f' become 'e' and every other mode becomes 'p'. This
    // happens before the preparation, which gets m with the new mode.
    if (with_line)
        m.angle_mode = m.angle_mode == 'a' || m.angle_mode == 'f' ? 'e' : 'p';
    v2uru_measure_prepare(m, world);
    return true;
}

// A witness line that runs along its line to the dimension line (the
// distance across parallel edges) would cover the outline in the
// dimension's colour: it starts at the point of the segment nearest the
// dimension line instead, and is left out when the dimension line meets
// the segment. Witness lines across the line stay as they are.
void keep_off_the_line(witness_line_rec& w, const GDGLine& line, const GDGVector& dimension_end)
{
    const GDGVector s = line.start_point(), d = line.s_vec;
    const double length = std::hypot(d.x, d.y);
    // The cross product divided by the length is the distance of dimension_end from the carrier.
    // For a line from (0, 0) along (10, 0) and an end at (12, 5) it is 50 / 10 = 5, so that
    // witness line crosses over to the dimension line and is kept. An end at (15, 0) gives 0 and
    // goes on to the shortening.
    if (length == 0.0 ||
        std::fabs(d.x * (dimension_end.y - s.y) - d.y * (dimension_end.x - s.x)) / length > gdg_length_tolerance)
        return;
    const GDGVector start = v2uru_line_nearest_end(line, dimension_end);
    if (start == dimension_end)
        w.set_points(dimension_end);
    else
        w.set_points(start, dimension_end);
}

void finish(measure_rec& m)
{
    v2uru_build_witness_lines(m, true);
    v2uru_measure_store_ref_angle(m);
}

// `a` turned by pi when the points p1 -> p2 run against the direction.
void turn_towards(measure_rec& m)
{
    const double b = v2uru_atan2(m.p2.y - m.p1.y, m.p2.x - m.p1.x);
    if (!v2uru_angle_in_sector(b, m.a - pi / 2.0, m.a + pi / 2.0))
        m.a += pi;
}

GDGVector along(const GDGVector& c, double r, double angle)
{
    return {c.x + r * std::cos(angle), c.y + r * std::sin(angle), 0.0};
}

// The dimension line through q, its value measured along it, no witness
// arcs yet.
void measure_along(measure_rec& m, const world_2d_rec& world, const GDGVector& q)
{
    v2uru_measure_project_points(m, q);
    m.norm = distance(m.p4, m.p5);
    v2uru_measure_line_dist(m, world, q);
    m.warc = 0;
}

void circle_arcs(measure_rec& m, const V2uru_measure_element& c, int side, const GDGVector& on_circle)
{
    // Side 1 measures to the centre, where no edge has to be extended, so no witness arc is made.
    if (side != 1)
        v2uru_measure_witness_arcs(m, c.circle, on_circle);
}

}  // namespace

// When the element beside this one lies in the same world object, its record pointer is reused.
// The two elements then compare as equal by address in into_world.
const world_2d_rec* v2uru_measure_world_of(Zor_object* world, const V2uru_measure_element* beside)
{
    if (world != nullptr && beside != nullptr && beside->world_object == world)
        return beside->world;
    return d2con_world_record_of(world);
}

// Reads the geometry in the element's own world; the builders convert it later. An object that is
// none of the three kinds gives back the element as it was constructed, without a world.
V2uru_measure_element v2uru_measure_element_of(Zor_object* object, const V2uru_measure_element* beside)
{
    V2uru_measure_element e;
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(object); p != nullptr) {
        e.kind = type::point;
        e.point = p->get_point();
        e.world_object = p->world;
    } else if (const D2con_line_rec* l = zor_record_of<D2con_line>(object); l != nullptr) {
        e.kind = type::line;
        e.line = *l;
        e.world_object = l->world;
    } else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(object); c != nullptr) {
        e.kind = type::circle;
        e.circle = *c;
        e.world_object = c->world;
    } else {
        return e;
    }
    e.world = v2uru_measure_world_of(e.world_object, beside);
    return e;
}

bool v2uru_build_point_line_measure(bool first, const V2uru_measure_element& point, const V2uru_measure_element& line,
                                    const posmeas_rec& position, measure_rec& m, const world_2d_rec& world)
{
    if (!begin(point, m, world, true))
        return false;
    const V2uru_measure_element p = into_world(point, world), l = into_world(line, world);
    m.p1 = p.point;
    const GDGVector foot = foot_on_carrier(l.line, m.p1);
    m.p2 = foot;
    m.norm = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    v2uru_measure_project_points(m, q);
    v2uru_measure_line_dist(m, world, q);
    // p2 moves to the segment only after the projection. p5 and norm therefore still come from the
    // perpendicular foot, while the witness line starts on the drawn line.
    m.p2 = v2uru_line_nearest_end(l.line, m.p2);
    finish(m);
    keep_off_the_line(m.witness2, l.line, m.p5);
    // The point lies on the line's carrier and the dimension has no length. The second witness
    // line is then led to the point itself, which has to follow keep_off_the_line, as that may
    // have reset its points.
    if (foot == p.point) {
        m.witness2.points[1] = p.point;
        m.witness2.npoints = 2;
    }
    return true;
}

bool v2uru_build_line_point_measure(bool first, const V2uru_measure_element& line, const V2uru_measure_element& point,
                                    const posmeas_rec& position, measure_rec& m, const world_2d_rec& world)
{
    if (!begin(line, m, world, true))
        return false;
    const V2uru_measure_element p = into_world(point, world), l = into_world(line, world);
    m.p2 = p.point;
    const GDGVector foot = foot_on_carrier(l.line, m.p2);
    m.p1 = foot;
    m.norm = distance(m.p1, m.p2);
    m.p3 = m.p1;
    m.radius = measure_rec::unset_angle;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    v2uru_measure_project_points(m, q);
    v2uru_measure_line_dist(m, world, q);
    // As with a point and a line, the foot is replaced only after the projection has used it. p3
    // was set to the foot before placing and has to follow p1 here.
    m.p1 = v2uru_line_nearest_end(l.line, m.p1);
    m.p3 = m.p1;
    finish(m);
    keep_off_the_line(m.witness1, l.line, m.p4);
    if (foot == p.point) {
        m.witness1.points[1] = p.point;
        m.witness1.npoints = 2;
    }
    return true;
}

bool v2uru_build_line_line_measure(bool first, const V2uru_measure_element& line1, const V2uru_measure_element& line2,
                                   const posmeas_rec& position, measure_rec& m, const world_2d_rec& world)
{
    if (!begin(line1, m, world, true))
        return false;
    const V2uru_measure_element l1 = into_world(line1, world), l2 = into_world(line2, world);
    // The test runs on the converted lines, since their directions are comparable only in one
    // common world. Lines that are not parallel have no single distance, so the error is reported
    // and nothing is built.
    if (!l1.line.is_parallel(l2.line)) {
        mes_report_error(v2uru_application(), 13, MES_ERROR, "Lines not parallel");
        return false;
    }
    // Measures from the middle of the first line to its perpendicular foot on the second, so norm
    // is the distance across the pair even where the segments do not lie opposite each other.
    m.p1 = l1.line.point_at(0.5);
    m.p2 = foot_on_carrier(l2.line, m.p1);
    m.norm = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    v2uru_measure_project_points(m, q);
    v2uru_measure_line_dist(m, world, q);
    m.p2 = v2uru_line_nearest_end(l2.line, m.p2);
    finish(m);
    keep_off_the_line(m.witness1, l1.line, m.p4);
    keep_off_the_line(m.witness2, l2.line, m.p5);
    return true;
}

bool v2uru_build_point_circle_measure(bool first, const V2uru_measure_element& point,
                                      const V2uru_measure_element& circle, const posmeas_rec& position, int side,
                                      measure_rec& m, const world_2d_rec& world)
{
    if (!begin(point, m, world, false))
        return false;
    const V2uru_measure_element p = into_world(point, world), c = into_world(circle, world);
    m.p1 = p.point;
    m.p2 = c.circle.center;
    const double d = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    turn_towards(m);
    const double r = c.circle.radius;
    // Side 0 takes the edge facing the point, 1 the centre and any other the far edge. With the
    // point at (0, 0), the centre at (10, 0), radius 3 and direction 0, p2 is at x = 7, 10 or 13.
    // If point and centre coincide there is no facing edge, and the centre stays.
    if (side != 1 && d >= 0.00001)
        m.p2 = along(c.circle.center, side == 0 ? -r : r, m.a);
    measure_along(m, world, q);
    circle_arcs(m, c, side, m.p2);
    finish(m);
    return true;
}

bool v2uru_build_circle_point_measure(bool first, const V2uru_measure_element& circle,
                                      const V2uru_measure_element& point, const posmeas_rec& position, int side,
                                      measure_rec& m, const world_2d_rec& world)
{
    if (!begin(circle, m, world, false))
        return false;
    const V2uru_measure_element p = into_world(point, world), c = into_world(circle, world);
    m.p1 = c.circle.center;
    m.p2 = p.point;
    const double d = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    // The turn goes into b and not into m.a, so the direction chosen by the placement is kept and
    // only the choice of the circle's edge depends on it.
    double b = m.a;
    if (std::fabs(m.a - v2uru_atan2(m.p2.y - m.p1.y, m.p2.x - m.p1.x)) > pi / 2.0)
        b += pi;
    const double r = c.circle.radius;
    // The circle comes first here, so the edge facing the point lies in the positive direction:
    // with the centre at (0, 0), radius 3 and the point at (10, 0), side 0 gives x = 3 and a
    // distance of 7, side 2 gives x = -3 and 13.
    if (side != 1 && d > 0.00001)
        m.p1 = along(c.circle.center, side == 0 ? r : -r, b);
    measure_along(m, world, q);
    circle_arcs(m, c, side, m.p1);
    finish(m);
    return true;
}

bool v2uru_build_line_circle_measure(bool first, const V2uru_measure_element& line,
                                     const V2uru_measure_element& circle, const posmeas_rec& position, int side,
                                     measure_rec& m, const world_2d_rec& world)
{
    if (!begin(line, m, world, true))
        return false;
    const V2uru_measure_element l = into_world(line, world), c = into_world(circle, world);
    m.p1 = foot_on_carrier(l.line, c.circle.center);
    m.p2 = c.circle.center;
    const double d = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    // The direction is checked while p1 is still the foot below the centre. Once p1 has moved to
    // the segment, the line from p1 to p2 may be slanted and could give the wrong answer.
    turn_towards(m);
    const double r = c.circle.radius;
    if (side != 1 && d > 0.00001)
        m.p2 = along(c.circle.center, side == 0 ? -r : r, m.a);
    m.p1 = v2uru_line_nearest_end(l.line, m.p1);
    measure_along(m, world, q);
    circle_arcs(m, c, side, m.p2);
    finish(m);
    keep_off_the_line(m.witness1, l.line, m.p4);
    return true;
}

bool v2uru_build_circle_line_measure(bool first, const V2uru_measure_element& circle,
                                     const V2uru_measure_element& line, const posmeas_rec& position, int side,
                                     measure_rec& m, const world_2d_rec& world)
{
    if (!begin(circle, m, world, true))
        return false;
    const V2uru_measure_element l = into_world(line, world), c = into_world(circle, world);
    m.p1 = c.circle.center;
    m.p2 = foot_on_carrier(l.line, c.circle.center);
    const double d = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    turn_towards(m);
    const double r = c.circle.radius;
    if (side != 1 && d > 0.00001)
        m.p1 = along(c.circle.center, side == 0 ? r : -r, m.a);
    measure_along(m, world, q);
    circle_arcs(m, c, side, m.p1);
    // Done after measure_along, so that p5 and the measured value still rest on the perpendicular
    // foot and only the witness line starts at the segment.
    m.p2 = v2uru_line_nearest_end(l.line, m.p2);
    finish(m);
    keep_off_the_line(m.witness2, l.line, m.p5);
    return true;
}

bool v2uru_build_circle_circle_measure(bool first, const V2uru_measure_element& circle1,
                                       const V2uru_measure_element& circle2, const posmeas_rec& position, int sel,
                                       measure_rec& m, const world_2d_rec& world)
{
    if (!begin(circle1, m, world, false))
        return false;
    const V2uru_measure_element c1 = into_world(circle1, world), c2 = into_world(circle2, world);
    // The units digit is the side of the first circle and the tens digit that of the second, so 12
    // means side 2 on the first and side 1 on the second.
    const int side1 = sel % 10, side2 = sel / 10;
    m.p1 = c1.circle.center;
    m.p2 = c2.circle.center;
    const double d = distance(m.p1, m.p2);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    // Needs the direction set by v2uru_measure_place and the distance d taken between the centres,
    // so it stands after the placement and before the points are projected.
    v2uru_measure_shift_to_circle_edges(m, side1, side2, c1.circle.radius, c2.circle.radius, d);
    measure_along(m, world, q);
    circle_arcs(m, c1, side1, m.p1);
    circle_arcs(m, c2, side2, m.p2);
    finish(m);
    return true;
}

// Returns false without touching m for pairs that have no builder, such as two points. With a
// single circle in the pair its side is the units digit, whether the circle comes first or second,
// just as v2uru_circle_pick_sides returns it.
bool v2uru_build_pair_measure(bool first, const V2uru_measure_element& e1, const V2uru_measure_element& e2,
                              const posmeas_rec& position, int sel, measure_rec& m, const world_2d_rec& world)
{
    const int side1 = sel % 10, side2 = sel / 10;
    switch (e1.kind) {
    case type::point:
        if (e2.kind == type::line)
            return v2uru_build_point_line_measure(first, e1, e2, position, m, world);
        if (e2.kind == type::circle)
            return v2uru_build_point_circle_measure(first, e1, e2, position, side1, m, world);
        break;
    case type::line:
        if (e2.kind == type::point)
            return v2uru_build_line_point_measure(first, e1, e2, position, m, world);
        if (e2.kind == type::line)
            return v2uru_build_line_line_measure(first, e1, e2, position, m, world);
        if (e2.kind == type::circle)
            return v2uru_build_line_circle_measure(first, e1, e2, position, side1, m, world);
        break;
    case type::circle:
        if (e2.kind == type::point)
            return v2uru_build_circle_point_measure(first, e1, e2, position, side1, m, world);
        if (e2.kind == type::line)
            return v2uru_build_circle_line_measure(first, e1, e2, position, side1, m, world);
        if (e2.kind == type::circle)
            return v2uru_build_circle_circle_measure(first, e1, e2, position, side1 + 10 * side2, m, world);
        break;
    default: break;
    }
    return false;
}

// ---- picks ----------------------------------------------------------------------------------------

void v2uru_element_reference_points(const V2uru_measure_element& e1, const V2uru_measure_element& e2, GDGVector* q1,
                                    GDGVector* q2)
{
    auto own = [](const V2uru_measure_element& e, GDGVector* q) {
        if (e.kind == type::point)
            *q = e.point;
        else if (e.kind == type::circle)
            *q = e.circle.center;
    };
    if (e1.kind == type::line && e2.kind == type::line) {
        *q1 = e1.line.point_at(0.5);
        *q2 = foot_on_carrier(e2.line, *q1);
        return;
    }
    // Fixed points are written first, because the foot on a line is taken from the other element's
    // point. A line leaves its own output unset until the steps below.
    own(e1, q1);
    own(e2, q2);
    if (e1.kind == type::line && (e2.kind == type::point || e2.kind == type::circle))
        *q1 = foot_on_carrier(e1.line, *q2);
    if (e2.kind == type::line && (e1.kind == type::point || e1.kind == type::circle))
        *q2 = foot_on_carrier(e2.line, *q1);
}

// Turns the picks into side codes by projecting each pick onto the axis from the first element to
// the second. Returns 0, the facing edges, when no circle is involved, the other element is
// unknown, or both reference points coincide and leave no axis.
int v2uru_circle_pick_sides(const V2uru_measure_element& e1, const V2uru_measure_element& e2, const GDGVector& pick1,
                            const GDGVector& pick2)
{
    const bool c1 = e1.kind == type::circle, c2 = e2.kind == type::circle;
    GDGVector from, to;
    if (c1 && c2) {
        from = e1.circle.center;
        to = e2.circle.center;
    } else if (c1) {
        from = e1.circle.center;
        if (e2.kind == type::point)
            to = e2.point;
        else if (e2.kind == type::line)
            to = foot_on_carrier(e2.line, from);
        else
            return 0;
    } else if (c2) {
        to = e2.circle.center;
        if (e1.kind == type::point)
            from = e1.point;
        else if (e1.kind == type::line)
            from = foot_on_carrier(e1.line, to);
        else
            return 0;
    } else {
        return 0;
    }
    const double l = distance(from, to);
    if (l < 0.00001)
        return 0;
    const GDGVector d((to.x - from.x) / l, (to.y - from.y) / l, 0.0);
    int code1 = 0, code2 = 0;
    if (c1) {
        const double r = e1.circle.radius;
        const double g = (pick1.x - e1.circle.center.x) * d.x + (pick1.y - e1.circle.center.y) * d.y;
        // The middle half of the diameter selects the centre. For radius 10 a pick at 9 along the
        // axis gives 0, the edge facing the second element, 3 gives 1, and -8 gives 2, the far
        // edge.
        code1 = g < -r / 2.0 ? 2 : g > r / 2.0 ? 0 : 1;
    }
    if (c2) {
        const double r = e2.circle.radius;
        const double g = (pick2.x - e2.circle.center.x) * d.x + (pick2.y - e2.circle.center.y) * d.y;
        // Mirrored against the first circle, because the edge facing the first element lies on the
        // negative side of the axis here: for radius 10 a pick at -9 gives 0 and one at 9 gives 2.
        code2 = g < -r / 2.0 ? 0 : g > r / 2.0 ? 2 : 1;
    }
    // Two circles are packed into one number, as v2uru_build_circle_circle_measure unpacks it:
    // codes 2 and 1 become 12.
    if (c1 && c2)
        return code1 + 10 * code2;
    return c1 ? code1 : code2;
}
