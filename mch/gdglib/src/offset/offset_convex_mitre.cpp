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

#include "offset/offset_convex_mitre.h"

#include "offset/offset_chain.h"
#include "offset/offset_convex_clear.h"
#include "ops/gdg_ops.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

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
// crossings lie within r / cos(a / 2) < 1.6 r of the corners, and the
// sides' gaps at rounding (1e-14 of the coordinates), far below what moves
// a crossing off the bound.
bool outward_clear(const GDGCurve& source, double distance)
{
    const double r = std::fabs(distance);
    auto turns_fit = [r](const GDGConvexTurns& t, double& bound, double& astray) {
        bound = t.size + 2 * r;
        astray = 1e-12 * (t.size + r);
        return t.least_sine > 1e-4 && t.least_cosine > -0.25 && t.largest_gap <= 1e-14 * (t.size + r);
    };
    return gdg_offset_convex_outward_clear(source, distance, GDGZAxis, turns_fit);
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
    GDGIntersections list;
    GDGIntersectLineLine(&P, &N, &list);
    if (list.count != 1)
        return false;
    const double tp = gdg_parameter_near(P, list.params1[0], P.length);
    const double tn = gdg_parameter_near(N, list.params2[0], 0.0);
    // Cut where both lines keep their directions (the corner's joint read
    // as the sides' turn).
    if (!(tp > 0) || !(tn < N.length))
        return false;
    GDGObjectSetLength[P.type](&P, tp);
    GDGObjectSetStart[N.type](&N, tn);
    return true;
}

// The offset's closing of gaps and its trim-free pass take the lines as
// they are: every joint meets, and the lines turn as the source does.
// all_plain: every line one that a joint reads from its record.
bool meets_and_turns(const OffsetChain& chain, const GDGCurve& source, bool& all_plain)
{
    const size_t n = chain.size();
    all_plain = true;
    for (size_t k = 0; k < n; ++k) {
        const GDGObject& o = chain.objects[k];
        all_plain = all_plain && gdg_plain_line(o);
        if (!GDGVectorEqual(gdg_object_end(o), gdg_object_start(chain.objects[k + 1 < n ? k + 1 : 0])))
            return false;
    }
    GDGCurveBody body;
    body.objects = const_cast<GDGObject*>(chain.objects.data());
    GDGCurve view;
    view.body = &body;
    view.count = static_cast<uint32_t>(n);
    const bool turns = (gdg_curve_signed_area(view, GDGZAxis) > 0) == (gdg_curve_signed_area(source, GDGZAxis) > 0);
    body.objects = nullptr;
    return turns;
}

} // namespace

bool gdg_offset_convex_mitred(const GDGCurve& source, double distance, GDGCurve& out)
{
    if (!polygon_of_lines(source, distance) || !outward_clear(source, distance))
        return false;
    const uint32_t n = source.count;
    const GDGObject* src = source.body->objects;
    OffsetChain chain;
    chain.closed = true;
    chain.source_count = static_cast<int32_t>(n);
    chain.corner_source = &source;
    chain.corner_distance = distance;
    chain.corner_normal = GDGZAxis;
    chain.objects.reserve(n);
    chain.origins.reserve(n);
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
    bool all_plain = false;
    if (!meets_and_turns(chain, source, all_plain))
        return false;
    // Two plain lines that meet join at a corner where their directions
    // differ, as the sides' turns (sines over 1e-4) and the lines' own
    // directions, the sides' to rounding, show.
    out = all_plain ? chain.release_curve_joined(true, GDG_JOIN_CORNER) : chain.release_curve(true);
    return true;
}
