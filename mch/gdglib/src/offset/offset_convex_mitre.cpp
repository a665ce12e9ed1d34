// The offset with crossing corners of a closed convex polygon in one pass.
// Outwards, each side's offset line as the offset makes it and, at every
// corner, the two lines cut at their crossing as its join cuts them, in the
// order its joins go. The raw offset is then what the offset's gap pass,
// nearness test and trim-free pass take as it is: its joints meet, the
// convex polygon's nearness shortcut finds it clear (shown before it is
// made, as for the rounded offset's one pass), and it turns like the
// source. The pass takes each of those decisions on the same values, or
// shows it beforehand with room, and refuses wherever one could go the
// other way.
//
// Inwards, the offset puts an arc about every corner between the two
// lines, closes no gap there, finds nothing near, and its trim-free pass
// cuts the lines at their bounded crossings from the last corner back,
// dropping the arcs. The pass makes the same cuts in the same order and
// shows beforehand that no joint needs a bridge and that the raw offset
// (the whole lines and the arcs) keeps beyond the nearness test's reach of
// every side but its own and its neighbours'.
//
// Why the raw offset keeps clear: let V be the polygon of the cut lines
// (the moved carriers' meetings), convex with sides of positive length
// and corners turning by less than a right angle. The distance inside a
// moved carrier k is at least min(L'_{k-1}, L'_{k+1}) times the least sine
// at every corner of V off side k (walking from side k along a convex
// chain that turns by at most a straight angle only moves inwards of it),
// and so it is in the triangle beyond side i + 1 between the carriers of i
// and i + 2 (V with that side left out is convex too), for every k but i
// to i + 2. A line's end beyond corner i lies on that triangle's side
// along carrier i, and so does the arc's chord from there to the next
// line's start on the triangle beyond side i: each end clears every carrier
// but the one bounding its triangle there, which is tested on its own.

#include "offset/offset_convex_mitre.h"

#include "offset/offset_chain.h"
#include "offset/offset_convex_clear.h"
#include "offset/offset_scratch.h"
#include "ops/gdg_ops.h"
#include "ops/line_crossing.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A closed polygon of four lines or more, each joined to the next at a
// corner, offset by a distance well above the tolerance.
bool polygon_of_lines(const GDGCurve& source, double distance)
{
    const uint32_t n = source.count;
    if (n < 4 || !source.is_closed() || !(std::fabs(distance) > 2 * gdg_length_tolerance))
        return false;
    const GDGCurveBody& b = *source.body;
    for (uint32_t i = 0; i < n; ++i) {
        const GDGObject& o = b.objects[i];
        if (o.type != GDGLINE || !o.valid || !o.geometry || o.borrowed || b.joins[i] == GDG_JOIN_GAP ||
            b.joins[i] > GDG_JOIN_CORNER)
            return false;
    }
    return true;
}

// Whether the convex polygon's nearness shortcut is sure to find the
// outward offset's lines clear, once cut at their crossings: every corner
// turning by a sine over 1e-4 and at most about 104 degrees, so that the
// crossings lie within r / cos(a / 2) < 1.65 r of the corners, and the
// sides' gaps at rounding (1e-14 of the coordinates), far below what moves
// a crossing off the bound.
bool outward_clear(const GDGCurve& source, double distance, double& size)
{
    const double r = std::fabs(distance);
    auto turns_fit = [r, &size](const GDGConvexTurns& t, double& bound, double& astray) {
        size = t.size;
        bound = t.size + 2 * r;
        astray = 1e-12 * (t.size + r);
        return t.least_sine > 1e-4 && t.least_cosine > -0.25 && t.largest_gap <= 1e-14 * (t.size + r);
    };
    return gdg_offset_convex_outward_clear(source, distance, GDGZAxis, turns_fit);
}

// A chain for the offset lines of the source's sides, with their origins
// and the source's corners (as the offset's chain carries them).
void start_chain(OffsetChain& chain, const GDGCurve& source, double distance)
{
    const uint32_t n = source.count;
    chain.closed = true;
    chain.source_count = static_cast<int32_t>(n);
    chain.corner_source = &source;
    chain.corner_distance = distance;
    chain.corner_normal = GDGZAxis;
    chain.objects.reserve(n);
    chain.origins.reserve(n);
}

// The offset's join of P and N, the offsets of source lines sp and sn, for
// a corner that it closes with the lines' crossing: the same tests on the
// same values, refusing wherever the join would do anything else (the
// ends already meeting, an arc, a straight or reversed corner).
bool cut_at_crossing(GDGObject& P, GDGObject& N, const GDGObject& sp, const GDGObject& sn, double distance)
{
    if (GDGVectorEqual(gdg_object_end(P), gdg_object_start(N)))
        return false;
    const GDGVector previous = gdg_object_end_tangent(sp);
    const GDGVector next = GDGVectorNegate(gdg_object_start_tangent(sn));
    if (GDGVectorSameDirection(next, previous))
        return false;
    const GDGVector& v = distance > 0 ? previous : next;
    const GDGVector& u = distance > 0 ? next : previous;
    if (gdg_turn_short_of_straight_by_far(v, u, GDGZAxis) || !gdg_turn_beyond_straight_by_far(v, u, GDGZAxis))
        return false;
    // The line pair's one crossing (parallel carriers have none), without
    // its list.
    double cp = 0, cn = 0;
    if (GDGVectorParallel(P.line()->s_vec, N.line()->s_vec) || !gdg_line_carriers_cross(P, N, cp, cn))
        return false;
    const double tp = gdg_parameter_near(P, cp, P.length);
    const double tn = gdg_parameter_near(N, cn, 0.0);
    // Cut where both lines keep their directions (the corner's joint read
    // as the sides' turn).
    if (!(tp > 0) || !(tn < N.length))
        return false;
    GDGObjectSetLength[P.type](&P, tp);
    GDGObjectSetStart[N.type](&N, tn);
    return true;
}

// Whether the signed area of the convex polygon of these lines about +z,
// as the curves' sum finds it (each line's swept area, the chords of the
// joints that do not meet exactly, the closing one or not), has the sign
// of `sense`: the triangle of three of its corners, within the polygon,
// holds more than the sum's rounding, the chords it may leave out and
// the sides' gaps (each within the tolerance) may take. big: a bound of
// the coordinates.
bool area_sign_shown(const GDGObject* lines, uint32_t n, double sense, double big)
{
    const GDGVector& a = lines[0].line()->start;
    const GDGVector& b = lines[n / 3].line()->start;
    const GDGVector& c = lines[2 * n / 3].line()->start;
    const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double m = static_cast<double>(n) + 4;
    const double rounding = 32 * m * m * std::numeric_limits<double>::epsilon() * big * big;
    // Each chord's area at most the distance to the origin times its
    // length, and the perimeter at most that of the bounding square.
    const double gaps = 4 * m * big * gdg_length_tolerance + 16 * big * gdg_length_tolerance;
    return sense * twice > 2 * (rounding + gaps);
}

// The offset's closing of gaps and its trim-free pass take the lines as
// they are: every joint meets, and the lines turn as the source does
// (the sign of both areas shown, or else found as that pass finds it).
// all_plain: every line one that a joint reads from its record.
bool meets_and_turns(const OffsetChain& chain, const GDGCurve& source, double sense, double big, bool& all_plain)
{
    const size_t n = chain.size();
    all_plain = true;
    for (size_t k = 0; k < n; ++k) {
        const GDGObject& o = chain.objects[k];
        all_plain = all_plain && gdg_plain_line(o);
        if (!GDGVectorEqual(gdg_object_end(o), gdg_object_start(chain.objects[k + 1 < n ? k + 1 : 0])))
            return false;
    }
    const auto count = static_cast<uint32_t>(n);
    if (area_sign_shown(source.body->objects, source.count, sense, big) &&
        area_sign_shown(chain.objects.data(), count, sense, big))
        return true;
    GDGCurveBody body;
    body.objects = const_cast<GDGObject*>(chain.objects.data());
    GDGCurve view;
    view.body = &body;
    view.count = count;
    const bool turns = (gdg_curve_signed_area(view, GDGZAxis) > 0) == (gdg_curve_signed_area(source, GDGZAxis) > 0);
    body.objects = nullptr;
    return turns;
}

// The general way's joins of an inward offset: at every corner the lines'
// ends apart, and an arc about the corner (an angle clearly short of a
// straight one).
bool joins_with_arcs(const OffsetChain& chain, const GDGCurve& source, double distance)
{
    const uint32_t n = source.count;
    const GDGObject* src = source.body->objects;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = i + 1 < n ? i + 1 : 0;
        if (GDGVectorEqual(gdg_object_end(chain.objects[i]), gdg_object_start(chain.objects[j])))
            return false;
        const GDGVector previous = gdg_object_end_tangent(src[i]);
        const GDGVector next = GDGVectorNegate(gdg_object_start_tangent(src[j]));
        if (GDGVectorSameDirection(next, previous) ||
            !gdg_turn_short_of_straight_by_far(distance > 0 ? previous : next, distance > 0 ? next : previous,
                                               GDGZAxis))
            return false;
    }
    return true;
}

// The trim-free pass's cuts of an inward offset: every corner's two lines
// cut at their bounded crossing nearest the first one's end, from the
// last corner back; false where a corner has none (its arc would stay) or
// a line would turn.
bool cut_corners(OffsetChain& chain)
{
    const size_t n = chain.size();
    for (size_t k = n; k-- > 0;) {
        GDGObject& P = chain.objects[k];
        GDGObject& N = chain.objects[k + 1 < n ? k + 1 : 0];
        GDGIntersections list;
        const int best = gdg_overlap_crossing(P, N, list);
        if (best < 0 || !(list.params1[best] > 0) || !(list.params2[best] < N.length))
            return false;
        GDGObjectSetLength[P.type](&P, list.params1[best]);
        GDGObjectSetStart[N.type](&N, list.params2[best]);
    }
    return true;
}

// The raw inward offset's ends: line k from start[k] to end[k], on the
// carrier of source side k moved in.
struct RawEnds {
    ScratchVector<GDGVector, 2> start_;
    ScratchVector<GDGVector, 3> end_;
    ScratchVector<double, 2> inverse_length_;
    std::vector<GDGVector>& start = *start_;
    std::vector<GDGVector>& end = *end_;
    std::vector<double>& inverse_length = *inverse_length_;
};

// How far p lies inside the carrier of raw line k, towards the polygon's
// inner side (sense: its turning about +z).
double inside_of(const RawEnds& raw, size_t k, const GDGVector& p, double sense)
{
    const GDGVector s = GDGVectorSub(raw.end[k], raw.start[k]), w = GDGVectorSub(p, raw.start[k]);
    return sense * (s.x * w.y - s.y * w.x) * raw.inverse_length[k];
}

// Whether the nearness test is sure to find no raw object of the inward
// offset (whole lines, arcs within their sagitta of their chords) within
// its reach of a side but its owner's and their neighbours': past the
// distance by more than `margin` inside every other moved carrier, as
// shown above. cut: the lines as cut, raw: the whole lines' ends.
bool inward_clear(const OffsetChain& cut, const RawEnds& raw, double least_sine, double sense, double margin)
{
    const size_t n = cut.size();
    double least_side = std::numeric_limits<double>::infinity();
    for (const GDGObject& o : cut.objects)
        least_side = std::min(least_side, o.length);
    if (!(least_side * least_sine > margin))
        return false;
    for (size_t i = 0; i < n; ++i) {
        const size_t after = i + 2 < n ? i + 2 : i + 2 - n, before = i >= 2 ? i - 2 : i + n - 2;
        if (!(inside_of(raw, after, raw.end[i], sense) > margin) ||
            !(inside_of(raw, before, raw.start[i], sense) > margin))
            return false;
    }
    return true;
}

// The inward offset of a convex polygon (n >= 4, every corner turning by
// less than a right angle) where the general way takes its trim-free pass
// as shown above.
bool inward(const GDGCurve& source, double distance, const GDGConvexTurns& turns, double sense, GDGCurve& out)
{
    const uint32_t n = source.count;
    const double r = std::fabs(distance), tol = gdg_length_tolerance;
    const double rounding = 1e-12 * (turns.size + r);
    // A made corner arc starts and ends within the sides' gaps and rounding
    // of the lines' ends (the arc about the start of the next side, from
    // the direction of the first line's end): far within the joints' test.
    const double joint = 2 * turns.largest_gap + rounding;
    if (!(turns.least_sine > 1e-4) || !(turns.least_cosine > 1e-4) || !(joint < 0.1 * tol))
        return false;
    const GDGObject* src = source.body->objects;
    BorrowedChain borrowed;
    OffsetChain& chain = borrowed.chain;
    start_chain(chain, source, distance);
    RawEnds raw;
    raw.start.reserve(n);
    raw.end.reserve(n);
    raw.inverse_length.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        const GDGObject& o = chain.objects.emplace_back(gdg_offset_line_object(src[i], distance, GDGZAxis));
        chain.origins.push_back(static_cast<int32_t>(i));
        raw.start.push_back(gdg_object_start(o));
        raw.end.push_back(gdg_object_end(o));
        const GDGVector s = GDGVectorSub(raw.end.back(), raw.start.back());
        raw.inverse_length.push_back(1 / std::sqrt(s.x * s.x + s.y * s.y));
    }
    if (!joins_with_arcs(chain, source, distance))
        return false;
    if (!cut_corners(chain))
        return false;
    // The nearness test's reach past the distance, the arcs' sagitta (at
    // most r (1 - cos a) / 2 for a turn a), the arcs' ends off the lines',
    // and the rounding of V's corners and of the tests.
    const double sagitta = r * (1 - turns.least_cosine) / 2 * (1 + 1e-6) + 1e-12 * r;
    const double margin = 1.001e-6 * r + sagitta + joint + 4 * rounding + 1e-13 * (turns.size + r) / turns.least_sine;
    if (!inward_clear(chain, raw, turns.least_sine, sense, margin))
        return false;
    bool all_plain = false;
    if (!meets_and_turns(chain, source, sense, turns.size + 2 * r, all_plain))
        return false;
    out = all_plain ? chain.release_curve_joined(true, GDG_JOIN_CORNER) : chain.release_curve(true);
    return true;
}

} // namespace

bool gdg_offset_convex_mitred(const GDGCurve& source, double distance, GDGCurve& out, bool* inwards)
{
    if (inwards)
        *inwards = false;
    if (!polygon_of_lines(source, distance))
        return false;
    const GDGObject* src = source.body->objects;
    const GDGVector &u = src[0].line()->s_vec, &v = src[1].line()->s_vec;
    if (distance * (u.x * v.y - u.y * v.x) < 0) {
        // The first corner turns away from the offset's side: inwards, if
        // the polygon is convex.
        GDGConvexTurns turns;
        double sense = 0;
        const bool made = gdg_offset_convex_turns(source, GDGZAxis, turns, sense) && distance * sense < 0 &&
                          inward(source, distance, turns, sense, out);
        if (inwards)
            *inwards = made;
        return made;
    }
    double size = 0;
    if (!outward_clear(source, distance, size))
        return false;
    const uint32_t n = source.count;
    BorrowedChain borrowed;
    OffsetChain& chain = borrowed.chain;
    start_chain(chain, source, distance);
    for (uint32_t i = 0; i < n; ++i) {
        chain.objects.push_back(gdg_offset_line_object(src[i], distance, GDGZAxis));
        chain.origins.push_back(static_cast<int32_t>(i));
    }
    // The joins in the offset's order: each corner as its second line is
    // made, the closing one last.
    for (uint32_t i = 1; i <= n; ++i) {
        const uint32_t j = i < n ? i : 0;
        if (!cut_at_crossing(chain.objects[i - 1], chain.objects[j], src[i - 1], src[j], distance))
            return false;
    }
    // Outwards a positive distance moves to the right of sides turning left.
    bool all_plain = false;
    if (!meets_and_turns(chain, source, distance > 0 ? 1.0 : -1.0, size + 2 * std::fabs(distance), all_plain))
        return false;
    // Two plain lines that meet join at a corner where their directions
    // differ, as the sides' turns (sines over 1e-4) and the lines' own
    // directions, the sides' to rounding, show.
    out = all_plain ? chain.release_curve_joined(true, GDG_JOIN_CORNER) : chain.release_curve(true);
    return true;
}
