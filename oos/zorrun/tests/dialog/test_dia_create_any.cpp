// The create road's any-object parameter: an object of any type picked in a
// viewport or a number object sent as a group answers it; a cancel leaves
// nothing behind.

#include "dia_select_fixture.h"

#include "dialog/dia_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

using Create_any = Sel_fixture;

// The pick lands on the coordinates the point was made at, so that point becomes the parameter's
// object. The result takes its x from whatever answered: 50 here, from the picked point.
TEST_P(Create_any, APickedObjectOfAnyTypeAnswersTheParameter)
{
    Zor_object* base = point(50, 50);
    post_pick(50, 50, 50, 50);
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_any, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(action->get_pars()->get_object(), base);
    EXPECT_EQ(geo_point(result)->pos.x, 50);
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
}

TEST_P(Create_any, AnObjectOfAnotherTypeSelectedAsAGroupAnswersItToo)
{
    Zor_object* number = object_of(geo().o_number);
    // The value is set before the action runs because the result's x is read from it: 7 in, x = 7
    // out.
    static_cast<Geo_number*>(number)->val.v = 7;
    post_group({number});
    zor_boolean ok = false, abort = false;
    Zor_action* action = nullptr;
    Zor_object* result = dia_create_action(geo().a_point_any, &ok, &abort, &action);
    ASSERT_TRUE(ok);
    EXPECT_EQ(action->get_pars()->get_object(), number);
    EXPECT_EQ(geo_point(result)->pos.x, 7);
    EXPECT_TRUE(mask_is_clear());
}

TEST_P(Create_any, ACancelWhileTheParameterIsAskedLeavesNothing)
{
    point(50, 50);
    // Counted after the point is made, so the later comparison holds whether or not making it
    // added an action.
    const uint32_t actions = dbm_get_active_basket()->action_count();
    post("cancel_event");
    // Both flags start as the opposite of what is expected, so the checks pass only if the call
    // writes them.
    zor_boolean ok = true, abort = false;
    EXPECT_EQ(dia_create_action(geo().a_point_any, &ok, &abort), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(abort);
    EXPECT_EQ(dbm_get_active_basket()->action_count(), actions);
    EXPECT_FALSE(dia_has_event());
    EXPECT_TRUE(mask_is_clear());
}

INSTANTIATE_TEST_SUITE_P(Depth24, Create_any, ::testing::Values(24));

} // namespace
