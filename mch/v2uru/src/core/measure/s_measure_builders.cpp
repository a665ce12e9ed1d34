// The builders of the dimension kinds: distance between two points, angle
// between two lines and through three points, arc angle and length,
// radius and diameter; the terminator rule of chains and baselines.

#include "v2uru_core/s_measure_geometry.h"

#include "v2uru_core/s_application.h"

#include "d2con_core/s_application.h"
#include "d2con_values/s_world_2d_rec.h"

#include "runtime/mes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Turns points, lines or arcs into the record of one dimension. A builder prepares the record,
// lets v2uru_measure_place settle the position q and the angle m.a, and derives from them the
// dimension line's ends p4 and p5, the measured value norm, line_dist and the witness lines. The
// order of these steps matters, because later ones read what earlier ones left in the record. The
// two angle builders answer false after a message when their input spans no angle. The terminator
// rule works on a finished record, whose p4 and p5 it measures.
constexpr double pi = std::numbers::pi;

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }

double cross(const GDGVector& p, const GDGVector& q) { return p.x * q.y - p.y * q.x; }

// A negative r lands on the opposite side of c; the two-line builder relies on this for a ray that
// runs against its line.
GDGVector polar(const GDGVector& c, double r, double angle)
{
    return {c.x + r * std::cos(angle), c.y + r * std::sin(angle), 0.0};
}

// Compares addresses, not contents. A null world means the point is already in the target's frame.
bool other_world(const world_2d_rec* w, const world_2d_rec& world) { return w != nullptr && w != &world; }

}  // namespace

// The way from one world to another leads through the view frame they have in common.
GDGVector v2uru_point_into_world(const GDGVector& p, const world_2d_rec* from, const world_2d_rec& to)
{
    if (!other_world(from, to))
        return p;
    GDGVector q = p;
    from->intern_to_view(&q);
    to.view_to_intern(&q);
    return q;
}

bool v2uru_build_plc1plc2_measure(bool first, const GDGVector& p1, const GDGVector& p2, const world_2d_rec* world1,
                                  const world_2d_rec* world2, const posmeas_rec& position, measure_rec& m,
                                  const world_2d_rec& world)
{
    v2uru_measure_prepare(m, world);
    m.p1 = p1;
    m.p2 = p2;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    const double placed = m.a;
    v2uru_measure_project_points(m, q);
    // The first pass used the points as given, each in its own world's frame. Once they are
    // converted, placement and projection have to run again, or p4, p5 and q would still belong to
    // the unconverted points.
    if (other_world(world1, world) || other_world(world2, world)) {
        m.p1 = v2uru_point_into_world(p1, world1, world);
        m.p2 = v2uru_point_into_world(p2, world2, world);
        // With a given angle the second placement starts from the value the first one left, not
        // from what the projection may have made of it.
        if (m.angle_mode == 'v')
            m.a = placed;
        v2uru_measure_place(m, world, first, position, &q);
        v2uru_measure_project_points(m, q);
    }
    m.norm = distance(m.p4, m.p5);
    v2uru_measure_line_dist(m, world, q);
    v2uru_build_witness_lines(m, true);
    v2uru_measure_store_ref_angle(m);
    return true;
}

bool v2uru_build_angle2lines_measure(bool first, const GDGLine& line1, const GDGLine& line2,
                                     const world_2d_rec* world2, bool ray1_forward, bool ray2_forward,
                                     const posmeas_rec& position, measure_rec& m, const world_2d_rec& world,
                                     bool long_witness)
{
    v2uru_measure_prepare(m, world);
    const GDGVector s1 = line1.start_point(), e1 = line1.end_point();
    const GDGVector s2 = v2uru_point_into_world(line2.start_point(), world2, world);
    const GDGVector e2 = v2uru_point_into_world(line2.end_point(), world2, world);
    // The same line given end for end passes this test and is stopped by the parallel test below.
    // By then the record is prepared and partly filled, so a false result does not mean an
    // untouched record.
    if (s1 == s2 && e1 == e2) {
        mes_report_error(d2con_application(), 5, MES_ERROR, "These two lines are the same");
        return false;
    }
    m.p1 = s1;
    m.p2 = s2;
    m.witness1.set_points(e1);
    m.witness2.set_points(e2);
    const GDGVector d1 = e1 - s1, d2 = e2 - s2;
    if (GDGVectorParallel(d1, d2) || GDGVectorIsNull(d1) || GDGVectorIsNull(d2)) {
        mes_report_error(v2uru_application(), 5, MES_ERROR, "These lines are parallel");
        return false;
    }
    // The vertex is s1 + k * d1. With s1 (0,0), d1 (2,0), s2 (3,-1) and d2 (0,2), k is 6 / 4 = 1.5
    // and the vertex (3,0). The parallel test above keeps the divisor from being zero.
    const double k = cross(s2 - s1, d2) / cross(d1, d2);
    m.p3 = GDGVector(s1.x + k * d1.x, s1.y + k * d1.y, 0.0);
    const double r1 = v2uru_atan2(d1.y, d1.x), r2 = v2uru_atan2(d2.y, d2.x);
    m.a = r1;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    const double d = distance(m.p3, q);
    double side1 = ray1_forward ? 1.0 : -1.0, side2 = ray2_forward ? 1.0 : -1.0;
    double angle1 = r1, angle2 = r2;
    // The two rays bound one of the four angles between the lines; the
    // dimension runs counter-clockwise, so it starts on the ray from which
    // that angle turns counter-clockwise, whichever line was given first.
    if (v2uru_sweep_angle(m.p3, polar(m.p3, side1, angle1), polar(m.p3, side2, angle2)) > pi) {
        // Points and witness lines have to change sides together with the angles. Rays at 90 and 0
        // degrees sweep 270, so they are exchanged and the dimension runs from 0 to 90.
        std::swap(side1, side2);
        std::swap(angle1, angle2);
        std::swap(m.p1, m.p2);
        std::swap(m.witness1, m.witness2);
    }
    m.p4 = polar(m.p3, side1 * d, angle1);
    m.p5 = polar(m.p3, side2 * d, angle2);
    m.radius = distance(m.p3, m.p4);
    // With q on the vertex p4 and p5 coincide with it and have no direction, so the sweep is taken
    // from points at unit distance on the two rays.
    if (d > 0.00001)
        m.norm = v2uru_sweep_angle(m.p3, m.p4, m.p5);
    else
        m.norm = v2uru_sweep_angle(m.p3, polar(m.p3, side1, angle1), polar(m.p3, side2, angle2));
    m.a = v2uru_measure_bisector(m);
    v2uru_measure_line_dist(m, world, q);
    v2uru_build_witness_lines(m, long_witness);
    return true;
}

bool v2uru_build_angle3points_measure(bool first, const GDGVector& vertex, const GDGVector& q1, const GDGVector& q2,
                                      const world_2d_rec* world1, const world_2d_rec* world2,
                                      const posmeas_rec& position, measure_rec& m, const world_2d_rec& world,
                                      bool long_witness)
{
    const GDGVector p1 = v2uru_point_into_world(q1, world1, world);
    const GDGVector p2 = v2uru_point_into_world(q2, world2, world);
    // A ray point on the vertex gives no ray: refused before the record is
    // touched, as the command refuses equal points.
    if (p1 == vertex || p2 == vertex) {
        mes_report_error(d2con_application(), 21, MES_ERROR, "2 Points are the same");
        return false;
    }
    v2uru_measure_prepare(m, world);
    m.p3 = vertex;
    m.p1 = p1;
    m.p2 = p2;
    m.a = v2uru_atan2(p1.y - vertex.y, p1.x - vertex.x);
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    m.radius = distance(m.p3, q);
    const double l1 = distance(m.p3, m.p1), l2 = distance(m.p3, m.p2);
    // Stretches the ray to the dimension's radius: vertex (0,0), p1 (3,4) and radius 10 give l1 =
    // 5 and p4 (6,8). The refusal of equal points above keeps l1 and l2 from being zero.
    m.p4 = GDGVector(m.p3.x + (m.p1.x - m.p3.x) * m.radius / l1, m.p3.y + (m.p1.y - m.p3.y) * m.radius / l1, 0.0);
    m.p5 = GDGVector(m.p3.x + (m.p2.x - m.p3.x) * m.radius / l2, m.p3.y + (m.p2.y - m.p3.y) * m.radius / l2, 0.0);
    // Measured at p1 and p2 rather than p4 and p5, so it holds at radius 0 too. The points are not
    // exchanged here: their order decides which of the two angles is meant.
    m.norm = v2uru_sweep_angle(m.p3, m.p1, m.p2);
    v2uru_measure_line_dist(m, world, q);
    m.a = v2uru_measure_bisector(m);
    v2uru_build_witness_lines(m, long_witness);
    return true;
}

bool v2uru_build_arc_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                             const world_2d_rec& world, bool long_witness)
{
    v2uru_measure_prepare(m, world);
    m.p3 = arc.center;
    const GDGVector start = arc.point_at(0.0), end = arc.point_at(1.0);
    m.a = GDGVectorAngleXY(start - arc.center);
    const double r0 = arc.radius;
    m.radius = r0;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    const double r = distance(m.p3, q);
    m.radius = r;
    double s = GDGVectorAngleXY(start - arc.center), e = GDGVectorAngleXY(end - arc.center);
    // Makes the sweep run forward across the zero direction: s = 3.0 and e = 1.0 give s = -3.283
    // and a sweep of 4.283.
    if (s > e)
        s -= 2.0 * pi;
    const double sweep = e - s;
    m.p1 = start;
    m.p2 = end;
    // A short arc length placed outside its arc gets parallel witness lines, square to the chord:
    // for a chord running straight up b is 0 and both ends move right by r - r0. A full circle,
    // whose sweep is 0 here, has no chord and takes the other branch.
    if (m.kind == measure_kind::arclength && sweep < pi / 2.0 && sweep != 0.0 && r > r0) {
        const double b = v2uru_atan2(m.p2.y - m.p1.y, m.p2.x - m.p1.x) - pi / 2.0;
        m.p4 = polar(m.p1, r - r0, b);
        m.p5 = polar(m.p2, r - r0, b);
    } else {
        m.p4 = polar(m.p3, r, s);
        m.p5 = polar(m.p3, r, s + sweep);
    }
    v2uru_build_witness_lines(m, long_witness);
    // The length uses the arc's own radius, not the placed one, so moving the dimension leaves the
    // value alone: 0.5 radians at radius 10 stay 5.
    m.norm = m.kind == measure_kind::arclength ? std::fabs(arc.arc_angle) * r0 : std::fabs(arc.arc_angle);
    m.a = v2uru_measure_bisector(m);
    v2uru_measure_line_dist(m, world, q);
    return true;
}

bool v2uru_build_radius_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                                const world_2d_rec& world, bool long_witness)
{
    v2uru_measure_prepare(m, world);
    m.p3 = arc.center;
    m.radius = arc.radius;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    m.p4 = polar(m.p3, m.radius, m.a);
    m.p1 = m.p4;
    // The line continues outwards by one more radius: centre (0,0), radius 10 and angle 0 give p4
    // (10,0) and p5 (20,0).
    m.p5 = polar(m.p4, m.radius, m.a);
    m.p2 = long_witness ? m.p5 : m.p4;
    m.warc = 0;
    v2uru_measure_witness_arcs(m, arc, m.p1);
    v2uru_measure_line_dist(m, world, q);
    m.norm = m.radius;
    v2uru_build_witness_lines(m, long_witness);
    v2uru_measure_store_ref_angle(m);
    return true;
}

bool v2uru_build_diameter_measure(bool first, const GDGArc& arc, const posmeas_rec& position, measure_rec& m,
                                  const world_2d_rec& world)
{
    // Only the first build supplies the symbol; a 0 set afterwards survives later builds.
    if (first && m.control.meassymbol == 0)
        m.control.meassymbol = 1;
    v2uru_measure_prepare(m, world);
    m.p3 = arc.center;
    m.radius = arc.radius;
    GDGVector q;
    v2uru_measure_place(m, world, first, position, &q);
    // Moves q to its foot on the line through p1 at m.a, unless it lies on the centre. With p1
    // (-5,0), angle 0 and q (2,3), t is 7 and q becomes (2,0).
    if (distance(m.p3, q) > 0.00001) {
        const double ux = std::cos(m.a), uy = std::sin(m.a);
        const double t = (q.x - m.p1.x) * ux + (q.y - m.p1.y) * uy;
        q = GDGVector(m.p1.x + t * ux, m.p1.y + t * uy, 0.0);
    }
    m.p4 = m.p1;
    m.p5 = m.p2;
    m.norm = distance(m.p4, m.p5);
    m.warc = 0;
    v2uru_measure_witness_arcs(m, arc, m.p1);
    v2uru_measure_line_dist(m, world, q);
    v2uru_build_witness_lines(m, true);
    v2uru_measure_store_ref_angle(m);
    return true;
}

void v2uru_measure_adjust_terminators(measure_rec& m, const world_2d_rec& world, bool first)
{
    // The limit applies to the scaled length: 0.05 at scale 50 gives 2.5 and counts as short.
    const bool short_line = distance(m.p4, m.p5) * world.scale <= 5.0;
    for (uint8_t* arrow : {&m.control.first_arrow, &m.control.second_arrow}) {
        // Fixed arrows become automatic on the first build only, so one chosen later stays fixed.
        // The automatic and short forms below turn into each other, so a line that grows again
        // regains its arrows.
        if (first) {
            if (*arrow == control_rec::arrow_full)
                *arrow = control_rec::arrow_auto_full;
            else if (*arrow == control_rec::arrow_empty)
                *arrow = control_rec::arrow_auto_empty;
        }
        if (short_line) {
            if (*arrow == control_rec::arrow_auto_full)
                *arrow = control_rec::arrow_short_point;
            else if (*arrow == control_rec::arrow_auto_empty)
                *arrow = control_rec::arrow_short_none;
        } else {
            if (*arrow == control_rec::arrow_short_point)
                *arrow = control_rec::arrow_auto_full;
            else if (*arrow == control_rec::arrow_short_none)
                *arrow = control_rec::arrow_auto_empty;
        }
    }
}
