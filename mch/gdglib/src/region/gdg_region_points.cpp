// The classified points the region walk goes by, with the pairs that stand
// at one place within the tolerance made one.

#include "region/gdg_region_walk.h"

#include "curve/gdg_curve_pairs.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The points' indices in the order of one of their parameters.
std::vector<uint32_t> order_by(const double* params, uint32_t n)
{
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [params](uint32_t x, uint32_t y) { return params[x] < params[y]; });
    return order;
}

bool is_touch(int32_t kind) { return ((kind % 6) + 6) % 6 == 2; }

// The point of C at parameter t on the object whose range holds t: the
// curve's own evaluation takes the next object within the tolerance of its
// start, and so leaves a corner along the next side's carrier.
GDGVector point_on_its_object(const GDGCurve& c, double t)
{
    const double* bp = c.body->breakpoints;
    const uint32_t i = static_cast<uint32_t>(
        std::clamp<std::ptrdiff_t>(std::upper_bound(bp, bp + c.count + 1, t) - bp - 1, 0, c.count - 1));
    const GDGObject& o = c.body->objects[i];
    return GDGObjectPointAt[o.type](&o, std::clamp(t - bp[i], 0.0, o.length));
}

// How far a closed curve of the given length leads from parameter `from`
// to `to` forwards, round its start where it passes it.
double ahead(double from, double to, double length) { return to >= from ? to - from : to - from + length; }

// Whether the curves run together along C from parameter s on for `run`
// (round C's start where it passes it), within the tolerance of the other
// curve D.
bool shared_between(const GDGCurve& c, const GDGCurve& d, double s, double run)
{
    const double length = c.length();
    for (const double f : {0.25, 0.5, 0.75}) {
        double t = s + f * run;
        if (t >= length)
            t -= length;
        if (!d.contains_point(point_on_its_object(c, t)))
            return false;
    }
    return true;
}

// Whether points p and q, next to each other along A (p first, the last
// and the first point too, across A's start) and along B, bound a stretch
// up to `along` long where the curves run together.
bool stretch_between(const GDGCurve& a, const GDGCurve& b, const GDGIntersectionList& list, uint32_t p, uint32_t q,
                     const std::vector<uint32_t>& rank_b, double along)
{
    const uint32_t n = list.count;
    if (rank_b[q] != (rank_b[p] + 1) % n && rank_b[p] != (rank_b[q] + 1) % n)
        return false;
    const double run_a = ahead(list.params1[p], list.params1[q], a.length());
    const double sb = std::min(list.params2[p], list.params2[q]), tb = std::max(list.params2[p], list.params2[q]);
    return run_a <= along && tb - sb <= along && shared_between(a, b, list.params1[p], run_a) &&
           shared_between(b, a, sb, tb - sb);
}

// Whether points p and q, next to each other along both curves, lie under
// four tolerances apart on each.
bool a_hair_apart(const GDGCurve& a, const GDGCurve& b, const GDGIntersectionList& list, uint32_t p, uint32_t q,
                  const std::vector<uint32_t>& rank_b)
{
    const uint32_t n = list.count;
    if (rank_b[q] != (rank_b[p] + 1) % n && rank_b[p] != (rank_b[q] + 1) % n)
        return false;
    const double hair = 4 * gdg_length_tolerance;
    return gdg_point_distance(a.point_at(list.params1[p], 1), a.point_at(list.params1[q], 1)) < hair &&
           gdg_point_distance(b.point_at(list.params2[p], 1), b.point_at(list.params2[q], 1)) < hair;
}

// Two like touches next to each other along both curves that bound a
// stretch a few tolerances long where the curves run together (within the
// tolerance, at too wide an angle to be taken for one carrier) stand for
// one contact: one of them is kept. Left apart, the walk takes the two in a
// different order along each curve and leaves one of them out of every
// loop.
void merge_hair_pairs(const GDGCurve& a, const GDGCurve& b, GDGIntersectionList& list)
{
    const uint32_t n = list.count;
    if (n < 2)
        return;
    const std::vector<uint32_t> order_a = order_by(list.params1, n), order_b = order_by(list.params2, n);
    std::vector<uint32_t> rank_b(n);
    for (uint32_t k = 0; k < n; ++k)
        rank_b[order_b[k]] = k;
    std::vector<uint8_t> gone(n, 0);
    for (uint32_t k = 0; k + 1 < n; ++k) {
        const uint32_t p = order_a[k], q = order_a[k + 1];
        if (gone[p] || gone[q])
            continue;
        const int32_t kp = list.kinds[p], kq = list.kinds[q];
        if (kp != kq || !is_touch(kp))
            continue;
        if (!stretch_between(a, b, list, p, q, rank_b, 32 * gdg_length_tolerance))
            continue;
        gone[q] = 1;
    }
    if (std::find(gone.begin(), gone.end(), 1) == gone.end())
        return;
    for (uint32_t k = n; k-- > 0;)
        if (gone[k])
            list.remove_at(k);
}

// The points p and q next to each other along A (p first; the last and the
// first across A's start too, once for two points) whose kinds `kinds`
// accepts and that bound a stretch up to 1,000 tolerances long where the
// curves run together, or lie a hair apart.
template <typename Kinds>
std::vector<std::pair<uint32_t, uint32_t>> close_pairs(const GDGCurve& a, const GDGCurve& b,
                                                       const GDGIntersectionList& list, Kinds kinds)
{
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    const uint32_t n = list.count;
    if (n < 2)
        return pairs;
    const std::vector<uint32_t> order_a = order_by(list.params1, n), order_b = order_by(list.params2, n);
    std::vector<uint32_t> rank_b(n);
    for (uint32_t k = 0; k < n; ++k)
        rank_b[order_b[k]] = k;
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t p = order_a[k], q = order_a[(k + 1) % n];
        if (!kinds(list.kinds[p], list.kinds[q]) || (n == 2 && k == 1 && !pairs.empty()))
            continue;
        if (stretch_between(a, b, list, p, q, rank_b, 1000 * gdg_length_tolerance) ||
            a_hair_apart(a, b, list, p, q, rank_b))
            pairs.emplace_back(p, q);
    }
    return pairs;
}

// A touch and a crossing next to each other along both curves that bound
// such a stretch (lines at a small angle run within the tolerance of each
// other for up to hundreds of tolerances), or that lie a hair apart: the
// curves may cross there once or not at all, which the tolerance cannot
// tell. Either reading differs
// from the other by a sliver under the tolerance wide along the stretch;
// the walk takes the first that gives sound loops. As (touch, crossing).
std::vector<std::pair<uint32_t, uint32_t>> touch_beside_crossing(const GDGCurve& a, const GDGCurve& b,
                                                                  const GDGIntersectionList& list)
{
    std::vector<std::pair<uint32_t, uint32_t>> pairs = close_pairs(a, b, list, [](int32_t kp, int32_t kq) {
        return (is_touch(kp) && kq == 24) || (kp == 24 && is_touch(kq));
    });
    for (auto& [p, q] : pairs)
        if (!is_touch(list.kinds[p]))
            std::swap(p, q);
    return pairs;
}

// Two crossings next to each other along both curves that bound such a
// stretch, or lie a hair apart, and that leave the same way: a corner of one
// curve within the tolerance of the other's side, and the true crossing a
// little further along where the two sides part at a small angle. The
// curves cross there once; either point stands for the crossing.
std::vector<std::pair<uint32_t, uint32_t>> crossings_alike(const GDGCurve& a, const GDGCurve& b,
                                                           const GDGVector& normal, const GDGIntersectionList& list)
{
    std::vector<std::pair<uint32_t, uint32_t>> pairs =
        close_pairs(a, b, list, [](int32_t kp, int32_t kq) { return kp == 24 && kq == 24; });
    std::erase_if(pairs, [&](const std::pair<uint32_t, uint32_t>& pq) {
        return a.leaving_kind(b, normal, list, pq.first) != a.leaving_kind(b, normal, list, pq.second);
    });
    return pairs;
}

// A spline object may cross itself, which the pairs of a curve's objects do
// not show: such a curve is asked again with every spline cut into pieces,
// as many as it has control points and at least four.
bool splines_cross_themselves(const GDGCurve& c)
{
    bool any = false;
    for (uint32_t i = 0; i < c.count && !any; ++i)
        any = c.body->objects[i].type == GDGNURBS;
    if (!any)
        return false;
    GDGCurve cut = NULLGDGCurve;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        const double from = c.body->breakpoints[i], to = c.body->breakpoints[i + 1];
        const int32_t pieces =
            o.type == GDGNURBS ? std::max<int32_t>(4, static_cast<const GDGNurbs*>(o.geometry)->get_point_count()) : 1;
        for (int32_t k = 0; k < pieces; ++k) {
            GDGCurve piece = c.piece(from + (to - from) * k / pieces, from + (to - from) * (k + 1) / pieces);
            GDGCurveAppendCurve(&cut, &piece);
            GDGCurveDestruct(&piece);
        }
    }
    GDGIntersectionList self;
    const bool crosses = cut.self_intersect(self) || self.coincident;
    GDGCurveDestruct(&cut);
    return crosses;
}

// The list without the second point of every pair (k = 0) or without the
// first (k = 1); false when there are no pairs or no reading k.
bool drop_one_of_each(const std::vector<std::pair<uint32_t, uint32_t>>& pairs, int k,
                      const GDGIntersectionList& list, GDGIntersectionList& out)
{
    if (pairs.empty() || k < 0 || k > 1)
        return false;
    std::vector<uint32_t> gone;
    for (const auto& [first, second] : pairs)
        gone.push_back(k == 0 ? second : first);
    out = list;
    std::sort(gone.rbegin(), gone.rend());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (const uint32_t g : gone)
        out.remove_at(g);
    return true;
}

} // namespace

bool gdg_region_other_reading(const GDGRegionPoints& points, int k, GDGIntersectionList& out)
{
    return drop_one_of_each(points.ambiguous, k, points.list, out);
}

bool gdg_region_alike_reading(const GDGRegionPoints& points, int k, GDGIntersectionList& out)
{
    return drop_one_of_each(points.alike, k, points.list, out);
}

void gdg_region_points(const GDGRegionOperand& a, const GDGRegionOperand& b, const GDGVector& normal,
                       GDGRegionPoints& points)
{
    bool a_simple = a.convex(), b_simple = b.convex();
    gdg_curve_intersect_and_self_check(a.get(), b.get(), GDGObjectIntersectBounded, GDGCurveAdder::classified,
                                       gdg_boundary_kind_filter, normal, 1, points.list, a_simple, b_simple);
    points.simple = a_simple && b_simple && !splines_cross_themselves(a.get()) && !splines_cross_themselves(b.get());
    merge_hair_pairs(a.get(), b.get(), points.list);
    points.ambiguous = touch_beside_crossing(a.get(), b.get(), points.list);
    points.alike = crossings_alike(a.get(), b.get(), normal, points.list);
}
