// The piece of a spline between two positions, each a point (the nearest
// curve position) or a length taken as the curve parameter. The first
// execution hides the source, so that the piece takes its place.

#include "actions/common/a_action.h"
#include "actions/common/a_element.h"
#include "actions/splines/a_spline.h"

#include "d2con_core/d2con_classes_actions_spline.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/v_choice_records.h"

#include "d23bs_core/o_length.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"

#include <cmath>
#include <optional>

namespace {

constexpr double same_parameter = 0.00001;

// The objects of the two positions, as the branches of their alternatives
// hold them.
Zor_object* first_position(const Zor_action* action)
{
    return d2con_branch_object(action, {&n_d2con_spline_cutonpoints_el1_le, &n_d2con_spline_cutonpoints_el1_p});
}

Zor_object* second_position(const Zor_action* action)
{
    return d2con_branch_object(action, {&n_d2con_spline_cutonpoints_el2_le, &n_d2con_spline_cutonpoints_el2_p});
}

// The curve parameter of a position: the nearest curve point's for a
// point, the value itself for a length; none for another object or one
// that does not evaluate.
std::optional<double> curve_parameter(const GDGNurbs& curve, Zor_object* position)
{
    if (position == nullptr || !position->eval())
        return std::nullopt;
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(position))
        return curve.nearest_parameter(p->get_point());
    if (dynamic_cast<D23bs_length*>(position) != nullptr)
        return d2con_length_value(position);
    return std::nullopt;
}

// 1 for a point, 0 for a length; another object leaves the integer.
void classify(Zor_object* position, int32_t& kind)
{
    if (dynamic_cast<D2con_point*>(position) != nullptr)
        kind = 1;
    else if (dynamic_cast<D23bs_length*>(position) != nullptr)
        kind = 0;
}

// Writes the kinds of both positions when both evaluate; whether it did.
bool classify_positions(Zor_action* action, D2con_doubleint& pos)
{
    Zor_object* first = first_position(action);
    Zor_object* second = second_position(action);
    if (first == nullptr || second == nullptr || !first->eval() || !second->eval())
        return false;
    classify(first, pos.int1);
    classify(second, pos.int2);
    return true;
}

}  // namespace

void D2con_spline_cutonpoints::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* source = select_obj_par(&n_d2con_spline_cutonpoints_sp);
    const D2con_spline_rec* curve = d2con_spline_par(this, &n_d2con_spline_cutonpoints_sp, ok);
    Zor_object* first = first_position(this);
    Zor_object* second = second_position(this);
    if (curve == nullptr)
        return;
    D2con_result<D2con_spline> result{this};
    if (!result)
        return;
    // Without its positions there is no piece to make: the old one stays,
    // and the construction has failed.
    if (first == nullptr || second == nullptr) {
        ok = false;
        return;
    }
    const std::optional<double> t1 = curve_parameter(*curve, first);
    const std::optional<double> t2 = curve_parameter(*curve, second);
    if (!t1 || !t2) {
        ok = false;
        return;
    }
    const double end = curve->get_end_parameter();
    if (*t1 < 0.0 || *t1 > end || *t2 < 0.0 || *t2 > end) {
        d2con_report(111, "Invalid value of start and/or end parameter\nOnly values >0 and <max length allowed!", ok);
        return;
    }
    if (std::fabs(*t1 - *t2) < same_parameter) {
        d2con_report(112, "Start and end parameter are the same", ok);
        return;
    }
    // An open curve is cut from the smaller parameter; a closed one keeps the
    // order, so that the piece may run through the seam.
    const bool swap = curve->is_open() && *t1 > *t2;
    result->copy_world(*curve);
    static_cast<GDGNurbs&>(*result.get()) = GDGNurbs::GDGNurbs_segment(*curve, swap ? *t2 : *t1, swap ? *t1 : *t2);
    Zor_object* made = select_result();
    if (made != nullptr && !made->deleted_on() && first_exec_on())
        source->set_flag(flag_deleted, true);
}

// One candidate: the kinds of the two positions, reported with messages off;
// the value is given back as it was.
void D2con_spline_cutonpoints_pos::TRAVERSE_VALUES_PAR(Zor_action* action, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    auto* pos = dynamic_cast<D2con_doubleint*>(value);
    if (pos == nullptr || function == nullptr)
        return;
    const int32_t saved[2] = {pos->int1, pos->int2};
    const message_visualiser visualiser = disable_messages();
    if (classify_positions(action, *pos))
        function(pos, data);
    enable_messages(visualiser);
    pos->int1 = saved[0];
    pos->int2 = saved[1];
}

zor_boolean D2con_spline_cutonpoints_pos::SELECT(Zor_action* action)
{
    Zor_key key;
    auto* pos = dynamic_cast<D2con_doubleint*>(access_value(key));
    if (pos != nullptr)
        classify_positions(action, *pos);
    update_value(key);
    return true;
}
