// Parameter input by rule on the fixture application, driven by a script
// of events: element parameters picked or given, values read by the
// application from the event, and the items of a repetition.

#include "v3_dialog_test_support.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_tables/v3_program_state.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_dialog/v3_dialog_create.h"
#include "v3_dialog/v3_dialog_input.h"
#include "v3_dialog/v3_dialog_mode_loops.h"
#include "v3_dialog/v3_dialog_modes.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_walks.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_screen/v3_desktop.h"
#include "v3_screen/v3_input.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// One scripted user action, copied field by field into the current event by the wait function. The
// coordinates default to 0 so that events such as abort or redraw can be written with their class
// alone. For value input x is not a position but the number the user enters.
struct Event {
    uint32_t window_class;
    int x = 0;
    int y = 0;
};

// The wait function and the value hook are lambdas without captures, so the events still to come
// and the codes received are kept at namespace scope. SetUp clears both.
std::deque<Event> script;
std::vector<int> codes;

// Points 32 and 33, the line 34 between them and point 35 (at 90, 10).
struct Line_fixture {
    v3_element *a, *b, *line, *c;
};

class V3_dialog_input : public V3_dialog_fixture {
protected:
    // Code 2: the value is the event's x; the start of an input scribbles
    // on the value, which an input that ends without one must undo.
    void add_hooks(V3_hook_table& t) override
    {
        // Records each call, then acts on two codes: 2 stores the event's x and 0 stores -1. Any
        // other code, or a null value, leaves the memory alone, so the recorded codes show the
        // order of the calls and the value shows which one wrote last.
        t.value_input = [](int code, v3_element*, void* value) {
            codes.push_back(code);
            if ((code == 2 || code == 0) && value) {
                const double x = code == 2 ? v3_current_event().x : -1;
                std::memcpy(value, &x, sizeof x);
            }
            return 0;
        };
    }
    void SetUp() override
    {
        V3_dialog_fixture::SetUp();
        script.clear();
        codes.clear();
        // Each wait takes the next event; past the script's end an abort.
        dialog_set_wait([] {
            V3_current_event& e = v3_current_event();
            // Ending on an abort lets a loop that waits more often than the test foresaw come to
            // an end, and the expectations then show the difference.
            Event next = script.empty() ? Event{v3_wc::abort} : script.front();
            if (!script.empty())
                script.pop_front();
            e.window_class = next.window_class;
            e.x = next.x;
            e.y = next.y;
            // Each event arrives unanswered. What the flag holds afterwards tells a test whether
            // the input took the last event or left it for its caller.
            e.consumed = false;
        });
        // Fixed origins let the tests compute clicks. Rows are 50 high and clicks land 10 inside:
        // row 2 of column 4, counted from 0, is hit at 400 + 2 * 50 + 10 = 510.
        v3_windows().column[3].y = 400;
        v3_rule_rows().top = 100;
        // The state is shared between tests and can hold callbacks that refer to locals of an
        // earlier test, so it starts afresh here.
        dialog_input_state() = V3_input_state{};
    }
    void TearDown() override
    {
        // Takes the scripted wait out before the base fixture is torn down, so that it does not
        // serve later tests from this script.
        dialog_set_wait(nullptr);
        V3_dialog_fixture::TearDown();
    }
    // The parameters of a new element of the definition, walked by rule.
    uint8_t walk(v3_rule_node* primitive, v3_rule_node* definition, v3_element** given = nullptr)
    {
        v3_new_element(&element_, primitive, definition, false, nullptr);
        // Starts from an empty list, so that the slots the tests look at are the ones the walk
        // made.
        element_->parameters = nullptr;
        uint8_t done = 0;
        // The walk reports through done: 255 when it had all its parameters, 0 when an event ended
        // it early.
        dialog_input_sequence(&element_->parameters, definition, &done, element_, element_, given);
        return done;
    }
    Line_fixture make_line()
    {
        // The order of creation gives the numbers that the expected journal texts rely on, e32 to
        // e35. An element made before these would shift them all, and the next one made is e36.
        v3_element* a = v3_fixture_point(top_, 10, 10);
        v3_element* b = v3_fixture_point(top_, 50, 10);
        v3_element* line = v3_fixture_line(top_, a, b);
        return {a, b, line, v3_fixture_point(top_, 90, 10)};
    }
    v3_element* element_ = nullptr;
};

// Gives null for a missing slot as well as for one that holds something other than an element, so
// a comparison with the expected element covers both.
v3_element* slot_element(const v3_value_slot* s) { return s && s->kind == v3_slot_element ? s->element() : nullptr; }

TEST_F(V3_dialog_input, ElementParametersArePickedInRuleOrder)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    // Picks need not be exact: (11, 10) is one unit off a and (49, 12) is close to b, while (90,
    // 90) is far from both points.
    script = {{v3_wc::graphic, 11, 10},  // a
              {v3_wc::nothing},          // answered and consumed
              {v3_wc::graphic, 90, 90},  // nothing in reach: error 2, the parameter stays open
              {v3_wc::graphic, 49, 12}}; // b
    EXPECT_EQ(walk(v3_type_node(0, 20), v3_type_node(0, 21)), 255);
    ASSERT_NE(element_->parameters, nullptr);
    EXPECT_EQ(slot_element(element_->parameters), a);
    EXPECT_EQ(slot_element(element_->parameters->next), b);
    // The miss gives exactly one message and fills no slot, otherwise b would not have ended up in
    // the second one.
    EXPECT_EQ(dialog_.said, (std::vector<std::string>{v3_error_text(2)}));
    EXPECT_TRUE(script.empty());
}

TEST_F(V3_dialog_input, AnEndingEventLeavesTheWalkNotDoneAndUnconsumed)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    // All four classes have the same effect, whether they give up, stop or ask for another mode.
    for (uint32_t ending : {v3_wc::abort, v3_wc::create, v3_wc::stop, v3_wc::column1}) {
        script = {{v3_wc::graphic, 10, 10}, {ending}};
        EXPECT_EQ(walk(v3_type_node(0, 20), v3_type_node(0, 21)), 0) << ending;
        EXPECT_EQ(slot_element(element_->parameters), a);
        // The slot of the second parameter is already in the list, with no content: what was
        // picked before the ending event stays, and the open parameter stays empty.
        EXPECT_EQ(element_->parameters->next->content, nullptr);
        // Left unconsumed so that the caller can still act on the event that ended the walk.
        EXPECT_FALSE(v3_current_event().consumed);
        EXPECT_EQ(v3_current_event().window_class, ending);
    }
}

TEST_F(V3_dialog_input, AGivenElementIsUsedOnceAndOneNoChoiceTakesIsReported)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    v3_element* given = a;
    // One pick is enough for two points, because the given element fills the first parameter
    // without waiting for an event.
    script = {{v3_wc::graphic, 50, 10}};
    EXPECT_EQ(walk(v3_type_node(0, 20), v3_type_node(0, 21), &given), 255);
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(slot_element(element_->parameters), a);
    EXPECT_EQ(slot_element(element_->parameters->next), b);
    EXPECT_TRUE(dialog_.said.empty());

    // A line is no point: reported, and both points come from picks.
    v3_element* line = v3_fixture_line(top_, a, b);
    given = line;
    script = {{v3_wc::graphic, 50, 10}, {v3_wc::graphic, 10, 10}};
    EXPECT_EQ(walk(v3_type_node(0, 20), v3_type_node(0, 21), &given), 255);
    // The caller's pointer is cleared when the element is refused just as when it is used, so it
    // is not offered a second time.
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(slot_element(element_->parameters), b);
    EXPECT_EQ(slot_element(element_->parameters->next), a);
    EXPECT_EQ(dialog_.said, (std::vector<std::string>{"message: system error 23/"}));
}

TEST_F(V3_dialog_input, APickThatWouldDependOnTheElementInWorkIsRefused)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    v3_element* line = v3_fixture_line(top_, a, b);
    // Re-entering the line's first point: a point computed from the line
    // may not become its parameter.
    v3_element* c = v3_fixture_point(top_, 30, 30);
    // Makes c depend on the line. Taking c as a point of the line would then close a circle, each
    // needing the other first.
    v3_add_dependant(c, line);
    v3_value_slot* slot = v3_new_slot(v3_slot_element);
    script = {{v3_wc::graphic, 30, 30}, {v3_wc::graphic, 50, 10}};
    uint8_t done = 0;
    // The line is passed as the element in work, against which picks are checked. The slot is
    // separate from the line's own parameters, and the refused pick leaves it open for the next
    // event, which gives b.
    dialog_input_element_parameter(slot, v3_first_child(v3_type_node(0, 21)), &done, line, line, nullptr);
    EXPECT_EQ(done, 255);
    EXPECT_EQ(slot_element(slot), b);
    EXPECT_EQ(dialog_.said, (std::vector<std::string>{v3_error_text(3)}));
}

TEST_F(V3_dialog_input, ValuesAreReadByTheApplicationAndRestoredWhenNotGiven)
{
    // The redraw is dealt with on the way and gives no value; the first value comes from the text
    // event, the second from the graphic one.
    script = {{v3_wc::redraw}, {v3_wc::text, 7}, {v3_wc::graphic, 3}};
    EXPECT_EQ(walk(v3_type_node(0, 10), v3_type_node(0, 11)), 255);
    EXPECT_EQ(v3_fixture_real(element_, 12), 7);
    EXPECT_EQ(v3_fixture_real(element_, 13), 3);
    // Each of the two values takes three calls: 0 at the start, 2 for the event that carries the
    // value, 1 at the end. The redraw adds none.
    EXPECT_EQ(codes, (std::vector<int>{0, 2, 1, 0, 2, 1}));

    // An abort puts the value back as it was.
    v3_value_slot* x = element_->parameters;
    script = {{v3_wc::abort}};
    uint8_t done = 0;
    // The hook overwrites the value with -1 at the start, so finding 7 again after the abort means
    // that the input saved the old value before its first call to the hook.
    dialog_input_value_parameter(x, v3_first_child(v3_type_node(0, 11)), &done, element_);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(v3_fixture_real(element_, 12), 7);
}

TEST_F(V3_dialog_input, RepetitionItemsAreAppendedRemovedAndClosed)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    v3_rule_node* group_definition = v3_type_node(0, 56);
    v3_rule_node* repetition = v3_first_child(group_definition);
    ASSERT_EQ(repetition->kind, v3_kind_repetition);
    dialog_input_state().shown_rule = repetition;
    // With false as last argument this gives the row that closes the repetition; column3_on passes
    // true to get the row of the node itself.
    const int closing = desktop_rule_row_of(repetition, repetition, false);
    // 0xFFFF stands for no row. Without this check the closing click would be computed from it and
    // land far below the column.
    ASSERT_NE(closing, 0xFFFF);
    const int column4 = v3_windows().column[3].y;
    // The column classes are successive bits starting at column1, so a shift by 2 is column 3 and
    // a shift by 3 is column 4.
    const uint32_t c3 = v3_wc::column1 << 2;
    const uint32_t c4 = v3_wc::column1 << 3;
    // The list goes from {a, b} to {a} and then to {}. The third removal finds nothing and rings
    // the bell, appending gives {b}, and the last click closes the repetition. Rows in column 4
    // count from 0, so 1 appends and 2 removes; rows in column 3 count from 1, hence closing - 1.
    script = {{v3_wc::graphic, 10, 10},       // item a
              {v3_wc::graphic, 50, 10},       // item b
              {v3_wc::field3},                // choose an operation
              {c4, 0, column4 + 2 * 50 + 10}, // remove the last: b
              {c4, 0, column4 + 2 * 50 + 10}, // remove a
              {c4, 0, column4 + 2 * 50 + 10}, // none left: the bell
              {c4, 0, column4 + 1 * 50 + 10}, // append
              {v3_wc::graphic, 50, 10},       // item b
              {c3, 0, v3_rule_rows().top + (closing - 1) * 50 + 10}};
    v3_element* group = nullptr;
    v3_new_element(&group, v3_type_node(0, 51), group_definition, false, nullptr);
    v3_value_slot* slot = v3_new_slot(v3_slot_list);
    uint8_t done = 0;
    dialog_input_repetition(slot, repetition, &done, group, group, nullptr);
    EXPECT_EQ(done, 255);
    ASSERT_NE(slot->sub(), nullptr);
    EXPECT_EQ(slot_element(slot->sub()), b);
    EXPECT_EQ(slot->sub()->next, nullptr);
    EXPECT_EQ(dialog_.bells, (std::vector<int>{100}));
    // The closing click belongs to the repetition and is used up by it, unlike an event that
    // breaks off the input and is left to the caller.
    EXPECT_TRUE(v3_current_event().consumed);
    EXPECT_FALSE(dialog_input_state().repetition_input);
    (void)a;
}

std::vector<v3_element*> elements_of(v3_element* layer, v3_rule_node* type, bool include_deleted = false)
{
    std::vector<v3_element*> out;
    // With include_deleted set the walk also reports hidden elements, which the test of position
    // input needs.
    v3_traverse(layer, nullptr, type, 2, 0, include_deleted, [&](v3_element* e) { out.push_back(e); });
    return out;
}

TEST_F(V3_dialog_input, CreateModeMakesOneElementAfterTheOtherUntilAModeClick)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    V3_journal_capture capture;
    capture.record();
    v3_rule_node* line = v3_type_node(0, 20);
    // Five picks make two lines and the start of a third. The picks are swapped for the second
    // line, so the two can be told apart by their first point.
    script = {{v3_wc::graphic, 10, 10}, {v3_wc::graphic, 50, 10}, // e34
              {v3_wc::graphic, 50, 10}, {v3_wc::graphic, 10, 10}, // e35
              {v3_wc::graphic, 10, 10}, {v3_wc::edit}};           // the third is left
    dialog_create_mode(line);
    const std::vector<v3_element*> lines = elements_of(top_, line);
    // The third line had only one of its points when the mode click came, so it is neither kept
    // among the elements nor written to the journal.
    ASSERT_EQ(lines.size(), 2u);
    // Parameter 22 is the line's first point and 23 its second.
    EXPECT_EQ(v3_get_par_element(lines[0], 22), a);
    EXPECT_EQ(v3_get_par_element(lines[1], 22), b);
    EXPECT_EQ(dialog_last_created, lines[1]);
    EXPECT_FALSE(v3_current_event().consumed);
    EXPECT_EQ(v3_current_event().window_class, v3_wc::edit);
    const std::string definition = v3_type_node(0, 21)->text;
    // This line stands before each created element because no_wait is off here; tests that switch
    // the flag on expect journals without it.
    const std::string step = " if one_step then one_step = wait() end\n";
    EXPECT_EQ(capture.text(), step + " e34 =  line_" + definition + " (  e32 , e33  )\n" + step + " e35 =  line_" +
                                  definition + " (  e33 , e32  )\n");
}

TEST_F(V3_dialog_input, ASettingsCommandIsExecutedAndWrittenWithoutAssignment)
{
    v3_fixture_point(top_, 10, 10);
    v3_fixture_point(top_, 50, 10);
    static int executed = 0;
    static bool fail = false;
    executed = 0;
    fail = false;
    // Leaves done as it arrives unless a failure is wanted, so success is the case in which the
    // hook does not touch it and failure the one in which it writes 0. The two variables are
    // static because the lambda captures nothing.
    hooks_.execute = [](v3_rule_node*, v3_rule_node*, v3_element*, uint8_t* done) {
        ++executed;
        if (fail)
            *done = 0;
    };
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    dialog_clear_settings_ring();
    v3_rule_node* line = v3_type_node(0, 20);
    v3_rule_node* definition = v3_type_node(0, 21);
    v3_element* command = nullptr;
    script = {{v3_wc::graphic, 10, 10}, {v3_wc::graphic, 50, 10}};
    EXPECT_TRUE(dialog_run_settings_command(line, definition, &command));
    EXPECT_EQ(executed, 1);
    // The command is executed but does not stay in the layer as an element of its type.
    EXPECT_TRUE(elements_of(top_, line).empty());
    EXPECT_EQ(dialog_settings_ring(0), definition);
    EXPECT_EQ(capture.text(), std::string(" line_") + definition->text + " (  e32 , e33  )\n");
    EXPECT_TRUE(dialog_.finished.empty());

    // A failed execution shows the pending message; incomplete parameters
    // are executed too, but neither written nor kept in the ring.
    fail = true;
    script = {{v3_wc::graphic, 10, 10}, {v3_wc::graphic, 50, 10}};
    EXPECT_TRUE(dialog_run_settings_command(line, definition, &command));
    EXPECT_EQ(dialog_.finished, (std::vector<v3_element*>{command}));
    // The failed run is kept too, and the same definition takes a second place instead of being
    // merged with the first.
    EXPECT_EQ(dialog_settings_ring(1), definition);
    fail = false;
    script = {{v3_wc::abort}};
    EXPECT_FALSE(dialog_run_settings_command(line, definition, &command));
    // One successful run, one failed and one with incomplete parameters: all three reached the
    // hook.
    EXPECT_EQ(executed, 3);
    EXPECT_EQ(dialog_settings_ring(2), nullptr);
    v3_flags().no_wait = false;
}

// The event of a click in column 3 on the row of the node.
Event column3_on(const v3_rule_node* list, const v3_rule_node* node)
{
    // Rows count from 1 here: with the top at 100, row 1 is clicked at 110 and row 2 at 160.
    const int row = desktop_rule_row_of(list, node, true);
    return {v3_wc::column1 << 2, 0, v3_rule_rows().top + (row - 1) * 50 + 10};
}

TEST_F(V3_dialog_input, DeleteModeDeletesByPickByNameAndAGroupsMembers)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    v3_element* b = v3_fixture_point(top_, 50, 10);
    v3_element* c = v3_fixture_point(top_, 90, 10);
    v3_element* group = v3_fixture_group(top_, {b, c});
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    // These two callbacks stand in for the choices a user would make by name and by group; the
    // scripts only have to send the event that asks for them.
    dialog_input_state().choose_by_name = [&](v3_rule_node*) { return b; };
    dialog_input_state().choose_group = [&] { return group; };
    v3_rule_node* point = v3_type_node(0, 10);
    // After the pick the script is empty, so the abort from the wait function ends the mode. The
    // later runs end in the same way.
    script = {{v3_wc::redraw}, {v3_wc::graphic, 11, 10}};
    dialog_delete_mode(point);
    EXPECT_TRUE(v3_is_deleted(a));
    script = {{v3_wc::names}};
    dialog_delete_mode(point);
    EXPECT_TRUE(v3_is_deleted(b));
    script = {{v3_wc::rect_all}};
    dialog_delete_mode(point);
    EXPECT_TRUE(v3_is_deleted(c));
    // Point e33 appears twice: once deleted by name and again as a member of the group, whose
    // members are all written even if already deleted.
    EXPECT_EQ(capture.text(), " redraw() \n delete (  e32 )\n delete (  e33 )\n delete (  e33 )\n delete (  e34 )\n");
    // The group type takes no pick: the event ends the step unanswered.
    script = {{v3_wc::graphic, 90, 10}};
    dialog_delete_mode(v3_special().group);
    EXPECT_FALSE(v3_is_deleted(group));
    EXPECT_FALSE(v3_current_event().consumed);
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, EachElementModeIsKeptForTheInterpreter)
{
    v3_flags().no_wait = true;
    const struct {
        void (*mode)(v3_rule_node*);
        uint32_t ending;
        // The number each mode leaves in the program state: 0 for create, 1 for edit, 2 for
        // delete.
        int kept;
    } cases[] = {{dialog_edit_mode, v3_wc::create, 1}, {dialog_create_mode, v3_wc::edit, 0},
                 {dialog_delete_mode, v3_wc::edit, 2}, {dialog_edit_mode, v3_wc::create, 1}};
    // No mode has the number -1, so the first case cannot pass on a value left from before. Edit
    // comes again at the end to show that it replaces another mode's number.
    v3_program_state().mode = -1;
    for (const auto& c : cases) {
        script = {{c.ending}};
        c.mode(v3_type_node(0, 10));
        EXPECT_EQ(v3_program_state().mode, c.kept) << c.kept;
    }
    // The program state and the flag below are shared with other tests and go back to their
    // defaults.
    v3_program_state() = V3_program_state{};
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, EditModeDeletesRestoresAndNamesThePickedElement)
{
    v3_element* a = v3_fixture_point(top_, 10, 10);
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    std::string prompt;
    // The buffer serves both ways: it arrives holding the prompt and leaves holding the typed
    // text.
    dialog_input_state().read_text_line = [&](std::string& buffer) {
        prompt = buffer;
        buffer = "A1";
        return true;
    };
    const uint32_t delete_icon = v3_wc::global1;
    // Picks a, deletes it and restores it with the same icon, then names it. field1 finishes the
    // edit of this element and create ends the mode, which is why only create is left unconsumed.
    script = {{v3_wc::graphic, 10, 10}, {delete_icon}, {delete_icon}, {v3_wc::names}, {v3_wc::field1},
              {v3_wc::create}};
    dialog_edit_mode(v3_type_node(0, 10));
    EXPECT_FALSE(v3_is_deleted(a));
    ASSERT_NE(a->name, nullptr);
    EXPECT_STREQ(a->name->text, "A1");
    EXPECT_EQ(prompt, "Name = ");
    EXPECT_EQ(capture.text(), " delete (  e32 )\n undo_delete (  e32 )\n name (  e32 ,  \"A1\" )\n");
    EXPECT_EQ(v3_current_event().window_class, v3_wc::create);
    EXPECT_FALSE(v3_current_event().consumed);

    // An element of a read-only model is not edited.
    v3_layer_of(top_)->lock = 1;
    script = {{v3_wc::graphic, 10, 10}, {delete_icon}, {v3_wc::create}};
    dialog_edit_mode(v3_type_node(0, 10));
    EXPECT_FALSE(v3_is_deleted(a));
    EXPECT_EQ(dialog_.said, (std::vector<std::string>{v3_error_text(47)}));
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, AParameterClickedInColumn3IsEnteredAgain)
{
    const Line_fixture f = make_line();
    v3_element *a = f.a, *line = f.line, *c = f.c;
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    const v3_rule_node* list = v3_first_child(line->definition);
    ASSERT_NE(list, nullptr);
    // The second parameter is reached through next2 of the first. Its row is clicked, c is picked
    // for it, and field1 finishes the edit.
    script = {column3_on(list, list->next2), {v3_wc::graphic, 90, 10}, {v3_wc::field1}};
    dialog_edit_element(line);
    EXPECT_EQ(v3_get_par_element(line, 22), a);
    EXPECT_EQ(v3_get_par_element(line, 23), c);
    // An edit is written with its full parameter list, so the unchanged first point e32 appears as
    // well.
    EXPECT_EQ(capture.text(), " edit (  e34 ,  e32 , e35  )\n");

    // A point computed from the line cannot become its parameter.
    v3_add_dependant(c, line);
    script = {column3_on(list, list), {v3_wc::graphic, 90, 10}, {v3_wc::field1}};
    dialog_edit_element(line);
    // The refused pick changes nothing, and field1 ends the edit without a new point, so the old
    // first point is still in place.
    EXPECT_EQ(v3_get_par_element(line, 22), a);
    EXPECT_EQ(dialog_.said, (std::vector<std::string>{v3_error_text(3)}));
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, ADefinitionChosenInColumn2RemakesTheElementInItsPlace)
{
    const Line_fixture f = make_line();
    v3_element *a = f.a, *b = f.b, *line = f.line, *c = f.c;
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    v3_rule_node* definition = line->definition;
    // The callback answers which definition was clicked, so the column 2 events need no
    // coordinates.
    dialog_input_state().column2_entry = [&] { return definition; };
    const uint32_t column2 = v3_wc::column1 << 1;
    // Given up at its first parameter: the line stays as it was.
    script = {{column2}, {v3_wc::abort}};
    dialog_edit_element(line);
    EXPECT_EQ(v3_get_par_element(line, 22), a);
    EXPECT_FALSE(v3_is_deleted(line));
    // A remake that is given up leaves no trace in the journal, neither of the new element nor of
    // the edit.
    EXPECT_EQ(capture.text(), "");

    // The points are asked for anew: c first, then b.
    script = {{column2}, {v3_wc::graphic, 90, 10}, {v3_wc::graphic, 50, 10}, {v3_wc::field1}};
    dialog_edit_element(line);
    // The new line is made as e36 and then takes the place of e34, which keeps its number; the
    // redefine entry records this second step.
    EXPECT_EQ(line->number, 34);
    EXPECT_FALSE(v3_is_deleted(line));
    EXPECT_EQ(v3_get_par_element(line, 22), c);
    EXPECT_EQ(v3_get_par_element(line, 23), b);
    EXPECT_EQ(capture.text(), std::string(" e36 =  line_") + definition->text + " (  e35 , e33  )\n" +
                                  " redefine (  e34 ,  e36 )\n");
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, TheUserParameterIconAsksBeforeItMakesOne)
{
    const Line_fixture f = make_line();
    const uint32_t icon = v3_wc::global1 >> 1;
    struct Case {
        std::deque<int> answers;
        bool becomes;
        std::vector<std::string> said;
    };
    // Refused: error 1, nothing changes; accepted: the line is a user
    // parameter and its points are hidden; asked again: string 3, then 4.
    const Case cases[] = {
        {{2}, false, {v3_prompt_text(5), v3_error_text(1)}},
        {{1}, true, {v3_prompt_text(5)}},
        {{2}, true, {v3_prompt_text(3), std::string("message: ") + v3_prompt_text(4)}},
    };
    // The cases run in this order on the same line and build on each other: the third finds the
    // user parameter that the second made. Its answer 2 to the other question leaves the line as
    // it is. Messages are cleared each time so that each case sees its own.
    for (const Case& c : cases) {
        dialog_.said.clear();
        dialog_.answers = c.answers;
        script = {{icon}, {v3_wc::field1}};
        dialog_edit_element(f.line);
        EXPECT_EQ(v3_is_user_parameter(f.line), c.becomes);
        // Hidden elements count as deleted, so this one check on point a follows the line's change
        // in both directions.
        EXPECT_EQ(v3_is_deleted(f.a), c.becomes);
        EXPECT_EQ(dialog_.said, c.said);
    }
}

TEST_F(V3_dialog_input, AGroupsItemsAreRemovedAndAppendedInAnEdit)
{
    const Line_fixture f = make_line();
    v3_element* group = v3_fixture_group(top_, {f.a, f.b});
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    v3_rule_node* repetition = v3_first_child(group->definition);
    const int column4 = v3_windows().column[3].y;
    const uint32_t c4 = v3_wc::column1 << 3;
    // The click on the repetition opens the item list with a as the current item, so the removal
    // takes a and not the last one. {a, b} becomes {b}, and appending after b gives {b, c}.
    script = {column3_on(repetition, repetition),
              {c4, 0, column4 + 2 * 50 + 10}, // remove a: b is current
              {c4, 0, column4 + 1 * 50 + 10}, // append after b
              {v3_wc::graphic, 90, 10},       // c
              {v3_wc::field1}};
    dialog_edit_element(group);
    std::vector<v3_element*> members;
    for (v3_value_slot* s = group->parameters->sub(); s; s = s->next)
        members.push_back(slot_element(s));
    EXPECT_EQ(members, (std::vector<v3_element*>{f.b, f.c}));
    // Each change to the list is written as an edit of its own, as soon as it is made, and not
    // once at the end.
    EXPECT_EQ(capture.text(), " edit (  e36 ,  {  e33  }  )\n edit (  e36 ,  {  e33 , e35  }  )\n");
    EXPECT_FALSE(dialog_input_state().choices_shown);
    v3_flags().no_wait = false;
}

TEST_F(V3_dialog_input, APositionParameterMakesItsElementWhereTheUserPoints)
{
    // Stores x in parameter 12 and y in parameter 13 as doubles of 8 bytes, then accepts or
    // refuses the place through done. The values are stored even for a place that is refused.
    hooks_.position = [](v3_element* e, v3_rule_node*, int x, int y, uint8_t* done) {
        for (int k = 0; k < 2; ++k) {
            auto* cell = static_cast<double*>(v3_new_value(8));
            *cell = k == 0 ? x : y;
            v3_set_par_value(e, 12 + k, cell, 8);
        }
        *done = x >= 0 ? 1 : 0; // the application refuses the left edge
    };
    v3_rule_node* point = v3_type_node(0, 10);
    // Remembered because the change below is made on the type's own node; the end of the test puts
    // the flag back.
    const bool pickable = v3_flag(point, v3_node_flags::sel);
    v3_set_flag(point, v3_node_flags::sel, false);
    v3_set_flag(point, 67, 4); // position input
    V3_journal_capture capture;
    capture.record();
    v3_flags().no_wait = true;
    // (3, 4) makes the first point. (-1, 0) is refused, so the second parameter stays open until
    // (7, 8) fills it, and the refused attempt leaves no element in the layer.
    script = {{v3_wc::graphic, 3, 4}, {v3_wc::graphic, -1, 0}, {v3_wc::graphic, 7, 8}};
    EXPECT_EQ(walk(v3_type_node(0, 20), v3_type_node(0, 21)), 255);
    v3_element* first = slot_element(element_->parameters);
    v3_element* second = slot_element(element_->parameters->next);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(v3_fixture_real(first, 12), 3);
    EXPECT_EQ(v3_fixture_real(second, 13), 8);
    // Attached (hidden, as elements of a type that is not picked are).
    EXPECT_EQ(elements_of(top_, point, true), (std::vector<v3_element*>{first, second}));
    v3_set_flag(point, 67, 4, false);
    v3_set_flag(point, v3_node_flags::sel, pickable);
    v3_flags().no_wait = false;
}

} // namespace
