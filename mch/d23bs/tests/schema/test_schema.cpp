// The linked schema of the module "d23bs": its nodes and their specs, every
// action with its result and parameters in order, and the changes it makes
// to the schema of "basic".

#include "sch_fixture.h"

#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_menus.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d23bs_schema/d23bs_nodes_events.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// These tests compare the linked schema with counts, names and numbers written out here and with
// the lines of a fixture file. The helpers turn nodes into text: describe_action calls
// describe_par for each parameter, which calls itself for nested ones, and both use target for the
// node a reference leads to. The tests walk the lists with sch_list and compare the texts or the
// node addresses. The schema is linked static data shared by all tests, which only read it, so
// they depend on sch_register in SetUp but not on each other.
class D23bs_schema : public ::testing::Test {
protected:
    void SetUp() override { sch_register(); }
};

// Finds the application by the address of its root node, so a second application with a similar
// name could not be mistaken for it. The result is -1 when the module is not registered, which the
// caller must rule out before comparing indexes.
int16_t module_index()
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (apps[i]->get_root() == &n_d23bs)
            return int16_t(i);
    return -1;
}

// With of_target set, the names are those of the nodes the list entries refer to, not of the
// entries themselves. Each entry's down pointer is then passed on without a null check, so that
// form is for reference lists whose entries are all linked.
std::vector<std::string> names(const std::vector<zor_node_rec*>& nodes, bool of_target = false)
{
    std::vector<std::string> texts;
    for (const zor_node_rec* n : nodes)
        texts.emplace_back(dbm_node_name(of_target ? n->down : n));
    return texts;
}

// A node a list refers to, as the fixture names it: "basic." before a node
// of the basic module.
std::string target(const zor_node_rec* n)
{
    // A reference may lead nowhere, and the dash keeps its place in the line so that the fixture
    // shows this too.
    if (n == nullptr)
        return "-";
    // The bits above the low 14 are the number of the application: 1 gives the prefix, while a
    // node numbered (4227 << 14) + 1040 yields 4227 and stays without one.
    return ((n->number >> 14) == 1 ? "basic." : "") + std::string(dbm_node_name(n));
}

std::string hex(uint32_t v)
{
    // The longest text is "0xffffffff", 10 characters and the terminator, so 16 bytes are enough
    // for any 32-bit value.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// Builds name(index,kind:target,attr=...,icon=...) and, for a parameter with members, their
// descriptions in brackets. The result is compared character by character with the fixture, so a
// change of spacing or order here means a change of every line there.
std::string describe_par(const zor_node_rec* p)
{
    static const std::map<int, std::string> kinds = {
        {appl_ref_object_of_par, "object"}, {appl_ref_value_of_par, "value"}, {appl_ref_enum_of_par, "enum"},
        {appl_sequence_of_par, "seq"},      {appl_star_of_par, "star"},       {appl_alt_of_par, "alt"},
        {appl_any_of_par, "any"}};
    const auto kind = kinds.find(p->typ);
    // The mask keeps the low 14 bits, the index within the application: (4227 << 14) + 716 is
    // shown as 716. A type not in the map appears as "?" and its number, so it shows up as a
    // difference instead of being passed over.
    std::string text = std::string(dbm_node_name(p)) + "(" + std::to_string(p->number & 0x3fff) + "," +
                       (kind != kinds.end() ? kind->second : "?" + std::to_string(p->typ));
    std::vector<zor_node_rec*> members;
    // Sequence, star and alt parameters own members, each kind in a list of its own, and show no
    // target. The "any" kind has neither, and every other kind, unknown ones included, shows the
    // node it refers to.
    if (p->typ == appl_sequence_of_par)
        members = sch_list(p, appl_sequence_pars_of_par);
    else if (p->typ == appl_star_of_par)
        members = sch_list(p, appl_star_par_of_par);
    else if (p->typ == appl_alt_of_par)
        members = sch_list(p, appl_alt_pars_of_par);
    else if (p->typ != appl_any_of_par)
        text += ":" + target(p->down);
    text += ",attr=" + hex(p->codeset) + ",icon=" + std::to_string(p->bitmap_index) + ")";
    if (!members.empty()) {
        text += "[";
        // Members may be sequences, stars or alternatives themselves, so the call goes down to the
        // last level, with one space between neighbours.
        for (std::size_t i = 0; i < members.size(); ++i)
            text += (i > 0 ? " " : "") + describe_par(members[i]);
        text += "]";
    }
    return text;
}

// One line for an action: name, index, icon and attributes, then each result as name=index:target,
// then the parameters. Results always come before parameters, whatever the order of the nodes in
// the schema.
std::string describe_action(const zor_node_rec* a)
{
    std::string text = std::string(dbm_node_name(a)) + " " + std::to_string(a->number & 0x3fff) +
                       " icon=" + std::to_string(a->bitmap_index) + " attr=" + hex(a->codeset);
    for (const zor_node_rec* r : sch_list(a, appl_ref_result_of_action))
        text += " " + std::string(dbm_node_name(r)) + "=" + std::to_string(r->number & 0x3fff) + ":" + target(r->down);
    for (const zor_node_rec* p : sch_list(a, appl_pars_of_action))
        text += " " + describe_par(p);
    return text;
}

}  // namespace

TEST_F(D23bs_schema, TheModuleHasItsNodesEachWithTheSpecOfItsKind)
{
    const std::vector<zor_node_rec*>& nodes = sch_module_nodes();
    EXPECT_EQ(nodes.size(), 559u);
    std::map<std::string, int> specs;
    // The index is asserted before the loop, as with -1 the comparison of every node would fail
    // and hide the real cause.
    const int16_t index = module_index();
    ASSERT_GE(index, 0);
    for (const zor_node_rec* n : nodes) {
        // Every node linked by the module carries its application index.
        EXPECT_EQ(n->applic_index, index) << dbm_node_name(n);
        // Nodes without a spec count among the 559 but not among the 276 specs tallied below.
        if (n->special == nullptr)
            continue;
        switch (n->typ) {
        case appl_objects_of_application:
            EXPECT_NE(dbm_object_spec(n)->make_inst, nullptr) << dbm_node_name(n);
            ++specs["object"];
            break;
        case appl_objvals_of_object:
            EXPECT_NE(dbm_node_instance(n), nullptr);
            ++specs["objval"];
            break;
        case appl_values_of_application:
            EXPECT_NE(dbm_value_spec(n)->make_inst, nullptr) << dbm_node_name(n);
            EXPECT_NE(dbm_value_spec(n)->kex_type_name, nullptr) << dbm_node_name(n);
            ++specs["value"];
            break;
        case appl_enums_of_application:
            EXPECT_NE(dbm_node_instance(n), nullptr);
            ++specs["enum"];
            break;
        case appl_enum_fields_of_enum:
            EXPECT_NE(dbm_node_instance(n), nullptr) << dbm_node_name(n);
            ++specs["field"];
            break;
        case appl_events_of_application:
            EXPECT_NE(dbm_event_spec(n)->make_inst, nullptr);
            ++specs["event"];
            break;
        case appl_actions_of_application:
            EXPECT_NE(dbm_action_spec(n)->make_inst, nullptr) << dbm_node_name(n);
            ++specs["action"];
            break;
        default:
            // Whatever is none of the kinds above must be a parameter before its spec is read as
            // one. The assertion ends the test at the first other node, since dbm_par_spec would
            // read the wrong kind of spec.
            ASSERT_TRUE(dbm_node_is_parameter(n)) << dbm_node_name(n) << " " << n->typ;
            EXPECT_NE(dbm_par_spec(n)->make_inst, nullptr) << dbm_node_name(n);
            ++specs["parameter"];
            break;
        }
    }
    const std::map<std::string, int> expected = {{"object", 13}, {"objval", 11}, {"value", 19},  {"enum", 6},
                                                 {"field", 16},  {"event", 1},   {"action", 68}, {"parameter", 142}};
    // Comparing whole maps also fails on a kind that is missing or unexpected, not just on a wrong
    // count.
    EXPECT_EQ(specs, expected);
    int all = 0;
    for (auto [kind, count] : specs)
        all += count;
    EXPECT_EQ(all, 276);
}

TEST_F(D23bs_schema, EveryActionHasItsResultAndItsParametersInOrder)
{
    const std::vector<std::string> expected = sch_fixture_lines("actions.txt");
    ASSERT_EQ(expected.size(), 68u);
    std::vector<std::string> linked;
    for (const zor_node_rec* a : sch_list(&n_d23bs, appl_actions_of_application))
        linked.push_back(describe_action(a));
    // Both sizes are asserted before the loop, because it indexes the two lists together and would
    // run past the shorter one.
    ASSERT_EQ(linked.size(), expected.size());
    for (std::size_t i = 0; i < linked.size(); ++i)
        EXPECT_EQ(linked[i], expected[i]);
    // The node numbers are the file format: (4227 << 14) + index.
    EXPECT_EQ(n_d23bs_tab_dummy.number, (4227 << 14) + 1040);
    // A parameter is numbered in the same way as an action, so moving a node to another index
    // changes what files refer to.
    EXPECT_EQ(n_d23bs_tab_sub_args_argument_value_str.number, (4227 << 14) + 716);
}

TEST_F(D23bs_schema, TheEnumerationsListTheirFieldsInSchemaOrder)
{
    const std::map<std::string, std::vector<std::string>> expected = {
        {"enu_symboltype", {"enu_real", "enu_integer", "enu_string", "enu_row"}},
        {"unit", {"mm", "inch"}},
        {"standard", {"din", "iso"}},
        {"commands", {"callp", "stopp"}},
        {"an_unit", {"radian", "degree", "minutes"}},
        {"url_spec", {"name", "content"}}};
    // The map sorts the enumerations by name, so their own order is not checked; the vectors do
    // keep the order of the fields.
    std::map<std::string, std::vector<std::string>> linked;
    for (const zor_node_rec* e : sch_list(&n_d23bs, appl_enums_of_application))
        linked[dbm_node_name(e)] = names(sch_list(e, appl_enum_fields_of_enum));
    EXPECT_EQ(linked, expected);
    // "radian" stands before "degree" in the list yet has the higher index, 790 against 789. A
    // field's number therefore cannot be worked out from its place.
    EXPECT_EQ(n_d23bs_an_unit_radian.number & 0x3fff, 790);
    EXPECT_EQ(n_d23bs_an_unit_degree.number & 0x3fff, 789);
    // Only "unit" converts into a value of its own.
    EXPECT_EQ(sch_list(&n_d23bs_unit, appl_representation_of_enum).at(0)->down, &n_basic_dreal);
    // The entry exists here but refers to nothing; at(0) would throw if the list itself were
    // empty.
    EXPECT_EQ(sch_list(&n_d23bs_an_unit, appl_representation_of_enum).at(0)->down, nullptr);
}

TEST_F(D23bs_schema, TheModuleChangesTheListsAndAttributesOfBasicItNames)
{
    EXPECT_EQ(names(sch_list(&n_basic_basic, appl_ref_actiongroups_of_menu), true),
              (std::vector<std::string>{"ag_string", "ag_prop", "ag_number", "ag_angle", "ag_length", "ag_table",
                                        "ag_group", "window", "viewing", "configure", "ag_optional", "ag_inrect",
                                        "input", "ag_output", "ag_externprog"}));
    EXPECT_EQ(names(sch_list(&n_basic_viewing, appl_ref_actions_of_actiongroup), true),
              (std::vector<std::string>{"view_pan", "view_zoom_in", "view_zoom_out", "view_full", "view_center",
                                        "view_rotate", "view_rotx", "view_roty", "view_rotz", "view_reset"}));
    // A name does not tell which module a node belongs to. The address shows that the fourth entry
    // is the module's own action.
    EXPECT_EQ(sch_list(&n_basic_viewing, appl_ref_actions_of_actiongroup).at(3)->down, &n_d23bs_view_full);
    EXPECT_EQ(names(sch_list(&n_basic_configure, appl_ref_actions_of_actiongroup), true),
              (std::vector<std::string>{"switch_digits", "switch_units", "option_columns"}));
    EXPECT_EQ(names(sch_list(&n_basic_input, appl_ref_actions_of_actiongroup), true),
              (std::vector<std::string>{"kex_outkex", "model_load", "user_outofstring"}));
    EXPECT_EQ(names(sch_list(&n_basic_bas_obj, appl_ref_objects_of_objectgroup), true),
              (std::vector<std::string>{"blstring", "wcoord", "angle", "length", "number", "prop", "tab",
                                        "tab_instance"}));
    const std::vector<std::string> attributes = names(sch_list(&n_basic_dynstring, appl_kex_attributes_of_value));
    // At least three entries are needed before the range of the first three is taken; further
    // attributes may follow them.
    ASSERT_GE(attributes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(attributes.begin(), attributes.begin() + 3),
              (std::vector<std::string>{"data", "norm", "s"}));
    const std::vector<std::string> kinds = names(sch_list(&n_basic_zor_blob_type_enum, appl_enum_fields_of_enum));
    const auto at = std::find(kinds.begin(), kinds.end(), "loc_table");
    ASSERT_NE(at, kinds.end());
    // The next position is tested before it is read, since "loc_table" could be the last field.
    ASSERT_NE(at + 1, kinds.end());
    EXPECT_EQ(*(at + 1), "table");
    EXPECT_EQ(n_basic_dir_name.codeset, 0x1u);
    for (const zor_node_rec* scalar :
         {&n_basic_scalar_plus, &n_basic_scalar_minus, &n_basic_scalar_multiply, &n_basic_scalar_devide})
        EXPECT_EQ(scalar->codeset, 0x2001u) << dbm_node_name(scalar);
    EXPECT_EQ(n_basic_scalar_invert.codeset, 0u);
    for (const zor_node_rec* group : {&n_basic_viewing, &n_basic_configure, &n_basic_input})
        EXPECT_EQ(group->codeset, 0u);
}

TEST_F(D23bs_schema, SomeActionsAreInNoGroupOfTheModuleAndSomeInGroupsOfBasic)
{
    // Keyed by name, so an action listed in several groups counts once. The 57 names and the 11
    // listed below add up to the module's 68 actions.
    std::map<std::string, int> grouped;
    for (const zor_node_rec* g : sch_list(&n_d23bs, appl_actiongroups_of_application))
        for (const zor_node_rec* ref : sch_list(g, appl_ref_actions_of_actiongroup))
            ++grouped[dbm_node_name(ref->down)];
    EXPECT_EQ(grouped.size(), 57u);
    for (const char* lone : {"string_of_url", "switch_standard", "output_formated_NT", "output_scaled_NT", "iterate",
                             "tab_dummy", "view_full", "view_center", "switch_digits", "switch_units",
                             "user_outofstring"})
        EXPECT_EQ(grouped.count(lone), 0u) << lone;
}

TEST_F(D23bs_schema, TheEventOfTheModuleIsNumberedAfterThoseOfBasic)
{
    const std::vector<zor_node_rec*> basic_events = sch_list(&n_basic, appl_events_of_application);
    ASSERT_NE(dbm_event_spec(&n_d23bs_continue_event), nullptr);
    // Event ids run on across modules from zero: with n events in "basic", those take 0 to n - 1
    // and this one gets n. An event added to "basic" therefore shifts this id.
    EXPECT_EQ(dbm_event_spec(&n_d23bs_continue_event)->event_id, static_cast<int32_t>(basic_events.size()));
    EXPECT_TRUE(dbm_node_has_attribute(&n_d23bs_continue_event, att_event_passive));
}
