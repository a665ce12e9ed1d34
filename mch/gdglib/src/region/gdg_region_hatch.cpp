// Hatch lines of a region: parallel lines at a fixed spacing, one through a
// reference point, clipped to the inside of the boundary curves.

#include "gdglib/gdg_region.h"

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

// The bounded intersection of a hatch line with one boundary object. Most
// boundary lines lie wholly on one side of a hatch line, well beyond the
// tolerance within which the intersector accepts a point: those are
// answered here without it, which leaves the points found unchanged.
bool hatch_pair(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    if (a->type == GDGLINE && b->type == GDGLINE) {
        const GDGLine& h = *a->line();
        const GDGLine& l = *b->line();
        const GDGVector e = GDGVectorAdd(l.start, l.s_vec);
        if (h.start.z == 0.0 && h.s_vec.z == 0.0 && l.start.z == 0.0 && l.s_vec.z == 0.0) {
            const double len = std::sqrt(h.s_vec.x * h.s_vec.x + h.s_vec.y * h.s_vec.y);
            // Distances from the hatch line's carrier, times its length.
            const double s0 = (l.start.x - h.start.x) * h.s_vec.y - (l.start.y - h.start.y) * h.s_vec.x;
            const double s1 = (e.x - h.start.x) * h.s_vec.y - (e.y - h.start.y) * h.s_vec.x;
            const double scale = std::fabs(h.start.x) + std::fabs(h.start.y) + std::fabs(l.start.x) +
                                 std::fabs(l.start.y) + std::fabs(e.x) + std::fabs(e.y) + len;
            const double margin = (16.0 * gdg_length_tolerance + 1e-9 * scale) * len;
            if (len > 0.0 && ((s0 > margin && s1 > margin) || (s0 < -margin && s1 < -margin)))
                return false;
        }
    }
    return GDGObjectIntersectBounded(a, b, list);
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
    for (int64_t k = 0; k <= n; ++k) {
        hatch.start = GDGVectorAdd(box.start, GDGVectorScale(d2, first + static_cast<double>(k) * q));
        for (int32_t c = 0; c < region.count; ++c) {
            line.intersect_with(region.items[c], hatch_pair, GDGCurveAdder::classified,
                                gdg_hatch_kind_filter, normal, 1, one);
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
