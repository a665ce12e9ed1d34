// Curve intersections with their kinds, the relations built on them and
// the dump file.

#include "curve_fixtures.h"

#include "curve/gdg_curve_pairs.h"

#include "gdglib/gdg_memory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

class CurveIntersect : public GdgTest {};
class CurveRelations : public GdgTest {};
class CurveDump : public GdgTest {};

TEST_F(CurveIntersect, CrossingLinesSimpleAndClassified)
{
    Owned a(polyline({{0, 0, 0}, {2, 2, 0}}));
    Owned b(polyline({{0, 2, 0}, {2, 0, 0}}));
    GDGIntersectionList list;
    ASSERT_TRUE(a->intersect(b.c, list));
    ASSERT_EQ(list.count, 1u);
    // Plain intersect leaves the kind at -1; only the classified call below fills it in.
    EXPECT_EQ(list.kinds[0], -1);
    // Parameters on a curve of lines are lengths along it: the crossing (1, 1) lies sqrt(2) from
    // the start.
    EXPECT_NEAR(list.params1[0], std::sqrt(2.0), 1e-9);
    ASSERT_TRUE(a->intersect_classified(b.c, GDGZAxis, 1, list));
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.kinds[0], 24);
}

TEST_F(CurveIntersect, JunctionAndClosingPointsAreListedOnce)
{
    // The diagonal passes through the square's closing point (0, 0) and the
    // junction (2, 2); each is found on two objects and listed once.
    Owned sq(rectangle(0, 0, 2, 2));
    GDGIntersectionList list;
    Owned cross(polyline({{-1, -1, 0}, {3, 3, 0}}));
    ASSERT_TRUE(sq->intersect(cross.c, list));
    ASSERT_EQ(list.count, 2u);
    // The closing point has two possible parameters, 0 and the full length 8; the listed one is 0.
    EXPECT_NEAR(list.params1[0], 0, 1e-9);
    EXPECT_NEAR(list.params1[1], 4, 1e-9);
    // A line through the middle of side 1 and the corner (0, 2).
    Owned through(polyline({{4, 0, 0}, {-2, 3, 0}}));
    ASSERT_TRUE(sq->intersect(through.c, list));
    ASSERT_EQ(list.count, 2u);
    // The line has y = 1 at x = 2, one unit up side 1 after the 2 units of side 0, which gives 3.
    // The corner (0, 2) comes after three full sides, at 6.
    EXPECT_NEAR(list.params1[0], 3, 1e-9);
    EXPECT_NEAR(list.params1[1], 6, 1e-9);
}

TEST_F(CurveIntersect, IdenticalCurvesOverlapWithoutPoints)
{
    Owned a(rectangle(0, 0, 2, 1));
    GDGCurve b = GDGCurveReversedCopy(&a.c);
    GDGIntersectionList list;
    // Overlap counts as an intersection although no point is listed, so a caller must look at
    // coincident as well as at the count.
    EXPECT_TRUE(a->intersect(b, list));
    EXPECT_EQ(list.count, 0u);
    EXPECT_TRUE(list.coincident);
    // b is a plain GDGCurve rather than an Owned, so the test has to destruct it itself.
    GDGCurveDestruct(&b);
}

TEST_F(CurveIntersect, CurvesMeetingEndToEndKeepThePoint)
{
    Owned a(polyline({{0, 0, 0}, {1, 0, 0}}));
    Owned b(polyline({{1, 0, 0}, {1, 1, 0}}));
    // Starts in the middle of a, so the shared point is an end of one curve only.
    Owned t(polyline({{0.5, 0, 0}, {0.5, 1, 0}}));
    GDGIntersectionList list;
    EXPECT_TRUE(a->intersect(b.c, list));
    EXPECT_EQ(list.count, 1u);
    EXPECT_TRUE(a->intersect(t.c, list));
    EXPECT_EQ(list.count, 1u);
}

TEST_F(CurveIntersect, ContactKindsAtTouchingCircles)
{
    // Outside touch, inside touch, crossing.
    struct Case {
        double cx, r;
        int32_t kind;
    } cases[] = {{3, 1, 20}, {1, 1, 14}, {1.5, 1, 24}};
    Owned a(circle(0, 0, 2));
    // The fixed circle has radius 2. A centre distance of 3 equals 2 + 1, an outside touch; 1
    // equals 2 - 1, an inside touch; 1.5 lies between these and gives a crossing.
    for (const Case& c : cases) {
        Owned b(circle(c.cx, 0, c.r));
        GDGIntersectionList list;
        a->intersect_with(b.c, GDGObjectIntersectBounded, GDGCurveAdder::classified, gdg_boundary_kind_filter,
                          GDGZAxis, 1, list);
        // Crossing circles meet twice, so the count is bounded only from below and the first
        // entry's kind is compared.
        ASSERT_GE(list.count, 1u) << c.cx;
        EXPECT_EQ(list.kinds[0], c.kind) << c.cx;
    }
}

TEST_F(CurveIntersect, SortingMergesEqualEntriesAndOrdersSecondDescending)
{
    GDGIntersectionList list;
    list.append(2.0, 1.0, 24);
    list.append(1.0, 3.0, 24);
    list.append(1.0, 5.0, 12);
    list.append(2.0, 1.0, 24);
    // Sorting is ascending by the first parameter and, where that ties, descending by the second.
    // The repeated (2, 1, 24) collapses, leaving (1, 5), (1, 3), (2, 1).
    list.sort_from(0);
    ASSERT_EQ(list.count, 3u);
    EXPECT_EQ(list.params2[0], 5.0);
    EXPECT_EQ(list.params2[1], 3.0);
    EXPECT_EQ(list.params1[2], 2.0);
}

TEST_F(CurveIntersect, SelfIntersectionsOfAFigureEight)
{
    Owned eight(polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
    GDGIntersectionList list;
    ASSERT_TRUE(eight->self_intersect(list));
    // The first and third segments cross at (1, 1). The corners and the closing point, where
    // neighbouring segments meet anyway, must not be listed.
    ASSERT_EQ(list.count, 1u);
    EXPECT_NEAR(list.params1[0], std::sqrt(2.0), 1e-9);
    Owned sq(rectangle(0, 0, 1, 1));
    // A simple closed curve reports false even though its sides share corners.
    EXPECT_FALSE(sq->self_intersect(list));
}

// Points whose ray (towards the corner below the curve's box) passes
// through the start point of a one-object circle or ellipse, outside and
// inside, against the parity of a fine polygon of the curve.
TEST_F(CurveRelations, ARayThroughTheSeamOfACircleOrEllipseCountsItsCrossingOnce)
{
    // The fixed seed makes each run draw the same cases, so a reported case number can be
    // reproduced.
    std::mt19937 random(4021);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int wrong = 0;
    for (int n = 0; n < 400; ++n) {
        // The two low bits of n choose the case: odd n turns the seam to a random angle, and n % 4
        // of 2 or 3 makes an ellipse. Both shapes are thus tried with and without a turn.
        const double r = 0.5 + 10 * unit(random), turn = n % 2 == 0 ? 0.0 : GDG_2PI * unit(random);
        const GDGVector centre{10 * unit(random) - 5, 10 * unit(random) - 5, 0};
        const GDGVector axis{std::cos(turn), std::sin(turn), 0};
        const bool ellipse = n % 4 >= 2;
        Owned c(NULLGDGCurve);
        if (ellipse) {
            append_elliptic(c.c, centre, r, r * (0.2 + 0.7 * unit(random)), 0, GDG_2PI, axis);
        } else {
            GDGArc arc = GDGArcSet(centre, axis, GDGZAxis, r, 0.0, GDG_2PI);
            const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
            GDGCurveAppendObjectCopy(&c.c, &o);
        }
        const GDGVector seam = c->object_start_point(0);
        const GDGBox box = c->box();
        // The target of the ray lies one unit below and to the left of the box. Continuing from it
        // past the seam places p so that its ray runs straight back through the seam.
        const GDGVector away = GDGVectorNormalize(GDGVectorSub(seam, {box.xmin - 1, box.ymin - 1, 0}));
        const GDGVector p = GDGVectorAdd(seam, GDGVectorScale(away, r * (0.01 + unit(random))));
        // The polygon gives a second answer that does not come from the ray count under test.
        const bool inside = polygon_contains(c.c, p.x, p.y);
        // The counter is incremented only on a mismatch, because && stops early. Mismatches are
        // all counted, but only the first five are printed.
        if (c->encloses(GDGZAxis, p) != inside && ++wrong <= 5)
            ADD_FAILURE() << (ellipse ? "ellipse" : "circle") << " case " << n << ": (" << p.x << ", " << p.y
                          << ") taken as " << (inside ? "outside" : "inside");
    }
    EXPECT_EQ(wrong, 0);
}

// Points whose ray passes through a corner of a circular or elliptic
// sector (the centre or an end of the arc), on either side of the corner,
// at the default precision and the finer one. Among many sectors some rays
// run nearly along the arc at its end: they meet the arc a second time just
// beside the corner.
TEST_F(CurveRelations, ARayThroughACornerOfASectorCountsItsCrossingsRight)
{
    for (const int precision : {5, 6}) {
        // Set before the sectors are built, so construction and query run under the same
        // precision.
        gdg_set_precision(precision);
        // Seeding inside the loop gives both precisions the same sectors and points, so their
        // results can be compared case by case.
        std::mt19937 random(4022);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int wrong = 0, cases = 0;
        for (int n = 0; n < 20000; ++n) {
            const double a = 0.5 + 10 * unit(random), turn = GDG_2PI * unit(random);
            // Either sense, and either sense of the conic's own frame.
            const double from = GDG_2PI * unit(random), sweep = (n % 4 < 2 ? 1 : -1) * (0.3 + 5.6 * unit(random));
            const GDGVector normal = n % 8 < 4 ? GDGZAxis : GDGVector{0, 0, -1};
            const GDGVector centre{10 * unit(random) - 5, 10 * unit(random) - 5, 0};
            const GDGVector axis{std::cos(turn), std::sin(turn), 0};
            Owned c(NULLGDGCurve);
            if (n % 2 == 1) {
                GDGElliptic e = GDGEllipticSet(centre, axis, normal, a, a * (0.2 + 0.7 * unit(random)), from, sweep);
                const GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&e, nullptr);
                GDGCurveAppendObjectCopy(&c.c, &o);
            } else {
                GDGArc arc = GDGArcSet(centre, axis, normal, a, from, sweep);
                const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
                GDGCurveAppendObjectCopy(&c.c, &o);
            }
            // Taken from the appended object, so the two radii below meet the arc exactly: arc, p1
            // to centre, centre to p0 closes the sector.
            const GDGVector p0 = c->object_start_point(0), p1 = c->object_end_point(0);
            append_line(c.c, p1, centre);
            append_line(c.c, centre, p0);
            const GDGBox box = c->box();
            for (const GDGVector& corner : {centre, p0, p1}) {
                const GDGVector away = GDGVectorNormalize(GDGVectorSub(corner, {box.xmin - 1, box.ymin - 1, 0}));
                // With side 1 the corner lies between p and the ray's target, so the ray runs
                // through it. With side -1 p is moved the other way and the corner is not between
                // them.
                for (const double side : {1.0, -1.0}) {
                    const GDGVector p =
                        GDGVectorAdd(corner, GDGVectorScale(away, side * a * (0.01 + 0.5 * unit(random))));
                    // A point on the boundary within the tolerance is neither.
                    if (c->contains_point(p))
                        continue;
                    const bool inside = polygon_contains(c.c, p.x, p.y);
                    // Counts only the points really compared, as those on the boundary are
                    // skipped. The random offset is drawn before the skip, so skipping does not
                    // shift the later cases.
                    ++cases;
                    if (c->encloses(GDGZAxis, p) != inside && ++wrong <= 5)
                        ADD_FAILURE() << "precision " << precision << ", " << (n % 2 ? "elliptic" : "circular")
                                      << " sector " << n << ": (" << p.x << ", " << p.y << ") taken as "
                                      << (inside ? "outside" : "inside");
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << cases << " at precision " << precision;
    }
}

TEST_F(CurveRelations, EnclosesCoincidesAndFilters)
{
    Owned sq(rectangle(0, 0, 1, 1));
    EXPECT_TRUE(sq->encloses(GDGZAxis, {0.5, 0.5, 0}));
    EXPECT_FALSE(sq->encloses(GDGZAxis, {2, 0.5, 0}));
    // The ray from this point runs through the corner (0, 0).
    EXPECT_TRUE(sq->encloses(GDGZAxis, {0.5, 0.5, 0}));

    Owned disk(circle(0, 0, 1));
    // The same circle split into two half arcs: coincidence must depend on the points covered, not
    // on how many objects carry them.
    Owned halves(NULLGDGCurve);
    append_arc(halves.c, {0, 0, 0}, 1, 0, GDG_PI);
    append_arc(halves.c, {0, 0, 0}, 1, GDG_PI, GDG_PI);
    EXPECT_TRUE(disk->coincides(halves.c));
    EXPECT_TRUE(halves->coincides(disk.c));
    EXPECT_FALSE(disk->coincides(Owned(circle(0, 0, 2)).c));
    Owned poly(polyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}));
    // Running the other way along the same points still counts as coinciding.
    GDGCurve rev = GDGCurveReversedCopy(&poly.c);
    EXPECT_TRUE(poly->coincides(rev));
    GDGCurveDestruct(&rev);

    GDGIntersectionList list;
    list.append(0, 3, 24);
    list.append(1, 1, 24);
    list.append(2, 2, 24);
    int32_t index[3];
    // The index follows the second parameter. Its values 3, 1, 2 give the order 1, 2, 0, while the
    // first parameters already ascend and would give 0, 1, 2.
    gdg_sort_index(index, list);
    EXPECT_EQ(index[0], 1);
    EXPECT_EQ(index[1], 2);
    EXPECT_EQ(index[2], 0);
    for (int32_t k : {12, 24})
        EXPECT_TRUE(gdg_boundary_kind_filter(k));
    for (int32_t k : {-2, 7, 9})
        EXPECT_FALSE(gdg_boundary_kind_filter(k));
}

std::vector<std::string> lines_of(const std::string& path)
{
    // A file that cannot be opened yields an empty list, so the comparison fails instead of the
    // test stopping here.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);)
        lines.push_back(s);
    return lines;
}

// Rebuilds the curve from the dump's numbers.
GDGCurve rebuild(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Ownership passes to the caller, who must destruct the curve or wrap it in an Owned.
    GDGCurve c = NULLGDGCurve;
    // Each record is "Kind(numbers ...);"; a plain scan, the numbers read by strtod.
    static const char* const kinds[] = {"GDGLineSet(", "GDGArcSet(", "GDGEllipticSet("};
    size_t at = 0;
    for (;;) {
        size_t start = std::string::npos;
        std::string kind;
        // Picks the nearest record of the three kinds, which keeps the objects in file order. A
        // kind that is not found gives npos, the largest size_t, and so never passes f < start.
        for (const char* k : kinds) {
            const size_t f = text.find(k, at);
            if (f < start) {
                start = f;
                // Drops the opening parenthesis from the name; the + 1 below steps over it in the
                // text.
                kind.assign(k, std::strlen(k) - 1);
            }
        }
        if (start == std::string::npos)
            break;
        const size_t open = start + kind.size() + 1;
        // The inner GDGVectorSet calls end in a comma or in the outer parenthesis, so the first
        // ");" closes the whole record. For "GDGVectorSet(1,0,0));" it is the second parenthesis
        // that matches.
        const size_t close = text.find(");", open);
        if (close == std::string::npos)
            break;
        at = close + 2;
        const std::string args = text.substr(open, close - open);
        std::vector<double> v;
        for (const char* p = args.c_str(); *p;) {
            // A number starts at a digit, a sign or a point, and strtod then takes all of it,
            // exponent included. The letters of the nested GDGVectorSet are stepped over.
            if (*p == '-' || *p == '.' || std::isdigit(static_cast<unsigned char>(*p))) {
                char* end = nullptr;
                v.push_back(std::strtod(p, &end));
                // When strtod converts nothing, end equals p; moving on by one character keeps the
                // loop from standing still.
                p = end > p ? end : p + 1;
            } else {
                ++p;
            }
        }
        // The numbers are used by position: 6 for a line, 12 for an arc (centre, axis, normal,
        // radius, start, sweep) and 13 for an ellipse, which has a second radius.
        if (kind == "GDGLineSet") {
            GDGLine l = GDGLineSet({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
            const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
            GDGCurveAppendObjectCopy(&c, &o);
        } else if (kind == "GDGArcSet") {
            GDGArc a = GDGArcSet({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}, v[9], v[10], v[11]);
            const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
            GDGCurveAppendObjectCopy(&c, &o);
        } else {
            GDGElliptic e = GDGEllipticSet({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}, v[9], v[10],
                                           v[11], v[12]);
            const GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&e, nullptr);
            GDGCurveAppendObjectCopy(&c, &o);
        }
    }
    return c;
}

TEST_F(CurveDump, OneLineGivesElevenLinesAndRewritingTruncates)
{
    const std::string path = ::testing::TempDir() + "curve_dump_line.h";
    Owned line(polyline({{0, 0, 0}, {1, 0, 0}}));
    line->write_include_file(path.c_str());
    // The second write must replace the first; appending would give 22 lines instead of 11.
    line->write_include_file(path.c_str());
    const std::vector<std::string> expected = {
        "/* GDGCurve include file */",
        "GDGLine l;",
        "GDGArc a;",
        "GDGElliptic e;",
        "GDGObject o;",
        "GDGCurve local = NULLGDGCurve;",
        "l = GDGLineSet(GDGVectorSet(0,0,0),",
        "    GDGVectorSet(1,0,0));",
        "o = GDGObjectConstruct[GDGLINE](&l,NULL);",
        "GDGCurveAppendObjectCopy(&local,o);",
        "GDGObjectDestruct(&o);",
    };
    EXPECT_EQ(lines_of(path), expected);
    std::remove(path.c_str());
}

TEST_F(CurveDump, MixedCurveRoundTripsThroughTheDump)
{
    const std::string path = ::testing::TempDir() + "curve_dump_mixed.h";
    // The pieces join end to end: the line reaches (3, 0), the half circle climbs to (3, 2) and
    // the half ellipse returns to (0.1, 2). Values such as 0.1 have no exact binary form, so the
    // dump needs enough digits to restore them.
    Owned c(polyline({{0.1, 0, 0}, {3, 0, 0}}));
    append_arc(c.c, {3, 1, 0}, 1, -GDG_PI / 2, GDG_PI);
    GDGElliptic e = make_ellipse({1.55, 2, 0}, 1.45, 0.3, 0, GDG_PI);
    const GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&e, nullptr);
    GDGCurveAppendObjectCopy(&c.c, &o);
    c->write_include_file(path.c_str());
    Owned back(rebuild(path));
    // Must hold before the loop, which indexes both curves by the count of c.
    ASSERT_EQ(back->count, c->count);
    for (uint32_t i = 0; i < c->count; ++i) {
        EXPECT_EQ(back->body->objects[i].type, c->body->objects[i].type);
        // Entry i + 1 is the parameter at the end of object i. The comparison allows only a few
        // units in the last place, so rounded output would fail.
        EXPECT_DOUBLE_EQ(back->body->breakpoints[i + 1], c->body->breakpoints[i + 1]);
        const GDGVector p = c->object_end_point(i), q = back->object_end_point(i);
        EXPECT_DOUBLE_EQ(p.x, q.x);
        EXPECT_DOUBLE_EQ(p.y, q.y);
        EXPECT_EQ(back->body->joins[i], c->body->joins[i]);
    }
    std::remove(path.c_str());
}

} // namespace

namespace {

TEST_F(CurveIntersect, EntryPointsDeliverPointsAndInsideAnswers)
{
    Owned sq(rectangle(0, 0, 2, 2));
    // The second argument of encloses_point is a reference point that must itself lie outside; the
    // answer comes from the segment joining the two points.
    const GDGVector outside{5, 7, 0};
    EXPECT_TRUE(sq->encloses_point({1, 1, 0}, outside));
    EXPECT_FALSE(sq->encloses_point({3, 1, 0}, outside));
    EXPECT_FALSE(sq->encloses_point({2, 1, 0}, outside)); // on the curve
    // Point and reference coincide, so the segment has no length, and the answer is still false.
    EXPECT_FALSE(sq->encloses_point(outside, outside));
    // The segment to the reference point runs through the corner (2, 2).
    EXPECT_TRUE(sq->encloses_point({1, 1, 0}, {3, 3, 0}));

    Owned diag(polyline({{-1, -1, 0}, {3, 3, 0}}));
    int count = 0;
    GDGVector* points = nullptr;
    // The call allocates the array and hands it over, so it is released with gdg_free.
    ASSERT_TRUE(sq->intersect_points(diag.c, count, points, false));
    ASSERT_EQ(count, 2);
    expect_point(points[0], 0, 0);
    expect_point(points[1], 2, 2);
    gdg_free(points);

    GDGLine l = GDGLineSet({1, -1, 0}, {0, 4, 0});
    const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
    for (const bool direct : {false, true})
        for (const bool classified : {false, true}) {
            // points is overwritten on each pass, hence the release inside the loop. The four
            // combinations of flags must agree on two points.
            ASSERT_TRUE(sq->intersect_object_points(o, direct, count, points, classified));
            EXPECT_EQ(count, 2) << direct << classified;
            gdg_free(points);
        }
}

} // namespace

namespace {

// A random chain of lines and arcs, some of them tilted out of the plane.
GDGCurve random_chain(std::mt19937& random, int n, bool lifted)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GDGCurve c = NULLGDGCurve;
    GDGVector p{4 * unit(random), 4 * unit(random), lifted ? unit(random) : 0.0};
    for (int i = 0; i < n; ++i) {
        // Every third object is an arc, the others are lines, so a chain needs at least three
        // objects to contain an arc.
        if (i % 3 == 2) {
            const GDGVector axis = GDGVectorNormalize({unit(random) - 0.5, unit(random) - 0.5, lifted ? 0.3 : 0.0});
            // Crossing the axis with a fixed vector gives a normal perpendicular to it, as the
            // arc's frame needs.
            const GDGVector normal = lifted ? GDGVectorNormalize(GDGVectorCross(axis, {0.2, 1, 0.1})) : GDGZAxis;
            // p serves as the centre, so the arc starts one radius away from the end of the
            // previous object; the next line goes on from the arc's end.
            GDGArc arc = GDGArcSet(p, axis, normal, 0.2 + unit(random), unit(random) * GDG_2PI, 0.3 + 2 * unit(random));
            const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
            GDGCurveAppendObjectCopy(&c, &o);
            p = c.object_end_point(c.count - 1);
        } else {
            const double dz = lifted ? 0.2 * unit(random) : 0.0;
            const GDGVector q{p.x + unit(random) - 0.5, p.y + unit(random) - 0.5, p.z + dz};
            append_line(c, p, q);
            p = q;
        }
    }
    return c;
}

} // namespace

TEST_F(CurveIntersect, TheBoxSweepKeepsEveryPairThatMeets)
{
    // Curves long enough for the sweep, in the plane and in space (where an
    // arc's box says nothing about z): the sweep's pairs are those whose
    // widened boxes overlap in x and y, they hold every pair of objects that
    // meet, and the points of the plane curves' intersections lie on both.
    std::mt19937 random(9191);
    // Has to equal the widening used by gdg_curve_box_pairs, because the pair lists are compared
    // for exact equality.
    const double m = 10 * gdg_length_tolerance;
    for (int n = 0; n < 40; ++n) {
        // One round in four leaves the plane: n = 3, 7, 11 and so on.
        const bool lifted = n % 4 == 3;
        Owned a(random_chain(random, 12 + n % 20, lifted)), b(random_chain(random, 9 + n % 17, lifted));
        const GDGObjectPairs pairs = gdg_curve_box_pairs(a.c, b.c, false);
        GDGObjectPairs overlapping, meeting;
        // Looping over i and then j yields pairs in ascending order. The equality check therefore
        // also demands sorted output from the sweep, which binary_search below relies on.
        for (uint32_t i = 0; i < a->count; ++i)
            for (uint32_t j = 0; j < b->count; ++j) {
                const GDGObject &oa = a->body->objects[i], &ob = b->body->objects[j];
                const GDGBox p = GDGObjectBoundingBox[oa.type](&oa), q = GDGObjectBoundingBox[ob.type](&ob);
                // Both boxes are widened by m, so boxes up to 2 * m apart still count as
                // overlapping. z is left out on purpose, since the sweep works in x and y only.
                if (p.xmin - m <= q.xmax + m && q.xmin - m <= p.xmax + m && p.ymin - m <= q.ymax + m &&
                    q.ymin - m <= p.ymax + m)
                    overlapping.emplace_back(i, j);
                // A pair meets where both objects have a point in common.
                GDGIntersections found;
                const bool any = lifted ? GDGObjectIntersectBoundedInSpace(&oa, &ob, &found)
                                        : GDGObjectIntersectBounded(&oa, &ob, &found);
                // A reported hit is trusted only if both objects, evaluated at their own
                // parameters, give points less than 1e-6 apart. The break enters a pair once
                // however many points it shares.
                if (any)
                    for (uint32_t k = 0; k < found.count; ++k)
                        if (GDGVectorLength(GDGVectorSub(GDGObjectPointAt[oa.type](&oa, found.params1[k]),
                                                         GDGObjectPointAt[ob.type](&ob, found.params2[k]))) < 1e-6) {
                            meeting.emplace_back(i, j);
                            break;
                        }
            }
        EXPECT_EQ(pairs, overlapping) << n;
        for (const auto& pair : meeting)
            EXPECT_TRUE(std::binary_search(pairs.begin(), pairs.end(), pair)) << n << ": " << pair.first << ", "
                                                                              << pair.second;
        // Out of one plane the planar intersector's points need not lie on both.
        if (lifted)
            continue;
        GDGIntersectionList list;
        a->intersect(b.c, list);
        for (uint32_t k = 0; k < list.count; ++k)
            EXPECT_LT(GDGVectorLength(GDGVectorSub(a->point_at(list.params1[k], 1), b->point_at(list.params2[k], 1))),
                      1e-6)
                << n;
    }
}

TEST_F(CurveRelations, ConvexPolygonsAreKnownByTheirTurns)
{
    // Expected is 1 for a counterclockwise convex polygon, -1 for a clockwise one and 0 for
    // anything else. The pentagram turns the same way five times by 144 degrees, 720 in all
    // instead of 360, so the sense of the turns alone is not enough to decide.
    struct Case {
        const char* what;
        std::vector<GDGVector> p;
        int expected;
    } cases[] = {
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1},
        {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, -1},
        {"straight on at a corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 1},
        {"L-shape", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 0},
        {"pentagram, every turn alike", {{0, 1, 0}, {0.588, -0.809, 0}, {-0.951, 0.309, 0}, {0.951, 0.309, 0},
                                          {-0.588, -0.809, 0}}, 0},
        {"back along an edge", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<GDGVector> closed = c.p;
        // Repeating the first vertex turns n corners into n edges: the square has 5 entries and 4
        // lines, the last one closing it.
        closed.push_back(c.p.front());
        Owned curve(NULLGDGCurve);
        for (std::size_t i = 0; i + 1 < closed.size(); ++i)
            append_line(curve.c, closed[i], closed[i + 1]);
        EXPECT_EQ(gdg_curve_convex_polygon(curve.c, GDGZAxis), c.expected) << c.what;
    }
    // A circle is convex but has no straight sides, so it does not count as a polygon.
    EXPECT_EQ(gdg_curve_convex_polygon(Owned(circle(0, 0, 1)).c, GDGZAxis), 0);
    // Both edges are straight, but the chain ends at (1, 1) and not at its start, so an open curve
    // gives 0 as well.
    EXPECT_EQ(gdg_curve_convex_polygon(Owned(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})).c, GDGZAxis), 0);
}
