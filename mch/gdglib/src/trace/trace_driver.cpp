// The tracer of one chain: its record, the two-pass driver and the re-trace
// of runs of fallback lines.
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_util.h"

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

void GDGUP::reset()
{
    points_.clear();
    count_ = 0;
    tol_ = 0.01;
    rotation_ = 0.0;
    prev_tracer_ = next_tracer_ = nullptr;
    list_.reset();
    active_ = true;
    text_.clear();
    closed_ = false;
}

void GDGUP::release()
{
    short_lines_.clear();
    list_.reset();
    reset();
}

bool GDGUP::set_points(const GDGVector* points, int n, double tol, double rotation)
{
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
    list_ = std::make_unique<GDGObjectList>(*ctx_);
    rotation_ = rotation;
    return true;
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
            if (i < count_ - 1)
                if (GDGObjectEntry* e = CreateLine(i, i + 1, "Line"))
                    short_lines_.insert(e);
            ++i;
        }
    }
    if (!second_pass && count_ >= 6 && !short_lines_.empty())
        retrace_short_runs();
    return result;
}

void GDGUP::retrace_short_runs()
{
    const double t = tolerance();
    list_->reset_flags();
    auto is_short = [&](const GDGObjectEntry* e) {
        return e->is_line() && (short_lines_.count(e) || e->length() < 3 * t);
    };
    // Entries are addressed by position: the list keeps its length during the walk.
    int p = 0;
    int e = 0;
    while (e < list_->count()) {
        int run_end = e;
        while (run_end < list_->count() && is_short(list_->nth(run_end)))
            ++run_end;
        if (run_end - e >= 2) {
            GDGObjectList run(*ctx_);
            for (int k = e; k < run_end; ++k)
                run.append_copy(*list_->nth(k), false);
            const std::vector<GDGVector> chain = run.chain_points();
            GDGUP sub(*ctx_, chain.data(), static_cast<int>(chain.size()), t, rotation_);
            GDGObjectEntry* prev = e > 0 ? list_->nth(p) : nullptr;
            GDGObjectEntry* next = list_->nth(run_end);
            // A closed chain goes on at its head: the corner where it was
            // cut open is rounded like every other one.
            if (!next && closed_ && e > 0 && !is_short(list_->head()))
                next = list_->head();
            std::unique_ptr<GDGUP> prev_tracer, next_tracer;
            GDGVector remembered[4];
            if (prev && next) {
                GDGObjectList one(*ctx_);
                one.append_copy(*prev, false);
                prev_tracer = std::make_unique<GDGUP>(*ctx_, one, t, rotation_);
                one.clear();
                one.append_copy(*next, false);
                next_tracer = std::make_unique<GDGUP>(*ctx_, one, t, rotation_);
                sub.set_neighbours(prev_tracer.get(), next_tracer.get());
                remembered[0] = prev->p1;
                remembered[1] = prev->p2;
                remembered[2] = next->p1;
                remembered[3] = next->p2;
            }
            sub.Trace(true);
            if (prev_tracer && next_tracer) {
                prev->update_points();
                next->update_points();
                const GDGVector now[4] = {prev->p1, prev->p2, next->p1, next->p2};
                for (int k = 0; k < 4; ++k)
                    if (gdg_points_differ(remembered[k], now[k]))
                        list_->replace_end_point(remembered[k], now[k]);
            }
            ResolveShortLines(sub);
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
    GDGObjectList merged(*ctx_);
    for (const auto& x : *list_)
        if (x->merged)
            merged.append_copy(*x, false);
    for (const auto& x : merged)
        short_lines_.erase(list_->find_object(x->obj.get()));
    list_->remove_common(merged);
}

bool GDGUP::ResolveShortLines(GDGUP& sub)
{
    if (!list_ || list_->count() < 2 || !sub.list_ || static_cast<int>(sub.short_lines_.size()) == sub.list_->count())
        return true;
    list_->update_points();
    sub.list_->update_points();
    bool free_run = true;
    for (const auto& x : *sub.list_) {
        if (sub.short_lines_.count(x.get()) || !x->obj)
            continue;
        GDGObjectEntry* a = list_->nearest_start(gdg_object_p1(*x->obj));
        GDGObjectEntry* b = list_->nearest_start(gdg_object_p2(*x->obj));
        int ia = list_->index_of(a), ib = list_->index_of(b);
        // No entry starts where the chain ends: a result that reaches the
        // chain's end replaces everything up to it.
        const double t = tolerance();
        auto ends_chain = [&](const GDGVector& p, const GDGObjectEntry* starting) {
            const double d = gdg_point_distance(list_->tail()->p2, p);
            return d <= 1.5 * t && (!starting || d < gdg_point_distance(starting->p1, p));
        };
        if (a && ends_chain(gdg_object_p2(*x->obj), b))
            ib = list_->count();
        else if (b && ends_chain(gdg_object_p1(*x->obj), a))
            ia = list_->count();
        if (ia < 0 || ib < 0 || ia == ib)
            continue;
        int first = ia < ib ? ia : ib, last = ia < ib ? ib : ia;
        // On a closed chain a result may end at the head: it replaces the tail's run.
        if (closed_ && first == 0 && last > 1 && !short_lines_.count(list_->head())) {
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
        f->set_object(x->obj);
        f->append_name(nullptr, "RESOLVED");
        f->changed = true;
        for (int k = first; k < last; ++k) {
            GDGObjectEntry* y = list_->nth(k);
            short_lines_.erase(y);
            if (k != first) {
                y->merged = true;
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
