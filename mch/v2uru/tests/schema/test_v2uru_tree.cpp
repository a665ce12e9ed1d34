// The linked tree of the module "v2uru": every record reached once, the
// application indexes the link gives, the order of the module's own lists
// and nodes found by their indexes, with the path, kind, icon, attributes
// and record version that model files, dialogs and the icon column rely on.

#include "v2s_fixture.h"

#include "v2uru_schema/v2uru_nodes_tree.h"
#include "v2uru_schema/v2uru_nodes_lists.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_values.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_optional.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_events.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Links the modules before each test, since everything below reads the linked state, where
// applic_index is set and the lists of several modules are joined.
class V2uru_tree : public ::testing::Test {
protected:
    void SetUp() override { v2s_register(); }
};

// Counts the different values in v. The result equals v.size() only if no value stands there
// twice, which is how the first test notices a record reached by two ways.
template <class T>
size_t distinct(const std::vector<T>& v)
{
    return std::set<T>(v.begin(), v.end()).size();
}

// Names of one of the application's lists, reduced to this module's records and kept in list
// order. The module is read from the bits of number above the lower 14, so entries numbered for
// another module are left out.
Names own(int kind)
{
    Names names;
    for (const zor_node_rec* n : v2s_list(&n_v2uru, kind))
        if ((uint32_t(n->number) >> 14) == 3919)
            names.push_back(v2s_name(n));
    return names;
}

TEST_F(V2uru_tree, EveryRecordIsReachedOnceFromTheRootOrThroughTheNodesOfOtherModules)
{
    // The listing's nodes and the three references that put the two trims
    // and the linked-mode change into the menus.
    const V2s_walk mine = v2s_walk({&n_v2uru});
    // Of the three extra references only "mokra_modify" in ag_measure hangs below the module's own
    // root, hence + 1. The two trims stand in ag_multi of another module and are reached only in
    // the whole tree.
    EXPECT_EQ(mine.nodes.size(), 831u + 1u);
    EXPECT_EQ(distinct(mine.nodes), mine.nodes.size());

    const V2s_walk& all = v2s_whole_tree();
    // These 1039 nodes are the 832 below the root and 207 in other modules' lists: 179 references
    // in the replaced lists, and 28 parameters, three in each of nine alternatives and one in the
    // iteration.
    EXPECT_EQ(all.nodes.size(), 1036u + 3u) << "a node is in two lists, or in none";
    EXPECT_EQ(distinct(all.nodes), all.nodes.size());
    // The references of the fourteen replaced lists and the 28 parameters
    // put into other modules' alternatives.
    EXPECT_EQ(all.nodes.size() - mine.nodes.size(), 177u + 2u + 28u);
    EXPECT_EQ(all.headers.size(), 331u);
    EXPECT_EQ(distinct(all.headers), all.headers.size());
    // One root, 1039 nodes and 331 headers make 1371 records. A new list therefore changes this
    // sum and both expectations of 331, besides the node counts for its members.
    EXPECT_EQ(1 + all.nodes.size() + all.headers.size(), 1368u + 3u);
    EXPECT_EQ(std::size(v2uru_lists), 331u);
}

// Two numberings meet here. applic_index is the module's place in the application array and is
// given by the link, while number is fixed: module 3919 in the upper bits and the node's own index
// in the lower 14.
TEST_F(V2uru_tree, EachLinkedNodeCarriesTheModulesIndexAndItsNumber)
{
    Zor_applic_array& apps = glob_applic_array();
    // -1 stands for not found. The application is recognised by the address of its root, and the
    // ASSERT_GE below ends the test if no entry matches.
    int16_t index = -1;
    Names order;
    for (int i = 0; i < apps.count(); ++i) {
        order.emplace_back(apps[i]->get_name());
        if (apps[i]->get_root() == &n_v2uru)
            index = int16_t(i);
    }
    // The module links after the modules it builds on.
    EXPECT_EQ(order, (Names{"basic", "d23bs", "lavis", "d2con", "v2uru"}));
    ASSERT_GE(index, 0);
    std::set<int> indexes;
    for (const zor_node_rec* n : v2s_whole_tree().nodes) {
        ASSERT_EQ(n->applic_index, index) << v2s_path(n);
        const int i = n->number & 0x3fff;
        // Index 28, for example, gives 3919 * 16384 + 28 = 64208924. The whole number is compared
        // because the mask above has dropped the module part.
        EXPECT_EQ(n->number, 3919 * 16384 + i);
        EXPECT_GE(i, 28) << v2s_path(n);
        EXPECT_LE(i, 3070) << v2s_path(n);
        indexes.insert(i);
    }
    // The range 28 to 3070 has room for 3043 indexes and 1039 are in use, so the numbering has
    // gaps, but no index is given twice.
    EXPECT_EQ(indexes.size(), 1036u + 3u);
    // Headers do not take part in the numbering by the link and stay at -1, as does the root
    // checked below.
    for (const zor_node_rec* h : v2s_whole_tree().headers)
        ASSERT_EQ(h->applic_index, -1);
    // The application node keeps its static index; its number names the
    // application (the object system reads the module's number from it).
    EXPECT_EQ(n_v2uru.applic_index, -1);
    // The lower 14 bits are zero: 3919 << 14 is 64208896. The root thus has index 0, outside the
    // range asked of the other nodes.
    EXPECT_EQ(n_v2uru.number, 3919 << 14);
}

// Short lists are compared in full, in order. Of the 77 actions the count and four positions are
// compared.
TEST_F(V2uru_tree, TheApplicationsListsHoldTheModulesNodesInListingOrder)
{
    EXPECT_EQ(own(appl_objects_of_application),
              (Names{"measure", "posttext", "posmeas", "posball", "symbol", "rawval", "text", "weldfork"}));
    EXPECT_EQ(own(appl_values_of_application),
              (Names{"measure_rec", "control_rec", "cotabcontrol_rec", "posttext_rec", "posmeas_rec", "posball_rec",
                     "symbol_rec", "rawval_rec", "text_rec", "textfile", "obj_par_obj_rec", "balloondisp_rec",
                     "balloonattrib_rec", "fork_rec", "nc_rec", "textproperty"}));
    const Names enums = own(appl_enums_of_application);
    EXPECT_EQ(enums, (Names{"tolsymbolrec", "ax_enu", "radlen_enu", "anglelen_enu", "rawsymb_enu", "rawdir_enu",
                            "arrsymbol_enu", "secsymbol_enu", "weld_type", "weld_side", "weld_line", "textpos_enu",
                            "mir", "frame_align", "bordertype", "sum_pos", "detail_window", "toltextrep"}));
    // Summed over the enums: each needs exactly one representation, named "rep", while the number
    // of its fields is free as long as they come to 82 together.
    size_t fields = 0;
    for (const zor_node_rec* e : v2s_list(&n_v2uru, appl_enums_of_application)) {
        EXPECT_EQ(v2s_names(e, appl_representation_of_enum), (Names{"rep"}));
        fields += v2s_list(e, appl_enum_fields_of_enum).size();
    }
    EXPECT_EQ(fields, 82u);
    const Names actions = own(appl_actions_of_application);
    ASSERT_EQ(actions.size(), 77u);
    EXPECT_EQ(actions.front(), "text_absolute");
    EXPECT_EQ(actions[8], "measure_plc1plc2");
    EXPECT_EQ(actions[65], "model_clip");
    EXPECT_EQ(actions.back(), "optional_balloon");
    EXPECT_EQ(own(appl_actiongroups_of_application), (Names{"ag_text", "ag_measure", "ag_symbol"}));
    EXPECT_EQ(own(appl_events_of_application), (Names{"TRANDONE", "TRANERROR"}));
    // For these kinds the module has no records of its own. own() drops entries of other modules,
    // so the linked list itself need not be empty.
    for (int kind : {appl_menus_of_application, appl_objectgroups_of_application, appl_viewporttypes_of_application,
                     appl_popup_menus_of_application})
        EXPECT_TRUE(own(kind).empty()) << kind;
}

TEST_F(V2uru_tree, ActionsHaveTheirResultFirstAndVoidActionsNameNone)
{
    int voids = 0;
    for (const zor_node_rec* a : v2s_list(&n_v2uru, appl_actions_of_application)) {
        if ((uint32_t(a->number) >> 14) != 3919)
            continue;
        const std::vector<zor_node_rec*> result = v2s_list(a, appl_ref_result_of_action);
        ASSERT_EQ(result.size(), 1u) << a->name;
        EXPECT_STREQ(result[0]->name, "res") << a->name;
        // A void action still has its "res" record, only with a null down. Both directions are
        // checked: a result type on a void action fails, and so does a missing one on an action
        // that is not void.
        const bool is_void = (a->codeset & att_action_void) != 0;
        voids += is_void;
        EXPECT_EQ(result[0]->down == nullptr, is_void) << a->name;
        for (const zor_node_rec* p : v2s_list(a, appl_pars_of_action)) {
            // The two bounds accept a parameter kind only if it lies between
            // appl_ref_object_of_par and appl_alt_of_par, so the check depends on the order of the
            // enumerators.
            EXPECT_GE(p->typ, appl_ref_object_of_par) << v2s_path(p);
            EXPECT_LE(p->typ, appl_alt_of_par) << v2s_path(p);
            if (p->typ == appl_star_of_par) {
                // A star repeats a single parameter. Where a round needs several, that one is a
                // sequence, as "tq" is in "text_frame/ts".
                EXPECT_EQ(v2s_list(p, appl_star_par_of_par).size(), 1u) << v2s_path(p);
            }
        }
    }
    EXPECT_EQ(voids, 17);
    // Every object has its six lists, every value its attribute list.
    for (const zor_node_rec* o : v2s_list(&n_v2uru, appl_objects_of_application)) {
        if ((uint32_t(o->number) >> 14) != 3919)
            continue;
        // Counts the headers along the down chain; how many members a list has plays no part.
        int lists = 0;
        for (const zor_node_rec* h = o->down; h != nullptr; h = h->down)
            ++lists;
        EXPECT_EQ(lists, 6) << o->name;
    }
}

TEST_F(V2uru_tree, NodesHaveTheNumbersPathsKindsIconsAndVersionsOfTheListing)
{
    // One node, looked up by the index part of its number. path gives only the end of the full
    // path, so nodes in other modules' lists can be named without their owners' leading
    // components.
    struct Indexed {
        int index;
        const char* path;
        int typ;
        int icon;
        int version;
    };
    const Indexed cases[] = {
        {28, "measure", appl_objects_of_application, 10, 0},
        {29, "measure/geo", appl_objvals_of_object, 0, 0},
        {3062, "measure/zero_none", appl_visualisation_methods_of_object, 166, 0},
        {1143, "measure/h", appl_ref_object_of_par, 22, 0},
        {2661, "measure/fcolumn/measure_relative", appl_rec_actions_of_object, 0, 0},
        {74, "posttext", appl_objects_of_application, -60, 0},
        {1132, "posmeas", appl_objects_of_application, -288, 0},
        {1134, "measure_rec", appl_values_of_application, 0, 5},
        {2873, "measure_rec/warc", appl_integer_of_kex_attribute, 0, 0},
        {1255, "symbol_rec", appl_values_of_application, 0, 3},
        {1031, "text_rec", appl_values_of_application, 0, 1},
        {2875, "text_rec/box", appl_shortcut_of_kex_attribute, 0, 0},
        {1135, "control_rec", appl_values_of_application, 0, 1},
        {1133, "posmeas_rec", appl_values_of_application, 0, 1},
        {2561, "fork_rec", appl_values_of_application, 0, 0},
        {1477, "radlen_enu/is_longradiusmeasure", appl_enum_fields_of_enum, 624, 0},
        {3067, "rawsymb_enu/rcirclearound", appl_enum_fields_of_enum, 167, 0},
        {2317, "frame_align/right1", appl_enum_fields_of_enum, 650, 0},
        {2321, "frame_align/right5", appl_enum_fields_of_enum, 646, 0},
        {1518, "frame_align/rep", appl_representation_of_enum, 0, 0},
        {1402, "text_frame/ts", appl_star_of_par, 0, 0},
        {1403, "text_frame/ts/tq", appl_sequence_of_par, 0, 0},
        {1406, "text_frame/ts/tq/align", appl_ref_enum_of_par, 558, 0},
        {2504, "measure_chain/pks/p_dm/dm", appl_ref_object_of_par, -23, 0},
        {1461, "adjust_profile/s/ss/ssa", appl_alt_of_par, 616, 0},
        {1430, "model_clip", appl_actions_of_application, 580, 0},
        {2878, "model_clip/view", appl_ref_object_of_par, 163, 0},
        {1242, "measure_witnessbend/res", appl_ref_result_of_action, 0, 0},
        {2719, "optional_balloon/balx", appl_ref_object_of_par, -3, 0},
        {1400, "ag_text/group_texttogeo", appl_ref_actions_of_actiongroup, 0, 0},
        {3058, "ag_symbol/symbol_copysymbol", appl_ref_actions_of_actiongroup, 0, 0},
        {2912, "TRANERROR", appl_events_of_application, 0, 0},
        {2275, "full/d2_viewport", appl_ref_viewporttypes_of_vis_method, 0, 0},
        {2783, "fcolumn/string_oftext", appl_rec_actions_of_object, 0, 0},
        {2891, "ag_output/model_clip", appl_ref_actions_of_actiongroup, 0, 0},
        {3068, "ag_multi/trim_elemonelem", appl_ref_actions_of_actiongroup, 0, 0},
        {3069, "ag_multi/trim_cutelement", appl_ref_actions_of_actiongroup, 0, 0},
        {3070, "ag_measure/mokra_modify", appl_ref_actions_of_actiongroup, 0, 0},
        {2274, "setl/ms", appl_ref_object_of_par, -10, 0},
        {2374, "set/tex", appl_ref_object_of_par, -65, 0},
    };
    for (const Indexed& c : cases) {
        const zor_node_rec* n = v2s_node(c.index);
        ASSERT_NE(n, nullptr) << c.index;
        // A node in another module's list is named from that list's owner.
        const std::string path = v2s_path(n);
        // Compares the end of path with the expected text. For "setl/ms", 7 characters, and a path
        // of 20 characters the cut starts at 13. The min keeps the unsigned subtraction from
        // wrapping when path is the shorter one; the strings then differ and the row fails.
        EXPECT_EQ(path.substr(path.size() - std::min(path.size(), std::string(c.path).size())), c.path) << c.index;
        EXPECT_EQ(n->typ, c.typ) << c.path;
        EXPECT_EQ(n->bitmap_index, c.icon) << c.path;
        EXPECT_EQ(n->version_nr, c.version) << c.path;
    }
    // Indexes are file format: a gap stays a gap.
    for (int gap : {27, 30 + 1, 3071})
        EXPECT_EQ(v2s_node(gap), nullptr) << gap;
}

TEST_F(V2uru_tree, AttributeSetsAreTheListingsBits)
{
    struct Bits {
        const zor_node_rec* node;
        uint32_t codeset;
    };
    // Whole masks are compared, so a bit too many fails like a missing one. Parameters of the same
    // name may differ: "mea" carries att_par_victim in the set of apply_tsf and no bit in that of
    // group_copy.
    const Bits cases[] = {
        {&n_v2uru_measure, att_object_selectable | att_object_pick_complex | att_object_state_change |
                               att_object_abs_not_allowed},
        {&n_v2uru_posmeas, att_object_implicit | att_object_show | att_object_state_change},
        {&n_v2uru_rawval, att_object_implicit},
        {&n_v2uru_balloonattrib_rec, att_value_form | att_value_kex_defined_form | att_value_ref_object},
        {&n_v2uru_posball_rec, att_value_text_window},
        {&n_v2uru_measure_witnessben, att_action_manipulator | att_action_void},
        {&n_v2uru_adjust_profile, att_action_drop | att_action_void | att_action_post_action | att_action_not_kex},
        {&n_v2uru_group_texttogeo, att_action_suppress_props | att_action_force_name_by_action},
        {&n_v2uru_set_toltextheight,
         att_action_temporary | att_action_drop | att_action_void | att_action_pre_action},
        {&n_v2uru_measure_plc1plc2_pos,
         att_par_draft | att_par_execcursor | att_par_force_execcursor | att_par_pre_action},
        {&n_v2uru_measure_witnessben_nr, att_par_draft | att_par_cursor},
        {&n_v2uru_group_texttogeo_sel, att_par_implicit | att_par_selector | att_par_skip},
        {&n_v2uru_text_absolute_scale, att_par_draft | att_par_execcursor | att_par_init | att_par_check},
        {&n_v2uru_adjust_profile_s, att_par_optional_not_allowed},
        {&n_v2uru_measure_control, att_par_local_evaluation | att_par_pre_action},
        {&n_v2uru_apply_tsf_st_set_mea, att_par_victim},
        {&n_v2uru_group_copy_st_set_mea, 0},
        {&n_v2uru_TRANDONE, att_event_passive},
        {&n_v2uru_measure_normal, att_vis_method_direct},
    };
    for (const Bits& c : cases)
        EXPECT_EQ(c.node->codeset, c.codeset) << v2s_path(c.node);
    // Every negative icon is a further use of a positive one.
    std::set<int> positive;
    std::vector<const zor_node_rec*> negative;
    // Nodes with icon 0 enter neither collection and take no part in the pairing.
    for (const zor_node_rec* n : v2s_whole_tree().nodes) {
        if (n->bitmap_index > 0)
            positive.insert(n->bitmap_index);
        if (n->bitmap_index < 0)
            negative.push_back(n);
    }
    // Several nodes may share a negative icon and the set keeps it once, so 67 counts icons and
    // not nodes. For example, -10 of "setl/ms" becomes 10, which is the icon of "measure".
    std::set<int> twins;
    for (const zor_node_rec* n : negative)
        twins.insert(-n->bitmap_index);
    EXPECT_EQ(twins.size(), 67u);
    for (int icon : twins)
        EXPECT_EQ(positive.count(icon), 1u) << icon;
}

TEST_F(V2uru_tree, EachKindHasTheListingsNumberOfNodes)
{
    std::map<int, int> count;
    for (const zor_node_rec* n : v2s_whole_tree().nodes)
        ++count[n->typ];
    // The counts add up to 1039, the size of the whole tree. The maps are compared as wholes, so a
    // node of a kind not listed here fails too. The six parameter kinds make 372, the number of
    // parameters the slot test expects, and the 77 results match the 77 actions.
    const std::map<int, int> expected = {
        {appl_objects_of_application, 8},
        {appl_values_of_application, 16},
        {appl_enums_of_application, 18},
        {appl_actions_of_application, 77},
        {appl_actiongroups_of_application, 3},
        {appl_events_of_application, 2},
        {appl_objvals_of_object, 8},
        {appl_visualisation_methods_of_object, 5},
        {appl_ref_viewporttypes_of_vis_method, 8},
        {appl_rec_actions_of_object, 112},
        {appl_local_string_of_kex_attribute, 20},
        {appl_integer_of_kex_attribute, 14},
        {appl_real_of_kex_attribute, 25},
        {appl_boolean_of_kex_attribute, 16},
        {appl_object_of_kex_attribute, 5},
        {appl_group_of_kex_attribute, 3},
        {appl_shortcut_of_kex_attribute, 1},
        {appl_representation_of_enum, 18},
        {appl_enum_fields_of_enum, 82},
        {appl_ref_result_of_action, 77},
        {appl_ref_object_of_par, 267},
        {appl_ref_value_of_par, 45},
        {appl_ref_enum_of_par, 23},
        {appl_sequence_of_par, 10},
        {appl_star_of_par, 15},
        {appl_alt_of_par, 12},
        {appl_ref_actions_of_actiongroup, 101 + 3},
        {appl_ref_actiongroups_of_menu, 26},
        {appl_ref_objects_of_objectgroup, 19},
    };
    EXPECT_EQ(count, expected);
}

}  // namespace
