// The tree over runs of a chain's objects that the offset's nearness test
// walks: it may leave out only objects that are out of reach, and on a fine
// polygon's offset it leaves out the runs that pass a side at the distance.

#include "offset/offset_run_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

GDGVector xy(double x, double y) { return GDGVectorSet(x, y, 0); }

// The distance of two segments in the plane: nothing where they cross,
// else the nearest of their ends to the other segment.
double plane_gap(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d)
{
    auto side = [](const GDGVector& p, const GDGVector& q, const GDGVector& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if (((side(a, b, c) > 0) != (side(a, b, d) > 0)) && ((side(c, d, a) > 0) != (side(c, d, b) > 0)))
        return 0;
    return std::min({OffsetRunTree::point_segment(a, c, d), OffsetRunTree::point_segment(b, c, d),
                     OffsetRunTree::point_segment(c, a, b), OffsetRunTree::point_segment(d, a, b)});
}

OffsetRunTree::Item item_of(const GDGVector& p, const GDGVector& q, double radius, int32_t owner)
{
    OffsetRunTree::Item it;
    it.p = p;
    it.q = q;
    it.radius = radius;
    it.owner = owner;
    const GDGVector lo = xy(std::min(p.x, q.x) - radius, std::min(p.y, q.y) - radius);
    const GDGVector hi = xy(std::max(p.x, q.x) + radius, std::max(p.y, q.y) + radius);
    it.box.set_corners(&lo, &hi);
    return it;
}

// The objects of the walk within reach of the probe a..b, as the offset
// leaves runs out: by the box, by owners (those from `lo_owner` to
// `hi_owner` never count) and by the capsule. The walk starts at the root,
// or at object `from` where that is given.
constexpr size_t from_root = SIZE_MAX;
std::vector<bool> visited(const OffsetRunTree& tree, const GDGVector& a, const GDGVector& b, double reach,
                          int32_t lo_owner, int32_t hi_owner, size_t n, size_t from = from_root)
{
    GDGBox box;
    box.set_corners(&a, &b);
    const OffsetRunTree::Probe probe(a, b, 10);
    std::vector<bool> seen(n, false);
    auto keep = [&](const GDGBox& rb, int32_t lo, int32_t hi, const OffsetRunTree::Capsule* capsule) {
            if (lo >= lo_owner && hi <= hi_owner)
                return false;
            if (rb.xmin - box.xmax > reach || box.xmin - rb.xmax > reach || rb.ymin - box.ymax > reach ||
                box.ymin - rb.ymax > reach)
                return false;
            return !capsule || !probe.beyond(*capsule, reach);
    };
    auto visit = [&](size_t k) {
        EXPECT_FALSE(seen[k]) << "object " << k << " visited twice";
        seen[k] = true;
        return false;
    };
    if (from == from_root)
        tree.visit(keep, visit);
    else
        tree.visit_from(from, keep, visit);
    return seen;
}

// The nearest points of two segments in space against the plane formula,
// for crossing, parallel, touching and degenerate pairs, and random ones.
TEST(OffsetRunTree, SegmentGapsAgreeWithThePlaneFormula)
{
    const struct {
        GDGVector a, b, c, d;
        double gap;
    } cases[] = {
        {xy(0, 0), xy(2, 0), xy(1, -1), xy(1, 1), 0},         // crossing
        {xy(0, 0), xy(2, 0), xy(0, 1), xy(2, 1), 1},          // parallel, overlapping
        {xy(0, 0), xy(2, 0), xy(3, 1), xy(5, 1), std::sqrt(2)}, // parallel, apart along
        {xy(0, 0), xy(2, 0), xy(2, 0), xy(3, 4), 0},          // sharing an end
        {xy(0, 0), xy(0, 0), xy(3, -1), xy(3, 1), 3},         // a point
        {xy(1, 1), xy(1, 1), xy(4, 5), xy(4, 5), 5},          // two points
        {xy(0, 0), xy(1, 0), xy(2, 1), xy(2, 3), std::sqrt(2)}, // end to end
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(OffsetRunTree::segment_segment(c.a, c.b, c.c, c.d), c.gap, 1e-12);
        EXPECT_NEAR(OffsetRunTree::segment_segment(c.c, c.d, c.a, c.b), c.gap, 1e-12);
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int k = 0; k < 2000; ++k) {
        const GDGVector a = xy(u(rng), u(rng)), b = xy(u(rng), u(rng)), c = xy(u(rng), u(rng));
        // Every fourth pair nearly parallel.
        const GDGVector d = k % 4 ? xy(u(rng), u(rng)) : GDGVectorAdd(c, GDGVectorScale(GDGVectorSub(b, a), 0.7 + 1e-9 * u(rng)));
        EXPECT_NEAR(OffsetRunTree::segment_segment(a, b, c, d), plane_gap(a, b, c, d), 1e-12) << k;
    }
}

// Random walks of short segments and capsules, probed by random segments
// at random reaches: every object within reach is visited, each once.
TEST(OffsetRunTree, LeavesOutNothingWithinReach)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    for (int walk = 0; walk < 40; ++walk) {
        const size_t n = 1 + rng() % 300;
        std::vector<OffsetRunTree::Item> items;
        GDGVector at = xy(0, 0);
        double heading = 0;
        for (size_t k = 0; k < n; ++k) {
            heading += (u(rng) - 0.5) * (walk % 2 ? 0.3 : 2.5);
            const double len = 0.01 + 0.1 * u(rng);
            const GDGVector next = xy(at.x + len * std::cos(heading), at.y + len * std::sin(heading));
            const double radius = k % 5 == 0 ? 0.02 * u(rng) : 0.0;
            items.push_back(item_of(at, next, radius, static_cast<int32_t>(k / 2)));
            at = next;
        }
        const OffsetRunTree tree(items);
        for (int probe = 0; probe < 30; ++probe) {
            const OffsetRunTree::Item& near = items[rng() % n];
            const GDGVector a = xy(near.p.x + 0.3 * (u(rng) - 0.5), near.p.y + 0.3 * (u(rng) - 0.5));
            const GDGVector b = xy(a.x + 0.1 * (u(rng) - 0.5), a.y + 0.1 * (u(rng) - 0.5));
            const double reach = 0.2 * u(rng);
            const int32_t own = static_cast<int32_t>(rng() % (n / 2 + 1));
            // From the root, and up from any object (the last leaf may be
            // short, and a start past the end walks from the root).
            for (const size_t from : {from_root, static_cast<size_t>(rng() % n), n - 1, n + 3}) {
                const std::vector<bool> seen = visited(tree, a, b, reach, own - 1, own + 1, n, from);
                for (size_t k = 0; k < n; ++k) {
                    const OffsetRunTree::Item& it = items[k];
                    const bool counts = it.owner < own - 1 || it.owner > own + 1;
                    if (counts && plane_gap(a, b, it.p, it.q) - it.radius <= reach) {
                        EXPECT_TRUE(seen[k]) << "walk " << walk << " probe " << probe << " from " << from
                                             << " object " << k;
                    }
                }
            }
        }
    }
}

// The offset of a fine regular polygon beside one of its sides: the runs
// of the offsets a few sides on pass it just beyond the distance and are
// left out whole, so that only the objects next to the side are visited.
TEST(OffsetRunTree, FinePolygonOffsetsAreLeftOutByRuns)
{
    const int n = 10000;
    const double d = 0.05, step = 2 * M_PI / n;
    auto corner = [&](int i, double radius) { return xy(radius * std::cos(step * i), radius * std::sin(step * i)); };
    // The outward offset of side i: its corners pushed out along the side's normal.
    const double out = 1 + d / std::cos(step / 2);
    std::vector<OffsetRunTree::Item> items;
    for (int i = 0; i < n; ++i)
        items.push_back(item_of(corner(i, out), corner(i + 1, out), 0, i));
    const OffsetRunTree tree(items);
    for (const int side : {0, 17, 2500, 9999})
        for (const size_t from : {from_root, static_cast<size_t>(side)}) {
            const std::vector<bool> seen = visited(tree, corner(side, 1), corner(side + 1, 1), d * (1 + 1e-6),
                                                   side - 1, side + 1, items.size(), from);
            const auto count = std::count(seen.begin(), seen.end(), true);
            EXPECT_LT(count, 16) << "side " << side << " from " << from;
        }
    // Brought within the distance, the sides a few on are found.
    const std::vector<bool> seen = visited(tree, corner(40, 1 + 1e-4), corner(41, 1 + 1e-4), d, 39, 41, items.size());
    EXPECT_TRUE(seen[43] && seen[37]);
}

} // namespace
