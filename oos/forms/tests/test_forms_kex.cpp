// KEX programs that build forms on the test servers (depth 8 and 24): the
// forms functions, the properties with their wrong types, and values of
// destroyed widgets.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "forms/forms_classes.h"
#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <string>

namespace {

// Connects to the test server of the wanted depth before each case. A skip in SetUp keeps the case
// body from running, so a machine without the servers reports skipped cases and not failed ones.
class FormsAtDepth : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string why;
        if (!forms_test::use_display(GetParam(), &why))
            GTEST_SKIP() << why << " (scripts/test starts them)";
    }
};

TEST_P(FormsAtDepth, PropertiesOfEveryKindReadBackWhatWasSet)
{
    // Each program line from the first print on yields one line of output, in the order of the
    // table below. Several lines set a property twice or set a neighbour, to show side effects:
    // making c the default button takes the mark from b, and a new Height leaves the Width as it
    // was.
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
f.Caption = "Props"
[f.Caption] ` ` [f.Width] ` ` [f.Height] nl
f.BorderStyle = 2  [f.BorderStyle] ` `  f.BorderStyle = 3  [f.BorderStyle] nl
l = FormLabel(f, 5, 6, "two\nlines")
[l.Caption = "two\nlines"] ` ` [l.Left] ` ` [l.Top] ` ` [l.AutoSize] ` ` [type(l.ParentForm)] nl
l.Left = -5  [l.Left] ` `  l.Left = 10  [l.Left] nl
b = FormCommandButton(f, 10, 40, 100, 20, "Press")
b.Width = 120  [b.Width] ` ` [b.Height] ` ` [b.Left] nl
b.BorderStyle = -1  [b.Width] ` ` [b.Height] ` ` [b.BorderStyle] nl
b.Caption = "a caption far longer than the button"  [b.Width] nl
b.ForeColor = {255, 0, 0}  [b.ForeColor] nl
b.Enabled = false  [b.Enabled] ` `  b.Visible = false  [b.Visible] ` `  b.Visible = true  [b.Visible] nl
b.Tooltip = "abc"  [b.Tooltip] ` `  b.Tooltip = ""  `[` [b.Tooltip] `]` nl
b.Font = "fixed"  [b.Font] ` `  b.Font = ""  `[` [b.Font] `]` nl
c = FormCommandButton(f, 10, 70, 100, 20, "Other")
b.Default = true  c.Default = true  [b.Default] ` ` [c.Default] nl
c.Cancel = true  c.Cancel = false  [c.Cancel] ` `  c.Cancel = false  [c.Cancel] nl
t = FormTextBox(f, 10, 100, 120, 30)
t.Text = "hello"  [t.Text] ` ` [t.Width] ` ` [t.Height] nl
k = FormCheckBox(f, 150, 10, 100, 20, "Check")
[k.Value] ` `  k.Value = true  [k.Value] ` ` [k.Caption] nl
fr = FormFrame(f, 150, 40, 120, 80)
fl = FormLabel(fr, 2, 2, "in frame")
[fl.AutoSize] ` ` [type(fl.ParentForm)] ` ` [fr.Width] nl
o1 = FormOptionBox(fr, 2, 20, 0, 0, "one")
o2 = FormOptionBox(fr, 2, 40, 0, 0, "two")
[o1.Value] ` ` [o2.Value] ` `  o2.Value = true  [o2.Value] ` ` [type(o2.ParentForm)] nl
h0 = o1.Width  o1.Height = 33  [o1.Height] ` ` [o1.Width = h0] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // Some values do not read back as they were set: BorderStyle 3 reads as 1. A caption longer
    // than the button leaves its width at 120, and an empty Tooltip or Font reads back empty. A
    // label or option box inside a frame still names the form as its ParentForm.
    const char* const lines[] = {
        "Props 300 200\n",
        "2 1\n",
        "true 5 6 true FormsForm\n",
        "-5 10\n",
        "120 20 10\n",
        "120 20 -1\n",
        "120\n",
        "{ 255, 0, 0 }\n",
        "false false true\n",
        "abc []\n",
        "fixed []\n",
        "false true\n",
        "false false\n",
        "hello 120 30\n",
        "false true Check\n",
        "false FormsForm 120\n",
        "false false true FormsForm\n",
        "33 true\n",
    };
    std::string expected;
    for (const char* line : lines)
        expected += line;
    // The whole output is compared, so an unexpected script error anywhere in the program fails
    // the case too.
    EXPECT_EQ(r.out, expected);
}

TEST_P(FormsAtDepth, WrongTypesAreRefusedAndChangeNothing)
{
    // One refused assignment, with an expression printed afterwards to show that the old value
    // stayed.
    struct Case {
        const char* statement;
        const char* check; // printed after the statement
        const char* expected;
    };
    // Where the property itself is not printed, as with Click or the form's Left, the check reads
    // another property of the same widget to show that it still answers. A colour must be three
    // numbers: two elements, four elements and three strings are all refused.
    const Case cases[] = {
        {"b.Left = \"x\"", "[b.Left]", "10"},
        {"b.Width = true", "[b.Width]", "100"},
        {"b.Enabled = 1", "[b.Enabled]", "true"},
        {"b.ForeColor = {255, 0}", "[b.ForeColor = {0, 0, 255}]", "true"},
        {"b.ForeColor = {\"a\", \"b\", \"c\"}", "[b.ForeColor = {0, 0, 255}]", "true"},
        {"b.ForeColor = {1, 2, 3, 4}", "[b.ForeColor = {0, 0, 255}]", "true"},
        {"b.Caption = 5", "[b.Caption]", "B"},
        {"b.Default = \"yes\"", "[b.Default]", "false"},
        {"b.Click = 3", "[b.Caption]", "B"},
        {"b.Tooltip = 1", "`[` [b.Tooltip] `]`", "[]"},
        {"t.Text = 4", "[t.Text]", "kept"},
        {"k.Value = 0", "[k.Value]", "false"},
        {"f.Caption = 2", "[f.Caption]", "W"},
        {"f.Left = false", "[f.Width]", "200"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 100)\nf.Caption = \"W\"\n"
                                                "b = FormCommandButton(f, 10, 10, 100, 20, \"B\")\n"
                                                "b.ForeColor = {0, 0, 255}\n"
                                                "t = FormTextBox(f, 10, 40, 100, 30)  t.Text = \"kept\"\n"
                                                "k = FormCheckBox(f, 10, 70, 100, 20, \"K\")\n") +
                                    c.statement + "\n" + c.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        // The message is matched with the spelling that the runtime prints.
        EXPECT_TRUE(r.has("line 7 : Assigment for attribute of wrong type")) << c.statement << "\n" << r.out;
        // The check is the last thing printed and has no newline, so the output must end with the
        // expected text. The size is compared first because a shorter output would make the
        // subtraction wrap round: 60 characters ending in "10" are compared from position 58.
        EXPECT_TRUE(r.out.size() >= std::string(c.expected).size() &&
                    r.out.compare(r.out.size() - std::string(c.expected).size(), std::string::npos, c.expected) == 0)
            << c.statement << "\n" << r.out;
    }
}

TEST_P(FormsAtDepth, FormsFunctionsRefuseWrongArguments)
{
    struct Case {
        const char* call;
        const char* expected;
    };
    // The cases cover too few and too many arguments, a wrong type among the optional ones, and
    // parents that cannot hold the new widget: a frame inside a frame, an option box on a label, a
    // string in place of a widget.
    const Case cases[] = {
        {"FormDialog(300)", "(integer Width, integer Height [, boolean Toplevel]) expected"},
        {"FormDialog(300, 200, 5)", "(integer Width, integer Height [, boolean Toplevel]) expected"},
        {"FormBase(1)", "Invalid parameter sequence : () expected"},
        {"FormFrame(fr, 0, 0, 10, 10)", "(widget Parent, integer Left, integer Top, integer Width, integer Height) expected"},
        {"FormLabel(f, 1, 2)", "(widget Parent, integer Left, integer Top, string Caption) expected"},
        {"FormCommandButton(f, 1, 2, 3, 4, 5)",
         "(widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption) expected"},
        {"FormTextBox(\"f\", 1, 2, 3, 4)", "(widget Parent, integer Left, integer Top, integer Width, integer Height) expected"},
        {"FormCheckBox(f, 1, 2, 3, 4)",
         "(widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption) expected"},
        {"FormOptionBox(l, 1, 2, 3, 4, \"x\")",
         "(widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption) expected"},
        {"FormShow(l)", "(widget Form, string Caption, integer Left, integer Top) expected"},
        {"FormListFonts(1)", "(string Wildcard, string Display) expected"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 100)\nfr = FormFrame(f, 0, 0, 50, 50)\n"
                                                "l = FormLabel(f, 1, 1, \"L\")\nx = ") +
                                    c.call + "\n`made:` [valid(x)]\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has(std::string("line 4 : Invalid parameter sequence : ") + (c.expected[0] == '(' ? "" : "")))
            << c.call << "\n" << r.out;
        EXPECT_TRUE(r.has(c.expected)) << c.call << "\n" << r.out;
        // This also shows that the program went on after the error, as the line is printed by the
        // statement that follows the call.
        EXPECT_TRUE(r.has("made:false")) << c.call << "\n" << r.out;
    }
}

TEST_P(FormsAtDepth, OptionBoxesOnAFormShareOneGrowingFrame)
{
    // Left and Top are read relative to the shared frame, whose origin is where the first box was
    // placed. Box a at 10,20 therefore reads 0,0, and b at 10,50 reads 0,30 (50 - 20). A requested
    // height of 0 still gives a box with a height of its own.
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
a = FormOptionBox(f, 10, 20, 0, 0, "A")
b = FormOptionBox(f, 10, 50, 0, 0, "B")
[a.Left] ` ` [a.Top] ` ` [b.Left] ` ` [b.Top] nl
[b.Height > 0] nl
g = FormLabel(f, 0, 0, "x")
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "0 0 0 30\ntrue\n");
}

// The forms are unloaded in the reverse order of their creation. The first form may own the later
// ones, so unloading it first could take them along and make the other Unload calls fail.
TEST_P(FormsAtDepth, ValuesOfDestroyedWidgetsAreRefusedNotFollowed)
{
    // Every state: never shown, shown, hidden; then the values stay behind.
    const auto r = forms_test::run(R"(
f1 = FormDialog(100, 80)  l1 = FormLabel(f1, 1, 1, "never shown")
f2 = FormDialog(100, 80)  b2 = FormCommandButton(f2, 1, 1, 50, 20, "shown")  f2.Show(0)
f3 = FormDialog(100, 80)  t3 = FormTextBox(f3, 1, 1, 50, 30)  f3.Show(0)  f3.Hide()
f3.Unload()  f2.Unload()  f1.Unload()
`after` nl
[l1.Caption] nl
b2.Caption = "gone" nl
[t3.Text] nl
f2.Unload() nl
x = FormLabel(f1, 1, 1, "into a dead form")
[valid(x)] nl
`end` nl
)");
    // The lines count from the program's first, empty one.
    EXPECT_EQ(r.out.find("line 5 :"), std::string::npos) << r.out;
    EXPECT_TRUE(r.has("after\n")) << r.out;
    for (int line = 7; line <= 10; ++line)
        EXPECT_TRUE(r.has("line " + std::to_string(line) + " : widget no longer exists")) << r.out;
    // A dead form passed as a parent is refused by the parameter check, with a different message
    // from the one for properties and methods.
    EXPECT_TRUE(r.has("line 11 : Invalid parameter sequence")) << r.out;
    // The last print proves that none of the errors stopped the program.
    EXPECT_TRUE(r.has("false\nend\n")) << r.out;
}

TEST_P(FormsAtDepth, BenignMistakesAreScriptErrorsNotSevereOnes)
{
    const auto r = forms_test::run(R"(
f = FormDialog(100, 80)
l = FormLabel(f, 1, 1, "L")
f.Show(2)
`a` nl
p = l.Parent
`b` [valid(p)] nl
f.Unload()
`c` nl
)");
    EXPECT_TRUE(r.has("line 4 : illegal value for parameter style in method Show")) << r.out;
    EXPECT_TRUE(r.has("line 6 : Not yet implemented!")) << r.out;
    EXPECT_TRUE(r.has("a\n")) << r.out;
    // The refused read leaves p without a valid value.
    EXPECT_TRUE(r.has("bfalse\n")) << r.out;
    EXPECT_TRUE(r.has("c\n")) << r.out;
    EXPECT_EQ(r.out.find("unrecognised signal"), std::string::npos) << r.out;
}

TEST_P(FormsAtDepth, ListFontsGivesTheServersNames)
{
    // Without arguments the list is capped at 1000 names. The pattern "fixed" has no wildcard, so
    // its first match is the name itself. The reserved domain .invalid does not resolve, so
    // opening that display fails and the result is an empty list next to the error.
    const auto r = forms_test::run(R"(
f = FormDialog(100, 80)
all = FormListFonts()
fixed = FormListFonts("fixed")
[len(all) > 0] ` ` [len(all) <= 1000] ` ` [len(fixed) > 0] ` ` [fixed.el_1] nl
none = FormListFonts("*", "no-such-host.invalid:7")
[len(none)] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("true true true fixed\n")) << r.out;
    EXPECT_TRUE(r.has("ERROR: FormListFonts: unable to open display 'no-such-host.invalid:7'\n0\n")) << r.out;
}

// One dialog is never shown, and the other is made with the Toplevel argument and shown; both must
// go when the first form is unloaded.
TEST_P(FormsAtDepth, DestroyingTheOwnerShellTakesItsDialogsAlong)
{
    // The first form is an application shell only while the layer keeps no
    // top-level window: in a process that ran the window-service cases
    // first, their application shells are still there.
    if (for_toplevel_shell_count() != 0)
        GTEST_SKIP() << "the widget layer of this process keeps top-level windows of earlier cases: the first form "
                        "would not be an application shell";
    // The first form lives in the application shell; later ones are its dialogs.
    const auto r = forms_test::run(R"(
main = FormDialog(100, 80)
d1 = FormDialog(100, 80)  b1 = FormCommandButton(d1, 1, 1, 50, 20, "one")
d2 = FormDialog(100, 80, true)  d2.Show(0)
main.Unload()
a = valid(d1.Caption)  b = valid(b1.Caption)  c = valid(d2.Caption)
[a] ` ` [b] ` ` [c] nl
)");
    EXPECT_TRUE(r.has("line 6 : widget no longer exists")) << r.out;
    EXPECT_TRUE(r.has("false false false\n")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Depths, FormsAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace

namespace {

TEST(WidgetFromValue, WidgetObjectsRawWidgetsAndOtherValues)
{
    // A plain TEST has no fixture to connect to a server, so the case does it here and skips in
    // the same way.
    std::string why;
    if (!forms_test::use_display(24, &why))
        GTEST_SKIP() << why;
    Kex_program_area area;
    ASSERT_EQ(area.load_text("f = FormDialog(100, 60)\nb = FormCommandButton(f, 1, 1, 60, 20, \"Go\")\n"
                             "bare = FormBase()\n"),
              0);
    // The program makes its widgets when it is executed; the expressions below then fetch them
    // from the area by name.
    ASSERT_EQ(area.execute(), 0);
    Kex_symbol_rec button, bare, number, form;
    ASSERT_EQ(area.kex_evaluate_expression("b", &button), 0);
    ASSERT_EQ(area.kex_evaluate_expression("bare", &bare), 0);
    ASSERT_EQ(area.kex_evaluate_expression("7", &number), 0);
    ASSERT_EQ(area.kex_evaluate_expression("f", &form), 0);
    Widget w = nullptr;
    ASSERT_TRUE(for_widget_from_form(button, &w, false));
    // The button's caption also serves as the name of its Xt widget.
    EXPECT_STREQ(XtName(w), "Go");
    Kex_symbol_rec raw;
    // A value of this type carries the Widget pointer itself, and the lookup must hand back the
    // same pointer.
    raw.set_object(&kex_window_type, w);
    Widget same = nullptr;
    EXPECT_TRUE(for_widget_from_form(raw, &same, true));
    EXPECT_EQ(same, w);
    // An object from FormBase has no widget. The call fails and also clears w, which still held
    // the button from the first lookup.
    EXPECT_FALSE(for_widget_from_form(bare, &w, false));
    EXPECT_EQ(w, nullptr);
    EXPECT_FALSE(for_widget_from_form(number, &w, false));
    Kex_symbol_rec other;
    // An object of a type that the lookup does not take is refused by its type, and the error
    // names that type.
    other.set_object(&kex_gc_type, &number);
    // The capture starts just before this call, so the text compared below belongs to it alone.
    Mes_print_capture captured;
    EXPECT_FALSE(for_widget_from_form(other, &w, false));
    EXPECT_EQ(captured.text(), "ERROR: for_widget_from_form - unexpected type 'GC'.\n");
    // Once the form is unloaded its widgets are found no more.
    Kex_symbol_rec ignored;
    // Evaluating the expression runs the method; its result is of no interest.
    ASSERT_EQ(area.kex_evaluate_expression("f.Unload()", &ignored), 0);
    // The value in button was fetched before the unload and is unchanged, yet it must not lead to
    // the destroyed widget.
    EXPECT_FALSE(for_widget_from_form(button, &w, false));
}

} // namespace
