// The raster tracer: chains of points and small drawn images to lines and arcs.
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"
#include "trace/trace_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixels are stored row by row, with pixel (c, r) at r * width + c; 0 is empty and ink() sets 1.
GDGPixelGrid blank(int w, int h) { return GDGPixelGrid{w, h, std::vector<uint8_t>(static_cast<std::size_t>(w * h), 0)}; }
void ink(GDGPixelGrid& g, int c, int r)
{
    if (c >= 0 && r >= 0 && c < g.width && r < g.height)
        g.pixels[static_cast<std::size_t>(r * g.width + c)] = 1;
}
void draw_rect(GDGPixelGrid& g, int c0, int r0, int c1, int r1)
{
    for (int c = c0; c <= c1; ++c) {
        ink(g, c, r0);
        ink(g, c, r1);
    }
    for (int r = r0; r <= r1; ++r) {
        ink(g, c0, r);
        ink(g, c1, r);
    }
}
// A ring two pixels wide, so that its outline is a clean circle.
void draw_circle(GDGPixelGrid& g, double cx, double cy, double radius)
{
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) {
            const double d = std::hypot(c + 0.5 - cx, r + 0.5 - cy);
            if (d <= radius && d > radius - 2)
                ink(g, c, r);
        }
}

struct Counts {
    int special = 0, lines = 0, circles = 0;
};
// The kind is read from the start of the name, since rfind at position 0 can match only there:
// SpecialLine_4 is not counted as a Line, and a name with a prefix or another base is not counted
// at all.
Counts count_kinds(const GDGObjectList& list)
{
    Counts n;
    for (const auto& e : list) {
        if (e->name.str().rfind("SpecialLine", 0) == 0)
            ++n.special;
        else if (e->name.str().rfind("Line", 0) == 0)
            ++n.lines;
        else if (e->name.str().rfind("Circle", 0) == 0)
            ++n.circles;
    }
    return n;
}

// The first point is not repeated at the end, so closing the chain is left to the tracer: with n =
// 4 the angles are start plus 0, 90, 180 and 270 degrees.
std::vector<GDGVector> circle_chain(GDGVector c, double r, int n, double start = 0.0)
{
    std::vector<GDGVector> pts;
    for (int i = 0; i < n; ++i) {
        const double a = start + 2 * kPi * i / n;
        pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a), 0.0);
    }
    return pts;
}

} // namespace

TEST(TracePointTests, SpecialLineClassificationFollowsTheTolerance)
{
    const double t = 0.05;
    struct Case {
        GDGVector q;
        bool length;
        bool hori;
    } cases[] = {
        {{1, 0.04, 0}, false, true},  {{1, 0.05, 0}, false, false}, // strict bound
        {{0.2, 0, 0}, true, false},   {{0.3, 0, 0}, true, true},    // length check at 5t
    };
    for (const Case& c : cases)
        EXPECT_EQ(gdg_is_horizontal({0, 0, 0}, c.q, c.length, t), c.hori) << c.q.x << "," << c.q.y;

    // T_DIAG1 is the direction with x and y of equal sign, whichever way it runs; T_DIAG2 has
    // opposite signs. An offset of 0.07 passes for the first and is refused for the second, where
    // 0.04 passes.
    int kind = 0;
    EXPECT_TRUE(gdg_is_diagonal({0, 0, 0}, {1, 1.07, 0}, &kind, false, t));
    EXPECT_EQ(kind, T_DIAG1);
    kind = -1;
    EXPECT_FALSE(gdg_is_diagonal({0, 0, 0}, {-1, 1.07, 0}, &kind, false, t));
    EXPECT_EQ(kind, -1); // untouched on failure
    EXPECT_TRUE(gdg_is_diagonal({0, 0, 0}, {-1, 1.04, 0}, &kind, false, t));
    EXPECT_EQ(kind, T_DIAG2);
    EXPECT_TRUE(gdg_is_diagonal({0, 0, 0}, {-1, -1, 0}, &kind, false, t));
    EXPECT_EQ(kind, T_DIAG1);
    // A diagonal is reported as the general kind first.
    EXPECT_EQ(gdg_special_type({0, 0, 0}, {1, 1, 0}, true, t), T_DIAG);
    // The bounds may come in falling order and are widened by t, so 1.04 still lies within 0 to 1.
    EXPECT_TRUE(gdg_in_trace_range(1.04, 1, 0, t));
}

// The least square reaching a distance is the exact boundary: its root
// reaches the distance and the root of the next smaller double does not,
// also where d * d rounds to either side of it.
TEST(TracePointTests, LeastSquareReachingIsTheExactBoundary)
{
    for (const double d : {0.1, 0.15, 0.3, 0.75, 1.0, 1.5, 2.25, 7.5 * 0.15, 1e-3, 12345.678, 3.0000000000000004}) {
        for (const bool beyond : {false, true}) {
            // beyond asks for a root greater than d, otherwise one greater or equal. Comparing
            // squared distances with s then spares the root in each comparison.
            const double s = gdg_least_square_reaching(d, beyond);
            const double below = std::nextafter(s, 0.0);
            if (beyond) {
                EXPECT_GT(std::sqrt(s), d) << d;
                EXPECT_FALSE(std::sqrt(below) > d) << d;
            } else {
                EXPECT_GE(std::sqrt(s), d) << d;
                EXPECT_LT(std::sqrt(below), d) << d;
            }
        }
    }
    // A square compares with the boundary as its root with d.
    const GDGVector a{0.0, 0.0, 0.0}, b{0.3, 0.4, 0.0};
    const double least = gdg_least_square_reaching(0.5, false);
    // The squares of 0.3 and 0.4 are rounded, so the test does not assume that the distance
    // reaches 0.5, only that both forms agree.
    EXPECT_EQ(gdg_square_distance(a, b) >= least, gdg_point_distance(a, b) >= 0.5);
}

// Squares compare as their roots do, also where neighbouring squares share
// a root (the band the shortcut must leave to the roots), at the ends of the
// range, and with a NaN on either side.
TEST(TracePointTests, RootsOfSquaresCompareAsTheRootsDo)
{
    // The last value, 2, stands for operands without an order: a NaN fails all three comparisons.
    auto reference = [](double a, double b) {
        const double ra = std::sqrt(a), rb = std::sqrt(b);
        return ra < rb ? -1 : ra > rb ? 1 : ra == rb ? 0 : 2;
    };
    int shared_roots = 0;
    for (const double b : {0.0225, 0.09, 1.0, 2.0, 0.3 * 0.3, 1e-300, 1e300, 5e-324, 1e-310, 123456.789}) {
        // The walk starts 40 doubles below b and then takes 80 values upwards, so neighbours on
        // both sides are met. For 5e-324, the smallest positive double, the way down stops at 0
        // after one step.
        double a = b;
        for (int k = 0; k < 40; ++k)
            a = std::nextafter(a, 0.0);
        for (int k = 0; k < 80; ++k, a = std::nextafter(a, HUGE_VAL)) {
            EXPECT_EQ(gdg_compare_roots(a, b), reference(a, b)) << a << " " << b;
            shared_roots += a != b && std::sqrt(a) == std::sqrt(b);
        }
        for (const double f : {0.0, 1 - 1e-13, 1 - 1e-15, 1 + 1e-15, 1 + 1e-13, 4.0})
            EXPECT_EQ(gdg_compare_roots(b * f, b), reference(b * f, b)) << f << " " << b;
    }
    EXPECT_GT(shared_roots, 0); // the band was met
    const double nan = std::nan("");
    for (const auto& [a, b] : std::vector<std::pair<double, double>>{
             {nan, 1.0}, {1.0, nan}, {HUGE_VAL, 1.0}, {1.0, HUGE_VAL}, {0.0, 0.0}, {HUGE_VAL, HUGE_VAL}})
        EXPECT_EQ(gdg_compare_roots(a, b), reference(a, b)) << a << " " << b;
}

TEST(TracePointTests, CircumcentreRefusesDegenerateTriples)
{
    // The 7s are marks: cx must still hold 7 after the refusals below, so the outputs are written
    // only on success.
    double cx = 7, cy = 7;
    EXPECT_TRUE(gdg_circumcentre(0, 0, 2, 0, 0, 2, cx, cy));
    EXPECT_NEAR(cx, 1, 1e-12);
    EXPECT_NEAR(cy, 1, 1e-12);
    cx = cy = 7;
    EXPECT_FALSE(gdg_circumcentre(0, 0, 1, 0, 2, 0, cx, cy));
    EXPECT_FALSE(gdg_circumcentre(0, 0, 0, 0, 1, 1, cx, cy));
    // Three distinct points on a slanted line have no circle (no division by zero).
    EXPECT_FALSE(gdg_circumcentre(0, 0, 1, 1, 2, 2, cx, cy));
    EXPECT_EQ(cx, 7);
}

TEST(TracePointTests, ChainMeasures)
{
    Mes_print_capture out;
    // The result is an index between the two where one exists, such as 6, the middle of 3 and 9.
    // Neighbours 3 and 4 have none, so the upper one comes back, and equal indices give -1 with an
    // error.
    EXPECT_EQ(point_between(3, 4), 4);
    EXPECT_EQ(point_between(3, 5), 4);
    EXPECT_EQ(point_between(3, 9), 6);
    EXPECT_EQ(point_between(5, 5), -1);
    EXPECT_NE(out.text().find("ERROR: point_between"), std::string::npos);

    std::vector<GDGVector> pts;
    for (int i = 0; i < 6; ++i)
        pts.emplace_back(i, 0, 0);
    // The answer is the first point at or past the given path length: 2.5 along unit steps is
    // reached by index 3, and 50 exceeds the whole length of 5, which gives -1.
    EXPECT_EQ(gdg_path_index(pts.data(), 6, 2.5), 3);
    EXPECT_EQ(gdg_path_index(pts.data(), 6, 50), -1);
    int m = 0;
    EXPECT_TRUE(gdg_is_line(pts.data(), 3, 1.5, m, 0.1));
    EXPECT_EQ(m, 3);
    // With half chord 4 and radius 5 the centre is 3 away from the chord, which leaves a height of
    // 2. A chord as long as the diameter gets a huge value instead of 5.
    EXPECT_NEAR(gdg_sagitta(8, 5), 2, 1e-12);
    EXPECT_EQ(gdg_sagitta(10, 5), 10000000000.0);
    EXPECT_NEAR(gdg_angle_difference(0.1, 6.2), 0.016814692820414, 1e-12);
    EXPECT_NEAR(gdg_angle_difference(6.2, 0.1), 0.016814692820414, 1e-12);
    // A step of 0.05 is shorter than the tolerance 0.1 and has no usable direction; 999 lies
    // outside the range of angles and marks that.
    EXPECT_EQ(gdg_direction_angle({0, 0, 0}, {0.05, 0, 0}, 0.1), 999.0);
}

TEST(TraceListTests, AppendLookupCopiesAndSetOperations)
{
    GDGTraceContext ctx;
    GDGObjectList list(ctx);
    const GDGTraceObject a = gdg_trace_object_of_line(GDGLine({0, 0, 0}, {1, 0, 0}));
    const GDGTraceObject b = gdg_trace_object_of_line(GDGLine({1, 0, 0}, {1, 1, 0}));
    // The flag asks for uniqueness: with true an object already in the list is not added again,
    // with false the same object gets a second entry.
    list.append(a, true);
    list.append(a, true);
    EXPECT_EQ(list.count(), 1);
    list.append(a, false);
    EXPECT_EQ(list.count(), 2);
    list.append(b, false);

    list.append_list(list); // onto itself: nothing
    EXPECT_EQ(list.count(), 3);

    GDGObjectList empty(ctx), only_a(ctx);
    list.remove_common(empty);
    EXPECT_EQ(list.count(), 3);
    only_a.append(a, false);
    GDGObjectList copy(ctx);
    copy.assign(list);
    // Removal goes by object, not by entry: both entries of a go and only b stays.
    copy.remove_common(only_a);
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.head()->obj, b);
    EXPECT_EQ(copy.head()->id, list.nth(2)->id); // copies keep the id
    copy.remove_common(copy);
    EXPECT_TRUE(copy.is_empty());

    const std::vector<GDGVector> chain = list.chain_points();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[3], GDGVector(1, 1, 0));
    // The lookup takes its tolerance from the shared context. b starts at (1, 0), so a point 0.05
    // away finds it and a point 0.2 away finds nothing.
    ctx.tolerance = 0.1;
    EXPECT_EQ(list.nearest_start({1.05, 0, 0}), list.nth(2));
    EXPECT_EQ(list.nearest_start({1.2, 0, 0}), nullptr);
}

TEST(TraceListTests, ObjectsOutliveTheListThatMadeThem)
{
    GDGTraceContext ctx;
    // keep lives longer than made, which is destroyed at the end of the inner block; the object
    // survives through the entry in keep.
    GDGObjectList keep(ctx);
    {
        GDGObjectList made(ctx);
        made.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {2, 0, 0})), false);
        keep.append_list(made);
    }
    ASSERT_EQ(keep.count(), 1);
    EXPECT_NEAR(keep.head()->length(), 2.0, 1e-12);
}

TEST(TraceListTests, EntriesSharingAnObjectReadItsEndsAsTheyAre)
{
    GDGTraceContext ctx;
    GDGObjectList list(ctx), copies(ctx);
    GDGObjectEntry* line = list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {2, 0, 0})), false);
    // The copy is a second entry on the same object, so moving the line's end is seen through
    // both. The target (5, 0.5) is dropped onto the line's direction, which gives (5, 0).
    GDGObjectEntry* copy = copies.append_copy(*line, false);
    ASSERT_TRUE(line->extend_to({5, 0.5, 0}, false));
    EXPECT_EQ(copy->p2(), GDGVector(5, 0, 0));
    EXPECT_EQ(copy->p1(), GDGVector(0, 0, 0));
    // Swapped entries take their object's ends along.
    GDGObjectEntry* other = list.append(gdg_trace_object_of_line(GDGLine({7, 7, 0}, {8, 7, 0})), false);
    // The contents change places while the entries themselves stay, so both pointers remain valid
    // and now read each other's former object.
    gdg_swap_entries(*line, *other);
    EXPECT_EQ(line->p1(), GDGVector(7, 7, 0));
    EXPECT_EQ(other->p2(), GDGVector(5, 0, 0));
    GDGObjectEntry none;
    EXPECT_EQ(none.p1(), GDGVector{});
}

TEST(TraceMergeTests, TouchingHorizontalLinesJoinIntoTheLonger)
{
    GDGTraceContext ctx;
    ctx.tolerance = 0.1;
    GDGObjectList list(ctx);
    // The lines are 10 and 9.9 long with a gap of 0.1, just the tolerance. The longer one survives
    // with its id and grows to 20.
    GDGObjectEntry* x = list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {10, 0, 0})), false);
    list.append(gdg_trace_object_of_line(GDGLine({10.1, 0, 0}, {20, 0, 0})), false);
    const int x_id = x->id;
    GDGUP up(ctx, list, 0.1, 0.0);
    Mes_print_capture quiet;
    EXPECT_TRUE(up.ConnectSpecialLines());
    ASSERT_EQ(up.list()->count(), 1);
    const GDGObjectEntry* k = up.list()->head();
    EXPECT_EQ(k->id, x_id);
    EXPECT_NEAR(k->p1().x, 0, 1e-9);
    EXPECT_NEAR(k->p2().x, 20, 1e-9);
    EXPECT_NEAR(ctx.tolerance, 0.1, 1e-15); // restored after the rounds
}

TEST(TraceMergeTests, MergeCases)
{
    GDGTraceContext ctx;
    Mes_print_capture out;
    GDGObjectList list(ctx);
    GDGObjectEntry* a = list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {10, 0, 0})), false);
    GDGObjectEntry* b = list.append(gdg_trace_object_of_line(GDGLine({2, 0, 0}, {5, 0, 0})), false);
    // Lying completely on the longer one: absorbed, nothing moves.
    EXPECT_FALSE(b->merge_with(*b, 0.1));
    // The absorbed entry is only flagged as merged and stays in the list, so b can still be read
    // here.
    EXPECT_TRUE(a->merge_with(*b, 0.1));
    EXPECT_TRUE(a->changed);
    EXPECT_TRUE(b->merged);
    EXPECT_NEAR(a->p1().x, 0, 1e-12);
    EXPECT_NEAR(a->p2().x, 10, 1e-12);

    GDGObjectEntry* c = list.append(gdg_trace_object_of_line(GDGLine({0, 1, 0}, {4, 1, 0})), false);
    GDGObjectEntry* d = list.append(gdg_trace_object_of_line(GDGLine({4, 1, 0}, {8, 1, 0})), false);
    // The case number selects how two entries are joined. 10 is refused with a message, while 6
    // joins the end of c to the start of d, so that 0 to 4 and 4 to 8 become 0 to 8.
    EXPECT_FALSE(c->merge(*d, 10));
    EXPECT_NE(out.text().find("unknown case '10'"), std::string::npos);
    EXPECT_TRUE(c->merge(*d, 6)); // equal lengths: the callee keeps
    EXPECT_TRUE(d->merged);
    EXPECT_NEAR(c->p2().x, 8, 1e-12);
}

TEST(TraceDriverTests, ClosedChainDetection)
{
    GDGTraceContext ctx;
    const double t = 0.1;
    // First and last 1.4t apart, box diagonal well above 2t: closed.
    std::vector<GDGVector> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0.14, 0}};
    // The tracer appends a copy of the first point when it finds the chain closed, so five points
    // become six.
    GDGUP up(ctx, pts.data(), 5, t, 0);
    EXPECT_EQ(up.count(), 6);
    EXPECT_EQ(up.points().back(), pts.front());
    // A tiny chain stays open.
    std::vector<GDGVector> tiny = {{0, 0, 0}, {0.1, 0, 0}, {0.1, 0.1, 0}, {0, 0.05, 0}};
    // The box is 0.1 by 0.1 with a diagonal of 0.14, under 2t = 0.2, so the chain is not closed
    // although its ends are only 0.05 apart.
    up.set_points(tiny.data(), 4, t, 0);
    EXPECT_EQ(up.count(), 4);
    EXPECT_EQ(ctx.tolerance, t);
}

TEST(TraceDriverTests, StraightHorizontalChainGivesOneSpecialLine)
{
    GDGTraceContext ctx;
    std::vector<GDGVector> pts;
    for (int i = 0; i <= 20; ++i)
        pts.emplace_back(i, (i % 3 == 1) ? 0.02 : (i % 3 == 2 ? -0.03 : 0.0), 0);
    GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), 0.1, 0);
    // end goes in as the number of points and comes back as the index of the last point used, here
    // 20 with 21 points.
    int end = up.count();
    ASSERT_TRUE(up.TraceSpecialLines(0, end, -1));
    EXPECT_EQ(end, 20);
    const GDGObjectEntry* e = up.list()->head();
    EXPECT_EQ(e->name.str().rfind("SpecialLine_", 0), 0u);
    EXPECT_EQ(e->p1().y, e->p2().y); // made exact
    EXPECT_NEAR(e->length(), 20, 1e-9);
    EXPECT_EQ(e->first_index, 0);
    EXPECT_EQ(e->last_index, 20);
    EXPECT_NEAR(ctx.tolerance, 0.1, 1e-15);
}

TEST(TraceDriverTests, ClosedCircleChainGivesOneFullCircle)
{
    GDGTraceContext ctx;
    // Points 0.05 apart on radius 10.
    const std::vector<GDGVector> pts = circle_chain({3, 4, 0}, 10, 1257, 0.3);
    // 2 pi * 10 / 1257 is about 0.05, so the gap between the last and the first point is no wider
    // than the other steps, and the chain is closed by point 1258.
    GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), 0.1, 0);
    EXPECT_EQ(up.count(), 1258);
    Mes_print_capture quiet;
    up.Trace(false);
    Counts n = count_kinds(*up.list());
    EXPECT_EQ(n.circles, 1);
    const GDGObjectEntry* c = nullptr;
    for (const auto& e : *up.list())
        if (e->obj->type == GDGARC)
            c = e.get();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->obj->arc()->radius, 10, 0.05);
    EXPECT_NEAR(c->obj->arc()->center.x, 3, 0.05);
    EXPECT_NEAR(c->obj->arc()->center.y, 4, 0.05);
    // The sign of the angle gives the sense of rotation, which this test leaves open, so only the
    // size of the turn is checked.
    EXPECT_NEAR(std::fabs(c->obj->arc()->arc_angle), 2 * kPi, 1e-9);
}

TEST(TraceDriverTests, CircleStepRefusals)
{
    GDGTraceContext ctx;
    Mes_print_capture quiet;
    struct Case {
        double radius;
        int points;
        const char* why;
    } cases[] = {
        {10, 10, "ten points are never a circle"},
        {0.3, 60, "radius 3t is below the 4t of a full circle"},
    };
    for (const Case& c : cases) {
        const std::vector<GDGVector> pts = circle_chain({0, 0, 0}, c.radius, c.points);
        GDGUP up(ctx, pts.data(), c.points, 0.1, 0);
        int end = up.count();
        // On refusal end is set back to the start index 0, which tells the caller that no points
        // were used up.
        EXPECT_FALSE(up.TraceCircle(0, end)) << c.why;
        EXPECT_EQ(end, 0) << c.why;
    }
}

TEST(TraceDriverTests, UnrecognisedChainBecomesFallbackLines)
{
    GDGTraceContext ctx;
    Mes_print_capture quiet;
    // A zigzag with short teeth: nothing special, nothing round.
    std::vector<GDGVector> pts;
    // Each step is about 0.099 long, just under t, and the ends lie 0.28 apart, so the chain stays
    // open: five points give four lines.
    for (int i = 0; i < 5; ++i)
        pts.emplace_back(0.07 * i, (i % 2) * 0.07, 0);
    GDGUP up(ctx, pts.data(), 5, 0.1, 0);
    up.Trace(false);
    ASSERT_EQ(up.list()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const GDGObjectEntry* e = up.list()->nth(i);
        EXPECT_EQ(e->name.str(), "Line_" + std::to_string(e->id));
        EXPECT_EQ(e->first_index, i);
        // consecutive results share their end points
        if (i > 0) {
            EXPECT_EQ(e->p1(), up.list()->nth(i - 1)->p2());
        }
    }
}

TEST(TraceDriverTests, NamesAreKeptUnlessOverwritten)
{
    GDGTraceContext ctx;
    GDGObjectList list(ctx);
    GDGObjectEntry* e = list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {1, 0, 0})), false);
    e->set_name("Mine");
    Mes_print_capture out;
    // Without the overwrite flag an existing name wins and is only reported; with it the name
    // becomes the base plus the entry's id.
    set_unique_name(*e, "Line", false);
    EXPECT_EQ(e->name.str(), "Mine");
    EXPECT_NE(out.text().find("set_unique_name: old name:Mine"), std::string::npos);
    set_unique_name(*e, "Line", true);
    EXPECT_EQ(e->name.str(), "Line_" + std::to_string(e->id));
    e->append_name(nullptr, "RESOLVED");
    EXPECT_EQ(e->name.str(), "Line_" + std::to_string(e->id) + "_RESOLVED");
}

TEST(TraceDriverTests, NamesReadTheSameHoweverTheyAreMade)
{
    // Each appended part is joined with an underscore even to an empty name, which gives _merged
    // and pre_. The numbers include a negative one and the largest int32_t, to test the digits
    // written.
    struct Case {
        const char* base;
        int32_t number;
        std::vector<std::pair<const char*, const char*>> appended; // prefix, suffix
        std::string expected;
    };
    const Case cases[] = {
        {"Line", 7, {}, "Line_7"},
        {"SpecialLine", -3, {{nullptr, "RESOLVED"}}, "SpecialLine_-3_RESOLVED"},
        {"Circle", 2147483647, {{nullptr, "merged"}, {nullptr, "RESOLVED"}}, "Circle_2147483647_merged_RESOLVED"},
        // More suffixes than are kept as parts, an own suffix, a prefix.
        {"Box", 1, {{nullptr, "merged"}, {nullptr, "merged"}, {nullptr, "merged"}, {nullptr, "RESOLVED"}},
         "Box_1_merged_merged_merged_RESOLVED"},
        {"Line", 4, {{nullptr, "RESOLVED"}, {nullptr, "kept"}, {nullptr, "merged"}}, "Line_4_RESOLVED_kept_merged"},
        {"Line", 5, {{nullptr, "merged"}, {"pre", nullptr}, {nullptr, "RESOLVED"}}, "pre_Line_5_merged_RESOLVED"},
        {"Arc", 9, {{nullptr, "merged"}}, "Arc_9_merged"},
        {nullptr, 0, {{nullptr, "merged"}}, "_merged"},
        {nullptr, 0, {{"pre", nullptr}}, "pre_"},
    };
    for (const Case& c : cases) {
        GDGEntryName name;
        if (c.base)
            name.set_numbered(c.base, c.number);
        for (const auto& [prefix, suffix] : c.appended)
            name.append(prefix, suffix);
        EXPECT_EQ(name.str(), c.expected);
        EXPECT_EQ(name.size(), c.expected.size()) << c.expected;
        EXPECT_FALSE(name.empty()) << c.expected;
        // A copy reads the same and is its own: changing one leaves the other.
        GDGEntryName copy = name;
        // Changing the copy, and later clearing it, must not reach name, whichever way the text is
        // stored.
        copy.append(nullptr, "merged");
        EXPECT_EQ(name.str(), c.expected);
        EXPECT_EQ(copy.str(), c.expected + "_merged");
        name = copy;
        copy.clear();
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(name.str(), c.expected + "_merged");
    }
    GDGEntryName text;
    text.assign("Mine");
    EXPECT_EQ(text.str(), "Mine");
    text.set_numbered("Line", 3);
    EXPECT_EQ(text.str(), "Line_3");
    text.assign("");
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
}

TEST(TraceGridTests, RefusesGridsWhoseSizesDoNotMatch)
{
    GDGTraceContext ctx;
    GDGObjectList out(ctx);
    GDGPixelGrid bad{10, 10, std::vector<uint8_t>(99, 1)};
    EXPECT_FALSE(gdg_trace_grid(ctx, bad, 1, 1, 1.5, 0, out));
    // -2 * -3 is 6 and matches the six pixels, so the signs have to be checked on their own.
    GDGPixelGrid negative{-2, -3, std::vector<uint8_t>(6, 1)};
    EXPECT_FALSE(gdg_trace_grid(ctx, negative, 1, 1, 1.5, 0, out));
    // 65536 * 65536 is 2^32, which becomes 0 in 32 bits and would match the empty pixel vector, so
    // the product must not be formed in 32 bits.
    GDGPixelGrid huge{65536, 65536, {}};
    EXPECT_FALSE(gdg_trace_grid(ctx, huge, 1, 1, 1.5, 0, out));
    std::vector<std::vector<GDGVector>> chains;
    EXPECT_TRUE(gdg_grid_outlines(GDGPixelGrid{}, 1, 1, chains));
    EXPECT_TRUE(chains.empty());
}

TEST(TraceGridTests, DrawnRectangleGivesFourSpecialLines)
{
    GDGTraceContext ctx;
    GDGPixelGrid g = blank(60, 40);
    draw_rect(g, 5, 5, 54, 34);
    GDGObjectList out(ctx);
    Mes_print_capture printed;
    ASSERT_TRUE(gdg_trace_grid(ctx, g, 1.0, 1.0, 1.5, 0, out));
    // The caller's progress lines go through the print service.
    EXPECT_EQ(printed.text().rfind("tol:1.500000   tol_factor:1.500000\n", 0), 0u) << printed.text();
    const std::string last = "ncont:" + std::to_string(out.count()) + "\n";
    ASSERT_GE(printed.text().size(), last.size());
    EXPECT_EQ(printed.text().substr(printed.text().size() - last.size()), last);
    int hori = 0, vert = 0;
    double length = 0;
    for (const auto& e : out) {
        ASSERT_TRUE(e->is_line()) << e->name.str();
        if (e->length() < 3)
            continue; // corner pieces
        length += e->length();
        hori += std::fabs(e->p1().y - e->p2().y) < 1e-9;
        vert += std::fabs(e->p1().x - e->p2().x) < 1e-9;
    }
    EXPECT_EQ(hori, 2);
    EXPECT_EQ(vert, 2);
    // The pixel centres span 49 by 29, so the sides sum to 156; the allowance of 4 is one unit for
    // each side, lost at the corners.
    EXPECT_NEAR(length, 2 * 49 + 2 * 29, 4.0);
}

TEST(TraceGridTests, DrawnRingGivesItsOuterAndInnerCircle)
{
    GDGTraceContext ctx;
    GDGPixelGrid g = blank(80, 80);
    // At 0.5 per pixel the centre 40 becomes 20 and the radius 30 becomes 15. The ring holds
    // pixels between 28 and 30 from the centre; the middle of its inner edge pixels, at 28.5,
    // gives 14.25.
    draw_circle(g, 40, 40, 30);
    GDGObjectList out(ctx);
    Mes_print_capture quiet;
    ASSERT_TRUE(gdg_trace_grid(ctx, g, 0.5, 0.5, 1.5, 0, out));
    std::vector<const GDGArc*> circles;
    for (const auto& e : out)
        if (e->obj->type == GDGARC)
            circles.push_back(e->obj->arc());
    ASSERT_EQ(circles.size(), 2u);
    if (circles[0]->radius < circles[1]->radius)
        std::swap(circles[0], circles[1]);
    // The outlines run through the centres of the ring's edge pixels.
    EXPECT_NEAR(circles[0]->radius, 15, 0.5);
    EXPECT_NEAR(circles[1]->radius, 14.25, 0.5);
    for (const GDGArc* c : circles) {
        EXPECT_NEAR(c->center.x, 20, 0.3);
        EXPECT_NEAR(c->center.y, 20, 0.3);
    }
}

TEST(TraceGridTests, DeepRegionsDoNotExhaustTheStack)
{
    // One long snake of ink: a recursive fill would go hundreds of thousands deep.
    GDGTraceContext ctx;
    GDGPixelGrid g = blank(600, 600);
    // Full rows lie on every second line and are joined alternately at the right and the left end,
    // which makes 300 * 600 + 300 = 180300 pixels in one region. The gaps between them are open at
    // the grid's edge, so there is no inner outline and one chain is expected.
    for (int r = 0; r < 600; r += 2) {
        for (int c = 0; c < 600; ++c)
            ink(g, c, r);
        ink(g, (r / 2) % 2 ? 0 : 599, r + 1);
    }
    std::vector<std::vector<GDGVector>> chains;
    ASSERT_TRUE(gdg_grid_outlines(g, 1, 1, chains));
    EXPECT_EQ(chains.size(), 1u);
}

namespace {
// A rounded box outline of ink, two pixels wide, corners of the given radius:
// its outer and its inner outline are traced.
GDGPixelGrid rounded_box(int w, int h, int margin, double radius)
{
    GDGPixelGrid g = blank(w, h);
    const double x0 = margin, y0 = margin, x1 = w - margin, y1 = h - margin;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const double px = c + 0.5, py = r + 0.5;
            // Distance from the rounded rectangle's boundary.
            const double qx = std::fmax(std::fmax(x0 + radius - px, px - (x1 - radius)), 0.0);
            const double qy = std::fmax(std::fmax(y0 + radius - py, py - (y1 - radius)), 0.0);
            // qx and qy tell how far the pixel lies outside the core, the box shrunk by the
            // radius. Beyond the core, the distance to it less the radius is the signed distance
            // from the outline, negative inside; this is what rounds the corners.
            const double outside = std::hypot(qx, qy) - radius;
            const double inner = std::fmin(std::fmin(px - x0, x1 - px), std::fmin(py - y0, y1 - py));
            // Inside the core the nearest side counts instead. With margin 10 and radius 12 a
            // pixel at column 10, halfway down, has qx = 11.5 and d = -0.5; column 11 gives -1.5
            // and column 12 gives -2.5, so the band is two pixels wide.
            const double d = (qx > 0 || qy > 0) ? outside : -inner;
            if (d <= 0 && d > -2)
                ink(g, c, r);
        }
    return g;
}
} // namespace

TEST(TraceGridTests, RoundedBoxGivesFourSidesAndFourCornerArcsOnEitherOutline)
{
    GDGTraceContext ctx;
    const GDGPixelGrid g = rounded_box(120, 90, 10, 12);
    GDGObjectList out(ctx);
    Mes_print_capture quiet;
    ASSERT_TRUE(gdg_trace_grid(ctx, g, 1.0, 1.0, 1.5, 0, out));
    int sides = 0, arcs = 0;
    for (const auto& e : out) {
        // The straight parts of the outer outline are 100 - 24 = 76 and 70 - 24 = 46 long, so the
        // bound 40 keeps the sides and leaves out short pieces.
        if (e->is_line() && e->length() > 40)
            ++sides;
        if (e->obj->type == GDGARC) {
            ++arcs;
            // The outer corners have the radius 12, the inner ones 10.
            EXPECT_NEAR(e->obj->arc()->radius, 11, 2.0) << e->name.str();
        }
    }
    if (::testing::Test::HasFailure() || sides != 8 || arcs != 8) {
        Mes_print_capture text;
        out.print("rounded box");
        std::printf("%s", text.text().c_str());
    }
    EXPECT_EQ(sides, 8);
    EXPECT_EQ(arcs, 8);
}

TEST(TraceDriverTests, OpenArcStepFollowsTheArcAndItsDirection)
{
    GDGTraceContext ctx;
    Mes_print_capture quiet;
    for (bool ccw : {true, false}) {
        std::vector<GDGVector> pts;
        for (int i = 0; i <= 60; ++i) {
            const double a = (ccw ? 1 : -1) * kPi / 2 * i / 60;
            pts.emplace_back(5 * std::cos(a), 5 * std::sin(a), 0);
        }
        GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), 0.1, 0);
        int end = up.count();
        ASSERT_TRUE(up.TraceArc(0, end)) << ccw;
        EXPECT_GT(end, 40);
        const GDGArc& arc = *up.list()->tail()->obj->arc();
        EXPECT_NEAR(arc.radius, 5, 0.1);
        // The arc may be stored either way round; one end is the chain's start.
        const GDGObject& o = *up.list()->tail()->obj;
        EXPECT_TRUE(gdg_object_p1(o) == pts[0] || gdg_object_p2(o) == pts[0]);
        // The step may stop before the last point, so the expected angle is scaled: end = 50 would
        // ask for 50 / 60 of a quarter turn, 75 degrees.
        EXPECT_NEAR(std::fabs(arc.arc_angle), kPi / 2 * end / 60, 0.1);
    }
}

TEST(TraceDriverTests, RunOfFallbackLinesIsReplacedByItsRetrace)
{
    GDGTraceContext ctx;
    Mes_print_capture quiet;
    // A slanted straight chain of steps below 3t: the first pass only makes
    // fallback lines, the re-trace finds the one line.
    std::vector<GDGVector> pts;
    for (int i = 0; i <= 30; ++i)
        pts.emplace_back(0.1 * i, 0.03 * i, 0);
    GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), 0.1, 0);
    up.Trace(false);
    if (up.list()->count() != 1) {
        Mes_print_capture text;
        up.list()->print("retrace");
        std::printf("%s", text.text().c_str());
    }
    ASSERT_EQ(up.list()->count(), 1);
    const GDGObjectEntry* e = up.list()->head();
    // The suffix _RESOLVED marks a line that came from the re-trace, and the record of short lines
    // must be empty once they have been replaced.
    EXPECT_EQ(e->name.str(), "Line_" + std::to_string(e->id) + "_RESOLVED");
    EXPECT_EQ(e->p1(), pts.front());
    EXPECT_EQ(e->p2(), pts.back());
    EXPECT_TRUE(up.short_lines().empty());
}

TEST(TraceListTests, ParallelGroupsAndInsertion)
{
    GDGTraceContext ctx;
    ctx.tolerance = 0.1;
    GDGObjectList list(ctx);
    const GDGTraceObject h1 = gdg_trace_object_of_line(GDGLine({0, 0, 0}, {5, 0, 0}));
    list.append(h1, false);
    list.append(gdg_trace_object_of_line(GDGLine({0, 2, 0}, {5, 3, 0})), false);
    list.append(gdg_trace_object_of_line(GDGLine({0, 1, 0}, {5, 1.02, 0})), false);
    list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {0, 5, 0})), false);
    list.append(gdg_trace_object_of_line(GDGLine({1, 0, 0}, {1, 4, 0})), false);
    // A rise of 0.02 is within the tolerance 0.1 and counts as horizontal, a rise of 1 does not.
    // The marks of the entries must be clear again after the grouping.
    const auto groups = list.group_parallel(true);
    ASSERT_EQ(groups.size(), 2u); // the horizontals and the verticals; the slanted line is alone
    EXPECT_EQ(groups[0]->count(), 2);
    EXPECT_EQ(groups[0]->head()->obj, h1);
    EXPECT_EQ(groups[1]->count(), 2);
    for (const auto& e : list)
        EXPECT_FALSE(e->mark);

    const GDGTraceObject mid = gdg_trace_object_of_line(GDGLine({9, 9, 0}, {9, 10, 0}));
    const GDGObjectEntry* inserted = list.insert_after(mid, h1.get());
    EXPECT_EQ(inserted, list.nth(1));
    Mes_print_capture out;
    // An object that is not in the list is reported, but the new entry is added all the same: the
    // first five, mid and this one make seven.
    GDGObject stranger;
    list.insert_after(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {1, 1, 0})), &stranger);
    EXPECT_EQ(list.count(), 7);
    EXPECT_NE(out.text().find("insert after non-existing entry"), std::string::npos);

    // Entries handed over: behind a given entry, or the list starts afresh.
    out.take();
    EXPECT_EQ(list.insert_after(nullptr, list.head()), nullptr);
    EXPECT_EQ(list.count(), 7);
    EXPECT_NE(out.text().find("specified entry is null"), std::string::npos);
    auto behind = std::make_unique<GDGObjectEntry>();
    behind->id = 900;
    const GDGObjectEntry* placed = list.insert_after(std::move(behind), list.nth(2));
    EXPECT_EQ(placed, list.nth(3));
    EXPECT_EQ(list.count(), 8);
    auto only = std::make_unique<GDGObjectEntry>();
    only->id = 901;
    // Without an entry to follow, the old entries are dropped, so pointers such as inserted and
    // placed must not be used from here on.
    const GDGObjectEntry* alone = list.insert_after(std::move(only), nullptr);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.head(), alone);
    EXPECT_EQ(list.tail(), alone);
}

TEST(TracePointTests, FeetBeyondAPointAlongEachLine)
{
    // The foot of p on the line lies at or past q in the line's direction.
    const GDGLine right({0, 0, 0}, {10, 0, 0});
    // This line runs towards smaller x, so beyond means an x at or below that of q: a foot at 6 is
    // past q = 5 on right but not on left.
    const GDGLine left({10, 5, 0}, {0, 5, 0});
    struct Case {
        GDGVector p1, p2, q;
        bool beyond1, beyond2;
    } cases[] = {
        {{6, 3, 0}, {6, 3, 0}, {5, 0, 0}, true, false},
        {{4, -2, 0}, {4, 9, 0}, {5, 0, 0}, false, true},
        {{5, 1, 0}, {5, 1, 0}, {5, 7, 0}, true, true}, // the foot at q counts
    };
    for (const Case& c : cases) {
        // The results start as the opposite of what is expected, so a call that left one unset
        // would fail.
        bool b1 = !c.beyond1, b2 = !c.beyond2;
        EXPECT_TRUE(gdg_feet_beyond(right, c.p1, left, c.p2, c.q, b1, b2));
        EXPECT_EQ(b1, c.beyond1) << c.p1.x;
        EXPECT_EQ(b2, c.beyond2) << c.p2.x;
    }
}

TEST(TracePointTests, RobustCentresAndSpreads)
{
    // Points on a circle about (2, 3): every fan of three gives the same centre.
    const std::vector<GDGVector> arc = [] {
        std::vector<GDGVector> p;
        for (int i = 0; i < 20; ++i)
            p.emplace_back(2 + 5 * std::cos(0.1 * i), 3 + 5 * std::sin(0.1 * i), 0);
        return p;
    }();
    GDGVector c;
    ASSERT_TRUE(gdg_centre_by_fans(arc.data(), 20, c, 0.1));
    EXPECT_NEAR(c.x, 2, 1e-6);
    EXPECT_NEAR(c.y, 3, 1e-6);
    std::vector<GDGVector> line = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    EXPECT_FALSE(gdg_centre_by_fans(line.data(), 4, c, 0.1));

    GDGVector mean;
    const std::vector<GDGVector> two = {{0, 0, 0}, {2, 4, 0}};
    const GDGVector s = gdg_std_deviation(two.data(), 2, &mean);
    // The squared deviations are divided by n - 1: x is 0 and 2 about the mean 1, so 2 / 1 gives
    // sqrt(2), and y gives 8 / 1.
    EXPECT_NEAR(s.x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(s.y, std::sqrt(8.0), 1e-12);
    EXPECT_EQ(mean, GDGVector(1, 2, 0));

    // Slots count whether present or not.
    const GDGVector a(2, 0, 0), b(0, 2, 0);
    const GDGVector* slots[] = {&a, nullptr, &b, nullptr};
    double far = 0;
    // The divisor is the four slots, not the two points: (2, 2) / 4 = (0.5, 0.5). far gets the
    // greatest distance from there to a point that is present.
    const GDGVector g = gdg_centroid_of(slots, 4, &far);
    EXPECT_EQ(g, GDGVector(0.5, 0.5, 0));
    EXPECT_NEAR(far, std::hypot(1.5, 0.5), 1e-12);

    // A full turn around the centre sums to 2 pi.
    EXPECT_NEAR(gdg_winding_sum(circle_chain({0, 0, 0}, 1, 36).data(), 36, 0, 0), 2 * kPi - 2 * kPi / 36, 1e-9);
}

TEST(TraceDriverTests, RefusedCornerArcLeavesTheNeighbourLinesWhole)
{
    // Two short lines ending 0.2 before a right corner and a corner run of
    // radius 0.31: the best fillet trims the lines but has a radius below 4t
    // and is refused.
    GDGTraceContext ctx;
    const double t = 0.1;
    GDGObjectList before(ctx), after(ctx);
    before.append(gdg_trace_object_of_line(GDGLine({-1.2, 0, 0}, {-0.2, 0, 0})), false);
    after.append(gdg_trace_object_of_line(GDGLine({0, -0.2, 0}, {0, -1.2, 0})), false);
    GDGUP prev(ctx, before, t, 0), next(ctx, after, t, 0);
    std::vector<GDGVector> pts;
    for (int i = 0; i <= 8; ++i) {
        // The angle falls from 90 degrees to 0, so the run goes from (-0.31, 0) to (0, -0.31),
        // that is from the previous line towards the next one.
        const double a = kPi / 2 * (1 - i / 8.0);
        pts.emplace_back(-0.31 + 0.31 * std::cos(a), -0.31 + 0.31 * std::sin(a), 0);
    }
    GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), t, 0);
    up.set_neighbours(&prev, &next);
    int end = up.count();
    EXPECT_FALSE(up.TraceRoundedCorner(0, end));
    EXPECT_EQ(end, 0);
    EXPECT_TRUE(up.list()->is_empty());
    // Trimming moves the ends of lines that belong to the neighbours; after the refusal they have
    // to be back where they were, as do the points of the run.
    EXPECT_EQ(prev.list()->head()->obj->line()->end_point(), GDGVector(-0.2, 0, 0));
    EXPECT_EQ(next.list()->head()->obj->line()->start_point(), GDGVector(0, -0.2, 0));
    EXPECT_EQ(up.points().front(), pts.front());
    EXPECT_EQ(up.points().back(), pts.back());

    // With a larger radius the same corner is rounded and both lines end on the arc.
    pts.clear();
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi / 2 * (1 - i / 16.0);
        pts.emplace_back(-1 + 1 * std::cos(a), -1 + 1 * std::sin(a), 0);
    }
    // The line objects are changed in place before new tracers are built on the lists. Each line
    // leaves a gap of 0.1 to the arc, which runs from (-1, 0) to (0, -1).
    before.head()->obj->line()->set_two_points({-10, 0, 0}, {-1.1, 0, 0});
    after.head()->obj->line()->set_two_points({0, -1.1, 0}, {0, -10, 0});
    GDGUP prev2(ctx, before, t, 0), next2(ctx, after, t, 0);
    GDGUP round(ctx, pts.data(), static_cast<int>(pts.size()), t, 0);
    round.set_neighbours(&prev2, &next2);
    end = round.count();
    ASSERT_TRUE(round.TraceRoundedCorner(0, end));
    // Here end is the number of points, one past the last index, as the corner uses up the whole
    // run.
    EXPECT_EQ(end, round.count());
    const GDGArc& arc = *round.list()->head()->obj->arc();
    EXPECT_NEAR(arc.radius, 1, 0.15);
    const GDGVector e1 = prev2.list()->head()->obj->line()->end_point();
    const GDGVector s2 = next2.list()->head()->obj->line()->start_point();
    EXPECT_NEAR(gdg_point_distance(e1, arc.center), arc.radius, 1e-9);
    EXPECT_NEAR(gdg_point_distance(s2, arc.center), arc.radius, 1e-9);
}

TEST(TraceDriverTests, NotraceLeavesOnlyFallbackLines)
{
    GDGTraceContext ctx;
    Mes_print_capture quiet;
    std::vector<GDGVector> pts;
    for (int i = 0; i <= 20; ++i)
        pts.emplace_back(i, 0, 0);
    // The variable belongs to the whole process, so it is removed before the first assertion that
    // could leave the test; a leftover would change later traces.
    setenv("notrace", "1", 1);
    GDGUP up(ctx, pts.data(), static_cast<int>(pts.size()), 0.1, 0);
    up.Trace(false);
    unsetenv("notrace");
    ASSERT_EQ(up.list()->count(), 20);
    for (const auto& e : *up.list())
        EXPECT_EQ(e->name.str(), "Line_" + std::to_string(e->id));
    EXPECT_EQ(up.short_lines().size(), 20u);
    // Without it the same chain is one special line.
    up.set_points(pts.data(), static_cast<int>(pts.size()), 0.1, 0);
    // set_points has started the same tracer afresh; otherwise the twenty old lines would still be
    // in the count.
    up.Trace(false);
    EXPECT_EQ(up.list()->count(), 1);
}

TEST(TraceListTests, EndPointsOfUnsupportedObjectsAndChecks)
{
    GDGTraceContext ctx;
    Mes_print_capture out;
    GDGObject nurbs;
    // The end point of this type is not supported; the answer is the default vector and an error
    // that names the type number.
    nurbs.type = GDGNURBS;
    EXPECT_EQ(gdg_object_p2(nurbs), GDGVector{});
    EXPECT_NE(out.text().find("ERROR: GDGObject::p2() - type '3' not yet implemented."), std::string::npos);

    GDGElliptic el = GDGEllipticSet({0, 0, 0}, GDGXAxis, GDGZAxis, 4, 2, 0, kPi / 2);
    GDGObject eo = gdg_object_of_elliptic(&el);
    const GDGVector end = gdg_object_p2(eo);
    EXPECT_NEAR(end.x, 0, 1e-9);
    EXPECT_NEAR(end.y, 2, 1e-9);

    GDGObjectList list(ctx);
    list.append(gdg_trace_object_of_line(GDGLine({0, 0, 0}, {1, 0, 0})), false);
    // An entry with an empty object handle makes the check fail; the report numbers the entries
    // from 1, so the second one shows as 2.
    list.append(GDGTraceObject{}, false);
    out.take();
    EXPECT_FALSE(list.check(true, "t"));
    EXPECT_NE(out.text().find("[  2] NOT OK: "), std::string::npos);
    EXPECT_NE(out.text().find("ERRORS in 1 of 2 elements"), std::string::npos);
}
