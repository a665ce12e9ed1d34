// Areas of a clip run: boxes, the inside test, nesting by containment,
// flattening of islands and deep copies; the lists that carry them.

#include "clip_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds areas out of rectangles and checks what curve_rec and curve_part_rec do with them, then
// walks a clip_list through appends and removals. An area holds its top-level contours in
// cr_contour, siblings are chained both ways through nxt and prv, and holes hang under
// inner_contour, where islands and further holes nest in turn. Boxes are separate state:
// compute_box refreshes the area's box after contours were linked or copied. The guard releases
// its area when the scope ends, so a failed ASSERT that returns early does not leak it.
struct area_guard {
    curve_rec* area;
    ~area_guard() { curve_rec::release(area); }
};

}  // namespace

TEST(D2conClipAreas, BoxesUniteTheTopLevelContoursAndAnEmptyAreaHasTheZeroBox)
{
    area_guard g{clip_rectangle_area(0, 0, 4, 3)};
    curve_part_rec* second = clip_rectangle_part(-2, 1, 1, 7);
    // Linked by hand in both directions. From here the second contour belongs to the area and goes
    // with the guard. The two boxes 0..4 by 0..3 and -2..1 by 1..7 unite to -2..4 by 0..7.
    g.area->cr_contour->nxt = second;
    second->prv = g.area->cr_contour;
    g.area->compute_box(true);
    EXPECT_DOUBLE_EQ(g.area->box.min.x, -2);
    EXPECT_DOUBLE_EQ(g.area->box.min.y, 0);
    EXPECT_DOUBLE_EQ(g.area->box.max.x, 4);
    EXPECT_DOUBLE_EQ(g.area->box.max.y, 7);
    EXPECT_DOUBLE_EQ(g.area->box.max.z, 0);

    area_guard empty{curve_rec::alloc()};
    // A stale value is planted first, so the zero box below proves a reset and not just a fresh
    // record.
    empty.area->box.max.x = 5;
    empty.area->compute_box(true);
    EXPECT_DOUBLE_EQ(empty.area->box.max.x, 0);
    EXPECT_DOUBLE_EQ(empty.area->box.min.x, 0);
}

TEST(D2conClipAreas, APointOnTheContourOrOutsideTheBoxIsNotContained)
{
    curve_part_rec* part = clip_rectangle_part(0, 0, 10, 10);
    struct {
        GDGVector p;
        bool inside;
    } const cases[] = {
        {{5, 5, 0}, true}, {{0.001, 9.999, 0}, true}, {{10, 5, 0}, false},
        {{0, 0, 0}, false}, {{11, 5, 0}, false}, {{5, -0.1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(part->contains_part(c.p), c.inside) << c.p.x << " " << c.p.y;
    // No area holds this part, so its tree and then the part itself are given back by hand.
    part->free_tree();
    curve_part_rec::release(part);
}

TEST(D2conClipAreas, NestingFollowsContainmentWhicheverContourComesFirst)
{
    // The innermost first, so the outer one has to take its place.
    area_guard g{curve_rec::alloc()};
    // Each of the first three rectangles lies inside the one after it; the fourth touches none of
    // them.
    curve_part_rec* chain[] = {clip_rectangle_part(4, 4, 6, 6), clip_rectangle_part(2, 2, 8, 8),
                               clip_rectangle_part(0, 0, 10, 10), clip_rectangle_part(20, 0, 25, 5)};
    for (int i = 1; i < 4; ++i) {
        chain[i - 1]->nxt = chain[i];
        chain[i]->prv = chain[i - 1];
    }
    g.area->cr_contour = chain[0];
    g.area->sort_nesting();

    ASSERT_EQ(g.area->count_contours(), 2);
    // The order of the two top-level contours is left open, so the outer one is recognised by its
    // right edge at 10.
    const curve_part_rec* outer = g.area->cr_contour->box.max.x == 10 ? g.area->cr_contour : g.area->cr_contour->nxt;
    const curve_part_rec* disjoint = outer == g.area->cr_contour ? outer->nxt : g.area->cr_contour;
    EXPECT_DOUBLE_EQ(disjoint->box.min.x, 20);
    EXPECT_EQ(disjoint->inner_contour, nullptr);
    ASSERT_EQ(outer->count_inner(), 1);
    EXPECT_DOUBLE_EQ(outer->inner_contour->box.max.x, 8);
    ASSERT_EQ(outer->inner_contour->count_inner(), 1);
    EXPECT_DOUBLE_EQ(outer->inner_contour->inner_contour->box.max.x, 6);
}

TEST(D2conClipAreas, FlatteningMovesIslandsToTheTopLevel)
{
    area_guard g{clip_rectangle_area(0, 0, 10, 10, {{1, 1, 9, 9}})};
    // Four levels result: contour 0..10, hole 1..9, island 3..7 and a hole 4..6 in the island.
    g.area->cr_contour->inner_contour->append_inner(clip_rectangle_part(3, 3, 7, 7));
    g.area->cr_contour->inner_contour->inner_contour->append_inner(clip_rectangle_part(4, 4, 6, 6));
    curve_part_rec::flatten(g.area->cr_contour);
    ASSERT_EQ(g.area->count_contours(), 2);
    EXPECT_EQ(g.area->cr_contour->inner_contour->inner_contour, nullptr);
    const curve_part_rec* island = g.area->cr_contour->nxt;
    EXPECT_DOUBLE_EQ(island->box.max.x, 7);
    ASSERT_EQ(island->count_inner(), 1);
    EXPECT_DOUBLE_EQ(island->inner_contour->box.max.x, 6);
    // The outer ring gives 100 - 64 = 36 and the island 16 - 4 = 12, so flattening must keep the
    // size at 48.
    EXPECT_DOUBLE_EQ(clip_area_size(*g.area), 100 - 64 + 16 - 4);
}

TEST(D2conClipAreas, ACopyIsDeepAndOutlivesItsSource)
{
    curve_rec* source = clip_rectangle_area(0, 0, 10, 10, {{2, 2, 4, 4}, {6, 6, 8, 8}});
    area_guard copy{curve_rec::alloc()};
    copy.area->copy_contours(*source);
    // The source goes before the copy is read, so contours shared between the two would show up
    // here.
    curve_rec::release(source);
    EXPECT_DOUBLE_EQ(copy.area->box.max.x, 0);  // boxes are not copied
    copy.area->compute_box(true);
    EXPECT_DOUBLE_EQ(copy.area->box.max.x, 10);
    EXPECT_EQ(copy.area->cr_contour->count_inner(), 2);
    EXPECT_DOUBLE_EQ(clip_area_size(*copy.area), 92);
}

TEST(D2conClipLists, RemovingTheCursorKeepsStartEndAndCursorConsistent)
{
    // The payloads are plain stack variables tagged notdefined; the list may carry their addresses
    // but must not release them.
    int a = 0, b = 0, c = 0;
    clip_list list;
    list.append(&a, notdefined);
    EXPECT_EQ(list.start, list.end);
    EXPECT_EQ(list.act, list.start);
    list.append(&b, notdefined);
    list.prepend(&c, notdefined);
    EXPECT_EQ(list.act->src, &a);  // appending and prepending leave the cursor
    EXPECT_EQ(list.start->src, &c);
    EXPECT_EQ(list.end->src, &b);

    // The list now reads c, a, b, so this puts the cursor on b.
    list.last();
    list.remove_current();  // the last of several: the cursor on the new last one
    EXPECT_EQ(list.end->src, &a);
    EXPECT_EQ(list.act, list.end);
    EXPECT_EQ(list.end->nxt, nullptr);
    list.first();
    // Removing the first of several moves both start and cursor on to a.
    list.remove_current();
    EXPECT_EQ(list.start->src, &a);
    EXPECT_EQ(list.act->src, &a);
    list.remove_current();  // the only one
    EXPECT_EQ(list.start, nullptr);
    EXPECT_EQ(list.end, nullptr);
    EXPECT_EQ(list.act, nullptr);
    EXPECT_EQ(list.next(), nullptr);
}
