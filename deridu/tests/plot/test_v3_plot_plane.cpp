#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"
#include "v3_plot/plot_plane.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::pair<g2d_int_point, g2d_int_point>> recorded;

int record_pairs(int* xs, int* ys, int n, int)
{
    for (int i = 0; i + 1 < n; i += 2)
        recorded.push_back({{xs[i], ys[i]}, {xs[i + 1], ys[i + 1]}});
    return n / 2;
}

void record_clipped(double x1, double y1, double x2, double y2, int)
{
    recorded.push_back({{plot_round(x1), plot_round(y1)}, {plot_round(x2), plot_round(y2)}});
}

g2d_hatch_element line(double x1, double y1, double x2, double y2)
{
    g2d_hatch_element e;
    e.p1 = g2d_make_point(x1, y1);
    e.p2 = g2d_make_point(x2, y2);
    return e;
}

std::vector<g2d_hatch_element> square(double x0, double y0, double side)
{
    const double x1 = x0 + side, y1 = y0 + side;
    return {line(x0, y0, x1, y0), line(x1, y0, x1, y1), line(x1, y1, x0, y1), line(x0, y1, x0, y0)};
}

// A 100 x 100 plane with 100 square islands of 4 x 4 on a grid of 10.
std::vector<std::vector<g2d_hatch_element>> plane_with_islands()
{
    std::vector<std::vector<g2d_hatch_element>> contours{square(0, 0, 100)};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            contours.push_back(square(10 * i + 3, 10 * j + 3, 4));
    return contours;
}

class V3PlotPlane : public ::testing::Test {
protected:
    void SetUp() override { recorded.clear(); }
    void TearDown() override { g2d_screen_device_setup(); }
};

// Hatch lines every 2 units at 0 degrees: y = 2 ... 100. Lines y = 4
// and 6 of each row of islands cross ten islands (11 segments), the
// others none (1 segment).
TEST_F(V3PlotPlane, IslandsCountedOnTheScreenAndOnAPlot)
{
    g2d_screen_device_setup();
    g2d_current_device.line_pairs = record_pairs;
    ASSERT_TRUE(plot_hatch_plane(plane_with_islands(), 0.0, 2.0, false, 1));
    EXPECT_EQ(recorded.size(), 20u * 11u + 30u * 1u);
    for (const auto& [a, b] : recorded) {
        const int x = (a.x + b.x) / 2 % 10, y = a.y % 10;
        // No segment's middle lies in an island.
        EXPECT_FALSE(x > 3 && x < 7 && y > 3 && y < 7) << a.x << " " << a.y;
    }

    // The plot devices take the same segments in double precision.
    const auto screen = recorded;
    recorded.clear();
    hpgl_device_setup();
    g2d_current_device.clip_line = record_clipped;
    ASSERT_TRUE(plot_hatch_plane(plane_with_islands(), 0.0, 2.0, false, 1));
    ASSERT_EQ(recorded.size(), screen.size());
    for (std::size_t i = 0; i < screen.size(); ++i)
        EXPECT_EQ(recorded[i].first.x, screen[i].first.x);

    // Cross hatching adds the same count turned by 90 degrees.
    recorded.clear();
    ASSERT_TRUE(plot_hatch_plane(plane_with_islands(), 0.0, 2.0, true, 1));
    EXPECT_EQ(recorded.size(), 2u * (20u * 11u + 30u));
}

TEST_F(V3PlotPlane, DegenerateBoundaryIsReportedAndNotHatched)
{
    g2d_screen_device_setup();
    g2d_current_device.line_pairs = record_pairs;
    const std::vector<std::vector<g2d_hatch_element>> cases[] = {
        {{line(0, 0, 10, 0), line(10, 0, 0, 0)}},                   // there and back
        {{line(0, 0, 5, 5), line(5, 5, 10, 10), line(10, 10, 0, 0)}},  // on one line
        {},
    };
    for (const auto& contours : cases) {
        Mes_print_capture printed;
        EXPECT_FALSE(plot_hatch_plane(contours, 0.3, 1.0, true, 1));
        EXPECT_NE(printed.text().find("without hatch"), std::string::npos);
    }
    EXPECT_TRUE(recorded.empty());
    Mes_print_capture printed;
    EXPECT_FALSE(plot_hatch_plane(plane_with_islands(), 0.0, 0.0, false, 1));
    EXPECT_TRUE(recorded.empty());
}

} // namespace
