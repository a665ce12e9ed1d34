// Union of the regions of two closed curves.

#include "region/gdg_region_walk.h"

#include "gdglib/gdg_constants.h"

namespace {

// Gives the union of two closed curves as outer boundaries and holes. gdg_region_union classifies
// the points where they meet, answers with copies of its operands where there are none or only
// certain contacts, and leaves the rest to the loop walk. False means an empty input or a failure,
// and gdg_union_failed tells which.
void union_without_points(const GDGCurve& a, const GDGCurve& b, const GDGVector& normal, GDGCurveArray& outer)
{
    const GDGVector p = b.object_start_point(0);
    // A start point on A itself counts as inside, so coinciding curves give one copy of A, not
    // two.
    if (a.contains_point(p) || a.encloses(normal, p)) {
        outer.add_copy(a);
        return;
    }
    if (b.encloses(normal, a.object_start_point(0))) {
        outer.add_copy(b);
        return;
    }
    outer.add_copy(a);
    outer.add_copy(b);
}

} // namespace

bool gdg_region_union(const GDGCurve& a_in, const GDGCurve& b_in, const GDGVector& normal, GDGCurveArray& outer,
                      GDGCurveArray& holes, bool* failed)
{
    gdg_union_failed = false;
    if (failed)
        *failed = false;
    if (a_in.count == 0 || b_in.count == 0)
        return false;
    const GDGRegionOperand oa(a_in, normal), ob(b_in, normal);
    const GDGCurve &a = oa.get(), &b = ob.get();
    GDGRegionPoints points;
    gdg_region_points(oa, ob, normal, points);
    if (!points.simple && !points.list.coincident) {
        gdg_union_failed = true;
        if (failed)
            *failed = true;
        return false;
    }
    const GDGIntersectionList& list = points.list;
    if (list.count == 0) {
        union_without_points(a, b, normal, outer);
        return true;
    }
    if (gdg_region_only_contacts(list)) {
        const int32_t k0 = list.kinds[0];
        if (k0 == 14 || k0 == 12) {
            outer.add_copy(a);
            return true;
        }
        if (b.encloses(normal, a.sample_point(b, list))) {
            outer.add_copy(b);
            return true;
        }
        // One such contact leaves two separate outlines; with more, the curves may close a hole
        // between them, so the walk decides.
        if (list.count == 1 && k0 == 20) {
            outer.add_copy(a);
            outer.add_copy(b);
            return true;
        }
    }
    // The walk fills local arrays, so a failure half way leaves outer and holes as they were.
    GDGCurveArray o, h;
    if (!gdg_region_walk(GDGRegionOp::union_, a, b, normal, points, o, &h)) {
        GDGCurveArrayDestruct(&o);
        GDGCurveArrayDestruct(&h);
        gdg_union_failed = true;
        if (failed)
            *failed = true;
        return false;
    }
    gdg_region_hand_over(o, h, outer, holes);
    return true;
}

bool GDGCurve::region_union(const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) const
{
    return gdg_region_union(*this, b, GDGZAxis, outer, holes);
}
