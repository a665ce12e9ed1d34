#pragma once

// A chain's end evaluated after each change in turn, once evaluated again
// from its kept orders and once walked afresh (the orders forgotten before
// each evaluation): whatever a change does between two evaluations must
// leave the same answers, messages and state either way. A Chain is made
// for each run and has `move`, the length set to each change's x before
// its evaluation, `end()`, the object evaluated, and `state()`.

#include "obj_fixture.h"

#include "d23bs_core/s_create.h"

#include "dbm/zor_object.h"
#include "records/dbm_eval_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One change before an evaluation of the chain's end after its first point
// moved to `x`.
template <class Chain>
struct Kept_change {
    const char* what;
    double x;
    std::function<void(Chain&)> change;
};

// What watches each evaluation: called before it with its change and
// whether the orders were forgotten, it answers what to check after it.
template <class Change>
using Kept_watch = std::function<std::function<void()>(const Change&, bool walk)>;

// The changes in turn, each followed by the evaluation; `walk` forgets the
// kept orders before each. One line per evaluation: what it answered, the
// messages, the state. A Change has the fields of Kept_change.
template <class Chain, class Change>
std::vector<std::string> kept_evaluations(const std::vector<Change>& changes, bool walk,
                                          const Kept_watch<Change>& watch)
{
    Chain chain;
    EXPECT_NE(chain.end(), nullptr);
    if (chain.end() == nullptr)
        return {};
    std::vector<std::string> seen;
    for (const Change& c : changes) {
        c.change(chain);
        d23bs_set_object_value(chain.move, c.x);
        if (walk)
            dbm_forget_kept_orders();
        obj_collect_messages();
        const std::function<void()> after = watch ? watch(c, walk) : std::function<void()>{};
        const bool evaluated = chain.end()->eval();
        if (after)
            after();
        std::string line = std::string(c.what) + ": " + (evaluated ? "evaluated" : "failed") + " |";
        for (const std::string& m : obj_reported())
            line += " " + m;
        obj_stop_collecting();
        seen.push_back(line + " | " + chain.state());
    }
    return seen;
}

template <class Chain, class Change>
void expect_changes_as_walked(const std::vector<Change>& changes, const Kept_watch<Change>& watch = {})
{
    const uint64_t replays = dbm_kept_order_replays();
    const std::vector<std::string> replayed = kept_evaluations<Chain>(changes, false, watch);
    // The kept orders were taken (not every change leaves one to take).
    EXPECT_GT(dbm_kept_order_replays(), replays);
    const std::vector<std::string> walked = kept_evaluations<Chain>(changes, true, watch);
    ASSERT_EQ(replayed.size(), walked.size());
    for (std::size_t i = 0; i < replayed.size(); ++i)
        EXPECT_EQ(replayed[i], walked[i]) << changes[i].what;
}

template <class Chain>
void expect_kept_as_walked(const std::vector<Kept_change<Chain>>& changes)
{
    expect_changes_as_walked<Chain>(changes);
}
