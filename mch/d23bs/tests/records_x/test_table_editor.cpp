// The table editor on the test X servers of depth 8 and 24: the window of
// cells and headers over the working copy, typed cells, the Edit menu on
// the focused line or column, the header fields, scrolling, the edit
// levels, and confirming (the posted table), the record itself untouched.

#include "table_parts_fixture.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_records_x/x_table_choices.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dialog/dia_state.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"

#include <Xm/ScrollBar.h>
#include <Xm/Xm.h>

#include <regex>
#include <tuple>

namespace {

std::string cell(const D23bs_table_rec* t, int l, int c)
{
    std::string text;
    t->get_cell_text(l, c, &text);
    return text;
}

std::vector<std::string> column_cells(const D23bs_table_rec* t, int c)
{
    std::vector<std::string> cells;
    for (int l = 0; l < t->get_lines(); ++l)
        cells.push_back(cell(t, l, c));
    return cells;
}

class D23bs_table_editor_part : public D23bs_table_parts {
protected:
    Widget open(D23bs_table_rec& table)
    {
        auto* part = static_cast<Widget>(table.COMBINABLE_FORM(area_, ok_, nullptr));
        part_ = part;
        return part;
    }
    Widget w(const char* name) const { return XtNameToWidget(part_, (std::string("*") + name).c_str()); }
    std::string text(const char* name) const { return field_string(w(name)); }
    // The posted table, or none.
    std::unique_ptr<D23bs_table_rec> posted()
    {
        std::unique_ptr<Zor_value> value = confirmed<D23bs_table_rec>();
        return std::unique_ptr<D23bs_table_rec>(static_cast<D23bs_table_rec*>(value.release()));
    }
    // Gives the field the focus with a click, as the user does: the field
    // then shows the focus colour.
    void focus(const char* name)
    {
        Widget field = w(name);
        const Pixel before = background_of(field);
        click_on(field, [&] { return background_of(field) != before; });
        ASSERT_NE(background_of(field), before) << name;
    }
    Widget part_ = nullptr;
};

TEST_P(D23bs_table_editor_part, TheWindowShowsTheCellsAndATypedCellReachesThePostedTable)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tint, 10}, {"b", tflt, 20}, {"s", tstr, 8}},
               {{"1", "0.5", "x"}, {"2", "1.25", "y"}, {"3", "-4", "z"}});
    ASSERT_NE(open(table), nullptr);
    EXPECT_STREQ(XtName(part_), "tabwhole");
    EXPECT_EQ(text("tabcolname0"), "a");
    EXPECT_EQ(record_form_label(w("tabcoltype1")), "flt");
    EXPECT_EQ(text("tabcollen2"), "8");
    EXPECT_EQ(text("tabfield0001"), "2");
    EXPECT_EQ(text("tabfield0101"), "1.25");
    EXPECT_EQ(text("tabfield0202"), "z");
    // Fields beyond the table's lines and columns, and both scroll bars of
    // a table that fits, are not shown.
    EXPECT_FALSE(mapped(w("tabfield0003")));
    EXPECT_FALSE(mapped(w("tabfield0300")));
    EXPECT_FALSE(mapped(w("tabcolname3")));
    EXPECT_FALSE(mapped(w("tabscvert")));
    EXPECT_FALSE(mapped(w("tabschori")));
    EXPECT_FALSE(mapped(w("tabcolsubmenu0")));
    show_until_viewable(w("tabfield0001"));

    type_into(w("tabfield0001"), "42");
    // A text the column cannot take is refused with its message.
    XmTextFieldSetString(w("tabfield0000"), const_cast<char*>("4x"));
    EXPECT_EQ(table_reports(), std::vector<int>{77});
    EXPECT_EQ(text("tabfield0000"), "4x");
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(column_cells(result.get(), 0), (std::vector<std::string>{"1", "42", "3"}));
    EXPECT_EQ(cell(result.get(), 1, 1), "1.25");
    EXPECT_EQ(column_cells(&table, 0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_P(D23bs_table_editor_part, ACellOrColumnNameLeftLastTakesTheSpecialCharacters)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tstr, 10}, {"b", tstr, 10}}, {{"x", "y"}, {"ab", "cd"}});
    ASSERT_NE(open(table), nullptr);
    show_until_viewable(w("tabfield0001"));
    Widget palette = mot_special_characters_dialog(glob_app_shell);
    ASSERT_NE(palette, nullptr);
    auto press = [&](const char* character) {
        Widget button = XtNameToWidget(palette, (std::string("*") + character).c_str());
        ASSERT_NE(button, nullptr) << character;
        XtCallCallbacks(button, XmNactivateCallback, nullptr);
    };

    // The cursor between "a" and "b" when the cell is left for a length
    // field: the palette inserts there, and the cell takes the text.
    focus("tabfield0001");
    XmTextFieldSetInsertionPosition(w("tabfield0001"), 1);
    focus("tabcollen0");
    EXPECT_EQ(mot_get_target(), w("tabfield0001"));
    press("%");
    EXPECT_EQ(text("tabfield0001"), "a%b");

    // A column name is a target too; a length field never is.
    focus("tabcolname1");
    XmTextFieldSetInsertionPosition(w("tabcolname1"), 0);
    focus("tabcollen1");
    focus("tabfield0000");
    EXPECT_EQ(mot_get_target(), w("tabcolname1"));
    press("Q");
    XtCallCallbacks(w("tabcolname1"), XmNactivateCallback, nullptr);
    EXPECT_EQ(text("tabcolname1"), "Qb");

    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(cell(result.get(), 1, 0), "a%b");
    EXPECT_EQ(std::string(result->get_column(1)->name), "Qb");
    XtDestroyWidget(XtParent(palette));
}

TEST_P(D23bs_table_editor_part, TheEditMenuInsertsCutsAndPastesTheLineOfTheFocusedCell)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tint, 10}, {"b", tint, 10}}, {{"1", "10"}, {"2", "20"}, {"3", "30"}});
    ASSERT_NE(open(table), nullptr);
    show_until_viewable(w("tabfield0001"));
    const Pixel normal = background_of(w("tabfield0000"));
    // A click gives the cell the focus: its line is highlighted, the cell
    // itself in the focus colour.
    click_on(w("tabfield0001"), [&] { return background_of(w("tabfield0001")) != normal; });
    const Pixel focus = background_of(w("tabfield0001"));
    ASSERT_NE(focus, normal);
    const Pixel highlight = background_of(w("tabfield0101"));
    EXPECT_NE(highlight, normal);
    EXPECT_NE(highlight, focus);
    EXPECT_EQ(background_of(w("tabfield0000")), normal);

    activate(w("tabpullinsertafter"));
    EXPECT_EQ(text("tabfield0002"), "0");
    EXPECT_EQ(text("tabfield0003"), "3");
    activate(w("tabpullcut"));
    EXPECT_EQ(text("tabfield0001"), "0");
    activate(w("tabpullpaste"));
    activate(w("tabpullinsertbefore"));
    EXPECT_TRUE(table_reports().empty());
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(column_cells(result.get(), 0), (std::vector<std::string>{"1", "0", "2", "0", "3"}));
    EXPECT_EQ(column_cells(result.get(), 1), (std::vector<std::string>{"10", "0", "20", "0", "30"}));
    EXPECT_EQ(table.get_lines(), 3);
}

TEST_P(D23bs_table_editor_part, TheEditMenuInsertsAndCutsColumnsAndPastesOnlyWhereTheyFit)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tint, 10}, {"s", tstr, 20}, {"t", tstr, 10}}, {{"1", "long", "p"}, {"2", "", "q"}});
    ASSERT_NE(open(table), nullptr);
    show_until_viewable(w("tabcolname1"));
    // Pasted before the column it was copied from, the copy fills the
    // inserted column.
    focus("tabcolname1");
    activate(w("tabpullcopy"));
    activate(w("tabpullpaste"));
    EXPECT_EQ(text("tabcolname2"), "s");
    // The copy of a 20-wide text column does not fit a 10-wide one: the
    // inserted empty column stays, and is cut again.
    focus("tabcolname3");
    activate(w("tabpullpaste"));
    EXPECT_EQ(table_reports(), std::vector<int>{38});
    EXPECT_EQ(text("tabcolname4"), "t");
    EXPECT_EQ(text("tabcollen3"), "10");
    activate(w("tabpullcut"));
    EXPECT_EQ(text("tabcolname3"), "t");
    focus("tabcolname0");
    activate(w("tabpullinsertbefore"));
    EXPECT_EQ(table_reports(), std::vector<int>{38});
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->get_colnum(), 5);
    EXPECT_TRUE(std::regex_match(std::string(result->get_column(0)->name), std::regex("c[0-9]+")));
    EXPECT_EQ(result->get_column_type(0), tint);
    EXPECT_EQ(column_cells(result.get(), 0), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(column_cells(result.get(), 2), (std::vector<std::string>{"long", ""}));
    EXPECT_EQ(std::string(result->get_column(3)->name), "s");
    EXPECT_EQ(std::string(result->get_column(4)->name), "t");
    EXPECT_EQ(table.get_colnum(), 3);
}

TEST_P(D23bs_table_editor_part, AnEmptyTableCreatedGetsAFloatColumnAndALineThatCannotBeCut)
{
    const int32_t mode = dia_state().mode;
    dia_state().mode = dia_create_mode;
    D23bs_table_rec table;
    table.set_storage_type(D23bs_table_rec::intern_storage);
    Widget editor = open(table);
    dia_state().mode = mode;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(std::regex_match(text("tabcolname0"), std::regex("c[0-9]+")));
    EXPECT_EQ(record_form_label(w("tabcoltype0")), "flt");
    EXPECT_EQ(text("tabcollen0"), "20");
    EXPECT_EQ(text("tabfield0000"), "0");
    EXPECT_FALSE(mapped(w("tabscvert")));
    EXPECT_FALSE(mapped(w("tabschori")));
    show_until_viewable(w("tabfield0000"));
    // Nothing focused: Insert and Paste of a line do nothing.
    activate(w("tabpullpaste"));
    activate(w("tabpullinsertafter"));
    EXPECT_TRUE(table_reports().empty());
    focus("tabfield0000");
    activate(w("tabpullpaste"));
    activate(w("tabpullcut"));
    focus("tabcolname0");
    activate(w("tabpullcut"));
    EXPECT_EQ(table_reports(), (std::vector<int>{26, 35, 40}));
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->get_colnum(), 1);
    EXPECT_EQ(result->get_lines(), 1);
}

TEST_P(D23bs_table_editor_part, TheScrollBarsMoveTheWindowOverALongAndWideTable)
{
    std::vector<std::vector<std::string>> lines;
    for (int l = 0; l < 12; ++l) {
        lines.emplace_back();
        for (int c = 0; c < 6; ++c)
            lines.back().push_back(std::to_string(l * 10 + c));
    }
    D23bs_table_rec table;
    make_table(&table, {{"c0", tint, 10}, {"c1", tint, 10}, {"c2", tint, 10}, {"c3", tint, 10}, {"c4", tint, 10},
                        {"c5", tint, 10}},
               lines);
    ASSERT_NE(open(table), nullptr);
    Widget vertical = w("tabscvert"), horizontal = w("tabschori");
    EXPECT_TRUE(mapped(vertical));
    EXPECT_TRUE(mapped(horizontal));
    int maximum = 0;
    XtVaGetValues(vertical, XmNmaximum, &maximum, nullptr);
    EXPECT_EQ(maximum, 12);
    XtVaGetValues(horizontal, XmNmaximum, &maximum, nullptr);
    EXPECT_EQ(maximum, 6);
    show_until_viewable(w("tabfield0000"));
    XmScrollBarSetValues(vertical, 2, 10, 5, 10, True);
    EXPECT_EQ(text("tabfield0000"), "20");
    EXPECT_EQ(text("tabfield0409"), "114");
    XmScrollBarSetValues(horizontal, 1, 5, 2, 5, True);
    EXPECT_EQ(text("tabcolname0"), "c1");
    EXPECT_EQ(text("tabfield0000"), "21");
    // A typed cell lands in the line and column the window shows there.
    XmTextFieldSetString(w("tabfield0101"), const_cast<char*>("7"));
    // Copying a column moves the window one column to the left first.
    focus("tabcolname0");
    activate(w("tabpullcopy"));
    EXPECT_EQ(text("tabcolname0"), "c0");
    int first = -1;
    XtVaGetValues(horizontal, XmNvalue, &first, nullptr);
    EXPECT_EQ(first, 0);
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(cell(result.get(), 3, 2), "7");
}

TEST_P(D23bs_table_editor_part, HeaderFieldsTakeOnlyNamesLengthsAndTypesTheColumnAccepts)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tint, 10}, {"s", tstr, 10}}, {{"1", "abc"}});
    ASSERT_NE(open(table), nullptr);
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
    };
    // Refused texts ring the bell and show the old value again.
    const Case cases[] = {{"tabcolname0", "", "a"},
                          {"tabcolname0", "abcdefghijklmnopqrstuvwxyz012345", "a"},
                          {"tabcolname0", "abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz01234"},
                          {"tabcollen1", "12x", "10"},
                          {"tabcollen1", "0", "10"},
                          {"tabcollen1", "", "10"},
                          {"tabcollen1", "15", "15"}};
    for (const Case& c : cases) {
        XmTextFieldSetString(w(c.field), const_cast<char*>(c.typed));
        XtCallCallbacks(w(c.field), XmNactivateCallback, nullptr);
        EXPECT_EQ(text(c.field), c.shown) << c.field << " " << c.typed;
    }
    activate(w("tabtypeflt0"));
    EXPECT_EQ(record_form_label(w("tabcoltype0")), "flt");
    activate(w("tabtypetab1"));
    EXPECT_TRUE(mapped(w("tabcolsubmenu1")));
    EXPECT_EQ(record_form_label(w("tabcolsubcolname1")), "> ");
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result->get_column(0)->name), "abcdefghijklmnopqrstuvwxyz01234");
    EXPECT_EQ(result->get_column(0)->typ, tflt);
    EXPECT_EQ(result->get_column(1)->typ, ttab);
    EXPECT_EQ(result->get_column_length(1), 15);
}

TEST_P(D23bs_table_editor_part, ATableThatCannotBeWrittenShowsEverythingReadOnly)
{
    D23bs_table_rec table;
    make_table(&table, {{"a", tint, 10}}, {{"1"}});
    table.edit_level = 0;
    ASSERT_NE(open(table), nullptr);
    EXPECT_FALSE(XtIsSensitive(w("tabmenuedit")));
    Boolean editable = True;
    XtVaGetValues(w("tabfield0000"), XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    XtVaGetValues(w("tabcolname0"), XmNeditable, &editable, nullptr);
    EXPECT_FALSE(editable);
    EXPECT_FALSE(XtIsSensitive(w("tabcollen0")));
    EXPECT_FALSE(XtIsSensitive(w("tabcoltype0")));
}

TEST_P(D23bs_table_editor_part, ANestedColumnIsChosenAmongTheColumnsOfTheNestedTable)
{
    Zor_object* nested = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
    auto* tab = dynamic_cast<D23bs_tab*>(nested);
    ASSERT_NE(tab, nullptr);
    make_table(tab->record(), {{"size", tflt, 20}, {"key", tint, 10}}, {{"1.5", "7"}});
    tab->record()->set_tabname("bolts");
    d23bs_close_object(nested, false);

    D23bs_table_rec table;
    make_table(&table, {{"n", tint, 10}}, {{"7"}});
    table.change_column_type(0, ttab);
    ASSERT_NE(open(table), nullptr);
    // Without a nested table its parts say so, and its column cannot be
    // chosen.
    EXPECT_EQ(record_form_label(w("tabcolsubbut0")), "?????");
    EXPECT_EQ(record_form_label(w("tabcolsubtable0")), "?????");
    show_until_viewable(w("tabcolsubcolname0"));
    activate(w("tabcolsubcolname0"));
    EXPECT_EQ(table_reports(), std::vector<int>{46});

    // Cancel in the table choice keeps the column without nested table.
    Answer cancel{"Cancel"};
    answer_with(&cancel);
    activate(w("tabcolsubtable0"));
    EXPECT_TRUE(cancel.pressed);
    EXPECT_EQ(table_reports(), (std::vector<int>{46, 44}));
    XtUnmanageChild(dialog_);
    XtDestroyWidget(part_);

    // With the nested table set, its columns are offered with their types;
    // one of another type than the column's keys is refused.
    table.set_subtab(0, nested);
    ASSERT_NE(open(table), nullptr);
    EXPECT_EQ(record_form_label(w("tabcolsubtable0")), "bolts");
    EXPECT_EQ(record_form_label(w("tabcolsubbut0")), "TAB: -->");
    show_until_viewable(w("tabcolsubcolname0"));
    Answer wrong_type{"flt size"};
    answer_with(&wrong_type);
    activate(w("tabcolsubcolname0"));
    EXPECT_TRUE(wrong_type.pressed);
    // The editor's choice starts at the first column.
    EXPECT_EQ(wrong_type.default_button, "flt size");
    Answer key{"int key"};
    answer_with(&key);
    activate(w("tabcolsubcolname0"));
    EXPECT_TRUE(key.pressed);
    EXPECT_EQ(record_form_label(w("tabcolsubcolname0")), "key");
    EXPECT_EQ(table_reports(), (std::vector<int>{46, 44, 48}));
    std::unique_ptr<D23bs_table_rec> result = posted();
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->get_uname(0), "key");
    EXPECT_EQ(result->get_subtab(0), nested);

    // A caller's current column is the default; one out of range gives the
    // first.
    for (const auto& [choice, preset, answered] :
         std::vector<std::tuple<int, std::string, int>>{{1, "int key", 1}, {7, "flt size", 0}, {-1, "flt size", 0}}) {
        Answer shown{preset};
        answer_with(&shown);
        EXPECT_EQ(d23bs_choose_nested_column(nested, choice), answered) << choice;
        EXPECT_EQ(shown.default_button, preset) << choice;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_table_editor_part, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
