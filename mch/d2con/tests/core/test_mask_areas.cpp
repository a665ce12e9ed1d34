// Masks of the window, of annotation texts and points, and what they hide
// of a line drawn after them.

#include "clip_fixture.h"

#include "d2con_core/s_mask_areas.h"
#include "d2con_values/s_world_2d_rec.h"

#include "grs/grs_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double eps = 1e-6;

// A window of `pixels` window units a view unit, y growing downward from
// its top edge at view y = `top`.
class test_window : public d2con_mask_window {
public:
    // By default one pixel is one view unit and the top edge is at view y 100, so screen y 80 is
    // view y 20.
    explicit test_window(double pixels = 1.0, double top = 100.0, grs_rec* driver = nullptr)
        : pixels_(pixels), top_(top), driver_(driver)
    {
    }
    // Must stay the exact inverse of view_to_screen. With 2 pixels a unit and the top at 100,
    // screen (100, 120) becomes view (50, 40).
    void screen_to_view(double sx, double sy, double* vx, double* vy) const override
    {
        *vx = sx / pixels_;
        *vy = top_ - sy / pixels_;
    }
    void view_to_screen(double vx, double vy, double* sx, double* sy) const override
    {
        *sx = vx * pixels_;
        *sy = (top_ - vy) * pixels_;
    }
    // A length has no origin and no direction, so neither the top edge nor the flip of y enters
    // here. With infinitely many pixels a unit, a finite length becomes 0.
    double screen_length_to_view(double length) const override { return length / pixels_; }
    grs_rec* driver() const override { return driver_; }

private:
    double pixels_;
    double top_;
    // Borrowed: the window never deletes it, so a device passed in has to outlive the window.
    grs_rec* driver_;
};

// The program's manager in a run for the test, emptied at the end.
struct global_run {
    // The clip functions for annotations take no manager as argument, so the tests that call them
    // have to look at this shared one and not at a manager of their own.
    clip_manager_D2con& manager = globals_d2con_get_clip_manager();
    clip_list output;
    global_run()
    {
        manager.set_active();
        manager.set_annotations_enabled();
    }
    // Runs also when a failed ASSERT leaves the test early, so no mask of one test stays in the
    // shared manager to cut the lines of the next.
    ~global_run()
    {
        output.discard();
        manager.discard_lists();
        manager.clear_lists();
        manager.clear_active();
    }
};

// The visible pieces of the line from (x1, y1) to (x2, y2), as (x, y) of
// their ends, start first.
std::vector<std::vector<double>> visible_pieces(clip_manager_D2con& manager, clip_list& output, double x1,
                                                double y1, double x2, double y2)
{
    GDGLine* line = GDGLineNew();
    line->set_two_points(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
    manager.clip_line(line, output);
    std::vector<std::vector<double>> pieces;
    for (const clip_list_elem* e = output.start; e != nullptr; e = e->nxt) {
        const auto* l = static_cast<const GDGLine*>(e->src);
        const GDGVector s = l->start_point(), t = l->end_point();
        // The end with the smaller x goes first, whichever way the clipped line runs, so expected
        // values can be written from left to right.
        pieces.push_back(s.x <= t.x ? std::vector<double>{s.x, s.y, t.x, t.y}
                                    : std::vector<double>{t.x, t.y, s.x, s.y});
    }
    // Sorting by the first x makes the result independent of the order in which the clipper put
    // out the pieces.
    std::sort(pieces.begin(), pieces.end());
    // The coordinates are copied by now, and the emptied list can serve the next call; otherwise
    // its pieces would be counted again.
    output.discard();
    return pieces;
}

void expect_pieces(const std::vector<std::vector<double>>& got, const std::vector<std::vector<double>>& want,
                   const char* label)
{
    // A differing count ends this helper before the loop could index past the shorter list; the
    // calling test itself goes on.
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < got.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << label << " piece " << i << " value " << k;
}

// Checks that the list holds a single area, not marked as output, and gives access to its curve.
// The reference points into the manager's list, so read it before the lists are discarded.
const curve_rec& only_mask(const clip_manager_D2con& manager)
{
    EXPECT_EQ(manager.area_list.count(), 1);
    EXPECT_EQ(manager.area_list.start->is_output, 0);
    return *static_cast<const curve_rec*>(manager.area_list.start->src);
}

}  // namespace

TEST(D2conMaskAreas, AWindowMaskHidesEverythingOutsideTheWindow)
{
    struct {
        const char* name;
        double x1, y1, x2, y2;
        // Expected distance from the window's centre to the outer edge of the mask. The window of
        // 10 by 4 gets 500000, so its mask begins at x = 1000005 - 500000 = 500005; the one 40000
        // wide needs more and gets 2e6.
        double half;
    } const cases[] = {
        {"far from the origin", 1e6, 2e6, 1e6 + 10, 2e6 + 4, 500000},
        {"wider than the usual square", -20000, 0, 20000, 10, 2e6},
    };
    for (const auto& c : cases) {
        clip_run run;
        run.manager.add_window_area(GDGVector(c.x1, c.y1, 0), GDGVector(c.x2, c.y2, 0));
        const curve_rec& mask = only_mask(run.manager);
        const double cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
        EXPECT_NEAR(mask.box.min.x, cx - c.half, eps) << c.name;
        EXPECT_NEAR(mask.box.max.y, cy + c.half, eps) << c.name;
        // The mask is one outer contour with the window as its only hole: what lies in the hole
        // stays visible.
        ASSERT_EQ(mask.cr_contour->count_inner(), 1) << c.name;
        EXPECT_EQ(mask.cr_contour->nxt, nullptr);
        const curve_part_rec* window = run.manager.get_window_area();
        ASSERT_NE(window, nullptr);
        EXPECT_NEAR(window->box.min.x, c.x1, eps);
        EXPECT_NEAR(window->box.max.y, c.y2, eps);
        // A line across the window is cut to the window.
        const double y = (c.y1 + c.y2) / 2;
        // The line sticks out by 100 on both sides. In the second case it runs from -20100 to
        // 20100 at y = 5, and the piece from -20000 to 20000 is left.
        expect_pieces(visible_pieces(run.manager, run.output, c.x1 - 100, y, c.x2 + 100, y),
                      {{c.x1, y, c.x2, y}}, c.name);
    }
}

TEST(D2conMaskAreas, ASecondWindowMaskReplacesTheWindowAreaAndAClearFreesItOnce)
{
    clip_run run;
    run.manager.add_window_area(GDGVector(0, 0, 0), GDGVector(10, 10, 0));
    run.manager.add_window_area(GDGVector(0, 0, 0), GDGVector(20, 5, 0));
    EXPECT_NEAR(run.manager.get_window_area()->box.max.x, 20, eps);
    run.manager.discard_lists();
    run.manager.clear_lists();
    // The repeated clear must find nothing left to free: the first one has to reset the window
    // area as well as release it.
    run.manager.clear_lists();
    EXPECT_EQ(run.manager.get_window_area(), nullptr);
}

TEST(D2conMaskAreas, ATextFrameCutsALineUnderItIntoTwoPieces)
{
    global_run run;
    test_window window;
    world_2d_rec world;
    // The font gives the width for a text of height 1, so it is scaled by h. The frame adds a
    // margin of 0.15 * h on each side, here 0.75: it reaches from y = 19.25 to 25.75, which is why
    // the line at 22 is cut and the one at 26 is not.
    const double h = 5, w = grs_font_text_width("Helvetica", "Text") * h;
    ASSERT_GT(w, 0);
    d2con_text_description text;
    text.font = "Helvetica";
    text.text = "Text";
    text.x = 10;
    text.y = 80;  // view y 20
    text.height = h;
    d2con_clip_add_text_area(world, window, text);
    ASSERT_EQ(run.manager.area_list.count(), 1);
    expect_pieces(visible_pieces(run.manager, run.output, 0, 22, 100, 22),
                  {{0, 22, 10 - 0.15 * h, 22}, {10 + w + 0.15 * h, 22, 100, 22}}, "under the text");
    // Above the frame nothing is cut.
    expect_pieces(visible_pieces(run.manager, run.output, 0, 26, 100, 26), {{0, 26, 100, 26}}, "above");
}

TEST(D2conMaskAreas, TheAlignmentPlacesTheFrameAroundTheTextsStart)
{
    const double h = 4, m = 0.15 * h, x = 50, y = 40;
    const double w = grs_font_text_width("Helvetica", "ab") * h;
    struct {
        // Odd values hang the text below y instead of standing it on y, and values from 2 up let
        // it end at x instead of starting there. With h = 4 and m = 0.6, alignment 1 spans y from
        // 35.4 to 40.6.
        int alignment;
        const char* text;
        double xmin, ymin, xmax, ymax;
    } const cases[] = {
        {0, "ab", x - m, y - m, x + w + m, y + h + m},
        {1, "ab", x - m, y - h - m, x + w + m, y + m},
        {2, "ab", x - w - m, y - m, x + m, y + h + m},
        {3, "ab", x - w - m, y - h - m, x + m, y + m},
        {0, "", x - m, y - m, x + m, y + h + m},  // an empty text keeps its margins
    };
    for (const auto& c : cases) {
        global_run run;
        // Two pixels a unit, so position and height are passed doubled and y is counted from the
        // top: view y 40 is passed as 120. The expected frames stay in view units.
        test_window window(2.0, 100.0);
        world_2d_rec world;
        d2con_text_description text;
        text.font = "Helvetica";
        text.text = c.text;
        text.x = x * 2;
        text.y = (100 - y) * 2;
        text.height = h * 2;
        text.alignment = c.alignment;
        d2con_clip_add_text_area(world, window, text);
        const curve_rec& mask = only_mask(run.manager);
        EXPECT_NEAR(mask.box.min.x, c.xmin, eps) << c.alignment;
        EXPECT_NEAR(mask.box.min.y, c.ymin, eps) << c.alignment;
        EXPECT_NEAR(mask.box.max.x, c.xmax, eps) << c.alignment;
        EXPECT_NEAR(mask.box.max.y, c.ymax, eps) << c.alignment;
        // The box alone would also fit a smaller shape touching its four sides; the area shows
        // that the mask fills it. The empty text gives 1.2 * 5.2 = 6.24.
        EXPECT_NEAR(clip_area_size(mask), (c.xmax - c.xmin) * (c.ymax - c.ymin), eps) << c.alignment;
    }
    // Alignments outside 0 to 3 make no mask at all.
    for (const int alignment : {4, -1}) {
        global_run run;
        test_window window;
        world_2d_rec world;
        d2con_text_description text;
        text.text = "ab";
        text.x = 10;
        text.y = 10;
        text.height = 3;
        text.alignment = alignment;
        d2con_clip_add_text_area(world, window, text);
        EXPECT_TRUE(run.manager.area_list.empty()) << alignment;
    }
}

TEST(D2conMaskAreas, ASlantedOrTurnedTextFrameFollowsTheText)
{
    const double h = 2, m = 0.15 * h;
    const double w = grs_font_text_width("Helvetica", "x") * h;
    global_run run;
    test_window window;
    world_2d_rec world;
    d2con_text_frame_request r;
    r.font = "Helvetica";
    r.text = "x";
    r.position = GDGVector(10, 10, 0);
    r.height = h;
    // The tangent of this slant is 0.5, so the top edge moves by 0.5 * 2 = 1. Only the text height
    // counts for the shift, not the margins above and below it.
    r.slant = std::atan(0.5);
    GDGVector c1, c2, c3, c4;
    // Mind the order of the results: c1 and c4 are the bottom and top corners at the start of the
    // text, c2 and c3 those at its end.
    d2con_clip_text_frame(world, window, r, &c1, &c4, &c2, &c3);
    EXPECT_NEAR(c1.x, 10 - m, eps);
    EXPECT_NEAR(c4.x, 10 + 0.5 * h - m, eps);  // the top edge shifted by the slant
    EXPECT_NEAR(c3.x, 10 + w + 0.5 * h + m, eps);
    EXPECT_NEAR(c3.y, 10 + h + m, eps);

    r.slant = 0;
    // A quarter turn takes an offset (dx, dy) from the position to (-dy, dx). The first corner, at
    // (-m, -m), therefore lands at (m, -m), and the far top corner has x = 10 - (h + m).
    r.angle = M_PI / 2;  // reads upward on the screen
    d2con_clip_text_frame(world, window, r, &c1, &c4, &c2, &c3);
    EXPECT_NEAR(c1.x, 10 + m, eps);
    EXPECT_NEAR(c1.y, 10 - m, eps);
    EXPECT_NEAR(c2.y, 10 + w + m, eps);
    EXPECT_NEAR(c3.x, 10 - h - m, eps);
}

TEST(D2conMaskAreas, NoFrameForATextTooLargeForTheDevice)
{
    grs_rec device("mask test device", "mtd", 0);
    const double matrix[9] = {1000, 0, 0, 0, 1000, 0, 0, 0, 1};
    device.set_transform(matrix, 1000, 0);
    // The two heights lie on either side of the limit under this transform: 29.9 still gets its
    // mask, 30.1 gets none.
    for (const double height : {29.9, 30.1}) {
        global_run run;
        test_window window(1.0, 100.0, &device);
        world_2d_rec world;
        d2con_text_description text;
        text.text = "big";
        text.x = 10;
        text.y = 50;
        text.height = height;
        d2con_clip_add_text_area(world, window, text);
        EXPECT_EQ(run.manager.area_list.count(), height < 30 ? 1 : 0) << height;
    }
    // A window that shows no length gives a text of no height no height
    // on the screen either: no frame, the corners as they were.
    global_run run;
    test_window window(std::numeric_limits<double>::infinity());
    world_2d_rec world;
    d2con_text_frame_request r;
    r.text = "x";
    r.height = 0;
    // Marker values: a corner that was written to would no longer be 7.
    GDGVector c[4] = {{7, 7, 0}, {7, 7, 0}, {7, 7, 0}, {7, 7, 0}};
    d2con_clip_text_frame(world, window, r, &c[0], &c[1], &c[2], &c[3]);
    for (const GDGVector& corner : c)
        EXPECT_TRUE(corner.x == 7 && corner.y == 7);
}

TEST(D2conMaskAreas, APointMaskIsACircleAroundThePoint)
{
    global_run run;
    test_window window(1.0, 100.0);
    world_2d_rec world;
    // The point's own world is drawn at twice the size: the mask lies
    // where the window shows the point, in the manager's world.
    world.set_origin_and_scale(GDGVector(0, 0, 0), 2.0);
    // The point is given in window coordinates, so its y of 60 is view y 100 - 60 = 40. The scale
    // of 2 changes neither the centre nor the radius, and the line through the centre is hidden
    // from 28.5 to 31.5.
    d2con_clip_add_point_area(world, window, 30, 60, 1.5);
    const curve_rec& mask = only_mask(run.manager);
    EXPECT_NEAR(mask.box.min.x, 30 - 1.5, eps);
    EXPECT_NEAR(mask.box.max.y, 40 + 1.5, eps);
    expect_pieces(visible_pieces(run.manager, run.output, 0, 40, 60, 40), {{0, 40, 28.5, 40}, {31.5, 40, 60, 40}},
                  "through the centre");
}

TEST(D2conMaskAreas, AnnotationMasksAreMadeOnlyInARunWithAnnotationsOn)
{
    test_window window;
    world_2d_rec world;
    // The corners come row by row, not round the outline; the function has to reorder them to
    // enclose the full 10 by 10.
    const Point quad[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    // Each pass switches off one of the two conditions and leaves the other on, so either alone
    // must prevent the masks. The new global_run of each pass sets both again first.
    for (const int state : {0, 1}) {
        global_run run;
        if (state == 0)
            run.manager.clear_active();
        else
            run.manager.clear_annotations_enabled();
        d2con_clip_add_point_area(world, window, 5, 5, 1);
        d2con_clip_add_quad_screen(world, window, quad);
        EXPECT_TRUE(run.manager.area_list.empty()) << state;
    }
    // The counter-check: with both on, the same quadrilateral does make a mask, so the empty lists
    // above are not due to its shape.
    global_run run;
    d2con_clip_add_quad_screen(world, window, quad);
    EXPECT_NEAR(clip_area_size(only_mask(run.manager)), 100, eps);
}

TEST(D2conMaskAreas, AQuadrilateralRunsRoundItsCornersAndNeedsFourEdges)
{
    clip_run run;
    // q1 -> q2 -> q4 -> q3: the square, not a bow tie.
    run.manager.add_quad_area(GDGVector(0, 0, 0), GDGVector(4, 0, 0), GDGVector(0, 3, 0), GDGVector(4, 3, 0));
    EXPECT_NEAR(clip_area_size(only_mask(run.manager)), 12, eps);
    // The first and third corners coincide, which leaves the closing edge without length. The call
    // adds nothing, and the count stays at the one mask made before.
    run.manager.add_quad_area(GDGVector(0, 0, 0), GDGVector(4, 0, 0), GDGVector(0, 0, 0), GDGVector(4, 3, 0));
    EXPECT_EQ(run.manager.area_list.count(), 1);
}
