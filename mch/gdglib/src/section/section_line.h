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
    if (n.x != 0.0 || n.y != 0.0 || std::fabs(n.z) != 1.0) {
        sum.add(GDGVectorDot(GDGVectorCross(GDGVectorSub(l.start, q), l.s_vec), n) / 2.0);
        return;
    }
    // In the plane: the triangle (q, start, end) exactly, the differences
    // to q with their rounding errors and every product as two parts.
    const double h = n.z / 2;
    const auto difference = [](double a, double b, double& error) {
        const double d = a - b;
        const double bb = a - d;
        error = (a - (d + bb)) + (bb - b);
        return d;
    };
    double ex = 0.0, ey = 0.0;
    const double dx = difference(l.start.x, q.x, ex), dy = difference(l.start.y, q.y, ey);
    sum.add_product(dx, h * l.s_vec.y);
    sum.add_product(ex, h * l.s_vec.y);
    sum.add_product(-dy, h * l.s_vec.x);
    sum.add_product(-ey, h * l.s_vec.x);
}

// Moment of the triangle (q, p, p + s) about q: the line's swept area moment.
SECTION_INLINE GDGVector section_segment_moment(const GDGVector& p, const GDGVector& s, const GDGVector& q,
                                        const GDGVector& n)
{
    const GDGVector w = GDGVectorSub(p, q);
    const double twice_area = GDGVectorDot(GDGVectorCross(w, s), n);
    return GDGVectorScale(GDGVectorAdd(GDGVectorScale(w, 2.0), s), twice_area / 6.0);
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
