// The row selection's dialog on the test X servers of depth 8 and 24: the
// columns as lists, the bound filters, the own key's row, rows picked with
// the pointer (the index column changing only when the user agrees and the
// record allows it), and confirming (the posted record), the record itself
// untouched.

#include "table_parts_fixture.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_core/basic_classes_events.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "gui_harness.h"

#include <Xm/ScrollBar.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

namespace {

// Returns the whole text of a list, with its shown lines separated by '\n' and none after the
// last, so one string comparison checks both content and order.
std::string list_text(Widget w)
{
    // Motif hands out an allocated copy that the caller must free; XtFree accepts null, so both
    // outcomes share one path.
    char* text = XmTextGetString(w);
    std::string s = text != nullptr ? text : "";
    XtFree(text);
    return s;
}

class D23bs_tab_instance_part : public D23bs_table_parts {
protected:
    void SetUp() override
    {
        D23bs_table_parts::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it is
        // checked again here before any object is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        table_ = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
        auto* tab = dynamic_cast<D23bs_tab*>(table_);
        ASSERT_NE(tab, nullptr);
        make_table(tab->record(), {{"d", tint, 10}, {"name", tstr, 10}, {"x", tflt, 20}},
                   {{"5", "ab1", "0.5"}, {"10", "ab2", "1"}, {"15", "cd", "1.5"}, {"20", "abx", "2"}});
        d23bs_close_object(table_, false);
        row_.table_object = table_;
        row_.set_colname("d");
        row_.set_key_integer(15);
    }
    Widget open()
    {
        part_ = static_cast<Widget>(row_.COMBINABLE_FORM(area_, ok_, nullptr));
        return part_;
    }
    // The leading "*" finds the widget at any depth below the part; an unknown name gives null.
    Widget w(const char* name) const { return XtNameToWidget(part_, (std::string("*") + name).c_str()); }
    // Only puts the text into the field. The lists are narrowed once the field's activate callback
    // runs or the filter button is pressed.
    void filter(const char* field, const char* text)
    {
        XmTextFieldSetString(w(field), const_cast<char*>(text));
    }
    // Moves ownership from the general value to the row record type. With nothing posted,
    // release() gives null and the caller's assertion catches it.
    std::unique_ptr<D23bs_tab_instance_rec> posted()
    {
        std::unique_ptr<Zor_value> value = confirmed<D23bs_tab_instance_rec>();
        return std::unique_ptr<D23bs_tab_instance_rec>(static_cast<D23bs_tab_instance_rec*>(value.release()));
    }
    // A click of the pointer on the n-th shown line of the list; the events
    // are served until the tool is done and a little after.
    void click_line(const char* list_name, int n)
    {
        // Counts newlines to find where line n starts. For "5\n10\n20" and n = 2 the second
        // newline is at position 4, so the loop ends at 5, the "2" of "20". Lines count from 0,
        // and n must be less than the number of lines shown.
        Widget list = w(list_name);
        const std::string text = list_text(list);
        XmTextPosition position = 0;
        for (int line = 0; line < n; ++position)
            line += text[static_cast<std::size_t>(position)] == '\n' ? 1 : 0;
        Position x = 0, y = 0, rx = 0, ry = 0;
        // The position must be on screen, as Motif gives no coordinates for one scrolled out of
        // view. A failure here leaves only this helper, not the test.
        ASSERT_TRUE(XmTextPosToXY(list, position, &x, &y));
        // The small offsets move the point into the character, and the translation gives root
        // window coordinates, which xdotool expects.
        XtTranslateCoords(list, static_cast<Position>(x + 3), static_cast<Position>(y - 3), &rx, &ry);
        gui::Program tool;
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " sleep 0.2 click 1"},
                   display_);
        // The dialog lives in this process, so events must be served while the tool runs; a
        // blocking wait would leave the click unhandled.
        run_until([&] { return tool.wait_exit(0).has_value(); }, 20);
        // The condition is never true, so this runs for its full time and handles events that
        // arrive after the tool has exited.
        run_until([] { return false; }, 0.3);
    }
    Zor_object* table_ = nullptr;
    D23bs_tab_instance_rec row_;
    Widget part_ = nullptr;
};

TEST_P(D23bs_tab_instance_part, TheListsShowTheColumnsAndTheBoundsNarrowTheirLinesTogether)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_STREQ(XtName(part_), "tab_instan");
    EXPECT_EQ(list_text(w("tab_instan_data0")), "5\n10\n15\n20");
    EXPECT_EQ(list_text(w("tab_instan_data2")), "0.5\n1\n1.5\n2");
    // A text column has one pattern instead of two bounds.
    EXPECT_FALSE(mapped(w("tab_instan_ub_data1")));
    EXPECT_TRUE(mapped(w("tab_instan_ub_data0")));
    // The comparison toggle stays insensitive as long as the key comes from the table.
    EXPECT_FALSE(XtIsSensitive(w("tab_instan_ge")));
    show_until_viewable(w("tab_instan_data0"));
    struct Case {
        const char* field;
        const char* bound;
        const char* numbers;
        const char* names;
    };
    // The cases build on each other, since each filter stays set for the next. The bound 10 drops
    // 5 but keeps 10 itself, "*" sets no bound, "ab*" drops "cd", and 1.5 on the third column
    // drops the row with 2, leaving only key 10.
    const Case cases[] = {
        {"tab_instan_lb_data0", "10", "10\n15\n20", "ab2\ncd\nabx"},
        {"tab_instan_ub_data0", "*", "10\n15\n20", "ab2\ncd\nabx"},
        {"tab_instan_lb_data1", "ab*", "10\n20", "ab2\nabx"},
        // Not a whole number: no bound.
        {"tab_instan_ub_data2", "1.5x", "10\n20", "ab2\nabx"},
        {"tab_instan_ub_data2", "1.5", "10", "ab2"},
    };
    for (const Case& c : cases) {
        filter(c.field, c.bound);
        XtCallCallbacks(w(c.field), XmNactivateCallback, nullptr);
        EXPECT_EQ(list_text(w("tab_instan_data0")), c.numbers) << c.field << " " << c.bound;
        EXPECT_EQ(list_text(w("tab_instan_data1")), c.names) << c.field << " " << c.bound;
    }
    // The row of the own key (15) is filtered away by the pattern.
    EXPECT_EQ(table_reports(), (std::vector<int>{74, 74, 74}));
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    // The bounds are indexed by table column, one entry for each of the three.
    ASSERT_EQ(result->lower_bounds.size(), 3u);
    EXPECT_STREQ(result->lower_bounds[1].data(), "ab*");
    EXPECT_STREQ(result->upper_bounds[2].data(), "1.5");
    EXPECT_TRUE(row_.lower_bounds.empty());
}

TEST_P(D23bs_tab_instance_part, AClickedRowOfAFilteredListBecomesTheKey)
{
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data0"));
    filter("tab_instan_lb_data1", "ab*");
    activate(w("tab_instan_filter"));
    ASSERT_EQ(list_text(w("tab_instan_data0")), "5\n10\n20");
    // The third line shown is table line 3.
    click_line("tab_instan_data0", 2);
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->colname, "d");
    EXPECT_EQ(result->value_type, tint);
    EXPECT_EQ(result->key_integer, 20);
    EXPECT_EQ(row_.key_integer, 15);
}

TEST_P(D23bs_tab_instance_part, TheIndexColumnChangesOnlyWhenTheUserAgreesAndTheRecordAllowsIt)
{
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data1"));
    Answer keep{"Don't change"};
    // The answer is set up before the click, because the question appears while click_line is
    // still serving events.
    answer_with(&keep);
    click_line("tab_instan_data1", 1);
    EXPECT_TRUE(keep.pressed);
    // A second question comes only because the refused one left "d" as the index column.
    Answer change{"yes, change"};
    answer_with(&change);
    click_line("tab_instan_data1", 3);
    EXPECT_TRUE(change.pressed);
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->colname, "name");
    EXPECT_EQ(result->value_type, tstr);
    EXPECT_STREQ(result->key_text, "abx");
    EXPECT_TRUE(table_reports().empty());
}

TEST_P(D23bs_tab_instance_part, ARecordThatKeepsItsIndexRefusesAnotherColumnAndTakesTheNextClick)
{
    // With this at 0, a click in another column brings report 110 and no question, so no answer is
    // prepared.
    row_.column_change_allowed = 0;
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data1"));
    click_line("tab_instan_data1", 0);
    EXPECT_EQ(table_reports(), std::vector<int>{110});
    click_line("tab_instan_data0", 1);
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->colname, "d");
    EXPECT_EQ(result->key_integer, 10);
}

// Turns the first visible character position into a line number by counting the newlines before
// it. For "5\n10\n15" with position 5 at the top, the result is 2.
int top_line(Widget list)
{
    const std::string text = list_text(list);
    const XmTextPosition top = XmTextGetTopCharacter(list);
    int line = 0;
    for (XmTextPosition i = 0; i < top && i < static_cast<XmTextPosition>(text.size()); ++i)
        line += text[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
    return line;
}

TEST_P(D23bs_tab_instance_part, TheListsScrollTogetherAndTheOwnKeyIsScrolledIntoView)
{
    auto* tab = dynamic_cast<D23bs_tab*>(table_);
    ASSERT_NE(tab, nullptr);
    D23bs_table_rec* t = tab->record();
    t->insert_lines(4, 16);
    for (int l = 4; l < 20; ++l)
        t->set_int_cell(l, 0, 100 + l);
    row_.set_key_integer(118);
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data0"));
    // The key's line (18) lies below the rows shown first: every list
    // scrolls to it.
    short rows = 0;
    XtVaGetValues(w("tab_instan_data0"), XmNrows, &rows, nullptr);
    EXPECT_LT(rows, 19);
    // The scrolling may come only after the window is shown, so it is waited for.
    run_until([&] { return top_line(w("tab_instan_data0")) + rows > 18; }, 3);
    EXPECT_GT(top_line(w("tab_instan_data0")), 0);
    EXPECT_LE(top_line(w("tab_instan_data0")), 18);
    EXPECT_GT(top_line(w("tab_instan_data0")) + rows, 18);
    EXPECT_EQ(top_line(w("tab_instan_data1")), top_line(w("tab_instan_data0")));
    Widget bar = nullptr;
    XtVaGetValues(XtParent(w("tab_instan_data2")), XmNverticalScrollBar, &bar, nullptr);
    ASSERT_NE(bar, nullptr);
    int value = 0, slider = 0, increment = 0, page = 0;
    XmScrollBarGetValues(bar, &value, &slider, &increment, &page);
    // The last argument makes the bar call its callbacks as a user's move would; the slider and
    // increments are passed back unchanged.
    XmScrollBarSetValues(bar, 0, slider, increment, page, True);
    run_until([] { return false; }, 0.3);
    EXPECT_EQ(top_line(w("tab_instan_data2")), 0);
    EXPECT_EQ(top_line(w("tab_instan_data0")), 0);
    EXPECT_EQ(top_line(w("tab_instan_data1")), 0);
}

// Switching to "Value from object" with a key object edits the object in
// a nested dialog; a click in the row dialog meanwhile ends that wait and
// the key stays the object.
TEST_P(D23bs_tab_instance_part, AKeyObjectIsEditedInANestedDialogThatAClickInTheRowDialogEnds)
{
    Zor_object* key = d23bs_create_value_object(&n_d23bs_length, nullptr, 0, 10.0, true, false, true);
    ASSERT_NE(key, nullptr);
    d23bs_close_object(key, false);
    // Set before the dialog opens, so that the toggle finds an object to edit instead of asking
    // for a new one.
    row_.key_object = key;
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data0"));
    EXPECT_FALSE(XtIsSensitive(w("tab_instan_ge")));
    struct Click {
        Widget toggle;
        bool done = false;
    } click{w("tab_instan_ge")};
    // The timer must be armed first, because setting the toggle below returns only when the nested
    // dialog has ended. It fires inside that wait, and its state goes through the client pointer
    // since a callback lambda cannot capture.
    XtAppAddTimeOut(glob_app_context, 300, [](XtPointer client, XtIntervalId*) {
        auto* c = static_cast<Click*>(client);
        c->done = true;
        XmToggleButtonSetState(c->toggle, True, True);
    }, &click);
    XmToggleButtonSetState(w("tab_instan_pv_prim"), True, True);
    EXPECT_TRUE(click.done);
    EXPECT_TRUE(XtIsSensitive(w("tab_instan_ge")));
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->key_from_object, 1);
    EXPECT_EQ(result->key_object, key);
    // The click that ended the nested dialog also counts as a choice of comparison.
    EXPECT_EQ(result->comparison, D23bs_tab_instance_rec::greateq);
}

// Without a key object the key is made in a nested create dialog, for
// which the row dialog's window steps aside; cancelled, the key comes from
// the table again.
TEST_P(D23bs_tab_instance_part, ACancelledPickOfAKeyObjectTakesTheKeyFromTheTableAgain)
{
    ASSERT_NE(open(), nullptr);
    show_until_viewable(w("tab_instan_data0"));
    // The starting values make the checks fail if the timer never runs.
    struct Cancel {
        Widget list;
        bool list_shown = true;
        bool posted = false;
    } cancel{w("tab_instan_data0")};
    XtAppAddTimeOut(glob_app_context, 300, [](XtPointer client, XtIntervalId*) {
        auto* c = static_cast<Cancel*>(client);
        // Visibility is read before the cancel event is sent, as cancelling brings the row dialog
        // back.
        c->list_shown = viewable(c->list);
        c->posted = true;
        eve_own_message(new Basic_cancel_event);
    }, &cancel);
    XmToggleButtonSetState(w("tab_instan_pv_prim"), True, True);
    EXPECT_TRUE(cancel.posted);
    EXPECT_FALSE(cancel.list_shown);
    // The window's return takes further events, so it is waited for rather than checked at once.
    EXPECT_TRUE(run_until([&] { return viewable(w("tab_instan_data0")); }));
    EXPECT_TRUE(XmToggleButtonGetState(w("tab_instan_pv_table")));
    EXPECT_FALSE(XmToggleButtonGetState(w("tab_instan_pv_prim")));
    EXPECT_FALSE(XtIsSensitive(w("tab_instan_ge")));
    std::unique_ptr<D23bs_tab_instance_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->key_from_object, 0);
    EXPECT_EQ(result->key_object, nullptr);
}

// Runs every test of the suite at both depths, with "depth8" or "depth24" as the name suffix.
INSTANTIATE_TEST_SUITE_P(Depths, D23bs_tab_instance_part, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
