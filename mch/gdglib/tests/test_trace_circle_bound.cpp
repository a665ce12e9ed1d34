// The quick refusal of the circle step: it may only refuse starts that the
// step itself refuses, and it should refuse the starts of long chains that
// are no circles.
#include "gdglib/gdg_special_lines.h"
#include "trace/trace_circle_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kT = 0.15;

// What the circle step decides from s with the closing index c, worked out
// the plain way: the mean of the points s .. c - 1, their mean distance from
// it, and the walk from s that gives up after c / 20 points off the circle.
bool step_takes(const std::vector<GDGVector>& p, int s, int c, int end, double f)
{
    const GDGVector centre = gdg_mean_point(p.data() + s, c - s);
    double r = 0;
    for (int k = s; k < c; ++k)
        r += gdg_point_distance(centre, p[static_cast<std::size_t>(k)]);
    r /= (c - s);
    if (!(r > 3 * kT))
        return false;
    int misses = 1, last = -1;
    const int limit = static_cast<int>(c * 0.05);
    for (int j = s; j < end; ++j) {
        if (1.5 * kT > gdg_point_distance(centre, p[static_cast<std::size_t>(j)]) - r)
            last = j;
        else if (misses++ > limit)
            break;
    }
    return last - s > static_cast<int>(c * f);
}

std::vector<GDGVector> noisy_circle(std::mt19937& rng, GDGVector centre, double radius, int n, double noise)
{
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<GDGVector> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double r = radius + jitter(rng);
        p.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0.0);
    }
    return p;
}

// The outline of a straight stroke: along one side and back along the other.
std::vector<GDGVector> stroke(GDGVector from, double length, double width, int n)
{
    std::vector<GDGVector> p;
    for (int i = 0; i < n; ++i) {
        const double u = i < n / 2 ? 2.0 * i / n : 2.0 - 2.0 * i / n;
        p.emplace_back(from.x + u * length, from.y + (i < n / 2 ? 0.0 : width), 0.0);
    }
    return p;
}

struct Tally {
    int tried = 0, refused = 0, taken = 0;
};

// Every start and closing index of a sample: never a refusal of what the step takes.
Tally check_chain(const std::vector<GDGVector>& p, const TraceCircleBound& bound, std::mt19937& rng)
{
    Tally tally;
    const int n = static_cast<int>(p.size());
    std::uniform_int_distribution<int> start(0, n / 3), closing(n / 2, n - 1);
    for (int round = 0; round < 60; ++round) {
        const int s = start(rng), c = closing(rng);
        const double f = static_cast<double>(c) / n > 0.9 ? 0.9 : 0.95;
        const bool taken = step_takes(p, s, c, n, f);
        const bool refused = bound.refuses(p.data(), s, c, n, f, kT);
        EXPECT_FALSE(taken && refused) << "s " << s << " c " << c << " of " << n;
        ++tally.tried;
        tally.refused += refused;
        tally.taken += taken;
    }
    return tally;
}

} // namespace

TEST(TraceCircleBound, NeverRefusesWhatTheCircleStepTakes)
{
    std::mt19937 rng(4711);
    struct Case {
        GDGVector centre;
        double radius, noise;
        int points;
    };
    // Clean and ragged circles, near and far from the origin (where the sums
    // round most), short and long.
    const Case cases[] = {
        {{0, 0, 0}, 2.0, 0.0, 80},      {{3, 4, 0}, 2.0, 0.2, 80},       {{50, 20, 0}, 8.0, 0.25, 400},
        {{1e4, -7e3, 0}, 5.0, 0.1, 300}, {{4e5, 4e5, 0}, 40.0, 0.3, 20000}, {{0.1, 0.1, 0}, 0.6, 0.05, 40},
    };
    int taken = 0;
    for (const Case& k : cases) {
        const std::vector<GDGVector> p = noisy_circle(rng, k.centre, k.radius, k.points, k.noise);
        TraceCircleBound bound;
        bound.build(p.data(), static_cast<int>(p.size()));
        taken += check_chain(p, bound, rng).taken;
    }
    EXPECT_GT(taken, 0); // the sample holds circles the step takes
}

TEST(TraceCircleBound, RefusesTheStartsOfAStroke)
{
    std::mt19937 rng(815);
    const std::vector<GDGVector> p = stroke({100, 200, 0}, 60.0, 0.3, 1200);
    TraceCircleBound bound;
    bound.build(p.data(), static_cast<int>(p.size()));
    const Tally t = check_chain(p, bound, rng);
    EXPECT_EQ(t.taken, 0);
    EXPECT_EQ(t.refused, t.tried);
}

TEST(TraceCircleBound, PointsMovedAfterTheSumsCountAsTheyAreNow)
{
    std::mt19937 rng(99);
    // Summed as a stroke, then turned into a circle point by point up to an
    // index: the bound must judge the circle, not the stroke it summed.
    std::vector<GDGVector> p = stroke({0, 0, 0}, 30.0, 0.3, 400);
    TraceCircleBound bound;
    bound.build(p.data(), static_cast<int>(p.size()));
    const std::vector<GDGVector> circle = noisy_circle(rng, {0, 0, 0}, 5.0, 400, 0.0);
    for (int k = 0; k < 400; ++k) {
        p[static_cast<std::size_t>(k)] = circle[static_cast<std::size_t>(k)];
        bound.moved(k);
    }
    EXPECT_GT(check_chain(p, bound, rng).taken, 0);
    // Moving no point after a new build: the circle's starts are taken again.
    TraceCircleBound fresh;
    fresh.build(p.data(), static_cast<int>(p.size()));
    EXPECT_FALSE(fresh.refuses(p.data(), 0, 399, 400, 0.9, kT));
}
