// The interactive selection's state over the small model of the layer
// tests: one at a time, its event mask, its types and modes, and the
// rectangle operations through the applications' inside test.

#include "v3_layer_support.h"

#include "v3_fixture.h"

#include "v3_basic/v3_group_selection.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_language.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

// The elements the test puts inside every rectangle.
std::set<v3_element*> inside_elements;
std::array<int32_t, 4> last_rectangle;
bool test_inside(const int32_t* rectangle, v3_element* e, bool* inside)
{
    std::copy(rectangle, rectangle + 4, last_rectangle.begin());
    *inside = inside_elements.count(e) != 0;
    return true;
}

// Distances the test gives the elements (none: the call fails).
std::map<v3_element*, double> distances;
double test_distance(v3_element* e, int32_t, int32_t, void*, double, void* found)
{
    auto it = distances.find(e);
    *static_cast<bool*>(found) = it != distances.end();
    return it != distances.end() ? it->second : 0;
}

class V3_group_selection_test : public V3_layer_functions {
protected:
    void SetUp() override
    {
        V3_layer_functions::SetUp();
        saved_ = v3_tables().entry[0];
        entry_ = *saved_;
        entry_.inside_rectangle = test_inside;
        entry_.distance = test_distance;
        v3_tables().entry[0] = &entry_;
        tab = v3_special().table;
        group = v3_special().group;
    }
    void TearDown() override
    {
        v3_tables().entry[0] = saved_;
        inside_elements.clear();
        distances.clear();
        V3_layer_functions::TearDown();
    }
    const V3_application_entry* saved_ = nullptr;
    V3_application_entry entry_;
    v3_rule_node* tab = nullptr;
    v3_rule_node* group = nullptr;
};

TEST_F(V3_group_selection_test, OneSelectionAtATime)
{
    Mes_print_capture capture;
    V3_group_selection first(tab, {tab}, {in_top});
    ASSERT_TRUE(first.started());
    {
        V3_group_selection second(tab, {tab}, {});
        EXPECT_FALSE(second.started());
        EXPECT_NE(capture.text().find(v3_error_text(69)), std::string::npos) << capture.text();
    }
    EXPECT_EQ(first.selection(), (V3_selection{in_top}));
    EXPECT_EQ(group_selection_event_mask(0xffffffffu) & 0x700000u, 0u);
    EXPECT_EQ(group_selection_event_mask(0) & 0x880c01u, 0x880c01u);
    EXPECT_EQ(group_selection_event_mask(0x12345678u), (0x12345678u & 0xff07f3feu) | 0x880c01u);
}

TEST_F(V3_group_selection_test, TypesByModeAndTheirRefusal)
{
    Mes_print_capture capture;
    v3_rule_node* layer = v3_special().layer;
    V3_group_selection s(tab, {tab, group}, {});
    s.choose_type(layer);
    EXPECT_NE(capture.text().find(v3_error_text(6)), std::string::npos);
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{tab}));
    s.choose_type(group);
    EXPECT_EQ(s.current(), group);
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{group}));
    s.set_mode(V3_selection_mode::add_in_rectangle);
    s.choose_type(tab);
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{group, tab}));
    s.choose_type(group);
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{tab}));
    s.choose_all_types();
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{tab, group}));
    // Back in a pick mode the start type is the only one.
    s.set_mode(V3_selection_mode::pick_add);
    EXPECT_EQ(s.chosen(), (std::vector<v3_rule_node*>{tab}));
    EXPECT_EQ(s.current(), tab);
}

TEST_F(V3_group_selection_test, RectanglesAddAndRemoveOnlyTheChosenTypes)
{
    v3_layer_of(walls)->state = v3_layer_selectable;
    v3_layer_of(doors)->state = v3_layer_selectable;
    v3_element* g = v3_fixture_group(top, {in_top});
    inside_elements = {in_top, in_walls, g};
    V3_group_selection s(tab, {tab, group}, {});
    s.set_mode(V3_selection_mode::add_in_rectangle);
    s.rectangle({0, 0, 10, 10});
    EXPECT_EQ(s.selection(), (V3_selection{in_top, in_walls}));
    s.add_picked(in_doors); // not in a pick mode
    EXPECT_EQ(s.selection().size(), 2u);
    s.set_mode(V3_selection_mode::pick_add);
    s.add_picked(in_doors);
    s.merge_group(g);
    EXPECT_EQ(s.selection(), (V3_selection{in_top, in_walls, in_doors}));
    s.choose_type(group);
    s.add_picked(g);
    // Removing by rectangle takes only the chosen types.
    s.set_mode(V3_selection_mode::remove_in_rectangle);
    s.choose_type(tab);
    s.choose_type(group); // toggled off: only tab chosen
    ASSERT_EQ(s.chosen(), (std::vector<v3_rule_node*>{tab}));
    s.rectangle({0, 0, 10, 10});
    EXPECT_EQ(s.selection(), (V3_selection{in_doors, g}));
    s.release();
    EXPECT_TRUE(s.selection().empty());
}

// The function of programs that picks in a rectangle, over the same test.
TEST_F(V3_group_selection_test, PickGroupTakesTheElementsInsideTheRectangle)
{
    v3_layer_of(walls)->state = v3_layer_selectable;
    v3_element* g = v3_fixture_group(top, {in_top});
    names_.emplace_back("g", g);
    inside_elements = {in_top, in_walls, g};
    Outcome out = run("for i in pick_group({\"tab\"}, {10, 50, 30, 20}) do color(i, 7) end");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(last_rectangle, (std::array<int32_t, 4>{10, 20, 20, 30}));
    EXPECT_EQ(in_top->colour, 7);
    EXPECT_EQ(in_walls->colour, 7);
    EXPECT_EQ(in_doors->colour, 0); // doors is inactive
    EXPECT_EQ(g->colour, 0);
    // Within a layer; a name that is no type is reported and left out.
    out = run("for i in pick_group(walls, {\"tab\", \"circle\"}, {0, 0, 5.9, 5}) do color(i, 3) end");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("Function pick_group : circle is not a valid type."), std::string::npos) << out.output;
    EXPECT_EQ(last_rectangle, (std::array<int32_t, 4>{0, 0, 5, 5}));
    EXPECT_EQ(in_walls->colour, 3);
    EXPECT_EQ(in_top->colour, 7);
    out = run("pick_group(3, {0, 0, 1, 1})");
    EXPECT_NE(out.output.find("Function pick_group : wrong argument(s): (  (a group of) primitive-type(s) ) expected."),
              std::string::npos)
        << out.output;
    out = run("pick_group({\"tab\"})");
    EXPECT_NE(out.output.find("cannot pick in batch_mode!!!"), std::string::npos) << out.output;
}

TEST_F(V3_group_selection_test, RemoveNearestTakesTheClosestOfTheCurrentType)
{
    Mes_print_capture capture;
    v3_element* g = v3_fixture_group(top, {in_top});
    distances = {{in_top, 5}, {in_walls, 2}, {in_doors, 2}, {g, 0.5}};
    V3_group_selection s(tab, {tab, group}, {in_top, in_walls, in_doors, g});
    s.set_mode(V3_selection_mode::remove_nearest);
    // The group is nearer but of another type; of two at one distance the first.
    s.remove_nearest(1, 1);
    EXPECT_EQ(s.selection(), (V3_selection{in_top, in_doors, g}));
    distances.erase(in_doors);
    distances.erase(in_top);
    s.remove_nearest(1, 1);
    EXPECT_NE(capture.text().find(v3_error_text(22)), std::string::npos) << capture.text();
    EXPECT_EQ(s.selection().size(), 3u);
}

} // namespace
