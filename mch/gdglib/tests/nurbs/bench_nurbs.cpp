// Calls per second of the NURBS operations: evaluation, interpolation, arc
// length, intersections with a line, a conic and another NURBS, and the
// polynomial roots that the exact intersections solve.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_polynomial.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Call this after the timed loop, since state.iterations() is read here. The kIsRate flag makes
// the library divide the count by the measured time: 5000 iterations in 0.5 s are shown as 10000
// calls/s.
void rate(benchmark::State& state)
{
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Points lie 0.5 apart in x, so 20 of them span x from 0 to 9.5. A negative amplitude mirrors the
// wave in the x axis, which gives the curve-curve benchmark its second curve.
std::vector<GDGVector> wave_points(int n, double amplitude = 1.0)
{
    std::vector<GDGVector> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({0.5 * i, amplitude * std::sin(0.7 * i), 0.0});
    return pts;
}

// A cubic interpolant through 20 points of a wave.
GDGNurbs wave_curve() { return GDGNurbs::GDGNurbs_interpolating(3, wave_points(20), GDG_END_BESSEL, GDG_END_BESSEL); }

void BM_NurbsPointAt(benchmark::State& state)
{
    gdg_set_default_precision();
    const GDGNurbs c = wave_curve();
    const double T = c.get_end_parameter();
    double t = 0.0;
    for (auto _ : state) {
        // The parameter moves on in each iteration, so the calls spread over the whole curve
        // instead of repeating one place. A single subtraction is enough to wrap as long as T is
        // larger than the step.
        t += 0.013;
        if (t > T)
            t -= T;
        benchmark::DoNotOptimize(gdg_nurbs_point_at(c, t));
    }
    rate(state);
}

void BM_NurbsDerivatives(benchmark::State& state)
{
    gdg_set_default_precision();
    const GDGNurbs c = wave_curve();
    const double T = c.get_end_parameter();
    double t = 0.0;
    // Four entries because index 3 is the highest one read; passing d[3].x to DoNotOptimize keeps
    // the compiler from dropping the work behind it.
    GDGHomVector d[4];
    for (auto _ : state) {
        t += 0.013;
        if (t > T)
            t -= T;
        benchmark::DoNotOptimize(c.evaluate(t, d, true));
        benchmark::DoNotOptimize(d[3].x);
    }
    rate(state);
}

void BM_NurbsInterpolate1000(benchmark::State& state)
{
    gdg_set_default_precision();
    // The points are made once outside the loop. Building and destroying the curve happens inside
    // it and is part of the measured time.
    const std::vector<GDGVector> pts = wave_points(1000);
    for (auto _ : state) {
        GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_NATURAL, GDG_END_NATURAL);
        benchmark::DoNotOptimize(c.points().data());
    }
    rate(state);
}

void BM_NurbsLength(benchmark::State& state)
{
    gdg_set_default_precision();
    const GDGNurbs c = wave_curve();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.length());
    rate(state);
}

// Curves of degree 8 with weights spread evenly in their logarithm from 1e-3
// to 886, nine to twenty control points: the lengths in turn, and the
// slowest of them timed alone.
void BM_NurbsLengthExtremeWeights(benchmark::State& state)
{
    gdg_set_default_precision();
    // The fixed seed gives the same 64 curves whenever the library calls this function again with
    // another iteration count.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<GDGNurbs> curves;
    for (int n = 0; n < 64; ++n) {
        // Nine control points are the fewest a degree 8 curve can have (degree + 1); n % 12 then
        // runs the count up to 20.
        const int points = 9 + n % 12;
        std::vector<GDGVector> p;
        std::vector<double> w, knots(9, 0.0);
        for (int i = 0; i < points; ++i) {
            p.push_back({10 * unit(random), 10 * unit(random), 0});
            // Uniform in the logarithm: a draw of 0.5 gives the geometric mean, sqrt(0.001 * 886),
            // about 0.94, and not the middle of the range.
            w.push_back(std::exp(std::log(1e-3) + unit(random) * (std::log(886.0) - std::log(1e-3))));
        }
        // With nine equal knots at either end, the total has to be points + 9. Nine points get no
        // inner knot; twenty get 1 to 11 and the end value 12, thus 9 + 11 + 9 = 29.
        for (int i = 1; i < points - 8; ++i)
            knots.push_back(i);
        knots.insert(knots.end(), 9, points - 8);
        curves.emplace_back(8, p, w, knots);
    }
    double slowest = 0.0;
    // This pass runs ahead of the benchmark loop, so it does not enter the rate. Each curve is
    // timed on its first length call.
    for (const GDGNurbs& c : curves) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(c.length());
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::size_t k = 0;
    // Cycling through the curves makes the rate an average over all 64, which would hide a single
    // slow one.
    for (auto _ : state)
        benchmark::DoNotOptimize(curves[k++ % curves.size()].length());
    rate(state);
    state.counters["slowest ms"] = slowest;
}

void BM_NurbsLineIntersection(benchmark::State& state)
{
    gdg_set_default_precision();
    GDGNurbs c = wave_curve();
    // The second argument is a direction with length, not an end point: the line runs from (-1,
    // 0.2) to (11, 0.3), past both ends of the wave.
    GDGLine l = GDGLineSet({-1, 0.2, 0}, {12, 0.1, 0});
    const GDGObject n = gdg_object_of_nurbs(&c);
    const GDGObject line = gdg_object_of_line(&l);
    for (auto _ : state) {
        GDGIntersections list;
        benchmark::DoNotOptimize(GDGObjectIntersectBounded(&n, &line, &list));
        benchmark::DoNotOptimize(list.count);
    }
    rate(state);
}

void BM_NurbsConicIntersection(benchmark::State& state)
{
    gdg_set_default_precision();
    GDGNurbs c = wave_curve();
    // A full ellipse around (4.5, 0.2), the middle of the wave in x, with radii 4.0 and 0.9.
    GDGElliptic e = GDGEllipticSet({4.5, 0.2, 0}, {1, 0.2, 0}, GDGZAxis, 4.0, 0.9, 0.0, GDG_2PI);
    const GDGObject n = gdg_object_of_nurbs(&c);
    const GDGObject conic = gdg_object_of_elliptic(&e);
    for (auto _ : state) {
        GDGIntersections list;
        benchmark::DoNotOptimize(GDGObjectIntersectBounded(&n, &conic, &list));
        benchmark::DoNotOptimize(list.count);
    }
    rate(state);
}

void BM_PolynomialRootsDegree6(benchmark::State& state)
{
    // (x + 1.9)(x + 1.2)(x + 0.3)(x - 0.4)(x - 1.1)(x - 1.8), expanded.
    std::vector<GDGComplex> c{{1, 0}};
    // Each pass multiplies by (x - r), lowest power first: {1} becomes {1.9, 1}, then {2.28, 3.1,
    // 1}. Six passes leave the seven coefficients that degree 6 needs.
    for (const double r : {-1.9, -1.2, -0.3, 0.4, 1.1, 1.8}) {
        std::vector<GDGComplex> next(c.size() + 1);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i + 1] = next[i + 1] + c[i];
            next[i] = next[i] - r * c[i];
        }
        c = next;
    }
    const GDGPolynomial p(6, c.data());
    GDGComplex roots[6];
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.roots(roots, 1e-6));
        benchmark::DoNotOptimize(roots[0].re);
    }
    rate(state);
}

void BM_NurbsNurbsIntersection(benchmark::State& state)
{
    gdg_set_default_precision();
    GDGNurbs a = wave_curve();
    // Same x positions, mirrored and a little flatter, so both curves start at the origin and
    // cross again where the wave changes sign.
    GDGNurbs b = GDGNurbs::GDGNurbs_interpolating(3, wave_points(20, -0.8), GDG_END_BESSEL, GDG_END_BESSEL);
    const GDGObject oa = gdg_object_of_nurbs(&a);
    const GDGObject ob = gdg_object_of_nurbs(&b);
    for (auto _ : state) {
        GDGIntersections list;
        benchmark::DoNotOptimize(GDGObjectIntersectBounded(&oa, &ob, &list));
        benchmark::DoNotOptimize(list.count);
    }
    rate(state);
}

} // namespace

BENCHMARK(BM_NurbsPointAt);
BENCHMARK(BM_NurbsDerivatives);
BENCHMARK(BM_NurbsInterpolate1000);
BENCHMARK(BM_NurbsLength);
// The unit changes only how the time per iteration is printed; the two counters keep their own
// units.
BENCHMARK(BM_NurbsLengthExtremeWeights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NurbsLineIntersection);
BENCHMARK(BM_NurbsConicIntersection);
BENCHMARK(BM_PolynomialRootsDegree6);
BENCHMARK(BM_NurbsNurbsIntersection);
