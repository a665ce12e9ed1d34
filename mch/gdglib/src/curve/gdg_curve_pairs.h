#pragma once

// The object pairs of two curves that may meet: those whose boxes, widened
// by a margin, overlap. A sweep along x finds them without trying every pair,
// so curves of many objects cost about as many box tests as they have
// objects and overlaps.

#include "gdglib/gdg_curve.h"

#include <cstdint>
#include <utility>
#include <vector>

using GDGObjectPairs = std::vector<std::pair<uint32_t, uint32_t>>;

// Two lines that follow each other in the curve (i < j) and meet end to
// start have no point in common but their joint, unless the second runs
// back along the first: such pairs need no intersector.
bool gdg_neighbour_lines_meet_only_at_their_joint(const GDGCurve& c, uint32_t i, uint32_t j);

// (i, j) with object i of A and object j of B, ordered by i and then j;
// with `self` (A and B one curve) only i < j, and no neighbouring lines
// that meet only at their joint.
GDGObjectPairs gdg_curve_box_pairs(const GDGCurve& a, const GDGCurve& b, bool self);

// From one sweep: the pairs of A with B as above, and, where asked, each
// curve's pairs with itself (i < j, as with `self`).
struct GDGCurveBoxPairs {
    GDGObjectPairs ab, aa, bb;
};
GDGCurveBoxPairs gdg_curve_box_pairs_with_own(const GDGCurve& a, const GDGCurve& b, bool own_a, bool own_b);

// A closed polygon whose every corner turns to the same side about the
// normal and whose direction goes once round has no point in common with
// itself, which needs no search: 1 when it turns left (counter-clockwise),
// -1 when right, 0 for any other curve.
int gdg_curve_convex_polygon(const GDGCurve& c, const GDGVector& normal);

// The intersections of A and B as GDGCurve::intersect_with finds them with
// a bounded pair intersector, and with the same sweep whether each curve is
// free of points in common with itself (as GDGCurve::self_intersect finds
// none).
// A curve already known to be free of such points (`a_simple` or
// `b_simple` set on entry) is not searched again.
void gdg_curve_intersect_and_self_check(const GDGCurve& a, const GDGCurve& b, GDGObjectPairIntersectFn pair,
                                        GDGCurveAdder adder, bool (*filter)(int32_t kind), const GDGVector& normal,
                                        int first, GDGIntersectionList& list, bool& a_simple, bool& b_simple);

// The intersections of A and B as GDGCurve::intersect_with finds them, with
// only the given pairs tried (ordered as gdg_curve_box_pairs orders them): a
// caller that knows the other pairs meet nowhere leaves them out.
bool gdg_curve_intersect_given_pairs(const GDGCurve& a, const GDGCurve& b, GDGObjectPairIntersectFn pair,
                                     GDGCurveAdder adder, bool (*filter)(int32_t kind), const GDGVector& normal,
                                     int first, const GDGObjectPairs& pairs, GDGIntersectionList& list);
// The same for A of one object, with the bounded intersector and the
// classified adder, while every point found is a crossing inside both
// objects (kind 24), as a hatch line meets a boundary away from its
// corners: the classification of other points is left out. False at the
// first point of another kind (a corner, a touch, a line along the other)
// or where A is not one object; `list` is then unspecified and the caller
// asks gdg_curve_intersect_given_pairs.
bool gdg_curve_plain_crossings_given_pairs(const GDGCurve& a, const GDGCurve& b, bool (*filter)(int32_t kind),
                                           const GDGObjectPairs& pairs, GDGIntersectionList& list);
