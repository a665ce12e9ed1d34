// The 2D viewport without a display: its driver and kind, the default view
// and the zoom limits; the drawing order of a model's objects by their
// levels.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_bitmap_side.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_order.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "gdglib/gdg_object.h"
#include "grs_screen/grs_screen.h"
#include "runtime/mes.h"

#include <map>
#include <set>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks, by direct calls, how the 2D viewport maps and zooms its view, how objects are picked at
// a position or by a rectangle, and in what order they are drawn. The viewport tests build a
// viewport on the stack, give it a size and the default view, and compare world positions with
// pixels. The picking tests make objects in the world, change their records by hand and ask a
// drawing side for distances or picked groups. The order tests extend this fixture with bare
// objects and compare lists of pointers. The model is shared by the tests, so objects made by one
// can still be there for the next.
class D2Viewport : public ::testing::Test {
protected:
    // Messages are collected from here until TearDown, which is what lets the zoom test read a
    // refusal as text through obj_reported().
    void SetUp() override
    {
        obj_register();
        obj_collect_messages();
    }
    void TearDown() override { obj_stop_collecting(); }

};

TEST_F(D2Viewport, DrawsThroughTheScreenDriverOfItsNumberAndIsAKindOfTheBasicViewport)
{
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    EXPECT_TRUE(vp.is_a("D2con_d2_viewport"));
    EXPECT_TRUE(vp.is_a("Basic_x_2d_viewport"));
    EXPECT_FALSE(vp.is_a("Basic_x_3d_viewport"));
    EXPECT_EQ(d2con_as_d2_viewport(&vp), &vp);
    ASSERT_NE(vp.output().driver, nullptr);
    // The driver's name is built from the viewport's own number, so a viewport numbered 3 would
    // have to draw through "screen_3".
    EXPECT_STREQ(vp.output().driver->get_name(), ("screen_" + std::to_string(vp.get_vp_number())).c_str());
    EXPECT_EQ(vp.output().flags & d2con_out_second_style, 0);
}

TEST_F(D2Viewport, TheDefaultViewShowsMinusTenAtTheLowerLeftCornerAtFourPixelsAUnit)
{
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    // The size set here is wider than the 400 given at construction. The lower left corner and the
    // scale expected below do not depend on that width.
    vp.set_view_size(500, 300);
    vp.set_default_view();
    double px = 0, py = 0;
    // Window y grows downwards, so the lower left corner of a view 300 pixels high is (0, 300),
    // not (0, 0).
    vp.world_to_viewport(-10, -10, 0, &px, &py);
    EXPECT_NEAR(px, 0, 1e-9);
    EXPECT_NEAR(py, 300, 1e-9);
    // The world origin lies 10 units right of and above the corner: 10 * 4 = 40 pixels across, and
    // 300 - 40 = 260 down.
    vp.world_to_viewport(0, 0, 0, &px, &py);
    EXPECT_NEAR(px, 40, 1e-9);
    EXPECT_NEAR(py, 260, 1e-9);
    EXPECT_NEAR(vp.get_scale(), 4, 1e-12);
}

TEST_F(D2Viewport, ZoomStaysWithinItsRangeAndAFactorBeyondItLeavesTheView)
{
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    vp.set_view_size(400, 300);
    vp.set_default_view();
    ASSERT_NEAR(vp.get_scale(), 4, 1e-12);
    // The factor multiplies the current scale: 4 * 10000 = 40000. That is the upper limit itself,
    // which is still accepted without a message.
    vp.zoom(10000);
    EXPECT_DOUBLE_EQ(vp.get_scale(), 40000);
    EXPECT_TRUE(obj_reported().empty());
    // The window position of a fixed world point is kept as well as the scale, because a refused
    // zoom must not shift the view either.
    double before_x = 0, before_y = 0;
    vp.world_to_viewport(3, 4, 0, &before_x, &before_y);
    // From a scale of 40000 the first factor goes just above the upper limit, and the second gives
    // 4e-21, below the lower one. Zero and a negative factor are refused with the same message.
    for (const double factor : {40000.0001 / 40000, 1e-25, 0.0, -1.0}) {
        SCOPED_TRACE(factor);
        // Without clearing, the message of the previous factor would still be in the list and the
        // comparison with exactly one message would fail.
        obj_reported().clear();
        vp.zoom(factor);
        EXPECT_EQ(obj_reported(), (std::vector<std::string>{"103 Invalid zoomfactor"}));
        EXPECT_DOUBLE_EQ(vp.get_scale(), 40000);
        double x = 0, y = 0;
        vp.world_to_viewport(3, 4, 0, &x, &y);
        EXPECT_DOUBLE_EQ(x, before_x);
        EXPECT_DOUBLE_EQ(y, before_y);
    }
    // Down to four times the lower limit, then below it.
    obj_reported().clear();
    // Four steps of 1e-6 take 40000 down to 40000 * 1e-24 = 4e-20. No single step leaves the
    // range, so nothing is reported.
    for (int i = 0; i < 4; ++i)
        vp.zoom(1e-6);
    EXPECT_TRUE(obj_reported().empty());
    EXPECT_NEAR(vp.get_scale(), 4e-20, 1e-32);
    // 4e-20 * 0.2 = 8e-21 lies under the lower limit of 1e-20, so the scale stays at 4e-20.
    vp.zoom(0.2);
    EXPECT_EQ(obj_reported(), (std::vector<std::string>{"103 Invalid zoomfactor"}));
    EXPECT_NEAR(vp.get_scale(), 4e-20, 1e-32);
}

TEST_F(D2Viewport, WindowPositionsOfBitmapPicksAreServedOnlyForAViewShownInATwoDViewport)
{
    // A 2D viewport is open, but shows neither of these as its view.
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    Zor_object* world = d2con_get_first_world();
    // Filled with a recognisable value so that the last check can tell that a refused call leaves
    // the caller's result alone.
    GDGVector at(7, 7, 7);
    // Neither a null view nor a null result pointer may matter here: the call has to answer false.
    EXPECT_FALSE(d2con_bitmap_window_to_world(nullptr, world, 10, 10, nullptr));
    EXPECT_FALSE(d2con_bitmap_window_to_world(d2con_get_world_origin(world), world, 10, 10, &at));
    EXPECT_EQ(at.x, 7);
}

TEST_F(D2Viewport, APointWinsOverItsLinesASegmentOverAnEndlessLineAndTheSecondMethodShowsNoEndlessLine)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(origin, 0, 0, false);
    Zor_object* q = d2con_create_point_relative(origin, 10, 0, false);
    Zor_object* segment = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, "s");
    Zor_object* endless = d2con_create_line_pointpoint(p, q, nullptr, nullptr, nullptr, nullptr, "e");
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(endless, nullptr);
    // Both lines run through the same two points. Changing only this field makes any difference in
    // their distances come from the kind of line, not from its geometry.
    static_cast<D2con_line*>(endless)->record()->constr_type = line_rec::not_limited;
    D2con_drawing_side side;
    zor_pick_coord at;
    // The position (5, 1) is one unit above the middle of both lines, so their plain distances are
    // equal and only the preference for segments separates them.
    at.pick_pos[0] = 5;
    at.pick_pos[1] = 1;
    const double to_segment = side.distance(D2con_drawing_kind::line, segment, at, 1e299, nullptr);
    const double to_endless = side.distance(D2con_drawing_kind::line, endless, at, 1e299, nullptr);
    EXPECT_NEAR(to_segment, 1.0, 1e-9);
    EXPECT_NEAR(to_endless, 1.001, 1e-9);
    // 1e300 is the answer for an object that cannot be picked under the given kind. It is larger
    // than any real distance in these tests, so such an object never wins.
    EXPECT_EQ(side.distance(D2con_drawing_kind::line_endless_none, endless, at, 1e299, nullptr), 1e300);
    EXPECT_NEAR(side.distance(D2con_drawing_kind::line_endless_none, segment, at, 1e299, nullptr), 1.0, 1e-9);
    // On the point and both lines: the point is nearer.
    at.pick_pos[0] = 0;
    at.pick_pos[1] = 0.5;
    // The position is 0.5 from the point and from the segment's end alike. The point answers
    // 0.49995, a little less than the segment's 0.5, and so wins the tie.
    EXPECT_NEAR(side.distance(D2con_drawing_kind::point, p, at, 1e299, nullptr), 0.5 * 0.9999, 1e-12);
    EXPECT_NEAR(side.distance(D2con_drawing_kind::line, segment, at, 1e299, nullptr), 0.5, 1e-12);
    // A kind that the object is not of is never near.
    EXPECT_EQ(side.distance(D2con_drawing_kind::point, segment, at, 1e299, nullptr), 1e300);
}

// The pick decides most objects by their shape's distance before it asks
// whether they may be picked: a hidden or deleted object nearer than the
// rest, ties within the tolerance and the kinds' own rules still give what
// every object's full distance gives.
TEST_F(D2Viewport, ThePickOfAKindAnswersTheNearestPickableObjectsWithTiesAndSkipsHiddenAndDeletedOnes)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    // Far from what the other tests leave in the shared model.
    constexpr double off = 5000;
    std::map<std::string, Zor_object*> named;
    // Each object is kept under its name, so that the expected results below can be written as
    // sets of names and failures can be read.
    auto point = [&](const char* name, double x, double y) {
        return named[name] = d2con_create_point_relative(origin, off + x, off + y, false);
    };
    auto line = [&](const char* name, Zor_object* a, Zor_object* b) {
        return named[name] = d2con_create_line_pointpoint(a, b, nullptr, nullptr, nullptr, nullptr, name);
    };
    // Relative to the offset, s and u run along y = 0 from x = 0 to 10, and t runs up x = 0. Above
    // s and u lie h at y = 1, g at y = 2 and e at y = 10.
    Zor_object* p = point("p", 0, 0);
    Zor_object* q = point("q", 10, 0);
    Zor_object* r = point("r", 0, 10);
    line("s", p, q);
    line("u", p, q);  // on s: a tie
    line("t", p, r);
    Zor_object* hidden = line("h", point("a", 0, 1), point("b", 10, 1));
    Zor_object* gone = line("g", point("c", 0, 2), point("d", 10, 2));
    Zor_object* endless = line("e", r, point("w", 10, 10));
    for (const auto& [name, o] : named)
        ASSERT_NE(o, nullptr) << name;
    // The flag 0x10 hides the line. It is set only after creation, as are the deletion and the
    // endless kind below, so all three start as ordinary segments.
    static_cast<D2con_line*>(hidden)->record()->set_flags(0x10, true);
    gone->set_deleted();
    static_cast<D2con_line*>(endless)->record()->constr_type = line_rec::not_limited;

    Zor_basket_rec* basket = dbm_get_active_basket();
    // The pick searches the objects of a model and is given the model's owner object, which is
    // reached through the active basket.
    Zor_object* model = basket->get_model() != nullptr ? basket->get_model()->get_owner() : nullptr;
    ASSERT_NE(model, nullptr);
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    struct Case {
        double x, y;
        D2con_drawing_kind kind;
        std::set<std::string> expected;
    };
    // At (5, 0.9) h is 0.1 away and s and u are 0.9 away, so h would win if it were not hidden. At
    // (5, 9.5) e is about 0.5 away; without endless lines t is next at 5. At (-40, -30) e is about
    // 40 away, as it runs on past its points, while s, u and t are all 50 away at p, because
    // hypot(40, 30) = 50.
    const Case cases[] = {
        {5, 0.9, D2con_drawing_kind::line, {"s", "u"}},        // the hidden h is nearer
        {5, 1.9, D2con_drawing_kind::line, {"s", "u"}},        // so is the deleted g
        {0.3, 5, D2con_drawing_kind::line, {"t"}},
        {5, 9.5, D2con_drawing_kind::line, {"e"}},
        {5, 9.5, D2con_drawing_kind::line_endless_none, {"t"}},  // e is not shown by this method
        {9.6, 0.1, D2con_drawing_kind::point, {"q"}},
        {-40, -30, D2con_drawing_kind::line, {"e"}},           // far outside: the endless line is nearer
        {-40, -30, D2con_drawing_kind::line_endless_none, {"s", "u", "t"}},  // all three end at p
    };
    D2con_drawing_side side;
    for (const Case& c : cases) {
        zor_pick_coord at;
        at.pick_vpc.viewport = &vp;
        at.pick_pos[0] = off + c.x;
        at.pick_pos[1] = off + c.y;
        Zor_group_rec result;
        // With no second position the pick looks for what is nearest to the first one. The
        // rectangle cases below pass both.
        side.pick(c.kind, at, nullptr, &result, model, nullptr);
        std::set<std::string> got;
        for (const auto& [name, o] : named)
            if (result.is_object_present(o))
                got.insert(name);
        EXPECT_EQ(got, c.expected) << "at " << c.x << ", " << c.y;
        // The loop above sees only named objects. The count also catches a pick that brings in
        // something else from the shared model.
        EXPECT_EQ(result.count(), static_cast<int>(c.expected.size())) << "at " << c.x << ", " << c.y;
    }

    // A rectangle catches what lies wholly inside and may be picked; never
    // an endless line.
    struct Box {
        double x0, y0, x1, y1;
        D2con_drawing_kind kind;
        std::set<std::string> expected;
    };
    // In the first two boxes t is left out because it reaches up to y = 10. The third box holds
    // both points that e was made through, yet not e itself. In the last one a and b are caught
    // although the line between them is hidden, since the points are not.
    const Box boxes[] = {
        {-1, -0.5, 11, 1.5, D2con_drawing_kind::line, {"s", "u"}},  // and the hidden h
        {-1, -0.5, 11, 2.5, D2con_drawing_kind::line, {"s", "u"}},  // and the deleted g
        {-1, -1, 11, 11, D2con_drawing_kind::line, {"s", "u", "t"}},
        {-1, -0.5, 11, 1.5, D2con_drawing_kind::point, {"p", "q", "a", "b"}},
    };
    for (const Box& b : boxes) {
        zor_pick_coord first, second;
        first.pick_vpc.viewport = second.pick_vpc.viewport = &vp;
        // The corners of a rectangle are compared in window coordinates, unlike pick_pos above, so
        // the world corners are converted through the same viewport that the pick is given.
        const Point lo = d2con_view_to_screen(&vp, off + b.x0, off + b.y0);
        const Point hi = d2con_view_to_screen(&vp, off + b.x1, off + b.y1);
        first.pick_vpc.x = lo.x;
        first.pick_vpc.y = lo.y;
        second.pick_vpc.x = hi.x;
        second.pick_vpc.y = hi.y;
        Zor_group_rec result;
        side.pick(b.kind, first, &second, &result, model, nullptr);
        std::set<std::string> got;
        for (const auto& [name, o] : named)
            if (result.is_object_present(o))
                got.insert(name);
        EXPECT_EQ(got, b.expected) << "box " << b.x0 << ", " << b.y0 << " to " << b.x1 << ", " << b.y1;
        EXPECT_EQ(result.count(), static_cast<int>(b.expected.size()));
    }
}

TEST_F(D2Viewport, AnArcIsPickedByItsDistanceFromTheArcAndAHiddenCircleNever)
{
    Zor_object* world = d2con_get_first_world();
    GDGArc full, quarter;
    // The angles are in radians: the full circle ends at 2 * pi, the quarter at pi / 2, and both
    // have radius 2 about the origin.
    full.set(GDGVector(0, 0, 0), 2, 0, 0, 2 * M_PI);
    quarter.set(GDGVector(0, 0, 0), 2, 0, 0, M_PI / 2);
    const GDGObject g_full = gdg_object_of_arc(&full);
    const GDGObject g_quarter = gdg_object_of_arc(&quarter);
    Zor_object* circle = create_from_gdg_object(&g_full, nullptr, world, nullptr, nullptr, "c");
    Zor_object* arc = create_from_gdg_object(&g_quarter, nullptr, world, nullptr, nullptr, "a");
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(arc, nullptr);
    D2con_drawing_side side;
    zor_pick_coord at;
    // Below the centre: on the full circle's side, beyond the quarter's start (2, 0).
    at.pick_pos[0] = 0;
    at.pick_pos[1] = -3;
    // The position is 3 from the centre, so the circle of radius 2 is 3 - 2 = 1 away.
    EXPECT_NEAR(side.distance(D2con_drawing_kind::circle, circle, at, 1e299, nullptr), 1.0, 1e-9);
    // The quarter covers only the part from (2, 0) to (0, 2). Its nearest place is its start,
    // hypot(2, 3) or about 3.6 away, and not the 1 that the full circle would give.
    EXPECT_NEAR(side.distance(D2con_drawing_kind::circle, arc, at, 1e299, nullptr), std::hypot(2.0, 3.0), 1e-9);
    EXPECT_EQ(side.distance(D2con_drawing_kind::line, arc, at, 1e299, nullptr), 1e300);
    // The same circle answered 1.0 at this position a moment ago, so the change to 1e300 comes
    // from the hidden flag alone.
    static_cast<D2con_circle*>(circle)->record()->set_flags(0x10, true);
    EXPECT_EQ(side.distance(D2con_drawing_kind::circle, circle, at, 1e299, nullptr), 1e300);
}

TEST_F(D2Viewport, AVariableIsPickedNearItsPositionAndCaughtOnlyByARectangleAroundItsWholeText)
{
    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300);
    vp.set_view_size(400, 300);
    vp.set_default_view();
    // The variable is made bare and its record filled by hand. It is then marked valid and
    // evaluated, as no evaluation runs in this test.
    Zor_object* v = dbm_create_object(dbm_get_active_basket(), &n_d2con_variable);
    ASSERT_NE(v, nullptr);
    D2con_var_rec& r = *static_cast<D2con_variable*>(v)->record();
    r.world = d2con_get_first_world();
    r.var_name = "a";
    r.value = 2;
    r.text_height = 5;
    // Shown, and picked, whatever its hidden bit says.
    r.set_flags(0x10, true);
    v->set_flag(flag_valid, true);
    v->set_evaluated();
    D2con_drawing_side side;
    zor_pick_coord at;
    at.pick_pos[0] = 0.3;
    at.pick_pos[1] = 0.4;
    // The position was left at the origin, so (0.3, 0.4) is hypot(0.3, 0.4) = 0.5 away.
    EXPECT_NEAR(side.distance(D2con_drawing_kind::variable, v, at, 1e299, nullptr), 0.5, 1e-12);
    EXPECT_EQ(side.distance(D2con_drawing_kind::point, v, at, 1e299, nullptr), 1e300);

    // The text "a = 2" from (0, 0) spans 40 to 40 + 4 * width pixels across
    // and 240 to 260 down.
    const double right = 40 + 4 * r.text_width();
    // The corners are given in window pixels here, not in world units. Any result other than 0
    // counts as caught.
    const auto caught = [&](double x0, double y0, double x1, double y1) {
        zor_pick_coord first, second;
        first.pick_vpc.viewport = second.pick_vpc.viewport = &vp;
        first.pick_vpc.x = x0;
        first.pick_vpc.y = y0;
        second.pick_vpc.x = x1;
        second.pick_vpc.y = y1;
        return side.in_rectangle(D2con_drawing_kind::variable, v, first, second, nullptr) != 0;
    };
    EXPECT_TRUE(caught(30, 230, right + 5, 270));
    // The same rectangle with its corners exchanged: the order in which they are given must not
    // matter.
    EXPECT_TRUE(caught(right + 5, 270, 30, 230));
    // Around the position only, or short of the text's end.
    EXPECT_FALSE(caught(35, 255, 45, 265));
    EXPECT_FALSE(caught(30, 230, right - 5, 270));
}

// Adds helpers that make bare objects without geometry. The order tests look only at the place an
// object takes, which its type, its level and its highlighting decide.
class D2Order : public D2Viewport {
protected:
    Zor_object* make(zor_node_rec* type)
    {
        Zor_object* o = dbm_create_object(dbm_get_active_basket(), type);
        o->set_flag(flag_first_draw, false);
        return o;
    }
    // The length object given as z_object sets the line's level by its value. With null the line
    // has no level and is ordered with the other objects that have none.
    Zor_object* line_on(Zor_object* z)
    {
        Zor_object* l = make(&n_d2con_line);
        static_cast<D2con_line*>(l)->record()->z_object = z;
        return l;
    }
    // A line on level 10, a point, a line on level 5 and a world, made in
    // this order.
    struct Levels {
        // Here five is the length object of low's level, not a drawn object. It is handed out so
        // that a test can put another line on that level.
        Zor_object *five, *high, *point, *low, *world;
    };
    Levels levels()
    {
        Zor_object* ten = obj_length(10);
        Levels l;
        l.five = obj_length(5);
        // The line on the higher level is made before the one on the lower, so an order that
        // merely followed creation would not pass.
        l.high = line_on(ten);
        l.point = make(&n_d2con_point);
        l.low = line_on(l.five);
        l.world = make(&n_d2con_world);
        return l;
    }
    // Drops the highlighted flags, so two orders compare equal when they name the same objects in
    // the same places. Flags have to be checked on the items themselves.
    static std::vector<Zor_object*> objects_of(const std::vector<D2con_draw_item>& order)
    {
        std::vector<Zor_object*> objects;
        for (const D2con_draw_item& i : order)
            objects.push_back(i.object);
        return objects;
    }
};

TEST_F(D2Order, LevelsGoFromTheLowestUpAndHighlightedObjectsComeLast)
{
    const auto [five, high, point, low, world] = levels();
    // The marked line shares level 5 with low. Coming last in the ascending order therefore shows
    // that highlighting outweighs the level.
    Zor_object* marked = line_on(five);
    gra_set_shown(marked);
    gra_set_marked(marked);
    const std::vector<Zor_object*> model = {high, point, low, world, marked};

    const std::vector<D2con_draw_item> up = d2con_drawing_order(model, false);
    EXPECT_EQ(objects_of(up), (std::vector<Zor_object*>{low, high, point, world, marked}));
    // This has to stop the test on a wrong size, because back() and front() below must not be
    // called on an empty vector.
    ASSERT_EQ(up.size(), 5u);
    EXPECT_TRUE(up.back().highlighted);
    EXPECT_FALSE(up.front().highlighted);

    // The plotters' order: coordinate systems, the rest, the levels from
    // the highest down; highlighted objects keep their place.
    const std::vector<D2con_draw_item> down = d2con_drawing_order(model, true);
    // The marked line is last here for another reason than above: level 5 is the final level going
    // down, and marked follows low in the model.
    EXPECT_EQ(objects_of(down), (std::vector<Zor_object*>{world, point, high, low, marked}));
    EXPECT_TRUE(down.back().highlighted);
}

TEST_F(D2Order, LengthObjectsOfEqualValueAreOneLevelTheLaterFoundFirst)
{
    // Two separate length objects of value 2 check that levels are told apart by value and not by
    // object. Lines on them share one level, while the line on the length of 1 still goes before
    // both.
    Zor_object* first = obj_length(2);
    Zor_object* second = obj_length(2);
    Zor_object* below = obj_length(1);
    Zor_object* a = line_on(first);
    Zor_object* b = line_on(second);
    Zor_object* c = line_on(below);
    Zor_object* without = line_on(nullptr);
    EXPECT_EQ(objects_of(d2con_drawing_order({a, b, c, without}, false)),
              (std::vector<Zor_object*>{c, b, a, without}));
    // A length object that no drawn object names makes no level.
    (void)obj_length(0.5);
    EXPECT_EQ(objects_of(d2con_drawing_order({a, without}, false)), (std::vector<Zor_object*>{a, without}));
}

// An order of megabytes (its room mapped on another thread meanwhile) is
// the same order, in both directions.
TEST_F(D2Order, AnOrderOfMegabytesKeepsItsLevelsAndModelOrder)
{
    const auto [five, high, point, low, world] = levels();
    constexpr std::size_t rounds = 40000;  // 160,000 places, 2.5 MB
    std::vector<Zor_object*> model;
    for (std::size_t i = 0; i < rounds; ++i)
        model.insert(model.end(), {high, point, low, world});
    // Builds the expected order from runs, each repeated once per round. Point and world form one
    // run going up, as neither has a level and they alternate as in the model. Going down they are
    // two runs, because all worlds come before all points.
    const auto expect = [&](std::initializer_list<std::vector<Zor_object*>> runs) {
        std::vector<Zor_object*> all;
        for (const std::vector<Zor_object*>& run : runs)
            for (std::size_t i = 0; i < rounds; ++i)
                all.insert(all.end(), run.begin(), run.end());
        return all;
    };
    EXPECT_EQ(objects_of(d2con_drawing_order(model, false)), expect({{low}, {high}, {point, world}}));
    EXPECT_EQ(objects_of(d2con_drawing_order(model, true)), expect({{world}, {point}, {high}, {low}}));
}

// More objects than the builder was told of (a shown content's nested
// models) give the order of a builder told nothing, whatever the count.
TEST_F(D2Order, ObjectsBeyondTheAnnouncedCountKeepTheirPlaces)
{
    const auto [five, high, point, low, world] = levels();
    // A second length object of value 5, so that late falls on low's level through a different
    // object. The builder must still join the two levels when its room runs out.
    Zor_object* other_five = obj_length(5);
    Zor_object* late = line_on(other_five);
    Zor_object* none = line_on(nullptr);
    // Twelve entries with repeated objects, mixing two levels, lines without a level, points and a
    // world, so that entries of each sort also arrive after the smaller announced counts are used
    // up.
    const std::vector<Zor_object*> model = {low, point, high, none, low, late, world, point, low, none, late, point};
    for (const bool descending : {false, true}) {
        const auto order_of = [&](std::size_t announced) {
            // Every order gets a new builder, so no room or level from an earlier count carries
            // over into the comparison.
            D2con_order_builder builder(descending);
            if (announced > 0)
                builder.reserve(announced);
            for (Zor_object* o : model)
                builder.add(o);
            return objects_of(builder.take());
        };
        const std::vector<Zor_object*> told_nothing = order_of(0);
        // The other orders are compared with this one, so it must hold all the objects itself.
        // Otherwise a loss common to both would go unnoticed.
        ASSERT_EQ(told_nothing.size(), model.size());
        // Counts of 1 to 8 fall short of the twelve objects, 12 fits exactly and 20 leaves room
        // unused.
        for (const std::size_t announced : {1, 2, 5, 8, 12, 20})
            EXPECT_EQ(order_of(announced), told_nothing) << descending << " " << announced;
    }
}

}  // namespace
