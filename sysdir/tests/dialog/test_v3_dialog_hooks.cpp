// The applications' hook tables: binding by name, and wrappers that call
// a bound hook and refuse, with a message, what has no table or no hook.

#include "v3_dialog/v3_dialog_hooks.h"

#include "runtime/mes_print.h"
#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The hook lambdas below capture nothing, so what they record lives at namespace scope and SetUp
// puts it back before each fixture test. No test starts or redraws application -1, so a value
// still at -1 shows that the hook was not called.
int started = -1;
int executed = 0;
int redrawn = -1;

// Leaves the idle hook unset on purpose: the refusal test needs a table that is bound but lacks
// one hook.
V3_hook_table drawing_table()
{
    V3_hook_table t;
    std::strcpy(t.name, "deridu_3.4");
    t.start = [](int a) { started = a; };
    // Counts its calls and writes 1 to done, so a test can tell a real call from a refusal, which
    // leaves both alone.
    t.execute = [](v3_rule_node*, v3_rule_node*, v3_element*, uint8_t* done) {
        ++executed;
        *done = 1;
    };
    t.redraw = [](int a) { redrawn = a; };
    return t;
}

class V3_dialog_hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry outlives a single test, so it is emptied before this test's table goes in.
        dialog_reset_application_tables();
        started = redrawn = -1;
        executed = 0;
        table = drawing_table();
        // The registry hands back this very address when the table is bound, so the table is a
        // fixture member and not a local of SetUp.
        ASSERT_TRUE(dialog_register_application_table(&table));
    }
    V3_hook_table table;
};

TEST_F(V3_dialog_hooks, BindingFindsTheTableByNameAndTheWrappersCallIt)
{
    // No table of this name was registered, so the binding fails and index 0 stays without a
    // table.
    EXPECT_FALSE(dialog_bind_application_table(0, "basic_2.1"));
    EXPECT_TRUE(dialog_bind_application_table(1, "deridu_3.4"));
    EXPECT_EQ(dialog_bound_table(1), &table);
    EXPECT_EQ(dialog_bound_table(0), nullptr);

    EXPECT_TRUE(dialog_hook_start(1));
    EXPECT_EQ(started, 1);
    v3_rule_node definition;
    // The wrapper takes the application from the definition node; the other node and the element
    // may be null here.
    definition.application = 1;
    uint8_t done = 0;
    EXPECT_TRUE(dialog_hook_execute(nullptr, &definition, nullptr, &done));
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(V3_dialog_hooks, AnApplicationWithoutTableOrHookIsReportedAndNeverCalled)
{
    ASSERT_TRUE(dialog_bind_application_table(1, "deridu_3.4"));
    Mes_print_capture capture;
    // Application 0 has no table: its definition's execute is refused.
    v3_rule_node definition;
    definition.application = 0;
    // The hook would write 1, so a 7 that survives proves that the refused call left done
    // untouched.
    uint8_t done = 7;
    EXPECT_FALSE(dialog_hook_execute(nullptr, &definition, nullptr, &done));
    EXPECT_EQ(done, 7);
    EXPECT_EQ(executed, 0);
    EXPECT_NE(capture.take().find("application 0 has no hook table"), std::string::npos);
    // An element of application 0 by its primitive.
    v3_rule_node primitive;
    v3_element element;
    element.primitive = &primitive;
    EXPECT_FALSE(dialog_call_appl_hook(&element, nullptr, nullptr));
    // Application 1 has a table without an idle hook.
    EXPECT_FALSE(dialog_hook_idle(1));
    EXPECT_NE(capture.take().find("application 1 (deridu_3.4) has no idle hook"), std::string::npos);
    // Out of range and unbound indexes are refused as well.
    EXPECT_FALSE(dialog_hook_start(-1));
    EXPECT_FALSE(dialog_hook_start(16));
    EXPECT_EQ(started, -1);
}

TEST_F(V3_dialog_hooks, RedrawCallsABoundHookAndIsQuietWithoutOne)
{
    ASSERT_TRUE(dialog_bind_application_table(1, "deridu_3.4"));
    Mes_print_capture capture;
    EXPECT_TRUE(dialog_hook_redraw(1));
    EXPECT_EQ(redrawn, 1);
    EXPECT_FALSE(dialog_hook_redraw(0));
    // Covers both calls: unlike execute and idle, a redraw without a table returns false and
    // prints nothing.
    EXPECT_EQ(capture.text(), "");
}

TEST(V3_dialog_hook_registry, HoldsSeventeenMarkedTables)
{
    dialog_reset_application_tables();
    // One table more than the registry takes. All keep their default contents, so equal names do
    // not prevent registration.
    static V3_hook_table tables[18];
    for (int i = 0; i < 17; ++i)
        EXPECT_TRUE(dialog_register_application_table(&tables[i])) << i;
    EXPECT_FALSE(dialog_register_application_table(&tables[17]));
    // Emptied first, so that the refusal below comes from the zero marker and not from a full
    // registry.
    dialog_reset_application_tables();
    V3_hook_table unmarked;
    unmarked.marker = 0;
    EXPECT_FALSE(dialog_register_application_table(&unmarked));
}

TEST(V3_dialog_icon_tiles, EightyInARow)
{
    struct Case {
        int icon, column, row;
    };
    // Icons count from 1, columns and rows from 0. Icon 200 has 199 before it, which is 2 rows of
    // 80 and 39 more, so column 39 in row 2.
    for (const Case c : {Case{1, 0, 0}, Case{80, 79, 0}, Case{81, 0, 1}, Case{200, 39, 2}}) {
        const V3_icon_tile t = dialog_icon_tile(c.icon);
        EXPECT_EQ(t.column, c.column) << c.icon;
        EXPECT_EQ(t.row, c.row) << c.icon;
    }
}

} // namespace
