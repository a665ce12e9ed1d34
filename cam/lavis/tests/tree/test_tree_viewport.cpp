// The viewport without a display: the mapping, the region that fills the
// window, the focus that keeps its place, and the highlighting of rows.

// GoogleTest before Xlib: Xlib defines None and Bool.
#include <gtest/gtest.h>

#include "tree_fixture.h"


namespace {

TEST(TreeViewport, TreePointsMapThroughScaleAndOffsets)
{
    Tree_viewport t;
    t.viewport.set_scale_and_offsets(0.33, 200, 200);
    int32_t px = 0, py = 0;
    t.viewport.tree_to_window(10, 10, &px, &py);
    EXPECT_EQ(px, 203);
    EXPECT_EQ(py, 203);
    int32_t x = 0, y = 0;
    t.viewport.window_to_tree(233, 167, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, -100);
}

TEST(TreeViewport, ARegionFillsTheWindowCentredAlongTheSpareAxis)
{
    struct Case {
        int32_t xmin, xmax, ymin, ymax;
        double scale;
        int32_t x_offset, y_offset;
    } cases[] = {
        {0, 800, 0, 300, 0.5, 0, 75},
        {0, 400, 0, 600, 0.5, 100, 0},
        // No width: scale 1.0 and the rectangle centred.
        {100, 100, 0, 300, 1.0, 100, 0},
        {-200, 200, -150, 150, 1.0, 200, 150},
    };
    for (const Case& c : cases) {
        Tree_viewport t(400, 300);
        add_box(t.viewport.get_root());
        t.viewport.set_region(c.xmin, c.xmax, c.ymin, c.ymax);
        EXPECT_DOUBLE_EQ(t.viewport.get_scale(), c.scale) << c.xmin << " " << c.xmax;
        EXPECT_EQ(t.viewport.get_x_offset(), c.x_offset) << c.xmin << " " << c.xmax;
        EXPECT_EQ(t.viewport.get_y_offset(), c.y_offset) << c.xmin << " " << c.xmax;
    }
}

TEST(TreeViewport, WithoutChildrenTheRegionFitAndScrollKeepTheirValues)
{
    Tree_viewport t;
    t.viewport.set_scale_and_offsets(0.7, 11, 12);
    t.viewport.set_region(0, 800, 0, 300);
    t.viewport.fit();
    t.viewport.scroll_by(5, 5);
    t.viewport.redraw();
    EXPECT_DOUBLE_EQ(t.viewport.get_scale(), 0.7);
    EXPECT_EQ(t.viewport.get_x_offset(), 11);
    EXPECT_EQ(t.viewport.get_y_offset(), 12);
}

TEST(TreeViewport, FitShowsTheWholeTreeWithAMarginAndPanningMovesIt)
{
    Tree_viewport t(400, 300);
    xb_node_class* only = add_box(t.viewport.get_root());
    t.viewport.set_fill(1);
    t.viewport.redraw();
    // The box (-50 .. 50, 0 .. 54) widened by 20: 140 x 94 into 400 x 300.
    EXPECT_DOUBLE_EQ(t.viewport.get_scale(), 400.0 / 140);
    int32_t px = 0, py = 0;
    t.viewport.tree_to_window(0, 27, &px, &py);
    EXPECT_NEAR(px, 200, 1);
    EXPECT_NEAR(py, 150, 1);
    t.viewport.scroll_by(10, 20);
    int32_t qx = 0, qy = 0;
    t.viewport.tree_to_window(0, 27, &qx, &qy);
    EXPECT_EQ(qx, px + 10);
    EXPECT_EQ(qy, py - 20);
    int32_t row = 7;
    EXPECT_EQ(t.viewport.find_node_at(px, py, &row), only);
    EXPECT_EQ(row, 0);
}

TEST(TreeViewport, TheFocusNodeKeepsItsPlaceInTheWindowWhenTheTreeChanges)
{
    Tree_viewport t(400, 300);
    xb_node_class* root = t.viewport.get_root();
    add_box(root);
    xb_node_class* focus = add_box(root);
    t.viewport.redraw();
    ASSERT_TRUE(t.viewport.set_focus_node(focus));
    int32_t x = 0, y = 0;
    root->get_position(&t.viewport, focus, &x, &y);
    int32_t before_x = 0, before_y = 0;
    t.viewport.tree_to_window(x, y, &before_x, &before_y);
    // A new tree before the others moves every tree along the siblings.
    auto* first = new xb_node_class;
    first->set_content(new Fixed_box(300, 54));
    first->insert(root, nullptr);
    t.viewport.redraw();
    root->get_position(&t.viewport, focus, &x, &y);
    int32_t after_x = 0, after_y = 0;
    t.viewport.tree_to_window(x, y, &after_x, &after_y);
    EXPECT_NEAR(after_x, before_x, 1);
    EXPECT_NEAR(after_y, before_y, 1);
    // A node that is not displayed cannot become the focus.
    focus->set_shown(0);
    EXPECT_FALSE(t.viewport.set_focus_node(focus));
    EXPECT_EQ(t.viewport.get_focus_node(), focus);
    // A node that goes is no longer the focus.
    focus->destroy();
    EXPECT_EQ(t.viewport.get_focus_node(), nullptr);
}

TEST(TreeViewport, RestoringAllRowsGivesBackOnlyTheHighlightedOnesColours)
{
    Tree_viewport t;
    t.viewport.colors()->highlight_color = 200;
    xb_node_class* node = add_box(t.viewport.get_root());
    xb_info_class* box = node->get_content();
    box->set_row_count(3);
    for (int32_t i = 0; i < 3; ++i)
        box->set_row_fill_color(i, 10 + i);
    t.viewport.highlight_node(node, 1, true);
    EXPECT_EQ(box->get_row_fill_color(1), 200u);
    // Another highlight is counted, not saved again.
    t.viewport.highlight_node(node, 1, true);
    box->set_row_fill_color(0, 50);
    t.viewport.highlight_node(node, -1, false);
    EXPECT_EQ(box->get_row_fill_color(0), 50u);
    EXPECT_EQ(box->get_row_fill_color(1), 11u);
    EXPECT_EQ(box->get_row_fill_color(2), 12u);
    // Still counted once: the record stays and takes a further row.
    box->set_row_fill_color(2, 33);
    t.viewport.highlight_node(node, 2, true);
    t.viewport.highlight_node(node, 2, false);
    EXPECT_EQ(box->get_row_fill_color(2), 33u);
    // A row beyond the rows changes no colour (the count still moves).
    t.viewport.highlight_node(node, 3, true);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(box->get_row_fill_color(i), 200u);
    t.viewport.highlight_node(node, 3, false);
    t.viewport.highlight_node(node, 1, false);
    // The count back at 0: the record went, a new highlight saves anew.
    box->set_row_fill_color(1, 77);
    t.viewport.highlight_node(node, 1, true);
    EXPECT_EQ(box->get_row_fill_color(1), 200u);
    t.viewport.highlight_node(node, 1, false);
    EXPECT_EQ(box->get_row_fill_color(1), 77u);
}

TEST(TreeViewport, ADetailTakesTheOverviewsDirectionAndMovesBetweenOverviews)
{
    Tree_viewport a, b, detail;
    add_box(detail.viewport.get_root());
    a.viewport.set_orientation(1);
    detail.viewport.set_fill(1);
    a.viewport.add_detail(&detail.viewport, 0, 100, 0, 75);
    EXPECT_EQ(detail.viewport.get_overview(), &a.viewport);
    EXPECT_EQ(detail.viewport.get_orientation(), 1u);
    EXPECT_EQ(detail.viewport.get_fill(), 0);
    EXPECT_EQ(a.viewport.first_detail(), &detail.viewport);
    b.viewport.add_detail(&detail.viewport, 0, 100, 0, 75);
    EXPECT_EQ(detail.viewport.get_overview(), &b.viewport);
    EXPECT_EQ(a.viewport.first_detail(), nullptr);
    b.viewport.set_orientation(0);
    EXPECT_EQ(detail.viewport.get_orientation(), 0u);
}

}  // namespace
