// A selector chooses the solution by where the user picked the inputs: the
// circles and points of the constructions, evaluated with the chosen value.

#include "pick_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The circles of radius 1 touching the axes (lines from -4 to 4).
Zor_action* circle_between_axes(D2con_doubleboolean& pos)
{
    // The creation returns the circle, but the tests need the action behind it, because picks are
    // attached to that action's input parameters. If no circle can be made the result is null,
    // which the callers assert against. With l1 as the x axis and l2 as the y axis, radius 1
    // leaves four centres, (+-1, +-1), for pos to tell apart.
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                           {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_tglineline_l1, line_of(-4, 0, 4, 0)},
                                            {&n_d2con_circle_tglineline_l2, line_of(0, -4, 0, 4)},
                                            {&n_d2con_circle_tglineline_r, obj_length(1.0)},
                                            {&n_d2con_circle_tglineline_pos, &pos}},
                                           false, false, true);
    return r != nullptr ? r->get_is_created_by() : nullptr;
}

using Cases = std::vector<std::pair<double, std::string>>;

// Two pick positions and the result they must lead to: (x1, y1) goes to the first picked input,
// (x2, y2) to the second. Results are compared as text with three decimals, so expected values are
// rounded and a minus sign is part of the match.
struct Pick2 {
    double x1, y1, x2, y2;
    std::string expected;
};

}  // namespace

// The pick on the x axis settles the sign of the centre's x, the pick on the y axis the sign of
// its y. Picks at (-2, 0) and (0, 2) ask for the circle touching the axes at (-1, 0) and (0, 1),
// so its centre is (-1, 1).
TEST_F(D2conPickSelectors, TheCircleBetweenTwoLinesLiesInTheQuadrantWhereTheyWerePicked)
{
    D2con_doubleboolean pos;
    Zor_action* a = circle_between_axes(pos);
    ASSERT_NE(a, nullptr);
    // All cases run on one action, so each round must override the picks and the choice left by
    // the round before. From one case to the next just one sign changes.
    for (const Pick2& c : std::vector<Pick2>{{2, 0, 0, 2, "1.000 1.000"},
                                             {-2, 0, 0, 2, "-1.000 1.000"},
                                             {-2, 0, 0, -2, "-1.000 -1.000"},
                                             {2, 0, 0, -2, "1.000 -1.000"}}) {
        pick(a, &n_d2con_circle_tglineline_l1, c.x1, c.y1);
        pick(a, &n_d2con_circle_tglineline_l2, c.x2, c.y2);
        // Both picks must be in place before the selector runs, since it keeps its old value while
        // one of the two lines has none.
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), c.expected) << c.x1 << " " << c.y2;
    }
}

// A circle of radius 1 touching both circles from outside has its centre 2 + 1 = 3 away from (0,
// 0) and from (5, 0). That puts x midway at 2.5 and y at the root of 9 - 6.25, or 1.658, above or
// below; the side of the picks decides which.
TEST_F(D2conPickSelectors, ATangentCircleOfTwoCirclesTouchesThemNearThePicks)
{
    D2con_threeboolean pos;
    pos.flag2 = true;
    pos.flag3 = true;
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_circlecircl, nullptr, 0,
                                           {{&n_d2con_circle_circlecircl_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_circlecircl_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_circlecircl_c1, circle_of(0, 0, 2)},
                                            {&n_d2con_circle_circlecircl_c2, circle_of(5, 0, 2)},
                                            {&n_d2con_circle_circlecircl_r, obj_length(1.0)},
                                            {&n_d2con_circle_circlecircl_pos, &pos}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    // Touching both from outside: centres (2.5, +-1.658); the contact points
    // lie about (1.51, +-1.31) and (3.49, +-1.31).
    for (const Pick2& c : std::vector<Pick2>{{1.5, 1.3, 3.5, 1.3, "2.500 1.658"},
                                             {1.5, -1.3, 3.5, -1.3, "2.500 -1.658"},
                                             {1.4, 1.4, 3.6, 1.4, "2.500 1.658"}}) {
        // A pick need not lie exactly on the circle: (1.4, 1.4) is about 1.98 from the centre of
        // c1, a little inside its radius of 2, and still leads to the upper solution.
        pick(a, &n_d2con_circle_circlecircl_c1, c.x1, c.y1);
        pick(a, &n_d2con_circle_circlecircl_c2, c.x2, c.y2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_circlecircl_pos), c.expected) << c.y1;
    }
}

// Radius 1 above the line puts the centre at y = 1, level with the point (0, 1), and passing
// through that point puts it 1 to the left or right. The solutions therefore touch the line at
// (-1, 0) and (1, 0).
TEST_F(D2conPickSelectors, ACircleThroughAPointTouchesTheLineOnThePickedSide)
{
    Basic_boolean pos;
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_linepoint, nullptr, 0,
                                           {{&n_d2con_circle_linepoint_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_linepoint_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_linepoint_p, point_at(0, 1)},
                                            {&n_d2con_circle_linepoint_l, line_of(-5, 0, 5, 0)},
                                            {&n_d2con_circle_linepoint_r, obj_length(1.0)},
                                            {&n_d2con_circle_linepoint_pos, &pos}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    for (const auto& [x, expected] : Cases{{3, "1.000 1.000"}, {-3, "-1.000 1.000"}}) {
        // Only the line is picked, the point is not. A pick at x = 3 lies beyond both touching
        // points, 2 from (1, 0) and 4 from (-1, 0), so the nearer one wins.
        pick(a, &n_d2con_circle_linepoint_l, x, 0);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_linepoint_pos), expected) << x;
    }
}

TEST_F(D2conPickSelectors, APointOnALineIsMeasuredFromTheEndOrTowardsTheSideThatWasPicked)
{
    Basic_boolean sel;
    // The proportion 0.2 of a line of length 10 is a distance of 2, which gives x = 2 measured
    // from the start and x = 8 measured from the end.
    Zor_object* prop = d2con_create_with_3par(
        &n_d2con_point_pointofline, nullptr, 0, &n_d2con_point_pointofline_l, line_of(0, 0, 10, 0),
        &n_d2con_point_pointofline_p, d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.2, false, true),
        &n_d2con_point_pointofline_sel, &sel, false, false, true);
    ASSERT_NE(prop, nullptr);
    Zor_action* a = prop->get_is_created_by();
    // The pick at x = 5 is the tie: exactly in the middle, the point is measured from the start.
    // The picks lie 0.1 off the line, which must not matter.
    for (const auto& [x, expected] : Cases{{1, "2.000 0.000"}, {9, "8.000 0.000"}, {5, "2.000 0.000"}}) {
        pick(a, &n_d2con_point_pointofline_l, x, 0.1);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_pointofline_sel), expected) << x;
    }

    // Here the length counts from the foot of the point (5, 1) on the line, which is (5, 0). A
    // length of 2 reaches x = 7 towards the end or x = 3 towards the start, and the side of the
    // foot on which the pick lies decides.
    Zor_object* length = d2con_create_with_pars(&n_d2con_point_lengthonline, nullptr, 0,
                                                {{&n_d2con_point_lengthonline_l, line_of(0, 0, 10, 0)},
                                                 {&n_d2con_point_lengthonline_p, point_at(5, 1)},
                                                 {&n_d2con_point_lengthonline_le, obj_length(2.0)},
                                                 {&n_d2con_point_lengthonline_sel, &sel}},
                                                false, false, true);
    ASSERT_NE(length, nullptr);
    a = length->get_is_created_by();
    for (const auto& [x, expected] : Cases{{8, "7.000 0.000"}, {1, "3.000 0.000"}}) {
        pick(a, &n_d2con_point_lengthonline_l, x, 0);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_lengthonline_sel), expected) << x;
    }

    // The older form chooses the side by the same rule.
    Basic_boolean side;
    // No length is passed to this action, so there is no resulting point to compare; the loop
    // below looks at the chosen boolean itself.
    a = action_of(&n_d2con_point_oldlengthonl,
                  {{&n_d2con_point_oldlengthonl_l, line_of(0, 0, 10, 0)},
                   {&n_d2con_point_oldlengthonl_p, point_at(5, 1)},
                   {&n_d2con_point_oldlengthonl_sel, &side}},
                  {}, false);
    ASSERT_NE(a, nullptr);
    // True stands for the side towards the line's end. A pick level with the foot at x = 5 counts
    // as that side, whereas the midpoint tie of the proportion above goes to the start.
    for (const auto& [x, towards_end] : std::vector<std::pair<double, bool>>{{8, true}, {1, false}, {5, true}}) {
        pick(a, &n_d2con_point_oldlengthonl_l, x, 0);
        // The selector is called directly on its parameter and the value read back afterwards. The
        // cast yields null for a value of another type, so the assertion has to come before chosen
        // is used.
        a->find_par(&n_d2con_point_oldlengthonl_sel)->SELECT(a);
        zor_boolean found = false;
        const auto* chosen =
            dynamic_cast<const Basic_boolean*>(a->select_value_par(&n_d2con_point_oldlengthonl_sel, found));
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->data, towards_end) << x;
    }
}

// The x axis cuts the circle of radius 2 at (2, 0) and (-2, 0). Only the circle, the second
// element, gets a pick, and that alone is enough for this selector.
TEST_F(D2conPickSelectors, TheIntersectionNearestThePickOnTheSecondElementIsTaken)
{
    Basic_int s;
    Zor_action* a =
        action_of(&n_d2con_point_intersection,
                  {{&n_d2con_point_intersection_test, &n_d2con_testelements_no_test_elements},
                   {&n_d2con_point_intersection_s, &s}},
                  {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_l1, line_of(-5, 0, 5, 0)}},
                   {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_c2, circle_of(0, 0, 2)}}},
                  true);
    ASSERT_NE(a, nullptr);
    for (const auto& [x, expected] : Cases{{1.9, "2.000 0.000"}, {-1.8, "-2.000 0.000"}, {2.5, "2.000 0.000"}}) {
        // The pick goes to the nested parameter that holds the circle, el2_c2, and not to the
        // enclosing el2. At (2.5, 0.5) it lies outside the circle, yet (2, 0) is still the nearer
        // crossing.
        pick(a, &n_d2con_point_intersection_el2_c2, x, 0.5);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_intersection_s), expected) << x;
    }
}

// The result compared here is the touching point. From (0, 2), at distance 2 from the centre of a
// circle of radius 1, the tangents touch at y = 1 / 2 and x = +-root of 0.75, or +-0.866; the
// pick's side gives the sign.
TEST_F(D2conPickSelectors, TheTangentFromAPointTouchesTheCircleOnThePickedSide)
{
    Basic_boolean pos;
    Zor_action* a =
        action_of(&n_d2con_line_pointtgcircle,
                  {{&n_d2con_line_pointtgcircle_p, point_at(0, 2)}, {&n_d2con_line_pointtgcircle_pos, &pos}},
                  {{&n_d2con_line_pointtgcircle_el, {&n_d2con_line_pointtgcircle_el_c, circle_of(0, 0, 1)}}}, true);
    ASSERT_NE(a, nullptr);
    for (const auto& [x, expected] : Cases{{1, "0.866 0.500"}, {-1, "-0.866 0.500"}}) {
        pick(a, &n_d2con_line_pointtgcircle_el_c, x, 0.4);
        EXPECT_EQ(select_and_execute(a, &n_d2con_line_pointtgcircle_pos), expected) << x;
    }
}

TEST_F(D2conPickSelectors, WithoutAPickForEveryInputTheSelectorKeepsItsValue)
{
    D2con_doubleboolean pos;
    // The starting value differs from a plain default, so keeping the value can be told from
    // falling back to one. The first run, without picks, supplies the text that the later runs
    // must repeat.
    pos.flag1 = true;
    Zor_action* a = circle_between_axes(pos);
    ASSERT_NE(a, nullptr);
    const std::string before = select_and_execute(a, &n_d2con_circle_tglineline_pos);
    pick(a, &n_d2con_circle_tglineline_l1, -2, 0);
    EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), before);
    // A batch run has no picks at all.
    d2con_install_core_display(nullptr, "test");
    // Now both lines have been given picks, and in the quadrant test these same two positions lead
    // to (-1, -1). With the display taken away they must have no effect.
    pick(a, &n_d2con_circle_tglineline_l2, 0, -2);
    EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), before);
}

TEST_F(D2conPickSelectors, TheCircleNearestThePicksOnACircleAndAPointOrALineIsChosen)
{
    // Around a point beside a circle of radius 2: the two circles of radius
    // 1 touching it from outside, centres (2.893, +-0.795).
    D2con_doubleboolean two;
    // The centre is 3 from the origin and 1 from (3.5, 0), so x = (9 - 1 + 12.25) / 7 = 2.893 and
    // y is the root of 9 - 8.369, about +-0.795. Only the circle is picked below: the given point
    // needs no pick of its own.
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_circlepoint, nullptr, 0,
                                           {{&n_d2con_circle_circlepoint_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_circlepoint_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_circlepoint_p, point_at(3.5, 0)},
                                            {&n_d2con_circle_circlepoint_c, circle_of(0, 0, 2)},
                                            {&n_d2con_circle_circlepoint_r, obj_length(1.0)},
                                            {&n_d2con_circle_circlepoint_pos, &two}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    for (const auto& [y, expected] : Cases{{-0.6, "2.893 -0.795"}, {0.6, "2.893 0.795"}}) {
        pick(a, &n_d2con_circle_circlepoint_c, 1.9, y);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_circlepoint_pos), expected) << y;
    }

    // A line and a circle of radius 4 standing on it: outside the circle
    // above the line the circles of radius 1 around (+-4, 1).
    D2con_threeboolean three;
    // Resting on the line puts the centre at y = 1, and touching the circle from outside puts it 4
    // + 1 = 5 from (0, 4). So x squared is 25 - 9 = 16 and x is +-4.
    r = d2con_create_with_pars(&n_d2con_circle_linecircle, nullptr, 0,
                               {{&n_d2con_circle_linecircle_end, &n_d2con_iscircle_is_circle},
                                {&n_d2con_circle_linecircle_short, &n_d2con_isshort_is_short},
                                {&n_d2con_circle_linecircle_l, line_of(-9, 0, 9, 0)},
                                {&n_d2con_circle_linecircle_c, circle_of(0, 4, 4)},
                                {&n_d2con_circle_linecircle_r, obj_length(1.0)},
                                {&n_d2con_circle_linecircle_pos, &three}},
                               false, false, true);
    ASSERT_NE(r, nullptr);
    a = r->get_is_created_by();
    // These picks are the contact points themselves: the circle around (4, 1) touches the line at
    // (4, 0) and the large circle four fifths of the way from (0, 4) to (4, 1), at (3.2, 1.6).
    for (const Pick2& c : std::vector<Pick2>{{-4, 0, -3.2, 1.6, "-4.000 1.000"}, {4, 0, 3.2, 1.6, "4.000 1.000"}}) {
        pick(a, &n_d2con_circle_linecircle_l, c.x1, c.y1);
        pick(a, &n_d2con_circle_linecircle_c, c.x2, c.y2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_linecircle_pos), c.expected) << c.x1;
    }
}

// The radius is no input here; it follows from the three lines. For the triangle with legs of 6
// the inscribed circle has radius (12 - 8.485) / 2 = 1.757, and the one beyond the long side (12 +
// 8.485) / 2 = 10.243. Touching both axes, their centres have these radii as coordinates.
TEST_F(D2conPickSelectors, OfTheCirclesTouchingThreeLinesTheOneNearTheThreePicksIsChosen)
{
    D2con_threeboolean sel;
    Zor_action* a = action_of(
        &n_d2con_circle_3elements,
        {{&n_d2con_circle_3elements_end, &n_d2con_iscircle_is_circle},
         {&n_d2con_circle_3elements_overp2, &n_d2con_overp2_over_p2},
         {&n_d2con_circle_3elements_sel, &sel}},
        {{&n_d2con_circle_3elements_o1, {&n_d2con_circle_3elements_o1_l, line_of(0, 0, 6, 0)}},
         {&n_d2con_circle_3elements_o2, {&n_d2con_circle_3elements_o2_l, line_of(0, 0, 0, 6)}},
         {&n_d2con_circle_3elements_o3, {&n_d2con_circle_3elements_o3_l, line_of(6, 0, 0, 6)}}},
        true);
    ASSERT_NE(a, nullptr);
    // The six numbers are three x, y pairs, one for each line in the order o1, o2, o3.
    struct Case {
        double p[6];
        std::string expected;
    };
    // The inscribed circle, and two of the circles outside the triangle.
    for (const Case& c : std::vector<Case>{{{1.8, 0, 0, 1.8, 3, 3}, "1.757 1.757"},
                                           {{10, 0, 0, 10, 3, 3}, "10.243 10.243"},
                                           {{4.2, 0, 0, -4.2, 7.2, -1.2}, "4.243 -4.243"}}) {
        pick(a, &n_d2con_circle_3elements_o1_l, c.p[0], c.p[1]);
        pick(a, &n_d2con_circle_3elements_o2_l, c.p[2], c.p[3]);
        pick(a, &n_d2con_circle_3elements_o3_l, c.p[4], c.p[5]);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_3elements_sel), c.expected) << c.expected;
    }
}

TEST_F(D2conPickSelectors, AgainstAContourTheSelectorCountsFromTheEndOfTheLineNearerThePick)
{
    // The line from (-10, 2) to (10, 2) crosses the square of side 4 at
    // (0, 2) and (4, 2); picked near its start the crossing counts from
    // its end (negative), near its end from its start.
    Basic_int s;
    // The contour is passed as the second element under el2_k2, and the action tests its elements,
    // unlike the intersection of line and circle above.
    Zor_object* square = obj_closed_contour({point_at(0, 0), point_at(4, 0), point_at(4, 4), point_at(0, 4)});
    ASSERT_NE(square, nullptr);
    Zor_action* a =
        action_of(&n_d2con_point_intersection,
                  {{&n_d2con_point_intersection_test, &n_d2con_testelements_test_elements},
                   {&n_d2con_point_intersection_s, &s}},
                  {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_l1, line_of(-10, 2, 10, 2)}},
                   {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_k2, square}}},
                  true);
    ASSERT_NE(a, nullptr);
    struct Case {
        double contour_x, contour_y, line_x;
        int32_t stored;
        const char* point;
    };
    // Along the line (0, 2) is crossing 1 from the start and -2 from the end, while (4, 2) is 2
    // and -1. The contour pick selects the crossing, the line pick only the end to count from: x =
    // -9 is near the start, so (0, 2) is stored as -2.
    for (const Case& c : std::vector<Case>{{0, 1.8, -9, -2, "0.000 2.000"},
                                           {0.1, 2.2, 9, 1, "0.000 2.000"},
                                           {4, 2.5, -9, -1, "4.000 2.000"},
                                           {3.9, 2, 9, 2, "4.000 2.000"}}) {
        pick(a, &n_d2con_point_intersection_el2_k2, c.contour_x, c.contour_y);
        pick(a, &n_d2con_point_intersection_el1_l1, c.line_x, 2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_intersection_s), c.point) << c.contour_x << " " << c.line_x;
        zor_boolean found = false;
        const auto* chosen = dynamic_cast<const Basic_int*>(a->select_value_par(&n_d2con_point_intersection_s, found));
        ASSERT_NE(chosen, nullptr);
        // The point alone cannot show the counting direction, as 1 and -2 give the same crossing,
        // so the stored number is checked as well.
        EXPECT_EQ(chosen->data, c.stored) << c.contour_x << " " << c.line_x;
    }
}
