// The overlap-free plotter with a recording driver: screen and PostScript
// output draw everything; a plot draws a repeated line once, of a
// continuing line the new piece only, of a line around a stored one the
// two pieces beside it; circles and arrowheads equal within 0.00001 are
// not drawn again; a new plot draws everything again. The index answers
// as a scan of every stored line does, also on slanted and far lines.

#include "v2uru_core/s_avoid_mult_plotting.h"

#include "d2con_values/s_world_2d_rec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Feeds lines, circles and arrowheads to the plotter that avoidMultPlotting() returns and compares
// the strokes reaching a recording driver with the expected ones. The plotter keeps its stored
// lines between calls, so the fixture resets it around each test, and tests reset it again where a
// new plot begins. Window_output passes coordinates through unchanged, so recorded numbers can be
// compared directly with those drawn. One test bypasses drawing and holds findNotCovered against a
// plain scan over a list filled in step with the plotter.
struct Stroke {
    double x1, y1, x2, y2;
};

// The deferred calls are recorded like the immediate ones, so a test counts a stroke whichever
// form the plotter chooses. A triangle leaves its first corner behind, which is enough for
// counting.
class Recording_driver : public grs_rec {
public:
    // The name alone tells the two drivers of these tests apart: with the full plot flag, repeats
    // are dropped for "hpgl" and drawn for "postscript_black_white".
    explicit Recording_driver(const char* name) : grs_rec(name, name, 1) {}
    void line(const Point* a, const Point* b) override { lines.push_back({a->x, a->y, b->x, b->y}); }
    void line_deferred(const Point* a, const Point* b) override { line(a, b); }
    void fill_arc_deferred(const Point* c, double r, uint8_t) override { circles.push_back({c->x, c->y, r, 0}); }
    void triangle(const Point* a, const Point*, const Point*, uint8_t) override { triangles.push_back(*a); }
    void triangle_deferred(const Point* a, const Point* b, const Point* c, uint8_t f) override { triangle(a, b, c, f); }
    std::vector<Stroke> lines, circles;
    std::vector<Point> triangles;
};

class Window_output : public V2uru_output {
public:
    Point to_window(const world_2d_rec&, const GDGVector& p) const override { return {p.x, p.y}; }
    double view_length(double l) const override { return l; }
};

class V2uru_overlap_free_plot : public ::testing::Test {
protected:
    void SetUp() override
    {
        avoidMultPlotting().reset();
        out.driver = &driver;
        out.flags = v2uru_plot_flag;
    }
    void TearDown() override { avoidMultPlotting().reset(); }
    void line(double x1, double y1, double x2, double y2)
    {
        avoidMultPlotting().drawLine(out, {x1, y1}, {x2, y2}, true);
    }
    Recording_driver driver{"hpgl"};
    Window_output out;
};

double drawn_length(const std::vector<Stroke>& s)
{
    double l = 0;
    for (const Stroke& k : s)
        l += std::hypot(k.x2 - k.x1, k.y2 - k.y1);
    return l;
}

TEST_F(V2uru_overlap_free_plot, ScreenAndPostScriptOutputDrawEverythingAndStoreNothing)
{
    Recording_driver ps("postscript_black_white");
    // Each pass lacks one condition for filtering: the first has the plotting driver without the
    // flag, the second the flag with a PostScript driver.
    for (auto [driver_, flags] : {std::pair<grs_rec*, uint32_t>{&driver, 0u}, {&ps, v2uru_plot_flag}}) {
        out.driver = driver_;
        out.flags = flags;
        for (int i = 0; i < 2; ++i) {
            line(0, 0, 10, 0);
            avoidMultPlotting().drawCircle(out, {5, 5}, 2);
            avoidMultPlotting().drawArrowhead(out, {0, 0}, {10, 0}, true, 2, true, true);
        }
        auto& d = static_cast<Recording_driver&>(*driver_);
        EXPECT_EQ(d.lines.size(), 2u) << driver_->get_name();
        EXPECT_EQ(d.circles.size(), 2u);
        EXPECT_EQ(d.triangles.size(), 2u);
        EXPECT_EQ(avoidMultPlotting().line_count(), 0u);
    }
    // Only all bits of the plot flag make a plot.
    out.driver = &driver;
    out.flags = v2uru_plot_flag & ~0x200u;
    EXPECT_FALSE(AvoidMultPlotting::isActive(out));
}

TEST_F(V2uru_overlap_free_plot, APlotDrawsOfEachLineOnlyWhatIsNotDrawnYet)
{
    struct Case {
        const char* name;
        std::vector<Stroke> first;
        Stroke next;
        std::vector<Stroke> drawn;  // what the next line draws
    } cases[] = {
        {"the same line", {{0, 0, 10, 0}}, {0, 0, 10, 0}, {}},
        {"the same line reversed", {{0, 0, 10, 0}}, {10, 0, 0, 0}, {}},
        {"continuing", {{0, 0, 10, 0}}, {0, 0, 15, 0}, {{10, 0, 15, 0}}},
        {"around a stored one", {{4, 0, 6, 0}}, {0, 0, 10, 0}, {{0, 0, 4, 0}, {6, 0, 10, 0}}},
        {"touching at the end", {{10, 0, 20, 0}}, {0, 0, 10, 0}, {{0, 0, 10, 0}}},
        {"parallel beside", {{0, 0, 10, 0}}, {0, 0.01, 10, 0.01}, {{0, 0.01, 10, 0.01}}},
        {"over two stored ones", {{0, 0, 3, 0}, {5, 0, 7, 0}}, {0, 0, 10, 0}, {{3, 0, 5, 0}, {7, 0, 10, 0}}},
        {"slanted, covered", {{1, 1, 9, 5}}, {3, 2, 5, 3}, {}},
        {"vertical, continuing", {{2, 0, 2, 5}}, {2, 8, 2, 0}, {{2, 8, 2, 5}}},
    };
    for (const Case& c : cases) {
        avoidMultPlotting().reset();
        for (const Stroke& s : c.first)
            line(s.x1, s.y1, s.x2, s.y2);
        driver.lines.clear();
        // In "over two stored ones" the stored piece 0 to 3 leaves 3 to 10, and 5 to 7 splits that
        // into 3 to 5 and 7 to 10, so what remains must also be checked against the other stored
        // lines. The vertical line runs from y 8 down to 0, and its piece 8 to 5 keeps that
        // direction.
        line(c.next.x1, c.next.y1, c.next.x2, c.next.y2);
        ASSERT_EQ(driver.lines.size(), c.drawn.size()) << c.name;
        for (std::size_t i = 0; i < c.drawn.size(); ++i) {
            EXPECT_NEAR(driver.lines[i].x1, c.drawn[i].x1, 1e-9) << c.name;
            EXPECT_NEAR(driver.lines[i].y1, c.drawn[i].y1, 1e-9) << c.name;
            EXPECT_NEAR(driver.lines[i].x2, c.drawn[i].x2, 1e-9) << c.name;
            EXPECT_NEAR(driver.lines[i].y2, c.drawn[i].y2, 1e-9) << c.name;
        }
    }
    // A point line is drawn every time and never counts as covered.
    avoidMultPlotting().reset();
    driver.lines.clear();
    line(3, 3, 3, 3);
    line(3, 3, 3, 3);
    EXPECT_EQ(driver.lines.size(), 2u);
    // The next plot draws everything again.
    avoidMultPlotting().reset();
    driver.lines.clear();
    line(0, 0, 10, 0);
    line(0, 0, 10, 0);
    avoidMultPlotting().reset();
    line(0, 0, 10, 0);
    EXPECT_EQ(driver.lines.size(), 2u);
}

TEST_F(V2uru_overlap_free_plot, CirclesAndArrowheadsEqualWithinATolerancePlotOnce)
{
    avoidMultPlotting().drawCircle(out, {5, 5}, 2);
    // The centre differs by 0.000004 in each coordinate and the radius by 0.000009, all under
    // 0.00001, so this circle is dropped; the next radius differs by 0.00002 and is drawn.
    avoidMultPlotting().drawCircle(out, {5.000004, 4.999996}, 2.000009);
    avoidMultPlotting().drawCircle(out, {5, 5}, 2.00002);
    EXPECT_EQ(driver.circles.size(), 2u);
    avoidMultPlotting().drawArrowhead(out, {0, 0}, {10, 0}, true, 2, true, true);
    avoidMultPlotting().drawArrowhead(out, {0, 0}, {10, 0}, true, 2, false, false);  // another fill: the same
    avoidMultPlotting().drawArrowhead(out, {0, 0}, {10, 0}, false, 2, true, true);   // the other way: new
    EXPECT_EQ(driver.triangles.size(), 2u);
}

// The answer of a scan of every stored line, in storage order.
int scan_not_covered(const std::vector<GDGLine>& stored, const GDGLine& L, GDGLine* parts)
{
    // Serves twice: as the smallest vector component to divide by, and as the margin for positions
    // along L, which are fractions of its length and not lengths.
    const double eps = 0.00001;
    int c = std::fabs(L.s_vec.x) >= eps ? 0 : std::fabs(L.s_vec.y) >= eps ? 1 : -1;
    // A point line is reported as not covered, and leaving here keeps the divisions by its length
    // and component away from zero.
    if (c < 0)
        return 0;
    // The cross product with the direction, divided by the length, is the distance of p from the
    // endless line through L.
    auto on = [&](const GDGVector& p) {
        return std::fabs((p.x - L.start.x) * L.s_vec.y - (p.y - L.start.y) * L.s_vec.x) / L.length() <
               gdg_length_tolerance;
    };
    for (const GDGLine& S : stored) {
        const GDGVector a = S.start, b = S.end_point();
        if (!on(a) || !on(b))
            continue;
        // Positions of the stored ends along L, 0 at its start and 1 at its end: for L from 0 to
        // 10 and a stored line from 4 to 6 they are 0.4 and 0.6, which leaves 0 to 4 and 6 to 10.
        const double lc = c == 0 ? L.s_vec.x : L.s_vec.y, ls = c == 0 ? L.start.x : L.start.y;
        const double t1 = ((c == 0 ? a.x : a.y) - ls) / lc, t2 = ((c == 0 ? b.x : b.y) - ls) / lc;
        const double lo = std::min(t1, t2), hi = std::max(t1, t2);
        // A result of -1 means wholly covered, 0 no overlap, 1 or 2 the number of pieces in parts.
        // The first overlapping line decides, even if a later one covers more.
        if (lo < eps && hi > 1 - eps)
            return -1;
        if (hi < eps || lo > 1 - eps)
            continue;
        auto seg = [](GDGVector p, GDGVector q) {
            GDGLine l;
            l.start = p;
            l.s_vec = q - p;
            return l;
        };
        // Full cover is ruled out above, so a stored line reaching the end of L leaves the front
        // piece; the next test is the mirror case.
        if (hi > 1 - eps) {
            parts[0] = seg(L.start, L.point_at(lo));
            return 1;
        }
        if (lo < eps) {
            parts[0] = seg(L.point_at(hi), L.end_point());
            return 1;
        }
        parts[0] = seg(L.start, L.point_at(lo));
        parts[1] = seg(L.point_at(hi), L.end_point());
        return 2;
    }
    return 0;
}

TEST_F(V2uru_overlap_free_plot, TheIndexAnswersAsAScanOfEveryStoredLine)
{
    // Lines on a few carriers (slanted, far from the origin, nearly
    // horizontal) with pieces that overlap, touch and repeat.
    std::mt19937 random(85);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Carrier {
        GDGVector p, d;
    };
    const Carrier carriers[] = {{{0, 0, 0}, {1, 0, 0}},
                                {{50000, -30000, 0}, {std::cos(0.7), std::sin(0.7), 0}},
                                {{-2000, 100, 0}, {std::cos(3.14159), std::sin(3.14159), 0}},
                                {{10, 10, 0}, {0, 1, 0}},
                                {{100, 100, 0}, {std::cos(1e-5), std::sin(1e-5), 0}}};
    std::vector<GDGLine> stored;
    for (int i = 0; i < 3000; ++i) {
        const Carrier& c = carriers[random() % 5];
        // Multiples of 2.5 make ends coincide often: starts run from 0 to 97.5 and lengths from 0
        // to 17.5, length 0 giving a point line.
        const double a = std::floor(unit(random) * 40) * 2.5, b = a + std::floor(unit(random) * 8) * 2.5;
        const GDGVector p = c.p + c.d * a, q = c.p + c.d * b;
        const GDGLine l = v2uru_make_window_line({p.x, p.y}, {q.x, q.y});
        GDGLine ours[2], theirs[2];
        const int n = avoidMultPlotting().findNotCovered(l, ours);
        const int m = scan_not_covered(stored, l, theirs);
        ASSERT_EQ(n, m) << "line " << i;
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(ours[k].start.x, theirs[k].start.x, 1e-9);
            EXPECT_NEAR(ours[k].end_point().y, theirs[k].end_point().y, 1e-9);
        }
        // Stored after both queries, so a line never meets itself, and stored whole even when
        // covered, which builds up the overlaps and repeats.
        avoidMultPlotting().addLine(l);
        stored.push_back(l);
    }
}

TEST_F(V2uru_overlap_free_plot, ALargePlotKeepsEveryLine)
{
    for (int i = 0; i < 12000; ++i)
        line(0, i, 10, i);
    // A line lost from the index would be drawn again here and push the count above 12000.
    for (int i = 0; i < 12000; ++i)
        line(0, i, 10, i);
    EXPECT_EQ(driver.lines.size(), 12000u);
    EXPECT_NEAR(drawn_length(driver.lines), 120000, 1e-6);
}

}  // namespace
