#pragma once

// The three-dimensional vector and its arithmetic.

#include "gdglib/gdg_tolerance.h"

#include <cmath>

struct GDGMatrix;

// A point or a direction. The geometry is 3D in its data but 2D in its use:
// constructors set z to 0 and angles are measured in the xy-plane.
// Equality (`operator==`) is the library's: the points lie within the length
// tolerance of each other.
struct GDGVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr GDGVector() = default;
    constexpr GDGVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void set(double x_, double y_, double z_) { x = x_; y = y_; z = z_; }
    void set_xyz(double x_, double y_, double z_) { set(x_, y_, z_); }

    GDGVector operator+(const GDGVector& q) const { return {x + q.x, y + q.y, z + q.z}; }
    GDGVector operator-(const GDGVector& q) const { return {x - q.x, y - q.y, z - q.z}; }
    GDGVector operator*(double s) const { return {x * s, y * s, z * s}; }
    GDGVector operator+=(const GDGVector& q) { x += q.x; y += q.y; z += q.z; return *this; }
    bool operator==(const GDGVector& q) const;

    double length() const;
    GDGVector normalized() const;
    GDGVector orthogonal() const;
    GDGVector negated() const { return {-x, -y, -z}; }
    bool is_parallel(const GDGVector& q) const;
    // True when this vector's orthogonal is parallel to b.
    bool is_perpendicular(const GDGVector& b) const;
    double angle_to(const GDGVector& q) const;
    void copy_to(GDGVector& q) const { q = *this; }

    // Affine image under M, in place / as a new vector; `rotated` applies the
    // 3x3 block only (a direction).
    void transform(const GDGMatrix& M);
    GDGVector transformed(const GDGMatrix& M) const;
    GDGVector rotated(const GDGMatrix& M) const;

    // "GDGVector " (with the prefix) then "name = ( x, y, z )".
    void print(const char* name, bool prefix) const;
};

inline GDGVector GDGVectorSet(double x, double y, double z) { return {x, y, z}; }
inline GDGVector GDGVectorNegate(const GDGVector& v) { return {-v.x, -v.y, -v.z}; }
inline GDGVector GDGVectorScale(const GDGVector& v, double s) { return {s * v.x, s * v.y, s * v.z}; }
inline GDGVector GDGVectorAdd(const GDGVector& p, const GDGVector& q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
inline GDGVector GDGVectorSub(const GDGVector& p, const GDGVector& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
inline double GDGVectorDot(const GDGVector& p, const GDGVector& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
inline GDGVector GDGVectorCross(const GDGVector& p, const GDGVector& q)
{
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
inline GDGVector GDGVectorCrossReversed(const GDGVector& p, const GDGVector& q) { return GDGVectorNegate(GDGVectorCross(p, q)); }
inline double GDGVectorCross2D(const GDGVector& p, const GDGVector& q) { return p.x * q.y - p.y * q.x; }
inline double GDGVectorLength(const GDGVector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// The component of p along q; the null vector for a null q.
GDGVector GDGVectorProjectOnto(const GDGVector& p, const GDGVector& q);

inline bool GDGVectorIsNull(const GDGVector& v)
{
    return GDGVectorDot(v, v) < gdg_length_tolerance * gdg_length_tolerance;
}
inline bool GDGVectorEqual(const GDGVector& p, const GDGVector& q)
{
    const GDGVector d = GDGVectorSub(p, q);
    return GDGVectorDot(d, d) < gdg_length_tolerance * gdg_length_tolerance;
}
// The sine of the angle between p and q is below the angle tolerance; a null
// operand is parallel to nothing.
inline bool GDGVectorParallel(const GDGVector& p, const GDGVector& q)
{
    const GDGVector c = GDGVectorCross(p, q);
    return GDGVectorDot(c, c) < GDGVectorDot(p, p) * GDGVectorDot(q, q) * gdg_angle_tolerance * gdg_angle_tolerance;
}
inline bool GDGVectorSameDirection(const GDGVector& p, const GDGVector& q)
{
    return GDGVectorParallel(p, q) && GDGVectorDot(p, q) > 0;
}
// v lies in the sector swept counter-clockwise about n from b to c.
bool GDGVectorInSector(const GDGVector& v, const GDGVector& b, const GDGVector& c, const GDGVector& n);

// Inline: the divisions and the root of two of these in a row overlap.
inline GDGVector GDGVectorNormalize(const GDGVector& v)
{
    const double l = GDGVectorLength(v);
    if (gdg_is_equal_prec(l, 0.0, 15))
        return {0.0, 0.0, 0.0}; // the null vector
    return {v.x / l, v.y / l, v.z / l};
}
double GDGVectorCosAngle(const GDGVector& p, const GDGVector& q);
// Angle in [0, pi]; pi/2 for a null operand.
double GDGVectorAngle(const GDGVector& p, const GDGVector& q);
GDGVector GDGVectorOrthogonal(const GDGVector& v);
// Angle from v to u counter-clockwise about n, in [0, 2 pi).
double GDGVectorAngleAround(const GDGVector& v, const GDGVector& u, const GDGVector& n);
double GDGVectorAngleAroundNormalized(const GDGVector& v, const GDGVector& u, const GDGVector& n);
// (D, Ns, Nt) with c = (Ns/D) a + (Nt/D) b, taken in the best conditioned plane.
GDGVector GDGVectorDecompose(const GDGVector& a, const GDGVector& b, const GDGVector& c);
// Point k of n equally spaced points on a circle; the centre for n <= 0.
GDGVector gdg_polygon_vertex(const GDGVector& centre, const GDGVector& dir, const GDGVector& normal, double r,
                             double phi, int n, int k);

// Polar angle of (x, y) in [0, 2 pi); 0 for vectors shorter than 0.00001 in both components.
double GDGVectorAngleXY(const GDGVector& v);
// Components below 1.0000000000000002e-6 in magnitude become 0.
void gdg_clean_vector(GDGVector& v);
inline bool gdg_points_equal(const GDGVector& p, const GDGVector& q) { return GDGVectorEqual(p, q); }
inline bool gdg_points_differ(const GDGVector& p, const GDGVector& q) { return !GDGVectorEqual(p, q); }
bool gdg_is_left_turn(const GDGVector& a, const GDGVector& b, const GDGVector& c);
// p lies on or to the right of the directed line from a to b.
bool gdg_point_left_of_line(const GDGVector& p, const GDGVector& a, const GDGVector& b);
inline double gdg_point_distance(const GDGVector& p, const GDGVector& q) { return GDGVectorLength(GDGVectorSub(p, q)); }
inline double gdg_point_distance_xy(const GDGVector& p, double x, double y)
{
    return gdg_point_distance(p, GDGVector(x, y, 0.0));
}

inline bool GDGVector::operator==(const GDGVector& q) const { return GDGVectorEqual(*this, q); }
inline double GDGVector::length() const { return GDGVectorLength(*this); }
inline bool GDGVector::is_parallel(const GDGVector& q) const { return GDGVectorParallel(*this, q); }
