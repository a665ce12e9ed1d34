#pragma once

// Corners rounded by offsets where fillets between neighbouring objects do
// not fit. The corners of the region left of a closed curve that turn left,
// rounded with a radius, are what the discs of that radius inside the region
// reach (the boundary offset in by the radius and out again, with arcs at
// the corners); those turning right are what the discs outside it leave
// (out and in again). Where each fillet fits, that is the fillets' curve;
// where two would overlap, or a short object's neighbours would need it
// gone, it is what rounding with the radius leaves.

#include "gdglib/gdg_curve.h"

// The closed curve `base` moved by `shift` (positive to the right of its
// direction, about +z), its corners turning left rounded with left_radius
// and those turning right with right_radius (0: not rounded). With a shift
// the corners that it opens are arcs about the corners of the sharp offset
// short of it by their radius (of the distance: about the source's corners,
// the offset with round joins), as a fillet of the sharp offset is. The
// objects carry the positions of the objects of `base` they came from
// (through base's own origins where it has them), -1 for the arcs of the
// rounding. The null curve where nothing is left, base is open or holds
// other objects than lines and arcs, or a radius is negative or not a
// finite number.
GDGCurve gdg_round_by_offsets(const GDGCurve& base, double shift, double left_radius, double right_radius);
