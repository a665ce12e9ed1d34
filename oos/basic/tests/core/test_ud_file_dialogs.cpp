// What the dialogs of the definition files prepare: a save's from the
// definition's master, a load's file dialog with the file's versions and
// preview; and the choice of a type that offers the programmed types while
// an "is_a" is asked.

#include "bas_fixture.h"

#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_records/v_boolean.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_sys_globals.h"
#include "basic_records/v_udot_ref.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

namespace {

// Defines a real action "part" through the master and define commands, then checks what the hooks
// of the save, load and "is_a" commands put into their parameters. Each test creates its command
// in the active basket, calls the hooks in the dialog's order and reads the parameter values back.
// What a save offers comes from the definition's master record, so a test changes that record
// before it prepares the save. The implicit attributes, the unevaluated setting and the programmed
// types switch live outside the actions and outlast them, so they have to be off again when a test
// ends.
Zor_action* command(zor_node_rec* node) { return dbm_create_pseudo_interactive_action(dbm_get_active_basket(), node); }

// Every test starts from a freshly defined "part" that was never saved. SetUp uses ASSERT
// throughout, since the tests use node_ and master_ without checking them.
class Ud_file_dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        Zor_object* work = dbm_new_model("work", "", false, false, nullptr, nullptr);
        ASSERT_NE(work, nullptr);
        // Has to come before the first command(), which creates its action in the active basket.
        dbm_set_active_basket(work->get_user_rec());
        // A new action "part", defined on its master as the dialog does.
        Zor_action* master = command(&n_basic_uda_master);
        ASSERT_NE(master, nullptr);
        Basic_shortstring name;
        name.set("part");
        master->store_value_par(&name, &n_basic_uda_master_name);
        ASSERT_TRUE(master->close(false, true));
        // The master command has made the master's basket the active one, so this define is
        // created there and not in "work".
        Zor_action* define = command(&n_basic_uda_define);
        ASSERT_NE(define, nullptr);
        // Fills the value to be defined from the master, as the dialog would before it asks; the
        // close that follows executes the define with it.
        define->find_par(&n_basic_uda_define_value)->PRE_ACTION(define, &dbm_pre_or_post_for_dialog);
        ASSERT_TRUE(define->close(false, true));
        node_ = nod_find_node_by_name("part", 3);
        ASSERT_NE(node_, nullptr);
        // The basket of the definition is the record the saves read their file name and evaluation
        // state from.
        master_ = basic_ud_definition_of(node_)->basket;
        ASSERT_NE(master_, nullptr);
    }
    void TearDown() override { bas_unload_user_definitions(); }
    // A save of the action, its name given as the dialog gives it.
    Zor_action* save_named()
    {
        Zor_action* save = command(&n_basic_uda_save);
        Basic_uda_ref ref;
        ref.node = node_;
        save->store_value_par(&ref, &n_basic_uda_save_name);
        // The order is the dialog's: the name is completed first, and only then is "eval" about to
        // be asked. The caller frees the action.
        save->find_par(&n_basic_uda_save_name)->POST_ACTION(save, &dbm_pre_or_post_for_dialog);
        save->find_par(&n_basic_uda_save_eval)->PRE_ACTION(save, &dbm_pre_or_post_for_dialog);
        return save;
    }
    // Null when the parameter has no value or one of another type, so callers assert the pointer
    // and the found flag is not needed.
    static Basic_filename* file_of(Zor_action* save)
    {
        zor_boolean found = false;
        return dynamic_cast<Basic_filename*>(save->select_value_par(&n_basic_uda_save_fname, found));
    }
    // False for a stored false and also when there is no value at all; true needs both a value and
    // its data set.
    static bool eval_of(Zor_action* save)
    {
        zor_boolean found = false;
        const auto* eval = dynamic_cast<Basic_boolean*>(save->select_value_par(&n_basic_uda_save_eval, found));
        return eval != nullptr && eval->data;
    }
    // The node of the action "part", which a save refers to by its name parameter.
    zor_node_rec* node_ = nullptr;
    // The master's basket record. Tests change its file name and evaluation state to play a
    // definition saved before.
    Zor_basket_rec* master_ = nullptr;
};

} // namespace

TEST_F(Ud_file_dialogs, ADefinitionNeverSavedOffersNoBackupAndIsSavedEvaluated)
{
    Zor_action* save = save_named();
    Basic_filename* file = file_of(save);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->store_backup_button);
    EXPECT_FALSE(file->backuponly);
    EXPECT_TRUE(eval_of(save));
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_uda_save_fname, att_par_implicit));
    dbm_free_action(save, true, true);
}

// A saved master whose file allows no backup: the file name is its own and
// not asked, until the dialog completes the save; "eval" is as it was saved.
TEST_F(Ud_file_dialogs, ASavedDefinitionsFileIsItsOwnAndNotAskedUntilTheDialogIsDone)
{
    master_->file_name = "/nowhere/part.uda";
    // The opposite of what a definition never saved gets, so a false "eval" shows that the
    // master's own state was used.
    master_->saved_evaluated = false;
    Zor_action* save = save_named();
    Basic_filename* file = file_of(save);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->get_extended_name().content(), "/nowhere/part.uda");
    EXPECT_FALSE(eval_of(save));
    EXPECT_TRUE(dbm_node_has_attribute(&n_basic_uda_save_fname, att_par_implicit));
    // The same hook with the script's reason must leave the attribute alone; only the dialog's
    // reason ends the dialog.
    save->POST_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_TRUE(dbm_node_has_attribute(&n_basic_uda_save_fname, att_par_implicit)) << "a script completes nothing";
    save->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_uda_save_fname, att_par_implicit));
    dbm_free_action(save, true, true);
    // The record outlives the save, so the made-up path is taken off before TearDown unloads the
    // definition.
    master_->file_name = "";
}

TEST_F(Ud_file_dialogs, WhileDefinitionsAreSavedUnevaluatedEvalTakesItsDefaultAndIsNotAsked)
{
    for (zor_node_rec* node : {&n_basic_uda_save, &n_basic_udo_save_as}) {
        zor_node_rec* eval = node == &n_basic_uda_save ? &n_basic_uda_save_eval : &n_basic_udo_save_as_eval;
        // The setting is global and is needed only while the command is created and its pre action
        // runs; it is switched off again right after that.
        glob_system_globals().set_save_unevaluated(true);
        Zor_action* save = command(node);
        ASSERT_NE(save, nullptr);
        save->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        glob_system_globals().set_save_unevaluated(false);
        EXPECT_TRUE(dbm_node_has_attribute(eval, att_par_implicit)) << node->name;
        zor_boolean found = false;
        const auto* value = dynamic_cast<Basic_boolean*>(save->select_value_par(eval, found));
        ASSERT_NE(value, nullptr) << node->name;
        EXPECT_FALSE(value->data) << node->name;
        // No post action of the dialog runs on this save, so the attribute is cleared by hand; it
        // sits on the shared node and would otherwise reach later tests.
        dbm_node_set_attribute(eval, att_par_implicit, false);
        dbm_free_action(save, true, true);
    }
}

TEST_F(Ud_file_dialogs, AnIsAAskedInTheDialogOffersTheProgrammedTypesToo)
{
    for (zor_node_rec* node : {&n_basic_udo_is_a, &n_basic_layer_is_a}) {
        zor_node_rec* is_a = node == &n_basic_udo_is_a ? &n_basic_udo_is_a_is_a : &n_basic_layer_is_a_is_a;
        Zor_action* action = command(node);
        ASSERT_NE(action, nullptr);
        Zor_par* par = action->find_par(is_a);
        ASSERT_NE(par, nullptr);
        // The script's pass comes first, while the switch is still off, to show that it does not
        // turn it on.
        par->PRE_ACTION(action, &dbm_pre_or_post_for_kex);
        EXPECT_FALSE(basic_udot_ref_programmed_too()) << node->name;
        par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        EXPECT_TRUE(basic_udot_ref_programmed_too()) << node->name;
        // The switch belongs to no action, so it has to be off again here for the second command's
        // first check to hold.
        par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        EXPECT_FALSE(basic_udot_ref_programmed_too()) << node->name;
        dbm_free_action(action, true, true);
    }
}

// The file dialog of a definition load offers the file's versions and a
// preview; once a file is chosen its versions are no longer offered.
TEST_F(Ud_file_dialogs, ALoadsFileDialogOffersVersionsUntilAFileIsChosen)
{
    for (zor_node_rec* node : {&n_basic_uda_load, &n_basic_udo_load}) {
        zor_node_rec* fname = node == &n_basic_uda_load ? &n_basic_uda_load_fname : &n_basic_udo_load_fname;
        Zor_action* load = command(node);
        ASSERT_NE(load, nullptr);
        Zor_par* par = load->find_par(fname);
        ASSERT_NE(par, nullptr);
        par->PRE_ACTION(load, &dbm_pre_or_post_for_dialog);
        zor_boolean found = false;
        const auto* file = dynamic_cast<Basic_filename*>(load->select_value_par(fname, found));
        ASSERT_NE(file, nullptr) << node->name;
        EXPECT_TRUE(file->version_button) << node->name;
        EXPECT_TRUE(file->preview) << node->name;
        Zor_key key;
        zor_boolean held = false;
        // Choosing a file is played by writing the path into the parameter's value between access
        // and update, before the post action looks at it.
        auto* chosen = dynamic_cast<Basic_filename*>(load->access_value_par(fname, key, held));
        ASSERT_NE(chosen, nullptr) << node->name;
        // Both loads get the same path, for the object type too: the test is about a file having
        // been chosen, not about its kind.
        chosen->set_path("/somewhere/part.uda");
        load->update_value_par(key);
        par->POST_ACTION(load, &dbm_pre_or_post_for_dialog);
        // Selected again after the update and the post action, so the check reads the parameter's
        // present value and not the pointer taken before.
        file = dynamic_cast<Basic_filename*>(load->select_value_par(fname, found));
        ASSERT_NE(file, nullptr) << node->name;
        EXPECT_FALSE(file->version_button) << node->name;
        dbm_free_action(load, true, true);
    }
}
