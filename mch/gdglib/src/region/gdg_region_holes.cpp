// One boundary curve of a region with holes: every hole joined to the outer
// curve (or to a hole joined before it) by a pair of coincident bridge lines.

#include "gdglib/gdg_region.h"

#include "gdglib/gdg_constants.h"

#include <utility>
#include <vector>

// Joins an outer curve and its holes into one closed boundary. GDGCurveArrayMergeHoles moves the
// curves into the xy plane with the matrix made here, unless the normal is the z axis already;
// gdg_merge_holes_in_plane then finds each curve's rightmost point, sorts the holes and bridges
// them in that order. The result and the inputs are moved back at the end. Item 0 must be the
// outer curve, and the caller's holes may come back in another order.
GDGMatrix gdg_region_to_xy_plane(GDGCurveArray& curves, const GDGVector& normal)
{
    const GDGVector n = GDGVectorNormalize(normal);
    const GDGVector q = GDGVectorNormalize(GDGVectorOrthogonal(n));
    const GDGVector r = GDGVectorCross(n, q);
    const GDGVector p = curves.items[0].point_at(0.0, 1);
    const GDGMatrix M = GDGMatrixFrameToFrame(p, GDGVectorAdd(p, q), GDGVectorAdd(p, r), GDGVectorAdd(p, n),
                                              GDGNullVector, GDGXAxis, GDGYAxis, GDGZAxis);
    for (int32_t i = 0; i < curves.count; ++i)
        curves.items[i].transform_objects(M);
    return M;
}

namespace {

// Holes ordered by decreasing x of their rightmost points; curve 0 stays.
void sort_holes_by_x(GDGCurve* curves, int32_t n, std::vector<GDGVector>& x, std::vector<double>& t)
{
    // Holes further right are joined first, as a bridge runs to the right and must find them in
    // the curve already. Rightmost x of 3, 7, 5 becomes 7, 5, 3 in one pass. Equal values are not
    // exchanged, so the passes end.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int32_t i = 1; i + 1 < n; ++i)
            if (x[static_cast<std::size_t>(i + 1)].x > x[static_cast<std::size_t>(i)].x) {
                std::swap(curves[i], curves[i + 1]);
                std::swap(x[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i + 1)]);
                std::swap(t[static_cast<std::size_t>(i)], t[static_cast<std::size_t>(i + 1)]);
                exchanged = true;
            }
    }
}

void append_line_copy(GDGCurve& c, const GDGVector& from, const GDGVector& to)
{
    GDGLine l = GDGLineSet(from, GDGVectorSub(to, from));
    const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

GDGCurve bridge_holes(const GDGCurve* curves, int32_t n, const std::vector<GDGVector>& x,
                      const std::vector<double>& t)
{
    GDGCurve R = GDGCurveCopy(&curves[0]);
    for (int32_t c = 1; c < n; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        const GDGCurve& hole = curves[c];
        GDGLine ray = GDGLineSet(x[k], {x[0].x - x[k].x, 0.0, 0.0});
        const GDGObject ray_object = GDGObjectConstruct[GDGLINE](&ray, nullptr);
        GDGIntersectionList list;
        if (!R.intersect_object_as_curve(ray_object, list) || list.count == 0)
            continue;
        // params2 runs along the ray from the hole, so the smallest is the nearest hit; a bridge
        // to a farther one would cross the curve between.
        uint32_t best = 0;
        for (uint32_t m = 1; m < list.count; ++m)
            if (list.params2[m] < list.params2[best])
                best = m;
        const double u = list.params1[best];
        const GDGVector h = R.point_at(u, 1);
        GDGCurve F = NULLGDGCurve;
        const bool bridge = !GDGVectorEqual(h, x[k]);
        if (bridge)
            append_line_copy(F, h, x[k]);
        // The hole is cut at its bridge point and walked once round in its own direction: with L =
        // 10 and t = 4, from 4 to 10 and then from 0 to 4. With t at 0 or L one of the two has no
        // length and is left out.
        const double L = hole.length();
        if (!gdg_is_equal(t[k], L)) {
            GDGCurve part = hole.piece(t[k], L);
            GDGCurveAppendCurve(&F, &part);
            GDGCurveDestruct(&part);
        }
        if (!gdg_is_equal(t[k], 0.0)) {
            GDGCurve part = hole.piece(0.0, t[k]);
            GDGCurveAppendCurve(&F, &part);
            GDGCurveDestruct(&part);
        }
        if (bridge)
            append_line_copy(F, x[k], h);
        // F starts and ends at h, so R stays closed. u holds only for R as it is now, so each
        // hole's ray is intersected after the insertion before it.
        GDGCurveInsertCurveAt(&R, &F, u);
        GDGCurveDestruct(&F);
    }
    return R;
}

} // namespace

GDGCurve gdg_merge_holes_in_plane(GDGCurve* curves, int32_t n)
{
    if (n <= 0)
        return NULLGDGCurve;
    std::vector<GDGVector> x(static_cast<std::size_t>(n));
    std::vector<double> t(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        t[static_cast<std::size_t>(i)] = curves[i].farthest_parameter(GDGXAxis, GDGZAxis);
        x[static_cast<std::size_t>(i)] = curves[i].point_at(t[static_cast<std::size_t>(i)], 1);
    }
    sort_holes_by_x(curves, n, x, t);
    return bridge_holes(curves, n, x, t);
}

GDGCurve GDGCurveArrayMergeHoles(GDGCurveArray& curves, const GDGVector& normal)
{
    if (curves.count == 0)
        return NULLGDGCurve;
    const bool in_xy = GDGVectorSameDirection(normal, GDGZAxis);
    GDGMatrix M;
    if (!in_xy)
        M = gdg_region_to_xy_plane(curves, normal);
    GDGCurve R = gdg_merge_holes_in_plane(curves.items, curves.count);
    if (!in_xy) {
        const GDGMatrix Mi = GDGMatrixInverse(M);
        R.transform_objects(Mi);
        for (int32_t i = 0; i < curves.count; ++i)
            curves.items[i].transform_objects(Mi);
    }
    return R;
}
