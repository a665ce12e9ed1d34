// The keyed list: removal keeps head, tail and cursor right, iteration
// passes over the successor of a removed cursor cell, and released cells
// come back from the free list oldest first.

#include "lavis_tree/xb_list.h"

#include <gtest/gtest.h>

namespace {

int values[6] = {10, 11, 12, 13, 14, 15};

TEST(KeyedList, AnEmptyListHasNoFirstAndNoNext)
{
    xb_list_class list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.cursor_cell(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.count(), 0);
}

TEST(KeyedList, RemovingCellsKeepsHeadTailCursorAndCount)
{
    struct Case {
        const char* name;
        int remove;  // index of the cell removed (by key)
        int expected_head, expected_tail, expected_count;
    };
    const Case cases[] = {
        {"head", 0, 1, 2, 2},
        {"middle", 1, 0, 2, 2},
        {"tail", 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        xb_list_class list;
        for (int i = 0; i < 3; ++i)
            list.append(i, &values[i]);
        EXPECT_EQ(list.remove_key(c.remove), &values[c.remove]) << c.name;
        EXPECT_EQ(list.head_cell()->data, &values[c.expected_head]) << c.name;
        EXPECT_EQ(list.tail_cell()->data, &values[c.expected_tail]) << c.name;
        EXPECT_EQ(list.count(), c.expected_count) << c.name;
        // An append after a removed tail links after its predecessor.
        list.append(9, &values[5]);
        EXPECT_EQ(list.tail_cell()->data, &values[5]) << c.name;
        int n = 0;
        for (void* d = list.first(); d != nullptr; d = list.next())
            ++n;
        EXPECT_EQ(n, c.expected_count + 1) << c.name;
    }
    xb_list_class single;
    single.append(4, &values[4]);
    EXPECT_TRUE(single.remove_data(&values[4]));
    EXPECT_FALSE(single.remove_data(&values[4]));
    EXPECT_EQ(single.head_cell(), nullptr);
    EXPECT_EQ(single.tail_cell(), nullptr);
    EXPECT_EQ(single.cursor_cell(), nullptr);
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(single.remove_key(4), nullptr);
}

TEST(KeyedList, RemovingTheCursorCellPassesOverItsSuccessor)
{
    xb_list_class list;
    for (int i = 0; i < 4; ++i)
        list.append(i, &values[i]);
    EXPECT_EQ(list.first(), &values[0]);
    EXPECT_EQ(list.next(), &values[1]);
    // The cursor moves to 2; next() goes on to 3.
    EXPECT_EQ(list.remove_key(1), &values[1]);
    EXPECT_EQ(list.next(), &values[3]);
    EXPECT_EQ(list.next(), nullptr);
    // Removing another cell leaves the iteration alone.
    EXPECT_EQ(list.first(), &values[0]);
    EXPECT_TRUE(list.remove_data(&values[3]));
    EXPECT_EQ(list.next(), &values[2]);
}

TEST(KeyedList, FindCannotTellAMissingKeyFromANullData)
{
    xb_list_class list;
    list.append(1, nullptr);
    list.append(2, &values[2]);
    EXPECT_EQ(list.find(1), nullptr);
    EXPECT_EQ(list.find(7), nullptr);
    EXPECT_EQ(list.find(2), &values[2]);
    // The first of equal keys.
    list.append(2, &values[3]);
    EXPECT_EQ(list.find(2), &values[2]);
}

TEST(KeyedList, ReleasedCellsComeBackOldestFirstAndAreNeverFreed)
{
    xb_list_create_free_list();
    // Empty the free list so that the cells below are the only spare ones.
    std::vector<xb_list_cell*> taken;
    while (xb_list_free_count() > 0)
        taken.push_back(xb_list_new_cell());
    xb_list_cell* first = nullptr;
    xb_list_cell* second = nullptr;
    {
        xb_list_class list;
        first = list.append(1, &values[1]);
        second = list.append(2, &values[2]);
        // Destroyed without clear(): its cells join the free list.
    }
    EXPECT_EQ(xb_list_free_count(), 2);
    xb_list_class again;
    EXPECT_EQ(again.append(3, &values[3]), first);
    EXPECT_EQ(again.append(4, &values[4]), second);
    EXPECT_EQ(again.head_cell()->key, 3);
    EXPECT_EQ(xb_list_free_count(), 0);
    again.clear();
    EXPECT_EQ(again.count(), 0);
    EXPECT_EQ(again.head_cell(), nullptr);
    EXPECT_EQ(xb_list_free_count(), 2);
    for (xb_list_cell* c : taken)
        xb_list_release_cell(c);
}

}  // namespace
