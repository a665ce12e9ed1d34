// Where the cursor figures fall in the window (guide lines across the
// window, circles and arcs as X arcs or polygons, the symmetric marker, the
// swept and shown angles) and the values they write to the status line.

#include <gtest/gtest.h>

// After GoogleTest, whose headers cannot take the X macros.
#include "d2con_display/s_cursor.h"

#include "d23bs_values/s_settings.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct Line_case {
    const char* name;
    zor_window_coord a, b;
    int x0, y0, x1, y1;
};

TEST(CursorFigures, GuideLinesReachAcrossTheWindow)
{
    const Line_case cases[] = {
        {"nearly vertical", {10.2, 5}, {10.200001, 50}, 10, 0, 10, 2000},
        {"nearly horizontal", {3, 7.5}, {90, 7.500004}, 0, 8, 2000, 8},
        {"shallow is cut at x = 0 and 2000", {0, 100}, {100, 150}, 0, 100, 2000, 1100},
        {"steep is cut at y = 0 and 2000", {100, 0}, {150, 100}, 100, 0, 1100, 2000},
        {"diagonal counts as shallow", {0, 0}, {10, 10}, 0, 0, 2000, 2000},
    };
    for (const Line_case& c : cases) {
        XPoint ends[2];
        d2con_cursor_line_through_ends(c.a, c.b, ends);
        EXPECT_EQ(ends[0].x, c.x0) << c.name;
        EXPECT_EQ(ends[0].y, c.y0) << c.name;
        EXPECT_EQ(ends[1].x, c.x1) << c.name;
        EXPECT_EQ(ends[1].y, c.y1) << c.name;
    }
}

TEST(CursorFigures, CirclesBecomePolygonsFromRadiusOneThousand)
{
    const zor_window_coord centre{300.7, 200.2};
    const d2con_cursor_circle_shape arc = d2con_cursor_circle_figure({1200.7, 1100.6}, 999.4);
    ASSERT_TRUE(arc.is_arc);
    EXPECT_EQ(arc.arc.x, 201);  // truncated, not rounded
    EXPECT_EQ(arc.arc.y, 101);
    EXPECT_EQ(arc.arc.width, 2 * 999);
    EXPECT_EQ(arc.arc.angle1, 0);
    EXPECT_EQ(arc.arc.angle2, 23040);

    // A negative radius is drawn as its size.
    for (double r : {999.5, 1500.0, -1500.0}) {
        const d2con_cursor_circle_shape polygon = d2con_cursor_circle_figure(centre, r);
        ASSERT_FALSE(polygon.is_arc) << r;
        const int n = static_cast<int>(std::trunc(2 * std::numbers::pi / std::acos((std::fabs(r) - 1) / std::fabs(r))));
        ASSERT_EQ(static_cast<int>(polygon.points.size()), n + 1) << r;
        EXPECT_EQ(polygon.points.front().x, polygon.points.back().x);
        EXPECT_EQ(polygon.points.front().y, polygon.points.back().y);
        for (const XPoint& p : polygon.points)
            EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), std::fabs(r), 1.0) << r;
        // The first step turns counter-clockwise on the screen (y up).
        EXPECT_LT(polygon.points[1].y, polygon.points[0].y + 1);
    }
}

TEST(CursorFigures, ArcsInXUnitsAndAsPolygons)
{
    const zor_window_coord centre{100, 100};
    // A quarter from the right turning downwards (y down): X counts
    // counter-clockwise in 1/64 degree, so it starts at 0 and runs back.
    d2con_cursor_circle_shape arc = d2con_cursor_arc_figure(centre, 50, 0, std::numbers::pi / 2, false);
    ASSERT_TRUE(arc.is_arc);
    EXPECT_EQ(arc.arc.angle1, 0);
    EXPECT_EQ(arc.arc.angle2, -5760);
    EXPECT_EQ(arc.arc.x, 50);
    EXPECT_EQ(arc.arc.width, 100);
    arc = d2con_cursor_arc_figure(centre, 50, std::numbers::pi, -std::numbers::pi / 4, false);
    EXPECT_EQ(arc.arc.angle1, 11520);
    EXPECT_EQ(arc.arc.angle2, 2880);
    // Start angles outside one turn stay within the 16 bits of X.
    arc = d2con_cursor_arc_figure(centre, 50, -std::numbers::pi / 2, 1, false);
    EXPECT_EQ(arc.arc.angle1, 5760);

    const double r = 1200;
    const d2con_cursor_circle_shape polygon = d2con_cursor_arc_figure(centre, r, 0, std::numbers::pi / 2, true);
    ASSERT_FALSE(polygon.is_arc);
    const int segments = static_cast<int>(std::trunc((std::numbers::pi / 2) / std::acos((r - 1) / r)));
    ASSERT_EQ(static_cast<int>(polygon.points.size()), segments + 1);
    EXPECT_EQ(polygon.points.front().x, 1300);
    EXPECT_EQ(polygon.points.front().y, 100);
    EXPECT_EQ(polygon.points.back().x, 100);
    EXPECT_EQ(polygon.points.back().y, 1300);
    // A tiny sweep still has one segment.
    EXPECT_EQ(d2con_cursor_arc_figure(centre, r, 0, 1e-9, true).points.size(), 2u);
}

TEST(CursorFigures, ArcThroughThreePointsPassesTheMiddleOne)
{
    const double pi = std::numbers::pi;
    const zor_window_coord centre{0, 0};
    struct Case {
        zor_window_coord a, b, c;
        double start, sweep;
    };
    const Case cases[] = {
        {{10, 0}, {0, 10}, {-10, 0}, 0, pi},            // through the bottom (y down)
        {{10, 0}, {0, -10}, {-10, 0}, 0, -pi},          // through the top
        {{-10, 0}, {0, -10}, {0, 10}, pi, 1.5 * pi},    // three quarters
        {{0, 10}, {10, 0}, {0, -10}, pi / 2, -pi},
        {{0, -10}, {10, 0}, {0, 10}, 1.5 * pi, pi},     // start above: within one turn
    };
    for (const Case& c : cases) {
        double start = 0, sweep = 0;
        d2con_cursor_arc_through(c.a, c.b, c.c, centre, start, sweep);
        EXPECT_NEAR(start, c.start, 1e-12);
        EXPECT_NEAR(sweep, c.sweep, 1e-12);
    }
}

TEST(CursorFigures, BandsOfArcsOnePixelApart)
{
    EXPECT_EQ(d2con_cursor_band_radii(-20, 1), (std::vector<double>{20}));
    EXPECT_EQ(d2con_cursor_band_radii(20, 2), (std::vector<double>{20, 21}));
    EXPECT_EQ(d2con_cursor_band_radii(20, 3), (std::vector<double>{19, 20, 21}));
}

TEST(CursorFigures, MarkerCircleIsExactlySymmetric)
{
    const zor_window_coord c{50, 60};
    const std::vector<XPoint> p = d2con_cursor_marker_circle(c, 7);
    ASSERT_EQ(p.size(), 49u);
    EXPECT_EQ(p[0].x, 57);
    EXPECT_EQ(p[0].y, 60);
    EXPECT_EQ(p[48].x, p[0].x);
    EXPECT_EQ(p[48].y, p[0].y);
    EXPECT_EQ(p[12].y, 67);
    EXPECT_EQ(p[36].y, 53);
    for (int i = 0; i <= 48; ++i) {
        // Mirrored across the horizontal and vertical lines through the centre.
        EXPECT_EQ(p[i].y - 60, -(p[(48 - i) % 48].y - 60)) << i;
        EXPECT_EQ(p[i].x - 50, -(p[(24 - i + 48) % 48].x - 50)) << i;
        EXPECT_NEAR(std::hypot(p[i].x - 50, p[i].y - 60), 7, 0.75) << i;
    }
}

TEST(CursorFigures, AnglesCountCounterClockwiseFromTheReference)
{
    const double pi = std::numbers::pi;
    cursor_clientdata data;
    data.first_point = {100, 100};
    struct Case {
        double ref;
        zor_window_coord p;
        double shown;
    };
    const Case cases[] = {
        {0, {150, 100}, 0},               // on the reference ray
        {0, {100, 50}, pi / 2},           // up is counter-clockwise
        {0, {50, 100}, pi},
        {pi / 2, {100, 40}, 0},
        {pi / 2, {160, 100}, 3 * pi / 2},  // right of an upward reference
    };
    for (const Case& c : cases) {
        data.ref_angle = c.ref;
        EXPECT_NEAR(d2con_cursor_shown_angle(c.p, data), c.shown, 1e-12) << c.p.x << "," << c.p.y;
    }
    data.ref_angle = 0;
    EXPECT_GT(d2con_cursor_shown_angle({150, 100.001}, data), 2 * pi - 1e-4);  // just clockwise

    // The swept angle of the angle arc: never before the reference.
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(10, 0, 0), 0);
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(0, -10, 0), pi / 2);
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(-10, 0, 0), pi);
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(0, 10, 0), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(10, -10, 0), pi / 4);
    EXPECT_DOUBLE_EQ(d2con_cursor_sweep_angle(10, 0, pi / 2), 2 * pi);
    EXPECT_NEAR(d2con_cursor_sweep_angle(-10, -20, 0), pi - std::atan(2.0), 1e-12);
}

TEST(CursorFigures, OffsetToTheReferenceLine)
{
    cursor_clientdata data;
    data.line_start = GDGVector(0, 0, 0);
    data.line_end = GDGVector(10, 10, 0);
    const GDGVector o = d2con_cursor_offset_to_line({0, 10}, data);
    EXPECT_DOUBLE_EQ(o.x, 5);
    EXPECT_DOUBLE_EQ(o.y, -5);
    // Beyond the end the unbounded line still counts.
    const GDGVector beyond = d2con_cursor_offset_to_line({20, 40}, data);
    EXPECT_DOUBLE_EQ(beyond.x, 10);
    EXPECT_DOUBLE_EQ(beyond.y, -10);
}

// Keeps what the routines write to the status line.
class Status_capture : public D23bs_settings_interface {
public:
    Status_capture() : previous_(d23bs_install_settings(this, "test")) {}
    ~Status_capture() override { d23bs_install_settings(previous_, "test"); }
    void show_status(const char* text, bool replace) override
    {
        texts.push_back(text);
        replaced = replace;
    }
    std::vector<std::string> texts;
    bool replaced = false;

private:
    D23bs_settings_interface* previous_;
};

TEST(CursorTexts, ValuesWithTheirLabels)
{
    Status_capture status;
    status.digits = 2;
    status.unit_factor = 1.0;
    cursor_clientdata data;
    data.first_point = {0, 0};
    data.label_1 = "l = ";
    data.label_2 = "a = ";
    data.scale_1 = 0.5;
    data.scale_2 = 2;
    d2con_cursor_show_length(3, &data);
    d2con_cursor_show_offset_length(GDGVector(3, 4, 0), &data);
    d2con_cursor_show_two_lengths(1, 1, &data);
    data.label_1 = "w = ";
    data.label_2 = "l = ";
    d2con_cursor_show_angle({0, -10}, true, &data);
    EXPECT_EQ(status.texts, (std::vector<std::string>{"l = 1.5", "l = 2.5", "l = 0.5 ; a = 2", "w = 90 ; l = 5"}));
    EXPECT_TRUE(status.replaced);

    // Nothing without client data, and nothing with the digits that mean
    // "no number".
    status.texts.clear();
    d2con_cursor_show_length(3, nullptr);
    status.digits = 127;
    d2con_cursor_show_length(3, &data);
    d2con_cursor_show_two_lengths(1, 1, &data);
    d2con_cursor_show_angle({0, -10}, true, &data);
    EXPECT_TRUE(status.texts.empty());
}

}  // namespace
