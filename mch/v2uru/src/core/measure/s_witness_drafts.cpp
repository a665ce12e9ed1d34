// What the witness-line commands take from the cursor (see
// v2uru_core/s_witness_drafts.h).

#include "v2uru_core/s_witness_drafts.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;
// Below this distance two ends count as one point, which gives no usable direction.
constexpr double same_point = 1e-9;

// Kinds whose witness lines are measured from m.p3 instead of their own first point. Arc length
// belongs to them here.
bool vertex_kind(measure_kind kind)
{
    return kind == measure_kind::angle3points || kind == measure_kind::angle2lines ||
           kind == measure_kind::anglesector || kind == measure_kind::arclength;
}

// The pointer leads into m itself and is null for any number but 1 and 2, so callers that take a
// number from outside test it first.
const witness_line_rec* line_of(const measure_rec& m, int nr)
{
    return nr == 1 ? &m.witness1 : nr == 2 ? &m.witness2 : nullptr;
}

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// q's foot on the line through a and b as the fraction from a to b.
double fraction_of_foot(const GDGVector& a, const GDGVector& b, const GDGVector& q)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // Coinciding points give fraction 0, so the foot becomes a and nothing is divided by zero.
    return l2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0.0;
}

GDGVector at_fraction(const GDGVector& a, const GDGVector& b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// The margin is a fraction of the segment, not a length; it keeps a foot on either end from being
// lost to rounding.
bool on_segment(double t) { return t >= -1e-12 && t <= 1.0 + 1e-12; }

double direction(const GDGVector& from, const GDGVector& to) { return v2uru_atan2(to.y - from.y, to.x - from.x); }

// One added turn is enough for what v2uru_atan2 returns as a negative direction; larger negative
// angles would stay negative.
double in_full_turn(double angle) { return angle < 0 ? angle + two_pi : angle; }

GDGVector along(const GDGVector& from, double angle, double length)
{
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle), from.z};
}

}  // namespace

V2uru_witness_ends v2uru_witness_ends(const measure_rec& m, int nr)
{
    V2uru_witness_ends ends;
    const witness_line_rec* w = line_of(m, nr);
    if (w == nullptr)
        return ends;
    ends.a = vertex_kind(m.kind) ? m.p3 : w->points[0];
    ends.b = w->points[1];
    // A witness line without length has no direction of its own, so the end of the dimension line
    // on its side, p4 or p5, stands in for b.
    ends.b_or_fallback = distance(ends.a, ends.b) > same_point ? ends.b : (nr == 1 ? m.p4 : m.p5);
    return ends;
}

V2uru_witness_choice v2uru_witness_nearest(const measure_rec& m, const GDGVector& q)
{
    V2uru_witness_choice choice;
    double best = 0.0;
    for (int nr = 1; nr <= 2; ++nr) {
        const witness_line_rec* w = line_of(m, nr);
        // A line with fewer than two points has no direction to measure against and cannot be
        // chosen.
        if (w->npoints <= 1)
            continue;
        const V2uru_witness_ends e = v2uru_witness_ends(m, nr);
        const GDGVector foot = at_fraction(e.a, e.b, fraction_of_foot(e.a, e.b, q));
        const double d = distance(foot, q);
        // The distance is to the unbounded line, so a cursor beyond an end can still choose it. On
        // a tie the first witness line stays, as only a smaller distance replaces it.
        if (choice.nr == 0 || d < best) {
            choice.nr = nr;
            best = d;
        }
    }
    if (choice.nr == 0)
        return choice;
    // The foot on the line through the witness line's own first two points,
    // measured from its base point.
    const witness_line_rec* w = line_of(m, choice.nr);
    const GDGVector foot = at_fraction(w->points[0], w->points[1], fraction_of_foot(w->points[0], w->points[1], q));
    choice.len1 = distance(v2uru_witness_ends(m, choice.nr).a, foot);
    return choice;
}

double v2uru_witness_gap_start(const measure_rec& m, int nr, const GDGVector& q)
{
    if (line_of(m, nr) == nullptr)
        return 0.0;
    const V2uru_witness_ends e = v2uru_witness_ends(m, nr);
    const double t = fraction_of_foot(e.a, e.b, q);
    // With ends at (0,0) and (10,0), a cursor at (4,3) has its foot at 0.4 and gives 4. One at
    // (12,3) falls beyond the end and gives 0.
    return on_segment(t) ? distance(e.a, at_fraction(e.a, e.b, t)) : 0.0;
}

double v2uru_witness_gap_length(const measure_rec& m, int nr, double start, const GDGVector& q)
{
    if (line_of(m, nr) == nullptr)
        return 0.0;
    const V2uru_witness_ends e = v2uru_witness_ends(m, nr);
    const double t = fraction_of_foot(e.a, e.b, q);
    if (!on_segment(t))
        return 0.0;
    const double phi = direction(e.a, e.b);
    const GDGVector foot = at_fraction(e.a, e.b, t);
    const GDGVector gap_start = along(e.a, phi, start);
    // The length is signed along the witness line: with a start of 4, a foot at 7 gives 3 and a
    // foot at 2 gives -2.
    return (foot.x - gap_start.x) * std::cos(phi) + (foot.y - gap_start.y) * std::sin(phi);
}

bool v2uru_witness_bend_start(const measure_rec& m, int nr, const GDGVector& q, double* len1)
{
    if (line_of(m, nr) == nullptr)
        return false;
    const V2uru_witness_ends e = v2uru_witness_ends(m, nr);
    const double phi = direction(e.a, e.b_or_fallback);
    // The reach of the bend is the size of line_dist along the witness direction, not the line's
    // present end, so a line without length can be bent too. The sign of line_dist is dropped.
    GDGVector end = along(e.a, phi, std::fabs(m.line_dist));
    end.z = e.b_or_fallback.z;
    const double t = fraction_of_foot(e.a, end, q);
    *len1 = on_segment(t) ? distance(e.a, at_fraction(e.a, end, t)) : 0.0;
    // A cursor outside the reach still succeeds, with a length of 0; only a wrong number fails,
    // and then len1 is not written.
    return true;
}

double v2uru_witness_bend_length(const measure_rec& m, int nr, double len1, double angle, const GDGVector& q)
{
    // The exact comparison matches the plain 0.0 that v2uru_witness_bend_start stores for a foot
    // outside its reach.
    if (len1 == 0.0)
        return 0.0;
    // Any number but 1 is the second witness line here.
    const V2uru_witness_ends e = v2uru_witness_ends(m, nr == 1 ? 1 : 2);
    const double phi = direction(e.a, e.b);
    const GDGVector bend = along(e.a, phi, len1);
    const double beta = angle + phi;
    // The cursor is projected on the bent piece, whose angle counts from the witness direction.
    // With the bend at (0,5), phi 90° and angle -90°, a cursor at (3,9) gives 3.
    return (q.x - bend.x) * std::cos(beta) + (q.y - bend.y) * std::sin(beta);
}

V2uru_witness_crank v2uru_witness_bend_angle(const measure_rec& m, int nr, double len1, const GDGVector& q)
{
    const V2uru_witness_ends e = v2uru_witness_ends(m, nr == 1 ? 1 : 2);
    V2uru_witness_crank crank;
    // Here the angle is relative to the witness line and may be negative: phi 90° and a cursor at
    // 0° give -90°. For the other kinds a zero len1 takes the branch below, where the angle is
    // absolute and len2 is not set, just as v2uru_bend_witness_line reads a zero len1.
    if (len1 != 0.0 || vertex_kind(m.kind)) {
        const double phi = in_full_turn(direction(e.a, e.b_or_fallback));
        const GDGVector bend = along(e.a, phi, len1);
        crank.angle = in_full_turn(direction(bend, q)) - phi;
        crank.len2 = distance(bend, q);
    } else {
        crank.angle = direction(e.a, q);
    }
    return crank;
}

V2uru_witness_highlight v2uru_witness_highlight_points(const measure_rec& m, int nr, bool clip_command)
{
    V2uru_witness_highlight h;
    const witness_line_rec* w = line_of(m, nr);
    if (w == nullptr)
        return h;
    const int n = std::min<int>(w->npoints, witness_line_rec::max_points);
    if (clip_command && w->nclips > 0 && w->clip_points != nullptr && n >= 2) {
        // The pieces between the gaps, drawn in pairs.
        const int gaps = std::min<int32_t>(w->nclips, witness_line_rec::max_clips);
        h.polyline = false;
        h.points.push_back(w->points[0]);
        // Each gap adds its two borders between the line's ends, so one gap gives four points for
        // two pieces and two gaps give six for three. The count stays even, as drawing in pairs
        // needs.
        for (int i = 0; i < 2 * gaps; ++i)
            h.points.push_back(w->clip_points[i]);
        h.points.push_back(w->points[1]);
        return h;
    }
    for (int i = 0; i < n; ++i)
        h.points.push_back(w->points[i]);
    return h;
}
