// The dimension graphics through a recording output: a distance dimension
// draws its witness lines, dimension line, two arrowheads and its text; a
// plot of two chained dimensions draws their shared witness line once; an
// angle text far longer than its arc stays finite; the zero_none rule hides
// a value by what its text shows.

#include "v2c_fixture.h"

#include "v2uru_core/s_avoid_mult_plotting.h"
#include "v2uru_core/s_draw_measure.h"
#include "v2uru_core/s_measure_display.h"
#include "v2uru_core/s_measure_geometry.h"

#include "v2uru_values/v_measure_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "v2uru_core/v2uru_classes_vis.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A recorded stroke in window coordinates. Triangles and arcs are kept in the same form, so for
// them it holds two of their three points.
struct Stroke {
    double x1, y1, x2, y2;
};

// Keeps the drawing calls in vectors, in call order. The deferred calls forward to the direct
// ones, so a stroke counts the same whichever way it was sent.
class Recorder : public grs_rec {
public:
    explicit Recorder(const char* name) : grs_rec(name, name, 1) {}
    void line(const Point* a, const Point* b) override { lines.push_back({a->x, a->y, b->x, b->y}); }
    void line_deferred(const Point* a, const Point* b) override { line(a, b); }
    void triangle(const Point* a, const Point* b, const Point* c, uint8_t) override
    {
        // The third corner is dropped: the tests count arrowheads and look at the first two
        // corners for finite values.
        triangles.push_back({a->x, a->y, b->x, b->y});
        (void)c;
    }
    void triangle_deferred(const Point* a, const Point* b, const Point* c, uint8_t f) override { triangle(a, b, c, f); }
    // Keeps the start and end and drops the centre, so all_finite() says nothing about the centre.
    void arc_3p(const Point* c, const Point* s, const Point* e) override { arcs.push_back({s->x, s->y, e->x, e->y}); (void)c; }
    void arc_3p_deferred(const Point* c, const Point* s, const Point* e) override { arc_3p(c, s, e); }
    void font(const char*, const char* text, const Point* pos, double, double, double, double, int32_t,
              Point* end) override
    {
        texts.emplace_back(text);
        text_places.push_back(*pos);
        // The end is reported at the start, as for a text without width.
        if (end != nullptr)
            *end = *pos;
    }
    // Returns false at the first NaN or infinite coordinate. An empty recording gives true, so a
    // test has to make sure separately that something was drawn.
    bool all_finite() const
    {
        for (const auto* v : {&lines, &triangles, &arcs})
            for (const Stroke& s : *v)
                if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) || !std::isfinite(s.y2))
                    return false;
        for (const Point& p : text_places)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
        return true;
    }
    std::vector<Stroke> lines, triangles, arcs;
    std::vector<std::string> texts;
    std::vector<Point> text_places;
};

// Window = model times 10, y down.
class Output : public V2uru_output {
public:
    // Ignores the world. A dimension line at y = 10 lands at -100, which is why the expected
    // window heights are negative.
    Point to_window(const world_2d_rec&, const GDGVector& p) const override { return {p.x * 10, -p.y * 10}; }
    // Has to keep the factor of to_window, or the expected overshoot of the witness lines no
    // longer fits their points.
    double view_length(double l) const override { return l * 10; }
};

posmeas_rec at_distance(double d)
{
    posmeas_rec p;
    p.set_value(d);
    return p;
}

// The strokes already plotted are remembered behind avoidMultPlotting(), outside the fixture. They
// are reset before and after each test, since a stroke left over from one could suppress the same
// stroke in another.
class V2uru_measure_drawing_tests : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        avoidMultPlotting().reset();
        out.driver = &recorder;
    }
    void TearDown() override { avoidMultPlotting().reset(); }
    // Builds an aligned distance between two points on the x axis. A negative `at` puts the
    // dimension line above them: -10 gives y = 10.
    void distance(V2uru_measure_rec& m, double x1, double x2, double at)
    {
        m.kind = m.control.kind = measure_kind::plc1plc2;
        m.angle_mode = 'p';
        m.h = length(3.5);
        v2uru_build_plc1plc2_measure(true, {x1, 0, 0}, {x2, 0, 0}, nullptr, nullptr, at_distance(at), m, world);
    }
    // Counts strokes with these ends in either direction, to 1e-6. A line drawn in two pieces does
    // not count.
    static std::size_t count_of(const std::vector<Stroke>& lines, const Stroke& s)
    {
        std::size_t n = 0;
        for (const Stroke& l : lines)
            if ((std::fabs(l.x1 - s.x1) < 1e-6 && std::fabs(l.y1 - s.y1) < 1e-6 && std::fabs(l.x2 - s.x2) < 1e-6 &&
                 std::fabs(l.y2 - s.y2) < 1e-6) ||
                (std::fabs(l.x1 - s.x2) < 1e-6 && std::fabs(l.y1 - s.y2) < 1e-6 && std::fabs(l.x2 - s.x1) < 1e-6 &&
                 std::fabs(l.y2 - s.y1) < 1e-6))
                ++n;
        return n;
    }
    world_2d_rec world;
    Recorder recorder{"hpgl"};
    Output out;
};

TEST_F(V2uru_measure_drawing_tests, ADistanceDimensionDrawsItsWitnessLinesLineArrowsAndValue)
{
    V2uru_measure_rec m;
    distance(m, 0, 40, -10);
    ASSERT_TRUE(v2uru_draw_measure(nullptr, m, out));
    // Witness lines from the points to one view unit beyond the line.
    EXPECT_EQ(count_of(recorder.lines, {0, 0, 0, -110}), 1u);
    // The dimension line at y = 10 is -100 in the window; one view unit more adds 10, hence -110.
    EXPECT_EQ(count_of(recorder.lines, {400, 0, 400, -110}), 1u);
    EXPECT_EQ(count_of(recorder.lines, {0, -100, 400, -100}), 1u);
    EXPECT_EQ(recorder.triangles.size(), 2u);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0], "40");
}

TEST_F(V2uru_measure_drawing_tests, APlotOfAChainDrawsTheSharedWitnessLineOnce)
{
    V2uru_measure_rec a, b;
    distance(a, 0, 40, -10);
    distance(b, 40, 70, -10);
    for (uint32_t flags : {0u, v2uru_plot_flag}) {
        // Each pass starts from an empty recording and an empty memory of plotted strokes;
        // otherwise the lines of the first pass would be counted in the second.
        recorder.lines.clear();
        avoidMultPlotting().reset();
        out.flags = flags;
        v2uru_draw_measure(nullptr, a, out);
        v2uru_draw_measure(nullptr, b, out);
        // Both dimensions end at x = 40 and have the same line height, so their witness lines
        // there coincide: two strokes without the plot flag, one with it.
        EXPECT_EQ(count_of(recorder.lines, {400, 0, 400, -110}), flags == 0 ? 2u : 1u) << flags;
    }
}

TEST_F(V2uru_measure_drawing_tests, AnAngleTextLongerThanItsArcStaysFinite)
{
    V2uru_measure_rec m;
    m.kind = m.control.kind = measure_kind::angle3points;
    m.h = length(3.5);
    m.control.meassymbol = 4;
    m.control.repeat = 1000000;  // a long repeat text
    // Radius 0.5 over 90 degrees gives an arc of about 0.79, shorter than the text is high (3.5).
    v2uru_build_angle3points_measure(true, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, nullptr, nullptr, at_distance(0.5), m,
                                     world, true);
    m.trans = GDGVector(1.0, 0, 0);  // displaced beyond the angle, near the dimension circle
    ASSERT_TRUE(v2uru_draw_measure(nullptr, m, out));
    EXPECT_TRUE(recorder.all_finite());
}

TEST(V2uru_measure_zero_none, AValueIsHiddenOnlyWhenItsTextShowsZero)
{
    struct Case {
        // The rounded text decides, not the raw value: 0.004 with 2 digits reads 0.00 and is
        // hidden, 0.009 reads 0.01 and shows. With 0 digits 0.4 is hidden and 0.9 shows. The sign
        // does not matter, as -0.02 shows.
        double value;
        int16_t digits;
        bool shows;
    } cases[] = {{0.004, 2, false}, {0.009, 2, true}, {0.012, 2, true}, {-0.02, 2, true},
                 {0.9, 0, true},    {0.4, 0, false},  {1.5, 0, true},   {0.0, 3, false}};
    for (const Case& c : cases) {
        V2uru_measure_rec m;
        m.norm = c.value;
        m.control.digits = c.digits;
        EXPECT_EQ(v2uru_measure_value_shows(m), c.shows) << c.value << " with " << c.digits;
    }
}

}  // namespace
