#pragma once

// A quick refusal for the circle step. From a start s with the closing index
// c the step takes the mean of the chain points s .. c - 1 as the centre and
// their mean distance from it as the radius, then walks the chain from s,
// counting the points that lie off that circle; most starts of a long chain
// are refused, and the two sums over s .. c - 1 cost as much as the chain is
// long. Prefix sums over the whole chain give, for any s and c at once, a
// centre within a known distance of the step's and an upper bound of its
// radius (the root mean square distance, which the mean distance never
// exceeds). A walk that takes every point the step could take as on the
// circle then counts no more points off it than the step's walk: where that
// walk refuses, the step refuses too. The bounds allow for every rounding of
// either computation, so a refusal here is always the step's own.
//
// The sums are taken once for the chain as it stands; points that the steps
// move afterwards are reported with moved() and summed afresh.

#include "gdglib/gdg_vector.h"

#include <vector>

class TraceCircleBound {
public:
    // Forgets the sums.
    void clear()
    {
        built_ = false;
        stale_ = -1;
    }
    bool built() const { return built_; }
    // Takes the sums of the chain's n points.
    void build(const GDGVector* points, int n);
    // The point k has moved since the sums were taken.
    void moved(int k)
    {
        if (k > stale_)
            stale_ = k;
    }
    // True when the circle step from s with the closing index c, the given
    // chain end and cover factor f and the tolerance t is sure to refuse.
    bool refuses(const GDGVector* points, int s, int c, int end, double f, double t) const;

private:
    bool built_ = false;
    int stale_ = -1; // the points up to this index may have moved
    GDGVector origin_;
    double coordinate_max_ = 0; // the largest |x| + |y| + |z| of the points
    // Prefix sums over the points before each index, relative to origin_:
    // the coordinates, the squared distances and |dx| + |dy| + |dz|.
    std::vector<double> sx_, sy_, sz_, sq_, sa_;
};
