// Entries of a repetition started, completed, abandoned and deleted as the
// edit dialog does it: the repetitions of the drawing and table commands
// take each change without a word (none falls back on the framework's
// answer, a severe error).

#include "obj_fixture.h"

#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d2con_core/d2con_classes_base.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every repetition whose answer does not need an action of its own (the
// contour and plane on construction re-select their neighbours and are
// tested with their selectors).
zor_node_rec* const repetitions[] = {
    &n_d2con_contour_ofelements_coe, &n_d2con_contour_union_k,        &n_d2con_contour_tracing_parts,
    &n_d2con_plane_ofelements_poe,   &n_d2con_plane_tracing_parts,    &n_d2con_spline_periodic_ur_pup,
    &n_d2con_spline_nonper_urbs_npup, &n_d2con_spline_interpol_list,  &n_d2con_spline_controlpol_list,
    &n_d2con_spline_approx_list,     &n_d2con_variable_rule_args,     &n_d2con_apply_tsf_st,
    &n_d2con_group_copy_st,          &n_d2con_group_copymirror_st,    &n_d2con_graphinst_move_st,
    &n_d2con_graphinst_movemirr_st,  &n_d2con_graphinst_1vec_st,      &n_d2con_graphinst_2vec_st,
    &n_d2con_graphinst_multivec_xy_star, &n_d2con_graphinst_multivec_st, &n_d2con_graphinst_eledel_st,
    &n_d2con_graphinst_elediss_st,   &n_d23bs_string_concat_s,        &n_d23bs_tab_sub_args,
    &n_d23bs_tab_convert_tab,
};

class StarEntries : public testing::TestWithParam<zor_node_rec*> {
protected:
    static void SetUpTestSuite() { obj_register(); }
};

// Two entries made and completed, one abandoned, the first deleted: what
// the dialog's insert, append and delete send the repetition.
TEST_P(StarEntries, AddedAbandonedAndDeletedEntriesAreTakenQuietly)
{
    zor_node_rec* node = GetParam();
    std::unique_ptr<Zor_par> made(dbm_prepare_par(node, false, nullptr));
    auto* star = dynamic_cast<Zor_star*>(made.get());
    ASSERT_NE(star, nullptr) << node->name;
    zor_node_rec* member = cdl_get_par_of_star(node);
    ASSERT_NE(member, nullptr) << node->name;

    Zor_par* second = nullptr;
    const std::string printed = obj_printed([&] {
        Zor_par* first = dbm_prepare_par(member, true, nullptr);
        star->append_par(first);
        star->STATE_CHANGE(nullptr, first, 0);
        star->STATE_CHANGE(nullptr, first, 1);
        second = dbm_prepare_par(member, true, nullptr);
        star->insert_par(second, first);
        star->STATE_CHANGE(nullptr, second, 0);
        star->STATE_CHANGE(nullptr, second, 1);
        Zor_par* dropped = dbm_prepare_par(member, true, nullptr);
        star->append_par_after(dropped, first);
        star->STATE_CHANGE(nullptr, dropped, 0);
        star->STATE_CHANGE(nullptr, dropped, 2);
        star->remove_par(dropped);
        delete dropped;
        star->STATE_CHANGE(nullptr, first, 3);
        star->remove_par(first);
        delete first;
    });
    EXPECT_EQ(printed, "") << node->name;
    EXPECT_EQ(star->count(), 1) << node->name;
    EXPECT_EQ(star->first(), second) << node->name;
}

INSTANTIATE_TEST_SUITE_P(Repetitions, StarEntries, testing::ValuesIn(repetitions),
                         [](const testing::TestParamInfo<zor_node_rec*>& info) {
                             return std::string(info.param->name) + "_" + std::to_string(info.index);
                         });

// The module's base keeps the framework's answer (each repetition class has
// its own): the report the cases above would show.
TEST(StarEntriesBase, TheModuleBaseStillReportsTheMissingAnswer)
{
    obj_register();
    D2con_star star;
    const std::string printed = obj_printed([&] { star.STATE_CHANGE(nullptr, nullptr, 3); });
    EXPECT_NE(printed.find("The method STATE_CHANGE is missing for this subclass of class Zor_star ."),
              std::string::npos)
        << printed;
}

}  // namespace
