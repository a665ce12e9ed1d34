// The dialog's trials of a tangent circle's selector: every combination of
// its booleans in turn with the construction evaluated on each, and the
// selector as it was afterwards.

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds a tangent circle, lets its selector parameter run through its values and compares what
// each one produced with a list worked out beforehand. The way leads from the result to the action
// that created it, then to the selector's parameter, whose traversal calls back once per value;
// the callback evaluates the action and adds one line of text. The tests then read the selector
// from the action again, to see that the trials left it at the value it was built with.
Zor_object* point_at(double x, double y)
{
    // Runs for each point made, so registering repeatedly within one test has to be harmless.
    obj_register();
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(point_at(x1, y1), point_at(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
}

// Each trial evaluates the construction as the dialog does and notes the
// selector's booleans with the centre, "-" when it failed.
struct Trials {
    Zor_action* action;
    Zor_object* result;
    std::vector<std::string> seen;
};

// One letter per boolean in the order flag1, flag2, flag3, so flag1 alone set in a pair reads
// "TF". Null or a value of another type gives "?".
std::string flags_of(Zor_value* value)
{
    if (const auto* two = dynamic_cast<const D2con_doubleboolean*>(value))
        return std::string(two->flag1 ? "T" : "F") + (two->flag2 ? "T" : "F");
    if (const auto* three = dynamic_cast<const D2con_threeboolean*>(value))
        return std::string(three->flag1 ? "T" : "F") + (three->flag2 ? "T" : "F") + (three->flag3 ? "T" : "F");
    return "?";
}

// The traversal passes data through untouched; it has to be the address of the Trials that
// traverse keeps on its stack.
void trial(Zor_value* value, void* data)
{
    auto* t = static_cast<Trials*>(data);
    zor_boolean ok = true;
    t->action->EXECUTE(ok);
    // Read after EXECUTE, so that the centre belongs to this trial and not to the one before.
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(t->result);
    std::string centre = "-";
    // Rounding to whole numbers hides noise in the last digits, so 0.9999999 reads "1". The
    // expected centres therefore have to be whole.
    if (ok && c != nullptr)
        centre = std::to_string(std::lround(c->center.x)) + "," + std::to_string(std::lround(c->center.y));
    t->seen.push_back(flags_of(value) + " " + centre);
}

std::vector<std::string> traverse(Zor_object* result, zor_node_rec* selector)
{
    Trials t{result->get_is_created_by(), result, {}};
    Zor_par* par = t.action->find_par(selector);
    par->TRAVERSE_VALUES_PAR(t.action, par->get_value(), trial, &t);
    return t.seen;
}

}  // namespace

TEST(D2conTangentSelectors, TheFourCirclesBetweenTwoLinesAreTriedAndTheSelectorKeepsItsValue)
{
    D2con_doubleboolean pos;
    pos.flag1 = true;
    Zor_object* r = d2con_create_with_pars(
        &n_d2con_circle_tglineline, nullptr, 0,
        {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
         {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
         {&n_d2con_circle_tglineline_l1, line_of(0, 0, 4, 0)},
         {&n_d2con_circle_tglineline_l2, line_of(0, 0, 0, 4)},
         {&n_d2con_circle_tglineline_r, obj_length(1.0)},
         {&n_d2con_circle_tglineline_pos, &pos}},
        false, false, true);
    ASSERT_NE(r, nullptr);
    // flag1 changes with each trial and flag2 with every second one. With radius 1 and the axes as
    // lines the centres are the four points (±1, ±1); three of them touch a line beyond its drawn
    // end, so the lines count as endless here.
    const std::vector<std::string> all = {"TF 1,1", "FF -1,1", "TT 1,-1", "FT -1,-1"};
    EXPECT_EQ(traverse(r, &n_d2con_circle_tglineline_pos), all);
    zor_boolean found = false;
    EXPECT_EQ(flags_of(r->get_is_created_by()->select_value_par(&n_d2con_circle_tglineline_pos, found)), "TF");
}

TEST(D2conTangentSelectors, TheEightCandidatesOfALineAndACircleAreTriedFailuresIncluded)
{
    Zor_object* c = d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                           {{&n_d2con_circle_centerradiu_p, point_at(0, 4)},
                                            {&n_d2con_circle_centerradiu_r, obj_length(4.0)}},
                                           false, false, true);
    ASSERT_NE(c, nullptr);
    D2con_threeboolean pos;
    pos.flag1 = true;
    Zor_object* r = d2con_create_with_pars(
        &n_d2con_circle_linecircle, nullptr, 0,
        {{&n_d2con_circle_linecircle_end, &n_d2con_iscircle_is_circle},
         {&n_d2con_circle_linecircle_short, &n_d2con_isshort_is_short},
         {&n_d2con_circle_linecircle_l, line_of(-9, 0, 9, 0)},
         {&n_d2con_circle_linecircle_c, c},
         {&n_d2con_circle_linecircle_r, obj_length(1.0)},
         {&n_d2con_circle_linecircle_pos, &pos}},
        false, false, true);
    ASSERT_NE(r, nullptr);
    const std::vector<std::string> seen = traverse(r, &n_d2con_circle_linecircle_pos);
    // The checks below pick entries by number, up to 7. Entry 3 is FTF and entry 7 FTT because
    // flag1 changes every trial, flag2 every second and flag3 every fourth.
    ASSERT_EQ(seen.size(), 8u);
    // Outside the circle above the line: both crossings of the parallel at
    // y = 1 with the circle of radius 5; below the line a circle of radius 3
    // around (0 4) is out of reach.
    EXPECT_EQ(seen[0], "TFF 4,1");
    // Differs from entry 0 in flag3 alone, which picks the crossing: y = 1 is 3 below the centre
    // (0 4), and the root of 25 - 9 gives x = 4 or -4.
    EXPECT_EQ(seen[4], "TFT -4,1");
    EXPECT_EQ(seen[3], "FTF -");
    EXPECT_EQ(seen[7], "FTT -");
    zor_boolean found = false;
    // The last trial, FTT, failed, so this also shows that the selector gets its value back after
    // a failure.
    EXPECT_EQ(flags_of(r->get_is_created_by()->select_value_par(&n_d2con_circle_linecircle_pos, found)), "TFF");
}
