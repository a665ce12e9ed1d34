#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

plot_polygon square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

TEST(V3PlotClip, SegmentsAgainstMasks)
{
    struct Case {
        const char* what;
        plot_point a, b;
        std::vector<plot_point> visible;
    };
    plot_mask_list masks;
    masks.polygons = {square(0, 0, 10, 10), square(20, 0, 30, 10)};
    const Case cases[] = {
        {"outside", {-5, 20}, {40, 20}, {{-5, 20}, {40, 20}}},
        {"inside", {1, 1}, {9, 9}, {}},
        {"through both", {-10, 5}, {40, 5}, {{-10, 5}, {0, 5}, {10, 5}, {20, 5}, {30, 5}, {40, 5}}},
        {"from inside out", {5, 5}, {15, 5}, {{10, 5}, {15, 5}}},
        {"backwards", {40, 5}, {25, 5}, {{40, 5}, {30, 5}}},
        {"along an edge", {-5, 0}, {15, 0}, {{-5, 0}, {15, 0}}},
        {"along the edge inside its ends", {2, 10}, {8, 10}, {{2, 10}, {8, 10}}},
        {"through a corner", {5, 15}, {15, 5}, {{5, 15}, {15, 5}}},
        {"corner to corner inside", {0, 0}, {10, 10}, {}},
        {"a real point at x = -1", {-1, 20}, {5, 20}, {{-1, 20}, {5, 20}}},
        {"from x = -1 into a mask", {-1, 5}, {5, 5}, {{-1, 5}, {0, 5}}},
    };
    for (const Case& c : cases) {
        const auto got = plot_clip_segment(masks, c.a, c.b);
        ASSERT_EQ(got.size(), c.visible.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.visible[i].x, 1e-9) << c.what << " point " << i;
            EXPECT_NEAR(got[i].y, c.visible[i].y, 1e-9) << c.what << " point " << i;
        }
    }
}

// The frame mask of the test device hides everything outside the paper:
// a polygon whose slit leads to the paper as a hole.
TEST(V3PlotClip, FrameMaskKeepsThePaperOnly)
{
    g2d_device_table_init(true);
    hpgl_test_device_setup();
    g2d_plot = g2d_plot_state{};
    plot_masks.polygons.clear();
    plot_frame_mask();
    ASSERT_EQ(plot_masks.polygons.size(), 1u);
    const plot_mask& frame = plot_masks.polygons.front();
    struct Case {
        plot_point p;
        bool hidden;
    } cases[] = {{{100, 100}, false}, {{1186, 838}, false}, {{-1, 100}, true},
                 {{100, 900}, true},  {{1200, 100}, true},  {{-200000, 5}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(plot_point_in_polygon(frame, c.p), c.hidden) << c.p.x << " " << c.p.y;
    // A line across the paper keeps the part on it: 1 ... 4 * 297 - 1.
    const auto pieces = plot_clip_segment(plot_masks, {-50, 100}, {2000, 100});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].x, 1.0, 1e-9);
    EXPECT_NEAR(pieces[1].x, 1187.0, 1e-9);
    plot_masks.polygons.clear();
    g2d_screen_device_setup();
}

TEST(V3PlotClip, CircleAgainstMasks)
{
    plot_mask_list masks;
    // Uncut: one whole circle.
    auto pieces = plot_clip_arc_pieces(masks, {0, 0}, 5, 0, 2 * M_PI, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].whole);
    // Half under a mask: the left half stays, as one arc over the top.
    masks.polygons = {square(0, -10, 10, 10)};
    pieces = plot_clip_arc_pieces(masks, {0, 0}, 5, 0, 2 * M_PI, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FALSE(pieces[0].whole);
    EXPECT_NEAR(pieces[0].start, M_PI / 2, 1e-12);
    EXPECT_NEAR(pieces[0].sweep, M_PI, 1e-12);
    // A mask over the right side, the circle cut at 0: the two pieces on
    // either side of the start join.
    masks.polygons = {square(-10, -10, 0, 10)};
    pieces = plot_clip_arc_pieces(masks, {0, 0}, 5, 0, 2 * M_PI, true);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].start, 3 * M_PI / 2, 1e-12);
    EXPECT_NEAR(pieces[0].sweep, M_PI, 1e-12);
    // Inside a mask: nothing.
    masks.polygons = {square(-10, -10, 10, 10)};
    EXPECT_TRUE(plot_clip_arc_pieces(masks, {0, 0}, 5, 0, 2 * M_PI, true).empty());
}

TEST(V3PlotClip, CirclePolygonWithinAQuarterUnit)
{
    for (double r : {0.5, 3.0, 50.0, 1000.0}) {
        const auto points = plot_circle_polygon(10, 20, r);
        ASSERT_GE(points.size(), 4u) << r;
        EXPECT_EQ(points.front().x, points.back().x);
        EXPECT_EQ(points.front().y, points.back().y);
        const double n = static_cast<double>(points.size() - 1);
        EXPECT_LE(r - r * std::cos(M_PI / n), 0.25 + 0.25 * (r < 1.0)) << r;
        // Clockwise: the second point lies below the first.
        EXPECT_LT(points[1].y, points[0].y) << r;
    }
    EXPECT_TRUE(plot_circle_polygon(0, 0, 0.1).empty());
}

// A device that records what reaches its polylines and raw lines.
struct Recorder {
    static inline std::vector<std::vector<std::pair<int, int>>> polylines;
    static void polyline(const int* xs, const int* ys, int n, int)
    {
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i < n; ++i)
            points.emplace_back(xs[i], ys[i]);
        polylines.push_back(points);
    }
};

class V3PlotPipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        g2d_device_table_init(false);
        hpgl_device_setup();
        g2d_current_device.raw_polyline = Recorder::polyline;
        Recorder::polylines.clear();
        plot_masks.polygons.clear();
    }
    void TearDown() override
    {
        plot_masks.polygons.clear();
        g2d_screen_device_setup();
    }
};

TEST_F(V3PlotPipeline, HatchedTriangleStepsEveryQuarterMillimetre)
{
    // Recorded through the device's polyline, before clipping.
    g2d_current_device.polyline = Recorder::polyline;
    g2d_current_device.fill_triangle(0, 0, 100, 0, 0, 100, 1);
    ASSERT_EQ(Recorder::polylines.size(), 1u);
    const auto& points = Recorder::polylines[0];
    // Outline (4), 40 steps of two points, then the third corner.
    ASSERT_EQ(points.size(), 4u + 80u + 1u);
    EXPECT_EQ(points[4], std::make_pair(3, 0));    // 2.5 rounded away from zero
    EXPECT_EQ(points[5], std::make_pair(0, 3));
    EXPECT_EQ(points[82], std::make_pair(100, 0));
    EXPECT_EQ(points[84], std::make_pair(0, 100));

    // A long side: more than 120 points go out in pieces, each new piece
    // starting with the step that ended the last.
    Recorder::polylines.clear();
    g2d_current_device.fill_triangle(0, 0, 1000, 0, 0, 1000, 1);
    ASSERT_GE(Recorder::polylines.size(), 4u);
    for (std::size_t i = 0; i + 1 < Recorder::polylines.size(); ++i) {
        const auto& piece = Recorder::polylines[i];
        EXPECT_EQ(piece.size(), 120u);
        EXPECT_EQ(Recorder::polylines[i + 1][0], piece[piece.size() - 2]);
    }
}

TEST_F(V3PlotPipeline, HatchedTriangleWithAPointSideDrawsItsOutline)
{
    g2d_current_device.polyline = Recorder::polyline;
    // P3 on P1: no step points (no division by a zero length).
    g2d_current_device.fill_triangle(0, 0, 100, 0, 0, 0, 1);
    ASSERT_EQ(Recorder::polylines.size(), 1u);
    const std::vector<std::pair<int, int>> outline{{0, 0}, {100, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(Recorder::polylines[0], outline);
}

TEST_F(V3PlotPipeline, VisiblePiecesOfAPolylineAreJoined)
{
    const int xs[4] = {0, 100, 100, 0};
    const int ys[4] = {0, 0, 100, 100};
    g2d_current_device.polyline(xs, ys, 4, 1);
    ASSERT_EQ(Recorder::polylines.size(), 1u);
    EXPECT_EQ(Recorder::polylines[0].size(), 4u);

    // A mask over the middle of the second segment splits the polyline
    // into two joined pieces.
    Recorder::polylines.clear();
    const g2d_int_point mask[4] = {{90, 40}, {110, 40}, {110, 60}, {90, 60}};
    g2d_current_device.fill_polygon(mask, 4, 2);
    g2d_current_device.polyline(xs, ys, 4, 1);
    ASSERT_EQ(Recorder::polylines.size(), 2u);
    const std::vector<std::pair<int, int>> first{{0, 0}, {100, 0}, {100, 40}};
    const std::vector<std::pair<int, int>> second{{100, 60}, {100, 100}, {0, 100}};
    EXPECT_EQ(Recorder::polylines[0], first);
    EXPECT_EQ(Recorder::polylines[1], second);
}

} // namespace
