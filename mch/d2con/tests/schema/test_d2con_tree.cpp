// The linked tree of the module "d2con": every record reached once, the
// application indexes the link gives, the order of the module's own lists
// and nodes found by their indexes, with the path, kind, icon and record
// version that model files and the icon column rely on.

#include "d2c_fixture.h"

#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_viewing.h"
#include "d2con_schema/d2con_nodes_menus.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_schema/d2con_nodes_events.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// gtest calls SetUp before each test, so d2c_register runs again for every test in the process and
// has to bear repeated calls.
class D2con_tree : public ::testing::Test {
protected:
    void SetUp() override { d2c_register(); }
};

// The module is found by the address of its root node, not by its name, and the result is its
// position in the application array. It is -1 when no entry has that root, so callers must check
// the sign before they use it.
int16_t module_index()
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (apps[i]->get_root() == &n_d2con)
            return int16_t(i);
    return -1;
}

// Duplicates collapse in the set, so a result equal to the size of the vector proves that no value
// occurs twice. For node pointers this compares addresses, not contents: two different nodes with
// the same name still count as two.
template <class T>
size_t distinct(const std::vector<T>& v)
{
    return std::set<T>(v.begin(), v.end()).size();
}

TEST_F(D2con_tree, EveryRecordIsReachedOnceFromTheRootOrThroughTheNodesOfOtherModules)
{
    // The listing's nodes and the reference that puts the cut of an element
    // between two others into the group of the trim on an element.
    const D2c_walk own = d2c_walk({&n_d2con});
    // The walk from the module's root alone gives 2162 nodes; the + 1 keeps the extra reference
    // apart from the listing's own count.
    EXPECT_EQ(own.nodes.size(), 2161u + 1u);
    EXPECT_EQ(distinct(own.nodes), own.nodes.size());

    const D2c_walk& all = d2c_whole_tree();
    // The whole tree has 2266 nodes. A node in two lists raises the count and also breaks the
    // distinct check below; a node left out of its list only lowers the count, so both checks are
    // needed.
    EXPECT_EQ(all.nodes.size(), 2265u + 1u) << "a node is in two lists, or in none";
    EXPECT_EQ(distinct(all.nodes), all.nodes.size());
    // 2266 - 2162 = 104 nodes are not reached from the module's root and hang below nodes of other
    // modules.
    EXPECT_EQ(all.nodes.size() - own.nodes.size(), 104u);
    // Headers are counted apart from nodes. The sum at the end then is 1 + 2266 + 753 = 3020, with
    // the application node as the 1.
    EXPECT_EQ(all.headers.size(), 753u);
    EXPECT_EQ(distinct(all.headers), all.headers.size());
    // The application node, its nodes and its list headers.
    EXPECT_EQ(1 + all.nodes.size() + all.headers.size(), 3019u + 1u);
}

TEST_F(D2con_tree, EachLinkedNodeCarriesTheModulesIndexAndTheHeadersKeepTheirOwn)
{
    // The sign is checked first because -1 is also what unlinked records carry: without the check,
    // a module that was never linked could pass the comparison of its nodes below.
    const int16_t index = module_index();
    ASSERT_GE(index, 0);
    // ASSERT ends the test at the first wrong node, so one bad link does not print a message for
    // each of over two thousand nodes.
    for (const zor_node_rec* n : d2c_whole_tree().nodes)
        ASSERT_EQ(n->applic_index, index) << d2c_path(n);
    // The link writes the module's index into nodes only; a header that shows anything but -1 was
    // taken for a node.
    for (const zor_node_rec* h : d2c_whole_tree().headers)
        ASSERT_EQ(h->applic_index, -1);
    // The application node is checked by itself, since the walks count it neither as a node nor as
    // a header.
    EXPECT_EQ(n_d2con.applic_index, -1);
    // The module links after its prerequisites.
    Zor_applic_array& apps = glob_applic_array();
    // The names are taken in array order, so the comparison checks the link order as well as the
    // set of modules. A further module linked into this test changes the list.
    std::vector<std::string> order;
    for (int i = 0; i < apps.count(); ++i)
        order.emplace_back(apps[i]->get_name());
    EXPECT_EQ(order, (std::vector<std::string>{"basic", "d23bs", "lavis", "d2con"}));
}

TEST_F(D2con_tree, TheApplicationsListsHoldTheModulesNodesInListingOrder)
{
    // A node number holds the module number above bit 14 and the node's index in the low 14 bits.
    // Index 1 of this module is 2522 * 16384 + 1 = 41320449, and shifting it right by 14 gives
    // 2522 again. Nodes that other modules put into the same list are dropped, and the order of
    // the rest is kept.
    auto own = [](int kind) {
        std::vector<std::string> names;
        for (const zor_node_rec* n : d2c_list(&n_d2con, kind))
            if ((n->number >> 14) == 2522)
                names.push_back(d2c_name(n));
        return names;
    };
    EXPECT_EQ(own(appl_objects_of_application),
              (std::vector<std::string>{"point", "line", "circle", "ellips", "spline", "vector", "plane", "contour",
                                        "world", "variable", "graphinst", "endcond", "transformation", "globals",
                                        "bitmap"}));
    const std::vector<std::string> values = own(appl_values_of_application);
    // The size is asserted, not just expected, because front, back and the fixed positions below
    // would read outside a shorter vector.
    ASSERT_EQ(values.size(), 26u);
    EXPECT_EQ(values.front(), "point_rec");
    EXPECT_EQ(values[10], "node_vec");
    EXPECT_EQ(values.back(), "bitmap_opt");
    const std::vector<std::string> enums = own(appl_enums_of_application);
    ASSERT_EQ(enums.size(), 30u);
    EXPECT_EQ(enums.front(), "bme_enu");
    EXPECT_EQ(enums.back(), "adjust_dir_2D");
    size_t fields = 0;
    // This loop takes the application's whole enum list without the module filter of own, so the
    // sum of 84 would also count the fields of an enum from elsewhere.
    for (const zor_node_rec* e : d2c_list(&n_d2con, appl_enums_of_application)) {
        EXPECT_EQ(d2c_names(e, appl_representation_of_enum), (std::vector<std::string>{"rep"}));
        fields += d2c_list(e, appl_enum_fields_of_enum).size();
    }
    EXPECT_EQ(fields, 84u);
    const std::vector<std::string> actions = own(appl_actions_of_application);
    ASSERT_EQ(actions.size(), 214u);
    EXPECT_EQ(actions[0], "point_sketch");
    EXPECT_EQ(actions[24], "line_sketch");
    EXPECT_EQ(actions[212], "vector_on_curve_2D");
    EXPECT_EQ(actions[213], "line_alfatgcircleline");
    EXPECT_EQ(own(appl_actiongroups_of_application).size(), 14u);
    EXPECT_EQ(own(appl_menus_of_application), (std::vector<std::string>{"d2_1", "d2_2"}));
    EXPECT_EQ(own(appl_objectgroups_of_application), (std::vector<std::string>{"d2"}));
    EXPECT_EQ(own(appl_viewporttypes_of_application), (std::vector<std::string>{"d2_viewport"}));
    EXPECT_EQ(own(appl_events_of_application),
              (std::vector<std::string>{"ske_keep_action", "ske_edit_action", "ske_reset"}));
    // Empty after the filter means that no popup menu carries this module's number; the list
    // itself may still hold others.
    EXPECT_TRUE(own(appl_popup_menus_of_application).empty());
}

TEST_F(D2con_tree, EveryActionHasItsResultFirstAndEveryOwnerAllItsLists)
{
    for (const zor_node_rec* a : d2c_list(&n_d2con, appl_actions_of_application)) {
        // The list can hold actions with another module's number; the rule on results is checked
        // for this module's actions only.
        if ((a->number >> 14) != 2522)
            continue;
        const auto result = d2c_list(a, appl_ref_result_of_action);
        // Exactly one result is required before result[0] is read; an empty list would otherwise
        // be indexed.
        ASSERT_EQ(result.size(), 1u) << a->name;
        // Only the redraw names its result with a capital.
        EXPECT_STREQ(result[0]->name, a == &n_d2con_view_redraw ? "Result" : "res") << a->name;
        // Void actions name no result object.
        EXPECT_EQ(result[0]->down == nullptr, (a->codeset & att_action_void) != 0) << a->name;
    }
    // Empty lists keep their headers: an object has all six.
    int heads = 0;
    // The headers of a node form a chain through down, starting at the node's own down, so
    // counting them needs no look at the lists' contents.
    for (const zor_node_rec* h = n_d2con_transformation.down; h != nullptr; h = h->down)
        ++heads;
    EXPECT_EQ(heads, 6);
}

// One expected row: the node is looked up by index, and the other four fields are compared with
// what the linked node holds.
struct Indexed {
    int index;
    // Names from the top-level node downwards, joined by slashes, without the application's name.
    // A node hung into another module starts with that module's node, as in "iterate/setl/va".
    const char* path;
    int typ;
    // Compared with its sign: point/normal has -325 and ellips/normal 325, and the two are not
    // interchangeable.
    int icon;
    int version;
};

TEST_F(D2con_tree, NodesHaveTheNumbersPathsKindsIconsAndVersionsOfTheListing)
{
    const Indexed cases[] = {
        {1, "point", appl_objects_of_application, 3, 0},
        {3, "point/normal", appl_visualisation_methods_of_object, -325, 0},
        {18, "ellips/normal", appl_visualisation_methods_of_object, 325, 0},
        {2991, "bitmap/normal", appl_visualisation_methods_of_object, 668, 0},
        {972, "point/normal/d2_viewport", appl_ref_viewporttypes_of_vis_method, 0, 0},
        {3002, "bitmap/options", appl_ref_value_of_par, 746, 0},
        {2017, "plane/fill_color", appl_ref_value_of_par, 612, 0},
        {65, "world/geo", appl_objvals_of_object, 0, 0},
        {2617, "point/fcolumn/point_centreofgravity", appl_ref_actions_of_actiongroup, 0, 0},
        {90, "point_rec", appl_values_of_application, 0, 0},
        {92, "cir_rec", appl_values_of_application, 0, 1},
        {104, "world_rec", appl_values_of_application, 0, 3},
        {116, "transform_rec", appl_values_of_application, 0, 3},
        {725, "globals_rec", appl_values_of_application, 0, 3},
        {2803, "endcond_rec", appl_values_of_application, 0, 2},
        {2306, "plot_props_rec", appl_values_of_application, 0, 2},
        {2986, "world_rec/ske_position_in_3d", appl_object_of_kex_attribute, 0, 3},
        {2039, "ellips_rec/astart", appl_real_of_kex_attribute, 0, 0},
        {2071, "bme_enu/rep", appl_representation_of_enum, 0, 0},
        {2741, "d2_multi_purpose/ske_eq_obj", appl_enum_fields_of_enum, 0, 0},
        {1566, "point_sketch", appl_actions_of_application, 573, 0},
        {1568, "point_sketch/pos", appl_ref_value_of_par, 574, 0},
        {226, "point_intersection/el1/l1", appl_ref_object_of_par, -4, 0},
        {2964, "point_intersection/el1/s1", appl_ref_object_of_par, -7, 0},
        {1282, "variable_rule/args/argument/argwert", appl_alt_of_par, 487, 0},
        {1285, "variable_rule/args/argument/argwert/v", appl_ref_object_of_par, -14, 0},
        {617, "d2_1/ag_point", appl_ref_actiongroups_of_menu, 0, 0},
        {1359, "ag_multi/iterate", appl_ref_actions_of_actiongroup, 0, 0},
        {3161, "ag_multi/trim_cutelement", appl_ref_actions_of_actiongroup, 0, 0},
        {759, "d2/user", appl_ref_objects_of_objectgroup, 0, 0},
        {2072, "d2_viewport/rpop", appl_ref_popup_of_viewporttype, 0, 0},
        {2073, "d2_viewport/val", appl_ref_additional_value_of_viewporttype, 0, 0},
        {2598, "ske_reset", appl_events_of_application, 0, 0},
        // Nodes the module hangs into other modules' nodes.
        {2300, "iterate/setl/va", appl_ref_object_of_par, 0, 0},
        {2144, "tab_sub/args/argument/value/var", appl_ref_object_of_par, 0, 0},
        {996, "user/full/d2_viewport", appl_ref_viewporttypes_of_vis_method, 0, 0},
        {2345, "viewing_2d/keep_action", appl_ref_event_of_popup_element, 0, 0},
        {2578, "structure_view/zoom_all", appl_user_action_of_popup_element, 0, 0},
        {3043, "length/fcolumn/length_fromattrib", appl_ref_actions_of_actiongroup, 0, 0},
    };
    for (const Indexed& c : cases) {
        const zor_node_rec* n = d2c_node(c.index);
        // A missing index ends the test here, before the pointer is used.
        ASSERT_NE(n, nullptr) << c.index;
        EXPECT_EQ(d2c_path(n), c.path) << c.index;
        EXPECT_EQ(n->typ, c.typ) << c.path;
        EXPECT_EQ(n->bitmap_index, c.icon) << c.path;
        EXPECT_EQ(n->version_nr, c.version) << c.path;
    }
    // Indexes are file format: a gap stays a gap, and the numbers the
    // model clip had before it moved to the drawing module stay free.
    for (int index = 3155; index <= 3160; ++index)
        EXPECT_EQ(d2c_node(index), nullptr) << index;
    int highest = 0;
    // The mask 0x3fff strips the module number and leaves the index. The highest is 3161, the
    // trim_cutelement reference in the table above, so a new node with a higher index must raise
    // the expected number.
    for (const zor_node_rec* n : d2c_whole_tree().nodes)
        highest = std::max(highest, int(n->number & 0x3fff));
    EXPECT_EQ(highest, 3161);
}

TEST_F(D2con_tree, AttributeSetsAreTheListingsBits)
{
    // The whole word is compared, so an additional bit fails just as a missing one does.
    EXPECT_EQ(n_d2con_graphinst.codeset,
              uint32_t(att_object_selectable | att_object_state_change | att_object_abs_not_allowed |
                       att_object_visual_ref_object));
    EXPECT_EQ(n_d2con_endcond.codeset, 0u);
    EXPECT_EQ(n_d2con_transformation.codeset, uint32_t(att_object_implicit));
    EXPECT_EQ(n_d2con_world_geo.codeset, uint32_t(att_objval_state_change));
    EXPECT_EQ(n_d2con_ske_reset.codeset, uint32_t(att_event_passive));
    // The corner group is shown in its menu: its fillet, chamfer and trims
    // are in no other group.
    EXPECT_EQ(n_d2con_ag_corner.codeset, 0u);
    EXPECT_EQ(n_d2con_d2_multi_purpose_get_drawable.codeset, uint32_t(att_enum_field_implicit));
    EXPECT_EQ(n_d2con_d2_viewport.codeset, uint32_t(att_viewporttype_direct));
    // The alternatives a later module extends are marked so: those of the
    // graphic-instance moves and of the copies.
    int extendible = 0;
    // The name check alone would pass if no alternative were marked at all; the count of 9 after
    // the loop catches a lost mark.
    for (const zor_node_rec* n : d2c_whole_tree().nodes)
        if (n->typ == appl_alt_of_par && (n->codeset & att_par_alt_extendible) != 0) {
            ++extendible;
            EXPECT_STREQ(n->name, "set") << d2c_path(n);
        }
    EXPECT_EQ(extendible, 9);
}

}  // namespace
