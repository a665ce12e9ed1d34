// Hatch lines of a region: parallel lines at a fixed spacing, one through a
// reference point, clipped to the inside of the boundary curves.

#include "gdglib/gdg_region.h"

#include "curve/gdg_curve_pairs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The two points of each inside segment, as the intersections pair them.
void segments_into(std::vector<GDGVector>& out, const GDGVector& start, const GDGVector& d1,
                   GDGIntersectionList& intersections)
{
    for (uint32_t i = 0; i + 1 < intersections.count; i += 2) {
        const double t0 = intersections.params1[i], t1 = intersections.params1[i + 1];
        if (t1 - t0 > gdg_length_tolerance) {
            out.push_back(GDGVectorAdd(start, GDGVectorScale(d1, t0)));
            out.push_back(GDGVectorAdd(start, GDGVectorScale(d1, t1)));
        }
    }
    intersections.clear();
}

// A boundary of lines in the plane z = 0, as a plot hands over its window
// polygons: each line's extent across the hatch lines (along d2, from the
// frame's corner). A hatch line meets only the lines whose extent reaches
// within the margin of its own offset; the others lie beyond the tolerance
// within which the bounded intersector accepts a point, so leaving them out
// leaves the points found as they were.
//
// The lines enter a sweep in the order of their lower ends: as the hatch
// lines step along d2, each line is taken in when the first hatch line
// reaches its extent and let go when the hatch lines have passed it, so a
// hatch line looks only at the lines its band crosses.
struct Line_extents {
    bool usable = false;
    std::vector<double> lo, hi;
    double margin = 0.0;
    std::vector<uint32_t> by_lo;
    std::size_t next = 0;
    std::vector<uint32_t> active;

    void sort_for_sweep()
    {
        by_lo.resize(lo.size());
        for (uint32_t j = 0; j < by_lo.size(); ++j)
            by_lo[j] = j;
        std::stable_sort(by_lo.begin(), by_lo.end(), [this](uint32_t a, uint32_t b) { return lo[a] < lo[b]; });
    }

    // The pairs of the hatch line at `at` (whose offsets only grow from one
    // call to the next) with the lines it may meet, ordered by line.
    void pairs_at(double at, GDGObjectPairs& pairs)
    {
        while (next < by_lo.size() && !(lo[by_lo[next]] > at + margin))
            active.push_back(by_lo[next++]);
        std::erase_if(active, [&](uint32_t j) { return hi[j] < at - margin; });
        std::sort(active.begin(), active.end());
        pairs.clear();
        for (const uint32_t j : active)
            pairs.push_back({0, j});
    }
};

Line_extents line_extents(const GDGCurve& c, const GDGVector& corner, const GDGVector& d1, const GDGVector& d2,
                          double reach)
{
    Line_extents e;
    if (c.body == nullptr || d1.z != 0.0 || d2.z != 0.0 || corner.z != 0.0)
        return e;
    double scale = std::fabs(corner.x) + std::fabs(corner.y) + reach;
    e.lo.reserve(c.count);
    e.hi.reserve(c.count);
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        if (o.type != GDGLINE)
            return {};
        const GDGLine& l = *o.line();
        if (l.start.z != 0.0 || l.s_vec.z != 0.0)
            return {};
        const double x0 = l.start.x, y0 = l.start.y, x1 = x0 + l.s_vec.x, y1 = y0 + l.s_vec.y;
        if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
            return {};
        const double a = (x0 - corner.x) * d2.x + (y0 - corner.y) * d2.y;
        const double b = (x1 - corner.x) * d2.x + (y1 - corner.y) * d2.y;
        e.lo.push_back(std::min(a, b));
        e.hi.push_back(std::max(a, b));
        scale = std::max(scale, std::fabs(x0) + std::fabs(y0) + std::fabs(x1) + std::fabs(y1));
    }
    e.margin = 16.0 * gdg_length_tolerance + 1e-9 * scale;
    e.usable = true;
    e.sort_for_sweep();
    return e;
}

} // namespace

GDGLine gdg_hatch_frame(const GDGCurve& curve, const GDGLine& frame, double& length)
{
    const GDGVector d1 = frame.start, d2 = frame.s_vec;
    GDGCurveExtreme ex[4];
    curve.extremes(d1, d2, ex);
    const GDGVector e1 = curve.point_at(ex[0].parameter, 1), e2 = curve.point_at(ex[1].parameter, 1);
    const GDGVector e3 = curve.point_at(ex[2].parameter, 1), e4 = curve.point_at(ex[3].parameter, 1);
    const GDGVector s = GDGVectorAdd(e1, GDGVectorScale(d2, GDGVectorDot(GDGVectorSub(e3, e1), d2)));
    const GDGVector v = GDGVectorScale(d2, GDGVectorDot(GDGVectorSub(e4, s), d2));
    length = GDGVectorDot(d1, GDGVectorSub(e2, s)) + 20.0;
    GDGLine r;
    r.start = GDGVectorSub(s, GDGVectorScale(d1, 10.0));
    r.s_vec = v;
    return r;
}

void gdg_hatch_segments(GDGVectorList& list, const GDGVector& start, const GDGVector& d1,
                        GDGIntersectionList& intersections)
{
    std::vector<GDGVector> points;
    segments_into(points, start, d1, intersections);
    for (const GDGVector& p : points)
        GDGVectorListAppend(list, p);
}

GDGVectorList GDGRegionHatch(const GDGCurveArray& region, GDGLine& frame, const GDGVector& reference,
                             double spacing)
{
    GDGVectorList result;
    const double q = std::fabs(spacing);
    frame.start = GDGVectorNormalize(frame.start);
    frame.s_vec = GDGVectorNormalize(frame.s_vec);
    // A spacing at or below the tolerance (or not a number) would ask for
    // unboundedly many lines.
    if (!(q > gdg_length_tolerance) || region.count == 0 || region.items[0].count == 0)
        return result;
    const GDGVector d1 = frame.start, d2 = frame.s_vec;
    const GDGVector normal = GDGVectorCross(d1, d2);
    double lh = 0.0;
    const GDGLine box = gdg_hatch_frame(region.items[0], frame, lh);
    const double off = GDGVectorDot(GDGVectorSub(reference, box.start), d2);
    const double first = off - (std::ceil(off / q) - 1.0) * q;
    const double lines = std::trunc(GDGVectorLength(box.s_vec) / q);
    if (!(lines >= 0.0 && lines < static_cast<double>(gdg_hatch_max_lines)) || !std::isfinite(first) ||
        !(lh > 0.0))
        return result;
    const int64_t n = static_cast<int64_t>(lines);
    GDGLine hatch = GDGLineSet(GDGVectorAdd(box.start, GDGVectorScale(d2, first)), GDGVectorScale(d1, lh));
    // The curve refers to the line record, so moving the record moves the curve.
    GDGObject o = GDGObjectConstruct[GDGLINE](&hatch, nullptr);
    GDGCurve line = NULLGDGCurve;
    GDGCurveInitObject(&line, &o, true);
    GDGIntersectionList all, one;
    std::vector<GDGVector> points;
    const double reach = lh + GDGVectorLength(box.s_vec) + std::fabs(first) + q;
    std::vector<Line_extents> extents;
    extents.reserve(static_cast<std::size_t>(region.count));
    for (int32_t c = 0; c < region.count; ++c)
        extents.push_back(line_extents(region.items[c], box.start, d1, d2, reach));
    GDGObjectPairs pairs;
    for (int64_t k = 0; k <= n; ++k) {
        const double at = first + static_cast<double>(k) * q;
        hatch.start = GDGVectorAdd(box.start, GDGVectorScale(d2, at));
        for (int32_t c = 0; c < region.count; ++c) {
            Line_extents& e = extents[static_cast<std::size_t>(c)];
            if (e.usable) {
                e.pairs_at(at, pairs);
                if (!gdg_curve_plain_crossings_given_pairs(line, region.items[c], gdg_hatch_kind_filter, pairs, one))
                    gdg_curve_intersect_given_pairs(line, region.items[c], GDGObjectIntersectBounded,
                                                    GDGCurveAdder::classified, gdg_hatch_kind_filter, normal, 1,
                                                    pairs, one);
            } else {
                line.intersect_with(region.items[c], GDGObjectIntersectBounded, GDGCurveAdder::classified,
                                    gdg_hatch_kind_filter, normal, 1, one);
            }
            // An odd count (a tangency, a pass through a vertex) would pair the wrong points.
            if (one.count % 2 == 0)
                all.append_all(one);
            one.clear();
        }
        if (all.count > 1) {
            if (region.count > 1)
                all.sort_from(0);
            segments_into(points, hatch.start, d1, all);
        }
        all.clear();
    }
    GDGCurveDestruct(&line);
    // One allocation for the list instead of one a point.
    if (!points.empty() && points.size() <= static_cast<std::size_t>(INT32_MAX)) {
        GDGVectorListResize(result, static_cast<int32_t>(points.size()));
        std::copy(points.begin(), points.end(), result.items);
    }
    return result;
}
