// A selector chooses the solution by where the user picked the inputs: the
// parts of lines that trims, fillets and angles keep, the crossings trims
// cut at, and the common tangents of curves.

#include "pick_fixture.h"

#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Turns a selector's value into text so that one table can hold the expectations for each kind:
// flags true and false give "TF", a single true gives "T", the number -2 gives "-2". A null value
// or a record of another type fails every cast and ends as "?".
std::string flags_of(Zor_action* action, zor_node_rec* selector)
{
    zor_boolean found = false;
    Zor_value* value = action->select_value_par(selector, found);
    if (const auto* two = dynamic_cast<const D2con_doubleboolean*>(value))
        return std::string(two->flag1 ? "T" : "F") + (two->flag2 ? "T" : "F");
    if (const auto* one = dynamic_cast<const Basic_boolean*>(value))
        return one->data ? "T" : "F";
    if (const auto* n = dynamic_cast<const Basic_int*>(value))
        return std::to_string(n->data);
    return "?";
}

// Runs the selector on the picks the action holds at that moment and reads back what it stored, so
// the picks have to be set first. The action is not carried out here; select_and_execute is used
// where the resulting geometry matters.
std::string select(Zor_action* action, zor_node_rec* selector)
{
    action->find_par(selector)->SELECT(action);
    return flags_of(action, selector);
}

// A pick on each of the two inputs and the text expected for the pair: flags in the quadrants
// table, coordinates in the tangent tests.
struct Sides {
    double x1, y1, x2, y2;
    std::string expected;
};

// Two lines crossing at the origin, along x and along y.
const std::vector<Sides> quadrants = {
    {3, 0, 0, 3, "TT"}, {-3, 0, 0, 3, "FT"}, {3, 0, 0, -3, "TF"}, {-3, 0, 0, -3, "FF"}, {0, 0, 0, -3, "TF"}};

}  // namespace

TEST_F(D2conPickSelectors, TheFilletLiesBetweenThePickedPartsOfTheLines)
{
    // Picked before the fillet is made and trims the lines, as in the dialog.
    D2con_doubleboolean which;
    // Both lines run from -4 to 4, so their directions are +x and +y and a flag is true for a pick
    // at a positive coordinate. With the lines reversed the expected flags would turn round as
    // well.
    Zor_action* a = action_of(&n_d2con_circle_fillet,
                              {{&n_d2con_circle_fillet_l1, line_of(-4, 0, 4, 0)},
                               {&n_d2con_circle_fillet_l2, line_of(0, -4, 0, 4)},
                               {&n_d2con_circle_fillet_r, obj_length(1.0)},
                               {&n_d2con_circle_fillet_which, &which}},
                              {}, false);
    ASSERT_NE(a, nullptr);
    // Each flag: the part from the corner in the line's direction stays; a
    // pick on the corner itself counts as that part.
    for (const Sides& c : quadrants) {
        // For example, picks at (-3, 0) and (0, 3) give "FT": the first lies against its line's
        // direction, the second along it. The row with (0, 0) is the pick on the corner itself.
        pick(a, &n_d2con_circle_fillet_l1, c.x1, c.y1);
        pick(a, &n_d2con_circle_fillet_l2, c.x2, c.y2);
        EXPECT_EQ(select(a, &n_d2con_circle_fillet_which), c.expected) << c.x1 << " " << c.y2;
    }
    // Made with the first choice, the fillet lies in the quadrant picked.
    pick(a, &n_d2con_circle_fillet_l1, -3, 0);
    pick(a, &n_d2con_circle_fillet_l2, 0, 3);
    // A circle of radius 1 touching both axes in the quadrant with x below and y above zero has
    // its centre at (-1, 1).
    EXPECT_EQ(select_and_execute(a, &n_d2con_circle_fillet_which), "-1.000 1.000");
}


TEST_F(D2conPickSelectors, TrimsAndTheAngleKeepThePickedPartsOfTheirLines)
{
    D2con_doubleboolean two;
    Basic_boolean one;
    // The trim and the angle are given the same record for their selector, so each result has to
    // be read right after its own selection, as the loop does.
    Zor_action* trim = action_of(&n_d2con_trim_2lines,
                                 {{&n_d2con_trim_2lines_l1, line_of(-4, 0, 4, 0)},
                                  {&n_d2con_trim_2lines_l2, line_of(0, -4, 0, 4)},
                                  {&n_d2con_trim_2lines_which, &two}},
                                 {}, false);
    Zor_action* angle = action_of(&n_d2con_angle_lines2,
                                  {{&n_d2con_angle_lines2_l1, line_of(-4, 0, 4, 0)},
                                   {&n_d2con_angle_lines2_l2, line_of(0, -4, 0, 4)},
                                   {&n_d2con_angle_lines2_p, &two}},
                                  {}, false);
    // The cutting line reaches only from -1 to 1, while the picks on the other line go out to 3.
    // The selector for this trim stores a single flag, hence the record of its own.
    Zor_action* on_line = action_of(&n_d2con_trim_lineonline,
                                    {{&n_d2con_trim_lineonline_l1, line_of(-4, 0, 4, 0)},
                                     {&n_d2con_trim_lineonline_l2, line_of(0, -1, 0, 1)},
                                     {&n_d2con_trim_lineonline_which, &one}},
                                    {}, false);
    ASSERT_NE(trim, nullptr);
    ASSERT_NE(angle, nullptr);
    ASSERT_NE(on_line, nullptr);
    // The same picks must give the same flags for the trim and the angle, so both are held against
    // one expected text.
    for (const Sides& c : quadrants) {
        pick(trim, &n_d2con_trim_2lines_l1, c.x1, c.y1);
        pick(trim, &n_d2con_trim_2lines_l2, c.x2, c.y2);
        EXPECT_EQ(select(trim, &n_d2con_trim_2lines_which), c.expected) << c.x1 << " " << c.y2;
        pick(angle, &n_d2con_angle_lines2_l1, c.x1, c.y1);
        pick(angle, &n_d2con_angle_lines2_l2, c.x2, c.y2);
        EXPECT_EQ(select(angle, &n_d2con_angle_lines2_p), c.expected) << c.x1 << " " << c.y2;
        // Only the line to trim is picked; the cutting line may be short.
        pick(on_line, &n_d2con_trim_lineonline_l1, c.x1, c.y1);
        // Only the first letter applies, as there is one flag for the one picked line: "FT" is cut
        // to "F".
        EXPECT_EQ(select(on_line, &n_d2con_trim_lineonline_which), c.expected.substr(0, 1)) << c.x1;
    }
}

TEST_F(D2conPickSelectors, ChamfersAndRoundingsKeepThePickedPartsOfTheirLines)
{
    // The four commands take their inputs in the same way and differ only in their nodes, so the
    // nodes are the whole description of a case.
    struct Command {
        zor_node_rec* action;
        zor_node_rec* l1;
        zor_node_rec* l2;
        zor_node_rec* selector;
    };
    for (const Command& c : {Command{&n_d2con_line_chamfer, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2,
                                     &n_d2con_line_chamfer_which},
                             Command{&n_d2con_line_fase, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2,
                                     &n_d2con_line_fase_pos},
                             Command{&n_d2con_fase_fase, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2,
                                     &n_d2con_fase_fase_which},
                             Command{&n_d2con_fase_round, &n_d2con_fase_round_l1, &n_d2con_fase_round_l2,
                                     &n_d2con_fase_round_which}}) {
        // Declared inside the loop, so each command starts with a fresh record that stays alive
        // through all the picks made on its action.
        D2con_doubleboolean which;
        Zor_action* a = action_of(
            c.action, {{c.l1, line_of(-4, 0, 4, 0)}, {c.l2, line_of(0, -4, 0, 4)}, {c.selector, &which}}, {}, false);
        ASSERT_NE(a, nullptr) << c.action->name;
        // Each action goes through all the quadrants without being made anew, so a selection must
        // follow the current picks and not keep the result of the previous ones.
        for (const Sides& side : quadrants) {
            pick(a, c.l1, side.x1, side.y1);
            pick(a, c.l2, side.x2, side.y2);
            EXPECT_EQ(select(a, c.selector), side.expected) << c.action->name << " " << side.x1 << " " << side.y2;
        }
    }
}

TEST_F(D2conPickSelectors, ATrimCutsAtTheCrossingNearestThePickAndMovesTheEndNearerIt)
{
    // A line through a circle: crossing 1 at x = -2, crossing 2 at x = 2.
    Basic_int sel;
    // The line runs towards +x, so the crossings count in that direction: the one at x = -2 comes
    // first.
    Zor_action* cut =
        action_of(&n_d2con_trim_cutelement, {{&n_d2con_trim_cutelement_sel, &sel}},
                  {{&n_d2con_trim_cutelement_el1, {&n_d2con_trim_cutelement_el1_li, line_of(-5, 0, 5, 0)}},
                   {&n_d2con_trim_cutelement_el2, {&n_d2con_trim_cutelement_el2_ci, circle_of(0, 0, 2)}}},
                  false);
    // Both selectors of this action are given the same record, but only sel1 is run and read
    // below; the choice of the end to move is tested further down with sel2.
    Zor_action* onelem =
        action_of(&n_d2con_trim_elemonelem,
                  {{&n_d2con_trim_elemonelem_sel1, &sel}, {&n_d2con_trim_elemonelem_sel2, &sel}},
                  {{&n_d2con_trim_elemonelem_el1, {&n_d2con_trim_elemonelem_el1_li, line_of(-5, 0, 5, 0)}},
                   {&n_d2con_trim_elemonelem_el2, {&n_d2con_trim_elemonelem_el2_ci, circle_of(0, 0, 2)}}},
                  false);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(onelem, nullptr);
    // The nearest crossing wins, also from outside the circle: 1.5 is 0.5 from x = 2 and 3.5 from
    // x = -2, so "2"; -1.7 gives "1"; and 4 is 2 from x = 2 and 6 from x = -2, so again "2".
    for (const auto& [x, expected] : std::vector<std::pair<double, std::string>>{{1.5, "2"}, {-1.7, "1"}, {4, "2"}}) {
        // trim_cutelement goes by the pick on the element to trim,
        // trim_elemonelem by the pick on the cutting element.
        pick(cut, &n_d2con_trim_cutelement_el1_li, x, 0);
        EXPECT_EQ(select(cut, &n_d2con_trim_cutelement_sel), expected) << x;
        // The line is picked on the opposite side on purpose. If the selector went by this pick
        // instead of the one on the circle, it would give the other crossing.
        pick(onelem, &n_d2con_trim_elemonelem_el1_li, -x, 0);
        pick(onelem, &n_d2con_trim_elemonelem_el2_ci, x, 0.3);
        EXPECT_EQ(select(onelem, &n_d2con_trim_elemonelem_sel1), expected) << x;
    }

    // The end nearer the pick on the line moves; when the line does not
    // reach the cutting element, the pick on that element decides.
    Basic_int end;
    // The line runs from x = 0 to 10, and "0" stands for its start, "1" for its end. Cut at 4, a
    // pick at 8 gives the end and one at 1 the start; 5 is equally far from both and gives the
    // start. A cut at 14 is beyond the line, so the end moves although the pick at 1 is near the
    // start; a cut at -4 likewise gives the start despite the pick at 9.
    for (const auto& [x_cut, x_pick, expected] : std::vector<std::tuple<double, double, std::string>>{
             {4, 8, "1"}, {4, 1, "0"}, {4, 5, "0"}, {14, 1, "1"}, {-4, 9, "0"}}) {
        Zor_action* a =
            action_of(&n_d2con_trim_elemonelem, {{&n_d2con_trim_elemonelem_sel2, &end}},
                      {{&n_d2con_trim_elemonelem_el1, {&n_d2con_trim_elemonelem_el1_li, line_of(0, 0, 10, 0)}},
                       {&n_d2con_trim_elemonelem_el2, {&n_d2con_trim_elemonelem_el2_li, line_of(x_cut, -5, x_cut, 5)}}},
                      false);
        ASSERT_NE(a, nullptr);
        pick(a, &n_d2con_trim_elemonelem_el1_li, x_pick, 0);
        // Picked at the height 2, off the line to trim, but at the x of the cutting line. That x
        // is what decides in the cases where the line does not reach it.
        pick(a, &n_d2con_trim_elemonelem_el2_li, x_cut, 2);
        EXPECT_EQ(select(a, &n_d2con_trim_elemonelem_sel2), expected) << x_cut << " " << x_pick;
    }
}

TEST_F(D2conPickSelectors, AgainstAContourATrimCountsTheCrossingFromTheEndOfTheLineNearerThePick)
{
    // The line from (-10, 2) to (10, 2) crosses the square of side 4 at
    // (0, 2), crossing 1, and (4, 2), crossing 2; picked on the half of
    // the line before x 0 the crossing counts from its end (negative).
    Basic_int sel;
    // The corners are (0, 0), (4, 0), (4, 4) and (0, 4), so a line at y = 2 meets the two upright
    // sides in their middle and no corner.
    Zor_object* square = obj_closed_contour({point_at(0, 0), point_at(4, 0), point_at(4, 4), point_at(0, 4)});
    ASSERT_NE(square, nullptr);
    Zor_action* cut =
        action_of(&n_d2con_trim_cutelement, {{&n_d2con_trim_cutelement_sel, &sel}},
                  {{&n_d2con_trim_cutelement_el1, {&n_d2con_trim_cutelement_el1_li, line_of(-10, 2, 10, 2)}},
                   {&n_d2con_trim_cutelement_el2, {&n_d2con_trim_cutelement_el2_co, square}}},
                  false);
    Zor_action* onelem =
        action_of(&n_d2con_trim_elemonelem, {{&n_d2con_trim_elemonelem_sel1, &sel}},
                  {{&n_d2con_trim_elemonelem_el1, {&n_d2con_trim_elemonelem_el1_li, line_of(-10, 2, 10, 2)}},
                   {&n_d2con_trim_elemonelem_el2, {&n_d2con_trim_elemonelem_el2_co, square}}},
                  false);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(onelem, nullptr);
    // The pick at -1 is nearest (0, 2), but lies on the half where counting starts at the far end:
    // (4, 2) is -1 there and (0, 2) is -2. The pick at 0.5 has the same nearest crossing and gives
    // 1. From 3 the crossing at x = 4 is nearer, 1 against 3, which gives 2.
    for (const auto& [x, expected] :
         std::vector<std::pair<double, std::string>>{{-1, "-2"}, {0.5, "1"}, {3, "2"}}) {
        pick(cut, &n_d2con_trim_cutelement_el1_li, x, 2);
        EXPECT_EQ(select(cut, &n_d2con_trim_cutelement_sel), expected) << x;
    }
    // trim_elemonelem goes by the pick on the contour, signed by where that
    // pick lies along the line.
    for (const auto& [x, y, expected] : std::vector<std::tuple<double, double, std::string>>{
             {0.2, 2.3, "1"}, {-0.1, 1, "-2"}, {3.8, 2.2, "2"}, {4, 3, "2"}}) {
        // Only the contour is picked for this action; the line gets no pick, so the sign cannot
        // come from one.
        pick(onelem, &n_d2con_trim_elemonelem_el2_co, x, y);
        EXPECT_EQ(select(onelem, &n_d2con_trim_elemonelem_sel1), expected) << x << " " << y;
    }
}

TEST_F(D2conPickSelectors, TheCommonTangentRunsOnThePickedSidesOfTheCurves)
{
    D2con_doubleboolean pos;
    Zor_action* a =
        action_of(&n_d2con_line_tgcirclecircl, {{&n_d2con_line_tgcirclecircl_pos, &pos}},
                  {{&n_d2con_line_tgcirclecircl_el1, {&n_d2con_line_tgcirclecircl_el1_c, circle_of(0, 0, 1)}},
                   {&n_d2con_line_tgcirclecircl_el2, {&n_d2con_line_tgcirclecircl_el2_c, circle_of(6, 0, 1)}}},
                  true);
    ASSERT_NE(a, nullptr);
    // The expected text is the point where the tangent touches the second circle. Picks on the
    // same side give the outer tangent at y = 1 or -1, touching at x = 6. Picks on opposite sides
    // give the crossing tangent, which touches at 6 - 1/3 = 5.667 and at a height of sqrt(8)/3 =
    // 0.943, on the side picked on the second circle.
    for (const Sides& c : std::vector<Sides>{{0, 1, 6, 1, "6.000 1.000"},
                                             {0, -1, 6, -1, "6.000 -1.000"},
                                             {0.2, 1, 5.8, -1, "5.667 -0.943"},
                                             {0.2, -1, 5.8, 1, "5.667 0.943"}}) {
        // The picks at 0.2 and 5.8 are only near the touching points, so the selector has to go by
        // the side of the circle and not by an exact hit.
        pick(a, &n_d2con_line_tgcirclecircl_el1_c, c.x1, c.y1);
        pick(a, &n_d2con_line_tgcirclecircl_el2_c, c.x2, c.y2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_line_tgcirclecircl_pos), c.expected) << c.y1 << " " << c.y2;
    }
}

TEST_F(D2conPickSelectors, ATangentInADirectionTouchesTheCircleOnThePickedSideOfItsCentre)
{
    // Along x: the tangents touch at (0, 1) and (0, -1) and run 2 along x.
    Basic_boolean posi;
    // The angle is 0, the length 2, and the line begins at the touching point, so picking the
    // upper side must give a line from (0, 1) to (2, 1). The expected text is that end.
    Zor_action* a = action_of(
        &n_d2con_line_alfatgcircle,
        {{&n_d2con_line_alfatgcircle_a, d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true)},
         {&n_d2con_line_alfatgcircle_l, obj_length(2.0)},
         {&n_d2con_line_alfatgcircle_pos, &n_d2con_bme_enu_beginv},
         {&n_d2con_line_alfatgcircle_posi, &posi}},
        {{&n_d2con_line_alfatgcircle_el, {&n_d2con_line_alfatgcircle_el_c, circle_of(0, 0, 1)}}}, true);
    ASSERT_NE(a, nullptr);
    // Only the first pick of each row is used; the second is filled with zeros. The last row picks
    // (1, 0), level with the centre and on neither side, which counts as the upper one.
    for (const Sides& c : std::vector<Sides>{{0.3, 0.9, 0, 0, "2.000 1.000"},
                                             {-0.3, -0.9, 0, 0, "2.000 -1.000"},
                                             {1, 0, 0, 0, "2.000 1.000"}}) {
        pick(a, &n_d2con_line_alfatgcircle_el_c, c.x1, c.y1);
        EXPECT_EQ(select_and_execute(a, &n_d2con_line_alfatgcircle_posi), c.expected) << c.x1 << " " << c.y1;
    }
}
