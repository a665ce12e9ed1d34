// A selector chooses the solution by where the user picked the inputs: the
// dialog's pick positions stand in a table that the test installs as the
// pick search, then the construction is evaluated with the chosen value.

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/v_choice_records.h"

#include "d2con_schema/d2con_nodes.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::map<Zor_par*, std::pair<double, double>>& recorded()
{
    static std::map<Zor_par*, std::pair<double, double>> picks;
    return picks;
}

bool search(Zor_par* par, zor_pick_coord* coord)
{
    const auto it = recorded().find(par);
    if (it == recorded().end())
        return false;
    coord->pick_pos[0] = it->second.first;
    coord->pick_pos[1] = it->second.second;
    return true;
}

class D2conPickSelectors : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        recorded().clear();
        d2con_set_pick_search(search);
    }
    void TearDown() override { d2con_set_pick_search(nullptr); }
};

void pick(Zor_action* action, zor_node_rec* node, double x, double y)
{
    Zor_par* par = action->find_par(node);
    ASSERT_NE(par, nullptr);
    recorded()[par] = {x, y};
}

Zor_object* point_at(double x, double y)
{
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

Zor_object* line_of(double x1, double y1, double x2, double y2)
{
    return d2con_create_line_pointpoint(point_at(x1, y1), point_at(x2, y2), nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
}

Zor_object* circle_of(double x, double y, double r)
{
    return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                  {{&n_d2con_circle_centerradiu_p, point_at(x, y)},
                                   {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                  false, false, true);
}

std::string rounded(double x, double y)
{
    char text[64];
    // Adding 0 turns a negative zero into a plain one.
    std::snprintf(text, sizeof text, "%.3f %.3f", std::round(x * 1000.0) / 1000.0 + 0.0,
                  std::round(y * 1000.0) / 1000.0 + 0.0);
    return text;
}

// A new action of the node with its parameters, the alternatives resolved
// into the branches the pairs name; run once when `execute` is set.
Zor_action* action_of(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                      std::initializer_list<std::pair<zor_node_rec*, std::pair<zor_node_rec*, Zor_object*>>> branches,
                      bool execute)
{
    Zor_action* action = d23bs_create_action(node, nullptr, 0, false, true);
    if (action == nullptr)
        return nullptr;
    for (const auto& [alternative, chosen] : branches) {
        Zor_par* old = action->find_par(alternative);
        Zor_par* fresh = old != nullptr ? dbm_prepare_par(chosen.first, false, action) : nullptr;
        if (fresh == nullptr || !fresh->set_object(chosen.second) || !d23bs_replace_action_par(action, old, fresh))
            return nullptr;
    }
    for (const auto& [par, value] : pars)
        d2con_store_parameter(action, value, par);
    if (execute && d2con_execute_and_get_result(action, false, false) == nullptr)
        return nullptr;
    return action;
}

// The selector chooses, then the construction runs with its choice.
std::string select_and_execute(Zor_action* action, zor_node_rec* selector)
{
    action->find_par(selector)->SELECT(action);
    zor_boolean ok = true;
    action->EXECUTE(ok);
    Zor_object* result = action->select_result();
    if (!ok)
        return "failed";
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(result))
        return rounded(c->center.x, c->center.y);
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(result))
        return rounded(p->x, p->y);
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(result))
        return rounded(l->end_point().x, l->end_point().y);
    return "no result";
}

struct Pick2 {
    double x1, y1, x2, y2;
    std::string expected;
};

}  // namespace

TEST_F(D2conPickSelectors, TheCircleBetweenTwoLinesLiesInTheQuadrantWhereTheyWerePicked)
{
    D2con_doubleboolean pos;
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                           {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_tglineline_l1, line_of(-4, 0, 4, 0)},
                                            {&n_d2con_circle_tglineline_l2, line_of(0, -4, 0, 4)},
                                            {&n_d2con_circle_tglineline_r, obj_length(1.0)},
                                            {&n_d2con_circle_tglineline_pos, &pos}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    for (const Pick2& c : std::vector<Pick2>{{2, 0, 0, 2, "1.000 1.000"},
                                             {-2, 0, 0, 2, "-1.000 1.000"},
                                             {-2, 0, 0, -2, "-1.000 -1.000"},
                                             {2, 0, 0, -2, "1.000 -1.000"}}) {
        pick(a, &n_d2con_circle_tglineline_l1, c.x1, c.y1);
        pick(a, &n_d2con_circle_tglineline_l2, c.x2, c.y2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), c.expected) << c.x1 << " " << c.y2;
    }
}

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
        pick(a, &n_d2con_circle_circlecircl_c1, c.x1, c.y1);
        pick(a, &n_d2con_circle_circlecircl_c2, c.x2, c.y2);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_circlecircl_pos), c.expected) << c.y1;
    }
}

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
    for (const auto& [x, expected] : std::vector<std::pair<double, std::string>>{{3, "1.000 1.000"}, {-3, "-1.000 1.000"}}) {
        pick(a, &n_d2con_circle_linepoint_l, x, 0);
        EXPECT_EQ(select_and_execute(a, &n_d2con_circle_linepoint_pos), expected) << x;
    }
}

TEST_F(D2conPickSelectors, APointOnALineIsMeasuredFromTheEndOrTowardsTheSideThatWasPicked)
{
    Basic_boolean sel;
    Zor_object* prop = d2con_create_with_3par(
        &n_d2con_point_pointofline, nullptr, 0, &n_d2con_point_pointofline_l, line_of(0, 0, 10, 0),
        &n_d2con_point_pointofline_p, d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.2, false, true),
        &n_d2con_point_pointofline_sel, &sel, false, false, true);
    ASSERT_NE(prop, nullptr);
    Zor_action* a = prop->get_is_created_by();
    for (const auto& [x, expected] :
         std::vector<std::pair<double, std::string>>{{1, "2.000 0.000"}, {9, "8.000 0.000"}, {5, "2.000 0.000"}}) {
        pick(a, &n_d2con_point_pointofline_l, x, 0.1);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_pointofline_sel), expected) << x;
    }

    Zor_object* length = d2con_create_with_pars(&n_d2con_point_lengthonline, nullptr, 0,
                                                {{&n_d2con_point_lengthonline_l, line_of(0, 0, 10, 0)},
                                                 {&n_d2con_point_lengthonline_p, point_at(5, 1)},
                                                 {&n_d2con_point_lengthonline_le, obj_length(2.0)},
                                                 {&n_d2con_point_lengthonline_sel, &sel}},
                                                false, false, true);
    ASSERT_NE(length, nullptr);
    a = length->get_is_created_by();
    for (const auto& [x, expected] : std::vector<std::pair<double, std::string>>{{8, "7.000 0.000"}, {1, "3.000 0.000"}}) {
        pick(a, &n_d2con_point_lengthonline_l, x, 0);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_lengthonline_sel), expected) << x;
    }
}

TEST_F(D2conPickSelectors, TheIntersectionNearestThePickOnTheSecondElementIsTaken)
{
    Basic_int s;
    Zor_action* a = action_of(&n_d2con_point_intersection,
                              {{&n_d2con_point_intersection_test, &n_d2con_testelements_no_test_elements}, {&n_d2con_point_intersection_s, &s}},
                              {{&n_d2con_point_intersection_el1, {&n_d2con_point_intersection_el1_l1, line_of(-5, 0, 5, 0)}},
                               {&n_d2con_point_intersection_el2, {&n_d2con_point_intersection_el2_c2, circle_of(0, 0, 2)}}},
                              true);
    ASSERT_NE(a, nullptr);
    for (const auto& [x, expected] :
         std::vector<std::pair<double, std::string>>{{1.9, "2.000 0.000"}, {-1.8, "-2.000 0.000"}, {2.5, "2.000 0.000"}}) {
        pick(a, &n_d2con_point_intersection_el2_c2, x, 0.5);
        EXPECT_EQ(select_and_execute(a, &n_d2con_point_intersection_s), expected) << x;
    }
}

TEST_F(D2conPickSelectors, TheTangentFromAPointTouchesTheCircleOnThePickedSide)
{
    Basic_boolean pos;
    Zor_action* a = action_of(&n_d2con_line_pointtgcircle,
                              {{&n_d2con_line_pointtgcircle_p, point_at(0, 2)}, {&n_d2con_line_pointtgcircle_pos, &pos}},
                              {{&n_d2con_line_pointtgcircle_el, {&n_d2con_line_pointtgcircle_el_c, circle_of(0, 0, 1)}}},
                              true);
    ASSERT_NE(a, nullptr);
    for (const auto& [x, expected] :
         std::vector<std::pair<double, std::string>>{{1, "0.866 0.500"}, {-1, "-0.866 0.500"}}) {
        pick(a, &n_d2con_line_pointtgcircle_el_c, x, 0.4);
        EXPECT_EQ(select_and_execute(a, &n_d2con_line_pointtgcircle_pos), expected) << x;
    }
}

TEST_F(D2conPickSelectors, TheFilletLiesBetweenThePickedPartsOfTheLines)
{
    // Picked before the fillet is made and trims the lines, as in the dialog.
    D2con_doubleboolean which;
    Zor_action* a = action_of(&n_d2con_circle_fillet,
                              {{&n_d2con_circle_fillet_l1, line_of(-4, 0, 4, 0)},
                               {&n_d2con_circle_fillet_l2, line_of(0, -4, 0, 4)},
                               {&n_d2con_circle_fillet_r, obj_length(1.0)},
                               {&n_d2con_circle_fillet_which, &which}},
                              {}, false);
    ASSERT_NE(a, nullptr);
    pick(a, &n_d2con_circle_fillet_l1, -3, 0);
    pick(a, &n_d2con_circle_fillet_l2, 0, 3);
    a->find_par(&n_d2con_circle_fillet_which)->SELECT(a);
    zor_boolean found = false;
    const auto* chosen =
        dynamic_cast<const D2con_doubleboolean*>(a->select_value_par(&n_d2con_circle_fillet_which, found));
    ASSERT_NE(chosen, nullptr);
    // The part of l1 before the corner, the part of l2 after it.
    EXPECT_FALSE(chosen->flag1);
    EXPECT_TRUE(chosen->flag2);
}

TEST_F(D2conPickSelectors, WithoutAPickForEveryInputTheSelectorKeepsItsValue)
{
    D2con_doubleboolean pos;
    pos.flag1 = true;
    Zor_object* r = d2con_create_with_pars(&n_d2con_circle_tglineline, nullptr, 0,
                                           {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_circle},
                                            {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                            {&n_d2con_circle_tglineline_l1, line_of(-4, 0, 4, 0)},
                                            {&n_d2con_circle_tglineline_l2, line_of(0, -4, 0, 4)},
                                            {&n_d2con_circle_tglineline_r, obj_length(1.0)},
                                            {&n_d2con_circle_tglineline_pos, &pos}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    Zor_action* a = r->get_is_created_by();
    const std::string before = select_and_execute(a, &n_d2con_circle_tglineline_pos);
    pick(a, &n_d2con_circle_tglineline_l1, -2, 0);
    EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), before);
    // A batch run has no pick search at all.
    d2con_set_pick_search(nullptr);
    pick(a, &n_d2con_circle_tglineline_l2, 0, -2);
    EXPECT_EQ(select_and_execute(a, &n_d2con_circle_tglineline_pos), before);
}
