// Region operations on closed curves: a rectangle less a disk crossing one
// of its sides, the union of two overlapping disks, and difference,
// intersection and union of two overlapping n-gons.

#include "region_polygons.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_region.h"

#include <benchmark/benchmark.h>

namespace {

// Times region difference, intersection and union on closed curves built line by line, from a
// single full arc, or from polygon corners. Each benchmark builds its two operands once and gives
// them to region_operation together with a lambda that picks the operation. That function repeats
// the operation, frees the results of every round and finally destroys the operands, so building
// them stays outside the timing. The polygon cases run over a range of corner counts to show how
// the cost grows.
void add_line(GDGCurve& c, GDGVector p, GDGVector q)
{
    GDGLine l = GDGLineSet(p, GDGVectorSub(q, p));
    const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
}

// The loop is a single object: one arc sweeping the full turn, which starts and ends at (cx + r,
// cy). The caller owns the returned curve.
GDGCurve disk(double cx, double cy, double r)
{
    GDGCurve c = NULLGDGCurve;
    GDGArc a = GDGArcSet({cx, cy, 0}, GDGXAxis, GDGZAxis, r, 0, GDG_2PI);
    const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
    return c;
}

// Each side starts where the one before it ended and the last returns to the first corner, which
// closes the loop. With x0 < x1 and y0 < y1 it runs counterclockwise seen from +z.
GDGCurve rectangle(double x0, double y0, double x1, double y1)
{
    GDGCurve c = NULLGDGCurve;
    add_line(c, {x0, y0, 0}, {x1, y0, 0});
    add_line(c, {x1, y0, 0}, {x1, y1, 0});
    add_line(c, {x1, y1, 0}, {x0, y1, 0});
    add_line(c, {x0, y1, 0}, {x0, y0, 0});
    return c;
}

void calls_per_second(benchmark::State& state)
{
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs one region operation on the operands, releasing its results each time.
template <typename Op>
void region_operation(benchmark::State& state, GDGCurve a, GDGCurve b, Op op)
{
    gdg_set_default_precision();
    for (auto _ : state) {
        // Each round starts with empty arrays. Their release below is inside the loop as well, so
        // it counts towards the time.
        GDGCurveArray outer, holes;
        benchmark::DoNotOptimize(op(a, b, outer, holes));
        GDGCurveArrayDestruct(&outer);
        GDGCurveArrayDestruct(&holes);
    }
    calls_per_second(state);
    // The operands came in by value but are owned here: callers pass temporaries and must not
    // destroy them or use them again.
    GDGCurveDestruct(&a);
    GDGCurveDestruct(&b);
}

void BM_RectangleMinusDisk(benchmark::State& state)
{
    // The disk is centred on the right side and its circle passes through both right corners, (4,
    // 0) and (4, 2). Half of it is cut away, leaving an area of 8 - pi/2, about 6.43.
    region_operation(state, rectangle(0, 0, 4, 2), disk(4, 1, 1),
                     [](const GDGCurve& a, const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) {
                         return gdg_region_difference(a, b, GDGZAxis, outer, holes);
                     });
}

void BM_UnionOfTwoDisks(benchmark::State& state)
{
    // Two unit circles with centres 1 apart, crossing at x = 0.5, y = ±0.866.
    region_operation(state, disk(0, 0, 1), disk(1, 0, 1),
                     [](const GDGCurve& a, const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) {
                         return gdg_region_union(a, b, GDGZAxis, outer, holes);
                     });
}

// The operation (0 difference, 1 intersection, 2 union) on two n-gons.
void polygon_operation(benchmark::State& state, PolygonShape shape, int op)
{
    const int n = static_cast<int>(state.range(0));
    region_operation(state, polygon_curve(polygon_corners(shape, n, 0)), polygon_curve(polygon_corners(shape, n, 1)),
                     [op](const GDGCurve& a, const GDGCurve& b, GDGCurveArray& outer, GDGCurveArray& holes) {
                         // The return type is deduced, so all three region functions have to
                         // return the same type for this lambda to compile.
                         if (op == 0)
                             return gdg_region_difference(a, b, GDGZAxis, outer, holes);
                         // Intersection fills only outer; holes stays as constructed and is still
                         // destructed by region_operation.
                         if (op == 1)
                             return gdg_region_intersection(a, b, GDGZAxis, outer);
                         // Any op other than 0 and 1 ends up here.
                         return gdg_region_union(a, b, GDGZAxis, outer, holes);
                     });
}

void BM_PolygonDifference(benchmark::State& state) { polygon_operation(state, PolygonShape::regular, 0); }
void BM_PolygonIntersection(benchmark::State& state) { polygon_operation(state, PolygonShape::regular, 1); }
void BM_PolygonUnion(benchmark::State& state) { polygon_operation(state, PolygonShape::regular, 2); }
void BM_WavyPolygonDifference(benchmark::State& state) { polygon_operation(state, PolygonShape::wavy, 0); }
void BM_WavyPolygonIntersection(benchmark::State& state) { polygon_operation(state, PolygonShape::wavy, 1); }
void BM_WavyPolygonUnion(benchmark::State& state) { polygon_operation(state, PolygonShape::wavy, 2); }

BENCHMARK(BM_RectangleMinusDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnionOfTwoDisks)->Unit(benchmark::kMicrosecond);
// Doubling from 32 to 256 gives n = 32, 64, 128 and 256, which polygon_operation reads through
// state.range(0).
BENCHMARK(BM_PolygonDifference)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonIntersection)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PolygonUnion)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WavyPolygonDifference)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WavyPolygonIntersection)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WavyPolygonUnion)->RangeMultiplier(2)->Range(32, 256)->Unit(benchmark::kMicrosecond);

} // namespace
