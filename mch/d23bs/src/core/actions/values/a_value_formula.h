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

#include <cstdint>
#include <tuple>
#include <typeinfo>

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

// A parameter node with the generated class of its parameters:
// D23BS_PAR(length_sum_l1).
#define D23BS_PAR(name) (Zor_typed_node<D23bs_##name>{&n_d23bs_##name})

// Stores the value in the action's result when that is of exactly its
// class (the common case, written inline): false, with nothing stored,
// otherwise.
template <class Result>
[[gnu::always_inline]] inline bool d23bs_store_exact(Zor_action* action, double value)
{
    Result* exact = zor_exact<Result>(action->select_result());
    if (exact == nullptr || exact->record() == nullptr)
        return false;
    // The keyed access answers the record asked for above.
    D23bs_result<Result> result{exact};
    result->set_value(value);
    return true;
}

// Every case of d23bs_compute, the inputs looked up by zor_par_records.
template <class Result, class... Pars, class Formula, class... Nodes>
[[gnu::noinline]] void d23bs_compute_looked_up(Zor_action* action, zor_boolean& ok, Formula formula, Nodes... nodes)
{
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

// The formula of the values of the parameters, one node for each class of
// Pars (d23bs_compute<D23bs_length, D23bs_number, D23bs_length>(...) reads
// a number and a length and stores a length). Inputs and result as they
// nearly always are (see zor_par_records_in_place) are read and written inline;
// any other case is looked up.
template <class Result, class... Pars, class Formula, class... ParClasses>
[[gnu::always_inline]] inline void d23bs_compute(Zor_action* action, zor_boolean& ok, Formula formula,
                                                 Zor_typed_node<ParClasses>... nodes)
{
    static_assert(sizeof...(Pars) == sizeof...(ParClasses), "one parameter node for each parameter class");
    std::tuple<typename Pars::record_type*...> records;
    if (ok && zor_par_records_in_place<Pars...>(action, records, nodes...) &&
        d23bs_store_exact<Result>(
            action, std::apply([&](const auto*... r) { return formula(d23bs_formula_operand(*r)...); }, records)))
        return;
    d23bs_compute_looked_up<Result, Pars...>(action, ok, formula, nodes...);
}

// Every case of d23bs_quotient, the inputs looked up by zor_par_records.
template <class Par, class ValueNode, class DivisorNode>
[[gnu::noinline]] void d23bs_quotient_looked_up(Zor_action* action, zor_boolean& ok, ValueNode value_node,
                                                DivisorNode divisor_node)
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

// The value of the parameter of the class Par divided by the number: a
// divisor too near to zero refuses the action with the module's message.
// The common case inline, as in d23bs_compute; a divisor refused is looked
// up again, where the message is given.
template <class Par, class ValuePar, class DivisorPar>
[[gnu::always_inline]] inline void d23bs_quotient(Zor_action* action, zor_boolean& ok,
                                                  Zor_typed_node<ValuePar> value_node,
                                                  Zor_typed_node<DivisorPar> divisor_node)
{
    std::tuple<typename Par::record_type*, Basic_dreal*> records;
    if (ok && zor_par_records_in_place<Par, D23bs_number>(action, records, value_node, divisor_node) &&
        d23bs_divisor_usable(std::get<1>(records)->data) &&
        d23bs_store_exact<Par>(action, d23bs_formula_operand(*std::get<0>(records)) / std::get<1>(records)->data))
        return;
    d23bs_quotient_looked_up<Par>(action, ok, value_node, divisor_node);
}
