// Interruptible operations: nesting by reason, stop requests that run the
// reasons' EXECUTE, and a click on the STOP button seen by the poll in the
// X queue on the test server.

#include <gtest/gtest.h>

#include "dia_test_display.h"
#include "gui_harness.h"

#include "dialog/dia_stop.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "runtime/fut.h"

#include <Xm/PushB.h>

#include <cstdlib>
#include <map>

namespace {

std::map<const zor_node_rec*, int> executed;

// Reason nodes of a test: each of their events counts its EXECUTE.
struct Reason {
    zor_node_rec node;
    Zor_event_node_spec spec{nullptr};
    explicit Reason(const char* name)
    {
        node.name = name;
        node.typ = appl_events_of_application;
        node.special = &spec;
    }
};
Reason reason_a("stop_a"), reason_b("stop_b");

class Counting_event : public Zor_event {
public:
    using Zor_event::Zor_event;
    void EXECUTE() override { ++executed[get_node()]; }
};
Zor_event* make_a() { return new Counting_event(&reason_a.node); }
Zor_event* make_b() { return new Counting_event(&reason_b.node); }

class Stop : public ::testing::Test {
protected:
    void SetUp() override
    {
        reason_a.spec.make_inst = &make_a;
        reason_b.spec.make_inst = &make_b;
        executed.clear();
        control = Dia_stop_control{};
    }
    void TearDown() override { dia_stop_reset(control); }
    zor_node_rec* a = &reason_a.node;
    zor_node_rec* b = &reason_b.node;
    Dia_stop_control control;
};

TEST_F(Stop, AKindOfOperationDoesNotNestAndTheLastEndClearsTheRequest)
{
    dia_stop_begin(control, a);
    dia_stop_begin(control, a);
    EXPECT_EQ(control.depth, 1);
    EXPECT_FALSE(control.shown); // no stop window: never shown
    EXPECT_FALSE(dia_stop_requested(control, a));
    dia_stop_request(control, nullptr);
    EXPECT_EQ(executed[a], 1);
    EXPECT_TRUE(dia_stop_requested(control, a));
    dia_stop_end(control, a);
    EXPECT_EQ(control.depth, 0);
    EXPECT_FALSE(control.interrupted);
    dia_stop_end(control, a); // nothing runs
    EXPECT_EQ(control.depth, 0);
    dia_stop_begin(control, a);
    EXPECT_FALSE(dia_stop_requested(control, a)); // a fresh operation
}

TEST_F(Stop, AReasonStopsOnlyItsOperationAndInterruptsOnlyWhenItRunsAlone)
{
    dia_stop_begin(control, a);
    dia_stop_begin(control, b);
    dia_stop_request(control, a);
    EXPECT_EQ(executed[a], 1);
    EXPECT_EQ(executed[b], 0);
    EXPECT_FALSE(control.interrupted);
    zor_node_rec other;
    dia_stop_request(control, &other); // not running: nothing
    EXPECT_EQ(executed[a] + executed[b], 1);
    dia_stop_end(control, b);
    dia_stop_request(control, a);
    EXPECT_EQ(executed[a], 2);
    EXPECT_TRUE(control.interrupted);
    // All of them at once: the STOP button's request.
    dia_stop_begin(control, b);
    dia_stop_request(control, nullptr);
    EXPECT_EQ(executed[a], 3);
    EXPECT_EQ(executed[b], 1);

    dia_stop_reset(control);
    EXPECT_EQ(control.depth, 2);
    EXPECT_EQ(control.reasons, nullptr);
    EXPECT_FALSE(control.interrupted);
    control.depth = 0;
}

TEST_F(Stop, AClickOnTheStopButtonInterruptsAfterThePollPeriod)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    // The stop window lies in the main window's work area, as the frame's does.
    Widget work = XtNameToWidget(glob_main_widget, "win_gw");
    ASSERT_NE(work, nullptr);
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, work, XmNx, 40, XmNy, 40, XmNwidth, 80,
                                     XmNheight, 40, nullptr);
    dia_set_stop_window(button);

    dia_stop_begin(control, a);
    ASSERT_TRUE(control.shown);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(glob_display, XtWindow(button), DefaultRootWindow(glob_display), 40, 20, &x, &y, &child);
    // A click elsewhere first: it is dropped.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "5", "1000", "click", "1"}, display), 0);
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, display),
              0);
    XSync(glob_display, False);
    int polls = 0;
    while (!dia_stop_requested(control, nullptr) && polls < 2000)
        ++polls;
    EXPECT_TRUE(control.interrupted);
    EXPECT_GE(polls, control.poll_period);
    EXPECT_EQ(executed[a], 1);

    dia_stop_end(control, a);
    EXPECT_FALSE(control.shown);
    EXPECT_FALSE(XtIsManaged(button));
    dia_set_stop_window(nullptr);
    fut_batch = batch;
}

TEST_F(Stop, TheButtonIsShownAndHiddenOnlyWhereItIsAvailable)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    Widget work = XtNameToWidget(glob_main_widget, "win_gw");
    ASSERT_NE(work, nullptr);
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, work, XmNx, 40, XmNy, 40, XmNwidth, 80,
                                     XmNheight, 40, nullptr);
    dia_show_stop_button(); // no stop window yet: nothing
    EXPECT_FALSE(XtIsManaged(button));
    dia_set_stop_window(button);
    // In batch mode the button never shows.
    fut_batch = true;
    dia_show_stop_button();
    EXPECT_FALSE(XtIsManaged(button));
    fut_batch = false;

    dia_show_stop_button();
    ASSERT_TRUE(XtIsManaged(button));
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(glob_display, XtWindow(button), &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsViewable) << "shown before the operation goes on";
    dia_show_stop_button(); // already shown
    EXPECT_TRUE(XtIsManaged(button));
    dia_hide_stop_button();
    EXPECT_FALSE(XtIsManaged(button));
    dia_hide_stop_button(); // already hidden
    EXPECT_FALSE(XtIsManaged(button));

    // The stand-alone check shows the button and a click on it hides it again.
    EXPECT_FALSE(dia_stop_button_pressed());
    ASSERT_TRUE(XtIsManaged(button));
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(glob_display, XtWindow(button), DefaultRootWindow(glob_display), 40, 20, &x, &y, &child);
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, display),
              0);
    XSync(glob_display, False);
    zor_boolean pressed = false;
    for (int i = 0; i < 200 && !pressed; ++i)
        pressed = dia_stop_button_pressed();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(XtIsManaged(button));

    dia_set_stop_window(nullptr);
    XtDestroyWidget(button);
    fut_batch = batch;
}

} // namespace
