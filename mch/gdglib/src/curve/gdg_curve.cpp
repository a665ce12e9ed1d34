// The storage and building of curves, their evaluation at a curve parameter
// and the accessors of the entry-point layer.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "ops/gdg_borrow.h"
#include "ops/gdg_object_ends.h"
#include "ops/gdg_ops_common.h"
#include "ops/gdg_ops.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// No object is cut into more sampling segments than this.
constexpr double max_segments = 100000.0;

GDGVector point_of(const GDGObject& o, double t) { return o.point_at(t); }

void construct_curve(GDGCurve* curve, GDGObject* object) { GDGCurveInitObject(curve, object, true); }

} // namespace

const GDGCurveConstructFn GDGCurveConstruct[3] = {construct_curve, construct_curve, construct_curve};

void GDGCurveResize(GDGCurve* curve, uint32_t n)
{
    const uint32_t old = curve->count;
    if (!curve->body)
        curve->body = static_cast<GDGCurveBody*>(gdg_calloc(1, sizeof(GDGCurveBody)));
    GDGCurveBody& b = *curve->body;
    b.objects = static_cast<GDGObject*>(gdg_realloc(b.objects, n, sizeof(GDGObject)));
    b.breakpoints = static_cast<double*>(gdg_realloc(b.breakpoints, n + 1, sizeof(double)));
    b.joins = static_cast<int32_t*>(gdg_realloc(b.joins, n, sizeof(int32_t)));
    // Slots beyond the old count start empty rather than with stale bytes.
    for (uint32_t i = old; i < n; ++i) {
        b.objects[i] = GDGObject{};
        b.joins[i] = GDG_JOIN_GAP;
        b.breakpoints[i + 1] = b.breakpoints[old];
    }
    if (old == 0)
        b.breakpoints[0] = 0.0;
    curve->count = n;
}

void GDGCurveAllocate(GDGCurve* curve, uint32_t n)
{
    *curve = NULLGDGCurve;
    // The body is small and cleared; the arrays are written whole by the
    // caller, so clearing them first would write every byte twice.
    curve->body = static_cast<GDGCurveBody*>(gdg_calloc(1, sizeof(GDGCurveBody)));
    GDGCurveBody& b = *curve->body;
    b.objects = static_cast<GDGObject*>(gdg_alloc_uncleared(n, sizeof(GDGObject)));
    b.breakpoints = static_cast<double*>(gdg_alloc_uncleared(n + 1, sizeof(double)));
    b.joins = static_cast<int32_t*>(gdg_alloc_uncleared(n, sizeof(int32_t)));
    b.breakpoints[0] = 0.0;
    curve->count = n;
}

void GDGCurveInitObject(GDGCurve* curve, GDGObject* object, bool take_over)
{
    *curve = NULLGDGCurve;
    if (!gdg_is_valid_type(object->type)) {
        mes_print("ERROR: GDGCurveConstruct - no one-object curve of this type\n");
        return;
    }
    GDGCurveResize(curve, 1);
    GDGCurveBody& b = *curve->body;
    if (take_over) {
        b.objects[0] = *object;
        *object = GDGObject{};
    } else {
        GDGObjectCopy(&b.objects[0], object);
    }
    const GDGObject& o = b.objects[0];
    b.breakpoints[0] = 0.0;
    b.breakpoints[1] = o.length;
    b.flags = GDG_CURVE_PIECE;
    b.joins[0] = GDG_JOIN_GAP;
    double radius = 0.0;
    if (o.type == GDGARC)
        radius = o.arc()->radius;
    else if (o.type == GDGELLIPTIC)
        radius = o.elliptic()->maj_radius;
    if (o.type == GDGNURBS) {
        // A spline closes when its end meets its start; its parameter is no
        // arc length, so the full-turn test of the conics does not apply.
        curve->classify_join(0);
        curve->update_closed();
        return;
    }
    if (o.type != GDGLINE && gdg_is_equal(o.length, GDG_2PI * radius)) {
        b.flags |= GDG_CURVE_CLOSED;
        b.joins[0] = GDG_JOIN_SMOOTH;
    }
}

void GDGCurveFromObjectCopy(GDGCurve* curve, const GDGObject* object)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    GDGCurveInitObject(curve, &copy, true);
    // A copy the curve refused is released here.
    GDGObjectDestruct(&copy);
}

void GDGCurveAppendObject(GDGCurve* curve, GDGObject* object)
{
    const uint32_t n = curve->count;
    if (n == 0) {
        GDGCurveInitObject(curve, object, true);
        return;
    }
    GDGCurveResize(curve, n + 1);
    GDGCurveBody& b = *curve->body;
    b.objects[n] = *object;
    b.breakpoints[n + 1] = b.breakpoints[n] + object->length;
    curve->classify_join(n);
    curve->classify_join(n - 1);
    curve->update_closed();
    *object = GDGObject{};
}

void GDGCurveAppendObjects(GDGCurve* curve, GDGObject* objects, uint32_t m)
{
    // Until the curve has its first object each one goes as a single append,
    // which refuses what cannot start a curve.
    uint32_t i = 0;
    for (; i < m && curve->count == 0; ++i)
        GDGCurveAppendObject(curve, &objects[i]);
    if (i == m)
        return;
    // One resize and one closed test for the rest, in place of one of each
    // an object, which made a long chain quadratic.
    const uint32_t n = curve->count;
    GDGCurveResize(curve, n + (m - i));
    GDGCurveBody& b = *curve->body;
    for (uint32_t k = n; i < m; ++i, ++k) {
        b.objects[k] = objects[i];
        b.breakpoints[k + 1] = b.breakpoints[k] + objects[i].length;
        objects[i] = GDGObject{};
    }
    for (uint32_t k = n - 1; k < curve->count; ++k)
        curve->classify_join(k);
    curve->update_closed();
}

void GDGCurveAppendObjectCopy(GDGCurve* curve, const GDGObject* object)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    GDGCurveAppendObject(curve, &copy);
    // A copy the curve refused is released here.
    GDGObjectDestruct(&copy);
}

namespace {

void release(GDGCurve* curve, bool objects)
{
    if (curve->body) {
        GDGCurveBody& b = *curve->body;
        // The records alone: the objects go with their array.
        if (objects)
            for (uint32_t i = curve->count; i-- > 0;) {
                GDGObject& o = b.objects[i];
                if (!o.borrowed && o.geometry && gdg_is_valid_type(o.type))
                    GDGObjectFreeGeometry[o.type](&o);
            }
        gdg_free(b.objects);
        gdg_free(b.breakpoints);
        gdg_free(b.joins);
        gdg_free(curve->body);
    }
    gdg_free(curve->extra);
    *curve = NULLGDGCurve;
}

} // namespace

void GDGCurveDestruct(GDGCurve* curve) { release(curve, true); }
void GDGCurveFree(GDGCurve* curve) { release(curve, false); }

double GDGCurve::length() const { return body ? body->breakpoints[count] : 0.0; }
double GDGCurve::object_length(uint32_t i) const { return body->breakpoints[i + 1] - body->breakpoints[i]; }
double GDGCurve::object_start_parameter(uint32_t i) const { return body->breakpoints[i]; }
double GDGCurve::object_end_parameter(uint32_t i) const { return body->breakpoints[i + 1]; }

void GDGCurve::object_parameters(uint32_t i, double& start, double& end) const
{
    start = body->breakpoints[i];
    end = body->breakpoints[i + 1];
}

GDGObject GDGCurve::object(uint32_t i) const
{
    GDGObject copy;
    GDGObjectCopy(&copy, &body->objects[i]);
    return copy;
}

GDGVector GDGCurve::object_start_point(uint32_t i) const { return point_of(body->objects[i], 0.0); }

GDGVector GDGCurve::object_end_point(uint32_t i) const
{
    return point_of(body->objects[i], body->objects[i].length);
}

bool GDGCurve::is_closed() const { return body && (body->flags & GDG_CURVE_CLOSED); }
bool GDGCurve::has_flag_bit_1() const { return body && (body->flags & GDG_CURVE_PIECE); }

namespace {

// gdg_plane_curvature, a line's and an arc's read without the table: a
// rounded offset classifies a line and an arc at every corner.
double join_curvature(const GDGObject& o, double t)
{
    if (o.type == GDGLINE)
        return 0.0;
    if (o.type != GDGARC)
        return gdg_plane_curvature(o, t);
    const GDGArc& a = *o.arc();
    const double k = gdg_is_equal(a.radius, 0.0) ? 0.0 : gdg_sigma(a.arc_angle) / a.radius;
    return a.frame[2].z < 0.0 ? -k : k;
}

// The ends of two segments as their join reads them.
inline bool lines_meet(const GDGLine& lp, const GDGLine& lq)
{
    return GDGVectorEqual(GDGVectorAdd(lp.start, lp.s_vec), GDGVectorAdd(lq.start, GDGVectorScale(lq.s_vec, 0.0)));
}

// The end of op and the start of oq as a join reads them; an arc's end and
// its tangent there come from one angle, taken once (te and ts are set for
// arcs only).
inline void join_ends(const GDGObject& op, const GDGObject& oq, GDGVector& e, GDGVector& s, GDGVector& te,
                      GDGVector& ts)
{
    if (op.type == GDGARC)
        GDGArcPointAndTangentAt(&op, op.length, e, te);
    else
        e = gdg_plain_line(op) ? gdg_object_end(op) : point_of(op, op.length);
    if (oq.type == GDGARC)
        GDGArcPointAndTangentAt(&oq, 0.0, s, ts);
    else
        s = gdg_plain_line(oq) ? gdg_object_start(oq) : point_of(oq, 0.0);
}

} // namespace

bool gdg_objects_meet(const GDGObject& a, const GDGObject& b)
{
    if (gdg_plain_line(a) && gdg_plain_line(b))
        return lines_meet(*a.line(), *b.line());
    GDGVector e, s, te, ts;
    join_ends(a, b, e, s, te, ts);
    return GDGVectorEqual(e, s);
}

int32_t GDGCurve::classify_join(uint32_t i)
{
    const uint32_t n = count;
    if (n == 0)
        return GDG_JOIN_GAP;
    // Most calls name a join inside the curve: no division for those.
    const uint32_t p = i < n ? i : i % n;
    const uint32_t q = p + 1 < n ? p + 1 : 0;
    const GDGObject& op = body->objects[p];
    const GDGObject& oq = body->objects[q];
    if (gdg_plain_line(op) && gdg_plain_line(oq)) {
        // Two segments: their ends and directions straight from the records,
        // the same values the general path reads; a line has no curvature,
        // so a tangent join of two lines is smooth.
        const GDGLine& lp = *op.line();
        const GDGLine& lq = *oq.line();
        int32_t code = GDG_JOIN_GAP;
        if (lines_meet(lp, lq))
            code = GDGVectorSameDirection(lp.s_vec, lq.s_vec) ? GDG_JOIN_SMOOTH : GDG_JOIN_CORNER;
        body->joins[p] = code;
        return code;
    }
    int32_t code = GDG_JOIN_GAP;
    GDGVector e, s, te, ts;
    join_ends(op, oq, e, s, te, ts);
    if (GDGVectorEqual(e, s)) {
        code = GDG_JOIN_CORNER;
        if (op.type != GDGARC)
            te = gdg_object_end_tangent(op);
        if (oq.type != GDGARC)
            ts = gdg_object_start_tangent(oq);
        if (GDGVectorSameDirection(te, ts)) {
            code = GDG_JOIN_TANGENT;
            const double k1 = join_curvature(op, op.length);
            const double k2 = join_curvature(oq, 0.0);
            if (gdg_is_equal_prec(k1, k2, gdg_length_precision))
                code = GDG_JOIN_SMOOTH;
        }
    }
    body->joins[p] = code;
    return code;
}

bool GDGCurve::update_closed()
{
    if (!body)
        return false;
    bool closed = true;
    for (uint32_t k = 0; k < count; ++k)
        if (body->joins[k] < 0)
            closed = false;
    if (closed)
        body->flags |= GDG_CURVE_CLOSED;
    else
        body->flags &= static_cast<uint8_t>(~GDG_CURVE_CLOSED);
    return closed;
}

GDGIntList GDGCurve::join_codes() const
{
    GDGIntList list;
    if (count == 0)
        return list;
    list.items = static_cast<int32_t*>(gdg_calloc(count, sizeof(int32_t)));
    list.count = static_cast<int32_t>(count);
    std::copy(body->joins, body->joins + count, list.items);
    return list;
}

bool GDGCurve::joins_closed() const
{
    for (uint32_t k = 0; k < count; ++k)
        if (static_cast<uint32_t>(body->joins[k]) >= 4294967294u)
            return false;
    return true;
}

double GDGCurve::normalize_parameter(double t) const
{
    const double len = length();
    const double r = gdg_modulo(t, len);
    if (gdg_is_equal(r, 0.0) && !gdg_is_equal(t, 0.0))
        return len;
    return r;
}

uint32_t GDGCurve::locate(double& t, int side) const
{
    const int64_t n = count;
    t = normalize_parameter(t);
    if (n == 0)
        return 0;
    const double g = side == 1 ? -gdg_length_tolerance : gdg_length_tolerance;
    int64_t i = 1, limit = n;
    if (is_closed()) {
        if (side == 0)
            i = 0;
        else
            limit = n + 1;
    }
    while (i < limit && t > body->breakpoints[i] + g)
        ++i;
    --i;
    if (i == -1)
        t = length();
    if (i == n)
        t = 0.0;
    return static_cast<uint32_t>((n + i) % n);
}

GDGVector GDGCurve::point_at(double t, int side) const
{
    if (count == 0)
        return GDGNullVector;
    const uint32_t n = count;
    uint32_t index = locate(t, side);
    const double len = length();
    const GDGObject* objects = body->objects;
    if (gdg_is_equal(t, len)) {
        if (side == 1 && is_closed())
            return point_of(objects[0], 0.0);
        return point_of(objects[n - 1], objects[n - 1].length);
    }
    if (gdg_is_equal(t, 0.0)) {
        if (side == 0 && is_closed())
            return point_of(objects[n - 1], objects[n - 1].length);
        return point_of(objects[0], 0.0);
    }
    const double tol = gdg_length_tolerance;
    if (side == 1 && t > body->breakpoints[index + 1] - tol)
        index = (index + 1) % n;
    else if (side == 0 && t < body->breakpoints[index] + tol)
        index = (index + n - 1) % n;
    return point_of(objects[index], t - body->breakpoints[index]);
}

GDGVectorList GDGCurve::points_at(const double* parameters, int n) const
{
    GDGVectorList list;
    GDGVectorListResize(list, n);
    for (int k = 0; k < n; ++k)
        list.items[k] = point_at(parameters[k], 1);
    return list;
}

namespace {

// The number of sampling segments of one object: one for a line, else by the
// angle over which the circle (of the larger radius) leaves its tangent by one
// unit of length. The cosine is clamped and the count capped, so no NaN or
// out-of-range value is ever converted to an integer.
int segments_of(const GDGObject& o, double factor)
{
    double r = 0.0, sweep = 0.0;
    if (o.type == GDGARC) {
        r = o.arc()->radius;
        sweep = o.arc()->arc_angle;
    } else if (o.type == GDGELLIPTIC) {
        r = std::max(o.elliptic()->maj_radius, o.elliptic()->min_radius);
        sweep = o.elliptic()->arc_angle;
    } else {
        return 1;
    }
    if (gdg_is_equal(r, 0.0))
        return 1;
    const double per_segment = std::acos(std::clamp((r - 1.0) / r, -1.0, 1.0));
    double segments = per_segment > 0 ? std::trunc(std::fabs(sweep) / per_segment * factor) : max_segments;
    if (!(segments <= max_segments))
        segments = max_segments;
    if (!(segments >= 1.0))
        segments = 1.0;
    return static_cast<int>(segments);
}

} // namespace

GDGRealList GDGCurve::sample(double factor) const
{
    GDGRealList list;
    if (count == 0)
        return list;
    std::vector<int> segments(count);
    int64_t total = 1;
    for (uint32_t i = 0; i < count; ++i) {
        segments[i] = segments_of(body->objects[i], factor);
        total += segments[i];
    }
    list.resize(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int32_t at = 0;
    for (uint32_t i = 0; i < count && at < list.count; ++i) {
        const int n = segments[i];
        const double from = body->breakpoints[i], to = body->breakpoints[i + 1];
        for (int k = 0; k < n && at < list.count; ++k)
            list.items[at++] = from + (to - from) * k / n;
    }
    list.items[list.count - 1] = body->breakpoints[count];
    return list;
}

GDGVectorList GDGCurve::sample_points(double factor) const
{
    GDGRealList parameters = sample(factor);
    GDGVectorList points = points_at(parameters.items, parameters.count);
    gdg_real_array_clear(parameters);
    return points;
}

void GDGCurve::append_object_copy(const GDGObject& object) { GDGCurveAppendObjectCopy(this, &object); }
void GDGCurve::append_line(const GDGLine& line)
{
    const GDGObject o = gdg_borrow(line);
    GDGCurveAppendObjectCopy(this, &o);
}
void GDGCurve::append_arc(const GDGArc& arc)
{
    const GDGObject o = gdg_borrow(arc);
    GDGCurveAppendObjectCopy(this, &o);
}
void GDGCurve::append_elliptic(const GDGElliptic& ellipse)
{
    const GDGObject o = gdg_borrow(ellipse);
    GDGCurveAppendObjectCopy(this, &o);
}

void GDGCurve::from_object(const GDGObject& object) { GDGCurveFromObjectCopy(this, &object); }
void GDGCurve::from_line(const GDGLine& line)
{
    const GDGObject o = gdg_borrow(line);
    GDGCurveFromObjectCopy(this, &o);
}
void GDGCurve::from_arc(const GDGArc& arc)
{
    const GDGObject o = gdg_borrow(arc);
    GDGCurveFromObjectCopy(this, &o);
}
void GDGCurve::from_elliptic(const GDGElliptic& ellipse)
{
    const GDGObject o = gdg_borrow(ellipse);
    GDGCurveFromObjectCopy(this, &o);
}

void GDGCurveArray::add(GDGCurve& curve)
{
    items = static_cast<GDGCurve*>(gdg_realloc(items, static_cast<std::size_t>(count) + 1, sizeof(GDGCurve)));
    items[count++] = curve;
    curve = NULLGDGCurve;
}

void GDGCurveArrayDestruct(GDGCurveArray* array)
{
    for (int32_t i = 0; i < array->count; ++i)
        GDGCurveDestruct(&array->items[i]);
    gdg_free(array->items);
    *array = GDGCurveArray{};
}
