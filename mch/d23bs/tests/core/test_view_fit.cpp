// The arithmetic of fitting and centring a view and of the plot rectangle.

#include "d23bs_core/s_view_fit.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ViewFit, AnExtentFillsTheWindowWithAMarginOfTwoPercentAtMost)
{
    struct Case {
        D23bs_pixel_extent extent;
        double factor;
        double zoom;
        double centre_x;
        double centre_y;
    };
    const Case cases[] = {
        // 400 x 100 in 800 x 600: min(2, 6) x 0.98.
        {{100, 200, 500, 300}, 1.0, 1.96, 300, 250},
        // a factor above the margin is cut, a smaller one is kept
        {{100, 200, 500, 300}, 5.0, 1.96, 300, 250},
        {{100, 200, 500, 300}, 0.5, 1.0, 300, 250},
        // the height decides
        {{0, 0, 100, 300}, 1.0, 2 * 0.98, 50, 150},
        // a vertical line has no width: one pixel, so the height decides
        {{40, 0, 40, 600}, 1.0, 0.98, 40.5, 300},
        // corners given the wrong way round count as no extent
        {{500, 0, 100, 600}, 1.0, 0.98, 500.5, 300},
    };
    for (const Case& c : cases) {
        const D23bs_extent_fit fit = d23bs_fit_extent(c.extent, 800, 600, c.factor);
        EXPECT_TRUE(fit.fits);
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom) << c.extent.min_x << " " << c.factor;
        EXPECT_DOUBLE_EQ(fit.centre_x, c.centre_x);
        EXPECT_DOUBLE_EQ(fit.centre_y, c.centre_y);
    }
}

TEST(ViewFit, NothingDrawnLeavesTheViewAlone)
{
    EXPECT_FALSE(d23bs_fit_extent({10, 10, 10, 10}, 800, 600, 1.0).fits);
    EXPECT_FALSE(d23bs_fit_extent({1e30, 1e30, -1e30, -1e30}, 800, 600, 1.0).fits);
}

TEST(ViewFit, ACentredViewHasFourTimesTheScaleInPixelsAUnit)
{
    // 2 pixels a unit now: scale 2 (or -2) wants 8, a zoom by 4.
    EXPECT_DOUBLE_EQ(d23bs_center_zoom(2, 2), 4);
    EXPECT_DOUBLE_EQ(d23bs_center_zoom(-2, 2), 4);
    EXPECT_DOUBLE_EQ(d23bs_center_zoom(0.25, 4), 0.25);
}

TEST(ViewFit, DraggingFromTheCentreProposesTheScaleThatFillsTheWindow)
{
    // a click, also one that moved less than half a pixel
    EXPECT_DOUBLE_EQ(d23bs_center_scale_proposal(100, 100, 800, 2), 1);
    EXPECT_DOUBLE_EQ(d23bs_center_scale_proposal(100.2, 99.8, 800, 2), 1);
    // 100 pixels outwards: 200 pixels of the view (at 2 pixels a unit)
    // fill 800, so 8 pixels a unit, scale 2; either direction
    EXPECT_DOUBLE_EQ(d23bs_center_scale_proposal(400, 500, 800, 2), 2);
    EXPECT_DOUBLE_EQ(d23bs_center_scale_proposal(400, 300, 800, 2), 2);
    // centred at the proposal, the dragged 2 x 50 pixels fill the width
    const double sc = d23bs_center_scale_proposal(400, 450, 800, 3);
    EXPECT_DOUBLE_EQ(d23bs_center_zoom(sc, 3) * 2 * 50, 800);
}

TEST(ViewFit, APlotRectangleGrowsToThePapersAspect)
{
    struct Case {
        D23bs_pixel_point first;
        D23bs_pixel_point second;
        D23bs_pixel_point expected;
    };
    const double h = 210;
    const double w = 297;
    const Case cases[] = {
        // 100 x 50 on a landscape A4: the height grows to 70.7
        {{0, 0}, {100, 50}, {100, 100 * h / w}},
        {{100, 100}, {0, 50}, {0, 100 - 100 * h / w}},
        // 10 x 100: the width grows instead
        {{0, 0}, {10, 100}, {100 * w / h, 100}},
        {{50, 100}, {40, 0}, {50 - 100 * w / h, 0}},
    };
    for (const Case& c : cases) {
        const D23bs_pixel_point p = d23bs_paper_aspect_corner(c.first, c.second, h, w);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.second.x << " " << c.second.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.second.x << " " << c.second.y;
        EXPECT_GE(std::abs(p.x - c.first.x), std::abs(c.second.x - c.first.x));
        EXPECT_GE(std::abs(p.y - c.first.y), std::abs(c.second.y - c.first.y));
    }
}

TEST(ViewFit, TheFrameBandIsCentredAtTheCursorWithACross)
{
    const D23bs_band band = d23bs_frame_band({100, 50}, 29.7, 21.0);
    ASSERT_EQ(band.lines.size(), 2u);
    EXPECT_EQ(band.lines[0].x1, 97);
    EXPECT_EQ(band.lines[0].x2, 103);
    EXPECT_EQ(band.lines[1].y1, 47);
    EXPECT_EQ(band.lines[1].y2, 53);
    ASSERT_EQ(band.rects.size(), 1u);
    // 100 - 14.85 = 85.15, 50 - 10.5 = 39.5 (halves away from zero)
    EXPECT_EQ(band.rects[0].x, 85);
    EXPECT_EQ(band.rects[0].y, 40);
    EXPECT_EQ(band.rects[0].width, 30);
    EXPECT_EQ(band.rects[0].height, 21);
}

TEST(ViewFit, TheCornerBandKeepsTheFramesProportionsInTheCursorsQuadrant)
{
    struct Case {
        D23bs_pixel_point cursor;
        D23bs_band_rect expected;
    };
    // a frame of 3 : 2 from (100, 100)
    const Case cases[] = {
        {{130, 105}, {100, 100, 30, 20}},  // the width decides
        {{110, 140}, {100, 100, 60, 40}},  // the height decides
        {{70, 95}, {70, 100 - 20, 30, 20}},
        {{95, 60}, {100 - 60, 60, 60, 40}},
    };
    const D23bs_pixel_point first{100, 100};
    for (const Case& c : cases) {
        const D23bs_band band = d23bs_corner_band(c.cursor, &first, 3, 2);
        ASSERT_EQ(band.rects.size(), 2u);
        const D23bs_band_rect r = band.rects[0];
        EXPECT_EQ((std::vector<long>{r.x, r.y, r.width, r.height}),
                  (std::vector<long>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
            << c.cursor.x << " " << c.cursor.y;
        const D23bs_band_rect m = band.rects[1];
        EXPECT_EQ((std::vector<long>{m.x, m.y, m.width, m.height}),
                  (std::vector<long>{std::lround(c.cursor.x) - 3, std::lround(c.cursor.y) - 3, 6, 6}));
    }
    // without a first corner only the marker
    EXPECT_EQ(d23bs_corner_band({10, 10}, nullptr, 3, 2).rects.size(), 1u);
}

TEST(ViewFit, TheCentreBandIsAsWideAsTheDragInTheWindowsProportionsWithAPlusAtTheCursor)
{
    struct Case {
        D23bs_pixel_point cursor;
        D23bs_band_rect frame;
    };
    // pressed at (200, 100) in a window of 800 x 600
    const Case cases[] = {
        {{240, 130}, {160, 70, 80, 60}},   // d = 40, half height 30
        {{150, 90}, {150, 62, 100, 76}},   // to the left: d = 50, 37.5 to 38
        {{200, 300}, {200, 100, 0, 0}},    // straight down: no width, no frame
    };
    for (const Case& c : cases) {
        const D23bs_band band = d23bs_centre_band(c.cursor, {200, 100}, 800, 600);
        ASSERT_EQ(band.rects.size(), 2u);
        const D23bs_band_rect r = band.rects[0];
        EXPECT_EQ((std::vector<long>{r.x, r.y, r.width, r.height}),
                  (std::vector<long>{c.frame.x, c.frame.y, c.frame.width, c.frame.height}))
            << c.cursor.x << " " << c.cursor.y;
        const long x = std::lround(c.cursor.x), y = std::lround(c.cursor.y);
        const D23bs_band_rect m = band.rects[1];
        EXPECT_EQ((std::vector<long>{m.x, m.y, m.width, m.height}), (std::vector<long>{x - 3, y - 3, 6, 6}));
        ASSERT_EQ(band.lines.size(), 2u);
        EXPECT_EQ((std::vector<long>{band.lines[0].x1, band.lines[0].y1, band.lines[0].x2, band.lines[0].y2}),
                  (std::vector<long>{x - 5, y, x + 5, y}));
        EXPECT_EQ((std::vector<long>{band.lines[1].x1, band.lines[1].y1, band.lines[1].x2, band.lines[1].y2}),
                  (std::vector<long>{x, y - 5, x, y + 5}));
    }
}
