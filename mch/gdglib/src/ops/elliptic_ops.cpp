// The ellipse entries of the object operation arrays (evaluation and
// editing). The parameter is the major radius times the eccentric angle swept
// from the start angle; foot points and the nearest point are in elliptic_feet.cpp.

#include "gdglib/gdg_elliptic_length.h"
#include "ops/conic_ops.h"

namespace {

GDGElliptic& rec(GDGObject* o) { return *o->elliptic(); }
const GDGElliptic& rec(const GDGObject* o) { return *o->elliptic(); }

// A sweep of zero counts as forward, so a degenerate arc still gets a defined angle. With major
// radius 2, start angle 0 and t = pi the result is pi / 2 for a positive sweep and -pi / 2 for a
// negative one.
double phi_at(const GDGElliptic& e, double t)
{
    return e.arc_angle >= 0 ? e.start_angle + t / e.maj_radius : e.start_angle - t / e.maj_radius;
}

} // namespace

void GDGEllipticTranslate(GDGObject* object, const GDGVector& v) { rec(object).center += v; }

// Stretching the minor coordinate by a / b turns the ellipse into a circle of radius a, so a
// single radius comparison decides: with radii 4 and 2, the point (0, 2) becomes (0, 4) and
// passes. The component along frame[2] is not looked at, and the tolerance applies to the
// stretched distance, not the true one.
bool GDGEllipticPointOnCarrier(const GDGVector& p, const GDGObject* object)
{
    const GDGElliptic& e = rec(object);
    const GDGVector d = GDGVectorSub(p, e.center);
    const double x = GDGVectorDot(d, e.frame[0]);
    const double y = GDGVectorDot(d, e.frame[1]) * e.maj_radius / e.min_radius;
    return gdg_is_equal(std::sqrt(x * x + y * y), e.maj_radius);
}

bool GDGEllipticPointOnCarrierInPlane(const GDGVector& p, const GDGObject* object)
{
    return gdg_conic_point_on_carrier_in_plane<GDGElliptic>(p, object, GDGEllipticPointOnCarrier(p, object));
}

// The same stretch makes atan2 yield the eccentric angle instead of the polar one. For a point off
// the ellipse this is the parameter at its stretched direction, which in general is not the
// nearest foot.
double GDGEllipticParameterOf(const GDGObject* object, const GDGVector& p)
{
    const GDGElliptic& e = rec(object);
    const double a = e.maj_radius, b = e.min_radius;
    // A minor radius of zero would divide by zero here; the substitute factor keeps the angle
    // finite.
    const double q = b > 0 ? a / b : a;
    const GDGVector d = GDGVectorSub(p, e.center);
    const double theta = std::atan2(GDGVectorDot(d, e.frame[1]) * q, GDGVectorDot(d, e.frame[0]));
    return gdg_modulo(gdg_direction(e.arc_angle) * a * (theta - e.start_angle), GDG_2PI * a);
}

bool GDGEllipticParametersEqual(const GDGObject* object, double t1, double t2)
{
    return gdg_conic_parameters_equal<GDGElliptic>(object, t1, t2);
}

bool GDGEllipticParameterInRange(const GDGObject* object, double t, double lo, double hi)
{
    return gdg_conic_parameter_in_range<GDGElliptic>(object, t, lo, hi);
}

GDGVector GDGEllipticPointAt(const GDGObject* object, double t)
{
    const GDGElliptic& e = rec(object);
    // Has to come before phi_at, which divides by the major radius.
    if (e.maj_radius < gdg_length_tolerance)
        return e.center;
    const double phi = phi_at(e, t);
    return GDGVectorAdd(e.center, GDGVectorAdd(GDGVectorScale(e.frame[0], e.maj_radius * std::cos(phi)),
                                               GDGVectorScale(e.frame[1], e.min_radius * std::sin(phi))));
}

// Equal parameter steps cover unequal lengths on an ellipse, so the parameter at length s from t
// is looked up and the difference returned.
double GDGEllipticParameterStep(const GDGObject* object, double t, double s)
{
    return gdg_elliptic_parameter_at_length(object, t, s) - t;
}

// The derivative by the eccentric angle, turned to the direction of travel. It is not a unit
// vector: its length runs from the minor radius at the major vertices to the major radius at the
// minor ones.
GDGVector GDGEllipticTangentAt(const GDGObject* object, double t)
{
    const GDGElliptic& e = rec(object);
    const double sigma = gdg_sigma(e.arc_angle);
    const double phi = e.start_angle + sigma * t / e.maj_radius;
    const GDGVector d = GDGVectorSub(GDGVectorScale(e.frame[1], e.min_radius * std::cos(phi)),
                                     GDGVectorScale(e.frame[0], e.maj_radius * std::sin(phi)));
    return GDGVectorScale(d, sigma);
}

double GDGEllipticCurvatureAt(const GDGObject* object, double t)
{
    const GDGElliptic& e = rec(object);
    if (gdg_is_equal(e.maj_radius, 0.0))
        return 0.0;
    const double phi = phi_at(e, t);
    const double q = e.min_radius / e.maj_radius;
    const double s = std::sin(phi), c = std::cos(phi);
    // Dividing both radii by a reduces a b / (a^2 s^2 + b^2 c^2)^(3/2) to q / (a f^(3/2)). With
    // radii 2 and 1, phi = 0 gives f = 0.25 and curvature 2, which is a / b^2; phi = pi / 2 gives
    // f = 1 and 0.25, which is b / a^2. The sign follows the sweep.
    const double f = s * s + q * q * c * c;
    return gdg_sigma(e.arc_angle) * q / (e.maj_radius * f * std::sqrt(f));
}

void GDGEllipticSetStart(GDGObject* object, double t) { gdg_conic_set_start<GDGElliptic>(object, t); }
void GDGEllipticSetLength(GDGObject* object, double t) { gdg_conic_set_length<GDGElliptic>(object, t); }
void GDGEllipticTrim(GDGObject* object, double t1, double t2) { gdg_conic_trim<GDGElliptic>(object, t1, t2); }
void GDGEllipticReverse(GDGObject* object) { gdg_conic_reverse<GDGElliptic>(object); }

GDGBox GDGEllipticBoundingBox(const GDGObject* object)
{
    const GDGElliptic& e = rec(object);
    const double a = e.maj_radius, b = e.min_radius;
    // Along x the curve is a cos(phi) frame[0].x + b sin(phi) frame[1].x, whose derivative
    // vanishes at this angle and half a turn further on; ey is the same for y.
    const double ex = std::atan2(e.frame[1].x * b, e.frame[0].x * a);
    const double ey = std::atan2(e.frame[1].y * b, e.frame[0].y * a);
    return gdg_conic_bounding_box(object, a, e.start_angle, e.arc_angle, ex, ey);
}

void GDGEllipticTransformRigid(GDGObject* object, const GDGMatrix& matrix)
{
    gdg_conic_transform_rigid<GDGElliptic>(object, matrix);
}

void GDGEllipticTransform(GDGObject* object, const GDGMatrix& matrix)
{
    GDGElliptic& e = rec(object);
    const double det = GDGMatrixDeterminant3(matrix);
    // The cube root of the determinant is the scale of a uniform scaling: factor 3 gives 27 and
    // back 3. Both radii take this one factor, so their ratio never changes here.
    const double k = std::pow(std::fabs(det), 1.0 / 3.0);
    e.center = GDGMatrixTransformPoint(matrix, e.center);
    e.maj_radius *= k;
    e.min_radius *= k;
    for (GDGVector& axis : e.frame)
        axis = GDGVectorNormalize(axis.rotated(matrix));
    // A mirroring matrix leaves the axes left-handed. Reversing frame[0] and rebuilding frame[2]
    // restores the handedness, and since cos(pi - phi) = -cos(phi) while the sine stays, the new
    // angles trace the same points in the same order: start pi / 6 with sweep pi / 2 becomes 5 pi
    // / 6 with -pi / 2.
    if (det < 0) {
        e.frame[0] = GDGVectorNegate(e.frame[0]);
        e.frame[2] = GDGVectorCross(e.frame[0], e.frame[1]);
        e.start_angle = GDG_PI - e.start_angle;
        e.arc_angle = -e.arc_angle;
        e.update_orientation();
    }
    // The length is in parameter units, so it must follow the scaled radius. The two mirror
    // functions below change neither the radius nor the size of the sweep and leave it alone.
    object->length = e.maj_radius * std::fabs(e.arc_angle);
    gdg_check_degenerate(object);
}

void GDGEllipticMirrorAtLine(GDGObject* object, const GDGObject* line)
{
    GDGElliptic& e = rec(object);
    e.center = gdg_mirror_point(line, e.center);
    e.frame[0] = gdg_mirror_direction(line, e.frame[0]);
    // frame[2] is kept, so for a line in the ellipse's plane this axis comes out opposite to the
    // mirrored old one; the negated start angle and sweep make up for it.
    e.frame[1] = GDGVectorNormalize(GDGVectorCross(e.frame[2], e.frame[0]));
    e.start_angle = gdg_normalize_angle(GDG_2PI - e.start_angle);
    e.arc_angle = -e.arc_angle;
    e.update_orientation();
}

void GDGEllipticRotate(GDGObject* object, const GDGObject* axis, double angle)
{
    gdg_conic_rotate<GDGElliptic>(object, axis, angle);
}

bool GDGEllipticParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return gdg_conic_parallel_to_plane<GDGElliptic>(object, plane);
}

bool GDGEllipticLiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return gdg_conic_lies_in_plane<GDGElliptic>(object, plane);
}

// Directions are mirrored as points one axis away from the center, and subtracting the mirrored
// center removes the plane's own offset. All four points must be taken before the center is
// overwritten.
void GDGEllipticMirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane)
{
    GDGElliptic& e = rec(object);
    const GDGVector c = GDGVectorMirrorAtPlane(e.center, plane);
    const GDGVector ix = GDGVectorMirrorAtPlane(GDGVectorAdd(e.center, e.frame[0]), plane);
    const GDGVector iy = GDGVectorMirrorAtPlane(GDGVectorAdd(e.center, e.frame[1]), plane);
    const GDGVector iz = GDGVectorMirrorAtPlane(GDGVectorAdd(e.center, e.frame[2]), plane);
    e.center = c;
    e.frame[0] = GDGVectorSub(ix, c);
    // A reflection flips the handedness; negating this axis restores it, and the angles change
    // sign to match, so a start at pi / 2 becomes 3 pi / 2.
    e.frame[1] = GDGVectorNegate(GDGVectorSub(iy, c));
    e.frame[2] = GDGVectorSub(iz, c);
    e.start_angle = gdg_normalize_angle(GDG_2PI - e.start_angle);
    e.arc_angle = -e.arc_angle;
    e.update_orientation();
}

bool GDGEllipticIntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list)
{
    return gdg_conic_intersect_plane<GDGElliptic>(object, plane, list);
}
