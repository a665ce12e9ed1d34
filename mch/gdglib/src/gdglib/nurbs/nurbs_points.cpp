// Intersection point lists of a NURBS: with parameters on the curve (exact
// from span polynomials up to degree 4, else span polylines; NURBS pairs by
// span polylines) and the quick points of one polyline of the whole curve.
// A crossing found twice (at a knot, at the seam, at a polyline vertex) is
// listed once.

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "gdglib/nurbs/nurbs_intersect_core.h"
#include "gdglib/nurbs/nurbs_internal.h"

#include "gdglib/gdg_curve.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Collects the points where a NURBS meets a line, a conic or another NURBS, in two families built
// on shared polyline helpers. Dispatchers choose a routine by object type. The parameter family
// uses either the crossing solver or one polyline per span; the quick family samples the whole
// curve once and delivers points alone. Polyline hits arrive as running lengths, are filtered by
// kind and thinned of duplicates, and in the parameter family are mapped back to curve parameters.
// Bounded forms run the unbounded routine into a temporary list and pass on what lies on the
// object, except for NURBS pairs. Results are appended, so entries already in the output stay.
constexpr double span_sampling = 0.01;

// Keeps 0, 6, 12 and other multiples of 6, and drops 1 to 5. The value -1 needs its own test
// because -1 % 6 is -1 in C++, not 0.
bool wanted_kind(int32_t kind) { return kind % 6 == 0 || kind == -1; }

// Equality within the library's parameter comparison, used to recognise one crossing reported
// twice.
bool same(double a, double b) { return GDGParameterCompare(a, b) == 0; }

// Owns a polyline curve.
struct Polyline {
    GDGCurve curve = NULLGDGCurve;
    Polyline(const GDGNurbs& c, double tol) : curve(c.to_curve(tol)) {}
    Polyline(const Polyline&) = delete;
    Polyline& operator=(const Polyline&) = delete;
    // Leaves the source with the null curve, so its destructor has nothing to release. A vector of
    // these moves its elements when it grows; without the reset both copies would release the same
    // storage.
    Polyline(Polyline&& other) noexcept : curve(other.curve) { other.curve = NULLGDGCurve; }
    ~Polyline() { GDGCurveDestruct(&curve); }
};

// Copies the three parallel arrays into tuples so that parameter pairs and kinds move together,
// then rebuilds the list. Being stable, the sort leaves entries with equal first parameters in the
// order they were found.
void sort_by_first(GDGIntersections& list)
{
    std::vector<std::tuple<double, double, int32_t>> e;
    for (uint32_t i = 0; i < list.count; ++i)
        e.emplace_back(list.params1[i], list.params2[i], list.kinds[i]);
    std::stable_sort(e.begin(), e.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    // The flag is carried over the clear by hand, since the rebuild below only restores the
    // entries.
    const bool coincident = list.coincident;
    list.clear();
    list.coincident = coincident;
    for (const auto& [t1, t2, kind] : e)
        list.append(t1, t2, kind);
}

// The intersections of a polyline with an object, the polyline's running
// length first, sorted by it.
bool polyline_with_object(const GDGCurve& poly, const GDGObject& object, GDGIntersections& out)
{
    // An empty polyline has count 0, so its null body is not touched.
    for (uint32_t i = 0; i < poly.count; ++i) {
        GDGIntersections local;
        GDGObjectIntersectBounded(&poly.body->objects[i], &object, &local);
        // The intersector measures from the start of the single piece. Adding the piece's start
        // parameter gives the running length: a hit at 0.3 on a piece beginning at 2.0 becomes
        // 2.3.
        const double offset = poly.object_start_parameter(i);
        for (uint32_t k = 0; k < local.count; ++k)
            out.append(local.params1[k] + offset, local.params2[k], local.kinds[k]);
    }
    sort_by_first(out);
    // Counts hits of any kind; callers apply wanted_kind themselves.
    return out.count > 0;
}

// Tries each piece of a with each piece of b and rebases both parameters to running lengths. The
// result is ordered along a, so the parameters on b need not ascend.
bool polyline_with_polyline(const GDGCurve& a, const GDGCurve& b, GDGIntersections& out)
{
    for (uint32_t i = 0; i < a.count; ++i) {
        const GDGObject* oa = &a.body->objects[i];
        for (uint32_t j = 0; j < b.count; ++j) {
            const GDGObject* ob = &b.body->objects[j];
            // Cheap rejection from a table indexed by the two object types, made before the full
            // intersection of the pair.
            if (!GDGObjectMayIntersect[gdg_pair_index(oa, ob)](oa, ob))
                continue;
            GDGIntersections local;
            GDGObjectIntersectBounded(oa, ob, &local);
            for (uint32_t k = 0; k < local.count; ++k)
                out.append(local.params1[k] + a.object_start_parameter(i), local.params2[k] + b.object_start_parameter(j),
                           local.kinds[k]);
        }
    }
    sort_by_first(out);
    return out.count > 0;
}

// Works on a copy, so the caller's curve stays periodic. The span loops then run over the knots of
// an open curve.
GDGNurbs opened(const GDGNurbs& c)
{
    GDGNurbs copy(c);
    if (copy.is_periodic())
        copy.make_open();
    return copy;
}

// Wraps the curve without copying it. The object is marked borrowed and points at c, so c must
// outlive it and keep its address.
GDGObject object_of(GDGNurbs& c)
{
    GDGObject o;
    o.geometry = &c;
    o.type = GDGNURBS;
    o.length = c.get_end_parameter();
    o.valid = true;
    o.borrowed = true;
    return o;
}

// Looks only at entries from `from` on, so a parameter the caller already had in the list does not
// suppress a new hit.
bool contains_parameter(const GDGParameterPointList& out, int32_t from, double t)
{
    for (int32_t i = from; i < out.count; ++i)
        if (same(out.parameter(i), t))
            return true;
    return false;
}

// Exchange sort of the entries appended from `from` on, by parameter.
void sort_entries(GDGParameterPointList& out, int32_t from)
{
    for (int32_t r = from; r < out.count; ++r)
        for (int32_t q = r + 1; q < out.count; ++q)
            if (out.parameter(r) > out.parameter(q)) {
                // Points and parameters sit in separate lists; both must be swapped or an entry
                // would pair a point with a foreign parameter.
                std::swap(out.points.items[r], out.points.items[q]);
                std::swap(*out.parameters.slot(r), *out.parameters.slot(q));
            }
}

// Spans of degree above 4: each span's polyline against the object.
bool span_polylines_with_object(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out)
{
    const GDGNurbs M = opened(curve);
    // Marks where this call's entries begin, for the duplicate test and the final sort; earlier
    // entries keep their places.
    const int32_t from = out.count;
    for (int32_t i = 0; i < M.get_span_count(); ++i) {
        const double t0 = M.get_knot(i), t1 = M.get_knot(i + 1);
        const GDGNurbs span = GDGNurbs::GDGNurbs_segment(M, t0, t1);
        if (!GDGNurbsMayIntersect(span, object))
            continue;
        const Polyline poly(span, span_sampling);
        GDGIntersections hits;
        polyline_with_object(poly.curve, object, hits);
        const GDGVector span_end = gdg_nurbs_point_at(M, t1);
        for (uint32_t k = 0; k < hits.count; ++k) {
            if (!wanted_kind(hits.kinds[k]))
                continue;
            // A length along the span's polyline, not a curve parameter. The point p taken from it
            // lies on the polyline.
            const double s = hits.params1[k];
            const GDGVector p = poly.curve.point_at(s, 1);
            // A hit on the span's boundary stands for its knot.
            double t = 0.0;
            // Snapping makes neighbouring spans agree on a shared knot. With spans 0 to 1 and 1 to
            // 2 and a crossing at 1, the first span matches its end point and gives 1, the second
            // has length 0 and also gives 1, so the second is dropped. The start is tested first,
            // which decides the case of a span whose two ends coincide.
            if (gdg_is_equal(s, 0.0))
                t = t0;
            else if (GDGVectorEqual(p, span_end))
                t = t1;
            else
                t = span.parameter_at_length(s) + t0;
            if (!contains_parameter(out, from, t))
                out.append(p, t);
        }
    }
    sort_entries(out, from);
    return out.count > 0;
}

// The frame must be prepared from the curve and object before the crossings are asked for. Each
// crossing parameter is then evaluated on the curve itself, so the points do not come from a
// polyline.
bool exact_with_object(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out)
{
    GDGNurbsIntersectFrame f;
    gdg_nurbs_intersect_prepare(f, curve, object);
    const std::vector<double> A = gdg_nurbs_intersect_crossings(curve, f);
    for (const double a : A)
        out.append(gdg_nurbs_point_at(curve, a), a);
    return !A.empty();
}

template <typename Unbounded>
bool bounded(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out, Unbounded unbounded)
{
    // Collecting apart from out means that only this call's points are tested against the object.
    GDGParameterPointList all;
    unbounded(curve, object, all);
    for (int32_t i = 0; i < all.count; ++i)
        if (gdg_parameter_point_on_object(all, i, object))
            out.append(all.points.items[i], all.parameter(i));
    return out.count > 0;
}

} // namespace

bool gdg_parameter_point_on_object(const GDGParameterPointList& list, int32_t i, const GDGObject& object)
{
    return GDGObjectContainsPoint(list.points.items[i], &object);
}

bool GDGNurbsLinePoints(const GDGNurbs& curve, const GDGObject& line, GDGParameterPointList& out)
{
    // Degree 4 still takes the solver; degree 5 is the first to go through polylines.
    if (curve.degree > 4)
        return span_polylines_with_object(curve, line, out);
    return exact_with_object(curve, line, out);
}

bool GDGNurbsConicPoints(const GDGNurbs& curve, const GDGObject& conic, GDGParameterPointList& out)
{
    if (curve.degree > 4)
        return span_polylines_with_object(curve, conic, out);
    return exact_with_object(curve, conic, out);
}

// Intersects the span polylines of both curves and keeps parameters of the first. The geometry of
// `other` is cast unchecked, so its type must be GDGNURBS. Entries come in the order found, by
// span of the first curve and then span of the second, and are not sorted afterwards.
bool GDGNurbsNurbsPoints(const GDGNurbs& curve, const GDGObject& other, GDGParameterPointList& out)
{
    GDGNurbs C1 = opened(curve);
    const GDGNurbs C2 = opened(*static_cast<const GDGNurbs*>(other.geometry));
    // The second curve's spans and polylines are built once here and reused for each span of the
    // first.
    std::vector<GDGNurbs> spans2;
    std::vector<Polyline> polys2;
    for (int32_t j = 0; j < C2.get_span_count(); ++j) {
        spans2.push_back(GDGNurbs::GDGNurbs_segment(C2, C2.get_knot(j), C2.get_knot(j + 1)));
        polys2.emplace_back(spans2.back(), span_sampling);
    }
    std::vector<double> A;
    for (int32_t i = 0; i < C1.get_span_count(); ++i) {
        const double t0 = C1.get_knot(i);
        GDGNurbs S1 = GDGNurbs::GDGNurbs_segment(C1, t0, C1.get_knot(i + 1));
        // Borrows S1, which lives until the end of this pass of the loop.
        const GDGObject o1 = object_of(S1);
        const Polyline poly1(S1, span_sampling);
        for (std::size_t j = 0; j < spans2.size(); ++j) {
            if (!GDGNurbsMayIntersect(spans2[j], o1))
                continue;
            GDGIntersections hits;
            polyline_with_polyline(poly1.curve, polys2[j].curve, hits);
            for (uint32_t k = 0; k < hits.count; ++k) {
                if (!wanted_kind(hits.kinds[k]))
                    continue;
                // Segment parameters start at 0, so the span's first knot is added: 0.25 in a span
                // starting at 2 becomes 2.25.
                const double t = S1.parameter_at_length(hits.params1[k]) + t0;
                // Compared with the hits of all earlier span pairs, so a crossing at a knot found
                // from both sides is kept once.
                if (std::none_of(A.begin(), A.end(), [&](double a) { return same(a, t); }))
                    A.push_back(t);
            }
        }
    }
    // Evaluated on the opened first curve, so the points lie on the curve and not on its sampled
    // chords.
    for (const double a : A)
        out.append(gdg_nurbs_point_at(C1, a), a);
    return !A.empty();
}

bool GDGNurbsLinePointsBounded(const GDGNurbs& curve, const GDGObject& line, GDGParameterPointList& out)
{
    return bounded(curve, line, out, GDGNurbsLinePoints);
}

bool GDGNurbsConicPointsBounded(const GDGNurbs& curve, const GDGObject& conic, GDGParameterPointList& out)
{
    return bounded(curve, conic, out, GDGNurbsConicPoints);
}

// An object of another type adds nothing and still gives true, so callers that need a point must
// look at the list.
bool GDGNurbsObjectPoints(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out)
{
    switch (object.type) {
    case GDGLINE:
        return GDGNurbsLinePoints(curve, object, out);
    case GDGARC:
    case GDGELLIPTIC:
        return GDGNurbsConicPoints(curve, object, out);
    case GDGNURBS:
        return GDGNurbsNurbsPoints(curve, object, out);
    default:
        return true;
    }
}

bool GDGNurbsObjectPointsBounded(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out)
{
    switch (object.type) {
    case GDGLINE:
        return GDGNurbsLinePointsBounded(curve, object, out);
    case GDGARC:
    case GDGELLIPTIC:
        return GDGNurbsConicPointsBounded(curve, object, out);
    case GDGNURBS:
        // No filter is needed for a pair: the hits already come from bounded pieces of both
        // polylines.
        return GDGNurbsNurbsPoints(curve, object, out);
    default:
        return true;
    }
}

// ---- One polyline of the whole curve ------------------------------------------------------------------

namespace {

constexpr double approx_sampling = 0.01;
// Used for both curves of a pair, where the work grows with the product of the piece counts: 50
// and 40 pieces make 2000 pair tests.
constexpr double approx_sampling_pair = 0.1;

// The wanted polyline parameters, ascending, each once.
std::vector<double> wanted_parameters(const GDGIntersections& hits)
{
    std::vector<double> A;
    for (uint32_t k = 0; k < hits.count; ++k) {
        if (!wanted_kind(hits.kinds[k]))
            continue;
        const double s = hits.params1[k];
        if (std::none_of(A.begin(), A.end(), [&](double a) { return same(a, s); }))
            A.push_back(s);
    }
    return A;
}

// The flag need_points decides what counts as success when hits exist but wanted_kind rejects them
// all. For a single hit of kind 3, the line form gives false and the conic form true, and neither
// adds a point.
bool approx_with_object(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out, bool need_points)
{
    const Polyline poly(curve, approx_sampling);
    GDGIntersections hits;
    const bool intersected = polyline_with_object(poly.curve, object, hits);
    const std::vector<double> A = intersected ? wanted_parameters(hits) : std::vector<double>{};
    const bool result = need_points ? !A.empty() : intersected;
    if (result)
        for (const double s : A)
            GDGVectorListAppend(out, poly.curve.point_at(s, 1));
    return result;
}

template <typename Unbounded>
bool approx_bounded(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out, Unbounded unbounded)
{
    // A plain list that is released by hand below; an early return in between would have to clear
    // it too.
    GDGVectorList all{};
    unbounded(curve, object, all);
    for (int32_t i = 0; i < all.count; ++i)
        if (GDGObjectContainsPoint(all.items[i], &object))
            GDGVectorListAppend(out, all.items[i]);
    GDGVectorListClear(all);
    return out.count > 0;
}

} // namespace

bool GDGNurbsLinePointsApprox(const GDGNurbs& curve, const GDGObject& line, GDGVectorList& out)
{
    return approx_with_object(curve, line, out, true);
}

bool GDGNurbsConicPointsApprox(const GDGNurbs& curve, const GDGObject& conic, GDGVectorList& out)
{
    return approx_with_object(curve, conic, out, false);
}

// Gives true for a hit of any kind, so the list may gain no point. The points are taken from the
// first curve's polyline, in order along it.
bool GDGNurbsNurbsPointsApprox(const GDGNurbs& curve, const GDGObject& other, GDGVectorList& out)
{
    const Polyline a(opened(curve), approx_sampling_pair);
    const Polyline b(opened(*static_cast<const GDGNurbs*>(other.geometry)), approx_sampling_pair);
    GDGIntersections hits;
    const bool intersected = polyline_with_polyline(a.curve, b.curve, hits);
    if (intersected)
        for (const double s : wanted_parameters(hits))
            GDGVectorListAppend(out, a.curve.point_at(s, 1));
    return intersected;
}

bool GDGNurbsLinePointsApproxBounded(const GDGNurbs& curve, const GDGObject& line, GDGVectorList& out)
{
    return approx_bounded(curve, line, out, GDGNurbsLinePointsApprox);
}

bool GDGNurbsConicPointsApproxBounded(const GDGNurbs& curve, const GDGObject& conic, GDGVectorList& out)
{
    return approx_bounded(curve, conic, out, GDGNurbsConicPointsApprox);
}

// Same choice by type as GDGNurbsObjectPoints, including true with nothing added for other types.
bool GDGNurbsObjectPointsApprox(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out)
{
    switch (object.type) {
    case GDGLINE:
        return GDGNurbsLinePointsApprox(curve, object, out);
    case GDGARC:
    case GDGELLIPTIC:
        return GDGNurbsConicPointsApprox(curve, object, out);
    case GDGNURBS:
        return GDGNurbsNurbsPointsApprox(curve, object, out);
    default:
        return true;
    }
}

bool GDGNurbsObjectPointsApproxBounded(const GDGNurbs& curve, const GDGObject& object, GDGVectorList& out)
{
    switch (object.type) {
    case GDGLINE:
        return GDGNurbsLinePointsApproxBounded(curve, object, out);
    case GDGARC:
    case GDGELLIPTIC:
        return GDGNurbsConicPointsApproxBounded(curve, object, out);
    case GDGNURBS:
        // Shared with the unbounded form, because both polylines are intersected piece by piece
        // within their bounds.
        return GDGNurbsNurbsPointsApprox(curve, object, out);
    default:
        return true;
    }
}
