// List boxes and combo boxes driven by KEX programs on the test servers:
// their properties, wrong types, odd indexes, events and destruction.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "kex/kex.h"

#include <Xm/DragDrop.h>
#include <Xm/ScrolledW.h>

#include <string>

namespace {

using forms_test::on_window;

// The cases use literal pixel positions and whole output texts, so a changed size or place in a
// program usually means changing the input command and the expected lines with it.
class ListKinds : public forms_test::At_depth {};

TEST_P(ListKinds, ListBoxItemsSelectionAndModes)
{
    // The steps build on each other, as every selection acts on the mode and the items left by the
    // line before. Adding or moving a line here shifts what the later ones mean.
    const auto r = forms_test::run(R"(
f = FormDialog(300, 300)
fr = FormFrame(f, 150, 10, 140, 140)
inner = FormListBox(fr, 5, 5, 100, 100)
[type(inner)] ` ` [type(inner.ParentForm)] nl
l = FormListBox(f, 10, 10, 120, 100)
[l.MultiSelect] ` ` [l.ListCount] ` ` [len(l.ListIndex)] nl
[l.Left] ` ` [l.Top] ` ` [l.Width] ` ` [l.Height] nl
l.Left = 20  l.Width = 110  l.Visible = false  [l.Left] ` ` [l.Width] ` ` [l.Visible] nl
l.Visible = true  [l.Visible] nl
l.List = {"one", "two", "three", "four", "five"}
[l.ListCount] ` ` [l.List] nl
l.ListIndex = {2, 4}  [l.ListIndex] nl
l.MultiSelect = "Extend"  l.ListIndex = {2, 4}  [l.ListIndex] ` ` [l.MultiSelect] nl
l.MultiSelect = "Simple"  l.ListIndex = {5, 1}  [l.ListIndex] ` ` [l.MultiSelect] nl
l.MultiSelect = "extend"  [l.MultiSelect] nl
l.MultiSelect = "None"  l.ListIndex = {0}  [l.ListIndex] nl
l.ListIndex = {9, -3, 3}  [l.ListIndex] nl
l.ListIndex = {}  [len(l.ListIndex)] nl
l.ListIndex = {1, "x", 2}  [l.ListIndex] nl
l.List = {"a", "b", 7, "c"}  [l.List] nl
l.List = {}  [l.ListCount] ` ` [len(l.ListIndex)] ` ` [len(l.List)] nl
l.ListIndex = {1, 0}  [len(l.ListIndex)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // Selections read back in ascending order, so {5, 1} gives { 1, 5 }. Mode names are case
    // sensitive: "extend" leaves the mode at Simple. Positions outside the list are passed over,
    // so {9, -3, 3} selects 3. The first element of a wrong type ends the assignment: {1, "x", 2}
    // gives { 1 }, where going on would have left 2 in single selection, and {"a", "b", 7, "c"}
    // keeps two items.
    const char* const lines[] = {
        "FormsListBox FormsForm\n",
        "None 0 0\n",
        "10 10 120 100\n",
        "20 110 false\n",
        "true\n",
        "5 { one, two, three, four, five }\n",
        // Single selection keeps only the last position.
        "{ 4 }\n",
        "{ 2, 4 } Extend\n",
        "{ 1, 5 } Simple\n",
        "Simple\n",
        // Position 0 is the last item.
        "{ 5 }\n",
        "{ 3 }\n",
        "0\n",
        "{ 1 }\n",
        "{ a, b }\n",
        "0 0 0\n",
        "0\n",
    };
    std::string expected;
    for (const char* line : lines)
        expected += line;
    // Comparing the whole output also shows that odd positions and elements print no error.
    EXPECT_EQ(r.out, expected);
}

TEST_P(ListKinds, ListBoxScrollPositions)
{
    // Thirty items are more than the box can show, so there is room to scroll to 7. The values 99
    // and -4 lie outside the list and leave the position at 1; 99 does not move it to the end.
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
l = FormListBox(f, 10, 10, 120, 100)
items = {}
i = 1
while i <= 30 do items = items + {"item " + string(i)}  i = i + 1 end
l.List = items
[l.ValueVS] ` ` [l.ValueHS] nl
l.ValueVS = 7  [l.ValueVS] nl
l.ValueVS = 1  [l.ValueVS] nl
l.ValueVS = 99  [l.ValueVS] ` `  l.ValueVS = -4  [l.ValueVS] nl
l.ValueHS = 1  [l.ValueHS] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "1 1\n7\n1\n1 1\n1\n");
}

TEST_P(ListKinds, ComboBoxEntriesAndCurrentEntry)
{
    // An empty string makes no entry, so {"a", "", "b"} becomes two entries and index 2 is b.
    // Unlike in a list box, 0 does not mean the last entry: 0, 3 and -1 all leave the current
    // index at 2. Reading SetFocus gives false.
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
c = FormComboBox(f, 10, 10, 120, 30)
[type(c)] ` ` [c.ListIndex] ` ` [len(c.List)] nl
c.List = {"a", "", "b"}
[c.List] nl
c.ListIndex = 2  [c.ListIndex] nl
c.ListIndex = 0  [c.ListIndex] ` `  c.ListIndex = 3  [c.ListIndex] ` `  c.ListIndex = -1  [c.ListIndex] nl
c.List = {"x", "y", 3, "z"}  [c.List] nl
c.ListIndex = 2  c.List = {}  [c.ListIndex] ` ` [len(c.List)] nl
c.ListIndex = 1  [c.ListIndex] nl
h = c.Height  c.Width = 150  [c.Width] ` ` [c.Height = h] nl
c.Height = 40  [c.Height] ` ` [c.Width] nl
c.Left = 20  c.Top = 25  [c.Left] ` ` [c.Top] nl
c.Enabled = false  [c.Enabled] ` `  c.Visible = false  [c.Visible] ` `  c.Visible = true  [c.Visible] nl
[c.SetFocus] ` `  c.SetFocus = true  [type(c.ParentForm)] nl
fr = FormFrame(f, 150, 10, 140, 100)
d = FormComboBox(fr, 5, 5, 100, 30)
d.List = {"p", "q"}  d.ListIndex = 2  [d.ListIndex] ` ` [type(d.ParentForm)] nl
f.Unload()
)");
    EXPECT_EQ(r.status, 0) << r.out;
    // The index is -1 while there is no current entry: at the start, after the entries are
    // emptied, and when index 1 is asked of an empty list. Setting the width keeps the height, and
    // the other way round.
    const char* const lines[] = {
        "FormsComboBox -1 0\n",
        "{ a, b }\n",
        "2\n",
        "2 2 2\n",
        "{ x, y }\n",
        "-1 0\n",
        "-1\n",
        "150 true\n",
        "40 150\n",
        "20 25\n",
        "false false true\n",
        "false FormsForm\n",
        "2 FormsForm\n",
    };
    std::string expected;
    for (const char* line : lines)
        expected += line;
    // A message printed by any of the ignored index values would show up as a difference here.
    EXPECT_EQ(r.out, expected);
}

TEST_P(ListKinds, WrongTypesAreRefusedAndChangeNothing)
{
    // One assignment of a wrong type, what to print after it, and the text that the output must
    // then end with.
    struct Case {
        const char* statement;
        const char* check;
        const char* expected;
    };
    // In l.ValueVS = x the name x has not been assigned anywhere in the program. Procedures cannot
    // be read back usefully, so the Click and MoveVS cases print another property of the same
    // widget instead. An empty array is refused too where a number or a procedure is wanted.
    const Case cases[] = {
        {"l.List = \"one\"", "[l.List]", "{ k }"},
        {"l.ListIndex = 1", "[l.ListIndex]", "{ 1 }"},
        {"l.MultiSelect = 2", "[l.MultiSelect]", "None"},
        {"l.ValueVS = x", "[l.ValueVS]", "1"},
        {"l.ValueHS = true", "[l.ValueHS]", "1"},
        {"l.Click = 1", "[l.ListIndex]", "{ 1 }"},
        {"l.MoveVS = \"p\"", "[l.ListCount]", "1"},
        {"l.Width = false", "[l.ListCount]", "1"},
        {"c.List = 5", "[c.List]", "{ e }"},
        {"c.ListIndex = \"1\"", "[c.ListIndex]", "1"},
        {"c.Width = \"w\"", "[c.Width]", "100"},
        {"c.Height = {}", "[c.Width]", "100"},
        {"c.SetFocus = 1", "[c.ListIndex]", "1"},
        {"c.Click = {}", "[c.ListIndex]", "1"},
    };
    for (const Case& cs : cases) {
        const std::string program = std::string("f = FormDialog(200, 200)\n"
                                                "l = FormListBox(f, 10, 10, 100, 80)  l.List = {\"k\"}\n"
                                                "l.ListIndex = {1}\n"
                                                "c = FormComboBox(f, 10, 100, 100, 30)  c.List = {\"e\"}\n"
                                                "c.ListIndex = 1\n") +
                                    cs.statement + "\n" + cs.check + "\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has("line 6 : Assigment for attribute of wrong type")) << cs.statement << "\n" << r.out;
        const std::string tail = std::string(cs.expected);
        // The size test guards the subtraction, which would wrap round for an output shorter than
        // the expected tail.
        EXPECT_TRUE(r.out.size() >= tail.size() && r.out.compare(r.out.size() - tail.size(), tail.size(), tail) == 0)
            << cs.statement << "\n" << r.out;
    }
}

TEST_P(ListKinds, FormsFunctionsRefuseWrongArgumentsAndDeadParents)
{
    // The list has too few arguments, one too many, a string for a number, and three unusable
    // parents: a label, a plain number and a frame whose form has been unloaded.
    const char* const calls[] = {
        "FormListBox(f, 1, 2, 3)",
        "FormListBox(l, 1, 2, 3, 4)",
        "FormListBox(f, 1, 2, 3, \"4\")",
        "FormComboBox(f, 1, 2, 3, 4, 5)",
        "FormComboBox(7, 1, 2, 3, 4)",
        "FormComboBox(gone, 1, 2, 3, 4)",
    };
    for (const char* call : calls) {
        const std::string program = std::string("f = FormDialog(200, 100)\nl = FormLabel(f, 1, 1, \"L\")\n"
                                                "g = FormDialog(50, 50)  gone = FormFrame(g, 0, 0, 9, 9)  g.Unload()\n"
                                                "x = ") +
                                    call + "\n`made:` [valid(x)]\nf.Unload()\n";
        const auto r = forms_test::run(program);
        // Every cause gives the same message, so a script cannot tell a dead parent from a wrong
        // argument by its text.
        EXPECT_TRUE(r.has("line 4 : Invalid parameter sequence : (widget Parent, integer Left, integer Top, "
                          "integer Width, integer Height) expected"))
            << call << "\n" << r.out;
        EXPECT_TRUE(r.has("made:false")) << call << "\n" << r.out;
    }
}

TEST_P(ListKinds, ValuesOfDestroyedListsAndCombosAreRefused)
{
    // Never shown, shown, hidden; with bindings on the lists, scroll bars and panes.
    const auto r = forms_test::run(R"(
function p(w) end
f1 = FormDialog(150, 150)  l1 = FormListBox(f1, 1, 1, 100, 80)  l1.MoveVS = p  l1.MoveHS = p
f2 = FormDialog(150, 150)  c2 = FormComboBox(f2, 1, 1, 100, 30)  c2.Click = p  c2.List = {"a"}  f2.Show(0)
f3 = FormDialog(150, 150)  l3 = FormListBox(f3, 1, 1, 100, 80)  l3.Click = p  l3.DblClick = p  f3.Show(0)  f3.Hide()
f3.Unload()  f2.Unload()  f1.Unload()
`after` nl
[l1.List] nl
c2.ListIndex = 1 nl
[c2.ListIndex] nl
l3.ListIndex = {1} nl
[l3.ValueVS] nl
`end` nl
)");
    EXPECT_EQ(r.out.find("line 6 :"), std::string::npos) << r.out;
    EXPECT_TRUE(r.has("after\n")) << r.out;
    for (int line = 8; line <= 12; ++line)
        EXPECT_TRUE(r.has("line " + std::to_string(line) + " : widget no longer exists")) << r.out;
    EXPECT_TRUE(r.has("end\n")) << r.out;
}

// The pause of 0.6 seconds keeps the click on the first item apart from the double click, whose
// two presses are 80 milliseconds apart.
TEST_P(ListKinds, ListBoxEventsFromTheMouse)
{
    // A click on the first item, a wheel turn, then a double click on the second.
    forms_test::start_in_background(on_window(
        "Lists", "mousemove --window %1 40 18 click 1 click 4 sleep 0.6 mousemove --window %1 40 40 click --repeat 2 --delay 80 1"));
    // The double click handler unloads the form, which ends Show and lets the log be printed. The
    // wheel turn must leave no entry, as the MouseDown handler would have logged its button.
    const auto r = forms_test::run(R"(
log = ""
function clicked(l) log = log + "click" + string(l.ListIndex) + " " end
function again(l) log = log + "again " end
function dbl(l) log = log + "dbl" + string(l.ListIndex) + " "  l.ParentForm.Unload() end
function down(l, b, s, x, y) log = log + "down" + string(b) + " " end
f = FormDialog(200, 150)
f.Caption = "Lists"
l = FormListBox(f, 10, 10, 150, 100)
l.List = {"first", "second", "third"}
l.Click = clicked
l.Click = again
l.DblClick = dbl
l.MouseDown = down
f.Show(1)
[log] nl
)");
    // Each press logs MouseDown before the list reacts. The first press of the pair selects item 2
    // and runs both Click procedures; the second raises DblClick in place of another Click.
    EXPECT_TRUE(r.has("down1 click{ 1 } again down1 click{ 2 } again down1 dbl{ 2 } \n")) << r.out;
    EXPECT_EQ(r.out.find("unrecognised signal"), std::string::npos) << r.out;
}

TEST_P(ListKinds, ListBoxScrollBarMovesRaiseMoveVS)
{
    // Clicks on the lower arrow of the vertical scroll bar, at the list's right edge.
    forms_test::start_in_background(on_window(
        "Scroll", "mousemove --window %1 162 104 click 1 sleep 0.3 click 1 sleep 0.3 click 1"));
    // The third move hides the form and so ends Show. If a click raised no event, the program
    // would go on waiting. Hiding instead of unloading keeps the list alive for the read of
    // ValueVS that follows.
    const auto r = forms_test::run(R"(
moves = 0
function moved(l)
  moves = moves + 1
  if moves = 3 then l.ParentForm.Hide() end
end
f = FormDialog(200, 150)
f.Caption = "Scroll"
l = FormListBox(f, 10, 10, 160, 100)
items = {}
i = 1
while i <= 40 do items = items + {"row " + string(i)}  i = i + 1 end
l.List = items
l.MoveVS = moved
f.Show(1)
[moves] ` ` [l.ValueVS > 1] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("3 true\n")) << r.out;
}

TEST_P(ListKinds, ComboBoxChoiceRunsEveryClickWithTheNewIndex)
{
    // A click posts the pane with the current entry under the pointer; the
    // next entry lies one entry height further down.
    forms_test::start_in_background(on_window(
        "Combo", "mousemove --window %1 50 25 click 1 sleep 1.5 mousemove_relative 0 24 sleep 1 click 1"));
    // The index is set before the procedures are bound, so the log can hold just what the mouse
    // caused. The last procedure hides the form, which leaves c readable after Show.
    const auto r = forms_test::run(R"(
log = ""
function chose(c) log = log + "chose" + string(c.ListIndex) + " " end
function done(c) log = log + "done " c.ParentForm.Hide() end
f = FormDialog(200, 150)
f.Caption = "Combo"
c = FormComboBox(f, 10, 10, 150, 30)
c.List = {"alpha", "beta", "gamma"}
c.ListIndex = 1
c.Click = chose
c.Click = done
f.Show(1)
[log] ` ` [c.ListIndex] nl
f.Unload()
)");
    // The two spaces are the one that ends "done " in the log and the one printed before the
    // index.
    EXPECT_TRUE(r.has("chose2 done  2\n")) << r.out;
}

// Forms whose lists reach past the form, shown, laid out and unloaded one
// after another, each followed at once by a form without lists: nothing the
// toolkit keeps about the widgets that went may outlive them (it crashed
// when its deferred update met a later form where a gone one had been).
TEST_P(ListKinds, FormsWithListsUnloadedOneAfterAnotherLeaveNothingBehind)
{
    // Repeating the cycle gives a later form many chances to be placed in memory where a gone one
    // had been.
    for (int round = 0; round < 20; ++round) {
        Kex_program_area area;
        // The first list ends at 270 by 210 and the second at 220 by 160, both past the form's 200
        // by 120.
        ASSERT_EQ(area.load_text("f = FormDialog(200, 120)\n"
                                 "l = FormListBox(f, 10, 10, 260, 200)\n"
                                 "l.List = {\"one\", \"two\", \"three\"}\n"
                                 "m = FormListBox(f, 120, 60, 100, 100)\n"
                                 "f.Show(0)\n"),
                  0);
        ASSERT_EQ(area.execute(), 0);
        // Events must run here so that the form is really laid out before it is unloaded.
        forms_test::process_events_for(0.02);
        if (round == 0) {
            // The scroll bars of a list take no drops.
            Kex_symbol_rec value;
            Widget list = nullptr;
            ASSERT_EQ(area.kex_evaluate_expression("l", &value), 0);
            ASSERT_TRUE(for_widget_from_form(value, &list, false));
            Widget bars[2] = {nullptr, nullptr};
            // The scroll bars belong to the scrolled window around the list, so they are asked of
            // its parent.
            XtVaGetValues(XtParent(list), XmNverticalScrollBar, &bars[0], XmNhorizontalScrollBar, &bars[1], nullptr);
            for (Widget bar : bars) {
                // Asserted first, because the drop site query needs a real widget.
                ASSERT_NE(bar, nullptr);
                EXPECT_FALSE(XmDropSiteRegistered(bar)) << XtName(bar);
            }
        }
        Kex_symbol_rec ignored;
        ASSERT_EQ(area.kex_evaluate_expression("f.Unload()", &ignored), 0);
        // The test processes no events between the unload and this program. Doing so would let the
        // toolkit's deferred work finish before the new form exists, and the case would no longer
        // cover their meeting.
        ASSERT_EQ(area.load_text("g = FormDialog(150, 80)\n"
                                 "b = FormCommandButton(g, 10, 10, 60, 20, \"B\")\n"
                                 "g.Show(0)\n"),
                  0);
        ASSERT_EQ(area.execute(), 0);
        forms_test::process_events_for(0.02);
        ASSERT_EQ(area.kex_evaluate_expression("g.Unload()", &ignored), 0);
    }
    // Gives work still deferred from the last round a chance to run while this test can be blamed
    // for it.
    forms_test::process_events_for(0.1);
}

INSTANTIATE_TEST_SUITE_P(Depths, ListKinds, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
