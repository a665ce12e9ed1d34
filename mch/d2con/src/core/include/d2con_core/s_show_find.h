#pragma once

// The end points of an element that a parameter's helpers point at: the
// point objects lying on the start and end of a line, circle or ellipse,
// looked for among the results of the element's construction, the objects
// it is built from and its family, and made on the element as points at the
// proportions 0 and 1 when wanted and missing.

#include "d2con_core/s_create.h"

#include "gdglib/gdg_vector.h"

#include <initializer_list>

class Zor_object;
struct zor_node_rec;

// The sketch input while a sketch runs: an end point wanted by the helpers
// is made through it, so that the sketch takes the new point as one of the
// objects it made (and decides what a hidden one becomes).
class D2con_sketch_context {
public:
    // Creates the action of the node with the pairs stored and the
    // alternatives resolved into the branches, executes it and answers its
    // result, or none.
    virtual Zor_object* make(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                             std::initializer_list<d2con_branch_pair> branches, bool hidden) = 0;

protected:
    ~D2con_sketch_context() = default;
};

// Both outputs none first. False when the element does not evaluate or is
// of another kind; else true when every wanted end was found or made. A
// point made for a hidden end is marked deleted; nothing is made for an
// element without a construction. With a sketch the points are made
// through it; without, as new constructions.
bool d2con_show_find_objects(Zor_object* element, Zor_object** start, Zor_object** end, bool hide_start,
                             bool hide_end, bool want_start, bool want_end, D2con_sketch_context* sketch);

// The start and end points of a line, circle or ellipse; false when it does
// not evaluate or is of another kind.
bool d2con_show_end_points(Zor_object* element, GDGVector* start, GDGVector* end, bool want_start, bool want_end,
                           D2con_sketch_context* sketch);
