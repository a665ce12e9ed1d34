// The viewport geometry of the 2D drawing without a display: endless lines
// cut to the drawing area, the rectangle test, the pen classes, the grid's
// step, columns and text, and the scale texts of the axes.

#include <gtest/gtest.h>

#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_viewport_geometry.h"

#include <numeric>
#include <vector>

namespace {

struct Clip_case {
    Point a, b;
    double w, h;
    bool crosses;
    std::vector<Point> expected;  // the first entries of out
};

TEST(D2conViewportGeometry, AnEndlessLineIsCutToTheAreaWithHalfPixelOffsetsInTheDirectionOfItsPoints)
{
    const std::vector<Clip_case> cases = {
        // Bottom, top and left crossings in this order; no exchange.
        {{10, 10}, {20, 20}, 100, 50, true, {{0.5, 0}, {50.5, 50.5}, {0, 0.5}}},
        // The same line from the other end: the first two exchanged.
        {{20, 20}, {10, 10}, 100, 50, true, {{50.5, 50.5}, {0.5, 0}}},
        // Horizontal lines span the width in their direction.
        {{0, 60}, {5, 60}, 100, 50, false, {{0, 60}, {100, 60}}},
        {{5, 25}, {0, 25}, 100, 50, true, {{100, 25}, {0, 25}}},
        {{3, 50}, {4, 50}, 100, 50, true, {{0, 50}, {100, 50}}},
        // Vertical ones the height.
        {{30, 5}, {30, 1}, 100, 50, true, {{30, 50}, {30, 0}}},
        {{-1, 5}, {-1, 9}, 100, 50, false, {{-1, 0}, {-1, 50}}},
        // A line beside the area.
        {{0, 200}, {1, 201}, 100, 50, false, {}},
        // Through the corner: the bottom and left crossings, in the line's
        // direction.
        {{-10, 10}, {0, 0}, 100, 50, true, {{0, 0.5}, {0.5, 0}}},
    };
    for (const Clip_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
        Point out[4];
        EXPECT_EQ(d2con_clip_line_to_area(c.a, c.b, c.w, c.h, out), c.crosses);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(out[i].x, c.expected[i].x) << i;
            EXPECT_DOUBLE_EQ(out[i].y, c.expected[i].y) << i;
        }
    }
}

TEST(D2conViewportGeometry, ABoxIsInsideARectangleWithItsBordersIncluded)
{
    EXPECT_TRUE(globals_d2con_box_in_rectangle({0, 0}, {10, 5}, {0, 0}, {10, 5}));
    EXPECT_TRUE(globals_d2con_box_in_rectangle({10, 5}, {0, 0}, {0, 0}, {10, 5}));
    EXPECT_FALSE(globals_d2con_box_in_rectangle({0, 0}, {10, 5}, {0, 0}, {10, 4.9}));
    EXPECT_FALSE(globals_d2con_box_in_rectangle({-0.1, 0}, {10, 5}, {0, 0}, {10, 5}));
}

TEST(D2conViewportGeometry, ThinLinesOnAColourScreenTakeTheClassOfTheirThicknessOrPriority)
{
    struct Case {
        int priority;
        double thickness;
        bool thin, monochrome;
        int expected;
    };
    for (const Case c : {Case{0, 0.35, true, false, 3}, Case{0, 0.5, true, false, 4}, Case{0, 0.25, true, false, 2},
                         Case{0, 0.3, true, false, 2}, Case{20, 0.5, true, false, 2}, Case{40, 0.1, true, false, 4},
                         Case{1, 0.5, true, false, 1}, Case{3, 0, true, false, 3}, Case{0, 0.35, false, false, 4},
                         Case{1, 0.35, true, true, 4}}) {
        SCOPED_TRACE(testing::Message() << c.priority << " " << c.thickness << " " << c.thin << c.monochrome);
        EXPECT_EQ(d2con_priority_class(c.priority, c.thickness, c.thin, c.monochrome), c.expected);
    }
}

TEST(D2conViewportGeometry, TheGridStepIsBroughtBetweenTenAndAHundredPixels)
{
    double pixels = 0;
    // Grid 1 at 2 pixels a unit: every tenth unit, 20 pixels apart.
    EXPECT_DOUBLE_EQ(d2con_grid_adapted_step(1, 2, &pixels), 10);
    EXPECT_DOUBLE_EQ(pixels, 20);
    EXPECT_EQ(d2con_grid_text(10, 1, true), "grid : 10.00   snap : 1.00");
    // Grid 0.001 at 10000 pixels a unit: 10 pixels, kept; shown with all
    // its digits.
    EXPECT_NEAR(d2con_grid_adapted_step(0.001, 10, &pixels), 0.001, 1e-15);
    EXPECT_DOUBLE_EQ(pixels, 10);
    EXPECT_EQ(d2con_grid_text(0.001, 0.001, true), "grid : 0.001   snap : 0.00");
    EXPECT_EQ(d2con_grid_text(2e9, 5, true), "grid : 2e+09   snap : 5.00");
    EXPECT_EQ(d2con_grid_text(10, 1, false), "grid : 10.00");
    // 1000 pixels a step: divided down to 100.
    EXPECT_DOUBLE_EQ(d2con_grid_adapted_step(5, 1000, &pixels), 0.5);
    EXPECT_DOUBLE_EQ(pixels, 100);
}

TEST(D2conViewportGeometry, GridColumnsCarryTheirFractionsAndAWideWindowGetsEveryColumn)
{
    EXPECT_EQ(d2con_grid_columns(3, 12.5, 60), (std::vector<int32_t>{3, 13, 12, 13, 12}));
    EXPECT_EQ(d2con_grid_columns(0, 10, 30), (std::vector<int32_t>{0, 10, 10, 10}));
    // Wider than the 512 columns a fixed buffer held.
    const std::vector<int32_t> wide = d2con_grid_columns(-20, 10, 7000);
    ASSERT_EQ(wide.size(), 703u);
    EXPECT_EQ(std::accumulate(wide.begin(), wide.end(), 0), 7000);
    EXPECT_TRUE(d2con_grid_columns(0, 0, 100).empty());
    EXPECT_TRUE(d2con_grid_columns(200, 10, 100).empty());
}

}  // namespace
