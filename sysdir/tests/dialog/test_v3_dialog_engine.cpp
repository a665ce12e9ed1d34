// The dialog engine on the fixture application: the test file's dialog
// statements, picking over the model and its layers, deleting and the
// single edit operations.

#include "v3_dialog_test_support.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_journal.h"
#include "v3_dialog/v3_dialog_modes.h"
#include "v3_dialog/v3_dialog_pick.h"
#include "v3_dialog/v3_dialog_reinput.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The codes passed to the notify hook, in order of arrival. They are kept outside the fixture
// because the hook is a lambda without captures.
std::vector<int> notified;

// Adds a recorded notify hook, a journal capture and simulated clicks to the dialog fixture.
// Journal writing starts only with record(), so elements that a test creates before that call
// leave no statements in the expected text.
class V3_dialog_engine : public V3_dialog_fixture {
protected:
    void add_hooks(V3_hook_table& t) override
    {
        t.notify = [](v3_rule_node*, v3_rule_node*, v3_element*, uint8_t, int code) { notified.push_back(code); };
    }
    void SetUp() override
    {
        V3_dialog_fixture::SetUp();
        // Cleared after the base's set-up, so that a test compares only the codes it caused
        // itself.
        notified.clear();
        capture_.open();
        // The flags and pick settings are global, so each test starts from known values; with
        // no_wait off, the step line is part of the expected statements.
        v3_flags().no_wait = false;
        dialog_pick_settings() = V3_pick_settings{};
        point_ = v3_type_node(0, 10);
        ASSERT_NE(point_, nullptr);
    }
    void TearDown() override
    {
        v3_journal() = V3_journal{};
        v3_flags().no_wait = false;
        V3_dialog_fixture::TearDown();
    }
    void record() { capture_.record(); }
    std::string journal() { return capture_.text(); }
    // Prepares the current event as a click in the graphic window. consumed is reset so that a
    // test can see the pick set it.
    void click(int x, int y)
    {
        V3_current_event& e = v3_current_event();
        e.x = x;
        e.y = y;
        e.window_class = v3_wc::graphic;
        e.consumed = false;
    }
    V3_journal_capture capture_;
    v3_rule_node* point_ = nullptr;
};

// The line written ahead of a statement when no_wait is off. Naming an element is the exception
// and goes without it.
const char* const step = " if one_step then one_step = wait() end\n";

TEST_F(V3_dialog_engine, DialogStatementsHaveTheirFormsWithAndWithoutTheStepLine)
{
    v3_element* p = v3_fixture_point(top_, 1, 2);
    v3_element* q = v3_fixture_point(top_, 3, 4);
    // A settings command's element: written without an assignment.
    v3_element* l = v3_fixture_line(top_, p, q);
    // The expected texts contain fixed numbers: the first element a test creates is e32 and the
    // next e33. A change in what the fixture creates beforehand would shift them, and this check
    // shows that first.
    ASSERT_EQ(p->number, 32);
    const std::string settings = std::string(" line_") + l->definition->text + " (  e32 , e33  )\n";
    struct Case {
        bool no_wait;
        std::string expected;
    };
    // The same five calls are made for both cases. With waiting on, the step line stands before
    // delete, undo_delete, redraw and the settings, but not before name; with no_wait it is gone
    // everywhere.
    for (const Case& c : {Case{false, std::string(step) + " delete (  e32 )\n" + step + " undo_delete (  e32 )\n" +
                                           step + " redraw() \n" + " name (  e32 ,  \"A1\" )\n" + step + settings},
                          Case{true, " delete (  e32 )\n undo_delete (  e32 )\n redraw() \n name (  e32 ,  \"A1\" )\n" +
                                         settings}}) {
        // Opened afresh for each case, so that the second text does not follow the first.
        capture_.open();
        record();
        v3_flags().no_wait = c.no_wait;
        dialog_journal_delete(p);
        dialog_journal_undo_delete(p);
        dialog_journal_redraw();
        dialog_journal_name(p, "A1");
        dialog_journal_settings(l);
        EXPECT_EQ(journal(), c.expected) << "no_wait " << c.no_wait;
    }
}

// record() is left out on purpose: the statements vanish, yet the deletion itself still takes
// place.
TEST_F(V3_dialog_engine, NothingIsWrittenWhileTheJournalIsNotAllowed)
{
    v3_element* p = v3_fixture_point(top_, 1, 2);
    dialog_journal_delete(p);
    dialog_journal_redraw();
    dialog_journal_name(p, "A1");
    EXPECT_TRUE(dialog_delete_element(p));
    EXPECT_TRUE(v3_is_deleted(p));
    EXPECT_EQ(journal(), "");
}

TEST_F(V3_dialog_engine, ATypedNameCannotEndItsStringInTheTestFile)
{
    v3_element* p = v3_fixture_point(top_, 1, 2);
    record();
    dialog_journal_name(p, "a\" ) delete ( e0 ) name ( e32, \"\\\n");
    EXPECT_EQ(journal(), " name (  e32 ,  \"a\\\" ) delete ( e0 ) name ( e32, \\\"\\\\\\012\" )\n");
}

// Distances decide first, and the model's own elements win a tie. At (11,10) c is hit exactly
// while a is 1 away; at (10,10) a and tie are both at 0 and a is taken; at (14,10) b is 1 away and
// c 3.
TEST_F(V3_dialog_engine, PickingTakesTheNearestReachableElementOverLayers)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 13, 10);
    v3_element* layer = v3_fixture_layer(top_, "sub");
    v3_element* c = v3_fixture_point(layer, 11, 10);
    v3_element* tie = v3_fixture_point(layer, 10, 10);
    struct Case {
        int x, y;
        v3_element* expected;
        const char* what;
    };
    const Case cases[] = {
        {11, 10, c, "the nearest, inside a layer"},
        {10, 10, a, "of two at the same distance the model's own first"},
        {14, 10, b, "the model's own"},
        {40, 40, nullptr, "nothing in reach"},
    };
    for (const Case& k : cases) {
        // The distance goes in as the limit of reach and is passed by address, so it has to start
        // fresh for each pick.
        double best = v3_pick_start_distance;
        v3_element* found = nullptr;
        dialog_pick_nearest(point_, top_, &best, k.x, k.y, &found);
        EXPECT_EQ(found, k.expected) << k.what;
    }
    (void)tie;
}

// Takes the candidates away one by one. From (10,10) near is at 0, inner at 1 and deeper at 2, so
// each exclusion lets the next one through until none is left.
TEST_F(V3_dialog_engine, DeletedExcludedAndInactiveElementsAreNotPicked)
{
    v3_element* near = v3_fixture_point(top_, 10, 10);
    v3_element* layer = v3_fixture_layer(top_, "sub");
    v3_element* inner = v3_fixture_point(layer, 11, 10);
    v3_element* deeper_layer = v3_fixture_layer(layer, "deeper");
    v3_element* deeper = v3_fixture_point(deeper_layer, 12, 10);
    auto pick = [&] {
        double best = v3_pick_start_distance;
        v3_element* found = nullptr;
        dialog_pick_nearest(point_, top_, &best, 10, 10, &found);
        return found;
    };
    EXPECT_EQ(pick(), near);
    near->display |= v3_display_deleted;
    EXPECT_EQ(pick(), inner);
    // An inactive layer's own elements are left, its layers still taken.
    v3_layer_of(layer)->state = v3_layer_inactive;
    EXPECT_EQ(pick(), deeper);
    // Excluding works through the mask: deeper has a state bit that the mask names. With near
    // deleted and inner in an inactive layer, the last pick finds nothing.
    deeper->state |= v3_state_valid; // bit 3 of the flag word
    dialog_pick_settings().exclusion_mask = v3_state_valid;
    EXPECT_EQ(pick(), nullptr);
}

TEST_F(V3_dialog_engine, APickKeepsItsPositionAndAMissShowsError2)
{
    v3_element* p = v3_fixture_point(top_, 10, 10);
    // Halves the coordinates and turns y round, so that a stored world position cannot be mistaken
    // for the screen position.
    dialog_pick_settings().screen_to_world = [](int x, int y, double* wx, double* wy) {
        *wx = x * 0.5;
        *wy = -y * 0.5;
    };
    click(12, 9);
    EXPECT_EQ(dialog_pick_element_of_type(point_), p);
    EXPECT_TRUE(v3_current_event().consumed);
    // The position of the click is kept, not that of the element: 12 * 0.5 is 6 and -9 * 0.5 is
    // -4.5, while the point lies at (10,10).
    EXPECT_FLOAT_EQ(p->pick[0], 6);
    EXPECT_FLOAT_EQ(p->pick[1], -4.5);
    EXPECT_TRUE(dialog_.said.empty());

    // A miss consumes the event as well, so the same click is not left for another handler.
    click(100, 100);
    EXPECT_EQ(dialog_pick_element_of_type(point_), nullptr);
    ASSERT_EQ(dialog_.said.size(), 1u);
    EXPECT_EQ(dialog_.said[0], v3_error_text(2));
    EXPECT_TRUE(v3_current_event().consumed);
}

TEST_F(V3_dialog_engine, APickedElementThatDependsOnTheOneInWorkIsRefused)
{
    v3_element* a = v3_fixture_point(top_, 0, 0);
    v3_element* b = v3_fixture_point(top_, 5, 0);
    v3_element* line = v3_fixture_line(top_, a, b);
    v3_element* other = v3_fixture_point(top_, 9, 9);
    // The line is computed from a, so letting a refer to the line would close a circle. The
    // reverse, a picked for the line, follows the existing direction and is allowed.
    EXPECT_EQ(dialog_check_picked(a, line), nullptr);
    ASSERT_EQ(dialog_.said.size(), 1u);
    EXPECT_EQ(dialog_.said[0], v3_error_text(3));
    EXPECT_EQ(dialog_check_picked(a, other), other);
    EXPECT_EQ(dialog_check_picked(line, a), a);
}

// Follows one deletion through all its effects: the element's mark, the last created element, the
// two codes sent to the application and the journal statement.
TEST_F(V3_dialog_engine, DeletingTellsTheApplicationAndWritesTheStatement)
{
    v3_element* p = v3_fixture_point(top_, 10, 10);
    record();
    // The flag belongs to the definition and not to the element, so it is taken back at the end of
    // the test.
    v3_set_flag(p->definition, 66, 2);
    click(10, 11);
    EXPECT_EQ(dialog_delete_picked(point_), p);
    EXPECT_TRUE(v3_is_deleted(p));
    EXPECT_EQ(dialog_last_created, p);
    EXPECT_EQ(notified, (std::vector<int>{12, 13}));
    EXPECT_EQ(journal(), std::string(step) + " delete (  e32 )\n");
    // Restorable in edit mode.
    dialog_toggle_deleted(p);
    EXPECT_FALSE(v3_is_deleted(p));
    EXPECT_EQ(journal(), std::string(step) + " delete (  e32 )\n" + step + " undo_delete (  e32 )\n");
    v3_set_flag(p->definition, 66, 2, false);
}

// The lock on the top layer stops the deletion before anything changes: no mark, no display bits
// left over, no statement, only error 48.
TEST_F(V3_dialog_engine, AReadOnlyModelKeepsItsElements)
{
    v3_element* p = v3_fixture_point(top_, 10, 10);
    v3_element* q = v3_fixture_point(top_, 20, 10);
    record();
    v3_layer_of(top_)->lock = 1;
    EXPECT_FALSE(dialog_delete_element(p));
    EXPECT_FALSE(v3_is_deleted(p));
    EXPECT_EQ(p->display & (v3_display_highlighted | v3_display_erased), 0);
    ASSERT_EQ(dialog_.said.size(), 1u);
    EXPECT_EQ(dialog_.said[0], v3_error_text(48));
    // One already deleted is only flashed.
    q->display |= v3_display_deleted;
    EXPECT_FALSE(dialog_delete_element(q));
    // The count is still 1 from the refusal of p: an element that is already deleted brings no
    // second message.
    EXPECT_EQ(dialog_.said.size(), 1u);
    EXPECT_EQ(journal(), "");
}

TEST_F(V3_dialog_engine, ADeletedListWritesAStatementForEachElement)
{
    v3_element* a = v3_fixture_point(top_, 1, 1);
    v3_element* b = v3_fixture_point(top_, 2, 2);
    v3_element* group = v3_fixture_group(top_, {a, b});
    record();
    v3_flags().no_wait = true;
    ASSERT_NE(group->parameters, nullptr);
    // The group's parameter holds its members as a sub-list, and that list is what gets deleted.
    // The shared mark dialog_deleting_list has to be off again afterwards.
    dialog_delete_list(group->parameters->sub());
    EXPECT_TRUE(v3_is_deleted(a) && v3_is_deleted(b));
    EXPECT_FALSE(dialog_deleting_list);
    EXPECT_EQ(journal(), " delete (  e32 )\n delete (  e33 )\n");
}

// A name is cut to 31 characters when stored, but the journal keeps all 40 as typed. A name of
// blanks only removes the stored one, and that too is written as typed.
TEST_F(V3_dialog_engine, NamesAreCutRemovedByBlanksAndRefusedByTheNoNameFlag)
{
    v3_element* p = v3_fixture_point(top_, 1, 1);
    record();
    EXPECT_EQ(dialog_name_prompt(p), "Name = ");
    const std::string forty(40, 'x');
    ASSERT_TRUE(dialog_name_element(p, forty));
    ASSERT_NE(p->name, nullptr);
    EXPECT_EQ(std::string(p->name->text), forty.substr(0, 31));
    EXPECT_EQ(dialog_name_prompt(p), "Name = |" + forty.substr(0, 31));
    ASSERT_TRUE(dialog_name_element(p, "   "));
    EXPECT_EQ(p->name, nullptr);
    EXPECT_EQ(journal(), " name (  e32 ,  \"" + forty + "\" )\n name (  e32 ,  \"   \" )\n");

    // A definition with this flag refuses names: the dialog rings bell 0 and the element stays
    // unnamed. The flag is removed again because it sits on the definition.
    v3_set_flag(p->definition, v3_node_flags::nna);
    EXPECT_FALSE(dialog_name_element(p, "B"));
    EXPECT_EQ(dialog_.bells, (std::vector<int>{0}));
    EXPECT_EQ(p->name, nullptr);
    v3_set_flag(p->definition, v3_node_flags::nna, false);
}

// The links of the dependant in the referenced element's list (one a reference).
int links(v3_element* dependant, v3_element* referenced)
{
    int n = 0;
    for (v3_dependency_link* l = referenced->dependants; l; l = l->next)
        n += l->element == dependant;
    return n;
}

TEST_F(V3_dialog_engine, AReplacedParameterMovesTheDependencyAndWritesTheEdit)
{
    v3_element* a = v3_fixture_point(top_, 0, 0);
    v3_element* b = v3_fixture_point(top_, 5, 0);
    v3_element* line = v3_fixture_line(top_, a, b);
    v3_element* c = v3_fixture_point(top_, 9, 9);
    v3_value_slot* first = v3_get_par_slot(line, 22);
    ASSERT_NE(first, nullptr);
    const int before = links(line, a);
    // Guards the later comparison with before - 1, which means something only if the line was
    // linked to a at the start.
    ASSERT_GT(before, 0);
    record();
    v3_element* shown = nullptr;
    // Replacing moves exactly one link from a to c, since the list holds one link for each
    // reference.
    EXPECT_TRUE(dialog_replace_parameter(line, first, c, &shown, nullptr));
    EXPECT_EQ(v3_get_par_element(line, 22), c);
    EXPECT_EQ(links(line, c), 1);
    EXPECT_EQ(links(line, a), before - 1);
    EXPECT_EQ(shown, c);
    // The statement names the edited line, e34, and then all its points as they now stand: c is
    // e35 in the first place and b is still e33.
    EXPECT_EQ(journal(), std::string(step) + " edit (  e34 ,  e35 , e33  )\n");
}

// Tries two circles: the line as its own point, and c, which already depends on the line. Slot,
// links and journal must be the same after the refusal as before it.
TEST_F(V3_dialog_engine, ACyclicReplacementIsRefusedWithError3AndChangesNothing)
{
    v3_element* a = v3_fixture_point(top_, 0, 0);
    v3_element* b = v3_fixture_point(top_, 5, 0);
    v3_element* line = v3_fixture_line(top_, a, b);
    v3_element* c = v3_fixture_point(top_, 9, 9);
    v3_add_dependant(c, line); // c is computed from the line
    v3_value_slot* first = v3_get_par_slot(line, 22);
    const int before = links(line, a);
    record();
    for (v3_element* cyclic : {c, line}) {
        // Cleared in each round, so that the count of 1 below belongs to this attempt alone.
        dialog_.said.clear();
        EXPECT_FALSE(dialog_replace_parameter(line, first, cyclic, nullptr, nullptr));
        ASSERT_EQ(dialog_.said.size(), 1u);
        EXPECT_EQ(dialog_.said[0], v3_error_text(3));
        EXPECT_EQ(v3_get_par_element(line, 22), a);
        EXPECT_EQ(links(line, a), before);
        EXPECT_EQ(links(line, cyclic), 0);
    }
    EXPECT_EQ(journal(), "");
}

} // namespace
