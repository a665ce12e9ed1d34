// The curve entry points that deliver points and inside answers about the z axis.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"

namespace {

// Points of the curve at the first parameters. An equal point is delivered
// once, the later one replacing the earlier unless it is a near-tangent
// crossing beside a touch (kind 1 mod 6).
void deliver(const GDGCurve& c, const GDGIntersectionList& list, bool merge, int& count, GDGVector*& points)
{
    count = 0;
    // One slot per listed intersection is the upper bound. Merging can leave the tail unused, so
    // count tells how many points are valid. The array passes to the caller.
    points = static_cast<GDGVector*>(gdg_calloc(list.count, sizeof(GDGVector)));
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector p = c.point_at(list.params1[i], 1);
        // With merge off, k stays at count, so every point is appended and repeats are kept.
        int k = count;
        if (merge)
            for (k = 0; k < count && !(points[k] == p); ++k) {
            }
        if (k < count) {
            // The remainder is folded into 0 to 5 because kinds may be negative: 7 gives 1 and
            // leaves the stored point, -1 gives 5 and replaces it.
            if (((list.kinds[i] % 6) + 6) % 6 != 1)
                points[k] = p;
        } else {
            points[count++] = p;
        }
    }
}

} // namespace

bool GDGCurve::intersect_curve(const GDGCurve& b, GDGIntersectionList& list, bool classified) const
{
    return classified ? intersect_classified(b, GDGZAxis, 1, list) : intersect(b, list);
}

bool GDGCurve::intersect_object_points(const GDGObject& o, bool direct, int& count, GDGVector*& points,
                                       bool classified) const
{
    GDGIntersectionList list;
    bool ok = false;
    if (direct)
        ok = classified ? intersect_object_direct(o, GDGZAxis, 1, list) : intersect_object(o, list);
    else
        ok = classified ? intersect_object_classified(o, GDGZAxis, 1, list) : intersect_object_as_curve(o, list);
    // Coinciding curves have no separate points, so they count as failure, with count 0 and a null
    // array.
    ok = ok && !list.coincident;
    count = 0;
    points = nullptr;
    if (ok)
        deliver(*this, list, true, count, points);
    return ok;
}

bool GDGCurve::intersect_points(const GDGCurve& b, int& count, GDGVector*& points, bool classified) const
{
    GDGIntersectionList list;
    const bool ok = intersect_curve(b, list, classified) && !list.coincident;
    count = 0;
    points = nullptr;
    if (ok)
        deliver(*this, list, false, count, points);
    return ok;
}

bool GDGCurve::encloses_point(const GDGVector& p, const GDGVector& s) const
{
    // A point on the curve is not enclosed, and p equal to s would give a segment without
    // direction.
    if (p == s || contains_point(p))
        return false;
    GDGLine l = GDGLineSet(p, GDGVectorSub(s, p));
    const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
    GDGCurve segment = NULLGDGCurve;
    GDGCurveFromObjectCopy(&segment, &o);
    GDGIntersectionList list;
    bool result = false;
    if (!intersect_curve(segment, list, true)) {
        result = count > 0 && GDGObjectContainsPoint(object_start_point(0), &o);
    } else {
        // An odd number of crossings puts p and s on different sides, which means enclosure only
        // if s lies outside. One crossing of kind 24 gives true, two give false; kinds not in the
        // test leave the parity alone.
        int crossings = 0;
        for (uint32_t i = 0; i < list.count; ++i) {
            const int32_t k = list.kinds[i];
            crossings += (k == 0 || k == 4 || k == 6 || k == 10 || k == 12 || k == 16 || k == 22 || k == 24) ? 1 : 0;
        }
        result = crossings % 2 == 1;
    }
    GDGCurveDestruct(&segment);
    return result;
}
