#pragma once

// Rounding of contour corners: whether a corner can be rounded, the fillet
// arc tangent to two segments, and the rounding of every corner of a
// contour with one radius.

#include "v3_contour/g2d_offset.h"

#include <cstdint>

struct v3_element;
struct v3_pool;

bool g2d_corner_roundable(const g2d_segment* a, const g2d_segment* b);
// The fillet of radius r from a into b (junction 1, orientation 3 for a
// left turn, else 4), null when there is none.
g2d_segment* g2d_fillet_arc(const g2d_segment* a, const g2d_segment* b, double r, v3_pool* pool);
// Links a fillet between a and b (followed by `follower`) and trims both
// to its tangent points; nothing changes when the corner stays sharp.
void g2d_round_corner(g2d_segment* a, g2d_segment* b, g2d_segment* follower, double r, v3_pool* pool);

// Copies the source's nodes into the result's pools with every corner
// that can be rounded rounded by |r|. An empty source clears *ok.
void g2d_round_contour_value(const g2d_contour_value* source, double r, g2d_contour_value* result, std::uint8_t* ok);
// The same from the elements (the contour's and the radius's values come
// through the offset services' value calls). The radius element's stored
// value is left as it is: its magnitude is used.
void g2d_round_contour(v3_element* element, v3_element* source, v3_element* radius, g2d_contour_value* result,
                       std::uint8_t* ok);
