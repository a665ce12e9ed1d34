#pragma once

// The shared steps of the exact NURBS intersections (the classified list and
// the point lists); not part of the library's interface.

#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <vector>

// The curve M as an open Bezier-form copy moved into the other object's own
// frame (a line along the x axis from the origin, a conic about the origin
// in the x-y plane), and that object's copy there.
struct GDGNurbsIntersectFrame {
    GDGNurbs M;
    GDGObject other{};
    bool closed = false;
    bool line = false;

    GDGNurbsIntersectFrame() = default;
    GDGNurbsIntersectFrame(const GDGNurbsIntersectFrame&) = delete;
    GDGNurbsIntersectFrame& operator=(const GDGNurbsIntersectFrame&) = delete;
    ~GDGNurbsIntersectFrame();
};

void gdg_nurbs_intersect_prepare(GDGNurbsIntersectFrame& f, const GDGNurbs& curve, const GDGObject& object);
// The crossing parameters span by span from the polynomial roots; a
// parameter found twice (at a knot, at the seam) is kept once. Without
// `screen` every span near a circle or an ellipse is solved, also one whose
// control points keep it off the conic: the reference of the screen's test.
std::vector<double> gdg_nurbs_intersect_crossings(const GDGNurbs& curve, const GDGNurbsIntersectFrame& f,
                                                  bool screen = true);
// The touching points' parameters on M (searched ones and corners on the
// other object), ascending. Without `screen` the touch searches walk every
// span, also one that the span screens rule out: the screens' reference.
std::vector<double> gdg_nurbs_touching_candidates(const GDGNurbsIntersectFrame& f, bool screen = true);
