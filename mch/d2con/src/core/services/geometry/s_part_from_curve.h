#pragma once

// A contour part made of the pieces of a curve computed from another part
// (its offset, or the part with rounded corners): each piece becomes a line
// or circle effect of the action, keyed by the source element it comes from
// or, for a piece the library put between two of them (a rounding arc), by
// that element and the one after it. Pieces with the same key are numbered
// from 10 in the order of the walk, so that a re-execution finds the same
// effects and changes only their geometry.

#include "d2con_values/s_contour_effect_data.h"
#include "d2con_values/s_contour_parts.h"

#include "gdglib/gdg_curve.h"

#include <vector>

class Zor_action;
class Zor_object;

// The keys already given in one run, over all parts it makes.
class D2con_piece_numbers {
public:
    // 10, then one more for each earlier piece of the same keys (one or
    // two of them).
    int16_t next(const std::vector<Zor_object*>& keys);

private:
    D2con_effect_list_ptr list_{d2con_effect_list_new()};
};

// Fills the new, empty part with an element for each piece of the curve
// (whose objects carry the positions of the source part's elements they
// come from: gdg_curve_origin), the element's companion that of its source
// element. False when a piece cannot be placed: a piece of another kind
// than a line or an arc (none is made for it), a piece whose source
// position the part does not have, or a piece between the last element of
// an open part and none ("problem in split GDGCurve" printed). The part
// keeps the elements made so far; the caller releases it.
bool d2con_part_from_curve(contourpart_rec* part, const GDGCurve& curve, Zor_action* action,
                           const contourpart_rec& source, D2con_piece_numbers& numbers);

// Every element of the part is a line or a circle: the kinds whose offset
// and rounded corners the library computes.
bool d2con_part_of_lines_and_circles(const contourpart_rec& part);
