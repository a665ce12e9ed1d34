// Synthetic clicks posted to a dialog level, and the status window's
// scroll position.

#include "v3_dialog/v3_dialog_prepare.h"

#include "v3_screen/v3_input.h"
#include "v3_tables/v3_rule_node.h"

#include "v3_screen/v3_field.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Posts synthetic clicks into hand-made windows and reads them back from the shared current event,
// then checks the status window's scroll arithmetic. A posted click leaves the event unconsumed,
// while a request that finds no row leaves it consumed. Rows are 50 units high and counted from 1
// below the window's y, which is how the expected positions are worked out.
constexpr std::uint32_t column3 = v3_wc::column1 << 2;

V3_window column_at(std::uint32_t window_class, int y)
{
    V3_window w;
    w.window_class = window_class;
    w.x = 10;
    w.y = y;
    return w;
}

TEST(V3_dialog_prepare, TopAndHighlightedRowPostAnUnconsumedClick)
{
    V3_window w = column_at(v3_wc::column1, 100);
    w.highlighted_row = 3;
    // A key left over from an earlier event must not survive the posted click, hence the check for
    // 0 below.
    v3_current_event().key = v3_key::ret;
    EXPECT_EQ(dialog_prepare_input(w, 0), 101);
    // This is a reference to the shared event, so it also shows what the next call posts.
    const V3_current_event& e = v3_current_event();
    EXPECT_EQ(e.window_class, v3_wc::column1);
    EXPECT_FALSE(e.consumed);
    EXPECT_EQ(e.key, 0u);
    EXPECT_EQ(e.x, 11);
    // Row 3 spans 201 to 250.
    const int middle = dialog_prepare_input(w, 1);
    EXPECT_EQ(middle, e.y);
    EXPECT_GT(middle, 100 + 150 - 49);
    EXPECT_LT(middle, 100 + 150);
    EXPECT_EQ(dialog_prepare_input(w, 7), 7) << "other ways answer the way";
}

TEST(V3_dialog_prepare, Column3RowsOfTheShownRule)
{
    // seq { p1, alt { a1 }, rep { r1 }, p2 }: rows p1 1, alt 2, rep 3, r1 4,
    // rep again 5, p2 6.
    std::deque<v3_rule_node> store;
    // A deque keeps its elements in place while it grows, so the node pointers linked below stay
    // valid.
    auto make = [&](std::uint16_t kind) {
        v3_rule_node& n = store.emplace_back();
        n.kind = kind;
        return &n;
    };
    // The children do not hang on the parent directly: sub2 is a sequence node, and its next2 is
    // the first child.
    auto under = [&](v3_rule_node* parent, v3_rule_node* child) {
        parent->sub2 = make(v3_kind_sequence);
        parent->sub2->next2 = child;
        return parent;
    };
    v3_rule_node* p1 = make(v3_kind_typed_value);
    v3_rule_node* a1 = make(v3_kind_typed_value);
    v3_rule_node* alt = under(make(v3_kind_alternative), a1);
    v3_rule_node* r1 = make(v3_kind_typed_value);
    v3_rule_node* rep = under(make(v3_kind_repetition), r1);
    v3_rule_node* p2 = make(v3_kind_typed_value);
    p1->next2 = alt;
    alt->next2 = rep;
    rep->next2 = p2;
    v3_rule_node* seq = under(make(v3_kind_sequence), p1);

    V3_window c3 = column_at(column3, 20);
    c3.list_head = seq;
    // p2 is in row 6, which spans 271 to 320 in a window at y 20; the click falls on its first
    // unit, 271.
    EXPECT_EQ(dialog_prepare_input(c3, 2, p2), 20 + 300 - 49);
    EXPECT_FALSE(v3_current_event().consumed);
    EXPECT_EQ(dialog_prepare_input(c3, 3), 20 + 150 - 49) << "the repetition's first row";
    EXPECT_FALSE(v3_current_event().consumed);

    struct No_row {
        const char* what;
        V3_window window;
        int way;
        const v3_rule_node* next;
    };
    // Same rule as c3 under a neighbouring class, so only the column can make the request fail.
    V3_window c2 = c3;
    c2.window_class = v3_wc::column1 << 1;
    V3_window empty = column_at(column3, 20);
    V3_window no_repetition = c3;
    no_repetition.list_head = p2;
    const No_row cases[] = {
        {"another column", c2, 2, p2},
        {"another column, way 3", c2, 3, nullptr},
        {"node in a closed alternative", c3, 2, a1},
        {"no node", c3, 2, nullptr},
        {"no rule shown", empty, 3, nullptr},
        {"no repetition shown", no_repetition, 3, nullptr},
    };
    for (const No_row& c : cases) {
        // Reset before each call, so that a true afterwards comes from this call and not from the
        // previous case.
        v3_current_event().consumed = false;
        dialog_prepare_input(c.window, c.way, c.next);
        EXPECT_TRUE(v3_current_event().consumed) << c.what;
    }
}

TEST(V3_dialog_prepare, StatusScrollPositions)
{
    struct Case {
        int position;
        std::uint32_t key;
        int length;
        int expected;
    };
    // Left and right move by 4. Left stays put if it would fall below 1 (4 stays, 5 becomes 1),
    // and right stops once the position has reached 254, though 252 may still step to 256. End
    // gives the length less 15, but at least 1.
    const Case cases[] = {
        {40, v3_key::begin, 100, 1},  {1, v3_key::end, 100, 85},    {40, v3_key::end, 10, 1},   {40, v3_key::left, 100, 36},
        {4, v3_key::left, 100, 4},    {5, v3_key::left, 100, 1},    {250, v3_key::right, 300, 254}, {254, v3_key::right, 300, 254},
        {252, v3_key::right, 300, 256}, {40, v3_key::up, 100, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialog_status_position(c.position, c.key, c.length), c.expected)
            << c.position << " key " << c.key << " length " << c.length;
}

} // namespace
