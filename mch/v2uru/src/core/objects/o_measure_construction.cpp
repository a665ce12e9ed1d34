// What a dimension changes in its creating action: mirroring it through
// its construction and re-choosing its angle so that evaluation gives the
// dimension as it is; its kind by its action and its value as a length.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/s_profile_adjust.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include <cmath>
#include <numbers>

namespace {

// Tolerance for the comparison in v2uru_measure_rechoose_angle, applied to the angle in radians as
// well as to the line distance and the value.
constexpr double eps = 0.00001;
// Returned by v2uru_measure_length for kinds without a length, so the caller receives a number far
// outside real lengths instead of a failure.
constexpr double no_length = 1e200;

// Pairs an action node with the kind it makes. Nodes are compared by address, so an entry must
// point at the node object itself.
struct Kind_of {
    const zor_node_rec* action;
    measure_kind kind;
};

// A creating action missing from this table has no kind for v2uru_measure_kind_of_action. Kinds
// such as angleofline, relative1 and cotab have no entry, so the lookup never yields them.
const Kind_of kinds[] = {
    {&n_v2uru_measure_plc1plc2, measure_kind::plc1plc2},       {&n_v2uru_measure_diamofcirc, measure_kind::diamofcircle},
    {&n_v2uru_measure_radiusofse, measure_kind::radiusofsect}, {&n_v2uru_measure_angle3poin, measure_kind::angle3points},
    {&n_v2uru_measure_anglesecto, measure_kind::anglesector},  {&n_v2uru_measure_arclength, measure_kind::arclength},
    {&n_v2uru_measure_angle2line, measure_kind::angle2lines},  {&n_v2uru_measure_chain, measure_kind::chain},
    {&n_v2uru_measure_relative, measure_kind::relative0},
};

// A free angle object of that value.
Zor_object* free_angle(double value) { return d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, value, false, true); }

// In radians. The cast gives null for a missing parameter as for an object of another type, and
// both read as 0.
double angle_of(Zor_action* action, zor_node_rec* par)
{
    const auto* angle = dynamic_cast<D23bs_angle*>(action->select_obj_par(par));
    return angle != nullptr ? angle->record()->get_value() : 0.0;
}

// The distance of a position parameter; 0 for a position through a point.
double distance_of(Zor_action* action, zor_node_rec* par)
{
    const auto* position = dynamic_cast<V2uru_posmeas*>(action->select_obj_par(par));
    return position != nullptr && position->record()->is_value ? position->record()->value : 0.0;
}

// The create functions may return null; the action then keeps the parameter it had.
void store(Zor_action* action, Zor_object* object, zor_node_rec* par)
{
    if (object != nullptr)
        action->store_object_par(object, par);
}

// Both objects are read before either is stored, because the first store replaces what the second
// needs. If one is missing, neither parameter changes.
void swap_objects(Zor_action* action, zor_node_rec* first, zor_node_rec* second)
{
    Zor_object* a = action->select_obj_par(first);
    Zor_object* b = action->select_obj_par(second);
    if (a == nullptr || b == nullptr)
        return;
    action->store_object_par(b, first);
    action->store_object_par(a, second);
}

// The angle parameter of the actions whose angle is re-chosen.
zor_node_rec* angle_parameter(const zor_node_rec* action)
{
    if (action == &n_v2uru_measure_plc1plc2)
        return &n_v2uru_measure_plc1plc2_projection;
    if (action == &n_v2uru_measure_diamofcirc)
        return &n_v2uru_measure_diamofcirc_a;
    if (action == &n_v2uru_measure_chain)
        return &n_v2uru_measure_chain_a;
    if (action == &n_v2uru_measure_relative)
        return &n_v2uru_measure_relative_a;
    // Null tells v2uru_measure_rechoose_angle to leave the action alone.
    return nullptr;
}

}  // namespace

// On false *kind is left untouched, so a caller can preset the value it wants for an unlisted
// action.
bool v2uru_measure_kind_of_action(const zor_node_rec* action, measure_kind* kind)
{
    for (const Kind_of& k : kinds)
        if (action == k.action) {
            *kind = k.kind;
            return true;
        }
    return false;
}

// Linear kinds give the norm as it is. Angular kinds hold radians and are turned into degrees, so
// a norm of pi/2 gives 90.
double v2uru_measure_length(const V2uru_measure_rec& record)
{
    switch (record.kind) {
    case measure_kind::plc1plc2:
    case measure_kind::radiusofsect:
    case measure_kind::diamofcircle:
    case measure_kind::arclength:
    case measure_kind::chain:
    case measure_kind::relative0:
    case measure_kind::relative1:
        return record.norm;
    case measure_kind::angle3points:
    case measure_kind::angleofline:
    case measure_kind::angle2lines:
    case measure_kind::anglesector:
        return record.norm * 180.0 / std::numbers::pi;
    default:
        return no_length;
    }
}

// Changes the parameters of the creating action rather than just the record, since an evaluation
// works from the parameters. Which of them change depends on the action; one not listed here keeps
// its parameters, and a dimension without a creating action is left as it is.
void v2uru_measure_mirror_construction(V2uru_measure* measure, const V2uru_mirror_request* request)
{
    Zor_action* action = measure->get_is_created_by();
    if (action == nullptr)
        return;
    const zor_node_rec* node = action->get_node();
    V2uru_measure_rec& r = *measure->record();
    if (node == &n_v2uru_measure_plc1plc2 || node == &n_v2uru_measure_diamofcirc) {
        // Without a request or a transformation the record is taken as it stands, and the
        // parameters below are still renewed from it.
        if (request != nullptr && request->transformation != nullptr)
            for (int32_t i = 0; i < request->repeat; ++i) {
                // Each pass transforms a copy of the previous result, because the source must stay
                // intact while r is being written.
                V2uru_measure_rec before;
                before.COPY(&r, 0);
                r.copy_transformed(before, *request->transformation);
            }
        // Has to follow the loop: the angle and the line distance are read from the transformed
        // record.
        store(action, free_angle(r.a), angle_parameter(node));
        store(action, v2uru_create_posmeas_by_distance(action, -r.line_dist),
              node == &n_v2uru_measure_plc1plc2 ? &n_v2uru_measure_plc1plc2_pos : &n_v2uru_measure_diamofcirc_pos);
    } else if (node == &n_v2uru_measure_radiusofse) {
        // The new position is what remains of a full turn, with the sign reversed in effect by
        // direction kept: 30 becomes 330, -30 becomes -330, and 0 stays 0.
        const double v = distance_of(action, &n_v2uru_measure_radiusofse_pos);
        const double sign = v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
        store(action, v2uru_create_posmeas_by_distance(action, sign * 360.0 - v), &n_v2uru_measure_radiusofse_pos);
    } else if (node == &n_v2uru_measure_angle3poin) {
        swap_objects(action, &n_v2uru_measure_angle3poin_p2, &n_v2uru_measure_angle3poin_p3);
    } else if (node == &n_v2uru_measure_angle2line) {
        swap_objects(action, &n_v2uru_measure_angle2line_l1, &n_v2uru_measure_angle2line_l2);
    } else if (node == &n_v2uru_measure_chain) {
        // Mirrors the direction about the vertical: 30 degrees becomes 150.
        store(action, free_angle(std::numbers::pi - angle_of(action, &n_v2uru_measure_chain_a)),
              &n_v2uru_measure_chain_a);
    } else if (node == &n_v2uru_measure_relative) {
        // The position and the angle both change sign, so 12 at 30 degrees becomes -12 at -30
        // degrees.
        store(action, v2uru_create_posmeas_by_distance(action, -distance_of(action, &n_v2uru_measure_relative_pos)),
              &n_v2uru_measure_relative_pos);
        store(action, free_angle(-angle_of(action, &n_v2uru_measure_relative_a)), &n_v2uru_measure_relative_a);
    }
}

// Tries the present angle in four quarter-turn variants, evaluates the dimension with each, and
// stops at the first that reproduces the angle, line distance and value it had.
void v2uru_measure_rechoose_angle(V2uru_measure* measure)
{
    Zor_action* action = measure->get_is_created_by();
    // The evaluation must succeed first, because it fills the record the trials are compared with.
    if (action == nullptr || !measure->eval())
        return;
    zor_node_rec* par = angle_parameter(action->get_node());
    if (par == nullptr)
        return;
    const V2uru_measure_rec& r = *measure->record();
    // Copied by value: r refers to the live record, which each trial evaluation overwrites.
    const double angle = r.a, position = r.line_dist, value = r.norm;
    double t = angle;
    for (const double k : {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2}) {
        // The steps add up, so the offsets tried are 0, 90, 270 and 540 degrees; the last equals
        // 180, and all four quarters are covered.
        t += k;
        Zor_object* trial = free_angle(t);
        if (trial == nullptr)
            return;
        action->store_object_par(trial, par);
        // The stored angle takes effect through a new evaluation, so the old one is withdrawn
        // first.
        measure->uneval(false);
        measure->eval();
        if (std::fabs(r.a - angle) < eps && std::fabs(r.line_dist - position) < eps && std::fabs(r.norm - value) < eps)
            return;
    }
}
