// The tracing commands clicked in a 2D viewport without a display: the
// click's pixel position goes through the viewport into the model, clicks
// of another viewport are refused, and the feedback figure shows the path
// with arrows and the ways of a fork as small circles.

#include "../core/pick_fixture.h"
#include "../core/trace_fixture.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_trace_controls.h"
#include "d2con_dispatch/d2con_dispatch.h"

#include "d2con_core/s_trace_picks.h"
#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_selection_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Sends picks to the contour tracing parameters and checks both the contour that results and the
// figure computed from it. The fixture holds one pseudo-interactive action with one parts
// sequence: click() turns a model position into a pixel of a viewport and dispatches it to a
// parameter of that sequence, and last() reads the contour back from the action's semantic list.
// The figure tests hand that contour to d2con_tracing_figure with to_pixel, so their expected
// numbers are pixels on a fixed scale, independent of the viewport. The ellipse test at the end
// runs the walk directly, without action or viewport.
class TraceClicks : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        D2conPickSelectors::SetUp();
        ASSERT_TRUE(pick_fresh_model());
        // As the engine installs them.
        D2con_par_handlers tracing;
        tracing.draft_par = d2con_tracing_position_draft;
        for (zor_node_rec* node : d2con_tracing_position_nodes())
            d2con_set_par_handlers(node, tracing);
        // The order matters to the rest of the fixture: the action is prepared before its star
        // parameter is looked up, and the sequence is appended to the star before its own
        // PRE_ACTION. Every click then addresses a part of this one sequence.
        action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_contour_tracing);
        action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
        auto* star = dynamic_cast<Zor_star*>(action->find_par(&n_d2con_contour_tracing_parts));
        seq = dbm_prepare_par(&n_d2con_contour_tracing_parts_seq, false, action);
        star->append_par(seq);
        seq->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    }
    // The action is closed while the model still stands; the base class tears down last.
    void TearDown() override
    {
        action->POST_ACTION(&dbm_pre_or_post_for_dialog);
        D2conPickSelectors::TearDown();
    }
    // Returns whether the handler accepted the pick. That a handler was found at all is a separate
    // matter, checked here by the expectation on the dispatch, so a false result in a test means a
    // refusal. The same coordinate is passed twice, as a click without pointer movement.
    zor_boolean click(D2con_d2_viewport& in, zor_node_rec* node, double x, double y)
    {
        zor_viewport_coord c;
        in.world_to_viewport(x, y, 0.0, &c.x, &c.y);
        c.viewport = &in;
        zor_boolean ok = false;
        EXPECT_TRUE(d2con_draft_par_dispatch(d2con_tracing_part_par(seq, node), action, &c, &c, nullptr, &ok));
        return ok;
    }
    // The result is dereferenced unchecked, so call this only once a click has left a contour.
    MakeContSemantics& last() { return *d2con_tracing_last_contour(d2con_tracing_semantic_list(action)); }

    D2con_d2_viewport vp{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
    // Differs from vp in its name alone, so a refused click can only come from the viewport being
    // another one.
    D2con_d2_viewport other{nullptr, "d2b", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
    Zor_action* action = nullptr;
    Zor_par* seq = nullptr;
};

// Ten pixels a unit, y downwards, the view's origin at pixel (100, 200).
Point to_pixel(const void*, const world_2d_rec& world, double x, double y)
{
    double vx = 0, vy = 0;
    world.intern_to_view_xy(x, y, &vx, &vy);
    // With the view equal to the model, (10, 10) becomes pixel (200, 100) and (0, 0) becomes (100,
    // 200).
    return Point{100 + 10 * vx, 200 - 10 * vy};
}

}  // namespace

TEST_F(TraceClicks, AClickInsideASquareTracesItAndAClickOfAnotherViewportIsRefused)
{
    // Each line runs 20 units past the corners, so the square's sides exist only as stretches
    // between crossings, and the walk has to leave the overhanging ends out.
    line_of(-20, 0, 120, 0);
    line_of(0, -20, 0, 120);
    line_of(100, -20, 100, 120);
    line_of(-20, 100, 120, 100);
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 50, 3));
    EXPECT_EQ(last().actionStatus, MakeContSemantics::reachedTarget);
    // One entry more than the square has sides.
    EXPECT_EQ(last().finalResultList->d2con_list_count(), 5);
    const std::string printed = obj_printed([&] { EXPECT_FALSE(click(other, &n_d2con_contour_tracing_parts_seq_start, 50, 3)); });
    EXPECT_NE(printed.find("Clicks are allowd only in one viewport window !!!"), std::string::npos) << printed;
    // The refused click must leave the contour already traced as it was.
    EXPECT_EQ(last().actionStatus, MakeContSemantics::reachedTarget);
    // A position that is no 2D viewport's is not taken, silently.
    zor_viewport_coord nowhere;
    // Starts as true, so that the check below proves the handler itself wrote the refusal.
    zor_boolean ok = true;
    const std::string quiet = obj_printed([&] {
        d2con_tracing_position_draft(d2con_tracing_part_par(seq, &n_d2con_contour_tracing_parts_seq_start), action,
                                     &nowhere, &nowhere, nullptr, &ok);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(quiet.empty()) << quiet;
}

TEST_F(TraceClicks, TheFigureShowsThePathWithArrowsAndTheWaysOfAForkAsSmallCircles)
{
    line_of(-2, 0, 12, 0);
    line_of(0, -2, 0, 12);
    line_of(10, -2, 10, 12);
    line_of(-2, 10, 12, 10);
    // The diagonal passes through two corners of the square. The walk starts at (0, 0), follows
    // the bottom and the right side, and at (10, 10) can go on along the top or back down the
    // diagonal.
    line_of(-2, -2, 12, 12);
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 5, 1));
    ASSERT_EQ(last().actionStatus, MakeContSemantics::actionInterrupted);
    const world_2d_rec& world = *d2con_world_record_of(d2con_tracing_semantic_list(action)->world);
    D2con_trace_figure f = d2con_tracing_figure(last(), world, to_pixel, nullptr);
    // Before the pointer moves nothing is drawn of the walk but its ways.
    EXPECT_TRUE(f.pieces.empty());
    // Both ways at (10, 10): two circles of five pixels there.
    ASSERT_EQ(f.marks.size(), 2u);
    // The fork at (10, 10) gives 100 + 10 * 10 = 200 and 200 - 10 * 10 = 100. The radius is in
    // pixels and does not follow the scale.
    for (const D2con_trace_mark& m : f.marks) {
        EXPECT_DOUBLE_EQ(m.at.x, 200);
        EXPECT_DOUBLE_EQ(m.at.y, 100);
        EXPECT_DOUBLE_EQ(m.radius, 5.0);
        EXPECT_FALSE(m.filled);
    }
    // The last argument asks for the emphasized form of the marks: filled, and one pixel larger.
    const D2con_trace_figure big = d2con_tracing_figure(last(), world, to_pixel, nullptr, true);
    ASSERT_EQ(big.marks.size(), 2u);
    EXPECT_DOUBLE_EQ(big.marks[0].radius, 6.0);
    EXPECT_TRUE(big.marks[0].filled);
    // The pointer near the diagonal: the preview from the start to the
    // fork and on, highlighted without arrows.
    ASSERT_TRUE(d2con_trace_preview(last(), GDGVector(9, 5, 0)));
    f = d2con_tracing_figure(last(), world, to_pixel, nullptr);
    ASSERT_GE(f.pieces.size(), 2u);
    // The first piece is the bottom side, from (0, 0) to (10, 0), in the sense of the walk.
    EXPECT_DOUBLE_EQ(f.pieces.front().from.x, 100);
    EXPECT_DOUBLE_EQ(f.pieces.front().from.y, 200);
    EXPECT_DOUBLE_EQ(f.pieces.front().to.x, 200);
    EXPECT_DOUBLE_EQ(f.pieces.front().to.y, 200);
    for (const D2con_trace_piece& p : f.pieces)
        EXPECT_TRUE(p.highlight && !p.arrow);
    // The way down the diagonal chosen: the square's lower right half, shown
    // with arrows and without circles.
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_help, 9, 5));
    ASSERT_EQ(last().actionStatus, MakeContSemantics::reachedTarget);
    f = d2con_tracing_figure(last(), world, to_pixel, nullptr);
    // Bottom, right side and diagonal: the way chosen leads straight back to the start at (0, 0),
    // which closes the contour.
    EXPECT_EQ(f.pieces.size(), 3u);
    EXPECT_TRUE(f.marks.empty());
    for (const D2con_trace_piece& p : f.pieces)
        EXPECT_TRUE(p.arrow && p.highlight && !p.arc);
}

TEST_F(TraceClicks, ThePointerAtAForkChoosesTheWayThePreviewShows)
{
    line_of(-2, 0, 12, 0);
    Zor_object* right = line_of(10, -2, 10, 12);
    line_of(0, -2, 0, 12);
    Zor_object* top = line_of(-2, 10, 12, 10);
    Zor_object* diagonal = line_of(-2, -2, 12, 12);
    // Both start as null, so a call that installs nothing can be told from one that does.
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    void *move_data = nullptr, *drag_data = nullptr;
    Zor_par* help = d2con_tracing_part_par(seq, &n_d2con_contour_tracing_parts_seq_help);
    // Outside a 2D viewport the cursor stays the frame's.
    d2con_tracing_position_cursor(help, true, action, nullptr, nullptr, nullptr, &move, &drag, &move_data, &drag_data,
                                  true, nullptr);
    ASSERT_EQ(move, nullptr);
    // Nearer the lower left corner: the walk leaves it along the bottom and
    // stops at the upper right one.
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 4, 1));
    ASSERT_EQ(last().actionStatus, MakeContSemantics::actionInterrupted);
    // The branch point's node is the corner passed before the fork, (10, 0), and not the fork
    // itself at (10, 10).
    ASSERT_EQ(last().firstBranchPoint->aCutPoint->aNode->aNode, GDGVector(10, 0, 0));
    d2con_tracing_position_cursor(help, true, action, nullptr, &vp, nullptr, &move, &drag, &move_data, &drag_data, true,
                                  nullptr);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move, drag);
    struct Case {
        const char* what;
        double x, y;
        Zor_object* onto;
    };
    // At (9, 5) the right side is nearest, 1 unit away, but the walk came up along it and it is no
    // way on. Of the two ways left, the diagonal is about 2.8 units away and the top 5.
    const Case cases[] = {{"near the top", 5, 9, top}, {"near the diagonal", 9, 5, diagonal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double px = 0, py = 0;
        vp.world_to_viewport(c.x, c.y, 0.0, &px, &py);
        // Plays the pointer movement by calling the installed routine with a pixel position and
        // the data handed out with it.
        move(nullptr, 0, nullptr, px, py, move_data);
        ASSERT_NE(last().firstHighLitPoint, nullptr);
        // The highlighted point must lie on the element the pointer chose, as the next click there
        // would take it.
        EXPECT_EQ(last().firstHighLitPoint->aCutPoint->descriptor->object, c.onto);
        EXPECT_FALSE(last().highLightList->isEmpty());
    }
    (void)right;
}

TEST_F(TraceClicks, AClosedContourGetsItsEndPickFromTheStartAndACompleteOneItsDirection)
{
    line_of(-20, 0, 120, 0);
    line_of(0, -20, 0, 120);
    line_of(100, -20, 100, 120);
    line_of(-20, 100, 120, 100);
    const auto given = [&](zor_node_rec* node) {
        return d2con_tracing_part_par(seq, node)->is_value_set() != 0;
    };
    EXPECT_FALSE(given(&n_d2con_contour_tracing_parts_seq_end));
    EXPECT_FALSE(given(&n_d2con_contour_tracing_parts_seq_help));
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 50, 3));
    ASSERT_EQ(last().actionStatus, MakeContSemantics::reachedTarget);
    // One click on the start is enough: a contour that closes fills the end pick, and a complete
    // one fills the direction as well.
    EXPECT_TRUE(given(&n_d2con_contour_tracing_parts_seq_end));
    EXPECT_TRUE(given(&n_d2con_contour_tracing_parts_seq_help));
    const auto* end = dynamic_cast<const Basic_selection_rec*>(
        d2con_tracing_part_par(seq, &n_d2con_contour_tracing_parts_seq_end)->get_value());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->press.viewport, &vp);
    double px = 0, py = 0;
    vp.world_to_viewport(50, 3, 0.0, &px, &py);
    // The end carries the pixel of the start click, computed here the same way as in click().
    EXPECT_DOUBLE_EQ(end->press.x, px);
    EXPECT_DOUBLE_EQ(end->press.y, py);
}

TEST_F(TraceClicks, AContourOfOneFullCircleShowsOnlyThatCircle)
{
    line_of(-2, 0, 12, 0);
    line_of(0, -2, 0, 12);
    line_of(10, -2, 10, 12);
    line_of(-2, 10, 12, 10);
    // The circle lies free inside the square and crosses no line, so it can only be a contour by
    // itself. The click is 0.3 units outside its top at (5, 7).
    circle_of(5, 5, 2);
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 5, 7.3));
    ASSERT_TRUE((last().flags & MakeContSemantics::fullCurveContour) != 0);
    const world_2d_rec& world = *d2con_world_record_of(d2con_tracing_semantic_list(action)->world);
    const D2con_trace_figure f = d2con_tracing_figure(last(), world, to_pixel, nullptr);
    EXPECT_TRUE(f.pieces.empty());
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(f.marks[0].at.x, 150);
    EXPECT_DOUBLE_EQ(f.marks[0].at.y, 150);
    // Here the mark is the contour itself, so its radius follows the scale, 2 units times 10,
    // unlike the fixed circles at a fork.
    EXPECT_DOUBLE_EQ(f.marks[0].radius, 20);
    EXPECT_FALSE(f.marks[0].filled);
}

TEST_F(TraceClicks, APieceOfACircleIsDrawnAlongTheWayTheWalkTook)
{
    line_of(-2, 0, 12, 0);
    line_of(0, -2, 0, 12);
    line_of(10, -2, 10, 12);
    line_of(-2, 10, 12, 10);
    // A circle through the right side at (10, 2) and (10, 8), half inside.
    Zor_object* circle = circle_of(10, 5, 3);
    ASSERT_TRUE(click(vp, &n_d2con_contour_tracing_parts_seq_start, 4, 1));
    // The bound of four picks makes a walk that never closes fail at the check below instead of
    // looping on.
    for (int i = 0; i < 4 && last().actionStatus == MakeContSemantics::actionInterrupted; ++i) {
        // Onto the circle's inner half, then on up the right side.
        const bool on_circle = last().firstBranchPoint->aCutPoint->aNode->aNode == GDGVector(10, 2, 0) ||
                               last().firstBranchPoint->aCutPoint->aNode->aNode == GDGVector(10, 0, 0);
        // (7.2, 5) is just inside the circle's leftmost point (7, 5); (9.8, 9.5) is close to the
        // upper end of the right side.
        click(vp, &n_d2con_contour_tracing_parts_seq_help, on_circle ? 7.2 : 9.8, on_circle ? 5 : 9.5);
    }
    ASSERT_EQ(last().actionStatus, MakeContSemantics::reachedTarget);
    const world_2d_rec& world = *d2con_world_record_of(d2con_tracing_semantic_list(action)->world);
    const D2con_trace_figure f = d2con_tracing_figure(last(), world, to_pixel, nullptr);
    int arcs = 0;
    for (const D2con_trace_piece& p : f.pieces) {
        if (!p.arc)
            continue;
        ++arcs;
        EXPECT_EQ(p.element, circle);
        // Counter-clockwise from (10, 8) over (7, 5) to (10, 2).
        EXPECT_DOUBLE_EQ(p.centre.x, 200);
        EXPECT_DOUBLE_EQ(p.centre.y, 150);
        // The walk passes the arc upwards, from (10, 2) to (10, 8), yet the ends are given
        // counter-clockwise: y = 8 is pixel 120 and y = 2 is pixel 180. Swapped ends would
        // describe the outer half of the circle.
        EXPECT_DOUBLE_EQ(p.from.x, 200);
        EXPECT_DOUBLE_EQ(p.from.y, 120);
        EXPECT_DOUBLE_EQ(p.to.x, 200);
        EXPECT_DOUBLE_EQ(p.to.y, 180);
    }
    EXPECT_EQ(arcs, 1);
}

TEST(TraceFigure, APieceOfAnEllipseIsDrawnAlongTheWayTheWalkTook)
{
    // No fixture prepares the model here, so the registration has to come before the first element
    // is made.
    obj_register();
    Zor_object* bottom = trace_line(-2, 0, 12, 0);
    Zor_object* left = trace_line(0, -2, 0, 12);
    Zor_object* right = trace_line(10, -2, 10, 12);
    Zor_object* top = trace_line(-2, 10, 12, 10);
    // Through the right side at (10, 2) and (10, 8), its inner half
    // reaching to x = 8.
    Zor_object* ellipse = trace_ellips(10, 5, 2, 3);
    trace_candidates elements{bottom, left, right, top, ellipse};
    MakeContSemantics s;
    d2con_trace_init(s, true);
    d2con_trace_closed_contour(s, elements.list, GDGVector(4, 1, 0));
    for (int i = 0; i < 4 && s.actionStatus == MakeContSemantics::actionInterrupted; ++i) {
        const GDGVector& fork = s.firstBranchPoint->aCutPoint->aNode->aNode;
        const bool onto = fork == GDGVector(10, 2, 0) || fork == GDGVector(10, 0, 0);
        // The positions are model coordinates, with no viewport between. (8.2, 5) is next to the
        // ellipse's leftmost point (8, 5).
        d2con_trace_choose(s, elements.list, onto ? GDGVector(8.2, 5, 0) : GDGVector(9.8, 9.5, 0));
    }
    ASSERT_EQ(s.actionStatus, MakeContSemantics::reachedTarget);
    const world_2d_rec world;
    const D2con_trace_figure f = d2con_tracing_figure(s, world, to_pixel, nullptr);
    int on_ellipse = 0;
    double least_x = 1e300;
    for (const D2con_trace_piece& p : f.pieces) {
        if (p.element != ellipse)
            continue;
        ++on_ellipse;
        for (const Point& at : {p.from, p.to}) {
            // Pixel 200 is x = 10, the right side, so no end may lie on the outer half.
            EXPECT_LE(at.x, 200 + 1e-6);
            least_x = std::min(least_x, at.x);
            // On the ellipse: ((x - 10) / 2)^2 + ((y - 5) / 3)^2 = 1.
            const double x = (at.x - 100) / 10, y = (200 - at.y) / 10;
            EXPECT_NEAR((x - 10) * (x - 10) / 4 + (y - 5) * (y - 5) / 9, 1.0, 1e-9);
        }
    }
    // The ellipse comes as a chain of short pieces instead of one arc, and one of their ends has
    // to meet the leftmost point, x = 8 or pixel 180.
    EXPECT_GT(on_ellipse, 4);
    EXPECT_NEAR(least_x, 180, 1e-6);
    // Pairs with the d2con_trace_init above; here the test owns the contour, not an action.
    d2con_trace_destroy(s);
}
