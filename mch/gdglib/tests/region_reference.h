#pragma once

// An independent measure of region operations: the operands as dense
// polygons, the area of A op B integrated over horizontal scan lines (the
// inside intervals of A and B combined per line), and the membership of a
// point with its distance from both boundaries, so that checks keep away
// from where the polygons and the true curves differ.

#include "curve_fixtures.h"

#include "gdglib/gdg_region.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

enum class RegionOp { difference, intersection, union_ };

inline const char* region_op_name(RegionOp op)
{
    return op == RegionOp::difference ? "difference" : op == RegionOp::intersection ? "intersection" : "union";
}

inline bool region_op_holds(RegionOp op, bool in_a, bool in_b)
{
    switch (op) {
    case RegionOp::difference:
        return in_a && !in_b;
    case RegionOp::intersection:
        return in_a && in_b;
    case RegionOp::union_:
        return in_a || in_b;
    }
    return false;
}

// Points along a curve: a line by its start, a conic by its turn (1024
// points to the full turn), a spline by 512 points per object.
inline std::vector<GDGVector> fine_points(const GDGCurve& c)
{
    return sampled_points(c, [](const GDGObject& o) {
        if (o.type == GDGARC || o.type == GDGELLIPTIC) {
            const double sweep = o.type == GDGARC ? o.arc()->arc_angle : o.elliptic()->arc_angle;
            return std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / GDG_2PI * 1024)));
        }
        return o.type == GDGNURBS ? 512 : 1;
    });
}

inline double fine_area(const GDGCurve& c) { return polygon_area(fine_points(c)); }

struct DensePolygon {
    std::vector<GDGVector> p;
    double ymin = 0, ymax = 0, xmin = 0, xmax = 0;

    explicit DensePolygon(const GDGCurve& c) : p(fine_points(c))
    {
        xmin = ymin = 1e300;
        xmax = ymax = -1e300;
        for (const GDGVector& q : p) {
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
        }
    }

    // The x of every edge crossing the line at height y, ascending.
    void crossings(double y, std::vector<double>& xs) const
    {
        xs.clear();
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y))
                xs.push_back(p[i].x + (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y));
        std::sort(xs.begin(), xs.end());
    }


    bool contains(double x, double y) const
    {
        std::vector<double> xs;
        crossings(y, xs);
        return (std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) % 2 == 1;
    }

    // Whether the point lies within m of the boundary.
    bool near(double x, double y, double m) const
    {
        if (x < xmin - m || x > xmax + m || y < ymin - m || y > ymax + m)
            return false;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            if ((x < p[i].x - m && x < p[j].x - m) || (x > p[i].x + m && x > p[j].x + m) ||
                (y < p[i].y - m && y < p[j].y - m) || (y > p[i].y + m && y > p[j].y + m))
                continue;
            const double ex = p[i].x - p[j].x, ey = p[i].y - p[j].y, l2 = ex * ex + ey * ey;
            const double s = l2 > 0 ? std::clamp(((x - p[j].x) * ex + (y - p[j].y) * ey) / l2, 0.0, 1.0) : 0.0;
            const double dx = x - p[j].x - s * ex, dy = y - p[j].y - s * ey;
            if (dx * dx + dy * dy < m * m)
                return true;
        }
        return false;
    }
};

// Edges of both polygons swept upwards: the edges that span a height.
class EdgeSweep {
public:
    struct Edge {
        GDGVector p, q;
        double ylo, yhi;
        int which;
    };

    EdgeSweep(const DensePolygon& a, const DensePolygon& b)
    {
        for (const DensePolygon* poly : {&a, &b})
            for (std::size_t i = 0, j = poly->p.size() - 1; i < poly->p.size(); j = i++) {
                const GDGVector &p = poly->p[j], &q = poly->p[i];
                edges_.push_back({p, q, std::min(p.y, q.y), std::max(p.y, q.y), poly == &a ? 0 : 1});
            }
        std::sort(edges_.begin(), edges_.end(), [](const Edge& x, const Edge& y) { return x.ylo < y.ylo; });
    }

    // The edges whose range holds y; the heights must come in ascending order.
    const std::vector<const Edge*>& at(double y)
    {
        while (next_ < edges_.size() && edges_[next_].ylo <= y)
            active_.push_back(&edges_[next_++]);
        std::erase_if(active_, [y](const Edge* e) { return e->yhi < y; });
        return active_;
    }

    const std::vector<Edge>& edges() const { return edges_; }

private:
    std::vector<Edge> edges_;
    std::vector<const Edge*> active_;
    std::size_t next_ = 0;
};

// The length of the inside of op(A, B) along the line at height y.
inline double slice_length(RegionOp op, const std::vector<const EdgeSweep::Edge*>& edges, double y)
{
    std::vector<std::pair<double, int>> events;
    for (const EdgeSweep::Edge* e : edges)
        if ((e->p.y > y) != (e->q.y > y))
            events.emplace_back(e->p.x + (e->q.x - e->p.x) * (y - e->p.y) / (e->q.y - e->p.y), e->which);
    std::sort(events.begin(), events.end());
    bool in[2] = {false, false};
    double length = 0.0, from = 0.0;
    bool inside = false;
    for (const auto& [x, which] : events) {
        in[which] = !in[which];
        const bool now = region_op_holds(op, in[0], in[1]);
        if (now && !inside)
            from = x;
        if (!now && inside)
            length += x - from;
        inside = now;
    }
    return length;
}

// The area of op(A, B), exact for the two polygons: between consecutive
// heights of vertices and of crossings of an edge of A with an edge of B the
// inside length along a line changes linearly, so a slab's area is its
// height times the length at its middle.
inline double reference_area(RegionOp op, const DensePolygon& a, const DensePolygon& b)
{
    std::vector<double> ys;
    for (const DensePolygon* poly : {&a, &b})
        for (const GDGVector& q : poly->p)
            ys.push_back(q.y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Two edges that cross are both active in the slab of vertex heights
    // that holds the crossing.
    std::vector<double> crossings;
    EdgeSweep sweep(a, b);
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const std::vector<const EdgeSweep::Edge*>& active = sweep.at((ys[k] + ys[k + 1]) / 2);
        for (const EdgeSweep::Edge* e : active) {
            if (e->which != 0)
                continue;
            for (const EdgeSweep::Edge* f : active) {
                if (f->which != 1)
                    continue;
                const double dx = e->q.x - e->p.x, dy = e->q.y - e->p.y, ex = f->q.x - f->p.x, ey = f->q.y - f->p.y;
                const double den = dx * ey - dy * ex;
                if (den == 0.0)
                    continue;
                const double s = ((f->p.x - e->p.x) * ey - (f->p.y - e->p.y) * ex) / den;
                const double t = ((f->p.x - e->p.x) * dy - (f->p.y - e->p.y) * dx) / den;
                if (s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0)
                    crossings.push_back(e->p.y + s * dy);
            }
        }
    }
    ys.insert(ys.end(), crossings.begin(), crossings.end());
    std::sort(ys.begin(), ys.end());
    EdgeSweep slices(a, b);
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k)
        if (ys[k + 1] > ys[k]) {
            const double y = (ys[k] + ys[k + 1]) / 2;
            area += slice_length(op, slices.at(y), y) * (ys[k + 1] - ys[k]);
        }
    return area;
}

// The operation's result flag; its loops in outer and holes (none for the
// intersection), failed as the operation reports it.
inline bool run_region_op(RegionOp op, const GDGCurve& a, const GDGCurve& b, GDGCurveArray& outer,
                          GDGCurveArray& holes, bool& failed)
{
    switch (op) {
    case RegionOp::difference:
        return gdg_region_difference(a, b, GDGZAxis, outer, holes, &failed);
    case RegionOp::intersection:
        return gdg_region_intersection(a, b, GDGZAxis, outer, &failed);
    case RegionOp::union_:
        return gdg_region_union(a, b, GDGZAxis, outer, holes, &failed);
    }
    return false;
}

// Empty when op(A, B) agrees with the reference, else what differs: no
// failure reported, every loop closed and free of self-crossings, outer
// loops positive and holes negative, the area within `area_tol` (relative
// to 1 + the area), the result's membership on a grid of points away from
// every boundary (each point bounded once at most), and the operation's
// result flag.
inline std::string region_disagreement(RegionOp op, const GDGCurve& a, const GDGCurve& b, double area_tol = 2e-4)
{
    bool failed = false;
    OwnedArray outer, holes;
    const bool ok = run_region_op(op, a, b, outer.a, holes.a, failed);
    const std::string what = std::string(region_op_name(op)) + ": ";
    if (failed)
        return what + "reported a failure";
    std::vector<std::pair<DensePolygon, bool>> loops; // with "is outer"
    for (const GDGCurveArray* array : {&outer.a, &holes.a})
        for (int32_t i = 0; i < array->count; ++i) {
            const GDGCurve& c = array->items[i];
            if (!c.is_closed())
                return what + "a loop is not closed";
            GDGIntersectionList self;
            c.self_intersect(self);
            if (self.count != 0)
                return what + "a loop crosses itself";
            const double s = fine_area(c);
            if ((array == &outer.a) != (s > 0))
                return what + "a loop of area " + std::to_string(s) + " in the wrong array";
            loops.emplace_back(DensePolygon(c), array == &outer.a);
        }
    const DensePolygon pa(a), pb(b);
    const double expected = reference_area(op, pa, pb);
    double area = 0.0;
    for (const GDGCurveArray* array : {&outer.a, &holes.a})
        for (int32_t i = 0; i < array->count; ++i)
            area += fine_area(array->items[i]);
    char text[200];
    if (std::fabs(area - expected) > area_tol * (1.0 + expected)) {
        std::snprintf(text, sizeof text, "area %.9g, expected %.9g", area, expected);
        return what + text;
    }
    // A result whose area the polygons cannot tell from none may go either way.
    const bool expect_ok = op == RegionOp::union_ || expected > area_tol * (1.0 + expected);
    const bool either = op != RegionOp::union_ && expected > 1e-9 && !expect_ok;
    if (ok != expect_ok && !either)
        return what + (ok ? "true" : "false") + " for a result of area " + std::to_string(expected);
    const double x0 = std::min(pa.xmin, pb.xmin), x1 = std::max(pa.xmax, pb.xmax);
    const double y0 = std::min(pa.ymin, pb.ymin), y1 = std::max(pa.ymax, pb.ymax);
    const double margin = 1e-3 * (1.0 + std::max(x1 - x0, y1 - y0));
    // Row by row: each polygon's crossings of the row once, then the
    // parity left of every sample.
    constexpr int grid = 20;
    const auto inside = [](const std::vector<double>& xs, double x) {
        return (std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) % 2 == 1;
    };
    std::vector<double> xa, xb;
    std::vector<std::vector<double>> xl(loops.size());
    for (int j = 0; j < grid; ++j) {
        const double y = y0 + (y1 - y0) * (j + 0.61) / grid;
        pa.crossings(y, xa);
        pb.crossings(y, xb);
        for (std::size_t l = 0; l < loops.size(); ++l)
            loops[l].first.crossings(y, xl[l]);
        for (int i = 0; i < grid; ++i) {
            const double x = x0 + (x1 - x0) * (i + 0.37) / grid;
            if (pa.near(x, y, margin) || pb.near(x, y, margin))
                continue;
            const bool want = region_op_holds(op, inside(xa, x), inside(xb, x));
            int depth = 0;
            for (std::size_t l = 0; l < loops.size(); ++l)
                if (inside(xl[l], x))
                    depth += loops[l].second ? 1 : -1;
            if ((depth > 0) != want) {
                std::snprintf(text, sizeof text, "(%.6g, %.6g) %s", x, y, want ? "missing" : "included");
                return what + text;
            }
            // The loops bound every point once at most: outer loops apart,
            // holes inside them.
            if (depth != 0 && depth != 1) {
                std::snprintf(text, sizeof text, "(%.6g, %.6g) bounded %d times", x, y, depth);
                return what + text;
            }
        }
    }
    return {};
}
