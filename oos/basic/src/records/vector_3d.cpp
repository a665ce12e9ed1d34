/*
 * Offers vector arithmetic, comparisons within tolerances, and intersections and distances of
 * lines and planes, all on plain values without shared state. A line is mostly given by a point
 * and a direction and a plane by a point and a normal; the projection takes two points of the line
 * instead. The distances between lines build on the common normal, which in turn uses the
 * line-plane intersection, and answer vector_3d_far when there is none.
 */
#include "basic_records/vector_3d.h"

#include "runtime/zor_version.h"

#include <cmath>

namespace {
bool within(double x, double eps)
{
    return -eps < x && x < eps;
}

// Not the exact opposite of within: for x equal to eps, or for a NaN, both give false.
bool exceeds(double x, double eps)
{
    return x < -eps || x > eps;
}

// What the three line distances share: the unit common normal n of two
// lines and the point x where line 1 meets the plane through line 2 that
// holds n; false when the lines are parallel or line 1 runs along that plane.
struct Common_normal {
    vector_3d n;
    vector_3d x;
};

bool common_normal(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2, Common_normal* c)
{
    if (vector_3d_parallel(d1, d2))
        return false;
    c->n = vector_3d_normalize(vector_3d_cross(d1, d2));
    const vector_3d m = vector_3d_normalize(vector_3d_cross(d2, c->n));
    return vector_3d_intersect_line_plane(p1, d1, p2, m, &c->x);
}
}  // namespace

vector_3d vector_3d_make(double x, double y, double z)
{
    return {x, y, z};
}

vector_3d vector_3d_add(vector_3d a, vector_3d b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

vector_3d vector_3d_subtract(vector_3d a, vector_3d b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

vector_3d vector_3d_negate(vector_3d a)
{
    return {-a.x, -a.y, -a.z};
}

vector_3d vector_3d_scale(vector_3d a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

double vector_3d_dot(vector_3d a, vector_3d b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vector_3d vector_3d_cross(vector_3d a, vector_3d b)
{
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, b.y * a.x - a.y * b.x};
}

bool vector_3d_equal(vector_3d a, vector_3d b)
{
    const vector_3d d = vector_3d_subtract(b, a);
    return within(d.x, vector_3d_eps10) && within(d.y, vector_3d_eps10) && within(d.z, vector_3d_eps10);
}

double vector_3d_length(vector_3d a)
{
    // A vector with all components inside the tolerance gets a length of exactly 0, which is why
    // vector_3d_project_point_on_line can compare with 0.0.
    if (vector_3d_equal(a, vector_3d{}))
        return 0.0;
    return std::sqrt(vector_3d_dot(a, a));
}

vector_3d vector_3d_normalize(vector_3d a)
{
    const double length = vector_3d_length(a);
    // A null vector comes back as null instead of being divided by zero.
    if (length > vector_3d_eps16)
        return vector_3d_scale(a, 1.0 / length);
    return {};
}

bool vector_3d_parallel(vector_3d u, vector_3d v)
{
    const vector_3d a = vector_3d_normalize(u);
    const vector_3d b = vector_3d_normalize(v);
    // A null vector gives c = 0, e = 1: parallel to nothing.
    const double c = vector_3d_dot(a, b);
    // Opposite directions count as parallel: c = -1 gives e = 0. Rounding can push c slightly past
    // 1 or -1, so a negative e is turned round below.
    double e = c >= 0 ? 1.0 - c : 1.0 + c;
    if (e < 0)
        e = -e;
    return e < vector_3d_angular_tolerance;
}

bool vector_3d_point_in_plane(vector_3d p, vector_3d q, vector_3d n)
{
    // The product is the distance from the plane times the length of n, so the tolerance is a true
    // distance only for a unit normal.
    return within(vector_3d_dot(vector_3d_subtract(p, q), n), vector_3d_eps10);
}

bool vector_3d_line_in_plane(vector_3d p, vector_3d d, vector_3d q, vector_3d n)
{
    return vector_3d_point_in_plane(p, q, n) && within(vector_3d_dot(d, n), vector_3d_eps16);
}

bool vector_3d_point_on_line(vector_3d p, vector_3d q, vector_3d d)
{
    return vector_3d_point_line_distance(p, q, d) < vector_3d_eps10;
}

double vector_3d_point_line_distance(vector_3d p, vector_3d q, vector_3d d)
{
    // The cross product's length is the distance times the length of d, so d must be a unit
    // vector. For p = (0,2,0) and q at the origin, d = (1,0,0) gives 2, but (3,0,0) would give 6.
    return vector_3d_length(vector_3d_cross(vector_3d_subtract(p, q), d));
}

vector_3d vector_3d_project_point_on_line(vector_3d p, vector_3d q, vector_3d r)
{
    if (vector_3d_equal(p, q))
        return q;
    const vector_3d along = vector_3d_subtract(r, q);
    const double length = vector_3d_length(along);
    // Two equal points make no line: its one point is the nearest.
    if (length == 0.0)
        return q;
    // t is the position along q to r and is not limited to 0..1. For p = (3,4,0), q at the origin
    // and r = (2,0,0), t is 6 / 4 = 1.5 and the result (3,0,0).
    const double t = vector_3d_dot(vector_3d_subtract(p, q), along) / (length * length);
    return vector_3d_add(q, vector_3d_scale(along, t));
}

vector_3d vector_3d_perpendicular_to_line(vector_3d p, vector_3d q, vector_3d r)
{
    return vector_3d_subtract(p, vector_3d_project_point_on_line(p, q, r));
}

bool vector_3d_intersect_line_plane(vector_3d p, vector_3d d, vector_3d q, vector_3d n, vector_3d* out)
{
    const double t = vector_3d_dot(d, n);
    // A line parallel to the plane fails, also when it lies in it. The lengths of d and n cancel
    // out of the point computed below, but not out of this test.
    if (!exceeds(t, vector_3d_eps10)) {
        *out = {};
        return false;
    }
    const double u = vector_3d_dot(n, vector_3d_subtract(p, q));
    *out = {p.x - d.x * u / t, p.y - d.y * u / t, p.z - d.z * u / t};
    return true;
}

// Only two coordinates are solved and the third is not compared, so the result is a common point
// only for lines that lie in one plane. On false, out is left untouched.
bool vector_3d_intersect_lines(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2, vector_3d* out)
{
    if (vector_3d_parallel(d1, d2))
        return false;
    const vector_3d w = vector_3d_subtract(p1, p2);
    // Two coordinates of p1 + t d1 = p2 + s d2: the first along which d1
    // moves, and the first other one whose determinant is not null.
    double first[3] = {d1.x, d1.y, d1.z};
    double second[3] = {d2.x, d2.y, d2.z};
    double gap[3] = {w.x, w.y, w.z};
    for (int i = 0; i < 3; ++i) {
        if (!exceeds(first[i], vector_3d_eps16))
            continue;
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // The order of the fallback pair is that of the derivation: for x
        // the partners y then z, for y z then x, for z x then y.
        double det = first[i] * second[j] - first[j] * second[i];
        double s = 0.0;
        if (std::fabs(det) >= vector_3d_eps16)
            s = (first[i] * gap[j] - first[j] * gap[i]) / det;
        else {
            det = first[i] * second[k] - first[k] * second[i];
            // With first[i] not null, both determinants null mean that d2 is a multiple of d1, so
            // trying another i would not help.
            if (std::fabs(det) < vector_3d_eps16)
                return false;
            s = (first[i] * gap[k] - first[k] * gap[i]) / det;
        }
        // For p1 at the origin along x and p2 = (2,-1,0) along y, gap is (-2,1,0), det 1, s 1 and
        // t 2, which gives the point (2,0,0).
        const double t = (second[i] * s - gap[i]) / first[i];
        *out = vector_3d_add(p1, vector_3d_scale(d1, t));
        return true;
    }
    return false;
}

bool vector_3d_intersect_planes(vector_3d p1, vector_3d k1, vector_3d p2, vector_3d k2, vector_3d* point,
                                vector_3d* direction)
{
    if (vector_3d_parallel(k1, k2))
        return false;
    *direction = vector_3d_normalize(vector_3d_cross(k1, k2));
    // The line from p1 along direction x k1 stays in plane 1 and runs towards plane 2, so its hit
    // lies in both. With z = 0 and x = 5 as planes and p1 at the origin, it runs along x and hits
    // (5,0,0).
    vector_3d_intersect_line_plane(p1, vector_3d_cross(*direction, k1), p2, k2, point);
    return true;
}

double vector_3d_line_line_distance(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2)
{
    Common_normal c;
    // Parallel lines end here with vector_3d_far, whereas vector_3d_signed_line_distance answers
    // them with the distance between p1 and p2.
    if (!common_normal(p1, d1, p2, d2, &c))
        return vector_3d_far;
    return std::fabs(vector_3d_dot(vector_3d_subtract(c.x, p2), c.n));
}

double vector_3d_signed_line_distance(vector_3d p1, vector_3d d1, vector_3d p2, vector_3d d2)
{
    if (vector_3d_parallel(d1, d2))
        return vector_3d_length(vector_3d_subtract(p1, p2));
    Common_normal c;
    if (!common_normal(p1, d1, p2, d2, &c))
        return vector_3d_far;
    return vector_3d_dot(vector_3d_subtract(c.x, p2), c.n);
}

double vector_3d_segment_line_distance(vector_3d a, vector_3d b, vector_3d d1, vector_3d p2, vector_3d d2)
{
    Common_normal c;
    if (!common_normal(a, d1, p2, d2, &c))
        return vector_3d_far;
    // A negative product means that the point lies strictly between a and b: at 3 on a segment
    // from 0 to 4 it is -3 * 1, at 6 it is -6 * -2 = 12. Outside, the nearer end decides. This
    // needs d1 to run along a to b.
    if (vector_3d_dot(vector_3d_subtract(a, c.x), vector_3d_subtract(b, c.x)) < 0)
        return vector_3d_point_line_distance(c.x, p2, d2);
    const double from_a = vector_3d_point_line_distance(a, p2, d2);
    const double from_b = vector_3d_point_line_distance(b, p2, d2);
    return from_a < from_b ? from_a : from_b;
}

void vector_3d_register()
{
    static const Zor_version stamp("oos/basic/src/vector_3d", __DATE__, __TIME__);
}
