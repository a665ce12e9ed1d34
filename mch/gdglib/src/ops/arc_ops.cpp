// The arc entries of the object operation arrays (evaluation and editing).
// Foot points and tangents from a point are in arc_feet.cpp.

#include "ops/conic_ops.h"

namespace {

GDGArc& rec(GDGObject* o) { return *o->arc(); }
const GDGArc& rec(const GDGObject* o) { return *o->arc(); }

// The cosine and sine of phi. At an arc's start its angle is often exactly
// zero (a fillet's, or any arc made from its start): cos(+-0) is 1 and
// sin(+-0) is +-0, the same bits without the call.
void cos_sin(double phi, double& c, double& s)
{
    if (phi == 0.0) {
        c = 1.0;
        s = phi;
        return;
    }
    c = std::cos(phi);
    s = std::sin(phi);
}

// The point and the tangent of the carrier at the angle whose cosine and
// sine are c and s (sigma: the sense of the sweep).
GDGVector point_at_angle(const GDGArc& a, double c, double s)
{
    const double r = a.radius;
    return GDGVectorAdd(a.center, GDGVectorAdd(GDGVectorScale(a.frame[0], r * c), GDGVectorScale(a.frame[1], r * s)));
}

GDGVector tangent_at_angle(const GDGArc& a, double sigma, double c, double s)
{
    const GDGVector d = GDGVectorSub(GDGVectorScale(a.frame[1], c), GDGVectorScale(a.frame[0], s));
    return GDGVectorScale(d, sigma * a.radius);
}

} // namespace

// Moving the centre is enough: frame, angles and length do not depend on position.
void GDGArcTranslate(GDGObject* object, const GDGVector& v) { rec(object).center += v; }

bool GDGArcPointOnCarrier(const GDGVector& p, const GDGObject* object)
{
    const GDGArc& a = rec(object);
    // This measures distance in space alone, so a point off the plane can pass; the InPlane entry
    // adds the plane test.
    return gdg_is_equal(GDGVectorLength(GDGVectorSub(p, a.center)), a.radius);
}

bool GDGArcPointOnCarrierInPlane(const GDGVector& p, const GDGObject* object)
{
    return gdg_conic_point_on_carrier_in_plane<GDGArc>(p, object, GDGArcPointOnCarrier(p, object));
}

// The inverse of GDGArcPointAt: the angle from the start, signed by the sweep, times the radius,
// wrapped into one turn. For a clockwise arc of radius 2 starting at 0, a point at 90 degrees
// gives -pi, which wraps to 3 pi. A point beyond the sweep still gets a parameter, so callers must
// test the range.
double GDGArcParameterOf(const GDGObject* object, const GDGVector& p)
{
    const GDGArc& a = rec(object);
    const GDGVector d = GDGVectorSub(p, a.center);
    const double theta = std::atan2(GDGVectorDot(d, a.frame[1]), GDGVectorDot(d, a.frame[0]));
    return gdg_modulo(gdg_direction(a.arc_angle) * a.radius * (theta - a.start_angle), GDG_2PI * a.radius);
}

bool GDGArcParametersEqual(const GDGObject* object, double t1, double t2)
{
    return gdg_conic_parameters_equal<GDGArc>(object, t1, t2);
}

bool GDGArcParameterInRange(const GDGObject* object, double t, double lo, double hi)
{
    return gdg_conic_parameter_in_range<GDGArc>(object, t, lo, hi);
}

GDGVector GDGArcPointAt(const GDGObject* object, double t)
{
    const GDGArc& a = rec(object);
    const double r = a.radius;
    // A vanishing radius would make t / r useless, and the whole arc is then its centre.
    if (r < gdg_length_tolerance)
        return a.center;
    const double phi = a.arc_angle >= 0 ? a.start_angle + t / r : a.start_angle - t / r;
    double c, s;
    cos_sin(phi, c, s);
    return point_at_angle(a, c, s);
}

// The parameter is arc length, so a step of length s is s wherever it starts.
double GDGArcParameterStep(const GDGObject*, double, double s) { return s; }

// The tangent points along the sweep and has the radius as its length, so it is not a unit vector.
// With no radius, t itself serves as the angle, which avoids the division.
GDGVector GDGArcTangentAt(const GDGObject* object, double t)
{
    const GDGArc& a = rec(object);
    const double sigma = gdg_sigma(a.arc_angle);
    const double phi = a.start_angle + sigma * (a.radius <= 0 ? t : t / a.radius);
    double c, s;
    cos_sin(phi, c, s);
    return tangent_at_angle(a, sigma, c, s);
}

void GDGArcPointAndTangentAt(const GDGObject* object, double t, GDGVector& point, GDGVector& tangent)
{
    const GDGArc& a = rec(object);
    // With a radius and a sweep both functions take the same angle (sigma
    // t / r is +-(t / r) exactly): its cosine and sine are taken once.
    if (a.radius > 0 && a.radius >= gdg_length_tolerance && a.arc_angle != 0) {
        const double r = a.radius;
        const double phi = a.arc_angle >= 0 ? a.start_angle + t / r : a.start_angle - t / r;
        double c, s;
        cos_sin(phi, c, s);
        point = point_at_angle(a, c, s);
        tangent = tangent_at_angle(a, gdg_sigma(a.arc_angle), c, s);
        return;
    }
    point = GDGArcPointAt(object, t);
    tangent = GDGArcTangentAt(object, t);
}

// Signed by the sense of the sweep, and 0 rather than a division by zero when the radius vanishes.
double GDGArcCurvatureAt(const GDGObject* object, double)
{
    const GDGArc& a = rec(object);
    if (gdg_is_equal(a.radius, 0.0))
        return 0.0;
    return gdg_sigma(a.arc_angle) / a.radius;
}

void GDGArcSetStart(GDGObject* object, double t) { gdg_conic_set_start<GDGArc>(object, t); }
void GDGArcSetLength(GDGObject* object, double t) { gdg_conic_set_length<GDGArc>(object, t); }
void GDGArcTrim(GDGObject* object, double t1, double t2) { gdg_conic_trim<GDGArc>(object, t1, t2); }
void GDGArcReverse(GDGObject* object) { gdg_conic_reverse<GDGArc>(object); }

GDGBox GDGArcBoundingBox(const GDGObject* object)
{
    const GDGArc& a = rec(object);
    // x varies as frame[0].x cos + frame[1].x sin, which is extreme at this angle and half a turn
    // on. With the frame along X and Y, ex is 0 and ey is 90 degrees.
    const double ex = std::atan2(a.frame[1].x, a.frame[0].x);
    const double ey = std::atan2(a.frame[1].y, a.frame[0].y);
    return gdg_conic_bounding_box(object, a.radius, a.start_angle, a.arc_angle, ex, ey);
}

void GDGArcTransformRigid(GDGObject* object, const GDGMatrix& matrix)
{
    gdg_conic_transform_rigid<GDGArc>(object, matrix);
}

void GDGArcTransform(GDGObject* object, const GDGMatrix& matrix)
{
    GDGArc& a = rec(object);
    const double det = GDGMatrixDeterminant3(matrix);
    // The cube root of the volume factor is the length factor: doubling all axes gives det 8 and k
    // 2. One radius can hold only a uniform scale, so the result is exact just for such matrices.
    // fabs keeps the base of pow from being negative.
    const double k = std::pow(std::fabs(det), 1.0 / 3.0);
    a.center = GDGMatrixTransformPoint(matrix, a.center);
    a.radius *= k;
    for (GDGVector& axis : a.frame)
        axis = GDGVectorNormalize(axis.rotated(matrix));
    // A mirroring matrix leaves the frame left-handed. Flipping the first axis and rebuilding the
    // normal restores it; the same points then lie at pi minus their old angle, so a start of 30
    // degrees becomes 150 and the sweep changes sign.
    if (det < 0) {
        a.frame[0] = GDGVectorNegate(a.frame[0]);
        a.frame[2] = GDGVectorCross(a.frame[0], a.frame[1]);
        a.start_angle = GDG_PI - a.start_angle;
        a.arc_angle = -a.arc_angle;
        a.update_orientation();
    }
    // The radius may have been scaled, so the length must be derived again before the degenerate
    // check.
    object->length = a.radius * std::fabs(a.arc_angle);
    gdg_check_degenerate(object);
}

void GDGArcMirrorAtLine(GDGObject* object, const GDGObject* line)
{
    GDGArc& a = rec(object);
    a.center = gdg_mirror_point(line, a.center);
    a.frame[0] = GDGVectorNormalize(gdg_mirror_direction(line, a.frame[0]));
    // The normal is kept and the second axis rebuilt from it and the mirrored first axis, which
    // must therefore be set first. Angles change sign in this frame: a start of 90 degrees becomes
    // 270. The length stays.
    a.frame[1] = GDGVectorNormalize(GDGVectorCross(a.frame[2], a.frame[0]));
    a.start_angle = gdg_normalize_angle(GDG_2PI - a.start_angle);
    a.arc_angle = -a.arc_angle;
    a.update_orientation();
}

void GDGArcRotate(GDGObject* object, const GDGObject* axis, double angle)
{
    gdg_conic_rotate<GDGArc>(object, axis, angle);
}

// A positive distance enlarges a counterclockwise arc and shrinks a clockwise one: radius 5 and
// distance 2 give 7 or 3. The angles stay, so the ends move along their radii. The source is
// untouched.
GDGObject GDGArcOffset(const GDGObject* object, double distance, const GDGVector&, bool* grew)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    GDGArc& a = rec(&copy);
    const double old_radius = a.radius;
    a.radius = old_radius + gdg_sigma(a.arc_angle) * distance;
    if (grew)
        *grew = a.radius > old_radius;
    // An arc shrunk past its centre is still returned, but marked invalid, so callers must look at
    // valid. Its radius may be negative, hence the fabs in the length.
    if (a.radius < gdg_length_tolerance)
        copy.valid = false;
    copy.length = std::fabs(a.radius * a.arc_angle);
    return copy;
}

bool GDGArcParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return gdg_conic_parallel_to_plane<GDGArc>(object, plane);
}

bool GDGArcLiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return gdg_conic_lies_in_plane<GDGArc>(object, plane);
}

void GDGArcMirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane)
{
    GDGArc& a = rec(object);
    const GDGVector c = GDGVectorMirrorAtPlane(a.center, plane);
    // Axes are directions, so each is mirrored as a point beside the centre and the mirrored
    // centre is taken off again. All three need the old centre, which is why it is replaced only
    // afterwards.
    const GDGVector ix = GDGVectorMirrorAtPlane(GDGVectorAdd(a.center, a.frame[0]), plane);
    const GDGVector iy = GDGVectorMirrorAtPlane(GDGVectorAdd(a.center, a.frame[1]), plane);
    const GDGVector iz = GDGVectorMirrorAtPlane(GDGVectorAdd(a.center, a.frame[2]), plane);
    a.center = c;
    // Mirroring reverses the handedness and swapping the first two axes reverses it back. The swap
    // turns an angle into 90 degrees minus itself: a start of 30 becomes 60.
    a.frame[0] = GDGVectorSub(iy, c);
    a.frame[1] = GDGVectorSub(ix, c);
    a.frame[2] = GDGVectorSub(iz, c);
    a.start_angle = gdg_normalize_angle(GDG_PI_2 - a.start_angle);
    a.arc_angle = -a.arc_angle;
    a.update_orientation();
}

bool GDGArcIntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list)
{
    return gdg_conic_intersect_plane<GDGArc>(object, plane, list);
}
