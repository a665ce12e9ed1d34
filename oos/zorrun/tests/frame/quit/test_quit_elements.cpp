// What the quit dialog offers, found without a display, and the built-in's
// refusals.

#include <gtest/gtest.h>

#include "quit_test_world.h"

#include "frame_menu/dui_menu.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes_print.h"


namespace {

class QuitElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        quit_world_register();
        quit_world_install();
    }
    void TearDown() override { quit_world_uninstall(); }
};

TEST_F(QuitElements, ReservedElementsComeInKindOrderAndUnreservedOnesAreLeftOut)
{
    Zor_object* m1 = quit_model("m1", "data/m1.mod");
    quit_model("m2", "");
    quit_model("hidden", "data/h.mod")->get_user_rec()->hidden_model = true;
    quit_model("ro", "data/ro.mod")->get_user_rec()->read_only = true;
    quit_model("gone", "data/g.mod")->set_flag(flag_deleted, true);
    quit_model("", "");
    quit_external_layer(m1, "L1", "data/l1.mod");
    quit_external_layer(m1, "L2", "data/l2.mod")->get_user_rec()->read_only = true;
    quit_external_layer(m1, "L3", "")->get_user_rec()->external = false;
    // An external user object directly in the root basket is a model.
    Zor_object* m2 = dbm_global_basket()->find_object_by_name("m2");
    ASSERT_NE(m2, nullptr);
    quit_external_layer(m2, "L4", "data/l4.mod");
    Zor_object* root_layer = quit_model("R", "data/r.mod");
    root_layer->get_user_rec()->external = true;

    zor_node_rec* u1 = quit_definition("u1", "data/u1.uda", false);
    // The module's answer, not what the container says, decides.
    auto* u1_record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(u1, glob_udot_or_uda_info_id));
    u1_record->basket->saved_evaluated = true;
    quit_definition("u_unsaved", "", false);
    zor_node_rec* u_ro = quit_definition("u_ro", "data/ro.uda", false);
    static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(u_ro, glob_udot_or_uda_info_id))->basket->read_only =
        true;
    quit_definition("t1", "data/t1.udo", true);

    save_info_rec* list = dui_quit_collect_elements();
    EXPECT_EQ(quit_list_text(list),
              "model m1, model m2, model < blank >, model R, layer L1, layer L4, uda u1, udot t1");
    for (const save_info_rec* e = list; e != nullptr; e = e->next) {
        EXPECT_EQ(e->prev == nullptr, e == list);
        // The module tells of no definition that it was saved evaluated.
        if (e->kind == Quit_element_kind::uda || e->kind == Quit_element_kind::udot) {
            EXPECT_FALSE(e->basket_to_save->saved_evaluated) << dui_quit_element_name(e);
        }
        EXPECT_EQ(e->symb_name, nullptr);
        EXPECT_EQ(e->save_wg, nullptr);
    }
    EXPECT_EQ(list->info_union.model, m1);
    EXPECT_EQ(list->basket_to_save, m1->get_user_rec());
    dui_quit_free_list(list);
}

TEST_F(QuitElements, WrongArgumentsAndAMissingDisplayChangeNothing)
{
    quit_model("m1", "data/m1.mod");
    // A menu program calls it from the table of the menu programs.
    dui_register_form_functions();
    {
        Kex_program_area program;
        ASSERT_EQ(program.load_text("quit_application(1)"), 0);
        Mes_print_capture out;
        EXPECT_NE(program.execute(), 0);
        EXPECT_NE(out.text().find("method argument error : valid arguments are : quit_application ()"),
                  std::string::npos)
            << out.text();
    }
    EXPECT_EQ(dui_quit_dialog_data(), nullptr);
    Kex_symbol_rec result;
    // A reserved model needs the dialog, which a run without a display has
    // not: the reservation stays and nothing is saved.
    Mes_print_capture out;
    kex_quit_application(nullptr, nullptr, 0, &result);
    EXPECT_NE(out.text().find("Function  quit_application  cannot be called in batch mode"), std::string::npos)
        << out.text();
    EXPECT_EQ(dui_quit_dialog_data(), nullptr);
    EXPECT_TRUE(quit_released().empty());
    EXPECT_TRUE(quit_saves().empty());
}

} // namespace
