#pragma once

// The walk shared by the region operations: from intersection point to
// intersection point, along A or along B as the contact kinds decide.

#include "gdglib/gdg_region.h"

enum class GDGRegionOp { difference, intersection, union_ };

// The points are contacts only: every kind has remainder 2 or 4 (mod 6) or
// repeats the first of 12, 18 or 6 met.
bool gdg_region_only_contacts(const GDGIntersectionList& list);

// Walks the loops; each closed loop goes to `outer` (or, by its orientation
// about N, to `holes` when holes is given). False on a failure.
bool gdg_region_walk(GDGRegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGVector& normal,
                     const GDGIntersectionList& list, GDGCurveArray& outer, GDGCurveArray* holes);

// True when the loop is closed and does not cross itself.
bool gdg_region_loop_sound(const GDGCurve& loop);

// An operand as the region operations take it: a loop running clockwise
// about N bounds the same region as its reverse, which is what the walk's
// kinds and the orientation of its results assume.
class GDGRegionOperand {
public:
    GDGRegionOperand(const GDGCurve& curve, const GDGVector& normal);
    GDGRegionOperand(const GDGRegionOperand&) = delete;
    GDGRegionOperand& operator=(const GDGRegionOperand&) = delete;
    ~GDGRegionOperand();
    const GDGCurve& get() const { return *curve_; }

private:
    GDGCurve reversed_;
    const GDGCurve* curve_;
};

// Moves the loops of o and h to outer and holes; o and h are left empty.
void gdg_region_hand_over(GDGCurveArray& o, GDGCurveArray& h, GDGCurveArray& outer, GDGCurveArray& holes);
