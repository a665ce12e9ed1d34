#include "d2con_display/s_segment_band.h"

#include <gtest/gtest.h>

namespace {

D2con_index_box point_box(double x, double y) { return {x, y, x, y}; }

}  // namespace

// A slanted line from (0, 0) to (100, 50): its bounding box holds all of
// these points, and only those the pen went over (2 units beside it) are
// in the band.
TEST(SegmentBand, SlantedLineKeepsOnlyWhatItsPenTouched)
{
    const std::vector<D2con_band_segment> line{{0, 0, 100, 50}};
    struct Case {
        D2con_index_box box;
        bool in_band;
    };
    const Case cases[] = {
        {point_box(50, 25), true},            // on the line
        {point_box(50, 26.5), true},          // beside it, within the reach
        {point_box(50, 29), false},           // past the reach
        {point_box(90, 5), false},            // inside the line's box, far off the line
        {point_box(5, 45), false},            // the other corner of the box
        {point_box(101.5, 51.5), true},       // beyond the end, within the reach
        {point_box(103, 50), false},          // beyond the end, out of reach
        {{40, 0, 45, 30}, true},              // a box the line crosses, no corner near it
        {{60, 0, 100, 20}, false},            // a box below the line
    };
    for (const Case& c : cases)
        EXPECT_EQ(d2con_box_meets_band(c.box, 2, 2, line), c.in_band)
            << c.box.lo_x << "," << c.box.lo_y << " " << c.box.hi_x << "," << c.box.hi_y;
}

TEST(SegmentBand, ReachPerAxisAndSeveralSegments)
{
    // An upright segment and a level one (a corner), as a circle's arc
    // pieces come: the box is in the band when any piece meets it.
    const std::vector<D2con_band_segment> corner{{0, 0, 0, 10}, {0, 10, 10, 10}};
    EXPECT_TRUE(d2con_box_meets_band(point_box(8, 10), 0, 0, corner));
    EXPECT_TRUE(d2con_box_meets_band(point_box(0, 3), 0, 0, corner));
    EXPECT_FALSE(d2con_box_meets_band(point_box(5, 5), 1, 1, corner));
    // The reach across x differs from the one across y (view units of a
    // pixel differ per axis).
    EXPECT_TRUE(d2con_box_meets_band(point_box(3, 5), 3, 0.1, corner));
    EXPECT_FALSE(d2con_box_meets_band(point_box(3, 5), 0.1, 3, corner));
    // A segment of no length is a dot; no segments, no band.
    const std::vector<D2con_band_segment> dot{{4, 4, 4, 4}};
    EXPECT_TRUE(d2con_box_meets_band(point_box(5, 5), 1, 1, dot));
    EXPECT_FALSE(d2con_box_meets_band(point_box(6, 4), 1, 1, dot));
    EXPECT_FALSE(d2con_box_meets_band(point_box(0, 0), 1, 1, {}));
}
