// What the dimension commands compute around a build: the direction shown
// while a dimension is dragged, axis directions turned to their partners,
// circle edges, the nearer end of a line and the rays that two picks
// choose on two lines.

#include "v2uru_core/s_measure_geometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The sign tells the turn: positive when q lies counterclockwise of p, negative when clockwise,
// zero when they are parallel or one has no length. v2uru_angle2lines_orientation relies on these
// signs alone.
double cross(const GDGVector& p, const GDGVector& q) { return p.x * q.y - p.y * q.x; }

// The half-open sector (lo, hi] without the 0.00001 margins of
// v2uru_angle_in_sector.
bool in_open_sector(double b, double lo, double hi)
{
    // Both differences are taken from lo and reduced, so a sector that crosses the zero direction
    // needs no special case. With lo 350° and hi 10° the width is 20°, and b at 5° gives 15°,
    // which is inside. A b equal to lo gives 0 and is left out, one equal to hi is kept.
    const double w = v2uru_reduce_angle(hi - lo);
    const double d = v2uru_reduce_angle(b - lo);
    return d > 0.0 && d <= w;
}

}  // namespace

// The angle is both input and output. For a circle the caller's value is read, q1 is the centre
// and q2 is not used; otherwise the value is first overwritten with the direction from q1 to q2.
void v2uru_measure_preview_direction(const GDGVector& cursor, const GDGVector& q1, const GDGVector& q2,
                                     double* angle, bool circle)
{
    const V2uru_reference_angles& r = v2uru_angle_globals();
    GDGVector c;
    double h, l;
    if (circle) {
        c = q1;
        h = l = pi / 8.0;
    } else {
        c = GDGVector((q1.x + q2.x) / 2.0, (q1.y + q2.y) / 2.0, 0.0);
        *angle = v2uru_atan2(q2.y - q1.y, q2.x - q1.x);
        // The line's angle against r0 is folded into one quarter turn to size the sectors around
        // the axes. A line at 120° folds to 30°, so h is 15° and l is 30°. The two add up to 45°
        // for every line, which keeps the sectors from overlapping.
        double t = v2uru_reduce_angle(v2uru_reduce_angle(*angle) - r.r0);
        if (t > pi / 2.0 && t <= pi)
            t -= pi / 2.0;
        else if (t > pi && t <= 3.0 * pi / 2.0)
            t -= pi;
        else if (t > 3.0 * pi / 2.0)
            t -= 3.0 * pi / 2.0;
        h = t / 2.0;
        l = pi / 4.0 - h;
    }
    const double b = v2uru_atan2(cursor.y - c.y, cursor.x - c.x);
    double result = 0.0;
    bool chosen = true;
    if (in_open_sector(b, r.r0 - l, r.r0 + h) || in_open_sector(b, r.r180 - l, r.r180 + h)) {
        result = r.r270;
    } else if (in_open_sector(b, r.r90 - l, r.r90 + h) || in_open_sector(b, r.r270 - l, r.r270 + h)) {
        result = r.r180;
    } else if (!circle) {
        const double rel = v2uru_reduce_angle(*angle - r.r0);
        // Only the two gaps in the quadrants the line itself runs through compare the cursor with
        // the line. With r0 at 0 and a line at 30°, a cursor at 50° gives r180 and one at 20°
        // gives r270.
        const bool odd = (rel > 0.0 && rel < pi / 2.0) || (rel > pi && rel < 3.0 * pi / 2.0);
        const bool between = odd ? in_open_sector(b, r.r0 + h, r.r90 - l) || in_open_sector(b, r.r180 + h, r.r270 - l)
                                 : in_open_sector(b, r.r90 + h, r.r180 - l) ||
                                       in_open_sector(b, r.r270 + h, r.r0 - l);
        if (between)
            result = std::fmod(v2uru_reduce_angle(b), pi) > std::fmod(v2uru_reduce_angle(*angle), pi) ? r.r180 : r.r270;
        else
            chosen = false;
    } else {
        chosen = false;
    }
    // With no sector hit the angle stays as it is now: the line's own direction, or the caller's
    // value for a circle.
    if (!chosen)
        return;
    *angle = v2uru_angle_in_sector(*angle, r.r0, r.r180) ? result - pi : result;
}

void v2uru_normalize_axis_direction(double* angle)
{
    const V2uru_reference_angles& r = v2uru_angle_globals();
    auto near = [&](double axis) {
        // A difference just below zero reduces to almost a full turn, so both ends of the range
        // count as near the axis.
        const double d = v2uru_reduce_angle(*angle - axis);
        return d < 0.00001 || 2.0 * pi - d < 0.00001;
    };
    const bool upper = v2uru_angle_in_sector(*angle, r.r0, r.r180);
    if (near(r.r0) || near(r.r180))
        *angle = upper ? r.r0 : r.r180;
    else if (near(r.r90) || near(r.r270))
        *angle = upper ? r.r90 : r.r270;
}

void v2uru_measure_shift_to_circle_edges(measure_rec& m, int side1, int side2, double radius1, double radius2,
                                         double gate)
{
    const double b = v2uru_atan2(m.p2.y - m.p1.y, m.p2.x - m.p1.x);
    // The direction is turned to point from p1 towards p2 before any shift, because the signs
    // below depend on it. This happens even when the gate then stops the shifts.
    if (!v2uru_angle_in_sector(b, m.a - pi / 2.0, m.a + pi / 2.0))
        m.a += pi;
    if (gate <= 0.00001)
        return;
    const double ux = std::cos(m.a), uy = std::sin(m.a);
    // Side 0 moves a point towards the other one and side 2 away from it; other values leave it
    // alone. With centres at (0,0) and (10,0) and radii 2 and 3, sides 0 give 2 and 7, sides 2
    // give -2 and 13.
    if (side1 == 0 || side1 == 2) {
        const double k = side1 == 0 ? radius1 : -radius1;
        m.p1 = GDGVector(m.p1.x + k * ux, m.p1.y + k * uy, 0.0);
    }
    if (side2 == 0 || side2 == 2) {
        const double k = side2 == 0 ? -radius2 : radius2;
        m.p2 = GDGVector(m.p2.x + k * ux, m.p2.y + k * uy, 0.0);
    }
}

GDGVector v2uru_line_nearest_end(const GDGLine& line, const GDGVector& point)
{
    const GDGVector s = line.start_point(), e = line.end_point();
    const GDGVector d = line.s_vec;
    const double l2 = d.x * d.x + d.y * d.y;
    if (l2 > 0.0) {
        // A point whose foot falls within the line is returned unchanged, not moved onto the line:
        // for a line from (0,0) to (10,0), (4,3) comes back as (4,3), while (12,3) goes on to the
        // comparison of the ends. The fraction is multiplied by the length because the tolerance
        // is a length.
        const double t = ((point.x - s.x) * d.x + (point.y - s.y) * d.y) / l2;
        const double len = std::sqrt(l2);
        if (t * len >= -gdg_length_tolerance && (t - 1.0) * len <= gdg_length_tolerance)
            return point;
    }
    const double ds = std::hypot(point.x - s.x, point.y - s.y), de = std::hypot(point.x - e.x, point.y - e.y);
    // Equal distances give the start point.
    return de < ds ? e : s;
}

void v2uru_angle2lines_orientation(const GDGLine& line1, const GDGVector& pick1, const GDGLine& line2,
                                   const GDGVector& pick2, bool* ray1_forward, bool* ray2_forward)
{
    const GDGVector s1 = line1.start_point(), e1 = line1.end_point();
    const GDGVector s2 = line2.start_point(), e2 = line2.end_point();
    const double c = cross(line1.s_vec, line2.s_vec);
    const double side1 = cross(s2 - pick1, e2 - pick1);
    const double side2 = cross(s1 - pick2, e1 - pick2);
    *ray1_forward = side1 * c < 0.0;
    *ray2_forward = side2 * c >= 0.0;
}
