// The places of the windows of models made of a selection: a grid of four
// columns of quarters of the work area, the first place whose window is
// closed taken again, none with ten viewports open.

#include "d2con_core/s_dupl_windows.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

// Ten stand-in windows; window n is open when open[n] is set.
struct Table {
    std::array<int, 10> tokens{};
    std::array<bool, 10> open{};
    Zor_viewport_window* window(int n) { return reinterpret_cast<Zor_viewport_window*>(&tokens[n]); }
    dupl3_window_slots::Viewport_of_number lookup()
    {
        return [this](int n) { return n >= 0 && n < 10 && open[n] ? window(n) : nullptr; };
    }
};

}  // namespace

TEST(D2conDuplWindows, PlacesRunAlongFourColumnsOfQuartersAndAClosedWindowsPlaceIsTakenAgain)
{
    Table table;
    dupl3_window_slots slots;
    struct Expected {
        int number;
        double x, y, x2, y2;
    } expected[] = {{0, 0, 0, 25, 25},  {1, 25, 0, 50, 25},  {2, 50, 0, 75, 25},
                    {3, 75, 0, 100, 25}, {4, 0, 25, 25, 50}, {5, 25, 25, 50, 50}};
    // Each place's window opens in the table as viewport 1 + number.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.number);
        const std::optional<dupl3_slot> s = slots.take(table.lookup());
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->number, e.number);
        EXPECT_EQ(s->x, e.x);
        EXPECT_EQ(s->y, e.y);
        EXPECT_EQ(s->x2, e.x2);
        EXPECT_EQ(s->y2, e.y2);
        table.open[1 + e.number] = true;
        slots.remember(e.number, table.window(1 + e.number));
    }
    EXPECT_EQ(slots.counter(), 6);

    // The windows of places 1 and 4 close: place 1 comes first, then 4,
    // then a new place; the counter grows only with the new one.
    table.open[2] = table.open[5] = false;
    for (int place : {1, 4}) {
        const std::optional<dupl3_slot> s = slots.take(table.lookup());
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->number, place);
        table.open[1 + place] = true;
        slots.remember(place, table.window(1 + place));
    }
    EXPECT_EQ(slots.counter(), 6);
    const std::optional<dupl3_slot> next = slots.take(table.lookup());
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->number, 6);
    EXPECT_EQ(slots.counter(), 7);
}

TEST(D2conDuplWindows, NineOpenViewportsLeaveAPlaceAndTenNone)
{
    Table table;
    dupl3_window_slots slots;
    table.open.fill(true);
    table.open[9] = false;
    ASSERT_TRUE(slots.take(table.lookup()).has_value());
    EXPECT_EQ(slots.counter(), 1);
    table.open[9] = true;
    EXPECT_FALSE(slots.take(table.lookup()).has_value());
    EXPECT_EQ(slots.counter(), 1);
}

// A place that never got a window (none could be made) is free again.
TEST(D2conDuplWindows, APlaceWithoutAWindowIsTakenAgain)
{
    Table table;
    dupl3_window_slots slots;
    ASSERT_EQ(slots.take(table.lookup())->number, 0);
    EXPECT_EQ(slots.take(table.lookup())->number, 0);
    EXPECT_EQ(slots.counter(), 1);
}
