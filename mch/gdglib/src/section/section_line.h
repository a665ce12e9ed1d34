#pragma once

// The area integrals of one line, inline: a polygon's sums are these for
// every edge, and a call for each would cost as much as the products.

#include "section/section_sum.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_vector.h"

#include <cmath>

// The line's swept area about q against the normal n, added to the sum.
SECTION_INLINE void section_line_area_into(const GDGLine& l, const GDGVector& q, const GDGVector& n, SectionSum& sum)
{
    if (!gdg_normal_in_plane(n)) {
        sum.add(GDGVectorDot(GDGVectorCross(GDGVectorSub(l.start, q), l.s_vec), n) / 2.0);
        return;
    }
    gdg_line_area_in_plane(l.start, l.s_vec, q, n.z / 2, sum);
}

// The k-th line of the loop as a curve of it holds it.
SECTION_INLINE GDGLine section_loop_line(const GDGLineLoop& loop, uint32_t k)
{
    if (!loop.reversed)
        return loop.lines[k];
    const GDGLine& l = loop.lines[loop.count - 1 - k];
    GDGLine turned;
    turned.start = GDGVectorAdd(l.start, l.s_vec);
    turned.s_vec = GDGVectorNegate(l.s_vec);
    return turned;
}
