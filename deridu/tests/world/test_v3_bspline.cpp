// Spline pieces: knots, spans, difference tables and their values, checked
// against what a B-spline must give.

#include "v3_world/v3_bspline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

g2d_point point3(double x, double y, double z)
{
    g2d_point p = g2d_make_point(x, y);
    p.z = z;
    return p;
}

// A span's piece: its index and the table that evaluates it.
struct Piece {
    int span;
    bspline_table table;
};

// Drives the table from span to span as the spline element does: the first
// step loads d + 1 points, every later span as many as its step.
std::vector<Piece> pieces(const std::vector<g2d_point>& points, const std::vector<double>& knots, int d, int cursor)
{
    std::vector<Piece> out;
    bspline_table table;
    bspline_clear_table(&table, d);
    int point = 0;
    int step = d + 1;
    cursor += step;
    for (;;) {
        bspline_table_update(step, points.data(), &point, knots.data(), d, &table);
        out.push_back({cursor, table});
        if (point >= static_cast<int>(points.size()) ||
            !bspline_next_span(knots.data(), static_cast<int>(knots.size()), &cursor, &step)) {
            break;
        }
    }
    return out;
}

g2d_point value(Piece piece, const std::vector<double>& knots, double u, int d)
{
    return bspline_evaluate(knots.data(), u, piece.span, d, &piece.table);
}

TEST(V3Bspline, KnotVectors)
{
    std::vector<double> clamped(9, -1.0);
    bspline_clamped_knots(clamped.data(), 5, 3);
    EXPECT_EQ(clamped, (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));
    std::vector<double> uniform(11, -9.0);
    bspline_uniform_knots(uniform.data(), 7, 3);
    EXPECT_EQ(uniform, (std::vector<double>{-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(V3Bspline, NextSpanSkipsRepeatedKnots)
{
    const double knots[] = {0, 0, 0, 1, 1, 2};
    int cursor = 2;
    int step = 0;
    ASSERT_TRUE(bspline_next_span(knots, 6, &cursor, &step));
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(step, 1);
    ASSERT_TRUE(bspline_next_span(knots, 6, &cursor, &step));
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(step, 2);
    // No later span: the search stops at the last knot.
    EXPECT_FALSE(bspline_next_span(knots, 6, &cursor, &step));
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(step, 2);
}

TEST(V3Bspline, PeriodicPointsPutTheLastInFront)
{
    const g2d_point points[] = {g2d_make_point(0, 0), g2d_make_point(1, 0), g2d_make_point(1, 1),
                                g2d_make_point(0, 1)};
    g2d_point out[6];
    int n = 4;
    bspline_periodic_points(points, 2, &n, out);
    EXPECT_EQ(n, 6);
    const double xs[] = {1, 0, 0, 1, 1, 0};
    const double ys[] = {1, 1, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].x, xs[i]) << i;
        EXPECT_EQ(out[i].y, ys[i]) << i;
    }
}

TEST(V3Bspline, LinearPieceRunsFromPointToPoint)
{
    const std::vector<g2d_point> points = {point3(1, 2, 3), point3(5, -2, 3)};
    std::vector<double> knots(4);
    bspline_clamped_knots(knots.data(), 2, 1);
    const std::vector<Piece> spans = pieces(points, knots, 1, 0);
    ASSERT_EQ(spans.size(), 1u);
    const bspline_table& t = spans[0].table;
    EXPECT_EQ(t.t[0][0].x, 1);
    EXPECT_EQ(t.t[1][1].x, 4);
    EXPECT_EQ(t.t[1][1].y, -4);
    EXPECT_EQ(t.t[1][1].z, 0);
    const g2d_point mid = value(spans[0], knots, 0.25, 1);
    EXPECT_DOUBLE_EQ(mid.x, 2);
    EXPECT_DOUBLE_EQ(mid.y, 1);
    EXPECT_DOUBLE_EQ(mid.z, 3);
}

// A clamped spline starts at its first control point and ends at its last;
// on equally spaced collinear points a uniform spline moves along their
// line at one spacing per knot unit.
TEST(V3Bspline, PiecesAreTheBsplineOfTheirPoints)
{
    for (int d = 1; d <= bspline_max_degree; ++d) {
        const std::vector<g2d_point> bent = {point3(0, 0, 0), point3(2, 5, 1), point3(6, 4, 2), point3(7, -1, 0),
                                             point3(10, 2, 4), point3(12, 0, 1)};
        const int n = static_cast<int>(bent.size());
        std::vector<double> knots(static_cast<std::size_t>(n + d + 1));
        bspline_clamped_knots(knots.data(), n, d);
        const std::vector<Piece> spans = pieces(bent, knots, d, 0);
        ASSERT_EQ(static_cast<int>(spans.size()), n - d) << d;
        const g2d_point first = value(spans.front(), knots, 0.0, d);
        const g2d_point last = value(spans.back(), knots, n - d, d);
        EXPECT_NEAR(first.x, 0, 1e-12) << d;
        EXPECT_NEAR(first.y, 0, 1e-12) << d;
        EXPECT_NEAR(last.x, 12, 1e-12) << d;
        EXPECT_NEAR(last.y, 0, 1e-12) << d;
        EXPECT_NEAR(last.z, 1, 1e-12) << d;
        // Neighbouring pieces meet.
        for (std::size_t i = 1; i < spans.size(); ++i) {
            const double u = knots[static_cast<std::size_t>(spans[i].span - 1)];
            const g2d_point a = value(spans[i - 1], knots, u, d);
            const g2d_point b = value(spans[i], knots, u, d);
            EXPECT_NEAR(a.x, b.x, 1e-12) << d << " " << i;
            EXPECT_NEAR(a.y, b.y, 1e-12) << d << " " << i;
            EXPECT_NEAR(a.z, b.z, 1e-12) << d << " " << i;
        }

        std::vector<g2d_point> line;
        for (int k = 0; k < 8; ++k) {
            line.push_back(point3(3.0 * k, -2.0 * k, k));
        }
        std::vector<double> uniform(line.size() + static_cast<std::size_t>(d) + 1);
        bspline_uniform_knots(uniform.data(), static_cast<int>(line.size()), d);
        const std::vector<Piece> even = pieces(line, uniform, d, 0);
        EXPECT_EQ(even.size(), line.size() - static_cast<std::size_t>(d)) << d;
        // Point k sits at parameter k - (d - 1) / 2 (the mean of its
        // d inner knots).
        const double shift = (d - 1) / 2.0;
        for (const Piece& p : even) {
            const double u = uniform[static_cast<std::size_t>(p.span - 1)] + 0.375;
            const g2d_point v = value(p, uniform, u, d);
            EXPECT_NEAR(v.x, 3.0 * (u + shift), 1e-9) << d;
            EXPECT_NEAR(v.y, -2.0 * (u + shift), 1e-9) << d;
            EXPECT_NEAR(v.z, u + shift, 1e-9) << d;
        }
    }
}

}  // namespace
