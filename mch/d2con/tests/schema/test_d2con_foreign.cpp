// What the module "d2con" changes in the schemas of "basic", "d23bs" and
// "lavis" when it links: lists it re-declares (its own headers and reference
// nodes, nothing of the owner's merged), members it inserts at a place in
// the owner's list, attribute sets and the popup specs it installs.

#include "d2c_fixture.h"

#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_menus.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_schema/d23bs_nodes_menus.h"
#include "d2con_schema/d2con_nodes_lists.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_menus.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Every test here only reads the joined tree, so linking the schemas is all the set-up needed.
class D2con_foreign : public ::testing::Test {
protected:
    void SetUp() override { d2c_register(); }
};

// A list, given by its owner and kind, with the names it must hold. The names are compared as a
// whole vector, so order and number count too, and an empty vector demands an empty list.
struct Declared {
    const zor_node_rec* owner;
    int kind;
    Names members;
};

TEST_F(D2con_foreign, ReDeclaredListsHoldExactlyTheModulesMembers)
{
    // Order matters between cases as well: user_full and group_full offer the same three viewport
    // types, but d2_viewport comes first in one and last in the other.
    const Declared cases[] = {
        {&n_basic_viewing, appl_ref_actions_of_actiongroup,
         {"view_pan", "view_zoom_in", "view_zoom_out", "view_full", "view_center", "view_reset"}},
        {&n_basic_configure, appl_ref_actions_of_actiongroup,
         {"automirror", "set_image_text", "drawing_ignore_points", "set_checkopencontour", "option_ruler",
          "option_columns", "switch_digits", "switch_units", "set_plotprops", "set_sketchprops"}},
        {&n_basic_window, appl_ref_actions_of_actiongroup,
         {"viewport_grid", "viewport_window", "viewport_move", "viewport_close", "view_save", "view_set",
          "viewport_front", "viewport_back", "viewport_resize", "viewport_maximize"}},
        {&n_basic_basic, appl_ref_actiongroups_of_menu, {"window", "viewing", "configure", "input", "ag_group"}},
        {&n_basic_bas_obj, appl_ref_objects_of_objectgroup, {"user", "group", "scalar", "view"}},
        {&n_basic_user_full, appl_ref_viewporttypes_of_vis_method, {"d2_viewport", "x_2d_viewport", "x_3d_viewport"}},
        {&n_basic_user_by_group, appl_ref_viewporttypes_of_vis_method, {}},
        {&n_basic_group_full, appl_ref_viewporttypes_of_vis_method, {"x_2d_viewport", "x_3d_viewport", "d2_viewport"}},
        {&n_d23bs_length_fcolumn, appl_rec_actions_of_object,
         {"length_inverse", "length_abs", "length_sum", "length_diff", "length_prod", "length_qotient",
          "length_cos", "length_sin", "length_table", "length_ofstring", "length_fromattrib"}},
        {&n_d23bs_ag_optional, appl_ref_actions_of_actiongroup,
         {"optional_linepattern", "optional_endless", "optional_axes", "optional_fontnr", "optional_z",
          "set_midlineovershoot"}},
        {&n_d23bs_ag_inrect, appl_ref_actions_of_actiongroup,
         {"group_copy", "group_copymirror", "graphinst_move", "graphinst_movemirror", "multi_duplicate",
          "multi_duplicatemirror", "redefine_cutborder", "redefine_cutall", "graphinst_1vec", "graphinst_2vec",
          "graphinst_multivec", "graphinst_eledel", "graphinst_elediss", "model_outofselset", "inrect_color",
          "inrect_changestyle"}},
        {&n_lavis_ag_lavis, appl_ref_actions_of_actiongroup,
         {"udo_create", "udo_attach", "udo_detach", "view_showsubstruct", "view_expandstruct1", "view_togglestruct",
          "viewport_detailstr", "view_centerstruct", "view_showtypes"}},
        {&n_lavis_lavis, appl_ref_actiongroups_of_menu, {"ag_lavis"}},
    };
    for (const Declared& c : cases) {
        EXPECT_EQ(d2c_names(c.owner, c.kind), c.members) << c.owner->name;
        // The list hangs from a header of the module's own, and every
        // member is one of its reference nodes.
        ASSERT_NE(c.owner->down, nullptr);
        // This holds for the empty list of user_by_group too: it has no members, yet its owner
        // must still have a header, and that header must point down to nothing.
        EXPECT_EQ(c.owner->down->down, nullptr) << c.owner->name;
        const auto count = sizeof d2con_lists / sizeof d2con_lists[0];
        // The header must lie inside the module's own array, from its first element up to but not
        // including the one past the end. This tells it from a header with equal contents that
        // belongs to the owner's module.
        EXPECT_TRUE(c.owner->down >= &d2con_lists[0] && c.owner->down < &d2con_lists[0] + count) << c.owner->name;
        // Shifting a number right by 14 bits drops the index and leaves the module number, 2522
        // for this module. An empty list passes without a check.
        for (const zor_node_rec* m : d2c_list(c.owner, c.kind))
            EXPECT_EQ(m->number >> 14, 2522u) << c.owner->name << " " << d2c_name(m);
    }
    // The rec-action list of "length" is referred to by this module's nodes 3033 to 3043.
    const auto fcolumn = d2c_list(&n_d23bs_length_fcolumn, appl_rec_actions_of_object);
    // Fatal, so that a wrong length is reported once and not as a row of shifted numbers. Eleven
    // members starting at 3033 end at 3033 + 10 = 3043.
    ASSERT_EQ(fcolumn.size(), 11u);
    for (size_t i = 0; i < fcolumn.size(); ++i)
        EXPECT_EQ(fcolumn[i]->number, (2522u << 14) + 3033 + i);
}

// The members that come after `after` in the list, as many as expected.
Names following(const zor_node_rec* owner, int kind, const std::string& after, size_t count)
{
    // When the name is not found, the result is a single entry such as "(no zoom_out)". It matches
    // no expected list and shows in the failure message which anchor was missing.
    const Names all = d2c_names(owner, kind);
    auto it = std::find(all.begin(), all.end(), after);
    if (it == all.end())
        return {"(no " + after + ")"};
    // The step past the anchor is valid because the end was ruled out just before; if the anchor
    // is last, the result is empty.
    ++it;
    // The count is cut to what is left: asking for 5 with 2 remaining gives 2 names, so the
    // comparison fails instead of reading past the end. The cast gives std::min two arguments of
    // one type.
    return Names(it, it + std::min<std::ptrdiff_t>(all.end() - it, std::ptrdiff_t(count)));
}

TEST_F(D2con_foreign, InsertedMembersStandWhereTheyBelongAndTheOwnersStay)
{
    const Names viewing_2d = d2c_names(&n_basic_viewing_2d, appl_entries_of_popup_menu);
    // The size is checked first because begin() + 4 on a shorter list would run past its end.
    ASSERT_GE(viewing_2d.size(), 4u);
    EXPECT_EQ(Names(viewing_2d.begin(), viewing_2d.begin() + 4),
              (Names{"keep_action", "sketch_edit", "sketch_reset", "sketch_props"}));
    // Only the five names directly after zoom_out are compared; whatever follows them is left
    // open.
    EXPECT_EQ(following(&n_basic_viewing_2d, appl_entries_of_popup_menu, "zoom_out", 5),
              (Names{"zoom_all", "zoom_center", "zoom_undo", "zoom_reset", "redraw"}));
    EXPECT_EQ(following(&n_basic_select, appl_entries_of_popup_menu, "move_to_layer", 1),
              Names{"select_in_graphinst"});
    // This popup is compared in full, so any added, missing or moved entry shows up, unlike the
    // lists checked only around an anchor.
    EXPECT_EQ(d2c_names(&n_lavis_structure_view, appl_entries_of_popup_menu),
              (Names{"edit_layer", "resize", "move", "front", "back", "pan", "zoom_in", "zoom_out", "zoom_all",
                     "zoom_center", "view", "visualisation"}));
    const Names setl = d2c_names(&n_d23bs_iterate_setl, appl_alt_pars_of_par);
    // More than five, not at least five: besides the five names expected in front, at least one
    // further member must remain.
    ASSERT_GT(setl.size(), 5u);
    EXPECT_EQ(Names(setl.begin(), setl.begin() + 5), (Names{"va", "li", "ci", "el", "co"}));
    // Asking for one name after "ang" pins "var" to the place directly behind it; merely being
    // somewhere in the list would not do.
    EXPECT_EQ(following(&n_d23bs_tab_sub_args_argument_value, appl_alt_pars_of_par, "ang", 1), Names{"var"});
    EXPECT_EQ(following(&n_d23bs_tab_instance_row_refer_var, appl_alt_pars_of_par, "refer_length", 1),
              Names{"var"});
    EXPECT_EQ(following(&n_d23bs_tab_dummy_refer_var, appl_alt_pars_of_par, "refer_string", 1), Names{"var"});
    // The structure view's visualisation method of "user" follows "by_group".
    EXPECT_EQ(following(&n_basic_user, appl_visualisation_methods_of_object, "by_group", 1), Names{"structure"});
}

TEST_F(D2con_foreign, ChangedAttributeSetsAndPopupSpecsAreTheModules)
{
    // The sets are compared for equality, so a rotation action with an extra attribute bit fails
    // just as one with a bit missing does.
    const uint32_t rotation = att_action_implicit | att_action_void | att_action_temporary | att_action_drop;
    for (const zor_node_rec* n : {&n_basic_view_rotate, &n_basic_view_rotx, &n_basic_view_roty, &n_basic_view_rotz})
        EXPECT_EQ(n->codeset, rotation) << n->name;
    for (const zor_node_rec* n : {&n_basic_x_2d_viewport, &n_basic_x_3d_viewport})
        EXPECT_EQ(n->codeset, uint32_t(att_viewporttype_implicit | att_viewporttype_direct)) << n->name;
    EXPECT_EQ(n_basic_basic.codeset, uint32_t(att_menu_implicit));
    EXPECT_EQ(n_basic_bas_obj.codeset, uint32_t(att_objectgroup_implicit));
    EXPECT_EQ(n_lavis_lavis.codeset, uint32_t(att_menu_implicit));
    EXPECT_EQ(n_basic_user_full.codeset, uint32_t(att_vis_method_direct));

    // A popup node and the spec that the module has to put in its place.
    struct Popup {
        zor_node_rec* node;
        Zor_popup_menu_node_spec* spec;
    };
    for (const Popup& p : {Popup{&n_basic_select, &s_d2con_select}, Popup{&n_basic_viewing_2d, &s_d2con_viewing_2d},
                           Popup{&n_lavis_structure_view, &s_d2con_structure_view}}) {
        // The link is checked in both directions, from node to spec and from spec back to its
        // owner. A spec installed on one node but still naming another would pass the first check
        // and fail the second.
        EXPECT_EQ(p.node->special, p.spec) << p.node->name;
        EXPECT_EQ(p.spec->owner_node, p.node) << p.node->name;
        EXPECT_EQ(p.node->codeset, 0u) << p.node->name;
    }
    // The module's own viewport type offers the basic popup.
    ASSERT_EQ(d2c_list(&n_d2con_d2_viewport, appl_ref_popup_of_viewporttype).size(), 1u);
    // The list's one member is a reference node, and its down pointer must lead to the very popup
    // node whose spec was checked above, not to a copy. The size check before it makes the index 0
    // valid.
    EXPECT_EQ(d2c_list(&n_d2con_d2_viewport, appl_ref_popup_of_viewporttype)[0]->down, &n_basic_viewing_2d);
}

}  // namespace
