// Offset curves: every object is offset on its own, the corners between the
// offsets are closed by one of four modes, and the local loops that inner
// corners and tight arcs create are cut away.

#include "gdglib/gdg_offset.h"

#include "offset/offset_chain.h"
#include "offset/offset_foreign_near.h"
#include "offset/offset_scratch.h"
#include "ops/gdg_ops.h"
#include "ops/record_cache.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double angle_tolerance = 1e-11;

GDGObject line_object(const GDGVector& from, const GDGVector& to)
{
    const GDGLine l = GDGLineSet(from, GDGVectorSub(to, from));
    return GDGObjectConstructCopy[GDGLINE](&l, nullptr);
}

bool is_line_along(const GDGObject& o, const GDGVector& direction)
{
    return o.type == GDGLINE && GDGVectorSameDirection(o.line()->s_vec, direction);
}

// The working state of one offset run; the chain holds the result so far.
struct OffsetState {
    OffsetChain& chain;
    const GDGCurve& source;
    GDGVector normal;
    double distance;
    double angle_limit;
    int corner_mode;
    GDGVector previous_tangent, next_tangent;
    double corner_angle = 0.0;
    GDGVector corner; // the source corner point of the joint being joined

    // The source corner point at the joint before source object `next`.
    GDGVector corner_point(uint32_t next) const { return gdg_object_start(source.body->objects[wrap(next)]); }

    // Index i of the source, 0 for its count (the closing step).
    uint32_t wrap(uint32_t i) const { return i < source.count ? i : i % source.count; }

    // Joins the object at p with the one at n (n is 0 at the closing step);
    // new objects go in right after p. Returns how many were inserted. Out
    // of line, as are close_gaps, the nearness test and offset_without_trim:
    // inlined into the offset, these steps made it slower.
    [[gnu::noinline]] size_t join(size_t p, size_t n, uint32_t source_next, bool grew_p, bool grew_n)
    {
        const uint32_t count = source.count;
        const uint32_t before = wrap(source_next + count - 1);
        const GDGObject& sp = source.body->objects[before];
        const GDGObject& sn = source.body->objects[wrap(source_next)];
        const int32_t source_joint = source.body->joins[before];
        GDGObject& P = chain.objects[p];
        GDGObject& N = chain.objects[n];
        if (source_joint == GDG_JOIN_GAP)
            return 0; // the source has no corner here
        previous_tangent = gdg_object_end_tangent(sp);
        const GDGVector source_next_tangent = gdg_object_start_tangent(sn);
        if (source_joint <= GDG_JOIN_CORNER) {
            if (GDGVectorEqual(gdg_object_end(P), gdg_object_start(N)))
                return 0;
            next_tangent = GDGVectorNegate(source_next_tangent);
            if (GDGVectorSameDirection(next_tangent, previous_tangent)) {
                corner_angle = grew_p || grew_n ? 0.0 : GDG_2PI;
            } else if (sharp_unlimited() && beyond_straight_by_far(distance > 0 ? previous_tangent : next_tangent,
                                                                    distance > 0 ? next_tangent : previous_tangent)) {
                // The angle below is past a straight one by far, and a sharp
                // join without a limit closes such a corner whatever its size.
                corner = corner_point(source_next);
                return join_sharp(p, n, source_next_tangent, true);
            } else if (short_of_straight_by_far(distance > 0 ? previous_tangent : next_tangent,
                                                distance > 0 ? next_tangent : previous_tangent)) {
                // Clearly below a straight angle: an arc, whose sweep is
                // found if it is ever made.
                corner_angle = std::numeric_limits<double>::quiet_NaN();
                return join_arc(p, source_next, source_next_tangent);
            } else if (corner_mode >= 1 && corner_mode <= 3 &&
                       beyond_straight_by_far(distance > 0 ? previous_tangent : next_tangent,
                                              distance > 0 ? next_tangent : previous_tangent)) {
                // Past a straight angle by far: the offsets part and meet at
                // their crossing or an arc; the angle is found only where a
                // join needs it.
                corner = corner_point(source_next);
                corner_angle = std::numeric_limits<double>::quiet_NaN();
                if (corner_mode == 1)
                    return join_arc(p, source_next, source_next_tangent);
                return join_intersect(p, n, source_next);
            } else {
                corner_angle = angle_of_corner();
            }
            // The offsets overlap: an arc about the corner keeps the raw offset
            // continuous, and the trim cuts it away with the overlap.
            if (corner_angle < GDG_PI)
                return join_arc(p, source_next, source_next_tangent);
            corner = corner_point(source_next);
            if (corner_angle > GDG_PI + angle_tolerance) {
                if (corner_mode == 1)
                    return join_arc(p, source_next, source_next_tangent);
                if (corner_mode == 2 || corner_mode == 3)
                    return join_intersect(p, n, source_next);
                return join_sharp(p, n, source_next_tangent);
            }
        }
        // Smooth source joints: the offsets meet where their carriers cross;
        // offsets on one carrier become one object.
        if (P.valid && N.valid && gdg_joint_kind(P, N) < 0) {
            bool coincident = false;
            if (!cut_at_crossing(p, n, GDGObjectPairIntersectInPlane, &coincident) && coincident)
                absorb_shorter(p, n);
        }
        return 0;
    }

    // The angle about the normal from the tangent before the corner to the
    // negated one after (for a negative distance the other way round).
    double angle_of_corner() const
    {
        return distance > 0 ? GDGVectorAngleAround(previous_tangent, next_tangent, normal)
                            : GDGVectorAngleAround(next_tangent, previous_tangent, normal);
    }

    // Corner mode sharp (any but 1, 2 and 3) with no angle limit.
    bool sharp_unlimited() const
    {
        return corner_mode != 1 && corner_mode != 2 && corner_mode != 3 && angle_limit >= GDG_2PI;
    }

    bool beyond_straight_by_far(const GDGVector& v, const GDGVector& u) const
    {
        return gdg_turn_beyond_straight_by_far(v, u, normal);
    }

    bool short_of_straight_by_far(const GDGVector& v, const GDGVector& u) const
    {
        return gdg_turn_short_of_straight_by_far(v, u, normal);
    }

    // P and N lie on one carrier without meeting: the longer takes the
    // shorter's stretch and the shorter goes. The keeper reaches exactly
    // over both (not by the other's length, which overshoots when they
    // overlap and falls short when a gap lies between them) and stands for
    // both source objects, so the next joint still finds its neighbour.
    void absorb_shorter(size_t p, size_t n)
    {
        GDGObject& P = chain.objects[p];
        GDGObject& N = chain.objects[n];
        const double turn = P.type == GDGLINE ? 0.0 : gdg_turn_length(P);
        if (P.length > N.length) {
            double t = GDGObjectParameterOf[P.type](&P, gdg_object_end(N));
            if (turn > 0.0 && t < P.length - gdg_length_tolerance)
                t += turn;
            if (t > P.length && (turn == 0.0 || t < turn))
                GDGObjectSetLength[P.type](&P, t);
            chain.origins[p] = chain.origins[n];
            chain.erase(n);
        } else {
            double t = GDGObjectParameterOf[N.type](&N, gdg_object_start(P));
            if (turn > 0.0 && t > gdg_length_tolerance)
                t -= turn;
            if (t < 0.0 && (turn == 0.0 || t > -turn + N.length))
                GDGObjectSetStart[N.type](&N, t);
            chain.erase(p);
        }
    }

    bool cut_at_crossing(size_t p, size_t n, bool (*pair)(const GDGObject*, const GDGObject*, GDGIntersections*),
                         bool* coincident = nullptr, bool record_wedge = false)
    {
        GDGObject& P = chain.objects[p];
        GDGObject& N = chain.objects[n];
        GDGIntersections list;
        // Two lines meet in the plane and in space alike, as the pair
        // functions find it: without their dispatch, a join each.
        if (P.type == GDGLINE && N.type == GDGLINE)
            GDGIntersectLineLine(&P, &N, &list);
        else
            pair(&P, &N, &list);
        if (coincident)
            *coincident = list.coincident;
        if (list.count == 0)
            return false;
        // The crossing nearest P's end; a single one needs no distances.
        uint32_t best = 0;
        if (list.count > 1) {
            const GDGVector end = gdg_object_end(P);
            double best_d = 0.0;
            for (uint32_t k = 0; k < list.count; ++k) {
                const double d = gdg_point_distance(GDGObjectPointAt[P.type](&P, list.params1[k]), end);
                if (k == 0 || d < best_d) {
                    best = k;
                    best_d = d;
                }
            }
        }
        const double tp = gdg_parameter_near(P, list.params1[best], P.length);
        const double tn = gdg_parameter_near(N, list.params2[best], 0.0);
        // An arc cannot reach round more than once (a sector whose two corners
        // meet on the far side of its offset circle): no crossing to take.
        const double turn_p = gdg_turn_length(P), turn_n = gdg_turn_length(N);
        if ((turn_p > 0 && tp > turn_p - gdg_length_tolerance) ||
            (turn_n > 0 && N.length - tn > turn_n - gdg_length_tolerance))
            return false;
        if (record_wedge)
            add_wedge_along(P, P.length, tp, N, tn, 0.0);
        GDGObjectSetLength[P.type](&P, tp);
        GDGObjectSetStart[N.type](&N, tn);
        return true;
    }

    // The corner region between P's end and N's start that a join reaching
    // from P's parameter p0 to p1 and on along N from n0 to n1 encloses.
    // Lines and arcs are kept as they are now and sampled when a trim needs
    // them (the offset of a source that nothing comes near needs none).
    void add_wedge_along(const GDGObject& P, double p0, double p1, const GDGObject& N, double n0, double n1)
    {
        const double margin = 1e-9 * std::fabs(distance);
        auto keepable = [](const GDGObject& o) { return o.geometry && (o.type == GDGLINE || o.type == GDGARC); };
        if (keepable(P) && keepable(N)) {
            // A wedge for every corner at most: the records are large, growing
            // the list by doubling copies them again and again. Filled in place.
            if (chain.wedges_along.empty())
                chain.wedges_along.reserve(source.count + 1);
            OffsetChain::WedgeAlong& w = chain.wedges_along.emplace_back();
            w.corner = corner;
            w.margin = margin;
            w.first.keep(P, p0, p1);
            w.second.keep(N, n0, n1);
            return;
        }
        OffsetChain::Wedge w;
        w.polygon.reserve(static_cast<size_t>(3 + OffsetChain::Wedge::steps_of(P) + OffsetChain::Wedge::steps_of(N)));
        w.polygon.push_back(corner);
        w.margin = margin;
        w.add_run(P, p0, p1);
        w.add_run(N, n0, n1);
        chain.wedges.push_back(std::move(w));
    }

    // The corner and three or four points (the last may be left out).
    void add_wedge(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector* d = nullptr)
    {
        if (chain.corner_wedges->empty())
            chain.corner_wedges->reserve(source.count + 1);
        OffsetChain::CornerWedge& w = chain.corner_wedges->emplace_back();
        w.points[0] = corner;
        w.points[1] = a;
        w.points[2] = b;
        w.points[3] = c;
        w.count = 4;
        if (d)
            w.points[w.count++] = *d;
        w.margin = 1e-9 * std::fabs(distance);
    }

    // The arc of the distance about the corner, from P's end on by the
    // corner angle less a straight one (the angle found when the arc is
    // made where corner_angle is not a number).
    size_t join_arc(size_t p, uint32_t source_next, const GDGVector& source_next_tangent)
    {
        const GDGVector c = corner_point(source_next);
        chain.insert_deferred_arc(p + 1, c, GDGVectorSub(gdg_object_end(chain.objects[p]), c), previous_tangent,
                                  source_next_tangent, corner_angle);
        return 1;
    }

    size_t join_intersect(size_t p, size_t n, uint32_t source_next)
    {
        if (cut_at_crossing(p, n, GDGObjectPairIntersectInSpace, nullptr, true))
            return 0;
        const GDGVector source_next_tangent = gdg_object_start_tangent(source.body->objects[wrap(source_next)]);
        if (corner_mode == 2) {
            if (std::isnan(corner_angle))
                corner_angle = angle_of_corner();
            return join_sharp(p, n, source_next_tangent);
        }
        return join_arc(p, source_next, source_next_tangent);
    }

    // within_limit: the corner is known to lie within the angle limit.
    size_t join_sharp(size_t p, size_t n, const GDGVector& source_next_tangent, bool within_limit = false)
    {
        GDGObject& P = chain.objects[p];
        GDGObject& N = chain.objects[n];
        const GDGVector pe = gdg_object_end(P), ns = gdg_object_start(N);
        const GDGVector d1 = GDGVectorNormalize(previous_tangent), d2 = GDGVectorNormalize(source_next_tangent);
        const double limit = std::max(angle_limit, 4.71238898038469);
        size_t inserted = 0;
        if (within_limit || corner_angle < limit + angle_tolerance) {
            // pe + a d1 = ns + b d2 in the plane.
            const GDGVector w = GDGVectorSub(ns, pe);
            const double den = GDGVectorDot(GDGVectorCross(d1, d2), normal);
            if (den == 0.0)
                return 0;
            const double a = GDGVectorDot(GDGVectorCross(w, d2), normal) / den;
            const double b = GDGVectorDot(GDGVectorCross(w, d1), normal) / den;
            if (a <= 0 || b >= 0)
                return 0;
            const GDGVector meet = GDGVectorAdd(pe, GDGVectorScale(d1, a));
            add_wedge(pe, meet, ns);
            const bool extend_n = is_line_along(N, d2) || b > -gdg_length_tolerance;
            if (extend_n)
                GDGObjectSetStart[N.type](&N, b);
            else {
                GDGObject e2 = line_object(meet, ns);
                chain.insert(p + 1, e2, -1);
                ++inserted;
            }
            GDGObject& P2 = chain.objects[p];
            if (is_line_along(P2, d1) || a < gdg_length_tolerance)
                GDGObjectSetLength[P2.type](&P2, P2.length + a);
            else {
                GDGObject e1 = line_object(pe, meet);
                chain.insert(p + 1, e1, -1);
                ++inserted;
            }
            return inserted;
        }
        // A very sharp corner: a bevel |distance| out from both ends.
        const double r = std::fabs(distance);
        const GDGVector q1 = GDGVectorAdd(pe, GDGVectorScale(d1, r));
        const GDGVector q2 = GDGVectorSub(ns, GDGVectorScale(d2, r));
        add_wedge(pe, q1, q2, &ns);
        if (is_line_along(N, d2)) {
            GDGObjectSetStart[N.type](&N, -r);
        } else {
            GDGObject e2 = line_object(q2, ns);
            chain.insert(p + 1, e2, -1);
            ++inserted;
        }
        if (gdg_point_distance(q1, q2) >= gdg_length_tolerance) {
            GDGObject bevel = line_object(q1, q2);
            chain.insert(p + 1, bevel, -1);
            ++inserted;
        }
        GDGObject& P2 = chain.objects[p];
        if (is_line_along(P2, d1)) {
            GDGObjectSetLength[P2.type](&P2, P2.length + r);
        } else {
            GDGObject e1 = line_object(pe, q1);
            chain.insert(p + 1, e1, -1);
            ++inserted;
        }
        return inserted;
    }
};

// Whether a corner arc not yet made (OffsetChain::insert_deferred_arc) meets the
// object beside it, other, as certainly as GDGVectorEqual of the made arc's
// end and other's would find: in the plane z = 0 about +z, where its start
// is the centre plus the radius along the start direction, and its end that
// direction turned by the angle between the normals of the source tangents
// before and after the corner. Bounds of the gaps, in squares, decide with
// room for the rounding of the arc's making; false where they cannot.
struct ArcJoints {
    // In the plane z = 0 about +z, with a radius well above the tolerance.
    bool usable;
    double r, r2, sign, tol, t;
    explicit ArcJoints(const OffsetChain& chain)
        : r(std::fabs(chain.arc_distance())), r2(r * r), sign(chain.arc_distance() < 0 ? -1.0 : 1.0),
          tol(gdg_length_tolerance), t(0.1 * tol)
    {
        const GDGVector& n = chain.arc_normal();
        usable = n.x == 0 && n.y == 0 && n.z == 1 && r > 2 * tol;
    }
};

bool deferred_arc_meets(const OffsetChain& chain, const ArcJoints& joints, const GDGObject& arc, const GDGObject& other,
                        bool other_first)
{
    if (!joints.usable)
        return false;
    const OffsetChain::ArcInputs& in = chain.arc_inputs(arc);
    const GDGVector& c = arc.arc()->center;
    const GDGVector& sd = in.start_dir;
    const double r = joints.r, r2 = joints.r2, sign = joints.sign, t = joints.t;
    // Far below a tenth of the tolerance: the rounding of the arc's frame,
    // angle and point, and of the bounds themselves.
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double rounding = 1e-13 * r + 4096 * eps * (std::fabs(c.x) + std::fabs(c.y) + r);
    if (c.z != 0 || sd.z != 0 || !(rounding < 0.05 * joints.tol))
        return false;
    const double L2 = GDGVectorDot(sd, sd);
    if (other_first) {
        // The arc starts at the radius along sd: beside the other's end by at
        // most the gap of c + sd from it and |sd| less the radius.
        const GDGVector e = gdg_object_end(other);
        const GDGVector gap = GDGVectorSub(GDGVectorSub(e, c), sd);
        return e.z == 0 && std::fabs(e.x) + std::fabs(e.y) < 1e3 * (std::fabs(c.x) + std::fabs(c.y) + r) &&
               GDGVectorDot(gap, gap) < t * t && std::fabs(L2 - r2) < t * r;
    }
    // The start direction and other's start seen from the centre (at about
    // the radius) stray from the normals of the tangents, on the side of the
    // distance (the right for a positive one), by angles a little over
    // their parts along the tangents over their lengths; the arc's end lies
    // from other's start by at most the radius times those angles and the
    // difference of the radius and that start's distance.
    const GDGVector s = gdg_object_start(other);
    if (s.z != 0 || in.before.z != 0 || in.after.z != 0 ||
        !(std::fabs(s.x) + std::fabs(s.y) < 1e3 * (std::fabs(c.x) + std::fabs(c.y) + r)))
        return false;
    const GDGVector w = GDGVectorSub(s, c);
    const double M2 = GDGVectorDot(w, w), tb2 = GDGVectorDot(in.before, in.before), ta2 = GDGVectorDot(in.after, in.after);
    const double along1 = GDGVectorDot(sd, in.before), along2 = GDGVectorDot(w, in.after);
    const double side1 = (in.before.x * sd.y - in.before.y * sd.x) * sign;
    const double side2 = (in.after.x * w.y - in.after.y * w.x) * sign;
    return side1 < 0 && side2 < 0 && std::fabs(L2 - r2) < t * r && std::fabs(M2 - r2) < t * r &&
           along1 * along1 < 1e-6 * tb2 * L2 && along2 * along2 < 1e-6 * ta2 * M2 &&
           r2 * along1 * along1 < t * t * tb2 * L2 && r2 * along2 * along2 < t * t * ta2 * M2;
}

// Whatever gaps the joins left get connectors, so that the raw offset runs
// on without a break; where they do not keep the distance the trim removes
// them. Where source objects collapsed (arcs smaller than the distance on
// their inner side), the offset runs round each of their corner points on
// a circle of the distance (a half circle at the two ends of the run), which
// holds whatever of those circles bounds the true offset; elsewhere a straight line bridges the gap.
[[gnu::noinline]] void close_gaps(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal)
{
    if (chain.size() == 0)
        return;
    const auto count = static_cast<int32_t>(source.count);
    const double r = std::fabs(distance), sweep = distance < 0 ? -GDG_PI : GDG_PI;
    auto offset_dir = [&](const GDGObject& o, double t) {
        return GDGVectorScale(GDGVectorNormalize(GDGObjectNormalAt(&o, t, normal)), distance);
    };
    const size_t joints = chain.closed ? chain.size() : chain.size() - 1;
    const ArcJoints arc_joints(chain);
    for (size_t k = joints; k-- > 0;) {
        const size_t next = k + 1 < chain.size() ? k + 1 : 0;
        GDGObject& before = chain.objects[k];
        GDGObject& after = chain.objects[next];
        // A corner arc not yet made is made only where its joint is in doubt.
        const bool arc_before = chain.is_deferred(before), arc_after = chain.is_deferred(after);
        if (arc_before != arc_after && deferred_arc_meets(chain, arc_joints, arc_before ? before : after,
                                                          arc_before ? after : before, arc_after))
            continue;
        chain.make_arc(before);
        chain.make_arc(after);
        const GDGVector e = gdg_object_end(chain.objects[k]), s = gdg_object_start(chain.objects[next]);
        if (GDGVectorEqual(e, s))
            continue;
        std::vector<GDGObject> bridge;
        const int32_t a = chain.origins[k], b = chain.origins[next];
        const int32_t skipped = a >= 0 && b >= 0 ? (b - a - 1 + count) % count : 0;
        if (skipped > 0) {
            GDGVector from = e;
            for (int32_t m = 0; m <= skipped; ++m) {
                // The corner point before skipped object a + 1 + m (the last is after the run).
                const GDGObject& o = source.body->objects[(a + 1 + std::min(m, skipped - 1)) % count];
                const GDGVector v = m < skipped ? gdg_object_start(o) : gdg_object_end(o);
                GDGVector start = m == 0 ? e : GDGVectorAdd(v, offset_dir(o, 0.0));
                if (m == skipped)
                    start = GDGVectorSub(GDGVectorScale(v, 2.0), s); // ends at s
                if (!GDGVectorEqual(from, start))
                    bridge.push_back(line_object(from, start));
                // Corners inside the run may bound the offset on any side.
                const bool inner = m > 0 && m < skipped;
                const GDGArc arc = GDGArcSet(v, GDGVectorSub(start, v), normal, r, 0.0, inner ? 2 * sweep : sweep);
                bridge.push_back(GDGObjectConstructCopy[GDGARC](&arc, nullptr));
                from = gdg_object_end(bridge.back());
            }
            if (!GDGVectorEqual(from, s))
                bridge.push_back(line_object(from, s));
        } else {
            bridge.push_back(line_object(e, s));
        }
        for (size_t m = bridge.size(); m-- > 0;)
            chain.insert(k + 1, bridge[m], -1);
    }
}

void add_cutting_objects(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal,
                         const std::vector<bool>& near)
{
    const double r = std::fabs(distance);
    const GDGVector x = GDGVectorOrthogonal(normal);
    auto circle = [&](const GDGVector& v) {
        const GDGArc arc = GDGArcSet(v, x, normal, r, 0.0, GDG_2PI);
        GDGObject o = GDGObjectConstructCopy[GDGARC](&arc, nullptr);
        chain.insert(chain.size(), o, GDG_OFFSET_CUT_ONLY);
    };
    const bool closed = source.is_closed();
    const auto count = static_cast<int32_t>(source.count);
    for (int32_t i = 0; i < count; ++i) {
        if (!near[i])
            continue;
        const GDGObject& src = source.body->objects[i];
        bool grew = false;
        GDGObject o = GDGObjectOffset[src.type](&src, -distance, normal, &grew);
        if (o.valid && o.geometry)
            chain.insert(chain.size(), o, GDG_OFFSET_CUT_ONLY);
        else
            GDGObjectDestruct(&o);
    }
    // A corner is as near as the nearer of its objects; smooth joints have none.
    for (int32_t i = 0; i < count; ++i) {
        if (i + 1 == count && !closed)
            break;
        if (source.body->joins[i] < GDG_JOIN_TANGENT && (near[i] || near[(i + 1) % count]))
            circle(source.object_end_point(static_cast<uint32_t>(i)));
    }
    if (!closed) {
        circle(source.object_start_point(0));
        circle(source.object_end_point(source.count - 1));
    }
}

// The working state of offset_without_trim: the shadows and their records,
// the links of the objects still in the chain and the objects kept.
class TrimFreeOffset {
public:
    explicit TrimFreeOffset(OffsetChain& chain) : chain_(chain), count_(chain.size()) {}

    bool run(const GDGVector& normal, bool positive, bool use_origins, GDGCurve& out)
    {
        make_shadows();
        link();
        drop_overlapping_corners();
        collect_kept();
        if (!closes_and_turns(normal, positive)) {
            release_heap();
            return false;
        }
        take_result(use_origins, out);
        return true;
    }

private:
    struct Shadow {
        GDGObject o;
        bool heap = false; // o owns a copy of its record
    };

    // The copied records, of their own kind only (a shadow holding room for
    // both was cleared whole for every object); never more than reserved,
    // so the shadows' pointers into them stay valid.
    void make_shadows()
    {
        shadows_->assign(count_, Shadow());
        std::vector<Shadow>& shadows = *shadows_;
        std::vector<GDGLine>& lines = *lines_;
        std::vector<GDGArc>& arcs = *arcs_;
        size_t line_count = 0;
        for (const GDGObject& o : chain_.objects)
            line_count += o.type == GDGLINE;
        lines.reserve(line_count);
        arcs.reserve(count_ - line_count);
        for (size_t k = 0; k < count_; ++k) {
            const GDGObject& src = chain_.objects[k];
            Shadow& s = shadows[k];
            s.o = src;
            if (src.type == GDGLINE && src.geometry) {
                lines.push_back(*src.line());
                s.o.geometry = &lines.back();
            } else if (src.type == GDGARC && src.geometry && chain_.is_pooled(src)) {
                // A corner arc is never cut here (only the offsets beside it
                // are): its shadow reads the chain's record.
            } else if (src.type == GDGARC && src.geometry) {
                arcs.push_back(*src.arc());
                s.o.geometry = &arcs.back();
            } else {
                GDGObjectCopy(&s.o, &src);
                s.heap = true;
            }
        }
    }

    void release_heap()
    {
        for (Shadow& s : *shadows_)
            if (s.heap)
                GDGObjectDestruct(&s.o);
    }

    // The objects still in the chain, linked both ways (count: none).
    void link()
    {
        next_->assign(count_, 0);
        prev_->assign(count_, 0);
        std::vector<size_t>& next = *next_;
        std::vector<size_t>& prev = *prev_;
        for (size_t k = 0; k < count_; ++k) {
            next[k] = k + 1;
            prev[k] = k == 0 ? count_ : k - 1;
        }
        dropped_->assign(count_, 0);
        alive_ = count_;
        first_ = 0;
        last_ = count_ - 1;
    }

    // Every corner object between two offsets that overlap goes, the two cut
    // at their crossing nearest the first one's end. From the end, as
    // dropping keeps the objects before the current one in place.
    void drop_overlapping_corners()
    {
        std::vector<Shadow>& shadows = *shadows_;
        std::vector<size_t>& next = *next_;
        std::vector<size_t>& prev = *prev_;
        for (size_t k = count_; k-- > 0;) {
            if (alive_ < 3 || chain_.origins[k] >= 0)
                continue;
            const bool at_first = k == first_, at_last = k == last_;
            if ((at_first || at_last) && !chain_.closed)
                continue;
            const size_t p = at_first ? last_ : prev[k], q = at_last ? first_ : next[k];
            if (chain_.origins[p] < 0 || chain_.origins[q] < 0)
                continue;
            GDGObject& P = shadows[p].o;
            GDGObject& N = shadows[q].o;
            GDGIntersections list;
            // The crossing nearest P's end, before it: an overlapping corner.
            const int best = gdg_overlap_crossing(P, N, list);
            if (best < 0)
                continue;
            GDGObjectSetLength[P.type](&P, list.params1[best]);
            GDGObjectSetStart[N.type](&N, list.params2[best]);
            (*dropped_)[k] = 1;
            --alive_;
            if (prev[k] < count_)
                next[prev[k]] = next[k];
            if (next[k] < count_)
                prev[next[k]] = prev[k];
            if (at_first)
                first_ = next[k];
            if (at_last)
                last_ = prev[k];
        }
    }

    void collect_kept()
    {
        std::vector<Shadow>& shadows = *shadows_;
        std::vector<GDGObject>& kept = *kept_;
        kept.reserve(alive_);
        for (size_t k = first_; k < count_; k = (*next_)[k]) {
            // A corner arc that stays is made now, and its working copy with it
            // (the cuts above change only the objects beside corner objects).
            if (chain_.is_deferred(chain_.objects[k])) {
                chain_.make_arc(chain_.objects[k]);
                shadows[k].o.length = chain_.objects[k].length;
            }
            kept.push_back(shadows[k].o);
        }
    }

    // Whether the kept objects meet end to start and, for a closed chain,
    // turn like the source.
    bool closes_and_turns(const GDGVector& normal, bool positive)
    {
        std::vector<GDGObject>& kept = *kept_;
        const size_t n = kept.size();
        bool ok = n > 0;
        for (size_t k = 0; ok && (k + 1 < n || (chain_.closed && k < n)); ++k)
            ok = GDGVectorEqual(gdg_object_end(kept[k]), gdg_object_start(kept[k + 1 < n ? k + 1 : 0]));
        if (ok && chain_.closed) {
            // The turn of the result, summed over its objects as the curve's
            // area is, before anything of the chain is given away.
            GDGCurveBody body;
            body.objects = kept.data();
            GDGCurve view;
            view.body = &body;
            view.count = static_cast<uint32_t>(n);
            ok = (gdg_curve_signed_area(view, normal) > 0) == positive;
        }
        return ok;
    }

    // The chain keeps the objects that stay, in order, and becomes the curve.
    void take_result(bool use_origins, GDGCurve& out)
    {
        std::vector<Shadow>& shadows = *shadows_;
        const std::vector<char>& dropped = *dropped_;
        size_t kept_count = 0;
        for (size_t k = 0; k < count_; ++k) {
            GDGObject& o = chain_.objects[k];
            Shadow& s = shadows[k];
            if (dropped[k] || s.heap) {
                GDGObjectDestruct(&o);
                o = GDGObject{};
            }
            if (dropped[k]) {
                if (s.heap)
                    GDGObjectDestruct(&s.o);
                continue;
            }
            // Written straight into its place (at or before k), field by field
            // where the record stays the chain's.
            GDGObject& kept_object = chain_.objects[kept_count];
            if (chain_.is_pooled(o)) {
                // A corner arc whose record the chain holds: the curve gets a copy.
                GDGObjectCopy(&kept_object, &s.o);
            } else if (!s.heap) {
                // The chain's object with the working copy's record and fields.
                void* record = o.geometry;
                if (o.type == GDGLINE)
                    *o.line() = *s.o.line();
                else
                    *o.arc() = *s.o.arc();
                kept_object = s.o;
                kept_object.geometry = record;
                kept_object.borrowed = false;
            } else {
                kept_object = s.o;
            }
            chain_.origins[kept_count] = chain_.origins[k];
            ++kept_count;
        }
        chain_.objects.resize(kept_count);
        chain_.origins.resize(kept_count);
        out = chain_.release_curve(use_origins);
    }

    OffsetChain& chain_;
    const size_t count_;
    ScratchVector<Shadow, 0> shadows_;
    ScratchVector<GDGLine, 0> lines_;
    ScratchVector<GDGArc, 0> arcs_;
    ScratchVector<size_t, 0> next_;
    ScratchVector<size_t, 1> prev_;
    ScratchVector<char, 0> dropped_;
    size_t alive_ = 0, first_ = 0, last_ = 0;
    ScratchVector<GDGObject, 0> kept_;
};

// Where no part of the raw offset comes near a part of the source other
// than its own and its neighbours, the raw offset crosses itself only where
// neighbouring offsets overlap at a corner: cut there, it is the offset.
// Nothing when that does not close up or turn like the source.
//
// The cuts are made on working copies whose records live in one array (the
// raw objects are lines and arcs; anything else is copied as usual), and the
// dropped objects are unlinked, not erased: where the result is refused the
// chain is as it was, for the trim; where it is taken the chain's objects
// become it, with the records of the copies.
[[gnu::noinline]] bool offset_without_trim(OffsetChain& chain, const GDGVector& normal, bool positive, bool use_origins,
                         GDGCurve& out)
{
    return TrimFreeOffset(chain).run(normal, positive, use_origins, out);
}

} // namespace

namespace {

// The offset as one curve, or with `loops` every closed loop of the trimmed
// offset into them (the curve is then empty where the trim made them).
GDGCurve offset_of(const GDGCurve& curve, double distance, const GDGVector* normal, int corner_mode,
                   double angle_limit, bool use_origins, std::vector<OffsetLoop>* loops)
{
    if (curve.count == 0)
        return NULLGDGCurve;
    OffsetChain chain;
    chain.closed = curve.is_closed();
    chain.source_count = static_cast<int32_t>(curve.count);
    // An offset and a corner object for each source object, as a rule.
    chain.objects.reserve(2 * static_cast<size_t>(curve.count) + 2);
    chain.origins.reserve(2 * static_cast<size_t>(curve.count) + 2);
    chain.reserve_arcs(static_cast<size_t>(curve.count) + 1);
    if (gdg_is_equal(distance, 0.0)) {
        gdg_chain_from_curve(curve, chain);
        return chain.release_curve(use_origins);
    }
    const GDGVector n = normal ? *normal : GDGZAxis;
    chain.set_arcs(n, distance);
    chain.corner_source = &curve;
    chain.corner_distance = distance;
    chain.corner_normal = n;
    OffsetState state{chain, curve, n, distance, angle_limit, corner_mode, {}, {}, 0.0, {}};
    bool previous_grew = false;
    bool first_grew = false;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& src = curve.body->objects[i];
        bool grew = false;
        if (src.type == GDGLINE && src.valid && src.geometry) {
            // A line's offset as its offset function makes it, made in its
            // place in the chain (one made aside and copied in waited for
            // its own stores to land).
            GDGObject& o = chain.objects.emplace_back(src);
            chain.origins.push_back(static_cast<int32_t>(i));
            o.borrowed = false;
            auto* line = gdg_record_take<GDGLine>();
            *line = *src.line();
            o.geometry = line;
            gdg_offset_line_start(*line, distance, n);
        } else {
            GDGObject o = GDGObjectOffset[src.type](&src, distance, n, &grew);
            // An offset that collapsed (an arc shrunk below the tolerance) drops out.
            if (!o.valid || !o.geometry) {
                GDGObjectDestruct(&o);
                previous_grew = false;
                continue;
            }
            chain.insert(chain.size(), o, static_cast<int32_t>(i));
        }
        if (i == 0)
            first_grew = grew;
        if (chain.size() > 1 && i > 0 && chain.origins[chain.size() - 2] == static_cast<int32_t>(i) - 1)
            state.join(chain.size() - 2, chain.size() - 1, i, previous_grew, grew);
        previous_grew = grew;
    }
    // The closing joint of a closed source joins the last offset with the first.
    if (chain.closed && chain.size() > 1 && chain.origins.back() == static_cast<int32_t>(curve.count) - 1 &&
        chain.origins.front() == 0)
        state.join(chain.size() - 1, 0, curve.count, previous_grew, first_grew);
    close_gaps(chain, curve, distance, n);
    if (chain.size() == 0)
        return NULLGDGCurve;
    const bool positive = gdg_curve_signed_area(curve, n) > 0;
    OffsetNearby nearby;
    std::vector<bool> near = gdg_chain_foreign_near(chain, curve, std::fabs(distance), n, &nearby);
    // Sources of three objects or fewer have no object that is not a
    // neighbour, and a neighbour's offset may still come near: a straight
    // join at one end of an object reaches along its carrier past the other
    // end (the mitre at the corner of a sector's two radii reaches past the
    // arc). They go through the trim with every cutting object.
    if (curve.count <= 3)
        near.assign(near.size(), true);
    else if (std::none_of(near.begin(), near.end(), [](bool b) { return b; })) {
        GDGCurve out = NULLGDGCurve;
        if (offset_without_trim(chain, n, positive, use_origins, out))
            return out;
    }
    chain.make_arcs();
    add_cutting_objects(chain, curve, distance, n, near);
    if (loops) {
        gdg_chain_trim_offset_loops(chain, curve, distance, n, use_origins, *loops, &nearby);
        return NULLGDGCurve;
    }
    gdg_chain_trim_offset(chain, curve, distance, n, positive, &nearby);
    return chain.release_curve(use_origins);
}

} // namespace

GDGCurve GDGCurveOffset(const GDGCurve& curve, double distance, const GDGVector* normal, int corner_mode,
                        double angle_limit, bool use_origins)
{
    return offset_of(curve, distance, normal, corner_mode, angle_limit, use_origins, nullptr);
}

void gdg_offset_loops(const GDGCurve& curve, double distance, const GDGVector& normal, int corner_mode,
                      double angle_limit, bool use_origins, std::vector<OffsetLoop>& loops)
{
    GDGCurve one = offset_of(curve, distance, &normal, corner_mode, angle_limit, use_origins, &loops);
    if (one.count > 0)
        loops.push_back({one, one.is_closed() ? gdg_curve_signed_area(one, normal) : 0.0});
    else
        GDGCurveDestruct(&one);
}

GDGCurve GDGCurveOffset2D(const GDGCurve& curve, double distance, int corner_mode, bool use_origins)
{
    return GDGCurveOffset(curve, distance, &GDGZAxis, corner_mode, GDG_2PI, use_origins);
}
