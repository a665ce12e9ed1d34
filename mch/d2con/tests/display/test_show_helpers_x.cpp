// The helper graphics of parameters being entered, drawn into a 2D viewport
// on the test X servers (depth 8 and 24): in the feedback context a second
// drawing of the same record leaves the window as it was; the arrows, arcs
// and marks reach the pixels their geometry names; an ordinary drawing
// stays, and its removal draws it in the background.

#include "show_x_fixture.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

namespace {

class ShowHelpersX : public Show_x_fixture {};

TEST_P(ShowHelpersX, EveryKindOfHelperDrawsAndASecondDrawingInTheFeedbackContextTakesItOff)
{
    Zor_object* a = point(20, 20);
    Zor_object* b = point(70, 60);
    Zor_object* c = point(40, 80);
    Zor_object* line = d2con_create_line_pointpoint(point(10, 40), point(90, 40), nullptr, nullptr, nullptr, nullptr,
                                                    nullptr);
    GDGArc arc;
    arc.set({50, 50, 0}, 25, 0, 0, 6.283185307179586);
    Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(circle, nullptr);
    Zor_object* oval = ellipse(50, 50, 30, 15);
    ASSERT_NE(oval, nullptr);
    const int32_t set = 1;
    const double offset = 0.5;
    const GDGVector vector{30, 10, 0};
    struct Case {
        const char* what;
        std::function<void(show_info_rec&)> fill;
        void (show_info_rec::*call)();
    };
    Zor_viewport_window* w = vp_.get();
    const Case cases[] = {
        {"x offset with a corner", [&](show_info_rec& r) { r.set(0, w, 0, b, a, 50, &set, nullptr); },
         &show_info_rec::call_draw},
        {"y offset without", [&](show_info_rec& r) { r.set(0, w, 1, b, a, 40, nullptr, nullptr); },
         &show_info_rec::call_draw},
        {"distance", [&](show_info_rec& r) { r.set(0, w, 3, b, a, 64, nullptr, nullptr); }, &show_info_rec::call_draw},
        {"pair", [&](show_info_rec& r) { r.set_pair(0, w, 5, b, c, 0, nullptr, nullptr); },
         &show_info_rec::call_draw},
        {"along a line", [&](show_info_rec& r) { r.set(0, w, 6, b, a, 0, line, nullptr); },
         &show_info_rec::call_draw},
        {"level along a line", [&](show_info_rec& r) { r.set(0, w, 7, b, a, 0, line, nullptr); },
         &show_info_rec::call_draw},
        {"vector", [&](show_info_rec& r) { r.set(0, w, 8, nullptr, a, 0, &vector, nullptr); },
         &show_info_rec::call_draw},
        {"length on a circle", [&](show_info_rec& r) { r.set(0, w, 9, c, nullptr, 30, circle, nullptr); },
         &show_info_rec::call_draw},
        {"length on an ellipse", [&](show_info_rec& r) { r.set(0, w, 10, c, nullptr, 30, oval, nullptr); },
         &show_info_rec::call_draw},
        {"angle on an ellipse", [&](show_info_rec& r) { r.set(0, w, 14, c, nullptr, 0, oval, nullptr); },
         &show_info_rec::call_angle},
        {"angle of an ellipse's axis", [&](show_info_rec& r) { r.set(0, w, 14, nullptr, nullptr, 0, oval, &offset); },
         &show_info_rec::call_angle},
        {"on an ellipse", [&](show_info_rec& r) { r.set(0, w, 21, c, nullptr, 0.3, oval, nullptr); },
         &show_info_rec::call_mark},
        {"angle at a vertex", [&](show_info_rec& r) { r.set(0, w, 13, b, a, 0, nullptr, &offset); },
         &show_info_rec::call_angle},
        {"angle on a circle", [&](show_info_rec& r) { r.set(0, w, 15, c, nullptr, 0, circle, nullptr); },
         &show_info_rec::call_angle},
        {"angle of a vector", [&](show_info_rec& r) { r.set(0, w, 16, nullptr, a, 0, &vector, nullptr); },
         &show_info_rec::call_angle},
        {"angle ray", [&](show_info_rec& r) { r.set(0, w, 17, nullptr, a, 1.0, nullptr, nullptr); },
         &show_info_rec::call_angle},
        {"radius", [&](show_info_rec& r) { r.set_object(0, w, circle); }, &show_info_rec::call_radius},
        {"between two points", [&](show_info_rec& r) { r.set(0, w, 18, b, nullptr, 0.5, a, c); },
         &show_info_rec::call_mark},
        {"on a line", [&](show_info_rec& r) { r.set(0, w, 19, b, nullptr, 0.6, line, nullptr); },
         &show_info_rec::call_mark},
        {"on a circle", [&](show_info_rec& r) { r.set(0, w, 20, c, nullptr, 0.3, circle, nullptr); },
         &show_info_rec::call_mark},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        show_info_rec r = record();
        k.fill(r);
        (r.*k.call)();
        EXPECT_GT(changed(read_back()), 10);
        show_info_rec again = record();
        k.fill(again);
        again.kind = 1;
        (again.*k.call)();
        EXPECT_EQ(changed(read_back()), 0);
    }
}

TEST_P(ShowHelpersX, TheDistanceArrowRunsFromTheReferenceToTheGapBeforeTheNewPoint)
{
    // A horizontal distance of 30 units (60 pixels) from a to b.
    Zor_object* a = point(20, 50);
    Zor_object* b = point(50, 50);
    show_info_rec r = record();
    r.set(0, vp_.get(), 3, b, a, 30, nullptr, nullptr);
    r.call_draw();
    const Picture p = read_back();
    int ax = 0, ay = 0, bx = 0, by = 0;
    window_of(20, 50, &ax, &ay);
    window_of(50, 50, &bx, &by);
    // The pointer line is moved by the gap of 5 pixels away from the tip:
    // it starts 5 pixels before b and ends 5 pixels beyond a.
    EXPECT_TRUE(drawn_near(p, bx - 6, by, 0));
    EXPECT_FALSE(drawn_near(p, bx - 2, by, 1));
    EXPECT_TRUE(drawn_near(p, ax - 4, ay, 0));
    EXPECT_FALSE(drawn_near(p, ax - 8, ay, 1));
    // The open arrowhead: 18 pixels long, 3 wide on either side at its base.
    EXPECT_TRUE(drawn_near(p, bx - 5 - 18, by - 3, 1));
    EXPECT_TRUE(drawn_near(p, bx - 5 - 18, by + 3, 1));
    EXPECT_FALSE(drawn_near(p, bx - 5 - 9, by - 6, 1));
}

TEST_P(ShowHelpersX, AnOffsetWithACornerDrawsTheDashedLegAndTheArrowAlongTheAxis)
{
    Zor_object* a = point(20, 20);
    Zor_object* b = point(60, 70);
    const int32_t set = 1, clear = 0;
    int kx = 0, ky = 0;
    // The x offset: the corner has a's x and b's y.
    window_of(20, 70, &kx, &ky);
    {
        show_info_rec r = record();
        r.set(0, vp_.get(), 0, b, a, 40, &set, nullptr);
        r.call_draw();
        const Picture p = read_back();
        // Something on the leg from the corner down to a, and on the
        // arrow from the corner to b; nothing on the straight line a-b.
        EXPECT_GT(changed_in(p, 19, 25, 21, 65), 10);
        EXPECT_TRUE(drawn_at_world(p, 40, 70, 0));
        EXPECT_FALSE(drawn_at_world(p, 40, 45, 2));
        r.kind = 1;
        r.call_draw();
        EXPECT_EQ(changed(read_back()), 0);
    }
    {
        show_info_rec r = record();
        r.set(0, vp_.get(), 0, b, a, 40, &clear, nullptr);
        r.call_draw();
        const Picture p = read_back();
        EXPECT_TRUE(drawn_at_world(p, 40, 45, 1));
        EXPECT_EQ(changed_in(p, 19, 25, 21, 65), 0);
        EXPECT_FALSE(drawn_near(p, kx + 20, ky, 2));
    }
}

TEST_P(ShowHelpersX, ALengthAlongALineHasItsDashedLegOnlyWhenTheNewPointIsNotLevel)
{
    Zor_object* line =
        d2con_create_line_pointpoint(point(10, 40), point(90, 40), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    Zor_object* reference = point(20, 60);
    struct Case {
        const char* what;
        double x, y;
        bool leg;
    };
    // The corner has the reference's place along the line and the new
    // point's distance from it: (20, 20) for (60, 20), the reference
    // itself for (60, 60).
    const Case cases[] = {{"across the line", 60, 20, true}, {"level", 60, 60, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Zor_object* fresh = point(k.x, k.y);
        show_info_rec r = record();
        r.set(0, vp_.get(), 7, fresh, reference, 40, line, nullptr);
        r.call_draw();
        const Picture p = read_back();
        EXPECT_EQ(changed_in(p, 19, 25, 21, 55) > 0, k.leg);
        // The arrow runs level with the new point up to the gap before it.
        EXPECT_TRUE(drawn_at_world(p, 40, k.y, 0));
        r.kind = 1;
        r.call_draw();
        EXPECT_EQ(changed(read_back()), 0);
    }
}

TEST_P(ShowHelpersX, TheLengthOnACircleRunsOutsideItFromItsStartToTheNewPoint)
{
    GDGArc arc;
    arc.set({50, 50, 0}, 20, 0, 0, 6.283185307179586);
    Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(circle, nullptr);
    Zor_object* top = point(50, 70);
    show_info_rec r = record();
    r.set(0, vp_.get(), 9, top, nullptr, 10, circle, nullptr);
    r.call_draw();
    const Picture p = read_back();
    // 5 pixels (2.5 units) outside the circle, counter-clockwise from its
    // start at (70, 50) to the top.
    const double d = 22.5 / std::sqrt(2.0);
    EXPECT_TRUE(drawn_at_world(p, 50 + d, 50 + d, 1));
    EXPECT_FALSE(drawn_at_world(p, 50 + d, 50 - d, 2));
    EXPECT_FALSE(drawn_at_world(p, 50 - d, 50 + d, 2));
    EXPECT_FALSE(drawn_at_world(p, 50 + 20 / std::sqrt(2.0), 50 + 20 / std::sqrt(2.0), 0));
    // The new point at the circle's start: nothing.
    show_info_rec at_start = record();
    at_start.set(0, vp_.get(), 9, point(70, 50), nullptr, 0, circle, nullptr);
    r.kind = 1;
    r.call_draw();
    at_start.call_draw();
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, TheAngleArcRunsCounterClockwiseFromTheReferenceRayToTheTarget)
{
    // The vertex at the middle, the target straight above: a quarter arc
    // of 0.7 x 60 pixels through the upper right, not the lower half.
    Zor_object* vertex = point(50, 50);
    Zor_object* target = point(50, 80);
    show_info_rec r = record();
    r.set(0, vp_.get(), 13, target, vertex, 0, nullptr, nullptr);
    r.call_angle();
    const Picture p = read_back();
    int vx = 0, vy = 0;
    window_of(50, 50, &vx, &vy);
    const double q = 60, radius = 0.7 * q, d = radius / std::sqrt(2.0);
    EXPECT_TRUE(drawn_near(p, vx + d, vy - d, 1));
    EXPECT_FALSE(drawn_near(p, vx + d, vy + d, 2));
    EXPECT_FALSE(drawn_near(p, vx - d, vy - d, 2));
    // The reference ray along the world's x axis, as long as the target's
    // distance, and the line to the target.
    EXPECT_TRUE(drawn_near(p, vx + q - 1, vy, 0));
    EXPECT_FALSE(drawn_near(p, vx + q + 3, vy, 1));
    EXPECT_TRUE(drawn_near(p, vx, vy - q / 2, 0));
}

TEST_P(ShowHelpersX, TheAngleRayOfAWorldsOriginIsHorizontalWhateverTheWorldsRotation)
{
    // A world turned by 90 degrees at (50, 50).
    auto* world = dynamic_cast<D2con_world*>(dbm_create_object(basket_, &n_d2con_world));
    ASSERT_NE(world, nullptr);
    Zor_key key;
    D2con_world_rec* w = world->access_geo(key);
    w->set_origin_and_scale({50, 50, 0}, 1.0);
    w->set_angle(3.141592653589793 / 2);
    w->update();
    world->update_geo(key, false);
    world->close(true, true);
    Zor_object* origin = d2con_get_world_origin(world);
    ASSERT_NE(origin, nullptr);
    Zor_object* other = d2con_create_point_relative(origin, 0, 0, false);
    ASSERT_NE(other, nullptr);
    int vx = 0, vy = 0;
    window_of(50, 50, &vx, &vy);
    struct Case {
        const char* what;
        Zor_object* vertex;
        double rx, ry;  // where the reference ray ends, in window pixels from the vertex
    };
    const Case cases[] = {{"origin", origin, 49, 0}, {"another point", other, 0, -49}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        show_info_rec r = record();
        r.set(0, vp_.get(), 17, nullptr, k.vertex, 0.5, nullptr, nullptr);
        r.call_angle();
        const Picture p = read_back();
        EXPECT_TRUE(drawn_near(p, vx + k.rx, vy + k.ry, 0));
        r.kind = 1;
        r.call_angle();
        EXPECT_EQ(changed(read_back()), 0);
    }
}

TEST_P(ShowHelpersX, TheRadiusArrowEndsTwoRadiansPastTheStartOfAFullCircle)
{
    GDGArc arc;
    arc.set({50, 50, 0}, 30, 0, 0, 6.283185307179586);
    Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(circle, nullptr);
    show_info_rec r = record();
    r.set_object(0, vp_.get(), circle);
    r.call_radius();
    const Picture p = read_back();
    const double ex = 50 + 30 * std::cos(2.0), ey = 50 + 30 * std::sin(2.0);
    EXPECT_TRUE(drawn_at_world(p, ex, ey, 1));
    EXPECT_TRUE(drawn_at_world(p, (50 + ex) / 2, (50 + ey) / 2, 1));
    // Not towards the start of the circle, nor 2 radians the other way.
    EXPECT_FALSE(drawn_at_world(p, 70, 50, 2));
    EXPECT_FALSE(drawn_at_world(p, 50 + 30 * std::cos(2.0), 50 - 30 * std::sin(2.0), 3));
}

TEST_P(ShowHelpersX, MarksOfAProportionOverlapAroundTheNewPointWithinTheEnds)
{
    // a (10, 50) to c (90, 50), the new point b halfway: the first part
    // is moved forwards, the second backwards, by 5 pixels (2.5 units).
    Zor_object* a = point(10, 50);
    Zor_object* b = point(50, 50);
    Zor_object* c = point(90, 50);
    struct Case {
        const char* what;
        double value;
        double drawn_from, drawn_to;  // world x of the marks' extent
    };
    const Case cases[] = {
        {"inside", 0.5, 12.5, 87.5},
        {"beyond the end", 1.5, 12.5, 92.5},
        {"before the start", -0.5, 7.5, 87.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        show_info_rec r = record();
        r.set(0, vp_.get(), 18, b, nullptr, k.value, a, c);
        r.call_mark();
        const Picture p = read_back();
        EXPECT_TRUE(drawn_at_world(p, k.drawn_from + 0.5, 50, 0));
        EXPECT_FALSE(drawn_at_world(p, k.drawn_from - 1, 50, 0));
        EXPECT_TRUE(drawn_at_world(p, k.drawn_to - 0.5, 50, 0));
        EXPECT_FALSE(drawn_at_world(p, k.drawn_to + 1, 50, 0));
        r.kind = 1;
        r.call_mark();
        EXPECT_EQ(changed(read_back()), 0);
    }
}

TEST_P(ShowHelpersX, AnOrdinaryDrawingStaysAndItsRemovalLeavesTheBackground)
{
    Zor_object* a = point(20, 20);
    Zor_object* b = point(70, 60);
    show_info_rec r = record(dia_show_reason);
    EXPECT_EQ(r.context, &dbm_no_reason);
    r.set(0, vp_.get(), 3, b, a, 0, nullptr, nullptr);
    r.call_draw();
    const long drawn = changed(read_back());
    EXPECT_GT(drawn, 10);
    // Drawn again it is the same figure in the same pen, not taken off.
    r.call_draw();
    EXPECT_EQ(changed(read_back()), drawn);
    r.kind = 1;
    r.call_draw();
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, NothingIsDrawnForAnUnusableObjectAMissingInputOrAnUnknownMode)
{
    Zor_object* a = point(20, 20);
    Zor_object* b = point(70, 60);
    Zor_object* hidden = point(40, 40);
    hidden->set_flag(flag_hidden_effect, true);
    // A circle of 4 pixels' radius is too small for marks 5 pixels off it.
    GDGArc arc;
    arc.set({50, 50, 0}, 2, 0, 0, 6.283185307179586);
    Zor_object* small = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(small, nullptr);
    const std::function<void(show_info_rec&)> fills[] = {
        [&](show_info_rec& r) { r.set(0, vp_.get(), 20, b, nullptr, 0.5, small, nullptr); },
        [&](show_info_rec& r) { r.set(0, vp_.get(), 3, b, hidden, 0, nullptr, nullptr); },
        [&](show_info_rec& r) { r.set(0, vp_.get(), 3, b, nullptr, 0, nullptr, nullptr); },
        [&](show_info_rec& r) { r.set(0, vp_.get(), 2, b, a, 0, nullptr, nullptr); },
        [&](show_info_rec& r) { r.set(0, vp_.get(), 11, b, a, 0, a, nullptr); },
        [&](show_info_rec& r) { r.set(0, vp_.get(), 8, b, a, 0, nullptr, nullptr); },
        [&](show_info_rec& r) { r.set(0, nullptr, 3, b, a, 0, nullptr, nullptr); },
    };
    for (const auto& fill : fills) {
        show_info_rec r = record();
        fill(r);
        r.call_draw();
        r.call_angle();
        r.call_mark();
    }
    EXPECT_EQ(changed(read_back()), 0);
    hidden->set_flag(flag_hidden_effect, false);
}

// A length or a proportion along a contour or a spline shows nothing, in
// either drawing of the feedback context, whatever element the record
// holds; the same point and value along a line draw their helpers.
TEST_P(ShowHelpersX, ALengthOrAProportionOnAContourOrASplineShowsNothing)
{
    Zor_object* b = point(50, 50);
    Zor_object* a = point(20, 30);
    Zor_object* line =
        d2con_create_line_pointpoint(point(10, 30), point(90, 30), nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* contour = obj_closed_contour({point(10, 10), point(90, 10), point(90, 90), point(10, 90)});
    Zor_object* spline = obj_straight_spline(10, 70, 90, 70);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(contour, nullptr);
    ASSERT_NE(spline, nullptr);
    Zor_viewport_window* w = vp_.get();
    struct Case {
        int32_t mode;
        Zor_object* element;
        void (show_info_rec::*call)();
        bool drawn;
    };
    const Case cases[] = {
        {6, line, &show_info_rec::call_draw, true},       {19, line, &show_info_rec::call_mark, true},
        {11, contour, &show_info_rec::call_draw, false},  {12, spline, &show_info_rec::call_draw, false},
        {11, line, &show_info_rec::call_draw, false},     {12, line, &show_info_rec::call_draw, false},
        {22, contour, &show_info_rec::call_mark, false},  {23, spline, &show_info_rec::call_mark, false},
        {22, line, &show_info_rec::call_mark, false},     {23, line, &show_info_rec::call_mark, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        for (uint8_t kind : {uint8_t(0), uint8_t(1)}) {
            show_info_rec r = record();
            r.set(0, w, k.mode, b, a, 0.4, k.element, nullptr);
            r.kind = kind;
            (r.*k.call)();
            const int after = changed(read_back());
            if (kind == 0 && k.drawn)
                EXPECT_GT(after, 10);
            else
                EXPECT_EQ(after, 0);
        }
    }
}

TEST_P(ShowHelpersX, ALabelHangsOnALeaderUpAndRightOfTheObjectWithItsIconsAbove)
{
    Zor_object* a = point(30, 30);
    int x = 0, y = 0;
    window_of(30, 30, &x, &y);
    // Nodes without icons show their names.
    zor_node_rec first{}, second{};
    first.name = "len";
    second.name = "ang";
    struct Case {
        const char* what;
        const zor_node_rec* node2;
        int lower_text, upper_text;  // changed pixels expected beside y and y - 52
    };
    const Case cases[] = {{"one node", nullptr, 0, 1}, {"two nodes", &second, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        show_info_rec r = record();
        r.set_text(&first, k.node2);
        r.set_values(0, vp_.get(), 25, 1.0, a, nullptr);
        r.show_in_d2_viewport();
        const Picture p = read_back();
        EXPECT_TRUE(drawn_near(p, x + 5, y - 5, 0));
        EXPECT_TRUE(drawn_near(p, x + 9, y - 9, 1));
        EXPECT_FALSE(drawn_near(p, x + 5, y + 5, 2));
        // The labels lie right of the leader's end, each within the 52
        // pixels from its top.
        auto texts_at = [&](int top) {
            long n = 0;
            for (int yy = top; yy < top + 48; ++yy)
                for (int xx = x + 12; xx < x + 80; ++xx)
                    n += drawn_near(p, xx, yy, 0) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(texts_at(y - 10) > 0, k.lower_text == 1);
        EXPECT_EQ(texts_at(y - 62) > 0, k.upper_text == 1);
        r.kind = 1;
        r.show_in_d2_viewport();
        EXPECT_EQ(changed(read_back()), 0);
    }
    // Only in the feedback context: neither a template nor the dialog's
    // ordinary showing draws a label.
    show_info_rec templ = record();
    for (const void* reason : {static_cast<const void*>(&templ), dia_show_reason}) {
        show_info_rec r = record(reason);
        r.set_text(&first, nullptr);
        r.set_values(0, vp_.get(), 25, 1.0, a, nullptr);
        r.show_in_d2_viewport();
    }
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, TheLabelOfAGraphicalInstancePointsAtTheFirstCopyOfItsFirstMember)
{
    // A vector member is passed over; the point member gives the anchor,
    // moved by the instance's step of (30, 0).
    const GDGVector step{30, 0, 0};
    Zor_object* vector = d2con_create_with_pars(&n_d2con_vector_pointpoint, nullptr, 0,
                                                {{&n_d2con_vector_pointpoint_p1, point(10, 80)},
                                                 {&n_d2con_vector_pointpoint_p2, point(20, 90)}},
                                                false, false, true);
    Zor_object* member = point(20, 30);
    auto* instance = dynamic_cast<D2con_graphinst*>(dbm_create_object(basket_, &n_d2con_graphinst));
    ASSERT_NE(instance, nullptr);
    Zor_key key;
    D2con_graphinst_rec* g = instance->access_geo(key);
    g->world = d2con_get_first_world();
    g->count1 = 3;
    g->step1 = GDGMatrixTranslation(step);
    g->count2 = 1;
    ASSERT_NE(vector, nullptr);
    g->members.store_object(vector, false);
    g->members.store_object(member, false);
    instance->update_geo(key, false);
    instance->close(true, true);
    show_info_rec r = record();
    r.set_values(0, vp_.get(), 25, 0, instance, nullptr);
    r.show_in_d2_viewport();
    const Picture p = read_back();
    int x = 0, y = 0, mx = 0, my = 0;
    window_of(50, 30, &x, &y);
    window_of(20, 30, &mx, &my);
    EXPECT_TRUE(drawn_near(p, x + 5, y - 5, 0));
    EXPECT_FALSE(drawn_near(p, mx + 5, my - 5, 1));
    r.kind = 1;
    r.show_in_d2_viewport();
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, AnElementShowsItsDirectionAndATickAcrossItsStart)
{
    Zor_object* line =
        d2con_create_line_pointpoint(point(20, 50), point(80, 50), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    d2con_show_element_direction(line, false, vp_.get(), false);
    const Picture p = read_back();
    int sx = 0, sy = 0, mx = 0, my = 0;
    window_of(20, 50, &sx, &sy);
    window_of(50, 50, &mx, &my);
    // The tick: 20 pixels either side of the start, across the line.
    EXPECT_TRUE(drawn_near(p, sx, sy - 18, 0));
    EXPECT_TRUE(drawn_near(p, sx, sy + 18, 0));
    EXPECT_FALSE(drawn_near(p, sx, sy - 24, 1));
    // The arrowhead with its tip at the middle, coming from the start.
    EXPECT_TRUE(drawn_near(p, mx - 1, my, 0));
    EXPECT_TRUE(drawn_near(p, mx - 10, my - 2, 1));
    EXPECT_FALSE(drawn_near(p, mx + 4, my, 1));
    // Nothing at the end.
    int ex = 0, ey = 0;
    window_of(80, 50, &ex, &ey);
    EXPECT_FALSE(drawn_near(p, ex, ey - 18, 2));
    d2con_show_element_direction(line, true, vp_.get(), false);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, ACircleShowsItsDirectionAtItsMiddleAndATickAlongTheRadiusAtItsStart)
{
    GDGArc arc;
    arc.set({50, 50, 0}, 20, 0, 0, 6.283185307179586);
    Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(circle, nullptr);
    d2con_show_element_direction(circle, false, vp_.get(), false);
    const Picture p = read_back();
    int sx = 0, sy = 0, mx = 0, my = 0;
    window_of(70, 50, &sx, &sy);
    window_of(30, 50, &mx, &my);
    // The tick lies along the radius through the start, 20 pixels inside
    // and outside; none at the middle.
    EXPECT_TRUE(drawn_near(p, sx + 18, sy, 0));
    EXPECT_TRUE(drawn_near(p, sx - 18, sy, 0));
    EXPECT_FALSE(drawn_near(p, sx, sy - 10, 2));
    EXPECT_FALSE(drawn_near(p, mx + 18, my, 2));
    // The curved arrowhead at the middle (the circle itself is not drawn).
    EXPECT_GT(changed_in(p, 27, 44, 33, 56), 5);
    EXPECT_EQ(changed_in(p, 45, 66, 55, 75), 0);
    d2con_show_element_direction(circle, true, vp_.get(), false);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, AContourElementRunningBackwardsShowsItsDirectionReversedAndItsTickAtItsEnd)
{
    Zor_object* line =
        d2con_create_line_pointpoint(point(20, 50), point(80, 50), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    auto* contour = dynamic_cast<D2con_contour*>(dbm_create_object(basket_, &n_d2con_contour));
    ASSERT_NE(contour, nullptr);
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    auto* element = new contourelement_rec;
    element->link(part, nullptr, line, line);
    element->sorted = contourelement_rec::first_reverse;
    contour->record()->append_part(part);
    ASSERT_TRUE(contour->record()->install_parts());
    contour->close(true, true);
    ASSERT_TRUE(contour->eval());
    ASSERT_FALSE(contour->record()->first_part_of()->first_element->is_forward());
    d2con_show_element_direction(contour, false, vp_.get(), false);
    const Picture p = read_back();
    int sx = 0, sy = 0, mx = 0, my = 0, ex = 0, ey = 0;
    window_of(20, 50, &sx, &sy);
    window_of(50, 50, &mx, &my);
    window_of(80, 50, &ex, &ey);
    EXPECT_TRUE(drawn_near(p, ex, ey - 18, 0));
    EXPECT_FALSE(drawn_near(p, sx, sy - 18, 2));
    // The arrowhead's tip at the middle, coming from the line's end.
    EXPECT_TRUE(drawn_near(p, mx + 10, my - 2, 1));
    EXPECT_FALSE(drawn_near(p, mx - 4, my, 1));
    d2con_show_element_direction(contour, true, vp_.get(), false);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, TheParallelOffsetLineIsCentredOnTheFirstPointAlongTheOffset)
{
    Zor_object* contour = d2con_create_line_pointpoint(point(10, 10), point(20, 10), nullptr, nullptr, nullptr,
                                                       nullptr, nullptr);
    ASSERT_NE(contour, nullptr);
    // A (50, 50), B (50, 60): the line from (50, 30) to (50, 70).
    const GDGVector a{50, 50, 0}, b{50, 60, 0};
    d2con_show_parallel_offset(false, vp_.get(), &dbm_cursor_reason, a, b, contour);
    const Picture p = read_back();
    EXPECT_TRUE(drawn_at_world(p, 50, 32, 0));
    EXPECT_TRUE(drawn_at_world(p, 50, 68, 0));
    EXPECT_FALSE(drawn_at_world(p, 50, 27, 1));
    EXPECT_FALSE(drawn_at_world(p, 50, 73, 1));
    EXPECT_FALSE(drawn_at_world(p, 55, 50, 2));
    d2con_show_parallel_offset(true, vp_.get(), &dbm_cursor_reason, a, b, contour);
    EXPECT_EQ(changed(read_back()), 0);
}

// The dialog draws a helper and waits for the pointer: what the helper drew
// is on the screen at once, not held in the output driver until the next
// drawing. The window is read without flushing the driver.
TEST_P(ShowHelpersX, EachHelperIsOnTheScreenAsSoonAsItIsDrawn)
{
    Zor_object* centre = point(50, 50);
    Zor_object* line =
        d2con_create_line_pointpoint(point(20, 30), point(80, 30), nullptr, nullptr, nullptr, nullptr, nullptr);
    GDGArc arc;
    arc.set({50, 50, 0}, 20, 0, 0, 6.283185307179586);
    Zor_object* circle = d2con_create_circle_of_arc(arc, d2con_get_first_world(), nullptr, nullptr, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(circle, nullptr);
    struct Case {
        const char* what;
        std::function<void(bool erase)> draw;
    };
    const Case cases[] = {
        {"circle", [&](bool erase) { d2con_show_circle(erase, vp_.get(), &dbm_cursor_reason, centre, 30); }},
        {"direction of a line", [&](bool erase) { d2con_show_element_direction(line, erase, vp_.get(), false); }},
        {"direction of a circle", [&](bool erase) { d2con_show_element_direction(circle, erase, vp_.get(), false); }},
        {"parallel offset",
         [&](bool erase) {
             d2con_show_parallel_offset(erase, vp_.get(), &dbm_cursor_reason, {50, 50, 0}, {50, 60, 0}, line);
         }},
    };
    auto unflushed = [&] {
        XSync(vp_->get_x_display(), False);
        return x_read_back(vp_->get_x_display(), vp_->get_x_window(), side);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.draw(false);
        const Picture shown = unflushed();
        EXPECT_EQ(changed(shown), changed(read_back()));
        EXPECT_GT(changed(shown), 10);
        k.draw(true);
        EXPECT_EQ(changed(unflushed()), 0);
    }
    // The circle of radius 30 round (50, 50): on it, not inside it.
    d2con_show_circle(false, vp_.get(), &dbm_cursor_reason, centre, 30);
    const Picture p = unflushed();
    EXPECT_TRUE(drawn_at_world(p, 80, 50, 1));
    EXPECT_TRUE(drawn_at_world(p, 50, 20, 1));
    EXPECT_FALSE(drawn_at_world(p, 65, 50, 2));
    d2con_show_circle(true, vp_.get(), &dbm_cursor_reason, centre, 30);
    EXPECT_EQ(changed(read_back()), 0);
}

TEST_P(ShowHelpersX, TheLengthOnAnEllipseRunsOutsideItFromItsStartToTheNewPoint)
{
    // Semi-axes 30 and 15 about (50, 50): its start at (80, 50), the point
    // at the top (50, 65); the arc drawn 5 pixels (2.5 units) outside.
    Zor_object* oval = ellipse(50, 50, 30, 15);
    ASSERT_NE(oval, nullptr);
    Zor_object* top = point(50, 65);
    show_info_rec r = record();
    r.set(0, vp_.get(), 10, top, nullptr, 20, oval, nullptr);
    r.call_draw();
    const Picture p = read_back();
    const double a = 32.5, b = 17.5, at = 3.141592653589793 / 4;
    EXPECT_TRUE(drawn_at_world(p, 50 + a * std::cos(at), 50 + b * std::sin(at), 1));
    // Not the other way round, nor on the ellipse itself.
    EXPECT_FALSE(drawn_at_world(p, 50 + a * std::cos(at), 50 - b * std::sin(at), 2));
    EXPECT_FALSE(drawn_at_world(p, 50 - a * std::cos(at), 50 + b * std::sin(at), 2));
    EXPECT_FALSE(drawn_at_world(p, 50 + 30 * std::cos(at), 50 + 15 * std::sin(at), 0));
    r.kind = 1;
    r.call_draw();
    EXPECT_EQ(changed(read_back()), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShowHelpersX, ::testing::Values(8, 24));

}  // namespace
