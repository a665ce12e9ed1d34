// Areas and curves cut at the masks of a clip run: what lies under a mask
// disappears, what lies in a mask's hole stays visible.

#include "clip_fixture.h"

#include "gdglib/gdg_region.h"
#include "gdglib/gdg_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sends one area or curve at a time through a clip run and measures what remains. The masks are
// put into the run's manager with clip_add_mask, and set_mode is called where the plot or model
// behaviour matters, both before the cut. Visible pieces land in run.output, and hidden pieces of
// curves in the manager's hidden_list. Sizes and lengths are compared within this tolerance
// because the cut points are computed. The records passed to the clip calls are handed over: the
// tests do not release them afterwards.
constexpr double eps = 1e-6;

GDGLine* new_line(double x1, double y1, double x2, double y2)
{
    GDGLine* l = GDGLineNew();
    l->set_two_points(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
    return l;
}

// A full turn in the xy plane, from angle 0 to 2 pi around the z direction.
GDGArc* new_circle(double x, double y, double r)
{
    GDGArc* a = GDGArcNew();
    *a = GDGArcSet(GDGVector(x, y, 0), GDGVector(1, 0, 0), GDGVector(0, 0, 1), r, 0.0, GDG_2PI);
    return a;
}

}  // namespace

TEST(D2conClipCuts, AnAreaLosesWhatAMaskCoversAndNothingElse)
{
    struct {
        const char* name;
        std::vector<double> mask;
        // The total size over the output list, while areas counts list elements and not contours:
        // the strip removes 10 x 2 and leaves 80 in two pieces, yet in one element.
        double visible;
        int areas;
    } const cases[] = {
        {"mask over a corner", {5, 5, 15, 15}, 100 - 25, 1},
        {"mask inside the area's box edge to edge", {-1, 4, 11, 6}, 80, 1},  // splits in two pieces
        {"area entirely inside", {-5, -5, 15, 15}, 0, 0},
        {"area entirely outside", {20, 20, 30, 30}, 100, 1},
        {"touching boxes", {10, 0, 20, 10}, 100, 1},
        {"identical contour", {0, 0, 10, 10}, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh run for each case, so masks and output of the previous one cannot leak in.
        clip_run run;
        clip_add_mask(run.manager, c.mask[0], c.mask[1], c.mask[2], c.mask[3]);
        run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10), run.output);
        EXPECT_NEAR(clip_list_area_size(run.output), c.visible, eps) << c.name;
        EXPECT_EQ(run.output.count(), c.areas) << c.name;
    }
}

TEST(D2conClipCuts, AStripAcrossTheAreaLeavesTwoContours)
{
    clip_run run;
    clip_add_mask(run.manager, -1, 4, 11, 6);
    run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10), run.output);
    ASSERT_EQ(run.output.count(), 1);
    const curve_rec* area = static_cast<const curve_rec*>(run.output.start->src);
    // The bands 0..4 and 6..10 in y are siblings in one area. Its box spans both, and is already
    // up to date without a call to compute_box here.
    EXPECT_EQ(area->count_contours(), 2);
    EXPECT_NEAR(area->box.min.y, 0, eps);
    EXPECT_NEAR(area->box.max.y, 10, eps);
}

TEST(D2conClipCuts, AnAreaWithAHoleKeepsTheHoleWhereTheMaskDoesNotMeetIt)
{
    clip_run run;
    // The mask starts at x = 6 and the hole ends at x = 4, so the cut leaves 6 x 10 = 60 with the
    // hole of 4 untouched.
    clip_add_mask(run.manager, 6, -1, 12, 11);
    run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10, {{2, 2, 4, 4}}), run.output);
    ASSERT_EQ(run.output.count(), 1);
    const curve_rec* area = static_cast<const curve_rec*>(run.output.start->src);
    ASSERT_EQ(area->count_contours(), 1);
    ASSERT_EQ(area->cr_contour->count_inner(), 1);
    EXPECT_NEAR(area->cr_contour->inner_contour->box.max.x, 4, eps);
    EXPECT_NEAR(clip_area_size(*area), 60 - 4, eps);
}

TEST(D2conClipCuts, AHoleCutIntoByTheMaskBecomesPartOfTheBoundary)
{
    clip_run run;
    // The mask's edge at x = 3 runs through the hole 2..4. Of the strip 3 x 10 = 30 the remaining
    // half of the hole, 1 x 2, is missing as a notch, which leaves 28.
    clip_add_mask(run.manager, 3, -1, 12, 11);
    run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10, {{2, 2, 4, 4}}), run.output);
    EXPECT_NEAR(clip_list_area_size(run.output), 30 - 2, eps);
}

TEST(D2conClipCuts, WhatLiesInAMasksHoleStaysVisible)
{
    struct {
        const char* name;
        std::vector<double> area;
        bool model_clip;
        double visible;
    } const cases[] = {
        {"area inside the hole", {3, 3, 7, 7}, false, 16},
        {"area crossing the hole", {4, 4, 8, 8}, false, 9},  // the mask's hole is 2..7
        // A plot run leaves an area round the whole mask as it is (the
        // hole's piece comes on top); a model clip punches the mask out.
        {"mask inside the area, plot", {-5, -5, 15, 15}, false, 400 + 25},
        {"mask inside the area, model clip", {-5, -5, 15, 15}, true, 400 - 144 + 25},
        {"area identical to the hole", {2, 2, 7, 7}, false, 25},
    };
    for (const auto& c : cases) {
        clip_run run;
        // The mode decides what happens to an area lying round the whole mask, so it is set before
        // the cut.
        run.manager.set_mode(c.model_clip);
        // The mask is 12 x 12 = 144 with a hole of 5 x 5 = 25. An area 4..8 meets the hole in
        // 4..7, which gives the 9 of the crossing case.
        clip_add_mask(run.manager, -1, -1, 11, 11, {{2, 2, 7, 7}});
        run.manager.clip_area(clip_rectangle_area(c.area[0], c.area[1], c.area[2], c.area[3]), run.output);
        EXPECT_NEAR(clip_list_area_size(run.output), c.visible, eps) << c.name;
    }
}

// A failure the library reported for some earlier intersection must not
// make a mask hide what lies in its hole.
TEST(D2conClipCuts, AnEarlierFailedIntersectionDoesNotHideWhatLiesInAHole)
{
    // The first area lies wholly in the hole, the second sticks out of it and keeps just 4..7.
    for (const std::vector<double>& area : {std::vector<double>{3, 3, 6, 6}, std::vector<double>{4, 4, 8, 8}}) {
        clip_run run;
        clip_add_mask(run.manager, -1, -1, 11, 11, {{2, 2, 7, 7}});
        // The flag is global to the library. It is set right before the cut, so that the cut
        // starts with a failure that is not its own.
        gdg_intersection_failed = true;
        run.manager.clip_area(clip_rectangle_area(area[0], area[1], area[2], area[3]), run.output);
        EXPECT_NEAR(clip_list_area_size(run.output), 9, eps) << area[0];  // 3 x 3 either way
        // Put back, or later tests in this process would start with the failure set.
        gdg_intersection_failed = false;
    }
}

TEST(D2conClipCuts, AMaskInsideAnAreaPunchesAHoleOnlyInAModelClip)
{
    for (const bool model_clip : {true, false}) {
        clip_run run;
        run.manager.set_mode(model_clip);
        clip_add_mask(run.manager, 4, 4, 6, 6);
        run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10), run.output);
        ASSERT_EQ(run.output.count(), 1);
        const curve_rec* area = static_cast<const curve_rec*>(run.output.start->src);
        // The mask takes 2 x 2 out of 100 in a model clip; a plot leaves the area whole, with no
        // hole added.
        EXPECT_NEAR(clip_area_size(*area), model_clip ? 96 : 100, eps) << model_clip;
        EXPECT_EQ(area->cr_contour->count_inner(), model_clip ? 1 : 0);
    }
}

// A hole that the mask crosses is taken out of the area while the area is
// cut; when the mask lies inside the area, a plot must get it back.
TEST(D2conClipCuts, AHoleMeetingAMaskInsideTheAreaIsKeptOrJoinedToTheMask)
{
    for (const bool model_clip : {false, true}) {
        clip_run run;
        run.manager.set_mode(model_clip);
        clip_add_mask(run.manager, 4, 4, 8, 8);
        run.manager.clip_area(clip_rectangle_area(0, 0, 10, 10, {{3, 3, 5, 5}}), run.output);
        ASSERT_EQ(run.output.count(), 1);
        const curve_rec* area = static_cast<const curve_rec*>(run.output.start->src);
        // There is one hole in both modes, so the count alone cannot tell them apart. The size
        // does: 96 for the plot, 81 for the model clip, where the shared square 4..5 counts once.
        EXPECT_EQ(area->cr_contour->count_inner(), 1) << model_clip;
        // The plot keeps the area as it was; the model clip removes the union of hole and mask.
        EXPECT_NEAR(clip_area_size(*area), model_clip ? 100 - (4 + 16 - 1) : 100 - 4, eps) << model_clip;
    }
}

TEST(D2conClipCuts, AnElementThatIsNoAreaStopsTheAreaCut)
{
    clip_run run;
    curve_part_rec* mask = clip_rectangle_part(0, 0, 10, 10);
    clip_list input;
    // A line where clip_plane_plane expects areas. The function is called directly, without the
    // manager, so mask and input stay with this test.
    input.append(new_line(0, 0, 1, 1), ISGDGLine);
    GDGCurveArray holes{};
    // Capturing starts just before the call, so the comparison below sees its message and nothing
    // else.
    testing::internal::CaptureStdout();
    clip_plane_plane(run.manager, mask, 1, run.output, input, holes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Problem in clip_plane_plane: list element not of type ISGDGCurve_rec !!\n");
    EXPECT_TRUE(run.output.empty());
    // The refused line is still in the input list and is released with it; the mask's tree and
    // part follow by hand.
    input.discard();
    mask->free_tree();
    curve_part_rec::release(mask);
}

TEST(D2conClipCuts, ALineIsSplitIntoVisibleAndHiddenPieces)
{
    struct {
        const char* name;
        std::vector<double> line;
        // Numbers of pieces, which also pin the edge cases: a line ending on the boundary gets no
        // hidden piece of zero length, and one touching the corner (0, 0) is split there into two
        // visible pieces with nothing hidden.
        int visible, hidden;
        double visible_length;
    } const cases[] = {
        {"crossing twice", {-5, 5, 15, 5}, 2, 1, 10},
        {"ending inside", {-5, 5, 5, 5}, 1, 1, 5},
        {"inside", {2, 2, 8, 8}, 0, 1, 0},
        {"outside", {-5, -5, -1, 20}, 1, 0, std::hypot(4, 25)},
        {"ending on the boundary", {-5, 5, 0, 5}, 1, 0, 5},
        {"touching a corner", {-5, 5, 5, -5}, 2, 0, std::hypot(10, 10)},
    };
    for (const auto& c : cases) {
        clip_run run;
        clip_add_mask(run.manager, 0, 0, 10, 10);
        run.manager.clip_line(new_line(c.line[0], c.line[1], c.line[2], c.line[3]), run.output);
        EXPECT_EQ(run.output.count(), c.visible) << c.name;
        EXPECT_EQ(run.manager.hidden_list.count(), c.hidden) << c.name;
        EXPECT_NEAR(clip_list_length(run.output), c.visible_length, eps) << c.name;
        // The test is strict, so a piece that merely touches the mask's boundary passes.
        for (const GDGVector& m : clip_list_midpoints(run.output))
            EXPECT_FALSE(m.x > 0 && m.x < 10 && m.y > 0 && m.y < 10) << c.name;
    }
}

TEST(D2conClipCuts, ALineThroughAMaskWithAHoleIsVisibleInTheHole)
{
    clip_run run;
    clip_add_mask(run.manager, 0, 0, 10, 10, {{3, 3, 7, 7}});
    // At y = 5 the line is visible over -5..0, 3..7 and 10..15, and hidden over 0..3 and 7..10,
    // which makes 6.
    run.manager.clip_line(new_line(-5, 5, 15, 5), run.output);
    EXPECT_EQ(run.output.count(), 3);
    EXPECT_NEAR(clip_list_length(run.output), 5 + 4 + 5, eps);
    EXPECT_EQ(run.manager.hidden_list.count(), 2);
    EXPECT_NEAR(clip_list_length(run.manager.hidden_list), 6, eps);
}

TEST(D2conClipCuts, ACircleAndAnEllipseAreSplitAtTheBoundary)
{
    {
        clip_run run;
        // The mask covers the right half of the circle and reaches beyond it in y, so the cuts
        // fall at (0, 5) and (0, -5) and either side keeps half of 2 pi 5.
        clip_add_mask(run.manager, 0, -10, 10, 10);
        run.manager.clip_arc(new_circle(0, 0, 5), run.output);
        EXPECT_NEAR(clip_list_length(run.output), 5 * GDG_PI, 1e-6);
        EXPECT_NEAR(clip_list_length(run.manager.hidden_list), 5 * GDG_PI, 1e-6);
        // An empty list would let the loop over the midpoints pass without checking anything. The
        // number of pieces is left open; the summed length counts.
        ASSERT_FALSE(run.output.empty());
        for (const GDGVector& m : clip_list_midpoints(run.output))
            EXPECT_LT(m.x, 0);
        for (const GDGVector& m : clip_list_midpoints(run.manager.hidden_list))
            EXPECT_GT(m.x, 0);
    }
    {
        clip_run run;
        clip_add_mask(run.manager, 0, -10, 10, 10);
        GDGElliptic* e = GDGEllipticNew();
        int16_t status = 0;
        e->set(GDGVector(0, 0, 0), 0.0, 6.0, 3.0, status);
        // The ellipse is used only if the library accepted its values.
        ASSERT_EQ(status, 0);
        // Measured before the cut, since clip_ellipse takes the ellipse over.
        const double full = e->length();
        run.manager.clip_ellipse(e, run.output);
        ASSERT_FALSE(run.output.empty());
        ASSERT_FALSE(run.manager.hidden_list.empty());
        // The mask's edge runs through the centre and halves the curve. An ellipse has no
        // elementary formula for its length, so the reference is the library's own value and the
        // tolerance is wider than eps.
        EXPECT_NEAR(clip_list_length(run.output), full / 2, 1e-4);
        EXPECT_NEAR(clip_list_length(run.manager.hidden_list), full / 2, 1e-4);
        for (const GDGVector& m : clip_list_midpoints(run.output))
            EXPECT_LT(m.x, 0);
        for (const GDGVector& m : clip_list_midpoints(run.manager.hidden_list))
            EXPECT_GT(m.x, 0);
    }
}

TEST(D2conClipCuts, ACurveIsCutAtEveryMaskInTurn)
{
    clip_run run;
    clip_add_mask(run.manager, 0, 0, 2, 2);
    clip_add_mask(run.manager, 5, 0, 7, 2);
    // The first mask leaves -1..0 and 2..10; the second must then cut the piece 2..10 into 2..5
    // and 7..10. Each mask hides a length of 2.
    run.manager.clip_line(new_line(-1, 1, 10, 1), run.output);
    EXPECT_EQ(run.output.count(), 3);
    EXPECT_NEAR(clip_list_length(run.output), 1 + 3 + 3, eps);
    EXPECT_NEAR(clip_list_length(run.manager.hidden_list), 4, eps);
}

TEST(D2conClipCuts, AmongManyMasksEachCutsWhereItLiesAlsoWhenAddedLaterOrAfterAClear)
{
    clip_run run;
    // A window of its own first: outside its hole everything is hidden.
    clip_add_mask(run.manager, -1000, -1000, 1000, 1000, {{-10, -10, 250, 10}});
    for (int i = 0; i < 40; ++i)
        clip_add_mask(run.manager, 3 * i, 0, 3 * i + 1, 1);
    // Empties both result lists but keeps the masks, so the counts belong to one line while the
    // masks add up over the calls.
    const auto clip = [&](double x1, double y1, double x2, double y2, int visible, double length) {
        run.output.discard();
        run.manager.hidden_list.discard();
        run.manager.clip_line(new_line(x1, y1, x2, y2), run.output);
        EXPECT_EQ(run.output.count(), visible) << x1 << " " << y1;
        EXPECT_NEAR(clip_list_length(run.output), length, eps) << x1 << " " << y1;
        // No midpoint may lie in a small mask: those cover 0..1 of every 3 in x up to 118. The
        // masks added further down are checked by count and length.
        for (const GDGVector& m : clip_list_midpoints(run.output))
            EXPECT_TRUE(m.y > 1 || m.y < 0 || m.x < 0 || std::fmod(m.x, 3.0) > 1 || m.x > 118) << m.x;
    };
    // One piece before the first mask, 39 gaps of length 2 and one piece from 118 to 130 make 41
    // pieces and 1 + 78 + 12 = 91.
    clip(-1, 0.5, 130, 0.5, 41, 131 - 40);   // through every small mask
    clip(0, 5, 100, 5, 1, 100);             // beside them, in the window
    clip(0, 50, 10, 50, 0, 0);              // outside the window
    // x = 39.5 runs through the mask 39..40, which hides y 0..1 and leaves 2 + 1.
    clip(39.5, -2, 39.5, 2, 2, 3);          // across one of them
    // A mask added after curves were cut cuts the next ones.
    clip_add_mask(run.manager, 150, 0, 151, 1);
    clip(140, 0.5, 160, 0.5, 2, 19);
    // After a clear only the new masks count.
    run.output.discard();
    // This drops the window along with the small masks, so the next line is cut by the new mask
    // alone: 1 before it and 129 after it.
    run.manager.discard_lists();
    clip_add_mask(run.manager, 0, 0, 1, 1);
    clip(-1, 0.5, 130, 0.5, 2, 130);
}
