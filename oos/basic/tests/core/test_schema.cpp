// The linked schema of the module "basic" against the counts, orders and
// numbers the module is made of.

#include "bas_fixture.h"

#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

class Basic_schema : public ::testing::Test {
protected:
    void SetUp() override { bas_register(); }
};

// Every node of the tree below the application node, with the node that
// owns the list it stands in; list headers are counted apart.
struct Tree {
    std::vector<std::pair<zor_node_rec*, zor_node_rec*>> nodes;  // node, owner
    int headers = 0;
    int down_links = 0;
};

void walk(zor_node_rec* owner, Tree& tree)
{
    // A node owns lists when its `down` is a list header (a record without
    // number); otherwise `down` refers to another node.
    if (owner->down == nullptr || owner->down->number != 0)
        return;
    for (zor_node_rec* header = owner->down; header != nullptr; header = header->down) {
        ++tree.headers;
        ++tree.down_links;
        for (zor_node_rec* n = header->right; n != nullptr; n = n->right) {
            if ((n->number & dbm_runtime_node_mark) != 0)
                continue;  // types that scripts defined at run time
            tree.nodes.emplace_back(n, owner);
            walk(n, tree);
        }
    }
}

const Tree& tree()
{
    static Tree t;
    if (t.nodes.empty())
        walk(&n_basic, t);
    return t;
}

std::map<int, int> count_by_kind()
{
    std::map<int, int> counts;
    for (auto [n, owner] : tree().nodes)
        ++counts[n->typ];
    return counts;
}

}  // namespace

TEST_F(Basic_schema, TheTreeHoldsEveryNodeOnceUnderItsListHeaders)
{
    const Tree& t = tree();
    EXPECT_EQ(t.nodes.size(), 1098u);
    EXPECT_EQ(t.headers, 353);
    EXPECT_EQ(1 + t.headers + int(t.nodes.size()), 1452);
    std::set<zor_node_rec*> distinct;
    std::set<int32_t> numbers;
    Zor_application* basic = dbm_find_application("basic");
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(glob_applic_array()[0], basic);
    EXPECT_STREQ(basic->get_version(), "V2.10");
    for (auto [n, owner] : t.nodes) {
        distinct.insert(n);
        numbers.insert(n->number);
        EXPECT_EQ(n->number >> 14, 1) << dbm_node_name(n);
        EXPECT_EQ(n->applic_index, 0) << dbm_node_name(n);
    }
    EXPECT_EQ(distinct.size(), 1098u);
    EXPECT_EQ(numbers.size(), 1098u);
    // Linking again must not link members into circles.
    basic->call_link();
    Tree again;
    walk(&n_basic, again);
    EXPECT_EQ(again.nodes.size(), 1098u);
}

TEST_F(Basic_schema, NodeKindsAndSpecsComeInTheModulesNumbers)
{
    const std::map<int, int> kinds = count_by_kind();
    const std::map<int, int> expected = {
        {appl_objects_of_application, 4},          {appl_values_of_application, 63},
        {appl_enums_of_application, 9},            {appl_enum_fields_of_enum, 138},
        {appl_representation_of_enum, 9},          {appl_actions_of_application, 100},
        {appl_ref_result_of_action, 100},          {appl_ref_object_of_par, 17},
        {appl_ref_enum_of_par, 7},                 {appl_ref_value_of_par, 149},
        {appl_objvals_of_object, 4},               {appl_visualisation_methods_of_object, 4},
        {appl_viewporttypes_of_application, 2},    {appl_events_of_application, 151},
        {appl_popup_menus_of_application, 22},     {appl_ref_event_of_popup_element, 42},
        {appl_ref_action_of_popup_element, 8},     {appl_user_action_of_popup_element, 105},
        {appl_actiongroups_of_application, 5},     {appl_menus_of_application, 2},
        {appl_objectgroups_of_application, 1},
    };
    for (auto [kind, count] : expected)
        EXPECT_EQ(kinds.count(kind) != 0 ? kinds.at(kind) : 0, count) << "kind " << kind;
    int specs = 0;
    for (auto [n, owner] : tree().nodes)
        specs += n->special != nullptr;
    EXPECT_EQ(specs, 825);
    EXPECT_EQ(1098 - specs, 273);
}

TEST_F(Basic_schema, EventsTakeTheIdsZeroTo150InListOrderWithTheirAttributes)
{
    const std::vector<std::string> names = bas_fixture_lines("events.txt");
    const std::vector<zor_node_rec*> events = bas_list(&n_basic, 9);
    ASSERT_EQ(names.size(), 151u);
    ASSERT_EQ(events.size(), names.size());
    int passive = 0, protocol = 0, with_data = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(dbm_node_name(events[i]), names[i]);
        ASSERT_NE(dbm_event_spec(events[i]), nullptr);
        EXPECT_EQ(dbm_event_spec(events[i])->event_id, int(i)) << names[i];
        passive += dbm_node_has_attribute(events[i], att_event_passive);
        protocol += dbm_node_has_attribute(events[i], att_event_protocol);
        with_data += cdl_get_ref_value_of_event(events[i]) != nullptr;
    }
    EXPECT_EQ(passive, 85);
    EXPECT_EQ(protocol, 43);
    EXPECT_EQ(with_data, 65);
}

TEST_F(Basic_schema, TheValueTypesAreScriptTypesNamedLikeTheirClasses)
{
    const std::vector<std::string> names = bas_fixture_lines("values.txt");
    const std::vector<zor_node_rec*> values = bas_list(&n_basic, 2);
    ASSERT_EQ(values.size(), 63u);
    ASSERT_EQ(names.size(), values.size());
    std::map<std::string, const Kex_object_type*> types;
    for (const Kex_object_type* t = object_type_list; t != nullptr; t = t->nxt)
        if (t->name != nullptr)
            types.emplace(t->name, t);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(dbm_node_name(values[i]), names[i]);
        const std::string class_name = "Basic_" + names[i];
        const Zor_value_node_spec* spec = dbm_value_spec(values[i]);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->form_x_pos, -1);
        EXPECT_EQ(spec->form_y_pos, -1);
        ASSERT_NE(spec->kex_type_name, nullptr);
        EXPECT_EQ(spec->kex_type_name, class_name);
        ASSERT_EQ(types.count(class_name), 1u) << class_name;
        EXPECT_EQ(types[class_name]->printer, nullptr);
        EXPECT_NE(types[class_name]->destruct, nullptr);
    }
}

TEST_F(Basic_schema, EveryEnumerationFieldHasItsNodeNumberInFieldOrder)
{
    std::map<std::string, std::vector<std::pair<std::string, int32_t>>> wanted;
    std::vector<std::string> order;
    for (const std::string& line : bas_fixture_lines("fields.txt")) {
        std::vector<std::string> f = bas_split(line, ' ');
        ASSERT_EQ(f.size(), 3u) << line;
        if (wanted.count(f[0]) == 0)
            order.push_back(f[0]);
        wanted[f[0]].emplace_back(f[1], std::stoi(f[2]));
    }
    const std::vector<zor_node_rec*> enums = bas_list(&n_basic, 3);
    ASSERT_EQ(enums.size(), order.size());
    int fields = 0;
    for (std::size_t e = 0; e < enums.size(); ++e) {
        EXPECT_EQ(dbm_node_name(enums[e]), order[e]);
        ASSERT_EQ(bas_list(enums[e], 1).size(), 1u);  // the representation "rep"
        EXPECT_STREQ(dbm_node_name(bas_list(enums[e], 1)[0]), "rep");
        std::vector<zor_node_rec*> have = bas_list(enums[e], 2);
        const auto& list = wanted[order[e]];
        ASSERT_EQ(have.size(), list.size()) << order[e];
        for (std::size_t i = 0; i < have.size(); ++i) {
            EXPECT_EQ(dbm_node_name(have[i]), list[i].first);
            EXPECT_EQ(have[i]->number, list[i].second) << order[e] << "." << list[i].first;
            // A walk over the fields follows the table, not the numbers.
            EXPECT_EQ(have[i], dbm_find_enum_field(enums[e], list[i].first.c_str()));
            ++fields;
        }
    }
    EXPECT_EQ(fields, 138);
    // The same names in two enumerations are nodes of their own.
    EXPECT_NE(dbm_find_enum_field(bas_top(3, "icon"), "cancel"), dbm_find_enum_field(bas_top(3, "delete_enum"), "cancel"));
    EXPECT_EQ(dbm_find_enum_field(bas_top(3, "delete_enum"), "cancel")->bitmap_index, -120);
}

TEST_F(Basic_schema, EveryActionHasItsParametersInOrderAndItsResultNode)
{
    const std::vector<std::string> lines = bas_fixture_lines("actions.txt");
    const std::vector<zor_node_rec*> actions = bas_list(&n_basic, 4);
    ASSERT_EQ(actions.size(), 100u);
    ASSERT_EQ(lines.size(), actions.size());
    const std::map<std::string, int> kind = {
        {"value", appl_ref_value_of_par}, {"enum", appl_ref_enum_of_par}, {"object", appl_ref_object_of_par}};
    int with_result = 0, parameters = 0;
    for (std::size_t a = 0; a < actions.size(); ++a) {
        std::vector<std::string> words = bas_split(lines[a], ' ');
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(std::string(dbm_node_name(actions[a])) + ":", words[0]);
        const std::vector<zor_node_rec*> pars = bas_list(actions[a], 2);
        ASSERT_EQ(pars.size(), words.size() - 1) << words[0];
        for (std::size_t p = 0; p < pars.size(); ++p) {
            std::vector<std::string> par = bas_split(words[p + 1], ':');
            ASSERT_EQ(par.size(), 3u);
            EXPECT_EQ(dbm_node_name(pars[p]), par[0]) << words[0];
            EXPECT_EQ(pars[p]->typ, kind.at(par[1])) << words[0] << " " << par[0];
            ASSERT_NE(pars[p]->down, nullptr);
            EXPECT_EQ(dbm_node_name(pars[p]->down), par[2]) << words[0] << " " << par[0];
            ++parameters;
        }
        ASSERT_EQ(bas_list(actions[a], 1).size(), 1u);
        const bool result = cdl_get_result_object_node(actions[a]) != nullptr;
        with_result += result;
        EXPECT_NE(result, dbm_node_has_attribute(actions[a], att_action_void)) << words[0];
    }
    EXPECT_EQ(parameters, 172);
    EXPECT_EQ(with_result, 8);
}

TEST_F(Basic_schema, PopupsStartInsensitiveAndOwnTheirSpecs)
{
    int entries = 0, without_callback_slot = 0;
    for (zor_node_rec* popup : bas_list(&n_basic, 10)) {
        const Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(popup);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->owner_node, popup);
        EXPECT_FALSE(spec->sensitive);
        for (zor_node_rec* e : bas_list(popup, 1)) {
            const Zor_popup_element_node_spec* element = dbm_popup_element_spec(e);
            ASSERT_NE(element, nullptr) << dbm_node_name(e);
            EXPECT_FALSE(element->sensitive);
            // Event and action entries refer to their node; user entries have
            // a callback of their own instead.
            const bool refers = e->typ != appl_user_action_of_popup_element;
            EXPECT_EQ(refers, e->down != nullptr) << dbm_node_name(popup) << "." << dbm_node_name(e);
            without_callback_slot += refers;
            ++entries;
        }
    }
    EXPECT_EQ(entries, 155);
    EXPECT_EQ(without_callback_slot, 50);
    // The two viewport types refer to their viewing popups.
    EXPECT_EQ(cdl_get_ref_popup_of_viewporttype(bas_top(8, "x_2d_viewport"))->down, bas_top(10, "viewing_2d"));
    EXPECT_EQ(cdl_get_ref_popup_of_viewporttype(bas_top(8, "x_3d_viewport"))->down, bas_top(10, "viewing_3d"));
}

TEST_F(Basic_schema, NodesThatOtherModulesNameHaveTheirFixedNumbers)
{
    const struct {
        int list;
        const char* name;
        int32_t index;
    } fixed[] = {
        {2, "group_rec", 151}, {2, "boolean", 152}, {2, "int", 153},     {2, "dreal", 155},
        {2, "selection_rec", 307}, {2, "color", 532}, {2, "image", 1238}, {1, "user", 162},
        {1, "group", 166},     {8, "x_2d_viewport", 181}, {8, "x_3d_viewport", 183}, {10, "select", 251},
        {10, "viewing_2d", 403}, {4, "view_undo", 1206}, {4, "view_reset", 517}, {5, "window", 7},
        {5, "viewing", 17},    {5, "configure", 27}, {6, "basic", 2},   {7, "bas_obj", 565},
        {9, "temp_act_event", 346}, {9, "select_event", 308},
    };
    for (const auto& f : fixed) {
        zor_node_rec* n = bas_top(f.list, f.name);
        ASSERT_NE(n, nullptr) << f.name;
        EXPECT_EQ(n->number, (1 << 14) + f.index) << f.name;
    }
    EXPECT_EQ(n_basic_image.version_nr, 1);
}
