// A click in a 2D viewport without a window picks the curve it lies on:
// lines, circles, arcs and splines of degree 2 to 4 (straight ones
// on collinear points included), at a point of the curve and a
// little off it; the cursor's z query finds the z of the spline there.

#include <gtest/gtest.h>

#include "../core/obj_fixture.h"
#include "../core/spline_fixture.h"
#include "d2_offscreen_viewport.h"

#include "basic_core/o_view.h"
#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/s_pick_at.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_spline_rec.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "gdglib/gdg_records.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The fixture draws real model objects into an offscreen viewport and picks from what was drawn
// there. The helpers below make an object and draw it through shown(); pick() then turns a model
// position into pixels and asks for the object at it.
class CurvePicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        basic_display_install();
        d2con_connect_install();
        basket_ = dbm_get_active_basket();
        model_ = basket_->get_owner();
        origin_ = d2con_get_world_origin(d2con_get_first_world());
        ASSERT_NE(origin_, nullptr);
        // Whatever the basket already holds is marked deleted, so that a test starts from its own
        // objects only.
        for (Zor_object* o = basket_->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            o->set_deleted();
        auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket_, &n_basic_view));
        basic_view_link_make(view).user = model_;
        // 400 x 300 pixels, 4 pixels a unit: the model's (0 0) to (100 75).
        vp_ = std::make_unique<D2_offscreen_viewport>(view, 400, 300, 4);
        // The viewport has no window, so the flag that its graphics are ready is set by hand.
        vp_->set_init_graphic_ok(true);
        gra_set_present(model_, vp_.get());
        basic_set_owner_selectable(model_, vp_.get(), true);
        // Each type is made visible and also entered in the list that pick() uses by default.
        // Points are in that list too, although point() makes them without drawing them.
        for (zor_node_rec* type :
             {&n_d2con_point, &n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_spline}) {
            gra_set_type_visible(type, vp_.get());
            dbm_add_to_nodelist(&curves_, type, false);
        }
        // Contours have a list of their own: the sides of a contour are drawn as lines as well, so
        // a click on a side must ask for contours alone to get the contour.
        gra_set_type_visible(&n_d2con_contour, vp_.get());
        dbm_add_to_nodelist(&contours_, &n_d2con_contour, false);
    }
    void TearDown() override
    {
        // The lists were built through the address of their head pointers and belong to the
        // fixture; the viewport goes later with its unique_ptr.
        dbm_free_nodelist(&curves_);
        dbm_free_nodelist(&contours_);
    }

    // Draws the object and hands it on. A null is reported without stopping the test and is
    // returned as it is, so callers still have to check the result.
    Zor_object* shown(Zor_object* o)
    {
        EXPECT_NE(o, nullptr);
        if (o != nullptr)
            gra_draw_object_first_time(o, data_);
        return o;
    }
    // The position is relative to the world's origin. The point is not drawn, unlike the curves
    // built on it.
    Zor_object* point(double x, double y) { return d2con_create_point_relative(origin_, x, y, false); }
    Zor_object* line(double x1, double y1, double x2, double y2)
    {
        return shown(d2con_create_line_pointpoint(point(x1, y1), point(x2, y2), basket_, d2con_get_first_world(),
                                                  nullptr, nullptr, nullptr));
    }
    // The angles are in radians from the x axis, counter-clockwise, and the last one is the sweep,
    // not the end angle: start 0 with sweep pi is the upper half, and 2 pi closes the circle.
    Zor_object* arc(double cx, double cy, double r, double start, double angle)
    {
        GDGArc a;
        a.center = GDGVector(cx, cy, 0);
        a.frame[0] = GDGVector(1, 0, 0);
        a.frame[1] = GDGVector(0, 1, 0);
        a.frame[2] = GDGVector(0, 0, 1);
        a.radius = r;
        a.start_angle = start;
        a.arc_angle = angle;
        // Called after the frame, radius and angles are filled in, since it works on the arc as it
        // stands.
        a.update_orientation();
        return shown(d2con_create_circle_of_arc(a, d2con_get_first_world(), nullptr, nullptr, nullptr));
    }
    // The ellipse round the centre with its major axis at the angle.
    Zor_object* ellipse(double cx, double cy, double angle, double major, double minor)
    {
        // The angle goes in as a number object in radians. With pi / 2 the major axis stands
        // upright, so an ellipse round (30, 60) with axes 6 and 3 reaches x = 27 on its left.
        Zor_object* phi = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, angle, false, true);
        return shown(d2con_create_with_4par(&n_d2con_ellips_angle2lengt, nullptr, 0, &n_d2con_ellips_angle2lengt_mp,
                                            point(cx, cy), &n_d2con_ellips_angle2lengt_phi, phi,
                                            &n_d2con_ellips_angle2lengt_as_1, obj_length(major),
                                            &n_d2con_ellips_angle2lengt_as_2, obj_length(minor), false, false,
                                            true));
    }
    // The contour of the closed polygon's sides.
    Zor_object* contour(const std::vector<GDGVector>& corners)
    {
        // The group only gathers the sides for the call that makes the contour, and ends with this
        // method.
        Zor_group_rec sides;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const GDGVector& a = corners[i];
            // The index wraps round, so the last side runs from the last corner back to the first:
            // with four corners, side 3 joins corners 3 and 0.
            const GDGVector& b = corners[(i + 1) % corners.size()];
            sides.store_object(line(a.x, a.y, b.x, b.y));
        }
        zor_boolean ok = true;
        return shown(create_contourofelements(&sides, &ok, nullptr, 0, true));
    }
    // The spline of the degree with natural ends through the points.
    Zor_object* spline(int degree, const std::vector<GDGVector>& through)
    {
        return shown(obj_spline_through(origin_, degree, through));
    }
    // The spline of the degree on the control polygon, every weight 1.
    Zor_object* controlled(int degree, const std::vector<GDGVector>& polygon)
    {
        // Builds the action by hand: the single parameters first, then one list entry for each
        // control point, and at last the closing that yields the spline. A step that fails returns
        // null without going through shown(), and the test then stops at its own check.
        Zor_action* a = d23bs_create_action(&n_d2con_spline_controlpol, nullptr, 0, false, true);
        // Goes in as the periodic parameter, so false makes a spline that does not close on
        // itself.
        Basic_boolean open;
        open.data = false;
        if (a == nullptr || !a->store_value_par(&open, &n_d2con_spline_controlpol_periodic) ||
            !a->store_object_par(d23bs_create_number_object(&n_d23bs_number, nullptr, 0, degree, false, true),
                                 &n_d2con_spline_controlpol_degree))
            return nullptr;
        if (Zor_par* type = a->find_par(&n_d2con_spline_controlpol_nodetype))
            type->set_enum(&n_d2con_node_vec_type_free);
        D2con_node_vec knots;
        knots.values = {0.0};
        auto* list = dynamic_cast<Zor_star*>(a->find_par(&n_d2con_spline_controlpol_list));
        if (!a->store_value_par(&knots, &n_d2con_spline_controlpol_node) || list == nullptr)
            return nullptr;
        // One weight object is shared by all control points.
        Zor_object* weight = d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 1.0, false, true);
        for (const GDGVector& p : polygon) {
            auto* entry =
                dynamic_cast<Zor_sequence*>(dbm_prepare_par(&n_d2con_spline_controlpol_list_control, false, a));
            if (entry == nullptr)
                return nullptr;
            // The entry joins the list while still empty; its point and weight are set through the
            // same pointer afterwards.
            list->append_par(entry);
            const std::pair<zor_node_rec*, Zor_object*> members[] = {
                {&n_d2con_spline_controlpol_list_control_p, point(p.x, p.y)},
                {&n_d2con_spline_controlpol_list_control_weight, weight}};
            for (const auto& [node, object] : members) {
                // The members are looked up by their node, so their order within the entry does
                // not matter.
                Zor_par* member = dbm_find_par_of_node(entry->first(), node);
                if (member == nullptr || !member->set_object(object))
                    return nullptr;
            }
        }
        // The result is asked for only when the action closed without failing.
        return shown(a->close(true, true) ? a->select_result() : nullptr);
    }
    // What a click at the model position picks, and the z the module's
    // cursor query finds there.
    Zor_object* pick(double x, double y, zor_node_list_rec* types = nullptr)
    {
        double wx = 0, wy = 0;
        // d2con_pick_at takes viewport pixels, not model units. At 4 pixels a unit, the half unit
        // of the tests' second clicks is 2 pixels.
        vp_->world_to_viewport(x, y, 0, &wx, &wy);
        return d2con_pick_at(vp_.get(), wx, wy, types != nullptr ? types : curves_);
    }

    Zor_basket_rec* basket_ = nullptr;
    Zor_object* model_ = nullptr;
    Zor_object* origin_ = nullptr;
    std::unique_ptr<D2_offscreen_viewport> vp_;
    zor_node_list_rec* curves_ = nullptr;
    zor_node_list_rec* contours_ = nullptr;
    // Only there to give data_ something to point at: the drawing call receives an array whose one
    // entry is null.
    void* reason_ = nullptr;
    void** data_ = &reason_;
};

struct On_off {
    const char* what;
    Zor_object* curve;
    double on_x, on_y;    // a point of the curve, away from its points
    double off_x, off_y;  // half a unit beside it
};

}  // namespace

TEST_F(CurvePicks, EveryCurveKindIsPickedOnItsCurveAndJustBesideIt)
{
    // Each click has one curve near it and others of its kind further off
    // (the nearest of a kind wins); the points the curves hang on lie away
    // from the clicks.
    line(5, 9, 25, 9);
    // The whole table is built before the first click, so every pick has all the curves in the
    // viewport to choose from. The loose line above runs 4 units, or 16 pixels, over the first one
    // and must not be taken for it.
    const std::vector<On_off> cases = {
        {"line", line(5, 5, 25, 5), 15, 5, 15, 5.5},
        {"ellipse", ellipse(30, 30, 0, 6, 3), 30, 33, 30, 33.5},
        {"turned ellipse", ellipse(30, 60, M_PI / 2, 6, 3), 27, 60, 26.5, 60},
        {"circle", arc(50, 15, 8, 0, 2 * M_PI), 58, 15, 58.5, 15},
        {"arc", arc(80, 15, 8, 0, M_PI), 80, 23, 80, 23.5},
        {"straight quadratic", spline(2, {{5, 40, 0}, {10, 40, 0}, {15, 40, 0}, {20, 40, 0}}), 12.5, 40, 12.5, 40.5},
        {"straight cubic", spline(3, {{5, 55, 0}, {10, 55, 0}, {15, 55, 0}, {20, 55, 0}}), 12.5, 55, 12.5, 55.5},
        {"straight quartic",
         controlled(4, {{5, 68, 0}, {10, 68, 0}, {15, 68, 0}, {20, 68, 0}, {25, 68, 0}}), 12.5, 68, 12.5, 68.5},
        {"bent quartic", controlled(4, {{60, 60, 0}, {65, 70, 0}, {75, 72, 0}, {85, 70, 0}, {90, 60, 0}}), 60, 60,
         59.5, 60},
        {"straight sloping cubic", spline(3, {{40, 40, 0}, {45, 45, 0}, {50, 50, 0}, {55, 55, 0}}), 47.5, 47.5,
         47.5, 48},
        {"bent cubic", spline(3, {{70, 40, 0}, {75, 50, 0}, {85, 50, 0}, {90, 40, 0}}), 70, 40, 69.5, 40},
    };
    // The expectations let the loop go on to the next curve, with the trace naming the one that
    // failed; only a curve that could not be made ends the test.
    for (const On_off& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.curve, nullptr);
        EXPECT_EQ(pick(c.on_x, c.on_y), c.curve);
        EXPECT_EQ(pick(c.off_x, c.off_y), c.curve);
    }
}

TEST_F(CurvePicks, AContourIsPickedOnItsSidesNotByItsInside)
{
    // The square has sides of 20 units and the small contour sides of 4, with a gap of 4 units
    // between x = 60 and x = 64.
    Zor_object* square = contour({{40, 20, 0}, {60, 20, 0}, {60, 40, 0}, {40, 40, 0}});
    Zor_object* small = contour({{64, 28, 0}, {68, 28, 0}, {68, 32, 0}, {64, 32, 0}});
    ASSERT_NE(square, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(pick(50, 20, contours_), square);
    // Half a unit outside the top side at y = 40.
    EXPECT_EQ(pick(50, 40.5, contours_), square);
    // Inside the small contour, 0.2 units from its left side.
    EXPECT_EQ(pick(64.2, 30, contours_), small);
    // Inside the square, nearer the small contour's side than the square's.
    EXPECT_EQ(pick(59, 30, contours_), square);
    // In the gap the nearer side decides: x = 62.5 is 1.5 units from the small contour's side at
    // 64 and 2.5 from the square's at 60. For the click at x = 59 above, the distances are 5 and
    // 1.
    EXPECT_EQ(pick(62.5, 30, contours_), small);
}

TEST_F(CurvePicks, TheCursorQueryGivesTheZOfTheSplineUnderIt)
{
    Zor_object* s = spline(3, {{5, 40, 0}, {10, 40, 0}, {15, 40, 0}, {20, 40, 0}});
    ASSERT_NE(s, nullptr);
    zor_viewport_coord at;
    at.viewport = vp_.get();
    // Midway between the through points at x = 10 and x = 15, and 0.2 units off the curve, which
    // is less than one pixel.
    vp_->world_to_viewport(12.5, 40.2, 0, &at.x, &at.y);
    // Starts as false, so the check below holds only if the query itself reports success.
    bool ok = false;
    Zor_object* z = d2con_z_of_object_at_cursor(at, &ok);
    EXPECT_TRUE(ok);
    // Checks that there is an object for the z, not which value it has.
    EXPECT_NE(z, nullptr);
}
