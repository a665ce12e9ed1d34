// A definition load that fails early leaves no trace of its own steps:
// the renumber table of the load goes and the one before it is current
// again, whichever step refused. And the dialog's hooks of the value type
// master.

#include "bas_fixture.h"

#include "basic_core/s_type_lock.h"
#include "basic_core/s_ud_load.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udv_def.h"
#include "basic_records/v_udv_ref.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_load_table.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"

#include "schema_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Calls the definition load, the type lock and the value type commands' hooks directly, with no
// dialog running. The load test compares a global table pointer after each refusal, and the lock
// test reads an attribute back from a small derivation tree built by hand. The hook tests keep one
// order: a model, an action in its basket, the name stored, the hook called with the dialog's or
// the script's reason, then the checks. "Not asked" is an attribute on the command's shared schema
// node, not on the action, so it outlives the action that set it. Actions are freed first, then
// the user definitions, then the model.
std::unique_ptr<Zor_value> file_value(const char* path)
{
    // Starts null, so a conversion that stores nothing gives an empty pointer, which the caller's
    // ASSERT_NE catches.
    Zor_value* value = nullptr;
    loc_string_to_symb_name(&value, path, &n_basic_zor_blob_type_enum_udot);
    // The caller owns the value from here; in the load loop each round's name is freed at the end
    // of that round.
    return std::unique_ptr<Zor_value>(value);
}

} // namespace

TEST(Basic_ud_load, AFailedLoadPutsTheNumberTableOfTheLoadBeforeItBack)
{
    bas_register();
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the load opens it. Nothing here writes "missing.udo", so the two names fail at
    // different steps.
    std::ofstream("notes.udo") << "no definition at all\n";
    Dbm_number_table* outer = dbm_create_renumber_table();
    // Read from the global after the outer table is made: this is the state every refused load has
    // to return to.
    Dbm_number_table* current = dbm_load_object_table;
    for (const char* path : {"missing.udo", "notes.udo"}) {
        std::unique_ptr<Zor_value> name = file_value(path);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(basic_ud_load_file(Basic_ud_kind::udot, name.get()), nullptr) << path;
        // Checked after each path and not once at the end, so a table left behind is reported with
        // the file that caused it.
        EXPECT_EQ(dbm_load_object_table, current) << path;
    }
    EXPECT_EQ(basic_ud_load_file(Basic_ud_kind::udot, nullptr), nullptr);
    EXPECT_EQ(dbm_load_object_table, current);
    dbm_delete_renumber_table(outer);
}

// While a type is edited no object of it or of a type derived from it may
// be made: the lock goes down every branch of the derived types.
TEST(Basic_type_lock, ATypesLockReachesEveryTypeDerivedFromItAndNoOther)
{
    bas_register();
    Schema_builder b;
    const auto type = [&](const char* name) {
        zor_node_rec* t = b.make(nullptr, name, appl_objects_of_application, att_object_user);
        b.header(t, 6);
        return t;
    };
    // The link entry goes into the base's list and refers to the derived type, so a walk that
    // starts at the base finds its derived types.
    const auto derive = [&](zor_node_rec* sub, zor_node_rec* base) {
        b.append(base, 5, b.make(nullptr, nullptr, appl_has_subclasses_of_object, 0, sub));
    };
    zor_node_rec* base = type("base");
    zor_node_rec* left = type("left");
    zor_node_rec* right = type("right");
    zor_node_rec* below = type("below");
    zor_node_rec* other = type("other");
    derive(left, base);
    derive(right, base);
    derive(below, left);
    const std::vector<zor_node_rec*> all{base, left, right, below, other};
    // Names come in the order of "all", not in the order of locking, and each is followed by a
    // blank; hence the blank at the end of "left below ".
    const auto locked = [&] {
        std::string s;
        for (const zor_node_rec* t : all)
            if (dbm_node_has_attribute(t, att_object_locked))
                s += std::string(t->name) + " ";
        return s;
    };
    // "left" sits in the middle of the tree: the lock must reach "below" but neither climb to
    // "base" nor cross to "right".
    basic_lock_object_type(left, true);
    EXPECT_EQ(locked(), "left below ");
    basic_lock_object_type(base, true);
    EXPECT_EQ(locked(), "base left right below ");
    // "left" was locked twice, once by itself and once through "base". A single unlock of "base"
    // clears it, so locks are not counted.
    basic_lock_object_type(base, false);
    EXPECT_EQ(locked(), "");
    b.clear();
}

// The dialog's hooks of the definition commands.

TEST(Basic_ud_dialog_hooks, TheDialogsFormatOfANewValueTypeGetsANodeOfItsNameAndTheMasterKeepsItsDefinition)
{
    bas_register();
    Zor_object* model = dbm_new_model("m", "", false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    Zor_action* master = dbm_create_pseudo_interactive_action(model->get_user_rec(), &n_basic_udv_master);
    ASSERT_NE(master, nullptr);
    Basic_shortstring name;
    name.set("gauge");
    // The name has to be stored before the format's pre action, which names the new node after it.
    ASSERT_TRUE(master->store_value_par(&name, &n_basic_udv_master_name));
    Zor_par* format = master->find_par(&n_basic_udv_master_format);
    ASSERT_NE(format, nullptr);
    format->PRE_ACTION(master, &dbm_pre_or_post_for_dialog);
    zor_boolean found = false;
    auto* definition = dynamic_cast<Basic_udv_def*>(master->select_value_par(&n_basic_udv_master_format, found));
    ASSERT_NE(definition, nullptr);
    zor_node_rec* node = definition->node;
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->name, "gauge");
    EXPECT_NE(node->number & 0x8000000, 0) << "a user-definition number";
    // The member is added to the parameter's value, not to the node, so finding "reading" on the
    // node later shows that the execution carried it over.
    definition->add_member(&n_basic_dreal, "reading");
    // The script's pass brings its node in its own form.
    format->PRE_ACTION(master, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(dynamic_cast<Basic_udv_def*>(master->select_value_par(&n_basic_udv_master_format, found))->node, nullptr);
    // The script's pass left the value without a node, so the one the dialog's pass made is put
    // back for the execution to work on.
    definition->node = node;
    zor_boolean ok = true;
    master->EXECUTE(ok);
    EXPECT_TRUE(ok);
    const Basic_udv_def* kept = basic_udv_definition(node);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, definition) << "the node's own copy";
    // Asserted and not just expected, because front() on an empty vector is undefined.
    ASSERT_EQ(kept->members.size(), 1u);
    EXPECT_EQ(std::string(kept->members.front().name.content()), "reading");
    dbm_free_action(master, true, true);
    bas_unload_user_definitions(model->get_user_rec());
    dbm_free_object(model, 1);
}

// A value type saved before is saved to its file without the file name
// being asked, until the dialog is done; a file name given gets the kind's
// extension.
TEST(Basic_ud_dialog_hooks, AValueTypeWithAFileIsSavedToItWithoutAskingUntilTheDialogIsDone)
{
    bas_register();
    Zor_object* model = dbm_new_model("m", "", false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    // A type "meter" made as the dialog makes it.
    Zor_action* master = dbm_create_pseudo_interactive_action(model->get_user_rec(), &n_basic_udv_master);
    ASSERT_NE(master, nullptr);
    Basic_shortstring called;
    called.set("meter");
    ASSERT_TRUE(master->store_value_par(&called, &n_basic_udv_master_name));
    master->find_par(&n_basic_udv_master_format)->PRE_ACTION(master, &dbm_pre_or_post_for_dialog);
    zor_boolean made = false;
    const auto* format = dynamic_cast<Basic_udv_def*>(master->select_value_par(&n_basic_udv_master_format, made));
    ASSERT_NE(format, nullptr);
    // Kept aside because the definition is looked up by its node once the master has executed.
    zor_node_rec* node = format->node;
    zor_boolean ok = true;
    master->EXECUTE(ok);
    ASSERT_TRUE(ok);
    // Not const: the test writes a file name into the node's own definition further down.
    Basic_udv_def* definition = basic_udv_definition(node);
    ASSERT_NE(definition, nullptr);
    Zor_action* save = dbm_create_pseudo_interactive_action(model->get_user_rec(), &n_basic_udv_save);
    ASSERT_NE(save, nullptr);
    Basic_udv_ref ref;
    ref.node = node;
    ASSERT_TRUE(save->store_value_par(&ref, &n_basic_udv_save_name));
    Zor_par* name = save->find_par(&n_basic_udv_save_name);
    // Never saved: the file name is asked.
    name->POST_ACTION(save, &dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_udv_save_fname, att_par_implicit));
    // Only the name is set. The save is never executed here, so the path need not exist.
    definition->file_name = "/nowhere/meter.udv";
    name->POST_ACTION(save, &dbm_pre_or_post_for_kex);
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_udv_save_fname, att_par_implicit)) << "a script is not a dialog";
    name->POST_ACTION(save, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(dbm_node_has_attribute(&n_basic_udv_save_fname, att_par_implicit));
    // A parameter that is not asked still needs a value, so the file name must already be filled
    // in.
    EXPECT_TRUE(save->find_par(&n_basic_udv_save_fname)->is_set());
    // This is the post action of the whole command, not of its name parameter. It makes the file
    // name asked again; otherwise the attribute would stay on the shared node for the next save.
    save->POST_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(dbm_node_has_attribute(&n_basic_udv_save_fname, att_par_implicit));
    for (zor_node_rec* command : {&n_basic_udv_save, &n_basic_udv_save_as}) {
        // Each command has a file name parameter node of its own, so the node is chosen along with
        // the command.
        zor_node_rec* fname = command == &n_basic_udv_save ? &n_basic_udv_save_fname : &n_basic_udv_save_as_fname;
        Zor_action* action = dbm_create_pseudo_interactive_action(model->get_user_rec(), command);
        Zor_key key;
        zor_boolean held = false;
        // Access hands out the value for writing together with a key; the update with the same key
        // ends the change and has to come before the post action that reads the path.
        auto* given = dynamic_cast<Basic_filename*>(action->access_value_par(fname, key, held));
        ASSERT_NE(given, nullptr) << command->name;
        // Given without extension on purpose: "/somewhere/gauge" must come back as
        // "/somewhere/gauge.udv".
        given->set_path("/somewhere/gauge");
        action->update_value_par(key);
        action->find_par(fname)->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
        zor_boolean found = false;
        const auto* file = dynamic_cast<Basic_filename*>(action->select_value_par(fname, found));
        ASSERT_NE(file, nullptr) << command->name;
        EXPECT_STREQ(file->get_extended_name().content(), "/somewhere/gauge.udv") << command->name;
        dbm_free_action(action, true, true);
    }
    dbm_free_action(save, true, true);
    dbm_free_action(master, true, true);
    bas_unload_user_definitions(model->get_user_rec());
    dbm_free_object(model, 1);
}
