// Scroll bars and sliders: their numbers, the forms functions that make
// them, their events under synthetic input and values left after their form.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "kex/kex.h"

#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>

#include <cstdlib>
#include <string>

namespace {

using forms_test::on_window;

// Runs small scripts through forms_test::run and compares what they print with fixed text, once at
// depth 8 and once at depth 24. Tests that need a pointer start a background command on the form's
// window first, because the script then stays in its modal Show until a handler or the stop button
// unloads the form. The tests at the end go below the script: they execute a program in an area of
// their own, fetch the Motif widgets from its variables and read their resources, at depth 24
// alone.
class RangesAtDepth : public forms_test::At_depth {};

// Ends the modal Show should the actions have missed: a button at the
// form's bottom left that the last action clicks.
const char* const stop_button = R"(
function stop(b) b.ParentForm.Unload() end
stopper = FormCommandButton(f, 0, 150, 60, 20, "Stop")  stopper.Click = stop
)";
// The click goes to (30, 160), the middle of the stop button, which reaches from (0, 150) to (60,
// 170). A form that uses the pair must therefore be at least 170 high and be called f. The leading
// space lets the text be appended to other actions, and the pause leaves the form's own handlers
// time to run first.
const char* const click_stop = " sleep 0.3 mousemove --window %1 30 160 click 1";

// Raising Min above the current Value pulls Value up with it: 5 becomes 10 when Min is set to 10,
// while 30 stays when Min becomes 20.
TEST_P(RangesAtDepth, ScrollBarNumbersFollowTheirResources)
{
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
h = FormHScrollBar(f, 10, 10, 200, 20)
v = FormVScrollBar(f, 250, 10, 20, 150)
[h.Horizontal] ` ` [v.Horizontal] ` ` [type(h)] ` ` [h.Left] ` ` [v.Height] nl
h.Max = 50  [h.Max] nl
h.Value = 5  h.Min = 10  [h.Value] ` ` [h.Min] nl
h.Value = 30  h.Min = 20  [h.Value] ` ` [h.Min] nl
h.SmallChange = 3  h.LargeChange = 7  [h.SmallChange] ` ` [h.LargeChange] nl
v.Max = 1000  v.Value = 999  [v.Value] ` ` [v.Max] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // The whole output is compared, so an additional message from the interpreter fails the test
    // as well as a wrong number does.
    EXPECT_EQ(r.out, "true false FormsScrollBar 10 150\n"
                     "50\n"
                     "10 10\n"
                     "30 20\n"
                     "3 7\n"
                     "999 1000\n");
}

// One slider is made from its position alone and shows the defaults, the other from the full
// argument list. In that list DecimalPoints comes before Value, so the arguments 2, 4 are printed
// as "4 2", Value first. The second slider sits in a frame, yet its ParentForm is the form around
// that frame.
TEST_P(RangesAtDepth, SliderPropertiesAndDefaults)
{
    const auto r = forms_test::run(R"(
f = FormDialog(300, 300)
s = FormSlider(f, 10, 10)
[s.Horizontal] ` ` [s.Min] ` ` [s.Max] ` ` [s.Value] ` ` [s.DecimalPoints] ` [` [s.Caption] `] ` [type(s)] nl
s.Max = 200  s.Min = -5  s.Value = 150  s.DecimalPoints = 1
[s.Max] ` ` [s.Min] ` ` [s.Value] ` ` [s.DecimalPoints] nl
s.Caption = "Level"  [s.Caption] nl
s.Caption = ""  `[` [s.Caption] `]` nl
s.Horizontal = false  [s.Horizontal] nl
fr = FormFrame(f, 0, 100, 200, 150)
t = FormSlider(fr, 5, 5, 150, -1, false, 1, 9, "In frame", 2, 4, {255, 0, 0})
[t.Horizontal] ` ` [t.Min] ` ` [t.Max] ` ` [t.Value] ` ` [t.DecimalPoints] ` ` [t.Caption] ` ` [type(t.ParentForm)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "true 0 100 0 0 [] FormsSlider\n"
                     "200 -5 150 1\n"
                     "Level\n"
                     "[]\n"
                     "false\n"
                     "false 1 9 4 2 In frame FormsForm\n");
}

// A refused assignment is reported and the script goes on, which is why the statement after it can
// still read the old value.
TEST_P(RangesAtDepth, WrongTypesAreRefusedAndChangeNothing)
{
    // One assignment that must fail, the expression that reads the property afterwards, and the
    // text which that expression prints. Change and Move are checked through Value, which must
    // keep its number when a non-procedure is bound.
    struct Case {
        const char* statement;
        const char* check;
        const char* expected;
    };
    const Case cases[] = {
        {"h.Min = \"x\"", "[h.Min]", "0"},
        {"h.Max = true", "[h.Max]", "50"},
        {"h.Value = {1}", "[h.Value]", "4"},
        {"h.SmallChange = 1.5", "[h.SmallChange]", "1"},
        {"h.LargeChange = \"10\"", "[h.LargeChange]", "10"},
        {"h.Change = 3", "[h.Value]", "4"},
        {"h.Move = \"p\"", "[h.Value]", "4"},
        {"s.Min = \"x\"", "[s.Min]", "0"},
        {"s.Max = false", "[s.Max]", "100"},
        {"s.Value = \"1\"", "[s.Value]", "3"},
        {"s.DecimalPoints = {2}", "[s.DecimalPoints]", "0"},
        {"s.Horizontal = 1", "[s.Horizontal]", "true"},
        {"s.Caption = 5", "[s.Caption]", "C"},
        {"s.Change = 4", "[s.Value]", "3"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(300, 200)\n"
                                                "h = FormHScrollBar(f, 10, 10, 200, 20)\n"
                                                "h.Max = 50  h.Value = 4  h.LargeChange = 10\n"
                                                "s = FormSlider(f, 10, 50, -1, -1, true, 0, 100, \"C\", 0, 3)\n"
                                                "x = 0\n") +
                                    c.statement + "\n" + c.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has("line 6 : Assigment for attribute of wrong type")) << c.statement << "\n" << r.out;
        // The check prints no newline and nothing is printed after it, so the expected value must
        // be the very end of the output, behind the error message.
        const std::string tail = c.expected;
        EXPECT_TRUE(r.out.size() >= tail.size() && r.out.compare(r.out.size() - tail.size(), tail.size(), tail) == 0)
            << c.statement << "\n" << r.out;
    }
}

// A refused call makes no widget and leaves x without a valid value. The cases vary the number of
// arguments, their types and the kind of parent: scroll bars refuse a frame as well as a label,
// while a slider refuses the label but may live in a frame, as the properties test shows.
TEST_P(RangesAtDepth, FormsFunctionsRefuseWrongArguments)
{
    const std::string box = "(widget Parent, integer Left, integer Top, integer Width, integer Height) expected";
    const std::string slider =
        "(FormSlider (widget Parent, integer Left, integer Top [, integer Width, integer Height, boolean Horizontal, "
        "integer Min, integer Max, string Caption, \n            integer DecimalPoints, integer Value, group "
        "BackColor ] )) expected";
    // The member expected refers to one of the two strings above instead of copying it, so those
    // strings must outlive the table.
    struct Case {
        const char* call;
        const std::string& expected;
    };
    // The slider cases move along the optional arguments: an integer where Horizontal wants a
    // boolean, a number as Caption, colour groups of two and of four elements instead of three,
    // and one argument too many after a correct colour.
    const Case cases[] = {
        {"FormHScrollBar(f, 1, 2, 3)", box},
        {"FormVScrollBar(f, 1, 2, 3, 4, 5)", box},
        {"FormVScrollBar(fr, 1, 2, 3, 4)", box},
        {"FormHScrollBar(l, 1, 2, 3, 4)", box},
        {"FormHScrollBar(f, 1, \"2\", 3, 4)", box},
        {"FormSlider(f, 1)", slider},
        {"FormSlider(l, 1, 2)", slider},
        {"FormSlider(f, 1, 2, 3, 4, 1)", slider},
        {"FormSlider(f, 1, 2, 3, 4, true, 0, 10, 7)", slider},
        {"FormSlider(f, 1, 2, 3, 4, true, 0, 10, \"c\", 0, 0, {1, 2})", slider},
        {"FormSlider(f, 1, 2, 3, 4, true, 0, 10, \"c\", 0, 0, {1, 2, 3, 4})", slider},
        {"FormSlider(f, 1, 2, 3, 4, true, 0, 10, \"c\", 0, 0, {1, 2, 3}, 9)", slider},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 100)\nfr = FormFrame(f, 0, 0, 50, 50)\n"
                                                "l = FormLabel(f, 1, 1, \"L\")\nx = ") +
                                    c.call + "\n`made:` [valid(x)]\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has("line 4 : Invalid parameter sequence : " + c.expected)) << c.call << "\n" << r.out;
        EXPECT_TRUE(r.has("made:false")) << c.call << "\n" << r.out;
    }
}

// The script variables stay after Unload, but using one must give an error and not reach the
// destroyed widget. The three forms differ in their past: one was never shown, one was still
// showing, and one had been shown and hidden.
TEST_P(RangesAtDepth, ValuesLeftAfterTheFormAreRefused)
{
    // Bound events too: their records go with the widgets.
    const auto r = forms_test::run(R"(
function p(x) end
f1 = FormDialog(200, 100)  h = FormHScrollBar(f1, 1, 1, 100, 20)  h.Change = p  h.Move = p
f2 = FormDialog(200, 100)  s = FormSlider(f2, 1, 1)  s.Change = p  s.Change = p  f2.Show(0)
f3 = FormDialog(200, 100)  v = FormVScrollBar(f3, 1, 1, 20, 80)  f3.Show(0)  f3.Hide()
f1.Unload()  f2.Unload()  f3.Unload()
`after` nl
[h.Value] nl
s.Caption = "gone" nl
v.Max = 3 nl
[s.Horizontal] nl
`end` nl
)");
    EXPECT_TRUE(r.has("after\n")) << r.out;
    for (int line = 8; line <= 11; ++line)
        EXPECT_TRUE(r.has("line " + std::to_string(line) + " : widget no longer exists")) << r.out;
    EXPECT_TRUE(r.has("end\n")) << r.out;
}

// Each bar gets one click on its left arrow, and the log shows which event that click raised. The
// second bar has two procedures on Change; they run in the order of binding, so "change:49" is
// logged before "done" unloads the form.
TEST_P(RangesAtDepth, ArrowClickRaisesMoveOnlyWhenMoveIsBound)
{
    // The bar is 200 wide: its left arrow is at its left end, the trough beyond.
    forms_test::start_in_background(
        on_window("Arrows", "mousemove --window %1 18 25 mousedown 1 sleep 0.1 mouseup 1 sleep 0.3 "
                            "mousemove --window %1 18 65 click 1"));
    // The first click at (18, 25) in the window is (8, 10) in the bar that starts at (10, 15),
    // which is the position the Move handler has to receive. The value goes from 50 to 49.
    const auto r = forms_test::run(R"(
log = ""
function changed(b) log = log + "change:" + string(b.Value) + " " end
function moved(b, button, x, y)
  log = log + "move:" + string(b.Value) + "/" + string(button) + "@" + string(x) + "," + string(y) + " "
end
// Unloading from inside the bar's own callback ends the modal Show.
function done(b) log = log + "done "  b.ParentForm.Unload() end
f = FormDialog(240, 180)
f.Caption = "Arrows"
a = FormHScrollBar(f, 10, 15, 200, 20)
a.Value = 50  a.Change = changed  a.Move = moved
b = FormHScrollBar(f, 10, 55, 200, 20)
b.Value = 50  b.Change = changed  b.Change = done
f.Show(1)
[log] nl
)");
    // A step back of SmallChange (1) each; a slow server may repeat the
    // held arrow, but the first bar never raises Change.
    EXPECT_EQ(r.out.rfind("move:49/1@8,10 ", 0), 0u) << r.out;
    // The first "change:" in the log must also be the start of the closing "change:49 done", so no
    // earlier one exists. Both searches would agree as well if neither text were there; the next
    // check excludes that.
    EXPECT_EQ(r.out.find("change:"), r.out.find("change:49 done \n")) << r.out;
    EXPECT_TRUE(r.out.ends_with("change:49 done \n")) << r.out;
}

// The press at x 38 is followed by two pointer moves before the release. The exact number of Move
// events is left open and only a minimum of two is required, whereas Change has to come exactly
// once, at the release.
TEST_P(RangesAtDepth, DraggingRaisesMoveWithTheHeldButtonThenChangeOnce)
{
    // If the drag misses the slider, Change never comes and the click on the stop button at the
    // end is what lets Show return; the test then fails on its output instead of hanging.
    forms_test::start_in_background(on_window(
        "Drag", "mousemove --window %1 38 25 mousedown 1 sleep 0.2 mousemove --window %1 60 25 sleep 0.2 "
                "mousemove --window %1 120 25 sleep 0.2 mouseup 1" + std::string(click_stop)));
    // Only the first Move stores its button and height, so later moves cannot overwrite them. The
    // stop button's text is inserted after f has been created, because it uses that variable.
    const auto r = forms_test::run(R"(
moves = 0  buttons = ""  changes = 0  last = -1
function moved(b, button, x, y)
  moves = moves + 1
  if buttons = "" then buttons = string(button) + "@" + string(y) end
end
function changed(b) changes = changes + 1  last = b.Value  b.ParentForm.Unload() end
f = FormDialog(240, 180)
f.Caption = "Drag"
a = FormHScrollBar(f, 10, 15, 200, 20)
a.Move = moved  a.Change = changed
)" + std::string(stop_button) + R"(
f.Show(1)
[moves >= 2] ` ` [buttons] ` ` [changes] ` ` [last > 0] nl
)");
    // The pointer is 10 down in the 20 high bar.
    EXPECT_TRUE(r.has("true 1@10 1 true\n")) << r.out;
}

// Assigning Change twice adds a second procedure and does not replace the first, so both counters
// must end equal.
TEST_P(RangesAtDepth, SliderDragCallsEveryBoundProcedure)
{
    // Where the scale's bar lies: its lowest part, the value shown above it.
    const auto measured = forms_test::run(R"(
f = FormDialog(260, 120)
s = FormSlider(f, 10, 10, 200, -1)
f.Show(0)
[s.Top + s.Height - 8] nl
f.Unload()
)");
    // The height is measured on a first form because the slider is made with height -1 and its
    // real height is known only once the widget exists. The form dragged below must give its
    // slider the same arguments, or y would miss the bar. Output without a number gives 0 here,
    // which the next line rejects.
    const int y = std::atoi(measured.out.c_str());
    ASSERT_GT(y, 10) << measured.out;
    // The slider starts at the left end (value 0).
    const std::string at = " --window %1 ";
    forms_test::start_in_background(on_window(
        "Slide", "mousemove" + at + "18 " + std::to_string(y) + " sleep 0.2 mousedown 1 sleep 0.2 mousemove" + at +
                     "80 " + std::to_string(y) + " sleep 0.2 mousemove" + at + "150 " + std::to_string(y) +
                     " sleep 0.2 mouseup 1" + click_stop));
    // No handler unloads this form: the click on the stop button is its regular end, after the
    // drag from x 18 over 80 to 150.
    const auto r = forms_test::run(R"(
first = 0  second = 0  seen = -1
function one(s) first = first + 1  seen = s.Value end
function two(s) second = second + 1 end
f = FormDialog(260, 180)
f.Caption = "Slide"
s = FormSlider(f, 10, 10, 200, -1)
s.Change = one  s.Change = two
)" + std::string(stop_button) + R"(
f.Show(1)
[first > 0] ` ` [first = second] ` ` [seen > 0] nl
)");
    EXPECT_TRUE(r.has("true true true\n")) << r.out;
}

// The parameter is the screen depth; the name generator makes the test names end in Depth8 and
// Depth24.
INSTANTIATE_TEST_SUITE_P(Depths, RangesAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// The Motif resources behind the script values.
class RangeResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        // When no display of depth 24 can be used, the reason goes into the skip message and the
        // test body is not run.
        if (!forms_test::use_display(24, &why))
            GTEST_SKIP() << why;
    }
    // Finds the widget behind a script variable by evaluating its name in the test's program area.
    // Null means that the expression failed or that its value is no widget, so the tests assert
    // the result before they read resources.
    Widget widget_of(const char* name)
    {
        Kex_symbol_rec value;
        Widget w = nullptr;
        if (area.kex_evaluate_expression(name, &value) != 0 || !for_widget_from_form(value, &w, false))
            return nullptr;
        return w;
    }
    // Unloads the form while the area that holds its variable still exists. GoogleTest calls this
    // after a skip or a failed assertion too, when f may never have been made, so the result is
    // ignored.
    void TearDown() override
    {
        Kex_symbol_rec ignored;
        area.kex_evaluate_expression("f.Unload()", &ignored);
    }
    Kex_program_area area;
};

// Motif lets a scroll bar's value run only up to its maximum less the slider size. The script's
// Max is that largest value, so it has to be converted in both directions: with a slider size of
// 10, say, a maximum of 110 reads as Max 100, and setting Max to 50 stores 60.
TEST_F(RangeResources, ScrollBarMaximumIsTheLargestValuePlusTheSliderSize)
{
    ASSERT_EQ(area.load_text("f = FormDialog(300, 100)\nh = FormHScrollBar(f, 1, 1, 200, 20)\nm = h.Max\n"
                             "g = FormHScrollBar(f, 1, 40, 200, 20)\ng.Max = 50\n"),
              0);
    ASSERT_EQ(area.execute(), 0);
    Widget bar = widget_of("h");
    ASSERT_NE(bar, nullptr);
    int maximum = 0, slider = 0;
    // XtVaGetValues writes through untyped pointers, so each variable must have the type of its
    // resource, int for these two and Dimension for the scale width in the next test.
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    EXPECT_EQ(maximum, 110);
    Kex_symbol_rec max;
    ASSERT_EQ(area.kex_evaluate_expression("m", &max), 0);
    int read = -1;
    ASSERT_TRUE(kex_read_integer(&max, &read));
    EXPECT_EQ(read, 110 - slider);
    // Max 50 with the bar's own slider size: the maximum resource holds both.
    Widget other = widget_of("g");
    ASSERT_NE(other, nullptr);
    XtVaGetValues(other, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    EXPECT_EQ(maximum, 50 + slider);
}

// Slider b is made vertical with a red trough and then turned horizontal; the colour has to
// survive that change. Slider a has neither a size nor a colour and serves as the contrast to the
// other two.
TEST_F(RangeResources, SliderSizeAndTrough)
{
    ASSERT_EQ(area.load_text("f = FormDialog(300, 300)\n"
                             "a = FormSlider(f, 1, 1)\n"
                             "b = FormSlider(f, 1, 100, 150, -1, false, 0, 10, \"\", 0, 0, {255, 0, 0})\n"
                             "b.Horizontal = true\n"
                             "c = FormSlider(f, 1, 200, 150, -1)\n"),
              0);
    ASSERT_EQ(area.execute(), 0);
    Widget a = widget_of("a");
    Widget b = widget_of("b");
    Widget c = widget_of("c");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    Dimension width_a = 0, width_c = 0;
    XtVaGetValues(a, XmNscaleWidth, &width_a, nullptr);
    XtVaGetValues(c, XmNscaleWidth, &width_c, nullptr);
    // This shows that 150 is not simply the default width, so the 150 of slider c must come from
    // its argument.
    EXPECT_NE(width_a, 150);
    EXPECT_EQ(width_c, 150);
    // Reads the trough colour from the scale's second child. With fewer than two children the
    // result stays "-1,-1,-1", which cannot match the red expected for b.
    auto trough = [](Widget scale) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(scale, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        int rgb[3] = {-1, -1, -1};
        if (count >= 2)
            for_core_get_color(children[1], XmNtroughColor, rgb[0], rgb[1], rgb[2]);
        return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
    };
    EXPECT_EQ(trough(b), "255,0,0");
    EXPECT_NE(trough(a), "255,0,0");
}

} // namespace
