// What every model command shares: an EXECUTE entered with the flag false
// changes nothing, and the completion hook of the file-saving commands lets
// the file name be asked again only after the dialog completed them.

#include "cmd_fixture.h"

#include "basic_core/basic_classes_base.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_actions_input.h"

#include "dbm/dbm_eval.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

namespace {
// Counts objects of the global basket of whatever type, by following the basket's own chain, so
// the number has meaning just as a difference between two calls.
int model_count()
{
    int n = 0;
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        ++n;
    return n;
}
}  // namespace

TEST(CommandPattern, AnExecuteEnteredWithTheFlagFalseDoesNothing)
{
    cmd_register();
    Zor_action* create = dbm_create_pseudo_interactive_action(dbm_global_basket(), &n_basic_model_create);
    ASSERT_NE(create, nullptr);
    Basic_shortstring name;
    name.set("never");
    create->store_value_par(&name, &n_basic_model_create_name);
    const int before = model_count();
    // The flag is input and output at once: false at entry has to come back false.
    zor_boolean ok = false;
    create->EXECUTE(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(model_count(), before);
    // The same action with its stored name runs a second time, so the flag alone separates the two
    // outcomes. The count grows by exactly one, which shows the first call left nothing behind.
    ok = true;
    create->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(model_count(), before + 1);
    dbm_free_action(create, true, true);
}

TEST(CommandPattern, TheCompletionHookClearsNotAskedOnlyAfterTheDialog)
{
    cmd_register();
    struct Case {
        zor_node_rec* command;
        zor_node_rec* file;
    };
    const Case cases[] = {{&n_basic_model_save, &n_basic_model_save_fname},
                          {&n_basic_model_close, &n_basic_model_close_file}};
    for (const Case& c : cases) {
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_global_basket(), c.command);
        ASSERT_NE(action, nullptr) << c.command->name;
        // The attribute sits on the command's file node, not on the action, so it is set here by
        // hand to give both hook calls a known start.
        dbm_node_set_attribute(c.file, att_par_implicit, true);
        action->POST_ACTION(&dbm_pre_or_post_for_kex);
        EXPECT_TRUE(dbm_node_has_attribute(c.file, att_par_implicit)) << c.command->name;
        // Runs on the state the KEX call left, so the order of the two calls matters.
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        EXPECT_FALSE(dbm_node_has_attribute(c.file, att_par_implicit)) << c.command->name;
        dbm_free_action(action, true, true);
    }
}
