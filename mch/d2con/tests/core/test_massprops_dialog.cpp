// What the dialog of the mass properties asks for: the density and the
// depth only when a chosen property needs them.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_variable.h"
#include "d2con_values/v_massprops_rec.h"

#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/s_create.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The number or length of the parameter: its value, or -1 when unset.
double value_of(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    if (o == nullptr)
        return -1;
    d23bs_close_object(o, false);
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(o))
        return l->get_value();
    if (const Basic_dreal* n = zor_record_of<D23bs_number>(o))
        return n->data;
    return -2;
}

}  // namespace

TEST(D2conMassPropsDialog, OnlyTheInputsThatAChosenPropertyNeedsAreLeftToAsk)
{
    obj_register();
    const struct {
        std::initializer_list<int> chosen;
        const Dbm_reason* reason;
        double density, depth;
    } cases[] = {
        // Area alone needs neither: both are given as 0.
        {{1}, &dbm_pre_or_post_for_dialog, 0, 0},
        {{2}, &dbm_pre_or_post_for_dialog, 0, -1},               // volume: the depth
        {{3}, &dbm_pre_or_post_for_dialog, -1, -1},              // mass: both
        {{7}, &dbm_pre_or_post_for_dialog, -1, -1},              // mass moment of inertia: both
        {{0, 4, 13}, &dbm_pre_or_post_for_dialog, 0, 0},
        // A program or a model file gives what it gives.
        {{1}, &dbm_pre_or_post_for_kex, -1, -1},
        {{1}, &dbm_pre_or_post_for_file, -1, -1},
    };
    for (const auto& c : cases) {
        Zor_action* action = d23bs_create_action(&n_d2con_variable_massprops, nullptr, 0, false, true);
        ASSERT_NE(action, nullptr);
        D2con_massprops_rec choice;
        for (int i : c.chosen)
            choice.select(i, true);
        ASSERT_TRUE(action->store_value_par(&choice, &n_d2con_variable_massprops_massprops));
        D2con_variable_massprops_massprops par;
        par.POST_ACTION(action, c.reason);
        EXPECT_EQ(value_of(action, &n_d2con_variable_massprops_density), c.density) << *c.chosen.begin();
        EXPECT_EQ(value_of(action, &n_d2con_variable_massprops_depth), c.depth) << *c.chosen.begin();
    }
}

TEST(D2conMassPropsDialog, ADepthOrDensityGivenBeforeStays)
{
    obj_register();
    Zor_action* action = d23bs_create_action(&n_d2con_variable_massprops, nullptr, 0, false, true);
    ASSERT_NE(action, nullptr);
    D2con_massprops_rec choice;
    choice.select(1, true);
    ASSERT_TRUE(action->store_value_par(&choice, &n_d2con_variable_massprops_massprops));
    Zor_object* depth = obj_length(4);
    action->store_object_par(depth, &n_d2con_variable_massprops_depth);
    D2con_variable_massprops_massprops par;
    par.POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(action->select_obj_par(&n_d2con_variable_massprops_depth), depth);
    EXPECT_EQ(value_of(action, &n_d2con_variable_massprops_density), 0);
}
