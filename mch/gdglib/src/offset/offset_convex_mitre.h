#pragma once

// The offset with crossing corners of a closed convex polygon, made in one
// pass where the offset would give it so.

#include "gdglib/gdg_curve.h"

// Where the source is a closed convex polygon, each side's offset line cut
// at its neighbours' crossings (outwards or inwards): out is what
// GDGCurveOffset2D with corner mode 3 and origins gives (the same bits),
// and true.
// False, out untouched, where any step of the offset is not sure to decide
// as the pass does; the offset then runs as usual. Where given, inwards
// tells whether out is an inward offset (its corners turning as the
// source's, away from the offset's side).
bool gdg_offset_convex_mitred(const GDGCurve& source, double distance, GDGCurve& out, bool* inwards = nullptr);
