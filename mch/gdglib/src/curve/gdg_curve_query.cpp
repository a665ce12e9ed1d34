// Curve queries: the join code at a parameter of a known object, the box,
// the per-object rigid operations, the signed area's sign and end tangents.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_line_area.h"
#include "ops/gdg_object_ends.h"

int32_t GDGCurve::join_code_at_index(double t, uint32_t i) const
{
    const uint32_t n = count;
    const double tol = gdg_length_tolerance;
    if (t < body->breakpoints[i] + tol)
        return body->joins[(i + n - 1) % n];
    if (t > body->breakpoints[i + 1] - tol)
        return body->joins[i];
    return body->objects[i].type == GDGNURBS ? 1 : 2;
}

GDGBox GDGCurve::box() const
{
    GDGBox b;
    for (uint32_t i = 0; i < count; ++i) {
        const GDGObject& o = body->objects[i];
        const GDGBox ob = GDGObjectBoundingBox[o.type](&o);
        if (i == 0)
            b = ob;
        else
            b.unite(ob);
    }
    return b;
}

void GDGCurve::transform_objects(const GDGMatrix& M)
{
    for (uint32_t i = 0; i < count; ++i)
        GDGObjectTransformRigid[body->objects[i].type](&body->objects[i], M);
}

void GDGCurve::rotate_objects(const GDGObject& axis, double angle)
{
    for (uint32_t i = 0; i < count; ++i)
        GDGObjectRotate[body->objects[i].type](&body->objects[i], &axis, angle);
}

void GDGCurve::mirror_objects(const GDGObject& line)
{
    for (uint32_t i = 0; i < count; ++i)
        GDGObjectMirrorAtLine[body->objects[i].type](&body->objects[i], &line);
}

GDGVector GDGCurve::object_start_tangent(uint32_t i) const { return tangent_at(body->breakpoints[i], 1); }
GDGVector GDGCurve::object_end_tangent(uint32_t i) const { return tangent_at(body->breakpoints[i + 1], 0); }

namespace {

// Twice the signed area swept about the normal by one object, about r (the
// loop's first point, see gdg_line_area.h): exact for lines and conics
// ((p - r) x dp integrates in closed form with the centre split off), by
// sampling for a NURBS.
// Out of line, so that the walk over a polygon keeps its sum in a register.
[[gnu::noinline]] double swept_area2(const GDGObject& o, const GDGVector& r, const GDGVector& n)
{
    if (o.type == GDGLINE)
        return gdg_line_area2(n, *o.line(), r);
    const GDGVector p0 = GDGObjectPointAt[o.type](&o, 0.0);
    const GDGVector p1 = GDGObjectPointAt[o.type](&o, o.length);
    if (o.type == GDGARC || o.type == GDGELLIPTIC) {
        GDGVector c, w;
        double ab = 0.0, sweep = 0.0;
        if (o.type == GDGARC) {
            c = o.arc()->center;
            w = o.arc()->frame[2];
            ab = o.arc()->radius * o.arc()->radius;
            sweep = o.arc()->arc_angle;
        } else {
            c = o.elliptic()->center;
            w = o.elliptic()->frame[2];
            ab = o.elliptic()->maj_radius * o.elliptic()->min_radius;
            sweep = o.elliptic()->arc_angle;
        }
        return GDGVectorDot(n, GDGVectorCross(GDGVectorSub(c, r), GDGVectorSub(p1, p0))) +
               ab * GDGVectorDot(n, w) * sweep;
    }
    constexpr int steps = 256;
    double sum = 0.0;
    GDGVector prev = GDGVectorSub(p0, r);
    for (int k = 1; k <= steps; ++k) {
        const GDGVector p = GDGVectorSub(GDGObjectPointAt[o.type](&o, o.length * k / steps), r);
        sum += GDGVectorDot(n, GDGVectorCross(prev, p));
        prev = p;
    }
    return sum;
}

} // namespace

double gdg_curve_signed_area(const GDGCurve& curve, const GDGVector& normal)
{
    double open = 0.0, closed = 0.0;
    gdg_objects_signed_areas(curve.count > 0 ? curve.body->objects : nullptr, curve.count, normal, open, closed);
    return curve.is_closed() ? closed : open;
}

void gdg_objects_signed_areas(const GDGObject* objects, uint32_t n, const GDGVector& normal, double& open,
                              double& closed)
{
    open = closed = 0.0;
    if (n == 0)
        return;
    // About the first point, as the lines' sum takes it (gdg_line_area.h):
    // the chord back to it adds nothing.
    const GDGVector r = gdg_object_start(objects[0]);
    double sum = 0.0;
    // The joints inside the curve are looked at in the same walk; the
    // chords of those that do not meet exactly are added after the whole
    // sum of the objects, in joint order, from the first such joint on (the
    // ones before add nothing).
    uint32_t first_open = n;
    GDGVector end{};
    for (uint32_t i = 0; i < n;) {
        const GDGObject& o = objects[i];
        if (!gdg_plain_line(o)) {
            sum += swept_area2(o, r, normal);
            const GDGVector start = gdg_object_start(o);
            if (i > 0 && first_open == n && (end.x != start.x || end.y != start.y || end.z != start.z))
                first_open = i - 1;
            end = gdg_object_end(o);
            ++i;
            continue;
        }
        // A run of segments with the sum and the last end held locally.
        double run = sum;
        GDGVector e = end;
        uint32_t at = first_open;
        for (; i < n && gdg_plain_line(objects[i]); ++i) {
            const GDGLine& l = *objects[i].line();
            run += gdg_line_area2(normal, l, r);
            const GDGVector start = GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, 0.0));
            if (i > 0 && at == n && (e.x != start.x || e.y != start.y || e.z != start.z))
                at = i - 1;
            e = GDGVectorAdd(l.start, l.s_vec);
        }
        sum = run;
        end = e;
        first_open = at;
    }
    // Joints that meet within the tolerance count their chord: without it
    // the sum would depend on the point it is taken about, and a region's
    // corner where two points within the tolerance were taken as one keeps
    // its area.
    for (uint32_t i = first_open; i + 1 < n; ++i) {
        const GDGVector e = gdg_object_end(objects[i]);
        const GDGVector s = gdg_object_start(objects[i + 1]);
        if (e.x != s.x || e.y != s.y || e.z != s.z)
            sum += gdg_chord_area2(normal, e, s, r);
    }
    open = closed = sum / 2.0;
}

bool GDGCurve::is_positive(const GDGVector& normal) const { return gdg_curve_signed_area(*this, normal) > 0.0; }
bool GDGCurve::is_positive() const { return is_positive(GDGZAxis); }
