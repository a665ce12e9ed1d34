// The rectangles of the V3 screen from the window's size, and which class
// lies at a position.

#include "v3_screen/v3_windows.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Checks the window table built from a width and height, the hit tests that turn a position into a
// window class, and the popup, drag and grid arithmetic beside them. The table and the mask of
// accepted classes are shared state reached through references. Each test that reads the table
// therefore builds it anew with v3_init_window_table before looking at it or changing it. Opening
// a popup fills a record of that table and sets its class in the mask, and closing undoes both.
struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};
Rect rect(const V3_window& w)
{
    // The content height, vertical_position, is not part of the comparison and has to be checked
    // separately.
    return {w.x, w.y, w.width, w.height};
}
// googletest finds this overload by argument-dependent lookup and uses it to show both rectangles
// when a comparison fails.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

TEST(V3Windows, LayoutOfAFullScreen)
{
    v3_init_window_table(1280, 1024);
    const V3_window_table& t = v3_windows();
    // The width is 1280 - 227 - 7 = 1046 and the height 1024 - 65 - 36 = 923.
    EXPECT_EQ(rect(t.graphic), (Rect{227, 65, 1046, 923}));
    EXPECT_EQ(t.graphic.vertical_position, 923);
    EXPECT_EQ(rect(t.text), (Rect{227, 994, 780, 23}));
    // Text and status share 1280 - 240 = 1040 pixels in the ratio 3 to 1, giving 780 and 260. The
    // status field starts 6 after the text field's end, at 227 + 780 + 6 = 1013.
    EXPECT_EQ(rect(t.status), (Rect{1013, 994, 260, 23}));
    EXPECT_EQ(rect(t.column[3]), (Rect{169, 68, 50, 948}));
    EXPECT_EQ(rect(t.panel), (Rect{5, 7, 216, 1010}));
    EXPECT_EQ(t.stop.x, 1280 - 57);
    EXPECT_EQ(t.global[0].x, 1280 - 114);
    EXPECT_EQ(t.global[5].x, 1280 - 384);
    EXPECT_EQ(t.global[5].window_class, v3_wc::global6);
    // Colours of the kinds of record.
    EXPECT_EQ(std::tie(t.field[0].foreground, t.field[0].background, t.field[0].highlight), std::make_tuple(6, 7, 9));
    EXPECT_EQ(t.command.background, 0);
    EXPECT_EQ(std::tie(t.popup[2].foreground, t.popup[2].background, t.popup[2].highlight), std::make_tuple(10, 11, 13));
    EXPECT_EQ(t.popup[3].window_class, v3_wc::popup1 << 3);
}

TEST(V3Windows, SmallWindowsKeepSizesUsable)
{
    // A window of 200 x 80 still has a graphic area of 1 x 1, and the
    // bottom fields' widths do not wrap round below W = 230.
    struct Case {
        int w, h;
        int text_width, status_width;
    };
    // At 300 the bottom fields share 300 - 240 = 60 pixels as 45 and 15. At 240 nothing is left,
    // and below that the difference is negative and must come out as 0.
    for (const Case c : {Case{200, 80, 0, 0}, Case{229, 100, 0, 0}, Case{230, 100, 0, 0}, Case{240, 100, 0, 0},
                         Case{300, 100, 45, 15}}) {
        SCOPED_TRACE(c.w);
        v3_init_window_table(c.w, c.h);
        const V3_window_table& t = v3_windows();
        EXPECT_EQ(t.text.width, c.text_width);
        EXPECT_EQ(t.status.width, c.status_width);
        EXPECT_EQ(t.status.x, 227 + c.text_width + 6);
        EXPECT_GE(t.graphic.width, 1);
        EXPECT_GE(t.graphic.height, 1);
    }
    // The loop leaves the table at 300 x 100, so the smallest size has to be built again.
    v3_init_window_table(200, 80);
    EXPECT_EQ(rect(v3_windows().graphic), (Rect{227, 65, 1, 1}));
}

TEST(V3Windows, HitTestsIncludeBorders)
{
    v3_init_window_table(1280, 1024);
    struct Case {
        int x, y;
        std::uint32_t window_class;
        int rel_x, rel_y;
    };
    const Case cases[] = {
        {7, 68, v3_wc::column1, 7, 68},         // top left corner
        {57, 1016, v3_wc::column1, 57, 1016},   // bottom right corner, inclusive
        {58, 500, v3_wc::nothing, 58, 500},     // between columns 1 and 2
        {61, 500, v3_wc::column1 << 1, 61, 500},
        {227, 65, v3_wc::graphic, 0, 0},        // the graphic area answers relative positions
        {1273, 988, v3_wc::graphic, 1046, 923},
        {1274, 988, v3_wc::nothing, 1274, 988},
        {227, 994, v3_wc::text, 227, 994},
        {1007, 1017, v3_wc::text, 1007, 1017},
        {1013, 994, v3_wc::status, 1013, 994},
        {1223, 10, v3_wc::stop, 1223, 10},
        {1166, 60, v3_wc::global1, 1166, 60},
        {896, 10, v3_wc::global6, 896, 10},
        {10, 10, v3_wc::rect_all, 10, 10},
        {571, 35, v3_wc::names, 571, 35},
        {0, 0, v3_wc::nothing, 0, 0},
    };
    for (const Case& c : cases) {
        // v3_class_at takes its coordinates by reference and rewrites them for the graphic area,
        // so it gets copies. For example (1273, 988) comes back as (1273 - 227, 988 - 65) = (1046,
        // 923).
        int x = c.x, y = c.y;
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(v3_class_at(x, y), c.window_class);
        EXPECT_EQ(x, c.rel_x);
        EXPECT_EQ(y, c.rel_y);
    }
}

TEST(V3Windows, VerticalPositionBoundsColumns)
{
    // A menu column's hit area ends at its content height.
    v3_init_window_table(1280, 1024);
    V3_window& c = v3_windows().column[0];
    // Column 1 starts at y 68, so with a content height of 100 its last row is 168, border
    // included, though the column itself is 948 high.
    c.vertical_position = 100;
    int x = 20, y = 168;
    EXPECT_EQ(v3_class_at(x, y), v3_wc::column1);
    y = 169;
    EXPECT_EQ(v3_class_at(x, y), v3_wc::nothing);
}

TEST(V3Windows, PopupsAreChosenAndHitInOrder)
{
    v3_init_window_table(1280, 1024);
    V3_window_table& t = v3_windows();
    // Plain distinct numbers stand in for X drawables. They let a popup be told apart by its
    // parent, top-level window or graphic area, and by its own pixmap.
    t.top.drawable = 100;
    t.graphic.drawable = 200;
    for (int i = 0; i < v3_popup_count; ++i)
        t.popup[i].drawable = t.popup_pixmap[i] = 300 + static_cast<unsigned long>(i);
    // The mask outlives a single test, so it is cleared here for the exact comparisons below.
    v3_accepted_classes() = 0;
    V3_popup_grid grids[5];
    // Four popups on the graphic area, overlapping at (60, 60); a fifth
    // takes popup 4 again.
    int used[5];
    for (int i = 0; i < 5; ++i) {
        v3_popup_open(10 * i, 10 * i, 100, 100, 2, 4, t.graphic.drawable, grids[i]);
        // The record points into the table's popup array, so the subtraction gives its index.
        used[i] = static_cast<int>(grids[i].record - t.popup);
    }
    EXPECT_EQ(used[0], 0);
    EXPECT_EQ(used[1], 1);
    EXPECT_EQ(used[2], 2);
    EXPECT_EQ(used[3], 3);
    // With all four records taken, the fifth call reuses the last one, so grids[3] and grids[4]
    // now share a record.
    EXPECT_EQ(used[4], 3);
    EXPECT_EQ(grids[0].cell_width, 50);
    EXPECT_EQ(grids[0].cell_height, 25);
    EXPECT_EQ(t.popup[0].width, 101);
    EXPECT_EQ(grids[0].saved, 300u);
    EXPECT_TRUE(v3_any_popup_open());

    // The two hit tests look through the popups in opposite orders.
    EXPECT_EQ(v3_graphic_class_at(60, 60), v3_wc::popup1);
    // Popup positions count from their parent's origin, so the graphic area's corner (227, 65) is
    // added to reach the same point in window coordinates.
    int x = 227 + 60, y = 65 + 60;
    EXPECT_EQ(v3_class_at(x, y), v3_wc::popup1 << 3);

    const std::uint32_t mask = v3_accepted_classes();
    // Four popups set four adjacent bits. The fifth opening adds none, as it shares popup 4's
    // class.
    EXPECT_EQ(mask, 0xFu * v3_wc::popup1);
    v3_popup_close(grids[4]);
    EXPECT_EQ(v3_accepted_classes(), mask & ~(v3_wc::popup1 << 3));
    EXPECT_EQ(t.popup[3].width, 0);
    EXPECT_EQ(grids[4].saved, 303u) << "popup 4 taken again keeps its own pixmap";
    EXPECT_EQ(t.popup[3].drawable, 303u);
    // Popups 1 to 3 are in use: the next one is popup 4 again.
    V3_popup_grid again;
    // The parent is now the top-level window, so (20, 20) below needs no offset.
    v3_popup_open(0, 0, 50, 50, 1, 1, t.top.drawable, again);
    EXPECT_EQ(again.record, &t.popup[3]);
    x = 20;
    y = 20;
    EXPECT_EQ(v3_class_at(x, y), v3_wc::popup1 << 3) << "a popup on the top-level window";
    // grids[3] is missing here because its record was taken over by grids[4] and then by again.
    for (V3_popup_grid* g : {&again, &grids[2], &grids[1], &grids[0]})
        v3_popup_close(*g);
    EXPECT_FALSE(v3_any_popup_open());
    EXPECT_EQ(v3_accepted_classes(), 0u);
}

TEST(V3Windows, DraggedRectangles)
{
    // From (10, 20) to (4, 50) in an area 100 high: the corners lie at y
    // 80 and 50 upwards.
    const V3_drag_rect r = v3_drag_rectangle(10, 20, 4, 50, 100);
    EXPECT_EQ(std::tie(r.x, r.y, r.width, r.height), std::make_tuple(4, 50, 6, 30));
    // Swapping the two corners must give the same rectangle, so a drag may run in either
    // direction.
    const V3_drag_rect same = v3_drag_rectangle(4, 50, 10, 20, 100);
    EXPECT_EQ(std::tie(same.x, same.y, same.width, same.height), std::make_tuple(4, 50, 6, 30));
}

TEST(V3Windows, GridItems)
{
    V3_popup_grid g;
    g.x = 100;
    g.y = 50;
    g.columns = 4;
    g.rows = 3;
    g.cell_width = 20;
    g.cell_height = 10;
    struct Case {
        int x, y, item;
    };
    // Items count from 1 along each row. (130, 65) lies in column 1 and row 1, both counted from
    // 0, which gives 1 * 4 + 1 + 1 = 6. The right and lower edges, 180 and 80, are already outside
    // and answer 0.
    for (const Case c : {Case{100, 50, 1}, Case{119, 59, 1}, Case{120, 50, 2}, Case{179, 79, 12}, Case{180, 60, 0},
                         Case{150, 80, 0}, Case{99, 55, 0}, Case{130, 65, 6}}) {
        EXPECT_EQ(v3_grid_item_at(g, c.x, c.y), c.item) << c.x << "," << c.y;
    }
    EXPECT_FALSE(v3_option_state_not_2(2));
    EXPECT_TRUE(v3_option_state_not_2(8));
    EXPECT_FALSE(v3_option_state_not_8(8));
    EXPECT_TRUE(v3_option_state_not_8(0));
}

TEST(V3Windows, ClassLabels)
{
    struct Case {
        std::uint32_t window_class;
        const char* label;
    };
    // Global classes run downwards, global 2 being global1 >> 1, while columns and popups shift
    // upwards. The value 3 has two bits set and so names no single class.
    for (const Case c : {Case{v3_wc::rect_all, "wc_ra: Rectangle/All"}, Case{v3_wc::global6, "wc_g6: global 6"},
                         Case{v3_wc::global1 >> 1, "wc_g2: global 2"}, Case{v3_wc::column1 << 2, "wc_c3: column 3"},
                         Case{v3_wc::status, "wc_sw: status window"}, Case{v3_wc::popup1 << 3, "wc_p4: popup"},
                         Case{v3_wc::changed, "wc_wc: command"}, Case{v3_wc::abort, "wc_invalid"},
                         Case{v3_wc::graphic, "wc_invalid"}, Case{3, "wc_invalid"}, Case{v3_wc::nothing, "wc_invalid"}})
        EXPECT_STREQ(v3_window_class_label(c.window_class), c.label);
    // The capture has to exist before the print call for its text to be collected.
    Mes_print_capture out;
    v3_print_window_class(v3_wc::stop, "now");
    EXPECT_EQ(out.text(), "\n*** now: wc_st: STOP\n");
}

} // namespace
