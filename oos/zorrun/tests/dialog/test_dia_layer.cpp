// The active layer, the texts of the title and the layer line, and the
// one-line form of prompts.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_basket.h"
#include "frame/frame_hooks.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <string>

namespace {

TEST(Prompt, OneLineKeepsTheFirstLineFeedAndBlanksTheRest)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"a\nb\nc\r", "a\nb c "}, Case{"plain", "plain"}, Case{"", ""},
                          Case{"\r\n\n", " \n "}, Case{"one\n", "one\n"}}) {
        EXPECT_EQ(dia_one_line_prompt(c.text), c.shown) << c.text;
    }
}

class Layers : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        model = geo_new_model("part");
        dia_install_interfaces();
    }
    void TearDown() override
    {
        dia_set_gui_ready(false);
        dia_uninstall_interfaces();
    }
    Zor_object* layer(const char* name)
    {
        Zor_object* l = dbm_create_object(model->get_user_rec(), geo().o_user);
        l->set_flag(flag_user_type, true);
        auto* record = new Zor_basket_rec(l);
        record->pick_through = true;
        l->set_user_rec(record);
        l->close(true, true);
        l->set_name(name, true);
        return l;
    }
    Zor_object* model = nullptr;
};

TEST_F(Layers, WithoutDialogWindowsOnlyTheActiveBasketChanges)
{
    Zor_object* l1 = layer("L1");
    EXPECT_EQ(dia_set_active_layer(l1->get_user_rec()), 0);
    EXPECT_EQ(dbm_get_active_basket(), l1->get_user_rec());
    EXPECT_TRUE(dia_same_model_as_active(model->get_user_rec()));
    EXPECT_EQ(dia_active_layer_tooltip(), "");
    // The object system's changes of the active layer come here too.
    dbm_show_active_layer(model->get_user_rec());
    EXPECT_EQ(dbm_get_active_basket(), model->get_user_rec());
}

TEST_F(Layers, ReadOnlyMarksShowOnModelsAndOnLayersThatAreLayersOfTheirOwn)
{
    Zor_object* l1 = layer("L1");
    EXPECT_EQ(dia_layer_text(model->get_user_rec(), true), "part");
    model->get_user_rec()->read_only = true;
    l1->get_user_rec()->read_only = true;
    EXPECT_EQ(dia_layer_text(model->get_user_rec(), true), "part [Read_only]");
    EXPECT_EQ(dia_layer_text(l1->get_user_rec(), false), "L1 [Read_only]");
    l1->get_user_rec()->pick_through = false;
    EXPECT_EQ(dia_layer_text(l1->get_user_rec(), false), "L1");
    l1->get_user_rec()->pick_through = true;

    dia_set_gui_ready(true);
    EXPECT_EQ(dia_show_active_layer(l1->get_user_rec()), 1);
    EXPECT_EQ(dia_active_layer_tooltip(), "Currently active layer: \"L1 [Read_only]\"");
}

} // namespace
