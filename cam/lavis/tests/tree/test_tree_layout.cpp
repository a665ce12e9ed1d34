// The contour-sweep layout: the offsets of leaves and forests, the depth
// of children, hidden nodes, the threads, the bounds, positions and picks.

// GoogleTest before Xlib: Xlib defines None and Bool.
#include <gtest/gtest.h>

#include "tree_fixture.h"

#include "lavis_tree/xb_list.h"


#include <cstring>
#include <map>
#include <string>

namespace {

// Each test gets a fresh viewport. Offsets, depths and contours hold only after layout(), so the
// tests build the tree, hide nodes or set the orientation first and call it afterwards.
class TreeLayout : public ::testing::Test {
protected:
    // The factors are shared by the whole program, so a value set by another test would otherwise
    // change the distances expected here.
    void SetUp() override { xb_set_layout_factors(xb_layout_factors{}); }
    Tree_viewport t;
    xb_node_class* root() { return t.viewport.get_root(); }
    void layout() { root()->layout(true, &t.viewport); }
};

// The first child's offset counts from its parent, a later one's from the sibling before it, and a
// positive offset leads to a smaller coordinate. The pair is centred: the first lies at +60, the
// second at 60 - 120 = -60.
TEST_F(TreeLayout, TwoLeafChildrenSitEitherSideOfTheirParentWithThreadsBothWays)
{
    xb_node_class* parent = add_box(root());
    xb_node_class* first = add_box(parent);
    xb_node_class* second = add_box(parent);
    layout();
    EXPECT_EQ(second->get_offset(), 120);  // rnd(20.4 + 100)
    EXPECT_EQ(first->get_offset(), -60);
    // Below a box 54 high, two layout units further down.
    EXPECT_EQ(parent->get_depth(), 0);
    EXPECT_EQ(first->get_depth(), 54 + 68);
    EXPECT_EQ(second->get_depth(), 122);
    EXPECT_EQ(sibling_position(t.viewport, first), sibling_position(t.viewport, parent) + 60);
    EXPECT_EQ(sibling_position(t.viewport, second), sibling_position(t.viewport, parent) - 60);
    // Neither child has children of its own, so its contour goes on as a thread to the other leaf;
    // the offset stored with it is the signed way there, 120 out and -120 back.
    EXPECT_EQ(first->get_lead_contour(), second);
    EXPECT_EQ(first->get_lead_offset(), 120);
    EXPECT_EQ(second->get_trail_contour(), first);
    EXPECT_EQ(second->get_trail_offset(), -120);
    EXPECT_EQ(parent->get_lead_contour(), first);
    EXPECT_EQ(parent->get_trail_contour(), second);
}

TEST_F(TreeLayout, TreesOfAForestKeepTheExtraDistanceBetweenThem)
{
    add_box(root());
    xb_node_class* second = add_box(root());
    layout();
    // rnd(20.4 + 100) = 120 from the brother distance, then rnd(20.4 + 120).
    EXPECT_EQ(second->get_offset(), 140);
    // The trees directly under the root start at depth 0, with no room for a link above them.
    EXPECT_EQ(second->get_depth(), 0);
}

// The hidden box is 500 wide, so any room kept for it would show in b's offset, which stays at the
// 120 of direct neighbours. Hiding a node hides its children too.
TEST_F(TreeLayout, AHiddenNodeTakesNoPlaceAndIsNeitherPickedNorBounded)
{
    xb_node_class* parent = add_box(root());
    xb_node_class* a = add_box(parent);
    xb_node_class* hidden = add_box(parent, 500, 54);
    add_box(hidden);
    xb_node_class* b = add_box(parent);
    hidden->set_shown(0);
    layout();
    EXPECT_EQ(b->get_offset(), 120);
    EXPECT_EQ(a->get_offset(), -60);
    int32_t x = 0, y = 0;
    EXPECT_FALSE(root()->get_position(&t.viewport, hidden, &x, &y));
    EXPECT_FALSE(root()->get_position(&t.viewport, hidden->first_child(), &x, &y));
    EXPECT_FALSE(hidden->first_child()->is_displayed(&t.viewport));
    EXPECT_TRUE(b->is_displayed(&t.viewport));
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    root()->get_bounds(&t.viewport, &xmin, &xmax, &ymin, &ymax);
    // The outer children are centred at 60 either side and are 100 wide, so the bounds reach 60 +
    // 50 = 110.
    EXPECT_EQ(xmin, -110);
    EXPECT_EQ(xmax, 110);
    EXPECT_EQ(ymax, 122 + 54);
    // A hidden node has empty bounds: the values left from the call above are overwritten with
    // zeros.
    hidden->get_bounds(&t.viewport, &xmin, &xmax, &ymin, &ymax);
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(xmax, 0);
    EXPECT_EQ(ymin, 0);
    EXPECT_EQ(ymax, 0);
}

TEST_F(TreeLayout, TheBoundsOfAForestOfOneBoxAreTheBox)
{
    add_box(root());
    layout();
    // Starting at 1 shows that the zero of ymin is really written.
    int32_t xmin = 1, xmax = 1, ymin = 1, ymax = 1;
    root()->get_bounds(&t.viewport, &xmin, &xmax, &ymin, &ymax);
    EXPECT_EQ(xmin, -50);
    EXPECT_EQ(xmax, 50);
    EXPECT_EQ(ymin, 0);
    EXPECT_EQ(ymax, 54);
    // With the depth along x the axes trade places.
    t.viewport.set_orientation(1);
    layout();
    root()->get_bounds(&t.viewport, &xmin, &xmax, &ymin, &ymax);
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(xmax, 100);
    EXPECT_EQ(ymin, -27);
    EXPECT_EQ(ymax, 27);
}

// The children lie 60 either side of their parents, so a2 and b1 are b's offset less 120 apart. An
// offset of 140 would leave 20 between the centres of boxes 100 wide.
TEST_F(TreeLayout, DeepNeighboursArePushedApartWhereTheirChildrenMeet)
{
    xb_node_class* a = add_box(root());
    add_box(a);
    xb_node_class* a2 = add_box(a);
    xb_node_class* b = add_box(root());
    xb_node_class* b1 = add_box(b);
    add_box(b);
    layout();
    // Without the sweep b would lie 140 from a, its first child on a's last.
    EXPECT_GT(b->get_offset(), 140);
    const int32_t apart = sibling_position(t.viewport, a2) - sibling_position(t.viewport, b1);
    // The centres must be 120 to 160 apart, which leaves a gap of 20 to 60 between the two boxes.
    EXPECT_GE(apart, 100 + 2 * 10);
    EXPECT_LE(apart, 100 + 2 * 19 + 21 + 1);
}

// get_position gives the corner with the smallest x and y, not the centre: the only child is
// centred on its parent, so half its size shows as -20 across a height of 40 and as -40 across a
// width of 80.
TEST_F(TreeLayout, TheOrientationChoosesTheAxesOfTheBoxCorners)
{
    xb_node_class* parent = add_box(root(), 100, 54);
    xb_node_class* child = add_box(parent, 80, 40);
    t.viewport.set_orientation(1);
    layout();
    int32_t x = 0, y = 0;
    ASSERT_TRUE(root()->get_position(&t.viewport, child, &x, &y));
    // Depth along x: the parent's width and two units.
    EXPECT_EQ(x, 100 + 68);
    EXPECT_EQ(y, -20);
    t.viewport.set_orientation(0);
    layout();
    ASSERT_TRUE(root()->get_position(&t.viewport, child, &x, &y));
    EXPECT_EQ(x, -40);
    EXPECT_EQ(y, 54 + 68);
}

TEST_F(TreeLayout, APickBetweenBoxesFindsTheNearestAndLeavesTheRowAlone)
{
    xb_node_class* left = add_box(root());
    xb_node_class* right = add_box(root());
    layout();
    // left centred at +70, right at -70 (offsets -70 and 140).
    int32_t row = 42;
    // The left box covers x from 20 to 120, so this point is inside it and the row is written.
    EXPECT_EQ(root()->find_at(&t.viewport, 60, 20, &row), left);
    EXPECT_EQ(row, 0);
    row = 42;
    // The gap runs from -20 to 20. At -5 the right box is 15 away and the left one 25, so the
    // right one is found; at 5 it is the other way round. The row keeps its 42 because no box
    // holds the point.
    EXPECT_EQ(root()->find_at(&t.viewport, -5, 27, &row), right);
    EXPECT_EQ(row, 42);
    EXPECT_EQ(root()->find_at(&t.viewport, 5, 27, &row), left);
    EXPECT_EQ(row, 42);
    xb_list_class inside;
    // The boxes together cover -120 to 120 and 0 to 54, so this rectangle goes beyond them on all
    // sides.
    root()->collect_in_rectangle(&t.viewport, -125, 125, -1, 60, &inside);
    EXPECT_EQ(inside.count(), 2);
    inside.clear();
    // Touching a box's edge is not inside it.
    root()->collect_in_rectangle(&t.viewport, -120, 120, 0, 60, &inside);
    EXPECT_EQ(inside.count(), 0);
    Tree_viewport empty;
    // With no box in the tree there is no nearest one, and the pick is null.
    EXPECT_EQ(empty.viewport.get_root()->find_at(&empty.viewport, 0, 0, &row), nullptr);
}

TEST_F(TreeLayout, InsertAndReplaceRefuseWhatDoesNotFit)
{
    xb_node_class* p = add_box(root());
    xb_node_class* q = add_box(root());
    xb_node_class* under_q = add_box(q);
    xb_node_class* moved = add_box(p);
    // The second argument is the sibling to follow, null meaning the first place. under_q is a
    // child of q, not of p, so the insert is refused with 1.
    EXPECT_EQ(moved->insert(p, under_q), 1);
    EXPECT_EQ(moved->get_parent(), p);
    EXPECT_EQ(p->first_child(), nullptr);
    xb_node_class loose;
    EXPECT_EQ(loose.replace(nullptr), 1);
    // The moved node takes q's place; q is unlinked.
    EXPECT_EQ(q->replace(moved), 0);
    EXPECT_EQ(root()->first_child()->next_sibling(), moved);
    EXPECT_EQ(q->get_parent(), nullptr);
    // q no longer hangs in the tree, so the test destroys it itself.
    q->destroy();
}

// from_table receives only a name, so the map reaches it through this pointer, which must point to
// a living map whenever the factors are read.
const std::map<std::string, std::string>* table = nullptr;
// Null stands for a name that is not set; a found text belongs to the map and lives no longer than
// it.
const char* from_table(const char* name)
{
    auto it = table->find(name);
    return it != table->end() ? it->second.c_str() : nullptr;
}

// Both limits are themselves refused. A refused value, or a text that is no number, leaves that
// factor at its own default.
TEST(TreeLayoutFactors, OnlyValuesBetweenZeroAndAThousandAreTaken)
{
    struct Case {
        const char* value;
        double expected;
    } cases[] = {{"0", 0.6}, {"1000", 0.6}, {"-3", 0.6}, {"abc", 0.6}, {"2.5", 2.5}, {"999.5", 999.5}};
    for (const Case& c : cases) {
        const std::map<std::string, std::string> values{{"xx_factor", c.value}, {"xx_height", c.value}};
        table = &values;
        const xb_layout_factors f = xb_layout_factors_from(from_table);
        EXPECT_DOUBLE_EQ(f.xx_factor, c.expected) << c.value;
        // An expected 0.6 marks a refused value, and the default of xx_height is 0.8 instead. An
        // accepted value of 0.6 could therefore not be added as a case.
        EXPECT_DOUBLE_EQ(f.xx_height, c.expected == 0.6 ? 0.8 : c.expected) << c.value;
        // This name is not in the table, so its default stays.
        EXPECT_DOUBLE_EQ(f.body_dist_factor, 0.9);
    }
    xb_layout_factors wide;
    wide.xx_factor = 2.5;
    xb_set_layout_factors(wide);
    // Both distances grow with xx_factor: 2.5 * 34 = 85 and 17 * 2.5 = 42.5.
    EXPECT_DOUBLE_EQ(xb_brother_distance(), 2.5 * 34);
    EXPECT_DOUBLE_EQ(xb_link_distance(), 17 * 2.5);
    // This test does not use the fixture, so it puts the shared factors back itself; the two
    // values below are those of the defaults.
    xb_set_layout_factors(xb_layout_factors{});
    EXPECT_DOUBLE_EQ(xb_forest_bottom(), 61.2);
    EXPECT_NEAR(xb_body_distance(), 18.36, 1e-12);
}

}  // namespace
