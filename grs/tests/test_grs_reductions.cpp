/*
 * Checks how the base driver breaks composite figures down into a few primitive calls. A
 * logging_driver stands in for a real device and records the primitives with their points in
 * calls, which the tests clear between figures and read back by index or, through ops(), as a
 * string of names. The free functions for segment counts and angles are checked first, as the
 * point counts expected later follow from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "grs/grs.h"
#include "grs_test_support.h"

namespace {

// The count is the sweep divided by acos(1 - 1/r), cut to an integer: for r = 1000 a quarter turn
// gives 1.5708 / 0.04473 = 35.1, so 35. Ellipses use the larger half axis, and from 0.5 upwards
// their count is held between 80 and 255. A full turn at 1e6 would need about 4443 and gets 255.
// An empty sweep gives a circle 1 segment but an ellipse 80.
TEST(GrsReductions, SegmentCounts)
{
    struct circle_case {
        double r, sweep;
        int32_t n;
    };
    const circle_case circles[] = {
        {10, M_PI / 2, 3},   // 1.5708 / acos(0.9) = 3.48
        {1000, M_PI / 2, 35},
        {0.5, M_PI, 3},      // tiny radius: minimum count
        {0.0, 1.0, 3},
        {2, 0.0, 1},         // empty sweep: one segment, never zero
        {1e300, 1.0, 2147483647},  // step underflows to 0: saturates, never 0 or UB
    };
    for (const auto& c : circles) EXPECT_EQ(grs_arc_segments(c.r, c.sweep), c.n) << c.r;

    struct ellipse_case {
        double a, b, sweep;
        int32_t n;
    };
    const ellipse_case ellipses[] = {
        {100, 50, 2 * M_PI, 80},  // 44 raised to 80
        {0.4, 0.3, 2 * M_PI, 3},
        {1e6, 10, 2 * M_PI, 255},
        {1e6, 10, 0.0, 80},
        {0.5, 0.1, 2 * M_PI, 80},  // g = 0.5: acos(-1) = pi, 2 steps, raised
    };
    for (const auto& e : ellipses) EXPECT_EQ(grs_ellipse_segments(e.a, e.b, e.sweep), e.n) << e.a;
}

// Angles run from 0 up to 2 pi, unlike those of atan2: (0, -5) gives 3 pi / 2 and not -pi / 2. The
// origin, which has no direction, gives 0.
TEST(GrsReductions, AngleOfFollowsQuadrants)
{
    EXPECT_DOUBLE_EQ(grs_angle_of(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(grs_angle_of(0, 5), M_PI / 2);
    EXPECT_DOUBLE_EQ(grs_angle_of(0, -5), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(grs_angle_of(-1, 0), M_PI);
    EXPECT_NEAR(grs_angle_of(1, -1), 7 * M_PI / 4, 1e-12);
    EXPECT_NEAR(grs_angle_of(-1, 2), M_PI - std::atan(2.0), 1e-12);
}

TEST(GrsReductions, EllipsesAreClosedPolylines)
{
    logging_driver d;
    const Point c{10, 20};
    d.ellips(&c, 100, 50, 0);
    ASSERT_EQ(d.calls.size(), 1u);
    // 80 segments need 81 points, since the last one repeats the first to close the line. Point 20
    // is a quarter of the way round, at the end of the half axis of 50.
    ASSERT_EQ(d.calls[0].pts.size(), 81u);
    EXPECT_DOUBLE_EQ(d.calls[0].pts.front().x, d.calls[0].pts.back().x);
    EXPECT_DOUBLE_EQ(d.calls[0].pts[0].x, 110.0);
    // direction() negates the sine and offset_point() the y offset again.
    EXPECT_NEAR(d.calls[0].pts[20].y, 20 + 50, 1e-9);

    d.calls.clear();
    d.ellips(&c, 0.3, 0.2, 1.0);
    ASSERT_EQ(d.calls.size(), 1u);
    // Below a half axis of 0.5 the count drops to 3 segments, so 4 points with the closing one.
    EXPECT_EQ(d.calls[0].pts.size(), 4u);
}

TEST(GrsReductions, ElllipticArcRunsFromStartToEnd)
{
    logging_driver d;
    const Point c{0, 0}, s{10, 0}, e{0, -5};
    // The last argument picks the direction: 255 runs from s to e, 0 from e to s. Even this
    // quarter turn is cut into 80 segments, because the minimum does not depend on the sweep.
    d.arc_ellips(&s, &e, &c, 10, 5, 0, 255);
    ASSERT_EQ(d.calls.size(), 1u);
    const auto& pts = d.calls[0].pts;
    ASSERT_EQ(pts.size(), 81u);
    EXPECT_NEAR(pts.front().x, 10, 1e-9);
    EXPECT_NEAR(pts.back().y, -5, 1e-9);

    d.calls.clear();
    d.arc_ellips(&s, &e, &c, 10, 5, 0, 0);  // backwards: from e round to s
    EXPECT_NEAR(d.calls[0].pts.front().y, -5, 1e-9);
    EXPECT_NEAR(d.calls[0].pts.back().x, 10, 1e-9);
}

TEST(GrsReductions, ArcsByAnglesAndSweepEndInArc3p)
{
    logging_driver d;
    const Point c{1, 1};
    // The recorded arc holds centre, start and end in that order. Angles turn towards negative y,
    // so a quarter turn from (3, 1) round (1, 1) with radius 2 ends at (1, -1). arc_sweep takes
    // the start point in place of radius and angle and must reach the same end.
    d.arc_angles(&c, 2, 0, M_PI / 2);
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_NEAR(d.calls[0].pts[1].x, 3, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[2].x, 1, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[2].y, -1, 1e-12);

    d.calls.clear();
    const Point s{3, 1};
    d.arc_sweep(&c, &s, M_PI / 2);
    EXPECT_NEAR(d.calls[0].pts[2].x, 1, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[2].y, -1, 1e-12);
}

TEST(GrsReductions, RectanglesTrianglesAndMultilines)
{
    logging_driver d;
    const Point corner{2, 3};
    d.fill_rectangle(&corner, 10, 5, 0);
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].op, "polyline");
    // The rectangle grows to the right and towards smaller y from its corner: 3 - 5 = -2. Without
    // filling it becomes a closed polyline of five points.
    const Point expected[5] = {{2, 3}, {12, 3}, {12, -2}, {2, -2}, {2, 3}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(d.calls[0].pts[static_cast<std::size_t>(i)].x, expected[i].x);
        EXPECT_DOUBLE_EQ(d.calls[0].pts[static_cast<std::size_t>(i)].y, expected[i].y);
    }
    d.calls.clear();
    d.fill_rectangle(&corner, 10, 5, 255);
    d.triangle(&expected[0], &expected[1], &expected[2], 255);
    d.triangle(&expected[0], &expected[1], &expected[2], 0);
    EXPECT_EQ(d.ops(), "fill_polygon fill_polygon polyline ");
    EXPECT_EQ(d.calls[1].pts.size(), 4u);

    d.calls.clear();
    // The qualified call runs the base version even if the logging driver overrides it. Five
    // points make two lines, as the fifth has no partner.
    d.grs_rec::fill_multiline(expected, 5);
    EXPECT_EQ(d.ops(), "line line ");
}

TEST(GrsReductions, ZigzagLineShapes)
{
    logging_driver d;
    d.set_line_style(6);
    // Setting the style is itself recorded, so the list is emptied before the calls are counted.
    d.calls.clear();
    // L = 20, h = 1.4: one zigzag, 6 points from the end with the larger x.
    d.zigzag_line(Point{0, 0}, Point{20, 0});
    ASSERT_EQ(d.calls.size(), 1u);
    const auto& p = d.calls[0].pts;
    ASSERT_EQ(p.size(), 6u);
    // One zigzag takes 12h = 16.8 of the line: a straight run of 8h, then two tips 2h off the line
    // at 9h and 11h, and back onto it at 12h. A length of 20 has room for one; the remaining 3.2
    // is drawn straight.
    const double h = 1.4;
    EXPECT_DOUBLE_EQ(p[0].x, 20);
    EXPECT_NEAR(p[1].x, 20 - 8 * h, 1e-12);
    EXPECT_NEAR(p[2].x, 20 - 9 * h, 1e-12);
    EXPECT_NEAR(p[3].x, 20 - 11 * h, 1e-12);
    EXPECT_NEAR(p[4].x, 20 - 12 * h, 1e-12);
    EXPECT_NEAR(std::fabs(p[2].y), 2 * h, 1e-12);
    EXPECT_DOUBLE_EQ(p[5].x, 0);
    EXPECT_TRUE(d.get_zigzag());

    d.calls.clear();
    d.zigzag_line(Point{0, 0}, Point{0, 5});  // shorter than 4h
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].pts.size(), 2u);

    d.calls.clear();
    d.zigzag_line(Point{0, 0}, Point{0, 0});  // no length: a plain line, no NaN
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].op, "line");

    d.calls.clear();
    // 2000 / 16.8 = 119.05 gives 119 zigzags, and m of them need 4m + 2 points: 478 here and 6 for
    // the single one above.
    d.zigzag_line(Point{0, 0}, Point{2000, 0});  // m = 119: 478 points, beyond the buffer
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].pts.size(), 478u);
}

TEST(GrsReductions, ContourWithHoleIsOnePolygon)
{
    logging_driver d;
    auto line_seg = [](grs_segment* next, Point a, Point b) {
        grs_segment s;
        s.next = next;
        s.start = a;
        s.end = b;
        return s;
    };
    // The segments are built from last to first because each stores the address of its successor.
    // They are locals, so they must outlive the fill_contour call.
    grs_segment s3 = line_seg(nullptr, {10, 10}, {0, 0});
    grs_segment s2 = line_seg(&s3, {10, 0}, {10, 10});
    grs_segment s1 = line_seg(&s2, {0, 0}, {10, 0});
    grs_segment circle;
    circle.kind = 1;
    circle.start = {6, 5};
    circle.centre = {5, 5};
    grs_contour_hole hole{nullptr, 0, &circle};
    d.fill_contour(&s1, &hole);
    ASSERT_EQ(d.calls.size(), 1u);
    // 4 outer points, then the circle's start and its 4 points (r = 1: quarter steps).
    ASSERT_EQ(d.calls[0].pts.size(), 9u);
    EXPECT_NEAR(d.calls[0].pts[5].x, 5, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[5].y, 4, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[8].x, 6, 1e-12);
    EXPECT_NEAR(d.calls[0].pts[8].y, 5, 1e-12);
    EXPECT_EQ(d.count_segment_points(&circle), 4);
}

// A driver that paints text backgrounds: the calls of the boxed text, in
// order, with the end point and margins each was given.
class boxed_text_driver : public logging_driver {
public:
    void allow_backgrounds(bool on) { text_background_on = on ? 255 : 0; }
    void text_background(const char* font_name, const char* text, const Point* pos, double angle, double h,
                         double width_factor, double slant, int32_t mirror, Point* end, double margin,
                         double margin2) override
    {
        log.push_back({"background", end, margin, margin2});
        // Passing on to the base keeps the normal drawing, so log holds the order of the two text
        // calls while calls still collects their primitives.
        grs_rec::text_background(font_name, text, pos, angle, h, width_factor, slant, mirror, end, margin, margin2);
    }
    void font(const char* font_name, const char* text, const Point* pos, double angle, double h,
              double width_factor, double slant, int32_t mirror, Point* end) override
    {
        log.push_back({"font", end, 0, 0});
        grs_rec::font(font_name, text, pos, angle, h, width_factor, slant, mirror, end);
    }
    struct entry {
        std::string op;
        // Kept as an address only, to tell whether the caller's own end point or none was passed.
        const Point* end;
        double margin, margin2;
    };
    std::vector<entry> log;
};

// The background goes first, with the margins and without an end point,
// while backgrounds are allowed and the pen does not suppress them; the
// text always follows and gets the end point.
TEST(GrsReductions, BoxedTextPaintsItsBackgroundFirstUnlessSuppressed)
{
    const struct {
        const char* why;
        bool allowed;
        uint8_t suppressed;
        bool background;
    } cases[] = {
        {"allowed", true, 0, true},
        {"suppressed by the pen", true, 1, false},
        {"not allowed", false, 0, false},
        {"neither", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        boxed_text_driver d;
        d.allow_backgrounds(c.allowed);
        // The last argument suppresses text backgrounds, and 1 counts as set just as 255 does.
        // Setting the pen records calls of its own, hence the clearing below.
        d.set_pen(1, 0.35, 0, 0, c.suppressed);
        d.log.clear();
        d.calls.clear();
        const Point at{10, 20};
        // The start value lies left of the text, so an end point left unset would fail the check
        // at the bottom.
        Point end{-1, -1};
        d.text_boxed("Helvetica", "Ab", &at, 0.0, 5.0, 1.0, 0.0, 0, &end, 0.0, 0.15);
        ASSERT_EQ(d.log.size(), c.background ? 2u : 1u);
        if (c.background) {
            EXPECT_EQ(d.log[0].op, "background");
            EXPECT_EQ(d.log[0].end, nullptr);
            EXPECT_DOUBLE_EQ(d.log[0].margin, 0.0);
            EXPECT_DOUBLE_EQ(d.log[0].margin2, 0.15);
        }
        EXPECT_EQ(d.log.back().op, "font");
        EXPECT_EQ(d.log.back().end, &end);
        // The text is stroked, and its end lies to the right on its base line.
        EXPECT_FALSE(d.calls.empty());
        EXPECT_GT(end.x, at.x);
        EXPECT_NEAR(end.y, at.y, 1e-9);
    }
}

}  // namespace
