// Carrier intersection of two circles.

#include "ops/gdg_ops.h"

#include <algorithm>

bool GDGIntersectArcArc(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    if (GDGArcSameCarrierArc(a, b)) {
        list->coincident = true;
        return true;
    }
    const GDGArc& c1 = *a->arc();
    const GDGArc& c2 = *b->arc();
    const double tol = gdg_length_tolerance;
    const double r1 = c1.radius, r2 = c2.radius;
    const GDGVector cc = GDGVectorSub(c2.center, c1.center);
    const double D = GDGVectorLength(cc);
    // Concentric circles that are not one carrier never meet.
    if (D == 0.0)
        return false;
    const bool inside = std::max(r1, r2) - tol > D;
    if (D > r1 + r2 + tol || (inside && D < std::fabs(r1 - r2) - tol))
        return false;
    if (gdg_is_equal(D, r1 + r2) || (inside && gdg_is_equal(D, std::fabs(r1 - r2)))) {
        const double s = inside ? (r1 - r2 > 0 ? 1.0 : (r1 - r2 < 0 ? -1.0 : 0.0)) : 1.0;
        const GDGVector p = GDGVectorAdd(c1.center, GDGVectorScale(cc, r1 * s / D));
        list->append(GDGArcParameterOf(a, p), GDGArcParameterOf(b, p), GDGIntersectionKind::touching);
    }
    const double m = D / 2.0 + (r1 - r2) * (r1 + r2) / (2.0 * D);
    const double h1 = r1 - std::fabs(m) > 0 ? std::sqrt(r1 * r1 - m * m) : 0.0;
    const double h2 = r2 - std::fabs(D - m) > 0 ? std::sqrt(r2 * r2 - (D - m) * (D - m)) : 0.0;
    const double h = (h1 + h2) / 2.0;
    if (h > tol) {
        const GDGIntersectionKind kind =
            list->count > 0 ? GDGIntersectionKind::crossing_beside_touch : GDGIntersectionKind::crossing;
        const GDGVector w = GDGVectorAdd(c1.center, GDGVectorScale(cc, m / D));
        const GDGVector e = GDGVectorNormalize(GDGVectorCross(c2.frame[2], cc));
        for (const double side : {1.0, -1.0}) {
            const GDGVector p = GDGVectorAdd(w, GDGVectorScale(e, side * h));
            list->append(GDGArcParameterOf(a, p), GDGArcParameterOf(b, p), kind);
        }
    }
    return true;
}
