// The NURBS entries of the object operation arrays.

#include "nurbs/nurbs_entries.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

GDGNurbs& curve_of(GDGObject* o) { return *static_cast<GDGNurbs*>(o->geometry); }
const GDGNurbs& curve_of(const GDGObject* o) { return *static_cast<const GDGNurbs*>(o->geometry); }

// The object's length follows its curve after an edit.
void refresh(GDGObject* o)
{
    o->length = curve_of(o).get_end_parameter();
    gdg_check_degenerate(o);
}

GDGVector in_plane(const GDGPlaneFrame& f, const GDGVector& v) { return {GDGVectorDot(v, f.axis1), GDGVectorDot(v, f.axis2), 0.0}; }

// Newton's method on A(s) = B(u) in the plane of the frame, from a
// polyline estimate; the estimate stands when it does not converge. True
// when the residual vanished.
bool refine_crossing(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f, double& s, double& u)
{
    double s0 = s, u0 = u;
    for (int iteration = 0; iteration < 30; ++iteration) {
        GDGHomVector a[2], b[2];
        A.evaluate(s, a, true);
        B.evaluate(u, b, true);
        const GDGVector r = in_plane(f, GDGVectorSub(a[0].cartesian(), b[0].cartesian()));
        if (GDGVectorLength(r) < 1e-14 * (1.0 + GDGVectorLength(a[0].cartesian())))
            return true;
        const GDGVector da = in_plane(f, a[1].cartesian()), db = in_plane(f, b[1].cartesian());
        // [da  -db] (ds, du) = -r
        const double det = -da.x * db.y + db.x * da.y;
        if (det == 0.0)
            break;
        const double ds = (db.x * r.y - r.x * db.y) / det;
        const double du = (da.x * r.y - r.x * da.y) / det;
        s -= ds;
        u -= du;
        if (!std::isfinite(s) || !std::isfinite(u))
            break;
    }
    const GDGVector gap = GDGVectorSub(gdg_nurbs_point_at(A, s), gdg_nurbs_point_at(B, u));
    if (!std::isfinite(s) || !std::isfinite(u) || !A.parameter_in_range(s, 0.0, A.get_end_parameter()) ||
        !B.parameter_in_range(u, 0.0, B.get_end_parameter()) || !GDGVectorEqual(gap, GDGVector{})) {
        s = s0;
        u = u0;
    }
    return false;
}

// Every crossing of A and B from the seeds, once, in seed order. From the
// polylines' own estimate on B (`fast`) a crossing must settle at a clear
// angle, else the whole list is refused (false): Newton's method creeps
// along the flat valley of a touch and stops where the last bits of its
// start send it. Otherwise each crossing starts from the nearest point of B.
bool crossings_from(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f,
                    const std::vector<GDGNurbsPairSeed>& seeds, bool fast, GDGIntersections& list)
{
    // A periodic curve's points taken on its open form, as the seeds' were.
    std::optional<GDGNurbs> open_A;
    if (!fast && A.is_periodic()) {
        open_A.emplace(A);
        open_A->make_open();
    }
    // On a closed curve the end is the start: a crossing there is found on
    // the first span and on the last, and counts once, at 0.
    const double end = A.get_end_parameter();
    const bool closed = A.is_periodic() || GDGVectorEqual(gdg_nurbs_point_at(A, 0.0), gdg_nurbs_point_at(A, end));
    std::vector<double> seen;
    for (const GDGNurbsPairSeed& seed : seeds) {
        double s = seed.s;
        double u = fast ? seed.u : B.parameter_of_nearest_point(gdg_nurbs_point_at(open_A ? *open_A : A, s));
        const bool settled = refine_crossing(A, B, f, s, u);
        if (closed && GDGParameterCompare(s, end) == 0)
            s = 0.0;
        const GDGVector ta = gdg_nurbs_tangent_at(A, s), tb = gdg_nurbs_tangent_at(B, u);
        if (fast && !(settled && GDGVectorLength(GDGVectorCross(ta, tb)) >
                                     1e-3 * GDGVectorLength(ta) * GDGVectorLength(tb)))
            return false;
        // An estimate that did not settle stands for a touch only where the
        // curves meet there: two curves that run on from a shared end leave
        // seeds by that end whose points lie apart.
        if (!settled && !GDGVectorEqual(gdg_nurbs_point_at(A, s), gdg_nurbs_point_at(B, u)))
            continue;
        bool repeated = false;
        for (const double v : seen)
            repeated = repeated || GDGParameterCompare(v, s) == 0;
        if (repeated)
            continue;
        seen.push_back(s);
        const bool touching = GDGVectorParallel(ta, tb);
        list.append(s, u, touching ? GDGIntersectionKind::touching : GDGIntersectionKind::crossing);
    }
    return true;
}

// Two NURBS in one plane: an overlap, or every crossing once (kind 6; 9 where they touch).
// `reference`: the spans cut by knot insertion and every crossing on B
// started from the nearest point of B, the earlier way; the fast way falls
// back to it where two curves meet at a small angle. Either way the pairs
// of crossings where one curve dips into the other between the polylines'
// chords are added.
bool intersect_nurbs_pair(const GDGObject* a, const GDGObject* b, GDGIntersections* list, bool reference)
{
    const GDGNurbs& A = curve_of(a);
    const GDGNurbs& B = curve_of(b);
    if (gdg_nurbs_same_carrier(A, *b)) {
        list->coincident = true;
        return true;
    }
    GDGPlaneFrame f{};
    if (!A.frame_at(f, 0.0)) {
        f.axis1 = GDGXAxis;
        f.axis2 = GDGYAxis;
        f.normal = GDGZAxis;
    }
    GDGIntersections found;
    if (reference || !crossings_from(A, B, f, gdg_nurbs_pair_seeds(A, B, GDGNurbsSeeding::fast), true, found)) {
        found.clear();
        crossings_from(A, B, f, gdg_nurbs_pair_seeds(A, B, GDGNurbsSeeding::reference), false, found);
    }
    gdg_nurbs_add_shallow_crossings(A, B, f, found);
    list->append_all(found);
    return list->count > 0;
}

bool planar_frame(const GDGNurbs& c, GDGPlaneFrame& f) { return c.planar_parts(nullptr) && c.frame_at(f, 0.0); }

} // namespace

void* GDGNurbsCopyGeometry(const GDGObject* object) { return new GDGNurbs(curve_of(object)); }

void GDGNurbsFreeGeometry(GDGObject* object)
{
    GDGNurbs* c = &curve_of(object);
    gdg_nurbs_clear(*c);
    delete c;
    object->geometry = nullptr;
}

void GDGNurbsTranslate(GDGObject* object, const GDGVector& v) { curve_of(object).translate(v); }

bool GDGNurbsIntersectInPlane(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    if (b->type == GDGNURBS)
        return intersect_nurbs_pair(a, b, list, false);
    return GDGNurbsIntersect(curve_of(a), *b, *list);
}

bool gdg_nurbs_pair_intersect_reference(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    return intersect_nurbs_pair(a, b, list, true);
}

bool GDGNurbsIntersectInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const GDGNurbs& A = curve_of(a);
    GDGPlaneFrame f{};
    if (!planar_frame(A, f))
        return false;
    if (GDGObjectLiesInPlane[b->type](b, f))
        return GDGNurbsIntersectInPlane(a, b, list);
    if (b->type != GDGLINE)
        return false;
    // A line through the curve's plane meets the curve at most where it pierces the plane.
    const GDGLine& l = *b->line();
    const double along = GDGVectorDot(l.s_vec, f.normal);
    if (gdg_is_equal(along, 0.0))
        return false;
    const double k = GDGVectorDot(GDGVectorSub(f.origin, l.start), f.normal) / along;
    const GDGVector p = GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, k));
    if (!A.contains_point(p))
        return false;
    list->append(A.parameter_of_nearest_point(p), k * b->length, GDGIntersectionKind::crossing);
    return true;
}

void GDGNurbsCreate(GDGObject* object)
{
    *object = GDGObject{};
    object->geometry = new GDGNurbs();
    object->type = GDGNURBS;
}

GDGObject GDGNurbsConstructCopy(const void* record, void* user)
{
    GDGObject o;
    GDGNurbsCreate(&o);
    curve_of(&o) = *static_cast<const GDGNurbs*>(record);
    o.user = user;
    o.valid = true;
    o.length = curve_of(&o).get_end_parameter();
    return o;
}

GDGObject GDGNurbsConstruct(void* record, void* user)
{
    GDGObject o;
    o.geometry = record;
    o.user = user;
    o.type = GDGNURBS;
    o.valid = true;
    o.borrowed = true;
    o.length = static_cast<const GDGNurbs*>(record)->get_end_parameter();
    return o;
}

bool GDGNurbsPointOnCarrier(const GDGVector& p, const GDGObject* object) { return curve_of(object).contains_point(p); }

void GDGNurbsDirectionParameters(const GDGObject* object, const GDGVector& direction, GDGRealArray* out)
{
    curve_of(object).direction_parameters(direction, *out);
}

bool GDGNurbsTangentsFromPoint(const GDGObject* object, const GDGVector& p, GDGLineArray* out)
{
    return curve_of(object).tangents_from_point(p, *out);
}

void GDGNurbsFootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    curve_of(object).foot_parameters(p, *out);
}

double GDGNurbsNearestParameterInSpace(const GDGObject* object, const GDGVector& p)
{
    return curve_of(object).parameter_of_nearest_point(p);
}

double GDGNurbsParameterOf(const GDGObject* object, const GDGVector& p)
{
    const GDGNurbs& c = curve_of(object);
    const double t = gdg_nurbs_parameter_of(c, p);
    if (GDGVectorEqual(gdg_nurbs_point_at(c, t), p))
        return t;
    // A point on the extension of an open curve has its parameter outside
    // [0, T], as a point on a line's carrier beyond its ends has.
    GDGNurbsSample s;
    c.find_nearest(GDGHomVector::of_point(p), s, false);
    if (GDGVectorLength(GDGVectorSub(s.point.cartesian(), p)) < 1e-6)
        return s.parameter;
    return t;
}

bool GDGNurbsParametersEqual(const GDGObject* object, double t1, double t2)
{
    return curve_of(object).parameters_equal(t1, t2);
}

bool GDGNurbsParameterInRange(const GDGObject* object, double t, double lo, double hi)
{
    return curve_of(object).parameter_in_range(t, lo, hi);
}

GDGVector GDGNurbsPointAt(const GDGObject* object, double t) { return gdg_nurbs_point_at(curve_of(object), t); }

double GDGNurbsParameterStep(const GDGObject* object, double t, double s)
{
    // The knot parameter is not the arc length: step along the length.
    const GDGNurbs& c = curve_of(object);
    const double from = c.length_between(0.0, t);
    return c.parameter_at_length(from + s) - t;
}

GDGVector GDGNurbsTangentAt(const GDGObject* object, double t) { return gdg_nurbs_tangent_at(curve_of(object), t); }

double GDGNurbsCurvatureAt(const GDGObject* object, double t) { return curve_of(object).curvature_at(t); }

void GDGNurbsSetStart(GDGObject* object, double t)
{
    gdg_nurbs_set_start(curve_of(object), t);
    refresh(object);
}

void GDGNurbsSetLength(GDGObject* object, double t)
{
    gdg_nurbs_set_length(curve_of(object), t);
    refresh(object);
}

void GDGNurbsTrim(GDGObject* object, double t1, double t2)
{
    gdg_nurbs_trim(curve_of(object), t1, t2);
    refresh(object);
}

void GDGNurbsReverse(GDGObject* object) { curve_of(object).reverse(); }

void GDGNurbsFootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    gdg_nurbs_foot_parameters_in_plane(curve_of(object), p, *out);
}

double GDGNurbsNearestParameter(const GDGObject* object, const GDGVector& p)
{
    return curve_of(object).parameter_of_nearest_point(p);
}

GDGBox GDGNurbsBoundingBox(const GDGObject* object) { return gdg_nurbs_bounding_box(curve_of(object)); }

bool GDGNurbsPointOnCarrierInPlane(const GDGVector& p, const GDGObject* object)
{
    return curve_of(object).contains_point(p);
}

bool GDGNurbsParallel(const GDGObject* a, const GDGObject* b) { return curve_of(a).is_parallel_to(*b); }

bool GDGNurbsCoplanar(const GDGObject* a, const GDGObject* b) { return curve_of(a).is_coplanar_with(*b); }

bool GDGNurbsSameCarrier(const GDGObject* a, const GDGObject* b) { return gdg_nurbs_same_carrier(curve_of(a), *b); }

void GDGNurbsTransformRigid(GDGObject* object, const GDGMatrix& matrix) { curve_of(object).transform_rigid(matrix); }

void GDGNurbsTransform(GDGObject* object, const GDGMatrix& matrix)
{
    curve_of(object).transform(matrix);
    refresh(object);
}

void GDGNurbsMirrorAtLine(GDGObject* object, const GDGObject* line) { curve_of(object).mirror_at_line(*line); }

void GDGNurbsRotate(GDGObject* object, const GDGObject* axis, double angle)
{
    curve_of(object).rotate(*axis->line(), angle);
}

bool GDGNurbsParallelToPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return curve_of(object).is_parallel_to_plane(plane);
}

bool GDGNurbsLiesInPlane(const GDGObject* object, const GDGPlaneFrame& plane)
{
    return curve_of(object).lies_in_plane(plane);
}

void GDGNurbsMirrorAtPlane(GDGObject* object, const GDGPlaneFrame& plane) { curve_of(object).mirror_at_plane(plane); }

bool GDGNurbsIntersectPlane(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* list)
{
    const GDGNurbs& c = curve_of(object);
    GDGPlaneFrame f{};
    if (!planar_frame(c, f))
        return false;
    if (GDGVectorParallel(f.normal, plane.normal)) {
        if (!c.lies_in_plane(plane))
            return false;
        list->coincident = true;
        return true;
    }
    // The curve meets the plane where the line of the two planes meets the curve.
    GDGObject line;
    GDGPlaneIntersectPlane(f, plane, &line);
    const bool found = GDGNurbsIntersect(c, line, *list);
    GDGObjectDestruct(&line);
    return found;
}

bool GDGNurbsMayIntersect(const GDGObject* a, const GDGObject* b) { return GDGNurbsMayIntersect(curve_of(a), *b); }
