#pragma once

// The polygons of the region benchmarks: n-gons as closed curves of lines,
// the same corners for the comparison with another library.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"

#include <cmath>
#include <vector>

struct PolygonCorner {
    double x, y;
};

enum class PolygonShape {
    regular, // a regular n-gon: two of them overlap with two crossings
    wavy,    // its radius waving eight times round: sixteen crossings
};

// The corners of operand `which` (0 or 1) counter-clockwise, without the
// closing repeat: radius 1 about the origin, the second moved by (0.6, 0.25)
// and turned by half a step.
inline std::vector<PolygonCorner> polygon_corners(PolygonShape shape, int n, int which)
{
    std::vector<PolygonCorner> p;
    const double cx = which ? 0.6 : 0.0, cy = which ? 0.25 : 0.0, turn = which ? GDG_PI / n : 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = GDG_2PI * i / n + turn;
        const double r = shape == PolygonShape::wavy ? 1.0 + 0.15 * std::sin(8 * a + which) : 1.0;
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
