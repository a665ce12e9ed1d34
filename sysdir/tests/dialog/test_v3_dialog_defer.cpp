// The deferred command: executed once from the main loop through its
// application's hook, a failure finished without element.

#include "v3_dialog/v3_dialog_defer.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_dialog.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_screen/v3_input.h"
#include "v3_tables/v3_rule_node.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The hook is a lambda without captures, so it exchanges data with the tests through these
// variables. It records the number it was given and the loop state, and reports answer as its
// success.
int executed_number = 0;
bool running_during = true;
uint8_t answer = 1;

class Finishing_dialog final : public V3_dialog {
public:
    void finish_command(v3_element* element) override
    {
        ++finished;
        finished_with = element;
    }
    int finished = 0;
    // Starts as a non-null marker that is only compared, so a nullptr found here later proves that
    // finish_command was called without an element.
    v3_element* finished_with = reinterpret_cast<v3_element*>(1);
};

class V3_dialog_defer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is shared between tests, so it is emptied before this fixture's own table
        // goes in. Registering comes before binding, and the binding uses the same name as the
        // table.
        dialog_reset_application_tables();
        std::strcpy(table.name, "durezu_3.4");
        table.execute = [](v3_rule_node*, v3_rule_node*, v3_element* copy, uint8_t* done) {
            executed_number = copy->number;
            running_during = dialog_loop_running();
            *done = answer;
        };
        ASSERT_TRUE(dialog_register_application_table(&table));
        ASSERT_TRUE(dialog_bind_application_table(2, "durezu_3.4"));
        definition.application = 2;
        element.definition = &definition;
        element.number = 7;
        executed_number = 0;
        answer = 1;
        // The loop is marked as running so that a test can see the mark lifted during the hook and
        // restored afterwards.
        dialog_loop_running() = true;
        v3_install_dialog(&dialog, "test");
    }
    void TearDown() override
    {
        // The dialog is a member of the fixture and must be uninstalled before it is destroyed;
        // the deferred command is cleared so that it cannot reach the next test.
        v3_install_dialog(nullptr, "test");
        dialog_clear_deferred_command();
    }
    V3_hook_table table;
    v3_rule_node definition;
    v3_element element;
    Finishing_dialog dialog;
};

TEST_F(V3_dialog_defer, RunsOnceOnACopyOutsideTheLoop)
{
    dialog_defer_command(element);
    // The hook must still see 7, the number at the time of deferring.
    element.number = 8; // the copy was taken
    v3_current_event().consumed = false;
    dialog_run_deferred_command();
    EXPECT_EQ(executed_number, 7);
    EXPECT_FALSE(running_during);
    EXPECT_TRUE(dialog_loop_running());
    EXPECT_TRUE(v3_current_event().consumed);
    EXPECT_FALSE(dialog_command_pending());
    EXPECT_EQ(dialog.finished, 0);
    // The second run finds nothing pending, so the number stays at 0.
    executed_number = 0;
    dialog_run_deferred_command();
    EXPECT_EQ(executed_number, 0);
}

TEST_F(V3_dialog_defer, AFailureOrAMissingHookFinishesWithoutElement)
{
    // The hook runs but reports failure, so the dialog is finished with nullptr; after a success,
    // as in the test above, finish_command is not called at all.
    answer = 0;
    dialog_defer_command(element);
    dialog_run_deferred_command();
    EXPECT_EQ(executed_number, 7);
    EXPECT_EQ(dialog.finished, 1);
    EXPECT_EQ(dialog.finished_with, nullptr);

    // With no table to call, the command is still used up: the dialog is finished a second time, a
    // message is printed and nothing stays pending.
    definition.application = 3; // no table there
    Mes_print_capture capture;
    dialog_defer_command(element);
    dialog_run_deferred_command();
    EXPECT_EQ(dialog.finished, 2);
    EXPECT_FALSE(dialog_command_pending());
    EXPECT_NE(capture.text().find("application 3 has no hook table"), std::string::npos);
}

} // namespace
