// Carrier intersection of a line and a circle.

#include "ops/gdg_ops.h"
#include "ops/line_circle_meet.h"

bool GDGIntersectLineArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    return gdg_line_circle_carriers_meet(*a, *b->arc(), [&](double t, const GDGVector& p, GDGIntersectionKind kind) {
        list->append(t, GDGArcParameterOf(b, p), kind);
    });
}
