// The read-outs and direction markers of dimensions: "angle_measure" and
// "length_measure" give the value of an angle or length dimension to a
// base value, so that constructions can depend on it; "angle_measparallel",
// "angle_measauto" and "angle_isometric" make the angles that a distance
// dimension's projection recognises by their command (the first two hold
// the marks 11000.11 and 12000.12, the last a real 30 degrees).

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

bool is(const zor_node_rec* node, const zor_node_rec& request) { return node != nullptr && node->number == request.number; }

bool angle_kind(measure_kind k)
{
    return k == measure_kind::angle3points || k == measure_kind::angleofline || k == measure_kind::angle2lines ||
           k == measure_kind::anglesector;
}

bool length_kind(measure_kind k)
{
    return k == measure_kind::plc1plc2 || k == measure_kind::radiusofsect || k == measure_kind::diamofcircle ||
           k == measure_kind::arclength || k == measure_kind::chain || k == measure_kind::relative0 ||
           k == measure_kind::relative1;
}

// The dimension's record when it is of an accepted kind; the message and
// ok cleared otherwise.
const V2uru_measure_rec* read_out(Zor_object* meas, bool (*accepted)(measure_kind), zor_boolean& ok)
{
    const auto* m = dynamic_cast<V2uru_measure*>(meas);
    const V2uru_measure_rec* r = m != nullptr ? m->record() : nullptr;
    if (r != nullptr && accepted(r->kind))
        return r;
    v2uru_dimension_refuse(4, "Wrong measure type", ok);
    return nullptr;
}

template <class Object>
void set_value(Zor_action* action, double value)
{
    auto* result = dynamic_cast<Object*>(action->select_result());
    if (result == nullptr)
        return;
    Zor_key key;
    result->access_val(key)->set_value(value);
    result->update_val(key, false);
}

// The result angle freed from its action (it becomes an absolute angle).
void free_result(Zor_action* action)
{
    if (Zor_object* result = action->select_result())
        dbm_free_object_actions(result, false);
}

}  // namespace

void V2uru_angle_measure::EXECUTE(zor_boolean& ok)
{
    Zor_object* meas = select_obj_par(&n_v2uru_angle_measure_meas);
    if (!ok)
        return;
    auto* result = dynamic_cast<D23bs_angle*>(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    // The angle keeps its value after a refusal; its record is handed back all the same.
    Zor_key key;
    D23bs_an_rec* angle = result->access_val(key);
    if (const V2uru_measure_rec* r = read_out(meas, angle_kind, ok))
        angle->set_value(r->norm);
    result->update_val(key, false);
}

zor_boolean V2uru_angle_measure::handle_node_event(zor_node_rec* node, void* data)
{
    if (is(node, n_basic_basic_multi_purpos_mirror)) {
        auto* result = dynamic_cast<D23bs_angle*>(select_result());
        if (result == nullptr)
            return true;
        const double x = v2uru_reduce_angle(result->record()->get_value());
        D23bs_angle* angle = result;
        dbm_free_object_actions(result, false);
        // Set directly: the angle has no action any more.
        angle->record()->set_value(two_pi - x);
        return true;
    }
    if (is(node, n_basic_basic_multi_purpos_redefine)) {
        free_result(this);
        return true;
    }
    return Zor_action::handle_node_event(node, data);
}

void V2uru_length_measure::EXECUTE(zor_boolean& ok)
{
    Zor_object* meas = select_obj_par(&n_v2uru_length_measure_meas);
    if (!ok)
        return;
    auto* result = dynamic_cast<D23bs_length*>(select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    D23bs_len_rec* length = result->access_val(key);
    if (const V2uru_measure_rec* r = read_out(meas, length_kind, ok))
        length->set_value(r->norm);
    result->update_val(key, false);
}

void V2uru_angle_measparallel::EXECUTE(zor_boolean& ok)
{
    if (ok)
        set_value<D23bs_angle>(this, measure_rec::unset_angle);
}

zor_boolean V2uru_angle_measparallel::handle_node_event(zor_node_rec* node, void* data)
{
    if (is(node, n_basic_basic_multi_purpos_redefine)) {
        free_result(this);
        return true;
    }
    return Zor_action::handle_node_event(node, data);
}

void V2uru_angle_measauto::EXECUTE(zor_boolean& ok)
{
    if (ok)
        set_value<D23bs_angle>(this, 12000.12);
}

zor_boolean V2uru_angle_measauto::handle_node_event(zor_node_rec* node, void* data)
{
    // The automatic angle is never made absolute.
    if (is(node, n_basic_basic_multi_purpos_redefine) || is(node, n_basic_basic_multi_purpos_abs_not_allowed))
        return true;
    return Zor_action::handle_node_event(node, data);
}

void V2uru_angle_isometric::EXECUTE(zor_boolean& ok)
{
    if (ok)
        set_value<D23bs_angle>(this, std::numbers::pi / 6.0);
}

zor_boolean V2uru_angle_isometric::handle_node_event(zor_node_rec* node, void* data)
{
    if (is(node, n_basic_basic_multi_purpos_redefine)) {
        free_result(this);
        return true;
    }
    return Zor_action::handle_node_event(node, data);
}
