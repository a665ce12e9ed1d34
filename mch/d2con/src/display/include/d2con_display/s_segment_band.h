#pragma once

// Whether a box lies in the band a pen of some width covers along a few
// segments: what an erased line or arc went over, among the many boxes
// inside its bounding box.

#include "d2con_display/s_spatial_index.h"

#include <vector>

struct D2con_band_segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// True when some segment meets the box grown by reach_x and reach_y on
// each side (edges count).
bool d2con_box_meets_band(const D2con_index_box& box, double reach_x, double reach_y,
                          const std::vector<D2con_band_segment>& segments);
