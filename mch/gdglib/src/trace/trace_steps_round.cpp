// The round steps of the tracer: closed circles and the making of circle results.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_cells.h"
#include "trace/trace_circle_bound.h"
#include "trace/trace_util.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// For a clockwise run the end points are handed over in swapped order. The arc must have a radius
// above 5 t and below 10000 and sweep at least 45 degrees.
bool gdg_arc_through_3_checked(GDGArc& arc, const GDGVector& a, const GDGVector& m, const GDGVector& b, bool ccw,
                               double rotation, double t)
{
    bool ok = false;
    if (ccw)
        GDGArcThrough3Points(arc, a, m, b, false, true, rotation, ok);
    else
        GDGArcThrough3Points(arc, b, m, a, false, true, rotation, ok);
    if (!ok || !(5 * t < std::fabs(arc.radius) && std::fabs(arc.radius) < 10000)
        || !(std::fabs(arc.arc_angle) >= 0.7853981633974483))
        return false;
    const bool cc = !(arc.arc_angle < 0);
    const GDGObject o = gdg_object_of_arc(&arc);
    // The start a must come out at the proper end of the arc: at p1 if the sign of the sweep
    // agrees with ccw, at p2 if it does not. This catches an arc that goes round the wrong way.
    return (gdg_object_p1(o) == a && ccw == cc) || (gdg_object_p2(o) == a && ccw != cc);
}
} // namespace

// Works in three ways. A full circle uses centre and e as they are; a fillet uses centre and the
// points i and j - 1; a plain arc ignores centre and goes through i, a middle point and j. In the
// last two, e is the radius the result is checked against. The list is not touched until all
// checks have passed, so a nullptr leaves it as it was.
GDGObjectEntry* GDGUP::CreateCircle(int i, int j, const GDGVector& centre, double e, bool ccw, double sweep,
                                    bool full, bool fillet)
{
    const double t = tolerance();
    // j may equal count_ because a fillet treats it as exclusive; the plain arc, which reads point
    // j, checks it again below.
    if (i < 0 || j < 0 || i >= count_ || j > count_)
        return nullptr;
    GDGArc arc;
    if (fillet) {
        if (!(2 * t <= e && e < 10000) || j < 1)
            return nullptr;
        const GDGVector& a = points_[static_cast<std::size_t>(i)];
        const GDGVector& b = points_[static_cast<std::size_t>(j - 1)];
        const GDGVector q = ccw ? b : a, p = ccw ? a : b;
        arc.set_circle(centre, q, p, rotation_);
        if (!(4 * t < arc.radius && arc.radius < 10000 && std::fabs(e / 2) > std::fabs(e - arc.radius)))
            return nullptr;
    } else {
        const double f = std::fabs(e);
        if (full) {
            if (!(4 * t <= f && f < 10000))
                return nullptr;
            arc.set(centre, f, rotation_, 0.0, kTwoPi);
        } else {
            if (j >= count_ || i == j
                || !gdg_arc_through_3_checked(arc, points_[static_cast<std::size_t>(i)], PointBetween(i, j),
                                              points_[static_cast<std::size_t>(j)], ccw, rotation_, t))
                return nullptr;
        }
        const double R = arc.radius;
        // The radius found must differ from the expected one by less than half of it: with 20
        // expected, anything between 10 and 30 passes. The sweep is held to the same rule.
        if (!(4 * t < R && R < 10000 && std::fabs(f / 2) > std::fabs(f - R)))
            return nullptr;
        if (!full && !fillet && !(std::fabs(sweep / 2) > std::fabs(sweep - arc.arc_angle)))
            return nullptr;
    }
    GDGObjectEntry* entry = list_->append(gdg_trace_object_of_arc(arc), false);
    entry->first_index = i;
    entry->last_index = j;
    if (named_)
        set_unique_name(*entry, "Circle", false);
    return entry;
}

// Finds where the chain closes, takes the mean of that loop as centre and its mean distance as
// radius, then checks how far the chain follows the circle. The cheap refusals come first, since
// this is tried from many starts. As in the other steps, end comes back as the last index used, or
// as s on failure.
bool GDGUP::TraceCircle(int s, int& end)
{
    const double t = tolerance();
    if (end > count_)
        end = count_;
    if (s < 0 || !(end - s > 10)) {
        end = s;
        return false;
    }
    // The circle must cover more than 0.9 of the closing index c > s + 10
    // (c, not c - s): from the later part of a chain it never can.
    if (!(end - 1 - s > static_cast<int>((s + 11) * 0.9))) {
        end = s;
        return false;
    }
    const GDGVector* P = points_.data();
    // The closing point: the first one back near the start after the chain
    // went away. Only the points near the start can be it: the others are
    // passed over without a look, so that a long chain is not scanned to its
    // end from every position.
    const int c = closing_index(s, end, 2 * t, 3 * t);
    if (c < 0) {
        end = s;
        return false;
    }
    const double f = static_cast<double>(c) / end > 0.9 ? 0.9 : 0.95;
    // The final test asks last - s to exceed the same number, and last can be at most end - 1, so
    // a chain failing here could not pass there. With c = 95 and end = 100, f is 0.9 and the
    // number is 85.
    if (!(end - 1 - s > static_cast<int>(c * f))) {
        end = s;
        return false;
    }
    if (!circle_bound_)
        circle_bound_ = std::make_unique<TraceCircleBound>();
    // The bound is built once over the whole chain, not per start, which is why later changes to
    // points go through moved_point.
    if (!circle_bound_->built())
        circle_bound_->build(P, count_);
    if (circle_bound_->refuses(P, s, c, end, f, t)) {
        end = s;
        return false;
    }
    // The closing point c is left out, as it lies next to the start and would weight that spot
    // twice.
    const GDGVector centre = gdg_mean_point(P + s, c - s);
    double r = 0;
    for (int k = s; k < c; ++k)
        r += gdg_point_distance(centre, P[k]);
    r /= (c - s);
    if (!(r > 3 * t)) {
        end = s;
        return false;
    }
    int misses = 1, last = -1;
    // The limit grows with c: at c = 100 it is 5, so five misses are let through and the sixth
    // ends the loop. Below c = 20 it is 0 and the first miss ends it.
    const int limit = static_cast<int>(c * 0.05);
    for (int j = s; j < end; ++j) {
        const double e = gdg_point_distance(centre, P[j]);
        if (1.5 * t > std::fabs(e) - std::fabs(r)) {
            // last moves on accepted points alone, so misses at the tail do not lengthen the
            // circle.
            last = j;
        } else {
            if (misses > limit)
                break;
            ++misses;
        }
    }
    if (!(last - s > static_cast<int>(c * f))) {
        end = s;
        return false;
    }
    if (!CreateCircle(s, last, centre, r, true, kTwoPi, true, false)) {
        end = s;
        return false;
    }
    end = last;
    return true;
}

void GDGUP::moved_point(int k)
{
    if (circle_bound_)
        circle_bound_->moved(k);
}

// Gives the smallest index after the chain has gone farther than away from point s at which it is
// again nearer than r, or -1 if it never returns before end.
int GDGUP::closing_index(int s, int end, double r, double away)
{
    if (!(r > 0) || s < 0 || s >= count_)
        return -1;
    if (!near_index_)
        near_index_ = std::make_unique<TraceCellIndex>();
    TraceCellIndex& index = *near_index_;
    // Made where the chain stands at the first call; later calls measure
    // against the points as they are then.
    if (index.cell() != r || index.size() != count_) {
        index.reset(count_, r);
        // Points go in from last to first; the visitor below relies on each cell listing them by
        // rising index.
        for (int i = count_ - 1; i >= 0; --i)
            index.insert(i, points_[static_cast<std::size_t>(i)]);
    }
    const GDGVector& q = points_[static_cast<std::size_t>(s)];
    // Only whether the chain went farther than `away` matters: once it has,
    // the rest need not be measured.
    int j = s + 1;
    if (away > 0 && std::isfinite(away)) {
        const double beyond = gdg_least_square_reaching(away, true);
        while (j < end && !(gdg_square_distance(q, points_[static_cast<std::size_t>(j)]) >= beyond))
            ++j;
    } else {
        while (j < end && !(gdg_point_distance(q, points_[static_cast<std::size_t>(j)]) > away))
            ++j;
    }
    if (j >= end)
        return -1;
    // Both conditions must hold: the chain has been away, and at least ten points are passed. With
    // s = 0 and j = 4 the first candidate is 11, which is the least c that TraceCircle reckons
    // with.
    const int after = std::max(s + 10, j);
    int c = -1;
    // Each cell lists its points in chain order: the first that qualifies
    // ends the cell.
    index.visit_near(q, [&](int i) {
        if (i <= after)
            return true;
        // An index found in an earlier cell also bounds the later ones, since a larger one can no
        // longer win.
        if (i >= end || (c >= 0 && i >= c))
            return false;
        if (gdg_point_distance(q, points_[static_cast<std::size_t>(i)]) < r) {
            c = i;
            return false;
        }
        return true;
    });
    return c;
}

// Fits an arc to the start of the chain, cuts off a straight tail, then walks the points to find
// the last one on the arc, its direction and its mean radius. CreateCircle makes the final arc and
// has the last word.
bool GDGUP::TraceArc(int s, int& end)
{
    const double t = tolerance();
    if (end > count_)
        end = count_;
    if (s < 0 || !(end - s > 3)) {
        end = s;
        return false;
    }
    const GDGVector* P = points_.data();
    const GDGLine* tangent = nullptr;
    // If the newest result is a line longer than 5 t, the arc may continue it smoothly, so the fit
    // gets it as tangent.
    if (GDGObjectEntry* tail = list_->tail(); tail && tail->is_line() && tail->obj->line()->length() > 5 * t)
        tangent = tail->obj->line();
    int k = 0;
    double r = 0;
    GDGVector centre = gdg_fit_arc(P + s, end - s, k, r, tangent, t);
    if (k > 4) {
        // Cut off a straight piece that may follow the arc.
        const double c = std::sqrt(2 * t * r - t * t);
        int o = -1;
        bool found = false;
        {
            GDGTraceContextToleranceScope fine(*ctx_, t / 10);
            found = gdg_find_line_start(P + s, end - s, o, 3 * c, t / 10);
        }
        // o is counted from s, and the point where the straight piece starts stays in the arc,
        // hence o + 1.
        if (found && o < k)
            k = o + 1;
        // The window length is passed by value, so k can serve as input and output here. If the
        // new fit fails, k becomes 0 and the test below refuses.
        if (k < end - s && k > 4)
            centre = gdg_fit_arc(P + s, k, k, r, tangent, t);
    }
    if (k <= 4) {
        end = s;
        return false;
    }
    double r0 = 0, a0 = 0, prev = 0, sweep = 0, radius_sum = 0, mean = 0;
    int rising = 0, falling = 0, p = s;
    bool moved = false;
    double a = 0;
    for (; p < s + k; ++p) {
        const GDGVector d = P[p] - centre;
        const double dist = std::hypot(d.x, d.y);
        a = gdg_angle_of(d.x, d.y);
        if (p == s) {
            r0 = dist;
            a0 = a;
        } else {
            // Each step votes for a direction. Passing from 6.2 to 0.1 across zero counts as
            // falling, but one such vote is outweighed: 6.0, 6.2, 0.1, 0.3, 0.5 gives three rising
            // and one falling.
            if (a > prev)
                ++rising;
            else
                ++falling;
            sweep += gdg_angle_difference(prev, a);
        }
        if (std::fabs(P[p].x - P[s].x) >= t || std::fabs(P[p].y - P[s].y) >= t)
            moved = true;
        prev = a;
        radius_sum += dist;
        if (!(std::fabs(r0 - dist) < t))
            break;
        // Set after the break, so the point that left the circle is not part of the mean.
        mean = radius_sum / (p - s + 1);
    }
    const int b = p - 1;
    // At least five points must remain, and one of them must be t or more from the start in x or
    // y, or the run is a mere cluster.
    if (!moved || b - s < 4) {
        end = s;
        return false;
    }
    if (rising == falling)
        (a0 > a ? rising : falling)++;
    if (!CreateCircle(s, b, centre, mean, rising > falling, sweep, false, false)) {
        end = s;
        return false;
    }
    end = b;
    return true;
}
