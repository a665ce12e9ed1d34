// Sketching a contour or a plane by its corners without a display: the
// snapping to the element before, the steps the events ask for, the lines
// and arcs the clicks make and the outline they end in. View positions
// are those of the first world.

#include "../core/obj_fixture.h"
#include "../core/pick_fixture.h"

#include "d2con_display/s_sketch_contour.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_values/s_hooks.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_configure.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d2con_core/o_plane.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_values/v_styletype_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_core/s_settings.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace {

// Factor from degrees to radians. The cases are written in degrees, while std::cos, std::tan and
// the angle objects work in radians: 45 * degree is the 0.7853981633974483 that the hatch tests
// read back.
constexpr double degree = std::numbers::pi / 180.0;

// The one world the sketch viewport shows; none: it shows none.
Zor_object* world_in_viewport = nullptr;

// Each case puts the pointer 10 units from the current point at the given angle, so a snapped
// offset must again be 10 long, on the side where the pointer was.
TEST(SketchContourSnap, APointerNearTheDirectionOrItsPerpendicularSnapsKeepingItsDistanceAndSides)
{
    // The tolerance is passed as a tangent, not as an angle, just as snap_tangent is held in the
    // settings.
    const double tan5 = std::tan(5 * degree);
    struct Case {
        double angle;  // of the pointer from the current point, degrees
        double dx, dy; // the direction before
        bool parallel, perpendicular;
        double sx, sy; // the snapped offset
    };
    // At 183 degrees the pointer lies 3 degrees off the reverse of (1, 0): still parallel, but the
    // offset becomes (-10, 0). At -92 it is 2 degrees off the downward perpendicular and gives (0,
    // -10). The direction (1, 1) is not of unit length and still snaps at 49 degrees, 4 off, to
    // 7.071 on both axes; at 51, 6 off, it does not. Where nothing snaps the offset is (0, 0), not
    // the pointer's own.
    const Case cases[] = {
        {3, 1, 0, true, false, 10, 0},
        {-3, 1, 0, true, false, 10, 0},
        {183, 1, 0, true, false, -10, 0},
        {30, 1, 0, false, false, 0, 0},
        {88, 1, 0, false, true, 0, 10},
        {-92, 1, 0, false, true, 0, -10},
        {45 + 4, 1, 1, true, false, 10 / std::sqrt(2.0), 10 / std::sqrt(2.0)},
        {45 + 6, 1, 1, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const double rx = 10 * std::cos(c.angle * degree), ry = 10 * std::sin(c.angle * degree);
        const ske_contour_snap s = ske_contour_snap_direction(rx, ry, c.dx, c.dy, tan5);
        EXPECT_EQ(s.parallel, c.parallel) << c.angle;
        EXPECT_EQ(s.perpendicular, c.perpendicular) << c.angle;
        EXPECT_NEAR(s.dx, c.sx, 1e-9) << c.angle;
        EXPECT_NEAR(s.dy, c.sy, 1e-9) << c.angle;
    }
}

// The centre lies on the normal to d through p, as far from p as from t. In the first case it is
// (11, 1 + r), and 10² + (10 - r)² = r² gives r = 10, hence the centre (11, 11).
TEST(SketchContourArc, TheTangentArcLeavesAlongTheDirectionAndTurnsTowardsTheTarget)
{
    struct Case {
        // Start point, direction there and target, in the order ske_contour_tangent_arc takes
        // them.
        GDGVector p, d, t;
        bool made;
        double cx, cy, r, sweep_degrees;
    };
    // The first two cases mirror each other in the line y = 1, so the radius stays 10 and just the
    // sign of the sweep changes. In the last the target lies straight ahead, where no circle of
    // finite radius can touch the direction and reach it; the function then returns false.
    const Case cases[] = {
        {{11, 1, 0}, {1, 0, 0}, {21, 11, 0}, true, 11, 11, 10, 90},
        {{11, 1, 0}, {1, 0, 0}, {21, -9, 0}, true, 11, -9, 10, -90},
        // Straight behind: half a turn to the left.
        {{0, 0, 0}, {0, 1, 0}, {-4, 0, 0}, true, -2, 0, 2, 180},
        {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ske_contour_arc arc;
        ASSERT_EQ(ske_contour_tangent_arc(c.p, c.d, c.t, &arc), c.made) << c.t.x << " " << c.t.y;
        // Without an arc there is nothing to compare, so the zeros in that case are not read.
        if (!c.made)
            continue;
        EXPECT_NEAR(arc.centre.x, c.cx, 1e-9);
        EXPECT_NEAR(arc.centre.y, c.cy, 1e-9);
        EXPECT_NEAR(arc.radius, c.r, 1e-9);
        // The sweep is signed, positive anticlockwise. In the first case the start angle points
        // from (11, 11) down to (11, 1), a quarter turn below the x axis, and adding 90 degrees
        // leads to the target (21, 11).
        EXPECT_NEAR(arc.sweep, c.sweep_degrees * degree, 1e-9);
        // It ends on the target.
        EXPECT_NEAR(arc.centre.x + arc.radius * std::cos(arc.start + arc.sweep), c.t.x, 1e-9);
        EXPECT_NEAR(arc.centre.y + arc.radius * std::sin(arc.start + arc.sweep), c.t.y, 1e-9);
    }
}

// Drives an outline the way the events do, but without a window. A test calls begin() first, then
// first() for the opening click, then select() or toggle() for the following ones, and last
// finish() on the sketch. The clicks return whether the sketching goes on, so false is the
// expected answer of the click that closes the outline.
class SketchContour : public D2conPickSelectors {
protected:
    void SetUp() override
    {
        // The base sets up first, then the model is made anew, and after that the display
        // interface is put in place. If the model fails, the assertion leaves installed_ empty,
        // which the reset in TearDown copes with.
        D2conPickSelectors::SetUp();
        ASSERT_TRUE(pick_fresh_model());
        installed_.emplace(&shown_, "test");
    }
    // Only the world the case names is shown in a viewport.
    struct Shown : D2con_values_display_interface {
        // Compares pointers and ignores which viewport is asked about. While world_in_viewport is
        // null, no existing object counts as visible.
        bool visible_in_viewport(Zor_object* o, Zor_viewport_window*) override { return o == world_in_viewport; }
    } shown_;
    // Optional, so that the interface is put in place in SetUp and taken out in TearDown rather
    // than with the fixture's construction and destruction. It refers to shown_, which is declared
    // before it and therefore outlives it.
    std::optional<Zor_scoped_interface<D2con_values_display_interface>> installed_;
    void TearDown() override
    {
        // The interface goes before the base tears down. The shown world and the 3D link are state
        // outside the fixture, so they are set back here; otherwise a test that sets them would
        // change where the first click of a later one is measured from.
        installed_.reset();
        world_in_viewport = nullptr;
        d2con_3d_link_on() = false;
        D2conPickSelectors::TearDown();
    }
    // A sketch action of the node with its snap angle (none: left out) and
    // flags, not executed.
    static Zor_action* sketch_action(zor_node_rec* node, const double* snap_degrees, bool relative, bool start_at_first)
    {
        // The plane and the contour command have the same three inputs under nodes of their own. A
        // node other than the plane's is given the contour's.
        const bool plane = node == &n_d2con_plane_sketch;
        Basic_boolean rel, orpoint;
        rel.data = relative;
        orpoint.data = start_at_first;
        // Stored in radians. Without a snap angle no object is made and the parameter stays unset,
        // which is the case where ske_contour_read_settings returns false and falls back to five
        // degrees.
        Zor_object* snap = snap_degrees != nullptr
                               ? d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, *snap_degrees * degree, false, true)
                               : nullptr;
        Zor_action* a = d2con_create_action_with_branches(
            node,
            {{plane ? &n_d2con_plane_sketch_relorpol : &n_d2con_contour_sketch_relorpol, &rel},
             {plane ? &n_d2con_plane_sketch_orpoint : &n_d2con_contour_sketch_orpoint, &orpoint}},
            {});
        // The angle is an object parameter, so it is stored after the action exists, unlike the
        // two flags, which are values handed over at its creation. A failed creation is passed on
        // as null for the caller to assert.
        if (a != nullptr && snap != nullptr)
            a->store_object_par(snap, plane ? &n_d2con_plane_sketch_snapangle : &n_d2con_contour_sketch_snapangle);
        return a;
    }
    // Starts a new outline with relative offsets and a snap angle of five degrees. It can be
    // called several times in one test: action and sketch are replaced, but what the earlier
    // outline drew stays in the model and can be picked or referred to by the next one.
    void begin(zor_node_rec* node = &n_d2con_contour_sketch, bool start_at_first = true)
    {
        const double five = 5;
        action = sketch_action(node, &five, true, start_at_first);
        ASSERT_NE(action, nullptr);
        // Read before the sketch is made, because the constructor is handed the settings found
        // here.
        ASSERT_TRUE(ske_contour_read_settings(action, settings));
        pick.references_from_all = true;
        // What a test wants to be picked from the start has to be in the model before begin(),
        // since the objects are collected here. The sketch gets the address of pickables, so
        // collecting again later also reaches a running sketch.
        pickables.collect(dbm_get_active_basket(), pick, false);
        sketch = std::make_unique<ske_contour_sketch>(action, &vp, &pickables, settings, radius);
    }
    // The same two stages as for a real event: step_for chooses the step from the event, the state
    // and the pixel position, then step carries it out at the view position. Returns false once
    // the outline has ended.
    bool click(ske_contour_sketch::Event event, double x, double y)
    {
        // Collected anew before each click, so that the points and lines drawn since the last one
        // can be hit. Closing an outline depends on it, as the last click has to find the start
        // point that the sketch itself made.
        pickables.collect(dbm_get_active_basket(), pick, false);
        const ske_contour_sketch::Step step = sketch->step_for(event, px(x), px(y));
        return sketch->step(step, x, y, px(x), px(y));
    }
    // Gives the step directly instead of asking step_for, which knows no first click and answers
    // first_point at that stage. Nothing has been drawn since begin(), so the objects collected
    // there still serve.
    bool first(double x, double y) { return sketch->step(ske_contour_sketch::first_click, x, y, px(x), px(y)); }
    bool select(double x, double y) { return click(ske_contour_sketch::Event::select, x, y); }
    bool toggle(double x, double y) { return click(ske_contour_sketch::Event::toggle, x, y); }
    // Ten pixels to a unit, rounded to the nearest: 16.5 becomes 165, and 1.02 becomes 10, the
    // same pixel as 1. The y axis is not turned over.
    static int32_t px(double v) { return static_cast<int32_t>(std::lround(v * 10)); }
    // The node of the action that created the object, which tells how a point, line or arc is
    // constructed. Null for no object or one without a creating action, so that a comparison fails
    // instead of the test crashing.
    static zor_node_rec* made_by(Zor_object* o)
    {
        return o != nullptr && o->get_is_created_by() != nullptr ? o->get_is_created_by()->get_node() : nullptr;
    }
    // The position as text with three decimals, such as "1.000 1.000", or "none" if the object is
    // no point, so that a failed comparison prints something readable.
    static std::string at(Zor_object* o)
    {
        const D2con_point_rec* p = zor_record_of<D2con_point>(o);
        return p != nullptr ? rounded(p->x, p->y) : "none";
    }

    // The picking range in view units handed to the sketch. The clicks meant to hit something stay
    // well inside it: (1.05, 1.02) is about 0.05 from the start at (1, 1), and (30.2, 29.9) about
    // 0.22 from (30, 30).
    const double radius = 0.5;
    Zor_action* action = nullptr;
    ske_contour_settings settings;
    ske_sketch_settings pick;
    ske_view_pickables pickables;
    std::unique_ptr<ske_contour_sketch> sketch;
    D2con_d2_viewport vp{nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 400, false, 300};
};

// Sixty degrees is cut to 45, whose tangent is 1.0; ten passes unchanged. Without an angle the
// result is false, yet the settings are filled and usable with the tangent of five degrees.
TEST_F(SketchContour, TheSnapAngleIsAtMostAQuarterOfPiAndFiveDegreesWithoutAnAngle)
{
    const double sixty = 60, ten = 10;
    struct Case {
        const double* snap;
        bool ok;
        double tangent;
    };
    for (const Case& c : {Case{&sixty, true, 1.0}, Case{&ten, true, std::tan(10 * degree)},
                          Case{nullptr, false, std::tan(5 * degree)}}) {
        ske_contour_settings s;
        // The last flag says that the outline starts at the first click, and first_click_is_origin
        // is its opposite: false here gives true in the settings, and true for the plane below
        // gives false.
        EXPECT_EQ(ske_contour_read_settings(sketch_action(&n_d2con_contour_sketch, c.snap, false, false), s), c.ok);
        EXPECT_NEAR(s.snap_tangent, c.tangent, 1e-12);
        EXPECT_FALSE(s.relative);
        EXPECT_TRUE(s.first_click_is_origin);
        EXPECT_FALSE(s.plane);
    }
    ske_contour_settings s;
    ske_contour_read_settings(sketch_action(&n_d2con_plane_sketch, &ten, true, true), s);
    EXPECT_TRUE(s.plane);
    EXPECT_TRUE(s.relative);
    EXPECT_FALSE(s.first_click_is_origin);
    // Any other action is named and gives the defaults.
    Zor_action* other = d2con_create_action_with_branches(&n_d2con_line_sketch, {}, {});
    const std::string printed = obj_printed([&] { EXPECT_FALSE(ske_contour_read_settings(other, s)); });
    EXPECT_EQ(printed, "sketch_make_sketch_p_draft_par : no entry for switch ( act->main_type()->number ) \n");
    // The plane's settings just read left the tangent of ten degrees in s, so finding that of five
    // shows that the refused action overwrote it.
    EXPECT_NEAR(s.snap_tangent, std::tan(5 * degree), 1e-12);
}

// step_for just answers; first, select and toggle are what move the sketch on. That is why several
// events can be asked about in a row from one state.
TEST_F(SketchContour, EachEventAsksForItsStep)
{
    begin();
    using S = ske_contour_sketch;
    EXPECT_EQ(sketch->step_for(S::Event::select, 0, 0), S::first_point);
    EXPECT_EQ(sketch->step_for(S::Event::toggle, 0, 0), S::first_point);
    EXPECT_EQ(sketch->step_for(S::Event::other, 0, 0), S::end_step);
    ASSERT_TRUE(first(1, 1));
    // Without an element before, a toggle draws a line.
    EXPECT_EQ(sketch->step_for(S::Event::toggle, 50, 50), S::line_step);
    // With this line there is an element before, to which an arc can be tangent. From here a
    // toggle changes the mode instead of drawing a line.
    ASSERT_TRUE(select(11, 1));
    EXPECT_EQ(sketch->step_for(S::Event::select, 0, 0), S::line_step);
    EXPECT_EQ(sketch->step_for(S::Event::toggle, 0, 0), S::to_tangent_arc_mode);
    // Besides changing the mode, this sets the last click to pixel (150, 30), from which the
    // distances below are measured.
    ASSERT_TRUE(toggle(15, 3));
    EXPECT_EQ(sketch->mode(), S::tangent_arc_mode);
    EXPECT_EQ(sketch->step_for(S::Event::select, 0, 0), S::tangent_arc);
    // A toggle within five pixels of the last click asks for a through point.
    EXPECT_EQ(sketch->step_for(S::Event::toggle, px(15) + 5, px(3) - 5), S::through_point);
    // Six pixels to the side is too far, while (155, 25) above, about 7 away on the diagonal but
    // five on either axis, still counts. The limit holds for the axes separately and includes five
    // itself.
    EXPECT_EQ(sketch->step_for(S::Event::toggle, px(15) + 6, px(3)), S::tangent_arc);
    EXPECT_EQ(sketch->step_for(S::Event::other, 0, 0), S::end_step);
}

// Three corners and a click back on the first give three lines: (1, 1) to (11, 1), on to (6, 9)
// and back to the start.
TEST_F(SketchContour, ClickingBackOnTheStartClosesTheOutlineIntoAContourOfItsLines)
{
    begin();
    ASSERT_TRUE(first(1, 1));
    EXPECT_EQ(at(sketch->start_point()), "1.000 1.000");
    ASSERT_TRUE(select(11, 1));
    ASSERT_TRUE(select(6, 9));
    EXPECT_FALSE(select(1.05, 1.02)) << "the click on the start point closes the outline";
    // The closing click draws its line before it ends the outline, so there are three elements and
    // not two.
    ASSERT_EQ(sketch->elements().size(), 3u);
    for (Zor_object* e : sketch->elements())
        EXPECT_EQ(made_by(e), &n_d2con_line_pointpoint);
    Zor_object* contour = sketch->finish();
    ASSERT_NE(contour, nullptr);
    // The contour comes from an action of its own that holds the elements, not from the sketch
    // command. This is what lets the command run afterwards without touching it.
    EXPECT_EQ(made_by(contour), &n_d2con_contour_ofelements);
    const D2con_contour_rec* k = zor_record_of<D2con_contour>(contour);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->count_elements(), 3);
    EXPECT_TRUE(k->is_closed());

    // The command then runs with the click as its `p`, as the dialog ends
    // it: it succeeds, makes nothing itself and leaves the contour as the
    // outline made it.
    Basic_selection_rec click;
    D23bs_styletype_rec style;
    ASSERT_TRUE(action->store_value_par(&click, &n_d2con_contour_sketch_p));
    ASSERT_TRUE(action->store_value_par(&style, &n_d2con_contour_sketch_spec));
    ASSERT_TRUE(action->store_object_par(d2con_get_zero_length(), &n_d2con_contour_sketch_z));
    // Counted after the inputs are stored, so that a difference after closing could come from the
    // command's run alone.
    const uint32_t objects = dbm_get_active_basket()->object_count();
    EXPECT_TRUE(action->close(false, true));
    EXPECT_EQ(dbm_get_active_basket()->object_count(), objects);
    EXPECT_EQ(action->select_result(), nullptr);
    EXPECT_TRUE(contour->eval());
    EXPECT_EQ(k->count_elements(), 3);
    EXPECT_TRUE(k->is_closed());
    // An input found invalid before stays a failure.
    zor_boolean ok = false;
    // The flag goes in as well as out: it enters as false and has to come back as false, although
    // the same inputs succeeded just before.
    action->EXECUTE(ok);
    EXPECT_FALSE(ok);
}

// A plane sketch's new hatch is 3.5 apart at a quarter turn's half; the
// plane its outline makes takes the command's hatch, and the command
// refuses a distance below 0.025 with message 55 (0.025 itself is drawn).
TEST_F(SketchContour, APlaneSketchHatchesAsItsNewSettingsSayAndRefusesATooSmallDistance)
{
    const double five = 5;
    action = sketch_action(&n_d2con_plane_sketch, &five, true, true);
    ASSERT_NE(action, nullptr);
    // Distance and angle start at 1.0 and 0.0, values that differ from the defaults, so that the
    // checks below can tell that the initialising took place.
    Zor_object* d = obj_length(1.0);
    Zor_object* a = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.0, false, true);
    ASSERT_TRUE(action->store_object_par(d, &n_d2con_plane_sketch_d));
    ASSERT_TRUE(action->store_object_par(a, &n_d2con_plane_sketch_a));
    // INIT_OBJ_PAR changes the stored objects in place, which is why the new values are read
    // through d and a themselves: 1.0 becomes 3.5, and 0.0 becomes 45 degrees.
    action->find_par(&n_d2con_plane_sketch_d)->INIT_OBJ_PAR(action);
    action->find_par(&n_d2con_plane_sketch_a)->INIT_OBJ_PAR(action);
    EXPECT_NEAR(d2con_length_value(d), 3.5, 1e-9);
    ASSERT_NE(zor_record_of<D23bs_angle>(a), nullptr);
    EXPECT_NEAR(zor_record_of<D23bs_angle>(a)->get_value(), 0.7853981633974483, 1e-12);

    // The same steps as in begin(), written out because the sketch has to use this action with its
    // hatch, while begin() would make a new one without it.
    ASSERT_TRUE(ske_contour_read_settings(action, settings));
    pick.references_from_all = true;
    pickables.collect(dbm_get_active_basket(), pick, false);
    sketch = std::make_unique<ske_contour_sketch>(action, &vp, &pickables, settings, radius);
    ASSERT_TRUE(first(1, 1));
    ASSERT_TRUE(select(11, 1));
    ASSERT_TRUE(select(6, 9));
    EXPECT_FALSE(select(1.05, 1.02));
    Zor_object* plane = sketch->finish();
    ASSERT_EQ(made_by(plane), &n_d2con_plane_ofelements);
    // Compared by pointer: the plane refers to the very distance and angle objects of the command,
    // not to others of equal value.
    EXPECT_EQ(plane->get_is_created_by()->select_obj_par(&n_d2con_plane_ofelements_d), d);
    EXPECT_EQ(plane->get_is_created_by()->select_obj_par(&n_d2con_plane_ofelements_a), a);

    struct Case {
        double distance;
        bool ok;
    };
    for (const Case& c : {Case{3.5, true}, Case{0.025, true}, Case{0.0249, false}, Case{0.0, false}}) {
        SCOPED_TRACE(c.distance);
        Zor_object* distance = obj_length(c.distance);
        ASSERT_TRUE(action->store_object_par(distance, &n_d2con_plane_sketch_d));
        obj_collect_messages();
        // Set to true for each case, since EXECUTE keeps a false it is given and one refusal would
        // otherwise carry over to the next distance.
        zor_boolean ok = true;
        action->EXECUTE(ok);
        obj_stop_collecting();
        EXPECT_EQ(ok, c.ok);
        bool refused = false;
        // rfind with position 0 looks at the beginning of the text alone, so a message counts when
        // it starts with 55, not when 55 stands somewhere inside it.
        for (const std::string& m : obj_reported())
            refused = refused || m.rfind("55", 0) == 0;
        EXPECT_EQ(refused, !c.ok) << testing::PrintToString(obj_reported());
    }
    // Without a distance the command has nothing to refuse.
    action->find_par(&n_d2con_plane_sketch_d)->unset();
    zor_boolean ok = true;
    action->EXECUTE(ok);
    EXPECT_TRUE(ok);
}

// In the dialog a fill without hatch lines gives the plane sketch the
// default hatch distance and angle where it has none; other fills, other
// reasons and set ones change nothing.
TEST_F(SketchContour, APlaneSketchsFillWithoutHatchLinesCompletesAMissingHatchDistanceAndAngle)
{
    // The flag completed speaks of the angle in all cases, but of the distance just where none was
    // set. In the second case the distance of 7.0 stays and the angle alone is filled in, so the
    // two are completed independently.
    struct Case {
        int32_t hatch;
        const Dbm_reason* reason;
        bool distance_set;
        bool completed;
    };
    const Case cases[] = {
        {D23bs_fillstyle_rec::hatch_no, &dbm_pre_or_post_for_dialog, false, true},
        {D23bs_fillstyle_rec::hatch_no, &dbm_pre_or_post_for_dialog, true, true},
        {D23bs_fillstyle_rec::hatch_single, &dbm_pre_or_post_for_dialog, false, false},
        {D23bs_fillstyle_rec::hatch_cross, &dbm_pre_or_post_for_dialog, false, false},
        {D23bs_fillstyle_rec::hatch_no, &dbm_pre_or_post_for_kex, false, false},
        {D23bs_fillstyle_rec::hatch_no, &dbm_pre_or_post_for_file, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hatch << " " << c.distance_set << " " << (c.reason == &dbm_pre_or_post_for_dialog));
        // A new action for each case, as a distance or angle filled in by one would count as
        // already set in the next.
        Zor_action* a = sketch_action(&n_d2con_plane_sketch, nullptr, false, false);
        ASSERT_NE(a, nullptr);
        Zor_object* own = c.distance_set ? obj_length(7.0) : nullptr;
        if (own != nullptr) {
            ASSERT_TRUE(a->store_object_par(own, &n_d2con_plane_sketch_d));
        }
        D23bs_fillstyle_rec fill;
        fill.set_hatch(c.hatch);
        ASSERT_TRUE(a->store_value_par(&fill, &n_d2con_plane_sketch_fill));
        // The value has to be stored before this call, as the hook decides by the hatch it finds
        // in the action. The reason is passed by address and tells the dialog from the other
        // callers.
        a->find_par(&n_d2con_plane_sketch_fill)->POST_ACTION(a, c.reason);
        Zor_object* d = a->select_obj_par(&n_d2con_plane_sketch_d);
        const auto* angle = zor_record_of<D23bs_angle>(a->select_obj_par(&n_d2con_plane_sketch_a));
        if (c.distance_set) {
            // The object itself has to be the one stored, so a replacement of equal length would
            // fail too.
            EXPECT_EQ(d, own);
            EXPECT_NEAR(d2con_length_value(d), 7.0, 1e-12);
        } else if (c.completed) {
            ASSERT_NE(d, nullptr);
            EXPECT_NEAR(d2con_length_value(d), 3.5, 1e-12);
        } else {
            EXPECT_EQ(d, nullptr);
        }
        if (c.completed) {
            ASSERT_NE(angle, nullptr);
            EXPECT_NEAR(angle->get_value(), 0.7853981633974483, 1e-12);
        } else {
            EXPECT_EQ(angle, nullptr);
        }
    }
}

// The dialog shows a plane sketch run again without a fill colour with the
// hiding background colour and stores that colour back as no colour; a
// first run, another colour and other reasons stay as they are. Skipping
// the fill or its colour keeps the value given.
TEST_F(SketchContour, APlaneSketchsMissingFillColourIsTheBackgroundColourInTheDialogOnly)
{
    // The value undefined has its single bit above the 24 bits of red, green and blue, so as a
    // whole number it differs from black, which is 0.
    const uint32_t background = d2con_hiding_background_color(), undefined = 0x01000000u, red = 0x00FF0000u;
    struct Case {
        const char* hook;
        uint32_t before;
        bool first_run;
        const Dbm_reason* reason;
        uint32_t after;
    };
    // The two hooks undo each other in the dialog: before it undefined becomes the background,
    // after it the background becomes undefined again. A colour left alone in the dialog therefore
    // ends as it began, while red passes through both unchanged.
    const Case cases[] = {
        {"pre", undefined, false, &dbm_pre_or_post_for_dialog, background},
        {"pre", red, false, &dbm_pre_or_post_for_dialog, red},
        {"pre", undefined, true, &dbm_pre_or_post_for_dialog, undefined},
        {"pre", undefined, false, &dbm_pre_or_post_for_kex, undefined},
        {"post", background, false, &dbm_pre_or_post_for_dialog, undefined},
        // Only red, green and blue are compared.
        {"post", background & 0x00FFFFFFu, false, &dbm_pre_or_post_for_dialog, undefined},
        {"post", red, false, &dbm_pre_or_post_for_dialog, red},
        {"post", background, true, &dbm_pre_or_post_for_dialog, background},
        {"post", background, false, &dbm_pre_or_post_for_file, background},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hook << " " << std::hex << c.before << " first " << c.first_run);
        Zor_action* a = sketch_action(&n_d2con_plane_sketch, nullptr, false, false);
        ASSERT_NE(a, nullptr);
        // Set explicitly in both directions, because the hooks treat a first run differently from
        // a repeated one.
        a->set_flag(flag_first_exec, c.first_run);
        Basic_color colour;
        colour.data = c.before;
        ASSERT_TRUE(a->store_value_par(&colour, &n_d2con_plane_sketch_fill_color));
        Zor_par* par = a->find_par(&n_d2con_plane_sketch_fill_color);
        // The std::string makes this a comparison of the text; comparing the two char pointers
        // would compare addresses.
        if (std::string(c.hook) == "pre")
            par->PRE_ACTION(a, c.reason);
        else
            par->POST_ACTION(a, c.reason);
        zor_boolean found = false;
        // The cast gives null if there is no value or one of another type, which the assertion
        // catches before the colour is read.
        const auto* now = dynamic_cast<Basic_color*>(a->select_value_par(&n_d2con_plane_sketch_fill_color, found));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->data, c.after);
    }

    Zor_action* a = sketch_action(&n_d2con_plane_sketch, nullptr, false, false);
    ASSERT_NE(a, nullptr);
    // Skipped without a value given, each keeps the value it shows.
    for (zor_node_rec* node : {&n_d2con_plane_sketch_fill_color, &n_d2con_plane_sketch_fill}) {
        Zor_par* par = a->find_par(node);
        ASSERT_NE(par, nullptr);
        // Nothing has been stored in this new action, so the parameter begins unset. SKIP then has
        // to leave it both set and given, as if the shown value had been entered.
        EXPECT_FALSE(par->is_set()) << node->name;
        EXPECT_TRUE(par->SKIP(a)) << node->name;
        EXPECT_TRUE(par->is_set() && par->is_given()) << node->name;
    }
    Basic_color colour;
    colour.data = red;
    D23bs_fillstyle_rec fill;
    fill.set_hatch(D23bs_fillstyle_rec::hatch_cross);
    ASSERT_TRUE(a->store_value_par(&colour, &n_d2con_plane_sketch_fill_color));
    ASSERT_TRUE(a->store_value_par(&fill, &n_d2con_plane_sketch_fill));
    for (zor_node_rec* node : {&n_d2con_plane_sketch_fill_color, &n_d2con_plane_sketch_fill}) {
        Zor_par* par = a->find_par(node);
        // Storing a value may already mark it as given, so the mark is taken away first. SKIP then
        // has to restore it without replacing the red or the crossed hatch, which is checked after
        // the loop.
        par->set_given(false);
        EXPECT_TRUE(par->SKIP(a)) << node->name;
        EXPECT_TRUE(par->is_given()) << node->name;
    }
    zor_boolean found = false;
    EXPECT_EQ(dynamic_cast<Basic_color*>(a->select_value_par(&n_d2con_plane_sketch_fill_color, found))->data, red);
    EXPECT_EQ(dynamic_cast<D23bs_fillstyle_rec*>(a->select_value_par(&n_d2con_plane_sketch_fill, found))->get_hatch(),
              D23bs_fillstyle_rec::hatch_cross);
}

TEST_F(SketchContour, AnyOtherEventEndsAnOpenOutlineAndWithoutElementsNoOutlineStays)
{
    begin();
    // Counted before the first click, which already makes an outline. Equal counts at the end
    // therefore show that the outline was removed from the model and not merely forgotten by the
    // sketch.
    const std::size_t contours = model_objects_of(&n_d2con_contour);
    ASSERT_TRUE(first(1, 1));
    EXPECT_NE(sketch->outline(), nullptr);
    // A start point without an element is not enough for a contour, so finish returns null.
    EXPECT_EQ(sketch->finish(), nullptr);
    EXPECT_EQ(sketch->outline(), nullptr);
    EXPECT_EQ(model_objects_of(&n_d2con_contour), contours);

    // A second sketch in the same model, this time with two lines that do not come back to the
    // start.
    begin();
    ASSERT_TRUE(first(1, 1));
    ASSERT_TRUE(select(11, 1));
    ASSERT_TRUE(select(11, 8));
    // An end step returns false just like a closing click. The difference shows in the contour:
    // two elements, and open.
    EXPECT_FALSE(sketch->step(sketch->step_for(ske_contour_sketch::Event::other, 0, 0), 0, 0, 0, 0));
    Zor_object* contour = sketch->finish();
    const D2con_contour_rec* k = zor_record_of<D2con_contour>(contour);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->count_elements(), 2);
    EXPECT_FALSE(k->is_closed());
}

// A snapped point keeps its distance from the end of the line, not its x or y: 7 units at 3
// degrees give x = 18.000, where dropping the click straight onto the line would give about
// 17.990.
TEST_F(SketchContour, ThePointAfterALineSnapsToItsDirectionOrItsPerpendicular)
{
    struct Case {
        double from_x, from_y, to_x, to_y; // the line before
        double angle, distance;            // of the click from its end, degrees
        zor_node_rec* construction;
        const char* where;
    };
    // The slanted line runs from (1, 1) to (7, 9), so its direction is (0.6, 0.8). Seven units on
    // lead to (7 + 4.2, 9 + 5.6) = (11.2, 14.6), twelve back to (-0.2, -0.6), and seven to the
    // right, along (0.8, -0.6), to (12.6, 4.8). Level and upright results share a coordinate with
    // the line's end and use samey or samex; the slanted ones use pool.
    const Case cases[] = {
        // Three degrees off a horizontal line: level with its end.
        {1, 1, 11, 1, 3, 7, &n_d2con_point_samey, "18.000 1.000"},
        {1, 1, 11, 1, 177, 12, &n_d2con_point_samey, "-1.000 1.000"},
        {1, 1, 11, 1, 92, 7, &n_d2con_point_samex, "11.000 8.000"},
        // At thirty degrees nothing snaps.
        {1, 1, 11, 1, 30, 7, &n_d2con_point_relative, "17.062 4.500"},
        // Along a slanted line, forwards and backwards, and across it to
        // the right and to the left.
        {1, 1, 7, 9, 53.13 + 2, 7, &n_d2con_point_pool, "11.200 14.600"},
        {1, 1, 7, 9, 180 + 53.13 - 2, 12, &n_d2con_point_pool, "-0.200 -0.600"},
        {1, 1, 7, 9, 53.13 - 90 + 2, 7, &n_d2con_point_pool, "12.600 4.800"},
        {1, 1, 7, 9, 53.13 + 90 - 2, 7, &n_d2con_point_pool, "1.400 13.200"},
    };
    // Each case 100 units apart on both axes, so that no reference line
    // of one reaches another.
    double o = 0;
    for (const Case& c : cases) {
        o += 100;
        // A new sketch for each case, while the lines of the earlier cases remain in the model;
        // hence the shift by o.
        begin();
        ASSERT_TRUE(first(o + c.from_x, o + c.from_y));
        ASSERT_TRUE(select(o + c.to_x, o + c.to_y));
        const double x = o + c.to_x + c.distance * std::cos(c.angle * degree);
        const double y = o + c.to_y + c.distance * std::sin(c.angle * degree);
        ASSERT_TRUE(select(x, y)) << c.angle;
        Zor_object* p = sketch->current_point();
        EXPECT_EQ(made_by(p), c.construction) << c.angle;
        const D2con_point_rec* r = zor_record_of<D2con_point>(p);
        ASSERT_NE(r, nullptr);
        // The shift is taken off again, so that the expected text is that of the unshifted case.
        EXPECT_EQ(rounded(r->x - o, r->y - o), c.where) << c.angle;
    }
}

TEST_F(SketchContour, TheFeedbackTargetIsTheObjectInRangeOrTheSnappedPointAndMakesNothing)
{
    // The point is made before begin(), because the objects are collected there and in each click,
    // but not by target.
    point_at(30, 30);
    begin();
    ASSERT_TRUE(first(1, 1));
    double tx = 0, ty = 0;
    // Without an element before nothing snaps.
    EXPECT_FALSE(sketch->target(11, 1.5, &tx, &ty));
    ASSERT_TRUE(select(11, 1));
    const std::size_t points = sketch->elements().size();
    struct Case {
        double x, y;
        bool taken;
        const char* where;
    };
    // The result tells whether the pointer was moved to something. At 30 degrees it is false, and
    // the target is the pointer's own position. On the last row the point about 0.22 away is
    // taken, although no direction leads there.
    const Case cases[] = {
        {11 + 7 * std::cos(3 * degree), 1 + 7 * std::sin(3 * degree), true, "18.000 1.000"},
        {11 + 7 * std::cos(30 * degree), 1 + 7 * std::sin(30 * degree), false, "17.062 4.500"},
        {30.2, 29.9, true, "30.000 30.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sketch->target(c.x, c.y, &tx, &ty), c.taken) << c.where;
        EXPECT_EQ(rounded(tx, ty), c.where);
    }
    // Elements and current point are as before the queries, so the feedback can ask at every
    // movement of the pointer without changing the outline.
    EXPECT_EQ(sketch->elements().size(), points);
    EXPECT_EQ(at(sketch->current_point()), "11.000 1.000");
}

// A point named instead of clicked is the click's point wherever the
// pointer is; an element named in its place gives nothing to go on from.
TEST_F(SketchContour, ANamedPointIsTheNextCornerAndANamedElementLeavesTheOutlineAsItIs)
{
    // Both lie away from the outline, and the line's x of 40 is no corner of it, so the effect of
    // naming them cannot be confused with that of a click.
    Zor_object* far = point_at(30, 30);
    Zor_object* line = line_of(40, 0, 40, 10);
    begin();
    ASSERT_TRUE(first(1, 1));
    using S = ske_contour_sketch;
    // A line is no point to draw to, but naming one is not the end either: the result is true, and
    // the next step continues from (1, 1).
    EXPECT_TRUE(sketch->step_at_point(sketch->step_for(S::Event::select, 0, 0), line, 0, 0));
    EXPECT_TRUE(sketch->elements().empty());
    EXPECT_EQ(at(sketch->current_point()), "1.000 1.000");
    ASSERT_TRUE(sketch->step_at_point(sketch->step_for(S::Event::select, 0, 0), far, px(30), px(30)));
    ASSERT_EQ(sketch->elements().size(), 1u);
    // The named point becomes the corner itself; no second point is made at its place.
    EXPECT_EQ(sketch->current_point(), far);
    const D2con_line_rec* l = zor_record_of<D2con_line>(sketch->elements().back());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(rounded(l->end_point().x, l->end_point().y), "30.000 30.000");
    // The start named closes the outline.
    ASSERT_TRUE(select(11, 1));
    EXPECT_FALSE(sketch->step_at_point(sketch->step_for(S::Event::select, 0, 0), sketch->start_point(), px(1), px(1)));
    // One line to the named point, one to (11, 1) and the closing one: the end by a name draws its
    // line just as the end by a click does.
    EXPECT_EQ(sketch->elements().size(), 3u);
}

// The construction the feedback proposes where the pointer is, whose icon
// stands above the cursor.
TEST_F(SketchContour, TheFeedbackProposesTheSnappedDirectionTheReferencedPointOrTheTangentArc)
{
    point_at(30, 30);
    begin();
    ASSERT_TRUE(first(1, 1));
    ASSERT_TRUE(select(11, 1));
    struct Case {
        double x, y;
        zor_node_rec* proposal;
        const char* what;
    };
    // At (11.2, 8) the pointer is 0.2 aside over a height of 7, under 2 degrees off the
    // perpendicular. At (1.05, 6) it is nearly 27 degrees off the line, too far for a direction,
    // but 0.05 from the x of the first corner, which is then referred to. On an existing point
    // nothing has to be constructed, so the proposal is null.
    const Case cases[] = {
        {11 + 7 * std::cos(3 * degree), 1 + 7 * std::sin(3 * degree), &n_d2con_angle_ofline, "along the line"},
        {11.2, 8, &n_d2con_angle_perpendic, "across the line"},
        {1.05, 6, &n_d2con_point_samex, "above the first corner"},
        {17.06, 4.5, &n_d2con_point_relative, "away from everything"},
        {30.2, 29.9, nullptr, "on a point"},
    };
    double tx = 0, ty = 0;
    for (const Case& c : cases) {
        // Starts with a node that no case expects, so that the null of the last case shows that
        // target wrote it.
        zor_node_rec* proposal = &n_d2con_point;
        sketch->target(c.x, c.y, &tx, &ty, &proposal);
        EXPECT_EQ(proposal, c.proposal) << c.what << ": " << (proposal != nullptr ? proposal->name : "none");
    }
    // In the tangent arc's mode the arc is proposed wherever the pointer is.
    ASSERT_TRUE(toggle(15, 3));
    for (const Case& c : cases) {
        // Starts as null for the opposite reason: here the arc is expected throughout, even over
        // the existing point.
        zor_node_rec* proposal = nullptr;
        sketch->target(c.x, c.y, &tx, &ty, &proposal);
        EXPECT_EQ(proposal, &n_d2con_circle_tangent) << c.what;
    }
    // Changing the mode and asking for proposals have added nothing to the single line.
    EXPECT_EQ(sketch->elements().size(), 1u);
}

// A proposal alone does not settle the icon of an angle or a tangent arc: the flag says whether
// the element before is an arc, and the joint shown differs with it.
TEST(SketchContourIcons, AnglesAndTheTangentArcShowTheIconOfTheElementBeforeOthersTheirOwn)
{
    struct Case {
        zor_node_rec* proposal;
        bool after_arc;
        zor_node_rec* icon;
    };
    // The same icon can serve two proposals: a line tangent to an arc before it and an arc tangent
    // to a line before it both show ske_l_c_180. An arc after an arc has its own. The point
    // construction passes through unchanged, and null stays null.
    const Case cases[] = {
        {&n_d2con_angle_ofline, false, &n_d2con_d2_multi_purpose_ske_l_l_180},
        {&n_d2con_angle_perpendic, false, &n_d2con_d2_multi_purpose_ske_l_l_90},
        {&n_d2con_angle_perpendic, true, &n_d2con_d2_multi_purpose_ske_l_c_90},
        {&n_d2con_angle_tangent, true, &n_d2con_d2_multi_purpose_ske_l_c_180},
        {&n_d2con_circle_tangent, false, &n_d2con_d2_multi_purpose_ske_l_c_180},
        {&n_d2con_circle_tangent, true, &n_d2con_d2_multi_purpose_ske_c_c_180},
        {&n_d2con_point_samex, true, &n_d2con_point_samex},
        {nullptr, false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ske_contour_proposal_icon(c.proposal, c.after_arc), c.icon)
            << (c.proposal != nullptr ? c.proposal->name : "none") << (c.after_arc ? " after an arc" : " after a line");
}

TEST_F(SketchContour, AToggleMakesAnArcTangentToTheLineAndATogglesTwiceAtOnePlaceAnArcThroughThreePoints)
{
    begin();
    ASSERT_TRUE(first(1, 1));
    ASSERT_TRUE(select(11, 1));
    // Changes the mode only; (15, 5) does not become a corner. The arc starts at the line's end
    // (11, 1), heads along +x and reaches (21, 11), which gives the centre (11, 11) and the radius
    // 10.
    ASSERT_TRUE(toggle(15, 5));
    ASSERT_TRUE(select(21, 11));
    ASSERT_EQ(sketch->elements().size(), 2u);
    Zor_object* tangent = sketch->elements().back();
    EXPECT_EQ(made_by(tangent), &n_d2con_circle_tangent);
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(tangent);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(rounded(c->center.x, c->center.y), "11.000 11.000");
    EXPECT_NEAR(c->radius, 10.0, 1e-9);
    // The outline runs on upwards from the arc's end.
    EXPECT_NEAR(sketch->previous_direction().x, 0.0, 1e-9);
    EXPECT_NEAR(sketch->previous_direction().y, 1.0, 1e-9);
    // The arc's mode lasts for one arc, so a further select would draw a line again.
    EXPECT_EQ(sketch->mode(), ske_contour_sketch::line_mode);

    // Toggled at the same place twice: the first goes to the tangent arc's
    // mode, the second takes a through point there.
    ASSERT_TRUE(toggle(16.5, 19.5));
    // This second toggle falls on the same pixel as the first and therefore takes a through point.
    // More than five pixels away on an axis it would have ended a tangent arc instead.
    ASSERT_TRUE(toggle(16.5, 19.5));
    EXPECT_EQ(sketch->mode(), ske_contour_sketch::three_point_arc_mode);
    EXPECT_EQ(at(sketch->through()), "16.500 19.500");
    ASSERT_TRUE(select(8, 20.5));
    ASSERT_EQ(sketch->elements().size(), 3u);
    Zor_object* arc = sketch->elements().back();
    EXPECT_EQ(made_by(arc), &n_d2con_circle_3elements);
    const D2con_cir_rec* a = zor_record_of<D2con_circle>(arc);
    ASSERT_NE(a, nullptr);
    // The arc's start, the through point and its end have to be equally far from the centre, which
    // holds for one circle alone and needs no centre worked out by hand.
    for (const auto& [x, y] : {std::pair{21.0, 11.0}, std::pair{16.5, 19.5}, std::pair{8.0, 20.5}})
        EXPECT_NEAR(std::hypot(x - a->center.x, y - a->center.y), a->radius, 1e-6) << x;
    EXPECT_FALSE(select(1.02, 1.03));
    const D2con_contour_rec* k = zor_record_of<D2con_contour>(sketch->finish());
    ASSERT_NE(k, nullptr);
    // The line, the tangent arc, the arc through three points and the closing line.
    EXPECT_EQ(k->count_elements(), 4);
    EXPECT_TRUE(k->is_closed());
}

// The first click then makes a point to measure from, but neither a start point nor an outline;
// the next click gives the first corner.
TEST_F(SketchContour, WithoutStartAtTheFirstClickItOnlyGivesTheOriginOfTheOffsets)
{
    begin(&n_d2con_contour_sketch, false);
    ASSERT_TRUE(first(50, 50));
    EXPECT_EQ(sketch->start_point(), nullptr);
    EXPECT_EQ(sketch->outline(), nullptr);
    Zor_object* origin = sketch->origin();
    EXPECT_EQ(at(origin), "50.000 50.000");
    ASSERT_TRUE(select(53, 54));
    EXPECT_EQ(at(sketch->start_point()), "53.000 54.000");
    // Measured from the first click.
    Zor_action* by = sketch->start_point()->get_is_created_by();
    ASSERT_NE(by, nullptr);
    EXPECT_EQ(by->get_node(), &n_d2con_point_relative);
    // The corner depends on that very point object, with offsets of 3 and 4 to (53, 54).
    EXPECT_EQ(by->select_obj_par(&n_d2con_point_relative_p), origin);
}

// Until the first click gives its own, offsets start from the origin of
// the world the viewport shows, not from the model's first world, with
// the 3D link on or off.
TEST_F(SketchContour, TheFirstClickIsPlacedFromTheOriginOfTheWorldTheViewportShows)
{
    Zor_object* shown = shifted_world_at(30, 40);
    ASSERT_NE(shown, nullptr);
    // Has to be set before begin(), since the sketch is asked for its origin before a click is
    // made.
    world_in_viewport = shown;
    Zor_object* shown_origin = d2con_get_world_origin(shown);
    // The two origins have to be different objects, or the comparisons below would hold for the
    // wrong world as well.
    ASSERT_NE(shown_origin, d2con_get_world_origin(d2con_get_first_world()));
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "linked" : "unlinked");
        d2con_3d_link_on() = link;
        begin();
        EXPECT_EQ(sketch->origin(), shown_origin);
        ASSERT_TRUE(first(50, 50));
        Zor_object* start = sketch->start_point();
        ASSERT_NE(start, nullptr);
        Zor_action* by = start->get_is_created_by();
        ASSERT_NE(by, nullptr);
        EXPECT_EQ(by->get_node(), &n_d2con_point_relative);
        EXPECT_EQ(by->select_obj_par(&n_d2con_point_relative_p), shown_origin);
        // The offsets from that origin to the click.
        const std::pair<zor_node_rec*, double> offsets[] = {{&n_d2con_point_relative_dx, 20.0},
                                                             {&n_d2con_point_relative_dy, 10.0}};
        // The world is shifted to (30, 40), so a click at (50, 50) lies 50 - 30 = 20 and 50 - 40 =
        // 10 from its origin. The start point is still at 50, 50, because positions are those of
        // the first world.
        for (const auto& [par, offset] : offsets) {
            const D23bs_len_rec* l = zor_record_of<D23bs_length>(by->select_obj_par(par));
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->get_value(), offset, 1e-9);
        }
        EXPECT_EQ(at(start), "50.000 50.000");
    }
}

// Mirroring switched on, as the dialog of its switches stores it.
void mirror_in(Zor_object* line)
{
    // Makes a parameter from its node without an action around it, with the kind bits the node
    // asks for, so that its hook can be called by itself.
    auto par_of = [](zor_node_rec* node) {
        std::unique_ptr<Zor_par> par(dbm_par_spec(node)->make_inst(node));
        par->set_kind(dbm_par_kind_bits(dbm_node_par_kind(node)));
        return par;
    };
    auto mirror = par_of(&n_d2con_automirror_mirror);
    mirror->set_content(line);
    // There is no action, so a null of the action's type is passed. The mirror line is handed over
    // before the switch is turned on below.
    mirror->POST_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
    auto on = par_of(&n_d2con_automirror_onoff);
    auto* value = static_cast<Basic_boolean*>(dbm_new_value(&n_basic_boolean));
    value->data = true;
    on->set_content(value);
    // The content and the mark that a value is set are stored separately; both are in place before
    // the hook runs.
    on->set_value_set(true);
    on->POST_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
    mirror->release();
}

TEST_F(SketchContour, WithMirroringOnTheMirrorImagesOfTheElementsJoinTheOutline)
{
    Zor_object* axis = line_of(10, -5, 10, 5);
    mirror_in(axis);
    // Makes sure that the switch took effect, as without mirroring the rest of the test would
    // check an ordinary outline.
    ASSERT_TRUE(d2con_automirror_on());
    begin();
    ASSERT_TRUE(first(0, 3));
    // The line ends at x = 9, short of the axis at x = 10, so line and image do not meet: the
    // image runs from (20, 3) to (11, 0.2).
    ASSERT_TRUE(select(9, 0.2));
    ASSERT_EQ(sketch->elements().size(), 1u);
    // The image of the sketched line in the mirror line.
    Zor_object* image = d2con_create_with_2par(&n_d2con_line_mirrorline, nullptr, 0, &n_d2con_line_mirrorline_l,
                                               sketch->elements().front(), &n_d2con_line_mirrorline_mirror, axis, false,
                                               false, true);
    ASSERT_NE(image, nullptr);
    // Before this call the outline lists the sketched line alone; finish adds the image behind it.
    // It has to be the very object held in image, not a second line at the same place.
    Zor_object* contour = sketch->finish();
    ASSERT_EQ(sketch->elements().size(), 2u);
    EXPECT_EQ(sketch->elements().back(), image);
    const D2con_contour_rec* k = zor_record_of<D2con_contour>(contour);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->count_elements(), 2);
}

// The same clicks as for a contour; the node given to begin() decides that finish makes a plane of
// the three lines.
TEST_F(SketchContour, APlaneSketchEndsInAPlaneOfItsElements)
{
    begin(&n_d2con_plane_sketch);
    ASSERT_TRUE(first(1, 1));
    ASSERT_TRUE(select(11, 1));
    ASSERT_TRUE(select(11, 9));
    EXPECT_FALSE(select(1.02, 1.02));
    Zor_object* plane = sketch->finish();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(made_by(plane), &n_d2con_plane_ofelements);
    EXPECT_EQ(plane->get_main_type(), &n_d2con_plane);
}

}  // namespace

TEST_F(SketchContour, AnOutlineSketchesWithItsOwnPropertiesAndPutsTheModelsBack)
{
    // The model's properties are chosen so that they differ from what an outline uses: deleted
    // objects taken, references not from all, and 50 objects at most. A swap without effect would
    // therefore show.
    D2con_sketch_props_rec own;
    own.option1 = 1;
    own.option3 = 0;
    own.option4 = 1;
    own.number = 50;
    d2con_set_sketch_props(own);
    // The outline's own relative setting is tried both ways. With false it differs from the
    // model's, which shows that the argument counts; the model's true has to be back in either
    // case.
    for (const bool relative : {false, true}) {
        {
            // The outline's properties are in force as long as this object lives. The inner block
            // ends its life, and the destructor puts the model's back before they are read again
            // below.
            const ske_contour_props_swap swap(relative);
            const ske_sketch_settings in_force = ske_settings_of(d2con_sketch_props());
            EXPECT_FALSE(in_force.take_deleted);
            EXPECT_TRUE(in_force.references_from_all);
            EXPECT_EQ(in_force.relative, relative);
            EXPECT_EQ(in_force.max_objects, 1000);
        }
        const ske_sketch_settings back = ske_settings_of(d2con_sketch_props());
        EXPECT_TRUE(back.take_deleted);
        EXPECT_FALSE(back.references_from_all);
        EXPECT_TRUE(back.relative);
        EXPECT_EQ(back.max_objects, 50);
    }
    // These properties are not part of the fixture, so the defaults are stored again for the tests
    // that follow.
    d2con_set_sketch_props(D2con_sketch_props_rec{});
}
