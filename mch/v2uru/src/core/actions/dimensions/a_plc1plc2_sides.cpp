// The nodes, circle sides and the line picked twice of the two distance
// commands (see v2uru_core/a_plc1plc2.h).

#include "v2uru_core/a_plc1plc2.h"

#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_records/v_int.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_drawable.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <vector>

namespace {

using type = V2uru_measure_element::type;

// The element and the world object of its geometry.
struct Picked {
    V2uru_measure_element element;
    // Stays null when the element answers no drawable.
    Zor_object* world = nullptr;
};

// Finds and evaluates one element and fills the pick record from it. False means that no branch
// holds an object or that its evaluation failed; a missing drawable is no failure and only leaves
// the world null.
bool evaluated_element(Zor_action* action, const std::array<zor_node_rec*, 3>& branches, Picked* picked)
{
    Zor_object* object = v2uru_plc1plc2_element(action, branches);
    if (object == nullptr || !object->eval())
        return false;
    picked->element = v2uru_measure_element_of(object);
    const g2d_drawable* drawable = d2con_object_query_drawable(object);
    picked->world = drawable != nullptr ? drawable->world : nullptr;
    return true;
}

// The pick of whichever of the three branches was picked, in the world.
// (The branches are passed to the pick look-up in place: a list made in
// a helper and handed back would not outlive that helper.)
bool picked_branch(Zor_action* action, const std::array<zor_node_rec*, 3>& b, Zor_object* world, GDGVector& at)
{
    return d2con_par_pick(action, {b[0], b[1], b[2]}, world, at);
}

// Hands out the address of the integer inside the value, so that writing through it changes the
// value itself. The result is null for a value of another class, and both callers test for that
// before they do anything else.
int32_t* int_of(Zor_value* value)
{
    auto* i = dynamic_cast<Basic_int*>(value);
    return i != nullptr ? &i->data : nullptr;
}

// The candidate codes in the traversal's order from the current one.
std::vector<int32_t> side_candidates(int circles, int32_t current)
{
    // Without a circle there is no side to choose, so 0 is the one candidate whatever the current
    // code is.
    if (circles == 0)
        return {0};
    // One circle has the codes 0 to 2. With two circles the tens and the units each run from 0 to
    // 2, which gives 0, 1, 2, 10, 11, 12, 20, 21 and 22.
    const int32_t last = circles == 1 ? 2 : 22;
    // Carries a number that is no code for two circles on to the next one that is: 3 becomes 10
    // and 13 becomes 20. With one circle numbers pass unchanged.
    auto jumped = [&](int32_t i) {
        if (circles == 2 && i >= 3 && i <= 9)
            return 10;
        if (circles == 2 && i >= 13 && i <= 19)
            return 20;
        return i;
    };
    std::vector<int32_t> codes;
    // Goes from the current code up to the last one; a negative code starts at 0. With two circles
    // and a current code of 11 this lists 11, 12, 20, 21, 22, and the loop below adds 0, 1, 2, 10.
    for (int32_t i = current < 0 ? 0 : current; i <= last; ++i) {
        // The result goes back into the loop variable, so counting continues behind the gap and a
        // code is not listed twice.
        i = jumped(i);
        codes.push_back(i);
    }
    // The wrap-around part. The bound on the last code matters when the current code lies above
    // it: the loop above then adds nothing, and this one lists the whole range.
    for (int32_t i = 0; i < current && i <= last; ++i) {
        i = jumped(i);
        // A jump can land on or beyond the current code, which the first loop has already covered.
        // With a current code of 5, that loop began at 10; here 3 turns into 10, and without this
        // check 10 would be listed again.
        if (i >= current)
            break;
        codes.push_back(i);
    }
    return codes;
}

// A point at the proportion of the line, made by the construction
// module's point_pointonelement in the action's model.
Zor_object* point_on_line(Zor_action* owner, Zor_object* line, double proportion)
{
    Zor_object* prop = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, proportion, false, true);
    // The point's action is prepared in the basket of the dimension's action, so both belong to
    // the same model.
    Zor_action* action = dbm_prepare_action(owner->get_basket(), &n_d2con_point_pointoneleme, 0, true, nullptr,
                                            false);
    if (prop == nullptr || action == nullptr)
        return nullptr;
    action->store_enum_par(&n_d2con_abs_or_rel_relative, &n_d2con_point_pointoneleme_abs_or_rel);
    Zor_par* on = action->find_par(&n_d2con_point_pointoneleme_on_el);
    Zor_par* by = action->find_par(&n_d2con_point_pointoneleme_by_el);
    // The line and the number each belong to one branch of an alternative, so the branch is
    // resolved first and its parameter then receives the object.
    Zor_par* li = on != nullptr ? on->resolve(&n_d2con_point_pointoneleme_on_el_li, action) : nullptr;
    Zor_par* pr = by != nullptr ? by->resolve(&n_d2con_point_pointoneleme_by_el_pr, action) : nullptr;
    if (li == nullptr || pr == nullptr || !li->set_object(line) || !pr->set_object(prop))
        return nullptr;
    // The parameters have to be filled before the action is closed, and the result is asked for
    // only afterwards.
    action->close(false, true);
    Zor_object* point = action->select_result();
    return point != nullptr && point->eval() ? point : nullptr;
}

}  // namespace

// The node table of the command without a world parameter. The null in the world slot is what
// execute_distance reads as "use the first element's world". Each branch list keeps the order
// point, line, circle, and v2uru_plc1plc2_line_picked_twice relies on the point branch being
// first. The table is built at the first call and lives on, so the reference stays valid.
const V2uru_plc1plc2_nodes& v2uru_plc1plc2_nodes()
{
    static const V2uru_plc1plc2_nodes nodes{
        &n_v2uru_measure_plc1plc2_plc1,
        &n_v2uru_measure_plc1plc2_plc2,
        {&n_v2uru_measure_plc1plc2_plc1_p1, &n_v2uru_measure_plc1plc2_plc1_l1, &n_v2uru_measure_plc1plc2_plc1_c1},
        {&n_v2uru_measure_plc1plc2_plc2_p2, &n_v2uru_measure_plc1plc2_plc2_l2, &n_v2uru_measure_plc1plc2_plc2_c2},
        &n_v2uru_measure_plc1plc2_projection,
        &n_v2uru_measure_plc1plc2_dm,
        nullptr,
        &n_v2uru_measure_plc1plc2_pos,
        &n_v2uru_measure_plc1plc2_sel};
    return nodes;
}

// Same layout as the table above, with the world slot filled, which makes execute_distance require
// a world object that evaluates.
const V2uru_plc1plc2_nodes& v2uru_wplc1plc2_nodes()
{
    static const V2uru_plc1plc2_nodes nodes{
        &n_v2uru_measure_wplc1plc2_plc1,
        &n_v2uru_measure_wplc1plc2_plc2,
        {&n_v2uru_measure_wplc1plc2_plc1_p1, &n_v2uru_measure_wplc1plc2_plc1_l1, &n_v2uru_measure_wplc1plc2_plc1_c1},
        {&n_v2uru_measure_wplc1plc2_plc2_p2, &n_v2uru_measure_wplc1plc2_plc2_l2, &n_v2uru_measure_wplc1plc2_plc2_c2},
        &n_v2uru_measure_wplc1plc2_projection,
        &n_v2uru_measure_wplc1plc2_dm,
        &n_v2uru_measure_wplc1plc2_world,
        &n_v2uru_measure_wplc1plc2_pos,
        &n_v2uru_measure_wplc1plc2_sel};
    return nodes;
}

// Returns the object of the first branch that holds one, trying point, line and circle in that
// order, or null when none is filled. The object is not evaluated here; callers do that where they
// need it.
Zor_object* v2uru_plc1plc2_element(Zor_action* action, const std::array<zor_node_rec*, 3>& branches)
{
    for (zor_node_rec* branch : branches)
        if (Zor_par* par = action->find_par(branch); par != nullptr && par->get_object() != nullptr)
            return par->get_object();
    return nullptr;
}

// Derives the side code from where the user picked the two elements. Each pick is fetched in the
// world of its own element, so both elements are evaluated first. The value is written only when
// everything has succeeded; on false it still holds its former code.
bool v2uru_plc1plc2_select_sides(Zor_action* action, const V2uru_plc1plc2_nodes& nodes, Zor_value* sel)
{
    int32_t* value = int_of(sel);
    Picked one, two;
    if (action == nullptr || value == nullptr || !evaluated_element(action, nodes.plc1, &one) ||
        !evaluated_element(action, nodes.plc2, &two))
        return false;
    GDGVector pick1, pick2;
    if (!picked_branch(action, nodes.plc1, one.world, pick1) || !picked_branch(action, nodes.plc2, two.world, pick2))
        return false;
    *value = v2uru_circle_pick_sides(one.element, two.element, pick1, pick2);
    return true;
}

// Offers each possible side code to the callback by writing it into the selection value itself,
// beginning with the current code. The callback therefore has to use the value during the call,
// since the next step overwrites it and the end restores the original.
void v2uru_plc1plc2_traverse_sides(Zor_action* action, const V2uru_plc1plc2_nodes& nodes, Zor_value* sel,
                                   void (*function)(Zor_value*, void*), void* data)
{
    int32_t* value = int_of(sel);
    if (action == nullptr || value == nullptr || function == nullptr)
        return;
    // Messages stay off while candidates are tried. The saved state has to reach enable_messages
    // below, so no return may be added in between.
    message_visualiser saved = disable_messages();
    const int32_t current = *value;
    int circles = 0;
    // An element not yet chosen counts as no circle; the same circle chosen twice counts as two.
    for (const auto* branches : {&nodes.plc1, &nodes.plc2}) {
        Zor_object* e = v2uru_plc1plc2_element(action, *branches);
        circles += e != nullptr && e->is_of_type(&n_d2con_circle) ? 1 : 0;
    }
    for (int32_t code : side_candidates(circles, current)) {
        *value = code;
        function(sel, data);
    }
    *value = current;
    enable_messages(saved);
}

// Turns a line chosen as both elements into its two end points, so that the dimension measures the
// line's length. It does nothing unless both choices are the very same object, and that object
// evaluates and is a line.
void v2uru_plc1plc2_line_picked_twice(Zor_action* action, const V2uru_plc1plc2_nodes& nodes)
{
    Zor_object* e1 = v2uru_plc1plc2_element(action, nodes.plc1);
    Zor_object* e2 = v2uru_plc1plc2_element(action, nodes.plc2);
    if (e1 == nullptr || e1 != e2 || !e1->eval() || !e1->is_of_type(&n_d2con_line))
        return;
    // Both points are made before any parameter is touched, so a failure here leaves the chosen
    // elements as they were.
    Zor_object* start = point_on_line(action, e1, 0.0);
    Zor_object* end = point_on_line(action, e1, 1.0);
    if (start == nullptr || end == nullptr)
        return;
    // The chosen branches give way to the point branches.
    auto put = [&](const std::array<zor_node_rec*, 3>& branches, Zor_object* point) {
        Zor_par* chosen = nullptr;
        for (zor_node_rec* b : branches)
            if (Zor_par* p = action->find_par(b); p != nullptr && p->get_object() != nullptr)
                chosen = p;
        // The new parameter is made for the point branch, whichever branch held the line.
        Zor_par* fresh = chosen != nullptr ? dbm_prepare_par(branches[0], false, action) : nullptr;
        if (fresh == nullptr)
            return;
        // The new parameter is deleted here only if it could not be filled or put in place; after
        // a successful replacement the action has it.
        if (!fresh->set_object(point) || !d23bs_replace_action_par(action, chosen, fresh))
            delete fresh;
    };
    put(nodes.plc1, start);
    put(nodes.plc2, end);
}
