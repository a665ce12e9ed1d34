#pragma once

// Boolean operations (difference, intersection, union) on closed curves.

#include "gdglib/gdg_curve.h"

// Regions bounded by closed curves in a plane of normal N. The operations
// append new curves to the caller's arrays; the caller owns them.
//
// A walk that cannot close a loop, or that would close one crossing itself
// or left open, is a failure: nothing of that loop is added and the failure
// flag of the operation is set. So is an operand that crosses or runs along
// itself, a spline object crossing itself among them (it winds round some
// points twice, or round some the other way, and bounds no one region):
// nothing is added, unless the two operands are one curve (A less A is
// nothing, A and A is A). The loops handed out bound every point once at
// most. The flags are per thread and cleared by each
// call, so two computations on two threads never see each other's state;
// a caller may also pass its own flag.

extern thread_local bool gdg_difference_failed;
extern thread_local bool gdg_intersection_failed;
extern thread_local bool gdg_union_failed;

// A less B: loops positive about N go to `outer`, the others to `holes`.
// False on failure and when nothing remains (A inside B).
bool gdg_region_difference(const GDGCurve& a, const GDGCurve& b, const GDGVector& normal, GDGCurveArray& outer,
                           GDGCurveArray& holes, bool* failed = nullptr);
// The region common to A and B. False when they do not overlap; on a
// failure true with the loops found before it, and the flag set.
bool gdg_region_intersection(const GDGCurve& a, const GDGCurve& b, const GDGVector& normal, GDGCurveArray& out,
                             bool* failed = nullptr);
// The union. False only on a failure (nothing is added then).
bool gdg_region_union(const GDGCurve& a, const GDGCurve& b, const GDGVector& normal, GDGCurveArray& outer,
                      GDGCurveArray& holes, bool* failed = nullptr);

// Hatch lines of a region (curve 0 the outer boundary, the others holes):
// lines along frame.start (d1), stepping along frame.s_vec (d2) by |spacing|,
// one through the reference point; two points per inside segment. Both
// directions are normalised in the caller's frame. A spacing at or below the
// length tolerance, or more lines than `max_lines`, gives the empty list.
GDGVectorList GDGRegionHatch(const GDGCurveArray& region, GDGLine& frame, const GDGVector& reference,
                             double spacing);
// The corner of the curve's box in the (d1, d2) frame, less 10 along d1, as
// start and the box's extent along d2 as vector; `length` the extent along d1 plus 20.
GDGLine gdg_hatch_frame(const GDGCurve& curve, const GDGLine& frame, double& length);
void gdg_hatch_segments(GDGVectorList& list, const GDGVector& start, const GDGVector& d1,
                        GDGIntersectionList& intersections);
// No hatch is drawn with more lines than this.
constexpr int64_t gdg_hatch_max_lines = 1000000;

// One closed curve around the outer boundary (curve 0) and every hole,
// joined by pairs of bridge lines. The holes are reordered in the array.
GDGCurve GDGCurveArrayMergeHoles(GDGCurveArray& curves, const GDGVector& normal);
GDGMatrix gdg_region_to_xy_plane(GDGCurveArray& curves, const GDGVector& normal);
GDGCurve gdg_merge_holes_in_plane(GDGCurve* curves, int32_t n);
