// Carrier intersection of two lines.

#include "ops/gdg_ops.h"
#include "ops/line_crossing.h"

bool GDGIntersectLineLine(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGLine& la = *a->line();
    const GDGLine& lb = *b->line();
    // Parallel carriers either miss each other or are one line, so the start of b settles it. A
    // shared line appends no parameters and sets only the coincident flag.
    if (GDGLineParallelLine(a, b)) {
        if (!GDGLinePointOnCarrierInPlane(lb.start, a))
            return false;
        list->coincident = true;
        return true;
    }
    double ta = 0, tb = 0;
    if (!gdg_line_carriers_cross(*a, *b, ta, tb))
        return false;
    list->append(ta, tb, GDGIntersectionKind::crossing);
    return true;
}
