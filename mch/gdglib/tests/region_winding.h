#pragma once

// The winding of a region result's loops beside their own boundary: the sum
// of the loops' winding numbers is 1 a short step to the left of a loop
// (inside an outer loop, outside a hole, as both run) and 0 the same step
// to its right. Loops that overlap, run round twice or are given the
// wrong way show there even where the overlap is a strip far narrower than
// any sampling grid.

#include "curve_fixtures.h"

#include <cstdio>
#include <string>
#include <vector>

// A loop as a polygon fine enough to stand for it a fraction of a
// tolerance away: a line by its ends, any other object by 4,096 chords.
inline std::vector<GDGVector> winding_polygon(const GDGCurve& c)
{
    std::vector<GDGVector> p;
    for (uint32_t j = 0; j < c.count; ++j) {
        const GDGObject& o = c.body->objects[j];
        const int n = o.type == GDGLINE ? 1 : 4096;
        for (int k = 0; k < n; ++k)
            p.push_back(GDGObjectPointAt[o.type](&o, o.length * k / n));
    }
    return p;
}

// The winding number of the polygon about q: its signed crossings of the
// ray from q along +x.
inline int polygon_winding(const std::vector<GDGVector>& p, const GDGVector& q)
{
    int w = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const GDGVector& u = p[i];
        const GDGVector& v = p[(i + 1) % p.size()];
        const double side = (v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y);
        if (u.y <= q.y && v.y > q.y && side > 0)
            ++w;
        else if (u.y > q.y && v.y <= q.y && side < 0)
            --w;
    }
    return w;
}

// Empty when the loops' winding number is 1 a step to the left of every loop and 0
// a step to its right, at five points along each object of each loop (those
// nearer another object than the step left out); else the first place where not.
inline std::string winding_fault(const GDGCurveArray& outer, const GDGCurveArray& holes, double step)
{
    std::vector<std::vector<GDGVector>> polygons;
    for (const GDGCurveArray* array : {&outer, &holes})
        for (int32_t i = 0; i < array->count; ++i)
            polygons.push_back(winding_polygon(array->items[i]));
    // The sum of the loops' winding numbers: holes run the other way.
    const auto depth_at = [&](const GDGVector& q) {
        int depth = 0;
        for (const auto& p : polygons)
            depth += polygon_winding(p, q);
        return depth;
    };
    // A point nearer another object than the step may lie across it (the
    // narrow end of a wedge, a corner): it tells nothing about the object
    // it was stepped from.
    const auto near_another = [&](const GDGVector& q, const GDGObject& from) {
        for (const GDGCurveArray* array : {&outer, &holes})
            for (int32_t i = 0; i < array->count; ++i)
                for (uint32_t j = 0; j < array->items[i].count; ++j) {
                    const GDGObject& o = array->items[i].body->objects[j];
                    if (&o == &from)
                        continue;
                    const GDGVector f = GDGObjectPointAt[o.type](&o, o.parameter_of_nearest(q));
                    if (std::hypot(f.x - q.x, f.y - q.y) < step)
                        return true;
                }
        return false;
    };
    for (const GDGCurveArray* array : {&outer, &holes})
        for (int32_t i = 0; i < array->count; ++i) {
            const GDGCurve& c = array->items[i];
            for (uint32_t j = 0; j < c.count; ++j) {
                // Each object by its own parameter, turned where the loop runs
                // it backwards.
                const GDGObject& o = c.body->objects[j];
                const GDGVector s0 = GDGObjectPointAt[o.type](&o, 0.0);
                const bool backwards = gdg_point_distance(s0, c.object_start_point(j)) >
                                       gdg_point_distance(s0, c.object_end_point(j));
                for (const double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
                    const GDGVector p = GDGObjectPointAt[o.type](&o, f * o.length);
                    GDGVector d = GDGObjectTangentAt[o.type](&o, f * o.length);
                    if (backwards)
                        d = GDGVector{-d.x, -d.y, 0};
                    const double len = std::hypot(d.x, d.y);
                    if (len == 0.0)
                        continue;
                    const GDGVector left{-d.y / len * step, d.x / len * step, 0};
                    for (const int side : {1, -1}) {
                        const GDGVector q{p.x + side * left.x, p.y + side * left.y, 0};
                        if (near_another(q, c.body->objects[j]))
                            continue;
                        const int depth = depth_at(q);
                        if (depth != (side == 1 ? 1 : 0)) {
                            char text[160];
                            std::snprintf(text, sizeof text, "(%.9g, %.9g) %s of a loop has winding number %d",
                                          q.x, q.y, side == 1 ? "left" : "right", depth);
                            return text;
                        }
                    }
                }
            }
        }
    return {};
}
