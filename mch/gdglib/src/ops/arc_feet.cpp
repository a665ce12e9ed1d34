// The arc entries that relate an arc to a point or a direction: foot points,
// the nearest point, tangents from a point, tangent directions.

#include "ops/conic_ops.h"

namespace {

const GDGArc& rec(const GDGObject* o) { return *o->arc(); }

// Nearest and farthest foot on the full circle; two parameters.
void feet(const GDGObject* object, const GDGVector& p, double out[2])
{
    const GDGArc& a = rec(object);
    const double turn = GDG_2PI * a.radius;
    // Seen from the centre all points are equally far, so the middle of the arc stands for the
    // nearest foot and the point half a turn on for the farthest.
    if (p == a.center) {
        out[0] = object->length / 2.0;
        out[1] = object->length / 2.0 + GDG_PI * a.radius;
        return;
    }
    out[0] = GDGArcParameterOf(object, p);
    // The farthest foot lies half a turn on, wrapped into one turn: with radius 1, a first foot at
    // 4 gives 7.142 - 6.283 = 0.858.
    out[1] = gdg_modulo(GDG_PI * a.radius + out[0], turn);
}

// The arc taken into its own plane as a canonical circle, and the point with it.
GDGObject in_plane(const GDGObject* object, const GDGVector& p, GDGArc& canonical, GDGVector& q)
{
    const GDGArc& a = rec(object);
    const GDGVector d = GDGVectorSub(p, a.center);
    // The dot products drop the height above the plane and move the centre to the origin. Radius,
    // start and sweep are kept, so parameters found on the canonical circle hold for the original
    // arc.
    q = {GDGVectorDot(d, a.frame[0]), GDGVectorDot(d, a.frame[1]), 0.0};
    return gdg_canonical_circle(canonical, a.radius, a.start_angle, a.arc_angle);
}

// Outside the arc, the gap left by the sweep is halved between the ends. With radius 1 and length
// 2 the half gap is 2.142: t = 3 is 1 beyond the end and gives 2, t = 5 is 3 beyond and gives the
// start, 0.
double nearest_of_first_foot(const GDGObject* object, double t)
{
    const double len = object->length;
    if (t >= 0 && t <= len)
        return t;
    const double gap = (GDG_2PI * rec(object).radius - len) / 2.0;
    const double beyond = t - len;
    return (beyond >= 0 && beyond <= gap) ? len : 0.0;
}

bool within(const GDGObject* object, double t)
{
    const double e = gdg_precision_table[15];
    return -e < t && t < object->length + e;
}

} // namespace

// The two routes differ for a point straight above the centre: flattened, it falls on the centre
// and gets the mid-arc foot.
void gdg_arc_feet(const GDGObject* object, const GDGVector& p, bool in_plane_flag, double t[2])
{
    if (!in_plane_flag) {
        feet(object, p, t);
        return;
    }
    GDGArc canonical;
    GDGVector q;
    const GDGObject k = in_plane(object, p, canonical, q);
    feet(&k, q, t);
}

void GDGArcDirectionParameters(const GDGObject* object, const GDGVector& direction, GDGRealArray* out)
{
    *out = gdg_null_real_list;
    const GDGArc& a = rec(object);
    // The tangent is parallel to the direction where the radius is square to it: for normal Z and
    // direction X that is the radius along Y, and its opposite.
    const GDGVector n = GDGVectorNormalize(GDGVectorCross(a.frame[2], direction));
    const double t = GDGArcParameterOf(object, GDGVectorAdd(a.center, GDGVectorScale(n, a.radius)));
    if (within(object, t))
        out->append(t);
    const double t2 = gdg_modulo(GDG_PI * a.radius + t, GDG_2PI * a.radius);
    if (within(object, t2))
        out->append(t2);
}

bool GDGArcTangentsFromPoint(const GDGObject* object, const GDGVector& p, GDGLineArray* out)
{
    *out = gdg_null_line_array;
    const GDGArc& a = rec(object);
    const double tol = gdg_length_tolerance;
    const GDGVector d = GDGVectorSub(p, a.center);
    const double D = GDGVectorLength(d);
    const GDGVector u = GDGVectorNormalize(d);
    const GDGVector w = GDGVectorCross(a.frame[2], u);
    const double r = a.radius;
    if (r - tol > D)
        return false;
    if (D <= r + tol) {
        out->append(GDGLineSet(p, w));
        return true;
    }
    // Distance from the centre to the chord through both tangent points, and half that chord. With
    // r = 3 and D = 5, c is 1.8 and h is 2.4. The sweep is not consulted: the tangents belong to
    // the full circle.
    const double c = r * r / D;
    const double h = r * std::sqrt(1.0 - c / D);
    const GDGVector f = GDGVectorAdd(a.center, GDGVectorScale(u, c));
    for (const double side : {1.0, -1.0}) {
        const GDGVector t = GDGVectorAdd(f, GDGVectorScale(w, side * h));
        out->append(GDGLineSet(t, GDGVectorSub(p, t)));
    }
    return true;
}

// Appends both feet without clearing out and without testing them against the sweep.
void GDGArcFootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    double t[2];
    feet(object, p, t);
    out->append(t[0]);
    out->append(t[1]);
}

void GDGArcFootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    GDGArc canonical;
    GDGVector q;
    const GDGObject k = in_plane(object, p, canonical, q);
    GDGArcFootParameters(&k, q, out);
}

double GDGArcNearestParameterInSpace(const GDGObject* object, const GDGVector& p)
{
    double t[2];
    feet(object, p, t);
    return nearest_of_first_foot(object, t[0]);
}

double GDGArcNearestParameter(const GDGObject* object, const GDGVector& p)
{
    double t[2];
    gdg_arc_feet(object, p, true, t);
    return nearest_of_first_foot(object, t[0]);
}
