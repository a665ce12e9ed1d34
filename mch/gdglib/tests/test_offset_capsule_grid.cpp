// The cell grid of the offset's nearness, distance and crossing tests: a
// shape may be visited needlessly, but never missed where it comes within
// its radius of the query, and it is visited once; a long slanted segment
// is not listed in the cells of its box that it passes far from.

#include "offset/offset_capsule_grid.h"
#include "offset/offset_run_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

GDGVector xy(double x, double y) { return GDGVectorSet(x, y, 0); }

double point_segment(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    return OffsetRunTree::point_segment(p, a, b);
}

// Segments in the plane: nothing where they cross, else the nearest of
// their ends to the other.
double segment_gap(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d)
{
    auto side = [](const GDGVector& p, const GDGVector& q, const GDGVector& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if (((side(a, b, c) > 0) != (side(a, b, d) > 0)) && ((side(c, d, a) > 0) != (side(c, d, b) > 0)))
        return 0;
    return std::min({point_segment(a, c, d), point_segment(b, c, d), point_segment(c, a, b), point_segment(d, a, b)});
}

// The distance of p from a box (0 inside).
double box_gap(const GDGVector& p, const GDGVector& lo, const GDGVector& hi)
{
    return std::hypot(std::max({lo.x - p.x, 0.0, p.x - hi.x}), std::max({lo.y - p.y, 0.0, p.y - hi.y}));
}

// Whether p lies in the polygon (ray parity) or within `grow` of its edges.
bool polygon_reaches(const std::vector<double>& x, const std::vector<double>& y, const GDGVector& p, double grow)
{
    bool inside = false;
    const size_t n = x.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((y[i] > p.y) != (y[j] > p.y) && p.x < x[j] + (p.y - y[j]) * (x[i] - x[j]) / (y[i] - y[j]))
            inside = !inside;
        if (point_segment(p, xy(x[i], y[i]), xy(x[j], y[j])) <= grow)
            return true;
    }
    return inside;
}

// Random segments of every length and slant (some points, some level or
// upright), boxes and thin polygons at random radii, some off the grid's
// other shapes; probed by random segments and points. Whatever comes within
// its radius of a probe is visited, and nothing twice.
TEST(OffsetCapsuleGrid, MissesNothingWithinReach)
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> u(0, 1);
    for (int round = 0; round < 30; ++round) {
        const size_t n = 1 + rng() % 400;
        const double scale = std::pow(10.0, static_cast<int>(rng() % 5) - 2);
        std::vector<OffsetCapsuleGrid::Shape> shapes(n);
        std::vector<std::vector<double>> xs(n), ys(n);
        for (size_t k = 0; k < n; ++k) {
            OffsetCapsuleGrid::Shape& s = shapes[k];
            const GDGVector a = xy(scale * u(rng), scale * u(rng));
            const double len = scale * (k % 7 == 0 ? 0.0 : std::pow(u(rng), 3));
            const double heading = k % 5 == 0 ? M_PI / 2 * static_cast<double>(rng() % 4) : 2 * M_PI * u(rng);
            const GDGVector b = xy(a.x + len * std::cos(heading), a.y + len * std::sin(heading));
            s.grow = k % 3 == 0 ? 0.0 : 0.05 * scale * u(rng);
            if (k % 11 == 3) {
                s.box = true;
                s.p = xy(std::min(a.x, b.x), std::min(a.y, b.y));
                s.q = xy(std::max(a.x, b.x), std::max(a.y, b.y));
            } else if (k % 11 == 6) {
                // A long thin wedge from a, as a sharp corner adds.
                const double w = 0.01 * len;
                xs[k] = {a.x, b.x - w * std::sin(heading), b.x + w * std::sin(heading)};
                ys[k] = {a.y, b.y + w * std::cos(heading), b.y - w * std::cos(heading)};
                s.p = xy(*std::min_element(xs[k].begin(), xs[k].end()), *std::min_element(ys[k].begin(), ys[k].end()));
                s.q = xy(*std::max_element(xs[k].begin(), xs[k].end()), *std::max_element(ys[k].begin(), ys[k].end()));
                s.xs = xs[k].data();
                s.ys = ys[k].data();
                s.points = 3;
            } else {
                s.p = a;
                s.q = b;
            }
        }
        OffsetCapsuleGrid grid(n, [&](size_t k, OffsetCapsuleGrid::Shape& s) { s = shapes[k]; },
                               0.02 * scale * u(rng));
        auto reaches = [&](size_t k, const GDGVector& a, const GDGVector& b) {
            const OffsetCapsuleGrid::Shape& s = shapes[k];
            if (s.points > 0) {
                // The probe's ends and a few points between.
                for (int m = 0; m <= 8; ++m) {
                    const double t = m / 8.0;
                    if (polygon_reaches(xs[k], ys[k], xy(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)), s.grow))
                        return true;
                }
                return false;
            }
            if (s.box)
                return box_gap(a, s.p, s.q) <= s.grow || box_gap(b, s.p, s.q) <= s.grow;
            return segment_gap(a, b, s.p, s.q) <= s.grow;
        };
        for (int probe = 0; probe < 60; ++probe) {
            const GDGVector a = xy(scale * (1.4 * u(rng) - 0.2), scale * (1.4 * u(rng) - 0.2));
            const double len = probe % 4 == 0 ? 0.0 : scale * 0.5 * u(rng) * u(rng);
            const double heading = 2 * M_PI * u(rng);
            const GDGVector b = xy(a.x + len * std::cos(heading), a.y + len * std::sin(heading));
            OffsetCapsuleGrid::Shape query;
            query.p = a;
            query.q = b;
            std::vector<int> seen(n, 0);
            grid.visit(query, [&](size_t k) { ++seen[k]; });
            std::vector<int> at_point(n, 0);
            grid.visit_point(a, [&](size_t k) {
                ++at_point[k];
                return false;
            });
            for (size_t k = 0; k < n; ++k) {
                EXPECT_LE(seen[k], 1) << "round " << round << " probe " << probe << " shape " << k;
                if (reaches(k, a, b)) {
                    EXPECT_EQ(seen[k], 1) << "round " << round << " probe " << probe << " shape " << k;
                }
                if (reaches(k, a, a)) {
                    EXPECT_EQ(at_point[k], 1) << "round " << round << " probe " << probe << " shape " << k;
                }
            }
        }
    }
}

// Diagonal segments across a square, as a star's long sides: a short query
// beside one of them meets only the few that pass near it, where a grid of
// their boxes would hand it all of them.
TEST(OffsetCapsuleGrid, SlantedSegmentsAreListedAlongThemselves)
{
    const int n = 400;
    std::vector<OffsetCapsuleGrid::Shape> shapes(n);
    for (int k = 0; k < n; ++k) {
        const double at = 2.0 * k / n - 1; // parallel diagonals 0.005 apart along x
        shapes[k].p = xy(at, 0);
        shapes[k].q = xy(at + 1, 1);
    }
    OffsetCapsuleGrid grid(n, [&](size_t k, OffsetCapsuleGrid::Shape& s) { s = shapes[k]; }, 0.001);
    OffsetCapsuleGrid::Shape query;
    query.p = xy(0.5, 0.5);
    query.q = xy(0.5, 0.5005);
    int visited = 0;
    grid.visit(query, [&](size_t) { ++visited; });
    // Half of the diagonals' boxes hold the query; within a cell of it lie a few.
    EXPECT_GE(visited, 1);
    EXPECT_LT(visited, 50); // a quarter of the 200 boxes that hold it
}

} // namespace
