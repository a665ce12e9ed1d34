#pragma once

// Where the carriers of two lines cross, as lengths along each from its
// start: GDGIntersectLineLine's one crossing of lines that are not
// parallel, for the loops that cut a corner at each pair (no list).

#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

// False where the carriers do not cross in the best conditioned plane.
inline bool gdg_line_carriers_cross(const GDGObject& a, const GDGObject& b, double& ta, double& tb)
{
    const GDGLine& la = *a.line();
    const GDGLine& lb = *b.line();
    // start_a + u s_a = start_b + v s_b, solved in the best conditioned plane.
    const GDGVector d = GDGVectorDecompose(la.s_vec, GDGVectorNegate(lb.s_vec), GDGVectorSub(lb.start, la.start));
    if (d.x == 0.0)
        return false;
    ta = d.y / d.x * a.length;
    tb = d.z / d.x * b.length;
    return true;
}
