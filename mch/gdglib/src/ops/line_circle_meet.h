#pragma once
// Where a line's carrier meets a circle's, as parameters along the line
// and points: the one computation behind the line and arc pair entry and
// the offset's trim, so both find the same points.

#include "ops/gdg_ops.h"

#include <cmath>

// Calls emit(t, point, kind) for each meeting point, t its parameter on
// line object l (a touching point first, then the crossings); false when
// the carriers do not meet.
template <typename Emit>
bool gdg_line_circle_carriers_meet(const GDGObject& lo, const GDGArc& c, Emit&& emit)
{
    const GDGLine& l = *lo.line();
    const double tol = gdg_length_tolerance;
    const double r = c.radius;
    const double la = lo.length;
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
    bool touched = false;
    if (gdg_is_equal(m, r - tol) || m > r - tol) {
        emit(tf, foot, GDGIntersectionKind::touching);
        touched = true;
    }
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
        touched ? GDGIntersectionKind::crossing_beside_touch : GDGIntersectionKind::crossing;
    const GDGVector w = GDGVectorNormalize(l.s_vec);
    emit(tf + h, GDGVectorAdd(chord_centre, GDGVectorScale(w, h)), kind);
    emit(tf - h, GDGVectorSub(chord_centre, GDGVectorScale(w, h)), kind);
    return true;
}
