// The iteration command's dialog without a display: the routines that the
// dialog manager calls around its parameters, called with the dialog's
// reason on an action that is being filled.

#include "act_fixture.h"

#include "d23bs_core/s_create.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "basic_records/v_dreal.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The alternative of the action resolved into the branch holding the object.
Zor_par* resolve(Zor_action* action, zor_node_rec* alternative, zor_node_rec* branch, Zor_object* object)
{
    Zor_par* old = action->find_par(alternative);
    Zor_par* fresh = old != nullptr ? dbm_prepare_par(branch, false, action) : nullptr;
    if (fresh == nullptr)
        return nullptr;
    if (fresh->set_object(object) && d23bs_replace_action_par(action, old, fresh))
        return fresh;
    delete fresh;
    return nullptr;
}

double real_of(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* value = dynamic_cast<const Basic_dreal*>(action->select_value_par(node, found));
    return value != nullptr ? value->data : -99.0;
}

}  // namespace

TEST(IterateDialog, EachWantedValueIsTriedFromTheVariablesFirstValue)
{
    act_register();
    // The module's start-up step (the fixture registers without it).
    d23bs_install_iterate_routines();
    Zor_object* a = act_length(6.17283945);
    Zor_action* sum = act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, a}, {&n_d23bs_length_sum_l2, a}});
    Zor_object* target = sum->select_result();
    Zor_action* iterate = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_iterate);
    ASSERT_NE(iterate, nullptr);
    const Dbm_reason* dialog = &dbm_pre_or_post_for_dialog;

    ASSERT_NE(resolve(iterate, &n_d23bs_iterate_setl, &n_d23bs_iterate_setl_l, target), nullptr);
    // The variable is offered from what moves the target.
    {
        Posted_events posted;
        dbm_call_node_pre_action(&n_d23bs_iterate_vicl, iterate->find_par(&n_d23bs_iterate_vicl), iterate, dialog);
        EXPECT_EQ(posted.events.size(), 2u);
    }

    Zor_par* variable = resolve(iterate, &n_d23bs_iterate_vicl, &n_d23bs_iterate_vicl_l, a);
    ASSERT_NE(variable, nullptr);
    dbm_call_node_post_action(&n_d23bs_iterate_vicl, variable, iterate, dialog);
    EXPECT_DOUBLE_EQ(real_of(iterate, &n_d23bs_iterate_oldval), 6.17283945);

    // The proposal: the target now, to six significant digits.
    Zor_par* wanted = iterate->find_par(&n_d23bs_iterate_shouldbe);
    ASSERT_NE(wanted, nullptr);
    dbm_call_node_pre_action(&n_d23bs_iterate_shouldbe, wanted, iterate, dialog);
    EXPECT_DOUBLE_EQ(real_of(iterate, &n_d23bs_iterate_shouldbe), 12.3457);

    // A wanted value given: the iteration runs, the target is named after
    // it, and the value is asked again.
    Basic_dreal thirty;
    thirty.data = 30.0;
    ASSERT_TRUE(iterate->store_value_par(&thirty, &n_d23bs_iterate_shouldbe));
    dbm_call_node_post_action(&n_d23bs_iterate_shouldbe, wanted, iterate, dialog);
    EXPECT_NEAR(act_length_of(a), 15.0, 1e-5);
    ASSERT_NE(target->get_name(), nullptr);
    EXPECT_STREQ(target->get_name(), "kex_30.000");
    EXPECT_FALSE(iterate->find_par(&n_d23bs_iterate_shouldbe)->is_set());

    // Passing "oldval" puts the variable back.
    dbm_call_node_pre_action(&n_d23bs_iterate_oldval, iterate->find_par(&n_d23bs_iterate_oldval), iterate, dialog);
    EXPECT_DOUBLE_EQ(act_length_of(a), 6.17283945);

    // A new target discards the variable.
    dbm_call_node_post_action(&n_d23bs_iterate_setl, iterate->find_par(&n_d23bs_iterate_setl_l), iterate, dialog);
    EXPECT_EQ(iterate->find_par(&n_d23bs_iterate_vicl_l), nullptr);
    EXPECT_NE(iterate->find_par(&n_d23bs_iterate_vicl), nullptr);
    dbm_free_action(iterate, true, true);
}
