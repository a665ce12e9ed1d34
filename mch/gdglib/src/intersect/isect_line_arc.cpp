// Carrier intersection of a line and a circle.

#include "ops/gdg_ops.h"

bool GDGIntersectLineArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGLine& l = *a->line();
    const GDGArc& c = *b->arc();
    const double tol = gdg_length_tolerance;
    const double r = c.radius;
    const double la = a->length;
    const GDGVector n = GDGVectorCross(c.frame[2], l.s_vec);
    // start - centre = u n + v s_vec: |u| la is the distance of the line, -v la the foot's parameter.
    const GDGVector d = GDGVectorDecompose(n, l.s_vec, GDGVectorSub(l.start, c.center));
    if (d.x == 0.0)
        return false;
    const double u = d.y / d.x, v = d.z / d.x;
    const double m = std::fabs(u) * la;
    const double tf = -v * la;
    const GDGVector foot = GDGVectorAdd(c.center, GDGVectorScale(n, u));
    if (m > r + tol)
        return false;
    if (gdg_is_equal(m, r - tol) || m > r - tol)
        list->append(tf, GDGArcParameterOf(b, foot), GDGIntersectionKind::touching);
    double h;
    GDGVector chord_centre;
    if (gdg_is_equal(m, 0.0)) {
        h = r;
        chord_centre = c.center;
    } else {
        h = r - m > 0 ? std::sqrt(r * r - m * m) : 0.0;
        chord_centre = foot;
    }
    if (gdg_is_equal(h, 0.0))
        return true;
    const GDGIntersectionKind kind =
        list->count > 0 ? GDGIntersectionKind::crossing_beside_touch : GDGIntersectionKind::crossing;
    const GDGVector w = GDGVectorNormalize(l.s_vec);
    list->append(tf + h, GDGArcParameterOf(b, GDGVectorAdd(chord_centre, GDGVectorScale(w, h))), kind);
    list->append(tf - h, GDGArcParameterOf(b, GDGVectorSub(chord_centre, GDGVectorScale(w, h))), kind);
    return true;
}
