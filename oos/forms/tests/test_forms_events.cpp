// Procedures bound to widget events, fired by synthetic input (xdotool)
// while the KEX program waits in a modal Show.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <X11/keysym.h>

#include <string>

namespace {

using forms_test::on_window;

// Runs once for each display depth listed at the instantiation below. Where a case shows its form
// with Show(1), the input command has to be started before the program, because Show(1) holds the
// run until a handler hides or unloads the form.
class FormEvents : public forms_test::At_depth {};

TEST_P(FormEvents, ClickRunsEveryBindingInOrderAndUnloadEndsTheModalShow)
{
    // The point 40,20 falls inside the button, which covers 10 to 90 across and 10 to 40 down.
    forms_test::start_in_background(on_window("Clicks", "mousemove --window %1 40 20 click 1"));
    const auto r = forms_test::run(R"(
log = ""
function first(b) log = log + "first:" + type(b) + " " end
function second(b) log = log + "second " ParentOf.Unload() end
f = FormDialog(200, 100)
ParentOf = f
f.Caption = "Clicks"
b = FormCommandButton(f, 10, 10, 80, 30, "Go")
b.Click = first
b.Click = second
f.Show(1)
[log] nl
[b.Caption] nl
)");
    EXPECT_TRUE(r.has("first:FormsCommandButton second \n")) << r.out;
    // The button went with its form.
    EXPECT_TRUE(r.has("line 13 : widget no longer exists")) << r.out;
}

TEST_P(FormEvents, MouseDownGetsButtonShiftAndPositionAndTheWheelIsIgnored)
{
    // Button 1 comes last because the handler unloads the form on it; any click sent later would
    // find no window.
    forms_test::start_in_background(on_window(
        "Mouse", "mousemove --window %1 25 15 click 4 click 5 click 3 click 1"));
    // Positions are relative to the label: the pointer at 25,15 less the label's origin 10,10
    // gives 15,5.
    const auto r = forms_test::run(R"(
log = ""
function down(l, button, shift, x, y)
  log = log + string(button) + "/" + string(shift) + "@" + string(x) + "," + string(y) + " "
  if button = 1 then l.ParentForm.Unload() end
end
f = FormDialog(200, 100)
f.Caption = "Mouse"
l = FormLabel(f, 10, 10, "a label wide enough to click")
l.MouseDown = down
f.Show(1)
[log] nl
)");
    // Button 3 gives code 2; the wheel (4 and 5) runs nothing.
    EXPECT_TRUE(r.has("2/0@15,5 1/0@15,5 \n")) << r.out;
    EXPECT_EQ(r.out.find("unrecognised signal"), std::string::npos) << r.out;
}

TEST_P(FormEvents, KeyEventsOfATextBox)
{
    // The click gives the text box the focus before anything is typed. Return ends the sequence,
    // since its key down (13) unloads the form and so ends Show.
    forms_test::start_in_background(
        on_window("Keys", "mousemove --window %1 40 20 click 1 sleep 0.2 type --delay 50 aA") +
        " && xdotool key Left && xdotool key Return");
    const auto r = forms_test::run(R"(
press = ""  down = ""
function on_press(t, c, s) press = press + string(c) + "/" + string(s) + " " end
function on_down(t, c, s)
  down = down + string(c) + "/" + string(s) + " "
  if c = 13 then t.ParentForm.Unload() end
end
f = FormDialog(200, 100)
f.Caption = "Keys"
t = FormTextBox(f, 10, 10, 150, 30)
t.KeyPress = on_press
t.KeyDown = on_down
f.Show(1)
`press ` [press] nl
`down ` [down] nl
)");
    // KeyPress reports characters, so a and A differ (97 and 65), while KeyDown reports 65 for
    // both and tells them apart by the shift state. Return appears in both logs although its
    // KeyDown handler unloads the form.
    EXPECT_TRUE(r.has("press 97/0 65/1 13/0 \n")) << r.out;
    // Shift alone is a key down of its own (16) with its state; Left has a code, no character.
    EXPECT_TRUE(r.has("down 65/0 16/1 65/1 37/0 13/0 \n")) << r.out;
}

TEST_P(FormEvents, CheckBoxClickAfterAnAssignmentThatRaisedNone)
{
    forms_test::start_in_background(on_window("Toggle", "mousemove --window %1 20 20 click 1"));
    // The handler hides the form instead of unloading it, so that k.Value can still be read after
    // Show returns. The assignment sets the box without raising Click, and the real click then
    // turns it back to false.
    const auto r = forms_test::run(R"(
clicks = 0
function clicked(k) clicks = clicks + 1  k.ParentForm.Hide() end
f = FormDialog(200, 100)
f.Caption = "Toggle"
k = FormCheckBox(f, 10, 10, 120, 25, "Box")
k.Click = clicked
k.Value = true
`before ` [clicks] nl
f.Show(1)
`after ` [clicks] ` ` [k.Value] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("before 0\nafter 1 false\n")) << r.out;
}

TEST_P(FormEvents, FormLoadPaintAndUnloadEventsFollowTheShell)
{
    // No input is needed, as the Paint handler itself hides the form and ends Show. The log is
    // printed before d.Unload() is called, so its "unload" entry comes from the hiding. The main
    // form is made first so that d is a dialog of it.
    const auto r = forms_test::run(R"(
log = ""
function loaded(f) log = log + "load " end
function painted(f) log = log + "paint "  f.Hide() end
function unloaded(f) log = log + "unload " end
main = FormDialog(60, 40)
d = FormDialog(200, 100)
d.Load = loaded
d.Paint = painted
d.Unload = unloaded
d.Show(1)
[log] nl
d.Unload()
main.Unload()
)");
    EXPECT_TRUE(r.has("load paint unload \n")) << r.out;
}

// The program has ended when its modeless form is clicked: the form keeps
// the program, with its globals, until the form goes.
TEST_P(FormEvents, AModelessFormKeepsItsProgramUntilTheFormGoes)
{
    // Counted relative to a baseline, since earlier cases in the process may have left areas kept.
    const int kept_before = kex_kept_area_count();
    // Show(0) does not wait, so the run returns while the form is still up and its handlers have
    // yet to be called.
    const auto r = forms_test::run(R"(
count = 0
function clicked(b) count = count + 1  `clicked ` [count] nl end
function close(b) `closing` nl  f.Unload() end
f = FormDialog(200, 100)
f.Caption = "Kept"
b = FormCommandButton(f, 10, 10, 80, 30, "Go")
b.Click = clicked
c = FormCommandButton(f, 100, 10, 80, 30, "Close")
c.Click = close
f.Show(0)
)");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(kex_kept_area_count(), kept_before + 1);
    // Both buttons are hit in turn: 40,20 lies in Go (10 to 90 across) and 130,20 in Close (100 to
    // 180). Two clicks on Go must print 1 and then 2, which shows that the global count outlives
    // the run.
    forms_test::start_in_background(on_window(
        "Kept", "mousemove --window %1 40 20 click 1 sleep 0.3 click 1 sleep 0.3 mousemove --window %1 130 20 click 1"));
    forms_test::wait_background();
    // The capture has to be in place before events are processed, because the handlers print from
    // there.
    Mes_print_capture captured;
    forms_test::process_events_for(0.5);
    EXPECT_EQ(captured.text(), "clicked 1\nclicked 2\nclosing\n");
    EXPECT_EQ(kex_kept_area_count(), kept_before) << "the program went with its form";
}

// An area that its owner destroyed goes whatever its forms hold: their
// events call nothing.
TEST_P(FormEvents, EventsOfAFormWhoseProgramAreaWasDestroyedCallNothing)
{
    const int kept_before = kex_kept_area_count();
    {
        // The inner scope destroys the area while its form is still shown, so the binding of the
        // button outlives the program it names.
        Kex_program_area area;
        ASSERT_EQ(area.load_text(R"(
function clicked(b) `clicked` nl end
f = FormDialog(200, 100)
f.Caption = "Orphan"
b = FormCommandButton(f, 10, 10, 80, 30, "Go")
b.Click = clicked
f.Show(0)
)"),
                  0);
        ASSERT_EQ(area.execute(), 0);
    }
    EXPECT_EQ(kex_kept_area_count(), kept_before);
    forms_test::start_in_background(on_window("Orphan", "mousemove --window %1 40 20 click 1"));
    forms_test::wait_background();
    Mes_print_capture captured;
    forms_test::process_events_for(0.5);
    // The procedure would print "clicked" if it were called, so empty output shows that the click
    // ran nothing.
    EXPECT_EQ(captured.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, FormEvents, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

TEST(KeyCodes, NamedKeysKeypadAndFunctionKeysHaveTheirCodes)
{
    struct Case {
        KeySym keysym;
        int code; // -1: no code
    };
    // The function keys run on from F1 = 112 to F16 = 112 + 15 = 127, and F17 has no code. Letters
    // have none here either, so the 65 that KeyDown reports for a does not come from this mapping.
    const Case cases[] = {
        {XK_BackSpace, 8}, {XK_Tab, 9},       {XK_Return, 13},   {XK_Escape, 27},   {XK_Prior, 33},
        {XK_Down, 40},     {XK_Insert, 45},   {XK_Delete, 46},   {XK_Help, 47},     {XK_Cancel, 3},
        {XK_Menu, 18},     {XK_Shift_R, 16},  {XK_Control_L, 17}, {XK_KP_0, 96},    {XK_KP_9, 105},
        {XK_KP_Multiply, 106}, {XK_KP_Divide, 111}, {XK_F1, 112}, {XK_F16, 127},    {XK_Num_Lock, 144},
        {XK_F17, -1},      {XK_a, -1},        {XK_Alt_L, -1},    {XK_KP_Enter, -1},
    };
    for (const Case& c : cases) {
        // Preset to a value that no case expects, so a call that returns true without storing a
        // code fails the comparison.
        int code = -7;
        EXPECT_EQ(frm_keysym_to_key_code(c.keysym, &code), c.code >= 0) << std::hex << c.keysym;
        if (c.code >= 0) {
            EXPECT_EQ(code, c.code) << std::hex << c.keysym;
        }
    }
}

// The second press of a pair counts from the first; later presses within
// the time of that first one raise the event again, a late one starts anew.
TEST(DoubleClicks, PressesCountFromTheRememberedPress)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text("log = \"\"\n"
                             "function double(p, b, s, x, y) log = log + string(x) + \"/\" + string(b) + \" \" end\n"),
              0);
    ASSERT_EQ(area.execute(), 0);
    // The handler is called directly, without a widget or a display, so the binding carries all it
    // needs: the procedure, the value passed as its first argument and the area to run it in.
    Forms_EventBinding binding;
    ASSERT_EQ(area.kex_evaluate_expression("double", &binding.procedure), 0);
    binding.self.set_integer(0);
    binding.area = &area;

    // Far from any press of other tests.
    const Time start = 4000000000UL;
    struct Press {
        Time after;
        unsigned int button;
    };
    // Press 2 (150) and press 3 (190) are in time of press 1. Press 4 at 250 is too late for it,
    // though just 60 after press 3, and starts anew; press 5 is 50 after that and counts. Press 7
    // starts anew again, and the wheel presses 6 and 8 raise nothing.
    const Press presses[] = {{0, 1}, {150, 1}, {190, 3}, {250, 1}, {300, 2}, {310, 4}, {700, 1}, {701, 5}};
    int x = 0;
    for (const Press& p : presses) {
        XEvent event{};
        event.type = ButtonPress;
        event.xbutton.button = p.button;
        event.xbutton.time = start + p.after;
        // The x position numbers the presses, so the log tells which of them raised the event.
        event.xbutton.x = ++x;
        frm_double_click_handler(nullptr, &binding, &event, nullptr);
    }
    // A release 10 after the last remembered press is in time, but must not count as a second
    // press.
    XEvent release{};
    release.type = ButtonRelease;
    release.xbutton.button = 1;
    release.xbutton.time = start + 710;
    frm_double_click_handler(nullptr, &binding, &release, nullptr);

    Kex_symbol_rec log;
    ASSERT_EQ(area.kex_evaluate_expression("log", &log), 0);
    // Each entry is press number and button code: X button 1 gives 1, button 3 gives 2 and button
    // 2 gives 4.
    EXPECT_STREQ(log.get_string_value(), "2/1 3/2 5/4 ");
}

} // namespace
