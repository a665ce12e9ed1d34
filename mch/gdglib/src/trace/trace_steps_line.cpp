// The straight steps of the tracer: special lines, lines and boxes.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_util.h"

#include <algorithm>
#include <cmath>

namespace {
// stat_is_special_line for one of the four kinds, without the length check:
// the special-line step asks it for every point of every run.
bool special_kind(const GDGVector& p, const GDGVector& q, int kind, double t)
{
    switch (kind) {
    case T_HORI:
        return std::fabs(q.y - p.y) < t;
    case T_VERT:
        return std::fabs(q.x - p.x) < t;
    default: {
        const double dx = q.x - p.x, dy = q.y - p.y;
        // All the tests here are strict, so a gap of exactly t is refused for a horizontal or
        // vertical, and a gap of exactly room for a diagonal.
        const double room = dx > 5 * t ? 1.5 * t : t;
        if (!(std::fabs(std::fabs(dx) - std::fabs(dy)) < room))
            return false;
        // The two signs pick the diagonal: (3, 3) and (-3, -3) are T_DIAG1, (3, -3) and (-3, 3)
        // are T_DIAG2.
        const int k = (dx > 0 && dy > 0) || (dx <= 0 && dy <= 0) ? T_DIAG1 : T_DIAG2;
        return k == kind;
    }
    }
}
} // namespace

// The result is a copy of the point that point_between picks, so it is a real chain point and not
// a computed midpoint. Equal indices, or a picked index outside the chain, give a zero vector.
GDGVector GDGUP::PointBetween(int a, int b) const
{
    if (a == b) {
        mes_printf("ERROR: UP::PointBetween - dist must be > 0\n");
        return GDGVector{};
    }
    const int k = point_between(a, b);
    return k >= 0 && k < count_ ? points_[static_cast<std::size_t>(k)] : GDGVector{};
}

// The indices are not checked here; a caller must keep both within 0 to count_ - 1, as
// first_far_index does.
double GDGUP::point_distance(int a, int b) const
{
    return gdg_point_distance(points_[static_cast<std::size_t>(a)], points_[static_cast<std::size_t>(b)]);
}

// Gives the index just after the first point that lies at least d from point a, or -1 if none
// does. If point 7 is the first far one from point 3, the result is 8. It can therefore equal
// count_, and callers must compare it with their limit before they use it as an index.
int GDGUP::first_far_index(int a, double d) const
{
    if (a < 0 || a >= count_)
        return -1;
    const GDGVector& p = points_[static_cast<std::size_t>(a)];
    // For an ordinary d the loop compares squares and needs no root per point. Zero, negative,
    // infinite or NaN values go to the plain loop below: zero or less accepts the very next point,
    // NaN accepts none.
    if (d > 0 && std::isfinite(d)) {
        const double least = gdg_least_square_reaching(d, false);
        for (int k = a + 1; k < count_; ++k)
            if (gdg_square_distance(p, points_[static_cast<std::size_t>(k)]) >= least)
                return k + 1;
        return -1;
    }
    for (int k = a + 1; k < count_; ++k)
        if (point_distance(a, k) >= d)
            return k + 1;
    return -1;
}

// An index out of range counts as not special. The tolerance is read at the time of the call, so
// the answer depends on the tolerance scope the caller has open.
bool GDGUP::is_special(int a, int b, int kind, bool check) const
{
    if (a < 0 || b < 0 || a >= count_ || b >= count_)
        return false;
    return stat_is_special_line(points_[static_cast<std::size_t>(a)], points_[static_cast<std::size_t>(b)], kind,
                                check, tolerance());
}

// Settles the default length and finds the far index, then hands over. The far index must belong
// to the same s and a, which is why both are worked out together here.
bool GDGUP::TraceSpecialLine(int s, int& end, int kind, double a)
{
    if (a < 0)
        a = 7.5 * tolerance();
    return TraceSpecialLine(s, end, kind, a, first_far_index(s, a));
}

// On entry end is the exclusive limit of the search. On success it becomes the index of the last
// point of the run, and on failure it is set to s. F must be what first_far_index gives for the
// same s and a.
bool GDGUP::TraceSpecialLine(int s, int& end, int kind, double a, int F)
{
    const double t = tolerance();
    if (a < 0)
        a = 7.5 * t;
    // The tolerance is narrowed until the function returns: with the default a of 7.5 t it is t /
    // 2, and with a below 2 t it is t / 5. TraceSpecialLines works out the same value for its own
    // test, so the two must change together.
    GDGTraceContextToleranceScope scope(*ctx_, a < 2 * t ? t / 5 : t / 2);
    if (end > count_)
        end = count_;
    const bool kind_ok = kind == T_HORI || kind == T_VERT || kind == T_DIAG1 || kind == T_DIAG2;
    // F < end and the range check in is_special come before any point is read, so a bad s ends
    // here and never reaches p0.
    if (!(F > 0 && F < end && kind_ok && is_special(s, F, kind, false))) {
        end = s;
        return false;
    }
    // r is the last point of the run, c the one with the smallest coordinate and d the one with
    // the largest. The coordinate is x for a horizontal and y for the other kinds.
    int r = s, c = s, d = s;
    auto coord = [&](int i) {
        const GDGVector& p = points_[static_cast<std::size_t>(i)];
        return kind == T_HORI ? p.x : p.y;
    };
    const double tt = tolerance();
    const GDGVector& p0 = points_[static_cast<std::size_t>(s)];
    // Every point is tested against the start and not against its neighbour, so small steps in one
    // direction cannot add up to a slow drift.
    auto special = [&](int i) { return special_kind(p0, points_[static_cast<std::size_t>(i)], kind, tt); };
    for (int i = s + 1; i < end && special(i); ++i) {
        r = i;
        if (coord(i) < coord(c))
            c = i;
        else if (coord(i) > coord(d))
            d = i;
    }
    // A run that stops before F is too short to count as a line.
    if (r < F) {
        end = s;
        return false;
    }
    end = r;
    // Make the run exact by moving one of its extremes.
    GDGVector& pc = points_[static_cast<std::size_t>(c)];
    GDGVector& pd = points_[static_cast<std::size_t>(d)];
    // If d is still s, the coordinate never rose above the start, so the low end c is moved and
    // the start stays put. Otherwise the high end d is aligned to c.
    GDGVector& moving = d == s ? pc : pd;
    const GDGVector& fixed = d == s ? pd : pc;
    // The point is changed in place in the chain, so the circle bound, which was built from the
    // same points, has to hear of it.
    moved_point(d == s ? c : d);
    switch (kind) {
    case T_HORI: moving.y = fixed.y; break;
    case T_VERT: moving.x = fixed.x; break;
    // With fixed at (2, 3) and moving.x = 10, the new y is 3 + 8 = 11 here and 3 - 8 = -5 for the
    // other diagonal.
    case T_DIAG1: moving.y = fixed.y + (moving.x - fixed.x); break;
    default: moving.y = fixed.y - (moving.x - fixed.x); break;
    }
    GDGObjectEntry* e = CreateLine(c, d, "SpecialLine");
    if (!e) {
        mes_printf("ERROR: GDGUP::TraceSpecialLine : start:%d (%lf,%lf)  ->   end:%d (%lf,%lf)  type:%d\n", s,
                   points_[static_cast<std::size_t>(s)].x, points_[static_cast<std::size_t>(s)].y, r,
                   points_[static_cast<std::size_t>(r)].x, points_[static_cast<std::size_t>(r)].y, kind);
        end = s;
        return false;
    }
    // The line is drawn between the extremes c and d, but the entry records the whole stretch of
    // chain it stands for, from s to end.
    e->first_index = s;
    e->last_index = end;
    return true;
}

// Tries vertical, horizontal and then the two diagonals; the first kind that succeeds wins and
// sets end. If none does, end becomes s.
bool GDGUP::TraceSpecialLines(int s, int& end, double a)
{
    const double t = tolerance();
    if (a < 0)
        a = 7.5 * t;
    bool first = true;
    // The far index depends on s and a alone, so one search serves all four kinds.
    const int far = first_far_index(s, a);
    // The kinds whose first test fails are passed over without a call: it
    // would refuse at once, changing nothing.
    const double tt = a < 2 * t ? t / 5 : t / 2;
    const bool far_ok = far > 0 && s >= 0 && s < count_;
    for (int kind : {T_VERT, T_HORI, T_DIAG1, T_DIAG2}) {
        int e = first ? end : count_;
        first = false;
        // far may equal count_, so it has to be held against the limit before special_kind reads
        // that point.
        if (!far_ok || far >= std::min(e, count_)
            || !special_kind(points_[static_cast<std::size_t>(s)], points_[static_cast<std::size_t>(far)], kind, tt))
            continue;
        if (TraceSpecialLine(s, e, kind, a, far)) {
            end = e;
            return true;
        }
    }
    end = s;
    return false;
}

bool GDGUP::TraceLine(int s, int& end, double L)
{
    const double t = tolerance();
    if (L < 0)
        L = 10 * t;
    GDGTraceContextToleranceScope scope(*ctx_, t / 2);
    const double t2 = t / 2;
    if (end > count_)
        end = count_;
    int m = 0;
    // The range tests stand first because the pointer to the start of the run is formed in the
    // same condition. Runs of two points or fewer are left to other steps.
    if (s < 0 || end - s < 2 || !gdg_is_line(points_.data() + s, end - s, L, m, t2) || m <= 2) {
        end = s;
        return false;
    }
    int f = first_far_index(s, L);
    if (f > 0) {
        for (int i = s; i < m + s - f; ++i) {
            f = first_far_index(i, 5 * t2);
            if (f > 0 && is_special(i, f, T_ANY_SPECIAL, false)) {
                m = i;
                if (!(m + s - 1 > f)) {
                    end = s;
                    return false;
                }
                break;
            }
        }
    }
    const int last = m + s - 1;
    if (last <= s || last >= count_) {
        end = s;
        return false;
    }
    GDGObjectEntry* e = CreateLine(s, last, nullptr);
    if (!e) {
        end = s;
        return false;
    }
    end = last;
    e->first_index = s;
    e->last_index = end;
    return true;
}

namespace {
// Tests whether the inner points lie at two levels along the chord from first to last point: their
// signed distances must spread less than w, and each must be within h of the lowest or highest.
// With t = 2 and a chord of 20, w is 2 and h is 0.2, so distances 0.1, 1.4 and 1.5 pass, while an
// added 0.8 fails.
bool gdg_box_test(const GDGVector* pts, int n, double& dmin, double& dmax, double w, double h, double t)
{
    // These start values survive an early return, and TraceBox reads them: being far above a usual
    // tolerance, they end its search.
    dmin = 1000000;
    dmax = -1000000;
    if (n <= 2 || !gdg_points_farther_than(pts[0], pts[n - 1], t))
        return false;
    const GDGLine chord(pts[0], pts[n - 1]);
    const double D = gdg_point_distance(pts[0], pts[n - 1]);
    // A width or height of -1 asks for the default, which is tighter for chords under 5 t.
    if (std::fabs(w + 1) < 0.00001)
        w = D < 5 * t ? 0.5 * t : t;
    if (std::fabs(h + 1) < 0.00001)
        h = D < 5 * t ? 0.05 * t : 0.1 * t;
    std::vector<double> dist(static_cast<std::size_t>(n));
    for (int i = 1; i <= n - 2; ++i) {
        // Positive to the right of the chord's direction.
        const double d = -GDGVectorCross2D(chord.s_vec, pts[i] - pts[0]) / chord.length();
        dist[static_cast<std::size_t>(i)] = d;
        if (d < dmin)
            dmin = d;
        if (d >= dmax)
            dmax = d;
        if (!(dmax - dmin < w))
            return false;
    }
    // A second pass is needed because the extremes are not final until the first has seen all
    // inner points.
    for (int i = 1; i <= n - 2; ++i) {
        const double d = dist[static_cast<std::size_t>(i)];
        if (!(std::fabs(d - dmax) < h || std::fabs(d - dmin) < h))
            return false;
    }
    return true;
}
} // namespace

bool GDGUP::TraceBox(int s, int& end, double L)
{
    const double t = tolerance();
    if (L < 0)
        L = 5 * t;
    const int e = first_far_index(s, L);
    if (end > count_)
        end = count_;
    if (!(e > 0 && end - s >= e)) {
        end = s;
        return false;
    }
    int a = -1;
    for (int i = e; i <= end - s; ++i) {
        double dmin = 0, dmax = 0;
        // The window grows by one point per round and a keeps the last one that passed. A failure
        // with both extremes still within t does not end the search, as a longer chord may fit
        // again.
        if (gdg_box_test(points_.data() + s, i, dmin, dmax, -1, -1, t))
            a = i - 1;
        else if (std::fabs(dmax) > t || std::fabs(dmin) > t)
            break;
    }
    if (a < 1) {
        end = s;
        return false;
    }
    GDGObjectEntry* entry = CreateLine(s, s + a, "Box");
    if (!entry) {
        end = s;
        return false;
    }
    end = s + a;
    entry->first_index = s;
    entry->last_index = end;
    return true;
}
