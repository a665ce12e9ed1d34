// The module's entries in the 2D viewport's popup: which are shown while
// a sketch action is being created, with the owner's rule run in between.

#include "../core/obj_fixture.h"

#include "d2con_display/s_viewing_popup.h"

#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dialog/dia_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int owner_runs = 0;

// Stands in for the owner's rule: hides an entry of its own and one of the
// module's, which the module's rule must then decide again.
void owner_rule()
{
    // The counter lets a test tell that this rule ran, and how often, apart from what it did to
    // the entries.
    ++owner_runs;
    // Set against the outcome the cases expect: they want this entry hidden, so they pass only if
    // the module's rule decides it after this one.
    dbm_popup_element_spec(&n_basic_viewing_2d_visualisation)->sensitive = 1;
    dbm_popup_element_spec(&n_d2con_viewing_2d_keep_action)->sensitive = 0;
    // Found by its name, since entries may have none and a null name must not reach std::string.
    // Nothing later shows this entry again, so it tells whether the owner's decision survives the
    // module's rule.
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(&n_basic_viewing_2d); e != nullptr; e = e->right)
        if (e->name != nullptr && std::string(e->name) == "pan")
            dbm_popup_element_spec(e)->sensitive = 0;
}

// A name not in the menu records a failure as well as returning false, so an EXPECT_FALSE on a
// misspelt entry cannot pass unnoticed.
bool shown(const char* name)
{
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(&n_basic_viewing_2d); e != nullptr; e = e->right)
        if (e->name != nullptr && std::string(e->name) == name) {
            const Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e);
            return spec != nullptr && spec->sensitive != 0;
        }
    ADD_FAILURE() << "no entry " << name;
    return false;
}

class ViewingPopup : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        spec = dbm_popup_menu_spec(&n_basic_viewing_2d);
        ASSERT_NE(spec, nullptr);
        // The menu's spec outlives a single test, so the owner's rule is put in place each time
        // before the install, which has to find it there to run it in between.
        spec->sensitivity_routine = owner_rule;
        d2con_install_viewing_2d_popup();
        ASSERT_NE(spec->sensitivity_routine, owner_rule);
        owner_runs = 0;
    }
    void TearDown() override
    {
        // The dialog state and the sketch properties are global; left set, they would carry a
        // sketch into the next test.
        dia_state().action_node = nullptr;
        d2con_set_sketch_props(D2con_sketch_props_rec{});
    }
    void open_with(zor_node_rec* action, bool third_flag)
    {
        dia_state().action_node = action;
        D2con_sketch_props_rec props;
        props.option3 = third_flag ? 1 : 0;
        d2con_set_sketch_props(props);
        // Every entry hidden first: the routine must show what it keeps.
        for (zor_node_rec* e = cdl_get_entries_of_popup_menu(&n_basic_viewing_2d); e != nullptr; e = e->right)
            if (Zor_popup_element_node_spec* s = dbm_popup_element_spec(e))
                s->sensitive = 0;
        // Called through the spec, so whatever routine the install left there is what runs; no
        // menu is opened.
        spec->sensitivity_routine();
    }
    Zor_popup_menu_node_spec* spec = nullptr;
};

TEST_F(ViewingPopup, TheSketchEntriesShowOnlyWhileASketchIsCreatedAndResetOnlyWithTheThirdFlagClear)
{
    struct Case {
        zor_node_rec* action;
        bool third_flag;
        bool sketch;
        bool reset;
    };
    // The reset entry needs both a sketch action and a clear flag: the line sketch with the flag
    // set keeps the other three entries but loses reset. The last action is no sketch to the rule
    // despite its name, so even a clear flag shows none of the four.
    const Case cases[] = {
        {&n_d2con_line_sketch, false, true, true},   {&n_d2con_line_sketch, true, true, false},
        {&n_d2con_point_sketch, false, true, true},  {&n_d2con_circle_sketch, true, true, false},
        {nullptr, false, false, false},              {&n_d2con_point_sketch_res, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.action != nullptr ? c.action->name : "no action") +
                                 (c.third_flag ? " flag set" : " flag clear");
        open_with(c.action, c.third_flag);
        EXPECT_EQ(shown("keep_action"), c.sketch) << what;
        EXPECT_EQ(shown("sketch_edit"), c.sketch) << what;
        EXPECT_EQ(shown("sketch_reset"), c.reset) << what;
        EXPECT_EQ(shown("sketch_props"), c.sketch) << what;
        EXPECT_FALSE(shown("visualisation")) << what;
        EXPECT_TRUE(shown("zoom_all")) << what;
    }
}

TEST_F(ViewingPopup, TheOwnersRuleRunsAfterEverythingIsShownAndBeforeTheModulesRule)
{
    open_with(&n_d2con_line_sketch, false);
    EXPECT_EQ(owner_runs, 1);
    EXPECT_FALSE(shown("pan"));
    EXPECT_TRUE(shown("zoom_in"));
    EXPECT_TRUE(shown("keep_action"));
    EXPECT_EQ(dbm_popup_menu_spec(&n_basic_viewing_2d)->sensitive, 1);
    // Installed once: a second install keeps the owner's rule in between.
    d2con_install_viewing_2d_popup();
    open_with(&n_d2con_line_sketch, false);
    // One run for each opening, 1 + 1 = 2; an install that lost the owner's rule would leave the
    // count at 1.
    EXPECT_EQ(owner_runs, 2);
}

} // namespace
