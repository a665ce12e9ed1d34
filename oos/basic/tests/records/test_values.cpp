// What the values do beyond their script forms and records: references to
// windows and views, picks in viewports, colours by number and the groups
// that script groups make.

#include "rec_fixture.h"

#include "basic_records/v_attrib_value.h"
#include "basic_records/v_color.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_func_act_grp_rec.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_symbolic_name.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_records/v_zor_window_ref.h"
#include "basic_schema/basic_nodes_lists.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_menus.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives each test a new model with two scalar objects, a_ and b_, which serve as two distinct
// references. The model's user record is the active basket while the test runs.
class Basic_values : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        model_ = dbm_new_model("values", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
        a_ = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
        b_ = dbm_create_object(model_->get_user_rec(), &n_basic_scalar);
    }
    // Appends one number to a group. It is stored as a real even when the caller passes a whole
    // number such as 3.
    static void add(Kex_symbol_rec* group, double number)
    {
        Kex_symbol_rec c;
        c.set_real(number);
        kex_store_group_symbol(group, &c);
    }
    // The tests set its current window, main window and view table themselves, and so decide what
    // a window lookup finds.
    Rec_display display_;
    Zor_object* model_ = nullptr;
    Zor_object* a_ = nullptr;
    Zor_object* b_ = nullptr;
};

}  // namespace

TEST_F(Basic_values, APositionWithoutWindowIsInTheCurrentViewportAndAViewAfterItNamesItsWindow)
{
    // Neither address belongs to a real viewport window. They are only two different pointers to
    // compare and must not be dereferenced.
    auto* current = reinterpret_cast<Zor_viewport_window*>(&display_);
    auto* other = reinterpret_cast<Zor_viewport_window*>(&model_);
    display_.current = current;
    // Only a_ is given a window. The last part of the test relies on b_ having no entry.
    display_.views[a_] = other;
    Basic_selection_rec s;
    Kex_symbol_rec cell;
    kex_init_group_return(&cell);
    add(&cell, 3);
    add(&cell, 4);
    ASSERT_TRUE(s.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(s.press.viewport, current);
    EXPECT_EQ(s.release.x, 3);
    EXPECT_EQ(s.release.viewport, current);
    // The group is now {3, 4, a_}. Reading it into the same selection must replace the current
    // window from the first read with the one of a_, for both press and release.
    kex_store_group_object(&cell, &kex_zor_object_type, a_);
    ASSERT_TRUE(s.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(s.press.viewport, other);
    EXPECT_EQ(s.release.viewport, other);
    Kex_symbol_rec written;
    // Writing puts the view first, although it was read from the last place: the first element of
    // the written group is a_.
    s.WRITE_TO_SYMBOL(&written, &dbm_read_write_for_kex);
    element_pointer at = nullptr;
    ASSERT_TRUE(kex_group_get_first(&written, &at));
    EXPECT_EQ(kex_get_object(at), a_);
    // A view without a window cannot stand for one.
    Kex_symbol_rec bad;
    kex_init_group_return(&bad);
    kex_store_group_object(&bad, &kex_zor_object_type, b_);
    add(&bad, 1);
    add(&bad, 2);
    EXPECT_FALSE(s.READ_FROM_SYMBOL(&bad, &dbm_read_write_for_kex));
}

TEST_F(Basic_values, TheMainWindowIsNamedOnlyByScriptPrograms)
{
    // The display's own address serves as the main window, since the test only compares pointers.
    display_.main = &display_;
    Basic_zor_window_ref w;
    Kex_symbol_rec cell;
    cell.set_string("glob_win_gw");
    // The dialog read comes first, while window is still null. After the successful script read,
    // the null check could no longer show that a refusal leaves it alone.
    EXPECT_FALSE(w.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_dialog));
    EXPECT_EQ(w.window, nullptr);
    EXPECT_TRUE(w.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(w.window, &display_);
    cell.set_string("other");
    EXPECT_FALSE(w.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
}

TEST_F(Basic_values, AGroupReferenceKeepsTheObjectsBeforeAnElementThatIsNone)
{
    Basic_zor_group_rec_ref r;
    Kex_symbol_rec cell;
    kex_init_group_return(&cell);
    kex_store_group_object(&cell, &kex_zor_object_type, a_);
    kex_store_group_object(&cell, &kex_zor_object_type, b_);
    // The group is {a_, b_, 5}. Reading stops at the number and returns false, yet r has already
    // taken a group with the two objects, so a false result does not mean that r is unchanged.
    add(&cell, 5);
    EXPECT_FALSE(r.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    ASSERT_NE(r.group, nullptr);
    EXPECT_EQ(r.group->count(), 2);
    Kex_symbol_rec empty;
    kex_init_group_return(&empty);
    // An empty group is refused too, but here the earlier group stays in place, which the pointer
    // comparison confirms.
    Zor_group_rec* before = r.group;
    EXPECT_FALSE(r.READ_FROM_SYMBOL(&empty, &dbm_read_write_for_kex));
    EXPECT_EQ(r.group, before);
}

TEST_F(Basic_values, AttributesReadBackFromTheirScriptFormAndRefuseUnknownKinds)
{
    Basic_attrib_value v;
    v.obj = a_;
    // The four attributes use different type numbers and alternate between a_ and b_, so a
    // mixed-up kind or owner shows after the round trip.
    v.append("r", "1.5", a_, 1);
    v.append("n", "2", b_, 2);
    v.append("s", "text", a_, 4);
    v.append("b", "true", b_, 64);
    Kex_symbol_rec cell;
    v.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    Basic_attrib_value back;
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(back.obj, a_);
    // Stops the test on a wrong count, because the loop below indexes four entries.
    ASSERT_EQ(back.attributes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.attributes[i].name, v.attributes[i].name);
        EXPECT_EQ(back.attributes[i].object, v.attributes[i].object);
        EXPECT_EQ(back.attributes[i].value, v.attributes[i].value);
        EXPECT_EQ(back.attributes[i].type, v.attributes[i].type);
    }
    // Only the third kind becomes unknown. The failed read leaves the two attributes before it,
    // neither the four from the earlier read nor an empty list.
    v.attributes[2].type = 8;
    v.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    EXPECT_FALSE(back.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(back.attributes.size(), 2u);
}

TEST_F(Basic_values, ColourNumbersComeFromTheColourTableAndZeroChangesNothing)
{
    Basic_color c;
    Kex_symbol_rec cell;
    cell.set_integer(3);
    ASSERT_TRUE(c.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(c.data, 0x030303u);
    // Zero is accepted but leaves data as it was. The read of 3 has to come first, so that there
    // is a known colour to keep.
    cell.set_integer(0);
    EXPECT_TRUE(c.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
    EXPECT_EQ(c.data, 0x030303u);
    cell.set_integer(16);
    EXPECT_FALSE(c.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex));
}

TEST_F(Basic_values, TheRulersChoiceIsAnActionGroupOrTheirListAndKeepsAnyOtherNodeItWasGiven)
{
    // Each node is paired with the result the read should return. The node itself is kept in
    // either case.
    const struct {
        zor_node_rec* node;
        bool chosen;
    } cases[] = {
        {&n_basic_window, true},
        {&basic_lists[4], true},  // the head of the module's action groups
        {&n_basic_boolean, false},
    };
    for (const auto& c : cases) {
        // A list head may have no name, so the trace falls back to a fixed text instead of
        // streaming a null pointer.
        SCOPED_TRACE(c.node->name != nullptr ? c.node->name : "list head");
        Basic_func_act_grp_rec choice;
        Kex_symbol_rec cell;
        kex_init_group_return(&cell);
        kex_store_group_object(&cell, &kex_node_type, c.node);
        EXPECT_EQ(choice.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex) != 0, c.chosen);
        // Checked for the refused node as well: n_basic_boolean makes the read return false, but
        // act_grp still points to it.
        EXPECT_EQ(choice.act_grp, c.node);
        Kex_symbol_rec written;
        choice.WRITE_TO_SYMBOL(&written, &dbm_read_write_for_kex);
        Basic_func_act_grp_rec back;
        // The result is not checked, because a refused node is refused again here. What matters is
        // that the node survives being written and read.
        back.READ_FROM_SYMBOL(&written, &dbm_read_write_for_kex);
        EXPECT_EQ(back.act_grp, c.node);
    }
    // Ties the index 4 used in the table above to the action group list, so a reordering of
    // basic_lists fails here with a clear cause.
    ASSERT_EQ(basic_lists[4].typ, -appl_actiongroups_of_application);
    Basic_func_act_grp_rec choice;
    Kex_symbol_rec text;
    text.set_string("window");
    EXPECT_FALSE(choice.READ_FROM_SYMBOL(&text, &dbm_read_write_for_kex));
    // No record: nothing written, anything read.
    EXPECT_EQ(rec_record(&choice, false), "");
    EXPECT_TRUE(rec_read(&choice, "", 7, false));
}

TEST_F(Basic_values, TwoSymbolicNamesOfTheirOwnClassCompareAndTheComparisonEnds)
{
    Basic_symbolic_name a, b;
    // The cast makes the comparison start from the base type. Two names that were never filled in
    // must be equal, and the call must return instead of calling itself without end.
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == b);
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == a);
}

TEST_F(Basic_values, ATextWrittenOverALongerFileReplacesItWholeAndIsNoProgram)
{
    // The old file is longer than the new text on purpose: without truncation, 95 of the x
    // characters would remain after "short".
    const std::string path = rec_write("text.txt", std::string(100, 'x'));
    Basic_dynstring t;
    t.data = "short";
    ASSERT_TRUE(t.write_to_text_file(path.c_str()));
    EXPECT_EQ(rec_file(path), "short");
    Basic_dynstring back;
    ASSERT_TRUE(back.read_from_text_file(path.c_str()));
    EXPECT_EQ(std::string(back.data), "short");
    // An empty text must still create a file, of size zero, and the mode check expects none of the
    // three execute bits on it.
    t.data = "";
    ASSERT_TRUE(t.write_to_text_file("new.txt"));
    struct stat st {};
    ASSERT_EQ(::stat("new.txt", &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_FALSE(back.read_from_text_file("missing.txt"));
}
