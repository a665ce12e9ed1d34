// Calls per second of the hot geometry operations. Each benchmark also
// reports the heap allocations per call, counted by wrappers around the C
// allocator below: every one of these paths must stay at zero.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

// Times intersections, foot points, nearest parameters and point evaluations on fixed curves, and
// counts the heap allocations made meanwhile. The malloc, calloc and realloc defined here add to
// one process-wide counter and forward to glibc's own entry points. Each benchmark builds its
// curves, reads the counter, runs its timed loop, then passes the reading to finish, which divides
// the growth by the iterations. Setup that allocates therefore belongs before the reading, or it
// is charged to the calls.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
// Constant-initialised, so allocations made before main, while other statics are still being
// built, can already be counted. It covers all threads and libraries in the process, not just the
// geometry code.
std::atomic<long> allocations{0};
}

extern "C" void* malloc(std::size_t n)
{
    // Relaxed order is enough because only the total matters and no other data is published
    // through the counter. Nothing in these wrappers may allocate, or they would call themselves.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}

extern "C" void* calloc(std::size_t n, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}

extern "C" void* realloc(void* p, std::size_t n)
{
    // Counts one for each call, whether the block moves, grows in place or shrinks.
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}

namespace {

// Members are initialised in the order they are declared, so the curves must stay above the
// objects made from their addresses.
struct Scene {
    GDGLine line1 = GDGLineSet({-3, -1, 0}, {6, 2.5, 0});
    GDGLine line2 = GDGLineSet({-3, 2, 0}, {6, -3, 0});
    GDGArc arc1 = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 2, 0.2, 5.5);
    GDGArc arc2 = GDGArcSet({1.5, 0.5, 0}, GDGXAxis, GDGZAxis, 1.7, 0, GDG_2PI);
    GDGElliptic ellipse1 = GDGEllipticSet({0.3, 0.2, 0}, {1, 0.4, 0}, GDGZAxis, 3, 1.2, 0, GDG_2PI);
    GDGElliptic ellipse2 = GDGEllipticSet({-0.5, 0.6, 0}, {0.2, 1, 0}, GDGZAxis, 2.5, 1.5, 0.3, 5.0);
    GDGObject l1 = gdg_object_of_line(&line1), l2 = gdg_object_of_line(&line2);
    GDGObject a1 = gdg_object_of_arc(&arc1), a2 = gdg_object_of_arc(&arc2);
    GDGObject e1 = gdg_object_of_elliptic(&ellipse1), e2 = gdg_object_of_elliptic(&ellipse2);
    Scene() { gdg_set_default_precision(); }
};

// Must run after the timed loop, when the iteration count is final. The division is done in
// doubles to keep fractions: 500 allocations over 1000 iterations report 0.5.
void finish(benchmark::State& state, long before)
{
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/call"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void intersect(benchmark::State& state, const GDGObject& a, const GDGObject& b)
{
    const long before = allocations.load();
    for (auto _ : state) {
        // A new list for each round means no intersections carry over; its construction and
        // destruction are part of the measured time and allocations.
        GDGIntersections list;
        benchmark::DoNotOptimize(GDGObjectIntersectBounded(&a, &b, &list));
        benchmark::DoNotOptimize(list.count);
    }
    finish(state, before);
}

void BM_LineLine(benchmark::State& state)
{
    Scene s;
    intersect(state, s.l1, s.l2);
}

void BM_LineArc(benchmark::State& state)
{
    Scene s;
    intersect(state, s.l1, s.a1);
}

void BM_ArcArc(benchmark::State& state)
{
    Scene s;
    intersect(state, s.a1, s.a2);
}

void BM_ArcEllipse(benchmark::State& state)
{
    Scene s;
    intersect(state, s.a1, s.e1);
}

void BM_EllipseEllipse(benchmark::State& state)
{
    Scene s;
    intersect(state, s.e1, s.e2);
}

void BM_EllipseFootPoint(benchmark::State& state)
{
    Scene s;
    const GDGVector points[4] = {{4, 1, 0}, {0.5, 0.4, 0}, {-2, -3, 0}, {1, 2.5, 0}};
    const long before = allocations.load();
    std::size_t k = 0;
    for (auto _ : state) {
        // The mask takes the four points in turn (0, 1, 2, 3, 0, ...) and works only because their
        // number is a power of two. The second point lies close to the ellipse's centre and the
        // others well away from it, so the figure averages different cases.
        benchmark::DoNotOptimize(s.ellipse1.project_point(points[k++ & 3], true));
    }
    finish(state, before);
}

void BM_EllipseNearestParameter(benchmark::State& state)
{
    Scene s;
    const GDGVector points[4] = {{4, 1, 0}, {0.5, 0.4, 0}, {-2, -3, 0}, {1, 2.5, 0}};
    const long before = allocations.load();
    std::size_t k = 0;
    for (auto _ : state) {
        // The function is picked from the table by a fixed type, so the object passed must be an
        // elliptic one.
        benchmark::DoNotOptimize(GDGObjectNearestParameter[GDGELLIPTIC](&s.e2, points[k++ & 3]));
    }
    finish(state, before);
}

void BM_PointAtParameter(benchmark::State& state)
{
    Scene s;
    const GDGObject* objects[3] = {&s.l1, &s.a1, &s.e1};
    const long before = allocations.load();
    std::size_t k = 0;
    double t = 0.0;
    for (auto _ : state) {
        // Takes line, arc and ellipse in turn and looks the function up by the object's own type,
        // so the cost of a changing dispatch is measured too.
        const GDGObject* o = objects[k++ % 3];
        t += 0.01;
        benchmark::DoNotOptimize(GDGObjectPointAt[o->type](o, t));
    }
    finish(state, before);
}

// Two curves evaluated in turn, the other one at every call: each keeps its
// working copy, so a switch builds nothing (no allocation per call).
void BM_NurbsPointAtTwoCurvesInTurn(benchmark::State& state)
{
    gdg_set_default_precision();
    const auto wave = [](double amplitude) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 20; ++i)
            pts.push_back({0.5 * i, amplitude * std::sin(0.7 * i), 0.0});
        return GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
    };
    const GDGNurbs curves[2] = {wave(1.0), wave(2.0)};
    const double T = curves[0].get_end_parameter();
    // One evaluation of each curve before the counter is read, so that whatever a first call sets
    // up is not charged to the loop.
    benchmark::DoNotOptimize(gdg_nurbs_point_at(curves[0], 0.0));
    benchmark::DoNotOptimize(gdg_nurbs_point_at(curves[1], 0.0));
    const long before = allocations.load();
    std::size_t k = 0;
    double t = 0.0;
    for (auto _ : state) {
        t += 0.013;
        // Subtracting T rather than restarting at 0 shifts the parameters a little on each pass,
        // so the passes do not simply repeat the same values.
        if (t > T)
            t -= T;
        benchmark::DoNotOptimize(gdg_nurbs_point_at(curves[k++ & 1], t));
    }
    finish(state, before);
}

} // namespace

BENCHMARK(BM_LineLine);
BENCHMARK(BM_LineArc);
BENCHMARK(BM_ArcArc);
BENCHMARK(BM_ArcEllipse);
BENCHMARK(BM_EllipseEllipse);
BENCHMARK(BM_EllipseFootPoint);
BENCHMARK(BM_EllipseNearestParameter);
BENCHMARK(BM_PointAtParameter);
BENCHMARK(BM_NurbsPointAtTwoCurvesInTurn);

BENCHMARK_MAIN();
