// A model closed by "model_close" while the dialog still remembers its
// objects: afterwards nothing the dialog reads names the freed model, and
// what belongs to the other models stays.

#include "bdi_fixture.h"

#include "basic_core/a_layer.h"
#include "basic_core/s_model_commands.h"
#include "basic_records/v_object_reference.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_value.h"
#include "dbm/zor_group.h"
#include "dialog/dia_events.h"
#include "dialog/dia_mode_dialogs.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "file_io/fil_ud_table.h"
#include "file_io/his_history.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

class ClosedModel : public Bdi_test {
protected:
    void TearDown() override
    {
        dia_set_last_zor_object(nullptr);
        dia_set_redefined_object(nullptr);
        dia_set_evaluating_action(nullptr);
        dia_sel_put_step_object(nullptr);
        dia_sel_put_current_selection(nullptr);
        if (dia_has_event())
            dia_accept_event();
        Bdi_test::TearDown();
    }
    static Zor_object* scalar(Zor_basket_rec* basket)
    {
        Zor_object* s = dbm_create_object(basket, &n_basic_scalar);
        s->close(false, true);
        return s;
    }
    static Zor_event* deletion_of(Zor_object* object)
    {
        Zor_event* event = dbm_new_event(&n_basic_del_obj_event);
        auto* reference = event != nullptr ? dynamic_cast<Basic_object_reference*>(event->get_value()) : nullptr;
        if (reference == nullptr) {
            delete event;
            return nullptr;
        }
        reference->object = object;
        return event;
    }
    static Zor_object* new_model(const char* name)
    {
        return dbm_new_model(name, "", true, false, nullptr, dbm_blob_kind("model"));
    }
};

TEST_F(ClosedModel, TheDialogForgetsTheClosedModelsObjectsActionsEventAndHistory)
{
    Zor_object* closing = new_model("closing");
    Zor_basket_rec* closed = closing->get_user_rec();
    Zor_object* gone = scalar(closed);
    Zor_object* kept = scalar(basket());
    Zor_action* action = dbm_create_pseudo_interactive_action(closed, &n_basic_group_create);
    ASSERT_NE(action, nullptr);
    dia_set_last_zor_object(gone);
    dia_set_redefined_object(gone);
    dia_set_evaluating_action(action);
    // One inside a user object of the model.
    Zor_object* user = dbm_create_object(closed, &n_basic_user);
    ASSERT_NE(user, nullptr);
    user->close(false, true);
    ASSERT_NE(user->get_user_rec(), nullptr);
    dia_sel_put_step_object(scalar(user->get_user_rec()));
    Zor_group_rec selection;
    selection.store_object(kept);
    selection.store_object(gone);
    dia_sel_put_current_selection(&selection);
    ASSERT_TRUE(dia_set_pending_event(deletion_of(gone)));
    glob_zor_history.update_stored_history(closed, dbm_blob_kind("model"), "closing.mod", 0);
    ASSERT_TRUE(glob_zor_history.is_history_stored(closed));

    ASSERT_TRUE(basic_close_model_by_action(false, closing, false, false, "", nullptr));
    EXPECT_EQ(dia_get_last_zor_object(), nullptr);
    EXPECT_EQ(dia_get_redefined_object(), nullptr);
    EXPECT_EQ(dia_get_evaluating_action(), nullptr);
    EXPECT_EQ(dia_sel_get_step_object(), nullptr);
    EXPECT_FALSE(dia_has_event());
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0), kept);
    EXPECT_FALSE(glob_zor_history.is_history_stored(closed));
    // The edit dialog's start falls back on the last created object: there
    // is none, so it keeps its group and type.
    zor_node_rec* group = &n_basic_scalar;
    zor_node_rec* type = &n_basic_scalar;
    dia_get_active_obj(nullptr, &group, &type);
    EXPECT_EQ(group, &n_basic_scalar);
    EXPECT_EQ(type, &n_basic_scalar);
}

TEST_F(ClosedModel, WhatTheDialogRemembersOfAnotherModelStays)
{
    Zor_object* closing = new_model("closing");
    Zor_object* kept = scalar(basket());
    dia_set_last_zor_object(kept);
    dia_set_redefined_object(kept);
    dia_sel_put_step_object(kept);
    ASSERT_TRUE(dia_set_pending_event(deletion_of(kept)));
    glob_zor_history.update_stored_history(basket(), dbm_blob_kind("model"), "kept.mod", 0);

    ASSERT_TRUE(basic_close_model_by_action(false, closing, false, false, "", nullptr));
    EXPECT_EQ(dia_get_last_zor_object(), kept);
    EXPECT_EQ(dia_get_redefined_object(), kept);
    EXPECT_EQ(dia_sel_get_step_object(), kept);
    EXPECT_TRUE(dia_has_event());
    EXPECT_TRUE(glob_zor_history.is_history_stored(basket()));
    glob_zor_history.remove_history(basket());
}

// The file a model was loaded from is hung on the model object: the close
// takes it off, so that nothing answers for the freed model (nor for a new
// model that takes its place in memory) and a new model of the same name
// starts without a location. Another model keeps its own.
TEST_F(ClosedModel, TheClosedModelsLocationGoesAndAnotherModelsStays)
{
    zor_node_rec* kind = dbm_blob_kind("model");
    const auto hang = [kind](Zor_object* model, const char* file) {
        const std::unique_ptr<Zor_value> name(loc_new_symbolic_name(file));
        ASSERT_NE(name, nullptr);
        loc_set_symb_name(name.get(), kind, model);
    };
    Zor_object* closing = new_model("located");
    Zor_object* other = new_model("other");
    hang(closing, "/somewhere/located.mod");
    hang(other, "/somewhere/other.mod");
    ASSERT_EQ(loc_symbolic_name_text(loc_get_symb_name(kind, closing)), "/somewhere/located.mod");

    ASSERT_TRUE(basic_close_model_by_action(false, closing, false, false, "", nullptr));
    // Only the key is compared: the freed model is not read.
    EXPECT_EQ(loc_get_symb_name(kind, closing), nullptr);
    Zor_object* again = new_model("located");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(loc_get_symb_name(kind, again), nullptr);
    EXPECT_EQ(loc_symbolic_name_text(loc_get_symb_name(kind, other)), "/somewhere/other.mod");
    ASSERT_TRUE(basic_close_model_by_action(false, again, false, false, "", nullptr));
    ASSERT_TRUE(basic_close_model_by_action(false, other, false, false, "", nullptr));
    EXPECT_EQ(loc_get_symb_name(kind, other), nullptr);
}

// An external layer's file is known by the layer object and by the layer's
// number. The closed model's layers take both along, so that a layer made
// later in the place of one of them has no file; a number by which a layer
// of another open model finds the same file stays, with that layer's name.
TEST_F(ClosedModel, TheClosedModelsExternalLayersLeaveNoFileBehindButAnotherModelsLayerKeepsItsOwn)
{
    // The file table is the process's: emptied however the test ends.
    struct Table_cleared {
        ~Table_cleared() { fil_global_ud_table().clear(); }
    } table_cleared;
    zor_node_rec* kind = dbm_blob_kind("external_layer");
    const auto external_layer = [kind](Zor_object* model, const char* name, const char* file) {
        Zor_object* layer = dbm_create_object(model->get_user_rec(), &n_basic_user);
        EXPECT_TRUE(basic_layer_create_execute(layer, name, false));
        layer->close(false, true);
        layer->get_user_rec()->external = true;
        const std::unique_ptr<Zor_value> located(loc_new_symbolic_name(file));
        EXPECT_NE(located, nullptr);
        loc_set_symb_name(located.get(), kind, layer);
        fil_global_ud_table().store(layer->get_unique_nr(), kind, file);
        return layer;
    };
    Zor_object* closing = new_model("closing");
    Zor_object* other = new_model("other");
    Zor_object* own = external_layer(closing, "own", "/somewhere/own.lay");
    Zor_object* shared = external_layer(closing, "shared", "/somewhere/shared.lay");
    // The same layer file read into the other model keeps the layer's number.
    Zor_object* twin = external_layer(other, "twin", "/somewhere/shared.lay");
    twin->set_unique_number(shared->get_unique_nr());
    const uint32_t own_number = own->get_unique_nr();
    const uint32_t shared_number = shared->get_unique_nr();

    ASSERT_TRUE(basic_close_model_by_action(false, closing, false, false, "", nullptr));
    EXPECT_EQ(fil_global_ud_table().find(own_number), nullptr);
    const Fil_ud_file_table::Entry* kept = fil_global_ud_table().find(shared_number);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "/somewhere/shared.lay");
    EXPECT_EQ(loc_symbolic_name_text(loc_get_symb_name(kind, twin)), "/somewhere/shared.lay");
    // New layers take the freed places in memory (where the allocator gives
    // them back at once): none of them has a file.
    Zor_object* later = new_model("later");
    for (int i = 0; i < 16; ++i) {
        Zor_object* layer = dbm_create_object(later->get_user_rec(), &n_basic_user);
        ASSERT_TRUE(basic_layer_create_execute(layer, ("new" + std::to_string(i)).c_str(), false));
        layer->close(false, true);
        EXPECT_EQ(loc_get_symb_name(kind, layer), nullptr) << "layer " << i;
    }
    ASSERT_TRUE(basic_close_model_by_action(false, later, false, false, "", nullptr));
    ASSERT_TRUE(basic_close_model_by_action(false, other, false, false, "", nullptr));
    EXPECT_EQ(fil_global_ud_table().find(shared_number), nullptr);
}

}  // namespace
