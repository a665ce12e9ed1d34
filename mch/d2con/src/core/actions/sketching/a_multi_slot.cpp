// A slot (two parallel sides closed by half circles, with its centre
// lines) and a pocket (a rectangle with rounded corners) built as
// programmed constructions, so that they follow their inputs afterwards.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"

#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <memory>

namespace {

// Builds two closed shapes from a start point, a direction and two lengths, testing the sizes
// before the first effect is made. The slot goes from its two end centres to an axis, then to the
// side lines, the end arcs and the centre lines, as effects 0 to 27. The pocket takes the shared
// rectangle as effects 0 to 9, rounds its corners with 10 to 13, replaces the sides by shorter
// ones with 14 to 17 and puts the contour at 18. Both mark their arcs before these go into the
// outline. Effect numbers are written out by hand, so a new step must take a free one.
constexpr double least = 0.00001;

bool world_allowed(const D2con_point_rec& p, zor_boolean& ok)
{
    // A point without a world record passes. The result is assigned to ok outright, so this
    // belongs before any step that may fail.
    const world_2d_rec* world = d2con_world_record_of(p.world);
    ok = world == nullptr || world->check_equal_scales();
    return ok;
}

// The circle's record marked as an arc.
void mark_arc(Zor_object* object)
{
    // Null or an object that is not a circle is left alone.
    auto* circle = dynamic_cast<D2con_circle*>(object);
    if (circle == nullptr)
        return;
    Zor_key key;
    // The key filled by access_geo goes on to update_geo, so the two calls belong together, with
    // the change to the record between them.
    circle->access_geo(key)->arc = true;
    circle->update_geo(key, false);
}

// A line parallel to l through p with the given style and end.
Zor_object* parallel(Zor_action* macro, int16_t nr, Zor_object* l, Zor_object* p, Zor_object* z, Zor_value* style,
                     zor_node_rec* end)
{
    // The callers count on the line starting at p: the slot takes the point at the far end of such
    // a line as the other end of its side.
    return d2con_macro_step(macro, &n_d2con_line_parallel, nr,
                            {{&n_d2con_line_parallel_l, l},
                             {&n_d2con_line_parallel_p, p},
                             {&n_d2con_line_z, z},
                             {&n_d2con_line_spec, style},
                             {&n_d2con_line_end, end}});
}

}  // namespace

void D2con_multi_slot::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_point_rec* p_rec = d2con_point_par(this, &n_d2con_multi_slot_p1, ok);
    if (p_rec == nullptr)
        return;
    Zor_object* l1 = select_obj_par(&n_d2con_multi_slot_l1);
    Zor_object* l2 = select_obj_par(&n_d2con_multi_slot_l2);
    // The signs are kept here because they choose the steps below; only the comparison uses
    // absolute values.
    const double v1 = d2con_length_value(l1), v2 = d2con_length_value(l2);
    // As wide as long, the end centres coincide and the centre line has
    // no direction.
    if (!(std::fabs(v2) < std::fabs(v1))) {
        // The negated test also refuses a zero length, since no width is below zero, and a value
        // that is not a number.
        d2con_report(36, "Length has to be greater then width", ok);
        return;
    }
    if (!world_allowed(*p_rec, ok))
        return;
    // The record is owned here until the method returns, so it outlives the steps that are given
    // its pointer.
    const std::unique_ptr<D23bs_styletype_rec> thin(d2con_macro_thin_style(3));
    zor_boolean given = false;
    Zor_value* spec = select_value_par(&n_d2con_multi_slot_spec, given);
    Zor_object* p1 = select_obj_par(&n_d2con_multi_slot_p1);
    Zor_object* a = select_obj_par(&n_d2con_multi_slot_a);
    zor_node_rec* mid = &n_d2con_endless_is_midline;
    zor_node_rec* limited = &n_d2con_endless_is_limited;
    Basic_boolean at_end;
    at_end.data = true;

    Zor_object* z = d2con_macro_z_object(this);
    // The divisor takes the sign of the width, so the half width is not negative: 4 / 2 and -4 /
    // -2 both give 2. The end points of the long centre line rely on this to lie outside the end
    // centres.
    Zor_object* two = d23bs_create_number_object(&n_d23bs_number, this, 1, v2 >= 0.0 ? 2.0 : -2.0, true, false);
    Zor_object* half = d2con_macro_step(this, &n_d23bs_length_qotient, 2,
                                        {{&n_d23bs_length_qotient_l, l2}, {&n_d23bs_length_qotient_r, two}});
    // The distance between the end centres is the length less the width, with the sign of the
    // length. For lengths of 10 and -10 and a width of 4 it is 10 - 4 = 6 and -10 + 4 = -6; for a
    // width of -4 the sum and the difference change places.
    Zor_object* apart =
        v1 * v2 >= 0.0
            ? d2con_macro_step(this, &n_d23bs_length_diff, 3, {{&n_d23bs_length_diff_l1, l1}, {&n_d23bs_length_diff_l2, l2}})
            : d2con_macro_step(this, &n_d23bs_length_sum, 3, {{&n_d23bs_length_sum_l1, l1}, {&n_d23bs_length_sum_l2, l2}});
    // Proportions along a line or between two points: 0.5 finds the middle, 1.0 the far end.
    Zor_object* middle = d23bs_create_number_object(&n_d23bs_prop, this, 4, 0.5, true, false);
    Zor_object* whole = d23bs_create_number_object(&n_d23bs_prop, this, 5, 1.0, true, false);
    if (half == nullptr || apart == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    // p1 is the centre of the first end arc, not the tip of the slot. With p1 at (0,0), direction
    // 0, length 10 and width 4, the second centre c2 is (6,0); the examples below go on with these
    // numbers.
    Zor_object* c2 = d2con_macro_step(this, &n_d2con_point_pool, 6,
                                      {{&n_d2con_point_pool_p1, p1}, {&n_d2con_point_pool_an, a},
                                       {&n_d2con_point_pool_le, apart}});
    // Without the second centre the two lengths serve nothing, so they are removed again. The
    // later failures leave the earlier steps in place.
    if (c2 == nullptr) {
        half->set_deleted();
        apart->set_deleted();
        d2con_macro_step_failed(ok);
        return;
    }
    // Each step from here on needs the one before.
    Zor_object* axis = d2con_macro_line(this, 7, p1, c2, z, thin.get(), mid);
    // From here a missing step makes the following ones null too, so the single test of u2 covers
    // effects 7 to 16.
    Zor_object* across = axis == nullptr ? nullptr
                                         : d2con_macro_step(this, &n_d2con_angle_perpendic, 8,
                                                            {{&n_d2con_angle_perpendic_l, axis}});
    // s1 lies half a width from p1 across the axis, where a side meets the first arc. With the
    // perpendicular to the left of the axis it is (0,2).
    Zor_object* s1 = across == nullptr ? nullptr
                                       : d2con_macro_step(this, &n_d2con_point_pool, 9,
                                                          {{&n_d2con_point_pool_p1, p1}, {&n_d2con_point_pool_an, across},
                                                           {&n_d2con_point_pool_le, half}});
    // h, the middle between the two centres, is the centre of the whole slot, here (3,0). Two
    // later mirror steps use it to carry a point to the opposite end or side.
    Zor_object* h = s1 == nullptr ? nullptr
                                  : d2con_macro_step(this, &n_d2con_point_pointbetween, 10,
                                                     {{&n_d2con_point_pointbetween_p1, p1},
                                                      {&n_d2con_point_pointbetween_p2, c2},
                                                      {&n_d2con_point_pointbetween_p, middle}});
    // Mirrored at p1, s1 gives the start of the opposite side, here (0,-2), with no second
    // perpendicular needed.
    Zor_object* s2 = h == nullptr ? nullptr
                                  : d2con_macro_step(this, &n_d2con_point_mirrorpoint, 11,
                                                     {{&n_d2con_point_mirrorpoint_p, s1},
                                                      {&n_d2con_point_mirrorpoint_mirror, p1}});
    // Both sides take their direction from the axis, e1 through s1 and e2 through s2.
    Zor_object* e1 = s2 == nullptr ? nullptr : parallel(this, 12, axis, s1, z, spec, limited);
    Zor_object* e2 = e1 == nullptr ? nullptr : parallel(this, 13, axis, s2, z, spec, limited);
    // t1 is the far end of side e1, here (6,2). It is taken from the line, so the second arc ends
    // exactly on the side.
    Zor_object* t1 = e2 == nullptr ? nullptr
                                   : d2con_macro_step(this, &n_d2con_point_pointofline, 14,
                                                      {{&n_d2con_point_pointofline_l, e1},
                                                       {&n_d2con_point_pointofline_p, whole},
                                                       {&n_d2con_point_pointofline_sel, &at_end}});
    // u1 is the middle of side e1, here (3,2).
    Zor_object* u1 = t1 == nullptr ? nullptr
                                   : d2con_macro_step(this, &n_d2con_point_pointbetween, 15,
                                                      {{&n_d2con_point_pointbetween_p1, s1},
                                                       {&n_d2con_point_pointbetween_p2, t1},
                                                       {&n_d2con_point_pointbetween_p, middle}});
    // Mirroring u1 at the slot's centre gives the middle of the other side, here (3,-2), without
    // asking side e2 for its end.
    Zor_object* u2 = u1 == nullptr ? nullptr
                                   : d2con_macro_step(this, &n_d2con_point_mirrorpoint, 16,
                                                      {{&n_d2con_point_mirrorpoint_p, u1},
                                                       {&n_d2con_point_mirrorpoint_mirror, h}});
    if (u2 == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    // The cross line through the two middles also serves as the direction for the centre lines
    // across the end arcs, through p1 and c2.
    Zor_object* cross = d2con_macro_line(this, 17, u1, u2, z, thin.get(), mid);
    Zor_object* first_cross = cross == nullptr ? nullptr : parallel(this, 18, cross, p1, z, thin.get(), mid);
    Zor_object* second_cross = cross == nullptr ? nullptr : parallel(this, 19, cross, c2, z, thin.get(), mid);
    if (cross == nullptr || first_cross == nullptr || second_cross == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    // The arcs run counterclockwise, so the order of the two end points decides which half of the
    // circle is drawn. Swapping them would turn the end inwards.
    const auto end_arc = [&](int16_t nr, Zor_object* centre, Zor_object* from, Zor_object* to) {
        return d2con_macro_step(this, &n_d2con_circle_arc2pointsb, nr,
                                {{&n_d2con_circle_arc2pointsb_counter, &n_d2con_counter_counterclock},
                                 {&n_d2con_circle_arc2pointsb_mp, centre},
                                 {&n_d2con_circle_arc2pointsb_bp, from},
                                 {&n_d2con_circle_arc2pointsb_ep, to},
                                 {&n_d2con_circle_z, z},
                                 {&n_d2con_circle_axes, &n_d2con_withaxes_no_axes},
                                 {&n_d2con_circle_spec, spec}});
    };
    // From (0,2) counterclockwise to (0,-2) the arc passes (-2,0), away from the second centre.
    Zor_object* w1 = end_arc(20, p1, s1, s2);
    // t2 is the far end of the other side, here (6,-2).
    Zor_object* t2 = w1 == nullptr ? nullptr
                                   : d2con_macro_step(this, &n_d2con_point_pointofline, 21,
                                                      {{&n_d2con_point_pointofline_l, e2},
                                                       {&n_d2con_point_pointofline_p, whole},
                                                       {&n_d2con_point_pointofline_sel, &at_end}});
    // The second arc starts at t2 and ends at t1, the reverse of the order at the first end, so
    // that it passes (8,0) and bulges outwards as well.
    Zor_object* w2 = t2 == nullptr ? nullptr : end_arc(22, c2, t2, t1);
    if (w2 == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    // The long centre line reaches the tips of the slot: x1 lies half a width beyond c2 at (8,0),
    // and its mirror image at h is (-2,0). The direction is read from the axis and not from a, so
    // x1 stays beyond c2 when the length is negative.
    Zor_object* along = d2con_macro_step(this, &n_d2con_angle_ofline, 23, {{&n_d2con_angle_ofline_l, axis}});
    Zor_object* x1 = d2con_macro_step(this, &n_d2con_point_pool, 24,
                                      {{&n_d2con_point_pool_p1, c2}, {&n_d2con_point_pool_an, along},
                                       {&n_d2con_point_pool_le, half}});
    Zor_object* x2 = d2con_macro_step(this, &n_d2con_point_mirrorpoint, 25,
                                      {{&n_d2con_point_mirrorpoint_p, x1}, {&n_d2con_point_mirrorpoint_mirror, h}});
    // The short centre line stays as the input of the steps built on it;
    // the full-length one is drawn instead.
    axis->set_deleted();
    (void)d2con_macro_line(this, 26, x1, x2, z, thin.get(), mid);
    // The test of w2 above covers both arcs, since w2 is not made without w1.
    mark_arc(w1);
    mark_arc(w2);
    D2con_macro_outline outline(this, 27, z);
    // In this order neighbours share an end point: w1 and e1 meet in s1, e1 and w2 in t1, w2 and
    // e2 in t2, and e2 closes on w1 in s2.
    for (Zor_object* element : {w1, e1, w2, e2})
        outline.append(element);
    if (outline.close() == nullptr)
        d2con_macro_outline_failed(ok);
}

void D2con_multi_pocket::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_point_rec* p_rec = d2con_point_par(this, &n_d2con_multi_pocket_p1, ok);
    if (p_rec == nullptr)
        return;
    Zor_object* l1 = select_obj_par(&n_d2con_multi_pocket_l1);
    Zor_object* l2 = select_obj_par(&n_d2con_multi_pocket_l2);
    Zor_object* r = select_obj_par(&n_d2con_multi_pocket_r);
    // The absolute values serve the tests only; the steps below get the length objects themselves,
    // signs included.
    const double v1 = std::fabs(d2con_length_value(l1)), v2 = std::fabs(d2con_length_value(l2));
    const double vr = std::fabs(d2con_length_value(r));
    // The radius must stay below half the shorter side, or no straight piece is left between two
    // corners. For 10 by 4 a radius of 2 is refused by the first test; for 4 by 10 the second
    // applies the limit of 2. When the second side is the shorter one, its half is the tighter
    // limit already. A side of length zero is refused here too.
    if (vr >= v2 / 2.0 || (v2 > v1 && vr >= v1 / 2.0)) {
        d2con_report(18, "It is not possible to create a circle with this radius", ok);
        return;
    }
    // This comes after the test for too large a radius, so a rectangle with a zero side reports
    // that message even when the radius is zero as well.
    if (vr < least) {
        d2con_report(15, "Radius would be zero", ok);
        return;
    }
    if (!world_allowed(*p_rec, ok))
        return;
    zor_boolean given = false;
    Zor_value* spec = select_value_par(&n_d2con_multi_pocket_spec, given);
    Zor_object* p1 = select_obj_par(&n_d2con_multi_pocket_p1);
    Zor_object* a = select_obj_par(&n_d2con_multi_pocket_a);

    // Always a quarter turn to the left, whatever the sign of l1.
    D2con_macro_rectangle_sides made;
    // With `against` false the sides run round in one direction, p1-B, B-C, C-D and D-p1. On
    // success the four sides exist, so they are used below without further tests.
    if (!d2con_macro_angled_rectangle(this, p1, a, l1, l2, &n_d23bs_angle_verticalplus, spec, false, made, ok))
        return;
    Zor_object* z = made.z;
    Zor_object* side1 = made.side[0];
    Zor_object* side2 = made.side[1];
    Zor_object* side3 = made.side[2];
    Zor_object* side4 = made.side[3];
    D2con_doubleboolean sides;
    sides.flag1 = false;
    sides.flag2 = false;
    // Pair k holds the two sides that meet at B, C, D and p1 in turn. The order inside a pair
    // matters, because it decides which tangent point belongs to which side.
    Zor_object* const corner_lines[4][2] = {{side1, side2}, {side2, side3}, {side3, side4}, {side4, side1}};
    Zor_object* fillets[4] = {};
    for (int k = 0; k < 4; ++k) {
        fillets[k] = d2con_macro_step(this, &n_d2con_circle_tglineline, int16_t(10 + k),
                                      {{&n_d2con_circle_tglineline_end, &n_d2con_iscircle_is_arc},
                                       {&n_d2con_circle_tglineline_short, &n_d2con_isshort_is_short},
                                       {&n_d2con_circle_tglineline_l1, corner_lines[k][0]},
                                       {&n_d2con_circle_tglineline_l2, corner_lines[k][1]},
                                       {&n_d2con_circle_tglineline_r, r},
                                       {&n_d2con_circle_tglineline_pos, &sides},
                                       {&n_d2con_circle_z, z},
                                       {&n_d2con_circle_axes, &n_d2con_withaxes_with_axes},
                                       {&n_d2con_circle_spec, spec}});
        if (fillets[k] == nullptr) {
            d2con_macro_step_failed(ok);
            return;
        }
        mark_arc(fillets[k]);
    }
    // Each fillet leaves its tangent points: 0 on its first line, 1 on its
    // second.
    Zor_object* tangent[4][2] = {};
    for (int k = 0; k < 4; ++k)
        for (int16_t e = 0; e < 2; ++e) {
            // The tangent points are effects of the action that made the fillet, not of this
            // macro, so they are looked up through that action by their effect number.
            Zor_action* maker = fillets[k]->get_is_created_by();
            tangent[k][e] = maker != nullptr ? maker->find_effect_v(true, e, 0, nullptr) : nullptr;
            if (tangent[k][e] == nullptr) {
                d2con_macro_step_failed(ok);
                return;
            }
        }
    // The full sides go only after the eight tangent points have been found, because shorter lines
    // take their place.
    for (Zor_object* side : {side1, side2, side3, side4})
        side->set_deleted();
    // A shortened side runs from the second tangent point of the fillet before it to the first
    // tangent point of the fillet after it. For 10 by 4 with radius 1 and p1 at (0,0), the first
    // side shrinks from (0,0)-(10,0) to (1,0)-(9,0). The index 3 here is the fillet at p1, where
    // the round trip closes.
    Zor_object* new1 = d2con_macro_line(this, 14, tangent[3][1], tangent[0][0], z, spec);
    Zor_object* new2 = d2con_macro_line(this, 15, tangent[0][1], tangent[1][0], z, spec);
    Zor_object* new3 = d2con_macro_line(this, 16, tangent[1][1], tangent[2][0], z, spec);
    Zor_object* new4 = d2con_macro_line(this, 17, tangent[2][1], tangent[3][0], z, spec);
    if (new1 == nullptr || new2 == nullptr || new3 == nullptr || new4 == nullptr) {
        d2con_macro_step_failed(ok);
        return;
    }
    D2con_macro_outline outline(this, 18, z);
    // Fillets and sides alternate in the order they meet. The start is the fillet at B, so the
    // first side comes last and leads back to it.
    for (Zor_object* element : {fillets[0], new2, fillets[1], new3, fillets[2], new4, fillets[3], new1})
        outline.append(element);
    if (outline.close() == nullptr)
        d2con_macro_outline_failed(ok);
}
