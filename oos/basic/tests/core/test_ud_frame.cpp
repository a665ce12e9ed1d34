// Definition mode as the frame sees it: the eight definition buttons follow
// the master, define and abort commands, and the window a master command
// opens gives the preview and is closed when definition mode ends.

#include "bas_fixture.h"

#include "basic_core/s_command_ui.h"
#include "basic_core/s_ud_frame.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_message_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_actions_configure.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Remembers the state of every button and what happened to the windows.
class Recording_frame : public Basic_ud_frame_interface {
public:
    std::map<std::pair<bool, Basic_ud_button>, bool> buttons;
    std::vector<std::string> calls;
    int window_token = 0;

    void set_button(bool udot, Basic_ud_button button, bool enabled) override { buttons[{udot, button}] = enabled; }
    void* open_master_window(Zor_object*, double left, double top, double right, double bottom) override
    {
        calls.push_back("open " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) +
                        " " + std::to_string(bottom));
        return &window_token;
    }
    void keep_master_preview(Zor_object*, void* window) override
    {
        calls.push_back(window == &window_token ? "preview" : "preview of another window");
    }
    void post_prop_or_par_event(zor_node_rec* node) override
    {
        calls.push_back(std::string("hint ") + (node != nullptr && node->name != nullptr ? node->name : "none"));
    }
    void close_master_window(void* window) override
    {
        calls.push_back(window == &window_token ? "close" : "close of another window");
    }
    void show_action_group_entries(zor_node_rec* marked) override
    {
        calls.push_back(std::string("entries marking ") + (marked != nullptr ? marked->name : "none"));
    }
    void rebuild_command_columns() override { calls.push_back("columns"); }

    // The buttons that are on, as "uda init" ... "udot close".
    std::string enabled() const
    {
        static const char* names[] = {"init", "edit", "abort", "close"};
        std::string text;
        for (const auto& [key, on] : buttons)
            if (on)
                text += std::string(key.first ? "udot " : "uda ") + names[static_cast<int>(key.second)] + ";";
        return text;
    }
};

class Screen : public Pcl_frame_interface {
public:
    zor_boolean has_screen() override { return true; }
};

bool run(zor_node_rec* command, zor_node_rec* name_node = nullptr, const char* name = nullptr)
{
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), command);
    if (action == nullptr)
        return false;
    if (name_node != nullptr) {
        Basic_shortstring text;
        text.set(name);
        action->store_value_par(&text, name_node);
    }
    const zor_boolean done = action->close(false, true);
    if (!done && action->first_exec_on())
        dbm_free_action(action, true, true);
    return done;
}

class Basic_ud_frame_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        basic_install_ud_frame(&frame, "test");
        pcl_install_frame(&screen, "test");
        // The commands run in a model of the user's, as from the dialog.
        work = dbm_new_model("work", "", false, false, nullptr, nullptr);
        ASSERT_NE(work, nullptr);
        dbm_set_active_basket(work->get_user_rec());
    }
    void TearDown() override
    {
        bas_unload_user_definitions();
        basic_install_ud_frame(nullptr, "test");
        pcl_install_frame(nullptr, "test");
    }
    Recording_frame frame;
    Screen screen;
    Zor_object* work = nullptr;
};

} // namespace

TEST_F(Basic_ud_frame_test, TheButtonsShowWhichKindIsBeingDefinedAndComeBackWhenItEnds)
{
    const std::string idle = "uda init;uda edit;udot init;udot edit;";
    struct Case {
        zor_node_rec* master;
        zor_node_rec* name;
        zor_node_rec* end;
        const char* defining;
    };
    const Case cases[] = {
        {&n_basic_uda_master, &n_basic_uda_master_name, &n_basic_uda_abort_def, "uda abort;uda close;"},
        {&n_basic_udo_master, &n_basic_udo_master_name, &n_basic_udo_abort_def, "udot abort;udot close;"},
    };
    for (const Case& c : cases) {
        frame.calls.clear();
        ASSERT_TRUE(run(c.master, c.name, "part"));
        EXPECT_EQ(frame.enabled(), c.defining) << c.defining;
        // The master's window lies in the upper right of the work area.
        ASSERT_EQ(frame.calls.size(), 1u);
        EXPECT_EQ(frame.calls[0], "open 0.500000 0.050000 0.950000 0.500000");
        ASSERT_TRUE(run(c.end));
        EXPECT_EQ(frame.enabled(), idle) << c.defining;
        // An abort keeps no preview; the window it opened is closed.
        EXPECT_EQ(frame.calls, (std::vector<std::string>{frame.calls[0], "close"})) << c.defining;
        // The window is forgotten: a second abort closes nothing.
        ASSERT_TRUE(run(c.end));
        EXPECT_EQ(frame.calls.size(), 2u) << c.defining;
    }
}

TEST_F(Basic_ud_frame_test, ADefineKeepsThePreviewOfTheMastersWindowBeforeItClosesIt)
{
    ASSERT_TRUE(run(&n_basic_udo_master, &n_basic_udo_master_name, "plate"));
    Zor_action* define = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_udo_define);
    ASSERT_NE(define, nullptr);
    Zor_par* value = define->find_par(&n_basic_udo_define_value);
    ASSERT_NE(value, nullptr);
    value->PRE_ACTION(define, &dbm_pre_or_post_for_dialog);
    ASSERT_TRUE(define->close(false, true));
    ASSERT_EQ(frame.calls.size(), 3u);
    EXPECT_EQ(frame.calls[1], "preview");
    EXPECT_EQ(frame.calls[2], "close");
    EXPECT_EQ(frame.enabled(), "uda init;uda edit;udot init;udot edit;");
}

TEST_F(Basic_ud_frame_test, TheLoadRuleDialogIsToldOnlyOfARuleSetAlreadyForTheActiveModel)
{
    Zor_action* option = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_option_load_rule);
    ASSERT_NE(option, nullptr);
    option->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(frame.calls.empty());
    Basic_boolean keep;
    keep.data = false;
    dbm_node_set_attribute(&n_basic_option_load_rule_extern, att_par_model_optional, true);
    dbm_set_optional_value(&n_basic_option_load_rule_extern, &keep, dbm_optional_level_model,
                           dbm_get_active_basket()->get_model());
    option->PRE_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_TRUE(frame.calls.empty()) << "a script is not asked";
    option->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(frame.calls, std::vector<std::string>{"hint extern"});
    dbm_free_action(option, true, true);
}

TEST_F(Basic_ud_frame_test, ClosingAMastersLastWindowDefinesItAndAnyOtherModelIsLeftAlone)
{
    EXPECT_FALSE(basic_master_close_definition(work));
    EXPECT_FALSE(basic_master_close_definition(nullptr));
    ASSERT_TRUE(run(&n_basic_uda_master, &n_basic_uda_master_name, "double"));
    Zor_object* master = dbm_get_active_basket()->get_owner();
    ASSERT_NE(master, work);
    EXPECT_TRUE(basic_master_close_definition(master));
    // Defined: the definition mode is over and the action is there.
    EXPECT_EQ(frame.enabled(), "uda init;uda edit;udot init;udot edit;");
    ASSERT_EQ(frame.calls.size(), 3u);
    EXPECT_EQ(frame.calls[1], "preview");
    EXPECT_NE(nod_find_node_by_name("double", 3), nullptr);
    // The master is put away: closing it again defines nothing.
    EXPECT_FALSE(basic_master_close_definition(master));
}

// A new object type that asks for an instance action starts that action's
// definition on a master holding an instance, and has the dialog run the
// action's define next.
TEST_F(Basic_ud_frame_test, ATypeAskingForAnInstanceActionHasTheDialogRunItsDefineNext)
{
    struct Posting_ui : Basic_command_ui_interface {
        std::vector<std::string> posted;
        void post_temporary_action(zor_node_rec* action) override
        {
            posted.push_back(action != nullptr && action->name != nullptr ? action->name : "none");
        }
    } ui;
    Basic_command_ui_interface* before = basic_install_command_ui(&ui, "test");
    ASSERT_TRUE(run(&n_basic_udo_master, &n_basic_udo_master_name, "bracket"));
    Zor_action* define = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_udo_define);
    ASSERT_NE(define, nullptr);
    Zor_par* value = define->find_par(&n_basic_udo_define_value);
    ASSERT_NE(value, nullptr);
    value->PRE_ACTION(define, &dbm_pre_or_post_for_dialog);
    zor_boolean found = false;
    auto* type = dynamic_cast<Basic_udot_rec*>(define->select_value_par(&n_basic_udo_define_value, found));
    ASSERT_NE(type, nullptr);
    type->init_uda = true;
    ASSERT_TRUE(define->close(false, true));
    EXPECT_EQ(ui.posted, std::vector<std::string>{"uda_define"});
    // The instance action's definition is in progress on its own master.
    EXPECT_EQ(frame.enabled(), "uda abort;uda close;");
    Zor_object* master = dbm_get_active_basket()->get_owner();
    ASSERT_NE(master, nullptr);
    EXPECT_STREQ(master->get_name(), "bracket_inst");
    basic_install_command_ui(before, "test");
}

// After an unload of every definition the frame's columns are built again,
// as the dialog completes the command: the command columns once its "ok"
// is given, then the actions of the current group with "ud_unload_all"
// marked; an "ok" not given leaves the command columns alone.
TEST_F(Basic_ud_frame_test, UnloadingEveryDefinitionRebuildsTheFramesColumns)
{
    for (const bool given : {true, false}) {
        frame.calls.clear();
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_basic_ud_unload_all);
        ASSERT_NE(action, nullptr);
        Basic_message_rec ok;
        if (given)
            action->store_value_par(&ok, &n_basic_ud_unload_all_ok);
        Zor_par* par = action->find_par(&n_basic_ud_unload_all_ok);
        ASSERT_NE(par, nullptr);
        par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        const std::vector<std::string> entries{"entries marking ud_unload_all"};
        std::vector<std::string> expected = entries;
        if (given)
            expected.insert(expected.begin(), "columns");
        EXPECT_EQ(frame.calls, expected) << given;
        dbm_free_action(action, true, true);
    }
}
