// The rows of a menu column and the entry a click or a page key picks.

#include "v3_dialog/v3_dialog_columns.h"

#include "v3_screen/v3_field.h"
#include "v3_screen/v3_input.h"
#include "v3_tables/v3_rule_node.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// a, (hidden), b, c: numbers 1 to 4 of application 2.
struct Column_list {
    Column_list()
    {
        for (int i = 0; i < 4; ++i) {
            v3_rule_node& n = nodes.emplace_back();
            n.number = static_cast<int16_t>(i + 1);
            n.application = 2;
            if (i > 0)
                nodes[static_cast<std::size_t>(i - 1)].next2 = &n;
        }
        v3_set_flag(&nodes[1], 69, 0);
    }
    v3_rule_node* node(int i) { return &nodes[static_cast<std::size_t>(i)]; }
    std::deque<v3_rule_node> nodes;
};

TEST(V3_dialog_columns, HiddenNodesTakeNoRow)
{
    Column_list l;
    struct Case {
        int y;
        int expected;
    };
    // Column top 100: row 1 from 100, row 2 from 150, row 3 from 200.
    for (const Case c : {Case{100, 0}, Case{149, 0}, Case{150, 2}, Case{230, 3}, Case{900, 3}})
        EXPECT_EQ(column_entry_at(l.node(0), 100, c.y), l.node(c.expected)) << "y " << c.y;
    EXPECT_EQ(column_entry_at(nullptr, 100, 120), nullptr);
    l.nodes[0].flags[5] = 1; // byte 69 bit 0: hidden
    l.nodes[2].flags[5] = 1;
    l.nodes[3].flags[5] = 1;
    EXPECT_EQ(column_entry_at(l.node(0), 100, 120), nullptr) << "nothing shown";
}

TEST(V3_dialog_columns, SelectionRowByNodeOrByNumber)
{
    Column_list l;
    V3_column_rows rows = column_list_rows(l.node(0), l.node(3));
    EXPECT_EQ(rows.rows, 3);
    EXPECT_EQ(rows.selected_row, 3);
    // A node outside the list with c's number and application selects c,
    // unless c has a bitmap of its own.
    v3_rule_node twin;
    twin.number = 3;
    twin.application = 2;
    EXPECT_EQ(column_list_rows(l.node(0), &twin).selected_row, 2);
    std::uint8_t bitmap[288] = {};
    l.nodes[2].icon = bitmap;
    EXPECT_EQ(column_list_rows(l.node(0), &twin).selected_row, -1);
    EXPECT_EQ(column_list_rows(l.node(0), nullptr).selected_row, -1);
}

TEST(V3_dialog_columns, PickByPointerAndByPageKey)
{
    Column_list l;
    V3_window column;
    column.window_class = v3_wc::column1;
    column.y = 10;
    column.height = 600;
    column.list_head = l.node(0);
    v3_current_event().key = 0;
    v3_current_event().y = 70;
    EXPECT_EQ(column_pick_entry(column), l.node(2));
    // Up on the first page stays there and answers its first shown node.
    v3_current_event().key = v3_key::up;
    EXPECT_EQ(column_pick_entry(column), l.node(0));
    EXPECT_EQ(column.list_head, l.node(0));
}

} // namespace
