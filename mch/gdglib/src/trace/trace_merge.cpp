// Merging of overlapping or touching entries and the joining of special lines.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_util.h"

#include <algorithm>
#include <cmath>

// Merges traced lines that overlap or touch, joins special lines in rounds of growing tolerance,
// and groups lines by direction. merge_with works out how the ends of two entries lie on each
// other, and merge lets the longer one absorb the other by moving at most one of its ends. The
// absorbed entry stays in its list, flagged as merged, until the list erases it. The list passes
// take their tolerance from the shared context, which the joining rounds widen. The classification
// rests on point_relation: 1 is near the start, 3 near the end, 2 in between and 0 off the entry.
int GDGObjectEntry::point_relation(const GDGVector& p, double t) const
{
    // The start is tested first, so on a very short entry a point near both ends counts as the
    // start.
    if (gdg_points_within(p, p1(), t))
        return 1;
    if (gdg_points_within(p, p2(), t))
        return 3;
    return point_on(p, t) ? 2 : 0;
}

bool GDGObjectEntry::point_on(const GDGVector& p, double t) const
{
    GDGVector foot;
    if (!point_on_bounded(p, foot, t))
        return false;
    const double u = GDGObjectParameterOf[obj->type](obj.get(), foot);
    return gdg_in_trace_range(u, 0.0, obj->length, t);
}

// The foot lies on the unlimited carrier and may be past either end: for a line from (0, 0) to
// (10, 0), the point (12, 0.3) has the foot (12, 0) and passes with t 0.5. It is point_on that
// then checks the foot against the length. Types other than lines give a message and false.
bool GDGObjectEntry::point_on_bounded(const GDGVector& p, GDGVector& foot, double t) const
{
    if (!is_line()) {
        mes_printf("ERROR: GDGObjectEntry::point_on_bounded - type '%d' not yet implemented.\n", obj ? obj->type : -1);
        return false;
    }
    const GDGLine& l = *obj->line();
    if (l.length() <= 0)
        return false;
    const GDGVector u = GDGVectorNormalize(l.s_vec);
    foot = l.start + u * GDGVectorDot(p - l.start, u);
    return gdg_points_within(foot, p, t);
}

GDGVector GDGObjectEntry::project_point(const GDGVector& p) const
{
    if (is_line()) {
        const GDGLine& l = *obj->line();
        GDGVector x;
        if (l.length() > 0 && GDGLineIntersect(l, GDGLine(p, p + l.unit_normal()), true, x))
            return x;
        mes_printf("ERROR: GDGObjectEntry::project_point failed - no intersection.\n");
        return GDGVector{};
    }
    return obj->project_point(p, false);
}

bool GDGObjectEntry::extend_to(const GDGVector& p, bool at_start)
{
    // set_start and set_end take the opposite end from p2() and p1(), so the points are refreshed
    // first. A line keeps its direction because p is projected onto its carrier before the end
    // moves.
    update_points();
    const GDGVector q = project_point(p);
    if (at_start)
        set_start(q);
    else
        set_end(q);
    update_points();
    return true;
}

void GDGObjectEntry::set_start(const GDGVector& q)
{
    if (is_line())
        obj->line()->set_two_points(q, p2());
    else if (obj)
        obj->adjust_start_to(q);
}

void GDGObjectEntry::set_end(const GDGVector& q)
{
    if (is_line())
        obj->line()->set_two_points(p1(), q);
    else if (obj)
        obj->adjust_end_to(q);
}

namespace {
// What each case does to the keeper K with the absorbed entry A, and the case
// seen from the other side.
struct MergeCase {
    int move;      // 0 none, 1 K's start, 2 K's end
    bool to_start; // the point of A: its start (true) or its end
    unsigned mirrored;
};
// mirrored names the row with the same outcome when K and A change roles: moving K's end to A's
// end (row 3) is, for A, moving its start to K's start (row 4). The pairs 3 and 4, and 6 and 7,
// have to be changed together; the other rows mirror themselves.
constexpr MergeCase kCases[10] = {
    {0, false, 0}, {0, false, 1}, {1, false, 2}, {2, false, 4}, {1, true, 3},
    {1, false, 5}, {2, false, 7}, {1, true, 6},  {2, true, 8},  {2, true, 9},
};
} // namespace

bool GDGObjectEntry::merge(GDGObjectEntry& other, unsigned merge_case)
{
    if (this == &other || obj == other.obj || !obj || !other.obj || obj->type != other.obj->type || merged
        || other.merged) {
        mes_printf("ERROR: GDGObjectEntry::merge - one of the objects is already merged or object types don't match.");
        return false;
    }
    if (merge_case > 9) {
        mes_printf("ERROR: GDGObjectEntry::merge_execute - unknown case '%d'.\n", static_cast<int>(merge_case));
        return false;
    }
    // The longer entry survives. With X from 0 to 10 and Y from 8 to 25, case 3 on X becomes case
    // 4 on Y, which moves Y's start to 0. The mirrored call does not turn round again, as its
    // lengths compare the other way.
    if (length() < other.length())
        return other.merge(*this, kCases[merge_case].mirrored);
    const MergeCase& c = kCases[merge_case];
    if (merge_case == 0)
        return false;
    if (c.move)
        extend_to(c.to_start ? other.p1() : other.p2(), c.move == 1);
    mark_merge(other);
    return merged || other.merged;
}

bool GDGObjectEntry::merge_with(GDGObjectEntry& other, double t, double lateral)
{
    GDGObjectEntry& X = *this;
    GDGObjectEntry& Y = other;
    if (!X.obj || !Y.obj || X.obj->type != Y.obj->type || X.merged || Y.merged || &X == &Y || X.obj == Y.obj)
        return false;
    X.update_points();
    Y.update_points();
    // A negative lateral turns this check off. Otherwise all four ends must lie within lateral of
    // the other line's carrier, which keeps lines side by side apart even when t is wide enough to
    // bridge them.
    if (lateral >= 0 && X.is_line() && Y.is_line()) {
        GDGVector foot;
        for (const auto& [line, p] : {std::pair{&X, Y.p1()}, {&X, Y.p2()}, {&Y, X.p1()}, {&Y, X.p2()}})
            if (!line->point_on_bounded(p, foot, lateral))
                return false;
    }
    const int r1 = X.point_relation(Y.p1(), t);
    const int r2 = X.point_relation(Y.p2(), t);
    if (r1 && r2) {
        X.merge(Y, 1);
    } else if (r1 || r2) {
        // One end of Y lies on X, and the end of X that lies on Y is the one to extend. X from 0
        // to 10 and Y from 8 to 15 give r1 and s2, so case 3 moves X's end to 15.
        const int s1 = Y.point_relation(X.p1(), t);
        const int s2 = Y.point_relation(X.p2(), t);
        const int r = r1 ? r1 : r2;
        if (s1 && s2)
            Y.merge(X, 1);
        else if (s1)
            X.merge(Y, r1 ? 2 : 4);
        else if (s2)
            X.merge(Y, r1 ? 3 : 9);
        else if (r == 1) {
            mes_printf("case1");
            X.merge(Y, r1 ? 5 : 7);
        } else if (r == 3) {
            mes_printf("case3");
            X.merge(Y, r1 ? 6 : 8);
        }
    }
    const bool result = X.merged || Y.merged;
    // merge may have kept Y as the longer one. The swap puts the survivor into *this, so a caller
    // looping with this entry goes on with the grown line.
    if (X.merged)
        gdg_swap_entries(X, Y);
    return result;
}

void GDGObjectList::select_special_lines(int kind, GDGObjectList& out) const
{
    out.clear();
    for (const auto& e : entries_)
        if (e->is_special_line(kind, true, ctx_->tolerance))
            out.append_copy(*e, false);
}

int GDGObjectList::remove_merged()
{
    return static_cast<int>(std::erase_if(entries_, [](const auto& e) { return e->merged; }));
}

void GDGObjectList::extract_special_lines(int kind, GDGObjectList& out)
{
    out.clear();
    std::size_t first = 0;
    std::size_t k = 0;
    std::erase_if(entries_, [&](std::unique_ptr<GDGObjectEntry>& e) {
        const std::size_t at = k++;
        if (!e->is_special_line(kind, true, ctx_->tolerance))
            return false;
        if (out.entries_.empty())
            first = at;
        out.entries_.push_back(std::move(e));
        return true;
    });
    if (out.entries_.size() == 1) {
        // A single line has no partner, so it goes back to its old place. first still fits, since
        // nothing else was taken out.
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(first), std::move(out.entries_.front()));
        out.entries_.clear();
    }
}

bool GDGObjectList::merge_into(GDGObjectEntry& e, double lateral)
{
    if (count() < 2 || e.merged)
        return false;
    bool any = false;
    for (const auto& x : entries_) {
        if (x.get() == &e || x->obj == e.obj || x->merged)
            continue;
        // merge_with stands before any so that it is still called after a first success.
        any = e.merge_with(*x, ctx_->tolerance, lateral) || any;
    }
    return any;
}

// With fewer than two entries true means there was nothing to do; otherwise it tells that the list
// became shorter. Merged entries are erased after the loop, since erasing inside it would
// invalidate the iteration.
bool GDGObjectList::merge_all(double lateral)
{
    if (count() < 2)
        return true;
    reset_flags();
    for (const auto& e : entries_)
        if (!e->merged)
            merge_into(*e, lateral);
    const auto before = entries_.size();
    std::erase_if(entries_, [](const auto& e) { return e->merged; });
    return entries_.size() < before;
}

// across has to be a unit vector, because offsets along it are compared with the distance lateral.
// Sorting by offset limits each line to its neighbours instead of trying all pairs.
bool GDGObjectList::merge_all(double lateral, const GDGVector& across)
{
    if (count() < 2 || lateral < 0)
        return merge_all(lateral);
    reset_flags();
    const auto n = static_cast<std::size_t>(count());
    // Each line's offsets along `across`; merging moves a keeper along its
    // own carrier, so they stay, up to the lateral limit per merge.
    std::vector<double> lo(n), hi(n);
    double spread = 0;
    for (std::size_t i = 0; i < n; ++i) {
        entries_[i]->update_points();
        const double a = GDGVectorDot(entries_[i]->p1(), across), b = GDGVectorDot(entries_[i]->p2(), across);
        lo[i] = std::min(a, b);
        hi[i] = std::max(a, b);
        spread = std::max(spread, hi[i] - lo[i]);
    }
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lo[a] < lo[b]; });
    std::vector<double> sorted_lo(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted_lo[i] = lo[order[i]];
    const double reach = 4 * lateral;
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < n; ++i) {
        GDGObjectEntry& e = *entries_[i];
        if (e.merged)
            continue;
        // A line whose upper offset reaches lo[i] - reach may begin up to spread below that. With
        // reach 0.4, spread 0.05 and a line at 10, lower offsets from 9.55 to 10.4 are looked at,
        // and lines with hi under 9.6 are dropped.
        const auto first = std::lower_bound(sorted_lo.begin(), sorted_lo.end(), lo[i] - reach - spread);
        const auto last = std::upper_bound(sorted_lo.begin(), sorted_lo.end(), hi[i] + reach);
        near.clear();
        for (auto it = first; it != last; ++it) {
            const std::size_t j = order[static_cast<std::size_t>(it - sorted_lo.begin())];
            if (hi[j] >= lo[i] - reach)
                near.push_back(j);
        }
        // In list order, as the plain merge tries them.
        std::sort(near.begin(), near.end());
        for (std::size_t j : near) {
            GDGObjectEntry& x = *entries_[j];
            if (&x == &e || x.obj == e.obj || x.merged)
                continue;
            e.merge_with(x, ctx_->tolerance, lateral);
        }
    }
    // Erased only now, since order and near hold positions in entries_.
    const auto before = entries_.size();
    std::erase_if(entries_, [](const auto& e) { return e->merged; });
    return entries_.size() < before;
}

bool connect_special_lines_intern(GDGUP& tracer, int kind, double lateral)
{
    GDGObjectList* list = tracer.list();
    if (!list) {
        mes_printf("ERROR: wrong call of function connect_special_lines_intern.\n");
        return false;
    }
    GDGTraceContext& ctx = tracer.context();
    GDGObjectList s(ctx);
    // Taken out of the list (not copied and then removed) and put back at
    // its end when merged, as every round does with the whole list.
    list->extract_special_lines(kind, s);
    // This is 0 or at least 2, as extract_special_lines puts a single line back, so the early
    // return loses no line.
    const int before = s.count();
    if (before < 2)
        return true;
    s.update_points();
    {
        GDGTraceContextToleranceScope wider(ctx, 1.5 * ctx.tolerance);
        const double h = 0.7071067811865476;
        // Unit vectors across each kind of line, so that a line's points share one offset. For
        // T_DIAG1, the points (2, 5) and (4, 7) both get 3 * h.
        const GDGVector across = kind == T_HORI ? GDGVector{0, 1, 0}
                               : kind == T_VERT ? GDGVector{1, 0, 0}
                               : kind == T_DIAG1 ? GDGVector{-h, h, 0}
                                                 : GDGVector{h, h, 0};
        s.merge_all(lateral, across);
    }
    s.reset_flags();
    list->append_moved(s);
    return s.count() < before;
}

bool connect_special_lines(GDGUP& tracer, int kind)
{
    GDGTraceContext& ctx = tracer.context();
    const double t = ctx.tolerance;
    bool any = false;
    // With tolerance t the rounds merge at 1.5 t, 3 t, 4.5 t and 6 t, as
    // connect_special_lines_intern widens each by half again. Small gaps are thus closed before
    // wide ones are tried.
    for (int i = 1; i <= 4; ++i) {
        GDGTraceContextToleranceScope scope(ctx, t * i);
        // The gap along the lines may grow; across them they stay within half
        // the tolerance, as the points of one special line do.
        any = connect_special_lines_intern(tracer, kind, t / 2) || any;
    }
    return any;
}

bool GDGUP::ConnectSpecialLines()
{
    if (!list_) {
        mes_printf("ERROR: wrong call of function GDGUP::ConnectSpecialLines.\n");
        return false;
    }
    if (list_->count() <= 1)
        return true;
    // Only lines longer than 5 tolerances can be special in any round (the
    // rounds only widen the tolerance): the rounds run over those alone, the
    // rest waits in front of them. Merging sees the same lines in the same
    // order; only where the others stand among them changes, which the
    // order by id afterwards undoes.
    const double t = ctx_->tolerance;
    GDGObjectList rest(*ctx_);
    list_->extract_if([&](const GDGObjectEntry& e) { return !(e.is_line() && e.obj->length > 5 * t); }, rest);
    bool any = false;
    for (int kind : {T_VERT, T_HORI, T_DIAG1, T_DIAG2})
        any = connect_special_lines(*this, kind) || any;
    // rest now holds the waiting entries followed by the joined lines, and the next call moves
    // them all back into list_.
    rest.append_moved(*list_);
    list_->append_moved(rest);
    return any;
}

void GDGObjectList::select_parallel(double angle, GDGObjectList& out, bool long_only) const
{
    constexpr double gdg_trace_angle_tolerance = 0.1;
    const double t = ctx_->tolerance;
    out.clear();
    for (const auto& e : entries_) {
        if (!e->is_line() || (long_only && !gdg_points_farther_than(e->p1(), e->p2(), 5 * t)))
            continue;
        if (std::fabs(e->direction(t) - angle) < gdg_trace_angle_tolerance)
            out.append_copy(*e, false);
    }
}

std::vector<std::unique_ptr<GDGObjectList>> GDGObjectList::group_parallel(bool long_only)
{
    std::vector<std::unique_ptr<GDGObjectList>> groups;
    if (count() < 2)
        return groups;
    const double t = ctx_->tolerance;
    set_mark(false);
    int grouped = 0;
    for (const auto& e : entries_) {
        if (grouped >= count())
            break;
        if (e->mark || !e->is_line())
            continue;
        // A direction of 100 or more, or one that is not a number, starts no group.
        const double dir = e->direction(t);
        if (!(dir < 100))
            continue;
        auto group = std::make_unique<GDGObjectList>(*ctx_);
        select_parallel(dir, *group, long_only);
        if (group->count() < 2)
            continue;
        // Marks go on this list's own entries, matched by object because the group holds copies. A
        // marked line does not start another group.
        for (const auto& x : entries_)
            if (group->contains_object(x->obj.get()))
                x->mark = true;
        grouped += group->count();
        groups.push_back(std::move(group));
    }
    set_mark(false);
    return groups;
}
