// The sub-table's argument dialog without a display: the rule read for its
// names, new arguments named after them in order, the prompts of the
// status line, the column chosen for a column argument handed on as a
// picked object, and the repetition ended once every name is covered.

#include "act_fixture.h"

#include "d23bs_core/d23bs_classes_base.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_column_name.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_settings.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_events.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The events the dialog would get, and the status line.
struct Recorder : Basic_event_dialog_interface, D23bs_settings_interface {
    std::vector<std::unique_ptr<Zor_event>> events;
    std::string status;
    // Takes ownership of the posted event and keeps the order of posting, which the tests check by
    // index. The list is not cleared between steps, so sizes count from the start of a test.
    void post_event(Zor_event* event) override { events.emplace_back(event); }
    void show_status(const char* text, bool replace) override
    {
        // Without replace the text is added to what the line already shows, so a status check sees
        // the whole line and not just the last piece.
        status = replace ? text : status + text;
    }
};

Zor_object* text_object(const char* text)
{
    return d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, text, false, false, true);
}

// A null object or one that is not a string gives an empty text, so a wrong type shows up as a
// failed comparison and not as a crash.
std::string text_of(Zor_object* object)
{
    auto* text = dynamic_cast<D23bs_blstring*>(object);
    return text != nullptr ? text->record()->data.content() : "";
}

// The column index the simulated user picks, with -1 for none. It outlives a single test, so a
// test sets it before it triggers the choice.
int chosen_column = -1;
// Starts at a value that is neither the 0 the test expects nor the -1 for no choice, so a match
// proves that the dialog was really asked.
int offered_choice = -2;
// The dialog's column choice, as the user makes it.
struct Column_choice : D23bs_dialog_interface {
    int choose_column(Zor_object*, int choice) override
    {
        offered_choice = choice;
        return chosen_column;
    }
};

class D23bs_tab_sub_dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        act_register();
        // Each install call returns the interface it replaces. All three are saved before the
        // first ASSERT, so TearDown has the right values even when the rest of the set-up fails.
        previous_dialog_ = basic_install_event_dialog(&recorder_, "test");
        previous_settings_ = d23bs_install_settings(&recorder_, "test");
        previous_choice_ = d23bs_install_dialog(&choice_, "test");
        action_ = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_tab_sub);
        ASSERT_NE(action_, nullptr);
        Zor_object* source = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
        auto* tab = dynamic_cast<D23bs_tab*>(source);
        ASSERT_NE(tab, nullptr);
        tab->record()->set_storage_type(D23bs_table_rec::intern_storage);
        tab->record()->insert_column(0, tint, 10);
        tab->record()->set_name(0, "h");
        tab->record()->insert_column(1, tflt, 20);
        tab->record()->set_name(1, "w");
        d23bs_close_object(source, false);
        ASSERT_TRUE(action_->store_object_par(source, &n_d23bs_tab_sub_table));
    }
    void TearDown() override
    {
        // The installed pointers lead to members of this fixture, which is destroyed after each
        // test, so leaving them in place would let later code call into dead objects.
        d23bs_install_dialog(previous_choice_, "test");
        basic_install_event_dialog(previous_dialog_, "test");
        d23bs_install_settings(previous_settings_, "test");
    }
    // A new argument at the end of "args", as the dialog adds it.
    Zor_par* add_argument()
    {
        auto* star = static_cast<Zor_star*>(action_->find_par(&n_d23bs_tab_sub_args));
        // The element is prepared first and becomes part of the list only by append_par. Null
        // comes back if the action has no such parameter or no element could be made.
        Zor_par* element = star != nullptr ? star->prepare_star_element(action_) : nullptr;
        if (element != nullptr)
            star->append_par(element);
        return element;
    }
    static Zor_par* member(Zor_par* element, const zor_node_rec* node)
    {
        // Walks the linked members of one argument and compares node addresses, giving null when
        // the argument has no member of that kind.
        for (Zor_par* m = static_cast<Zor_par*>(element->get_content()); m != nullptr; m = m->get_next())
            if (m->get_node() == node)
                return m;
        return nullptr;
    }
    Recorder recorder_;
    Basic_event_dialog_interface* previous_dialog_ = nullptr;
    D23bs_settings_interface* previous_settings_ = nullptr;
    Column_choice choice_;
    D23bs_dialog_interface* previous_choice_ = nullptr;
    Zor_action* action_ = nullptr;
};

TEST_F(D23bs_tab_sub_dialog, EachNewArgumentIsNamedAfterTheNextNameOfTheRuleAndTheLastEndsTheRepetition)
{
    // The rule mixes a repeated name, a second name and constants in both spellings, so that each
    // way of counting a name is exercised.
    ASSERT_TRUE(action_->store_object_par(text_object("h > 15 and W < pi * e and h < Pi"), &n_d23bs_tab_sub_rule));
    Zor_par* first = add_argument();
    ASSERT_NE(first, nullptr);
    first->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    Zor_par* name = member(first, &n_d23bs_tab_sub_args_argument_argname);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(text_of(name->get_object()), "h");
    // h twice and W; pi, e and Pi are constants.
    EXPECT_EQ(d23bs_tab_sub_identifiers_seen(), 3);
    // Naming the first argument h covers both of its occurrences, so two of the three names found
    // are matched. W brings that to three.
    EXPECT_EQ(d23bs_tab_sub_identifiers_matched(), 2);
    name->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(recorder_.status, "Name of argument");
    Zor_par* value = member(first, &n_d23bs_tab_sub_args_argument_value);
    ASSERT_NE(value, nullptr);
    value->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(recorder_.status, "Value argument h");
    // One name is still uncovered, so finishing this value clears the status line but posts no
    // event to end the repetition.
    value->POST_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(recorder_.status, "");

    Zor_par* second = add_argument();
    second->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(text_of(member(second, &n_d23bs_tab_sub_args_argument_argname)->get_object()), "W");
    EXPECT_EQ(d23bs_tab_sub_identifiers_matched(), 3);
    // All three occurrences are covered now, so finishing this value posts the event that closes
    // the repeated arguments.
    member(second, &n_d23bs_tab_sub_args_argument_value)->POST_ACTION(action_, &dbm_pre_or_post_for_dialog);
    ASSERT_EQ(recorder_.events.size(), 1u);
    EXPECT_EQ(recorder_.events[0]->get_node(), &n_basic_star_ok_event);
}

TEST_F(D23bs_tab_sub_dialog, AColumnArgumentIsChosenAmongTheSourceColumnsAndHandedOnAsPicked)
{
    ASSERT_TRUE(action_->store_object_par(text_object("w > 2"), &n_d23bs_tab_sub_rule));
    Zor_par* argument = add_argument();
    ASSERT_NE(argument, nullptr);
    argument->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    Zor_par* value = member(argument, &n_d23bs_tab_sub_args_argument_value);
    ASSERT_NE(value, nullptr);
    // Selects the column alternative of the value, whose PRE_ACTION is what opens the column
    // choice.
    Zor_par* column = value->resolve(&n_d23bs_tab_sub_args_argument_value_col, action_);
    ASSERT_NE(column, nullptr);

    // No column chosen: nothing is handed on.
    chosen_column = -1;
    column->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(recorder_.status, "Column name for w");
    EXPECT_EQ(offered_choice, 0);
    EXPECT_TRUE(recorder_.events.empty());

    chosen_column = 1;
    // The same parameter is entered again, this time with index 1 chosen, which is the column w of
    // the source table.
    column->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog);
    // A one-object group, its single selection, and its acceptance.
    ASSERT_EQ(recorder_.events.size(), 3u);
    EXPECT_EQ(recorder_.events[0]->get_node(), &n_basic_zor_group_rec_even);
    EXPECT_EQ(recorder_.events[1]->get_node(), &n_basic_sel_sin_mod_event);
    EXPECT_EQ(recorder_.events[2]->get_node(), &n_basic_sel_acc_event);
    // The first event carries the picked object inside a group. That object bears the column's
    // name both as its text and as its object name.
    auto* carried = dynamic_cast<Basic_zor_group_rec_ref*>(recorder_.events[0]->get_value());
    ASSERT_NE(carried, nullptr);
    ASSERT_NE(carried->group, nullptr);
    ASSERT_EQ(carried->group->count(), 1);
    auto* picked = dynamic_cast<D23bs_column_name*>(carried->group->first());
    ASSERT_NE(picked, nullptr);
    EXPECT_STREQ(picked->record()->data.content(), "w");
    EXPECT_STREQ(picked->get_name(), "w");
}

}  // namespace
