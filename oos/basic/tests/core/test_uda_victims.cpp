// A user-defined action whose template shifts a point: the point the
// action is given is its victim. The template's point is replayed from its
// shift on, with the given point's values (its own making would undo
// them), and the given point takes the outcome. The geometry application
// "geo" stands beside the module for the points and their shift.

#include "bas_fixture.h"
#include "geo_schema.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/s_ud_forms.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

namespace {

// Looks the parameter up by name on the action's own node. The assertion leaves only this helper,
// so a caller runs on after a miss with the failure recorded.
void set_real(Zor_action* action, const char* name, double value)
{
    Zor_par* par = action->find_par(geo().par(action->get_node(), name));
    ASSERT_NE(par, nullptr);
    Zor_key key;
    if (auto* real = dynamic_cast<Geo_real*>(par->access_value(key)))
        real->v = value;
    // The key filled by access_value goes back here, so the written value is reported to the
    // parameter under the same access.
    par->update_value(key);
}

// Returns null when the action can't be created or closed. The tests check for that themselves,
// since a gtest ASSERT can't be used in a function that returns a value.
Zor_object* point_xy(Zor_basket_rec* basket, double x, double y)
{
    Zor_action* make = dbm_create_pseudo_interactive_action(basket, geo().a_point_xy);
    if (make == nullptr)
        return nullptr;
    set_real(make, "x", x);
    set_real(make, "y", y);
    return make->close(true, false) ? make->select_result() : nullptr;
}

}  // namespace

TEST(Uda_victims, TheGivenPointIsShiftedAsTheTemplatesPointWithoutItsMakerRunningAgain)
{
    bas_register_and_start();
    geo_build_schema();
    const Geo_schema& g = geo();
    Zor_object* model = dbm_new_model("m", "", false, false, nullptr, nullptr);
    auto* record = static_cast<Basic_uda_rec*>(dbm_new_value(&n_basic_uda_rec));
    record->create_definition(0, 0, true);
    basic_current_uda() = Basic_ud_current{};
    dbm_set_active_basket(record->basket);
    Zor_object* t = point_xy(record->basket, 1, 2);
    ASSERT_NE(t, nullptr);
    Zor_action* shift = dbm_create_pseudo_interactive_action(record->basket, g.a_point_shift);
    ASSERT_NE(shift, nullptr);
    // Making t the shift's operand is what ties the two together: after the close t counts as
    // manipulated and evaluates to 1 + 10 = 11.
    ASSERT_TRUE(shift->find_par(g.par(g.a_point_shift, "p"))->set_object(t));
    set_real(shift, "dx", 10);
    ASSERT_TRUE(shift->close(true, false));
    ASSERT_TRUE(t->is_manipulated());
    ASSERT_TRUE(t->eval());
    ASSERT_EQ(geo_point(t)->pos.x, 11);

    auto* none = new Basic_uda_result;
    none->kind = Basic_uda_result::none;
    record->set_result(none, 0);
    prop_or_par_info_rec* victim = Basic_prop_or_par_rec::new_item();
    victim->kind = prop_or_par_obj;
    victim->object = t;
    ASSERT_TRUE(record->append_par(victim, 0, false));
    // Read right after append_par, while the last parameter is still the victim's; the action is
    // later given its point through this node.
    zor_node_rec* par_node = record->last_par;
    ASSERT_TRUE(dbm_node_has_attribute(par_node, att_par_victim));
    dbm_add_info_to_node(record->node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(record));

    Zor_basket_rec* users = model->get_user_rec();
    dbm_set_active_basket(users);
    Zor_object* p = point_xy(users, 5, 0);
    ASSERT_NE(p, nullptr);
    Zor_action* action = dbm_create_pseudo_interactive_action(users, record->node);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->find_par(par_node)->set_object(p));
    zor_boolean ok = true;
    action->EXECUTE(ok);
    EXPECT_TRUE(ok);
    // The given 5 plus the template's dx of 10. Had the maker run again, x would be 1 + 10 = 11
    // and y would be 2 instead of 0.
    EXPECT_EQ(geo_point(p)->pos.x, 15);
    EXPECT_EQ(geo_point(p)->pos.y, 0);
    EXPECT_EQ(geo_point(t)->pos.x, 15) << "the template's point was made again";

    dbm_set_active_basket(nullptr);
    dbm_free_object(model, 1);
    // The owner has to be fetched while the record and its basket still exist, because the
    // definition's model is freed last. The model holding the action's use goes first, before the
    // nodes it was built from.
    Zor_object* definition_model = record->basket->get_owner();
    dbm_remove_info_from_node(record->node, glob_udot_or_uda_info_id);
    basic_ud_free_tree(record->node);
    record->node = nullptr;
    delete record;
    dbm_free_object(definition_model, 1);
}
