// The column window's layout, cell mapping and scrolling arithmetic.

#include <gtest/gtest.h>

#include "bro_fixture.h"

#include "frame/col_layout.h"

namespace {

TEST(ColumnLayout, CountsWholeCellsAndAPartialOneWithMoreThanFourPixelsOfItsStep)
{
    struct Case {
        int requested;
        double origin, extent;
        int expected;
    } cases[] = {
        {0, 0, 290, 10},   // 10 cells of 28 with 1 between take 289 pixels
        {0, 0, 293, 10},   // 3 pixels of an eleventh (and its spacing) do not count
        {0, 0, 294, 11},   // 4 do
        {0, 0, 304, 11},   // a cell more than half shown is counted once, not twice
        {0, 10, 300, 10},  // the origin takes its room
        {1, 0, 290, 1},    // a requested count that fits
        {12, 0, 290, 10},  // one that does not: what fits
        {0, 0, 10, 1},     // less than a cell, more than 4 pixels
        {0, 50, 10, 0},    // nothing left
    };
    for (const Case& c : cases)
        EXPECT_EQ(col_cells_that_fit(c.requested, 28, 1, c.origin, c.extent), c.expected)
            << "requested " << c.requested << " origin " << c.origin << " extent " << c.extent;
}

TEST(ColumnLayout, StripIsCutAtTheParentsEdgeLessItsShadowAndNeverEmpty)
{
    Col_layout_input in;
    in.cell_width = in.cell_height = 28;
    in.spacing = 1;
    in.requested_columns = 1;
    in.x = 4;
    in.y = 30;
    in.parent_width = 200;
    in.parent_height = 300;
    in.shadow = 2;
    const Col_layout l = col_compute_layout(in);
    EXPECT_EQ(l.columns, 1);
    EXPECT_EQ(l.width, 28);
    // 270 pixels: 9 whole cells and 9 pixels of a tenth.
    EXPECT_EQ(l.rows, 10);
    EXPECT_EQ(l.height, 300 - 2 - 30);
    in.parent_width = 0;
    in.parent_height = 0;
    const Col_layout none = col_compute_layout(in);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.width, 1);
    EXPECT_EQ(none.height, 1);
}

// The main window's four browser columns in their holder (4 x 28 + 5 x 1 =
// 117 wide, shadow 2): each shows one whole cell, the fourth too, which
// reaches into the holder's right shadow as the first reaches into its left.
TEST(ColumnLayout, EveryBrowserColumnIsOneWholeCellWide)
{
    Col_layout_input in;
    in.cell_width = in.cell_height = 28;
    in.spacing = 1;
    in.requested_columns = 1;
    in.parent_width = 117;
    in.parent_height = 500;
    in.shadow = 2;
    in.y = 1;
    for (int i = 0; i < 4; ++i) {
        in.x = 1 + i * 29;
        const Col_layout l = col_compute_layout(in);
        EXPECT_EQ(l.columns, 1) << "column " << i + 1;
        EXPECT_EQ(l.width, 28) << "column " << i + 1;
    }
}

TEST(ColumnLayout, CellsMapToPixelsAndBackInBothDirections)
{
    Col_grid g;
    g.columns = 3;
    g.rows = 2;
    g.cell_width = g.cell_height = 28;
    g.spacing = 1;
    struct Case {
        bool horizontal;
        int first_row, first_column, pos, x, y;
    } cases[] = {
        {false, 0, 0, 1, 0, 0},   {false, 0, 0, 3, 58, 0},  {false, 0, 0, 4, 0, 29},
        {false, 0, 0, 7, 0, -1},  {false, 1, 0, 4, 0, 0},   {false, 1, 0, 1, 0, -29},
        {true, 0, 0, 2, 0, 29},   {true, 0, 0, 3, 29, 0},   {true, 0, 0, 7, -1, 0},
        {true, 0, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        g.horizontal = c.horizontal;
        g.first_row = c.first_row;
        g.first_column = c.first_column;
        int x = 0, y = 0;
        g.cell_position(c.pos, &x, &y);
        EXPECT_EQ(x, c.x) << "pos " << c.pos << (c.horizontal ? " horizontal" : "");
        EXPECT_EQ(y, c.y) << "pos " << c.pos << (c.horizontal ? " horizontal" : "");
        if (x >= 0 && y >= 0) {
            EXPECT_EQ(g.cell_index_at(x + 27, y + 27), c.pos);
        }
    }
    g.columns = 0;
    int x = 0, y = 0;
    g.cell_position(1, &x, &y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// A column of `cells` filled cells, 4 rows of 28 + 1 high, the last cut by
// `height`.
struct Scroll_case {
    int cells;
    int height;
    int downs;  // steps down that move
};

int steps_down(Recording_column& column, int cells, int height)
{
    column.apply_layout(Col_layout{1, 4, 28, height});
    for (int p = 1; p <= cells; ++p)
        column.draw_cell_text(0, 0, "x", p);
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        const int before = column.get_grid().first_row;
        column.scroll(1);
        if (column.get_grid().first_row == before)
            break;
        ++moved;
    }
    return moved;
}

TEST(ColumnScrolling, DownStopsWhenTheLastCellIsWhollyVisible)
{
    const Scroll_case cases[] = {
        {3, 116, 0},  // all fit: no scrolling
        {4, 116, 0},
        {6, 116, 2},  // the fourth row is whole
        {6, 100, 3},  // a cut last cell allows one more step
    };
    for (const Scroll_case& c : cases) {
        Recording_column column;
        EXPECT_EQ(steps_down(column, c.cells, c.height), c.downs) << c.cells << " cells, height " << c.height;
    }
}

TEST(ColumnScrolling, UpAndHalfPagesStayInRangeAndSidewaysNeedsHorizontal)
{
    Recording_column column;
    column.apply_layout(Col_layout{1, 4, 28, 116});
    for (int p = 1; p <= 12; ++p)
        column.draw_cell_text(0, 0, "x", p);
    column.scroll(0);
    EXPECT_EQ(column.get_grid().first_row, 0);
    column.scroll(5);
    EXPECT_EQ(column.get_grid().first_row, 2);
    column.scroll(1);
    column.scroll(4);
    EXPECT_EQ(column.get_grid().first_row, 1);
    column.scroll(4);
    EXPECT_EQ(column.get_grid().first_row, 0);
    column.scroll(3);
    column.scroll(2);
    EXPECT_EQ(column.get_grid().first_column, 0);
    EXPECT_EQ(column.get_grid().first_row, 0);

    Zor_column_window row(nullptr, "win_m3c", false, 0, false, 0, 28, 28, 0, 1, 1, true);
    row.apply_layout(Col_layout{3, 1, 86, 28});
    for (int p = 1; p <= 5; ++p)
        row.draw_cell_text(0, 0, "x", p);
    row.scroll(1);
    EXPECT_EQ(row.get_grid().first_row, 0);
    row.scroll(3);
    row.scroll(3);
    row.scroll(3);
    EXPECT_EQ(row.get_grid().first_column, 2);  // the fifth cell shows after two steps
    row.scroll(2);
    EXPECT_EQ(row.get_grid().first_column, 1);
}

TEST(ColumnScrolling, ANewLayoutEmptiesTheColumn)
{
    Recording_column column;
    for (int p = 1; p <= 12; ++p)
        column.draw_cell_text(0, 0, "x", p);
    column.scroll(1);
    column.apply_layout(Col_layout{1, 5, 28, 150});
    EXPECT_EQ(column.get_depth(), 0);
    EXPECT_EQ(column.get_grid().first_row, 0);
    EXPECT_EQ(column.get_cells_per_page(), 5);
}

} // namespace
