// The main loop on the test X server: the mode events it fetches set the
// mode, every other admitted event is taken and dropped, and it ends on the
// stop_event it fetches itself.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_create_fixture.h"
#include "dia_run_support.h"
#include "gui_harness.h"

#include "dialog/dia_events.h"
#include "dialog_run/dia_run.h"
#include "dialog/dia_state.h"

#include "dbm/dbm_hold.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <vector>

namespace {

class Main_loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why_not;
        if (!dia_open_test_screen(&why_not))
            GTEST_SKIP() << why_not;
        geo_build_schema();
        dia_clear_input_mask();
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_input_mask();
        dia_set_log_event(false);
    }

    // Posts the events in order, then the stop_event, and runs the loop.
    static void run(const std::vector<zor_node_rec*>& events)
    {
        for (zor_node_rec* node : events)
            eve_own_message(dbm_new_event(node));
        eve_own_message(dbm_new_event(geo().e_stop));
        dia_main_loop();
    }
};

TEST_F(Main_loop, ModeEventsSetTheModeAndTheStopEventEndsTheLoop)
{
    struct Case {
        std::vector<zor_node_rec*> events;
        int32_t mode;
    };
    const std::vector<Case> cases = {
        {{}, dia_create_mode},
        {{geo().e_edit}, dia_edit_mode},
        {{geo().e_delete}, dia_delete_mode},
        {{geo().e_edit, geo().e_delete, geo().e_create}, dia_create_mode},
        {{geo().e_delete, geo().e_edit}, dia_edit_mode},
    };
    for (const Case& c : cases) {
        run(c.events);
        EXPECT_EQ(dia_get_mode(), c.mode) << c.events.size();
        EXPECT_FALSE(dia_has_event());
        EXPECT_EQ(eve_pending_own_messages(), 0);
    }
    EXPECT_TRUE(dia_main_loop_started());
}

TEST_F(Main_loop, TheLoopAdmitsTheModeEventsAndDropsWhatWasPendingBefore)
{
    // Pending before the loop starts: dropped, so the mode stays 0.
    ASSERT_TRUE(dia_set_pending_event(dbm_new_event(geo().e_edit)));
    run({});
    EXPECT_EQ(dia_get_mode(), dia_create_mode);
    for (zor_node_rec* node : {geo().e_create, geo().e_edit, geo().e_delete, geo().e_stop, geo().e_pseudo_temp_act})
        EXPECT_TRUE(dia_node_in_input_mask(node)) << node->name;
    EXPECT_FALSE(dia_node_in_input_mask(geo().e_cancel));
}

TEST_F(Main_loop, OtherEventsAreTakenAndDroppedAndEventsOutsideTheMaskNeverArrive)
{
    dia_set_log_event(true);
    Mes_print_capture log;
    // A temporary action's event that names no action changes nothing.
    run({geo().e_pseudo_temp_act, geo().e_cancel, geo().e_edit});
    EXPECT_EQ(dia_get_mode(), dia_edit_mode);
    // The module's event carries its node reference, empty here.
    EXPECT_EQ(log.text(), "pseudo_temp_act_event ( \"NULL\" ) \n"
                          "cancel_event  **** Rejected\n"
                          "edit_event\n"
                          "stop_event\n");
}

TEST_F(Main_loop, ACreateEventAndAPassOfTheEditDialogReleaseTheHold)
{
    struct Case {
        std::vector<zor_node_rec*> events;
        bool hold_after;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{geo().e_create}, false},
        {{geo().e_edit}, false},
    };
    for (const Case& c : cases) {
        dbm_hold_on();
        run(c.events);
        EXPECT_EQ(dbm_hold_is_on(), c.hold_after) << c.events.size();
        if (dbm_hold_is_on())
            dbm_hold_release();
    }
}

TEST_F(Main_loop, ATemporaryActionEventCreatesTheActionItNamesInANestedDialog)
{
    Zor_object* model = geo_new_model("m");
    ASSERT_NE(model, nullptr);
    const uint32_t before = model->get_user_rec()->object_count();
    eve_own_message(dia_test_item_event(geo().e_pseudo_temp_act, geo().a_origin));
    eve_own_message(dia_test_item_event(geo().e_pseudo_temp_act, nullptr));
    run({});
    EXPECT_EQ(model->get_user_rec()->object_count(), before + 1);
    EXPECT_EQ(dia_get_mode(), dia_create_mode);
    EXPECT_FALSE(dia_has_event());
}

} // namespace
