// Region difference, intersection and union of closed curves, checked by
// the area of the result and by point-in-region samples against the
// operands themselves.

#include "region_reference.h"

#include "gdglib/gdg_region.h"
#include "region/gdg_region_walk.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class Regions : public GdgTest {};

struct Result {
    bool ok = false;
    bool failed = false;
    OwnedArray outer, holes;
};

void run(RegionOp op, const GDGCurve& a, const GDGCurve& b, Result& r)
{
    r.ok = run_region_op(op, a, b, r.outer.a, r.holes.a, r.failed);
}

// No loop of a result crosses itself, and every loop is closed.
void expect_sound_loops(const GDGCurveArray& loops, const std::string& what)
{
    for (int32_t i = 0; i < loops.count; ++i) {
        const GDGCurve& c = loops.items[i];
        EXPECT_TRUE(c.is_closed()) << what << " loop " << i;
        GDGIntersectionList self;
        c.self_intersect(self);
        EXPECT_EQ(self.count, 0u) << what << " loop " << i << " crosses itself";
    }
}

struct Case {
    const char* what;
    std::function<GDGCurve()> a, b;
    double area_a, area_b, area_common; // exact areas of A, B and A and B
};

void check_case(const Case& c)
{
    Owned A(c.a()), B(c.b());
    const GDGBox box = [&] {
        GDGBox x = A->box();
        x.unite(B->box());
        return x;
    }();
    for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
        const std::string what = std::string(c.what) + " " + region_op_name(op);
        Result r;
        run(op, A.c, B.c, r);
        const double expected = op == RegionOp::difference     ? c.area_a - c.area_common
                                : op == RegionOp::intersection ? c.area_common
                                                         : c.area_a + c.area_b - c.area_common;
        if (r.failed) {
            // A reported failure: nothing of the failed walk is handed out.
            ADD_FAILURE() << what << " reported a failure";
            continue;
        }
        expect_sound_loops(r.outer.a, what);
        expect_sound_loops(r.holes.a, what);
        const double area = region_area(r.outer.a, r.holes.a);
        EXPECT_NEAR(area, expected, 1e-3 * (1 + expected)) << what;
        EXPECT_EQ(r.ok, expected > 1e-9 || op == RegionOp::union_) << what;
        // Samples on a grid, away from the boundaries.
        for (int i = 1; i < 20; ++i)
            for (int j = 1; j < 20; ++j) {
                const double x = box.xmin + (box.xmax - box.xmin) * (i + 0.37) / 20;
                const double y = box.ymin + (box.ymax - box.ymin) * (j + 0.29) / 20;
                const bool ia = polygon_contains(A.c, x, y), ib = polygon_contains(B.c, x, y);
                EXPECT_EQ(region_contains(r.outer.a, r.holes.a, x, y), region_op_holds(op, ia, ib))
                    << what << " at " << x << ", " << y;
            }
    }
}

GDGCurve half_disk(double cx, double cy, double r)
{
    GDGCurve c = NULLGDGCurve;
    append_arc(c, {cx, cy, 0}, r, 0, GDG_PI);
    append_line(c, {cx - r, cy, 0}, {cx + r, cy, 0});
    return c;
}

double lens(double r, double d) { return 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d); }

TEST_F(Regions, CrossingNestedAndDisjointOperands)
{
    const Case cases[] = {
        {"overlapping squares", [] { return rectangle(0, 0, 2, 2); }, [] { return rectangle(1, 1, 3, 3); }, 4, 4, 1},
        {"square inside square", [] { return rectangle(0, 0, 4, 4); }, [] { return rectangle(1, 1, 2, 2); }, 16, 1, 1},
        {"square around square", [] { return rectangle(1, 1, 2, 2); }, [] { return rectangle(0, 0, 4, 4); }, 1, 16, 1},
        {"disjoint squares", [] { return rectangle(0, 0, 1, 1); }, [] { return rectangle(3, 0, 4, 1); }, 1, 1, 0},
        {"rectangle and disk", [] { return rectangle(0, 0, 4, 2); }, [] { return circle(4, 1, 1); }, 8, GDG_PI,
         GDG_PI / 2},
        {"two disks", [] { return circle(0, 0, 1); }, [] { return circle(1, 0, 1); }, GDG_PI, GDG_PI, lens(1, 1)},
        {"half disk and rectangle", [] { return half_disk(0, 0, 2); }, [] { return rectangle(-1, -1, 1, 1); },
         2 * GDG_PI, 4, 2},
    };
    for (const Case& c : cases)
        check_case(c);
}

TEST_F(Regions, TouchingAndCoincidentBoundaries)
{
    const Case cases[] = {
        {"shared edge", [] { return rectangle(0, 0, 2, 1); }, [] { return rectangle(2, 0, 4, 1); }, 2, 2, 0},
        {"partly shared edge", [] { return rectangle(0, 0, 2, 2); }, [] { return rectangle(1, 0, 3, 1); }, 4, 2, 1},
        {"corner touch", [] { return rectangle(0, 0, 1, 1); }, [] { return rectangle(1, 1, 2, 2); }, 1, 1, 0},
        {"disk touching inside", [] { return circle(0, 0, 2); }, [] { return circle(1, 0, 1); }, 4 * GDG_PI, GDG_PI,
         GDG_PI},
        {"disks touching outside", [] { return circle(0, 0, 1); }, [] { return circle(2, 0, 1); }, GDG_PI, GDG_PI, 0},
        {"same square", [] { return rectangle(0, 0, 1, 1); }, [] { return rectangle(0, 0, 1, 1); }, 1, 1, 1},
        {"square in square sharing a side", [] { return rectangle(0, 0, 3, 3); }, [] { return rectangle(0, 1, 1, 2); },
         9, 1, 1},
        {"square in the corner of a square", [] { return rectangle(0, 0, 2, 2); }, [] { return rectangle(0, 0, 1, 1); },
         4, 1, 1},
        {"half disk sharing the arc of a disk", [] { return circle(0, 0, 1); }, [] { return half_disk(0, 0, 1); },
         GDG_PI, GDG_PI / 2, GDG_PI / 2},
        {"U closed by a bar", [] { return polyline({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0},
                                                    {1, 3, 0}, {0, 3, 0}, {0, 0, 0}}); },
         [] { return rectangle(0, 2, 3, 4); }, 7, 6, 2},
    };
    for (const Case& c : cases)
        check_case(c);
}

// A full circle whose frame is turned in the plane, and looks down the z
// axis when flipped (running clockwise, so that the operation turns it).
GDGCurve turned_circle(double cx, double cy, double r, double turn, bool flipped)
{
    GDGCurve c = NULLGDGCurve;
    GDGArc a = GDGArcSet({cx, cy, 0}, {std::cos(turn), std::sin(turn), 0}, flipped ? GDGVector{0, 0, -1} : GDGZAxis, r,
                         0.0, GDG_2PI);
    const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
    GDGCurveAppendObjectCopy(&c, &o);
    return c;
}

TEST_F(Regions, ACircleTouchingAnotherFromInsideWhateverTheirFrames)
{
    // The centres R - r apart, the touching point in several directions, the
    // frames turned in the plane and either frame flipped.
    const double R = 1.0, d = 0.229412, r = R - d;
    for (const double towards : {0.0, 1.0, 4.2885})
        for (const double turn : {0.0, 4.2885})
            for (const int flips : {0, 1, 2, 3}) {
                const double cx = d * std::cos(towards), cy = d * std::sin(towards);
                const std::string what = "towards " + std::to_string(towards) + ", turned " + std::to_string(turn) +
                                         ", flipped " + std::to_string(flips);
                check_case({what.c_str(), [=] { return turned_circle(0, 0, R, turn, flips & 1); },
                            [=] { return turned_circle(cx, cy, r, turn + 0.5, flips & 2); }, GDG_PI * R * R,
                            GDG_PI * r * r, GDG_PI * r * r});
            }
}

} // namespace

namespace {

// Operands that cross or run along themselves, and so wind round some
// points more than once or the other way: a bow, a pentagram, a circle run
// twice, a spline going twice round.
std::vector<std::pair<const char*, GDGCurve>> operands_winding_otherwise()
{
    std::vector<std::pair<const char*, GDGCurve>> out;
    out.emplace_back("bow", polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
    GDGCurve star = NULLGDGCurve;
    const auto corner = [](int i) {
        const double a = GDG_PI / 2 + i * 4 * GDG_PI / 5;
        return GDGVector{1 + std::cos(a), 1 + std::sin(a), 0};
    };
    for (int i = 0; i < 5; ++i)
        append_line(star, corner(i), corner(i + 1));
    out.emplace_back("pentagram", star);
    GDGCurve twice = circle(1, 1, 1);
    append_arc(twice, {1, 1, 0}, 1, 0, GDG_2PI);
    out.emplace_back("circle run twice", twice);
    std::vector<GDGVector> p;
    for (int i = 0; i < 11; ++i) {
        const double a = 4 * GDG_PI * i / 11, r = 0.8 + 0.2 * std::sin(3 * a);
        p.push_back({1 + r * std::cos(a), 1 + r * std::sin(a), 0});
    }
    // One object, and two each about once round.
    GDGCurve whole = NULLGDGCurve;
    append_nurbs(whole, GDGNurbs::GDGNurbs_interpolating(3, p, GDG_END_PERIODIC, GDG_END_PERIODIC));
    const double length = whole.length();
    GDGCurve spline = whole.piece(0, length / 2), second = whole.piece(length / 2, length);
    GDGCurveAppendCurve(&spline, &second);
    GDGCurveDestruct(&second);
    out.emplace_back("spline twice round", whole);
    out.emplace_back("spline twice round in two", spline);
    return out;
}

TEST_F(Regions, AnOperandThatCrossesItselfIsAReportedFailure)
{
    // Such a curve bounds no one region: the walk round it would hand out
    // loops that cross themselves or bound points twice, and without common
    // points a copy of it would be handed out. Every operation, either way
    // round, with a bar across it, a square apart and a square round it,
    // reports the failure and hands out nothing.
    for (auto& [what, curve] : operands_winding_otherwise()) {
        Owned odd(curve);
        for (const auto& make : {std::function<GDGCurve()>([] { return rectangle(1.5, -1, 3, 3); }),
                                 std::function<GDGCurve()>([] { return rectangle(5, 5, 6, 6); }),
                                 std::function<GDGCurve()>([] { return rectangle(-3, -3, 5, 5); })})
            for (const bool swapped : {false, true}) {
                Owned other(make());
                const GDGCurve& a = swapped ? other.c : odd.c;
                const GDGCurve& b = swapped ? odd.c : other.c;
                for (const RegionOp op : {RegionOp::difference, RegionOp::intersection, RegionOp::union_}) {
                    Result r;
                    run(op, a, b, r);
                    const std::string where = std::string(what) + (swapped ? " as B, " : " as A, ") + region_op_name(op);
                    EXPECT_TRUE(r.failed) << where;
                    EXPECT_EQ(r.outer.a.count + r.holes.a.count, 0) << where;
                    EXPECT_EQ(r.ok, op == RegionOp::intersection) << where;
                }
            }
    }
    // The flag of one call does not survive into the next.
    Owned a(rectangle(0, 0, 2, 2)), b(rectangle(1, 1, 3, 3));
    Result r;
    run(RegionOp::difference, a.c, b.c, r);
    EXPECT_FALSE(gdg_difference_failed);
}

TEST_F(Regions, LoopSoundness)
{
    EXPECT_TRUE(gdg_region_loop_sound(Owned(rectangle(0, 0, 1, 1)).c));
    EXPECT_FALSE(gdg_region_loop_sound(Owned(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})).c));
    EXPECT_FALSE(gdg_region_loop_sound(Owned(polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}})).c));
    EXPECT_FALSE(gdg_region_loop_sound(NULLGDGCurve));
}

} // namespace

namespace {

// A full circle of arcs in a turned frame, split at the given angles from
// the frame's axis: each arc ends where the next starts, the last where the
// first starts.
GDGCurve circle_of_arcs(double cx, double cy, double r, double turn, std::initializer_list<double> splits)
{
    GDGCurve c = NULLGDGCurve;
    std::vector<double> at(splits);
    at.push_back(GDG_2PI);
    double start = 0.0;
    for (const double end : at) {
        GDGArc a = GDGArcSet({cx, cy, 0}, {std::cos(turn), std::sin(turn), 0}, GDGZAxis, r, start, end - start);
        const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
        GDGCurveAppendObjectCopy(&c, &o);
        start = end;
    }
    return c;
}

}  // namespace

TEST_F(Regions, ACircleOfArcsThatShareBothEndsIsASimpleOperand)
{
    // The triangle lies inside the circle: their intersection is the
    // triangle (0.0698195156, as GEOS gives it), their difference the
    // circle with the triangle as a hole. Two arcs that end where the other
    // starts are no overlap of one arc.
    const double cx = 3.6691684379764489, cy = 2.3545700192981167, r = 0.78677456818045022;
    const double triangle_area = 0.0698195156;
    Owned triangle(polyline({{3.8002711737243158, 2.0841140497734791, 0},
                             {3.7150000122150884, 2.5642722057781961, 0},
                             {3.5019575854715357, 2.1263167262785569, 0},
                             {3.8002711737243158, 2.0841140497734791, 0}}));
    struct Split {
        double turn;
        std::initializer_list<double> at;
    };
    for (const Split& split : {Split{5.2340263583776814, {GDG_PI}}, Split{0.0, {GDG_PI}},
                               Split{1.0, {GDG_2PI / 3}}, Split{2.5, {0.5, 4.0}}}) {
        Owned circle(circle_of_arcs(cx, cy, r, split.turn, split.at));
        GDGIntersectionList self;
        circle->self_intersect(self);
        EXPECT_EQ(self.count, 0u) << split.turn;
        EXPECT_FALSE(self.coincident) << split.turn;
        for (const bool swapped : {false, true}) {
            const GDGCurve& a = swapped ? triangle.c : circle.c;
            const GDGCurve& b = swapped ? circle.c : triangle.c;
            for (const RegionOp op : {RegionOp::intersection, RegionOp::difference, RegionOp::union_}) {
                Result res;
                run(op, a, b, res);
                const std::string what = std::string(region_op_name(op)) + (swapped ? " triangle first" : "") +
                                         " turned " + std::to_string(split.turn);
                ASSERT_FALSE(res.failed) << what;
                const double expected = op == RegionOp::intersection ? triangle_area
                                        : op == RegionOp::union_     ? GDG_PI * r * r
                                        : swapped                    ? 0.0
                                                                     : GDG_PI * r * r - triangle_area;
                EXPECT_NEAR(region_area(res.outer.a, res.holes.a), expected, 1e-4) << what;
            }
        }
    }
    // An arc followed by its way back lies on itself: no region.
    GDGCurve there = NULLGDGCurve;
    append_arc(there, {cx, cy, 0}, r, 0.0, GDG_PI);
    Owned twice(there);
    GDGArc back = GDGArcSet({cx, cy, 0}, GDGXAxis, GDGZAxis, r, GDG_PI, -GDG_PI);
    const GDGObject o = GDGObjectConstruct[GDGARC](&back, nullptr);
    GDGCurveAppendObjectCopy(&twice.c, &o);
    Result res;
    run(RegionOp::intersection, twice.c, triangle.c, res);
    EXPECT_TRUE(res.failed);
}
