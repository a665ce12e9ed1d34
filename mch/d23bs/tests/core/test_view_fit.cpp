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
