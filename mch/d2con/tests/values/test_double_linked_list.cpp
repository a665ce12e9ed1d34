// The pooled doubly linked list of the contour code: its walks, its removal
// and its cursor.

#include "rec_fixture.h"

#include "d2con_values/s_double_linked_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Only the addresses of these ints matter: the list holds untyped pointers, so the tests tell
// elements apart by address. Item 5 is never put in a list and serves as the absent element.
int item[6];

// The walk moves the list's own cursor, so a position set earlier with seek() is lost. It ends at
// the first null answer.
std::vector<void*> forwards(DoubleLinkedList& l)
{
    std::vector<void*> seen;
    l.reset();
    while (void* d = l.next())
        seen.push_back(d);
    return seen;
}

std::vector<void*> backwards(DoubleLinkedList& l)
{
    std::vector<void*> seen;
    l.resetToEnd();
    while (void* d = l.previous())
        seen.push_back(d);
    return seen;
}

// A list of items 1 2 3 4 (item 0 put in front of 1 .. 4 appended, minus 0).
std::unique_ptr<DoubleLinkedList> list_of_four()
{
    auto l = std::make_unique<DoubleLinkedList>();
    for (int i = 2; i <= 4; ++i)
        l->append(&item[i]);
    l->insertFirst(&item[1]);
    return l;
}
}  // namespace

TEST(D2con_double_linked_list, WalksBothWaysAndTheEndsAnswerTheirData)
{
    auto l = list_of_four();
    EXPECT_EQ(l->d2con_list_count(), 4);
    EXPECT_EQ(forwards(*l), (std::vector<void*>{&item[1], &item[2], &item[3], &item[4]}));
    EXPECT_EQ(backwards(*l), (std::vector<void*>{&item[4], &item[3], &item[2], &item[1]}));
    EXPECT_EQ(l->firstData(), &item[1]);
    EXPECT_EQ(l->lastData(), &item[4]);
    // Exhausted, and never reset: none.
    EXPECT_EQ(l->next(), nullptr);
    DoubleLinkedList fresh;
    fresh.append(&item[1]);
    // Appending does not place the cursor, so a walk needs reset(), resetToEnd() or seek() first.
    EXPECT_EQ(fresh.next(), nullptr);
    EXPECT_EQ(DoubleLinkedList().firstData(), nullptr);
}

TEST(D2con_double_linked_list, SeekFindsTheNeighboursOfAnElement)
{
    auto l = list_of_four();
    // After seek() the element itself is the first answer in either direction: next() gives 3 then
    // 4, previous() gives 3 then 2. The second seek() is needed because the two next() calls have
    // moved the cursor on.
    l->seek(&item[3]);
    EXPECT_EQ(l->next(), &item[3]);
    EXPECT_EQ(l->next(), &item[4]);
    l->seek(&item[3]);
    EXPECT_EQ(l->previous(), &item[3]);
    EXPECT_EQ(l->previous(), &item[2]);
    // An absent element leaves the cursor on the last link.
    l->seek(&item[5]);
    EXPECT_EQ(l->next(), &item[4]);
}

TEST(D2con_double_linked_list, RemovesAtEitherEndAndInsideKeepingTheLinks)
{
    // The first, the last and an inner element, since each changes a different set of links.
    const struct {
        int removed;
        std::vector<int> left;
    } cases[] = {{1, {2, 3, 4}}, {4, {1, 2, 3}}, {3, {1, 2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        auto l = list_of_four();
        Rec_capture printed;
        l->remove(&item[c.removed]);
        EXPECT_EQ(printed.text, "");
        std::vector<void*> expected;
        for (int i : c.left)
            expected.push_back(&item[i]);
        EXPECT_EQ(forwards(*l), expected);
        // The backward walk is checked as well, because a stale backward link would not show in
        // the forward one.
        std::vector<void*> reversed(expected.rbegin(), expected.rend());
        EXPECT_EQ(backwards(*l), reversed);
        EXPECT_EQ(l->d2con_list_count(), 3);
    }
    DoubleLinkedList single;
    single.append(&item[1]);
    single.remove(&item[1]);
    EXPECT_TRUE(single.isEmpty());
    EXPECT_EQ(single.first, nullptr);
    EXPECT_EQ(single.last, nullptr);
}

TEST(D2con_double_linked_list, RemovingAnAbsentElementWarnsOnceAndAnEmptyListSaysNothing)
{
    Rec_capture printed;
    DoubleLinkedList empty;
    empty.remove(&item[1]);
    EXPECT_EQ(printed.text, "");
    auto l = list_of_four();
    l->remove(&item[5]);
    EXPECT_EQ(printed.text, "WARNING, WARNING, WARNING ! Attempt to delete a element which is not in the list\n");
    EXPECT_EQ(l->d2con_list_count(), 4);
    EXPECT_EQ(forwards(*l).size(), 4u);
}

TEST(D2con_double_linked_list, RemovingTheCursorsElementLeavesNoCursorAndASavedOneWalksOn)
{
    auto l = list_of_four();
    l->seek(&item[2]);
    l->remove(&item[2]);
    // The cursor stood on the removed link. It becomes null instead of pointing at that link, and
    // next() answers nothing until the cursor is placed again.
    EXPECT_EQ(l->saveCursor(), nullptr);
    EXPECT_EQ(l->next(), nullptr);
    // Removing while walking: the position after the element is kept first.
    l->reset();
    std::vector<void*> seen;
    while (void* d = l->next()) {
        seen.push_back(d);
        // next() has already moved on, so this is the link after d: with item 2 gone, it is the
        // link of item 3 when d is item 1. Restoring it keeps the walk independent of what
        // remove() does to the cursor.
        DoubleListData* after = l->saveCursor();
        l->remove(d);
        l->restoreCursor(after);
    }
    EXPECT_EQ(seen, (std::vector<void*>{&item[1], &item[3], &item[4]}));
    EXPECT_TRUE(l->isEmpty());
}

TEST(D2con_double_linked_list, ReleasedLinksLeaveTheElementsAndAClearedListIsEmpty)
{
    auto* l = new DoubleLinkedList;
    l->append(&item[1]);
    l->append(&item[2]);
    l->releaseLinks();
    EXPECT_TRUE(l->isEmpty());
    EXPECT_EQ(l->firstData(), nullptr);
    l->append(&item[3]);
    EXPECT_EQ(forwards(*l), std::vector<void*>{&item[3]});
    // The elements are static ints, so neither releaseLinks() nor the destructor may free them.
    delete l;
}

// An element held twice, at the end and inside: the last link goes.
TEST(D2con_double_linked_list, AnElementAtTheEndIsRemovedThereBeforeOneInside)
{
    DoubleLinkedList l;
    for (int i : {1, 2, 3, 2})
        l.append(&item[i]);
    // The list 1 2 3 2 becomes 1 2 3. Taking the first match instead would leave 1 3 2.
    l.remove(&item[2]);
    EXPECT_EQ(forwards(l), (std::vector<void*>{&item[1], &item[2], &item[3]}));
    EXPECT_EQ(l.lastData(), &item[3]);
}
