#pragma once

// Cut contours: contours defined by picked line and circle elements, each
// cut at an intersection with its neighbour. Every picked element carries
// a four-byte choice code that is stored with it in the model:
//   byte 0  'a' (or 'A'): a chain by itself; else 1-4, the number of the
//           intersection point that joins the element to the next one of
//           its chain (the last of a closed chain: to the first);
//   byte 1  255 when the element ends its chain, else 0;
//   byte 2  255 when the chain is closed, else 0;
//   byte 3  side: for a circle, keep the part counter-clockwise from its
//           entry point; for the free end of an open chain, keep the part
//           from the junction towards the element's start.

#include "v3_contour/g2d_contour.h"

#include <array>
#include <cstdint>

struct v3_element;
struct v3_pool;

using g2d_cut_code = std::array<std::uint8_t, 4>;

// An entry of a cut contour's element list.
struct g2d_cut_entry {
    g2d_cut_entry* next = nullptr;
    v3_element* element = nullptr;
    g2d_cut_code code = {};
};

// Count -1: no point (or the same line twice, one circle twice, another
// type); 0: a value was missing, or two lines cross outside a bounded one
// (the crossing in the first slot); 1-4 points in the first slots.
struct g2d_cut_result {
    int count = -1;
    g2d_point points[4];
};

inline constexpr int G2D_ERROR_CUT_OPEN_END = 53;
inline constexpr int G2D_ERROR_CUT_NO_JUNCTION = 117;
inline constexpr int G2D_ERROR_CUT_COLLAPSED = 52;

// Mode 0 tests points on elements with 1e-5 of their extent, any other
// mode with 1e-4. Value records come through the chain services.
void g2d_cut_intersect_elements(const g2d_cut_entry* e1, const g2d_cut_entry* e2, g2d_cut_result* result,
                                v3_pool* segment_pool, int mode);

// Picking: run after each entry appended to the list (`list` its first
// entry), and at the end of the list input to end the last chain. Both
// set *ok and clear it on failure (an open chain ending in an unbounded
// line or a full circle: error 53, the cut command is given up).
void g2d_cut_add_element(v3_element* cut, g2d_cut_entry* list, v3_pool* segment_pool, std::uint8_t* ok);
void g2d_cut_close_chain(v3_element* cut, v3_pool* segment_pool, std::uint8_t* ok);
// Where the entry's element was last picked, in its world.
g2d_point g2d_cut_pick_position(const g2d_cut_entry* entry);

// The chain of a cut contour from its list and codes: one segment an
// entry. Fails (*ok cleared, *head null) with error 117 where a junction
// is missing and 52 where a segment collapses.
void g2d_cut_build_contour(v3_element* element, const g2d_cut_entry* list, g2d_segment** head, v3_pool* segment_pool,
                           std::uint8_t* ok);
