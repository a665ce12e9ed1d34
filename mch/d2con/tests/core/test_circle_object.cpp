// The circle object in the test's process: its properties, the events it
// answers, the mirroring of its construction and the copies of circles
// computed for a preview.

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/s_circle_copy.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "gdglib/gdg_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The coordinates are offsets from the origin of the first world. The registration is repeated
// here because circle_around and the first case do none of their own and rely on this call.
Zor_object* point_at(double x, double y)
{
    obj_register();
    return d2con_create_point_relative(d2con_get_world_origin(d2con_get_first_world()), x, y, false);
}

// Gives null when the creation fails or yields another type, since the cast passes null on. The
// cases assert the result before using its record.
D2con_circle* circle_around(double x, double y, double r)
{
    Zor_object* c = d2con_create_with_2par(&n_d2con_circle_centerradiu, nullptr, 0, &n_d2con_circle_centerradiu_p,
                                           point_at(x, y), &n_d2con_circle_centerradiu_r, obj_length(r), false, false,
                                           true);
    return dynamic_cast<D2con_circle*>(c);
}

}  // namespace

TEST(D2conCircleObject, TheAxesPropertySetsOnlyItsFlagAndAnUnknownFieldIsPrinted)
{
    D2con_circle* c = circle_around(1, 1, 2);
    ASSERT_NE(c, nullptr);
    // A reference into the object, not a copy: the flags changed by SET_PROPERTY below are read
    // through it.
    D2con_cir_rec& r = *c->record();
    // Set by hand as a neighbour of the axes flag. It must still be on after the axes were
    // switched on and off, which shows that the setter leaves the other flags alone.
    r.inverted = true;
    zor_node_rec* field = nullptr;
    c->SET_PROPERTY(&n_d2con_circle_axes, &n_d2con_withaxes_with_axes);
    ASSERT_TRUE(c->GET_PROPERTY(&n_d2con_circle_axes, field));
    EXPECT_EQ(field, &n_d2con_withaxes_with_axes);
    EXPECT_TRUE(r.axes);
    c->SET_PROPERTY(&n_d2con_circle_axes, &n_d2con_withaxes_no_axes);
    EXPECT_FALSE(r.axes);
    EXPECT_TRUE(r.inverted);
    EXPECT_FALSE(r.arc);
    // The node passed belongs to another enumeration, the one for directions. The setter answers
    // with a printed line holding the node's name and leaves the flag as it was, here off.
    const std::string printed =
        obj_printed([&] { c->SET_PROPERTY(&n_d2con_circle_axes, &n_d2con_counter_clockwise); });
    EXPECT_EQ(printed, "axes_set_prop:clockwise!!!\n");
    EXPECT_FALSE(r.axes);
}

TEST(D2conCircleObject, ACircleWithoutLevelTakesTheZeroLevelAsItsDefaultAndAnswersItsEvents)
{
    obj_register();
    // Made directly in the basket, without a command, so no construction has supplied its
    // properties.
    Zor_object* made = dbm_create_object(dbm_get_active_basket(), &n_d2con_circle);
    auto* c = dynamic_cast<D2con_circle*>(made);
    ASSERT_NE(c, nullptr);
    // The level is cleared explicitly so that the case does not depend on what a new circle holds.
    // The level counts as set when there is an object for it; the axes count as set without having
    // been given.
    c->record()->z_object = nullptr;
    EXPECT_FALSE(c->IS_PROPERTY_SET(&n_d2con_circle_z));
    EXPECT_TRUE(c->IS_PROPERTY_SET(&n_d2con_circle_axes));
    c->STATE_CHANGE(default_props_signal);
    ASSERT_TRUE(c->IS_PROPERTY_SET(&n_d2con_circle_z));
    Zor_object* z = nullptr;
    ASSERT_TRUE(c->GET_PROPERTY(&n_d2con_circle_z, z));
    // The default is the shared zero length itself, compared by address, and not a new length with
    // the value 0.
    EXPECT_EQ(z, d2con_get_zero_length());

    // The return value is the answer here: yes for a property of the circle, no for the level of a
    // line.
    EXPECT_TRUE(c->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_circle_axes));
    EXPECT_FALSE(c->handle_node_event(&n_basic_basic_multi_purpos_no_uneval, &n_d2con_line_z));
    D2con_cir_rec& r = *c->record();
    r.set(GDGVector(1, 1, 0), 2, 0, 0, M_PI / 2);
    // The flag is a field of its own next to the geometry, so it has to be updated after the
    // angles were changed. A sweep of a quarter turn makes the circle an arc.
    r.update_arc_flag();
    double length = 0;
    EXPECT_TRUE(c->handle_node_event(&n_d23bs_iterate_setl, &length));
    // Radius 2 times the sweep of pi/2 gives pi. The handler writes it through the pointer passed
    // with the event.
    EXPECT_NEAR(length, M_PI, 1e-12);
    // The box of the quarter from (3, 1) to (1, 3).
    GDGVector box[2] = {GDGVector(0, 0, 7), GDGVector(0, 0, 7)};
    // Both corners start at x = y = 0, outside the quarter's box. The low corner comes back as (1,
    // 1), so the handler overwrites x and y and does not merely widen the given box. The height of
    // 7 is kept, as checked on the low corner.
    EXPECT_TRUE(c->handle_node_event(&n_d2con_line_rec_box, box));
    EXPECT_NEAR(box[0].x, 1, 1e-12);
    EXPECT_NEAR(box[0].y, 1, 1e-12);
    EXPECT_NEAR(box[1].x, 3, 1e-12);
    EXPECT_NEAR(box[1].y, 3, 1e-12);
    EXPECT_EQ(box[0].z, 7);
    // The event counts as handled even without a place for the box; the handler has to check the
    // pointer before writing.
    EXPECT_TRUE(c->handle_node_event(&n_d2con_line_rec_box, nullptr));
    EXPECT_FALSE(c->handle_node_event(&n_d2con_circle_sketch, nullptr));
}

TEST(D2conCircleObject, MirroringTurnsTheArcsDirectionAndTwiceRestoresIt)
{
    obj_register();
    // A quarter round (0, 0) from (1, 0) to (0, 1), running counterclockwise. The direction is an
    // enum parameter of the creating action, and that is where the mirror event makes its change.
    Zor_object* made = d2con_create_with_pars(
        &n_d2con_circle_arc2pointsb, nullptr, 0,
        {{&n_d2con_circle_arc2pointsb_counter, &n_d2con_counter_counterclock},
         {&n_d2con_circle_arc2pointsb_mp, point_at(0, 0)},
         {&n_d2con_circle_arc2pointsb_bp, point_at(1, 0)},
         {&n_d2con_circle_arc2pointsb_ep, point_at(0, 1)}},
        false, false, true);
    auto* c = dynamic_cast<D2con_circle*>(made);
    ASSERT_NE(c, nullptr);
    Zor_action* creator = c->get_is_created_by();
    ASSERT_NE(creator, nullptr);
    // The event goes to the circle but changes its creator, so the result is read from the
    // action's parameter and not from the circle's record.
    EXPECT_TRUE(c->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(creator->select_enum_par(&n_d2con_circle_arc2pointsb_counter), &n_d2con_counter_clockwise);
    EXPECT_TRUE(c->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(creator->select_enum_par(&n_d2con_circle_arc2pointsb_counter), &n_d2con_counter_counterclock);
    // Without a construction there is nothing to change.
    auto* free_circle = dynamic_cast<D2con_circle*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_circle));
    ASSERT_NE(free_circle, nullptr);
    // The event is still reported as handled, so a true result does not mean that something was
    // changed.
    EXPECT_TRUE(free_circle->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
}

TEST(D2conCircleObject, AGeometryArcBecomesACircleObjectHoldingIt)
{
    obj_register();
    struct Case {
        double sweep;
        bool arc;
    };
    // A quarter turn has to set the arc flag and a full turn has to clear it, although both arrive
    // as the same kind of geometry.
    for (const Case c : {Case{M_PI / 2, true}, Case{2 * M_PI, false}}) {
        SCOPED_TRACE(c.sweep);
        GDGArc arc;
        arc.set(GDGVector(2, 3, 0), 4, 0, 0.5, c.sweep);
        const GDGObject g = gdg_object_of_arc(&arc);
        Zor_object* made = create_from_gdg_object(&g, nullptr, nullptr, nullptr, nullptr, "traced");
        auto* circle = dynamic_cast<D2con_circle*>(made);
        ASSERT_NE(circle, nullptr);
        const D2con_cir_rec& r = *circle->record();
        // The cast limits the comparison to the arc's geometry. The record's own additions, such
        // as the flags, the world and the level, are checked one by one below.
        EXPECT_TRUE(static_cast<const GDGArc&>(r) == arc);
        EXPECT_EQ(r.arc, c.arc);
        EXPECT_FALSE(r.inverted);
        // Neither world nor level is named in the call above, which passes null pointers; the
        // circle ends up in the first world and at the zero level.
        EXPECT_EQ(r.world, d2con_get_first_world());
        EXPECT_EQ(r.z_object, d2con_get_zero_length());
        EXPECT_STREQ(made->get_name(), "traced");
        EXPECT_TRUE(made->is_evaluated_stable());
    }
}

TEST(D2conCircleObject, MirroringAnArcByAnglesTurnsItAndTakesTheInverseAngles)
{
    obj_register();
    // The action is filled by hand and not run, as the function under test works on the parameters
    // alone.
    Zor_action* action = d23bs_create_action(&n_d2con_circle_arconcirang, nullptr, 0, false, true);
    ASSERT_NE(action, nullptr);
    Zor_object* start = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    Zor_object* sector = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 1.25, false, true);
    action->store_object_par(start, &n_d2con_circle_arconcirang_start);
    action->store_object_par(sector, &n_d2con_circle_arconcirang_sector);
    action->store_enum_par(&n_d2con_counter_clockwise, &n_d2con_circle_arconcirang_counter);
    d2con_mirror_circle_construction(action);
    EXPECT_EQ(action->select_enum_par(&n_d2con_circle_arconcirang_counter), &n_d2con_counter_counterclock);
    // Mirroring turns the direction and negates both angles: 0.5 becomes -0.5 and 1.25 becomes
    // -1.25.
    const struct {
        zor_node_rec* node;
        Zor_object* old;
        double value;
    } angles[] = {{&n_d2con_circle_arconcirang_start, start, -0.5}, {&n_d2con_circle_arconcirang_sector, sector, -1.25}};
    for (const auto& a : angles) {
        auto* inverse = dynamic_cast<D23bs_angle*>(action->select_obj_par(a.node));
        ASSERT_NE(inverse, nullptr);
        // The parameter must hold a different object afterwards. Changing the given angle in place
        // would also change whatever else uses it.
        EXPECT_NE(inverse, a.old);
        // The new angle has to be evaluated before its value can be read from the record.
        ASSERT_TRUE(inverse->eval());
        EXPECT_NEAR(inverse->record()->get_value(), a.value, 1e-12);
    }
}

TEST(D2conCircleObject, BeforeItsConstructionGoesTheCircleGivesBackTheCircleItWasCutFrom)
{
    obj_register();
    D2con_circle* source = circle_around(0, 0, 3);
    ASSERT_NE(source, nullptr);
    // Hidden by hand, since the action below is not run and so does not hide the circle it cuts
    // from.
    source->set_deleted();
    Zor_action* action = d23bs_create_action(&n_d2con_circle_arconcircle, nullptr, 0, false, true);
    ASSERT_NE(action, nullptr);
    action->store_object_par(source, &n_d2con_circle_arconcircle_c);
    auto* arc = dynamic_cast<D2con_circle*>(action->select_result());
    ASSERT_NE(arc, nullptr);
    // A different signal first, as a check: it must leave the source hidden, so that its return
    // below is due to the coming deletion of the construction.
    arc->STATE_CHANGE(default_props_signal);
    EXPECT_TRUE(source->deleted_on());
    // The arc finds the source through its creating action, so the signal has to arrive while that
    // action and its parameter c still exist.
    arc->STATE_CHANGE(pre_delete_create_action);
    EXPECT_FALSE(source->deleted_on());
}

// A preview computes a copy without an action: an arc made a full circle in
// its own sense, and a mirror line without length refused without a word.
TEST(D2conCircleObject, ACopyForAPreviewNeedsNoActionAndAFailedMirrorSaysNothingWhenAskedNot)
{
    obj_register();
    // A quarter of radius 4 round the origin, from (4, 0) to (0, 4), used as the source of the
    // copies and mirror images below.
    D2con_cir_rec arc;
    arc.set(GDGVector(0, 0, 0), 4.0, 0.0, 0.0, M_PI / 2);
    arc.update_arc_flag();
    D2con_copy_rec v;
    // A shift from (0, 0) to (10, 1) moves the centre of a copy to (10, 1) and leaves its angles
    // alone.
    v.set_shift(GDGVector(0, 0, 0), GDGVector(10, 1, 0), nullptr);
    struct Case {
        const zor_node_rec* end;
        bool arc;
        double start;
    };
    for (const Case& c : {Case{&n_d2con_iscircle_is_arc, true, 0.0}, Case{&n_d2con_iscircle_is_circle, false, 0.0}}) {
        D2con_cir_rec copy;
        zor_boolean ok = true;
        // The null pointer takes the place of the action, so the function may work only with the
        // records passed to it. The end type decides whether the copy stays an arc or is closed to
        // a full circle.
        d2con_compute_circle_copycircle(nullptr, copy, arc, v, c.end, ok, false);
        EXPECT_TRUE(ok);
        EXPECT_EQ(copy.arc, c.arc);
        EXPECT_NEAR(copy.center.x, 10.0, 1e-12);
        EXPECT_NEAR(copy.center.y, 1.0, 1e-12);
        EXPECT_NEAR(copy.start_angle, c.start, 1e-12);
    }
    // Mirrored at the y axis the arc runs clockwise; made full it starts half
    // a turn round.
    D2con_line_rec y_axis;
    y_axis.start = GDGVector(0, 0, 0);
    y_axis.s_vec = GDGVector(0, 1, 0);
    D2con_cir_rec mirrored;
    zor_boolean ok = true;
    // The arc starts at (4, 0), which the y axis maps to (-4, 0), hence the start angle of pi. Its
    // sweep of pi/2 becomes negative by the mirroring, and closing the circle keeps that sense,
    // hence -2 pi and not 2 pi.
    d2con_compute_circle_mirrorcircle(nullptr, mirrored, arc, y_axis, &n_d2con_iscircle_is_circle, ok, false);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(mirrored.arc);
    EXPECT_NEAR(mirrored.arc_angle, -2 * M_PI, 1e-12);
    EXPECT_NEAR(mirrored.start_angle, M_PI, 1e-12);

    // Only the start is filled in; the line has no direction to mirror at.
    D2con_line_rec point_line;
    point_line.start = GDGVector(1, 1, 0);
    D2con_cir_rec untouched;
    ok = true;
    // Messages and printed text are caught separately, as a complaint could come by either way.
    // Both have to stay empty, and the refusal shows in ok alone.
    obj_collect_messages();
    const std::string printed = obj_printed([&] {
        d2con_compute_circle_mirrorcircle(nullptr, untouched, arc, point_line, &n_d2con_iscircle_is_arc, ok, false);
    });
    obj_stop_collecting();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(obj_reported().empty());
    EXPECT_EQ(printed, "");
    // The radius is compared with that of a new record, with no tolerance: on refusal the result
    // must not have received the source's radius of 4.
    EXPECT_NEAR(untouched.radius, D2con_cir_rec{}.radius, 0.0);
}
