#pragma once

// A vector in homogeneous coordinates for rational curves.

#include "gdglib/gdg_vector.h"

#include <cmath>
#include <cstdint>

// A homogeneous control point: (x*w, y*w, z*w, w). The first three are the
// Cartesian coordinates already multiplied by the weight, so every blend of
// control points (insertion, subdivision, evaluation) is a plain linear
// combination of the four components. A fresh one is all zeros.
struct GDGHomVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr GDGHomVector() = default;
    constexpr GDGHomVector(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    // The Cartesian point p with weight 1.
    static GDGHomVector of_point(const GDGVector& p) { return {p.x, p.y, p.z, 1.0}; }
    // The Cartesian point p with weight w.
    static GDGHomVector of_point(const GDGVector& p, double weight)
    {
        return {p.x * weight, p.y * weight, p.z * weight, weight};
    }

    void set(double x_, double y_, double z_, double w_) { x = x_; y = y_; z = z_; w = w_; }
    void set_point(const GDGVector& p) { set(p.x, p.y, p.z, 1.0); }

    GDGHomVector operator+(const GDGHomVector& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    GDGHomVector operator-(const GDGHomVector& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
    GDGHomVector operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
    GDGHomVector operator/(double s) const { return {x / s, y / s, z / s, w / s}; }
    GDGHomVector& operator+=(const GDGHomVector& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    GDGHomVector& operator-=(const GDGHomVector& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
    GDGHomVector& operator*=(double s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    GDGHomVector& operator/=(double s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    bool is_zero() const { return x == 0.0 && y == 0.0 && z == 0.0 && w == 0.0; }

    // The Cartesian position becomes p; the weight stays.
    void set_cartesian(const GDGVector& p) { x = p.x * w; y = p.y * w; z = p.z * w; }
    // Divides by the weight: the Cartesian point with weight 1.
    void project()
    {
        x /= w; y /= w; z /= w;
        w = 1.0;
    }
    GDGVector cartesian() const { return {x / w, y / w, z / w}; }
};

// (1 - t) a + t b on all four components.
inline GDGHomVector gdg_hom_lerp(const GDGHomVector& a, const GDGHomVector& b, double t)
{
    const double s = 1.0 - t;
    return {s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w};
}

// Distances of the two Cartesian points.
inline double gdg_hom_distance_squared(const GDGHomVector& a, const GDGHomVector& b)
{
    const GDGVector d = GDGVectorSub(a.cartesian(), b.cartesian());
    return GDGVectorDot(d, d);
}
inline double gdg_hom_distance(const GDGHomVector& a, const GDGHomVector& b)
{
    return std::sqrt(gdg_hom_distance_squared(a, b));
}

// One distinct knot value with its multiplicity.
struct GDGKnot {
    double value = 0.0;
    int16_t multiplicity = 1;
};
