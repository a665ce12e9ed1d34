// Hatching of regions and the merging of holes into one boundary curve.

#include "curve_fixtures.h"

#include "gdglib/gdg_region.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Checks GDGRegionHatch and GDGCurveArrayMergeHoles on small shapes whose results can be worked
// out by hand, and then the linked list of crossing records. The hatch tests put boundary curves
// into an array, turn the returned point list into segments through one helper, and compare these
// with expected heights and ends. The merging tests rely on length and area instead, because a
// bridge adds twice its length to the curve but nothing to the area.
class Hatch : public GdgTest {};
class MergeHoles : public GdgTest {};

// Takes the curve by value and returns it turned round, so that a hole can be built and reversed
// within one declaration.
GDGCurve reversed(GDGCurve c)
{
    c.reverse();
    return c;
}

struct Segment {
    double y, x0, x1;
};

// Reads the flat point list as pairs, each pair being the two ends of one segment on a horizontal
// line. The default frame makes the lines run along x and step along y; a frame with sloping lines
// would fail the equal-y check.
std::vector<Segment> hatch(const GDGCurveArray& region, GDGVector reference, double q,
                           GDGLine frame = GDGLineSet(GDGXAxis, GDGYAxis))
{
    GDGVectorList list = GDGRegionHatch(region, frame, reference, q);
    std::vector<Segment> s;
    EXPECT_EQ(list.count % 2, 0);
    // The bound i + 1 < count keeps the loop inside the list even when the count is odd, since the
    // check above reports that but does not stop.
    for (int32_t i = 0; i + 1 < list.count; i += 2) {
        EXPECT_NEAR(list.items[i].y, list.items[i + 1].y, 1e-9);
        s.push_back({list.items[i].y, list.items[i].x, list.items[i + 1].x});
    }
    GDGVectorListClear(list);
    return s;
}

// The segments below y_max, where the lines cross the region's inside.
std::vector<Segment> below(const std::vector<Segment>& s, double y_max)
{
    // A hatch line may coincide with the top side, as y = 10 does for spacing 2.5 from 0. The
    // margin of 1e-6 drops such a segment even if its y is a rounding error below the side.
    std::vector<Segment> r;
    std::copy_if(s.begin(), s.end(), std::back_inserter(r), [&](const Segment& x) { return x.y < y_max - 1e-6; });
    return r;
}

TEST_F(Hatch, LinesPassThroughTheReferencePointWhereverItLies)
{
    OwnedArray region;
    GDGCurve sq = rectangle(0, 0, 10, 10);
    region.a.add(sq);
    struct Case {
        double ry;
        // Only the reference's offset modulo the spacing matters: -4 + 2 * 2.5 and 23.5 - 9 * 2.5
        // are both 1, so these references give the same lines as 1 does.
        std::vector<double> ys;
    } cases[] = {{0, {2.5, 5, 7.5}}, {1, {1, 3.5, 6, 8.5}}, {-4, {1, 3.5, 6, 8.5}}, {23.5, {1, 3.5, 6, 8.5}}};
    for (const Case& c : cases) {
        const std::vector<Segment> s = below(hatch(region.a, {0, c.ry, 0}, 2.5), 10);
        ASSERT_EQ(s.size(), c.ys.size()) << c.ry;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(s[i].y, c.ys[i], 1e-9);
            EXPECT_NEAR(s[i].x0, 0, 1e-9);
            EXPECT_NEAR(s[i].x1, 10, 1e-9);
        }
    }
    // Negative spacing counts by its absolute value.
    EXPECT_EQ(below(hatch(region.a, {0, 0, 0}, -2.5), 10).size(), 3u);
}

TEST_F(Hatch, LinesThroughAHoleGiveTwoSortedSegments)
{
    OwnedArray region;
    GDGCurve outer = rectangle(0, 0, 10, 10), hole = rectangle(4, 4, 6, 6);
    region.a.add(outer);
    region.a.add(hole);
    // Lines lie at 0.5, 1.5 and so on to 9.5. Eight of them miss the hole and give one segment,
    // while 4.5 and 5.5 cross it and give two, so 8 + 4 = 12.
    const std::vector<Segment> s = below(hatch(region.a, {0, 0.5, 0}, 1), 10);
    ASSERT_EQ(s.size(), 12u);
    // The four lines below the hole fill indices 0 to 3, so 4 and 5 are the two parts of the line
    // at y = 4.5, left part first.
    const Segment& left = s[4];
    const Segment& right = s[5];
    EXPECT_NEAR(left.y, 4.5, 1e-9);
    EXPECT_NEAR(left.x0, 0, 1e-9);
    EXPECT_NEAR(left.x1, 4, 1e-9);
    EXPECT_NEAR(right.x0, 6, 1e-9);
    EXPECT_NEAR(right.x1, 10, 1e-9);
}

TEST_F(Hatch, FrameIsNormalisedAndTinySpacingsAreRefused)
{
    OwnedArray region;
    GDGCurve disk = circle(0, 0, 3);
    region.a.add(disk);
    GDGLine frame = GDGLineSet({2, 0, 0}, {0, 5, 0});
    GDGVectorList list = GDGRegionHatch(region.a, frame, {0, 0, 0}, 1);
    // The hatch call changes the caller's frame: the vectors of length 2 and 5 come back as unit
    // vectors.
    expect_point(frame.start, 1, 0);
    expect_point(frame.s_vec, 0, 1);
    EXPECT_GT(list.count, 0);
    GDGVectorListClear(list);
    // Zero, spacings tiny in either sign and NaN must all give an empty list. NaN needs its own
    // case because every ordered comparison with it is false.
    for (const double q : {0.0, 1e-9, -1e-7, std::numeric_limits<double>::quiet_NaN()}) {
        GDGLine f = GDGLineSet(GDGXAxis, GDGYAxis);
        GDGVectorList none = GDGRegionHatch(region.a, f, {0, 0, 0}, q);
        EXPECT_EQ(none.count, 0) << q;
        GDGVectorListClear(none);
    }
}

// A disk drawn as 40 chords, as a plot hands it over, hatched by single
// lines passing through one of its side corners and just beside it, at
// distances around the tolerance: each line gives the one segment from
// boundary to boundary that the convex polygon's edges bound.
TEST_F(Hatch, LinesBesideACornerOfAChordedDiskKeepTheirSegment)
{
    constexpr int corners = 40;
    std::vector<GDGVector> p;
    for (int i = 0; i <= corners; ++i) {
        // The modulo makes the last point repeat the first bit for bit, so the 40 chords close
        // without a rounding gap.
        const double a = GDG_2PI * (i % corners) / corners + 0.05;
        p.push_back({200 + 30 * std::cos(a), 300 + 30 * std::sin(a), 0});
    }
    OwnedArray region;
    GDGCurve disk = NULLGDGCurve;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        append_line(disk, p[i], p[i + 1]);
    region.a.add(disk);
    // Where the line y = h meets the polygon: the least and greatest x of
    // the edges' crossings.
    const auto span = [&](double h) {
        double lo = 1e300, hi = -1e300;
        for (std::size_t i = 0; i + 1 < p.size(); ++i) {
            const GDGVector a = p[i], b = p[i + 1];
            // An edge with both ends strictly on one side has a positive product and is skipped.
            // An end exactly on the line gives zero and counts, so a corner is found through its
            // edges. Level edges are skipped to avoid dividing by zero; their neighbours supply
            // the same end points.
            if ((a.y - h) * (b.y - h) > 0 || a.y == b.y)
                continue;
            const double x = a.x + (b.x - a.x) * (h - a.y) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return std::pair{lo, hi};
    };
    const double tol = gdg_length_tolerance;
    // Corner 3 lies on the right of the disk, 17 and 24 on the left, so both ends of a segment get
    // tested. None is at the top or bottom, where a line could miss the disk.
    for (const int corner : {3, 17, 24}) {
        for (const double d : {0.0, 0.5, -0.5, 3.0, -3.0, 20.0, -20.0, 200.0, -200.0}) {
            const double h = p[corner].y + d * tol;
            // One line only: the spacing is far above the disk.
            const std::vector<Segment> s = hatch(region.a, {0, h, 0}, 1000);
            ASSERT_EQ(s.size(), 1u) << corner << " " << d;
            const auto [lo, hi] = span(h);
            EXPECT_NEAR(s[0].y, h, 1e-9);
            EXPECT_NEAR(s[0].x0, lo, 1e-6) << corner << " " << d;
            EXPECT_NEAR(s[0].x1, hi, 1e-6) << corner << " " << d;
        }
    }
}

TEST_F(MergeHoles, BridgesRunFromEachHoleToTheRight)
{
    OwnedArray plain;
    GDGCurve only = rectangle(0, 0, 10, 10);
    plain.a.add(only);
    Owned copy(GDGCurveArrayMergeHoles(plain.a, GDGZAxis));
    // With no hole to merge, the result keeps the four sides and the perimeter of the single
    // curve.
    EXPECT_EQ(copy->count, 4u);
    EXPECT_NEAR(copy->length(), 40, 1e-9);

    // Holes run against the outer boundary, as the region operations leave them.
    OwnedArray holed;
    GDGCurve outer = rectangle(0, 0, 10, 10), hole = reversed(rectangle(4, 4, 6, 6));
    holed.a.add(outer);
    holed.a.add(hole);
    Owned merged(GDGCurveArrayMergeHoles(holed.a, GDGZAxis));
    // The outer side gives 40, the hole 8, and the bridge from x = 6 to x = 10 is walked out and
    // back, adding 2 * 4.
    EXPECT_NEAR(merged->length(), 56, 1e-9);
    EXPECT_TRUE(merged->is_closed());
    // The area is 100 - 4, which comes out only if the hole is run against the outer boundary. The
    // absolute value leaves the direction of the whole curve open.
    EXPECT_NEAR(std::fabs(shoelace(merged.c)), 96, 1e-6);

    OwnedArray two;
    GDGCurve o2 = rectangle(0, 0, 10, 10), h6 = reversed(rectangle(1, 1, 6, 2)), h8 = reversed(rectangle(7, 5, 8, 6));
    two.a.add(o2);
    two.a.add(h6);
    two.a.add(h8);
    Owned m2(GDGCurveArrayMergeHoles(two.a, GDGZAxis));
    // The hole at x = 8 comes first in the array afterwards.
    EXPECT_NEAR(two.a.items[1].box().xmax, 8, 1e-9);
    EXPECT_NEAR(std::fabs(shoelace(m2.c)), 100 - 5 - 1, 1e-6);
    // The terms are the outer boundary, the two hole perimeters, and the bridges from x = 8 and x
    // = 6 to the right side at x = 10, each counted twice. The lower hole's bridge passes beneath
    // the other hole, so it reaches the outer side.
    EXPECT_NEAR(m2->length(), 40 + 12 + 4 + 2 * 2 + 2 * 4, 1e-9);
}

TEST_F(MergeHoles, RegionsOutsideTheXyPlaneAreMappedAndRestored)
{
    OwnedArray region;
    GDGCurve outer = rectangle(0, 0, 10, 10), hole = rectangle(4, 4, 6, 6);
    outer.translate({0, 0, 5});
    hole.translate({0, 0, 5});
    region.a.add(outer);
    region.a.add(hole);
    // The normal points down and the curves lie at z = 5, so the merge has to work outside its
    // simplest position.
    Owned merged(GDGCurveArrayMergeHoles(region.a, {0, 0, -1}));
    EXPECT_NEAR(merged->length(), 56, 1e-9);
    // The input curves must still have their own coordinates and starting corners after the call,
    // and the merged curve must lie wholly at z = 5.
    expect_point(region.a.items[0].object_start_point(0), 0, 0, 5, 1e-9);
    expect_point(region.a.items[1].object_start_point(2), 6, 6, 5, 1e-9);
    const GDGBox b = merged->box();
    EXPECT_NEAR(b.zmin, 5, 1e-9);
    EXPECT_NEAR(b.zmax, 5, 1e-9);
}

} // namespace

#include "gdglib/v2uru_detail_crossing.h"

namespace {

TEST(DetailCrossings, RecordsAndTheirList)
{
    V2uru_detail_crossing* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* r = new V2uru_detail_crossing;
        EXPECT_EQ(r->next, nullptr);
        EXPECT_FALSE(r->flag);
        EXPECT_EQ(r->parameter, 0.0);
        expect_point(r->point, 0, 0);
        r->point = {double(i), 1, 0};
        r->parameter = 3.0 - i;
        // The head is passed as a variable that starts out null, and the first append sets it.
        v2uru_detail_crossing_append(first, r);
    }
    ASSERT_NE(first, nullptr);
    // The head's last pointer reaches the third record. Its parameter is 1 after 3 and 2, so
    // records stay in the order of appending and are not sorted by parameter.
    EXPECT_EQ(first->last, first->next->next);
    EXPECT_EQ(first->last->next, nullptr);
    EXPECT_EQ(first->last->parameter, 1.0);
    v2uru_detail_crossing_delete_list(first);
    // Deleting the list also resets the caller's head to null.
    EXPECT_EQ(first, nullptr);

    V2uru_detail_crossing filled;
    V2uru_detail_crossing other;
    filled.point = {4, 5, 0};
    filled.next = &other;
    filled.flag = true;
    filled.parameter = 2;
    // Clearing keeps the point and resets the other fields. The next record is only unlinked, not
    // deleted; here it is a local variable.
    filled.clear();
    expect_point(filled.point, 4, 5);
    EXPECT_EQ(filled.next, nullptr);
    EXPECT_FALSE(filled.flag);
    EXPECT_EQ(filled.parameter, 0.0);

    V2uru_detail_context context;
    context.outside_point = {7, 8, 0};
    GDGVector p = context.get_outside_point();
    // Changing the local p must leave the point held by the context at 7, 8.
    p.x = 0;
    EXPECT_EQ(p.x, 0.0);
    expect_point(context.get_outside_point(), 7, 8);
    EXPECT_EQ(context.get_world(), nullptr);
}

} // namespace
