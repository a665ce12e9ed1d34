/*
 * Mirrors points and directions at a line, builds the rotation about a line in space, and sets up
 * a circle about the origin on which ellipse problems can be solved. Both mirrors compute twice
 * the projection onto the line minus the vector, in space a half turn about the line; for a line
 * of length zero only the negation remains.
 */
#include "ops/gdg_ops_common.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"

GDGVector gdg_mirror_point(const GDGObject* mirror, const GDGVector& p)
{
    const GDGLine& m = *mirror->line();
    const GDGVector d = GDGVectorSub(p, m.start);
    const double lm = mirror->length;
    if (gdg_is_equal(lm, 0.0))
        return GDGVectorSub(m.start, d);
    const double t = GDGVectorDot(d, m.s_vec) / lm;
    return GDGVectorSub(GDGLinePointAt(mirror, 2.0 * t), d);
}

GDGVector gdg_mirror_direction(const GDGObject* mirror, const GDGVector& v)
{
    const GDGVector& V = mirror->line()->s_vec;
    const double lm = mirror->length;
    if (gdg_is_equal(lm, 0.0))
        return GDGVectorNegate(v);
    // V is as long as the line, not a unit vector, hence the squared length.
    return GDGVectorSub(GDGVectorScale(V, 2.0 * GDGVectorDot(v, V) / (lm * lm)), v);
}

// The matrix turns about the origin only, so the caller needs f, the foot of q on the axis, as the
// fixed point.
GDGMatrix gdg_axis_rotation(const GDGObject* axis, const GDGVector& q, double angle, GDGVector& f)
{
    const GDGVector& a = axis->line()->start;
    const GDGVector& d = axis->line()->s_vec;
    const double dd = GDGVectorDot(d, d);
    f = dd == 0.0 ? a : GDGVectorAdd(a, GDGVectorScale(d, GDGVectorDot(GDGVectorSub(q, a), d) / dd));
    const GDGVector u = GDGVectorNormalize(d);
    const GDGVector qf = GDGVectorSub(q, f);
    // A point on the axis gives no radial direction; any perpendicular serves, since the rotation
    // does not depend on it.
    const GDGVector v = GDGVectorIsNull(qf) ? GDGVectorNormalize(GDGVectorOrthogonal(u)) : GDGVectorNormalize(qf);
    const GDGVector w = GDGVectorCross(u, v);
    const GDGMatrix B = GDGMatrixFromColumns(u, v, w);
    const GDGMatrix Bt = GDGMatrixFromRows(u, v, w);
    const GDGMatrix Rx = GDGMatrixRotationX(angle);
    return GDGMatrixMultiply(GDGMatrixMultiply(B, Rx), Bt);
}

// The returned object refers to the caller's record, which must outlive it.
GDGObject gdg_canonical_circle(GDGArc& record, double radius, double start_angle, double arc_angle)
{
    record = GDGArcSet(GDGNullVector, GDGXAxis, GDGZAxis, radius, start_angle, arc_angle);
    return GDGArcConstruct(&record, nullptr);
}
