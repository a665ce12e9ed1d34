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
#include <utility>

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

// The records of the inputs and the result where they nearly always are:
// the inputs as zor_par_records_in_place reads them, the result (the
// action's, given) of exactly its class with a record. False otherwise,
// nothing changed.
template <class Result, class... Pars, class... ParClasses>
[[gnu::always_inline]] inline bool d23bs_read_in_place(const Zor_action* action, Zor_object* result_object,
                                                       std::tuple<typename Pars::record_type*...>& records,
                                                       Result*& result, Zor_typed_node<ParClasses>... nodes)
{
    if (!zor_par_records_in_place<Pars...>(action, records, nodes...))
        return false;
    result = zor_exact<Result>(result_object);
    return result != nullptr && result->record() != nullptr;
}

// The value stored in a result read in place.
template <class Result>
[[gnu::always_inline]] inline void d23bs_store_in_place(Result* result, double value)
{
    // The keyed access answers the record read in place.
    D23bs_result<Result> keyed{result};
    keyed->set_value(value);
}

template <class Formula, class... Records>
[[gnu::always_inline]] inline double d23bs_formula_of(Formula& formula, const std::tuple<Records*...>& records)
{
    return [&]<std::size_t... K>(std::index_sequence<K...>) __attribute__((always_inline)) {
        return formula(d23bs_formula_operand(*std::get<K>(records))...);
    }(std::index_sequence_for<Records...>{});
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

// A formula over the values of the parameters, one node for each class of
// Pars, storing a Result: what an execution computes, kept once for the
// class's EXECUTE (compute) and for its run of replayed steps (read and
// write, see a_value_runs.h).
template <class Result, class Pars, class Formula, class... ParClasses>
struct D23bs_formula;
template <class Result, class... Pars, class Formula, class... ParClasses>
struct D23bs_formula<Result, std::tuple<Pars...>, Formula, ParClasses...> {
    static_assert(sizeof...(Pars) == sizeof...(ParClasses), "one parameter node for each parameter class");
    Formula formula;
    std::tuple<Zor_typed_node<ParClasses>...> nodes;

    struct Reads {
        std::tuple<typename Pars::record_type*...> records;
        Result* result = nullptr;
        bool operator==(const Reads&) const = default;
    };
    // The write stores the value in the result's record and does nothing
    // else (dbm/dbm_step_run.h: a quiet run); the reads are the records
    // alone, kept by the run.
    static constexpr bool writes_result_alone = true;
    static constexpr bool reads_kept = true;
    // Inputs and result where they nearly always are (d23bs_read_in_place),
    // the action's result given (a run's step knows it).
    [[gnu::always_inline]] bool read(const Zor_action* action, Zor_object* result, Reads& reads) const
    {
        // Not std::apply, whose call the compiler may leave out of line.
        return [&]<std::size_t... K>(std::index_sequence<K...>) __attribute__((always_inline)) {
            return d23bs_read_in_place<Result, Pars...>(action, result, reads.records, reads.result,
                                                        std::get<K>(nodes)...);
        }(std::index_sequence_for<ParClasses...>{});
    }
    [[gnu::always_inline]] void write(Zor_action*, const Reads& reads)
    {
        d23bs_store_in_place(reads.result, d23bs_formula_of(formula, reads.records));
    }
    // The execution: the common case inline, any other looked up.
    [[gnu::always_inline]] void compute(Zor_action* action, zor_boolean& ok)
    {
        Reads reads;
        if (ok && read(action, action->select_result(), reads)) {
            write(action, reads);
            return;
        }
        std::apply([&](auto... node) { d23bs_compute_looked_up<Result, Pars...>(action, ok, formula, node...); },
                   nodes);
    }
};

// d23bs_formula<D23bs_length, D23bs_number, D23bs_length>(formula, nodes...)
// reads a number and a length and stores a length.
template <class Result, class... Pars, class Formula, class... ParClasses>
[[gnu::always_inline]] inline D23bs_formula<Result, std::tuple<Pars...>, Formula, ParClasses...>
d23bs_formula(Formula formula, Zor_typed_node<ParClasses>... nodes)
{
    return {formula, {nodes...}};
}

// The formula's execution (D23bs_formula::compute).
template <class Result, class... Pars, class Formula, class... ParClasses>
[[gnu::always_inline]] inline void d23bs_compute(Zor_action* action, zor_boolean& ok, Formula formula,
                                                 Zor_typed_node<ParClasses>... nodes)
{
    d23bs_formula<Result, Pars...>(formula, nodes...).compute(action, ok);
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
// The common case inline, as in D23bs_formula; a divisor refused is looked
// up again, where the message is given.
template <class Par, class ValuePar, class DivisorPar>
struct D23bs_quotient {
    Zor_typed_node<ValuePar> value_node;
    Zor_typed_node<DivisorPar> divisor_node;

    struct Reads {
        std::tuple<typename Par::record_type*, Basic_dreal*> records;
        Par* result = nullptr;
        bool operator==(const Reads&) const = default;
    };
    static constexpr bool writes_result_alone = true;
    static constexpr bool reads_kept = true;
    [[gnu::always_inline]] bool read(const Zor_action* action, Zor_object* result, Reads& reads) const
    {
        return d23bs_read_in_place<Par, Par, D23bs_number>(action, result, reads.records, reads.result, value_node,
                                                          divisor_node) &&
               holds(reads);
    }
    // The divisor's number, unlike its record, may change between two
    // replays: asked again of reads a run kept.
    [[gnu::always_inline]] bool holds(const Reads& reads) const
    {
        return d23bs_divisor_usable(std::get<1>(reads.records)->data);
    }
    [[gnu::always_inline]] void write(Zor_action*, const Reads& reads)
    {
        d23bs_store_in_place(reads.result,
                             d23bs_formula_operand(*std::get<0>(reads.records)) / std::get<1>(reads.records)->data);
    }
    [[gnu::always_inline]] void compute(Zor_action* action, zor_boolean& ok)
    {
        Reads reads;
        if (ok && read(action, action->select_result(), reads)) {
            write(action, reads);
            return;
        }
        d23bs_quotient_looked_up<Par>(action, ok, value_node, divisor_node);
    }
};
template <class Par, class ValuePar, class DivisorPar>
[[gnu::always_inline]] inline D23bs_quotient<Par, ValuePar, DivisorPar>
d23bs_quotient_of(Zor_typed_node<ValuePar> value_node, Zor_typed_node<DivisorPar> divisor_node)
{
    return {value_node, divisor_node};
}
template <class Par, class ValuePar, class DivisorPar>
[[gnu::always_inline]] inline void d23bs_quotient(Zor_action* action, zor_boolean& ok,
                                                  Zor_typed_node<ValuePar> value_node,
                                                  Zor_typed_node<DivisorPar> divisor_node)
{
    d23bs_quotient_of<Par>(value_node, divisor_node).compute(action, ok);
}
