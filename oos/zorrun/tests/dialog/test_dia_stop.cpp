// Interruptible operations: nesting by reason, stop requests that run the
// reasons' EXECUTE, a click on the STOP button seen by the poll in the X
// queue on the test server, and an arrow key in a viewport stopping a
// redraw on the screen.

#include <gtest/gtest.h>

#include "dia_test_display.h"
#include "gui_harness.h"

#include "dia_test_actions.h"

#include "dialog/dia_events.h"
#include "dialog/dia_stop.h"

#include "dbm/dbm_hold.h"
#include "dbm/dbm_models.h"
#include "file_io/fil_save.h"
#include "runtime/mes.h"
#include "runtime/zor_stop.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_shell_window.h"
#include "frame_connect/frame_connect.h"
#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs_screen/grs_screen.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"

#include <Xm/PushB.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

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
    // Clicks the button as a user does, at (40 20) inside it.
    static bool click_button(Widget button, const std::string& display)
    {
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(glob_display, XtWindow(button), DefaultRootWindow(glob_display), 40, 20, &x, &y,
                              &child);
        const bool clicked =
            gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, display) == 0;
        XSync(glob_display, False);
        return clicked;
    }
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
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    // The stop window lies in the main window's work area, as the frame's does.
    Widget work = XtNameToWidget(glob_main_widget, "win_gw");
    ASSERT_NE(work, nullptr);
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, work, XmNx, 40, XmNy, 40, XmNwidth, 80,
                                     XmNheight, 40, nullptr);
    dia_set_stop_window(button);

    dia_stop_begin(control, a);
    ASSERT_TRUE(control.shown);
    // A click elsewhere first: it is dropped.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "5", "1000", "click", "1"}, display), 0);
    ASSERT_TRUE(click_button(button, display));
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

TEST_F(Stop, PollsAskTheServerNothingWhileTheShownButtonStaysManaged)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    Widget work = XtNameToWidget(glob_main_widget, "win_gw");
    ASSERT_NE(work, nullptr);
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, work, XmNx, 40, XmNy, 40, XmNwidth, 80,
                                     XmNheight, 40, nullptr);
    dia_set_stop_window(button);

    // A redraw polls once an object: a round trip every period would cost
    // more than the drawing of a large model.
    for (int round = 0; round < 2; ++round) {
        dia_stop_begin(control, a);
        ASSERT_TRUE(control.shown);
        XSync(glob_display, False);
        const unsigned long before = XNextRequest(glob_display);
        for (int i = 0; i < 20 * (control.poll_period + 1); ++i)
            ASSERT_FALSE(dia_stop_requested(control, a));
        EXPECT_EQ(XNextRequest(glob_display), before) << "round " << round;
        dia_stop_end(control, a);
        EXPECT_FALSE(XtIsManaged(button));
    }

    // Shown again after the hide, the button still takes the click.
    dia_stop_begin(control, a);
    ASSERT_TRUE(click_button(button, display));
    int polls = 0;
    while (!dia_stop_requested(control, nullptr) && polls < 2000)
        ++polls;
    EXPECT_TRUE(control.interrupted);
    dia_stop_end(control, a);
    dia_set_stop_window(nullptr);
    fut_batch = batch;
}

TEST_F(Stop, AReasonFoundByNameIsLookedUpOnlyByThePollsThatReadTheQueue)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, XtNameToWidget(glob_main_widget, "win_gw"), XmNx,
                                     40, XmNy, 40, XmNwidth, 80, XmNheight, 40, nullptr);
    dia_set_stop_window(button);

    int lookups = 0;
    const auto find_a = [&] {
        ++lookups;
        return a;
    };
    dia_stop_begin(control, a);
    ASSERT_TRUE(control.shown);
    const int periods = 20;
    for (int i = 0; i < periods * (control.poll_period + 1); ++i)
        ASSERT_FALSE(dia_stop_requested(control, find_a));
    EXPECT_GE(lookups, 1);
    EXPECT_LE(lookups, periods);

    // The click is taken for the reason the poll found.
    ASSERT_TRUE(click_button(button, display));
    int polls = 0;
    while (!dia_stop_requested(control, find_a) && polls < 2000)
        ++polls;
    EXPECT_TRUE(control.interrupted);
    EXPECT_EQ(executed[a], 1);
    dia_stop_end(control, a);
    dia_set_stop_window(nullptr);
    fut_batch = batch;
}

// Sends an arrow key press to the window, as the server delivers one.
void press_left_arrow(Window window)
{
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = glob_display;
    key.window = window;
    key.root = DefaultRootWindow(glob_display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(glob_display, XK_Left);
    XEvent event{};
    event.xkey = key;
    XSendEvent(glob_display, window, True, KeyPressMask, &event);
    XSync(glob_display, False);
}

TEST_F(Stop, AnArrowKeyInAViewportStopsARedrawOnTheScreenAndIsPutBackForTheEventLoop)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
    Widget button = XtVaCreateWidget("STOP", xmPushButtonWidgetClass, XtNameToWidget(glob_main_widget, "win_gw"), XmNx,
                                     40, XmNy, 40, XmNwidth, 80, XmNheight, 40, nullptr);
    dia_set_stop_window(button);
    Zor_viewport_window* vp = dia_test_open_viewport();
    ASSERT_NE(vp, nullptr);
    const Window drawing = XtWindow(vp->get_drawing_widget());
    // The dialog's start-up installs the output drivers' answer; the basic
    // module names its redraw reason.
    dia_install_interfaces();
    dia_set_draw_reason(a);
    grs_register_drivers();
    grs_screen_devices();
    grs_rec* previous = grs_set_device();

    ASSERT_NE(grs_set_device("screen_0"), nullptr);
    dia_stop_begin(control, a);
    EXPECT_TRUE(control.viewport_input_stops);
    press_left_arrow(drawing);
    int polls = 0;
    while (!dia_stop_requested(control, nullptr) && polls < 2000)
        ++polls;
    EXPECT_TRUE(control.interrupted);
    EXPECT_EQ(executed[a], 1);
    XEvent back;
    EXPECT_TRUE(XCheckTypedWindowEvent(glob_display, drawing, KeyPress, &back)) << "put back for the event loop";
    dia_stop_end(control, a);

    // Drawn into a plot file, the same key stops nothing.
    ASSERT_NE(grs_set_device("postscript"), nullptr);
    dia_stop_begin(control, a);
    EXPECT_FALSE(control.viewport_input_stops);
    press_left_arrow(drawing);
    for (int i = 0; i < 2 * control.poll_period; ++i)
        EXPECT_FALSE(dia_stop_requested(control, nullptr));
    EXPECT_EQ(executed[a], 1);
    dia_stop_end(control, a);

    if (previous != nullptr)
        grs_set_device(previous->get_name());
    dia_set_draw_reason(nullptr);
    dia_uninstall_interfaces();
    dia_set_stop_window(nullptr);
    delete vp;
    fut_batch = batch;
}

TEST_F(Stop, TheButtonIsShownAndHiddenOnlyWhereItIsAvailable)
{
    const std::string display = dia_test_use_display(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    const zor_boolean batch = fut_batch;
    fut_batch = false;
    frame_connect_model();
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
    ASSERT_TRUE(click_button(button, display));
    zor_boolean pressed = false;
    for (int i = 0; i < 200 && !pressed; ++i)
        pressed = dia_stop_button_pressed();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(XtIsManaged(button));

    dia_set_stop_window(nullptr);
    XtDestroyWidget(button);
    fut_batch = batch;
}

// The frame's stop window is an icon window: a click a poll takes shows it
// pressed, and it is released whichever way the button goes away.
class Stop_icon : public Stop, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Stop::SetUp();
        display_ = dia_test_use_display(GetParam());
        if (display_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        batch_ = fut_batch;
        fut_batch = false;
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        area_ = std::make_unique<Zor_shell_window>(glob_win_gw, "stop_area", false, 0, false, 0, false, 200, false,
                                                   100);
        icon_ = std::make_unique<Zor_icon_window>(area_.get(), "stop", false, 40, false, 30, 36, 36);
        area_->manage(true);
        icon_->set_contents(0, 0, "STOP", nullptr, nullptr, nullptr, nullptr, false);
        dia_set_stop_icon_window(icon_.get());
    }
    void TearDown() override
    {
        if (!display_.empty()) {
            dia_set_stop_window(nullptr);
            icon_.reset();
            area_.reset();
            fut_batch = batch_;
        }
        Stop::TearDown();
    }
    // A click on the shown icon, and polls until one takes it (a stop
    // request runs the EXECUTE of a reason).
    void click_and_poll(zor_node_rec* reason)
    {
        const int before = executed[a] + executed[b];
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(glob_display, XtWindow(icon_->get_widget()), DefaultRootWindow(glob_display), 18, 18, &x, &y,
                              &child);
        ASSERT_EQ(
            gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, display_), 0);
        XSync(glob_display, False);
        for (int polls = 0; polls < 2000 && executed[a] + executed[b] == before; ++polls)
            dia_stop_requested(control, reason);
        ASSERT_GT(executed[a] + executed[b], before) << "no poll took the click";
    }
    // The STOP button's centre on the screen (where the area shows it).
    void button_centre(int* x, int* y) const
    {
        Window child = 0;
        XTranslateCoordinates(glob_display, XtWindow(area_->get_widget()), DefaultRootWindow(glob_display), 40 + 18,
                              30 + 18, x, y, &child);
    }
    std::vector<unsigned long> icon_pixels() const
    {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(glob_display, XtWindow(icon_->get_widget()), 0, 0, 36, 36, AllPlanes, ZPixmap);
        if (image == nullptr)
            return out;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                out.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return out;
    }

    std::string display_;
    zor_boolean batch_ = false;
    std::unique_ptr<Zor_shell_window> area_;
    std::unique_ptr<Zor_icon_window> icon_;
};

TEST_P(Stop_icon, AClickTakenByThePollShowsTheButtonPressedUntilTheLastOperationEnds)
{
    dia_stop_begin(control, a);
    ASSERT_TRUE(control.shown);
    ASSERT_TRUE(XtIsManaged(icon_->get_widget()));
    EXPECT_FALSE(icon_->is_highlighted());
    const std::vector<unsigned long> unpressed = icon_pixels();
    ASSERT_FALSE(unpressed.empty());

    click_and_poll(nullptr);
    EXPECT_TRUE(control.interrupted);
    EXPECT_TRUE(icon_->is_highlighted());
    EXPECT_NE(icon_pixels(), unpressed) << "the pressed look is drawn";

    dia_stop_end(control, a);
    EXPECT_FALSE(control.shown);
    EXPECT_FALSE(XtIsManaged(icon_->get_widget()));
    EXPECT_FALSE(icon_->is_highlighted()) << "the next show starts unpressed";
}

TEST_P(Stop_icon, HidingTheButtonReleasesItsPressedLook)
{
    dia_stop_begin(control, a);
    dia_stop_begin(control, b);
    click_and_poll(a);
    EXPECT_TRUE(icon_->is_highlighted());
    EXPECT_EQ(executed[a], 1);
    EXPECT_EQ(executed[b], 0) << "a poll with a reason stops only that one";

    dia_hide_stop_button();
    EXPECT_FALSE(XtIsManaged(icon_->get_widget()));
    EXPECT_FALSE(icon_->is_highlighted());
    dia_stop_end(control, a);
    dia_stop_end(control, b);
    EXPECT_FALSE(icon_->is_highlighted());
}

// A script program that loops long enough becomes an interruptible
// operation: a click on the STOP button in the middle ends it early, as an
// error does, and the button goes away with it.
TEST_P(Stop_icon, AClickOnTheButtonInTheMiddleEndsALongScriptProgram)
{
    dia_install_stop(true);
    int x = 0, y = 0;
    button_centre(&x, &y);
    // The program clicks the button itself once the button shows.
    const std::string click = "DISPLAY=" + display_ + " xdotool mousemove " + std::to_string(x) + " " +
                              std::to_string(y) + " click 1";
    const std::string text = "i = 0\nwhile i < 20000000 do i = i + 1  if i = 5000 then system(\"" + click +
                             "\") end end\n";
    Kex_program_area program;
    ASSERT_EQ(program.load_text(text.c_str()), 0);
    EXPECT_NE(program.execute(), 0) << "stopped as an error";
    Kex_symbol_rec i;
    ASSERT_EQ(program.kex_evaluate_expression("i", &i), 0);
    EXPECT_GT(i.get_integer_value(), 5000);
    EXPECT_LT(i.get_integer_value(), 20000000) << "the loop was not stopped";
    EXPECT_EQ(dia_stop_control().depth, 0);
    EXPECT_FALSE(XtIsManaged(icon_->get_widget())) << "the button goes with the program";

    // The next long program runs to its end.
    Kex_program_area next;
    ASSERT_EQ(next.load_text("j = 0\nwhile j < 3000 do j = j + 1 end\n"), 0);
    EXPECT_EQ(next.execute(), 0);
    dia_install_stop(false);
}

// The dialog's STOP answer, with a click on the shown button once the
// operation of one reason has begun: the click is then in the X queue for
// the operation's polls, as a user's click in the middle would be.
class Clicking_stop final : public Zor_stop_interface {
public:
    Clicking_stop(Zor_stop_interface& dialog, std::string reason, std::function<void()> click)
        : dialog_(dialog), reason_(std::move(reason)), click_(std::move(click))
    {
    }
    void begin(const char* reason) override
    {
        dialog_.begin(reason);
        if (!clicked && reason != nullptr && reason_ == reason) {
            clicked = true;
            click_();
        }
    }
    void end(const char* reason) override { dialog_.end(reason); }
    zor_boolean requested(const char* reason) override { return dialog_.requested(reason); }
    bool clicked = false;

private:
    Zor_stop_interface& dialog_;
    std::string reason_;
    std::function<void()> click_;
};

std::vector<std::string>& stop_reports()
{
    static std::vector<std::string> reports;
    return reports;
}
void collect_report(Zor_application*, int, int, const char* text, const char*) { stop_reports().emplace_back(text); }

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A click on the STOP button while a model is saved or a long chain of
// points is evaluated again ends that operation: the file stays as it was,
// the points not reached stay unevaluated until needed, and the button goes.
TEST_P(Stop_icon, AClickOnTheButtonStopsASaveAndAnEvaluationOfManyObjects)
{
    dia_install_stop(true);
    int x = 0, y = 0;
    button_centre(&x, &y);
    auto click = [&] {
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"},
                                display_),
                  0);
        XSync(glob_display, False);
    };
    Zor_object* model = geo_new_model("stopped");
    Zor_object* first = dia_test_free_point(0, 0);
    std::vector<Zor_object*> chain{first};
    for (int i = 0; i < 1500; ++i)
        chain.push_back(dia_test_run(geo().a_point_offset, {dia_test_object(chain.back()), dia_test_real(1)}));
    ASSERT_NE(chain.back(), nullptr);
    const char* tmp = std::getenv("TMPDIR");
    const std::string file = std::string(tmp != nullptr ? tmp : "/tmp") + "/stopped.mod";
    // Saved as the module's save commands do: the layer keeps the file's
    // history, so that the next save of the file finds it its own. A file
    // an earlier run of the case left has a history of its own.
    std::remove(file.c_str());
    Fil_save_request saving;
    saving.kind = dbm_blob_kind("model");
    saving.comment = "session";
    saving.update_stored_history = true;
    ASSERT_EQ(fil_save_model(model, file.c_str(), saving), Fil_save_result::saved);
    const std::string saved = file_bytes(file);

    Zor_stop_interface& dialog = zor_stop();
    {
        Clicking_stop stop(dialog, "stop_save_event", click);
        zor_install_stop(&stop, "test");
        message_visualiser previous = mes_set_visualiser(collect_report);
        stop_reports().clear();
        Fil_save_request request;
        request.kind = dbm_blob_kind("model");
        request.comment = "stopped";
        const Fil_save_result result = fil_save_model(model, file.c_str(), request);
        mes_set_visualiser(previous);
        zor_install_stop(&dialog, "dialog");
        ASSERT_TRUE(stop.clicked);
        EXPECT_EQ(result, Fil_save_result::stopped);
        EXPECT_EQ(stop_reports(),
                  std::vector<std::string>{"The save was stopped - the file  " + file + "  is left as it was.\n"});
        EXPECT_TRUE(file_bytes(file) == saved) << "the file was changed";
        EXPECT_EQ(dia_stop_control().depth, 0);
        EXPECT_FALSE(XtIsManaged(icon_->get_widget())) << "the button goes with the save";
    }
    {
        Clicking_stop stop(dialog, "stop_eval_event", click);
        zor_install_stop(&stop, "test");
        dbm_hold_on();
        auto* held = static_cast<Geo_vec*>(dbm_hold_access_objval(first, geo().ov_pos));
        ASSERT_NE(held, nullptr);
        held->x = 10;
        dbm_hold_release();
        zor_install_stop(&dialog, "dialog");
        ASSERT_TRUE(stop.clicked);
        EXPECT_FALSE(chain.back()->evaluated_on()) << "the evaluation was not stopped";
        EXPECT_EQ(dia_stop_control().depth, 0);
        EXPECT_FALSE(XtIsManaged(icon_->get_widget()));
    }
    // What the stop left out is evaluated where it is needed.
    EXPECT_TRUE(chain.back()->eval());
    EXPECT_EQ(geo_point(chain.back())->pos.x, 1510);
    dia_install_stop(false);
}

INSTANTIATE_TEST_SUITE_P(Depths, Stop_icon, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
