// The options of the user interface without a main window: each toggle
// changes its setting and a second one puts it back; what needs a dialog
// reports that there is none and changes nothing.

#include "bas_fixture.h"

#include "basic_core/basic_classes_base.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Option_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("options", "", false, false, nullptr, nullptr);
        ASSERT_NE(model_, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    void TearDown() override { dbm_free_object(model_, 1); }
    zor_boolean run(zor_node_rec* node, zor_boolean ok = true)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), node);
        a->EXECUTE(ok);
        return ok;
    }
    Zor_object* model_ = nullptr;
};

struct Toggle_case {
    const char* name;
    zor_node_rec* node;
    std::function<bool()> setting;
};

}  // namespace

TEST_F(Option_commands, EachToggleChangesItsSettingAndASecondPutsItBack)
{
    Basic_sys_globals& settings = glob_system_globals();
    const Toggle_case cases[] = {
        {"ruler", &n_basic_option_ruler, [&] { return settings.ruler_on; }},
        {"ruler2", &n_basic_option_ruler2, [&] { return settings.ruler2_on; }},
        {"status window", &n_basic_option_status_win, [] { return Basic_sys_globals::get_status_win_at_bottom(); }},
        {"cursor icon", &n_basic_option_cursor_icon, [&] { return settings.get_cursor_icon_on(); }},
        {"exec cursor", &n_basic_option_execcursor, [&] { return settings.get_execcursor_on(); }},
    };
    for (const Toggle_case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = c.setting();
        EXPECT_TRUE(run(c.node));
        EXPECT_NE(c.setting(), before);
        EXPECT_TRUE(run(c.node));
        EXPECT_EQ(c.setting(), before);
        // A command handed a false flag changes nothing.
        run(c.node, false);
        EXPECT_EQ(c.setting(), before);
    }
}

TEST_F(Option_commands, WithoutADialogTheKeypadIsRefusedAndTheFunctionKeysStayAsTheyWere)
{
    {
        Mes_print_capture out;
        EXPECT_FALSE(run(&n_basic_option_keypad));
        EXPECT_NE(out.text().find("No dialog box with special characters could be created"), std::string::npos)
            << out.text();
    }
    Basic_fun_key_defs_val* keys = glob_system_globals().get_glob_fun_key_defs();
    ASSERT_NE(keys, nullptr);
    keys->define_node(3, 2, &n_basic_option_ruler);
    // Nobody confirms the form: the definitions are not replaced.
    EXPECT_FALSE(run(&n_basic_option_func_keys));
    zor_node_rec* bound = nullptr;
    EXPECT_TRUE(keys->find_target(3, 2, &bound));
    EXPECT_EQ(bound, &n_basic_option_ruler);
    keys->remove(3, 2);
}

TEST_F(Option_commands, TheLoadRuleIsStoredAsTheOptionalOfTheActiveModel)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_option_load_rule);
    Basic_boolean value;
    value.data = false;
    ASSERT_TRUE(a->store_value_par(&value, &n_basic_option_load_rule_extern));
    Zor_par* par = a->find_par(&n_basic_option_load_rule_extern);
    ASSERT_NE(par, nullptr);
    // Not set by the user: nothing is stored.
    par->set_value_set(false);
    par->POST_ACTION(a, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(dbm_optional_is_set_for_model(&n_basic_option_load_rule_extern, model_->get_user_rec()));
    par->set_value_set(true);
    par->POST_ACTION(a, &dbm_pre_or_post_for_kex);
    EXPECT_TRUE(dbm_optional_is_set_for_model(&n_basic_option_load_rule_extern, model_->get_user_rec()));
}
