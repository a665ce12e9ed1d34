// The main window's menu bar on the test X servers at depth 8 and 24: the
// test installation's menu programs build it, an entry chosen with the
// pointer runs its KEX procedure, the program's own code switches an entry
// off and on, and a form shown modally ends by its own button, by the window
// manager's close, by one of the program's own messages and by a text of
// another client, which the main loop then gets whole.

#include <gtest/gtest.h>

#include "../module_beside.h"
#include "gui_harness.h"
#include "menu_test_functions.h"

#include "frame_main/dui_function_keys.h"
#include "frame_menu/dui_kex_form.h"
#include "frame_menu/dui_menu.h"
#include "frame_connect/frame_connect.h"

#include "frame/eve_messages.h"
#include "frame/frame_hooks.h"
#include "frame_popups/for_popups.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame_main/dui_layout.h"
#include "frame/zor_status_window.h"

#include "forms/forms_base.h"

#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_form_data.h"
#include "dialog/dia_state.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <Xm/Form.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace {

const char* const title = "Zor menu test";

// Whether the widget (or, for a gadget, its parent) is mapped and visible.
bool viewable(Widget w)
{
    // A gadget has no window of its own, so the walk climbs to the nearest real widget. A null
    // argument, or a chain that runs out of parents, ends as null and makes the function return
    // false.
    while (w != nullptr && !XtIsWidget(w))
        w = XtParent(w);
    XWindowAttributes attributes;
    // The order of the tests matters: an unrealized widget has no window to ask the server about.
    // IsViewable also needs every ancestor mapped, so a button in a menu pane that is not posted
    // counts as not visible.
    return w != nullptr && XtIsRealized(w) && XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) &&
           attributes.map_state == IsViewable;
}

// What the system settings would bind the function keys to.
class Printing_function_keys : public Frame_function_keys_interface {
public:
    void add_hard_coded_fun_keys(const char* key, const char* modifier, const char* action, Widget) override
    {
        // The line goes into the same captured output as the menu programs' prints, so a test can
        // compare the bindings made during start-up as text.
        mes_printf("bound %s %s %s\n", key, modifier, action);
    }
};

// The fixture opens the real main window on the server of the depth under test and keeps the
// start-up output apart in startup. The tests then act as the user through separate xdotool
// processes, or call button callbacks directly, and read the results from the captured output.
// Nothing dispatches events in the background: a click has an effect only while run_until or a
// form's own loop is running.
class MenuGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display = gui::display_for_depth(GetParam());
        // Skipping in SetUp leaves out the test body but not TearDown, which therefore must cope
        // with a fixture that has only its display name set.
        if (display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        menu_test_register_functions();
        frame_test_register_module();
        fut_set_install_dir((std::string(ZOR_TEST_DATA) + "/install").c_str());
        // The capture and the function key receiver have to be in place before the main window is
        // opened, because the menu programs run, print and bind their keys while the bar is being
        // built.
        out = std::make_unique<Mes_print_capture>();
        frame_install_function_keys(&function_keys, "test");
        win_startup.display_given = true;
        win_startup.display_name = display;
        win_startup.geometry_given = true;
        win_startup.geometry = "420x260";
        win_set_application_title(title);
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(dui_create_menu_bar, nullptr, nullptr));
        ASSERT_TRUE(run_until([&] { return viewable(glob_main_widget); }, 10));
        // What the menu programs printed while the bar was built.
        startup = out->take();
    }
    void TearDown() override
    {
        // The installed receiver is a member of this fixture, so the pointer to it is taken back
        // before the object is destroyed.
        frame_install_function_keys(nullptr, "test");
        for (auto& tool : tools)
            tool->wait_exit(20);
    }

    // Dispatches events (timers included) until the condition holds.
    bool run_until(const std::function<bool()>& done, double seconds)
    {
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the clock, so one that already holds returns true without
        // dispatching anything. A condition that is never true turns the call into a plain way to
        // dispatch for a fixed time, as the calls with 0.5 and 0.3 seconds do.
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds))
                return false;
            // XtAppPending also reports timers that are due, and XtIMAll lets them run. The inner
            // loop empties the queue before the condition is looked at again.
            while (XtAppPending(glob_app_context) != 0)
                XtAppProcessEvent(glob_app_context, XtIMAll);
            // The short sleep gives the X server and the xdotool process time to act without this
            // loop using a whole processor.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The widget of a menu object that a menu program keeps in a global.
    static Widget menu_widget(int application, const char* global)
    {
        // Null comes back in three cases: the application has no program area, the expression
        // fails to evaluate, or its value is no Forms object. Tests assert on the result before
        // they use it where a clear message matters.
        Kex_program_area* area = dui_menu_program(application);
        if (area == nullptr)
            return nullptr;
        Kex_symbol_rec cell;
        if (area->kex_evaluate_expression(global, &cell) != 0)
            return nullptr;
        Forms_Base* object = Forms_Base::from_value(&cell);
        return object != nullptr ? object->widget : nullptr;
    }

    static std::string centre_of(Widget w)
    {
        Position x = 0, y = 0;
        Dimension width = 0, height = 0;
        XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
        // xdotool moves to root coordinates, while the half width and height are relative to the
        // widget. A widget of 100 by 40 with its corner at 30,50 on the root gives "80 70".
        XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
        return std::to_string(x) + " " + std::to_string(y);
    }

    // Clicks with the pointer while this process goes on dispatching.
    void click(Widget w)
    {
        // The centre is worked out at the moment of the call, so the widget must already be at its
        // final place on the screen. The process is kept in tools because it is still running when
        // this returns; the caller has to dispatch events for the click to arrive.
        tools.push_back(std::make_unique<gui::Program>());
        tools.back()->start({"/bin/sh", "-c", "xdotool mousemove " + centre_of(w) + " click 1"}, display);
    }

    // Posts the pane of the bar entry and chooses the item in it.
    bool choose(Widget entry, Widget item)
    {
        click(entry);
        // The item's parent is the menu pane. Until the pane is on the screen the item cannot be
        // hit, so the second click waits for it. True means only that the second click was
        // started; callers wait for the procedure's output with printed.
        if (!run_until([&] { return viewable(XtParent(item)); }, 10))
            return false;
        click(item);
        return true;
    }

    bool printed(const std::string& text)
    {
        // The search covers everything printed since the last take, so a text that was already
        // there satisfies it at once. Call take first when only new output should count.
        return run_until([&] { return out->text().find(text) != std::string::npos; }, 10);
    }

    std::string display;
    std::unique_ptr<Mes_print_capture> out;
    std::string startup;
    Printing_function_keys function_keys;
    std::vector<std::unique_ptr<gui::Program>> tools;
};

TEST_P(MenuGui, MenuProgramsBuildTheBarInApplicationOrderAndAnEntryRunsItsProcedure)
{
    Widget file = menu_widget(0, "file_menu");
    Widget geo_menu = menu_widget(1, "geo_menu");
    ASSERT_NE(file, nullptr) << startup;
    ASSERT_NE(geo_menu, nullptr) << startup;
    EXPECT_EQ(XtParent(file), glob_menu_bar);
    EXPECT_EQ(XtParent(geo_menu), glob_menu_bar);
    EXPECT_EQ(dui_menu_bar_widget(), glob_menu_bar);
    Position file_x = 0, geo_x = 0;
    // XmNx is relative to the parent, and both entries were just shown to be children of the bar,
    // so the two positions can be compared directly.
    XtVaGetValues(file, XmNx, &file_x, nullptr);
    XtVaGetValues(geo_menu, XmNx, &geo_x, nullptr);
    EXPECT_LT(file_x, geo_x);
    // The help entry, set by the program, sits at the bar's far end.
    Widget help = nullptr;
    XtVaGetValues(glob_menu_bar, XmNmenuHelpWidget, &help, nullptr);
    EXPECT_EQ(help, menu_widget(0, "help_menu"));
    // A function key of the program: the entry shows it as typed, the
    // settings get the key in upper case.
    EXPECT_EQ(startup, "bound F1 Ctrl say_hello_action\n");
    XmString accelerator = nullptr;
    XtVaGetValues(menu_widget(0, "hello_widget"), XmNacceleratorText, &accelerator, nullptr);
    char* text = accelerator != nullptr ? static_cast<char*>(XmStringUnparse(accelerator, nullptr, XmCHARSET_TEXT,
                                                                               XmCHARSET_TEXT, nullptr, 0,
                                                                               XmOUTPUT_ALL))
                                        : nullptr;
    // A missing accelerator leaves text null, which EXPECT_STREQ reports as a mismatch instead of
    // reading through it. Both the unparsed text and the string fetched from the widget are copies
    // that the test has to free.
    EXPECT_STREQ(text, "Ctrl+f1");
    XtFree(text);
    XmStringFree(accelerator);

    gui::Image shot;
    // The picture is taken before any pane is posted, so it shows the bar at rest. Both depths are
    // compared with the same reference image; only the name passed along differs, such as
    // menu_bar_8.
    ASSERT_TRUE(gui::screenshot(display, XtWindow(glob_app_shell), shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/menu_bar.png",
                                       "menu_bar_" + std::to_string(GetParam())));

    ASSERT_TRUE(choose(file, menu_widget(0, "hello_widget")));
    EXPECT_TRUE(printed("hello from the menu\n")) << out->text();
    // The first pane has to be gone before the next bar entry is clicked, or that click would meet
    // a menu that is still posted.
    ASSERT_TRUE(run_until([&] { return !viewable(XtParent(menu_widget(0, "hello_widget"))); }, 10));
    // The second program's entry sees the same form as "menubar".
    ASSERT_TRUE(choose(geo_menu, menu_widget(1, "geo_item")));
    EXPECT_TRUE(printed("geo entry, menubar is FormsForm\n")) << out->text();
}

TEST_P(MenuGui, TheProgramSwitchesAnEntryOffAndOnAndTheEntryThenRunsTheLayerStatus)
{
    Widget entry = menu_widget(0, "lay_status_widget");
    ASSERT_NE(entry, nullptr) << out->text();
    ASSERT_TRUE(XtIsSensitive(entry));
    dui_set_layer_status_button(false);
    EXPECT_FALSE(XtIsSensitive(entry));
    dui_set_layer_status_button(true);
    EXPECT_TRUE(XtIsSensitive(entry));
    // Each call has to reach the program's own procedure exactly in this order, off and then on;
    // the sensitivity checks above show the effect on the widget itself.
    EXPECT_NE(out->text().find("change_enabled lay_status_widget false\nchange_enabled lay_status_widget true\n"),
              std::string::npos)
        << out->text();

    ASSERT_TRUE(choose(menu_widget(0, "file_menu"), entry));
    EXPECT_TRUE(printed("layer status entry\nlayer status program, shown: true\n")) << out->text();
    // The program reported the form as shown while it ran; once the entry's procedure is over the
    // flag has to be false again.
    EXPECT_FALSE(glob_layer_status_form_is_shown);
}

TEST_P(MenuGui, ButtonThreeOnTheLayerLineRunsTheLayerStatusEntry)
{
    EXPECT_FALSE(dui_install_layer_status_click()) << "no layer line yet";
    glob_win_lw = new Zor_status_window(glob_win_gw, "win_lw", false, 10, false, 200, false, 300, false, 24);
    glob_win_lw->manage(true);
    glob_win_lw->set_text("Layer 1", true);
    ASSERT_TRUE(dui_install_layer_status_click());
    Widget label = glob_win_lw->get_lb_widget();
    ASSERT_TRUE(run_until([&] { return viewable(label); }, 10));
    // The output is compared as a whole below, so whatever was printed before the click is dropped
    // first.
    out->take();
    tools.push_back(std::make_unique<gui::Program>());
    tools.back()->start({"/bin/sh", "-c", "xdotool mousemove " + centre_of(label) + " click 3"}, display);
    // This waits for the last of the expected lines; only then is the full text complete enough to
    // compare. The order shows the entry switched off before its callback runs and switched on
    // again after it.
    EXPECT_TRUE(printed("change_enabled lay_status_widget true\n")) << out->text();
    EXPECT_EQ(out->text(), "change_enabled lay_status_widget false\n"
                           "execute_callback lay_status_widget\n"
                           "layer status entry\n"
                           "layer status program, shown: true\n"
                           "change_enabled lay_status_widget true\n");
    EXPECT_TRUE(XtIsSensitive(menu_widget(0, "lay_status_widget")));
    // The next case's main window has no layer line yet either.
    delete glob_win_lw;
    glob_win_lw = nullptr;
}

// A standard form with OK and Cancel whose close action counts its runs.
struct Counted_form {
    Counted_form()
    {
        form = for_create_form(glob_app_shell, "counted", true);
        Widget separator = nullptr;
        for_ok_cancel_button(form, nullptr, &separator, &ok, &cancel);
        // The widgets keep the addresses of stop and close_runs as client data, so a Counted_form
        // must stay where it was built and outlive the loop that shows its form.
        XtAddCallback(ok, XmNactivateCallback, stop_now, &stop);
        for_set_close_action(form, closed, &close_runs);
    }
    // The flag written here is the one the tests hand to dui_show_form; setting it to 1 is how the
    // OK button ends the modal loop.
    static void stop_now(Widget, XtPointer flag, XtPointer) { *static_cast<unsigned char*>(flag) = 1; }
    static void closed(Widget, XtPointer count, XtPointer) { ++*static_cast<int*>(count); }
    static void destroy_form(Widget shell, XtPointer, XtPointer) { XtDestroyWidget(shell); }

    Widget form = nullptr, ok = nullptr, cancel = nullptr;
    unsigned char stop = 0;
    int close_runs = 0;
};

// Runs the step from inside the form's loop once the form is on the screen.
struct Step {
    // The timer holds a plain pointer to the Step, which lives on the test's stack. That works
    // because dui_show_form runs the loop in which the timer fires, before the Step goes out of
    // scope.
    Widget form;
    std::function<void()> act;
    int tries = 0;
    static void timer(XtPointer data, XtIntervalId*)
    {
        auto* step = static_cast<Step*>(data);
        // An Xt timeout fires once, so it is set again while the form is not yet visible. The
        // hundredth call, after about ten seconds, runs the action anyway, so a form that never
        // appears does not put it off for good.
        if (!viewable(step->form) && ++step->tries < 100) {
            XtAppAddTimeOut(glob_app_context, 100, timer, step);
            return;
        }
        step->act();
    }
};

void close_by_window_manager(Widget form)
{
    // The close request belongs to the shell, the form's parent, not to the form. The shell must
    // be realized, since the message is addressed to its window.
    Widget shell = XtParent(form);
    Display* d = XtDisplay(shell);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XtWindow(shell);
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, which is this process. The request is only sent here; it takes effect when events
    // are next dispatched.
    XSendEvent(d, XtWindow(shell), False, NoEventMask, &event);
    XFlush(d);
}

TEST_P(MenuGui, AModalFormEndsByItsButtonTheWindowManagersCloseAnOwnMessageOrAText)
{
    {
        SCOPED_TRACE("own button");
        Counted_form f;
        Step step{f.form, [&] { click(f.ok); }};
        // The step is armed before the form is shown because dui_show_form does not return until
        // the form has ended.
        XtAppAddTimeOut(glob_app_context, 100, Step::timer, &step);
        EXPECT_TRUE(dui_show_form(f.form, &f.stop, 60, 60));
        // Ending by the form's own button gives true and leaves the close action alone; the other
        // endings in this test give false.
        EXPECT_EQ(f.close_runs, 0);
    }
    {
        SCOPED_TRACE("window manager");
        Counted_form f;
        Step step{f.form, [&] { close_by_window_manager(f.form); }};
        XtAppAddTimeOut(glob_app_context, 100, Step::timer, &step);
        EXPECT_FALSE(dui_show_form(f.form, &f.stop, 60, 60));
        EXPECT_EQ(f.close_runs, 1);
        EXPECT_FALSE(XtIsManaged(f.form));
        // The close request is not handed on to run the close action again.
        run_until([] { return false; }, 0.5);
        EXPECT_EQ(f.close_runs, 1);
    }
    {
        SCOPED_TRACE("close action that destroys the form");
        Counted_form f;
        Widget shell = XtParent(f.form);
        const Atom delete_window = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
        // This second callback destroys the shell during the same close request, so the modal loop
        // has to end although its form is gone. Afterwards only the counter is read, since f.form
        // no longer names a live widget.
        XmAddWMProtocolCallback(shell, delete_window, Counted_form::destroy_form, nullptr);
        Step step{f.form, [&] { close_by_window_manager(f.form); }};
        XtAppAddTimeOut(glob_app_context, 100, Step::timer, &step);
        EXPECT_FALSE(dui_show_form(f.form, &f.stop, 60, 60));
        EXPECT_EQ(f.close_runs, 1);
    }
    {
        SCOPED_TRACE("own message");
        Counted_form f;
        auto* posted = new Zor_event(geo().e_ping);
        Step step{f.form, [&] { eve_own_message(posted); }};
        XtAppAddTimeOut(glob_app_context, 100, Step::timer, &step);
        EXPECT_FALSE(dui_show_form(f.form, &f.stop, 60, 60));
        EXPECT_FALSE(XtIsManaged(f.form));
        // The message waits for the main loop.
        Zor_event* slot = nullptr;
        // One call may return without a message, so several are made. The slot must then hold the
        // very event that was posted, not a copy, and the test deletes it.
        for (int i = 0; i < 100 && slot == nullptr; ++i)
            win_process_events_until_message(&slot);
        EXPECT_EQ(slot, posted);
        delete slot;
    }
    {
        SCOPED_TRACE("text of another client");
        struct Recording : Frame_dialog_interface {
            zor_boolean translate_message(const char* text, Zor_event**, zor_boolean) override
            {
                seen.emplace_back(text);
                return false;
            }
            std::vector<std::string> seen;
        } recording;
        frame_install_dialog(&recording, "test");
        // A second connection makes the sender a different client to the server. Its window is
        // never mapped; it only supplies an identity for the message.
        Display* other = gui::open_display(display);
        ASSERT_NE(other, nullptr);
        const Window sender = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        const std::string text = "a text of three pieces, sent while the form waits";
        Counted_form f;
        Step step{f.form, [&] { gui::send_text_pieces(other, eve_own_window, sender, glob_XA_tarsel_atom, text); }};
        XtAppAddTimeOut(glob_app_context, 100, Step::timer, &step);
        EXPECT_FALSE(dui_show_form(f.form, &f.stop, 60, 60));
        // The main loop gets the text whole.
        Zor_event* slot = nullptr;
        for (int i = 0; i < 100 && recording.seen.empty(); ++i)
            win_process_events_until_message(&slot);
        // Comparing the whole list proves two things: the text arrived once, and none of its
        // pieces was lost when the form's loop ended.
        EXPECT_EQ(recording.seen, std::vector<std::string>{text});
        // The recorder is a local object, so it is uninstalled before the block ends.
        frame_install_dialog(nullptr, nullptr);
        XCloseDisplay(other);
    }
}

// The next framework event the main loop receives; null when none came.
Zor_event* next_event()
{
    // The caller owns the event it gets and deletes it. An empty result takes at least a second, a
    // hundred tries with ten milliseconds between them.
    Zor_event* slot = nullptr;
    for (int i = 0; i < 100 && slot == nullptr; ++i) {
        win_process_events_until_message(&slot);
        if (slot == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return slot;
}

// The callbacks run directly, without pointer or server, so this also works on a button whose
// dialog is not on the screen. The call data is null.
void activate(Widget button) { XtCallCallbacks(button, XmNactivateCallback, nullptr); }

TEST_P(MenuGui, AValueFormProgramSeesItsFormAndOkHandsOnTheEditedCopy)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(geo().v_vec));
    static_cast<Geo_vec*>(value.get())->x = 1;
    static_cast<Geo_vec*>(value.get())->y = 2;
    // The form goes into an area of the dialog, which may go before the dialog.
    Widget dialog = for_create_form(glob_app_shell, "vec", true);
    Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, nullptr);
    Widget form = dui_kex_form_attach(value.get(), area, nullptr, nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(XtParent(form), area);
    EXPECT_EQ(out->take(), "Form: dialog FormsForm combined false ok OK cancel FormsCommandButton "
                           "node false value 1 2\n");
    XtManageChild(dialog);
    Widget ok = XtNameToWidget(area, "OK");
    Widget cancel = XtNameToWidget(area, "Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);

    // Refused by the check, then by the click: nothing is posted.
    activate(ok);
    activate(ok);
    // The first click stops at OK_Check 1. The second passes OK_Check 2 but is refused by OK_Click
    // 1. The third passes both, and only then is an event posted.
    EXPECT_EQ(out->take(), "OK_Check 1\nOK_Check 2\nOK_Click 1 kept 3\n");
    activate(ok);
    EXPECT_EQ(out->take(), "OK_Check 3\nOK_Click 2 kept 3\n");
    Zor_event* event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_node(), &n_basic_value_event);
    auto* carried = static_cast<Geo_vec*>(event->get_value());
    ASSERT_NE(carried, nullptr);
    // The program changed 1 and 2 to 3 and 4 in the form's own value; the event carries those,
    // while the caller's x is still 1.
    EXPECT_EQ(carried->x, 3);
    EXPECT_EQ(carried->y, 4);
    EXPECT_EQ(static_cast<Geo_vec*>(value.get())->x, 1) << "the caller's value is not touched";
    delete event;
    // The program's variables still reach the form's value, and OK hands
    // on another copy.
    activate(ok);
    EXPECT_EQ(out->take(), "OK_Check 4\nOK_Click 3 kept 3\n");
    event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_node(), &n_basic_value_event);
    delete event;

    // Cancel posts the cancel event first; the window manager's close runs
    // CANCEL_Click alone.
    activate(cancel);
    EXPECT_EQ(out->take(), "CANCEL_Click FormsCommandButton\n");
    event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_node(), &n_basic_cancel_event);
    delete event;
    // The close request needs the dialog's window, so the dialog has to be on the screen first.
    ASSERT_TRUE(run_until([&] { return viewable(dialog); }, 10));
    close_by_window_manager(dialog);
    EXPECT_TRUE(printed("CANCEL_Click FormsCommandButton\n"));
    EXPECT_EQ(next_event(), nullptr);

    // The record goes with its area; a later close of the dialog reaches
    // nothing of it.
    out->take();
    XtDestroyWidget(area);
    // Dispatching for a moment lets the destruction and anything left over from it finish before
    // the dialog is asked to close again.
    run_until([] { return false; }, 0.3);
    close_by_window_manager(dialog);
    run_until([] { return false; }, 0.3);
    EXPECT_EQ(out->text(), "");
}

TEST_P(MenuGui, ACombinedFormLeavesTheCheckToItsCheckButton)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(geo().v_vec));
    Widget dialog = for_create_form(glob_app_shell, "combined", true);
    Widget area = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog, nullptr);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(dialog, area, &separator, &ok, &cancel);
    Widget check = XtVaCreateManagedWidget("check", xmPushButtonWidgetClass, dialog, nullptr);
    // What the dialog manager keeps for a combined value, under the form
    // the value builds its area in.
    dia_attach_form_data(area, geo().par(geo().a_point_xy, "x"), cancel, separator);
    // Only ok and check are passed as arguments; the Cancel button reaches the form through the
    // data attached to the area. That data is needed just for this call and is detached right
    // after it.
    dui_kex_combinable_form(value.get(), area, ok, check);
    dia_detach_form_data(area);
    EXPECT_NE(out->take().find("combined true ok check cancel FormsCommandButton node true"), std::string::npos);

    // OK calls no check of its own.
    activate(ok);
    EXPECT_EQ(out->take(), "OK_Click 1 kept 3\n");
    // The status is set to ok before each check, so the value read afterwards is the check's own
    // doing: the first check refuses and clears it, the second passes and leaves it set.
    dia_set_check_combi_status_ok();
    activate(check);
    EXPECT_EQ(out->take(), "OK_Check 1\n");
    EXPECT_FALSE(dia_get_check_combi_status());
    dia_set_check_combi_status_ok();
    activate(check);
    EXPECT_TRUE(dia_get_check_combi_status());
    XtDestroyWidget(XtParent(dialog));
}

TEST_P(MenuGui, AValueFormWithoutProgramIsEmptyAndSaysSo)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(geo().v_vec));
    Widget dialog = for_create_form(glob_app_shell, "none", true);
    Widget form = dui_kex_form_attach(value.get(), dialog, nullptr, nullptr, "");
    ASSERT_NE(form, nullptr);
    EXPECT_NE(out->text().find("No KEX program defined for this value"), std::string::npos) << out->text();
    Widget bb = XtNameToWidget(form, "bb");
    ASSERT_NE(bb, nullptr);
    WidgetList children = nullptr;
    Cardinal count = 0;
    // The child list belongs to the bulletin board widget and must not be freed; only the count is
    // of interest.
    XtVaGetValues(bb, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    EXPECT_EQ(count, 0u);
    XtDestroyWidget(XtParent(dialog));
}

TEST_P(MenuGui, AFormProgramPutsItsOwnButtonsInPlaceOfOkAndCancel)
{
    std::unique_ptr<Zor_value> value(dbm_new_value(geo().v_vec));
    Widget dialog = for_create_form(glob_app_shell, "own", true);
    dui_kex_form_attach(value.get(), dialog, nullptr, nullptr,
                        (std::string(ZOR_TEST_DATA) + "/install/geo/kex/own_buttons.kex").c_str());
    EXPECT_NE(out->text().find("own buttons false\nresizable true\n"), std::string::npos) << out->text();
    EXPECT_NE(out->text().find("Syntax error :  make_ok_button  ( form, CommandButton or Menu)"), std::string::npos)
        << out->text();
    EXPECT_NE(out->text().find("set_help_button ( <FormMenu> )"), std::string::npos) << out->text();
    // The standard buttons still exist under their names, but they are unmanaged and so take no
    // place in the dialog.
    EXPECT_FALSE(XtIsManaged(XtNameToWidget(dialog, "OK")));
    EXPECT_FALSE(XtIsManaged(XtNameToWidget(dialog, "Cancel")));
    // The leading asterisk finds the button at any depth below the dialog, so the test does not
    // depend on how the program nests its containers.
    Widget take = XtNameToWidget(dialog, "*Take");
    Widget drop = XtNameToWidget(dialog, "*Drop");
    ASSERT_NE(take, nullptr);
    ASSERT_NE(drop, nullptr);
    out->take();

    // Without OK_Click the value is still handed on; the missing procedures
    // are reported.
    activate(take);
    EXPECT_NE(out->text().find("KEX function  OK_Click  not found"), std::string::npos) << out->text();
    Zor_event* event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_node(), &n_basic_value_event);
    delete event;
    activate(drop);
    EXPECT_NE(out->text().find("KEX function  CANCEL_Click  not found"), std::string::npos) << out->text();
    event = next_event();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->get_node(), &n_basic_cancel_event);
    delete event;

    // A change of the form area's size reaches Form_Resize.
    XtManageChild(dialog);
    ASSERT_TRUE(run_until([&] { return viewable(dialog); }, 10));
    // The first layout may already have printed the same line. Emptying the output makes the wait
    // below count only the resize that follows.
    out->take();
    XtVaSetValues(dialog, XmNwidth, 300, XmNheight, 200, nullptr);
    EXPECT_TRUE(printed("resized\n")) << out->text();
    XtDestroyWidget(XtParent(dialog));
}

// Each test runs once per value, which GetParam returns to SetUp. The generator turns 8 and 24
// into the suffixes Depth8 and Depth24.
INSTANTIATE_TEST_SUITE_P(Depths, MenuGui, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
