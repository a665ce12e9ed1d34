// Sector, angle-sum and picked-side tests (see s_angle_tests.h).

#include "d2con_core/s_angle_tests.h"

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <algorithm>

double d2con_vector_angle(const GDGVector& u, const GDGVector& v) { return GDGVectorAngle(u, v); }

// The sector runs counter-clockwise from q to r about o, both edges included, so swapping q and r
// gives the complement. With q = (1, 0), r = (0, 1) and p = (1, 1) about the origin, b = 1 and c =
// -1: inside.
bool d2con_direction_in_sector(const GDGVector& p_point, const GDGVector& o, const GDGVector& q_point,
                               const GDGVector& r_point)
{
    const GDGVector p = GDGVectorSub(p_point, o);
    const GDGVector q = GDGVectorSub(q_point, o);
    const GDGVector r = GDGVectorSub(r_point, o);
    if (GDGVectorSameDirection(p, q) || GDGVectorSameDirection(p, r))
        return true;
    // The z components of the cross products tell the turning sense.
    const double a = GDGVectorCross(q, r).z;
    const double b = GDGVectorCross(q, p).z;
    const double c = GDGVectorCross(r, p).z;
    if (a >= 0.0)
        return b > 0.0 && c < 0.0;
    // More than a half turn: inside unless p lies in the complement.
    return !(b < 0.0 && c > 0.0);
}

// The inputs come by value, so the outputs may be the same variables.
void d2con_angle_sum_cos_sin(double cos_a, double sin_a, double cos_b, double sin_b, double& cos_out,
                             double& sin_out)
{
    cos_out = cos_a * cos_b - sin_a * sin_b;
    sin_out = cos_b * sin_a + cos_a * sin_b;
}

// The angle is signed from u to v, and neither length may be zero. For u = (2, 0) and v = (0, 3),
// k is 6, the cosine 0 and the sine 1.
void d2con_angle_between_cos_sin(double length_u, double length_v, double ux, double uy, double vx, double vy,
                                 double& cos_out, double& sin_out)
{
    const double k = length_u * length_v;
    cos_out = (ux * vx + uy * vy) / k;
    sin_out = (ux * vy - vx * uy) / k;
}

// The point x must already be in the line's coordinates; just the pick is converted.
bool d2con_pick_beyond_point(const D2con_line_rec& line, const GDGVector& x, const GDGVector& pick)
{
    GDGVector at = pick;
    if (const world_2d_rec* world = d2con_world_record_of(line.world))
        world->view_to_intern(&at);
    // The foot of the pick on the segment, its ends included.
    const double squared = GDGVectorDot(line.s_vec, line.s_vec);
    const double t = squared > 0.0 ? std::clamp(GDGVectorDot(GDGVectorSub(at, line.start), line.s_vec) / squared, 0.0, 1.0)
                                   : 0.0;
    // A foot exactly at x counts as beyond, and so does a line of zero length.
    return GDGVectorDot(GDGVectorSub(line.point_at(t), x), line.s_vec) >= 0.0;
}

bool d2con_lines_pick_sides(const D2con_line_rec& l1, const D2con_line_rec& l2, const GDGVector& pick1,
                            const GDGVector& pick2, bool& flag1, bool& flag2)
{
    GDGVector x;
    if (!GDGLineIntersect(l1, l2, true, x)) {
        // Without an intersection both flags are still set, to true; the return value tells the
        // cases apart.
        flag1 = flag2 = true;
        return false;
    }
    flag1 = d2con_pick_beyond_point(l1, x, pick1);
    flag2 = d2con_pick_beyond_point(l2, x, pick2);
    return true;
}

// The array reference admits exactly three doubles, checked at compile time.
void d2con_vector_from_doubles(GDGVector& out, const double (&xyz)[3])
{
    out.x = xyz[0];
    out.y = xyz[1];
    out.z = xyz[2];
}
