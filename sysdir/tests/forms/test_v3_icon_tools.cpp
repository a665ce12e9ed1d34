// The icon editor's tools on the grid, the icon data form and the strip.

#include "v3_forms/v3_icon_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

namespace {

using Cells = std::set<std::pair<int, int>>;

// Draws on the icon editor's grid and compares the set of cells that are on, which makes the order
// of drawing irrelevant. Each test starts from a cleared canvas and uses one group of tools:
// shapes, shifts, brushes and capture, or packing into icon bytes. The canvas also keeps a
// bounding box of what was drawn, checked after drawing and shifting. The strip that pages through
// the icons is tested on its own, without a canvas.
Cells set_cells(const V3_icon_canvas& c)
{
    Cells out;
    for (int x = 0; x < v3_icon_size; ++x)
        for (int y = 0; y < v3_icon_size; ++y)
            if (c.grid.at(x, y))
                out.insert({x, y});
    return out;
}

V3_icon_canvas empty()
{
    V3_icon_canvas c;
    c.clear();
    return c;
}

TEST(V3_icon_tools, LinesRectanglesAndCircles)
{
    V3_icon_canvas line = empty();
    line.line(0, 0, 3, 1);
    // The line rises by a third of a cell per column: 1/3 rounds to row 0 and 2/3 to row 1.
    EXPECT_EQ(set_cells(line), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // An end outside the grid draws nothing.
    V3_icon_canvas outside = empty();
    // The last index is 47. A line with an end at 48 is dropped whole, not clipped at the border.
    outside.line(2, 2, 48, 2);
    EXPECT_TRUE(set_cells(outside).empty());

    V3_icon_canvas circle = empty();
    // A circle is given by its centre and a point on its rim, here with radius 1. At this size the
    // centre cell is set too, even though the circle is not filled.
    circle.circle(10, 10, 11, 10, false);
    EXPECT_EQ(set_cells(circle), (Cells{{10, 10}, {9, 10}, {11, 10}, {10, 9}, {10, 11}}));

    V3_icon_canvas ring = empty(), disc = empty();
    ring.circle(20, 20, 25, 20, false);
    disc.circle(20, 20, 25, 20, true);
    EXPECT_TRUE(ring.grid.at(25, 20) && ring.grid.at(15, 20) && ring.grid.at(20, 25));
    EXPECT_FALSE(ring.grid.at(22, 20));
    EXPECT_TRUE(disc.grid.at(22, 20) && disc.grid.at(21, 22));
    EXPECT_GT(set_cells(disc).size(), set_cells(ring).size());

    V3_icon_canvas frame = empty(), block = empty();
    // The corners may come in either order. The block covers 4 by 4 cells, and the frame lacks the
    // 2 by 2 inside, leaving 12.
    frame.rectangle(5, 6, 2, 3, false);
    block.rectangle(5, 6, 2, 3, true);
    EXPECT_EQ(set_cells(block).size(), 16u);
    EXPECT_EQ(set_cells(frame).size(), 12u);
    EXPECT_FALSE(frame.grid.at(3, 4));
    EXPECT_EQ((std::array{block.min_x, block.min_y, block.max_x, block.max_y}), (std::array{2, 3, 5, 6}));

    // Drawing with the clear value takes cells away.
    block.draw_value = 0;
    block.line(2, 3, 5, 3);
    EXPECT_EQ(set_cells(block).size(), 12u);
}

TEST(V3_icon_tools, ShiftsMoveTheBoxByOneCell)
{
    V3_icon_canvas c = empty();
    c.set(0, 5);
    c.set(1, 5);
    c.set(4, 9);
    // Column 1 moves onto column 0, whose own cell is lost, and the cell at column 4 goes to 3.
    c.shift_left(0);
    EXPECT_EQ(set_cells(c), (Cells{{0, 5}, {3, 9}}));
    EXPECT_EQ(c.max_x, 3);

    // Only columns from 2 on move, so the cell in column 0 stays; the row shifts below treat row 5
    // the same way.
    c.shift_right(2);
    EXPECT_EQ(set_cells(c), (Cells{{0, 5}, {4, 9}}));

    c.shift_down(6);
    EXPECT_EQ(set_cells(c), (Cells{{0, 5}, {4, 10}}));
    EXPECT_EQ(c.max_y, 10);
    c.shift_up(7);
    EXPECT_EQ(set_cells(c), (Cells{{0, 5}, {4, 9}}));

    // At the border the last row goes off the grid.
    V3_icon_canvas bottom = empty();
    bottom.set(7, 46);
    bottom.set(7, 47);
    bottom.shift_down(46);
    EXPECT_EQ(set_cells(bottom), (Cells{{7, 47}}));
}

TEST(V3_icon_tools, BrushSizesAndCapture)
{
    // Brush positions are in pixels, with 8 to a cell and the first centre at 4, so pixel 20 is
    // the centre of cell 2. Near the corner only the cells that exist are set.
    struct Case {
        int px, py, pen;
        Cells cells;
    } cases[] = {
        {20, 20, 4, {{2, 2}}},
        {20, 20, 5, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
        // Centres at 12, 20, 28: within 7 of 16 are 12 and 20.
        {16, 16, 6, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {20, 20, 6, {{2, 2}}},
        {2, 2, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        V3_icon_canvas canvas = empty();
        canvas.brush(c.px, c.py, c.pen);
        EXPECT_EQ(set_cells(canvas), c.cells) << c.px << " " << c.pen;
    }
    V3_icon_canvas captured = empty();
    captured.capture([](int x, int y) { return x == y || x == 47; });
    // The diagonal and the last column have 48 cells each and share the one at (47, 47).
    EXPECT_EQ(set_cells(captured).size(), 48u + 47u);
    EXPECT_EQ(captured.max_x, 47);
}

TEST(V3_icon_tools, IconDataHasTheLeftmostPixelInBitZero)
{
    V3_icon_canvas c = empty();
    c.set(0, 0);
    c.set(9, 0);
    c.set(47, 47);
    const V3_icon_data data = c.pack();
    EXPECT_EQ(data[0], 0x01);
    EXPECT_EQ(data[1], 0x02);
    // A row takes 6 bytes, so (47, 47) is in byte 47 * 6 + 5 = 287, in its highest bit.
    EXPECT_EQ(data[287], 0x80);
    int bits = 0;
    for (std::uint8_t b : data)
        bits += __builtin_popcount(b);
    // Three bits in all show that no other byte was touched.
    EXPECT_EQ(bits, 3);

    V3_icon_canvas back = empty();
    back.take(data);
    EXPECT_EQ(set_cells(back), set_cells(c));
}

TEST(V3_icon_tools, StripPagesByTenAndRingsAtTheEnds)
{
    V3_icon_strip strip{0, 25};
    EXPECT_FALSE(strip.previous());
    EXPECT_TRUE(strip.next());
    EXPECT_EQ(strip.first, 10);
    EXPECT_TRUE(strip.next());
    // A full step would give 20, but the last page of ten out of 25 starts at 15. Moves that
    // change nothing return false.
    EXPECT_EQ(strip.first, 15);
    EXPECT_FALSE(strip.next());
    EXPECT_FALSE(strip.end());
    EXPECT_TRUE(strip.begin());
    EXPECT_TRUE(strip.end());
    EXPECT_EQ(strip.first, 15);

    V3_icon_strip few{0, 4};
    // Four icons fit on one page, so there is nowhere to go.
    EXPECT_FALSE(few.next());
    EXPECT_FALSE(few.end());

    EXPECT_EQ(V3_icon_strip::slot_at(21), 0);
    // Slots are 57 pixels apart and the first contains 21, so 78 falls in slot 1; 10 lies to the
    // left of them all.
    EXPECT_EQ(V3_icon_strip::slot_at(78), 1);
    EXPECT_EQ(V3_icon_strip::slot_at(21 + 57 * 11), 11);
    EXPECT_EQ(V3_icon_strip::slot_at(10), -1);
}

} // namespace
