// Carrier intersection of a circle and an ellipse: the circle as an ellipse
// of two equal radii.

#include "ops/gdg_ops.h"

bool GDGIntersectArcElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGArc& c = *a->arc();
    GDGElliptic as_ellipse =
        GDGEllipticSet(c.center, c.frame[0], c.frame[2], c.radius, c.radius, c.start_angle, c.arc_angle);
    const GDGObject first = GDGEllipticConstruct(&as_ellipse, nullptr);
    return GDGIntersectEllipticElliptic(&first, b, list);
}
