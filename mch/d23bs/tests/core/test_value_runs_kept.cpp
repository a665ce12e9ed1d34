// A chain of length sums replayed by their class's run, which keeps what
// each step read in the replayed order: a change between two replays that
// moves an input's record elsewhere is read from the replay after it, and
// the numbers of the records are read at each replay, and tested again
// where the execution tests them.

#include "act_fixture.h"

#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_core/s_create.h"

#include "dbm/dbm_hold.h"
#include "dbm/dbm_step_run.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A head length and a chain of sums, each adding its second length (the
// step, unless a case gave it another) to the one before.
struct Sum_chain {
    Zor_object* head = act_length(0);
    Zor_object* step = act_length(0.5);
    std::vector<Zor_object*> sums;
    std::vector<Zor_object*> operands;  // each sum's second length

    explicit Sum_chain(std::size_t length)
    {
        for (Zor_object* last = head; sums.size() < length; last = sums.back()) {
            Zor_action* sum =
                act_make(&n_d23bs_length_sum, {{&n_d23bs_length_sum_l1, last}, {&n_d23bs_length_sum_l2, step}});
            sums.push_back(sum != nullptr ? sum->select_result() : nullptr);
            operands.push_back(step);
        }
    }
    // The head moved to x, the end evaluated; the steps the runs took.
    uint64_t move(double x)
    {
        d23bs_set_object_value(head, x);
        head->uneval(true);
        const uint64_t before = dbm_step_run_steps();
        EXPECT_TRUE(sums.back()->eval());
        return dbm_step_run_steps() - before;
    }
    void give(std::size_t i, Zor_object* operand)
    {
        Zor_action* sum = sums[i]->get_is_created_by();
        ASSERT_TRUE(sum->store_object_par(operand, &n_d23bs_length_sum_l2));
        operands[i] = operand;
        sum->uneval(true);
    }
    // Each sum what its execution computes from its inputs now.
    void expect(double x, const char* what) const
    {
        for (std::size_t i = 0; i < sums.size(); ++i) {
            x = x + act_length_of(operands[i]);
            ASSERT_TRUE(sums[i]->valid_on()) << what << " " << i;
            ASSERT_EQ(act_length_of(sums[i]), x) << what << " " << i;
        }
    }
};

}  // namespace

TEST(ValueRunsKept, EachReplayReadsTheRecordsTheChainHoldsAfterAChangeBetweenTwoReplays)
{
    act_register();
    constexpr std::size_t length = 300, changed = 120;
    const struct {
        const char* what;
        std::function<void(Sum_chain&)> change;
    } cases[] = {
        {"a sum's length stored anew", [](Sum_chain& c) { c.give(changed, act_length(40)); }},
        // The freed length's room may hold the one made after it.
        {"the length a step read freed, another made",
         [](Sum_chain& c) {
             Zor_object* spare = act_length(40);
             c.give(changed, spare);
             c.move(3);
             c.expect(3, "spare");
             c.give(changed, c.step);
             dbm_free_object(spare, 0);
             c.give(changed, act_length(70));
         }},
        {"lengths stored in a change batch",
         [](Sum_chain& c) {
             dbm_hold_on();
             c.give(changed, act_length(40));
             c.give(changed + 1, act_length(-2));
             dbm_hold_release();
         }},
        // No record moves: the kept reads stay, the numbers are read anew.
        {"the step's length set and set back",
         [](Sum_chain& c) {
             d23bs_set_object_value(c.step, 9.0);
             c.step->uneval(true);
             c.move(4);
             c.expect(4, "set");
             d23bs_set_object_value(c.step, 0.5);
             c.step->uneval(true);
         }},
    };
    // Each case's chain, of the same length, is kept where the one before
    // was kept: its room must not give this one that one's reads.
    for (const auto& test : cases) {
        Sum_chain c(length);
        ASSERT_NE(c.sums.back(), nullptr) << test.what;
        // Kept, then replayed twice: the second finds the reads the first kept.
        for (double x : {1.0, 1.5, 2.0})
            c.move(x);
        c.expect(2.0, test.what);
        test.change(c);
        // Walked or replayed as the order's keeping decides; the last is
        // a replay whose runs find what the one before kept. The end
        // evaluates itself; every other sum is the runs'.
        uint64_t taken = 0;
        for (double x : {5.0, 6.0, 7.0}) {
            taken = c.move(x);
            c.expect(x, test.what);
        }
        EXPECT_EQ(taken, length - 1) << test.what;
    }
}

// A run of quotients by one divisor whose reads were kept, the divisor
// then set to zero: the first quotient fails with the module's message
// once, as its execution fails it, and leaves every one after it invalid;
// set back, the chain is whole again.
TEST(ValueRunsKept, ADivisorRefusedAfterTheReadsWereKeptFailsItsQuotient)
{
    act_register();
    constexpr std::size_t length = 300;
    Zor_object* head = act_length(1);
    Zor_object* divisor = act_number(1);
    std::vector<Zor_object*> quotients;
    for (Zor_object* last = head; quotients.size() < length; last = quotients.back()) {
        Zor_action* quotient = act_make(&n_d23bs_length_qotient,
                                        {{&n_d23bs_length_qotient_l, last}, {&n_d23bs_length_qotient_r, divisor}});
        ASSERT_NE(quotient, nullptr);
        quotients.push_back(quotient->select_result());
    }
    // The divisor set to d, the end evaluated: the steps the runs took.
    auto divide = [&](double d) {
        d23bs_set_object_value(divisor, d);
        divisor->uneval(true);
        const uint64_t before = dbm_step_run_steps();
        quotients.back()->eval();
        return dbm_step_run_steps() - before;
    };
    auto expect_whole = [&](double d, const char* what) {
        double x = 1;
        for (std::size_t i = 0; i < length; ++i) {
            x = x / d;
            ASSERT_TRUE(quotients[i]->valid_on()) << what << " " << i;
            ASSERT_EQ(act_length_of(quotients[i]), x) << what << " " << i;
        }
    };
    for (double d : {1.0, 1.5, 1.25})
        divide(d);
    EXPECT_EQ(divide(1.125), length - 1);
    expect_whole(1.125, "kept");
    {
        Mes_print_capture captured;
        divide(0);
        const std::string messages = captured.take();
        const std::size_t first = messages.find("Division by zero recognized");
        EXPECT_NE(first, std::string::npos);
        EXPECT_EQ(messages.find("Division by zero recognized", first + 1), std::string::npos) << messages;
    }
    for (std::size_t i = 0; i < length; ++i)
        ASSERT_FALSE(quotients[i]->valid_on()) << i;
    for (double d : {1.5, 1.25})
        divide(d);
    expect_whole(1.25, "whole again");
}
