// Hatch lines of a region: parallel lines at a fixed spacing, one through a
// reference point, clipped to the inside of the boundary curves.

#include "gdglib/gdg_region.h"

#include <cmath>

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
    for (uint32_t i = 0; i + 1 < intersections.count; i += 2) {
        const double t0 = intersections.params1[i], t1 = intersections.params1[i + 1];
        if (t1 - t0 > gdg_length_tolerance) {
            GDGVectorListAppend(list, GDGVectorAdd(start, GDGVectorScale(d1, t0)));
            GDGVectorListAppend(list, GDGVectorAdd(start, GDGVectorScale(d1, t1)));
        }
    }
    intersections.clear();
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
    for (int64_t k = 0; k <= n; ++k) {
        hatch.start = GDGVectorAdd(box.start, GDGVectorScale(d2, first + static_cast<double>(k) * q));
        for (int32_t c = 0; c < region.count; ++c) {
            line.intersect_with(region.items[c], GDGObjectIntersectBounded, GDGCurveAdder::classified,
                                gdg_hatch_kind_filter, normal, 1, one);
            // An odd count (a tangency, a pass through a vertex) would pair the wrong points.
            if (one.count % 2 == 0)
                all.append_all(one);
            one.clear();
        }
        if (all.count > 1) {
            if (region.count > 1)
                all.sort_from(0);
            gdg_hatch_segments(result, hatch.start, d1, all);
        }
        all.clear();
    }
    GDGCurveDestruct(&line);
    return result;
}
