/*
 * Stores the axes setting of a circle or arc, answers node events about it, and keeps its
 * construction consistent when it is deleted or mirrored. Deletion brings back the elements that
 * the creating action had replaced. Mirroring changes the parameters of the creating action rather
 * than the circle record, so the new shape has to come from evaluating that action again. Node
 * events pass through the area test and the cut handler before the circle's own answers, and what
 * is left goes to the common object handler.
 */
#include "d2con_core/o_circle.h"
#include "d2con_core/o_vector.h"

#include "actions/common/a_element.h"
#include "d2con_core/s_create.h"
#include "services/trims/s_cut_circle.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/v_choice_records.h"

#include "basic_core/s_display.h"
#include "basic_records/v_boolean.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_values.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"
#include "d2con_schema/d2con_nodes_menus.h"

#include <initializer_list>

D2con_circle::D2con_circle(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : D2con_styled_object(basket, creator, unique_nr, id, type)
{
}

// Only the axes property is handled here. An unknown field is reported and leaves the current
// setting as it was.
void D2con_circle::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    if (node != &n_d2con_circle_axes)
        return;
    if (field == &n_d2con_withaxes_with_axes)
        record()->axes = true;
    else if (field == &n_d2con_withaxes_no_axes)
        record()->axes = false;
    else
        mes_printf("axes_set_prop:%s!!!\n", field != nullptr && field->name != nullptr ? field->name : "");
}

// The base class sees the signal first. The rest runs only for pre_delete_create_action, while the
// creating action can still be asked for its parameters.
void D2con_circle::STATE_CHANGE(int signal)
{
    D2con_styled_object::STATE_CHANGE(signal);
    if (signal != pre_delete_create_action)
        return;
    Zor_action* creator = get_is_created_by();
    if (creator == nullptr)
        return;
    zor_node_rec* node = creator->get_node();
    // The elements the construction took the place of come back.
    const auto bring_back = [](Zor_object* element, bool only_deleted) {
        // With only_deleted set, an element that is still live is left alone, so it is not drawn
        // anew for nothing.
        if (element == nullptr || (only_deleted && !element->deleted_on()))
            return;
        // The deleted mark has to go before the element is evaluated or drawn again.
        element->set_undeleted();
        basic_display().reeval_or_draw_first_time(element);
    };
    // A rounding has two source lines, and both return.
    if (node == &n_d2con_fase_round) {
        bring_back(creator->select_obj_par(&n_d2con_fase_round_l1), false);
        bring_back(creator->select_obj_par(&n_d2con_fase_round_l2), false);
    } else if (node == &n_d2con_circle_arconcircle) {
        bring_back(creator->select_obj_par(&n_d2con_circle_arconcircle_c), false);
    } else if (node == &n_d2con_circle_arconcirang) {
        bring_back(creator->select_obj_par(&n_d2con_circle_arconcirang_c), false);
    } else if (node == &n_d2con_trim_elemonelem) {
        // The trimmed element sits in one of four parameters, depending on whether it is a line,
        // circle, ellipse or contour. It returns only if the trim had deleted it.
        bring_back(d2con_branch_object(creator, {&n_d2con_trim_elemonelem_el1_li, &n_d2con_trim_elemonelem_el1_ci,
                                                 &n_d2con_trim_elemonelem_el1_el, &n_d2con_trim_elemonelem_el1_co}),
                   true);
    } else if (node == &n_d2con_trim_cutelement) {
        bring_back(d2con_branch_object(creator, {&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                                                 &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co}),
                   true);
    }
}

zor_boolean D2con_circle::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    if (node != &n_d2con_circle_axes)
        return false;
    field = record()->axes ? &n_d2con_withaxes_with_axes : &n_d2con_withaxes_no_axes;
    return true;
}

// The level counts as set only with an object stored; spec and axes count as set in any case.
zor_boolean D2con_circle::IS_PROPERTY_SET(zor_node_rec* node)
{
    if (node == &n_d2con_circle_z)
        return record()->z_object != nullptr;
    return node == &n_d2con_circle_spec || node == &n_d2con_circle_axes;
}

namespace {

// Swaps the direction of rotation stored in the action. A field other than counterclock, a missing
// one included, turns into counterclock.
void turn_counter(Zor_action* action, zor_node_rec* counter)
{
    zor_node_rec* field = action->select_enum_par(counter);
    action->store_enum_par(field == &n_d2con_counter_counterclock ? &n_d2con_counter_clockwise
                                                                  : &n_d2con_counter_counterclock,
                           counter);
}

// Inverts the booleans (counted from 1) of a "pos" selection record.
void invert_pos(Zor_action* action, zor_node_rec* pos, std::initializer_list<int> which)
{
    // The flags are changed in a local copy and handed back through store_value_par, so the value
    // held by the action is not altered behind its back. A parameter that is not found leaves the
    // action unchanged.
    zor_boolean found = false;
    Zor_value* value = action->select_value_par(pos, found);
    if (!found || value == nullptr)
        return;
    // The record type decides how the numbers are read. With {1, 2} a pair (true, false) becomes
    // (false, true).
    if (auto* two = dynamic_cast<D2con_doubleboolean*>(value)) {
        D2con_doubleboolean copy;
        copy.COPY(two, 0);
        for (int i : which)
            (i == 1 ? copy.flag1 : copy.flag2) = !(i == 1 ? copy.flag1 : copy.flag2);
        action->store_value_par(&copy, pos);
    } else if (auto* three = dynamic_cast<D2con_threeboolean*>(value)) {
        D2con_threeboolean copy;
        copy.COPY(three, 0);
        // A number other than 1 or 2 selects the third flag, so {3} leaves the first two as they
        // are.
        for (int i : which) {
            bool& flag = i == 1 ? copy.flag1 : i == 2 ? copy.flag2 : copy.flag3;
            flag = !flag;
        }
        action->store_value_par(&copy, pos);
    } else if (auto* one = dynamic_cast<Basic_boolean*>(value)) {
        // A single boolean is inverted whatever numbers were given.
        Basic_boolean copy;
        copy.COPY(one, 0);
        copy.data = !copy.data;
        action->store_value_par(&copy, pos);
    }
}

// The angle parameter replaced by the inverse of the angle it held.
void invert_angle(Zor_action* action, zor_node_rec* node)
{
    // The old angle object is not modified, since it becomes the input of a new inverse angle that
    // takes its place in the action. If that object cannot be created, the parameter keeps the old
    // angle.
    Zor_object* old = action->select_obj_par(node);
    if (old == nullptr)
        return;
    if (Zor_object* inverse = d2con_create_with_1par(&n_d23bs_angle_inverse, nullptr, 0, &n_d23bs_angle_inverse_a,
                                                     old, false, false, true))
        action->store_object_par(inverse, node);
}

}  // namespace

// Adapts the creating action to a mirror image, each construction by the parameter that fixes its
// side or direction. A construction not listed here keeps its parameters, and a circle without a
// creating action is left alone.
void d2con_mirror_circle_construction(Zor_action* creator)
{
    if (creator == nullptr)
        return;
    zor_node_rec* node = creator->get_node();
    if (node == &n_d2con_circle_arc2pointsb)
        turn_counter(creator, &n_d2con_circle_arc2pointsb_counter);
    else if (node == &n_d2con_circle_arconcircle)
        turn_counter(creator, &n_d2con_circle_arconcircle_counter);
    else if (node == &n_d2con_circle_arconcirang) {
        // This arc is given by start and sector angles, so both are inverted together with the
        // direction; changing only one of them would describe a different arc.
        turn_counter(creator, &n_d2con_circle_arconcirang_counter);
        invert_angle(creator, &n_d2con_circle_arconcirang_start);
        invert_angle(creator, &n_d2con_circle_arconcirang_sector);
    } else if (node == &n_d2con_circle_tangent)
        invert_angle(creator, &n_d2con_circle_tangent_p1tg);
    else if (node == &n_d2con_circle_tglineline)
        invert_pos(creator, &n_d2con_circle_tglineline_pos, {1, 2});
    else if (node == &n_d2con_circle_linepoint)
        invert_pos(creator, &n_d2con_circle_linepoint_pos, {1});
    else if (node == &n_d2con_circle_circlepoint)
        invert_pos(creator, &n_d2con_circle_circlepoint_pos, {1});
    else if (node == &n_d2con_circle_linecircle)
        invert_pos(creator, &n_d2con_circle_linecircle_pos, {3});
    else if (node == &n_d2con_circle_circlecircl)
        invert_pos(creator, &n_d2con_circle_circlecircl_pos, {2});
}

zor_boolean D2con_circle::handle_node_event(zor_node_rec* node, void* data)
{
    // No area: the drawing order asks every element, answered before the rest.
    if (node == &n_d2con_plane)
        return false;
    // The cut handler gets the event before the circle's own tests, and an event it accepts goes
    // no further.
    if (d2con_circle_cut_event(this, node, data))
        return true;
    D2con_cir_rec& circle = *record();
    if (node == &n_basic_basic_multi_purpos_no_uneval) {
        // Here data is the property node itself, not a pointer to a place for an answer.
        auto* property = static_cast<zor_node_rec*>(data);
        return property == &n_d2con_circle_z || property == &n_d2con_circle_spec || property == &n_d2con_circle_axes;
    }
    if (node == &n_basic_basic_multi_purpos_mirror) {
        d2con_mirror_circle_construction(get_is_created_by());
        return true;
    }
    if (node == &n_d2con_d2)
        return d2con_answer<Zor_object*>(data, circle.z_object);
    if (node == &n_d2con_d2_multi_purpose_z_prop_node)
        return d2con_answer<zor_node_rec*>(data, &n_d2con_circle_z);
    if (node == &n_d2con_line_rec_box) {
        if (data != nullptr) {
            // The caller must provide room for two vectors, which receive the corners of the arc's
            // box.
            auto* corners = static_cast<GDGVector*>(data);
            gdg_arc_box(circle, &corners[0], &corners[1]);
        }
        return true;
    }
    if (node == &n_d2con_inrect_color) {
        // This event writes to the record, unlike the color query below. Null data changes nothing
        // but is still answered with true.
        if (data != nullptr)
            circle.color = static_cast<const D2con_color_event*>(data)->color;
        return true;
    }
    if (node == &n_d2con_inrect_color_color)
        return d2con_answer<uint32_t>(data, circle.color);
    if (node == &n_d23bs_styletype_rec)
        return d2con_answer<bool>(data, circle.style.get_second_style() != nullptr);
    // The answer is the length of the curve as the record computes it.
    if (node == &n_d23bs_iterate_setl)
        return d2con_answer<double>(data, circle.length());
    return d2con_common_object_event(this, &circle, node, data);
}
