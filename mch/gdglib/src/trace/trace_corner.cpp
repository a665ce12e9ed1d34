// The rounded-corner step: a run of short pieces between two long lines
// becomes a fillet arc tangent to both, and both lines are trimmed to it.
#include "gdglib/gdg_trace.h"
#include "trace/trace_util.h"

#include <cmath>

namespace {

// Replaces a short chain between two long neighbouring lines with an arc. The lines' extensions
// meet at X; a search over the distance u from X to the tangent points picks the arc that deviates
// least from the chain's points. Setup fills a Corner, the search turns it into a Fillet, and
// TraceRoundedCorner then trims the lines and creates the circle entry. The neighbours' line
// objects are edited in place, so a refused arc has to be rolled back.
struct Corner {
    GDGVector X, A, B;
    // The starting tangent distance and the range searched around it, all measured from X.
    double d = 0, lo = 0, hi = 0;
    // rev1 and rev2 are true when the line's start, not its end, is nearer to X.
    bool rev1 = false, rev2 = false, side = false, order = false;
};

struct Fillet {
    double u = 0;
    GDGVector A, B, O;
    double R = 0;
    // Larger than the deviation of a usable candidate; R staying 0 is what marks that none was
    // found.
    double dev = 1000000;
};

bool gdg_neighbour_line(GDGObjectEntry* e, GDGObjectEntry*& entry, double t)
{
    entry = nullptr;
    if (!e || !e->is_line() || !(e->obj->line()->length() > 5 * t))
        return false;
    entry = e;
    return true;
}

GDGVector unit(const GDGVector& v) { return GDGVectorNormalize(v); }

// Needs c.X already set. With near ends at 2 and 4 from X and far ends at 10 and 12, d = 3, hi = 3
// + 0.3 * 7 = 5.1 and lo = 1.5.
bool gdg_corner_setup(const GDGLine& l1, const GDGLine& l2, const GDGVector* pts, int n, Corner& c, double t)
{
    if (!(l1.length() > 2 * t && l2.length() > 2 * t))
        return false;
    const double s1 = gdg_point_distance(l1.start_point(), c.X), e1 = gdg_point_distance(l1.end_point(), c.X);
    const double s2 = gdg_point_distance(l2.start_point(), c.X), e2 = gdg_point_distance(l2.end_point(), c.X);
    c.rev1 = e1 > s1;
    c.rev2 = e2 > s2;
    const double near1 = c.rev1 ? s1 : e1, far1 = c.rev1 ? e1 : s1;
    const double near2 = c.rev2 ? s2 : e2, far2 = c.rev2 ? e2 : s2;
    if (!(near1 > t && near2 > t))
        return false;
    c.d = (near1 + near2) / 2;
    const GDGVector N1 = c.rev1 ? l1.start_point() : l1.end_point();
    const GDGVector N2 = c.rev2 ? l2.start_point() : l2.end_point();
    c.A = c.X + unit(N1 - c.X) * c.d;
    c.B = c.X + unit(N2 - c.X) * c.d;
    // A tangent point at or beyond a line's far end would leave nothing of that line after
    // trimming.
    if (!(far1 > c.d && far2 > c.d))
        return false;
    c.hi = c.d + 0.3 * ((far1 < far2 ? far1 : far2) - c.d);
    c.lo = c.d / 2 < t ? c.d : c.d / 2;
    c.side = gdg_point_left_of_line(c.X, c.A, c.B);
    const GDGVector V = c.side ? N1 : N2;
    // True when the chain's first point is nearer to V than its last. Compared with side, this
    // tells which tangent point belongs to which chain end.
    c.order = gdg_point_distance(V, pts[n - 1]) > gdg_point_distance(V, pts[0]);
    return true;
}

// The centre is where the normals q1 and q2 through the tangent points cross. With X = (0,0), A =
// (1,0), B = (0,1), d = 1 and u = 2, the tangent points are (2,0) and (0,2), the centre is (2,2)
// and R = 2.
bool gdg_fillet_at(const GDGVector& q1, const GDGVector& q2, const GDGVector& X, const GDGVector& A,
                   const GDGVector& B, double d, double u, Fillet& f, double t)
{
    f.A = X + (A - X) * (u / d);
    f.B = X + (B - X) * (u / d);
    GDGVector O;
    if (!GDGLineIntersect(GDGLine(f.A, f.A + q1), GDGLine(f.B, f.B + q2), true, O))
        return false;
    f.O = O;
    f.R = gdg_point_distance(f.A, O);
    return 2 * t < f.R && f.R < 10000;
}

bool gdg_optimise_fillet(const GDGVector& q1, const GDGVector& q2, const GDGVector& X, const GDGVector* pts, int n,
                         GDGVector A, GDGVector B, double t0, double lo, double hi, Fillet& best, double t)
{
    best = Fillet{};
    // The window shrinks fivefold each round; the cap only guards against a
    // window that never narrows.
    for (int round = 0; round < 100; ++round) {
        // A and B lie t0 away from X in every round, which is why u / d scales them correctly. A,
        // B and t0 must therefore be updated together.
        const double d = t0;
        auto evaluate = [&](double u) {
            Fillet f;
            if (!(u > 0) || !gdg_fillet_at(q1, q2, X, A, B, d, u, f, t))
                return;
            f.u = u;
            f.dev = gdg_max_radial_deviation(pts, n, f.O, f.R);
            // Strictly smaller, so the earlier candidate wins a tie, and a later round cannot
            // worsen the result.
            if (f.dev < best.dev)
                best = f;
        };
        evaluate(t0);
        bool scanned = false;
        double s1 = (hi - t0) / 5;
        int m1 = 5;
        // Steps finer than t are widened to 1.1 * t. For t = 0.01 and hi - t0 = 0.04, s1 = 0.008
        // becomes 0.011 with m1 = 3, which tries two candidates. If m1 is at most 1, this side is
        // not scanned.
        if (s1 < t) {
            m1 = static_cast<int>((hi - t0) / (1.1 * t));
            if (m1 > 1)
                s1 = 1.1 * t;
        }
        if (s1 >= t) {
            scanned = true;
            for (int k = 1; k < m1; ++k)
                evaluate(t0 + k * s1);
        }
        double s2 = (lo - t0) / 5;
        int m2 = 5;
        if (std::fabs(s2) < t) {
            m2 = static_cast<int>((lo - t0) / (1.1 * t));
            if (m2 > 1)
                s2 = 1.1 * t;
        }
        if (std::fabs(s2) > t) {
            scanned = true;
            for (int k = 1; k < m2; ++k)
                evaluate(t0 + k * s2);
        }
        if (!(best.dev > t / 5 && scanned && best.R > 0))
            break;
        A = best.A;
        B = best.B;
        t0 = best.u;
        lo = best.u - s2;
        hi = best.u + s1;
    }
    if (!(best.R > 0))
        return false;
    // The allowed deviation grows with the radius: at t = 0.01, R = 0.03 allows 0.01, R = 0.08
    // allows 0.015 and R = 1 allows 0.02.
    if (best.R < 4 * t)
        return best.dev <= t;
    if (best.R < 10 * t)
        return best.dev <= 1.5 * t;
    return best.dev <= 2 * t;
}

} // namespace

// An entry set directly takes precedence over the adjoining tracer's list, whose tail or head
// touches this chain. Null when there is neither.
GDGObjectEntry* GDGUP::neighbour(bool before) const
{
    if (GDGObjectEntry* e = before ? prev_entry_ : next_entry_)
        return e;
    const GDGUP* tracer = before ? prev_tracer_ : next_tracer_;
    if (!tracer || !tracer->list() || tracer->list()->is_empty())
        return nullptr;
    return before ? tracer->list()->tail() : tracer->list()->head();
}

// Works only from the chain's start and needs at least four points. Every refusal sets end = s, so
// Trace stays at its position and tries the next step.
bool GDGUP::TraceRoundedCorner(int s, int& end)
{
    const double t = tolerance();
    if (end > count_)
        end = count_;
    GDGObjectEntry* E1 = nullptr;
    GDGObjectEntry* E2 = nullptr;
    if (s != 0 || !(end - s > 3) || !gdg_neighbour_line(neighbour(true), E1, t)
        || !gdg_neighbour_line(neighbour(false), E2, t)) {
        end = s;
        return false;
    }
    const int n = end - s;
    GDGLine& l1 = *E1->obj->line();
    GDGLine& l2 = *E2->obj->line();
    // The condition below depends on its order: the second intersection fills c.X, which the setup
    // reads, and the search uses what the setup computed.
    Corner c;
    GDGVector dummy;
    Fillet f;
    // Segments that already meet need no fillet.
    if (GDGLineIntersect(l1, l2, false, dummy) || !GDGLineIntersect(l1, l2, true, c.X)
        || !gdg_corner_setup(l1, l2, points_.data() + s, n, c, t)
        || !gdg_optimise_fillet(l1.unit_normal(), l2.unit_normal(), c.X, points_.data() + s, n, c.A, c.B, c.d, c.lo,
                                c.hi, f, t)) {
        end = s;
        return false;
    }
    // Trim both lines to the tangent points and move the chain's ends there;
    // all of it is undone when the arc is refused, so no gap is left.
    const GDGLine saved1 = l1, saved2 = l2;
    const GDGVector first = points_[static_cast<std::size_t>(s)], last = points_[static_cast<std::size_t>(end - 1)];
    E1->update_points();
    E2->update_points();
    // Only the end nearer to X moves to the tangent point; the far end is kept.
    l1.set_two_points(c.rev1 ? f.A : E1->p1(), c.rev1 ? E1->p2() : f.A);
    l2.set_two_points(c.rev2 ? f.B : E2->p1(), c.rev2 ? E2->p2() : f.B);
    E1->update_points();
    E2->update_points();
    moved_point(s);
    moved_point(end - 1);
    points_[static_cast<std::size_t>(s)] = c.side == c.order ? f.A : f.B;
    points_[static_cast<std::size_t>(end - 1)] = c.side == c.order ? f.B : f.A;
    if (!CreateCircle(0, n, f.O, f.R, !c.order, 0, false, true)) {
        l1 = saved1;
        l2 = saved2;
        E1->update_points();
        E2->update_points();
        points_[static_cast<std::size_t>(s)] = first;
        points_[static_cast<std::size_t>(end - 1)] = last;
        // Reset last, because restoring the chain's last point still indexes with end - 1.
        end = s;
        return false;
    }
    return true;
}
