// The steps that every dimension builder shares: the angle functions, the
// preparation, the direction and position of the dimension line, the
// projection of the definition points, witness lines and arcs, the line
// distance and the reference angle, and the text frame.

#include "v2uru_core/s_measure_geometry.h"

#include "d2con_values/s_world_2d_rec.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double two_pi = 2.0 * pi;
// A marker, not a direction. It is compared exactly, so it must be tested before any rotation or
// reduction is applied to the angle.
constexpr double unset = measure_rec::unset_angle;

// The diameter is left out although it shares projection and witness lines with these kinds: its
// end points follow from the angle, so placing treats it separately.
bool is_distance_kind(measure_kind k)
{
    return k == measure_kind::plc1plc2 || k == measure_kind::chain || k == measure_kind::relative0 ||
           k == measure_kind::relative1;
}

bool is_angle_kind(measure_kind k)
{
    return k == measure_kind::angle3points || k == measure_kind::angle2lines || k == measure_kind::anglesector ||
           k == measure_kind::arclength;
}

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Positive when q lies counterclockwise of p, negative when clockwise, zero when they are parallel
// or one is null.
double cross(const GDGVector& p, const GDGVector& q) { return p.x * q.y - p.y * q.x; }

// The cosine and sine of the angle asked last, kept: the dimensions of a
// drawing mostly share their directions, and every evaluation of each asks
// the same ones again. The angle is compared by its bits, so the answer is
// always the one the functions give for it.
class Cos_sin {
public:
    void of(double angle, double& c, double& s)
    {
        // A plain == would take 0.0 and -0.0 for the same angle, though their sines differ in
        // sign, and would never match a NaN. known_ is needed because bits_ starts as the pattern
        // of 0.0, which would otherwise return a cosine of 0.
        if (!known_ || std::bit_cast<uint64_t>(angle) != bits_) {
            cos_ = std::cos(angle);
            sin_ = std::sin(angle);
            bits_ = std::bit_cast<uint64_t>(angle);
            known_ = true;
        }
        c = cos_;
        s = sin_;
    }

private:
    bool known_ = false;
    uint64_t bits_ = 0;
    double cos_ = 0.0, sin_ = 0.0;
};

GDGVector polar(const GDGVector& c, double r, double angle)
{
    // One cache per thread, so no locking is needed. A negative r gives the point on the opposite
    // side of c, which the diameter uses for its first end.
    thread_local Cos_sin last;
    double cos_a = 0.0, sin_a = 0.0;
    last.of(angle, cos_a, sin_a);
    return {c.x + r * cos_a, c.y + r * sin_a, c.z};
}

// Whether the angle lies within 0.00001 of one of the four reference
// directions.
bool near_axis(double angle)
{
    const V2uru_reference_angles& r = v2uru_angle_globals();
    for (double axis : {r.r0, r.r90, r.r180, r.r270}) {
        // The second test catches angles just below a full turn: 6.28318 against an axis at 0
        // leaves d = 6.28318, only about 0.000005 short of two_pi, and so counts as on the axis.
        double d = std::fmod(std::fabs(angle - axis), two_pi);
        if (d < 0.00001 || two_pi - d < 0.00001)
            return true;
    }
    return false;
}

// The foot of p on the segment a-b when it lies within it (the library's
// point-on-segment test).
bool on_segment(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    // Equal ends give a line without direction, so only the point itself can match.
    if (a == b)
        return p == a;
    const GDGLine line(a, b);
    return line.contains_point(p);
}

}  // namespace

// ---- angle functions -------------------------------------------------------------------------------

double v2uru_reduce_angle(double x)
{
    // floor rather than fmod, so negative angles also land in the range from 0 to 2 pi: -pi/2
    // gives floor(-0.25) = -1 and thus 3 pi/2. A tiny negative x can round to 2 pi itself.
    return x - std::floor(x / two_pi) * two_pi;
}

bool v2uru_angle_in_sector(double angle, double start, double end)
{
    // The end is inclusive with a small tolerance, while the start is exclusive. The tolerance is
    // added before reduction so that it wraps together with the angle.
    end += 0.00001;
    angle = v2uru_reduce_angle(angle);
    start = v2uru_reduce_angle(start);
    end = v2uru_reduce_angle(end);
    if (end == 0.0)
        end = two_pi;
    // The sector crosses the zero direction, so either part will do. From 3 pi/2 to pi/2, an angle
    // of 0.1 fails the first test but passes the second.
    if (start > end)
        return angle > start || angle <= end;
    return angle > start && std::fabs(angle - start) > 0.00001 && angle <= end;
}

double v2uru_sweep_angle(const GDGVector& c, const GDGVector& q1, const GDGVector& q2)
{
    // Cross and dot product give the signed angle from q1 to q2, and negative results are moved up
    // a full turn to make it counterclockwise. With c at the origin, q1 = (0,1) and q2 = (1,0),
    // the cross product is -1 and the dot product 0, so -pi/2 becomes 3 pi/2.
    const GDGVector u1 = q1 - c, u2 = q2 - c;
    double s = v2uru_atan2(u1.x * u2.y - u1.y * u2.x, u1.x * u2.x + u1.y * u2.y);
    if (s < 0.0)
        s += two_pi;
    return s;
}

double v2uru_measure_bisector(const measure_rec& m)
{
    // The order of p4 and p5 decides which side is halved: with p4 at 90 degrees and p5 at 0, the
    // sweep is 270 and the result 225, not 45. The sum is not reduced and can exceed a full turn.
    return v2uru_atan2(m.p4.y - m.p3.y, m.p4.x - m.p3.x) + v2uru_sweep_angle(m.p3, m.p4, m.p5) / 2.0;
}

// ---- preparation and placing ------------------------------------------------------------------------

void v2uru_measure_prepare(measure_rec& m, const world_2d_rec& world)
{
    // Clips from an earlier evaluation must not carry over to the new witness lines.
    m.witness1.nclips = 0;
    m.witness2.nclips = 0;
    const double r0 = world.a;
    // Must run before placing, the automatic direction and storing the reference angle, which all
    // read these globals instead of the world.
    v2uru_set_angle_globals(r0);
    if (is_angle_kind(m.kind)) {
        control_rec& c = m.control;
        // Both sides are turned on together with the swap, so a second preparation of the same
        // record finds them shown and does not swap back.
        if (!c.first_show && !c.second_show) {
            c.first_show = c.second_show = true;
            std::swap(c.first_pos, c.second_pos);
            std::swap(c.first_arrow, c.second_arrow);
        }
        return;
    }
    // Placing computes the radius direction itself, including r0, so nothing is rotated here.
    if (m.kind == measure_kind::radiusofsect)
        return;
    // In these modes the angle comes in relative to the world's axis and is made absolute: 0.5
    // with r0 = 6.0 becomes about 0.217. An unset angle must stay untouched or it would no longer
    // equal the marker. Repeating this on the same angle would add r0 twice.
    if ((m.angle_mode == 'v' || m.angle_mode == 'f') && m.a != unset)
        m.a = v2uru_reduce_angle(m.a + r0);
}

double v2uru_measure_auto_direction(const GDGVector& q, const GDGVector& q1, const GDGVector& q2, bool* automatic)
{
    const V2uru_reference_angles& r = v2uru_angle_globals();
    GDGVector c;
    double h, l, t0;
    // The flag works both ways. Set on entry, it asks for equal windows around the single point
    // q1, as the diameter does. On return, it says that no reference direction was chosen and the
    // result is just t0.
    if (*automatic) {
        c = q1;
        h = l = pi / 8.0;
        t0 = 0.0;
    } else {
        c = GDGVector((q1.x + q2.x) / 2.0, (q1.y + q2.y) / 2.0, 0.0);
        t0 = v2uru_atan2(q2.y - q1.y, q2.x - q1.x);
        // The slope relative to r0 is folded into the first quadrant, so that lines at 30, 120 and
        // 300 degrees all give 30.
        double t = v2uru_reduce_angle(v2uru_reduce_angle(t0) - r.r0);
        if (t > pi / 2.0 && t <= pi)
            t -= pi / 2.0;
        else if (t > pi && t <= 3.0 * pi / 2.0)
            t -= pi;
        else if (t > 3.0 * pi / 2.0 && t <= two_pi)
            t -= 3.0 * pi / 2.0;
        // The windows around the axes lean with the slope. At 30 degrees h is 15 and l is 30
        // degrees; with the margin of 0.1, each window runs from 0.624 rad before its axis to
        // 0.362 after it.
        h = t / 2.0;
        l = pi / 4.0 - h;
    }
    *automatic = false;
    const double b = v2uru_atan2(q.y - c.y, q.x - c.x);
    auto around = [&](double x) { return v2uru_angle_in_sector(b, x - (l + 0.1), x + (h + 0.1)); };
    // A position beside the points, along the r0 axis, measures along the perpendicular axis, and
    // the other way round below. With r0 = 0 and a line at 30 degrees, a position straight to the
    // right gives r90. The slope t0 selects which of the two opposite directions is returned.
    if (around(r.r0) || around(r.r180))
        return v2uru_angle_in_sector(t0, r.r0, r.r180) ? r.r90 : r.r270;
    if (around(r.r90) || around(r.r270))
        return v2uru_angle_in_sector(t0, r.r0, r.r180) ? r.r0 : r.r180;
    *automatic = true;
    return t0;
}

void v2uru_measure_place(measure_rec& m, const world_2d_rec& world, bool first, const posmeas_rec& pos, GDGVector* q)
{
    // Turns the requested position into m.a, the point *q on the dimension line and the oblique
    // flag, and for several kinds line_dist too. The angle globals must already be set. When a
    // position is given by value, *q is computed from it; otherwise it starts as the given point.
    const V2uru_reference_angles& r = v2uru_angle_globals();
    const double r0 = r.r0;
    const bool reeval = !first;
    const bool by_distance = pos.is_value;
    const bool angle_set = pos.has_second;
    const double d = pos.value;
    const char mode = m.angle_mode;
    bool automatic = false, keep = false;
    // Read now because the flag is cleared near the end, where some kinds still need its old
    // value.
    const bool oblique_on_entry = m.oblique;
    if (!by_distance)
        *q = pos.vector;

    if (is_distance_kind(m.kind)) {
        if (mode == 'a' || mode == 'c') {
            // The given angle is relative to r0. One that is off the four axes counts as
            // automatic, so for plc1plc2 the block below replaces it with the direction from p1 to
            // p2.
            if (angle_set && (mode == 'a' || by_distance)) {
                m.a = pos.second;
                if (m.a == unset) {
                    automatic = true;
                } else {
                    m.a += r0;
                    automatic = !near_axis(m.a);
                }
                keep = reeval;
            } else if (by_distance) {
                automatic = true;
            } else {
                m.a = v2uru_measure_auto_direction(*q, m.p1, m.p2, &automatic);
            }
        } else if (mode == 'f' && angle_set) {
            if (m.kind == measure_kind::plc1plc2) {
                if (pos.second == unset)
                    automatic = true;
                else
                    m.a = pos.second + r0;
            }
            keep = reeval;
        } else if (mode == 'v' && m.a == unset) {
            automatic = true;
        }
        if (automatic || mode == 'p' || mode == 'e') {
            automatic = true;
            // Coincident points have no direction, so r0 stands in. The chain and relative kinds
            // keep the angle they have unless both a distance and an angle were given.
            if (m.p1 == m.p2)
                m.a = r0;
            else if (m.kind == measure_kind::plc1plc2)
                m.a = v2uru_atan2(m.p2.y - m.p1.y, m.p2.x - m.p1.x);
            else if (by_distance && angle_set)
                m.a = pos.second + r0;
            keep = keep || (reeval && mode == 'e' && angle_set);
        }
        // Positive distances lie to the right of the measuring direction: from p1 = (2,3) with
        // angle 0, d = 5 gives (2,-2) and d = -5 gives (2,8). The sign agrees with the one
        // computed in v2uru_measure_line_dist.
        if (by_distance) {
            m.line_dist = d;
            *q = d != 0.0 ? polar(m.p1, d, m.a - pi / 2.0) : m.p1;
        }
    } else if (m.kind == measure_kind::radiusofsect) {
        if (by_distance) {
            double angle, t;
            // Here the value is an angle in degrees whose sign chooses the side: -30 means 30
            // degrees with the point 0.1 inside the circle, 30 the same direction 0.1 outside.
            // Values around zero count as inside.
            if (d < 0.0 || std::fabs(d) < gdg_angle_tolerance) {
                angle = -d;
                t = m.radius - 0.1;
            } else {
                angle = d;
                t = m.radius + 0.1;
            }
            m.a = angle * pi / 180.0 + r0;
            *q = polar(m.p3, t, m.a);
            m.line_dist = t;
        } else {
            // In mode 'f' the value is still read as degrees, although the position was given as a
            // point.
            m.a = mode == 'f' ? d * pi / 180.0 + r0 : v2uru_atan2(q->y - m.p3.y, q->x - m.p3.x);
            m.line_dist = distance(m.p3, *q);
        }
    } else if (m.kind == measure_kind::diamofcircle) {
        if (mode == 'a' || mode == 'c') {
            if (angle_set && (mode == 'a' || by_distance)) {
                if (pos.second == unset)
                    automatic = true;
                else
                    m.a = pos.second + r0;
                keep = reeval;
            } else if (by_distance) {
                automatic = true;
            } else {
                // Set before the call to request the equal windows around the centre; the call
                // then overwrites it with its own answer.
                automatic = true;
                m.a = v2uru_measure_auto_direction(*q, m.p3, m.p3, &automatic);
            }
        } else if (mode == 'f' && angle_set) {
            m.a = pos.second + r0;
            keep = reeval;
        }
        if (automatic || mode == 'p' || mode == 'e') {
            automatic = true;
            if (by_distance) {
                m.a = r0;
            } else {
                // A point inside the circle lies on the diameter itself; one outside turns the
                // measurement by a right angle. For radius 10 around the origin, q = (5,0)
                // measures along x, while q = (20,0) measures along y, from (0,10) to (0,-10).
                m.a = v2uru_reduce_angle(v2uru_atan2(q->y - m.p3.y, q->x - m.p3.x));
                if (distance(m.p3, *q) > m.radius)
                    m.a -= pi / 2.0;
            }
            keep = keep || (reeval && mode == 'e' && angle_set);
        }
        // The ends depend on the final angle, so they are rebuilt only after all the cases above.
        m.p1 = polar(m.p3, -m.radius, m.a);
        m.p2 = polar(m.p3, m.radius, m.a);
        m.p1.z = m.p2.z = 0.0;
        if (by_distance)
            *q = d != 0.0 ? polar(m.p1, d, m.a - pi / 2.0) : m.p3;
    } else if (m.kind == measure_kind::anglesector || m.kind == measure_kind::arclength) {
        // For these kinds the distance counts from the arc of m.radius, whereas the kinds below
        // count it from the vertex p3. Both use m.a as it stands, so it has to be set beforehand.
        if (by_distance || mode == 'f') {
            m.line_dist = d;
            *q = polar(m.p3, m.radius + d, m.a);
        }
    } else if (m.kind == measure_kind::angle3points || m.kind == measure_kind::angleofline ||
               m.kind == measure_kind::angle2lines) {
        if (by_distance || mode == 'f') {
            m.line_dist = d;
            *q = polar(m.p3, d, m.a);
        }
    }

    // Replaces the point found above. It differs for a diameter at distance 0, where *q moves from
    // the centre to p1 if m.radius is set.
    if (keep && by_distance)
        *q = polar(m.radius == unset ? m.p3 : m.p1, d, m.a - pi / 2.0);
    if ((m.kind == measure_kind::chain || m.kind == measure_kind::relative0 || m.kind == measure_kind::relative1) &&
        mode == 'v' && oblique_on_entry)
        automatic = true;
    m.oblique = false;
    if (automatic) {
        // An exact comparison without the tolerance of near_axis, so an automatic angle that
        // misses an axis by a rounding error is oblique.
        const double ra = v2uru_reduce_angle(m.a);
        m.oblique = !(ra == r.r0 || ra == r.r90 || ra == r.r180 || ra == r.r270);
    }
    (void)world;
}

bool v2uru_measure_project_points(measure_rec& m, const GDGVector& q)
{
    thread_local Cos_sin last;
    double ux = 0.0, uy = 0.0;
    last.of(m.a, ux, uy);
    // p4 and p5 are the feet of p1 and p2 on the line through q in direction m.a. For p1 = (0,0),
    // p2 = (10,4), q = (3,8) and angle 0, t4 is 3 and t5 is -7, which gives (0,8) and (10,8).
    const double t4 = (q.x - m.p1.x) * ux + (q.y - m.p1.y) * uy;
    const double t5 = (q.x - m.p2.x) * ux + (q.y - m.p2.y) * uy;
    m.p4.x = q.x - ux * t4;
    m.p4.y = q.y - uy * t4;
    m.p5.x = q.x - ux * t5;
    m.p5.y = q.y - uy * t5;
    // The points lie square to the measuring direction, so there is nothing to measure. p4 and p5
    // are already written, but m.a keeps its old value.
    if (m.p4 == m.p5)
        return false;
    // Points the angle from p4 to p5; it turns by half a circle when p2 projects behind p1.
    m.a = std::atan2(m.p5.y - m.p4.y, m.p5.x - m.p4.x);
    return true;
}

// ---- witness lines and arcs ------------------------------------------------------------------------

void v2uru_build_witness_lines(measure_rec& m, bool long_witness)
{
    auto straight = [](witness_line_rec& w, const GDGVector& from, const GDGVector& to) {
        // A witness line without length is stored as a single point.
        if (to == from)
            w.set_points(to);
        else
            w.set_points(from, to);
    };
    switch (m.kind) {
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative0:
    case measure_kind::relative1:
        straight(m.witness1, m.p1, m.p4);
        straight(m.witness2, m.p2, m.p5);
        break;
    case measure_kind::radiusofsect:
        if (long_witness)
            m.witness1.set_points(m.p3, m.p4);
        else
            m.witness1.npoints = 0;
        break;
    case measure_kind::angle3points: {
        auto ray = [&](witness_line_rec& w, const GDGVector& q, const GDGVector& d) {
            // The long form starts at the vertex and reaches the definition point when that lies
            // at or beyond the dimension arc, otherwise the arc.
            if (!long_witness)
                w.set_points(q, d);
            else if (distance(m.p3, q) >= m.radius)
                w.set_points(m.p3, q);
            else
                w.set_points(m.p3, d);
        };
        ray(m.witness1, m.p1, m.p4);
        ray(m.witness2, m.p2, m.p5);
        break;
    }
    case measure_kind::angle2lines: {
        auto ray = [&](witness_line_rec& w, const GDGVector& start, const GDGVector& d) {
            // The record's first witness point serves as the line's other end on entry. It has to
            // be copied before set_points overwrites it; without one, the line shrinks to its
            // start.
            const GDGVector end = w.npoints > 0 ? w.points[0] : start;
            if (long_witness) {
                if (on_segment(m.p3, start, end)) {
                    w.set_points(m.p3, d);
                    return;
                }
                // The three cases make the segment cover the vertex, the nearer end n and d. With
                // the vertex at 0 and n at 5, d = 4 gives 0 to 5, d = -3 gives 5 to -3, and d = 8
                // gives 0 to 8.
                const GDGVector n = distance(start, m.p3) < distance(end, m.p3) ? start : end;
                if (on_segment(d, m.p3, n))
                    w.set_points(m.p3, n);
                else if (distance(d, m.p3) < distance(d, n))
                    w.set_points(n, d);
                else
                    w.set_points(m.p3, d);
            } else if (on_segment(d, start, end)) {
                // The line itself already reaches the dimension arc, so a single point is stored;
                // otherwise only the gap from the nearer end is bridged.
                w.set_points(m.p3);
            } else {
                const GDGVector n = distance(end, d) < distance(start, d) ? end : start;
                w.set_points(n, d);
            }
        };
        ray(m.witness1, m.p1, m.p4);
        ray(m.witness2, m.p2, m.p5);
        break;
    }
    case measure_kind::anglesector:
    case measure_kind::arclength: {
        // The radius of the measured arc, not the reference angle of the same name elsewhere.
        const double r0 = distance(m.p3, m.p1);
        if (r0 >= m.radius) {
            if (long_witness) {
                m.witness1.set_points(m.p3, m.p1);
                m.witness2.set_points(m.p3, m.p2);
            } else {
                m.witness1.set_points(m.p1, m.p4);
                m.witness2.set_points(m.p2, m.p5);
            }
        } else if (long_witness && m.kind == measure_kind::arclength) {
            // The long arc length form bends at the definition point, which is why it takes three
            // points.
            m.witness1.set_points(m.p3, m.p1, m.p4);
            m.witness2.set_points(m.p3, m.p2, m.p5);
        } else if (long_witness) {
            m.witness1.set_points(m.p3, m.p4);
            m.witness2.set_points(m.p3, m.p5);
        } else {
            m.witness1.set_points(m.p1, m.p4);
            m.witness2.set_points(m.p2, m.p5);
        }
        break;
    }
    default: break;
    }
}

void v2uru_measure_witness_arcs(measure_rec& m, const GDGArc& arc, const GDGVector& q)
{
    const GDGVector start = arc.point_at(0.0), end = arc.point_at(1.0);
    // Each arc takes three consecutive slots: centre, from, to. These arcs continue a partial arc
    // to a measured point that lies off it.
    GDGVector* w = m.arc_points();
    // Around the arc's own centre: a distance dimension to a circle keeps
    // no centre in p3.
    auto to_point = [&](GDGVector* slot, const GDGVector& c) {
        slot[0] = arc.center;
        // The continuation runs from the arc's end to c or from c to its start, whichever end is
        // nearer in a straight line.
        if (distance(end, c) < distance(start, c)) {
            slot[1] = end;
            slot[2] = c;
        } else {
            slot[1] = c;
            slot[2] = start;
        }
    };
    auto set = [&](GDGVector* slot, const GDGVector& from, const GDGVector& to) {
        slot[0] = arc.center;
        slot[1] = from;
        slot[2] = to;
    };
    // A full circle holds every point of its carrier.
    const bool full = !arc.is_arc();
    auto on_arc = [&](const GDGVector& p) { return full ? arc.is_point_on_carrier(p) : arc.contains_point(p); };
    const bool symmetric = m.control.symetrie == 1 || m.control.symetrie == 2;
    if (m.kind == measure_kind::diamofcircle) {
        const bool on1 = on_arc(m.p1), on2 = on_arc(m.p2);
        if (on1 && on2)
            return;
        if (on1) {
            m.warc = 1;
            to_point(w, m.p2);
        } else if (on2) {
            // For a symmetric diameter only p2 needs to be reached, so a missing p1 draws nothing.
            if (symmetric)
                return;
            m.warc = 1;
            to_point(w, m.p1);
        } else {
            m.warc = 2;
            const bool near_end = distance(m.p1, end) < distance(m.p1, start);
            if (near_end) {
                set(w, m.p2, start);
                set(w + 3, end, m.p1);
            } else {
                set(w, m.p1, start);
                set(w + 3, end, m.p2);
            }
            // Reduces the two arcs to the one that reaches p2 and clears the second set, so no
            // stale points remain behind warc.
            if (symmetric) {
                m.warc = 1;
                if (near_end)
                    set(w, m.p2, start);
                else
                    set(w, end, m.p2);
                w[3] = w[4] = w[5] = GDGVector();
            }
        }
        return;
    }
    // Other kinds append to the arcs present, so with warc = 1 slots 3 to 5 are filled. The limit
    // keeps the write inside the array.
    if (on_arc(q) || m.warc >= measure_rec::max_arcs)
        return;
    to_point(w + 3 * m.warc, q);
    ++m.warc;
}

void v2uru_measure_line_dist(measure_rec& m, const world_2d_rec& world, const GDGVector& q)
{
    const double s = world.scale;
    switch (m.kind) {
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative0:
    case measure_kind::relative1: {
        double d = distance(m.p1, m.p4);
        // The distance is negative when the line lies to the left of p1 to p2. For p1 = (0,0), p2
        // = (10,0) and p4 = (0,8), the cross product is 80, so the result is -8, or -16 at scale
        // 2.
        if (d > 0.0 && cross(m.p1 - m.p4, m.p2 - m.p4) > 0.0)
            d = -d;
        m.line_dist = d * s;
        break;
    }
    case measure_kind::radiusofsect: m.line_dist = distance(m.p3, q); break;
    case measure_kind::angle3points:
    case measure_kind::angle2lines: m.line_dist = distance(m.p3, m.p4) * s; break;
    // Measured from the arc itself, so a dimension arc inside it gives a negative value.
    case measure_kind::anglesector: m.line_dist = (distance(m.p3, m.p4) - distance(m.p3, m.p1)) * s; break;
    case measure_kind::arclength: {
        const double f = distance(m.p3, m.p4), g = distance(m.p3, m.p1);
        m.line_dist = (f < g ? f - g : distance(m.p1, m.p4)) * s;
        break;
    }
    default: break;
    }
}

void v2uru_measure_store_ref_angle(measure_rec& m)
{
    // Takes r0 off again, so the stored angle is relative to the world's axis. An oblique
    // direction is stored as the marker.
    m.ref_angle = m.oblique ? unset : m.a - v2uru_angle_globals().r0;
}

// ---- text frame ------------------------------------------------------------------------------------

bool v2uru_measure_world_to_local(const measure_rec& m, const world_2d_rec& world, double x, double y,
                                  GDGVector* local)
{
    // Builds a frame with origin o and unit axis u on the dimension line or arc, and expresses the
    // point in it. The points, angle, radius and line distance must already be final.
    GDGVector o, u;
    switch (m.kind) {
    case measure_kind::plc1plc2:
    case measure_kind::diamofcircle:
    case measure_kind::chain:
    case measure_kind::relative1:
        // Coincident ends would divide by a length of zero, so the axis is taken from the angle.
        if (m.p4 == m.p5) {
            o = m.p4;
            u = GDGVector(std::cos(m.a), std::sin(m.a), 0.0);
        } else {
            o = GDGVector((m.p4.x + m.p5.x) / 2.0, (m.p4.y + m.p5.y) / 2.0, 0.0);
            const double l = distance(m.p4, m.p5);
            u = GDGVector((m.p5.x - m.p4.x) / l, (m.p5.y - m.p4.y) / l, 0.0);
        }
        break;
    case measure_kind::relative0: {
        // This kind's frame sits at the end of the second witness line and runs along it, not
        // along the dimension line.
        o = m.p5;
        const double l = distance(m.p2, m.p5);
        if (l > 0.0)
            u = GDGVector((m.p5.x - m.p2.x) / l, (m.p5.y - m.p2.y) / l, 0.0);
        else
            u = GDGVector(std::cos(m.a), std::sin(m.a), 0.0);
        break;
    }
    case measure_kind::radiusofsect: {
        const GDGVector dir(std::cos(m.a), std::sin(m.a), 0.0);
        // With the position inside the circle, the origin is halfway along the radius. Otherwise
        // it lies beyond p4 by 3.75 divided by the scale, which is 7.5 at scale 0.5.
        o = m.radius > m.line_dist ? polar(m.p3, m.radius / 2.0, m.a) : m.p4 + dir * (3.75 / world.scale);
        // A radius of 0 gives no axis: the direction stands in for it.
        u = m.radius != 0.0 ? GDGVector((m.p4.x - m.p3.x) / m.radius, (m.p4.y - m.p3.y) / m.radius, 0.0) : dir;
        break;
    }
    case measure_kind::angle3points:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
    case measure_kind::arclength:
        // The origin is on the dimension arc in direction m.a, and the axis is the tangent there:
        // at pi/2 it is (1,0).
        o = polar(m.p3, m.radius, m.a);
        u = m.a == 0.0 ? GDGVector(1.0, 0.0, 0.0) : GDGVector(std::cos(m.a - pi / 2.0), std::sin(m.a - pi / 2.0), 0.0);
        break;
    // *local is left unwritten here, so callers that ignore the result must fill it beforehand.
    default: return false;
    }
    // Projects the offset on u and on its left normal: with o = (5,8) and u = (1,0), the point
    // (7,9) becomes (2,1).
    const double dx = x - o.x, dy = y - o.y;
    *local = GDGVector(dx * u.x + dy * u.y, u.x * dy - u.y * dx, 0.0);
    return true;
}
