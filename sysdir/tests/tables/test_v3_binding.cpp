// The binding of applications' table entries: the drawing applications
// registered after the first one, the marks checked, and every dispatcher
// reaching the entry of its element's, node's or application's owner.

#include "v3_fixture.h"

#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_rule_builder.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Which operation of the recording entry ran last, and how often any did.
int last_operation = 0;
int operations = 0;
// Returns 0 so that a callback can record itself and give its result in one expression; those with
// a bool result compare with 0 and so report true.
int ran(int n)
{
    last_operation = n;
    ++operations;
    return 0;
}

// Each callback only records its number, and those numbers have to agree with the operation column
// of the dispatcher test's table. The low part of the version word, 10, is the version
// write_application gives its descriptors.
V3_application_entry recording_entry(const char* name)
{
    V3_application_entry e;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.version_word = 0x10000u | 10u;
    e.draw = [](v3_element*) { return ran(1); };
    e.upgrade_model = [](int, int, v3_element*) { ran(5); };
    e.param_input = [](v3_rule_node*, v3_rule_node*, int32_t, v3_element*) { return ran(6); };
    e.param_event = [](int, v3_rule_node*, v3_element*, v3_value_slot*) { return ran(9); };
    e.value_from_kex = [](v3_rule_node*, const v3_kex_symbol*, void*) { return ran(10) == 0; };
    e.value_text = [](std::string&, v3_rule_node*, const void*) { ran(11); };
    e.param_select = [](v3_element*, v3_element*, v3_rule_node*, v3_rule_node*, v3_rule_node*, int32_t, int32_t,
                        bool*) { return ran(12); };
    e.execute_command = [](v3_element*, v3_rule_node*, int32_t, uint8_t*) { return ran(14); };
    e.init_element = [](v3_element*, int32_t, const char*, int32_t, bool*, int32_t) { return ran(18); };
    e.evaluate = [](v3_element*, uint8_t*) { ran(23); };
    // The return type is spelled out because the lambda returns nullptr, from which a pointer to a
    // node would not be deduced.
    e.param_changed = [](v3_element*, v3_value_slot*, int32_t) -> v3_rule_node* {
        ran(24);
        return nullptr;
    };
    e.start = [](int) { return ran(29); };
    e.new_model = [](int) { return ran(31); };
    e.request = [](int, v3_element*, int32_t) { return ran(32); };
    e.free_element = [](v3_element*) { ran(34); };
    e.journal_extras = [](int, v3_element*) { ran(35); };
    e.read_value = [](v3_rule_node*, int32_t, int32_t, void*) { return ran(36) == 0; };
    e.write_value = [](v3_rule_node*, int32_t, const void*) { ran(37); };
    e.convert_version = [](int, int, int32_t, int32_t, int32_t, const char*, int32_t*) { return ran(38); };
    return e;
}

// Binding keeps the address, and the tests compare it, so the entries have static storage.
const V3_application_entry drawing = recording_entry("draw_1.0");
V3_application_entry broken_marks()
{
    V3_application_entry e = recording_entry("sketch_1.0");
    // All else is as in a good entry, so a refusal can only come from the end mark.
    e.end_mark = 0;
    return e;
}
const V3_application_entry broken = broken_marks();

class V3_binding : public testing::Test {
protected:
    // The descriptors and the list of drawing entries have to be in place before the fixture
    // starts, because that start both registers the entries and loads their applications.
    void SetUp() override
    {
        for (const char* name : {"draw_1.0", "sketch_1.0"})
            ASSERT_TRUE(write_application(name));
        v3_drawing_application_entries() = {&drawing, &broken};
        Mes_print_capture capture;
        ASSERT_TRUE(v3_fixture_start(scratch_.path()));
        // The capture ends with this function, so its text is kept for the test that looks for the
        // refusal message.
        messages_ = capture.text();
        // Emptied at once, so that a later v3_binding_init in a test registers just the entries it
        // is given.
        v3_drawing_application_entries().clear();
    }
    void TearDown() override
    {
        // Cleared here as well: a failed assertion in SetUp returns before its own clearing, and
        // the list would carry over into the next test.
        v3_drawing_application_entries().clear();
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    // A small application of its own: a primitive 10, a user primitive 49
    // and a value type 12.
    bool write_application(const char* name)
    {
        V3_rule_builder b;
        v3_rule_node* value = b.value_type(12, "mark_value", 4);
        v3_rule_node* mark = b.primitive(10, "mark", {b.definition(11, "mark_def", {})}, value);
        v3_rule_node* user = b.primitive(49, "user", {b.definition(54, "user_def", {})});
        v3_rule_node* root = b.application(name, 10, {mark, user}, {}, {value});
        // Marks the whole tree as the application's own. The file's reference list has one entry,
        // basic_2.1 at 0, so 1 stands for the application itself. Siblings are walked by the loop
        // and children by recursion, for which the lambda needs a named std::function.
        std::function<void(v3_rule_node*)> own = [&](v3_rule_node* n) {
            for (; n; n = n->next) {
                n->application_ref = 1;
                own(n->sub);
            }
        };
        own(root);
        return v3_appl_write((scratch_.path() / (std::string(name) + ".appl")).string(), root, {{"basic_2.1", 21, 0}});
    }
    V3_scratch scratch_;
    std::string messages_;
};

TEST_F(V3_binding, DrawingApplicationsAreRegisteredAfterTheFirstAndBoundOnlyWithTheirMarks)
{
    const auto list = v3_registered_entries();
    // One entry from the fixture and two from the drawing list; the one with the wrong mark is
    // still registered and is turned down only at loading.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0]->name, "basic_2.1");
    EXPECT_EQ(list[1], &drawing);
    EXPECT_EQ(list[2], &broken);
    // Loaded in that order: the drawing application is number 1.
    ASSERT_NE(v3_tables().application[1], nullptr);
    EXPECT_STREQ(v3_tables().application[1]->text, "draw_1.0");
    EXPECT_EQ(v3_entry(1), &drawing);
    // The entry whose end mark is wrong binds nothing; its application goes.
    EXPECT_NE(messages_.find("application sketch_1.0 has no semantic table: it is not loaded\n"), std::string::npos)
        << messages_;
    EXPECT_EQ(v3_tables().application[2], nullptr);
    EXPECT_EQ(v3_entry(2), nullptr);
    EXPECT_EQ(v3_type_node(2, 10), nullptr);
    // Without drawing entries only the given ones are registered.
    const V3_application_entry* one[] = {&drawing};
    // Registering starts afresh: the size becomes 1, not 3 + 1.
    v3_binding_init(one);
    EXPECT_EQ(v3_registered_entries().size(), 1u);
}

// Calls each dispatcher with something owned by application 1 and checks that just the matching
// callback ran. Then it tries owners without a callback, and last the freeing of the element,
// which is kept out of the table because the other cases still need it.
TEST_F(V3_binding, EveryDispatcherReachesItsOwnersEntry)
{
    v3_element* e = nullptr;
    v3_new_element(&e, v3_type_node(1, 10), v3_type_node(1, 11), false, nullptr);
    ASSERT_NE(e, nullptr);
    v3_rule_node* type = v3_type_node(1, 12);
    v3_rule_node* node = v3_type_node(1, 11);
    std::string text;
    uint8_t status = 255;
    int32_t state = 0;
    struct Case {
        const char* name;
        int operation;
        std::function<void()> call;
    };
    // Depending on the dispatcher, the owner comes from an element, a node, a value type or an
    // application number. The leading 2 for journal_extras is not an owner: application 2 is bound
    // to nothing here, so the callback is reached through the element.
    const std::vector<Case> cases = {
        {"draw", 1, [&] { v3_draw_element(e); }},
        {"upgrade_model", 5, [&] { appl_upgrade_model(1, e); }},
        {"param_input", 6, [&] { appl_param_input(node, node, 1, e); }},
        {"param_event", 9, [&] { appl_param_event(8, node, e, nullptr); }},
        {"value_from_kex", 10, [&] { appl_value_from_kex(type, nullptr, nullptr); }},
        {"value_text", 11, [&] { appl_value_text(text, type, nullptr); }},
        {"param_select", 12, [&] { appl_param_select(e, e, node, node, node, 0, 0, nullptr); }},
        {"execute_command", 14, [&] { appl_execute_command(e, node, 0, &status); }},
        {"init_element", 18, [&] { appl_init_element(e, 32, "x", 0, nullptr, 0); }},
        {"evaluate", 23, [&] { appl_evaluate(e, &status); }},
        {"param_changed", 24, [&] { appl_param_changed(e, nullptr, 1); }},
        {"start", 29, [&] { appl_start(1); }},
        {"new_model", 31, [&] { appl_new_model(1); }},
        {"request", 32, [&] { appl_request(1, e, 4); }},
        {"journal_extras", 35, [&] { appl_journal_extras(2, e); }},
        {"read_value", 36, [&] { appl_read_value(type, 4, 4, nullptr); }},
        {"write_value", 37, [&] { appl_write_value(type, 4, nullptr); }},
        {"convert_version", 38, [&] { appl_convert_version(1, 10, 1, 0, "m", &state); }},
    };
    for (const Case& c : cases) {
        // Both are reset for each case: the number shows which callback ran last, the count of 1
        // that no other ran before it.
        last_operation = operations = 0;
        c.call();
        EXPECT_EQ(last_operation, c.operation) << c.name;
        EXPECT_EQ(operations, 1) << c.name;
    }
    // The first application's entry has none of these: nothing runs.
    v3_element* point = nullptr;
    v3_new_element(&point, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    operations = 0;
    // Starts from 255 so that the 0 expected below shows the dispatcher itself writes the status
    // when the entry has no evaluate.
    status = 255;
    appl_evaluate(point, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(appl_param_event(8, v3_type_node(0, 11), point, nullptr), 0);
    EXPECT_EQ(appl_request(0, point, 4), 0);
    // No application 5 is loaded; the request then gives 0, just as for an entry without the
    // callback.
    EXPECT_EQ(appl_request(5, point, 4), 0);
    EXPECT_EQ(operations, 0);
    // A second node of a negative application takes no input.
    v3_rule_node none = *node;
    // Changed in a copy, so the loaded node keeps its application.
    none.application = -1;
    appl_param_input(node, &none, 1, e);
    EXPECT_EQ(operations, 0);
    last_operation = 0;
    // The element must not be used after this, so it is the last step.
    v3_free_element(e);
    EXPECT_EQ(last_operation, 34);
}

int user_events = 0;

// Sends the same event three times: with no handler the result is 0, with the user unit's handler
// 1, with the hook 77. The user element is the one of primitive 49.
TEST_F(V3_binding, AUserElementsParameterEventsGoToTheUserUnit)
{
    v3_element* user = nullptr;
    v3_new_element(&user, v3_type_node(1, 49), v3_type_node(1, 54), false, nullptr);
    ASSERT_NE(user, nullptr);
    v3_rule_node* node = v3_type_node(1, 54);
    // Reset after the element is made, so that just the events below count.
    operations = 0;
    // A result of 0 alone proves little, since the recording callback returns 0 too; the check
    // that operations is still 0 tells the two apart.
    EXPECT_EQ(appl_param_event(8, node, user, nullptr), 0);
    V3_user_element_operations& ops = v3_user_element_operations();
    // The counter makes the result 1 on the first call, which no callback of the recording entry
    // returns here.
    ops.param_event = [](int, v3_rule_node*, v3_element*, v3_value_slot*) { return ++user_events; };
    user_events = 0;
    EXPECT_EQ(appl_param_event(8, node, user, nullptr), 1);
    ops.param_event = nullptr;
    EXPECT_EQ(operations, 0);
    // The parameter-event hook comes before both.
    V3_param_event_hook& hook = v3_param_event_hook();
    hook.node = node;
    hook.function = [](int, v3_rule_node*, v3_element*, v3_value_slot*) { return 77; };
    EXPECT_EQ(appl_param_event(8, node, user, nullptr), 77);
    // The hook and the user operations are reached by reference and shared by all tests, so both
    // are put back. The EXPECT checks do not leave the test early, so this line is reached after a
    // mismatch as well.
    hook = V3_param_event_hook{};
    EXPECT_EQ(operations, 0);
}

} // namespace
