// Carrier intersection of two lines.

#include "ops/gdg_ops.h"

bool GDGIntersectLineLine(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGLine& la = *a->line();
    const GDGLine& lb = *b->line();
    if (GDGLineParallelLine(a, b)) {
        if (!GDGLinePointOnCarrierInPlane(lb.start, a))
            return false;
        list->coincident = true;
        return true;
    }
    // start_a + u s_a = start_b + v s_b, solved in the best conditioned plane.
    const GDGVector d = GDGVectorDecompose(la.s_vec, GDGVectorNegate(lb.s_vec), GDGVectorSub(lb.start, la.start));
    if (d.x == 0.0)
        return false;
    list->append(d.y / d.x * a->length, d.z / d.x * b->length, GDGIntersectionKind::crossing);
    return true;
}
