// Special-line tests and point utilities of the raster tracer.

#include "gdg_test_support.h"

#include "gdglib/gdg_special_lines.h"

#include <string>
#include <thread>

namespace {

GDGVector P(double x, double y) { return GDGVectorSet(x, y, 0); }

TEST(SpecialLines, StepClassificationAtTheTolerance)
{
    // The rows below sit just on either side of 0.05, so they hold only while this scope sets the
    // thread's tolerance.
    GDGTraceContextToleranceScope scope(gdg_thread_trace_context(), 0.05);
    // Each q is a step from the origin. A diagonal is T_DIAG1 when x and y have the same sign and
    // T_DIAG2 when they differ. With require_length a short step is nothing at all: (0.1, 0.1) is
    // about 0.14 long, below 0.25.
    struct Case {
        GDGVector q;
        bool require_length, horizontal, vertical, diagonal;
        int kind;
    } cases[] = {
        {P(1, 0.04), false, true, false, false, 0},
        {P(1, 0.05), false, false, false, false, 0}, // strict
        {P(0.2, 0), true, false, false, false, 0},   // not farther than 0.25
        {P(0.3, 0), true, true, false, false, 0},
        {P(0.01, 1), false, false, true, false, 0},
        {P(1, 1.07), false, false, false, true, T_DIAG1},  // wider tolerance to the right
        {P(-1, 1.07), false, false, false, false, 0},      // but not to the left
        {P(-1, 1.04), false, false, false, true, T_DIAG2},
        {P(-1, -1), false, false, false, true, T_DIAG1},
        {P(0.1, 0.1), true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 0 for each row, so a step that is no diagonal must leave no kind behind.
        int kind = 0;
        EXPECT_EQ(gdg_is_horizontal(P(0, 0), c.q, c.require_length), c.horizontal) << c.q.x << "," << c.q.y;
        EXPECT_EQ(gdg_is_vertical(P(0, 0), c.q, c.require_length), c.vertical) << c.q.x << "," << c.q.y;
        EXPECT_EQ(gdg_is_diagonal(P(0, 0), c.q, &kind, c.require_length), c.diagonal) << c.q.x << "," << c.q.y;
        EXPECT_EQ(kind, c.kind) << c.q.x << "," << c.q.y;
    }
    // The ends may come in either order, and the range is widened by the tolerance at both, with
    // the widened limits themselves outside.
    EXPECT_TRUE(gdg_in_trace_range(1.04, 1, 0));
    EXPECT_FALSE(gdg_in_trace_range(1.05, 0, 1));
    EXPECT_FALSE(gdg_in_trace_range(-0.05, 0, 1));
}

TEST(SpecialLines, ToleranceIsScopedAndPerThread)
{
    {
        GDGTraceContextToleranceScope scope(gdg_thread_trace_context(), 0.5);
        EXPECT_TRUE(gdg_is_horizontal(P(0, 0), P(1, 0.4), false));
        double seen = 0;
        // The new thread has its own context and so sees the default 0.05, not the 0.5 set here.
        // The join must come before seen is read.
        std::thread other([&] { seen = gdg_trace_tolerance(); });
        other.join();
        EXPECT_EQ(seen, 0.05);
    }
    // Leaving the block restores the tolerance, so the step accepted above is now refused.
    EXPECT_EQ(gdg_trace_tolerance(), 0.05);
    EXPECT_FALSE(gdg_is_horizontal(P(0, 0), P(1, 0.4), false));
}

TEST(SpecialLines, Names)
{
    EXPECT_EQ(std::string(gdg_special_type_name(T_DIAG2)), "T_DIAG2");
    // Numbers past the end and below zero must both give the error text.
    EXPECT_EQ(std::string(gdg_special_type_name(6)), "ERROR: UNKNOWN SPECIAL TYPE");
    EXPECT_EQ(std::string(gdg_special_type_name(-1)), "ERROR: UNKNOWN SPECIAL TYPE");
    EXPECT_EQ(std::string(gdg_object_type_name(1)), "circle");
    EXPECT_EQ(std::string(gdg_object_type_name(4)), "ERROR: UNKNOWN GDGObject type");
}

TEST(SpecialLines, PointUtilities)
{
    EXPECT_TRUE(gdg_nearly_equal(1.0, 1.000009));
    EXPECT_FALSE(gdg_nearly_equal(1.0, 1.00001));
    // The distance is exactly 5, and equal is not farther.
    EXPECT_FALSE(gdg_points_farther_than(P(0, 0), P(3, 4), 5));
    EXPECT_TRUE(gdg_points_farther_than(P(0, 0), P(3, 4.01), 5));
    const GDGVector pts[] = {{1, 2, 3}, {3, -2, 1}, {2, 6, 2}};
    expect_point(gdg_mean_point(pts, 3), 2, 2, 2);
    // No points give the origin, not a division by zero.
    expect_point(gdg_mean_point(pts, 0), 0, 0, 0);
    // The corners are taken coordinate by coordinate, so neither is one of the points here.
    const GDGBox box = gdg_box_of_points(pts, 3);
    expect_point(box.min_corner(), 1, -2, 1);
    expect_point(box.max_corner(), 3, 6, 3);
}

TEST(SpecialLines, Circumcentre)
{
    struct Case {
        double p[6];
        bool ok;
        double cx, cy;
    } cases[] = {
        {{0, 0, 2, 0, 0, 2}, true, 1, 1},
        {{0, 2, 0, 0, 2, 0}, true, 1, 1},   // first two on a vertical
        {{3, 1, 1, 1, -1, 5}, true, 2, 4},  // y1 = y2
        {{0, 0, 1, 0, 2, 0}, false, 9, 9}, // one horizontal
        {{0, 0, 0, 0, 1, 1}, false, 9, 9}, // two equal points
        {{0, 0, 1, 1, 2, 2}, false, 9, 9}, // one slanted line
    };
    for (const Case& c : cases) {
        // The rows without a circle expect 9, which shows that a failure leaves the outputs
        // untouched.
        double cx = 9, cy = 9;
        EXPECT_EQ(gdg_circumcentre(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], cx, cy), c.ok);
        EXPECT_NEAR(cx, c.cx, 1e-12);
        EXPECT_NEAR(cy, c.cy, 1e-12);
    }
}

} // namespace
