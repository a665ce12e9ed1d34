/*
 * Checks where pairs of lines, arcs and ellipses meet, first on shapes whose answers can be worked
 * out by hand, then on seeded random ones where one route through the library is held against
 * another. A shape is wrapped as a GDGObject, a pair function fills a GDGIntersections, and
 * entries() turns that into a vector the tests can index. Some calls intersect the carriers (the
 * whole line, circle or ellipse), others keep to the stretch each object covers, and several tests
 * run both on one pair to show the difference. An empty list can mean no meeting or coincident
 * carriers, so the return value and the coincident flag are checked beside the count.
 */
#include "gdg_test_support.h"

#include "gdglib/gdg_memory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

class Intersections : public GdgTest {};

// One meeting of two objects: t1 is its parameter on the first object, t2 on the second. On a line
// the parameter is the distance from the start, not a fraction of the length: the line from (-5,
// 0) with the vector (1, 0) meets the circle of radius 2 at 7 and 3.
struct Entry {
    double t1, t2;
    // The tests below expect 9 for a touch and for the end of a shared stretch, 6 for a plain
    // crossing, and 7 for the two crossings close beside a near touch.
    int kind;
};

// Gathers the list's parallel arrays into one record per meeting and keeps their order, which
// several tests compare by index.
std::vector<Entry> entries(const GDGIntersections& list)
{
    std::vector<Entry> out;
    for (uint32_t i = 0; i < list.count; ++i)
        out.push_back({list.params1[i], list.params2[i], list.kinds[i]});
    return out;
}

// Intersects the carriers, so a parameter may lie outside the object's own range. The vector is
// empty both for objects that miss and for coincident ones; a test that must tell these apart
// passes `found` or `coincident`.
std::vector<Entry> carriers(GDGObject a, GDGObject b, bool* found = nullptr, bool* coincident = nullptr)
{
    GDGIntersections list;
    const bool ok = GDGObjectPairIntersectInPlane(&a, &b, &list);
    if (found)
        *found = ok;
    if (coincident)
        *coincident = list.coincident;
    return entries(list);
}

// Every entry's two parameters name one point on both objects.
void expect_consistent(const GDGObject& a, const GDGObject& b, const std::vector<Entry>& found)
{
    // An empty list passes here, so the tests check the number of entries as well.
    for (const Entry& e : found) {
        const GDGVector p = GDGObjectPointAt[a.type](&a, e.t1);
        const GDGVector q = GDGObjectPointAt[b.type](&b, e.t2);
        expect_point(p, q.x, q.y, q.z, 1e-6);
    }
}

TEST_F(Intersections, CirclesLinesAndTheirKinds)
{
    GDGArc unit = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    GDGArc touching = make_arc({2, 0, 0}, 1, 0, GDG_2PI);
    GDGArc crossing = make_arc({1, 0, 0}, 1, 0, GDG_2PI);
    GDGArc inner = make_arc({0, 0, 0}, 0.5, 0, GDG_2PI);
    GDGLine tangent = GDGLineSet({-3, 1, 0}, {6, 0, 0});
    GDGArc big = make_arc({0, 0, 0}, 2, 0, GDG_2PI);
    GDGLine through = GDGLineSet({-5, 0, 0}, {1, 0, 0});
    const GDGObject u = gdg_object_of_arc(&unit);

    auto touch = carriers(u, gdg_object_of_arc(&touching));
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].kind, 9);
    expect_point(GDGObjectPointAt[GDGARC](&u, touch[0].t1), 1, 0, 0, 1e-9);

    const GDGObject c = gdg_object_of_arc(&crossing);
    auto cross = carriers(u, c);
    ASSERT_EQ(cross.size(), 2u);
    // Unit circles about (0, 0) and (1, 0) meet at x = 0.5, y = ±sqrt(1 - 0.25). The absolute
    // value leaves open which of the two comes first.
    for (const Entry& e : cross) {
        EXPECT_EQ(e.kind, 6);
        const GDGVector p = GDGObjectPointAt[GDGARC](&u, e.t1);
        EXPECT_NEAR(p.x, 0.5, 1e-12);
        EXPECT_NEAR(std::fabs(p.y), std::sqrt(3.0) / 2, 1e-12);
    }
    expect_consistent(u, c, cross);

    // Starts as true so that only the call can make it false.
    bool found = true;
    EXPECT_TRUE(carriers(u, gdg_object_of_arc(&inner), &found).empty());
    EXPECT_FALSE(found);

    auto line_touch = carriers(gdg_object_of_line(&tangent), u);
    ASSERT_EQ(line_touch.size(), 1u);
    EXPECT_EQ(line_touch[0].kind, 9);
    // The line starts at x = -3 and touches the circle at (0, 1), 3 further on.
    EXPECT_NEAR(line_touch[0].t1, 3, 1e-12);

    const GDGObject l = gdg_object_of_line(&through), b = gdg_object_of_arc(&big);
    auto chord = carriers(l, b);
    ASSERT_EQ(chord.size(), 2u);
    // The line has length 1 and starts at x = -5, so both crossings lie beyond its end: x = 2 at 7
    // and x = -2 at 3, the farther one first.
    EXPECT_NEAR(chord[0].t1, 7, 1e-12);
    EXPECT_NEAR(chord[1].t1, 3, 1e-12);
    EXPECT_EQ(chord[0].kind, 6);
    expect_consistent(l, b, chord);
}

TEST_F(Intersections, NearTangentLinesGiveATouchAndTwoCloseCrossings)
{
    GDGArc unit = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    // The line runs 1.5e-6 below the top of the circle and cuts it at x = ±sqrt(2 * 1.5e-6), about
    // ±0.0017. That is near enough to a tangent for a touch to be reported, ahead of the two
    // crossings.
    GDGLine near = GDGLineSet({-3, 1 - 1.5e-6, 0}, {6, 0, 0});
    auto found = carriers(gdg_object_of_line(&near), gdg_object_of_arc(&unit));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, 9);
    EXPECT_EQ(found[1].kind, 7);
    EXPECT_EQ(found[2].kind, 7);
}

TEST_F(Intersections, EllipsesWithLinesArcsAndEllipses)
{
    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGObject eo = gdg_object_of_elliptic(&e);
    GDGLine horizontal = GDGLineSet({-5, 0, 0}, {1, 0, 0});
    const GDGObject h = gdg_object_of_line(&horizontal);
    auto hl = carriers(h, eo);
    ASSERT_EQ(hl.size(), 2u);
    // The ellipse spans x = -2 to 2, which is 3 and 7 along the line: 4 apart with their middle at
    // 5. Stated this way the check holds in either order.
    EXPECT_NEAR(std::fabs(hl[0].t1 - hl[1].t1), 4, 1e-9);
    EXPECT_NEAR((hl[0].t1 + hl[1].t1) / 2, 5, 1e-9);
    expect_consistent(h, eo, hl);

    GDGLine slanted = GDGLineSet({-3, -2, 0}, {3, 2.5, 0});
    const GDGObject s = gdg_object_of_line(&slanted);
    auto sl = carriers(s, eo);
    ASSERT_EQ(sl.size(), 2u);
    expect_consistent(s, eo, sl);

    GDGArc circle = make_arc({1, 1, 0}, 1, 0, GDG_2PI);
    const GDGObject c = gdg_object_of_arc(&circle);
    auto ce = carriers(c, eo);
    EXPECT_FALSE(ce.empty());
    expect_consistent(c, eo, ce);

    // Four crossings of two turned ellipses about one centre.
    GDGElliptic turned = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI, {0, 1, 0});
    // The same ellipse with its long axis along y. By symmetry the two meet where x² = y² = 4/5,
    // one point in each quadrant.
    const GDGObject t = gdg_object_of_elliptic(&turned);
    auto four = carriers(eo, t);
    EXPECT_EQ(four.size(), 4u);
    expect_consistent(eo, t, four);
    for (const Entry& x : four)
        EXPECT_EQ(x.kind, 6);

    // Different centres and axes, the second rounder than the first.
    GDGElliptic other = make_ellipse({1.5, 0.5, 0}, 1.2, 0.9, 0.4, GDG_2PI, {1, 1, 0});
    const GDGObject o = gdg_object_of_elliptic(&other);
    auto two = carriers(eo, o);
    EXPECT_EQ(two.size(), 2u);
    expect_consistent(eo, o, two);
    // The other order must find as many points. Their sequence may differ, so each list is checked
    // against its own pair of objects.
    auto swapped = carriers(o, eo);
    ASSERT_EQ(swapped.size(), two.size());
    expect_consistent(o, eo, swapped);

    GDGElliptic same = e;
    bool coincident = false;
    // Coincident ellipses count as found but have no single points to list: the call returns true
    // with an empty list, and the flag carries the answer.
    EXPECT_TRUE(carriers(eo, gdg_object_of_elliptic(&same), nullptr, &coincident).empty());
    EXPECT_TRUE(coincident);

    // Lies wholly within the first ellipse without touching it, so the call itself must return
    // false.
    GDGElliptic inside = make_ellipse({0.2, 0, 0}, 0.5, 0.3, 0, GDG_2PI, {1, 1, 0});
    bool found = true;
    EXPECT_TRUE(carriers(eo, gdg_object_of_elliptic(&inside), &found).empty());
    EXPECT_FALSE(found);
}

TEST_F(Intersections, SwappedCellsExchangeTheParameters)
{
    GDGArc arc = make_arc({0, 0, 0}, 2, 0, GDG_2PI);
    GDGLine line = GDGLineSet({-5, 1, 0}, {10, 0, 0});
    const GDGObject a = gdg_object_of_arc(&arc), l = gdg_object_of_line(&line);
    auto la = carriers(l, a);
    auto al = carriers(a, l);
    ASSERT_EQ(la.size(), al.size());
    // The equality is exact and index by index: swapping the objects may exchange the two
    // parameters but may neither recompute nor reorder them.
    for (std::size_t k = 0; k < la.size(); ++k) {
        EXPECT_EQ(la[k].t1, al[k].t2);
        EXPECT_EQ(la[k].t2, al[k].t1);
    }
    // These tables are indexed by the pair of types in order, so the index must be built from the
    // same objects, in the same order, as the call's arguments.
    EXPECT_TRUE(GDGObjectParallel[gdg_pair_index(&l, &a)](&l, &a));
    EXPECT_FALSE(GDGObjectSameCarrier[gdg_pair_index(&a, &l)](&a, &l));
    EXPECT_TRUE(GDGObjectMayIntersect[gdg_pair_index(&a, &l)](&a, &l));
    // Runs from (10, 10) to (11, 10), well clear of the circle of radius 2 about the origin.
    GDGLine far = GDGLineSet({10, 10, 0}, {1, 0, 0});
    const GDGObject f = gdg_object_of_line(&far);
    EXPECT_FALSE(GDGObjectMayIntersect[gdg_pair_index(&a, &f)](&a, &f));
}

TEST_F(Intersections, GenericIntersectorOnSegments)
{
    // On the x axis a covers 0 to 2 and b covers 1 to 3; a_reversed covers the same stretch as a,
    // from the other end.
    GDGLine a = GDGLineSet({0, 0, 0}, {2, 0, 0});
    GDGLine b = GDGLineSet({1, 0, 0}, {2, 0, 0});
    GDGLine a_reversed = GDGLineSet({2, 0, 0}, {-2, 0, 0});
    const GDGObject oa = gdg_object_of_line(&a), ob = gdg_object_of_line(&b), oar = gdg_object_of_line(&a_reversed);

    // Equal segments are reported as coincident without entries, even when they run in opposite
    // directions.
    GDGIntersections same;
    EXPECT_TRUE(GDGObjectIntersectBounded(&oa, &oar, &same));
    EXPECT_TRUE(same.coincident);
    EXPECT_EQ(same.count, 0u);

    // Segments that overlap in part are not coincident: the entries are the ends of the shared
    // stretch. x = 2 is 2 along a and 1 along b, x = 1 is 1 along a and 0 along b.
    GDGIntersections overlap;
    EXPECT_TRUE(GDGObjectIntersectBounded(&oa, &ob, &overlap));
    EXPECT_FALSE(overlap.coincident);
    auto o = entries(overlap);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].t1, 2);
    EXPECT_EQ(o[0].t2, 1);
    EXPECT_EQ(o[1].t1, 1);
    EXPECT_EQ(o[1].t2, 0);
    EXPECT_EQ(o[0].kind, 9);

    // With the second object extended the shared stretch is the whole of a, so its ends 0 and 2
    // are reported. On b these are -1 and 1: a parameter on the extended object may be negative.
    GDGIntersections extended;
    EXPECT_TRUE(GDGObjectIntersectExtended(&oa, &ob, &extended));
    auto x = entries(extended);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[0].t1, 0);
    EXPECT_EQ(x[0].t2, -1);
    EXPECT_EQ(x[1].t1, 2);
    EXPECT_EQ(x[1].t2, 1);

    // Carriers meet outside the second segment.
    GDGLine c = GDGLineSet({1, -1, 0}, {0, 0.5, 0});
    // c climbs from (1, -1) by only 0.5, while its carrier reaches a at (1, 0), 1 along. Bounded,
    // that point is dropped; with the second object extended it counts.
    const GDGObject oc = gdg_object_of_line(&c);
    GDGIntersections none, one;
    EXPECT_FALSE(GDGObjectIntersectBounded(&oa, &oc, &none));
    EXPECT_TRUE(GDGObjectIntersectExtended(&oa, &oc, &one));
    EXPECT_EQ(one.count, 1u);

    // A crossing at the end within the tolerance snaps to the length.
    GDGLine d = GDGLineSet({2.0000004, -1, 0}, {0, 2, 0});
    const GDGObject od = gdg_object_of_line(&d);
    GDGIntersections end;
    EXPECT_TRUE(GDGObjectIntersectBounded(&oa, &od, &end));
    ASSERT_EQ(end.count, 1u);
    // The crossing lies 4e-7 past the end of a. The exact comparison shows that the parameter is
    // set to the length itself and not left at 2.0000004.
    EXPECT_EQ(end.params1[0], 2);
}

TEST_F(Intersections, CoincidentFullCirclesWithAnExtendedSecond)
{
    GDGArc ccw = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    GDGArc cw = make_arc({0, 0, 0}, 1, 0, -GDG_2PI);
    // Starts at angle 1 and sweeps 2, on the same circle as the two full turns.
    GDGArc other = make_arc({0, 0, 0}, 1, 1, 2);
    const GDGObject a = gdg_object_of_arc(&ccw), b = gdg_object_of_arc(&cw), o = gdg_object_of_arc(&other);
    GDGIntersections closed;
    EXPECT_TRUE(GDGObjectIntersectExtended(&a, &o, &closed));
    EXPECT_TRUE(closed.coincident);
    EXPECT_EQ(closed.count, 0u);
    // The clockwise circle lists its two ends where the counter-clockwise one is reported as
    // coincident. Both ends are the point at angle 0, which lies 2π - 1 past the other arc's start
    // at angle 1.
    GDGIntersections ends;
    EXPECT_TRUE(GDGObjectIntersectExtended(&b, &o, &ends));
    EXPECT_FALSE(ends.coincident);
    ASSERT_EQ(ends.count, 2u);
    EXPECT_EQ(ends.params1[0], 0);
    EXPECT_NEAR(ends.params1[1], GDG_2PI, 1e-15);
    EXPECT_NEAR(ends.params2[0], GDG_2PI - 1, 1e-12);
    EXPECT_EQ(ends.kinds[1], 9);
}

TEST_F(Intersections, EntryPointsDeliverEachPointOnce)
{
    GDGLine l1 = GDGLineSet({0, 0, 0}, {4, 4, 0});
    GDGLine l2 = GDGLineSet({0, 4, 0}, {4, -4, 0});
    GDGVector p;
    EXPECT_TRUE(GDGLineIntersect(l1, l2, false, p));
    expect_point(p, 2, 2);
    // Stops at (1, 3), short of the crossing at (2, 2), which is reached only when the lines are
    // extended.
    GDGLine short2 = GDGLineSet({0, 4, 0}, {1, -1, 0});
    EXPECT_FALSE(GDGLineIntersect(l1, short2, false, p));
    EXPECT_TRUE(GDGLineIntersect(l1, short2, true, p));
    GDGLine parallel = GDGLineSet({0, 1, 0}, {4, 4, 0});
    EXPECT_FALSE(GDGLineIntersect(l1, parallel, true, p));

    std::array<GDGVector, 4> points;
    // Starts at a value no call should leave, so a count that is never written shows up.
    int count = -1;
    // A clockwise full circle on the carrier of another arc reports its two
    // ends, which are one point: delivered once.
    GDGArc cw = make_arc({0, 0, 0}, 1, 0, -GDG_2PI);
    GDGArc part = make_arc({0, 0, 0}, 1, 1, 2);
    const GDGObject ocw = gdg_object_of_arc(&cw), opart = gdg_object_of_arc(&part);
    // The two flags extend the first and the second object: here the circle is bounded and the arc
    // extended, the arrangement that yields two ends at one point.
    EXPECT_TRUE(GDGObject::intersect_bounded(ocw, opart, false, true, count, points, true));
    EXPECT_EQ(count, 1);
    expect_point(points[0], 1, 0, 0, 1e-12);

    // The half circle above the x axis. The line at y = 0.5 meets it at x = ±sqrt(0.75), both
    // within the line's -2 to 2.
    GDGArc upper = make_arc({0, 0, 0}, 1, 0, GDG_PI);
    GDGLine diameter = GDGLineSet({-2, 0.5, 0}, {4, 0, 0});
    EXPECT_TRUE(upper.intersect_line(diameter, false, count, points));
    EXPECT_EQ(count, 2);
    // The line itself is long enough, but both crossings lie on the lower half of the circle, so
    // here it is the arc that must be extended.
    GDGLine below = GDGLineSet({-2, -0.5, 0}, {4, 0, 0});
    EXPECT_FALSE(upper.intersect_line(below, false, count, points));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(upper.intersect_line(below, true, count, points));
    EXPECT_EQ(count, 2);

    // The caller's array bounds what is written.
    std::array<GDGVector, 1> one;
    EXPECT_TRUE(upper.intersect_line(below, true, count, one));
    EXPECT_EQ(count, 1);

    // Arcs that coincide have no separate points to deliver, so the call returns false with a
    // count of zero.
    GDGArc same = upper;
    EXPECT_FALSE(upper.intersect_arc(same, false, count, points));
    EXPECT_EQ(count, 0);

    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    GDGObject oe = gdg_object_of_elliptic(&e);
    GDGObject od = gdg_object_of_line(&diameter);
    // This entry allocates the array for its points; the caller releases it with gdg_free.
    // intersect_points below writes into the caller's own array instead.
    GDGVector* allocated = nullptr;
    EXPECT_TRUE(GDGObject::intersect(od, oe, false, count, allocated, true));
    EXPECT_EQ(count, 2);
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(allocated[k].y, 0.5, 1e-9);
    gdg_free(allocated);
    EXPECT_TRUE(GDGObject::intersect_points(od, oe, true, count, points, false));
    EXPECT_EQ(count, 2);

    // Mixed bounds: only the bounded object limits the points, which are o1's.
    GDGLine segment = GDGLineSet({0, -1, 0}, {0, 2, 0});
    // Ends at (-1, 0.5), short of the segment on x = 0. Extending it gives (0, 0.5), which is
    // within the segment; bounding it and extending the segment instead leaves nothing.
    GDGLine left = GDGLineSet({-2, 0.5, 0}, {1, 0, 0});
    GDGObject os = gdg_object_of_line(&segment), ol = gdg_object_of_line(&left);
    EXPECT_TRUE(GDGObject::intersect_bounded(ol, os, true, false, count, points, true));
    ASSERT_EQ(count, 1);
    expect_point(points[0], 0, 0.5);
    EXPECT_FALSE(GDGObject::intersect_bounded(ol, os, false, true, count, points, true));
    EXPECT_EQ(count, 0);
}

// The carriers' crossing of two lines is the point the line pair's
// intersector gives at its first parameter, to the bit, and none where that
// intersector finds none or finds the carriers coincident.
TEST_F(Intersections, CarriersOfTwoLinesCrossWhereTheirPairsIntersectorSays)
{
    struct Case {
        const char* name;
        GDGLine l1, l2;
    };
    std::vector<Case> cases = {
        {"crossing", GDGLineSet({0, 0, 0}, {4, 4, 0}), GDGLineSet({0, 4, 0}, {1, -1, 0})},
        {"crossing beyond both", GDGLineSet({0, 0, 0}, {1, 0.3, 0}), GDGLineSet({10, -3, 0}, {0.2, 1, 0})},
        {"nearly parallel", GDGLineSet({0, 0, 0}, {1, 0, 0}), GDGLineSet({0, 1, 0}, {1, 1e-9, 0})},
        {"parallel", GDGLineSet({0, 0, 0}, {4, 4, 0}), GDGLineSet({0, 1, 0}, {4, 4, 0})},
        {"coincident", GDGLineSet({0, 0, 0}, {4, 4, 0}), GDGLineSet({1, 1, 0}, {-2, -2, 0})},
        {"first of no length", GDGLineSet({1, 1, 0}, {0, 0, 0}), GDGLineSet({0, 4, 0}, {1, -1, 0})},
        {"second of no length", GDGLineSet({0, 0, 0}, {4, 4, 0}), GDGLineSet({1, 1, 0}, {0, 0, 0})},
        {"in a tilted plane", GDGLineSet({0, 0, 0}, {1, 0, 1}), GDGLineSet({0, 1, 1}, {0.5, -1, -0.5})},
        {"skew in space", GDGLineSet({0, 0, 0}, {1, 0, 0}), GDGLineSet({0, 1, 2}, {0, 1, 1})},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-100, 100);
    for (int k = 0; k < 200; ++k)
        cases.push_back({"random", GDGLineSet({at(random), at(random), 0}, {at(random), at(random), 0}),
                         GDGLineSet({at(random), at(random), 0}, {at(random), at(random), 0})});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GDGObject a = GDGObjectConstruct[GDGLINE](&c.l1, nullptr);
        const GDGObject b = GDGObjectConstruct[GDGLINE](&c.l2, nullptr);
        GDGIntersections list;
        // The expected outcome is taken from the pair intersector rather than written into the
        // table, so the rows need no answers of their own. A coincident pair or an empty list
        // counts as not met.
        const bool met = GDGObjectPairIntersectInPlane(&a, &b, &list) && !list.coincident && list.count == 1;
        GDGVector p(-1, -1, -1);
        ASSERT_EQ(GDGLineIntersect(c.l1, c.l2, true, p), met);
        if (!met)
            continue;
        const GDGVector q = GDGObjectPointAt[GDGLINE](&a, list.params1[0]);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
    }
}

// A zero-sweep arc or ellipse is its start point: it meets another object
// only there, not wherever the other object crosses its carrier.
TEST_F(Intersections, ZeroSweepConicsMeetOthersOnlyAtTheirPoint)
{
    GDGArc dot_arc = make_arc({0, 0, 0}, 1, 0, 0);                // the point (1, 0)
    GDGElliptic dot_ellipse = make_ellipse({0, 0, 0}, 2, 1, 0, 0); // the point (2, 0)
    // Starts at angle 0.5, so its point is off the x axis while its carrier still crosses the
    // axis, the circle and the ellipse. A result taken from the carriers alone would report points
    // here.
    GDGArc off_arc = make_arc({0, 0, 0}, 1, 0.5, 0);
    GDGElliptic off_ellipse = make_ellipse({0, 0, 0}, 2, 1, 0.5, 0);
    GDGLine axis = GDGLineSet({-3, 0, 0}, {6, 0, 0});
    GDGArc circle = make_arc({1, 0, 0}, 1, 0, GDG_2PI);
    GDGElliptic ellipse = make_ellipse({1, 0, 0}, 1, 0.5, 0, GDG_2PI); // through (2, 0)
    const GDGObject line = gdg_object_of_line(&axis), c = gdg_object_of_arc(&circle),
                    e = gdg_object_of_elliptic(&ellipse);
    // `count` is the number of meetings expected: none for the points that lie off the other
    // object, one for those that lie on it.
    const struct {
        GDGObject zero, other;
        std::size_t count;
    } cases[] = {
        {gdg_object_of_arc(&off_arc), line, 0},
        {gdg_object_of_arc(&off_arc), c, 0},
        {gdg_object_of_arc(&off_arc), e, 0},
        {gdg_object_of_arc(&off_arc), gdg_object_of_elliptic(&off_ellipse), 0},
        {gdg_object_of_elliptic(&off_ellipse), line, 0},
        {gdg_object_of_elliptic(&off_ellipse), c, 0},
        {gdg_object_of_elliptic(&off_ellipse), gdg_object_of_arc(&off_arc), 0},
        {gdg_object_of_arc(&dot_arc), line, 1},
        {gdg_object_of_elliptic(&dot_ellipse), line, 1},
        {gdg_object_of_elliptic(&dot_ellipse), e, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "zero type " << k.zero.type << ", other type " << k.other.type);
        // Either object may come first, and the order must not change the count.
        for (const bool swapped : {false, true}) {
            GDGIntersections list;
            const GDGObject& a = swapped ? k.other : k.zero;
            const GDGObject& b = swapped ? k.zero : k.other;
            GDGObjectIntersectBounded(&a, &b, &list);
            const auto found = entries(list);
            ASSERT_EQ(found.size(), k.count) << "swapped " << swapped;
            expect_consistent(a, b, found);
        }
    }
}

// The record entry finds the circles' points without parameters; it must
// deliver what the parametric intersector's points give: random pairs,
// touching and nearly touching ones from outside and inside, concentric and
// coincident ones, on arcs of either sense and any start.
TEST_F(Intersections, CirclePointEntryAgreesWithTheParametricPath)
{
    std::mt19937 random(1601);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    int compared = 0, with_points = 0;
    for (int n = 0; n < 4000; ++n) {
        const double r1 = in(0.1, 5), r2 = in(0.1, 5);
        GDGVector dir{std::cos(in(0, GDG_2PI)), 0, 0};
        dir.y = std::sqrt(1 - dir.x * dir.x) * (unit(random) < 0.5 ? -1 : 1);
        // Reaches past r1 + r2, so that some pairs lie apart from each other.
        double d = in(0, r1 + r2 + 1);
        // In turn: touching from outside, touching from inside, a hair off the outer touch, then
        // concentric (n = 4, 16, ...) or a hair off the inner touch (n = 10, 22, ...). The
        // remaining two in six keep the random distance.
        switch (n % 6) {
        case 1: d = r1 + r2; break;
        case 2: d = std::fabs(r1 - r2); break;
        case 3: d = r1 + r2 + in(-1e-6, 1e-6); break;
        case 4: d = n % 12 == 4 ? 0.0 : std::fabs(r1 - r2) + in(-1e-6, 1e-6); break;
        default: break;
        }
        const GDGVector c1{in(-3, 3), in(-3, 3), 0};
        GDGArc a = make_arc(c1, r1, in(-7, 7), in(-GDG_2PI, GDG_2PI));
        GDGArc b = make_arc(GDGVectorAdd(c1, GDGVectorScale(dir, d)), r2, in(-7, 7), in(-GDG_2PI, GDG_2PI));
        // Overrides the distance chosen above with a coincident pair.
        if (n % 97 == 0)
            b = a;
        std::array<GDGVector, 4> fast{}, slow{};
        int nf = -1, ns = -1;
        const bool ok_fast = a.intersect_arc(b, true, nf, fast);
        const GDGObject oa = gdg_object_of_arc(&a), ob = gdg_object_of_arc(&b);
        const bool ok_slow = GDGObject::intersect_points(oa, ob, true, ns, slow, true);
        ASSERT_EQ(ok_fast, ok_slow) << "case " << n;
        ASSERT_EQ(nf, ns) << "case " << n;
        // Compared index by index, so both routes must also deliver the points in the same order.
        for (int k = 0; k < nf; ++k) {
            // Rounding grows with the size of the coordinates; the added 1 keeps the bound from
            // vanishing for a point near the origin.
            const double scale = 1 + GDGVectorLength(slow[static_cast<std::size_t>(k)]);
            ASSERT_LT(GDGVectorLength(GDGVectorSub(fast[static_cast<std::size_t>(k)], slow[static_cast<std::size_t>(k)])),
                      1e-13 * scale)
                << "case " << n << " point " << k;
        }
        ++compared;
        with_points += nf > 0;
    }
    // The cases must reach the points, not only the early rejections.
    EXPECT_GT(with_points, compared / 3);
}

// The reference of the bounded arc pair: the carrier intersection through
// a pair function other than the plane entry, which the generic intersector
// filters by both ranges in turn.
bool carriers_in_plane(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    // Forwards unchanged, so the carrier points are the same. It must stay a function of its own:
    // given the plane entry directly, the generic intersector could take the route being tested,
    // and the comparison would show nothing.
    return GDGObjectPairIntersectInPlane(a, b, list);
}

// Bounded arcs skip the second angle of a point off the first arc: the
// points, parameters, kinds and coincidence must be those of filtering the
// carrier points, on arcs crossing, touching either way, a hair off a touch,
// meeting at their ends, on one carrier and concentric.
TEST_F(Intersections, BoundedArcsAgreeWithTheFilteredCarrierPoints)
{
    std::mt19937 random(2311);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    int with_points = 0, dropped = 0;
    const int cases = 3000;
    for (int n = 0; n < cases; ++n) {
        // Equal radii in every seventh case, so that a distance of zero below puts both arcs on
        // one circle.
        const double r1 = in(0.1, 5), r2 = n % 7 == 5 ? r1 : in(0.1, 5);
        const double angle = in(0, GDG_2PI);
        const GDGVector dir{std::cos(angle), std::sin(angle), 0};
        double d = in(0, r1 + r2 + 1);
        // As n % 7 goes from 1 to 5: outer touch, inner touch, near the outer touch, concentric or
        // near the inner touch, and equal circles, which coincide when n % 14 is 5 and otherwise
        // lie at the random distance.
        switch (n % 7) {
        case 1: d = r1 + r2; break;
        case 2: d = std::fabs(r1 - r2); break;
        case 3: d = r1 + r2 + in(-2e-6, 2e-6); break;
        case 4: d = n % 14 == 4 ? 0.0 : std::fabs(r1 - r2) + in(-2e-6, 2e-6); break;
        case 5: d = n % 14 == 5 ? 0.0 : d; break;
        default: break;
        }
        const GDGVector c1{in(-3, 3), in(-3, 3), 0};
        // Starts reach beyond a full turn either way and sweeps take both signs, so the range
        // tests have to cope with angles that are not reduced to one turn.
        GDGArc a = make_arc(c1, r1, in(-7, 7), in(-GDG_2PI, GDG_2PI));
        GDGArc b = make_arc(GDGVectorAdd(c1, GDGVectorScale(dir, d)), r2, in(-7, 7), in(-GDG_2PI, GDG_2PI));
        // One arc ending where the other starts.
        if (n % 11 == 0)
            b = make_arc(c1, r1, a.start_angle + a.arc_angle, in(-3, 3));
        const GDGObject oa = gdg_object_of_arc(&a), ob = gdg_object_of_arc(&b);
        GDGIntersections fast, slow, all;
        const bool found_fast = GDGObjectIntersectBounded(&oa, &ob, &fast);
        // The false asks for both arcs bounded, as in the call above it.
        const bool found_slow = GDGObjectIntersectGeneric(&oa, &ob, false, carriers_in_plane, &slow);
        ASSERT_EQ(found_fast, found_slow) << "case " << n;
        ASSERT_EQ(fast.coincident, slow.coincident) << "case " << n;
        ASSERT_EQ(fast.count, slow.count) << "case " << n;
        for (uint32_t k = 0; k < fast.count; ++k) {
            // Exact equality: a kept point must carry the very parameters of the reference, so the
            // shortcut may decide only which points stay.
            EXPECT_EQ(fast.params1[k], slow.params1[k]) << "case " << n;
            EXPECT_EQ(fast.params2[k], slow.params2[k]) << "case " << n;
            EXPECT_EQ(fast.kinds[k], slow.kinds[k]) << "case " << n;
        }
        GDGObjectPairIntersectInPlane(&oa, &ob, &all);
        with_points += fast.count > 0;
        // The unfiltered list holds more points than the bounded one when some carrier points fell
        // outside an arc.
        dropped += all.count > fast.count;
    }
    // Both the kept points and the dropped ones are reached.
    EXPECT_GT(with_points, cases / 4);
    EXPECT_GT(dropped, cases / 4);
}

} // namespace
