// Whether the raw offset of a closed convex polygon keeps outside it, beyond
// reach of every source side but its own and its neighbours'.
//
// Why it holds: walk a chain of sides that turns only to one side (the
// inner), by at most a straight angle in all from side j. Every step moves
// away from the carrier of side j on its inner side, or along it. So the
// sides from j + 2 on lie inside by at least how far the end of side j + 1
// does, h+, and those up to j - 2 by at least how far the start of side
// j - 1 does, h-. Once round a convex polygon every other side is within a
// straight angle of side j one way or the other. A raw line that lies
// sigma or more outside the carrier of side j is then at least sigma +
// min(h-, h+) from all of them.

#include "offset/offset_convex_clear.h"

#include "offset/offset_scratch.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Side {
    GDGVector start, end;
    GDGVector along;  // unit
    GDGVector inward; // unit, towards the inner side
    double h_before = 0, h_after = 0;
};

// The polygon's sides, what the tests allow for rounding, and the sign of
// the turns about +z.
struct Convex {
    std::vector<Side>& sides;
    double slack = 0, size = 0, sense = 0;
    // The corners' turns (the sine and cosine between the sides' unit
    // directions, the sine taken towards the turning side) and the sides'
    // gaps by coordinates, for the one-pass rounded offset (found where
    // with_turns is set).
    bool with_turns = false;
    GDGConvexTurns turns{};
    // Whether the sides' inward normals are turned to the inner side and
    // their heights found (not for the turns alone).
    bool with_heights = true;
};

double inner_distance(const Side& s, const GDGVector& p) { return GDGVectorDot(GDGVectorSub(p, s.start), s.inward); }

// The first of the largest, as std::max of the three takes it; inline (the
// list form was a call, six a polygon side).
inline double largest_coordinate(const GDGVector& p)
{
    return std::max(std::max(std::fabs(p.x), std::fabs(p.y)), std::fabs(p.z));
}

// The sides of a closed polygon of lines in the plane z = 0 turning one way
// once round; false for anything else. slack collects the rounding room:
// the gaps between the sides and the size of the coordinates.
bool convex_sides(const GDGCurve& source, const GDGVector& normal, Convex& convex)
{
    std::vector<Side>& sides = convex.sides;
    double& size = convex.size;
    const auto n = static_cast<int32_t>(source.count);
    if (n < 4 || !source.is_closed() || normal.x != 0 || normal.y != 0 || normal.z == 0)
        return false;
    const double up = normal.z > 0 ? 1.0 : -1.0;
    // Each side made where it is filled: a resize cleared the whole array
    // first, a pass of its own over a large block.
    sides.reserve(static_cast<size_t>(n));
    size = 0;
    double turn_so_far = 0;
    for (int32_t i = 0; i < n; ++i) {
        const GDGObject& o = source.body->objects[i];
        if (o.type != GDGLINE || !o.valid || !o.geometry)
            return false;
        const GDGLine& l = *o.line();
        if (l.start.z != 0 || l.s_vec.z != 0)
            return false;
        const double len = std::sqrt(l.s_vec.x * l.s_vec.x + l.s_vec.y * l.s_vec.y);
        if (!(len > 0))
            return false;
        Side& s = sides.emplace_back();
        s.start = l.start;
        s.end = l.end_point();
        s.along = GDGVectorScale(GDGVectorSet(l.s_vec.x, l.s_vec.y, 0.0), 1 / len);
        // The left normal about the plane's normal; turned to the inner
        // side below.
        s.inward = GDGVectorSet(-up * s.along.y, up * s.along.x, 0.0);
        size = std::max({size, largest_coordinate(s.start), largest_coordinate(s.end)});
        // A corner that turns the other way than the one before (or not at
        // all) shows the polygon is not convex before the rest is read, as
        // the walk below would find it.
        if (i > 0) {
            const Side& a = sides[static_cast<size_t>(i - 1)];
            const double sine = up * (a.along.x * s.along.y - a.along.y * s.along.x);
            const double sign = sine > 0 ? 1.0 : sine < 0 ? -1.0 : 0.0;
            if (sign == 0 || (turn_so_far != 0 && sign != turn_so_far))
                return false;
            turn_so_far = sign;
        }
    }
    // Turning one way, each turn is less than a straight angle, and the
    // sides' direction passes the +x axis once a turn: once round, not
    // twice, is a convex simple polygon.
    double gaps = 0, turning = 0;
    int passes = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Side& a = sides[static_cast<size_t>(i)];
        const Side& b = sides[static_cast<size_t>(i + 1 < n ? i + 1 : 0)];
        const double sine = up * (a.along.x * b.along.y - a.along.y * b.along.x);
        const double sign = sine > 0 ? 1.0 : sine < 0 ? -1.0 : 0.0;
        if (sign == 0 || (turning != 0 && sign != turning))
            return false;
        turning = sign;
        const bool below = up * a.along.y < 0, next_below = up * b.along.y < 0;
        if (sign > 0 ? below && !next_below : !below && next_below)
            ++passes;
        // No less than the gap, without a square root.
        const double gap = std::fabs(a.end.x - b.start.x) + std::fabs(a.end.y - b.start.y);
        gaps += gap;
        if (convex.with_turns) {
            GDGConvexTurns& t = convex.turns;
            const double cosine = a.along.x * b.along.x + a.along.y * b.along.y;
            t.least_sine = std::min(t.least_sine, std::fabs(sine));
            t.least_cosine = std::min(t.least_cosine, cosine);
            t.largest_cosine = std::max(t.largest_cosine, cosine);
            t.largest_gap = std::max(t.largest_gap, gap);
        }
    }
    if (passes != 1)
        return false;
    // The walk may step back across the sides' gaps.
    convex.slack = gaps;
    convex.sense = up * turning;
    if (!convex.with_heights)
        return true;
    for (Side& s : sides)
        s.inward = GDGVectorScale(s.inward, turning);
    for (int32_t i = 0; i < n; ++i) {
        Side& s = sides[static_cast<size_t>(i)];
        s.h_before = inner_distance(s, sides[static_cast<size_t>(i > 0 ? i - 1 : n - 1)].start);
        s.h_after = inner_distance(s, sides[static_cast<size_t>(i + 1 < n ? i + 1 : 0)].end);
    }
    return true;
}

// Whether raw lines at least `least` from every other source side are
// beyond the nearness test's reach (the distance, room for its rounding and
// for the coordinates' size, which here bounds its own), and more.
bool clear_of_reach(double least, double r, double size, double slack)
{
    const double reach = r * (1 + 1e-6) + 1e-12 * (size + r);
    return least > reach * (1 + 1e-9) + slack + 1e-11 * size;
}

// Outwards: each raw line outside its owner's carrier.
bool outside_convex(const OffsetChain& chain, const std::vector<int32_t>& owner, double r, const Convex& convex)
{
    const std::vector<Side>& sides = convex.sides;
    double size = convex.size;
    const double slack = convex.slack;
    // The least of each raw line's distance outside its owner's carrier
    // and how far the other sides keep inside it.
    double least = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < chain.size(); ++k) {
        const GDGObject& o = chain.objects[k];
        const int32_t j = owner[k];
        if (o.type != GDGLINE || !o.valid || !o.geometry || j < 0 || j >= static_cast<int32_t>(sides.size()))
            return false;
        const Side& s = sides[static_cast<size_t>(j)];
        const GDGLine& l = *o.line();
        const GDGVector e = l.end_point();
        if (l.start.z != 0 || l.s_vec.z != 0)
            return false;
        size = std::max({size, largest_coordinate(l.start), largest_coordinate(e)});
        const double outside = -std::max(inner_distance(s, l.start), inner_distance(s, e));
        least = std::min(least, outside + std::min(s.h_before, s.h_after));
    }
    return clear_of_reach(least, r, size, slack);
}

// The crossing of the carriers through p along u and through q along v (in
// the plane; they must not be parallel).
GDGVector crossing(const GDGVector& p, const GDGVector& u, const GDGVector& q, const GDGVector& v)
{
    const GDGVector w = GDGVectorSub(q, p);
    const double a = (w.x * v.y - w.y * v.x) / (u.x * v.y - u.y * v.x);
    return GDGVectorAdd(p, GDGVectorScale(u, a));
}

// A raw object as the inside test reads it: it lies within `grow` of the
// segment a..b.
struct RawSpan {
    GDGVector a, b;
    double grow = 0;
};

// Inwards, the polygon Q that the sides' carriers moved in by the reach
// bound, where it keeps every side (each from the crossing with the side
// before to that with the side after, forwards), is convex, and so is Q
// without sides j - 1 to j + 1: there the carriers of sides j - 2 and j + 2
// run on to their crossing X, where they turn by less than a straight angle
// from one to the other. X lies inside every other moved carrier: it lies
// along the carrier of j - 2 past Q's corner, and walking on along Q from
// any side within a straight angle before j - 2 moves only inwards of it
// (likewise backwards from j + 2). So the triangle of X and Q's corners
// after j - 2 and before j + 2 lies within the reach of no side but
// j - 1 to j + 1, and so does a raw object of owner j inside it.
bool inside_convex(const OffsetChain& chain, const std::vector<int32_t>& owner, double r, const Convex& convex)
{
    const std::vector<Side>& sides = convex.sides;
    double size = convex.size;
    const double slack = convex.slack;
    if (sides.size() < 6)
        return false;
    ScratchVector<RawSpan, 0> spans_;
    std::vector<RawSpan>& spans = *spans_;
    spans.reserve(chain.size());
    for (size_t k = 0; k < chain.size(); ++k) {
        const GDGObject& o = chain.objects[k];
        const int32_t j = owner[k];
        if (!o.valid || !o.geometry || j < 0 || j >= static_cast<int32_t>(sides.size()))
            return false;
        RawSpan& w = spans.emplace_back();
        if (o.type == GDGLINE) {
            w.a = o.line()->start;
            w.b = o.line()->end_point();
        } else if (o.type == GDGARC && chain.is_deferred(o) && o.arc()->radius >= gdg_length_tolerance) {
            // Within its sagitta of its chord (a corner arc not made yet:
            // its ends as it will be made).
            chain.deferred_arc_chord(o, w.a, w.b, w.grow);
        } else if (o.type == GDGARC) {
            const GDGArc a = chain.arc_as_made(o);
            const double sweep = std::fabs(a.arc_angle);
            if (!(sweep <= GDG_PI) || !(a.radius > 0))
                return false;
            const double sn = std::sin(sweep / 4);
            w.grow = 2 * a.radius * sn * sn * (1 + 1e-9) + 1e-12 * a.radius;
            w.a = a.point_at(0.0);
            w.b = a.point_at(1.0);
        } else {
            return false;
        }
        if (w.a.z != 0 || w.b.z != 0)
            return false;
        size = std::max({size, largest_coordinate(w.a), largest_coordinate(w.b)});
    }
    const double reach = r * (1 + 1e-6) + 1e-12 * (size + r);
    // The moved carriers' distance, and room for the rounding of the
    // crossings and of the tests below.
    const double moved = reach * (1 + 1e-9) + slack + 1e-11 * size;
    const double room = 1e-10 * size;
    const auto n = static_cast<int32_t>(sides.size());
    // Positions at most a turn before or after the polygon's.
    auto wrap = [n](int32_t i) { return static_cast<size_t>(i < 0 ? i + n : i >= n ? i - n : i); };
    auto side = [&](int32_t i) -> const Side& { return sides[wrap(i)]; };
    auto moved_start = [&](int32_t i) { return GDGVectorAdd(side(i).start, GDGVectorScale(side(i).inward, moved)); };
    // Q's corners: corner[i] after side i, each within `astray` of where it
    // lies (the crossing of carriers that turn by little is found least
    // surely: its rounding over the sine of the turn).
    ScratchVector<GDGVector, 0> corners_;
    std::vector<GDGVector>& corner = *corners_;
    corner.reserve(sides.size());
    double astray = 0;
    for (int32_t i = 0; i < n; ++i) {
        const GDGVector &u = side(i).along, &v = side(i + 1).along;
        corner.push_back(crossing(moved_start(i), u, moved_start(i + 1), v));
        const double sine = std::fabs(u.x * v.y - u.y * v.x);
        astray = std::max(astray, 8 * std::numeric_limits<double>::epsilon() * (size + moved) / sine);
    }
    auto corner_after = [&](int32_t i) -> const GDGVector& { return corner[wrap(i)]; };
    for (int32_t i = 0; i < n; ++i)
        if (!(GDGVectorDot(GDGVectorSub(corner_after(i), corner_after(i - 1)), side(i).along) > room + 2 * astray))
            return false;
    // The triangle of the owner before, kept for its next raw objects.
    int32_t last = -1;
    GDGVector q0{}, towards_x{};
    double length = 0;
    for (size_t k = 0; k < chain.size(); ++k) {
        const int32_t j = owner[k];
        const Side& before = side(j - 2);
        const Side& after = side(j + 2);
        if (j != last) {
            // From side j - 2 to j + 2 by less than a straight angle (by
            // more than none, the polygon turning once round with more
            // sides).
            if (!(convex.sense * (before.along.x * after.along.y - before.along.y * after.along.x) > 1e-9))
                return false;
            q0 = corner_after(j - 2);
            const GDGVector& q1 = corner_after(j + 1);
            const GDGVector x = crossing(moved_start(j - 2), before.along, moved_start(j + 2), after.along);
            if (!(GDGVectorDot(GDGVectorSub(x, q0), before.along) > -room) ||
                !(GDGVectorDot(GDGVectorSub(q1, x), after.along) > -room))
                return false;
            // The chord q0..q1 and its normal towards X, outwards (Q's sides
            // between bulge out beyond the chord, X beyond them), as long as
            // the chord.
            const GDGVector chord = GDGVectorSub(q1, q0);
            const double chord_length = std::sqrt(chord.x * chord.x + chord.y * chord.y);
            if (!(chord_length > room + 2 * astray))
                return false;
            towards_x = GDGVectorScale(GDGVectorSet(chord.y, -chord.x, 0.0), convex.sense);
            length = chord_length;
            last = j;
        }
        const RawSpan& w = spans[k];
        const double need = w.grow + room;
        // Beyond the chord by its corners' error too.
        for (const GDGVector* p : {&w.a, &w.b})
            if (!(inner_distance(before, *p) > moved + need) || !(inner_distance(after, *p) > moved + need) ||
                !(GDGVectorDot(GDGVectorSub(*p, q0), towards_x) > (need + astray) * length))
                return false;
    }
    return true;
}

} // namespace

bool gdg_offset_convex_clear(const OffsetChain& chain, const std::vector<int32_t>& owner, const GDGCurve& source,
                             double r, const GDGVector& normal)
{
    ScratchVector<Side, 0> sides;
    Convex convex{*sides};
    if (chain.size() == 0 || owner.size() != chain.size() || !convex_sides(source, normal, convex))
        return false;
    // Which way the raw offset lies: by its first line, beside its owner.
    const GDGObject& first = chain.objects[0];
    if (first.type != GDGLINE || !first.valid || !first.geometry || owner[0] < 0 ||
        owner[0] >= static_cast<int32_t>(convex.sides.size()))
        return false;
    return inner_distance(convex.sides[static_cast<size_t>(owner[0])], first.line()->start) < 0
               ? outside_convex(chain, owner, r, convex)
               : inside_convex(chain, owner, r, convex);
}

bool gdg_offset_convex_outward_clear(const GDGCurve& source, double distance, const GDGVector& normal,
                                     const std::function<bool(const GDGConvexTurns&, double&, double&)>& accept)
{
    ScratchVector<Side, 0> sides;
    Convex convex{*sides};
    convex.with_turns = true;
    if (!convex_sides(source, normal, convex))
        return false;
    convex.turns.size = convex.size;
    double extent = 0, astray = 0;
    if (!accept(convex.turns, extent, astray))
        return false;
    // The offset of the first side lies to the side s_vec x normal of it,
    // which is to be the outer one.
    const Side& first = convex.sides[0];
    const double outer = GDGVectorDot(GDGVectorCross(first.along, normal), first.inward) * distance;
    if (!(outer < 0))
        return false;
    // outside_convex's figures for lines no nearer their carriers and no
    // farther out than that.
    const double r = std::fabs(distance);
    const double size = std::max(convex.size, extent);
    double least = std::numeric_limits<double>::infinity();
    for (const Side& s : convex.sides)
        least = std::min(least, r - astray + std::min(s.h_before, s.h_after));
    return clear_of_reach(least, r, size, convex.slack);
}

bool gdg_offset_convex_turns(const GDGCurve& source, const GDGVector& normal, GDGConvexTurns& turns, double& sense)
{
    ScratchVector<Side, 0> sides;
    Convex convex{*sides};
    convex.with_turns = true;
    convex.with_heights = false;
    if (!convex_sides(source, normal, convex))
        return false;
    turns = convex.turns;
    turns.size = convex.size;
    sense = convex.sense;
    return true;
}
