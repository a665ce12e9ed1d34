// The show routines of the vectors' angles and length, the circles' radii,
// an ellipse's axis and a variable's value, called as the dialog calls them
// (through their nodes' show controls) in a 2D viewport on the test X
// servers: each helper stands where its construction puts it, only for the
// reasons that draw it, and drawn again by exclusive-or it leaves the
// window as it was; the value reaches the status line.

#include "show_control_fixture.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "d2con_values/v_choice_records.h"

#include "dbm/zor_action.h"
#include "dialog/dia_show.h"

#include "gdglib/gdg_constants.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_ellips.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

namespace {

// Checks what the show controls of single parameters draw and what they write to the status line.
// Each test first builds a real object, takes the action that created it, and then runs a table of
// cases through expect_drawn. A case names the action, the parameter to show, view points that
// must be drawn, points that must stay blank, the status text and, where it is not the default of
// a moving cursor, the reason for showing. The same parameter is often tried under several
// reasons, since the reason decides whether its helper appears, while the status text is expected
// either way.
class ParamShowsX : public Helper_shows_x_fixture {
protected:
    // Creates and evaluates the object, then returns the action it was created by, because that
    // action holds the parameters the show controls work on. The result is null if the object
    // cannot be made or does not evaluate.
    static Zor_action* made(zor_node_rec* node, std::initializer_list<d2con_par_pair> pairs)
    {
        Zor_object* result = d2con_create_with_pars(node, nullptr, 0, pairs, false, false, true);
        return result != nullptr && result->eval() ? result->get_is_created_by() : nullptr;
    }
};

TEST_P(ParamShowsX, AVectorsTurnIsDrawnWhileTheDialogSelectsAndItsLengthAlongItsAngle)
{
    // Angles are given in radians, while the status line is expected in degrees: pi / 2 reads "a =
    // 90".
    Zor_action* rotator = made(&n_d2con_vector_rotator, {{&n_d2con_vector_rotator_p, point(30, 30)},
                                                         {&n_d2con_vector_rotator_a, value(&n_d23bs_angle, GDG_PI / 2)}});
    // The first point is (70, 70), but the turn is expected about the second one at (30, 30). The
    // same arc points as for the rotator therefore apply, and (70, 70) has to stay blank.
    Zor_action* turning = made(&n_d2con_vector_transrotato,
                               {{&n_d2con_vector_transrotato_p1, point(70, 70)},
                                {&n_d2con_vector_transrotato_p2, point(30, 30)},
                                {&n_d2con_vector_transrotato_a, value(&n_d23bs_angle, GDG_PI / 2)}});
    // From (20, 20) at angle 0 with length 40 the vector ends at (60, 20), so the point (40, 20)
    // tested below is its middle. The blank points (40, 40) and (20, 40) would be touched if the
    // length ran diagonally or upwards.
    Zor_action* polar = made(&n_d2con_vector_lengthangle, {{&n_d2con_vector_lengthangle_p, point(20, 20)},
                                                           {&n_d2con_vector_lengthangle_a, value(&n_d23bs_angle, 0)},
                                                           {&n_d2con_vector_lengthangle_l, obj_length(40)}});
    // The turn: 50 pixels up from its centre, the ray along the x axis and
    // the arc between.
    const std::vector<std::pair<double, double>> arc = {{30, 42}, {42, 30}, {30 + 17.5 * 0.7071, 30 + 17.5 * 0.7071}};
    // The points lie 12 units along each of the two rays and, as 0.7071 is the sine and cosine of
    // 45 degrees, at about (42.4, 42.4) halfway along the arc of radius 17.5.
    for (const Drawn& c : {
             // The rotator's turn appears for the selection reason and must not appear for the
             // cursor or show reason, where the same points are listed as blank. The status text
             // is the same in all three cases.
             Drawn{"a rotator's turn while selected", rotator, &n_d2con_vector_rotator_a, arc, {{50, 50}}, "a = 90",
                   dia_selection_reason},
             Drawn{"no turn while the cursor moves", rotator, &n_d2con_vector_rotator_a, {}, arc, "a = 90"},
             Drawn{"nor while the dialog shows it", rotator, &n_d2con_vector_rotator_a, {}, arc, "a = 90",
                   dia_show_reason},
             Drawn{"a turn about the second point", turning, &n_d2con_vector_transrotato_a, arc, {{70, 70}}, "a = 90",
                   dia_property_reason},
             Drawn{"the length along the angle while selected", polar, &n_d2con_vector_lengthangle_l, {{40, 20}},
                   {{40, 40}, {20, 40}}, "l = 40", dia_selection_reason},
             Drawn{"no length while the cursor moves", polar, &n_d2con_vector_lengthangle_l, {}, {{40, 20}}, "l = 40"},
             // The angle's reference ray runs along the translation whatever the reason.
             Drawn{"the angle from the world's axis", polar, &n_d2con_vector_lengthangle_a, {{40, 20}}, {{40, 40}},
                   "a = 0"},
         })
        expect_drawn(c);
}

TEST_P(ParamShowsX, ACirclesRadiusAndAnEllipsesAxisRunFromTheirCentres)
{
    // The radius has no fixed direction in this check: only the centre (50, 50), where it starts,
    // has to be drawn, and (20, 20), which lies outside the circle, has to stay blank.
    Zor_action* circle = made(&n_d2con_circle_centerradiu,
                              {{&n_d2con_circle_centerradiu_p, point(50, 50)}, {&n_d2con_circle_centerradiu_r, obj_length(20)}});
    // With angle 0 the first axis of 30 runs from (50, 50) to (80, 50) and the second of 10 to
    // (50, 60). The points tested, (65, 50) and (50, 55), are their middles, and each axis is also
    // checked to be absent from the other's direction.
    Zor_action* oval = made(&n_d2con_ellips_angle2lengt,
                            {{&n_d2con_ellips_angle2lengt_mp, point(50, 50)},
                             {&n_d2con_ellips_angle2lengt_phi, value(&n_d23bs_angle, 0)},
                             {&n_d2con_ellips_angle2lengt_as_1, obj_length(30)},
                             {&n_d2con_ellips_angle2lengt_as_2, obj_length(10)}});
    for (const Drawn& c : {
             Drawn{"the radius while shown", circle, &n_d2con_circle_centerradiu_r, {{50, 50}}, {{20, 20}}, "r = 20",
                   dia_show_reason},
             Drawn{"no radius while the cursor moves", circle, &n_d2con_circle_centerradiu_r, {}, {{50, 50}}, "r = 20"},
             Drawn{"the first axis along x", oval, &n_d2con_ellips_angle2lengt_as_1, {{65, 50}}, {{50, 65}}, "l = 30"},
             Drawn{"the second axis along y", oval, &n_d2con_ellips_angle2lengt_as_2, {{50, 55}}, {{65, 50}}, "l = 10"},
         })
        expect_drawn(c);
}

// The lines along y = 50 and x = 50 crossing at (50 50); the arc of radius
// 20 beyond the crossing in both directions runs from (70 50) to (50 70)
// around (70 70).
TEST_P(ParamShowsX, ATangentArcsRadiusDraftShowsTheRadiiToItsEndsWhileTheCursorMoves)
{
    // The two constructions read their pair of flags differently: true and false here, true and
    // true for the rounded corner below, yet both are expected to give the arc around (70, 70).
    // The flags cannot be copied from one to the other.
    D2con_doubleboolean sides;
    sides.flag1 = true;
    sides.flag2 = false;
    Zor_action* tangent = made(&n_d2con_circle_tglineline, {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_arc},
                                                            {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                                            {&n_d2con_circle_tglineline_l1, line(10, 50, 90, 50)},
                                                            {&n_d2con_circle_tglineline_l2, line(50, 10, 50, 90)},
                                                            {&n_d2con_circle_tglineline_r, obj_length(20)},
                                                            {&n_d2con_circle_tglineline_pos, &sides}});
    D2con_doubleboolean beyond;
    beyond.flag1 = true;
    beyond.flag2 = true;
    Zor_action* fillet = made(&n_d2con_circle_fillet, {{&n_d2con_circle_fillet_l1, line(10, 50, 90, 50)},
                                                       {&n_d2con_circle_fillet_l2, line(50, 10, 50, 90)},
                                                       {&n_d2con_circle_fillet_r, obj_length(20)},
                                                       {&n_d2con_circle_fillet_which, &beyond}});
    // Both radii, not the arc between them, not the centre's radius arrow
    // of the shown radius.
    const std::vector<std::pair<double, double>> radii{{70, 62}, {62, 70}};
    // The first point, about (55.9, 55.9), is the middle of the arc, 20 units from the centre
    // towards the crossing. The second lies beyond the centre, on the side away from both radii.
    const std::vector<std::pair<double, double>> not_radii{{70 - 20 * 0.7071, 70 - 20 * 0.7071}, {80, 80}};
    // The reasons work the other way round from the circle given by centre and radius: here the
    // helper belongs to the moving cursor and is absent while the dialog shows the value.
    for (const Drawn& c : {
             Drawn{"tangent arc while the cursor moves", tangent, &n_d2con_circle_tglineline_r, radii, not_radii,
                   "r = 20"},
             Drawn{"no radii while shown", tangent, &n_d2con_circle_tglineline_r, {}, radii, "r = 20", dia_show_reason},
             Drawn{"rounded corner while the cursor moves", fillet, &n_d2con_circle_fillet_r, radii, not_radii,
                   "r = 20"},
         })
        expect_drawn(c);
}

TEST_P(ParamShowsX, AVariablesValueGoesToTheStatusLine)
{
    // The variable is named "w", yet its length is expected as "l = 12", so the letter in front
    // does not come from the variable's name.
    Zor_action* length = made(&n_d2con_variable_oflength, {{&n_d2con_variable_oflength_scale, obj_length(3.5)},
                                                           {&n_d2con_variable_oflength_l, obj_length(12)},
                                                           {&n_d2con_variable_oflength_point, point(30, 30)},
                                                           {&n_d2con_variable_oflength_name,
                                                            d23bs_create_blstring_object(&n_d23bs_string, nullptr, 0, "w", false, false, true)}});
    Zor_action* real = made(&n_d2con_variable_real, {{&n_d2con_variable_real_scale, obj_length(3.5)},
                                                     {&n_d2con_variable_real_r, value(&n_d23bs_number, 5)},
                                                     {&n_d2con_variable_real_point, point(30, 60)},
                                                     {&n_d2con_variable_real_name,
                                                      d23bs_create_blstring_object(&n_d23bs_string, nullptr, 0, "n", false, false, true)}});
    // Both point lists are empty, as these parameters are checked by their text alone. Lengths
    // appear without trailing zeros (12, 3.5), while the plain number 5 is written with two places
    // as 5.00.
    for (const Drawn& c : {
             Drawn{"a length", length, &n_d2con_variable_oflength_l, {}, {}, "l = 12"},
             Drawn{"its text height", length, &n_d2con_variable_oflength_scale, {}, {}, "l = 3.5"},
             Drawn{"a number with two places", real, &n_d2con_variable_real_r, {}, {}, "n = 5.00"},
         })
        expect_drawn(c);
}

// No name function is given, so googletest numbers the instances: /0 is depth 8 and /1 is depth
// 24.
INSTANTIATE_TEST_SUITE_P(Depths, ParamShowsX, ::testing::Values(8, 24));

}  // namespace
