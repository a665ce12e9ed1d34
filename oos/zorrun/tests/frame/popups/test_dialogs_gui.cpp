// The layer dialogs, the character palette and the centred title on the
// test X servers, with their buttons pressed through xdotool.

#include "popups_gui_support.h"

#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"
#include "frame/win_startup.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/Separator.h>
#include <Xm/TextF.h>

#include <string>
#include <vector>

namespace {

// Drives the layer dialogs, the palette, the title label, the progress box and the screen grab on
// a live display and checks what reaches the calling side. A recorder installed as the layer
// interface logs each callback as a string, so a case can press a widget with real input and read
// back the answer. The input comes from xdotool in the background, while run_events_until keeps
// the event loop turning until the effect shows or the time is up. Interfaces a case installs
// point at its own objects and are taken out before those objects die.
class Recorder : public Mot_layer_interface {
public:
    // Event names go into the same list as the fixed words below, so one string comparison serves
    // however the dialog answered.
    void post_event(const char* name) override { calls.push_back(name); }
    void cancel() override { calls.push_back("cancel"); }
    void show_visible_dependencies() override { calls.push_back("show dependencies"); }
    void back_to_dependencies() override { calls.push_back("back"); }
    std::vector<std::string> calls;
};

class Dialogs : public Popups {
protected:
    void SetUp() override
    {
        Popups::SetUp();
        // The recorder is a fixture member, so the installed pointer stays valid until TearDown
        // takes it out again.
        mot_install_layer(&recorder, "test");
    }
    void TearDown() override
    {
        mot_install_layer(nullptr, nullptr);
        Popups::TearDown();
    }
    // Shows the dialog, lets `act` press something and answers what reached
    // the layer command.
    std::string answer(Widget dialog, const std::string& widget, void (*act)(Widget))
    {
        // Emptied first, so that the front entry after the press belongs to this dialog and not to
        // the row before.
        recorder.calls.clear();
        XtManageChild(dialog);
        Widget w = nullptr;
        // Searched below this dialog only, since the loss and the dependency dialog both have a
        // Cancel.
        run_events_until([&] { return (w = find_shown(dialog, widget)) != nullptr; });
        if (w == nullptr)
            return "no " + widget;
        act(w);
        // A click only starts xdotool and returns at once; the callback can run only while events
        // are handled here.
        run_events_until([&] { return !recorder.calls.empty(); });
        XtUnmanageChild(dialog);
        // A missing widget or a missing call comes back as text too, so the failed comparison in
        // the case says which of the two it was.
        return recorder.calls.empty() ? "nothing" : recorder.calls.front();
    }
    Recorder recorder;
};

TEST_P(Dialogs, LayerDialogButtonsReachTheLayerCommand)
{
    Widget loss = mot_layer_loss_dialog();
    Widget dependency = mot_layer_dependency_dialog();
    Widget removal = mot_visible_removal_dialog();
    EXPECT_FALSE(XtIsManaged(loss)) << "built unmanaged";

    XtManageChild(dependency);
    Widget shown = nullptr;
    run_events_until([&] { return (shown = find_shown(dependency, "Delete")) != nullptr; });
    ASSERT_NE(shown, nullptr);
    // The condition never holds, so this handles events for the whole time: 0.5 * 100 = 50 rounds
    // of 10 ms.
    run_events_until([] { return false; }, 0.5);  // drawn
    expect_like_reference(shown, "layer_dependency", GetParam());
    XtUnmanageChild(dependency);

    // The dialogs are reused from row to row, so each must work again after being unmanaged. In
    // the rows closed by the window manager the button is not pressed; it only proves the dialog
    // is shown and leads up to its shell.
    const struct {
        Widget dialog;
        const char* widget;
        void (*act)(Widget);
        const char* reached;
    } cases[] = {
        {loss, "Info", click, "layer_info_event"},
        {loss, "Cancel", click, "cancel"},
        {loss, "Info", close_by_window_manager, "cancel"},
        {dependency, "Delete", click, "layer_delete_event"},
        {dependency, "Show all visible dependencies", click, "show dependencies"},
        {dependency, "Move up", click, "layer_move_event"},
        {dependency, "Move up and keep sublayers", click, "layer_move_with_substruct"},
        {dependency, "Cancel", click, "cancel"},
        {dependency, "Delete", close_by_window_manager, "cancel"},
        {removal, "Back", click, "back"},
        {removal, "Back", close_by_window_manager, "cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        EXPECT_EQ(answer(c.dialog, c.widget, c.act), c.reached);
        // answer() returns just the first call, so a press that reached the layer command twice
        // would show only here.
        EXPECT_EQ(recorder.calls.size(), 1u);
    }
}

TEST_P(Dialogs, PaletteInsertsAtTheRememberedPositionInOrder)
{
    Widget entry_form = for_create_form(g_shell, "entry", true);
    // The losing-focus callbacks make this field the palette's target when the focus leaves it;
    // mot_get_target is checked for that below.
    Widget field = XtVaCreateManagedWidget("entry", xmTextFieldWidgetClass, entry_form, XmNcolumns, 20,
                                           XmNlosingFocusCallback, mot_text_field_losing_focus_callbacks, nullptr);
    XmTextFieldSetString(field, const_cast<char*>("abcdef"));
    XtVaSetValues(entry_form, XmNx, 10, XmNy, 10, nullptr);
    XtManageChild(entry_form);
    Widget palette = mot_special_characters_dialog(g_shell);
    // Placed further down than the entry form at y 10, to keep the two apart for the clicks.
    XtVaSetValues(palette, XmNx, 10, XmNy, 200, nullptr);
    XtManageChild(palette);
    Widget a = nullptr, b = nullptr, shown_field = nullptr;
    // All three must be on the screen before the command is put together, because their
    // coordinates go into it as fixed numbers.
    run_events_until([&] {
        a = find_shown(palette, "A");
        b = find_shown(palette, "B");
        shown_field = find_shown(entry_form, "entry");
        return a != nullptr && b != nullptr && shown_field != nullptr;
    });
    ASSERT_NE(a, nullptr);
    ASSERT_NE(shown_field, nullptr);
    // Cursor after "abc", then the focus leaves for the palette.
    run_tool("xdotool mousemove " + centre_of(field) + " click 1 sleep 0.2 key Home Right Right Right sleep 0.2" +
             " mousemove " + centre_of(a) + " click 1 sleep 0.3 mousemove " + centre_of(b) + " click 1");
    // XmTextFieldGetString hands out an allocated copy, which is freed here at every poll.
    auto text = [&] {
        char* t = XmTextFieldGetString(field);
        std::string s = t;
        XtFree(t);
        return s;
    };
    // A goes in after "abc" and B after A, so the remembered position has to move on with each
    // insertion; if it stayed, the text would be "abcBAdef".
    run_events_until([&] { return text() == "abcABdef"; });
    EXPECT_EQ(text(), "abcABdef");
    EXPECT_EQ(mot_get_target(), field);

    // A destroyed target is forgotten: the palette then changes nothing.
    XtDestroyWidget(XtParent(entry_form));
    run_events_until([] { return mot_get_target() == nullptr; }, 2);
    EXPECT_EQ(mot_get_target(), nullptr);
    // The palette is still up. The click on A gets a second to arrive and must not bring a target
    // back.
    run_tool("xdotool mousemove " + centre_of(a) + " click 1");
    run_events_until([] { return false; }, 1);
    EXPECT_EQ(mot_get_target(), nullptr);
}

TEST_P(Dialogs, TitleLabelIsCentredOverTheReference)
{
    Widget form = for_create_form(g_shell, "attributes", true);
    Widget separator = mot_title_label("View attributes", "Visible", form);
    EXPECT_TRUE(XtIsSubclass(separator, xmSeparatorWidgetClass));
    // The call hands back the separator, so the label is looked up by its widget name, two blanks.
    Widget label = XtNameToWidget(form, "  ");
    ASSERT_NE(label, nullptr);
    XmString string = nullptr;
    XtVaGetValues(label, XmNlabelString, &string, nullptr);
    char* text = for_xmstring_to_text(string);
    XmStringFree(string);
    ASSERT_NE(text, nullptr);
    // Six blanks on either side of the seven letters, 19 characters in all.
    EXPECT_STREQ(text, "      Visible      ");
    XtFree(text);
}


} // namespace

namespace {

// Stands in for the dialog manager: logs each request to show or hide the STOP button and answers
// from a flag that the case sets by hand.
class Stop_button : public For_dialog_interface {
public:
    void show_stop_button(bool on) override { shown.push_back(on); }
    bool stop_pressed() override { return pressed; }
    std::vector<bool> shown;
    bool pressed = false;
};

TEST_P(Dialogs, ProgressBoxShowsAtOnceAndStopsWithTheStopButton)
{
    glob_main_widget = g_shell;
    // The GC is made on the shell's window, which Popups::SetUp has realized. Both globals go back
    // to null at the end, so no later case meets a freed GC.
    glob_frame_gc = XCreateGC(XtDisplay(g_shell), XtWindow(g_shell), 0, nullptr);
    Stop_button stop;
    for_install_dialog(&stop, "test");
    {
        // The inner block ends the life of the box, so the checks after it see what its
        // destruction leaves behind.
        for_working_dialog box("Searching", 0, 0);
        EXPECT_TRUE(box.shown()) << "delay 0: shown by the constructor";
        EXPECT_EQ(box.delay(), 0);
        Widget area = nullptr;
        run_events_until([&] { return (area = find_shown(g_shell, "draw")) != nullptr; });
        ASSERT_NE(area, nullptr);
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(box.step(nullptr, 1));
        EXPECT_FALSE(box.step(" - 10 found", 1));
        run_events_until([] { return false; }, 0.3);
        stop.pressed = true;
        EXPECT_TRUE(box.step(nullptr, 0)) << "every 0 still asks the STOP button";
        EXPECT_TRUE(box.stopped());
    }
    EXPECT_EQ(stop.shown, (std::vector<bool>{true, false, false})) << "shown, hidden, none running";
    EXPECT_EQ(find_shown(g_shell, "draw"), nullptr);
    // The stub is a local of this case and must be uninstalled before it goes out of scope.
    for_install_dialog(nullptr, nullptr);
    XFreeGC(XtDisplay(g_shell), glob_frame_gc);
    glob_frame_gc = nullptr;
    glob_main_widget = nullptr;
}

} // namespace


namespace {

TEST_P(Dialogs, GrabbedAreaIsABitmapOfWhatDiffersFromItsCorner)
{
    // A white window with a black bar at x 20 to 29 of its 40 columns.
    Display* d = XtDisplay(g_shell);
    const int screen = DefaultScreen(d);
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or framing the window, so its corner really is at 300,
    // 300.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(d, screen);
    Window target = XCreateWindow(d, RootWindow(d, screen), 300, 300, 40, 20, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    // Mapped before the bar is drawn, since drawing into a window that is not viewable is lost.
    XMapRaised(d, target);
    XSync(d, False);
    GC gc = XCreateGC(d, target, 0, nullptr);
    XSetForeground(d, gc, BlackPixel(d, screen));
    XFillRectangle(d, target, gc, 20, 0, 10, 20);
    XSync(d, False);

    // Started before the grab, which waits for the two corners; the half second gives it time to
    // begin. From 300, 300 to 340, 310 makes 40 by 10, the upper half of the window.
    run_tool("sleep 0.5; xdotool mousemove 300 300 click 1 sleep 0.3 mousemove 340 310 click 1");
    unsigned char* bitmap = nullptr;
    int width = 0, height = 0;
    ASSERT_TRUE(for_grab_screen_area(&bitmap, &width, &height, 100, 100));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 10);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Forty columns take five bytes a row, with the leftmost pixel in the lowest bit: x =
            // 20 is bit 4 of byte 2.
            const bool set = (bitmap[y * 5 + x / 8] >> (x % 8)) & 1;
            ASSERT_EQ(set, x >= 20 && x < 30) << x << "," << y;
        }
    mem_free(bitmap);

    // The same corner twice is an empty area.
    run_tool("sleep 0.5; xdotool mousemove 310 305 click 1 sleep 0.3 click 1");
    // bitmap still holds the address freed above, so the refused grab has to overwrite it with
    // null.
    EXPECT_FALSE(for_grab_screen_area(&bitmap, &width, &height, 100, 100));
    EXPECT_EQ(bitmap, nullptr);
    XFreeGC(d, gc);
    XDestroyWindow(d, target);
}

} // namespace


namespace {

// Gives the form's title as a string of its own; the compound string and the text converted from
// it are both freed here.
std::string dialog_title(Widget form)
{
    XmString title = nullptr;
    XtVaGetValues(form, XmNdialogTitle, &title, nullptr);
    char* text = for_xmstring_to_text(title);
    XmStringFree(title);
    std::string copy = text != nullptr ? text : "(none)";
    XtFree(text);
    return copy;
}

TEST_P(Dialogs, TitlesAreBlankInTheCadProgramsUnlessForced)
{
    const struct {
        bool standalone, force;
        const char* expected;
    } cases[] = {{true, false, "Parts"}, {false, false, " "}, {false, true, "Parts"}};
    for (const auto& c : cases) {
        // Initialised anew for each row, because the standalone flag given here decides whether an
        // unforced title is kept or becomes a single blank.
        for_init(g_shell, nullptr, nullptr, g_context, c.standalone);
        Widget form = for_create_form(g_shell, "Parts", c.force);
        EXPECT_EQ(dialog_title(form), c.expected) << c.standalone << c.force;
        XtDestroyWidget(XtParent(form));
    }
    // Capturing starts after the rows, so the text searched comes from the null conversion alone.
    Mes_print_capture out;
    EXPECT_EQ(for_xmstring_to_text(nullptr), nullptr);
    EXPECT_NE(out.text().find("error translating motif string"), std::string::npos) << out.text();
}

} // namespace

namespace {
// The value is the depth that Popups::SetUp uses to pick the display; the generator turns it into
// the test name ending, such as Depth8.
INSTANTIATE_TEST_SUITE_P(Depths, Dialogs, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
} // namespace
