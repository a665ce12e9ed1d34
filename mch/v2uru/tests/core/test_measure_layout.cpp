// The layout of a dimension's text and terminators on built measures:
// the text cases by the dimension line's paper length, the upright text of
// a right-to-left dimension, radius texts inside and outside, the stacked
// tolerance offset, texts moved along and away from the line, angle texts
// on and off the arc, and the inverse placement back to the displacement.

#include "v2c_fixture.h"

#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_layout.h"

#include "d2con_values/s_world_2d_rec.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

world_2d_rec make_world(double angle, double scale)
{
    world_2d_rec w;
    w.set_origin_and_scale({}, scale);
    w.set_angle(angle);
    w.update();
    return w;
}

posmeas_rec at_distance(double d)
{
    posmeas_rec p;
    p.set_value(d);
    return p;
}

// A horizontal (or, with `a`, fixed) distance dimension of that length.
measure_rec distance_measure(double length, const world_2d_rec& w, char mode = 'p', double a = 0.0,
                             bool reversed = false)
{
    measure_rec m;
    m.kind = m.control.kind = measure_kind::plc1plc2;
    m.angle_mode = mode;
    m.a = a;
    const GDGVector p1(0, 0, 0), p2(length, 0, 0);
    v2uru_build_plc1plc2_measure(true, reversed ? p2 : p1, reversed ? p1 : p2, nullptr, nullptr, at_distance(-10), m,
                                 w);
    return m;
}

V2uru_text_metrics text(double height, double width)
{
    V2uru_text_metrics t;
    t.height = height;
    t.width = width;
    return t;
}

double along(const GDGVector& p, const GDGVector& o, double angle)
{
    return (p.x - o.x) * std::cos(angle) + (p.y - o.y) * std::sin(angle);
}

TEST(V2uru_measure_layout, TheTextCaseFollowsThePaperLengthOfTheDimensionLine)
{
    struct Case {
        double length, scale;
        bool displaced;
        int text_case;
        bool outside;
    } cases[] = {
        {5.0, 1, false, 3, true},      // five or less: both terminators out, the text beyond p5
        {2.5, 2, false, 3, true},      // five paper units at scale 2
        {20.0, 1, false, 2, false},    // longer than the box and 7.5
        {14.0, 1, false, 3, true},     // between box + 2.5 and box + 7.5 ...
        {14.0, 1, true, 2, false},     // ... only a displacement keeps the text inside
        {11.0, 1, true, 3, true},      // shorter than box + 2.5
    };
    for (const Case& c : cases) {
        const world_2d_rec w = make_world(0, c.scale);
        measure_rec m = distance_measure(c.length, w);
        if (c.displaced)
            m.trans = GDGVector(1, 0, 0);
        const V2uru_terminator_layout t = v2uru_measure_terminator_layout(m, w, text(3.5, 10));
        EXPECT_EQ(t.text_case, c.text_case) << c.length << " at " << c.scale;
        EXPECT_EQ(t.text_outside, c.outside) << c.length;
        if (c.length * c.scale <= 5) {
            EXPECT_EQ(t.first_place, 2u);
            EXPECT_EQ(t.second_place, 2u);
        }
    }
    // A displacement of exactly (0, 0) is none.
    const world_2d_rec w = make_world(0, 1);
    measure_rec m = distance_measure(14, w);
    m.trans = GDGVector(0, 0, 0);
    EXPECT_EQ(v2uru_measure_terminator_layout(m, w, text(3.5, 10)).text_case, 3);
}

TEST(V2uru_measure_layout, TheTextStandsInTheMiddleAndReadsFromLeftToRight)
{
    const world_2d_rec w = make_world(0, 1);
    for (bool reversed : {false, true}) {
        measure_rec m = distance_measure(40, w, 'p', 0, reversed);
        const double I = std::atan2(m.p5.y - m.p4.y, m.p5.x - m.p4.x);
        const double upright = reversed ? I - pi : I;
        const V2uru_measure_layout l = v2uru_measure_layout(m, w, text(3.5, 10), upright);
        EXPECT_EQ(l.terminators.text_case, 2);
        EXPECT_NEAR(l.anchor.x, 20, 1e-9);
        // The box starts half its width left of the middle whichever way
        // the dimension runs, one paper unit above the line.
        EXPECT_NEAR(l.text_point.x, 15, 1e-9) << reversed;
        EXPECT_NEAR(l.text_point.y, m.p4.y + 1, 1e-9) << reversed;
    }
    // Beyond p5 at 3.75 paper units, in a scaled world.
    const world_2d_rec w2 = make_world(0, 2);
    measure_rec s = distance_measure(2, w2);
    const V2uru_measure_layout l = v2uru_measure_layout(s, w2, text(3.5, 10), 0.0);
    EXPECT_NEAR(l.text_point.x, 2 + 3.75 / 2, 1e-9);
    EXPECT_FALSE(l.first_inside);
    EXPECT_FALSE(l.second_inside);
}

TEST(V2uru_measure_layout, RadiusTextsStandInsideOrOutsideTheCircle)
{
    const world_2d_rec w = make_world(0, 1);
    GDGArc circle;
    circle.set({0, 0, 0}, 30, 0, 0, 2 * pi);
    struct Case {
        double distance;
        bool first_inside;
    } cases[] = {{-10, false}, {10, true}};
    for (const Case& c : cases) {
        measure_rec m;
        m.kind = m.control.kind = measure_kind::radiusofsect;
        v2uru_build_radius_measure(true, circle, at_distance(c.distance), m, w, true);
        const V2uru_measure_layout l = v2uru_measure_layout(m, w, text(3.5, 10), m.a);
        EXPECT_EQ(l.first_inside, c.first_inside) << c.distance;
        EXPECT_EQ(l.second_inside, !c.first_inside);
        EXPECT_TRUE(l.text_at_first_end);
        const double r = std::hypot(l.text_point.x, l.text_point.y);
        if (c.first_inside) {
            EXPECT_GT(r, 30 + 3.7);  // beyond the circle
        } else {
            EXPECT_NEAR(along(l.text_point, {0, 0, 0}, m.a), (30 - 10) / 2.0, 1e-9);  // centred on the radius line
        }
    }
}

TEST(V2uru_measure_layout, AStackedToleranceMovesAnUnderTextByTheFrameFactor)
{
    const world_2d_rec w = make_world(0, 1);
    measure_rec m = distance_measure(40, w);
    m.control.mtpos = 1;  // text_under
    const V2uru_measure_layout plain = v2uru_measure_layout(m, w, text(4, 10), 0.0);
    struct Case {
        double factor, offset;
    } cases[] = {{1.0, 1.25 * 4}, {std::sqrt(2.0), (2 / std::sqrt(2.0) - 0.75) * 4}};
    for (const Case& c : cases) {
        V2uru_text_metrics t = text(4, 10);
        t.stacked_tolerance = true;
        t.frame_factor = c.factor;
        const V2uru_measure_layout l = v2uru_measure_layout(m, w, t, 0.0);
        EXPECT_NEAR(plain.text_point.y - l.text_point.y, c.offset, 1e-9) << c.factor;
    }
    EXPECT_NEAR(plain.text_point.y, m.p4.y - 5, 1e-9);  // box height and one unit below the line
}

TEST(V2uru_measure_layout, ADisplacedTextAndItsInversePlacement)
{
    // A vertical dimension: the inverse needs no division by cos I.
    for (double rotation : {0.0, pi / 6}) {
        const world_2d_rec w = make_world(rotation, 1);
        measure_rec m;
        m.kind = m.control.kind = measure_kind::plc1plc2;
        m.angle_mode = 'v';
        m.a = pi / 2;
        const double up = pi / 2 + rotation;
        v2uru_build_plc1plc2_measure(true, {0, 0, 0}, {40 * std::cos(up), 40 * std::sin(up), 0}, nullptr, nullptr,
                                     at_distance(-10), m, w);
        ASSERT_NEAR(m.norm, 40, 1e-9);
        for (GDGVector d : {GDGVector(6, 0, 0), GDGVector(-8, 0, 0), GDGVector(5, 12, 0)}) {
            m.trans = d;
            const V2uru_measure_layout l = v2uru_measure_layout(m, w, text(3.5, 10), m.a);
            ASSERT_TRUE(l.displaced);
            GDGVector back(99, 99, 0);
            ASSERT_TRUE(v2uru_measure_text_offset(m, w, text(3.5, 10), m.a, l.text_point, &back));
            EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
            EXPECT_NEAR(back.x, d.x, 1e-9) << rotation << ": " << d.x << "," << d.y;
            EXPECT_NEAR(back.y, d.y, 1e-9) << rotation << ": " << d.x << "," << d.y;
        }
        // Without a displacement the inverse gives nothing and keeps the output.
        m.trans = GDGVector();
        const V2uru_measure_layout l = v2uru_measure_layout(m, w, text(3.5, 10), m.a);
        GDGVector kept(7, 7, 0);
        EXPECT_FALSE(v2uru_measure_text_offset(m, w, text(3.5, 10), m.a, l.text_point, &kept));
        EXPECT_EQ(kept.x, 7);
    }
}

TEST(V2uru_measure_layout, AnAngleTextFollowsTheArcOnlyNearIt)
{
    const world_2d_rec w = make_world(0, 1);
    measure_rec m;
    m.kind = m.control.kind = measure_kind::angle3points;
    v2uru_build_angle3points_measure(true, {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, nullptr, nullptr, at_distance(50), m,
                                     w, true);
    struct Case {
        GDGVector trans;
        bool on_arc;
    } cases[] = {{{10, 1, 0}, true}, {{10, 20, 0}, false}};
    for (const Case& c : cases) {
        m.trans = c.trans;
        const V2uru_measure_layout l = v2uru_measure_layout(m, w, text(3.5, 10), m.a - pi / 2);
        EXPECT_EQ(l.text_on_arc, c.on_arc) << c.trans.y;
        if (!c.on_arc) {
            EXPECT_NEAR(l.text_angle, 0.0, 1e-12);  // horizontal
        } else {
            // Along the arc at the displaced place: upright tangent.
            const double at = std::atan2(l.arc_text_point.y, l.arc_text_point.x);
            EXPECT_NEAR(l.text_angle, at - pi / 2 + (at - pi / 2 > pi / 2 ? pi : 0), 1e-9);
        }
    }
}

}  // namespace
