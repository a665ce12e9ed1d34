#pragma once

// The polygons of the region benchmarks: n-gons as closed curves of lines,
// the same corners for the comparison with another library.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

struct PolygonCorner {
    double x, y;
};

enum class PolygonShape {
    regular,     // a regular n-gon: two of them overlap with two crossings
    wavy,        // its radius waving eight times round: sixteen crossings
    star,        // random radii from 0.6 to 1: crossings by the hundred
    near_circle, // random radii from 0.97 to 1
    dented,      // a regular n-gon with every other corner moved in by 1 %
};

// A random star: corner i at angle 2 pi (i + 0.2 + 0.6 u) / n and radius
// r0 + (1 - r0) u', u and u' drawn in turns.
inline std::vector<PolygonCorner> random_star_corners(int n, double cx, double cy, double r0, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<PolygonCorner> p;
    for (int i = 0; i < n; ++i) {
        const double a = GDG_2PI * (i + 0.2 + 0.6 * u(rng)) / n;
        const double r = r0 + (1 - r0) * u(rng);
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// The corners of operand `which` (0 or 1) counter-clockwise, without the
// closing repeat: radius 1 about the origin, the second moved by (0.6, 0.25)
// and turned by half a step; random stars of seeds 1 and 2 (near-circles 3
// and 4), the second about (0.4, 0.2).
inline std::vector<PolygonCorner> polygon_corners(PolygonShape shape, int n, int which)
{
    if (shape == PolygonShape::star || shape == PolygonShape::near_circle) {
        const bool star = shape == PolygonShape::star;
        return random_star_corners(n, which ? 0.4 : 0.0, which ? 0.2 : 0.0, star ? 0.6 : 0.97,
                                   (star ? 1u : 3u) + static_cast<uint64_t>(which));
    }
    std::vector<PolygonCorner> p;
    const double cx = which ? 0.6 : 0.0, cy = which ? 0.25 : 0.0, turn = which ? GDG_PI / n : 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = GDG_2PI * i / n + turn;
        const double r = shape == PolygonShape::wavy     ? 1.0 + 0.15 * std::sin(8 * a + which)
                         : shape == PolygonShape::dented ? (i % 2 ? 0.99 : 1.0)
                                                         : 1.0;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

inline GDGCurve polygon_curve(const std::vector<PolygonCorner>& p)
{
    GDGCurve c = NULLGDGCurve;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PolygonCorner& a = p[i];
        const PolygonCorner& b = p[(i + 1) % p.size()];
        GDGLine l = GDGLineSet({a.x, a.y, 0}, {b.x - a.x, b.y - a.y, 0});
        const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
        GDGCurveAppendObjectCopy(&c, &o);
    }
    return c;
}
