// The grid index of boxes: its answers against a test of every box, for
// windows and distances in, across and outside the boxes' extent, with
// entries that have no finite box.

#include "d2con_display/s_spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

struct Fixture {
    std::vector<D2con_index_box> boxes;
    std::vector<bool> known;
};

bool meets(const D2con_index_box& a, const D2con_index_box& b)
{
    return a.lo_x <= b.hi_x && b.lo_x <= a.hi_x && a.lo_y <= b.hi_y && b.lo_y <= a.hi_y;
}

double distance(const D2con_index_box& b, double x, double y)
{
    const double dx = std::max({b.lo_x - x, 0.0, x - b.hi_x}), dy = std::max({b.lo_y - y, 0.0, y - b.hi_y});
    return std::hypot(dx, dy);
}

bool finite(const D2con_index_box& b)
{
    return std::isfinite(b.lo_x) && std::isfinite(b.lo_y) && std::isfinite(b.hi_x) && std::isfinite(b.hi_y);
}

// Short segments' boxes in a square of 1000, some large ones across it, and
// every tenth entry without a box or with one that is not finite.
Fixture random_boxes(std::size_t n)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0, 1000), step(0, 3);
    const double inf = std::numeric_limits<double>::infinity();
    Fixture f;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = place(random), y = place(random);
        double w = step(random), h = step(random);
        if (i % 97 == 0)
            w = 800;  // over a row of buckets
        if (i % 194 == 0)
            h = 600;  // over too many to be put in each
        f.boxes.push_back({x, y, x + w, y + h});
        f.known.push_back(i % 10 != 3);
        if (i % 10 == 5)
            f.boxes.back().hi_x = inf;
        if (i % 10 == 7)
            f.boxes.back().lo_y = std::nan("");
    }
    return f;
}

TEST(SpatialIndex, AnswersWhatATestOfEveryBoxAnswersInAscendingOrder)
{
    const Fixture f = random_boxes(5000);
    D2con_spatial_index index;
    index.build(f.boxes, f.known);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<D2con_index_box> windows = {
        {450, 450, 550, 550},    {0, 0, 1000, 1000}, {-50, -50, 2, 2},       {990, 990, 5000, 5000},
        {2000, 2000, 3000, 3000}, {500, 500, 500, 500}, {-inf, 300, inf, 301}, {100, -10, 100.5, 1200},
    };
    for (const D2con_index_box& w : windows) {
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < f.boxes.size(); ++i)
            if (!f.known[i] || !finite(f.boxes[i]) || meets(f.boxes[i], w))
                expected.push_back(i);
        EXPECT_EQ(index.within(w), expected) << w.lo_x << " " << w.lo_y << " " << w.hi_x << " " << w.hi_y;
    }
    const std::vector<std::array<double, 3>> positions = {
        {500.25, 500.25, 3}, {0, 0, 10}, {-100, 500, 99.9}, {-100, 500, 100.1}, {1200, 1200, 400}, {300, 700, 0},
    };
    for (const auto& [x, y, r] : positions) {
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < f.boxes.size(); ++i)
            if (!f.known[i] || !finite(f.boxes[i]) || distance(f.boxes[i], x, y) <= r)
                expected.push_back(i);
        EXPECT_EQ(index.near(x, y, r), expected) << x << " " << y << " " << r;
    }
}

TEST(SpatialIndex, WithoutFiniteBoxesEveryEntryIsInEveryAnswer)
{
    D2con_spatial_index index;
    const double inf = std::numeric_limits<double>::infinity();
    index.build({{0, 0, inf, 1}, {2, 2, 3, 3}}, {true, false});
    D2con_index_box extent;
    EXPECT_FALSE(index.extent(&extent));
    EXPECT_EQ(index.within({100, 100, 101, 101}), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(index.near(-5, -5, 0), (std::vector<uint32_t>{0, 1}));
    // Neither gives a box to filter by, not even the finite one not known.
    D2con_index_box b;
    EXPECT_FALSE(index.box(0, &b));
    EXPECT_FALSE(index.box(1, &b));
    EXPECT_FALSE(index.box(2, &b));

    // One box of no size: a grid of one bucket.
    index.build({{4, 4, 4, 4}}, {true});
    EXPECT_EQ(index.within({4, 4, 4, 4}), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(index.within({4.1, 4, 5, 5}).empty());
    EXPECT_EQ(index.near(7, 8, 5), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(index.near(7, 8, 4.99).empty());
    ASSERT_TRUE(index.box(0, &b));
    EXPECT_EQ(b.lo_x, 4);
    EXPECT_EQ(b.hi_y, 4);
}

}  // namespace
