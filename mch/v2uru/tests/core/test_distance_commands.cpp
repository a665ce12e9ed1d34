// What the two distance commands do around their build: the side codes of
// circles offered in cyclic order from the current one and left as they
// were, and one line picked for both elements in the dialog taking its two
// end points as the elements.

#include "v2c_fixture.h"

#include "v2uru_core/a_plc1plc2.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_records/v_int.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Prepares measure actions in the fixture's basket and checks them without executing them. Each
// test gets an action from command, sets its two elements with choose, and then puts one parameter
// to work on that action. The first collects through offered the values the sel parameter
// proposes; the second calls PRE_ACTION on the pos parameter and reads back which elements the
// action holds. The elements have to be chosen first, because both results depend on them.
class V2uru_distance_commands : public V2c_model {
protected:
    Zor_action* command(zor_node_rec* node) { return dbm_prepare_action(basket(), node, 0, true, nullptr, false); }
    // The alternative of the node set to the branch with the object.
    static void choose(Zor_action* action, zor_node_rec* alternative, zor_node_rec* branch, Zor_object* object)
    {
        Zor_par* alt = action->find_par(alternative);
        ASSERT_NE(alt, nullptr);
        // The object goes into the parameter that resolve returns for the branch, not into the
        // alternative itself. ASSERT macros return from the function on failure, so this helper
        // has to be void.
        Zor_par* chosen = alt->resolve(branch, action);
        ASSERT_NE(chosen, nullptr);
        ASSERT_TRUE(chosen->set_object(object));
    }
    Zor_object* circle() { return dbm_create_object(basket(), &n_d2con_circle); }
    Zor_object* point() { return dbm_create_object(basket(), &n_d2con_point); }
};

// Gathers the values in the order sel proposes them. The lambda captures nothing and reaches the
// vector through the data pointer; after the traversal, value must hold current again.
std::vector<int32_t> offered(Zor_par* sel, Zor_action* action, int32_t current)
{
    Basic_int value;
    value.data = current;
    std::vector<int32_t> seen;
    sel->TRAVERSE_VALUES_PAR(
        action, &value, [](Zor_value* v, void* data) {
            static_cast<std::vector<int32_t>*>(data)->push_back(dynamic_cast<Basic_int*>(v)->data);
        },
        &seen);
    EXPECT_EQ(value.data, current);
    return seen;
}

TEST_F(V2uru_distance_commands, TheSideCodesOfCirclesAreOfferedInCyclicOrderFromTheCurrentOne)
{
    struct Case {
        bool circle1, circle2;
        int32_t current;
        std::vector<int32_t> offered;
    };
    // One circle gives the codes 0 to 2; two circles give two digits of 0 to 2 each, so nine codes
    // from 0 to 22. The list starts at current and wraps: from 11 come 11, 12, 20, 21, 22, then 0,
    // 1, 2, 10. Without a circle only 0 is offered, even when current is 7.
    const Case cases[] = {
        {false, false, 7, {0}},
        {true, false, 2, {2, 0, 1}},
        {false, true, 0, {0, 1, 2}},
        {true, false, 1, {1, 2, 0}},
        {true, true, 11, {11, 12, 20, 21, 22, 0, 1, 2, 10}},
        {true, true, 0, {0, 1, 2, 10, 11, 12, 20, 21, 22}},
        {true, true, 22, {22, 0, 1, 2, 10, 11, 12, 20, 21}},
    };
    for (const auto* nodes : {&v2uru_plc1plc2_nodes(), &v2uru_wplc1plc2_nodes()}) {
        for (const Case& c : cases) {
            // Prepared anew for each case, so that no branch or object chosen for the case before
            // carries over.
            Zor_action* action = command(nodes == &v2uru_plc1plc2_nodes() ? &n_v2uru_measure_plc1plc2
                                                                         : &n_v2uru_measure_wplc1plc2);
            ASSERT_NE(action, nullptr);
            choose(action, nodes->plc1_alt, c.circle1 ? nodes->plc1[2] : nodes->plc1[0],
                   c.circle1 ? circle() : point());
            choose(action, nodes->plc2_alt, c.circle2 ? nodes->plc2[2] : nodes->plc2[0],
                   c.circle2 ? circle() : point());
            EXPECT_EQ(offered(action->find_par(nodes->sel), action, c.current), c.offered)
                << c.circle1 << c.circle2 << " from " << c.current;
        }
    }
}

TEST_F(V2uru_distance_commands, OneLinePickedTwiceInTheDialogBecomesItsTwoEndPoints)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* a = d2con_create_point_relative(origin, 3, 4, false);
    Zor_object* b = d2con_create_point_relative(origin, 13, 4, false);
    Zor_object* line = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    const V2uru_plc1plc2_nodes& nodes = v2uru_plc1plc2_nodes();

    Zor_action* action = command(&n_v2uru_measure_plc1plc2);
    choose(action, nodes.plc1_alt, nodes.plc1[1], line);
    choose(action, nodes.plc2_alt, nodes.plc2[1], line);
    Zor_par* pos = action->find_par(nodes.pos);
    ASSERT_NE(pos, nullptr);
    // A program that gives one line twice means it: nothing changes.
    pos->PRE_ACTION(action, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(v2uru_plc1plc2_element(action, nodes.plc1), line);
    EXPECT_EQ(v2uru_plc1plc2_element(action, nodes.plc2), line);

    // This call comes after the kex one because it alters the action: both elements move from the
    // line branch, index 1, to the point branch, index 0.
    pos->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    auto* start = dynamic_cast<D2con_point*>(action->select_obj_par(nodes.plc1[0]));
    auto* end = dynamic_cast<D2con_point*>(action->select_obj_par(nodes.plc2[0]));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    // The points come from an action, so they are evaluated before their coordinates are read. The
    // order counts too: the first element takes the line's start at 3, 4, the second its end at
    // 13, 4.
    ASSERT_TRUE(start->eval());
    ASSERT_TRUE(end->eval());
    EXPECT_NEAR(start->record()->get_point().x, 3, 1e-9);
    EXPECT_NEAR(start->record()->get_point().y, 4, 1e-9);
    EXPECT_NEAR(end->record()->get_point().x, 13, 1e-9);
    EXPECT_NEAR(end->record()->get_point().y, 4, 1e-9);
    EXPECT_EQ(start->get_is_created_by()->get_node(), &n_d2con_point_pointoneleme);
}

}  // namespace
