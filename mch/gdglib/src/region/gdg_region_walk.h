#pragma once

// The walk shared by the region operations: from intersection point to
// intersection point, along A or along B as the contact kinds decide.

#include "gdglib/gdg_region.h"

#include "gdglib/gdg_intersections.h"

#include <utility>
#include <vector>

enum class GDGRegionOp { difference, intersection, union_ };

// The points are contacts only: every kind has remainder 2 or 4 (mod 6) or
// repeats the first of 12, 18 or 6 met.
bool gdg_region_only_contacts(const GDGIntersectionList& list);

class GDGRegionOperand;

// The classified points of A and B that the walk goes by, and whether
// neither curve has a point in common with itself.
struct GDGRegionPoints {
    GDGIntersectionList list;
    bool simple = false;
    // Touches beside crossings that may or may not cross (touch, crossing).
    std::vector<std::pair<uint32_t, uint32_t>> ambiguous;
    // Crossings beside each other that leave the same way (first, second
    // along A): the curves cross once there.
    std::vector<std::pair<uint32_t, uint32_t>> alike;
};
// The list read otherwise where a touch stands beside a crossing: k = 0
// drops the crossings, k = 1 the touches. False when there is no other
// reading k.
bool gdg_region_other_reading(const GDGRegionPoints& points, int k, GDGIntersectionList& out);
// The list with one point of every pair of crossings that leave alike: k = 0
// keeps the first of each pair, k = 1 the second. False when there is no
// reading k.
bool gdg_region_alike_reading(const GDGRegionPoints& points, int k, GDGIntersectionList& out);
void gdg_region_points(const GDGRegionOperand& a, const GDGRegionOperand& b, const GDGVector& normal,
                       GDGRegionPoints& points);

// Walks the loops; each closed loop goes to `outer` (or, by its orientation
// about N, to `holes` when holes is given). False on a failure: a loop that
// does not close, or that crosses or touches itself. Pieces of curves that
// have no points in common with themselves meet only at the points of the
// list, so for those a loop that leaves no point twice is sound; otherwise
// each loop is tested for crossings with itself.
bool gdg_region_walk(GDGRegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGVector& normal,
                     const GDGRegionPoints& points, GDGCurveArray& outer, GDGCurveArray* holes);

// True when the loop is closed and does not cross itself.
bool gdg_region_loop_sound(const GDGCurve& loop);
// The same for a loop whose joints are classified; sets its closed bit.
bool gdg_region_loop_sound_in_place(GDGCurve& loop);

// Whether a loop of small area has no width at all (a piece walked there and
// back along a stretch the two curves share) rather than being a sliver.
bool gdg_region_loop_is_thin(const GDGCurve& loop);
// Drops spurs a few tolerances long and closes the joints where the walk's
// pieces miss each other by a few tolerances (gdg_region_loops.cpp).
void gdg_region_close_wide_joints(GDGCurve& loop);

// An operand as the region operations take it: a loop running clockwise
// about N bounds the same region as its reverse, which is what the walk's
// kinds and the orientation of its results assume.
// A convex polygon shows its orientation by its turns and is known to be
// free of points in common with itself.
class GDGRegionOperand {
public:
    GDGRegionOperand(const GDGCurve& curve, const GDGVector& normal);
    GDGRegionOperand(const GDGRegionOperand&) = delete;
    GDGRegionOperand& operator=(const GDGRegionOperand&) = delete;
    ~GDGRegionOperand();
    const GDGCurve& get() const { return *curve_; }
    bool convex() const { return convex_; }

private:
    GDGCurve reversed_;
    const GDGCurve* curve_;
    bool convex_ = false;
};

// Moves the loops of o and h to outer and holes; o and h are left empty.
void gdg_region_hand_over(GDGCurveArray& o, GDGCurveArray& h, GDGCurveArray& outer, GDGCurveArray& holes);
