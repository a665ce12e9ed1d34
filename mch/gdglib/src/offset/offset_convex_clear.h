#pragma once

// A shortcut of the nearness test for the commonest contour: a closed
// convex polygon offset outwards. Its raw offset lines lie on the outer side
// of their own source lines, and the rest of the polygon on the inner side,
// so no raw line comes nearer another source line than the distance plus
// how far that line keeps inside.

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_vector.h"
#include "offset/offset_chain.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// True when every raw object (owner: its source object, as the nearness
// test counts it) is sure to stay farther than the nearness test's reach
// about the distance r (and its rounding) from every source object but its
// owner and the owner's neighbours. False where that cannot be shown this
// way (the caller then tests object by object): a source that is not a
// closed polygon of lines in the plane of `normal` turning one way once
// round. Outwards (the first raw object outside its owner) every raw object
// must be a line outside its owner's carrier; inwards every raw object (lines,
// and arcs of at most half a turn) must lie within the triangle between the
// carriers, moved in by the reach, of the sides two before and two after its
// owner and the chord between the moved polygon's corners there, and the
// polygon moved in by the reach must keep every side.
bool gdg_offset_convex_clear(const OffsetChain& chain, const std::vector<int32_t>& owner, const GDGCurve& source,
                             double r, const GDGVector& normal);
// What the sides of a closed convex polygon show of its corners: the
// least sine of a turn (between the sides' unit directions, towards the
// turning side), the least and largest cosine, the largest gap between a
// side's end and the next side's start (by coordinates), and the largest
// coordinate of the sides' ends.
struct GDGConvexTurns {
    double least_sine = std::numeric_limits<double>::infinity();
    double least_cosine = std::numeric_limits<double>::infinity();
    double largest_cosine = -std::numeric_limits<double>::infinity();
    double largest_gap = 0, size = 0;
};
// For an offset of the polygon that is not made yet: whether the test
// above would find every raw line of it clear, where `accept` takes the
// polygon's turns and gives the bound of the raw lines' coordinates
// (extent) and how far they may stray from the carriers `distance`
// outwards of their owners (astray). False where the source is not a
// closed convex polygon, the distance's side is not its outer one, or
// accept refuses the turns.
bool gdg_offset_convex_outward_clear(const GDGCurve& source, double distance, const GDGVector& normal,
                                     const std::function<bool(const GDGConvexTurns&, double&, double&)>& accept);
// The turns of a closed convex polygon (as above) and the sense of its
// turning about the normal (1 counter-clockwise, -1 clockwise); false where
// the source is not one.
bool gdg_offset_convex_turns(const GDGCurve& source, const GDGVector& normal, GDGConvexTurns& turns, double& sense);
