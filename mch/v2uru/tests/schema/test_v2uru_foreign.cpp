// The lists of the modules below that the drawing module replaces, and the
// parameters it puts into their alternatives: after linking each replaced
// list is the module's complete combined list, and each alternative offers
// the annotations behind its group choice.

#include "v2s_fixture.h"

#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_schema/d23bs_nodes_menus.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_other.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_menus.h"

#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

// Calls v2s_register before each test, because the tests read the records as linking leaves them,
// with replaced lists and inserted parameters. When the tests run in one process the call is
// repeated, so it has to cope with an already linked tree.
class V2uru_foreign : public ::testing::Test
{
protected:
    void SetUp() override { v2s_register(); }
};

// One expected list: the owning node, the kind that selects which of its lists is read, the
// owner's exact attribute bits and the member names. The names are compared as whole vectors, so
// their order counts as well as their number.
struct Replaced {
    const zor_node_rec* node;
    int kind;
    uint32_t codeset;
    Names members;
};

// For each row the test checks names, the owner's bits, the module part of every member's number
// and the number of list headers. The rows hold 179 names together, which are the 177 + 2
// references that the tree test counts for the replaced lists.
TEST_F(V2uru_foreign, TheFourteenReplacedListsAreTheModulesCombinedLists)
{
    // Thirteen rows expect codeset 0, and n_basic_user_full alone keeps a bit. A member added to
    // one of these lists has to be entered at its linked position, and the totals in
    // test_v2uru_tree.cpp change with it.
    const Replaced cases[] = {
        {&n_d2con_ag_multi,
         appl_ref_actions_of_actiongroup,
         0,
         {"iterate", "group_detail", "line_pointpointendless", "line_verticalendless", "line_horizontalendless",
          "macro_rectangle", "macro_slot", "macro_multicorner", "macro_flute", "multi_barend", "multi_circleaxes",
          "trim_elemonelem", "trim_cutelement"}},
        {&n_d2con_ag_compatibility,
         appl_ref_actions_of_actiongroup,
         0,
         {"point_pointofline", "point_pointofcircle", "point_pointofellips", "point_pointonellips", "circle_points3",
          "symbol_section", "world_first", "world_onpoint", "multi_rectanglehor", "multi_rectangleangle",
          "multi_pocket", "multi_slot", "multi_pent", "multi_hex", "multi_multicorner", "optional_endless",
          "optional_axes", "optional_textheight", "optional_balloon"}},
        {&n_d2con_d2_1,
         appl_ref_actiongroups_of_menu,
         0,
         {"ag_point", "ag_line", "ag_circle", "ag_ellips", "ag_spline", "ag_contour", "ag_plane", "ag_text",
          "ag_measure", "ag_symbol", "ag_vector", "ag_world", "ag_variable", "ag_group", "ag_table"}},
        {&n_d2con_d2_2,
         appl_ref_actiongroups_of_menu,
         0,
         {"ag_lavis", "ag_corner", "ag_inrect", "ag_multi", "window", "viewing", "input", "ag_output", "ag_externprog",
          "configure", "ag_optional"}},
        {&n_d2con_d2,
         appl_ref_objects_of_objectgroup,
         0,
         {"point", "line", "circle", "ellips", "spline", "contour", "plane", "text", "measure", "symbol", "vector",
          "world", "variable", "graphinst", "user", "group", "tab", "tab_instance", "view"}},
        {&n_basic_user_full,
         appl_ref_viewporttypes_of_vis_method,
         att_vis_method_direct,
         {"d2_viewport", "x_2d_viewport", "x_3d_viewport"}},
        {&n_d23bs_string_fcolumn,
         appl_rec_actions_of_object,
         0,
         {"string_oflength", "string_ofangle", "string_concat", "string_ofstring", "string_oftext", "string_table",
          "string_fromattrib", "string_filename", "string_of_url"}},
        {&n_d23bs_angle_fcolumn,
         appl_rec_actions_of_object,
         0,
         {"angle_variabel",    "angle_horizontalplus",  "angle_half",          "angle_verticalplus",
          "angle_oneandahalf", "angle_horizontalminus", "angle_verticalminus", "angle_pointpoint",
          "angle_ofline",      "angle_ofarc",           "angle_tangent",       "angle_perpendic",
          "angle_reltoline",   "angle_lines2",          "angle_measure",       "angle_inverse",
          "angle_abs",         "angle_mod360",          "angle_sum",           "angle_difference",
          "angle_scalprod",    "angle_qotient",         "angle_measparallel",  "angle_measauto",
          "angle_isometric",   "angle_table",           "angle_fromattrib"}},
        {&n_d23bs_length_fcolumn,
         appl_rec_actions_of_object,
         0,
         {"length_variabel", "length_ofline", "length_radius", "length_diam", "length_pointpoint", "length_measure",
          "length_inverse", "length_abs", "length_sum", "length_diff", "length_prod", "length_qotient", "length_cos",
          "length_sin", "length_table", "length_ofstring", "length_fromattrib"}},
        {&n_d23bs_number_fcolumn,
         appl_rec_actions_of_object,
         0,
         {"number_var", "number_fromattrib", "number_table", "number_ofprop"}},
        {&n_d23bs_prop_fcolumn,
         appl_rec_actions_of_object,
         0,
         {"prop_variable", "prop_nul", "prop_half", "prop_one", "prop_two", "prop_table"}},
        {&n_d23bs_ag_output,
         appl_ref_actions_of_actiongroup,
         0,
         {"output_plotscaled", "output_plotformatted", "output_apt", "output_t32", "part_to_list", "part_to_file",
          "model_clip"}},
        {&n_d23bs_ag_optional,
         appl_ref_actions_of_actiongroup,
         0,
         {"optional_linepattern", "optional_endless", "optional_axes", "optional_fontnr", "optional_z",
          "set_midlineovershoot", "optional_textheight", "optional_balloon"}},
        {&n_d23bs_ag_inrect,
         appl_ref_actions_of_actiongroup,
         0,
         {"group_copy",        "group_copymirror",      "graphinst_move",     "graphinst_movemirror",
          "multi_duplicate",   "multi_duplicatemirror", "redefine_cutborder", "redefine_cutall",
          "graphinst_1vec",    "graphinst_2vec",        "graphinst_multivec", "graphinst_eledel",
          "graphinst_elediss", "model_outofselset",     "inrect_color",       "inrect_givename",
          "inrect_delname",    "inrect_changez",        "inrect_changestyle", "inrect_control",
          "inrect_textheight"}},
    };
    for (const Replaced& c : cases) {
        SCOPED_TRACE(v2s_path(c.node));
        EXPECT_EQ(v2s_names(c.node, c.kind), c.members);
        EXPECT_EQ(c.node->codeset, c.codeset);
        // The members are reference nodes of this module; the old list is
        // not reached any more.
        for (const zor_node_rec* m : v2s_list(c.node, c.kind))
            EXPECT_EQ(uint32_t(m->number) >> 14, 3919u) << v2s_name(m);
        // The headers of a node's lists are chained through down, starting at the node itself. A
        // single one shows that the new header stands in place of the old one and is not chained
        // in front of or behind it.
        int headers = 0;
        for (const zor_node_rec* h = c.node->down; h != nullptr; h = h->down)
            ++headers;
        EXPECT_EQ(headers, 1);
    }
}

// Nine alternatives with three parameters each make 27 of the 28 inserted parameters that the tree
// test counts. The remaining one is "ms" of the iteration, tested below.
TEST_F(V2uru_foreign, TheAnnotationsFollowTheGroupChoiceOfTheNineConstructionAlternatives)
{
    struct Alternative {
        const zor_node_rec* set;
        Names before; // the members up to and including "grp"
    };
    const zor_node_rec* sets[] = {
        &n_d2con_apply_tsf_st_set,      &n_d2con_group_copy_st_set,         &n_d2con_group_copymirror_st_set,
        &n_d2con_graphinst_move_st_set, &n_d2con_graphinst_movemirr_st_set, &n_d2con_graphinst_1vec_st_set,
        &n_d2con_graphinst_2vec_st_set, &n_d2con_graphinst_multivec_st_set, &n_d2con_graphinst_objdiss_set,
    };
    for (const zor_node_rec* set : sets) {
        SCOPED_TRACE(v2s_path(set));
        // names and members are read from the same list, so one index serves both: names finds the
        // place and members gives the record to examine.
        const Names names = v2s_names(set, appl_alt_pars_of_par);
        const std::vector<zor_node_rec*> members = v2s_list(set, appl_alt_pars_of_par);
        // The position of "grp" is searched and not fixed, so other choices may stand before it.
        // If there is no "grp", the loop ends with grp equal to names.size().
        size_t grp = 0;
        while (grp < names.size() && names[grp] != "grp")
            ++grp;
        ASSERT_LT(grp + 3, names.size() + 1);
        EXPECT_EQ((Names{names[grp + 1], names[grp + 2], names[grp + 3]}), (Names{"mea", "sym", "tex"}));
        // Same order as "mea", "sym" and "tex". Addresses are compared, so each reference must
        // lead to this module's object node itself and not merely to one of the same name.
        const zor_node_rec* types[] = {&n_v2uru_measure, &n_v2uru_symbol, &n_v2uru_text};
        for (int i = 0; i < 3; ++i) {
            // With "grp" at position 2 the loop reads members 3, 4 and 5. The bits of number above
            // the lower 14 give the module, here 3919; the cast to unsigned keeps a sign out of
            // the shift.
            const zor_node_rec* p = members[grp + 1 + size_t(i)];
            EXPECT_EQ(uint32_t(p->number) >> 14, 3919u);
            EXPECT_EQ(p->typ, appl_ref_object_of_par);
            EXPECT_EQ(p->down, types[i]);
        }
        // Every other member is the construction module's own.
        for (size_t i = 0; i < members.size(); ++i)
            if (i < grp + 1 || i > grp + 3) {
                // Checks the other direction: a further record of this module, before "grp" or
                // after the three, fails and is reported by its name.
                EXPECT_NE(uint32_t(members[i]->number) >> 14, 3919u) << names[i];
            }
    }
}

// Here the inserted parameter goes to the head of the alternative, unlike the nine above, where
// the three follow "grp".
TEST_F(V2uru_foreign, TheIterationTakesMeasuresFirst)
{
    const Names names = v2s_names(&n_d23bs_iterate_setl, appl_alt_pars_of_par);
    ASSERT_GE(names.size(), 6u);
    // The construction module's choices follow, which it put at the head.
    EXPECT_EQ((Names(names.begin(), names.begin() + 6)), (Names{"ms", "va", "li", "ci", "el", "co"}));
    EXPECT_EQ(v2s_list(&n_d23bs_iterate_setl, appl_alt_pars_of_par).front(), &n_v2uru_iterate_setl_ms);
}

// Follows down from selected references to their targets, which the name comparison of the first
// test cannot see.
TEST_F(V2uru_foreign, TheMenusOfferTheModulesGroupsInTheirPlaces)
{
    const Names d2_1 = v2s_names(&n_d2con_d2_1, appl_ref_actiongroups_of_menu);
    // The fixed positions 7 to 9 below rely on this size, hence ASSERT and not EXPECT.
    ASSERT_EQ(d2_1.size(), 15u);
    EXPECT_EQ((Names(d2_1.begin() + 7, d2_1.begin() + 10)), (Names{"ag_text", "ag_measure", "ag_symbol"}));
    const std::vector<zor_node_rec*> groups = v2s_list(&n_d2con_d2_1, appl_ref_actiongroups_of_menu);
    // The references in a replaced list carry this module's number, yet their targets are mixed:
    // position 7 leads to its own group, position 0 to one of the construction module.
    EXPECT_EQ(groups[7]->down, &n_v2uru_ag_text);
    EXPECT_EQ(groups[0]->down, &n_d2con_ag_point);
    // The basic module's drawing method of user objects serves three types.
    EXPECT_EQ(n_basic_user_full.codeset, att_vis_method_direct);
    const std::vector<zor_node_rec*> types = v2s_list(&n_basic_user_full, appl_ref_viewporttypes_of_vis_method);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0]->down, &n_d2con_d2_viewport);
    EXPECT_EQ(types[1]->down, &n_basic_x_2d_viewport);
    EXPECT_EQ(types[2]->down, &n_basic_x_3d_viewport);
    // The construction list of strings: nine entries, the text's fifth.
    const std::vector<zor_node_rec*> strings = v2s_list(&n_d23bs_string_fcolumn, appl_rec_actions_of_object);
    // Position 4 is the fifth entry. It is a separate reference record of kind
    // appl_rec_actions_of_object, whose down leads to the action n_v2uru_string_oftext.
    ASSERT_EQ(strings.size(), 9u);
    EXPECT_EQ(strings[4]->down, &n_v2uru_string_oftext);
    EXPECT_EQ(strings[4]->typ, appl_rec_actions_of_object);
}

} // namespace
