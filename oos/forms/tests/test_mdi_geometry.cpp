// The arithmetic of the MDI layer, checked without a display: rectangles
// and the expose split, cascade places, icon slots, size limits, the looks'
// metrics and the edge rules of an outline resize.

#include <gtest/gtest.h>

#include "forms/forms_mdi_geometry.h"

#include "runtime/mes_print.h"

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Box = std::tuple<int, int, int, int>;

Box as_tuple(const MDI_clip_box& b)
{
    return {b.x, b.y, b.w, b.h};
}

std::vector<Box> boxes_of(MDI_clip_box* boxes, int n)
{
    std::unique_ptr<MDI_clip_box[]> owned(boxes);
    std::vector<Box> out;
    for (int i = 0; i < n; ++i)
        out.push_back(as_tuple(boxes[i]));
    return out;
}

TEST(MdiClipBox, StoredBoxesAreNormalised)
{
    EXPECT_EQ(as_tuple(MDI_clip_box(10, 10, -4, -6)), Box(6, 4, 4, 6));
    MDI_clip_box b;
    b.set_corners(30, 40, 10, 20);
    EXPECT_EQ(as_tuple(b), Box(10, 20, 20, 20));
    int cx = 0, cy = 0;
    MDI_clip_box(0, 0, 5, 7).center(&cx, &cy);
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 3);
}

TEST(MdiClipBox, ContainmentAndIntersection)
{
    const MDI_clip_box outer(0, 0, 10, 10);
    const MDI_clip_box same(0, 0, 10, 10);
    const MDI_clip_box corner(10, 10, 0, 0);
    const MDI_clip_box inner(2, 2, 5, 5);
    EXPECT_TRUE(outer.contains(&same));
    EXPECT_TRUE(outer.contains(&corner));
    EXPECT_FALSE(outer.intersects(&inner)) << "a contained box does not intersect";
    EXPECT_FALSE(outer.intersects(&same));
    EXPECT_FALSE(outer.intersects(&outer));

    struct Case {
        MDI_clip_box a, b;
        bool meets;
        Box result;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true, {10, 0, 0, 10}},  // touching edges
        {{0, 4, 20, 2}, {8, 0, 2, 20}, true, {8, 4, 2, 2}},       // a plus sign
        {{0, 0, 10, 10}, {10, 10, 5, 5}, true, {10, 10, 0, 0}},   // touching corners
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MDI_clip_box out(9, 9, 9, 9);
        EXPECT_EQ(c.a.intersect(&c.b, &out), c.meets) << c.b.x << "," << c.b.y;
        EXPECT_EQ(as_tuple(out), c.result) << c.b.x << "," << c.b.y;
    }
}

TEST(MdiClipBox, SegmentsMeetOnlyByTheFirstSegmentsEndsWhenCollinear)
{
    EXPECT_TRUE(MDI_clip_box::segments_meet(0, 0, 10, 0, 5, 0, 20, 0));
    EXPECT_FALSE(MDI_clip_box::segments_meet(0, 0, 10, 0, 0, 1, 10, 1));
    // The first reaches beyond both ends of the second.
    EXPECT_FALSE(MDI_clip_box::segments_meet(0, 0, 30, 0, 10, 0, 20, 0));
    EXPECT_TRUE(MDI_clip_box::segments_meet(0, 5, 10, 5, 5, 0, 5, 10));
    EXPECT_TRUE(MDI_clip_box::segments_meet(5, 0, 5, 10, 0, 5, 10, 5));
    EXPECT_FALSE(MDI_clip_box::segments_meet(0, 0, 10, 10, 0, 0, 10, 0)) << "diagonals never meet";
}

TEST(MdiClipBox, SplitAroundOneBox)
{
    MDI_clip_box* result = nullptr;
    int n = 0;
    MDI_clip_box(0, 0, 100, 100).split(MDI_clip_box(20, 30, 10, 10), &result, &n);
    EXPECT_EQ(boxes_of(result, n),
              (std::vector<Box>{{0, 0, 20, 100}, {20, 0, 10, 30}, {20, 40, 10, 60}, {30, 0, 70, 100}}));
    MDI_clip_box(5, 5, 30, 30).split(MDI_clip_box(10, 10, 10, 10), &result, &n);
    EXPECT_EQ(boxes_of(result, n),
              (std::vector<Box>{{5, 5, 5, 30}, {10, 5, 10, 5}, {10, 20, 10, 15}, {20, 5, 15, 30}}));
    MDI_clip_box(5, 5, 30, 30).split(MDI_clip_box(5, 5, 30, 30), &result, &n);
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{5, 5, 30, 30}}));

    Mes_print_capture captured;
    MDI_clip_box(0, 0, 10, 10).split(MDI_clip_box(5, 5, 10, 10), &result, &n);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(captured.text(), "ERROR: wrong call of function MDI_clip_box::split.\n");
}

TEST(MdiClipBox, SplitAroundSeveralBoxesLeavesTheUncoveredCells)
{
    MDI_clip_box* result = nullptr;
    int n = 0;
    // Two boxes sharing an edge: no empty cell between them.
    const MDI_clip_box two[] = {{0, 0, 50, 100}, {50, 0, 20, 100}};
    MDI_clip_box(0, 0, 100, 100).split(two, 2, &result, &n);
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{70, 0, 30, 100}}));
    // A one-pixel gap beside a box counts as covered (its centre is on the border).
    const MDI_clip_box gap[] = {{0, 0, 49, 100}, {50, 0, 50, 100}};
    MDI_clip_box(0, 0, 100, 100).split(gap, 2, &result, &n);
    EXPECT_EQ(n, 0);
    delete[] result;
    // Cells come by increasing x, then y; neighbours are not merged.
    const MDI_clip_box corners[] = {{0, 0, 10, 10}, {20, 20, 10, 10}};
    MDI_clip_box(0, 0, 30, 30).split(corners, 2, &result, &n);
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{0, 10, 10, 10},
                                                      {0, 20, 10, 10},
                                                      {10, 0, 10, 10},
                                                      {10, 10, 10, 10},
                                                      {10, 20, 10, 10},
                                                      {20, 0, 10, 10},
                                                      {20, 10, 10, 10}}));
    MDI_clip_box(0, 0, 30, 30).split(corners, 0, &result, &n);
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{0, 0, 30, 30}}));
}

TEST(MdiExpose, CoveredInvisibleAndFreeAreas)
{
    MDI_expose_scene scene;
    scene.clip_w = 400;
    scene.clip_h = 300;
    scene.origin_x = 100; // the exposed child sits at (100, 50) in the clip window
    scene.origin_y = 50;
    bool obscured = false;

    // Away from every edge, nothing in front: one box, the area itself.
    MDI_clip_box* result = nullptr;
    int n = 0;
    EXPECT_TRUE(mdi_split_expose(scene, 10, 10, 50, 40, &result, &n));
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{10, 10, 50, 40}}));
    EXPECT_TRUE(mdi_covering_boxes(scene, 10, 10, 50, 40, &obscured).empty());
    EXPECT_FALSE(obscured);

    // A child in front that covers the whole area.
    scene.front.emplace_back(90, 40, 200, 200);
    EXPECT_TRUE(mdi_covering_boxes(scene, 10, 10, 50, 40, &obscured).empty());
    EXPECT_TRUE(obscured);
    EXPECT_FALSE(mdi_split_expose(scene, 10, 10, 50, 40, &result, &n));
    EXPECT_EQ(result, nullptr);
    scene.front.clear();

    // Reaching past the clip window's right edge (x 300 in the child).
    const auto covering = mdi_covering_boxes(scene, 250, 10, 100, 40, &obscured);
    ASSERT_EQ(covering.size(), 1u);
    EXPECT_EQ(as_tuple(covering[0]), Box(300, 10, 50, 40));
    EXPECT_TRUE(mdi_split_expose(scene, 250, 10, 100, 40, &result, &n));
    EXPECT_EQ(boxes_of(result, n), (std::vector<Box>{{250, 10, 50, 40}}));

    // Touching the left edge of the visible part gives a covering box of width 0.
    const auto touching = mdi_covering_boxes(scene, -100, 10, 50, 40, &obscured);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(as_tuple(touching[0]), Box(-100, 10, 0, 40));

    // A child in front over part of the area; a box inside another is left out.
    scene.front.emplace_back(120, 60, 20, 20);  // (20, 10) in the child
    scene.front.emplace_back(110, 55, 100, 50); // (10, 5), contains the first's part
    const auto parts = mdi_covering_boxes(scene, 0, 0, 200, 200, &obscured);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(as_tuple(parts[0]), Box(10, 5, 100, 50));
}

TEST(MdiPlacement, CascadeWrapsAfterTenWindows)
{
    int k = 0;
    std::vector<int> offsets;
    for (int i = 0; i < 11; ++i) {
        offsets.push_back(mdi_cascade_offset(k));
        k = mdi_next_cascade(k);
    }
    EXPECT_EQ(offsets.front(), 10);
    EXPECT_EQ(offsets[9], 190);
    EXPECT_EQ(offsets[10], 10);
}

TEST(MdiPlacement, IconSlotsReuseFreedPlacesAndDoubleWhenFull)
{
    MDI_icon_slots slots;
    std::vector<int> keys(201);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(slots.take(&keys[i]), i);
    EXPECT_EQ(slots.size(), 100);
    EXPECT_EQ(slots.take(&keys[7]), 7) << "an icon keeps its slot";
    EXPECT_EQ(slots.take(&keys[100]), 100);
    EXPECT_EQ(slots.size(), 200);
    int x = 0, y = 0;
    MDI_icon_slots::position(100, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1220);
    MDI_icon_slots::position(7, &x, &y);
    EXPECT_EQ(x, 122);
    EXPECT_EQ(y, 61);
    slots.release(&keys[3]);
    EXPECT_EQ(slots.take(&keys[101]), 3) << "a released slot comes before any higher one";
    EXPECT_EQ(slots.take(&keys[102]), 101);
}

TEST(MdiPlacement, SizesAreClampedToTheLimits)
{
    EXPECT_EQ(mdi_clamp_dimension(50, 78, 65535), 78);
    EXPECT_EQ(mdi_clamp_dimension(1000, 78, 600), 600);
    EXPECT_EQ(mdi_clamp_dimension(1000, 78, 65535), 1000) << "65535 means no maximum";
    EXPECT_EQ(mdi_clamp_dimension(65535, 78, 65535), 65535);
}

TEST(MdiLook, StylesAndTheirMetrics)
{
    Mes_print_capture captured;
    mdi_set_look_and_feel("win");
    EXPECT_STREQ(mdi_get_look_and_feel(), "win");
    EXPECT_EQ(mdi_metrics().border_width, 4);
    EXPECT_EQ(mdi_metrics().button_width, 16);
    EXPECT_EQ(mdi_metrics().button_height, 14);
    EXPECT_EQ(mdi_metrics().title_height, 22);
    EXPECT_FALSE(mdi_is_look_and_feel(nullptr));
    EXPECT_TRUE(mdi_is_look_and_feel("win"));
    mdi_set_look_and_feel("Motif");
    EXPECT_STREQ(mdi_get_look_and_feel(), "win") << "an unknown style keeps the current one";
    EXPECT_EQ(captured.text(), "ERROR: Forms_MDIChild::set_look_and_feel - unexpected style 'Motif' specified "
                               "(possible:'win' and 'motif')\n");
    mdi_set_look_and_feel("");
    EXPECT_STREQ(mdi_get_look_and_feel(), "motif");
    EXPECT_TRUE(mdi_is_look_and_feel(nullptr));
    EXPECT_TRUE(mdi_is_look_and_feel(""));
    EXPECT_FALSE(mdi_is_look_and_feel("win"));
    EXPECT_FALSE(mdi_is_look_and_feel("other"));
    EXPECT_EQ(mdi_metrics().border_width, 6);
    EXPECT_EQ(mdi_metrics().button_width, 23);
    EXPECT_EQ(mdi_metrics().title_height, 23);
}

// A window 200 x 100 at root (500, 400), parent position (40, 30).
MDI_resize_state window_at(int direction, int min = 5)
{
    MDI_resize_state s;
    s.x = s.orig_x = 40;
    s.y = s.orig_y = 30;
    s.w = s.orig_w = 200;
    s.h = s.orig_h = 100;
    s.root_x = s.last_x = 500;
    s.root_y = s.last_y = 400;
    s.min_w = s.min_h = min;
    s.direction = direction;
    return s;
}

TEST(MdiResize, UndecidedDirectionFollowsWhereThePointerLeaves)
{
    struct Case {
        int px, py;
        int direction;
    };
    const Case cases[] = {
        {600, 450, 16},       // still inside: nothing decided
        {495, 395, 1 | 8},    // near the top-left corner
        {705, 450, 2},        // middle of the right side
        {705, 420, 2 | 1},    // within 30 of the top
        {600, 505, 4},        // below the bottom
        {495, 480, 8 | 4},    // left, within 30 of the bottom
    };
    for (const Case& c : cases) {
        MDI_resize_state s = window_at(16);
        s.decide(c.px, c.py);
        EXPECT_EQ(s.direction, c.direction) << c.px << "," << c.py;
    }
    MDI_resize_state inside = window_at(16);
    EXPECT_FALSE(inside.motion(600, 450));
    EXPECT_EQ(std::make_tuple(inside.x, inside.y, inside.w, inside.h), std::make_tuple(40, 30, 200, 100));
}

TEST(MdiResize, EdgesFollowThePointerWithinTheMinimum)
{
    // Right edge out by 50.
    MDI_resize_state s = window_at(2);
    EXPECT_TRUE(s.motion(750, 450));
    EXPECT_EQ(std::make_tuple(s.x, s.w), std::make_tuple(40, 249));
    // Top edge down by 20: the bottom stays.
    s = window_at(1);
    EXPECT_TRUE(s.motion(600, 420));
    EXPECT_EQ(std::make_tuple(s.y, s.h), std::make_tuple(50, 80));
    // Top edge below bottom - 1 - minimum: clamped, one pixel short of the old bottom.
    s = window_at(1, 78);
    s.motion(600, 480);
    EXPECT_EQ(std::make_tuple(s.y, s.h), std::make_tuple(30 + 100 - 1 - 78, 78));
    EXPECT_EQ(s.y + s.h, s.orig_y + s.orig_h - 1);
    // Bottom edge dragged above the top: the minimum.
    s = window_at(4);
    s.motion(600, 300);
    EXPECT_EQ(s.h, 5);
    // Left edge past the right edge: the minimum width.
    s = window_at(8, 78);
    s.motion(800, 450);
    EXPECT_EQ(std::make_tuple(s.x, s.w), std::make_tuple(40 + 200 - 1 - 78, 78));
    // A corner moves both edges.
    s = window_at(6);
    EXPECT_TRUE(s.motion(650, 480));
    EXPECT_EQ(std::make_tuple(s.x, s.y, s.w, s.h), std::make_tuple(40, 30, 149, 79));
    EXPECT_FALSE(s.motion(650, 480)) << "the same position changes nothing";
}

} // namespace
