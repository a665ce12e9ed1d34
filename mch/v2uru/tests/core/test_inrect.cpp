// The names of the objects in a rectangle removed by the command itself:
// a named line loses its name, an unnamed point stays as it was.

#include "v2c_fixture.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"

#include "basic_records/v_group_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

using V2uru_inrect = V2c_model;

// Runs the delname action on a group of one named line and one unnamed point, with a second named
// line left out to show that only members of the group lose their names.
TEST_F(V2uru_inrect, DelnameRemovesTheNamesOfTheObjectsInTheGroup)
{
    Zor_object* line = dbm_create_object(basket(), &n_d2con_line);
    Zor_object* point = dbm_create_object(basket(), &n_d2con_point);
    Zor_object* kept = dbm_create_object(basket(), &n_d2con_line);
    line->set_name("edge");
    kept->set_name("kept");
    Zor_action* action = dbm_prepare_action(basket(), &n_v2uru_inrect_delname, 0, true, nullptr, false);
    ASSERT_NE(action, nullptr);
    Zor_par* list = action->find_par(&n_v2uru_inrect_delname_elem_list);
    ASSERT_NE(list, nullptr);
    Zor_key key;
    // The group is filled in place through the value that access_value hands out; update_value
    // then gets the same key, before EXECUTE reads the list.
    auto* group = dynamic_cast<Basic_group_rec*>(list->access_value(key));
    ASSERT_NE(group, nullptr);
    group->store_object(line);
    group->store_object(point);
    list->update_value(key);
    zor_boolean ok = true;
    action->EXECUTE(ok);
    EXPECT_TRUE(ok);
    // The name has to be gone in both places: the flag on the line itself and the basket's lookup,
    // which must no longer find edge.
    EXPECT_FALSE(line->get_flag(flag_name));
    EXPECT_EQ(basket()->find_object_by_name("edge"), nullptr);
    EXPECT_FALSE(point->get_flag(flag_name));
    EXPECT_EQ(basket()->find_object_by_name("kept"), kept) << "an object outside the group keeps its name";
}

}  // namespace
