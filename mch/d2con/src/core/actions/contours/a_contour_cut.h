#pragma once

// A contour run along picked construction elements: consecutive elements
// cut each other, and the contour is made of the pieces between the cut
// points. Each picked element carries a selector: which cut point with the
// following element ends it, whether it ends its contour, whether that
// contour is closed, and which way it runs from the cut point that starts
// it. The pieces are effect objects of the action, keyed by the elements
// they come from, so that a re-execution changes the same pieces.

#include "d2con_values/s_contour_parts.h"

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class D2con_threeboolean;
class Zor_action;
class Zor_object;
struct zor_node_rec;

// The selector codes beside the cut point numbers 1 to 4 (0: a free end).
constexpr int8_t d2con_coc_whole = 'a';
constexpr int8_t d2con_coc_cannot_start = 'b';
constexpr int8_t d2con_coc_cannot_end = 'c';
constexpr int8_t d2con_coc_zero_length = 'e';

// One picked element with its selector (none when the sequence has none).
struct D2con_coc_entry {
    Zor_object* element = nullptr;
    const D2con_threeboolean* which = nullptr;
};

// The entries of the star: per sequence the object of whichever of the
// element nodes it holds, and the selector of the which node.
std::vector<D2con_coc_entry> d2con_coc_entries(Zor_action* action, zor_node_rec* star,
                                               std::initializer_list<const zor_node_rec*> element_nodes,
                                               const zor_node_rec* which_node);

// At most four points arise from two conics.
struct D2con_cut_points {
    int32_t count = 0;
    GDGVector points[4];
};

// The points where the two elements meet, in the library's order (a
// follower always goes first, so that a selector's point number means the
// same at every run); `extend` takes both as their whole carriers. Two
// elements on one carrier give the ends of their common stretch.
bool d2con_contour_intersect_elements(Zor_object* a, Zor_object* b, D2con_cut_points& cut, bool extend);

// The pieces of every contour of the entries as one new chain (the caller
// owns it and splits it into parts, also when ok ends false). Failures are
// reported (messages 101, 26, 52, 51, 69, 123, 53) and leave ok false; so
// does a chain without a piece of non-zero length, silently.
// For the boundaries of a plane: a boundary closes where its last element
// meets its first, boundaries that stay open are dropped, elements that do
// not meet give message 124, and any failure ends with message 46.
contourpart_rec* d2con_contour_cut(Zor_action* action, const std::vector<D2con_coc_entry>& entries, zor_boolean& ok,
                                   bool plane);
