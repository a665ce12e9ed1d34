// Menus: bar entries, items, separators, popups, their shortcuts and the
// procedures that clicks and accelerators run.

#include <gtest/gtest.h>

#include "forms_test_support.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "widgets/x_menu.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/CascadeBG.h>
#include <Xm/Form.h>
#include <Xm/PushBG.h>
#include <Xm/SeparatoG.h>
#include <Xm/ToggleBG.h>

#include <string>

namespace {

using forms_test::on_window;

// Each text is parsed to an Xt translation, and that translation, not the text, is converted back.
// The read-back is therefore a normalised form: "^AB" keeps one key and returns "^A", and "% {
// BKSP }" loses its blanks.
TEST(MenuTexts, ShortcutTranslationsLabelsAndTheTextReadBack)
{
    struct Case {
        const char* text;
        const char* translation;
        const char* label;
        const char* read_back;
    };
    // The order of the prefixes matters. In "+^{F5}" the leading plus is read as Shift, but in
    // "^+A" the plus comes after the caret and is itself the key, so the A is dropped. An unclosed
    // brace, as in "^{F1", becomes the key instead of starting a key name.
    const Case cases[] = {
        {"^S", "Ctrl <Key>S:", "Ctrl+S", "^S"},
        {"^AB", "Ctrl <Key>A:", "Ctrl+A", "^A"},
        {"+^{F5}", "Shift Ctrl <Key>F5:", "Shift+Ctrl+F5", "+^{F5}"},
        {"^{F1}", "Ctrl <Key>F1:", "Ctrl+F1", "^{F1}"},
        {"^+A", "Ctrl <Key>+:", "Ctrl++", "^+"},
        {"%{bksp}", "Alt<Key>BackSpace:", "Alt+Bksp", "%{BKSP}"},
        {"% { BKSP }", "Alt<Key>BackSpace:", "Alt+Bksp", "%{BKSP}"},
        // Not the Alt form: what was read of it is skipped.
        {"%{BKSPX}", "<Key>B:", "B", "B"},
        {"^{F1", "Ctrl <Key>{:", "Ctrl+{", "^{"},
        {"  q", "<Key>q:", "q", "q"},
    };
    for (const Case& c : cases) {
        const Forms_shortcut s = for_parse_shortcut(c.text);
        EXPECT_EQ(s.translation, c.translation) << c.text;
        EXPECT_EQ(s.label, c.label) << c.text;
        EXPECT_EQ(for_shortcut_of_translation(s.translation.c_str()), c.read_back) << c.text;
    }
    // A null translation and an empty one both read back as an empty string.
    EXPECT_EQ(for_shortcut_of_translation(nullptr), "");
    EXPECT_EQ(for_shortcut_of_translation(""), "");
    // A brace that is closed only beyond 255 characters is no key name.
    const std::string far = "{" + std::string(300, 'x') + "}";
    EXPECT_EQ(for_parse_shortcut(far.c_str()).translation, "<Key>{:");
}

// The caption is edited in place: the first ampersand is removed and the character after it is
// reported, while the return value tells whether there was an ampersand at all.
TEST(MenuTexts, MnemonicIsTheCharacterAfterTheFirstAmpersand)
{
    struct Case {
        const char* caption;
        bool found;
        int mnemonic;
        const char* rest;
    };
    // In "a&&b" the first ampersand goes and the second is both the mnemonic and part of the
    // remaining text. "End&" counts as found although nothing follows, so its mnemonic is 0. A
    // byte above 127 arrives sign-extended: \xe9 is expected as -23, not 233.
    const Case cases[] = {
        {"&File", true, 'F', "File"},     {"Save &As", true, 'A', "Save As"}, {"a&&b", true, '&', "a&b"},
        {"End&", true, 0, "End"},         {"Plain", false, -1, "Plain"},      {"", false, -1, ""},
        {"x&\xe9", true, static_cast<signed char>('\xe9'), "x\xe9"},
    };
    for (const Case& c : cases) {
        std::string caption = c.caption;
        // Starting at -1 lets the rows without an ampersand show that no mnemonic was stored; a 0
        // would be confused with the result for "End&".
        int mnemonic = -1;
        EXPECT_EQ(for_split_mnemonic(&mnemonic, caption), c.found) << c.caption;
        EXPECT_EQ(mnemonic, c.mnemonic) << c.caption;
        EXPECT_EQ(caption, c.rest) << c.caption;
    }
    // Long captions are not cut.
    std::string long_caption = std::string(400, 'a') + "&b";
    int mnemonic = 0;
    EXPECT_TRUE(for_split_mnemonic(&mnemonic, long_caption));
    // 400 letters plus "&b" make 402 characters, and only the ampersand is taken out.
    EXPECT_EQ(long_caption.size(), 401u);
}

class MenusAtDepth : public forms_test::At_depth {};

// Fetches the menu object behind a script variable. The result is null when the expression fails
// to evaluate or when the value is not of the menu type; the type pointer is compared before the
// cast because the cast itself checks nothing.
Forms_Menu* menu_in(Kex_program_area& area, const char* name)
{
    Kex_symbol_rec value;
    if (area.kex_evaluate_expression(name, &value) != 0)
        return nullptr;
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(&value, &type);
    return type == &att_forms_Menu ? static_cast<Forms_Menu*>(object) : nullptr;
}

// The script runs in a local program area instead of through forms_test::run, so its variables can
// still be looked up afterwards and the Motif widgets behind them inspected. The form is never
// shown: the widgets already exist once the script has run.
TEST_P(MenusAtDepth, WidgetsOfBarEntriesItemsSeparatorsAndSubMenus)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text(R"(
f = FormDialog(300, 200)
fm = FormMenu(f, "&File")
opener = FormMenu(fm, "&Open")
sep = FormMenu(fm, "-")
check = FormMenu(fm, "Check", true)
recent = FormMenu(fm, "Recent")
recent.Shortcut = "^R"
first = FormMenu(recent, "first")
p = FormPopup(FormLabel(f, 1, 1, "L"))
inpop = FormMenu(p, "In popup")
)"),
              0);
    ASSERT_EQ(area.execute(), 0);
    Forms_Menu* file = menu_in(area, "fm");
    Forms_Menu* open = menu_in(area, "opener");
    Forms_Menu* sep = menu_in(area, "sep");
    Forms_Menu* check = menu_in(area, "check");
    Forms_Menu* recent = menu_in(area, "recent");
    Forms_Menu* first = menu_in(area, "first");
    Forms_Menu* popup = menu_in(area, "p");
    Forms_Menu* inpop = menu_in(area, "inpop");
    // All eight pointers are dereferenced below, so a failed lookup has to end the test here.
    ASSERT_TRUE(file && open && sep && check && recent && first && popup && inpop);

    EXPECT_TRUE(XmIsCascadeButtonGadget(file->widget));
    EXPECT_STREQ(XtName(file->widget), "File");
    EXPECT_STREQ(XtName(file->sub_pane), "menu_pane");
    KeySym mnemonic = 0;
    XtVaGetValues(file->widget, XmNmnemonic, &mnemonic, nullptr);
    EXPECT_EQ(mnemonic, static_cast<KeySym>('F'));
    XtVaGetValues(open->widget, XmNmnemonic, &mnemonic, nullptr);
    EXPECT_EQ(mnemonic, static_cast<KeySym>('O'));

    EXPECT_TRUE(XmIsPushButtonGadget(open->widget));
    EXPECT_EQ(XtParent(open->widget), file->sub_pane);
    EXPECT_TRUE(XmIsSeparatorGadget(sep->widget));
    EXPECT_STREQ(XtName(sep->widget), "sep");
    EXPECT_TRUE(XmIsToggleButtonGadget(check->widget));
    // XtVaGetValues writes as many bytes as the resource has, so the variable must have exactly
    // the resource's type: unsigned char here and for the attachment below, KeySym for the
    // mnemonic.
    unsigned char indicator = 0;
    XtVaGetValues(check->widget, XmNindicatorType, &indicator, nullptr);
    EXPECT_EQ(indicator, XmONE_OF_MANY);

    // The item became a cascade entry with its old caption, last in its
    // pane, and its shortcut went with the old widget.
    EXPECT_EQ(recent->kind, Forms_Menu::Kind::cascade);
    EXPECT_TRUE(XmIsCascadeButtonGadget(recent->widget));
    EXPECT_STREQ(XtName(recent->widget), "Recent");
    EXPECT_EQ(XtParent(first->widget), recent->sub_pane);
    EXPECT_STREQ(XtName(recent->sub_pane), XtName(file->sub_pane));
    // XmNchildren hands out the pane's own list, not a copy: it must not be freed, and it holds
    // only until children are added or removed.
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(file->sub_pane, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    Widget last_managed = nullptr;
    // Xt destroys widgets in two phases, so a widget may be marked as being destroyed and still be
    // in its parent's list. Such entries and unmanaged ones are passed over, which leaves the last
    // item a user would see.
    for (Cardinal i = 0; i < count; ++i)
        if (XtIsManaged(children[i]) && !children[i]->core.being_destroyed)
            last_managed = children[i];
    EXPECT_EQ(last_managed, recent->widget);
    EXPECT_EQ(recent->get_Shortcut(), "");

    // One menu bar per form, made on first use; the work area starts below it.
    Kex_symbol_rec form_value;
    ASSERT_EQ(area.kex_evaluate_expression("f", &form_value), 0);
    Kex_object_type* form_type = nullptr;
    auto* form = static_cast<Forms_Form*>(Forms_Base::from_value(&form_value, &form_type));
    ASSERT_EQ(form_type, &att_forms_Form);
    Widget bar = form->get_menubar();
    EXPECT_EQ(form->get_menubar(), bar);
    EXPECT_STREQ(XtName(bar), "menu_bar");
    EXPECT_EQ(XtParent(file->widget), bar);
    // The bar and the work area have to be siblings, because a Motif form can attach a child only
    // to another of its own children. The top attachment checked below depends on this.
    EXPECT_EQ(XtParent(bar), XtParent(form->widget));
    unsigned char top_attachment = 0;
    Widget top_widget = nullptr;
    XtVaGetValues(form->widget, XmNtopAttachment, &top_attachment, XmNtopWidget, &top_widget, nullptr);
    EXPECT_EQ(top_attachment, XmATTACH_WIDGET);
    EXPECT_EQ(top_widget, bar);

    EXPECT_EQ(popup->kind, Forms_Menu::Kind::popup);
    EXPECT_STREQ(XtName(popup->widget), "popup_menu");
    EXPECT_EQ(XtParent(inpop->widget), popup->widget);
    // Only a menu of the popup kind can be popped up; for an ordinary item the call reports false.
    EXPECT_FALSE(open->show_popup());

    Kex_symbol_rec ignored;
    ASSERT_EQ(area.kex_evaluate_expression("f.Unload()", &ignored), 0);
    // The script variables still exist after the unload, but their values no longer lead to a
    // menu. The pointers fetched earlier are not followed past this point.
    EXPECT_EQ(menu_in(area, "recent"), nullptr);
    EXPECT_EQ(menu_in(area, "inpop"), nullptr);
}

TEST_P(MenusAtDepth, PropertiesReadBackAndWrongTypesChangeNothing)
{
    // Some assignments are accepted without effect: Checked on a plain item, and both Checked and
    // Shortcut on a separator, read back as false or empty with no error. Captions read back
    // without their ampersand, so "&Edit" gives "Edit".
    const auto r = forms_test::run(R"(
f = FormDialog(300, 200)
f.Caption = "Owner"
m = FormMenu(f, "&Edit")
i = FormMenu(m, "Cut")
c = FormMenu(m, "Wrap", false)
s = FormMenu(m, "-")
[m.Caption] `|` [i.Caption] `|` [m.ParentForm.Caption] `|` [i.ParentForm.Caption] nl
i.Caption = "Cut two\nlines"  [i.Caption = "Cut two\nlines"] nl
[c.Checked] ` `  c.Checked = true  [c.Checked] ` ` [i.Checked] ` `  i.Checked = true  [i.Checked] nl
i.Enabled = false  [i.Enabled] ` `  i.Enabled = true  [i.Enabled] nl
i.Visible = false  [i.Visible] ` `  i.Visible = true  [i.Visible] nl
i.Shortcut = "+^{F5}"  [i.Shortcut] ` `  i.Shortcut = "%{bksp}"  [i.Shortcut] ` `  i.Shortcut = ""  `[` [i.Shortcut] `]` nl
s.Checked = true  s.Shortcut = "^S"  [s.Checked] `[` [s.Shortcut] `]` nl
d = FormMenu(f, "More", false)  [d.Caption] nl
`end` nl
f.Unload()
)");
    // The expected output is one unbroken string, so an error message printed between any two of
    // these lines would also fail the check.
    EXPECT_TRUE(r.has("Edit|Cut|Owner|Owner\ntrue\nfalse true false false\nfalse true\nfalse true\n"
                      "+^{F5} %{BKSP} []\nfalse[]\nMore\nend\n"))
        << r.out;

    struct Case {
        const char* statement;
        const char* check;
        const char* expected;
    };
    // The expected values are those set up by the program below, such as "^K" for the shortcut.
    // The Click row reads the caption instead, which shows that the item still works after the
    // refused assignment.
    const Case cases[] = {
        {"i.Caption = 5", "[i.Caption]", "Cut"},
        {"c.Checked = 1", "[c.Checked]", "true"},
        {"i.Enabled = \"no\"", "[i.Enabled]", "true"},
        {"i.Visible = 0", "[i.Visible]", "true"},
        {"i.Shortcut = 7", "[i.Shortcut]", "^K"},
        {"i.Click = \"proc\"", "[i.Caption]", "Cut"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 100)\nm = FormMenu(f, \"M\")\n"
                                                "i = FormMenu(m, \"Cut\")  i.Shortcut = \"^K\"\n"
                                                "c = FormMenu(m, \"C\", true)\n") +
                                    c.statement + "\n" + c.check + "\nf.Unload()\n";
        const auto r2 = forms_test::run(program);
        EXPECT_TRUE(r2.has("line 5 : Assigment for attribute of wrong type")) << c.statement << "\n" << r2.out;
        const std::string tail = std::string(c.expected);
        // The value printed by the check must be the last output, since the Unload after it prints
        // nothing. The size is tested first because the unsigned subtraction would wrap around on
        // shorter output.
        EXPECT_TRUE(r2.out.size() >= tail.size() && r2.out.compare(r2.out.size() - tail.size(), tail.size(), tail) == 0)
            << c.statement << "\n" << r2.out;
    }
}

TEST_P(MenusAtDepth, FormsFunctionsRefuseWrongArgumentsAndParentIsAScriptError)
{
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"FormMenu(f)", "(widget Parent, string Caption, boolean Checked) expected"},
        {"FormMenu(l, \"x\")", "(widget Parent, string Caption, boolean Checked) expected"},
        {"FormMenu(m, 3)", "(widget Parent, string Caption, boolean Checked) expected"},
        {"FormMenu(m, \"x\", 1)", "(widget Parent, string Caption, boolean Checked) expected"},
        {"FormMenu(m, \"x\", true, 1)", "(widget Parent, string Caption, boolean Checked) expected"},
        {"FormPopup(f)", "(widget Parent) expected"},
        {"FormPopup(m)", "(widget Parent) expected"},
        {"FormPopup(l, l)", "(widget Parent) expected"},
        {"FormPopupMenu(l)", "(widget Menu) expected"},
        {"FormPopupMenu()", "(widget Menu) expected"},
    };
    for (const Case& c : cases) {
        const std::string program = std::string("f = FormDialog(200, 100)\nm = FormMenu(f, \"M\")\n"
                                                "l = FormLabel(f, 1, 1, \"L\")\nx = ") +
                                    c.call + "\n`made:` [valid(x)]\nf.Unload()\n";
        const auto r = forms_test::run(program);
        EXPECT_TRUE(r.has(std::string("line 4 : Invalid parameter sequence : ") + c.expected)) << c.call << "\n"
                                                                                               << r.out;
        EXPECT_TRUE(r.has("made:false")) << c.call << "\n" << r.out;
    }
    const auto r = forms_test::run(R"(
f = FormDialog(200, 100)
m = FormMenu(f, "M")
p = m.Parent
`after ` [valid(p)] ` ` [FormPopupMenu(m)] nl
f.Unload()
)");
    EXPECT_TRUE(r.has("line 4 : Not yet implemented!")) << r.out;
    // The second false comes from FormPopupMenu(m): a bar entry is a menu and passes the argument
    // check, but it cannot be popped up.
    EXPECT_TRUE(r.has("after false false\n")) << r.out;
}

TEST_P(MenusAtDepth, MenusOfUnloadedFormsAreRefusedInEveryState)
{
    // Never shown, shown, hidden; with a converted item and a popup.
    const auto r = forms_test::run(R"(
f1 = FormDialog(100, 80)  m1 = FormMenu(f1, "A")  i1 = FormMenu(m1, "x")  j1 = FormMenu(i1, "y")
f2 = FormDialog(100, 80)  m2 = FormMenu(f2, "B")  f2.Show(0)
f3 = FormDialog(100, 80)  p3 = FormPopup(FormLabel(f3, 1, 1, "L"))  q3 = FormMenu(p3, "z")  f3.Show(0)  f3.Hide()
f3.Unload()  f2.Unload()  f1.Unload()
`after` nl
[i1.Caption] nl
m2.Caption = "gone" nl
[q3.Checked] nl
[FormPopupMenu(p3)] nl
x = FormMenu(m1, "into a dead menu")
[valid(x)] nl
`end` nl
)");
    EXPECT_EQ(r.out.find("line 5 :"), std::string::npos) << r.out;
    for (int line = 7; line <= 9; ++line)
        EXPECT_TRUE(r.has("line " + std::to_string(line) + " : widget no longer exists")) << r.out;
    // Properties and functions refuse a dead menu differently: reading or setting a property says
    // that the widget no longer exists, while a function given the menu as an argument reports an
    // invalid parameter sequence.
    EXPECT_TRUE(r.has("line 10 : Invalid parameter sequence : (widget Menu) expected")) << r.out;
    EXPECT_TRUE(r.has("line 11 : Invalid parameter sequence")) << r.out;
    EXPECT_TRUE(r.has("false\nend\n")) << r.out;
}

TEST_P(MenusAtDepth, ClickingItemsRunsTheirProceduresAndCheckedRaisesNone)
{
    // Post the pane from the bar entry, then choose the check item below it.
    forms_test::start_in_background(
        on_window("Menus", "mousemove --window %1 12 12 click 1 sleep 0.5 mousemove --window %1 20 "
                           "60 click 1 sleep 0.3 mousemove --window %1 12 12 click 1 sleep 0.5 mousemove --window "
                           "%1 20 38 click 1"));
    const auto r = forms_test::run(R"(
log = ""
function opened(m) log = log + "opened " end
function toggled(m) log = log + "toggled:" + string(m.Checked) + " " end
function again(m) log = log + "again " end
function quit(m) log = log + "quit:" + type(m) + " " m.ParentForm.Unload() end
f = FormDialog(200, 120)
f.Caption = "Menus"
fm = FormMenu(f, "File")
fm.Click = opened
q = FormMenu(fm, "Quit")
q.Click = quit
c = FormMenu(fm, "Wrap", true)
c.Click = toggled
c.Click = again
c.Checked = true
`before ` [log] nl
f.Show(1)
`after ` [log] nl
)");
    // The script sets Checked before the form is shown, and the empty log proves that this ran
    // neither Click procedure.
    EXPECT_TRUE(r.has("before \n")) << r.out;
    // The bar entry's procedure runs at each opening of its pane. The check item was created
    // checked, so one click turns it to false, and the procedure already sees the new state. Both
    // procedures assigned to its Click run, in the order of assignment: a second assignment adds
    // to the first.
    EXPECT_TRUE(r.has("after opened toggled:false again opened quit:FormsMenu \n")) << r.out;
}

TEST_P(MenusAtDepth, PopupIsShownFromMouseDownAndBindsNoClickOfItsOwn)
{
    forms_test::start_in_background(on_window("MenuPop", "mousemove --window %1 30 50 click 1"));
    // The MouseDown procedure uses pop and item, which are assigned further down; that works
    // because it runs only during Show(1). It unloads the form right after popping up the menu,
    // which ends the modal Show.
    const auto r = forms_test::run(R"(
log = ""
function never(m) log = log + "never " end
function popped(l, button, shift, x, y)
  log = log + "shown:" + string(FormPopupMenu(pop)) + " "
  log = log + "item:" + string(FormPopupMenu(item)) + " "
  l.ParentForm.Unload()
end
f = FormDialog(200, 120)
f.Caption = "MenuPop"
l = FormLabel(f, 10, 40, "a label wide enough to click")
l.MouseDown = popped
pop = FormPopup(l)
pop.Click = never
item = FormMenu(pop, "Choose")
f.Show(1)
[log] `never:none` nl
)");
    // The text "never:none" is printed by the script itself. A "never " logged after the two
    // results would stand in front of it and break the match.
    EXPECT_TRUE(r.has("shown:true item:false never:none\n")) << r.out;
}

// Each MenusAtDepth test runs once at depth 8 and once at 24, with the depth in its name. The
// MenuTexts tests are not parameterised and run once.
INSTANTIATE_TEST_SUITE_P(Depths, MenusAtDepth, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

} // namespace
