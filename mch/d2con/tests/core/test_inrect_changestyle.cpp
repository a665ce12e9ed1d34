// The line style in a rectangle: the dialog's rectangle admits exactly the
// object types that have a line style and offers them first.

#include "obj_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "basic_records/v_group_rec.h"
#include "d23bs_schema/d23bs_nodes_actions_inrect.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

namespace {

TEST(D2conInrectChangestyle, TheDialogsRectangleAdmitsOnlyTheTypesWithALineStyle)
{
    obj_register();
    Zor_action* a = d2con_create_action_with_branches(&n_d23bs_inrect_changestyle, {}, {});
    ASSERT_NE(a, nullptr);
    Zor_par* list = a->find_par(&n_d23bs_inrect_changestyle_head_selected);
    ASSERT_NE(list, nullptr);
    const auto group = [&] {
        zor_boolean found = false;
        return dynamic_cast<Basic_group_rec*>(a->select_value_par(&n_d23bs_inrect_changestyle_head_selected, found));
    };
    // Outside the dialog the group stays as it is.
    list->PRE_ACTION(a, &dbm_no_reason);
    ASSERT_NE(group(), nullptr);
    EXPECT_EQ(group()->get_allowed_types(), nullptr);
    EXPECT_TRUE(group()->is_ok_name_allowed);

    list->PRE_ACTION(a, &dbm_pre_or_post_for_dialog);
    ASSERT_NE(group(), nullptr);
    for (zor_node_rec* styled : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_spline}) {
        EXPECT_TRUE(dbm_node_in_nodelist(styled, group()->get_allowed_types(), false)) << styled->name;
        EXPECT_TRUE(dbm_node_in_nodelist(styled, group()->get_initial_sel_types(), false)) << styled->name;
    }
    for (zor_node_rec* plain : {&n_d2con_point, &n_d2con_vector, &n_d2con_world})
        EXPECT_FALSE(dbm_node_in_nodelist(plain, group()->get_allowed_types(), false)) << plain->name;
    EXPECT_FALSE(group()->is_ok_name_allowed);
}

}  // namespace
