// The tooltip manager: its settings and layout without a display, and a
// tooltip shown and hidden under synthetic pointer movement.

#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "gui_harness.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <X11/Xlib.h>
#include <Xm/Xm.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <string>

namespace {

TEST(TooltipSettings, DelaysTakeTheAbsoluteValueWithinTheirBounds)
{
    const int delay = Forms_Tooltip::get_delay();
    const int second = Forms_Tooltip::get_second_delay();
    struct Case {
        int given;
        int kept;
    };
    for (const Case c : {Case{-50, 100}, Case{20000, 15000}, Case{-3000, 3000}, Case{100, 100}, Case{0, 100}}) {
        Forms_Tooltip::set_delay(c.given);
        Forms_Tooltip::set_second_delay(c.given);
        EXPECT_EQ(Forms_Tooltip::get_delay(), c.kept) << c.given;
        EXPECT_EQ(Forms_Tooltip::get_second_delay(), c.kept) << c.given;
    }
    Forms_Tooltip::set_delay(delay);
    Forms_Tooltip::set_second_delay(second);
}

char* new_text(const char* text)
{
    char* copy = new char[std::char_traits<char>::length(text) + 1];
    std::char_traits<char>::copy(copy, text, std::char_traits<char>::length(text) + 1);
    return copy;
}

// Plug-ins stay in the list for the process: each answers only while its
// test runs.
class Plug : public Forms_Tooltip {
public:
    Plug(const char* name, const char* text) : name_(name), text_(text) {}
    const char* get_class_name() const override { return name_; }
    void hide_tooltip() override { ++hidden; }
    bool accepts_event(const XEvent*) override
    {
        ++asked;
        return active;
    }
    char* show_tooltip(const XEvent*) override
    {
        ++answered;
        return text_ != nullptr ? new_text(text_) : nullptr;
    }
    bool active = false;
    int asked = 0, answered = 0, hidden = 0;

private:
    const char* name_;
    const char* text_;
};

// The text of a window depends on where the pointer is in it, as a
// viewport's does: "Left" or "Right" of x = 100.
class Halves : public Forms_Tooltip {
public:
    const char* get_class_name() const override { return "Halves"; }
    void hide_tooltip() override {}
    bool accepts_event(const XEvent* event) override
    {
        return widget != nullptr && XtIsRealized(widget) && event->xany.window == XtWindow(widget);
    }
    char* show_tooltip(const XEvent* event) override
    {
        Forms_Tooltip::set_target_widget(widget);
        return new_text(event->xmotion.x < 100 ? "Left" : "Right");
    }
    Widget widget = nullptr;
};

TEST(TooltipLayout, SizeCountsTheLongestLineAndTheLines)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = {
        {"0123456789", 126, 18},   // 6 + 10 * 12, 6 + 12
        {"ab\nabcd\n", 54, 42},    // three lines, the longest of 4
        {"", 6, 6},
        {nullptr, 6, 6},
    };
    for (const Case& c : cases) {
        const auto size = Forms_Tooltip::compute_tooltip_size(c.text, nullptr);
        EXPECT_EQ(size.width, c.width) << (c.text ? c.text : "null");
        EXPECT_EQ(size.height, c.height) << (c.text ? c.text : "null");
    }
}

TEST(TooltipLayout, PlacesBelowAboveOrBesideAndClipsWhatFitsNowhere)
{
    // A board of 1000 x 800 at the screen origin on a 1280 x 1024 screen:
    // right limit 1000, bottom 800.
    const Forms_Tooltip::Box board{0, 0, 1000, 800};
    struct Case {
        const char* what;
        Forms_Tooltip::Size size;
        int px, py;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"below, to the right", {126, 18}, 100, 100, 100, 115, 126, 18},
        {"below, to the left at the right edge", {126, 18}, 950, 100, 824, 115, 126, 18},
        // 50 above the bottom: 35 high does not fit below (750 + 15 + 35 = 800).
        {"above when 35 high 50 over the bottom", {126, 35}, 100, 750, 100, 700, 126, 35},
        {"34 high still fits below", {126, 34}, 100, 750, 100, 765, 126, 34},
        // Too tall for either side: the larger room above, less 30.
        {"too tall, room above", {100, 900}, 100, 500, 100, 0, 100, 470},
        {"too tall, room below", {100, 900}, 100, 200, 100, 215, 100, 570},
        // Too wide for either side of the pointer: against the right limit.
        {"wide, pushed to the right limit", {700, 18}, 500, 100, 300, 115, 700, 18},
        {"wider than the board, clipped", {1200, 18}, 500, 100, 0, 115, 985, 18},
    };
    for (const Case& c : cases) {
        const auto p = Forms_Tooltip::compute_tooltip_position(c.size, c.px, c.py, board, 1280, 1024);
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
    }
}

class TooltipAtDepth : public forms_test::At_depth {};

bool label_viewable()
{
    Widget label = Forms_Tooltip::get_tooltip_widget();
    if (label == nullptr || !XtIsRealized(label))
        return false;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(XtDisplay(label), XtWindow(label), &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// The button's tooltip appears after the show delay once the pointer
// rests on it, and goes when the pointer leaves; the hide delay closes
// it without further movement.
TEST_P(TooltipAtDepth, ShownAfterTheDelayAndHiddenWhenThePointerLeaves)
{
    Forms_Tooltip::set_delay(800);
    Forms_Tooltip::set_second_delay(2000);
    const auto r = forms_test::run(R"(
f = FormDialog(240, 160)
f.Caption = "Tips"
b = FormCommandButton(f, 20, 20, 100, 30, "Save")
b.Tooltip = "Save the model"
[b.Tooltip] nl
f.Show(0)
)");
    ASSERT_EQ(r.out, "Save the model\n");
    forms_test::process_events_for(0.3);
    ASSERT_NE(gui::wait_window(forms_test::display(), "Tips"), 0u);
    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 40 30 sleep 0.1 "
                                                                  "mousemove --window %1 45 32"));
    forms_test::process_events_for(0.45);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "shown before the delay";
    forms_test::process_events_for(0.9);
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    EXPECT_TRUE(label_viewable());
    EXPECT_EQ(Forms_Tooltip::get_text(), "Save the model");
    forms_test::wait_background();

    // The label stands 15 pixels below the pointer, light yellow above its
    // black text (its top margin is background).
    const unsigned long window = gui::wait_window(forms_test::display(), "Tips");
    gui::Image image;
    ASSERT_TRUE(gui::screenshot(forms_test::display(), window, image));
    Position lx = 0, ly = 0;
    Dimension lw = 0;
    XtVaGetValues(Forms_Tooltip::get_tooltip_widget(), XtNx, &lx, XtNy, &ly, XtNwidth, &lw, nullptr);
    EXPECT_EQ(lx, 45);
    EXPECT_EQ(ly, 47);
    EXPECT_EQ(lw, 14 * 7); // 14 characters of the 7 pixel wide font
    auto pixel = [&](int x, int y) {
        return &image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) * 3];
    };
    const std::uint8_t* back = pixel(lx + 1 + lw / 2, ly + 1);
    EXPECT_GT(back[0], 230);
    EXPECT_GT(back[1], 230);
    EXPECT_GT(back[2], 200);
    int dark = 0;
    for (int x = lx + 1; x < lx + 1 + lw; ++x)
        for (int y = ly + 3; y < ly + 15; ++y)
            dark += pixel(x, y)[0] < 60 ? 1 : 0;
    EXPECT_GT(dark, 50) << "no text on the label";

    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 200 140"));
    forms_test::process_events_for(0.5);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "kept after the pointer left";
    forms_test::wait_background();

    // Back on the button and resting: shown, then closed by the hide delay.
    forms_test::start_in_background(forms_test::on_window("Tips", "mousemove --window %1 41 31"));
    forms_test::process_events_for(1.4);
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    forms_test::process_events_for(2.3);
    EXPECT_FALSE(Forms_Tooltip::is_shown()) << "kept after the hide delay";
    forms_test::wait_background();
    frm_destroy_widget(for_get_shell(Forms_Tooltip::get_target_widget() != nullptr
                                         ? Forms_Tooltip::get_target_widget()
                                         : XtWindowToWidget(for_get_display(), window)));
    forms_test::process_events_for(0.1);
}

// The event loop of the program: every event goes to the tooltip manager
// before it is dispatched.
void run_loop_for(double seconds)
{
    XtAppContext context = for_get_app_context();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        while (XtAppPending(context) != 0) {
            if ((XtAppPending(context) & XtIMXEvent) == 0) {
                XtAppProcessEvent(context, XtIMAll);
                continue;
            }
            XEvent event;
            XtAppNextEvent(context, &event);
            for_store_cursor_position(&event);
            Forms_Tooltip::pick_and_show_tooltip(&event);
            XtDispatchEvent(&event);
        }
        XSync(for_get_display(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A form "title" with two buttons that have tooltips, shown; the pointer
// brought onto the first.
void show_two_buttons(const std::string& title)
{
    const auto r = forms_test::run(R"(
f = FormDialog(240, 160)
f.Caption = ")" + title + R"("
a = FormCommandButton(f, 20, 20, 100, 30, "A")
a.Tooltip = "First"
b = FormCommandButton(f, 20, 80, 100, 30, "B")
b.Tooltip = "Second"
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    run_loop_for(0.3);
    ASSERT_NE(gui::wait_window(forms_test::display(), title), 0u);
    forms_test::start_in_background(forms_test::on_window(title, "mousemove --window %1 40 30"));
    run_loop_for(1.3);
    forms_test::wait_background();
}

int presses = 0;
void count_press(Widget, XtPointer, XEvent* event, Boolean*)
{
    if (event->type == ButtonPress)
        ++presses;
}

XEvent synthetic(int type, Widget in)
{
    XEvent event{};
    Display* d = XtDisplay(in);
    event.type = type;
    event.xany.display = d;
    event.xany.window = XtWindow(in);
    event.xbutton.root = RootWindow(d, DefaultScreen(d));
    event.xbutton.same_screen = True;
    if (type == ButtonPress)
        event.xbutton.button = Button1;
    return event;
}

TEST_P(TooltipAtDepth, PressesAndKeysCloseTheTooltipAndAPressReachesTheTarget)
{
    Forms_Tooltip::set_delay(800);
    Forms_Tooltip::set_engine_timing(false);
    show_two_buttons("Keys");
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    Widget target = Forms_Tooltip::get_target_widget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Forms_Tooltip::get_text(), "First");
    XtAddRawEventHandler(target, ButtonPressMask, False, count_press, nullptr);

    // A press elsewhere (the form's own window) closes the tooltip and is
    // sent on to the target; X error reporting is as it was before.
    fau_set_x_error_report(true);
    XEvent press = synthetic(ButtonPress, XtParent(target));
    Forms_Tooltip::pick_and_show_tooltip(&press);
    EXPECT_TRUE(fau_get_x_error_report());
    EXPECT_FALSE(Forms_Tooltip::is_shown());
    run_loop_for(0.2);
    EXPECT_EQ(presses, 1);
    XEvent release = synthetic(ButtonRelease, XtParent(target));
    for_store_cursor_position(&release);

    // Shown again after a movement, then a key closes it.
    forms_test::start_in_background(forms_test::on_window("Keys", "mousemove --window %1 42 31"));
    run_loop_for(1.3);
    forms_test::wait_background();
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    fau_set_x_error_report(false);
    XEvent key = synthetic(KeyPress, XtParent(target));
    Forms_Tooltip::pick_and_show_tooltip(&key);
    EXPECT_FALSE(fau_get_x_error_report());
    EXPECT_FALSE(Forms_Tooltip::is_shown());

    // While suspended every event closes and nothing shows.
    Forms_Tooltip::set_resize_active(true);
    forms_test::start_in_background(forms_test::on_window("Keys", "mousemove --window %1 44 33"));
    run_loop_for(1.3);
    forms_test::wait_background();
    EXPECT_FALSE(Forms_Tooltip::is_shown());
    Forms_Tooltip::set_resize_active(false);
}

// A motion the server sent tells where the pointer was: one off the
// button closes its tooltip without a look at the pointer. A motion sent by
// a client, or a hint, holds no position to go by: the pointer is looked
// up, and it still rests on the button.
TEST_P(TooltipAtDepth, AMotionTellsWhereThePointerIsUnlessItIsSentOrAHint)
{
    Forms_Tooltip::set_delay(800);
    Forms_Tooltip::set_engine_timing(false);
    show_two_buttons("Motions");
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    Widget target = Forms_Tooltip::get_target_widget();
    ASSERT_NE(target, nullptr);
    const auto motion = [&](Bool sent, char hint) {
        XEvent event = synthetic(MotionNotify, target);
        event.xmotion.send_event = sent;
        event.xmotion.is_hint = hint;
        event.xmotion.x_root = event.xmotion.y_root = 1000;
        event.xmotion.x = event.xmotion.y = 900;
        return event;
    };
    for (const auto& [sent, hint] : {std::pair<Bool, char>{True, NotifyNormal}, {False, NotifyHint}}) {
        XEvent event = motion(sent, hint);
        Forms_Tooltip::pick_and_show_tooltip(&event);
        EXPECT_TRUE(Forms_Tooltip::is_shown()) << "sent " << sent << ", hint " << int(hint);
        EXPECT_EQ(Forms_Tooltip::get_text(), "First");
    }
    XEvent away = motion(False, NotifyNormal);
    Forms_Tooltip::pick_and_show_tooltip(&away);
    EXPECT_FALSE(Forms_Tooltip::is_shown());
}

TEST_P(TooltipAtDepth, DestroyingTheFormUnderAShownTooltipForgetsEverything)
{
    Forms_Tooltip::set_delay(800);
    show_two_buttons("Gone");
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    Widget target = Forms_Tooltip::get_target_widget();
    ASSERT_NE(target, nullptr);
    const int count = Forms_Tooltip::get_count();
    frm_destroy_widget(for_get_shell(target));
    run_loop_for(0.2);
    EXPECT_FALSE(Forms_Tooltip::is_shown());
    EXPECT_EQ(Forms_Tooltip::get_tooltip_widget(), nullptr);
    EXPECT_EQ(Forms_Tooltip::get_target_widget(), nullptr);
    EXPECT_EQ(Forms_Tooltip::get_count(), count - 2);

    // A tooltip text assigned the empty string goes from the table.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 100)
a = FormCommandButton(f, 0, 0, 50, 20, "A")
a.Tooltip = "x"
a.Tooltip = ""
[a.Tooltip] `|` nl
f.Unload()
)");
    EXPECT_EQ(r.out, "|\n");
    EXPECT_EQ(Forms_Tooltip::get_count(), count - 2);
}

void ignore_event(Widget, XtPointer, XEvent*, Boolean*) {}

// A plug-in's window with two texts: moving to the other half changes a
// shown tooltip in place (after the update timer), or, in the interactive
// program's timing, hides it and shows the next after 200 ms.
void move_between_halves(bool engine_timing)
{
    static Halves halves;
    static bool added = false;
    if (!added)
        Forms_Tooltip::add_plug_in(&halves);
    added = true;
    Forms_Tooltip::set_delay(800);
    Forms_Tooltip::set_engine_timing(engine_timing);
    const auto r = forms_test::run(R"(
f = FormDialog(240, 160)
f.Caption = "Halves"
fr = FormFrame(f, 10, 10, 200, 100)
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    run_loop_for(0.3);
    const unsigned long window = gui::wait_window(forms_test::display(), "Halves");
    ASSERT_NE(window, 0u);
    Widget shell = XtWindowToWidget(for_get_display(), window);
    ASSERT_NE(shell, nullptr);
    halves.widget = XtNameToWidget(shell, "*ca");
    ASSERT_NE(halves.widget, nullptr);
    // A viewport listens to pointer motion; so does this window.
    XtAddEventHandler(halves.widget, PointerMotionMask, False, ignore_event, nullptr);
    forms_test::start_in_background(forms_test::on_window("Halves", "mousemove --window %1 30 130"));
    run_loop_for(1.3);
    forms_test::wait_background();
    ASSERT_TRUE(Forms_Tooltip::is_shown());
    EXPECT_EQ(Forms_Tooltip::get_text(), "Left");
    Widget first_label = Forms_Tooltip::get_tooltip_widget();
    forms_test::start_in_background(forms_test::on_window("Halves", "mousemove --window %1 150 130"));
    run_loop_for(0.6);
    forms_test::wait_background();
    ASSERT_TRUE(Forms_Tooltip::is_shown()) << "the next text waits the full delay";
    EXPECT_EQ(Forms_Tooltip::get_text(), "Right");
    XmString shown = nullptr;
    XtVaGetValues(Forms_Tooltip::get_tooltip_widget(), XmNlabelString, &shown, nullptr);
    char* text = nullptr;
    XmStringGetLtoR(shown, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text);
    EXPECT_STREQ(text, "Right");
    XtFree(text);
    XmStringFree(shown);
    if (!engine_timing) {
        EXPECT_EQ(Forms_Tooltip::get_tooltip_widget(), first_label) << "changed in place";
    }
    EXPECT_EQ(Forms_Tooltip::get_delay(), 800);
    halves.widget = nullptr;
    Forms_Tooltip::set_engine_timing(false);
    frm_destroy_widget(shell);
    run_loop_for(0.1);
}

TEST_P(TooltipAtDepth, ANewTextOfAPlugInChangesTheShownTooltip)
{
    move_between_halves(false);
}

TEST_P(TooltipAtDepth, TheInteractiveTimingShowsTheNextTextSoonAndKeepsTheDelay)
{
    move_between_halves(true);
}

// Plug-ins are asked in the order they were added; one that accepts an
// event but has no text passes it on.
TEST_P(TooltipAtDepth, PlugInsAreAskedInOrderUntilOneAnswers)
{
    static Plug silent("silent", nullptr);
    static Plug speaking("speaking", "From the plug-in");
    static Plug late("late", "Never");
    silent.active = speaking.active = late.active = true;
    Forms_Tooltip::add_plug_in(&silent);
    Forms_Tooltip::add_plug_in(&speaking);
    Forms_Tooltip::add_plug_in(&late);
    // After those of earlier cases (which no longer answer).
    Forms_Tooltip* p = Forms_Tooltip::first_plug_in();
    while (p != nullptr && p != &silent)
        p = p->next;
    EXPECT_EQ(p, &silent);
    EXPECT_EQ(silent.next, &speaking);
    EXPECT_EQ(speaking.next, &late);
    const auto r = forms_test::run(R"(
f = FormDialog(200, 100)
f.Caption = "Plugs"
a = FormCommandButton(f, 20, 20, 100, 30, "A")
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    run_loop_for(0.3);
    ASSERT_NE(gui::wait_window(forms_test::display(), "Plugs"), 0u);
    forms_test::start_in_background(forms_test::on_window("Plugs", "mousemove --window %1 40 30"));
    run_loop_for(0.4);
    forms_test::wait_background();
    EXPECT_GT(silent.answered, 0);
    EXPECT_EQ(silent.answered, speaking.answered);
    EXPECT_EQ(late.answered, 0);
    EXPECT_EQ(Forms_Tooltip::get_text(), "From the plug-in");
    Mes_print_capture captured;
    Forms_Tooltip::print_for_debug(nullptr);
    EXPECT_TRUE(captured.text().find("plug-in speaking") != std::string::npos) << captured.text();
    silent.active = speaking.active = late.active = false;
}

// The label goes into a bulletin board between the target and its shell:
// the outermost one, or in the interactive program the first one larger
// than 120 x 30 (here the work board of an MDI child inside the form).
TEST_P(TooltipAtDepth, TheLabelIsPlacedOnTheBoardThatTheTimingAsksFor)
{
    Forms_Tooltip::set_delay(300);
    for (const bool engine : {false, true}) {
        Forms_Tooltip::set_engine_timing(engine);
        Kex_program_area area;
        ASSERT_EQ(area.load_text(R"(
f = FormDialog(640, 480)
f.Caption = "Boards"
m = FormMDIFrame(f, 0, 0, 620, 460, false)
c = FormMDIChild(m, 100, 80, 400, 300, "Child")
b = FormCommandButton(c, 20, 20, 100, 30, "In child")
b.Tooltip = "On the board"
c.Show()
f.Show(0)
)"),
                  0);
        ASSERT_EQ(area.execute(), 0);
        Kex_symbol_rec value;
        ASSERT_EQ(area.kex_evaluate_expression("b", &value), 0);
        Widget button = nullptr;
        ASSERT_TRUE(for_widget_from_form(value, &button, false));
        run_loop_for(0.3);
        ASSERT_NE(gui::wait_window(forms_test::display(), "Boards"), 0u);
        Position x = 0, y = 0;
        XtTranslateCoords(button, 30, 12, &x, &y);
        forms_test::start_in_background("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                                        " sleep 0.1 mousemove " + std::to_string(x + 4) + " " +
                                        std::to_string(y + 2));
        run_loop_for(1.0);
        forms_test::wait_background();
        ASSERT_TRUE(Forms_Tooltip::is_shown()) << engine;
        Widget board = XtParent(Forms_Tooltip::get_tooltip_widget());
        EXPECT_EQ(board, engine ? XtParent(button) : for_get_shell_child(button)) << engine;
        Dimension board_width = 0;
        XtVaGetValues(board, XtNwidth, &board_width, nullptr);
        EXPECT_GT(board_width, 120) << engine;
        forms_test::start_in_background("xdotool mousemove 0 0");
        run_loop_for(0.3);
        forms_test::wait_background();
        Kex_symbol_rec ignored;
        ASSERT_EQ(area.kex_evaluate_expression("f.Unload()", &ignored), 0);
        run_loop_for(0.1);
    }
    Forms_Tooltip::set_engine_timing(false);
    Forms_Tooltip::set_delay(800);
}

INSTANTIATE_TEST_SUITE_P(Depths, TooltipAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
