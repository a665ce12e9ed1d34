// Evaluation of a curve at curve parameters with the object known, and the
// queries from points and directions back to parameters.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_elliptic_length.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Eval { point, tangent, curvature };


// Only the member that belongs to the requested Eval is filled: k for curvature, v for the other
// two.
struct Value {
    GDGVector v;
    double k = 0.0;
};

Value eval_object(const GDGObject& o, double t, Eval what)
{
    Value r;
    switch (what) {
    case Eval::point:
        r.v = GDGObjectPointAt[o.type](&o, t);
        break;
    case Eval::tangent:
        r.v = GDGObjectTangentAt[o.type](&o, t);
        break;
    case Eval::curvature:
        r.k = gdg_plane_curvature(o, t);
        break;
    }
    return r;
}

// Side 1 evaluates on the object that begins at t, side 0 on the one that ends there. The caller
// supplies the index of the object holding t; it matters only away from the curve's two ends,
// which are handled first.
Value eval_at(const GDGCurve& c, double t, uint32_t index, int side, Eval what)
{
    const uint32_t n = c.count;
    const double len = c.length();
    const GDGObject* objects = c.body->objects;
    const double* bp = c.body->breakpoints;
    if (gdg_is_equal(t, len)) {
        // On a closed curve the end is also the start, so looking forward from it means the first
        // object at its own parameter 0.
        if (side == 1 && c.is_closed())
            return eval_object(objects[0], 0.0, what);
        return eval_object(objects[n - 1], objects[n - 1].length, what);
    }
    if (gdg_is_equal(t, 0.0)) {
        if (side == 0 && c.is_closed())
            return eval_object(objects[n - 1], objects[n - 1].length, what);
        return eval_object(objects[0], 0.0, what);
    }
    const double tol = gdg_length_tolerance;
    // Within the tolerance of a joint the side picks the object, whichever index came in. With
    // breakpoints 0, 5, 8 and t = 5, side 1 turns index 0 into 1 and evaluates at 0, while side 0
    // turns index 1 into 0 and evaluates at 5. Adding n - 1 steps back without taking the unsigned
    // index below zero.
    if (side == 1 && t > bp[index + 1] - tol)
        index = (index + 1) % n;
    else if (side == 0 && t < bp[index] + tol)
        index = (index + n - 1) % n;
    return eval_object(objects[index], t - bp[index], what);
}

} // namespace

// A conic's curvature is signed in its own frame; a curve's in the plane the
// library draws in, as a NURBS's is: a circle whose frame looks down the
// z axis turns the other way than its own sign says.
double gdg_plane_curvature(const GDGObject& o, double t)
{
    const double k = GDGObjectCurvatureAt[o.type](&o, t);
    const GDGVector* frame = o.type == GDGARC        ? static_cast<const GDGArc*>(o.geometry)->frame
                             : o.type == GDGELLIPTIC ? static_cast<const GDGElliptic*>(o.geometry)->frame
                                                     : nullptr;
    return frame && frame[2].z < 0.0 ? -k : k;
}

double gdg_object_arc_length(const GDGObject& object, double a, double b)
{
    switch (object.type) {
    case GDGLINE:
    case GDGARC:
        // Lines and arcs are parametrised by length, so the difference of the parameters is the
        // answer.
        return std::fabs(b - a);
    case GDGELLIPTIC: {
        if (gdg_is_equal(a, 0.0) && gdg_is_equal(b, object.length))
            return gdg_elliptic_arc_length(&object);
        // The trim works on a copy because the object belongs to the caller; the copy is
        // destructed again before returning.
        GDGObject part;
        GDGObjectCopy(&part, &object);
        GDGObjectTrim[GDGELLIPTIC](&part, a, b);
        const double l = gdg_is_equal(a, b) ? 0.0 : gdg_elliptic_arc_length(&part);
        GDGObjectDestruct(&part);
        return l;
    }
    case GDGNURBS:
        return std::fabs(static_cast<const GDGNurbs*>(object.geometry)->length_between(a, b));
    default:
        mes_printf("obj = unknown\n");
        return 0.0;
    }
}

GDGVector GDGCurve::point_at_index(double t, uint32_t index, int side) const
{
    return eval_at(*this, t, index, side, Eval::point).v;
}

GDGVector GDGCurve::tangent_at_index(double t, uint32_t index, int side) const
{
    return eval_at(*this, t, index, side, Eval::tangent).v;
}

double GDGCurve::curvature_at_index(double t, uint32_t index, int side) const
{
    return eval_at(*this, t, index, side, Eval::curvature).k;
}

GDGVector GDGCurve::tangent_at(double t, int side) const
{
    // An empty curve has no object to locate, so it answers with the null vector before the body
    // is read.
    if (count == 0)
        return GDGNullVector;
    const uint32_t i = locate(t, side);
    return tangent_at_index(t, i, side);
}

double GDGCurve::curvature_at(double t, int side) const
{
    if (count == 0)
        return 0.0;
    const uint32_t i = locate(t, side);
    return curvature_at_index(t, i, side);
}

double GDGCurve::curvature_step_at_index(double t, uint32_t index, double h) const
{
    const uint32_t n = count;
    const double len = length();
    const GDGObject* o = body->objects;
    // The step is taken in the object's own parameter, not relative to its
    // length: two pieces of one ellipse (or spline) of different lengths must
    // see the same change where they run together.
    const auto step = [h](const GDGObject& obj, double e) {
        return gdg_plane_curvature(obj, e + h) - gdg_plane_curvature(obj, e);
    };
    if (gdg_is_equal(t, len)) {
        // Beyond the end of an open curve there is nothing to step into, so the change is 0; a
        // closed curve goes on into its first object. The sign of h plays the part that side has
        // in eval_at.
        if (h > 0)
            return is_closed() ? step(o[0], 0.0) : 0.0;
        return step(o[n - 1], o[n - 1].length);
    }
    if (gdg_is_equal(t, 0.0)) {
        if (h < 0)
            return is_closed() ? step(o[n - 1], o[n - 1].length) : 0.0;
        return step(o[0], 0.0);
    }
    const double tol = gdg_length_tolerance;
    if (h > 0 && t > body->breakpoints[index + 1] - tol)
        index = (index + 1) % n;
    else if (h < 0 && t < body->breakpoints[index] + tol)
        index = (index + n - 1) % n;
    return step(o[index], t - body->breakpoints[index]);
}

double GDGCurve::curvature_step_at(double t, double h) const
{
    if (count == 0)
        return 0.0;
    const uint32_t i = locate(t, h > 0 ? 1 : 0);
    return curvature_step_at_index(t, i, h);
}

int32_t GDGCurve::join_code_at(double t) const
{
    if (count == 0)
        return GDG_JOIN_GAP;
    const uint32_t i = locate(t, 1);
    // A joint's code is stored with the object before it, so at the start of object i the entry is
    // i - 1, wrapped: with four objects, i = 0 reads joins[3]. Away from a joint the code depends
    // only on the object's type.
    if (t < body->breakpoints[i] + gdg_length_tolerance)
        return body->joins[(i + count - 1) % count];
    return body->objects[i].type == GDGNURBS ? 1 : 2;
}

int32_t GDGCurve::classify_join_at(double t)
{
    if (count == 0)
        return GDG_JOIN_GAP;
    const uint32_t i = locate(t, 1);
    if (t < body->breakpoints[i] + gdg_length_tolerance)
        return classify_join(i + count - 1);
    return body->objects[i].type == GDGNURBS ? 1 : 2;
}

// Turns a signed arc length s into a signed parameter step from t. It walks whole objects until
// the one where s runs out is reached, then asks that object for the step over the remaining
// length.
double GDGCurve::parameter_step_for_length(double t, double s) const
{
    const uint32_t n = count;
    if (n == 0)
        return 0.0;
    const int side = s > 0 ? 1 : 0;
    uint32_t index = locate(t, side);
    const double L = length();
    const double* bp = body->breakpoints;
    // Locating normalised t and moved it to the matching end on a closed
    // curve; the end of an open curve stays at L (a modulo would give 0).
    double u = t;
    (void)L;
    const GDGObject* o = body->objects;
    if (o[index].type == GDGNURBS)
        return s;
    // If no object is longer than the tolerance, the walk below could circle a closed curve almost
    // without using up s, so it is not started.
    bool any_long = false;
    for (uint32_t i = 0; i < n; ++i)
        any_long = any_long || bp[i + 1] - gdg_length_tolerance > bp[i];
    if (!any_long)
        return bp[0];
    u -= bp[index];
    // d is the arc length available from t to the end of the current object in the walking
    // direction. It stays positive for both signs of s.
    double d = side == 1 ? gdg_object_arc_length(o[index], u, o[index].length)
                         : gdg_object_arc_length(o[index], 0.0, u);
    // a collects the signed parameter distance walked so far, r the signed length still to go.
    double a = 0.0, r = s;
    const bool closed = is_closed();
    while (std::fabs(s) > std::fabs(d)) {
        // An open curve ends where its last (first) object does: the walk
        // stops there instead of wrapping onto the other end.
        if (!closed && ((side == 1 && index == n - 1) || (side == 0 && index == 0)))
            return side == 1 ? a + o[index].length - u : a - u;
        // r must be taken before d grows by the next object. For lines of length 5 and 8, starting
        // at u = 3 with s = 4, d is 2, so a becomes 2, r becomes 2 and the walk enters the second
        // line at 0; d is then 10 and the loop ends. Backwards with s = -4, d is 3, a becomes -3
        // and r becomes -1.
        if (side == 1) {
            a += o[index].length - u;
            r = s - d;
            index = (index + 1) % n;
            u = 0.0;
        } else {
            a -= u;
            r = s + d;
            index = (index + n - 1) % n;
            u = o[index].length;
        }
        d += gdg_object_arc_length(o[index], 0.0, o[index].length);
    }
    return a + GDGObjectParameterStep[o[index].type](&o[index], u, r);
}

namespace {

// A point off a line's box by more than twice the tolerance is not on the
// line: the cheap answer for most objects of a long polygon.
bool off_line_box(const GDGVector& p, const GDGObject& o)
{
    // False means only that the box cannot rule the point out, so other types go on to the full
    // test.
    if (o.type != GDGLINE)
        return false;
    const GDGLine& l = *o.line();
    const double m = 2.0 * gdg_length_tolerance;
    // The components of s_vec are signed, so both ends are ordered first: a start of 2 with a
    // component of -3 spans -1 to 2, widened by m.
    const auto off = [m](double v, double a, double d) {
        return v < std::min(a, a + d) - m || v > std::max(a, a + d) + m;
    };
    return off(p.x, l.start.x, l.s_vec.x) || off(p.y, l.start.y, l.s_vec.y) || off(p.z, l.start.z, l.s_vec.z);
}

} // namespace

bool GDGCurve::contains_point(const GDGVector& p) const
{
    for (uint32_t i = 0; i < count; ++i)
        if (!off_line_box(p, body->objects[i]) && GDGObjectContainsPoint(p, &body->objects[i]))
            return true;
    return false;
}

bool GDGCurve::parameters_of_point(const GDGVector& p, GDGRealList& list) const
{
    // The list gets one entry for each object that contains p, so a point on a joint can appear
    // twice, from the end of one object and the start of the next.
    gdg_real_array_clear(list);
    for (uint32_t i = 0; i < count; ++i) {
        const GDGObject& o = body->objects[i];
        if (!off_line_box(p, o) && GDGObjectContainsPoint(p, &o))
            list.append(body->breakpoints[i] + GDGObjectSnapParameter(&o, GDGObjectParameterOf[o.type](&o, p)));
    }
    return list.count > 0;
}

double GDGCurve::parameter_of_point(const GDGVector& p) const
{
    if (count == 0)
        return -1.0;
    double best = 0.0, dmin = 0.0, offset = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const GDGObject& o = body->objects[i];
        const double x = o.parameter_of_nearest(p);
        const double dist = gdg_point_distance(o.point_at(x), p);
        // The strict comparison keeps the earlier object when two are equally near, as at a joint.
        // The first object always sets the starting distance.
        if (i == 0 || dmin > dist) {
            best = offset + x;
            dmin = dist;
        }
        offset += o.length;
    }
    return best;
}

namespace {

// Calls f(point, parameter, index) for the end of every object followed by a
// corner or gap and for every point of a conic or NURBS whose tangent is
// parallel to one of the directions.
template <typename F>
void for_each_candidate(const GDGCurve& c, const GDGVector* dirs, int ndirs, F f)
{
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        if (c.body->joins[i] <= 0)
            f(GDGObjectPointAt[o.type](&o, o.length), c.body->breakpoints[i + 1], i);
        // A line's tangent never changes, so an extreme on it is reached at an end and needs no
        // inner candidates.
        if (o.type == GDGLINE)
            continue;
        for (int k = 0; k < ndirs; ++k) {
            GDGRealList list;
            GDGObject::tangent_parameters(o, dirs[k], list, true);
            for (int32_t m = 0; m < list.count; ++m)
                f(GDGObjectPointAt[o.type](&o, list.items[m]), c.body->breakpoints[i] + list.items[m], i);
            gdg_real_array_clear(list);
        }
    }
}

} // namespace

double GDGCurve::farthest_parameter(const GDGVector& v, const GDGVector& normal) const
{
    if (count == 0)
        return 0.0;
    double best = 0.0;
    double m = GDGVectorDot(v, object_start_point(0));
    // Where v · p is stationary in the plane, the tangent is perpendicular to v, that is parallel
    // to normal × v. For v along x and the normal along z this is the y direction, which finds the
    // leftmost and rightmost points of a circle.
    const GDGVector w = GDGVectorCross(normal, v);
    for_each_candidate(*this, &w, 1, [&](const GDGVector& p, double t, uint32_t) {
        const double x = GDGVectorDot(v, p);
        // Candidates must beat the start point strictly, so parameter 0 stands until something
        // lies farther, and the first of equal candidates wins.
        if (x > m) {
            m = x;
            best = t;
        }
    });
    return best;
}

void GDGCurve::extremes(const GDGVector& x, const GDGVector& y, GDGCurveExtreme out[4]) const
{
    // The order is lowest and highest along x, then lowest and highest along y. Each entry points
    // back to this curve, so it must not outlive it. An empty curve leaves all four at parameter
    // 0.
    for (int k = 0; k < 4; ++k)
        out[k] = GDGCurveExtreme{0.0, 0, this};
    if (count == 0)
        return;
    const GDGVector p0 = object_start_point(0);
    double minx = GDGVectorDot(x, p0), maxx = minx, miny = GDGVectorDot(y, p0), maxy = miny;
    // With x and y perpendicular, tangents parallel to y mark the extremes along x and the other
    // way round, so one pass over both directions serves all four.
    const GDGVector dirs[2] = {x, y};
    for_each_candidate(*this, dirs, 2, [&](const GDGVector& p, double t, uint32_t i) {
        const double a = GDGVectorDot(x, p), b = GDGVectorDot(y, p);
        const GDGCurveExtreme e{t, static_cast<int32_t>(i), this};
        if (a < minx) {
            out[0] = e;
            minx = a;
        } else if (a > maxx) {
            // The minimum never exceeds the maximum, so one value cannot replace both and the else
            // loses nothing.
            out[1] = e;
            maxx = a;
        }
        if (b < miny) {
            out[2] = e;
            miny = b;
        } else if (b > maxy) {
            out[3] = e;
            maxy = b;
        }
    });
}
