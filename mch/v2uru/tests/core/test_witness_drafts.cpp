// What the witness-line commands take from the cursor: the witness line
// nearest to it, the gap's start and length, the bend's first part, crank
// and angle, and the points highlighted on the chosen line.

#include "v2uru_core/s_witness_drafts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

// A distance dimension between (0, 0) and (40, 0) whose dimension line
// stands 10 above: witness lines from the points up to 14.
measure_rec distance_dimension()
{
    measure_rec m;
    m.kind = measure_kind::plc1plc2;
    m.line_dist = 10;
    m.p4 = {0, 10, 0};
    m.p5 = {40, 10, 0};
    m.witness1.set_points({0, 0, 0}, {0, 14, 0});
    m.witness2.set_points({40, 0, 0}, {40, 14, 0});
    return m;
}

TEST(V2uru_witness_drafts, TheNearestWitnessLineIsChosenWithTheCursorsPlaceAlongIt)
{
    const measure_rec m = distance_dimension();
    struct Case {
        GDGVector q;
        int nr;
        double len1;
    } cases[] = {
        {{1, 5, 0}, 1, 5},
        {{39, 3, 0}, 2, 3},
        {{20, 7, 0}, 1, 7},   // just between: the first line
        {{-3, -2, 0}, 1, 2},  // below the base point: the distance all the same
    };
    for (const Case& c : cases) {
        const V2uru_witness_choice choice = v2uru_witness_nearest(m, c.q);
        EXPECT_EQ(choice.nr, c.nr) << c.q.x << " " << c.q.y;
        EXPECT_NEAR(choice.len1, c.len1, 1e-9) << c.q.x << " " << c.q.y;
    }
    measure_rec one_line = m;
    one_line.witness1.set_points({0, 0, 0});
    EXPECT_EQ(v2uru_witness_nearest(one_line, {1, 5, 0}).nr, 2);
    measure_rec none = one_line;
    none.witness2.set_points({40, 0, 0});
    EXPECT_EQ(v2uru_witness_nearest(none, {1, 5, 0}).nr, 0);
}

TEST(V2uru_witness_drafts, AGapStartsAtTheCursorsFootOnTheWitnessLineAndRunsOnFromThere)
{
    const measure_rec m = distance_dimension();
    EXPECT_NEAR(v2uru_witness_gap_start(m, 1, {0.5, 4, 0}), 4, 1e-9);
    // Beyond the end or before the start of the witness line: 0.
    EXPECT_EQ(v2uru_witness_gap_start(m, 1, {0, 20, 0}), 0.0);
    EXPECT_EQ(v2uru_witness_gap_start(m, 1, {0, -1, 0}), 0.0);
    EXPECT_EQ(v2uru_witness_gap_start(m, 3, {0, 4, 0}), 0.0);
    EXPECT_NEAR(v2uru_witness_gap_length(m, 2, 4, {40, 9, 0}), 5, 1e-9);
    EXPECT_NEAR(v2uru_witness_gap_length(m, 2, 4, {41, 2, 0}), -2, 1e-9);
    EXPECT_EQ(v2uru_witness_gap_length(m, 2, 4, {40, 30, 0}), 0.0);
    EXPECT_EQ(v2uru_witness_gap_length(m, 0, 4, {40, 9, 0}), 0.0);
}

TEST(V2uru_witness_drafts, ABendsFirstPartReachesAtMostTheDimensionLine)
{
    const measure_rec m = distance_dimension();
    double len1 = -1;
    ASSERT_TRUE(v2uru_witness_bend_start(m, 1, {2, 6, 0}, &len1));
    EXPECT_NEAR(len1, 6, 1e-9);
    // Past the dimension line's distance (10), though on the witness line.
    ASSERT_TRUE(v2uru_witness_bend_start(m, 1, {0, 12, 0}, &len1));
    EXPECT_EQ(len1, 0.0);
    EXPECT_FALSE(v2uru_witness_bend_start(m, 0, {0, 6, 0}, &len1));
    // A witness line of no length runs towards its fallback end.
    measure_rec flat = m;
    flat.witness1.set_points({0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(v2uru_witness_bend_start(flat, 1, {0, 3, 0}, &len1));
    EXPECT_NEAR(len1, 3, 1e-9);
}

TEST(V2uru_witness_drafts, TheCrankFollowsTheCursorFromTheBend)
{
    const measure_rec m = distance_dimension();
    // Without a first part there is no crank.
    EXPECT_EQ(v2uru_witness_bend_length(m, 1, 0, pi / 2, {-3, 4, 0}), 0.0);
    // Bent by 90 degrees to the left of the upward line: along -x.
    EXPECT_NEAR(v2uru_witness_bend_length(m, 1, 4, pi / 2, {-3, 4, 0}), 3, 1e-9);
    EXPECT_NEAR(v2uru_witness_bend_length(m, 7, 4, pi / 2, {37, 4, 0}), 3, 1e-9);  // any other number: line 2

    V2uru_witness_crank crank = v2uru_witness_bend_angle(m, 1, 4, {3, 4, 0});
    EXPECT_NEAR(crank.angle, -pi / 2, 1e-9);
    EXPECT_NEAR(crank.len2, 3, 1e-9);
    // No first part on a distance dimension: the absolute direction, no crank.
    crank = v2uru_witness_bend_angle(m, 1, 0, {3, 3, 0});
    EXPECT_NEAR(crank.angle, pi / 4, 1e-9);
    EXPECT_EQ(crank.len2, 0.0);
}

TEST(V2uru_witness_drafts, AnAngleDimensionsWitnessLinesRunFromTheVertex)
{
    measure_rec m;
    m.kind = measure_kind::angle2lines;
    m.p3 = {0, 0, 0};
    m.witness1.set_points({5, 0, 0}, {20, 0, 0});
    m.witness2.set_points({0, 5, 0}, {0, 20, 0});
    EXPECT_NEAR(v2uru_witness_gap_start(m, 1, {12, 1, 0}), 12, 1e-9);
    const V2uru_witness_choice choice = v2uru_witness_nearest(m, {1, 9, 0});
    EXPECT_EQ(choice.nr, 2);
    EXPECT_NEAR(choice.len1, 9, 1e-9);
    // The relative angle even without a first part.
    const V2uru_witness_crank crank = v2uru_witness_bend_angle(m, 1, 0, {0, 4, 0});
    EXPECT_NEAR(crank.angle, pi / 2, 1e-9);
    EXPECT_NEAR(crank.len2, 4, 1e-9);
}

TEST(V2uru_witness_drafts, AClippedLineIsHighlightedInItsPiecesBetweenTheGaps)
{
    measure_rec m = distance_dimension();
    m.witness1.add_clip(2, 3);
    m.witness1.add_clip(8, 2);
    const V2uru_witness_highlight clipped = v2uru_witness_highlight_points(m, 1, true);
    ASSERT_EQ(clipped.points.size(), 6u);
    EXPECT_FALSE(clipped.polyline);
    const double ys[] = {0, 2, 5, 8, 10, 14};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(clipped.points[i].y, ys[i], 1e-9) << i;
    // The bend command shows the line as it is; no line for 0.
    const V2uru_witness_highlight whole = v2uru_witness_highlight_points(m, 1, false);
    EXPECT_EQ(whole.points.size(), 2u);
    EXPECT_TRUE(whole.polyline);
    EXPECT_TRUE(v2uru_witness_highlight_points(m, 0, true).points.empty());
}

}  // namespace
