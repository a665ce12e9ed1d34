// The layer check and the layer commands' refusals on models built here:
// external layers loaded or not, writable or not, locked layers and the
// objects of a user-defined type's instance.

#include "bas_fixture.h"

#include "basic_core/a_layer.h"
#include "basic_core/basic_classes_base.h"
#include "basic_records/v_group_rec.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_layer_ref.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include "schema_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds models with layers and objects, runs the layer actions on them and checks three things
// for a refusal: the result, the printed message and that nothing moved or was deleted. Actions
// are made and filled first and take effect only when run executes them. Locks, external marks and
// file names are set directly on a layer's user record, without any command.
class Basic_layer_commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    // Makes a user object and turns it into a layer before it is closed. The basket decides where
    // it hangs: the user record of another layer makes it a sublayer.
    Zor_object* layer(Zor_basket_rec* in, const char* name)
    {
        Zor_object* l = dbm_create_object(in, &n_basic_user);
        EXPECT_TRUE(basic_layer_create_execute(l, name, false));
        l->close(false, true);
        return l;
    }
    Zor_object* layer(const char* name) { return layer(model_->get_user_rec(), name); }
    // The object's basket is the layer's user record. That is why the tests compare get_basket()
    // with get_user_rec() to see where an object lies.
    Zor_object* object_in(Zor_object* l)
    {
        Zor_object* o = dbm_create_object(l->get_user_rec(), &n_basic_scalar);
        o->close(false, true);
        return o;
    }
    // ok starts as true and EXECUTE clears it on a refusal. The capture lasts for this call only,
    // and printed is replaced each time, so no text of an earlier run remains.
    zor_boolean run(Zor_action* a, std::string* printed)
    {
        Mes_print_capture out;
        zor_boolean ok = true;
        a->EXECUTE(ok);
        *printed = out.text();
        return ok;
    }
    // Only prepares the action; the objects stay where they are until it is passed to run.
    Zor_action* move_objects(std::initializer_list<Zor_object*> objects, Zor_object* target)
    {
        Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_layer_move_objects);
        Basic_group_rec group;
        for (Zor_object* o : objects)
            group.store_object(o, false);
        Basic_layer_ref ref;
        ref.layer = target;
        a->store_value_par(&group, &n_basic_layer_move_objects_obj_grp);
        a->store_value_par(&ref, &n_basic_layer_move_objects_layer);
        return a;
    }

    Zor_object* model_ = nullptr;
};

}  // namespace

TEST_F(Basic_layer_commands, TheCheckFindsTheEnclosingExternalLayerAndAsksWhatTheCallerNeeds)
{
    // The file must exist for the rows that expect a writable layer. The temporary stream closes
    // it at the end of the statement.
    std::ofstream("writable.mod") << "x";
    Zor_object* outside = layer("outside");
    Zor_object* ext = layer("ext");
    // inner is made inside ext and is not external itself, so the check has to climb from it to
    // ext, which is the name the messages give.
    ext->get_user_rec()->external = true;
    Zor_object* inner = layer(ext->get_user_rec(), "inner");
    ASSERT_TRUE(ext->is_external_layer());
    const std::string here = std::filesystem::current_path().string();
    const struct {
        const char* file;  // the external layer's file, "" while not loaded
        bool read_only;
        Zor_object* checked;
        // These are the caller's demands, not the layer's state. With loaded set, an empty file
        // name is refused; with writable set, so is a read-only mark or a file that cannot be
        // written. The same unloaded layer therefore fails with (true, true) and passes with
        // (false, true).
        bool loaded, writable;
        bool passes;
        const char* message;
    } cases[] = {
        {"", false, inner, true, true, false, "Please load external layer 'ext' first"},
        {"", false, inner, false, true, true, nullptr},  // not loaded: nothing to write yet
        {"writable.mod", false, inner, true, true, true, nullptr},
        {"writable.mod", true, ext, true, true, false, "Layer 'ext' is read only"},
        {"no_dir/x.mod", false, inner, true, true, false, "Layer 'ext' is read only"},
        {"no_dir/x.mod", false, inner, true, false, true, nullptr},
        {"", false, outside, true, true, true, nullptr},  // no external layer around it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.read_only ? " read only" : "") + " " + c.checked->get_name());
        // Both fields are set anew in each row, so no row depends on the one before it. The names
        // under no_dir lie in a directory that is not there and so cannot be written.
        ext->get_user_rec()->file_name = *c.file != '\0' ? (here + "/" + c.file).c_str() : "";
        ext->get_user_rec()->read_only = c.read_only;
        Mes_print_capture out;
        EXPECT_EQ(basic_check_layer_writable(c.checked, c.loaded, c.writable), c.passes);
        // A check that passes must also be silent; stray output counts as a failure.
        if (c.message != nullptr)
            EXPECT_NE(out.text().find(c.message), std::string::npos) << out.text();
        else
            EXPECT_EQ(out.text(), "");
    }
}

TEST_F(Basic_layer_commands, LockedLayersTakeNoObjectsAndCannotBeSetActive)
{
    Zor_object* from = layer("from");
    Zor_object* locked = layer("locked");
    // The lock is set after creation, directly on the record.
    locked->get_user_rec()->locked = true;
    Zor_object* o = object_in(from);
    std::string printed;
    EXPECT_FALSE(run(move_objects({o}, locked), &printed));
    EXPECT_NE(printed.find("An object or a set of objects cannot be moved to a locked layer"), std::string::npos);
    // The result alone would not show a partial move, so the object's place is checked too.
    EXPECT_EQ(o->get_basket(), from->get_user_rec());

    Zor_action* activate = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_layer_set_active);
    Basic_layer_ref ref;
    ref.layer = locked;
    activate->store_value_par(&ref, &n_basic_layer_set_active_lay);
    EXPECT_FALSE(run(activate, &printed));
    EXPECT_NE(printed.find("A locked layer cannot be set active"), std::string::npos);
    // The model's own basket, active since SetUp, must still be the active one after the refusal.
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
}

TEST_F(Basic_layer_commands, AGroupWithAnObjectOfADefinedTypesInstanceMovesNothing)
{
    Zor_object* from = layer("from");
    Zor_object* to = layer("to");
    Zor_object* plain = object_in(from);
    Zor_object* inherited = object_in(from);
    // The flag alone marks the object as part of an instance; no defined type is needed for this
    // test.
    inherited->set_flag(flag_inherited, true);
    std::string printed;
    // The plain object comes first in the group. A mover that checked each object only as it
    // reached it would have moved this one already, so the whole group has to be checked before
    // anything moves.
    EXPECT_FALSE(run(move_objects({plain, inherited}, to), &printed));
    EXPECT_NE(printed.find("An object belonging to a UDOT cannot be moved to another layer"), std::string::npos);
    EXPECT_EQ(plain->get_basket(), from->get_user_rec());
    EXPECT_EQ(inherited->get_basket(), from->get_user_rec());
    // Without it the plain object moves.
    EXPECT_TRUE(run(move_objects({plain}, to), &printed));
    EXPECT_EQ(plain->get_basket(), to->get_user_rec());
}

TEST_F(Basic_layer_commands, ALayerCannotBeMovedIntoAnotherModel)
{
    Zor_object* here = layer("here");
    // The action below is created in the first model explicitly, so it does not matter which
    // basket is active after this call.
    Zor_object* second = dbm_new_model("n", "", false, false, nullptr, nullptr);
    Zor_object* there = layer(second->get_user_rec(), "there");
    Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_layer_move_sublaye);
    // Both parameters take the same reference type, so only the parameter nodes tell the layer to
    // move from its new parent.
    Basic_layer_ref moved;
    moved.layer = here;
    Basic_layer_ref parent;
    parent.layer = there;
    a->store_value_par(&moved, &n_basic_layer_move_sublaye_to_move);
    a->store_value_par(&parent, &n_basic_layer_move_sublaye_layer);
    std::string printed;
    EXPECT_FALSE(run(a, &printed));
    EXPECT_NE(printed.find("A layer can not be moved from one model to another"), std::string::npos) << printed;
    EXPECT_EQ(here->get_basket(), model_->get_user_rec());
}

namespace {

// Answers every question with its last button ("Cancel" for a deletion)
// and counts them.
struct Asking_dialog : Basic_value_display_interface {
    // Counts over the whole test, so an unchanged value after a later call shows that nobody was
    // asked.
    int asked = 0;
    // Returning 3 leads to the cancel mode, which differs from the move mode the test stores, so a
    // replaced mode can be told from a kept one.
    int choice(Zor_application*, int, int, const char*, const char*) override
    {
        ++asked;
        return 3;
    }
};

}  // namespace

TEST_F(Basic_layer_commands, OnlyTheDialogAsksTheModeAndALockedSublayerKeepsItsLayer)
{
    Zor_object* outer = layer("outer");
    object_in(outer);
    Zor_object* inner = layer(outer->get_user_rec(), "inner");
    Asking_dialog dialog;
    Basic_value_display_interface* before = basic_install_value_display(&dialog, "test");
    const zor_boolean batch = fut_batch;
    // Fills in layer and mode without executing. The questions are tested through POST_ACTION on
    // the parameters, the refusal at the end by running the action.
    auto delete_action = [&](zor_node_rec* mode) {
        Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_layer_delete);
        Basic_layer_ref ref;
        ref.layer = outer;
        a->store_value_par(&ref, &n_basic_layer_delete_layer);
        a->store_enum_par(mode, &n_basic_layer_delete_mode);
        return a;
    };
    // A script gives the mode: nobody is asked, the mode stays.
    fut_batch = false;
    Zor_action* scripted = delete_action(&n_basic_delete_enum_move);
    scripted->find_par(&n_basic_layer_delete_mode)->POST_ACTION(scripted, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_EQ(scripted->select_enum_par(&n_basic_layer_delete_mode), &n_basic_delete_enum_move);
    // The dialog asks, and the answer replaces the mode.
    scripted->find_par(&n_basic_layer_delete_layer)->POST_ACTION(scripted, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(scripted->select_enum_par(&n_basic_layer_delete_mode), &n_basic_delete_enum_cancel);
    // In a batch run not even the dialog's context asks.
    fut_batch = true;
    // A new action is needed, because the mode of the first was already replaced by cancel.
    Zor_action* batch_run = delete_action(&n_basic_delete_enum_move);
    batch_run->find_par(&n_basic_layer_delete_layer)->POST_ACTION(batch_run, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dialog.asked, 1);
    // Both the batch flag and the dialog go back before the local dialog ends, so no pointer to it
    // stays installed.
    fut_batch = batch;
    basic_install_value_display(before, "test");

    // Only the sublayer is locked. The refusal must therefore come from looking below the layer
    // that is to be deleted, and it must leave both in place.
    inner->get_user_rec()->locked = true;
    std::string printed;
    EXPECT_FALSE(run(delete_action(&n_basic_delete_enum_delete), &printed));
    EXPECT_NE(printed.find("layer_delete : a locked (sub-)layer cannot be deleted"), std::string::npos) << printed;
    EXPECT_FALSE(outer->deleted_on());
    EXPECT_FALSE(inner->deleted_on());
}

// The deletion asks about the layers below the layer: a user object inside
// it that is no layer (an instance) neither keeps it by being locked nor
// keeps it from moving up by its type.
TEST_F(Basic_layer_commands, ADeletionAsksAboutTheLayersBelowAndNotAboutOtherUserObjects)
{
    Schema_builder builder;
    // A user-defined object type made for this test only, so no shipped type is involved.
    zor_node_rec* defined = builder.make(nullptr, "defined", appl_objects_of_application, att_object_user);
    builder.header(defined, 6);
    // The object is made with the methods of a plain user object but may carry another type node,
    // which is how an instance of the defined type comes about.
    const auto user_object = [&](Zor_object* in, zor_node_rec* type) {
        Zor_object* u = dbm_object_spec(&n_basic_user)->make_inst(in->get_user_rec(), nullptr, 0, nullptr, type);
        u->close(false, true);
        return u;
    };
    // Stores the mode and runs the action at once, without the parameters' POST_ACTION, so no
    // dialog can replace the mode.
    const auto delete_layer = [&](Zor_object* l, zor_node_rec* mode, std::string* printed) {
        Zor_action* a = dbm_create_pseudo_interactive_action(model_->get_user_rec(), &n_basic_layer_delete);
        Basic_layer_ref ref;
        ref.layer = l;
        a->store_value_par(&ref, &n_basic_layer_delete_layer);
        a->store_enum_par(mode, &n_basic_layer_delete_mode);
        return run(a, printed);
    };
    // The rows come in pairs that differ only in whether the inner object is a layer. Locked and
    // deleted, or of a defined type and moved up, the plain instance lets the deletion through and
    // the layer stops it.
    const struct {
        const char* what;
        zor_node_rec* type;    // of the user object inside the layer
        bool layer, locked;    // it is a layer itself / it is locked
        zor_node_rec* mode;
        const char* refusal;   // none: the layer goes
    } cases[] = {
        {"a locked instance", &n_basic_user, false, true, &n_basic_delete_enum_delete, nullptr},
        {"a locked sublayer", &n_basic_user, true, true, &n_basic_delete_enum_delete,
         "layer_delete : a locked (sub-)layer cannot be deleted"},
        {"an instance of a defined type", defined, false, false, &n_basic_delete_enum_move, nullptr},
        {"a sublayer of a defined type", defined, true, false, &n_basic_delete_enum_move,
         "layer_delete : a sublayer converted from an UDO cannot be moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused layer from an earlier row is still in the model under this name, so creation
        // has to accept the name again.
        Zor_object* l = layer("doomed");
        Zor_object* u = user_object(l, c.type);
        // This flag is what makes a user object a layer; without it the same object counts as an
        // instance.
        u->get_user_rec()->pick_through = c.layer;
        u->get_user_rec()->locked = c.locked;
        std::string printed;
        EXPECT_EQ(delete_layer(l, c.mode, &printed), c.refusal == nullptr) << printed;
        // The flag on the layer must agree with the result: deleted when the action succeeds,
        // untouched when it is refused.
        EXPECT_EQ(l->deleted_on(), c.refusal == nullptr);
        if (c.refusal != nullptr) {
            EXPECT_NE(printed.find(c.refusal), std::string::npos) << printed;
        }
    }
    // Comes after the loop, when no further object of the defined type is made.
    builder.clear();
}

// A new layer, like every new content, is read-only until a file of its
// own is reserved for it; references out of it stay as they are.
TEST_F(Basic_layer_commands, ANewLayerStartsReadOnlyAndKeepsReferencesOutOfIt)
{
    Zor_object* l = layer("fresh");
    // The mark does not make a fresh layer fail the writable check: the layers in the first test
    // start with it too, yet there only the record of an enclosing external layer decides.
    EXPECT_TRUE(l->get_user_rec()->read_only);
    EXPECT_TRUE(l->get_user_rec()->allow_outside_refs);
    EXPECT_TRUE(l->get_user_rec()->pick_through);
}
