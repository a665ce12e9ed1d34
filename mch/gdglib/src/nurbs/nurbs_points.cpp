// Intersection point lists of a NURBS: with parameters on the curve (exact
// from span polynomials up to degree 4, else span polylines with the touching
// points of the exact intersection; NURBS pairs by span polylines) and the
// quick points of one polyline of the whole curve. A crossing found twice (at
// a knot, at the seam, at a polyline vertex) is listed once.

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "nurbs/nurbs_intersect_core.h"
#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr double span_sampling = 0.01;

bool same(double a, double b) { return GDGParameterCompare(a, b) == 0; }

// Owns a polyline curve.
struct Polyline {
    GDGCurve curve = NULLGDGCurve;
    Polyline(const GDGNurbs& c, double tol) : curve(c.to_curve(tol)) {}
    explicit Polyline(GDGCurve c) : curve(c) {}
    Polyline(const Polyline&) = delete;
    Polyline& operator=(const Polyline&) = delete;
    Polyline(Polyline&& other) noexcept : curve(other.curve) { other.curve = NULLGDGCurve; }
    ~Polyline() { GDGCurveDestruct(&curve); }
};

// The hits of a polyline intersection that stand for crossings.
bool is_crossing_hit(int32_t kind) { return kind % 6 == 0 || kind == -1; }

// The intersections of a polyline with an object, the polyline's running
// length first, sorted by it.
bool polyline_with_object(const GDGCurve& poly, const GDGObject& object, GDGIntersections& out)
{
    return poly.intersect_object(object, out);
}

bool polyline_with_polyline(const GDGCurve& a, const GDGCurve& b, GDGIntersections& out)
{
    return a.intersect(b, out);
}

GDGNurbs opened(const GDGNurbs& c)
{
    GDGNurbs copy(c);
    if (copy.is_periodic())
        copy.make_open();
    return copy;
}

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
                std::swap(out.points.items[r], out.points.items[q]);
                std::swap(*out.parameters.slot(r), *out.parameters.slot(q));
            }
}

// The signed distance of the curve at t from the other object's carrier, in
// the object's own frame: y for a line, the distance from the circle, for an
// ellipse its implicit value scaled by the smaller radius (near enough for a
// band of the sampling tolerance).
double distance_of(const GDGNurbsIntersectFrame& f, double t)
{
    const GDGVector p = gdg_nurbs_point_at(f.M, t);
    if (f.line)
        return p.y;
    if (f.other.type == GDGARC)
        return std::hypot(p.x, p.y) - f.other.arc()->radius;
    const double a = f.other.elliptic()->maj_radius, b = f.other.elliptic()->min_radius;
    // A flat ellipse is a piece of its major axis.
    if (!(a > 0.0 && b > 0.0))
        return p.y;
    return (std::hypot(p.x / a, p.y / b) - 1.0) * std::min(a, b);
}

int side_of(const GDGNurbsIntersectFrame& f, double t)
{
    const double d = distance_of(f, t);
    return (d > 0.0) - (d < 0.0);
}

// The curve from u to v stays within the sampling tolerance of the object.
bool within_band(const GDGNurbsIntersectFrame& f, double u, double v)
{
    constexpr int steps = 8;
    for (int k = 0; k <= steps; ++k)
        if (!(std::fabs(distance_of(f, u + (v - u) * k / steps)) < span_sampling))
            return false;
    return true;
}

// Removes entry i, keeping the order of the others.
void remove_entry(GDGParameterPointList& out, int32_t i)
{
    delete static_cast<double*>(out.parameters.remove_at(i));
    std::copy(out.points.items + i + 1, out.points.items + out.points.count, out.points.items + i);
    --out.points.count;
    --out.count;
}

// A polyline through points of the curve passes a touching point on one side
// of the object (its chords cut inside the bend): the span polylines miss it,
// or cross the object twice beside it. The touching points come from the
// exact intersection: an entry there where the curve stays on one side of
// the object is a touch; one where it changes sides is a crossing that the
// polylines report themselves. Polyline entries that stand for a touch (the
// curve between the two stays within the sampling tolerance of the object,
// and no crossing lies nearer to the entry) give way to the touch itself.
void add_touching_points(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out, int32_t from)
{
    GDGIntersections exact;
    if (!GDGNurbsIntersect(curve, object, exact) || exact.count == 0)
        return;
    GDGNurbsIntersectFrame f;
    gdg_nurbs_intersect_prepare(f, curve, object);
    const double eps = gdg_length_tolerance;
    const double start = f.M.get_knot(0), end = f.M.get_end_parameter();
    const int32_t n = static_cast<int32_t>(exact.count);
    std::vector<double> crossings;
    std::vector<int32_t> touches;
    for (int32_t j = 0; j < n; ++j) {
        const double e = exact.params1[j];
        const double lo = j > 0 ? exact.params1[j - 1] : start;
        const double hi = j + 1 < n ? exact.params1[j + 1] : end;
        const int before = lo < e - eps ? side_of(f, (lo + e) / 2.0) : 0;
        const int after = hi > e + eps ? side_of(f, (e + hi) / 2.0) : 0;
        if (before != 0 && after != 0 && before != after)
            crossings.push_back(e);
        else
            touches.push_back(j);
    }
    // Touching entries first, so that a split double root beside one adds nothing more.
    std::stable_partition(touches.begin(), touches.end(), [&](int32_t j) { return exact.kind(static_cast<uint32_t>(j)) == GDGIntersectionKind::touching; });
    const auto stands_for = [&](double t, double e) {
        const double gap = std::fabs(e - t);
        return std::none_of(crossings.begin(), crossings.end(), [&](double c) { return std::fabs(c - t) < gap; }) &&
               within_band(f, t, e);
    };
    std::vector<double> placed;
    for (const int32_t j : touches) {
        const double e = exact.params1[j];
        const GDGVector p = gdg_nurbs_point_at(curve, e);
        // The polylines meet the object within its bounds: so do the touches.
        if (!GDGObjectContainsPoint(p, &object))
            continue;
        bool taken = false;
        for (int32_t i = out.count; i-- > from;)
            if (stands_for(out.parameter(i), e)) {
                // An entry of an earlier touch stays.
                if (std::find(placed.begin(), placed.end(), out.parameter(i)) != placed.end()) {
                    taken = true;
                    continue;
                }
                remove_entry(out, i);
            }
        if (!taken) {
            out.append(p, e);
            placed.push_back(e);
        }
    }
}

// Spans of degree above 4: each span's polyline against the object, and the
// touching points that polylines do not see.
bool span_polylines_with_object(const GDGNurbs& curve, const GDGObject& object, GDGParameterPointList& out)
{
    const GDGNurbs M = opened(curve);
    const int32_t from = out.count;
    const double start = M.get_knot(0), end = M.get_end_parameter();
    const bool closed = M.get_span_count() > 0 && GDGVectorEqual(gdg_nurbs_point_at(M, start), gdg_nurbs_point_at(M, end));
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
            if (!is_crossing_hit(hits.kinds[k]))
                continue;
            const double s = hits.params1[k];
            const GDGVector p = poly.curve.point_at(s, 1);
            // A hit on the span's boundary stands for its knot.
            double t = 0.0;
            if (gdg_is_equal(s, 0.0))
                t = t0;
            else if (GDGVectorEqual(p, span_end))
                t = t1;
            else
                t = span.parameter_at_length(s) + t0;
            // The seam of a closed curve is one point: its end stands for its start.
            if (closed && same(t, end))
                t = start;
            if (!contains_parameter(out, from, t))
                out.append(p, t);
        }
    }
    add_touching_points(curve, object, out, from);
    if (closed)
        for (int32_t i = out.count; i-- > from;)
            if (same(out.parameter(i), end) && contains_parameter(out, from, start))
                remove_entry(out, i);
    sort_entries(out, from);
    return out.count > 0;
}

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

namespace {

// A one-span curve's polyline and the parameters at the ends of its lines,
// to read a parameter off a length along the polyline.
struct SpanPolyline {
    std::vector<double> ranges; // before the polyline, which fills it
    Polyline poly;

    explicit SpanPolyline(const GDGNurbs& span) : poly(sampled(span, ranges)) {}

    static GDGCurve sampled(const GDGNurbs& span, std::vector<double>& ranges)
    {
        std::vector<GDGNurbsSample> samples;
        double tol = span_sampling;
        span.sample_span(samples, 0, tol, true);
        return gdg_nurbs_polyline(samples, &ranges);
    }

    // Linear in each line between the parameters of its ends.
    double parameter_at(double length) const
    {
        const GDGCurve& c = poly.curve;
        if (c.count == 0)
            return 0.0;
        const double* b = c.body->breakpoints;
        const auto i = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(std::upper_bound(b, b + c.count, length) - b - 1, 0, c.count - 1));
        const double width = b[i + 1] - b[i];
        const double f = width > 0.0 ? std::clamp((length - b[i]) / width, 0.0, 1.0) : 0.0;
        return ranges[2 * i] + f * (ranges[2 * i + 1] - ranges[2 * i]);
    }
};

} // namespace

std::vector<GDGNurbsPairSeed> gdg_nurbs_pair_seeds(const GDGNurbs& curve, const GDGNurbs& other,
                                                   GDGNurbsSeeding how)
{
    const bool by_insertion = how == GDGNurbsSeeding::reference;
    const bool by_length = how != GDGNurbsSeeding::fast;
    // An open curve is taken as it is, so that its working copy serves
    // again at the next call.
    std::optional<GDGNurbs> open1, open2;
    if (curve.is_periodic())
        open1.emplace(opened(curve));
    if (other.is_periodic())
        open2.emplace(opened(other));
    const GDGNurbs& C1 = open1 ? *open1 : curve;
    const GDGNurbs& C2 = open2 ? *open2 : other;
    // Each span filled into a record the caller keeps: cut by knot
    // insertion (the reference), else taken from one decomposition.
    std::optional<GDGNurbsBezierSpans> cut1, cut2;
    if (!by_insertion) {
        cut1.emplace(C1);
        cut2.emplace(C2);
    }
    const auto fill = [by_insertion](const GDGNurbs& c, std::optional<GDGNurbsBezierSpans>& cut, int32_t j,
                                     GDGNurbs& piece) {
        if (by_insertion)
            piece = GDGNurbs::GDGNurbs_segment(c, c.get_knot(j), c.get_knot(j + 1));
        else
            cut->span(j, piece);
    };
    const int32_t n1 = std::max(C1.get_span_count(), 0), n2 = std::max(C2.get_span_count(), 0);
    // The second curve's spans are kept once a pair needs one, their spheres
    // taken from one record in turn: most pairs of spans lie apart.
    GDGNurbs S1;
    std::vector<std::optional<GDGNurbs>> spans2(static_cast<std::size_t>(n2));
    std::vector<GDGNurbsSphere> spheres2;
    for (int32_t j = 0; j < n2; ++j) {
        fill(C2, cut2, j, S1);
        spheres2.push_back(gdg_nurbs_sphere(S1));
    }
    std::vector<std::optional<SpanPolyline>> polys2(spans2.size());
    std::vector<GDGNurbsPairSeed> seeds;
    for (int32_t i = 0; i < n1; ++i) {
        fill(C1, cut1, i, S1);
        const double t0 = C1.get_knot(i);
        const GDGNurbsSphere sphere1 = gdg_nurbs_sphere(S1);
        std::optional<SpanPolyline> poly1;
        for (std::size_t j = 0; j < spans2.size(); ++j) {
            if (!gdg_nurbs_spheres_may_meet(spheres2[j], sphere1))
                continue;
            if (!poly1)
                poly1.emplace(S1);
            if (!spans2[j])
                fill(C2, cut2, static_cast<int32_t>(j), spans2[j].emplace());
            if (!polys2[j])
                polys2[j].emplace(*spans2[j]);
            GDGIntersections hits;
            polyline_with_polyline(poly1->poly.curve, polys2[j]->poly.curve, hits);
            for (uint32_t k = 0; k < hits.count; ++k) {
                if (!is_crossing_hit(hits.kinds[k]))
                    continue;
                const double t =
                    (by_length ? S1.parameter_at_length(hits.params1[k]) : poly1->parameter_at(hits.params1[k])) + t0;
                if (std::any_of(seeds.begin(), seeds.end(), [&](const GDGNurbsPairSeed& a) { return same(a.s, t); }))
                    continue;
                const double u0 = C2.get_knot(static_cast<int32_t>(j));
                const double u = (by_length ? spans2[j]->parameter_at_length(hits.params2[k])
                                            : polys2[j]->parameter_at(hits.params2[k])) +
                                 u0;
                seeds.push_back({t, u});
            }
        }
    }
    return seeds;
}

bool GDGNurbsNurbsPoints(const GDGNurbs& curve, const GDGObject& other, GDGParameterPointList& out)
{
    const std::vector<GDGNurbsPairSeed> seeds =
        gdg_nurbs_pair_seeds(curve, *static_cast<const GDGNurbs*>(other.geometry), GDGNurbsSeeding::estimates);
    if (seeds.empty())
        return false;
    const GDGNurbs C1 = opened(curve);
    for (const GDGNurbsPairSeed& a : seeds)
        out.append(gdg_nurbs_point_at(C1, a.s), a.s);
    return true;
}

bool GDGNurbsLinePointsBounded(const GDGNurbs& curve, const GDGObject& line, GDGParameterPointList& out)
{
    return bounded(curve, line, out, GDGNurbsLinePoints);
}

bool GDGNurbsConicPointsBounded(const GDGNurbs& curve, const GDGObject& conic, GDGParameterPointList& out)
{
    return bounded(curve, conic, out, GDGNurbsConicPoints);
}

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
        return GDGNurbsNurbsPoints(curve, object, out);
    default:
        return true;
    }
}

// ---- One polyline of the whole curve ------------------------------------------------------------------

namespace {

constexpr double approx_sampling = 0.01;
constexpr double approx_sampling_pair = 0.1;

// The wanted polyline parameters, ascending, each once.
std::vector<double> wanted_parameters(const GDGIntersections& hits)
{
    std::vector<double> A;
    for (uint32_t k = 0; k < hits.count; ++k) {
        if (!is_crossing_hit(hits.kinds[k]))
            continue;
        const double s = hits.params1[k];
        if (std::none_of(A.begin(), A.end(), [&](double a) { return same(a, s); }))
            A.push_back(s);
    }
    return A;
}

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
        return GDGNurbsNurbsPointsApprox(curve, object, out);
    default:
        return true;
    }
}
