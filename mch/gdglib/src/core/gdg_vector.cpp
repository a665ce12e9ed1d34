/*
 * Implements the vector operations that go beyond simple arithmetic: transforms, projection,
 * angles, sector and turn tests, decomposition in a plane and polygon vertices. Several members
 * only forward to the free functions, so the rules for null vectors and rounding live in those.
 * Some tests follow the shared length tolerance while others use fixed limits, so changing the
 * precision affects only part of them.
 */
#include "gdglib/gdg_vector.h"

#include "core/gdg_arc_frame.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_matrix.h"

GDGVector GDGVector::normalized() const { return GDGVectorNormalize(*this); }
GDGVector GDGVector::orthogonal() const { return GDGVectorOrthogonal(*this); }
bool GDGVector::is_perpendicular(const GDGVector& b) const { return GDGVectorParallel(GDGVectorOrthogonal(*this), b); }
double GDGVector::angle_to(const GDGVector& q) const { return GDGVectorAngle(*this, q); }

// The full result is built before it is assigned, so no component is overwritten while a later row
// still needs it.
void GDGVector::transform(const GDGMatrix& M) { *this = transformed(M); }

GDGVector GDGVector::transformed(const GDGMatrix& M) const
{
    // Each row's dot product is summed in extended precision.
    double r[3];
    for (int i = 0; i < 3; ++i) {
        const long double s = static_cast<long double>(M.m[i][0]) * x + static_cast<long double>(M.m[i][1]) * y +
                              static_cast<long double>(M.m[i][2]) * z + static_cast<long double>(M.m[i][3]);
        r[i] = static_cast<double>(s);
    }
    return {r[0], r[1], r[2]};
}

// Leaves out the fourth column, so directions turn without being shifted; transformed adds that
// column for points.
GDGVector GDGVector::rotated(const GDGMatrix& M) const
{
    return {M.m[0][0] * x + M.m[0][1] * y + M.m[0][2] * z, M.m[1][0] * x + M.m[1][1] * y + M.m[1][2] * z,
            M.m[2][0] * x + M.m[2][1] * y + M.m[2][2] * z};
}

// q need not have unit length, as the division by q·q accounts for it: p = (3, 4, 0) on q = (2, 0,
// 0) gives the factor 6 / 4 and the result (3, 0, 0).
GDGVector GDGVectorProjectOnto(const GDGVector& p, const GDGVector& q)
{
    const double qq = GDGVectorDot(q, q);
    if (qq == 0.0)
        return GDGNullVector;
    return GDGVectorScale(q, GDGVectorDot(p, q) / qq);
}

// Tests whether v lies in the sector swept counterclockwise about n from b to c, with both border
// directions counted as inside.
bool GDGVectorInSector(const GDGVector& v, const GDGVector& b, const GDGVector& c, const GDGVector& n)
{
    if (GDGVectorSameDirection(v, b) || GDGVectorSameDirection(v, c))
        return true;
    const double s = GDGVectorDot(GDGVectorCross(b, c), n);
    const double sb = GDGVectorDot(GDGVectorCross(b, v), n);
    const double sc = GDGVectorDot(GDGVectorCross(c, v), n);
    if (s >= 0)
        return sb > 0 && sc < 0;
    // The sector exceeds a half turn here, so v is tested against the small wedge left over. With
    // b = (1, 0, 0), c = (0, -1, 0) and n along z, (1, -1, 0) falls in that wedge and is outside,
    // while (-1, 0, 0) is inside.
    return !(sb < 0 && sc > 0);
}

double GDGVectorCosAngle(const GDGVector& p, const GDGVector& q)
{
    return GDGVectorDot(GDGVectorNormalize(p), GDGVectorNormalize(q));
}

double GDGVectorAngle(const GDGVector& p, const GDGVector& q)
{
    // A null vector has no direction and counts as being at a right angle to the other.
    if (GDGVectorIsNull(p) || GDGVectorIsNull(q))
        return GDG_PI_2;
    double c = GDGVectorCosAngle(p, q);
    if (gdg_is_equal_prec(c, -1.0, gdg_zero_precision))
        return GDG_PI;
    if (gdg_is_equal_prec(c, 1.0, gdg_zero_precision))
        return 0.0;
    // Rounding can take the cosine of nearly parallel vectors just past 1.
    if (c > 1.0)
        c = 1.0;
    else if (c < -1.0)
        c = -1.0;
    return std::acos(c);
}

// Swaps two components and negates one, so the dot product with v cancels. The branches keep a
// component that is not near zero, to avoid a null result: (0, 0, 5) gives (-5, 0, 0). The length
// is not normalized.
GDGVector GDGVectorOrthogonal(const GDGVector& v)
{
    if (GDGVectorIsNull(v))
        return GDGNullVector;
    if (std::fabs(v.z) < gdg_length_tolerance)
        return {-v.y, v.x, 0.0};
    if (std::fabs(v.y) < gdg_length_tolerance)
        return {-v.z, 0.0, v.x};
    return {0.0, -v.z, v.y};
}

double GDGVectorAngleAround(const GDGVector& v, const GDGVector& u, const GDGVector& n)
{
    return gdg_angle_around(v, u, n);
}

double GDGVectorAngleAroundNormalized(const GDGVector& v, const GDGVector& u, const GDGVector& n)
{
    // Only v and n are brought to unit length; u is passed on as given.
    return GDGVectorAngleAround(GDGVectorNormalize(v), u, GDGVectorNormalize(n));
}

// Solves c = s*a + t*b by Cramer's rule and leaves the division to the caller: the result holds
// the determinant, then s and t each times it. For a = (1, 0, 0), b = (1, 2, 0), c = (3, 4, 0) it
// is (2, 2, 4), so s = 1 and t = 2. Parallel a and b give a determinant of zero.
GDGVector GDGVectorDecompose(const GDGVector& a, const GDGVector& b, const GDGVector& c)
{
    const GDGVector n = GDGVectorCross(a, b);
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Working in the coordinate plane where the normal is largest keeps the determinant as far
    // from zero as possible.
    if (ax > ay && ax > az)
        return {n.x, c.y * b.z - c.z * b.y, a.y * c.z - a.z * c.y};
    if (ay > az)
        return {n.y, c.z * b.x - c.x * b.z, a.z * c.x - a.x * c.z};
    return {n.z, c.x * b.y - c.y * b.x, a.x * c.y - a.y * c.x};
}

GDGVector gdg_polygon_vertex(const GDGVector& centre, const GDGVector& dir, const GDGVector& normal, double r,
                             double phi, int n, int k)
{
    if (r < gdg_length_tolerance || n <= 0)
        return centre;
    // The remainder makes k wrap round: with n = 6, k = 7 gives the same 60 degrees plus phi as k
    // = 1. The vertex lies at distance r only if dir and normal are perpendicular unit vectors.
    const double theta = static_cast<double>(k % n) * GDG_2PI / n + phi;
    const GDGVector side = GDGVectorCross(normal, dir);
    return GDGVectorAdd(centre, GDGVectorAdd(GDGVectorScale(dir, r * std::cos(theta)),
                                             GDGVectorScale(side, r * std::sin(theta))));
}

double GDGVectorAngleXY(const GDGVector& v)
{
    const double t = 0.00001;
    const double ax = std::fabs(v.x), ay = std::fabs(v.y);
    double a;
    if (ax < t)
        a = ay < t ? 0.0 : GDG_PI_2;
    else if (ax < ay)
        a = GDG_PI_2 - std::atan2(ax, ay);
    else if (ay < t)
        a = 0.0;
    else
        a = std::atan2(ay, ax);
    // The angle was found for the first quadrant and is now mirrored by the signs, x before y:
    // (-1, -1) goes from pi/4 to 3pi/4, then -3pi/4, and ends at 5pi/4.
    if (v.x < 0)
        a = GDG_PI - a;
    if (v.y < 0)
        a = -a;
    if (a < 0)
        a += GDG_2PI;
    return a;
}

void gdg_clean_vector(GDGVector& v)
{
    // This limit is fixed and does not follow the length tolerance. It lies just above 1e-6, so
    // 1e-6 itself is cleared too.
    const double limit = 1.0000000000000002e-6;
    if (std::fabs(v.x) < limit)
        v.x = 0.0;
    if (std::fabs(v.y) < limit)
        v.y = 0.0;
    if (std::fabs(v.z) < limit)
        v.z = 0.0;
}

bool gdg_is_left_turn(const GDGVector& a, const GDGVector& b, const GDGVector& c)
{
    // The small negative bound lets collinear points pass as a left turn.
    return GDGVectorCross(GDGVectorSub(b, a), GDGVectorSub(c, a)).z > -0.00001;
}

bool gdg_point_left_of_line(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    return GDGVectorCross(GDGVectorSub(a, p), GDGVectorSub(b, p)).z <= 0;
}
