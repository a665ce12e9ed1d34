/*
 * Builds contour chains directly from coordinates and flattens them again into vectors that a test
 * can compare. Pools owns the storage and a Chain draws on it by reference, so the Pools object
 * must outlive the Chain and the segment pointers taken from it. Points become line and arc
 * records, Chain wraps these in segments linked both ways, and node() hands the chain on as a
 * contour node.
 */
#pragma once

// Small chains of lines and arcs for the contour tests, in pools that end
// with the fixture.

#include "v3_contour/g2d_contour.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_intersect.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace contour_test {

inline g2d_point P(double x, double y)
{
    return g2d_make_point(x, y);
}

struct Pools {
    v3_pool* segments = pool_init(true, 20, 200, static_cast<int32_t>(sizeof(g2d_segment)));
    v3_pool* nodes = pool_init(true, 10, 100, static_cast<int32_t>(sizeof(g2d_contour_node)));
    Pools() = default;
    // A copy would hold the same two pool pointers, and both destructors would free them.
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;
    ~Pools()
    {
        pool_free_pool(&segments, true);
        pool_free_pool(&nodes, true);
    }
};

inline g2d_line_record line_record(g2d_point a, g2d_point b)
{
    g2d_line_record r;
    r.start = a;
    r.end = b;
    g2d_line_from_points(a, b, &r.line);
    return r;
}

// The counter-clockwise arc around c from a to b.
inline g2d_arc_record arc_record(g2d_point c, g2d_point a, g2d_point b)
{
    g2d_arc_record r;
    r.centre = c;
    // The radius comes from a alone, so b must lie at the same distance: centre (0, 0) and a (3,
    // 4) give 5, which b (-5, 0) fits.
    r.radius = std::hypot(a.x - c.x, a.y - c.y);
    r.is_arc = 255;
    r.start = a;
    r.end = b;
    g2d_bisector_point(r.radius, c, a, b, &r.middle);
    return r;
}

inline g2d_arc_record circle_record(g2d_point c, double radius)
{
    g2d_arc_record r;
    r.centre = c;
    r.radius = radius;
    // Zero marks a full circle, so start, end and middle are not assigned here.
    r.is_arc = 0;
    return r;
}

// Appends segments to a chain in a pool; numbers count from 1.
struct Chain {
    Pools& pools;
    g2d_segment* head = nullptr;
    g2d_segment* last = nullptr;
    int next_number = 1;

    explicit Chain(Pools& p) : pools(p) {}
    g2d_segment* add(g2d_segment* s)
    {
        // s->next is not touched here, so the segment must arrive with it null, or a walk would
        // run on past the tail.
        s->source_number_1 = next_number++;
        s->previous = last;
        (last == nullptr ? head : last->next) = s;
        last = s;
        return s;
    }
    g2d_segment* line(g2d_point a, g2d_point b)
    {
        g2d_segment* s = g2d_new_segment(pools.segments);
        s->kind = G2D_SEGMENT_LINE;
        s->geometry.line = line_record(a, b);
        return add(s);
    }
    g2d_segment* arc(g2d_point c, g2d_point a, g2d_point b)
    {
        g2d_segment* s = g2d_new_segment(pools.segments);
        s->kind = G2D_SEGMENT_ARC;
        s->geometry.arc = arc_record(c, a, b);
        return add(s);
    }
    g2d_segment* circle(g2d_point c, double radius)
    {
        g2d_segment* s = g2d_new_segment(pools.segments);
        s->kind = G2D_SEGMENT_ARC;
        s->geometry.arc = circle_record(c, radius);
        return add(s);
    }
    // A closed polyline through the points.
    void polygon(std::initializer_list<g2d_point> points)
    {
        std::vector<g2d_point> v(points);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The modulo closes the ring: with 4 points the last line runs from v[3] back to v[0].
            line(v[i], v[(i + 1) % v.size()]);
        }
    }
    g2d_contour_node* node()
    {
        g2d_contour_node* n = g2d_new_contour_node(pools.nodes);
        // Segments added later still belong to the node through the links, unless the chain is
        // empty here, which leaves first_segment null.
        n->first_segment = head;
        return n;
    }
};

inline std::vector<g2d_segment*> segments_of(g2d_segment* head)
{
    std::vector<g2d_segment*> out;
    for (g2d_segment* s = head; s != nullptr; s = s->next) {
        out.push_back(s);
    }
    return out;
}

inline std::vector<int> orientations(g2d_segment* head)
{
    std::vector<int> out;
    for (g2d_segment* s = head; s != nullptr; s = s->next) {
        out.push_back(s->orientation);
    }
    return out;
}

inline std::vector<int> numbers(g2d_segment* head)
{
    std::vector<int> out;
    for (g2d_segment* s = head; s != nullptr; s = s->next) {
        out.push_back(s->source_number_1);
    }
    return out;
}

} // namespace contour_test
