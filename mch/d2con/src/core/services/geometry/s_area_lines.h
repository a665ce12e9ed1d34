#pragma once

// The pieces shared by the first reads of a plane of lines: each element's
// line from its record, a chain of the plane, the walk over the plane's
// parts, the side of a chain and the count of the region's arrays.

#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"

#include <limits>
#include <typeinfo>
#include <vector>

// A chain's objects as its curve would hold them before it is oriented,
// and whether the curve runs them the other way round.
struct D2con_area_chain {
    std::size_t begin = 0;
    uint32_t count = 0;
    int depth = 0;
    bool top = false;
    bool reversed = false;
};

// The region's arrays: each top-level area that has a curve.
uint32_t d2con_area_arrays(const std::vector<D2con_area_chain>& chains);

// The chains of a part and of the areas inside it, each area's before
// theirs: `read(part, chain)` reads a part into its chain, whose depth and
// top are set; false, the walk left, where a read fails.
template <class Read>
bool d2con_area_part_chains(const planepart_rec& part, int depth, bool top, std::vector<D2con_area_chain>& chains,
                            Read& read)
{
    D2con_area_chain c;
    c.depth = depth;
    c.top = top;
    if (!read(part, c))
        return false;
    chains.push_back(c);
    for (const planepart_rec* inner = part.first_inner; inner != nullptr; inner = inner->nxt)
        if (!d2con_area_part_chains(*inner, depth + 1, false, chains, read))
            return false;
    return true;
}

// The same for every part of a plane, in the order of its curves.
template <class Read>
bool d2con_area_chains(const plane_rec& plane, std::vector<D2con_area_chain>& chains, Read read)
{
    for (const planepart_rec* part = plane.first_planepart; part != nullptr; part = part->nxt)
        if (!d2con_area_part_chains(*part, 0, true, chains, read))
            return false;
    return true;
}

// The chain's side as its curve takes it: outer boundaries run
// counter-clockwise. False where the open and the closed signed area
// differ in sign and only whether the curve closes can tell.
inline bool d2con_area_side(double open, double closed, D2con_area_chain& c)
{
    if ((open > 0.0) != (closed > 0.0))
        return false;
    c.reversed = (open > 0.0) != (c.depth % 2 == 0);
    return true;
}

// The line of an element whose object is the module's own line, read from
// its record and turned as the element runs (as its object would be); false
// for any other element and for a line of an infinite length or of none,
// whose object reads its points otherwise.
[[gnu::always_inline]] inline bool d2con_element_line(const contourelement_rec& e, const zor_node_rec* line_node,
                                                      GDGLine& out)
{
    const Zor_object* o = e.el;
    if (o == nullptr || typeid(*o) != typeid(D2con_line) || o->get_main_type() != line_node)
        return false;
    const D2con_line_rec* record = static_cast<const D2con_line*>(o)->record();
    if (record == nullptr)
        return false;
    const GDGLine& l = *record;
    const double length = l.length();
    if (!(length <= std::numeric_limits<double>::max()) || gdg_is_equal(length, 0.0))
        return false;
    if (e.sorted == contourelement_rec::first_reverse || e.sorted == contourelement_rec::further_reverse) {
        out.start = GDGVectorAdd(l.start, l.s_vec);
        out.s_vec = GDGVectorNegate(l.s_vec);
    } else {
        out = l;
    }
    return true;
}

// The area and centroid of a plane of such lines in one walk of their
// records with the sums taken as the lines are read: each chain read in
// the direction its curve runs, as the part's recorded orientation tells
// (a chain to be turned from its last element back). False, with nothing
// read, where the processor has no fused multiply-add, where a chain's side
// turns out otherwise or cannot be told apart from the rounding, where the
// plane is not that of z or where any element is no such line; the caller
// then reads the plane as before.
bool d2con_plane_lines_walked(const plane_rec& plane, const zor_node_rec* line_node, GDGRegionAreaCentroid& out,
                              uint32_t& arrays);
