// Difference and intersection of the regions of two closed curves.

#include "region/gdg_region_walk.h"

#include "gdglib/gdg_constants.h"

// Each difference or intersection resets its own flag on entry, so the flag describes the latest
// such call on this thread.
thread_local bool gdg_difference_failed = false;
thread_local bool gdg_intersection_failed = false;
thread_local bool gdg_union_failed = false;

namespace {

void set_flag(bool& global, bool* failed, bool value)
{
    global = value;
    if (failed)
        *failed = value;
}

// Holes are stored running against the direction of the curve they come from. The reversed copy is
// passed on to the array and not destructed here.
void add_reversed(GDGCurveArray& array, const GDGCurve& curve)
{
    GDGCurve r = GDGCurveReversedCopy(&curve);
    array.add(r);
}

// Handles boundaries without a common point, where one point of each curve settles the case. With
// b inside a, the result is a with b as a hole; with the curves apart, it is a alone; with a
// inside b, nothing remains and the result is false. A start point of b lying on a also gives
// false.
bool difference_without_points(const GDGCurve& a, const GDGCurve& b, const GDGVector& normal, GDGCurveArray& outer,
                               GDGCurveArray& holes)
{
    const GDGVector p = b.object_start_point(0);
    if (a.contains_point(p))
        return false;
    if (a.encloses(normal, p)) {
        outer.add_copy(a);
        add_reversed(holes, b);
        return true;
    }
    if (!b.encloses(normal, a.object_start_point(0))) {
        outer.add_copy(a);
        return true;
    }
    return false;
}

} // namespace

// False means either that nothing remains, that an operand is empty, or that the computation
// failed; only the failure flag tells these apart. Results are added to outer and holes, which are
// not cleared first.
bool gdg_region_difference(const GDGCurve& a_in, const GDGCurve& b_in, const GDGVector& normal,
                           GDGCurveArray& outer, GDGCurveArray& holes, bool* failed)
{
    set_flag(gdg_difference_failed, failed, false);
    if (a_in.count == 0 || b_in.count == 0)
        return false;
    const GDGRegionOperand oa(a_in, normal), ob(b_in, normal);
    const GDGCurve &a = oa.get(), &b = ob.get();
    GDGRegionPoints points;
    gdg_region_points(oa, ob, normal, points);
    // A point set that is not simple counts as a failure unless the curves are coincident; those
    // go on to the cases below.
    if (!points.simple && !points.list.coincident) {
        set_flag(gdg_difference_failed, failed, true);
        return false;
    }
    const GDGIntersectionList& list = points.list;
    if (list.count == 0)
        return difference_without_points(a, b, normal, outer, holes);
    // Contacts without crossings are settled by the kind of the first one. For kinds 14 and 12 b
    // counts as lying within a, as in the intersection. A single contact of kind 14 leaves one
    // hole, but the remaining cases go on to the walk, since several contacts can split what is
    // left: a circle touching two opposite sides of a square leaves two separate pieces.
    if (gdg_region_only_contacts(list)) {
        const int32_t k0 = list.kinds[0];
        if (k0 == 14 || k0 == 12) {
            if (list.count == 1 && k0 == 14) {
                outer.add_copy(a);
                add_reversed(holes, b);
                return true;
            }
        } else {
            // For other kinds one sample point of a decides: inside b, nothing of a remains;
            // otherwise b takes nothing away.
            if (b.encloses(normal, a.sample_point(b, list)))
                return false;
            outer.add_copy(a);
            return true;
        }
    }
    // The walk fills local arrays, so a failure can drop its partial loops without touching the
    // caller's.
    GDGCurveArray o, h;
    const bool ok = gdg_region_walk(GDGRegionOp::difference, a, b, normal, points, o, &h);
    if (!ok) {
        GDGCurveArrayDestruct(&o);
        GDGCurveArrayDestruct(&h);
        set_flag(gdg_difference_failed, failed, true);
        return false;
    }
    gdg_region_hand_over(o, h, outer, holes);
    return true;
}

// A failure returns true here, unlike in the difference, so callers must look at the flag before
// relying on the result. False means an empty operand or no common region.
bool gdg_region_intersection(const GDGCurve& a_in, const GDGCurve& b_in, const GDGVector& normal, GDGCurveArray& out,
                             bool* failed)
{
    set_flag(gdg_intersection_failed, failed, false);
    if (a_in.count == 0 || b_in.count == 0)
        return false;
    const GDGRegionOperand oa(a_in, normal), ob(b_in, normal);
    const GDGCurve &a = oa.get(), &b = ob.get();
    GDGRegionPoints points;
    gdg_region_points(oa, ob, normal, points);
    if (!points.simple && !points.list.coincident) {
        set_flag(gdg_intersection_failed, failed, true);
        return true;
    }
    const GDGIntersectionList& list = points.list;
    if (list.count == 0) {
        // Starts from a as the answer, which stands when a lies inside b or when b's start lies on
        // a. It changes to b when b lies inside a, and curves that lie apart return false.
        const GDGCurve* x = &a;
        const GDGVector p = b.object_start_point(0);
        if (!a.contains_point(p)) {
            if (a.encloses(normal, p))
                x = &b;
            else if (!b.encloses(normal, a.object_start_point(0)))
                return false;
        }
        out.add_copy(*x);
        return true;
    }
    // Touching curves have a whole curve in common or nothing: b for kinds 14 and 12, a when its
    // sample point lies in b.
    if (gdg_region_only_contacts(list)) {
        const int32_t k0 = list.kinds[0];
        const GDGCurve* x = nullptr;
        if (k0 == 14 || k0 == 12)
            x = &b;
        else if (b.encloses(normal, a.sample_point(b, list)))
            x = &a;
        else
            return false;
        out.add_copy(*x);
        return true;
    }
    // The loops closed before a failure stay in the result.
    GDGCurveArray o;
    const bool ok = gdg_region_walk(GDGRegionOp::intersection, a, b, normal, points, o, nullptr);
    // The loops are passed on to out before the outcome is checked, so o is only freed afterwards
    // and not destructed as in the difference.
    for (int32_t i = 0; i < o.count; ++i)
        out.add(o.items[i]);
    o.free();
    if (!ok)
        set_flag(gdg_intersection_failed, failed, true);
    return true;
}

// The member forms fix the normal to the z axis and pass no failure pointer, so their callers
// learn of a failure from the thread's flag.
bool GDGCurve::region_difference(const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) const
{
    return gdg_region_difference(*this, b, GDGZAxis, outer, holes);
}

bool GDGCurve::region_intersection(const GDGCurve& b, GDGCurveArray& out) const
{
    return gdg_region_intersection(*this, b, GDGZAxis, out);
}
