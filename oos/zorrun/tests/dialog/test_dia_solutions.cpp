// The selector of parameter solutions and the live editing of a value, on
// the test X server: the events come through the frame's loop as the user's
// would. The stand-in "point_root" offers the roots of root * root = a,
// with a failing candidate between them; what the selector shows is
// recorded where the strategy highlights.

#include <gtest/gtest.h>

#include "dia_test_picks.h"
#include "geo_schema.h"
#include "dia_test_display.h"
#include "gui_harness.h"
#include "dia_test_actions.h"
#include "dia_test_journal.h"
#include "dia_test_highlights.h"
#include "dia_test_events.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "frame/eve_messages.h"
#include "frame/g_strategy.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<double> shown; // the x of every point highlighted

class Showing_strategy : public Highlighting_strategy {
protected:
    void highlighted(const Geo_point& point) override { shown.push_back(point.pos.x); }
};

class Solutions : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string display = dia_test_use_display(24);
        if (display.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        dbm_reset_global_basket();
        fut_batch = false;
        geo_new_model();
        dia_install_interfaces();
        gra_set_strategy(new Showing_strategy);
        dbm_node_set_attribute(geo().o_point, att_object_drawable, true);
        dia_clear_input_mask();
        shown.clear();
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_input_mask();
        dbm_node_set_attribute(geo().o_point, att_object_drawable, false);
        gra_set_strategy(nullptr);
        dia_uninstall_interfaces();
        fut_batch = true;
    }

    static void post(zor_node_rec* node, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            eve_own_message(dbm_new_event(node));
    }
    static zor_node_rec* root_node() { return geo().par(geo().a_point_root, "root"); }
    static double root_of(Zor_action* action)
    {
        zor_boolean found = false;
        Zor_value* v = action->select_value_par(root_node(), found);
        return found && v != nullptr ? static_cast<Geo_real*>(v)->v : -99;
    }
    // An action being created: a set, root not asked yet.
    static Zor_action* creating(double a)
    {
        Zor_action* action = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_root, 0, true, nullptr, false);
        Geo_real value;
        value.v = a;
        action->store_value_par(&value, geo().par(geo().a_point_root, "a"));
        return action;
    }
    // An action of the model, made by a script.
    static Zor_action* made(double a, double root)
    {
        return dia_test_run_action(geo().a_point_root, {dia_test_real(a), dia_test_real(root)});
    }
    static int actions_in_model()
    {
        int n = 0;
        for (Zor_action* a = dbm_get_active_basket()->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            ++n;
        return n;
    }
};

TEST_F(Solutions, CreatingTogglesThroughTheValidSolutionsAndTakesTheOneShown)
{
    struct Case {
        int toggles;
        double taken;
        std::vector<double> shown;
    };
    const Case cases[] = {
        {0, 2, {2}},
        {1, -2, {2, -2}},
        {2, 2, {2, -2, 2}}, // past the last valid one the first again; 0 is never shown
        {3, -2, {2, -2, 2, -2}},
    };
    for (const Case& c : cases) {
        shown.clear();
        Zor_action* action = creating(4);
        const int before = actions_in_model();
        post(geo().e_toggle, c.toggles);
        post(geo().e_select);
        zor_boolean act_ok = true;
        EXPECT_TRUE(dia_sor_edit_selector(action, action->find_par(root_node()), true, &act_ok)) << c.toggles;
        EXPECT_TRUE(act_ok);
        EXPECT_EQ(root_of(action), c.taken) << c.toggles;
        EXPECT_EQ(shown, c.shown) << c.toggles;
        EXPECT_FALSE(dia_has_event());
        // The trials ran on a copy that is gone; the action itself is still open.
        EXPECT_EQ(actions_in_model(), before);
        EXPECT_TRUE(action->first_exec_on());
        EXPECT_EQ(dia_sor_get_execcursor_action(), nullptr);
        dbm_free_action(action, true, true);
    }
}

TEST_F(Solutions, CreatingWithOneValidSolutionTakesItWithoutWaiting)
{
    Zor_action* action = creating(0);
    zor_boolean act_ok = true;
    EXPECT_TRUE(dia_sor_edit_selector(action, action->find_par(root_node()), true, &act_ok));
    EXPECT_EQ(root_of(action), 0);
    EXPECT_FALSE(dia_has_event());
    dbm_free_action(action, true, true);
}

TEST_F(Solutions, WithoutAValidSolutionCreatingGoesOnAndEditingFails)
{
    Zor_action* open = creating(-1);
    zor_boolean act_ok = true;
    EXPECT_TRUE(dia_sor_edit_selector(open, open->find_par(root_node()), true, &act_ok));
    EXPECT_TRUE(act_ok);
    EXPECT_TRUE(shown.empty());
    dbm_free_action(open, true, true);

    Zor_action* action = made(4, 2);
    ASSERT_NE(action, nullptr);
    Geo_real minus;
    minus.v = -1;
    action->store_value_par(&minus, geo().par(geo().a_point_root, "a"));
    EXPECT_FALSE(dia_sor_edit_selector(action, action->find_par(root_node()), false, &act_ok));
    EXPECT_FALSE(act_ok);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Solutions, TheTrialsOfAnActionNotMadeYetRaiseNoSevereError)
{
    // The first trial runs on a copy that is not closed yet: walking its
    // family would be refused with a severe error, a message box in the
    // interactive program, at every choice.
    for (double a : {4.0, -1.0}) {
        Mes_print_capture printed;
        Zor_action* action = creating(a);
        post(geo().e_select);
        zor_boolean act_ok = true;
        EXPECT_TRUE(dia_sor_edit_selector(action, action->find_par(root_node()), true, &act_ok)) << a;
        EXPECT_EQ(printed.text(), "") << a;
        dia_accept_event();
        dbm_free_action(action, true, true);
    }
}

TEST_F(Solutions, EditingKeepsTheOldStateShownAndGivesTheChoiceToTheParameter)
{
    Zor_action* action = made(9, 3);
    ASSERT_NE(action, nullptr);
    post(geo().e_toggle);
    post(geo().e_select);
    zor_boolean act_ok = true;
    EXPECT_TRUE(dia_sor_edit_selector(action, action->find_par(root_node()), false, &act_ok));
    EXPECT_EQ(shown, (std::vector<double>{3, -3}));
    EXPECT_EQ(root_of(action), -3);
    // Applying it is the editor's part: the model still shows the old root.
    EXPECT_EQ(geo_point(action->select_result())->pos.x, 3);
}

TEST_F(Solutions, AnotherEventCancelsTheChoiceAndStaysPending)
{
    Zor_action* action = made(9, -3);
    ASSERT_NE(action, nullptr);
    dia_add_input_mask(geo().e_cancel); // the enclosing dialog's
    post(geo().e_toggle);
    post(geo().e_cancel);
    zor_boolean act_ok = true;
    EXPECT_FALSE(dia_sor_edit_selector(action, action->find_par(root_node()), false, &act_ok));
    EXPECT_TRUE(act_ok);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), geo().e_cancel);
    EXPECT_EQ(root_of(action), -3);
    EXPECT_EQ(geo_point(action->select_result())->pos.x, -3);
    // The selector's events are out of the mask again.
    EXPECT_FALSE(dia_node_in_input_mask(geo().e_toggle));
    EXPECT_TRUE(dia_node_in_input_mask(geo().e_cancel));
}

TEST_F(Solutions, AnExplicitSelectorStoresTheReleasePositionForItsSelect)
{
    Zor_action* action = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_at_pick, 0, true, nullptr, false);
    Zor_par* at = action->find_par(geo().par(geo().a_point_at_pick, "at"));
    eve_own_message(dia_test_pick_event(geo().e_select, {1, 2, nullptr}, {5, 6, nullptr}));
    zor_boolean act_ok = true;
    EXPECT_TRUE(dia_sor_edit_selector(action, at, true, &act_ok));
    zor_pick_coord coord;
    ASSERT_TRUE(dia_search_par_pick_pos(at, &coord));
    EXPECT_EQ(coord.pick_vpc.x, 5);
    EXPECT_EQ(coord.pick_vpc.y, 6);
    EXPECT_EQ(static_cast<Geo_real*>(at->get_value())->v, 1); // its SELECT ran
    dia_pop_par_pick_positions();
    dbm_free_action(action, true, true);
}

TEST_F(Solutions, TheChoosingLoopHandsTheChoiceBackAndShowsTheStateFromBefore)
{
    // On an action of the model: what the user ends with, the answer, the
    // value handed back (3 is the value from before).
    struct Case {
        std::vector<zor_node_rec*> events;
        zor_boolean answer;
        double saved;
    };
    dia_add_input_mask(geo().e_cancel); // the enclosing dialog's
    const Case cases[] = {
        {{geo().e_select}, true, 3},
        {{geo().e_toggle, geo().e_select}, true, -3},
        {{geo().e_toggle, geo().e_toggle, geo().e_select}, true, 3},
        {{geo().e_toggle, geo().e_cancel}, false, 3},
    };
    for (const Case& c : cases) {
        shown.clear();
        Zor_action* action = made(9, 3);
        ASSERT_NE(action, nullptr);
        Zor_par* root = action->find_par(root_node());
        for (zor_node_rec* e : c.events)
            post(e);
        Geo_real saved;
        saved.v = 3;
        zor_boolean act_ok = true;
        EXPECT_EQ(dia_sor_edit_selector_dialog(action, root, root->get_value(), &saved, false, &act_ok), c.answer)
            << c.events.size();
        EXPECT_TRUE(act_ok);
        EXPECT_EQ(saved.v, c.saved) << c.events.size();
        // The model shows the state from before; applying is the caller's part.
        EXPECT_EQ(root_of(action), 3);
        EXPECT_EQ(geo_point(action->select_result())->pos.x, 3);
        EXPECT_FALSE(dia_node_in_input_mask(geo().e_toggle));
        if (c.answer) {
            EXPECT_FALSE(dia_has_event());
        } else {
            ASSERT_TRUE(dia_has_event());
            EXPECT_EQ(dia_poll_event()->get_node(), geo().e_cancel);
            dia_accept_event();
        }
    }
    // No valid solution while editing: the caller's action is not ok.
    Zor_action* action = made(4, 2);
    ASSERT_NE(action, nullptr);
    Geo_real minus;
    minus.v = -1;
    action->store_value_par(&minus, geo().par(geo().a_point_root, "a"));
    Zor_par* root = action->find_par(root_node());
    Geo_real saved;
    saved.v = 2;
    zor_boolean act_ok = true;
    shown.clear();
    EXPECT_FALSE(dia_sor_edit_selector_dialog(action, root, root->get_value(), &saved, false, &act_ok));
    EXPECT_FALSE(act_ok);
    EXPECT_EQ(saved.v, 2);
    EXPECT_TRUE(shown.empty());
}

// ---- live editing of a value ------------------------------------------------------

class LiveEdit : public Solutions {
protected:
    static void post_value(double v)
    {
        Zor_event* event = dbm_new_event(geo().e_value);
        auto* value = new Geo_real;
        value->v = v;
        event->set_value(value);
        eve_own_message(event);
    }
    static int edits_journalled(const char* path)
    {
        dbm_close_protocol();
        return dia_test_edits_in(path);
    }
    static Zor_action* point_xy(double x, double y)
    {
        return dia_test_run_action(geo().a_point_xy, {dia_test_real(x), dia_test_real(y)});
    }
};

TEST_F(LiveEdit, EveryAnswerIsAppliedAtOnceAndTwoUndosTakeBackOnlyTheLast)
{
    Zor_action* action = point_xy(1, 2);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(dbm_open_protocol("live.journal"));
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    post_value(5);
    post_value(7);
    post(geo().e_undo, 2);
    dia_edit_value_par(true, action->select_result(), action, nullptr, action->find_par(x), x);
    EXPECT_EQ(static_cast<Geo_real*>(action->find_par(x)->get_value())->v, 5);
    EXPECT_EQ(geo_point(action->select_result())->pos.x, 5);
    // The second undo was not taken: it ends the loop and is the caller's.
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), geo().e_undo);
    EXPECT_FALSE(dia_node_in_input_mask(geo().e_undo));
    EXPECT_EQ(edits_journalled("live.journal"), 3); // 5, 7, and back to 5
}

TEST_F(LiveEdit, AnEventTheDialogDoesNotTakeEndsTheLoopWithNothingChanged)
{
    Zor_action* action = point_xy(1, 2);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(dbm_open_protocol("cancel.journal"));
    dia_add_input_mask(geo().e_cancel);
    post(geo().e_cancel);
    zor_node_rec* x = geo().par(geo().a_point_xy, "x");
    dia_edit_value_par(true, action->select_result(), action, nullptr, action->find_par(x), x);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), geo().e_cancel);
    EXPECT_EQ(static_cast<Geo_real*>(action->find_par(x)->get_value())->v, 1);
    EXPECT_EQ(edits_journalled("cancel.journal"), 0);
    // An undo before any change is not taken either.
    dia_accept_event();
    post(geo().e_undo);
    dia_edit_value_par(true, action->select_result(), action, nullptr, action->find_par(x), x);
    ASSERT_TRUE(dia_has_event());
    EXPECT_EQ(dia_poll_event()->get_node(), geo().e_undo);
}

} // namespace
