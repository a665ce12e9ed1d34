// Carrier intersection of two circles.

#include "ops/circle_meet.h"

// Hands each meeting point of the two full circles to a callback that appends its parameters on
// both, without testing the arcs' ranges.
bool GDGIntersectArcArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    bool same = false;
    const bool met = gdg_circle_carriers_meet(*a->arc(), *b->arc(), same, [&](const GDGVector& p, GDGIntersectionKind kind) {
        list->append(GDGArcParameterOf(a, p), GDGArcParameterOf(b, p), kind);
    });
    if (same)
        list->coincident = true;
    return met;
}
