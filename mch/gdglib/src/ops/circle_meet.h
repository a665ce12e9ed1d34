#pragma once
// Where the carriers of two circles meet, as points: the one computation
// behind the parametric intersector and the point entry, so both find the
// same points.

#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>

// Calls emit(point, kind) for each meeting point (a touching point first,
// then the crossings). Sets `same` and emits nothing when both lie on one
// carrier; false when the carriers do not meet.
template <typename Emit>
bool gdg_circle_carriers_meet(const GDGArc& c1, const GDGArc& c2, bool& same, Emit&& emit)
{
    same = gdg_is_equal(c1.radius, c2.radius) && c1.center == c2.center;
    if (same)
        return true;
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
    bool touched = false;
    if (gdg_is_equal(D, r1 + r2) || (inside && gdg_is_equal(D, std::fabs(r1 - r2)))) {
        const double s = inside ? (r1 - r2 > 0 ? 1.0 : (r1 - r2 < 0 ? -1.0 : 0.0)) : 1.0;
        emit(GDGVectorAdd(c1.center, GDGVectorScale(cc, r1 * s / D)), GDGIntersectionKind::touching);
        touched = true;
    }
    const double m = D / 2.0 + (r1 - r2) * (r1 + r2) / (2.0 * D);
    const double h1 = r1 - std::fabs(m) > 0 ? std::sqrt(r1 * r1 - m * m) : 0.0;
    const double h2 = r2 - std::fabs(D - m) > 0 ? std::sqrt(r2 * r2 - (D - m) * (D - m)) : 0.0;
    const double h = (h1 + h2) / 2.0;
    if (h > tol) {
        const GDGIntersectionKind kind =
            touched ? GDGIntersectionKind::crossing_beside_touch : GDGIntersectionKind::crossing;
        const GDGVector w = GDGVectorAdd(c1.center, GDGVectorScale(cc, m / D));
        const GDGVector e = GDGVectorNormalize(GDGVectorCross(c2.frame[2], cc));
        for (const double side : {1.0, -1.0})
            emit(GDGVectorAdd(w, GDGVectorScale(e, side * h)), kind);
    }
    return true;
}
