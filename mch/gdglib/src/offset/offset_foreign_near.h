#pragma once

// Which source objects of an offset the raw offset of some other part of
// the source comes near: only there do the cutting objects of the trim
// matter.

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_vector.h"
#include "offset/offset_chain.h"

#include <cstdint>
#include <vector>

// What the nearness test found, for the trim that may follow: for each raw
// object, the source objects other than its own and its neighbours that it
// comes within the reach of (the distance and room for rounding), as they
// were found (and those of an object of no owner not at all: `complete`
// false). Only these and its own and its neighbours can lie nearer its
// points than the distance.
struct OffsetNearby {
    bool complete = false;
    std::vector<int32_t> owner;   // of each raw object; -1: none
    std::vector<uint32_t> first;  // raw k's sources: sources[first[k] .. first[k + 1])
    std::vector<int32_t> sources;
};

// Where the distance to the source passes the offset distance, the raw
// offset crosses one of these: the offsets of the source objects to the
// other side, and the circles of the distance round the source's corners
// and free ends. They only cut; they never become part of the result. The
// raw offset of a source object and of its neighbours keeps its distance
// from it by construction: only where the raw offset of some other part of
// the source comes near an object are its cutting objects needed.
// For each source object, whether the raw offset of some part of the source
// other than the object and its neighbours comes within r of it.
// With `nearby`, every raw object within reach of a near source object is
// found, not only the first, and kept there.
std::vector<bool> gdg_chain_foreign_near(const OffsetChain& chain, const GDGCurve& source, double r,
                                         const GDGVector& normal, OffsetNearby* nearby = nullptr);
