// The dialogs' wait for the next event on the test X server: own messages
// fill the pending slot through the frame's loop; active events run inside
// the wait, events outside the mask are dropped, a dialog event stays
// pending until it is accepted.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "dia_test_display.h"
#include "gui_harness.h"

#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dialog.h"

#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <vector>

namespace {

class Fetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string display = dia_test_use_display(24);
        if (display.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        geo_build_schema();
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        dia_clear_input_mask();
        geo_pings().clear();
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_input_mask();
        dia_set_log_event(false);
    }

    static Zor_event* ping(double value)
    {
        Zor_event* event = dbm_new_event(geo().e_ping);
        auto* v = new Geo_real;
        v->v = value;
        event->set_value(v);
        return event;
    }
};

TEST_F(Fetch, ActiveEventsRunInsideTheWaitAndEventsOutsideTheMaskAreDropped)
{
    dia_add_input_mask(geo().e_ping);
    dia_add_input_mask(geo().e_cancel);
    dia_set_log_event(true);
    Mes_print_capture log;

    eve_own_message(ping(2.5));
    eve_own_message(dbm_new_event(geo().e_text)); // not admitted
    eve_own_message(ping(4));
    eve_own_message(dbm_new_event(geo().e_cancel));
    Zor_event* got = dia_get_next_event();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_node(), geo().e_cancel);
    EXPECT_EQ(geo_pings(), (std::vector<double>{2.5, 4}));
    EXPECT_EQ(dia_wait_depth(), 0);

    // Not accepted: the next wait answers the same event at once.
    EXPECT_EQ(dia_get_next_event(), got);
    EXPECT_TRUE(dia_has_event());
    dia_accept_event();
    EXPECT_FALSE(dia_has_event());
    EXPECT_EQ(eve_pending_own_messages(), 0);
    EXPECT_EQ(log.text(), "ping ( 2.5 ) \n"
                          "text_event ( \"\" )   **** Rejected\n"
                          "ping ( 4.0 ) \n"
                          "cancel_event\n");
}

TEST_F(Fetch, PollingDispatchesWhatIsQueuedAndNeverWaits)
{
    dia_add_input_mask(geo().e_ping);
    dia_add_input_mask(geo().e_cancel);
    EXPECT_EQ(dia_poll_event(), nullptr);
    eve_own_message(ping(1));
    EXPECT_EQ(dia_poll_event(), nullptr); // the active event ran, nothing is left
    EXPECT_EQ(geo_pings(), (std::vector<double>{1}));
    eve_own_message(dbm_new_event(geo().e_cancel));
    Zor_event* got = dia_poll_event();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_node(), geo().e_cancel);
    EXPECT_EQ(dia_poll_event(), got);
}

// What the taker was offered, with which action; a taken text event may
// leave a cancel event for the dialogs.
struct Offers {
    std::vector<const zor_node_rec*> nodes;
    Zor_action* action = nullptr;
    bool follow = false;
};
Offers& offers()
{
    static Offers seen;
    return seen;
}
zor_boolean take_text(Zor_action* action, const Zor_event* event)
{
    offers().nodes.push_back(event->get_node());
    offers().action = action;
    if (event->get_node() != geo().e_text)
        return false;
    if (offers().follow) {
        EXPECT_TRUE(dia_set_pending_event(dbm_new_event(geo().e_cancel)));
    }
    return true;
}
struct Text_taker : Dia_event_taker_interface {
    zor_boolean take(Zor_action* action, const Zor_event* event) override { return take_text(action, event); }
};

TEST_F(Fetch, AnEventOutsideTheMaskGoesToTheTakerWithTheCurrentActionBeforeItIsDropped)
{
    dia_add_input_mask(geo().e_cancel);
    dia_set_log_event(true);
    Mes_print_capture log;
    Text_taker taker;
    Dia_event_taker_interface* before = dia_install_event_taker(&taker, "test");
    // Only its address is passed on.
    auto* current = reinterpret_cast<Zor_action*>(&offers());
    dia_state().zor_action = current;

    // Taken, and what the taker left in the slot is the dialog's event.
    offers().follow = true;
    eve_own_message(dbm_new_event(geo().e_text));
    Zor_event* got = dia_get_next_event();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_node(), geo().e_cancel);
    dia_accept_event();
    EXPECT_EQ(offers().action, current);

    // Refused by the taker: dropped as before, and never run.
    offers().follow = false;
    eve_own_message(ping(1));
    eve_own_message(dbm_new_event(geo().e_text));
    eve_own_message(dbm_new_event(geo().e_cancel));
    got = dia_get_next_event();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_node(), geo().e_cancel);
    dia_accept_event();
    EXPECT_TRUE(geo_pings().empty());
    EXPECT_EQ(offers().nodes, (std::vector<const zor_node_rec*>{geo().e_text, geo().e_ping, geo().e_text}));
    EXPECT_EQ(log.text(), "text_event ( \"\" ) \n"
                          "cancel_event\n"
                          "ping ( 1.0 )   **** Rejected\n"
                          "text_event ( \"\" ) \n"
                          "cancel_event\n");
    dia_state().zor_action = nullptr;
    EXPECT_EQ(dia_install_event_taker(before, "test"), &taker);
}

} // namespace

namespace {

TEST_F(Fetch, TheFramesPopupsReachTheCancelEventAndTheStopController)
{
    dia_install_interfaces();
    dia_add_input_mask(geo().e_cancel);
    mot_layer().cancel();
    Zor_event* got = dia_get_next_event();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->get_node(), geo().e_cancel);
    dia_accept_event();

    EXPECT_FALSE(for_dialog().interruptible_running());
    zor_node_rec reason;
    dia_stop_begin(dia_stop_control(), &reason);
    EXPECT_TRUE(for_dialog().interruptible_running());
    dia_stop_end(dia_stop_control(), &reason);
    EXPECT_FALSE(for_dialog().interruptible_running());
    dia_uninstall_interfaces();
}

} // namespace
