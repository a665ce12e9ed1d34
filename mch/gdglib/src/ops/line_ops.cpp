// The line entries of the object operation arrays. A line's parameter is the
// distance from its start along s_vec; its length is |s_vec|.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

#include <algorithm>

namespace {

GDGLine& rec(GDGObject* o) { return *o->line(); }
const GDGLine& rec(const GDGObject* o) { return *o->line(); }

// The object caches its length beside the record, so an edit that may change the size of s_vec has
// to call this afterwards. Edits that only move, turn or flip the line leave the cache alone.
void update_length(GDGObject* o) { o->length = GDGVectorLength(rec(o).s_vec); }

// Projects p onto the carrier and returns the signed distance of the foot from the start, not
// limited to the line's extent. With start (0,0,0), s_vec (4,0,0) and p (3,5,0) the dot product 12
// divided by 4 gives 3. A zero s_vec gives 0 instead of a division by zero.
double foot_parameter(const GDGObject* o, const GDGVector& p)
{
    const GDGLine& l = rec(o);
    const double len = GDGVectorLength(l.s_vec);
    if (len == 0.0)
        return 0.0;
    return GDGVectorDot(GDGVectorSub(p, l.start), l.s_vec) / len;
}

} // namespace

void GDGLineTranslate(GDGObject* object, const GDGVector& v) { rec(object).start += v; }

// Measures the distance from p to its foot on the endless line, so a point far beyond either end
// still counts as on the carrier.
bool GDGLinePointOnCarrier(const GDGVector& p, const GDGObject* object)
{
    const GDGLine& l = rec(object);
    const GDGVector u = GDGVectorNormalize(l.s_vec);
    const GDGVector d = GDGVectorSub(p, l.start);
    const GDGVector foot = GDGVectorAdd(l.start, GDGVectorScale(u, GDGVectorDot(u, d)));
    return gdg_is_equal(GDGVectorLength(GDGVectorSub(p, foot)), 0.0);
}

bool GDGLinePointOnCarrierInPlane(const GDGVector& p, const GDGObject* object)
{
    return GDGLinePointOnCarrier(p, object);
}

void GDGLineDirectionParameters(const GDGObject*, const GDGVector&, GDGRealArray* out) { *out = gdg_null_real_list; }

bool GDGLineTangentsFromPoint(const GDGObject*, const GDGVector&, GDGLineArray* out)
{
    *out = gdg_null_line_array;
    return false;
}

// Appends the unclamped foot to what the list already holds, where GDGLineDirectionParameters
// replaces the list.
void GDGLineFootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    out->append(foot_parameter(object, p));
}

void GDGLineFootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    GDGLineFootParameters(object, p, out);
}

// Clamps the foot to the object: on a line of length 4 a foot at 6 gives 4 and a foot at -2 gives
// 0.
double GDGLineNearestParameterInSpace(const GDGObject* object, const GDGVector& p)
{
    const double t = foot_parameter(object, p);
    if (t >= 0 && t <= object->length)
        return t;
    return t > object->length ? object->length : 0.0;
}

double GDGLineNearestParameter(const GDGObject* object, const GDGVector& p)
{
    return GDGLineNearestParameterInSpace(object, p);
}

// Takes the whole distance from the start and only its sign from s_vec, so p must lie on the
// carrier. For start (0,0,0) and s_vec along x, the point (3,4,0) gives 5, while its foot
// parameter is 3.
double GDGLineParameterOf(const GDGObject* object, const GDGVector& p)
{
    const GDGLine& l = rec(object);
    const GDGVector d = GDGVectorSub(p, l.start);
    const double t = GDGVectorLength(d);
    return GDGVectorDot(d, l.s_vec) <= 0 ? -t : t;
}

bool GDGLineParametersEqual(const GDGObject*, double t1, double t2) { return gdg_is_equal(t1, t2); }

bool GDGLineParameterInRange(const GDGObject*, double t, double lo, double hi) { return gdg_in_range(t, lo, hi); }

// A t outside 0 to length extrapolates along the carrier. The division relies on the cached length
// matching s_vec, and a length of about zero yields the start.
GDGVector GDGLinePointAt(const GDGObject* object, double t)
{
    const GDGLine& l = rec(object);
    if (gdg_is_equal(object->length, 0.0))
        return l.start;
    return GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, t / object->length));
}

double GDGLineParameterStep(const GDGObject*, double, double s) { return s; }

// The tangent is s_vec itself, not a unit vector; callers that need one must normalize it.
GDGVector GDGLineTangentAt(const GDGObject* object, double) { return rec(object).s_vec; }

double GDGLineCurvatureAt(const GDGObject*, double) { return 0.0; }

// Moves the start to t and keeps the end in place. On a line of length 10, t = 4 moves the start
// by 4 and scales s_vec by 0.6, leaving length 6. A t beyond the length makes the factor negative,
// so the line then runs backwards to the same end.
void GDGLineSetStart(GDGObject* object, double t)
{
    GDGLine& l = rec(object);
    const double len = object->length;
    const GDGVector p = GDGLinePointAt(object, t);
    l.start = p;
    l.s_vec = GDGVectorScale(l.s_vec, len == 0.0 ? 0.0 : 1.0 - t / len);
    update_length(object);
    gdg_check_degenerate(object);
}

// Keeps the start and moves the end. A negative t turns s_vec round, while the stored length stays
// positive.
void GDGLineSetLength(GDGObject* object, double t)
{
    GDGLine& l = rec(object);
    const double len = object->length;
    l.s_vec = GDGVectorScale(l.s_vec, len == 0.0 ? 0.0 : t / len);
    object->length = std::fabs(t);
    // A zero s_vec cannot be stretched: with t = 5 the line above has stored 5, and measuring
    // again puts the length back to 0, so the object is then marked invalid.
    if (len == 0.0)
        update_length(object);
    gdg_check_degenerate(object);
}

// Both points are taken before the record changes, because GDGLinePointAt reads start, s_vec and
// length. With t1 above t2 the line changes direction: 8 and 3 give a line of length 5 running
// backwards.
void GDGLineTrim(GDGObject* object, double t1, double t2)
{
    GDGLine& l = rec(object);
    const GDGVector p1 = GDGLinePointAt(object, t1);
    const GDGVector p2 = GDGLinePointAt(object, t2);
    l.start = p1;
    l.s_vec = GDGVectorSub(p2, p1);
    update_length(object);
    gdg_check_degenerate(object);
}

// The start has to move first, while s_vec still points to the old end. The length does not
// change.
void GDGLineReverse(GDGObject* object)
{
    GDGLine& l = rec(object);
    l.start = GDGVectorAdd(l.start, l.s_vec);
    l.s_vec = GDGVectorNegate(l.s_vec);
}

GDGBox GDGLineBoundingBox(const GDGObject* object)
{
    const GDGLine& l = rec(object);
    const GDGVector e = l.end_point();
    GDGBox b;
    b.set_corners(&l.start, &e);
    return b;
}

// Leaves the cached length as it was, so the matrix must preserve lengths. GDGLineTransform is the
// entry for matrices that scale.
void GDGLineTransformRigid(GDGObject* object, const GDGMatrix& matrix)
{
    GDGLine& l = rec(object);
    l.start = GDGMatrixTransformPoint(matrix, l.start);
    l.s_vec = l.s_vec.rotated(matrix);
}

// Maps both ends and takes their difference, so a translation cancels out of s_vec and a scaling
// shows up in the new length. A matrix that collapses the line clears valid.
void GDGLineTransform(GDGObject* object, const GDGMatrix& matrix)
{
    GDGLine& l = rec(object);
    const GDGVector s = GDGMatrixTransformPoint(matrix, l.start);
    const GDGVector e = GDGMatrixTransformPoint(matrix, l.end_point());
    l.start = s;
    l.s_vec = GDGVectorSub(e, s);
    update_length(object);
    gdg_check_degenerate(object);
}

void GDGLineMirrorAtLine(GDGObject* object, const GDGObject* line)
{
    GDGLine& l = rec(object);
    l.start = gdg_mirror_point(line, l.start);
    l.s_vec = gdg_mirror_direction(line, l.s_vec);
}

// R holds only the linear part, so the start is taken relative to the foot f, turned, and shifted
// back. With an axis along z through (1,0,0) and half a turn, the start (3,0,0) becomes (2,0,0),
// then (-2,0,0), and ends at (-1,0,0).
void GDGLineRotate(GDGObject* object, const GDGObject* axis, double angle)
{
    GDGLine& l = rec(object);
    GDGVector f;
    const GDGMatrix R = gdg_axis_rotation(axis, l.start, angle, f);
    l.start = GDGVectorSub(l.start, f);
    GDGLineTransformRigid(object, R);
    l.start = GDGVectorAdd(l.start, f);
}

// The side is s_vec x normal: for a line along +x and a normal along +z a positive distance moves
// it towards -y, a negative one towards +y. The length stays the same, hence grew is false.
GDGObject GDGLineOffset(const GDGObject* object, double distance, const GDGVector& normal, bool* grew)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    const GDGVector side = GDGVectorNormalize(GDGVectorCross(rec(object).s_vec, normal));
    GDGLineTranslate(&copy, GDGVectorScale(side, distance));
    if (grew)
        *grew = false;
    return copy;
}

// The dot product of the unit direction with the normal is the sine of the angle to the plane, so
// the test does not depend on the line's length. It expects a unit normal.
bool GDGLineParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return gdg_is_equal_angle(GDGVectorDot(GDGVectorNormalize(rec(object).s_vec), plane.normal), 0.0);
}

bool GDGLineLiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return GDGLineParallelToPlane(object, plane) && GDGPlaneFrameContains(plane, rec(object).start);
}

void GDGLineMirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane)
{
    GDGLine& l = rec(object);
    const GDGVector s = GDGVectorMirrorAtPlane(l.start, plane);
    const GDGVector e = GDGVectorMirrorAtPlane(l.end_point(), plane);
    l.start = s;
    l.s_vec = GDGVectorSub(e, s);
}

// Works on the carrier, so the parameter appended may lie outside the object. A line within the
// plane sets coincident and appends no point, though the result is true.
bool GDGLineIntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list)
{
    if (GDGLineParallelToPlane(object, plane)) {
        if (!GDGLineLiesInPlane(object, plane))
            return false;
        list->coincident = true;
        return true;
    }
    const GDGLine& l = rec(object);
    // t is a fraction of s_vec, turned into a distance below. From z = 2 with s_vec (0,0,-8) to
    // the plane z = 0 it is -2 / -8 = 0.25, which is parameter 2. The parallel test above keeps
    // vanishing divisors out.
    const double t =
        GDGVectorDot(GDGVectorSub(plane.origin, l.start), plane.normal) / GDGVectorDot(l.s_vec, plane.normal);
    list->append(t * object->length, 0.0, GDGIntersectionKind::crossing);
    return true;
}

// Moves one end to p and holds the other. The old end is computed first because the record stores
// only start and s_vec. Unlike GDGLineSetStart this leaves valid alone, even when the ends fall
// together.
void gdg_line_move_end(GDGObject& o, bool at_start, const GDGVector& p)
{
    GDGLine& l = *o.line();
    const GDGVector end = GDGVectorAdd(l.start, l.s_vec);
    if (at_start) {
        l.s_vec = GDGVectorSub(end, p);
        l.start = p;
    } else {
        l.s_vec = GDGVectorSub(p, l.start);
    }
    o.length = GDGVectorLength(l.s_vec);
}
