#include "v3_hatch/g2d_hatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

g2d_point pt(double x, double y)
{
    return g2d_make_point(x, y);
}

g2d_hatch_element line(double x1, double y1, double x2, double y2)
{
    g2d_hatch_element e;
    e.p1 = pt(x1, y1);
    e.p2 = pt(x2, y2);
    return e;
}

g2d_hatch_element circle(double x, double y, double r)
{
    g2d_hatch_element e;
    e.is_arc = true;
    e.full = true;
    e.centre = pt(x, y);
    e.radius = r;
    return e;
}

g2d_hatch_element arc(double x, double y, double r, double from, double to)
{
    g2d_hatch_element e = circle(x, y, r);
    e.full = false;
    e.p1 = pt(x + r * std::cos(from), y + r * std::sin(from));
    e.p2 = pt(x + r * std::cos(to), y + r * std::sin(to));
    return e;
}

std::vector<g2d_hatch_element> rectangle(double x0, double y0, double x1, double y1)
{
    return {line(x0, y0, x1, y0), line(x1, y0, x1, y1), line(x1, y1, x0, y1), line(x0, y1, x0, y0)};
}

// All segments of a hatch, as (start, end) pairs.
std::vector<std::pair<g2d_point, g2d_point>> hatch_all(G2d_hatch& hatch)
{
    std::vector<std::pair<g2d_point, g2d_point>> segments;
    std::vector<g2d_point> batch;
    for (int guard = 0; guard < 10000; ++guard) {
        batch.clear();
        const bool done = hatch.next_lines(batch);
        for (std::size_t i = 0; i + 1 < batch.size(); i += 2)
            segments.emplace_back(batch[i], batch[i + 1]);
        if (done)
            return segments;
    }
    ADD_FAILURE() << "hatching did not end";
    return segments;
}

TEST(V3Hatch, LineIndex)
{
    struct Case {
        double y;
        double offset;
        std::int32_t index;
    } cases[] = {{3, 0, 2}, {4, 0, 3}, {-3, 0, -1}, {-4, 0, -1}, {0, 0, 1}, {3.9999999999, 0, 3}, {0, -10, -4}, {0, 10, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(g2d_hatch_line_index(1.0, 0.0, 2.0, pt(7.0, c.y), c.offset), c.index) << c.y << " " << c.offset;
    // Turned by 90 degrees the index reads -x.
    EXPECT_EQ(g2d_hatch_line_index(0.0, 1.0, 2.0, pt(-3.0, 0.0), 0.0), 2);
    g2d_hatch_element centre = circle(1, 1, 2);
    EXPECT_FALSE(g2d_hatch_point_ahead(centre, 1.0, 0.0, 1.0, 1.0));
    EXPECT_FALSE(g2d_hatch_point_ahead(centre, 1.0, 0.0, 1.0, 5.0));
    EXPECT_TRUE(g2d_hatch_point_ahead(centre, 1.0, 0.0, 2.0, 1.0));
}

TEST(V3Hatch, RectangleAtZeroDegrees)
{
    G2d_hatch hatch(1.0, 0.0, 2.0);
    hatch.add_contour(rectangle(0, 1, 10, 9));
    const auto segments = hatch_all(hatch);
    // Lines y = 2, 4, 6, 8: from the left side to the right.
    ASSERT_EQ(segments.size(), 4u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_DOUBLE_EQ(segments[i].first.y, 2.0 * (i + 1));
        EXPECT_DOUBLE_EQ(segments[i].first.x, 0.0);
        EXPECT_DOUBLE_EQ(segments[i].second.x, 10.0);
    }
}

TEST(V3Hatch, CircleFromBehindToAhead)
{
    G2d_hatch hatch(1.0, 0.0, 3.0);
    hatch.add_contour({circle(0, 0, 10)});
    const auto segments = hatch_all(hatch);
    ASSERT_EQ(segments.size(), 7u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double y = 3.0 * (static_cast<int>(i) - 3);
        const double h = std::sqrt(100.0 - y * y);
        EXPECT_NEAR(segments[i].first.y, y, 1e-12);
        EXPECT_NEAR(segments[i].first.x, -h, 1e-12);
        EXPECT_NEAR(segments[i].second.x, h, 1e-12);
    }
}

// Islands: a rectangle with a circular hole and a square hole, hatched
// and cross hatched; the lines through a hole have two segments that stop
// at it.
TEST(V3Hatch, PlaneWithIslands)
{
    for (const bool cross : {false, true}) {
        const double c = cross ? 0.0 : 1.0, s = cross ? -1.0 : 0.0;
        G2d_hatch hatch(c, s, 1.0);
        hatch.add_contour(rectangle(-20, -10, 20, 10));
        hatch.add_contour({circle(-8, 0, 4.5)});
        hatch.add_contour(rectangle(5, -3.5, 12, 3.5));
        const auto segments = hatch_all(hatch);
        std::map<int, int> per_line;
        for (const auto& [a, b] : segments) {
            const double along = cross ? a.x : a.y;
            per_line[static_cast<int>(std::lround(along))]++;
            // No segment runs over a hole.
            const g2d_point middle = pt((a.x + b.x) / 2, (a.y + b.y) / 2);
            EXPECT_GT(std::hypot(middle.x + 8, middle.y), 4.5);
            EXPECT_FALSE(middle.x > 5 && middle.x < 12 && std::fabs(middle.y) < 3.5);
        }
        if (!cross) {
            // y = -10 is on the border: lines -9 ... 10.
            EXPECT_EQ(per_line.size(), 20u);
            EXPECT_EQ(per_line[0], 3);   // through both holes
            EXPECT_EQ(per_line[4], 2);   // through the circle only
            EXPECT_EQ(per_line[-5], 1);  // below both
            EXPECT_EQ(segments.size(), 20u + 9u + 7u);
        } else {
            // Lines x = -k: through the circle for x in -12.5 ... -3.5.
            EXPECT_EQ(per_line[-8], 2);
            EXPECT_EQ(per_line[8], 2);
            EXPECT_EQ(per_line[0], 1);
        }
    }
}

// A comb with 30 teeth: 60 crossings on a hatch line, all paired in order.
TEST(V3Hatch, ManyCrossingsOnOneLine)
{
    // Teeth [2i, 2i + 1] standing from y = 2 to 10 on a base from 0 to 2.
    const int teeth = 30;
    std::vector<g2d_point> corners{pt(0, 0), pt(2 * teeth - 1, 0)};
    for (int i = teeth - 1; i >= 0; --i) {
        corners.push_back(pt(2 * i + 1, 10));
        corners.push_back(pt(2 * i, 10));
        if (i > 0) {
            corners.push_back(pt(2 * i, 2));
            corners.push_back(pt(2 * i - 1, 2));
        }
    }
    std::vector<g2d_hatch_element> comb;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const g2d_point a = corners[i], b = corners[(i + 1) % corners.size()];
        comb.push_back(line(a.x, a.y, b.x, b.y));
    }
    G2d_hatch hatch(1.0, 0.0, 1.0);
    hatch.add_contour(comb);
    const auto segments = hatch_all(hatch);
    int on_line_5 = 0;
    for (const auto& [a, b] : segments) {
        EXPECT_LT(a.x, b.x);
        if (a.y == 5.0) {
            ++on_line_5;
            // Every tooth is one segment one unit wide.
            EXPECT_DOUBLE_EQ(b.x - a.x, 1.0);
            EXPECT_EQ(std::fmod(a.x, 2.0), 0.0);
        }
    }
    EXPECT_EQ(on_line_5, teeth);
    // Lines 1 and 2 cross the base alone (one segment each); lines 3 to
    // 10 cross every tooth.
    EXPECT_EQ(segments.size(), 2u + 8u * teeth);
}

TEST(V3Hatch, HalfDiscBoundedByAnArc)
{
    for (const double turn : {0.0, 0.7, 2.0, 4.0}) {
        // Half a disc of radius 5: the arc from turn to turn + pi and its chord.
        const g2d_hatch_element a = arc(0, 0, 5, turn, turn + G2D_PI);
        G2d_hatch hatch(std::cos(0.3), std::sin(0.3), 0.5);
        hatch.add_contour({a, line(a.p2.x, a.p2.y, a.p1.x, a.p1.y)});
        const auto segments = hatch_all(hatch);
        ASSERT_FALSE(segments.empty()) << turn;
        double covered = 0.0;
        for (const auto& [p, q] : segments) {
            EXPECT_LE(std::hypot(p.x, p.y), 5.0 + 1e-9);
            EXPECT_LE(std::hypot(q.x, q.y), 5.0 + 1e-9);
            const g2d_point middle = pt((p.x + q.x) / 2, (p.y + q.y) / 2);
            // On the arc's side of the chord.
            EXPECT_GE(-std::sin(turn) * middle.x + std::cos(turn) * middle.y, -1e-9) << turn;
            covered += std::hypot(q.x - p.x, q.y - p.y) * 0.5;
        }
        // The hatch covers about the half disc's area, 39.27.
        EXPECT_NEAR(covered, 39.27, 2.5) << turn;
    }
}

TEST(V3Hatch, PointInContour)
{
    const auto square = rectangle(0, 0, 10, 10);
    struct Case {
        double x, y;
        int where;
    } cases[] = {{5, 5, 0}, {5, 0, 1}, {10, 3, 1}, {11, 5, 2}, {-1, 5, 2}, {5, 10.5, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(g2d_point_in_contour(pt(c.x, c.y), square), c.where) << c.x << " " << c.y;
    const std::vector<g2d_hatch_element> disc{circle(0, 0, 2)};
    EXPECT_EQ(g2d_point_in_contour(pt(0, 0), disc), 0);
    EXPECT_EQ(g2d_point_in_contour(pt(2, 0), disc), 1);
    EXPECT_EQ(g2d_point_in_contour(pt(3, 0), disc), 2);
    const g2d_hatch_element top = arc(0, 0, 2, 0, G2D_PI);
    const std::vector<g2d_hatch_element> half{top, line(-2, 0, 2, 0)};
    EXPECT_EQ(g2d_point_in_contour(pt(0, 1), half), 0);
    EXPECT_EQ(g2d_point_in_contour(pt(0, -1), half), 2);
    EXPECT_EQ(g2d_point_in_contour(pt(0, 2), half), 1);
}

TEST(V3Hatch, CircleChords)
{
    EXPECT_EQ(g2d_circle_segments(1.0, true), 12);
    EXPECT_EQ(g2d_circle_segments(0.5, false), 4);
    EXPECT_EQ(g2d_circle_segments(100.0, true), static_cast<int>(G2D_TWO_PI / std::acos(99.8 / 100.0)));
    EXPECT_EQ(g2d_circle_segments(-100.0, false), static_cast<int>(G2D_TWO_PI / std::acos(99.0 / 100.0)));
}

} // namespace
