/*
 * Tells whether a box, widened by a reach on each side, touches at least one segment, by clipping
 * the segment's parameter range against the box's four sides.
 */
#include "d2con_display/s_segment_band.h"

#include <algorithm>

namespace {

// Clips the segment's parameter range [t0, t1] to one side p * t <= q.
bool clip_side(double p, double q, double* t0, double* t1)
{
    // Parallel to this side, the segment lies wholly within it or wholly beyond; on the side
    // counts as within.
    if (p == 0)
        return q >= 0;
    const double t = q / p;
    if (p < 0)
        *t0 = std::max(*t0, t);
    else
        *t1 = std::min(*t1, t);
    return *t0 <= *t1;
}

bool segment_meets(const D2con_index_box& b, const D2con_band_segment& s)
{
    // Cheap refusal first: most boxes lie beside the segment's own box.
    if (std::max(s.x1, s.x2) < b.lo_x || std::min(s.x1, s.x2) > b.hi_x || std::max(s.y1, s.y2) < b.lo_y ||
        std::min(s.y1, s.y2) > b.hi_y)
        return false;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    // For x from 0 to 10 and a box from 4 to 6, the first two clips leave 0.4 to 0.6.
    double t0 = 0, t1 = 1;
    return clip_side(-dx, s.x1 - b.lo_x, &t0, &t1) && clip_side(dx, b.hi_x - s.x1, &t0, &t1) &&
           clip_side(-dy, s.y1 - b.lo_y, &t0, &t1) && clip_side(dy, b.hi_y - s.y1, &t0, &t1);
}

}  // namespace

bool d2con_box_meets_band(const D2con_index_box& box, double reach_x, double reach_y,
                          const std::vector<D2con_band_segment>& segments)
{
    const D2con_index_box grown{box.lo_x - reach_x, box.lo_y - reach_y, box.hi_x + reach_x, box.hi_y + reach_y};
    return std::any_of(segments.begin(), segments.end(),
                       [&](const D2con_band_segment& s) { return segment_meets(grown, s); });
}
