// The search for the free numeric objects that move a value, and the
// iteration on objects made in this process.

#include "act_fixture.h"

#include "d23bs_core/s_iterate.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"

#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_events.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// These tests build small constructions of lengths and angles from actions and ask which free
// numeric objects change a result when they are varied. The search is called directly, where it
// returns the objects and can take a cancel callback, and through the selection, which posts its
// result as events. Each test calls act_register before it makes an object. The helper below tests
// membership by pointer identity, so two objects with equal values stay distinct.
bool holds(const std::vector<Zor_object*>& objects, Zor_object* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace

TEST(InfluenceSearch, FreeNumbersThatMoveTheValueAreFoundAndConstructionsAreNot)
{
    act_register();
    Zor_object* a = act_length(10);
    Zor_object* c = act_length(4);
    Zor_object* unrelated = act_length(7);
    Zor_action* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, a}, {&n_d23bs_length_sum_l2, c}});
    // Chains a second sum onto the first, so the target is (10 + 4) + 10 = 24 and a reaches it by
    // two paths.
    Zor_action* again = act_make(&n_d23bs_length_sum,
                                 {{&n_d23bs_length_sum_l1, sum->select_result()}, {&n_d23bs_length_sum_l2, a}});
    Zor_object* target = again->select_result();
    const std::vector<Zor_object*> found = d23bs_influencing_objects(target);
    // Although a enters twice it is listed once, so a and c make two.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(holds(found, a));
    EXPECT_TRUE(holds(found, c));
    EXPECT_FALSE(holds(found, unrelated));
    EXPECT_FALSE(holds(found, sum->select_result()));
    // The trials leave every value as it was.
    EXPECT_DOUBLE_EQ(act_length_of(a), 10.0);
    EXPECT_DOUBLE_EQ(act_length_of(c), 4.0);
    // Evaluates again before reading, so that 24 is computed from the values a and c hold after
    // the search.
    target->eval();
    EXPECT_DOUBLE_EQ(act_length_of(target), 24.0);
}

TEST(InfluenceSearch, ACandidateThatDoesNotMoveTheValueIsDroppedUnlessTheSearchIsCancelled)
{
    act_register();
    // With the factor at 0 the product stays 0 whatever the angle is, while a changed factor moves
    // it by 0.5 per unit.
    Zor_object* factor = act_number(0);
    Zor_object* angle = act_angle(0.5);
    Zor_action* product =
        act_make(&n_d23bs_angle_scalprod, {{&n_d23bs_angle_scalprod_r, factor}, {&n_d23bs_angle_scalprod_a1, angle}});
    Zor_object* target = product->select_result();
    // 0 times the angle: only the factor moves it.
    const std::vector<Zor_object*> found = d23bs_influencing_objects(target);
    EXPECT_EQ(found, std::vector<Zor_object*>{factor});
    // Cancelled before the first test: every candidate stays, untested.
    const std::vector<Zor_object*> untested = d23bs_influencing_objects(target, [] { return true; });
    EXPECT_EQ(untested.size(), 2u);
    EXPECT_TRUE(holds(untested, angle));
    EXPECT_TRUE(holds(untested, factor));
}

TEST(InfluenceSearch, AnObjectWithoutFreeInputsIsIndependent)
{
    act_register();
    Zor_object* free = act_length(3);
    Mes_print_capture captured;
    // A bare length has no inputs to vary, so the selection returns false and the reason appears
    // only in the captured print.
    EXPECT_FALSE(d23bs_select_influencing_objects(free));
    EXPECT_NE(captured.take().find("The object is independent"), std::string::npos);

    Zor_object* a = act_length(2);
    // The same length serves as both summands, which lets the group count below show that a
    // duplicate is entered once.
    Zor_action* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, a}, {&n_d23bs_length_sum_l2, a}});
    Posted_events dialog;
    std::vector<std::unique_ptr<Zor_event>>& posted = dialog.events;
    EXPECT_TRUE(d23bs_select_influencing_objects(sum->select_result()));
    // The group of the influencing objects, then the selection.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->get_node(), &n_basic_zor_group_rec_even);
    // The pointer refers into the event owned by posted[0], so it must not be used after the list
    // is cleared.
    const auto* reference = dynamic_cast<const Basic_zor_group_rec_ref*>(posted[0]->get_value());
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(reference->group, nullptr);
    EXPECT_EQ(reference->group->count(), 1);
    EXPECT_TRUE(reference->group->is_object_present(a));
    EXPECT_EQ(posted[1]->get_node(), &n_basic_sel_sin_mod_event);
    posted.clear();
}

TEST(InfluenceSearch, TheSelectionSearchesWithTheInstalledWaitAndACancelKeepsTheUntestedCandidates)
{
    act_register();
    // Asked once and cancelling at once.
    struct Cancelling : D23bs_influence_wait {
        int begun = 0, asked = 0, ended = 0;
        void begin() override { ++begun; }
        // Counts the question and answers it in one expression: the incremented count is at least
        // 1, so the first answer is already true.
        bool cancelled() override { return ++asked > 0; }
        void end() override { ++ended; }
    } wait;
    Zor_object* factor = act_number(0);
    Zor_object* angle = act_angle(0.5);
    Zor_action* product =
        act_make(&n_d23bs_angle_scalprod, {{&n_d23bs_angle_scalprod_r, factor}, {&n_d23bs_angle_scalprod_a1, angle}});
    Posted_events dialog;
    std::vector<std::unique_ptr<Zor_event>>& posted = dialog.events;
    d23bs_install_influence_wait(&wait, "test");
    EXPECT_TRUE(d23bs_select_influencing_objects(product->select_result()));
    // The installed pointer refers to a local object, so it is taken out before the test can
    // leave. Only a non-fatal EXPECT stands between the two calls, because a failing ASSERT would
    // return with the pointer still installed.
    d23bs_install_influence_wait(nullptr, nullptr);
    EXPECT_EQ(wait.begun, 1);
    // One question is enough: after a true answer the search does not ask again, yet begin and end
    // still pair up.
    EXPECT_EQ(wait.asked, 1);
    EXPECT_EQ(wait.ended, 1);
    // The angle, which does not move a product with 0, is offered untested.
    ASSERT_EQ(posted.size(), 2u);
    const auto* reference = dynamic_cast<const Basic_zor_group_rec_ref*>(posted[0]->get_value());
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(reference->group, nullptr);
    // Both factor and angle are in the group; a search that ran to its end would keep the factor
    // alone.
    EXPECT_EQ(reference->group->count(), 2);
    EXPECT_TRUE(reference->group->is_object_present(angle));
    posted.clear();
}
