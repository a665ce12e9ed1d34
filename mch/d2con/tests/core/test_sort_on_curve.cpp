// Points and lengths ordered along a line: those off it left out, those at
// the same place merged on request, the wrong calls refused.

#include "obj_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_sort_on_curve.h"
#include "d2con_core/s_world_origin.h"

#include "dbm/zor_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks both forms of d2con_sort_objects_on_curve: one reorders an array in place through an
// in-out count, the other refills a group and returns the new count. The curve is a straight
// spline from (0, 0) to (10, 0), so the expected length of a point on it is simply its x. Points
// are mixed with length objects, and the resulting order, count and lengths are compared. Calls
// that may print run inside obj_printed, which hands back the text for the refusal checks.
Zor_object* point(double x, double y)
{
    // These tests have no fixture to set things up, so registration is done here, before the first
    // world is asked for.
    obj_register();
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

// A curve that tells points off it (a line measures their feet).
Zor_object* ten_long_curve() { return obj_straight_spline(0, 0, 10, 0); }

}  // namespace

TEST(D2conSortOnCurve, AnArrayIsOrderedAndWhatIsOffTheCurveLeftOut)
{
    Zor_object* line = ten_long_curve();
    Zor_object* p7 = point(7, 0);
    Zor_object* p2 = point(2, 0);
    Zor_object* off = point(5, 3);
    // A length object takes part with its own value as its place, so 4.0 belongs between the
    // points at 2 and 7.
    Zor_object* l4 = obj_length(4.0);
    Zor_object* objects[] = {p7, off, l4, p2};
    int32_t count = 4;
    // The 99 must be gone afterwards: the lengths are replaced, not appended to.
    std::vector<double> lengths{99.0};
    obj_printed([&] { d2con_sort_objects_on_curve(objects, &count, line, &lengths); });
    ASSERT_EQ(count, 3);
    EXPECT_EQ(objects[0], p2);
    EXPECT_EQ(objects[1], l4);
    EXPECT_EQ(objects[2], p7);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 2.0, 1e-9);
    EXPECT_NEAR(lengths[1], 4.0, 1e-9);
    EXPECT_NEAR(lengths[2], 7.0, 1e-9);

    // One object needs no sorting; none leaves no lengths.
    Zor_object* one[] = {p7};
    // The vector still holds three lengths from the sort above, so a size of 1 shows that this
    // short case rewrites it too.
    count = 1;
    d2con_sort_objects_on_curve(one, &count, line, &lengths);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lengths.size(), 1u);
    count = 0;
    d2con_sort_objects_on_curve(one, &count, line, &lengths);
    EXPECT_TRUE(lengths.empty());
}

TEST(D2conSortOnCurve, AGroupIsRefilledInOrderAndNeighboursAtTheSamePlaceMerged)
{
    Zor_object* line = ten_long_curve();
    Zor_object* a = obj_length(3.0);
    Zor_object* b = obj_length(3.000005);  // within the seam of a
    Zor_object* c = obj_length(3.00001);   // within the seam of b, not of a
    Zor_object* d = point(6, 0);
    Zor_object* off = point(6, 1);
    const auto fill = [&](Zor_group_rec& g) {
        g.clear();
        // Stored out of order with the off-curve point in the middle, so the expected order cannot
        // come from the filling.
        for (Zor_object* o : {d, c, off, a, b})
            g.store_object(o);
    };
    Zor_group_rec group;
    std::vector<double> lengths;

    fill(group);
    int32_t n = 0;
    obj_printed([&] { n = d2con_sort_objects_on_curve(&group, line, &lengths); });
    EXPECT_EQ(n, 4);
    ASSERT_EQ(group.count(), 4);
    EXPECT_EQ(group.at(0), a);
    EXPECT_EQ(group.at(1), b);
    EXPECT_EQ(group.at(2), c);
    EXPECT_EQ(group.at(3), d);

    // A run of neighbours each within the seam keeps only its first.
    fill(group);
    // Starts at -1 so that the 2 must have been written by the call. It counts b and c but not the
    // point off the curve: 5 stored, 1 left out, 2 merged, 2 remain.
    int32_t merged = -1;
    obj_printed([&] { n = d2con_sort_objects_on_curve(&group, line, &lengths, true, &merged); });
    EXPECT_EQ(merged, 2);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.at(0), a);
    EXPECT_EQ(group.at(1), d);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths[1], 6.0, 1e-9);
}

TEST(D2conSortOnCurve, AWrongCallChangesNothing)
{
    Zor_object* line = ten_long_curve();
    Zor_object* objects[] = {point(1, 0)};
    int32_t count = 1;
    // The 5.0 differs from the point's real place, 1.0, so a sort that ran in spite of a bad
    // argument would show in the final checks.
    std::vector<double> lengths{5.0};
    Zor_group_rec group;
    group.store_object(objects[0]);
    const std::string text = "ERROR: wrong call of function d2con_sort_objects_on_curve\n";
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(objects, &count, nullptr, &lengths); }), text);
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(nullptr, &count, line, &lengths); }), text);
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(objects, nullptr, line, &lengths); }), text);
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(objects, &count, line, nullptr); }), text);
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(&group, line, nullptr, true); }), text);
    EXPECT_EQ(obj_printed([&] { d2con_sort_objects_on_curve(static_cast<Zor_group_rec*>(nullptr), line, &lengths); }),
              text);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lengths, std::vector<double>{5.0});
    EXPECT_EQ(group.count(), 1);
}
