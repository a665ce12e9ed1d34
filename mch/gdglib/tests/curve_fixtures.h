#pragma once

// Curves for the curve and region tests, and independent measures of the
// results: area by dense sampling and the shoelace formula, inside tests by
// ray parity on the sampled polygon.

#include "gdg_test_support.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

inline void append_line(GDGCurve& c, GDGVector p, GDGVector q)
{
    GDGLine l = GDGLineSet(p, GDGVectorSub(q, p));
    const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

inline void append_arc(GDGCurve& c, GDGVector centre, double r, double start, double sweep)
{
    GDGArc a = GDGArcSet(centre, GDGXAxis, GDGZAxis, r, start, sweep);
    const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

inline void append_elliptic(GDGCurve& c, GDGVector centre, double a, double b, double start, double sweep,
                            GDGVector axis = GDGXAxis)
{
    GDGElliptic e = GDGEllipticSet(centre, axis, GDGZAxis, a, b, start, sweep);
    const GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&e, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

inline void append_nurbs(GDGCurve& c, const GDGNurbs& n)
{
    const GDGObject o = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&n));
    GDGCurveAppendObjectCopy(&c, &o);
}

// The polyline through the points (closed when the last equals the first).
inline GDGCurve polyline(std::initializer_list<GDGVector> points)
{
    GDGCurve c = NULLGDGCurve;
    const std::vector<GDGVector> p(points);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        append_line(c, p[i], p[i + 1]);
    return c;
}

inline GDGCurve rectangle(double x0, double y0, double x1, double y1)
{
    return polyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}});
}

inline GDGCurve circle(double cx, double cy, double r)
{
    GDGCurve c = NULLGDGCurve;
    append_arc(c, {cx, cy, 0}, r, 0.0, GDG_2PI);
    return c;
}

// A closed spline of degree 4 about the origin: `poles` control points in
// turn round at radii 0.7 to 1, of weights 10^-1.5 to 10^1.5 (periodic), or
// a clamped one whose last pole repeats its first, of weights 0.5 to 2.
inline GDGCurve closed_quartic(uint64_t seed, int poles, bool periodic)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<GDGVector> p;
    std::vector<double> weights, knots;
    for (int i = 0; i < poles; ++i) {
        const double a = GDG_2PI * (i + (periodic ? 0.3 * u(random) : 0.0)) / (periodic ? poles : poles - 1);
        const double r = periodic || (i > 0 && i + 1 < poles) ? 0.7 + 0.3 * u(random) : 1.0;
        p.push_back({r * std::cos(a), r * std::sin(a), 0});
        weights.push_back(periodic ? std::pow(10, -1.5 + 3 * u(random)) : i > 0 && i + 1 < poles ? 0.5 + 1.5 * u(random) : 1.0);
        // As many knots as poles: periodic, the first read as the period.
        if (periodic)
            knots.push_back(i == 0 ? poles : i);
    }
    if (!periodic) {
        p.back() = p.front();
        for (int k = 0; k <= 4; ++k)
            knots.push_back(0);
        for (int k = 1; k < poles - 4; ++k)
            knots.push_back(k);
        for (int k = 0; k <= 4; ++k)
            knots.push_back(poles - 4);
    }
    GDGCurve c = NULLGDGCurve;
    append_nurbs(c, GDGNurbs(4, p, weights, knots));
    return c;
}

// A closed curve owned for the length of one test.
struct Owned {
    GDGCurve c;
    explicit Owned(GDGCurve curve) : c(curve) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { GDGCurveDestruct(&c); }
    const GDGCurve* operator->() const { return &c; }
};

struct OwnedArray {
    GDGCurveArray a;
    OwnedArray() = default;
    OwnedArray(const OwnedArray&) = delete;
    OwnedArray& operator=(const OwnedArray&) = delete;
    ~OwnedArray() { GDGCurveArrayDestruct(&a); }
};

// Points along a curve, `count(object)` of them evenly in each object's
// parameter, from its start.
template <typename Count>
std::vector<GDGVector> sampled_points(const GDGCurve& c, Count&& count)
{
    std::vector<GDGVector> pts;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        const int n = count(o);
        for (int k = 0; k < n; ++k)
            pts.push_back(GDGObjectPointAt[o.type](&o, o.length * k / n));
    }
    return pts;
}

inline std::vector<GDGVector> dense_points(const GDGCurve& c, int per_object = 400)
{
    // A line is exact with its start alone.
    return sampled_points(c, [per_object](const GDGObject& o) { return o.type == GDGLINE ? 1 : per_object; });
}

// The signed area of the closed polygon through the points.
inline double polygon_area(const std::vector<GDGVector>& p)
{
    double s = 0.0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        s += p[j].x * p[i].y - p[j].y * p[i].x;
    return s / 2.0;
}

inline double shoelace(const GDGCurve& c) { return polygon_area(dense_points(c)); }

inline bool polygon_contains(const GDGCurve& c, double x, double y)
{
    const std::vector<GDGVector> p = dense_points(c);
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// Area of a region given as outer loops and holes.
inline double region_area(const GDGCurveArray& outer, const GDGCurveArray& holes)
{
    double a = 0.0;
    for (int32_t i = 0; i < outer.count; ++i)
        a += std::fabs(shoelace(outer.items[i]));
    for (int32_t i = 0; i < holes.count; ++i)
        a -= std::fabs(shoelace(holes.items[i]));
    return a;
}

inline bool region_contains(const GDGCurveArray& outer, const GDGCurveArray& holes, double x, double y)
{
    int n = 0;
    for (int32_t i = 0; i < outer.count; ++i)
        n += polygon_contains(outer.items[i], x, y) ? 1 : 0;
    for (int32_t i = 0; i < holes.count; ++i)
        n -= polygon_contains(holes.items[i], x, y) ? 1 : 0;
    return n > 0;
}
