// Values that cursor positions stand for (see s_draft_geometry.h).

#include "d2con_core/s_draft_geometry.h"

#include "d2con_core/s_curve_length.h"
#include "d2con_values/s_world_2d_rec.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

namespace {

// Below this a line or radius has no size to measure on.
constexpr double size_tolerance = 0.00001;

// Callers that begin with d2con_draft_corner pass non-null directions, because it turns down lines
// without one.
GDGVector unit(const GDGVector& v)
{
    return GDGVectorNormalize(v);
}

// The signed length of v's component along the direction d.
double along(const GDGVector& v, const GDGVector& d)
{
    // Only the direction is normalised, so v keeps its size: v = (3, 4) along d = (10, 0) gives 3.
    const GDGVector e = unit(d);
    return GDGVectorDot(v, e);
}

// q lies on the segment from a to b (a point segment holds only itself).
bool on_segment(const GDGVector& a, const GDGVector& b, const GDGVector& q)
{
    // A line from a point to itself has no direction to test against, so this case is compared
    // directly.
    if (a == b)
        return q == a;
    return GDGLine(a, b).contains_point(q);
}

}  // namespace

// Turns the signed distance of the cursor from the reference into the length of the line. For 10,
// a reference in the middle gives 20, because the cursor marks only half; one at the end gives
// -10, because the line runs back from there.
double d2con_draft_from_reference(double length, D2con_reference_end end)
{
    switch (end) {
    case D2con_reference_end::middle:
        return 2.0 * length;
    case D2con_reference_end::end:
        return -length;
    case D2con_reference_end::begin:
        break;
    }
    return length;
}

// The offset as seen in the world's own axes: its rotation and scale are both taken out.
GDGVector d2con_draft_relative(const world_2d_rec& world, const GDGVector& reference, const GDGVector& point)
{
    GDGVector r;
    world.unscale_rotate_vector(point.x - reference.x, point.y - reference.y, &r.x, &r.y);
    return r;
}

// Turns the offset by -theta without scaling it. With theta = pi/2 the offset (3, 0) gives 0 along
// and -3 across.
void d2con_draft_frame(double theta, const GDGVector& reference, const GDGVector& point, double* along_theta,
                       double* across)
{
    const double a = point.x - reference.x;
    const double b = point.y - reference.y;
    *along_theta = a * std::cos(theta) + b * std::sin(theta);
    *across = b * std::cos(theta) - a * std::sin(theta);
}

bool d2con_draft_corner(const GDGLine& l1, const GDGLine& l2, GDGVector* corner)
{
    // Lines without direction and parallel lines have no single corner, so they are turned down
    // before the intersection is asked for.
    if (GDGVectorIsNull(l1.s_vec) || GDGVectorIsNull(l2.s_vec) || GDGVectorParallel(l1.s_vec, l2.s_vec))
        return false;
    return GDGLineIntersect(l1, l2, true, *corner);
}

// Tells for each line whether its pick lies from the corner onwards in the line's direction.
// Without a corner both answers are true.
void d2con_draft_corner_sides(const GDGLine& l1, const GDGLine& l2, const GDGVector& pick1,
                              const GDGVector& pick2, bool* first, bool* second)
{
    GDGVector o;
    if (!d2con_draft_corner(l1, l2, &o)) {
        *first = *second = true;
        return;
    }
    // The picks are dropped onto their lines first. For a line along +x with the corner at (5, 0),
    // the pick (2, 1) falls on (2, 0), before the corner, which gives false; a foot on the corner
    // itself gives true.
    const GDGVector f1 = l1.start + GDGVectorProjectOnto(pick1 - l1.start, l1.s_vec);
    const GDGVector f2 = l2.start + GDGVectorProjectOnto(pick2 - l2.start, l2.s_vec);
    *first = GDGVectorDot(f1 - o, l1.s_vec) >= 0.0;
    *second = GDGVectorDot(f2 - o, l2.s_vec) >= 0.0;
}

bool d2con_draft_fillet_radius_at(const GDGLine& l1, const GDGLine& l2, bool first, bool second,
                                  const world_2d_rec& world, const GDGVector& point, double* radius)
{
    GDGVector o;
    if (!d2con_draft_corner(l1, l2, &o))
        return false;
    const GDGVector e1 = unit(l1.s_vec);
    const GDGVector e2 = unit(l2.s_vec);
    double h = GDGVectorAngle(l1.s_vec, l2.s_vec) / 2.0;
    GDGVector bisector;
    // Equal sides enclose the angle between the directions, unequal sides its supplement.
    // Directions 60 degrees apart give a half angle of 30 degrees in the first case and 60 in the
    // second.
    if (first == second) {
        bisector = (e1 - e2).orthogonal();
    } else {
        bisector = e1 - e2;
        h = GDG_PI / 2.0 - h;
    }
    const GDGVector foot = GDGVectorProjectOnto(point - o, bisector);
    double u = 0.0, v = 0.0;
    // The vector is unscaled, not its length, so that different scales in x and y are both
    // respected.
    world.unscale_rotate_vector(foot.x, foot.y, &u, &v);
    // The cursor stands for the middle of the chord between the two tangent points, which lies at
    // r * cos(h) / tan(h) from the corner. Solved for r, a distance of 10 with h at 45 degrees
    // gives about 14.14.
    const double d = std::hypot(u, v);
    *radius = d * std::tan(h) / std::cos(h);
    return std::isfinite(*radius);
}

double d2con_draft_corner_angle(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    return GDGVectorAngle(a - p, b - p);
}

// With the first leg known, the line from its end through the cursor is cut with l2, and the cut
// gives the second value as a length, a proportion or an angle. The result is not unscaled here.
bool d2con_draft_chamfer_second_at(D2con_chamfer_style style, const GDGLine& l1, const GDGLine& l2, bool first,
                                   bool second, double first_leg, const GDGVector& point, D2con_draft_kind kind,
                                   double* value)
{
    GDGVector o;
    if (!d2con_draft_corner(l1, l2, &o))
        return false;
    // The sign of the given leg is dropped; first alone decides the side, so -3 with first false
    // puts p 3 before the corner.
    double rho = std::fabs(first_leg);
    if (!first)
        rho = -rho;
    const GDGVector p = o + unit(l1.s_vec) * rho;
    if (p == point)
        return false;
    GDGVector q;
    if (!GDGLineIntersect(GDGLine(p, point), l2, true, q))
        return false;
    // On-line style needs the cut on l2 itself; otherwise it has to lie between the corner and the
    // end of l2 that second selects.
    const bool inside = style == D2con_chamfer_style::on_line
                            ? l2.contains_point(q)
                            : on_segment(second ? l2.end_point() : l2.start_point(), o, q);
    if (!inside)
        return false;
    const double d = gdg_point_distance(q, o);
    // The value turns negative when the cut lies on the other side of the corner than second says.
    const bool side = GDGVectorDot(q - o, l2.s_vec) >= 0.0;
    double result = 0.0;
    switch (kind) {
    case D2con_draft_kind::length:
        result = d;
        break;
    case D2con_draft_kind::proportion:
        if (rho == 0.0)
            return false;
        // Second leg over first: legs of 4 and 6 give 1.5. A first leg of 0 was refused above.
        result = std::fabs(d / rho);
        break;
    case D2con_draft_kind::angle:
        result = d2con_draft_corner_angle(p, o, q);
        break;
    case D2con_draft_kind::other:
        return false;
    }
    *value = side != second ? -result : result;
    return true;
}

// Here the second value is known: it fixes the direction of the chamfer, which is laid through the
// cursor and cut with l1. The leg is the unsigned distance of that cut from the corner.
bool d2con_draft_chamfer_first_at(const GDGLine& l1, const GDGLine& l2, bool first, bool second,
                                  D2con_draft_kind kind, double size, double world_rotation,
                                  const world_2d_rec& world, const GDGVector& point, double* leg)
{
    GDGVector o;
    if (!d2con_draft_corner(l1, l2, &o))
        return false;
    const GDGVector e1 = unit(l1.s_vec);
    const GDGVector e2 = unit(l2.s_vec);
    GDGVector direction;
    switch (kind) {
    case D2con_draft_kind::length: {
        const double l = second ? size : -size;
        direction = (o + e2 * l) - point;
        break;
    }
    case D2con_draft_kind::proportion:
        // The chamfer joins o + e1 with o + e2 * size when the sides agree; when they differ one
        // of the two ends flips, which turns the minus into a plus.
        direction = first == second ? e1 - e2 * size : e1 + e2 * size;
        break;
    case D2con_draft_kind::angle: {
        double a = size + world_rotation;
        if (first != second)
            a = -a;
        // l2 starting strictly on the right of l1 mirrors the angle.
        if (GDGVectorCross2D(l1.s_vec, l2.start - l1.start) < 0.0)
            a = -a;
        // The angle counts from the direction of l1: with l1 at 30 degrees, 45 gives 75, or -15
        // after one mirroring.
        a += GDGVectorAngleXY(l1.s_vec);
        direction = GDGVector(std::cos(a), std::sin(a), 0.0);
        break;
    }
    case D2con_draft_kind::other:
        return false;
    }
    // For the length kind this happens when the cursor lies exactly on the end of the second leg.
    if (GDGVectorIsNull(direction))
        return false;
    GDGLine chamfer;
    chamfer.start = point;
    chamfer.s_vec = direction;
    GDGVector y;
    if (GDGVectorParallel(direction, l1.s_vec) || !GDGLineIntersect(chamfer, l1, true, y))
        return false;
    *leg = world.unscale_x(gdg_point_distance(y, o));
    return true;
}

double d2con_draft_parallel_distance(const GDGLine& line, const world_2d_rec& world, const GDGVector& point,
                                     bool* right)
{
    // Below 0 the cursor is on the right: for a line along +x the point 4 below it gives +4, the
    // point 4 above it -4.
    const double side = GDGVectorCross2D(line.s_vec, point - line.start);
    *right = side < 0.0;
    const double d = world.unscale_x(line.distance_to_point(point, false));
    return *right ? d : -d;
}

double d2con_draft_perpendicular_length(const GDGVector& p, const GDGLine& line, const world_2d_rec& world,
                                        const GDGVector& point, D2con_reference_end end)
{
    // Only the line's direction matters, not its place; the sign tells on which side of it the
    // cursor lies.
    const double across = along(point - p, line.s_vec.orthogonal());
    return d2con_draft_from_reference(world.unscale_x(across), end);
}

// Expects an offset already free of the world's rotation and scale, as d2con_draft_relative gives
// it. The offset (3, 4) at angle 0 gives 3, and 6 when the reference is the middle.
double d2con_draft_length_along(const GDGVector& relative, double angle, D2con_reference_end end)
{
    const double l = relative.x * std::cos(angle) + relative.y * std::sin(angle);
    return d2con_draft_from_reference(l, end);
}

// Returns how many entries of tangent were written: none for a point inside the circle, one for a
// point on it, two outside.
int d2con_draft_tangent_points(const GDGVector& centre, double radius, const GDGVector& point,
                               GDGVector tangent[2])
{
    const GDGVector w = point - centre;
    const double d = std::hypot(w.x, w.y);
    // Tested before the inside case, so that a point a hair within the circle still counts as on
    // it; past both tests radius / d is below 1, as acos needs.
    if (std::fabs(d - radius) < gdg_length_tolerance) {
        tangent[0] = point;
        return 1;
    }
    if (d < radius)
        return 0;
    // The angle at the centre between the point and either tangent point: radius 5 and distance 10
    // give 60 degrees.
    const double beta = std::acos(radius / d);
    const double a = std::atan2(w.y, w.x);
    tangent[0] = centre + GDGVector(std::cos(a + beta), std::sin(a + beta), 0.0) * radius;
    tangent[1] = centre + GDGVector(std::cos(a - beta), std::sin(a - beta), 0.0) * radius;
    return 2;
}

bool d2con_draft_line_proportion(const GDGLine& line, const GDGVector& point, bool from_end, double* proportion)
{
    const double length = line.length();
    if (length <= size_tolerance)
        return false;
    // Not clamped: a foot at 5 on a length of 20 gives 0.25, or 0.75 from the end, while one
    // before the start goes below 0.
    const double p = along(point - line.start, line.s_vec) / length;
    *proportion = from_end ? 1.0 - p : p;
    return true;
}

double d2con_draft_length_on_line(const GDGLine& line, const world_2d_rec& world, const GDGVector& p,
                                  const GDGVector& point, bool negate)
{
    // The start cancels out, leaving the way from p to the cursor: p at 3 and the cursor at 10
    // give 7, or -7 when negated.
    const double t = along(point - line.start, line.s_vec) - along(p - line.start, line.s_vec);
    return world.unscale_x(negate ? -t : t);
}

bool d2con_draft_between(const GDGVector& p1, const GDGVector& p2, const GDGVector& point, double* proportion)
{
    const GDGVector d = p2 - p1;
    const GDGVector foot = p1 + GDGVectorProjectOnto(point - p1, d);
    const double differences[3] = {d.x, d.y, d.z};
    const double offsets[3] = {foot.x - p1.x, foot.y - p1.y, foot.z - p1.z};
    const double firsts[3] = {p1.x, p1.y, p1.z};
    const double seconds[3] = {p2.x, p2.y, p2.z};
    // On the foot the ratio is the same in each coordinate, so the first one in which the points
    // differ is enough. For p1 = (2, 0), p2 = (2, 8) and the foot (2, 2), x is skipped and y gives
    // 0.25. Coinciding points leave nothing to divide by and fail.
    for (int i = 0; i < 3; ++i)
        if (!gdg_is_equal(firsts[i], seconds[i])) {
            *proportion = offsets[i] / differences[i];
            return true;
        }
    return false;
}

bool d2con_draft_circle_proportion(const GDGArc& arc, bool inverted, bool absolute, double world_rotation,
                                   const GDGVector& point, double* proportion)
{
    if (arc.radius <= size_tolerance)
        return false;
    GDGArc copy = arc;
    // A full circle has no start of its own to count from absolutely, so the copy starts at the
    // world's rotation and makes one whole turn. This has to come before the object is made over
    // the copy.
    if (absolute && !arc.is_arc())
        copy.set(arc.center, arc.radius, world_rotation, 0.0, GDG_2PI);
    GDGObject object = gdg_object_of_arc(&copy);
    // A real arc keeps its ends; absolute counting only swaps them when it counts as reversed.
    if (absolute && arc.is_arc() && d2con_counts_reversed(arc.arc_angle, inverted))
        object.reverse();
    const double whole = object.length;
    if (whole <= size_tolerance)
        return false;
    const GDGVector foot = copy.project_point(point, true);
    *proportion = d2con_length_on_object(object, foot) / whole;
    // A negative value means that the foot has no place on the arc. The proportion has been
    // written by then, so callers must go by the result.
    return *proportion >= 0.0;
}

// Undoes a rotation by angle and then the scales, which must not be 0. With angle = pi/2 and sx =
// 2 the offset (0, 6) becomes (3, 0).
void d2con_draft_local_from_rotated(double sx, double sy, double angle, double dx, double dy, double* x,
                                    double* y)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *x = (c * dx + s * dy) / sx;
    *y = (c * dy - s * dx) / sy;
}
