// Offset curves and fillets, checked by the distance of samples to the source.

#include "curve_fixtures.h"
#include "gdg_test_support.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

GDGCurve polyline(std::initializer_list<std::pair<double, double>> pts, bool closed)
{
    std::vector<GDGVector> p;
    for (auto [x, y] : pts)
        p.push_back(GDGVectorSet(x, y, 0));
    GDGCurve c = NULLGDGCurve;
    const size_t n = closed ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n; ++i)
        c.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % p.size()], p[i])));
    return c;
}

GDGCurve square(double side) { return polyline({{0, 0}, {side, 0}, {side, side}, {0, side}}, true); }

double distance_to(const GDGCurve& c, const GDGVector& p)
{
    double best = 1e300;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        const double t = GDGObjectNearestParameter[o.type](&o, p);
        best = std::min(best, gdg_point_distance(GDGObjectPointAt[o.type](&o, t), p));
    }
    return best;
}

// Every sample of the result lies at |d| from the source.
void expect_at_distance(const GDGCurve& result, const GDGCurve& source, double d)
{
    ASSERT_GT(result.count, 0u);
    for (uint32_t i = 0; i < result.count; ++i) {
        const GDGObject& o = result.body->objects[i];
        for (int k = 0; k <= 8; ++k) {
            const GDGVector p = GDGObjectPointAt[o.type](&o, o.length * k / 8);
            EXPECT_NEAR(distance_to(source, p), std::fabs(d), 1e-9) << i << " " << k << " " << p.x << "," << p.y;
        }
    }
}

// Consecutive objects meet, and, for a closed curve, the last meets the first.
void expect_connected(const GDGCurve& c, bool closed)
{
    const uint32_t n = closed ? c.count : c.count - 1;
    for (uint32_t i = 0; i < n; ++i)
        EXPECT_TRUE(GDGVectorEqual(c.object_end_point(i), c.object_start_point((i + 1) % c.count))) << i;
    EXPECT_EQ(c.is_closed(), closed);
}

std::vector<int> types(const GDGCurve& c)
{
    std::vector<int> t;
    for (uint32_t i = 0; i < c.count; ++i)
        t.push_back(c.body->objects[i].type);
    return t;
}

class OffsetTest : public GdgTest {};

TEST_F(OffsetTest, SquareOutwardAndInwardInEveryCornerMode)
{
    GDGCurve sq = square(10);
    struct Case {
        double d;
        int mode;
        std::vector<int> types;
        double line_length;
    } cases[] = {
        {1, 1, {0, 1, 0, 1, 0, 1, 0, 1}, 10},
        {1, 0, {0, 0, 0, 0}, 12},
        {1, 3, {0, 0, 0, 0}, 12},
        {1, 2, {0, 0, 0, 0}, 12},
        {-1, 1, {0, 0, 0, 0}, 8},
        {-1, 0, {0, 0, 0, 0}, 8},
    };
    for (const Case& c : cases) {
        GDGCurve off = GDGCurveOffset2D(sq, c.d, c.mode, false);
        EXPECT_EQ(types(off), c.types) << c.d << " " << c.mode;
        for (uint32_t i = 0; i < off.count; ++i) {
            if (off.body->objects[i].type == GDGLINE)
                EXPECT_NEAR(off.object_length(i), c.line_length, 1e-9) << c.d << " " << c.mode;
            else
                EXPECT_NEAR(off.body->objects[i].arc()->radius, 1, 1e-12);
        }
        expect_connected(off, true);
        if (c.mode == 1 || c.d < 0)
            expect_at_distance(off, sq, c.d);
        GDGCurveDestruct(&off);
    }
    GDGCurveDestruct(&sq);
}

TEST_F(OffsetTest, ZeroDistanceCopiesAndEmptyStaysEmpty)
{
    GDGCurve sq = square(10);
    GDGCurve same = GDGCurveOffset2D(sq, 0.0, 1, false);
    ASSERT_EQ(same.count, 4u);
    EXPECT_TRUE(GDGVectorEqual(same.object_start_point(2), sq.object_start_point(2)));
    EXPECT_NE(same.body, sq.body);
    GDGCurve empty = NULLGDGCurve;
    GDGCurve none = GDGCurveOffset2D(empty, 1.0, 1, false);
    EXPECT_EQ(none.count, 0u);
    GDGCurveDestruct(&same);
    GDGCurveDestruct(&sq);
}

TEST_F(OffsetTest, ConcaveShapeKeepsItsDistanceAfterLoopRemoval)
{
    // An L: the reflex corner at (1, 1) overlaps outside and gaps inside.
    GDGCurve l = polyline({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, true);
    for (double d : {0.25, -0.25, 0.4}) {
        GDGCurve off = GDGCurveOffset2D(l, d, 1, false);
        expect_connected(off, true);
        expect_at_distance(off, l, d);
        GDGCurveDestruct(&off);
    }
    GDGCurve out = GDGCurveOffset2D(l, 0.25, 1, false);
    EXPECT_EQ(out.count, 11u); // six sides and five convex-corner arcs
    GDGCurveDestruct(&out);
    GDGCurveDestruct(&l);

    // A star of 40 spikes: half its corners overlap on either side.
    GDGCurve star = NULLGDGCurve;
    std::vector<GDGVector> p;
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * pi * i / 40, r = i % 2 ? 10.0 : 9.0;
        p.push_back(GDGVectorSet(r * std::cos(a), r * std::sin(a), 0));
    }
    for (size_t i = 0; i < p.size(); ++i)
        star.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % p.size()], p[i])));
    for (double d : {0.2, -0.2}) {
        GDGCurve off = GDGCurveOffset2D(star, d, 1, false);
        expect_connected(off, true);
        expect_at_distance(off, star, d);
        GDGCurveDestruct(&off);
    }
    GDGCurveDestruct(&star);
}

// A star's offsets about +z and those of the star turned into a tilted plane,
// about that plane's normal, in every corner mode and to both sides: the same
// objects, turned. The corner arcs of the first are held to meet their
// neighbours by bounds in the plane, those of the second by being made.
TEST_F(OffsetTest, OffsetsInATiltedPlaneAreThoseInThePlaneTurned)
{
    const double tilt = 0.7, c = std::cos(tilt), s = std::sin(tilt);
    auto turned = [&](const GDGVector& p) { return GDGVectorSet(p.x, p.y * c - p.z * s, p.y * s + p.z * c); };
    const GDGVector normal = turned(GDGVectorSet(0, 0, 1));
    GDGCurve flat = NULLGDGCurve, tilted = NULLGDGCurve;
    const int points = 14;
    for (int i = 0; i < points; ++i) {
        auto at = [&](int k) {
            const double a = 2 * pi * k / points, r = k % 2 ? 0.45 : 1.0;
            return GDGVectorSet(r * std::cos(a), r * std::sin(a), 0);
        };
        const GDGVector p = at(i), q = at((i + 1) % points);
        flat.append_line(GDGLineSet(p, GDGVectorSub(q, p)));
        tilted.append_line(GDGLineSet(turned(p), GDGVectorSub(turned(q), turned(p))));
    }
    ASSERT_TRUE(flat.is_closed());
    ASSERT_TRUE(tilted.is_closed());
    for (int mode = 0; mode < 4; ++mode)
        for (double d : {0.04, -0.04, 0.12}) {
            GDGCurve a = GDGCurveOffset(flat, d, &GDGZAxis, mode, 2 * pi, false);
            GDGCurve b = GDGCurveOffset(tilted, d, &normal, mode, 2 * pi, false);
            ASSERT_GT(a.count, 0u) << mode << " " << d;
            ASSERT_EQ(b.count, a.count) << mode << " " << d;
            EXPECT_EQ(types(b), types(a)) << mode << " " << d;
            expect_connected(b, true);
            for (uint32_t i = 0; i < a.count; ++i) {
                const GDGObject& o = a.body->objects[i];
                const GDGObject& t = b.body->objects[i];
                for (int k = 0; k <= 4; ++k) {
                    const GDGVector p = turned(GDGObjectPointAt[o.type](&o, o.length * k / 4));
                    const GDGVector q = GDGObjectPointAt[t.type](&t, t.length * k / 4);
                    EXPECT_LT(gdg_point_distance(p, q), 1e-9) << mode << " " << d << " object " << i << " at " << k;
                }
            }
            GDGCurveDestruct(&a);
            GDGCurveDestruct(&b);
        }
    GDGCurveDestruct(&flat);
    GDGCurveDestruct(&tilted);
}

TEST_F(OffsetTest, CurvesWithArcsAndOpenCurves)
{
    // A stadium: two lines and two half circles of radius 2.
    GDGCurve st = NULLGDGCurve;
    st.append_line(GDGLineSet(GDGVectorSet(0, -2, 0), GDGVectorSet(6, 0, 0)));
    st.append_arc(make_arc(GDGVectorSet(6, 0, 0), 2, -pi / 2, pi));
    st.append_line(GDGLineSet(GDGVectorSet(6, 2, 0), GDGVectorSet(-6, 0, 0)));
    st.append_arc(make_arc(GDGVectorSet(0, 0, 0), 2, pi / 2, pi));
    ASSERT_TRUE(st.is_closed());
    for (double d : {1.5, -1.5, 3.0}) {
        GDGCurve off = GDGCurveOffset2D(st, d, 3, false);
        EXPECT_EQ(off.count, 4u) << d;
        expect_connected(off, true);
        expect_at_distance(off, st, d);
        GDGCurveDestruct(&off);
    }
    GDGCurveDestruct(&st);

    // An open curve keeps its free ends where the offsets of its ends are.
    GDGCurve open = polyline({{0, 0}, {5, 0}, {5, 5}}, false);
    GDGCurve off = GDGCurveOffset2D(open, 1, 1, false);
    expect_connected(off, false);
    expect_point(off.object_start_point(0), 0, -1);
    expect_point(off.object_end_point(off.count - 1), 6, 5);
    expect_at_distance(off, open, 1);
    GDGCurveDestruct(&off);
    GDGCurveDestruct(&open);
}

class FilletTest : public GdgTest {};

TEST_F(FilletTest, SquareCornersBecomeQuarterArcs)
{
    struct Case {
        double radius;
        bool ccw;
        std::vector<int> types;
    } cases[] = {
        {2, true, {0, 1, 0, 1, 0, 1, 0, 1}},
        {2, false, {0, 1, 0, 1, 0, 1, 0, 1}},
        {5, true, {1, 1, 1, 1}}, // the arcs consume every side
    };
    for (const Case& c : cases) {
        GDGCurve sq = c.ccw ? square(10) : polyline({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true);
        GDGCurve r = GDGCurveRoundAllCopy(sq, c.radius, c.radius, GDGZAxis, false);
        EXPECT_EQ(types(r), c.types) << c.radius;
        for (uint32_t i = 0; i < r.count; ++i) {
            const GDGObject& o = r.body->objects[i];
            if (o.type == GDGLINE) {
                EXPECT_NEAR(o.length, 10 - 2 * c.radius, 1e-9);
            } else {
                EXPECT_NEAR(o.arc()->radius, c.radius, 1e-12);
                EXPECT_NEAR(std::fabs(o.arc()->arc_angle), pi / 2, 1e-9);
            }
        }
        expect_connected(r, true);
        // Every join is tangent now.
        for (uint32_t i = 0; i < r.count; ++i)
            EXPECT_GE(r.body->joins[i], GDG_JOIN_TANGENT) << i;
        GDGCurveDestruct(&r);
        GDGCurveDestruct(&sq);
    }
}

TEST_F(FilletTest, OpenCurvesStraightJoinsAndSingleCorners)
{
    GDGCurve open = polyline({{0, 0}, {5, 0}, {5, 5}}, false);
    GDGCurve r = GDGCurveRoundAllCopy(open, 1, 1, GDGZAxis, false);
    ASSERT_EQ(types(r), (std::vector<int>{0, 1, 0}));
    expect_point(r.object_start_point(0), 0, 0);
    expect_point(r.object_end_point(2), 5, 5);
    expect_point(r.body->objects[1].arc()->center, 4, 1);
    GDGCurveDestruct(&r);

    GDGCurve straight = polyline({{0, 0}, {5, 0}, {9, 0}}, false);
    GDGCurve s = GDGCurveRoundAllCopy(straight, 1, 1, GDGZAxis, false);
    EXPECT_EQ(s.count, 2u);
    GDGCurveDestruct(&s);

    bool done = true;
    GDGCurve bad = GDGCurveRoundCornerCopy2D(open, 7, true, 1, &done);
    EXPECT_FALSE(done);
    bad = (GDGCurveDestruct(&bad), GDGCurveRoundCornerCopy2D(straight, 0, true, 1, &done));
    EXPECT_FALSE(done);
    GDGCurveDestruct(&bad);
    GDGCurve one = GDGCurveRoundCornerCopy2D(open, 1, false, 1, &done);
    EXPECT_TRUE(done);
    EXPECT_EQ(one.count, 3u);
    GDGCurveDestruct(&one);

    // The corner before object 0 of a closed curve is its closing corner.
    GDGCurve sq = square(10);
    GDGCurveRoundCorner2D(sq, 0, false, 2, &done);
    EXPECT_TRUE(done);
    ASSERT_EQ(types(sq), (std::vector<int>{0, 0, 0, 0, 1}));
    expect_point(sq.body->objects[4].arc()->center, 2, 2);
    GDGCurveDestruct(&sq);
    GDGCurveDestruct(&straight);
    GDGCurveDestruct(&open);
}

// Offsetting with origins, then filleting, rounds only the corners between
// offsets of consecutive source objects.
TEST_F(FilletTest, OriginsLimitFilletsToSourceCorners)
{
    GDGCurve sq = square(10);
    GDGCurve sharp = GDGCurveOffset2D(sq, 1, 3, true);
    ASSERT_EQ(sharp.count, 4u);
    GDGCurveRoundAll2D(sharp, 1, 1, true);
    EXPECT_EQ(types(sharp), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    expect_at_distance(sharp, sq, 1);
    GDGCurveDestruct(&sharp);

    // A sharp triangle: its two sharpest corners get bevel lines, which have no
    // source object, so with origins only the third corner is filleted.
    GDGCurve tri = polyline({{0, 0}, {10, 0}, {0, 2}}, true);
    GDGCurve beveled = GDGCurveOffset(tri, 0.5, &GDGZAxis, 0, 0, true);
    ASSERT_EQ(beveled.count, 5u);
    GDGCurve with = GDGCurveRoundAllCopy(beveled, 0.02, 0.02, GDGZAxis, true);
    GDGCurve without = GDGCurveRoundAllCopy(beveled, 0.02, 0.02, GDGZAxis, false);
    EXPECT_EQ(with.count, 6u);
    EXPECT_EQ(without.count, 10u);
    GDGCurveDestruct(&with);
    GDGCurveDestruct(&without);
    GDGCurveDestruct(&beveled);
    GDGCurveDestruct(&tri);
    GDGCurveDestruct(&sq);
}

class CutRangeTest : public GdgTest {};

TEST_F(CutRangeTest, RemovesARunAndJoinsOrCutsItsNeighbours)
{
    struct Case {
        const char* what;
        GDGCurve curve;
        uint32_t first, last;
        bool cut_before, cut_after, classify;
        double end_parameter, start_parameter;
        uint32_t count;
        GDGVector start, end;
        int32_t joint; // the code where the run was
        uint32_t joint_index;
    } cases[] = {
        // A loop cut off where the first and the last line cross.
        {"loop", polyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}}, false), 1, 3, true, true, true, 5, 5, 2,
         GDGVectorSet(0, 0, 0), GDGVectorSet(5, -5, 0), GDG_JOIN_CORNER, 0},
        // The same without classifying: the joint stays undefined.
        {"unclassified", polyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}}, false), 1, 3, true, true, false, 5,
         5, 2, GDGVectorSet(0, 0, 0), GDGVectorSet(5, -5, 0), -1, 0},
        // A run wrapping past the end of a closed square: objects 3 and 0 go.
        {"wrap", square(10), 3, 1, true, true, true, 5, 5, 2, GDGVectorSet(10, 5, 0), GDGVectorSet(5, 10, 0),
         GDG_JOIN_GAP, 1},
        // Uncut neighbours leave a gap in an open curve.
        {"gap", polyline({{0, 0}, {2, 0}, {2, 2}, {4, 2}}, false), 1, 2, false, false, true, 0, 0, 2,
         GDGVectorSet(0, 0, 0), GDGVectorSet(4, 2, 0), GDG_JOIN_GAP, 0},
        // The run at the start of an open curve: only the object after it is cut.
        {"head", polyline({{0, 0}, {2, 0}, {2, 2}, {4, 2}}, false), 0, 2, true, true, true, 0, 1, 1,
         GDGVectorSet(3, 2, 0), GDGVectorSet(4, 2, 0), GDG_JOIN_GAP, 0},
    };
    for (Case& c : cases) {
        GDGCurveCutRange(c.curve, c.end_parameter, c.start_parameter, c.first, c.last, c.cut_before, c.cut_after,
                         c.classify);
        ASSERT_EQ(c.curve.count, c.count) << c.what;
        EXPECT_TRUE(GDGVectorEqual(c.curve.object_start_point(0), c.start)) << c.what;
        EXPECT_TRUE(GDGVectorEqual(c.curve.object_end_point(c.count - 1), c.end)) << c.what;
        EXPECT_EQ(c.curve.body->joins[c.joint_index], c.joint) << c.what;
        EXPECT_FALSE(c.curve.is_closed()) << c.what;
        // Breakpoints follow the objects that are left.
        double sum = 0;
        for (uint32_t i = 0; i < c.curve.count; ++i) {
            EXPECT_DOUBLE_EQ(c.curve.body->breakpoints[i], sum) << c.what;
            sum += c.curve.body->objects[i].length;
        }
        EXPECT_DOUBLE_EQ(c.curve.length(), sum) << c.what;
        GDGCurveDestruct(&c.curve);
    }
}

TEST_F(CutRangeTest, EverythingRemovedClearsAndBadRunsChangeNothing)
{
    GDGCurve sq = square(10);
    GDGCurveCutRange(sq, 0, 0, 0, 4, false, false);
    EXPECT_EQ(sq.count, 0u);
    EXPECT_EQ(sq.body, nullptr);

    GDGCurve open = polyline({{0, 0}, {2, 0}, {2, 2}, {4, 2}}, false);
    GDGCurveCutRange(open, 1, 1, 2, 1, true, true); // wraps, but the curve is open
    GDGCurveCutRange(open, 1, 1, 5, 6, true, true); // outside the curve
    ASSERT_EQ(open.count, 3u);
    EXPECT_DOUBLE_EQ(open.length(), 6.0);
    GDGCurveDestruct(&open);

    // A run removed at the end of an open curve whose last line is cut back to
    // the start: the closing joint meets and the curve is closed.
    GDGCurve tail = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, -5}, {3, -5}}, false);
    GDGCurveCutRange(tail, 10, 0, 4, 5, true, true);
    ASSERT_EQ(tail.count, 4u);
    EXPECT_EQ(tail.body->joins[3], GDG_JOIN_CORNER);
    EXPECT_TRUE(tail.is_closed());
    EXPECT_NEAR(gdg_curve_signed_area(tail, GDGZAxis), 100.0, 1e-9);
    GDGCurveDestruct(&tail);
}

TEST_F(OffsetTest, OffsetsOnOneCarrierBecomeOneObject)
{
    // Two lines of one carrier whose stored joint says smooth but which
    // overlap: their offsets lie on one carrier and never cross. The longer
    // (or, at equal lengths, the second) takes over exactly the stretch of both.
    for (double first_end : {6.0, 7.0, 3.0}) {
        GDGCurve c = polyline({{0, 0}, {first_end, 0}}, false);
        GDGCurve second = polyline({{4, 0}, {10, 0}}, false);
        GDGCurveAppendCurve(&c, &second);
        c.body->joins[0] = GDG_JOIN_SMOOTH;
        GDGCurve off = GDGCurveOffset2D(c, 1, 3, true);
        ASSERT_EQ(off.count, 1u) << first_end;
        EXPECT_TRUE(GDGVectorEqual(off.object_start_point(0), GDGVectorSet(0, -1, 0))) << first_end;
        EXPECT_TRUE(GDGVectorEqual(off.object_end_point(0), GDGVectorSet(10, -1, 0))) << first_end;
        EXPECT_NEAR(off.length(), 10.0, 1e-9) << first_end;
        GDGCurveDestruct(&off);
        GDGCurveDestruct(&c);
    }
}

TEST_F(OffsetTest, ParallelContourFormsAgree)
{
    GDGCurve sq = square(10);
    // Sharp: the square of side 12; rounded: its corners become arcs of the radius.
    GDGCurve sharp = sq.parallel_copy(1, 0, 0);
    EXPECT_EQ(types(sharp), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_NEAR(gdg_curve_signed_area(sharp, GDGZAxis), 144.0, 1e-9);
    GDGCurve rounded = sq.parallel_copy(1, 0.5, GDG_PARALLEL_ORIGINS);
    EXPECT_EQ(types(rounded), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_NEAR(gdg_curve_signed_area(rounded, GDGZAxis), 144.0 - (4 - pi) * 0.25, 1e-9);
    expect_connected(rounded, true);

    GDGCurve full = sq.parallel_full(1, 0.5, GDG_PARALLEL_ORIGINS);
    GDGCurve into = polyline({{0, 0}, {1, 1}}, false);
    sq.parallel_into(into, 1, 0.5, GDG_PARALLEL_ORIGINS);
    GDGCurve in_place = GDGCurveCopy(&sq);
    in_place.parallel(1, 0.5, GDG_PARALLEL_ORIGINS);
    for (const GDGCurve* c : {&full, &into, &in_place}) {
        EXPECT_EQ(types(*c), types(rounded));
        EXPECT_NEAR(c->length(), rounded.length(), 1e-9);
    }
    // Into the source itself.
    sq.parallel_into(sq, -1, 0, 0);
    EXPECT_NEAR(gdg_curve_signed_area(sq, GDGZAxis), 64.0, 1e-9);
    for (GDGCurve* c : {&sharp, &rounded, &full, &into, &in_place, &sq})
        GDGCurveDestruct(c);
}

} // namespace

namespace {

std::vector<int32_t> origins(const GDGCurve& c)
{
    std::vector<int32_t> o;
    for (uint32_t i = 0; i < c.count; ++i)
        o.push_back(gdg_curve_origin(c, i));
    return o;
}

} // namespace

TEST_F(OffsetTest, CurveOffsetsTellTheirSourceObjectsAndRefuseKindsWithoutOffset)
{
    GDGCurve sq = square(10);
    // Right of the counter-clockwise square is outside: crossing corners.
    GDGCurve out = gdg_curve_offset(sq, 1, 3);
    ASSERT_EQ(out.count, 4u);
    EXPECT_EQ(origins(out), (std::vector<int32_t>{0, 1, 2, 3}));
    const double outer[4][2] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
    for (uint32_t i = 0; i < 4; ++i)
        expect_point(out.object_start_point(i), outer[i][0], outer[i][1]);
    EXPECT_TRUE(out.is_closed());
    GDGCurve in = gdg_curve_offset(sq, -1, 3);
    ASSERT_EQ(in.count, 4u);
    const double inner[4][2] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
    for (uint32_t i = 0; i < 4; ++i)
        expect_point(in.object_start_point(i), inner[i][0], inner[i][1]);
    // Wider than the square is tall: nothing is left inside.
    GDGCurve gone = gdg_curve_offset(sq, -6, 3);
    EXPECT_EQ(gone.count, 0u);

    // A curve with a piece whose offset is not computed has no offset at all
    // (the plain offset leaves the piece out and runs on).
    const GDGVector points[] = {{10, 0, 0}, {10, 10, 0}};
    const double weights[] = {1, 1}, knots[] = {0, 0, 1, 1};
    GDGNurbs spline(1, points, weights, knots);
    GDGCurve with_spline = polyline({{0, 0}, {10, 0}}, false);
    append_nurbs(with_spline, spline);
    Mes_print_capture printed;
    GDGCurve plain = GDGCurveOffset2D(with_spline, 1, 3, true);
    EXPECT_LT(plain.count, 2u);
    EXPECT_NE(printed.text().find("no offset curve"), std::string::npos);
    EXPECT_EQ(gdg_curve_offset(with_spline, 1, 3).count, 0u);
    GDGCurve with_ellipse = polyline({{0, 0}, {10, 0}}, false);
    append_elliptic(with_ellipse, {10, 2, 0}, 2, 1, -pi / 2, pi / 2);
    EXPECT_EQ(gdg_curve_offset(with_ellipse, 1, 3).count, 0u);
    for (GDGCurve* c : {&sq, &out, &in, &gone, &with_spline, &plain, &with_ellipse})
        GDGCurveDestruct(c);
}

TEST_F(FilletTest, RoundedCornersKeepTheOriginsOfTheirPieces)
{
    GDGCurve sq = square(10);
    GDGCurve out = gdg_curve_offset(sq, 1, 3);
    // The outer square turns left at every corner: the first radius.
    GDGCurve right_only = gdg_curve_offset(sq, 1, 3);
    gdg_curve_round_corners(right_only, 0, 2, true);
    EXPECT_EQ(right_only.count, 4u);
    gdg_curve_round_corners(out, 2, 0, true);
    ASSERT_EQ(out.count, 8u);
    EXPECT_EQ(types(out), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(origins(out), (std::vector<int32_t>{0, -1, 1, -1, 2, -1, 3, -1}));
    // The tangent points lie 2 from the corners (-1 -1) and (11 -1).
    expect_point(out.object_start_point(0), 1, -1);
    expect_point(out.object_end_point(0), 9, -1);
    expect_point(out.body->objects[1].arc()->center, 9, 1);
    expect_connected(out, true);

    // A radius that one corner cannot take leaves no curve: on the 8 wide
    // square two fillets of 5 would overlap.
    GDGCurve inner = gdg_curve_offset(sq, -1, 3);
    gdg_curve_round_corners(inner, 5, 5, true);
    EXPECT_EQ(inner.count, 0u);

    // A curve without origins gets those of its own objects.
    gdg_curve_round_corners(sq, 1, 1, false);
    EXPECT_EQ(origins(sq), (std::vector<int32_t>{0, -1, 1, -1, 2, -1, 3, -1}));

    // Another kind of object: nothing is rounded.
    const GDGVector points[] = {{10, 0, 0}, {10, 10, 0}};
    const double weights[] = {1, 1}, knots[] = {0, 0, 1, 1};
    GDGNurbs spline(1, points, weights, knots);
    GDGCurve with_spline = polyline({{0, 0}, {10, 0}}, false);
    append_nurbs(with_spline, spline);
    gdg_curve_round_corners(with_spline, 1, 1, false);
    EXPECT_EQ(types(with_spline), (std::vector<int>{GDGLINE, GDGNURBS}));
    for (GDGCurve* c : {&sq, &out, &right_only, &inner, &with_spline})
        GDGCurveDestruct(c);
}

namespace {

// Both curves alike in every stored field: objects, joints, breakpoints, flags.
void expect_same_curve(const GDGCurve& a, const GDGCurve& b)
{
    ASSERT_EQ(a.count, b.count);
    ASSERT_GT(a.count, 0u);
    EXPECT_EQ(a.body->flags, b.body->flags);
    for (uint32_t i = 0; i < a.count; ++i) {
        const GDGObject &p = a.body->objects[i], &q = b.body->objects[i];
        ASSERT_EQ(p.type, q.type) << i;
        EXPECT_EQ(p.length, q.length) << i;
        if (p.type == GDGLINE) {
            expect_point(p.line()->start, q.line()->start.x, q.line()->start.y, 0, 0);
            expect_point(p.line()->s_vec, q.line()->s_vec.x, q.line()->s_vec.y, 0, 0);
        } else {
            const GDGArc &s = *p.arc(), &t = *q.arc();
            expect_point(s.center, t.center.x, t.center.y, 0, 0);
            EXPECT_EQ(s.start_angle, t.start_angle) << i;
            EXPECT_EQ(s.arc_angle, t.arc_angle) << i;
            EXPECT_EQ(s.radius, t.radius) << i;
        }
        EXPECT_EQ(a.body->joins[i], b.body->joins[i]) << i;
        EXPECT_EQ(a.body->breakpoints[i + 1], b.body->breakpoints[i + 1]) << i;
    }
}

// Stale breakpoints, joints and flags, as a curve edited elsewhere may carry.
void spoil(GDGCurve& c)
{
    for (uint32_t i = 0; i < c.count; ++i) {
        c.body->breakpoints[i + 1] = c.body->breakpoints[i] + 2 * c.body->objects[i].length;
        c.body->joins[i] = GDG_JOIN_GAP;
    }
    c.body->flags &= static_cast<uint8_t>(~GDG_CURVE_PIECE);
}

} // namespace

// A curve whose every corner turns to the side without a radius keeps its
// objects and its origins, and comes out as rounding it without origins
// rebuilds it (breakpoints, joints and flags made again).
TEST_F(FilletTest, CurvesWithNothingToRoundComeOutAsRebuilt)
{
    GDGCurve d_shape = polyline({{-5, 0}, {5, 0}}, false);
    append_arc(d_shape, {0, 0, 0}, 5, 0, pi);
    ASSERT_TRUE(d_shape.is_closed());
    GDGCurve hexagon = polyline({{2, 0}, {1, 1.7}, {-1, 1.7}, {-2, 0}, {-1, -1.7}, {1, -1.7}}, true);
    GDGCurve open_turn = polyline({{0, 0}, {4, 0}, {6, 2}, {6, 6}}, false);
    const struct {
        const GDGCurve* source;
        double d;
    } cases[] = {{&d_shape, -1}, {&hexagon, -0.3}, {&open_turn, 0.5}};
    for (const auto& c : cases) {
        GDGCurve kept = gdg_curve_offset(*c.source, c.d, 3);
        GDGCurve rebuilt = gdg_curve_offset(*c.source, c.d, 3);
        const std::vector<int32_t> before = origins(kept);
        spoil(kept);
        spoil(rebuilt);
        gdg_curve_round_corners(kept, 0, 0.25, true);
        gdg_curve_round_corners(rebuilt, 0, 0.25, false);
        expect_same_curve(kept, rebuilt);
        EXPECT_EQ(origins(kept), before);
        GDGCurveDestruct(&kept);
        GDGCurveDestruct(&rebuilt);
    }
    for (GDGCurve* c : {&d_shape, &hexagon, &open_turn})
        GDGCurveDestruct(c);
}

namespace {

GDGVector object_start(const GDGObject& o) { return GDGObjectPointAt[o.type](&o, 0.0); }
GDGVector object_end(const GDGObject& o) { return GDGObjectPointAt[o.type](&o, o.length); }

// The objects of both curves of one kind each, their ends within rel of
// the larger coordinate (at least 1), arcs of one radius.
void expect_ends_near(const GDGCurve& a, const GDGCurve& b, double rel)
{
    ASSERT_EQ(types(a), types(b));
    for (uint32_t i = 0; i < a.count; ++i) {
        const GDGObject &p = a.body->objects[i], &q = b.body->objects[i];
        for (const auto& [u, v] : {std::pair{object_start(p), object_start(q)}, std::pair{object_end(p), object_end(q)}}) {
            const double scale = std::max({1.0, std::fabs(u.x), std::fabs(u.y)});
            EXPECT_LE(gdg_point_distance(u, v), rel * scale) << i;
        }
        if (p.type == GDGARC) {
            EXPECT_EQ(p.arc()->radius, q.arc()->radius) << i;
        }
    }
}

} // namespace

// Corners of an offset rounded with its own distance: each fillet is the
// arc of the distance about its source corner, that corner to the bit, and
// agrees with the fillet found from the offset lines (as any other corner
// is rounded) to far below 1e-9. Rounded with another radius, the corners
// are rounded as any others are.
TEST_F(FilletTest, OffsetCornersRoundedWithTheDistanceCentreOnTheSourceCorners)
{
    GDGCurve sq = square(4);
    const struct {
        GDGCurve source;
        double d;
    } cases[] = {{polygon_curve(polygon_corners(PolygonShape::regular, 64, 0)), 0.05},
                 {polygon_curve(polygon_corners(PolygonShape::wavy, 100, 0)), 0.01},
                 {polygon_curve(polygon_corners(PolygonShape::star, 64, 0)), -0.01},
                 {polygon_curve(polygon_corners(PolygonShape::wavy, 1000, 0)), -0.01},
                 {sq, 1}};
    for (const auto& c : cases) {
        const double left = c.d > 0 ? c.d : 0.0, right = c.d > 0 ? 0.0 : -c.d;
        GDGCurve rounded = gdg_curve_offset(c.source, c.d, 3);
        ASSERT_GT(rounded.count, 0u);
        const GDGCurve by_lines = GDGCurveRoundAllCopy(rounded, left, right, GDGZAxis, true);
        gdg_curve_round_corners(rounded, left, right, true);
        const uint32_t n = c.source.count;
        int arcs = 0;
        for (uint32_t i = 0; i < rounded.count; ++i) {
            const GDGObject& o = rounded.body->objects[i];
            if (o.type != GDGARC)
                continue;
            ++arcs;
            // The fillet after the offset of source line k: source corner k.
            ASSERT_GT(i, 0u);
            const int32_t k = gdg_curve_origin(rounded, i - 1);
            ASSERT_GE(k, 0);
            const GDGVector corner = c.source.body->objects[(static_cast<uint32_t>(k) + 1) % n].line()->start;
            EXPECT_EQ(o.arc()->center.x, corner.x) << c.d << " " << i;
            EXPECT_EQ(o.arc()->center.y, corner.y) << c.d << " " << i;
            EXPECT_EQ(o.arc()->radius, std::fabs(c.d)) << i;
        }
        EXPECT_GT(arcs, 0) << c.d;
        expect_ends_near(rounded, by_lines, 1e-9);
        expect_connected(rounded, true);
        GDGCurve half = gdg_curve_offset(c.source, c.d, 3);
        const GDGCurve half_by_lines = GDGCurveRoundAllCopy(half, left / 2, right / 2, GDGZAxis, true);
        gdg_curve_round_corners(half, left / 2, right / 2, true);
        expect_ends_near(half, half_by_lines, 0.0);
        for (GDGCurve x : {rounded, by_lines, half, half_by_lines, c.source})
            GDGCurveDestruct(&x);
    }
}

// Where the source corners an offset keeps no longer describe it (its
// objects moved after the offset was made), or a corner is not one of two
// lines, the corner is rounded as any other is: the result is the one a
// copy without the shortcut gives, to the bit.
TEST_F(FilletTest, OffsetCornersThatNoLongerFitAreRoundedAsAnyOthers)
{
    GDGCurve d_shape = polyline({{-5, 0}, {5, 0}}, false);
    append_arc(d_shape, {0, 0, 0}, 5, 0, pi);
    GDGCurve hexagon = polyline({{2, 0}, {1, 1.7}, {-1, 1.7}, {-2, 0}, {-1, -1.7}, {1, -1.7}}, true);
    const struct {
        const GDGCurve* source;
        double d;
        GDGVector moved_by;
    } cases[] = {{&hexagon, 0.2, {1e-3, 0, 0}},  // stale corners, close to the old ones
                 {&hexagon, 0.2, {0.5, -0.25, 0}},
                 {&hexagon, -0.2, {0, 1e-6, 0}},
                 {&d_shape, 0.5, {0, 0, 0}},  // corners of a line and an arc
                 {&d_shape, -0.5, {0, 0, 0}}};
    for (const auto& c : cases) {
        const double left = c.d > 0 ? c.d : 0.0, right = c.d > 0 ? 0.0 : -c.d;
        GDGCurve rounded = gdg_curve_offset(*c.source, c.d, 3);
        ASSERT_GT(rounded.count, 0u);
        for (uint32_t i = 0; i < rounded.count; ++i) {
            GDGObject& o = rounded.body->objects[i];
            GDGVector& at = o.type == GDGLINE ? o.line()->start : o.arc()->center;
            at = GDGVectorAdd(at, c.moved_by);
        }
        const GDGCurve general = GDGCurveRoundAllCopy(rounded, left, right, GDGZAxis, true);
        gdg_curve_round_corners(rounded, left, right, true);
        expect_ends_near(rounded, general, 0.0);
        for (GDGCurve x : {rounded, general})
            GDGCurveDestruct(&x);
    }
    GDGCurveDestruct(&d_shape);
    GDGCurveDestruct(&hexagon);
}
