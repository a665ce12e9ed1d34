// The show routines of drafted lengths, angles and proportions of point
// and line constructions, called as the dialog calls them (through their
// nodes' show controls) in a 2D viewport on the test X servers: each
// helper is drawn from the new object and its references where its
// construction puts it, and drawn again by exclusive-or it leaves the
// window as it was.

#include "show_control_fixture.h"

#include "d2con_dispatch/d2con_dispatch.h"

#include "d2con_core/o_bitmap.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/s_settings.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "dialog/dia_show.h"

#include "gdglib/gdg_constants.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

namespace {

// Adds what these tests share: a circle built from plain numbers, and the step from a list of
// parameters to the action that made the object. A Drawn case gives a title, that action and the
// parameter whose helper is shown, then points the helper must mark, points it must leave blank,
// the label and, where needed, the reason for showing. Cases without a reason stand for the moving
// cursor. Points are in drawing units, with y growing upwards.
class DraftShowsX : public Helper_shows_x_fixture {
protected:
    // Wraps the centre and the radius in objects of their own, since the construction takes
    // objects and not numbers as parameters.
    Zor_object* circle(double x, double y, double r)
    {
        return d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                      {{&n_d2con_circle_centerradiu_p, point(x, y)},
                                       {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                      false, false, true);
    }
    // The construction of the pairs; none when it cannot be made.
    static Zor_action* made(zor_node_rec* node, std::initializer_list<d2con_par_pair> pairs)
    {
        // The helpers belong to the action and not to the object it makes, so the way goes through
        // the result: it must exist and evaluate before its creating action is handed out. A
        // failure of either gives null.
        Zor_object* result = d2con_create_with_pars(node, nullptr, 0, pairs, false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
};

// The marked points are mostly the middles of the expected strokes, and the blank ones lie where a
// wrong helper would run: on the diagonal from the reference to the new point, or on the strokes
// of the sister parameter.
TEST_P(DraftShowsX, EachPointHelperRunsFromItsReferenceToTheNewPoint)
{
    Zor_object* base = point(20, 20);
    Zor_action* relative = made(&n_d2con_point_relative, {{&n_d2con_point_relative_p, base},
                                                          {&n_d2con_point_relative_dx, obj_length(40)},
                                                          {&n_d2con_point_relative_dy, obj_length(30)}});
    Zor_action* samey = made(&n_d2con_point_samey,
                             {{&n_d2con_point_samey_p1, point(20, 40)}, {&n_d2con_point_samey_deltax, obj_length(50)}});
    Zor_action* samex = made(&n_d2con_point_samex,
                             {{&n_d2con_point_samex_p1, point(20, 20)}, {&n_d2con_point_samex_deltay, obj_length(60)}});
    // The angle is given in radians and labelled in degrees, so GDG_PI / 2 must read "a = 90". A
    // quarter turn with length 40 puts the point straight above the centre (20 20), at (20 60).
    Zor_action* polar = made(&n_d2con_point_pool, {{&n_d2con_point_pool_p1, point(20, 20)},
                                                   {&n_d2con_point_pool_an, value(&n_d23bs_angle, GDG_PI / 2)},
                                                   {&n_d2con_point_pool_le, obj_length(40)}});
    Basic_boolean forward;
    forward.data = true;
    // The point (30 40) is first dropped onto the line, which gives the foot (30 10). From there
    // 40 units forward, towards the line's end (90 10), lead to (70 10).
    Zor_action* along = made(&n_d2con_point_lengthonline, {{&n_d2con_point_lengthonline_l, line(10, 10, 90, 10)},
                                                           {&n_d2con_point_lengthonline_p, point(30, 40)},
                                                           {&n_d2con_point_lengthonline_le, obj_length(40)},
                                                           {&n_d2con_point_lengthonline_sel, &forward}});
    // The new points: (60 50), (70 40), (20 80), (20 60), (70 10).
    for (const Drawn& c : {
             // The x helper goes up the left side to (20 50) and then across the top; the y helper
             // goes along the bottom to (60 20) and then up the right side. So (20 35) must be
             // marked for x and blank for y, and (40 20) the reverse. The arc of the polar angle
             // is sampled at 45 degrees and radius 28, 0.7 of the length 40, which is about (39.8
             // 39.8).
             Drawn{"x offset: dashed up from the reference, arrow across", relative, &n_d2con_point_relative_dx,
                   {{20, 35}, {40, 50}}, {{40, 35}, {40, 20}}, "x = 40", dia_selection_reason},
             Drawn{"y offset: dashed across from the reference, arrow up", relative, &n_d2con_point_relative_dy,
                   {{40, 20}, {60, 35}}, {{40, 35}, {20, 35}}, "y = 30"},
             Drawn{"same y: one arrow along x", samey, &n_d2con_point_samey_deltax, {{45, 40}}, {{45, 50}, {20, 60}},
                   "l = 50"},
             Drawn{"same x: one arrow along y", samex, &n_d2con_point_samex_deltay, {{20, 50}}, {{40, 50}}, "l = 60"},
             Drawn{"polar length: the arrow from the centre", polar, &n_d2con_point_pool_le, {{20, 40}}, {{40, 40}},
                   "l = 40"},
             Drawn{"polar angle: the ray along x and the arc up to the point", polar, &n_d2con_point_pool_an,
                   {{20, 40}, {40, 20}, {20 + 28 * 0.7071, 20 + 28 * 0.7071}}, {{55, 25}, {60, 60}}, "a = 90"},
             Drawn{"length on a line: dashed from the reference down, arrow along the line", along,
                   &n_d2con_point_lengthonline_le, {{30, 25}, {50, 10}}, {{50, 25}}, "l = 40"},
         })
        expect_drawn(c);
}

// The construction and the parameter are those of the first x offset case, but without the
// selection reason. The two points marked there, (20 35) and (40 50), must now stay blank, and the
// label carries both offsets instead of one.
TEST_P(DraftShowsX, ARelativePointShowsTheAxesOfItsReferenceWhileTheCursorMoves)
{
    Zor_action* relative = made(&n_d2con_point_relative, {{&n_d2con_point_relative_p, point(20, 20)},
                                                          {&n_d2con_point_relative_dx, obj_length(40)},
                                                          {&n_d2con_point_relative_dy, obj_length(30)}});
    // Along the reference's x axis to the foot (60 20), then up to (60 50);
    // no arrow to the new point across the corner (20 50).
    expect_drawn(Drawn{"axes", relative, &n_d2con_point_relative_dx, {{30, 20}, {50, 20}, {60, 35}},
                       {{20, 35}, {40, 50}}, "x = 40 ; y = 30"});
}

TEST_P(DraftShowsX, AnImagePointsOffsetsRunFromTheImagesFirstPixelCorner)
{
    // An image of 200 by 100 pixels on 40 by 20 units from (20 20): five
    // pixels a unit; the point 150 pixels right and 50 up lies at (50 30).
    auto* image = dynamic_cast<D2con_bitmap*>(dbm_create_object(basket_, &n_d2con_bitmap));
    // The cast gives null for a missing object as well as for one of another type, so the test
    // stops here before the record is reached through the pointer.
    ASSERT_NE(image, nullptr);
    D2con_bitmap_rec& b = *image->record();
    b.world = d2con_get_first_world();
    // The record is filled by hand, so its values have to agree with each other: 40 / 200 and 20 /
    // 100 both give 0.2 units a pixel, and p1 and p3 are the corners 40 to the right of ref and 20
    // above it. Change one of them and the others must follow.
    b.width = 200;
    b.height = 100;
    b.wmm = 40;
    b.hmm = 20;
    b.ref = GDGVector(20, 20, 0);
    b.p1 = GDGVector(60, 20, 0);
    b.p3 = GDGVector(20, 40, 0);
    // These two lengths count pixels of the image, not drawing units: 150 * 0.2 = 30 and 50 * 0.2
    // = 10 are added to the corner (20 20). The labels show the pixel counts, "x = 150" and "y =
    // 50".
    Zor_action* a = made(&n_d2con_point_bitmap, {{&n_d2con_point_bitmap_bitmap, image},
                                                 {&n_d2con_point_bitmap_dx, obj_length(150)},
                                                 {&n_d2con_point_bitmap_dy, obj_length(50)}});
    for (const Drawn& c : {
             // During selection x and y take opposite sides of the rectangle from (20 20) to (50
             // 30). In the last two cases both parameters take the same way, along the bottom and
             // up the right side, so they share their points and the double label; the property
             // reason gives the same picture as the moving cursor.
             Drawn{"x: dashed up from the corner, arrow across", a, &n_d2con_point_bitmap_dx, {{20, 25}, {35, 30}},
                   {{35, 25}, {35, 20}}, "x = 150", dia_selection_reason},
             Drawn{"y: dashed across from the corner, arrow up", a, &n_d2con_point_bitmap_dy, {{35, 20}, {50, 25}},
                   {{35, 25}, {20, 25}}, "y = 50", dia_selection_reason},
             Drawn{"x, the image's axes", a, &n_d2con_point_bitmap_dx, {{35, 20}, {50, 25}}, {{20, 25}, {35, 30}},
                   "x = 150 ; y = 50"},
             Drawn{"y, the image's axes", a, &n_d2con_point_bitmap_dy, {{35, 20}, {50, 25}}, {{20, 25}, {35, 30}},
                   "x = 150 ; y = 50", dia_property_reason},
         })
        expect_drawn(c);
}

TEST_P(DraftShowsX, ProportionsAreMarkedAlongTheirElements)
{
    // The points are 80 apart, so a share of 0.25 lies 20 from the first one, at (30 80). The case
    // marks one point on either side of it, (20 80) and (60 80), because the helper covers the
    // whole distance and not just the share.
    Zor_action* between =
        made(&n_d2con_point_pointbetween, {{&n_d2con_point_pointbetween_p1, point(10, 80)},
                                           {&n_d2con_point_pointbetween_p2, point(90, 80)},
                                           {&n_d2con_point_pointbetween_p, value(&n_d23bs_prop, 0.25)}});
    Basic_boolean from_start;
    from_start.data = true;
    // Half of the 80 units from (10 10) gives (50 10); again a point before it and one after it
    // must be marked.
    Zor_action* of_line = made(&n_d2con_point_pointofline, {{&n_d2con_point_pointofline_l, line(10, 10, 90, 10)},
                                                            {&n_d2con_point_pointofline_p, value(&n_d23bs_prop, 0.5)},
                                                            {&n_d2con_point_pointofline_sel, &from_start}});
    // A quarter of the way round from the circle's start at (70 45) ends at the top, (50 65). With
    // radius 20 the outer marks lie at radius 22.5 and the inner ones at 17.5. At the left side,
    // beyond the new point, (32.5 45) must therefore be marked and (27.5 45) be blank.
    Zor_action* of_circle =
        made(&n_d2con_point_pointofcircl, {{&n_d2con_point_pointofcircl_c, circle(50, 45, 20)},
                                           {&n_d2con_point_pointofcircl_p, value(&n_d23bs_prop, 0.25)},
                                           {&n_d2con_point_pointofcircl_abs_or_rel, &n_d2con_abs_or_rel_absolute}});
    // Points on elements: a share of a line, a length around a circle.
    const auto on_element = [&](zor_node_rec* branch, Zor_object* element, zor_node_rec* by, Zor_object* amount) {
        // This construction takes two choices besides its plain parameter: the kind of element the
        // point lies on and the kind of amount that places it. Each choice is passed as a branch
        // node together with the object for that branch.
        Zor_action* a = d2con_create_action_with_branches(
            &n_d2con_point_pointoneleme, {{&n_d2con_point_pointoneleme_abs_or_rel, &n_d2con_abs_or_rel_relative}},
            {{&n_d2con_point_pointoneleme_on_el, {branch, element}},
             {&n_d2con_point_pointoneleme_by_el, {by, amount}}});
        // Unlike in made(), the action exists before its result, so it has to be executed here and
        // is returned itself. It counts as made when its result exists and evaluates.
        Zor_object* result = a != nullptr ? d2con_execute_and_get_result(a, false, false) : nullptr;
        return result != nullptr && result->eval() ? a : nullptr;
    };
    // A quarter of the 80 units from (10 30) gives (30 30). The tick across the start must reach
    // (10 37) but end before (10 45).
    Zor_action* share = on_element(&n_d2con_point_pointoneleme_on_el_li, line(10, 30, 90, 30),
                                   &n_d2con_point_pointoneleme_by_el_pr, value(&n_d23bs_prop, 0.25));
    // The length is a quarter of the circumference, 20 * GDG_PI / 2 = 31.416, so the point is
    // again (50 65). For a length the marks stop there, and at the left side both the outer and
    // the inner place stay blank.
    Zor_action* around = on_element(&n_d2con_point_pointoneleme_on_el_ci, circle(50, 45, 20),
                                    &n_d2con_point_pointoneleme_by_el_le, obj_length(20 * GDG_PI / 2));
    // The same point reached by an angle. Its arc is sampled at radius 14, 0.7 of the circle's
    // radius, inside the circle at about (59.9 54.9).
    Zor_action* turned = on_element(&n_d2con_point_pointoneleme_on_el_ci, circle(50, 45, 20),
                                    &n_d2con_point_pointoneleme_by_el_an, value(&n_d23bs_angle, GDG_PI / 2));
    // The new points (30 80), (50 10), (50 65), (30 30), (50 65) and
    // (50 65); the circle's marks run 2.5 outside it from its start to the
    // new point, 2.5 inside on to its end; its length 2.5 outside up to the
    // point.
    for (const Drawn& c : {
             Drawn{"between two points", between, &n_d2con_point_pointbetween_p, {{20, 80}, {60, 80}}, {{20, 70}},
                   "p = 0.25"},
             Drawn{"along a line", of_line, &n_d2con_point_pointofline_p, {{30, 10}, {70, 10}}, {{30, 30}},
                   "p = 0.5"},
             Drawn{"around a circle", of_circle, &n_d2con_point_pointofcircl_p,
                   {{50 + 22.5 * 0.7071, 45 + 22.5 * 0.7071}, {32.5, 45}}, {{27.5, 45}, {50, 45}}, "p = 0.25"},
             Drawn{"a share of a line, with the line's direction and the tick across its start", share,
                   &n_d2con_point_pointoneleme_by_el_pr, {{20, 30}, {60, 30}, {10, 37}}, {{20, 50}, {10, 45}},
                   "p = 0.25"},
             Drawn{"a length around a circle", around, &n_d2con_point_pointoneleme_by_el_le,
                   {{50 + 22.5 * 0.7071, 45 + 22.5 * 0.7071}}, {{32.5, 45}, {27.5, 45}}, "l = 31.416"},
             Drawn{"an angle on a circle: the ray from the centre, the arc up to the point", turned,
                   &n_d2con_point_pointoneleme_by_el_an, {{50, 55}, {60, 45}, {50 + 14 * 0.7071, 45 + 14 * 0.7071}},
                   {{40, 35}, {40, 55}}, "a = 90"},
         })
        expect_drawn(c);
}

// The blank points also guard against drawing too much: (50 40) lies on the new parallel itself
// and (50 25) halfway between it and its source, while the distance is shown at the start, from
// (10 10) to (10 40).
TEST_P(DraftShowsX, ALinesLengthAndAngleRunFromItsStartAndAParallelsDistanceFromItsSource)
{
    // The point is taken as the line's beginning, so the angle and the length both count from (20
    // 20). Showing the angle also labels the length, while showing the length labels that alone.
    Zor_action* polar =
        made(&n_d2con_line_pointalfaleng, {{&n_d2con_line_pointalfaleng_p, point(20, 20)},
                                           {&n_d2con_line_pointalfaleng_w, value(&n_d23bs_angle, GDG_PI / 2)},
                                           {&n_d2con_line_pointalfaleng_l, obj_length(40)},
                                           {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_beginv}});
    Zor_action* perpendicular = made(&n_d2con_line_perpendic, {{&n_d2con_line_perpendic_p, point(70, 30)},
                                                               {&n_d2con_line_perpendic_l, line(10, 10, 90, 10)},
                                                               {&n_d2con_line_perpendic_le, obj_length(40)},
                                                               {&n_d2con_line_perpendic_pos, &n_d2con_bme_enu_beginv}});
    // The source runs towards larger x, so its left side is the side of larger y, and a distance
    // of 30 leads from y = 10 to y = 40.
    Zor_action* parallel =
        made(&n_d2con_line_parallellengt, {{&n_d2con_line_parallellengt_l, line(10, 10, 90, 10)},
                                           {&n_d2con_line_parallellengt_le, obj_length(30)},
                                           {&n_d2con_line_parallellengt_b, &n_d2con_lineleftright_lineleft}});
    // The lines (20 20)-(20 60), (70 30)-(70 70) and (10 40)-(90 40); only
    // the helpers are drawn, not the lines.
    for (const Drawn& c : {
             Drawn{"a polar line's length", polar, &n_d2con_line_pointalfaleng_l, {{20, 40}}, {{40, 20}}, "l = 40"},
             Drawn{"a polar line's angle", polar, &n_d2con_line_pointalfaleng_w, {{20, 40}, {40, 20}}, {{50, 50}},
                   "a = 90 ; l = 40"},
             Drawn{"a perpendicular's length", perpendicular, &n_d2con_line_perpendic_le, {{70, 50}}, {{50, 50}},
                   "l = 40"},
             Drawn{"a parallel's distance", parallel, &n_d2con_line_parallellengt_le, {{10, 25}}, {{50, 25}, {50, 40}},
                   "l = 30"},
         })
        expect_drawn(c);
}

// The turn changes the line but not the angle parameter, so the label must still read "a = 90"
// while the ray and the arc move with the line. The samples lie at radius 14, 0.7 of the length
// 20.
TEST_P(DraftShowsX, ALinesAngleCountsFromTheAxisTurnedAsAnotherActionTurnedTheLine)
{
    Zor_action* polar =
        made(&n_d2con_line_pointalfaleng, {{&n_d2con_line_pointalfaleng_p, point(50, 45)},
                                           {&n_d2con_line_pointalfaleng_w, value(&n_d23bs_angle, GDG_PI / 2)},
                                           {&n_d2con_line_pointalfaleng_l, obj_length(20)},
                                           {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_beginv}});
    ASSERT_NE(polar, nullptr);
    // Another action turns the line half about its start: it runs down.
    ASSERT_TRUE(obj_turn_in_place(polar->select_result(), 50, 45, GDG_PI));
    // The axis turned with the line runs left; the quarter up to the line
    // lies below left. Unturned the axis would run right and the arc over
    // the top.
    expect_drawn(Drawn{"a turned polar line's angle", polar, &n_d2con_line_pointalfaleng_w,
                       {{36, 45}, {50 - 14 * 0.7071, 45 - 14 * 0.7071}},
                       {{64, 45}, {50, 59}, {50 + 14 * 0.7071, 45 - 14 * 0.7071}}, "a = 90 ; l = 20"});

    // Turned a quarter about its start instead, the line runs left; the
    // axis turned with it runs up, and the quarter up to the line lies
    // above left. Turned the other way the axis would run down.
    Zor_action* quarter =
        made(&n_d2con_line_pointalfaleng, {{&n_d2con_line_pointalfaleng_p, point(50, 45)},
                                           {&n_d2con_line_pointalfaleng_w, value(&n_d23bs_angle, GDG_PI / 2)},
                                           {&n_d2con_line_pointalfaleng_l, obj_length(20)},
                                           {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_beginv}});
    ASSERT_NE(quarter, nullptr);
    // A second line is built for this because the first one has already been turned in place. Its
    // direction goes from 90 to 180 degrees, the axis from 0 to 90, and the middle of the arc lies
    // at 135 degrees, about (40.1 54.9).
    ASSERT_TRUE(obj_turn_in_place(quarter->select_result(), 50, 45, GDG_PI / 2));
    expect_drawn(Drawn{"a polar line turned a quarter", quarter, &n_d2con_line_pointalfaleng_w,
                       {{50, 59}, {50 - 14 * 0.7071, 45 + 14 * 0.7071}},
                       {{64, 45}, {50, 31}, {50 + 14 * 0.7071, 45 - 14 * 0.7071}}, "a = 90 ; l = 20"});
}

TEST_P(DraftShowsX, APlacedWorldShowsItsOffsetItsLengthsAndItsTurn)
{
    Zor_object* first = d2con_get_first_world();
    // The base world sits at (20 20) in the first world, away from its origin, so a helper that
    // started at the first world's origin instead of the base's would miss the expected points.
    Zor_object* base = d2con_create_with_2par(
        &n_d2con_world_relative, nullptr, 0, &n_d2con_world_relative_w, first, &n_d2con_world_relative_pos,
        d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, 20, 20, 0, false, false, true), false, false, true);
    ASSERT_NE(base, nullptr);
    // Worlds sharing an axis with the base world (origin 20 20), 30 further
    // on the drawing: their origins lie at (50 20) and (20 50).
    Zor_action* samey = made(&n_d2con_world_samey, {{&n_d2con_world_samey_w, base},
                                                    {&n_d2con_world_samey_deltax, obj_length(0)},
                                                    {&n_d2con_world_samey_pos, obj_length(30)}});
    Zor_action* samex = made(&n_d2con_world_samex, {{&n_d2con_world_samex_w, base},
                                                    {&n_d2con_world_samex_deltay, obj_length(0)},
                                                    {&n_d2con_world_samex_pos, obj_length(30)}});
    Zor_action* turned =
        made(&n_d2con_world_rota_scale, {{&n_d2con_world_rota_scale_p, point(30, 30)},
                                         {&n_d2con_world_rota_scale_r, value(&n_d23bs_angle, GDG_PI / 2)},
                                         {&n_d2con_world_rota_scale_sx, obj_length(1)},
                                         {&n_d2con_world_rota_scale_sy, obj_length(1)}});
    // A first world placed at (70 70), its origin point made.
    Zor_object* at = d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, 70, 70, 0, false, false, true);
    // The scale of 2 is a plain number and is labelled with two decimals, "n = 2.00", while the
    // lengths and angles here carry none.
    Zor_action* placed =
        made(&n_d2con_world_firstrota, {{&n_d2con_world_firstrota_pos, at},
                                        {&n_d2con_world_firstrota_an, value(&n_d23bs_angle, GDG_PI / 2)},
                                        {&n_d2con_world_firstrota_s, value(&n_d23bs_number, 2)}});
    ASSERT_NE(placed, nullptr);
    // The turn of the first world is shown at this origin point, so the test stops here when there
    // is none.
    ASSERT_NE(d2con_get_world_origin(placed->select_result()), nullptr);
    for (const Drawn& c : {
             // The zero length of samex has no extent to draw, so just its label is looked for,
             // beside the new origin (20 50), and the way from the base's origin stays blank at
             // (20 35). In the last case the list of marked points is empty: the ray ends marked
             // during selection must be blank, yet the label is still expected.
             Drawn{"a first world's scale labelled at its origin", placed, &n_d2con_world_firstrota_s, {{72, 72}},
                   {{60, 60}}, "n = 2.00"},
             Drawn{"a first world's turn at its origin point", placed, &n_d2con_world_firstrota_an,
                   {{70, 82}, {82, 70}}, {{60, 60}}, "a = 90", dia_selection_reason},
             Drawn{"from the base's origin to the new one", samey, &n_d2con_world_samey_pos, {{35, 20}}, {{35, 30}},
                   "l = 30"},
             Drawn{"the length labelled at the new origin", samex, &n_d2con_world_samex_deltay, {{22, 52}},
                   {{20, 35}, {35, 20}}, "l = 0"},
             // The turn: 50 pixels up from p, the ray along the x axis and the
             // arc between, while the dialog selects; not while the cursor
             // moves.
             Drawn{"the turn while selected", turned, &n_d2con_world_rota_scale_r,
                   {{30, 42}, {42, 30}, {30 + 17.5 * 0.7071, 30 + 17.5 * 0.7071}}, {{50, 50}}, "a = 90",
                   dia_selection_reason},
             Drawn{"no turn while the cursor moves", turned, &n_d2con_world_rota_scale_r, {}, {{30, 42}, {42, 30}},
                   "a = 90"},
         })
        expect_drawn(c);
}

// Runs each test of the suite once with 8 and once with 24; GoogleTest runs no TEST_P body without
// such an instantiation.
INSTANTIATE_TEST_SUITE_P(Depths, DraftShowsX, ::testing::Values(8, 24));

}  // namespace
