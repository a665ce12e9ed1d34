#pragma once

// A run of one value action's replayed steps taken by its class in one call
// (dbm/dbm_step_run.h): each step's execution is the formula of the
// class's EXECUTE over its inputs' records read in place; a step whose
// records are not in place, or whose divisor is refused, is handed back to
// the object system, which runs the EXECUTE.

#include "actions/values/a_value_formula.h"

#include "dbm/dbm_step_run.h"

#include <cstddef>

// The run of the formula that Make answers (a function of no arguments
// answering a D23bs_formula or D23bs_quotient), for an action node's spec;
// flattened, as the replay's own loop is, so that no step calls.
template <auto Make>
[[gnu::flatten]] std::size_t d23bs_step_run(Dbm_step_run& run, std::size_t from)
{
    auto kernel = Make();
    return dbm_replay_step_run(run, from, kernel);
}
