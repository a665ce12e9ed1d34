// The loop walk of the region operations over the classified intersection
// points of two closed curves.

#include "region/gdg_region_walk.h"

#include "curve/gdg_curve_pairs.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

bool gdg_region_only_contacts(const GDGIntersectionList& list)
{
    int32_t a = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        const int32_t k = list.kinds[i];
        const int32_t r = ((k % 6) + 6) % 6;
        if (r == 2 || r == 4 || (a != 0 && k == a))
            continue;
        if (a == 0 && (k == 12 || k == 18 || k == 6)) {
            a = k;
            continue;
        }
        return false;
    }
    return true;
}

// The closed bit from the loop's join codes, then the test for crossings of
// the loop with itself. Appending classified every junction of the walk's
// loops; the pieces brought their own.
bool gdg_region_loop_sound_in_place(GDGCurve& loop)
{
    if (loop.count == 0 || !loop.update_closed())
        return false;
    GDGIntersectionList list;
    loop.self_intersect(list);
    return list.count == 0 && !list.coincident;
}

bool gdg_region_loop_sound(const GDGCurve& loop)
{
    GDGCurve check = GDGCurveCopy(&loop);
    for (uint32_t i = 0; i < check.count; ++i)
        check.classify_join(i);
    const bool sound = gdg_region_loop_sound_in_place(check);
    GDGCurveDestruct(&check);
    return sound;
}

namespace {

// How far a closed curve of the given length leads from parameter `from`
// to `to` forwards, round its start where it passes it.
double ahead(double from, double to, double length) { return to >= from ? to - from : to - from + length; }

struct Walk {
    GDGRegionOp op;
    const GDGCurve& a;
    const GDGCurve& b;
    GDGVector normal;
    const GDGIntersectionList& list;
    uint32_t n = 0;
    std::vector<int32_t> order, rank, state;
    // The points in their order along A: the list's, except where two
    // lie within the tolerance of each other along A (the list orders
    // those by their parameters on B, which may go the other way).
    std::vector<uint32_t> order_a, rank_a;
    int32_t remaining = 0;

    int32_t kind(uint32_t d) const { return list.kinds[d]; }
    uint32_t next_in_a(uint32_t d) const { return order_a[(rank_a[d] + 1) % n]; }
    uint32_t next_in_b(uint32_t d) const { return static_cast<uint32_t>(order[(rank[d] + 1) % n]); }
    uint32_t prev_in_b(uint32_t d) const { return static_cast<uint32_t>(order[(rank[d] + n - 1) % n]); }

    int32_t leaving(uint32_t d) const { return a.leaving_kind(b, normal, list, d); }
    bool differs(uint32_t d, int32_t k) const
    {
        double ta = list.params1[d], tb = list.params2[d];
        const uint32_t ia = a.locate(ta, 1), ib = b.locate(tb, 1);
        return a.kind_differs(b, list.params1[d], list.params2[d], ia, ib, normal, k);
    }

    // Whether A and B both lead from point p to point q, q is a hair from p
    // in the plane and along one of the curves, and the other curve's piece
    // from p to q is a spike that bounds nothing (the curves a hair apart
    // at both of its ends): not a region that meets the rest only there.
    // The piece and the hair bound a region four times its area over its
    // perimeter across (the diameter of a triangle's inscribed circle,
    // twice a strip's width): a corner of the other curve poking through
    // the side between crossings a hair apart is hopped only where the
    // triangle they make is narrower than the tolerance.
    bool neck(uint32_t p, uint32_t q) const
    {
        const uint32_t qb = op == GDGRegionOp::difference ? prev_in_b(p) : next_in_b(p);
        if (next_in_a(p) != q || qb != q)
            return false;
        const double hair = 2 * gdg_length_tolerance;
        // The way each curve leads.
        const bool short_a = ahead(list.params1[p], list.params1[q], a.length()) < hair;
        const bool short_b = (op == GDGRegionOp::difference ? ahead(list.params2[q], list.params2[p], b.length())
                                                            : ahead(list.params2[p], list.params2[q], b.length())) < hair;
        if (!(short_a || short_b) ||
            !(gdg_point_distance(a.point_at(list.params1[p], 1), a.point_at(list.params1[q], 1)) < hair))
            return false;
        GDGCurve other = short_a ? (op == GDGRegionOp::difference ? b.piece(list.params2[q], list.params2[p])
                                                                  : b.piece(list.params2[p], list.params2[q]))
                                 : a.piece(list.params1[p], list.params1[q]);
        const double chord =
            other.count > 0 ? gdg_point_distance(other.object_start_point(0), other.object_end_point(other.count - 1))
                            : 0.0;
        const bool spike = other.count == 0 ||
                           4 * std::fabs(GDGCurveArea(other, normal)) < gdg_length_tolerance * (other.length() + chord);
        GDGCurveDestruct(&other);
        return spike;
    }

    bool consume(uint32_t d, bool result)
    {
        state[d] = -1;
        --remaining;
        return result;
    }

    // A touch point: left along A or B on the first visit, consumed on the second.
    bool touch(uint32_t d, bool first, bool e)
    {
        const bool r = first ? state[d] != 2 : !e;
        if (state[d] == 0) {
            state[d] = r ? 2 : 1;
            return r;
        }
        return consume(d, r);
    }

    bool step(bool first, uint32_t d, bool e)
    {
        const bool r0 = !e;
        const int32_t k = kind(d);
        switch (op) {
        case GDGRegionOp::difference:
        case GDGRegionOp::intersection: {
            const bool diff = op == GDGRegionOp::difference;
            if (k == 12) {
                const bool l16 = first && leaving(d) == 16;
                return consume(d, first ? (diff ? l16 : !l16) : r0);
            }
            if (k == 14) {
                const bool dif = differs(d, 14);
                if (diff == dif)
                    return touch(d, first, e);
                return consume(d, false);
            }
            if (k == 18) {
                state[d] = -1;
                return e;
            }
            if (k == 20)
                return true;
            if (k == 24) {
                const bool l16 = leaving(d) == 16;
                return consume(d, diff ? l16 : !l16);
            }
            return false;
        }
        case GDGRegionOp::union_:
            if (k == 12) {
                state[d] = -1;
                return e;
            }
            if (k == 14)
                return true;
            if (k == 18)
                return consume(d, first ? leaving(d) != 22 : r0);
            if (k == 20) {
                if (differs(d, 20))
                    return consume(d, false);
                return touch(d, first, e);
            }
            if (k == 24)
                return consume(d, leaving(d) == 16);
            return false;
        }
        return false;
    }
};

// Whether an open run of pieces a few tolerances long lies on both curves:
// each object's ends and middle within the tolerance of A and of B.
bool on_both_curves(const GDGCurve& a, const GDGCurve& b, const GDGCurve& run)
{
    if (run.count == 0 || run.length() > 32 * gdg_length_tolerance)
        return false;
    for (uint32_t i = 0; i < run.count; ++i) {
        const GDGObject& o = run.body->objects[i];
        for (const double t : {0.0, o.length / 2, o.length}) {
            const GDGVector p = GDGObjectPointAt[o.type](&o, t);
            if (!a.contains_point(p) || !b.contains_point(p))
                return false;
        }
    }
    return true;
}

// The walk of every loop over the points: their orders along both curves,
// and each loop walked from the first point left and kept, dropped or
// refused.
class LoopWalk {
public:
    LoopWalk(GDGRegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGVector& normal,
             const GDGIntersectionList& list, bool simple)
        : w_{op, a, b, normal, list, 0, {}, {}, {}, {}, {}, 0}, simple_(simple),
          pass_kind_(op == GDGRegionOp::union_ ? 12 : 18), passable_kind_(op == GDGRegionOp::union_ ? 14 : 20)
    {
    }

    bool run(GDGCurveArray& outer, GDGCurveArray* holes)
    {
        const uint32_t n = w_.list.count;
        order_points();
        set_aside_passed();
        // Every step consumes a point or passes one, so a walk that keeps going
        // beyond this many steps cannot close its loop.
        step_limit_ = 4 * n + 8;
        steps_ = 0;
        // Whether the current loop left each point already.
        left_.assign(n, 0);
        while (w_.remaining > 0) {
            uint32_t d = n;
            for (uint32_t k = 0; k < n && d == n; ++k)
                if (w_.state[k] >= 0 && w_.list.kinds[k] != pass_kind_)
                    d = k;
            if (d == n)
                return false;
            Loop loop;
            walk_loop(d, loop);
            if (!take_loop(loop, d, outer, holes))
                return false;
        }
        return true;
    }

private:
    // What the walk of one loop gave: its pieces joined, where it ended,
    // whether it failed and whether it left a point twice.
    struct Loop {
        GDGCurve curve = NULLGDGCurve;
        uint32_t end = 0;
        bool failed = false;
        bool twice = false;
        // It came back to the crossing it started from along the curve it
        // left it by, so it did not cross there: the list read a crossing
        // beside a touch as one crossing (a corner a hair inside the other
        // curve's side) and the loop ran round the whole of A.
        bool uncrossed = false;
    };

    // The points in their order along B (the list's) and along A.
    void order_points()
    {
        const GDGIntersectionList& list = w_.list;
        const uint32_t n = list.count;
        w_.n = n;
        w_.order.assign(n, 0);
        w_.rank.assign(n, 0);
        w_.state.assign(n, 0);
        gdg_sort_index(w_.order.data(), list);
        for (uint32_t k = 0; k < n; ++k)
            w_.rank[static_cast<std::size_t>(w_.order[k])] = static_cast<int32_t>(k);
        w_.order_a.resize(n);
        w_.rank_a.resize(n);
        for (uint32_t k = 0; k < n; ++k)
            w_.order_a[k] = k;
        std::stable_sort(w_.order_a.begin(), w_.order_a.end(),
                         [&list](uint32_t x, uint32_t y) { return list.params1[x] < list.params1[y]; });
        for (uint32_t k = 0; k < n; ++k)
            w_.rank_a[w_.order_a[k]] = k;
    }

    // The points the walk passes, or passes and does not start from, and
    // the contacts, are no point to consume.
    void set_aside_passed()
    {
        const uint32_t n = w_.list.count;
        w_.remaining = static_cast<int32_t>(n);
        for (uint32_t d = 0; d < n; ++d) {
            const int32_t k = w_.list.kinds[d];
            if (k == pass_kind_) {
                --w_.remaining;
            } else if (k == passable_kind_) {
                --w_.remaining;
                w_.state[d] = -2;
            } else if (k == 6 || k == 10) {
                --w_.remaining;
                w_.state[d] = -1;
            }
        }
    }

    void walk_loop(uint32_t start, Loop& loop)
    {
        const GDGCurve& a = w_.a;
        const GDGCurve& b = w_.b;
        uint32_t d = start;
        bool e = w_.state[d] == 2;
        bool first = true;
        GDGCurve& R = loop.curve;
        double last_l = std::numeric_limits<double>::max(), last_h = last_l;
        int repeats = 0;
        bool left_along_a = false;
        std::fill(left_.begin(), left_.end(), 0);
        while (w_.state[d] != -1 && !(w_.state[d] == 1 && e) && !(w_.state[d] == 2 && !e)) {
            if (++steps_ > step_limit_) {
                loop.failed = true;
                break;
            }
            loop.twice = loop.twice || left_[d] != 0;
            left_[d] = 1;
            const uint32_t from = d;
            const bool g = w_.step(first, d, e);
            if (first)
                left_along_a = g;
            double l = 0.0, h = 0.0;
            GDGCurve piece = next_piece(g, d, l, h);
            const bool same_piece = gdg_is_equal_prec(l, last_l, gdg_length_precision) &&
                                    gdg_is_equal_prec(h, last_h, gdg_length_precision);
            repeats = same_piece ? repeats + 1 : 0;
            last_l = l;
            last_h = h;
            // Two points of the list a hair apart along the curve walked
            // (a corner of the other curve poking through its side by less
            // than the tolerance) stand at one place: the walk goes on from
            // the second without a piece between them. So it does where
            // both curves lead to the same next point, one only a hair
            // away: the other's piece is a spike through a neck narrower
            // than the tolerance, no boundary. Parameters a hair apart may
            // lie the whole way round the curve apart the way it is walked:
            // that piece is walked like any other.
            const double walked = g || w_.op != GDGRegionOp::difference ? ahead(l, h, (g ? a : b).length())
                                                                        : ahead(h, l, b.length());
            const bool hair = gdg_is_equal_prec(l, h, gdg_length_precision) && walked < 4 * gdg_length_tolerance;
            const bool hop = d != from && repeats <= 5 &&
                             ((hair &&
                               gdg_point_distance((g ? a : b).point_at(l, 1), (g ? a : b).point_at(h, 1)) <
                                   4 * gdg_length_tolerance) ||
                              w_.neck(from, d));
            if (hop) {
                GDGCurveDestruct(&piece);
                e = g;
                first = false;
                continue;
            }
            if (hair || repeats > 5 || piece.count == 0) {
                GDGCurveDestruct(&piece);
                loop.failed = true;
                break;
            }
            GDGCurveAppendCurve(&R, &piece);
            GDGCurveDestruct(&piece);
            e = g;
            first = false;
        }
        loop.end = d;
        loop.uncrossed = !loop.failed && d == start && w_.kind(start) == 24 && e == left_along_a;
    }

    // The piece from point d to the next one along A (g) or along B, the
    // way the operation walks B, between the parameters l and h of the
    // curve walked; d becomes that next point.
    GDGCurve next_piece(bool g, uint32_t& d, double& l, double& h) const
    {
        const GDGIntersectionList& list = w_.list;
        GDGCurve piece = NULLGDGCurve;
        if (g) {
            l = list.params1[d];
            const uint32_t q = w_.next_in_a(d);
            h = list.params1[q];
            piece = w_.a.piece(l, h);
            d = q;
        } else if (w_.op == GDGRegionOp::difference) {
            l = list.params2[d];
            const uint32_t p = w_.prev_in_b(d);
            h = list.params2[p];
            piece = w_.b.piece(h, l);
            piece.reverse();
            d = p;
        } else {
            l = list.params2[d];
            const uint32_t q = w_.next_in_b(d);
            h = list.params2[q];
            piece = w_.b.piece(l, h);
            d = q;
        }
        return piece;
    }

    // The loop into the outer boundaries or the holes, or dropped where it
    // bounds nothing; false when it is no region boundary (the walk fails).
    bool take_loop(Loop& loop, uint32_t start, GDGCurveArray& outer, GDGCurveArray* holes)
    {
        GDGCurve& R = loop.curve;
        // A run along a short stretch that the two curves share within the
        // tolerance (they meet at both its ends, at points classified as
        // crossings) ends where the walk already passed, and a run of hops
        // has no piece: neither bounds anything.
        if (!loop.failed && (R.count == 0 || (loop.end != start && on_both_curves(w_.a, w_.b, R)))) {
            GDGCurveDestruct(&R);
            return true;
        }
        if (!loop.failed)
            gdg_region_close_wide_joints(R);
        // A loop that is left open or crosses itself is no region boundary.
        const bool sound = simple_ ? !loop.twice && R.update_closed() : gdg_region_loop_sound_in_place(R);
        if (loop.failed || !sound || loop.uncrossed) {
            GDGCurveDestruct(&R);
            return false;
        }
        // A piece walked there and back along a stretch the two curves share
        // closes a loop that encloses nothing: no boundary of the region.
        // Thin by the test of its points and narrower than the tolerance by
        // four times its area over its length (as the neck's spike): a
        // triangle a little over the tolerance across is region.
        const double area = gdg_curve_signed_area(R, w_.normal);
        if (4 * std::fabs(area) < gdg_length_tolerance * R.length() && gdg_region_loop_is_thin(R)) {
            GDGCurveDestruct(&R);
            return true;
        }
        if (holes && area < 0.0)
            holes->add(R);
        else
            outer.add(R);
        return true;
    }

    Walk w_;
    const bool simple_;
    const int32_t pass_kind_;
    const int32_t passable_kind_;
    uint32_t step_limit_ = 0;
    uint32_t steps_ = 0;
    std::vector<uint8_t> left_;
};

bool walk_once(GDGRegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGVector& normal,
               const GDGIntersectionList& list, bool simple, GDGCurveArray& outer, GDGCurveArray* holes)
{
    return LoopWalk(op, a, b, normal, list, simple).run(outer, holes);
}

} // namespace

bool gdg_region_walk(GDGRegionOp op, const GDGCurve& a, const GDGCurve& b, const GDGVector& normal,
                     const GDGRegionPoints& points, GDGCurveArray& outer, GDGCurveArray* holes)
{
    if (walk_once(op, a, b, normal, points.list, points.simple, outer, holes))
        return true;
    // The readings of crossings alike keep a point at either end of a
    // stretch the curves share: the wrong one leaves a spike along the
    // stretch, which only the test of each loop for crossings shows.
    using Reading = bool (*)(const GDGRegionPoints&, int, GDGIntersectionList&);
    const std::pair<Reading, bool> readings[] = {{gdg_region_other_reading, points.simple},
                                                 {gdg_region_alike_reading, false}};
    for (const auto& [reading, simple] : readings) {
        GDGIntersectionList other;
        for (int k = 0; reading(points, k, other); ++k) {
            GDGCurveArray o, h;
            if (walk_once(op, a, b, normal, other, simple, o, holes ? &h : nullptr)) {
                GDGCurveArrayDestruct(&outer);
                if (holes) {
                    GDGCurveArrayDestruct(holes);
                    gdg_region_hand_over(o, h, outer, *holes);
                } else {
                    GDGCurveArray none;
                    gdg_region_hand_over(o, none, outer, none);
                }
                return true;
            }
            GDGCurveArrayDestruct(&o);
            GDGCurveArrayDestruct(&h);
        }
    }
    return false;
}

namespace {

// The factor that makes a spline's parameter run about as fast as its arc
// length, or 1 when it does within a factor of 8; where it does on the
// whole but runs more than 8 times faster at one of its ends, the factor of
// that end, so that no point there lies within the tolerance of the end in
// the parameter while it lies farther from it in the plane.
double spline_speed(const GDGObject& o)
{
    if (o.type != GDGNURBS || o.length <= 0.0)
        return 1.0;
    const double f = gdg_object_arc_length(o, 0.0, o.length) / o.length;
    if (f > 8.0 || f < 0.125)
        return f;
    const double h = 1e-4 * o.length;
    const double ends =
        std::max(gdg_object_arc_length(o, 0.0, h), gdg_object_arc_length(o, o.length - h, o.length)) / h;
    return ends > 8.0 ? ends : 1.0;
}

// The curve with every spline whose parameter runs far faster or slower
// than its arc length given knots stretched to that length: the walk and
// the classification compare parameters with the length tolerance, which on
// a spline 800 units across would merge points 1e-5 apart with its ends.
bool respan_splines(const GDGCurve& curve, GDGCurve& out)
{
    bool any = false;
    for (uint32_t i = 0; i < curve.count && !any; ++i)
        any = spline_speed(curve.body->objects[i]) != 1.0;
    if (!any)
        return false;
    out = NULLGDGCurve;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& o = curve.body->objects[i];
        const double f = spline_speed(o);
        if (f == 1.0) {
            GDGCurveAppendObjectCopy(&out, &o);
            continue;
        }
        GDGNurbs spline = *static_cast<const GDGNurbs*>(o.geometry);
        spline.change_storage([&](std::vector<GDGHomVector>&, std::vector<GDGKnot>& knots) {
            for (GDGKnot& k : knots)
                k.value *= f;
        });
        GDGObject copy = GDGObjectConstructCopy[GDGNURBS](&spline, o.user);
        GDGCurveAppendObject(&out, &copy);
    }
    return true;
}

} // namespace

GDGRegionOperand::GDGRegionOperand(const GDGCurve& curve, const GDGVector& normal)
    : reversed_(NULLGDGCurve), curve_(&curve)
{
    const int turns = gdg_curve_convex_polygon(curve, normal);
    convex_ = turns != 0;
    if (turns < 0 || (turns == 0 && gdg_curve_signed_area(curve, normal) < 0.0)) {
        reversed_ = GDGCurveReversedCopy(&curve);
        curve_ = &reversed_;
    }
    GDGCurve respanned;
    if (respan_splines(*curve_, respanned)) {
        GDGCurveDestruct(&reversed_);
        reversed_ = respanned;
        curve_ = &reversed_;
    }
}

GDGRegionOperand::~GDGRegionOperand() { GDGCurveDestruct(&reversed_); }

void gdg_region_hand_over(GDGCurveArray& o, GDGCurveArray& h, GDGCurveArray& outer, GDGCurveArray& holes)
{
    for (int32_t i = 0; i < o.count; ++i)
        outer.add(o.items[i]);
    for (int32_t i = 0; i < h.count; ++i)
        holes.add(h.items[i]);
    o.free();
    h.free();
}
