#pragma once

// The road of the value actions that compute one number: the records of
// their object parameters read in the order given, the action refused
// (ok cleared) when one of them is missing, and the formula's value stored
// in the result's record. A failed action stores nothing.

#include "actions/values/a_value_action.h"

#include "d23bs_core/s_value_math.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_len_rec.h"

#include "basic_records/v_dreal.h"
#include "dbm/zor_par_records.h"
#include "runtime/mes.h"

#include <tuple>

// The number a parameter's record holds, as the formulas take it.
inline double d23bs_formula_operand(const D23bs_an_rec& angle) { return angle.get_value(); }
inline double d23bs_formula_operand(const D23bs_len_rec& length) { return length.get_value(); }
inline double d23bs_formula_operand(const Basic_dreal& number) { return number.data; }

// Stores the value in the result of the class unless the action failed.
template <class Result>
void d23bs_store_value(Zor_action* action, zor_boolean& ok, double value)
{
    if (!ok)
        return;
    if (D23bs_result<Result> result{zor_cast_exact_first<Result>(action->select_result())})
        result->set_value(value);
}

// The formula of the values of the parameters, one node for each class of
// Pars (d23bs_compute<D23bs_length, D23bs_number, D23bs_length>(...) reads
// a number and a length and stores a length).
template <class Result, class... Pars, class Formula, class... Nodes>
void d23bs_compute(Zor_action* action, zor_boolean& ok, Formula formula, Nodes*... nodes)
{
    static_assert(sizeof...(Pars) == sizeof...(Nodes), "one parameter node for each parameter class");
    const auto records = zor_par_records<Pars...>(action, nodes...);
    if (!ok)
        return;
    const bool complete = std::apply([](const auto*... r) { return ((r != nullptr) && ...); }, records);
    if (!complete) {
        ok = false;
        return;
    }
    d23bs_store_value<Result>(
        action, ok, std::apply([&](const auto*... r) { return formula(d23bs_formula_operand(*r)...); }, records));
}

// The value of the parameter of the class Par divided by the number: a
// divisor too near to zero refuses the action with the module's message.
template <class Par>
void d23bs_quotient(Zor_action* action, zor_boolean& ok, zor_node_rec* value_node, zor_node_rec* divisor_node)
{
    const auto [value, divisor] = zor_par_records<Par, D23bs_number>(action, value_node, divisor_node);
    if (!ok)
        return;
    if (value == nullptr || divisor == nullptr) {
        ok = false;
        return;
    }
    if (!d23bs_divisor_usable(divisor->data)) {
        ok = false;
        mes_report_error(d23bs_application(), 1, 2, "Division by zero recognized");
        return;
    }
    d23bs_store_value<Par>(action, ok, d23bs_formula_operand(*value) / divisor->data);
}
