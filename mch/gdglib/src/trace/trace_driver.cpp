// The tracer of one chain: its record, the two-pass driver and the re-trace
// of runs of fallback lines.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_cells.h"
#include "trace/trace_circle_bound.h"
#include "trace/trace_util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

GDGUP::GDGUP(GDGTraceContext& ctx) : ctx_(&ctx) { reset(); }

GDGUP::GDGUP(GDGTraceContext& ctx, const GDGVector* points, int n, double tol, double rotation) : ctx_(&ctx)
{
    reset();
    set_points(points, n, tol, rotation);
}

GDGUP::GDGUP(GDGTraceContext& ctx, const GDGObjectList& list, double tol, double rotation) : ctx_(&ctx)
{
    reset();
    list_ = std::make_unique<GDGObjectList>(ctx);
    list_->assign(list);
    count_ = list_->count();
    tol_ = tol;
    rotation_ = rotation;
    ctx.tolerance = tol;
}

GDGUP::~GDGUP() = default;

void GDGUP::reset()
{
    points_.clear();
    count_ = 0;
    tol_ = 0.01;
    rotation_ = 0.0;
    prev_tracer_ = next_tracer_ = nullptr;
    prev_entry_ = next_entry_ = nullptr;
    list_.reset();
    active_ = true;
    text_.clear();
    closed_ = false;
    if (near_index_)
        near_index_->invalidate();
    if (circle_bound_)
        circle_bound_->clear();
}

void GDGUP::release()
{
    short_count_ = 0;
    list_.reset();
    reset();
}

bool GDGUP::set_points(const GDGVector* points, int n, double tol, double rotation)
{
    // The list is emptied and kept: a tracer that takes chain after chain
    // would otherwise make a new one for each.
    std::unique_ptr<GDGObjectList> kept = std::move(list_);
    release();
    tol_ = tol;
    ctx_->tolerance = tol;
    count_ = 0;
    if (points && n > 0) {
        points_.assign(points, points + n);
        const bool closed = n > 2 && gdg_point_distance(points[0], points[n - 1]) <= 1.5 * tol
            && gdg_box_of_points(points, n).diagonal() > 2 * tol;
        if (closed)
            points_.push_back(points[0]);
        closed_ = closed;
        count_ = static_cast<int>(points_.size());
    }
    if (kept) {
        kept->clear();
        list_ = std::move(kept);
    } else {
        list_ = std::make_unique<GDGObjectList>(*ctx_);
    }
    rotation_ = rotation;
    return true;
}

void GDGUP::mark_short(GDGObjectEntry* e, bool on)
{
    if (e->short_line == on)
        return;
    e->short_line = on;
    short_count_ += on ? 1 : -1;
}

std::vector<const GDGObjectEntry*> GDGUP::short_lines() const
{
    std::vector<const GDGObjectEntry*> out;
    if (list_)
        for (const auto& e : *list_)
            if (e->short_line)
                out.push_back(e.get());
    return out;
}

GDGBox GDGUP::box() const
{
    GDGBox b = list_ && !list_->is_empty() ? list_->box() : GDGBox{};
    for (const GDGVector& p : points_)
        b.add_point(p);
    return b;
}

bool GDGUP::set_text(const char* s)
{
    return gdg_set_optional_text(text_, s);
}

GDGObjectEntry* GDGUP::CreateLine(int i, int j, const char* base)
{
    if (j < i)
        std::swap(i, j);
    if (i == j) {
        mes_printf("ERROR: GDGUP::CreateLine - start = end = %d\n", i);
        return nullptr;
    }
    if (i < 0 || j >= count_ || !list_)
        return nullptr;
    const GDGLine line(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(j)]);
    GDGObjectEntry* e = list_->append(gdg_trace_object_of_line(line), false);
    if (named_)
        set_unique_name(*e, base ? base : "Line", false);
    e->first_index = i;
    e->last_index = j;
    return e;
}

bool GDGUP::Trace(bool second_pass)
{
    if (!active_)
        return false;
    if (count_ < 2 || !list_)
        return true;
    const double t = tolerance();
    const bool notrace = std::getenv("notrace") != nullptr;
    bool result = true;
    for (int i = 0; i < count_;) {
        const int before = i;
        if (!notrace) {
            auto step = [&](auto&& fn) {
                int end = count_;
                result = fn(end);
                if (end > i)
                    i = end;
                return result;
            };
            if (!second_pass) {
                // A closed chain may be one circle: its first straight run (the
                // flat top of a drawn disk) must not be taken for a line first.
                (i == 0 && closed_ && step([&](int& e) { return TraceCircle(i, e); }))
                    || step([&](int& e) { return TraceSpecialLines(i, e, -1); })
                    || step([&](int& e) { return TraceCircle(i, e); });
            } else {
                (i == 0 && step([&](int& e) { return TraceRoundedCorner(i, e); }))
                    || step([&](int& e) { return TraceSpecialLines(i, e, t / 2); })
                    || step([&](int& e) { return TraceLine(i, e, 5 * t); });
            }
        }
        if (i == before) {
            if (i < count_ - 1) {
                if (!keeps_fallbacks_)
                    ++ctx_->entry_counter; // its number, as if it were kept (see retrace_short_runs)
                else if (GDGObjectEntry* e = CreateLine(i, i + 1, "Line"))
                    mark_short(e, true);
            }
            ++i;
        }
    }
    if (!second_pass && count_ >= 6 && short_count_ > 0)
        retrace_short_runs();
    return result;
}

// The re-trace once copied each run, its neighbours and the merged entries,
// and every copy drew a number. Those numbers are still drawn, without the
// copies, so that the results keep their numbers and names: a drawing traced
// again gets the names it got before.
void GDGUP::retrace_short_runs()
{
    const double t = tolerance();
    list_->reset_flags();
    auto is_short = [&](const GDGObjectEntry* e) {
        return e->is_line() && (e->short_line || e->length() < 3 * t);
    };
    if (!retracer_) {
        retracer_ = std::make_unique<GDGUP>(*ctx_);
        retracer_->named_ = false;
        retracer_->keeps_fallbacks_ = false;
    }
    GDGUP& sub = *retracer_;
    // Entries are addressed by position: the list keeps its length during the walk.
    int p = 0;
    int e = 0;
    while (e < list_->count()) {
        int run_end = e;
        while (run_end < list_->count() && is_short(list_->nth(run_end)))
            ++run_end;
        if (run_end - e >= 2) {
            // The run's chain: where its first line starts and where each one ends.
            run_points_.clear();
            run_points_.push_back(gdg_object_p1(*list_->nth(e)->obj));
            for (int k = e; k < run_end; ++k)
                run_points_.push_back(gdg_object_p2(*list_->nth(k)->obj));
            ctx_->entry_counter += run_end - e; // the run's numbers
            sub.set_points(run_points_.data(), static_cast<int>(run_points_.size()), t, rotation_);
            GDGObjectEntry* prev = e > 0 ? list_->nth(p) : nullptr;
            GDGObjectEntry* next = list_->nth(run_end);
            // A closed chain goes on at its head: the corner where it was
            // cut open is rounded like every other one.
            if (!next && closed_ && e > 0 && !is_short(list_->head()))
                next = list_->head();
            GDGVector remembered[4];
            const bool between = prev && next;
            if (between) {
                ctx_->entry_counter += 4; // the neighbours' numbers
                sub.set_neighbours(prev, next);
                remembered[0] = prev->p1();
                remembered[1] = prev->p2();
                remembered[2] = next->p1();
                remembered[3] = next->p2();
            }
            sub.Trace(true);
            if (between) {
                prev->update_points();
                next->update_points();
                const GDGVector now[4] = {prev->p1(), prev->p2(), next->p1(), next->p2()};
                for (int k = 0; k < 4; ++k)
                    if (gdg_points_differ(remembered[k], now[k]))
                        list_->replace_end_point(remembered[k], now[k]);
            }
            // Merged entries leave the list below, with their names.
            resolve_short_lines(sub, e - 2, run_end + 2, false);
            p = run_end - 1;
            e = run_end + 1;
            // The entry that ended the run is never the start of one.
            if (run_end < list_->count())
                p = run_end;
        } else {
            p = e;
            ++e;
        }
    }
    // The merged entries leave the list. Each object stands in it once (it
    // was made for its entry or given to one entry by the re-trace), so the
    // entries of their objects are the merged ones, and their marks as
    // short lines went when they were merged.
    ctx_->entry_counter += list_->remove_merged(); // the merged entries' numbers
}

namespace {
// Windows up to this many entries are searched whole, longer ones by cells.
constexpr int kLinearWindow = 16;
} // namespace

bool GDGUP::ResolveShortLines(GDGUP& sub) { return ResolveShortLines(sub, 0, list_ ? list_->count() : 0); }

bool GDGUP::ResolveShortLines(GDGUP& sub, int lo, int hi) { return resolve_short_lines(sub, lo, hi, true); }

bool GDGUP::resolve_short_lines(GDGUP& sub, int lo, int hi, bool name_merged)
{
    if (!list_ || list_->count() < 2 || !sub.list_ || sub.short_count_ == sub.list_->count())
        return true;
    lo = std::max(lo, 0);
    hi = std::min(hi, list_->count());
    // The head stands for the chain's closing corner.
    const int head_hi = closed_ ? std::min(2, list_->count()) : 0;
    for (int k = lo; k < hi; ++k)
        list_->nth(k)->update_points();
    for (int k = 0; k < head_hi; ++k)
        list_->nth(k)->update_points();
    list_->tail()->update_points();
    sub.list_->update_points();
    // The start points of the window by cells of the search radius: the
    // nearest start within it lies in the 3 x 3 cells about the point. A
    // short window is searched whole, which finds the same entry.
    const double radius = 1.5 * tolerance();
    const bool indexed = hi - lo > kLinearWindow;
    // The starts of the window's objects, kept as they change.
    const int window = std::max(hi - lo, 0);
    std::vector<GDGVector> starts(static_cast<std::size_t>(window));
    std::vector<uint8_t> has_start(static_cast<std::size_t>(window), 0);
    for (int k = lo; k < hi; ++k)
        if (const GDGObjectEntry* e = list_->nth(k); e->obj) {
            starts[static_cast<std::size_t>(k - lo)] = gdg_object_p1(*e->obj);
            has_start[static_cast<std::size_t>(k - lo)] = 1;
        }
    TraceCellIndex cells;
    if (indexed) {
        cells.reset(window, radius);
        for (int k = 0; k < window; ++k)
            if (has_start[static_cast<std::size_t>(k)])
                cells.insert(k, starts[static_cast<std::size_t>(k)]);
    }
    auto moved = [&](int k) {
        if (k < lo || k >= hi)
            return;
        starts[static_cast<std::size_t>(k - lo)] = gdg_object_p1(*list_->nth(k)->obj);
        has_start[static_cast<std::size_t>(k - lo)] = 1;
        if (!indexed)
            return;
        cells.remove(k - lo);
        cells.insert(k - lo, starts[static_cast<std::size_t>(k - lo)]);
    };
    auto nearest_window = [&](const GDGVector& p, int& at_out) -> GDGObjectEntry* {
        int at = -1;
        double best_square = 0;
        auto consider = [&](int k) {
            if (!has_start[static_cast<std::size_t>(k - lo)])
                return;
            const GDGVector v = GDGVectorSub(starts[static_cast<std::size_t>(k - lo)], p);
            const double square = v.x * v.x + v.y * v.y + v.z * v.z;
            // Distances compare as their roots do; the first of equal
            // distances wins, as a walk through the list finds it.
            const int order = at < 0 ? -1 : gdg_compare_roots(square, best_square);
            if (order == -1 || (order == 0 && k < at)) {
                at = k;
                best_square = square;
            }
        };
        if (indexed)
            cells.visit_near(p, [&](int item) {
                consider(item + lo);
                return true;
            });
        else
            for (int k = lo; k < hi; ++k)
                consider(k);
        if (at >= 0 && std::sqrt(best_square) <= radius) {
            at_out = at;
            return list_->nth(at);
        }
        at_out = -1;
        return nullptr;
    };
    // The nearest start in the window, or at the head when that is nearer.
    auto nearest_in = [&](const GDGVector& p, int& at) -> GDGObjectEntry* {
        GDGObjectEntry* e = nearest_window(p, at);
        int head_at = -1;
        GDGObjectEntry* h = head_hi > 0 && lo > 0 ? list_->nearest_start(p, 0, head_hi, head_at) : nullptr;
        if (h && (!e || gdg_point_distance(h->p1(), p) < gdg_point_distance(e->p1(), p))) {
            at = head_at;
            return h;
        }
        return e;
    };
    bool free_run = true;
    for (const auto& x : *sub.list_) {
        if (x->short_line || !x->obj)
            continue;
        int ia = -1, ib = -1;
        GDGObjectEntry* a = nearest_in(gdg_object_p1(*x->obj), ia);
        GDGObjectEntry* b = nearest_in(gdg_object_p2(*x->obj), ib);
        // No entry starts where the chain ends: a result that reaches the
        // chain's end replaces everything up to it.
        const double t = tolerance();
        auto ends_chain = [&](const GDGVector& p, const GDGObjectEntry* starting) {
            const double d = gdg_point_distance(list_->tail()->p2(), p);
            return d <= 1.5 * t && (!starting || d < gdg_point_distance(starting->p1(), p));
        };
        if (a && ends_chain(gdg_object_p2(*x->obj), b))
            ib = list_->count();
        else if (b && ends_chain(gdg_object_p1(*x->obj), a))
            ia = list_->count();
        if (ia < 0 || ib < 0 || ia == ib)
            continue;
        int first = ia < ib ? ia : ib, last = ia < ib ? ib : ia;
        // On a closed chain a result may end at the head: it replaces the tail's run.
        if (closed_ && first == 0 && last > 1 && !list_->head()->short_line) {
            first = last;
            last = list_->count();
        }
        free_run = true;
        for (int k = first; k < last; ++k)
            if (list_->nth(k)->merged || list_->nth(k)->changed)
                free_run = false;
        if (!free_run)
            continue;
        GDGObjectEntry* f = list_->nth(first);
        if (!f)
            continue;
        f->set_object(x->obj);
        moved(first);
        f->append_name(nullptr, "RESOLVED");
        f->changed = true;
        for (int k = first; k < last; ++k) {
            GDGObjectEntry* y = list_->nth(k);
            mark_short(y, false);
            if (k != first) {
                y->merged = true;
                if (name_merged)
                    y->append_name(nullptr, "merged");
            }
        }
    }
    return free_run;
}

int GDGUP::PrintDebug(const char* title) const
{
    mes_printf("\n%s  Nr:%d\n", title ? title : "GDGUP::PrintDebug", count_);
    const double L = 10 * tolerance();
    for (int i = 0; i < count_; ++i) {
        int n = 0;
        const bool r = gdg_is_line(points_.data() + i, count_ - i, L, n, tolerance());
        const int m = gdg_path_index(points_.data(), count_, L);
        const GDGVector& p = points_[static_cast<std::size_t>(i)];
        mes_printf("[%-4d] is_line:%d end:%d min_length:%d pixel (%lf mm) %12.3lf,%12.3lf\n", i, r ? 1 : 0,
                   n < 1 ? -1 : i + n, m, L, p.x, p.y);
    }
    return count_;
}
