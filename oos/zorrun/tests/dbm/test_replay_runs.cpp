// A replayed chain's plain steps taken by their class's run in one call
// (dbm/dbm_step_run.h): which steps the run takes, which it hands back, and
// that the chain then reads as a walk of it reads. The other replay tests
// run again with the offsets' run installed (dbm_step_run_tests).

#include "tst_fixture.h"

#include "dbm/dbm_hold.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_step_run.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int chain_length = 300;

// The offsets' run set in their spec for a case, taken out however it ends
// (`quiet`: the run of the kernel said to write its result alone).
class Offsets_run {
public:
    explicit Offsets_run(bool quiet = false) : spec_(dbm_action_spec(tst().a_point_offset)), saved_(spec_->step_run)
    {
        spec_->step_run = tst_offset_run(quiet);
    }
    ~Offsets_run() { spec_->step_run = saved_; }
    Offsets_run(const Offsets_run&) = delete;
    Offsets_run& operator=(const Offsets_run&) = delete;

private:
    Zor_action_node_spec* spec_;
    zor_fref_step_run saved_;
};

class Replay_runs : public Dbm_test {
protected:
    // The chain's base moved to x, its end evaluated from the kept order
    // (or walked: the order forgotten first); answers the steps the run took.
    static uint64_t move(const std::vector<Zor_object*>& chain, double x, bool walk = false)
    {
        move_chain_base(chain, x, walk);
        const uint64_t before = dbm_step_run_steps();
        chain.back()->eval();
        return dbm_step_run_steps() - before;
    }
    struct State {
        std::vector<double> x;
        std::vector<uint32_t> flags;
        std::vector<int> executed;  // offsets by their place in the chain
    };
    static State state_of(const std::vector<Zor_object*>& chain, std::size_t log_from)
    {
        State s;
        for (Zor_object* o : chain) {
            // An invalid object keeps what it held before: its history's.
            s.x.push_back(o->valid_on() ? x_of(o) : -1);
            s.flags.push_back(o->flags() & (flag_evaluated | flag_valid));
        }
        for (std::size_t k = log_from; k < tst_log().size(); ++k)
            for (std::size_t i = 0; i < chain.size(); ++i)
                if (chain[i]->get_is_created_by() == tst_log()[k])
                    s.executed.push_back(int(i));
        return s;
    }
};

}  // namespace

// The run takes every offset of a clean replay; nothing of a walk or of
// a replay whose lean way is closed (a display installed). An offset
// refused mid-chain is handed back to its EXECUTE, which fails it; the
// offsets after it read an invalid input and take the whole way. The
// chain reads as a walk of it reads, in each case; and so with the run of
// a kernel that writes its result alone, which asks the run's words once.
TEST_F(Replay_runs, TheRunTakesTheChainsPlainStepsAndHandsBackTheOthers)
{
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "plain");
        const Offsets_run installed(quiet);
        // The order replays the end's inputs; the end evaluates itself.
        constexpr int refused = chain_length / 2, replayed = chain_length - 1;
        std::vector<Zor_object*> chain = chain_of_offsets(xy(0, 0), chain_length);
        move(chain, 1);  // the order kept
        EXPECT_EQ(move(chain, 2), uint64_t(replayed));
        for (int i = 0; i <= chain_length; ++i)
            ASSERT_EQ(x_of(chain[std::size_t(i)]), 2 + i) << i;
        EXPECT_EQ(move(chain, 3, true), 0u);

        struct Chain_display : Dbm_display_interface {
            void set_executing_action(Zor_action*) override {}
            void object_evaluated(Zor_object*, const char*) override {}
        } display;
        {
            const Tst_installed_display shown(&display);
            EXPECT_EQ(move(chain, 4), 0u);
            EXPECT_EQ(x_of(chain.back()), 4 + chain_length);
        }
        EXPECT_EQ(move(chain, 5), uint64_t(replayed));

        // The refusal made by the value of the offset's own parameter, which
        // the graph does not see: the order stays kept.
        Zor_action* refusing = chain[refused]->get_is_created_by();
        std::vector<State> seen;
        for (const bool walk : {false, true}) {
            SCOPED_TRACE(walk ? "walked" : "replayed");
            set_real(refusing, "d", -1);
            move(chain, 5, walk);  // the refusal's own order kept, when walked
            const std::size_t log_from = tst_log().size();
            const uint64_t taken = move(chain, 6, walk);
            if (!walk) {
                EXPECT_EQ(taken, uint64_t(refused - 1));
            }
            seen.push_back(state_of(chain, log_from));
            EXPECT_FALSE(chain[refused]->valid_on());
            EXPECT_TRUE(chain[refused - 1]->valid_on());
            EXPECT_EQ(x_of(chain[refused - 1]), 6 + refused - 1);
            set_real(refusing, "d", 1);
            move(chain, 7, walk);
        }
        EXPECT_EQ(seen[0].x, seen[1].x);
        EXPECT_EQ(seen[0].flags, seen[1].flags);
        EXPECT_EQ(seen[0].executed, seen[1].executed);
        EXPECT_EQ(move(chain, 8), uint64_t(replayed));
        EXPECT_EQ(x_of(chain.back()), 8 + chain_length);
    }
}

// A write said to store its result alone that moves the words serial or
// asks a stop breaks what a quiet run rests on: the kept check mode stops
// the program at that step.
TEST_F(Replay_runs, AQuietRunsWriteThatMovesTheWordsStopsTheCheckMode)
{
    constexpr int at = 10;
    enum class Change { stop_asked, parameter_replaced };
    for (const Change change : {Change::stop_asked, Change::parameter_replaced}) {
        SCOPED_TRACE(change == Change::stop_asked ? "a stop asked" : "a parameter replaced");
        EXPECT_DEATH(
            {
                std::fflush(stdout);
                dup2(STDERR_FILENO, STDOUT_FILENO);
                dbm_check_kept(true);
                const Offsets_run installed(true);
                Zor_object* outside = xy(5, 5);
                const std::vector<Zor_object*> chain = chain_of_offsets(xy(0, 0), chain_length);
                move(chain, 1);  // the order kept
                Zor_action* changer = chain[at]->get_is_created_by();
                zor_node_rec* p = tst().par(tst().a_point_offset, "p");
                tst_on_execute() = [&](Zor_action* action) {
                    if (action != changer)
                        return;
                    if (change == Change::stop_asked)
                        zor_stop_traverse();
                    else
                        chain[at + 5]->get_is_created_by()->find_par(p)->set_object(outside);
                };
                move(chain, 2);
            },
            "a quiet run's write moved what the run rests on");
    }
}

// Two chains, one made of offsets the run takes, the other of offsets of a
// class that answers node events (the whole step takes them), woven into
// one: the run hands back at each step of the other class and is taken up
// again after it, and the values follow the bases.
TEST_F(Replay_runs, ARunEndsAtAStepOfAnotherClassAndStartsAgainAfterIt)
{
    const Offsets_run installed;
    bool listening = false;
    tst_make_listening() = [&] { return listening; };
    Zor_object* base = xy(0, 0);
    std::vector<Zor_object*> chain{base};
    for (int i = 0; i < chain_length; ++i) {
        listening = i % 10 == 9;
        chain.push_back(offset(chain.back(), 1));
    }
    tst_make_listening() = nullptr;
    move(chain, 1);
    // The order replays the end's inputs (the end, a listening one,
    // evaluates itself).
    const uint64_t taken = move(chain, 2);
    EXPECT_EQ(taken, uint64_t(chain_length - chain_length / 10));
    for (int i = 0; i <= chain_length; ++i)
        ASSERT_EQ(x_of(chain[std::size_t(i)]), 2 + i) << i;
}

// A change made by an offset's execution inside the run: the run took the
// steps up to it, and the chain reads, executes and tells as a walk of it
// does. Each case changes something at the same step of a fresh chain.
TEST_F(Replay_runs, AChangeMadeInsideTheRunIsSeenAsAWalkSeesIt)
{
    constexpr int at = 10, later = at + 5;
    enum class Change { effect_made, parameter_replaced, change_batch, display_installed, stop_asked };
    const std::pair<const char*, Change> cases[] = {
        {"an effect made", Change::effect_made},
        {"a later parameter replaced", Change::parameter_replaced},
        {"a change batch opened", Change::change_batch},
        {"a display installed", Change::display_installed},
        {"a stop asked", Change::stop_asked},
    };
    // Hears what it is told as places in the chain (-1 for anything else).
    struct Places_display : Dbm_display_interface {
        const std::vector<Zor_object*>* chain = nullptr;
        std::vector<int> heard;
        int place(const void* element) const
        {
            for (std::size_t i = 0; i < chain->size(); ++i)
                if (element == (*chain)[i] || element == (*chain)[i]->get_is_created_by())
                    return int(i);
            return -1;
        }
        void set_executing_action(Zor_action* action) override { heard.push_back(place(action)); }
        void object_evaluated(Zor_object* object, const char*) override { heard.push_back(place(object)); }
    };
    struct Hooks_cleared {
        ~Hooks_cleared() { tst_on_execute() = nullptr; }
    } cleared;
    const Offsets_run installed;
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        std::vector<State> seen;
        std::vector<std::vector<int>> heard;
        std::vector<bool> effect_evaluated;
        for (const bool walk : {false, true}) {
            SCOPED_TRACE(walk ? "walked" : "replayed");
            Zor_object* outside = xy(5, 5);
            const std::vector<Zor_object*> chain = chain_of_offsets(xy(0, 0), chain_length);
            move(chain, 1);  // the order kept
            Zor_action* changer = chain[at]->get_is_created_by();
            Zor_object* effect = nullptr;
            Places_display display;
            display.chain = &chain;
            const Tst_installed_display put_back(nullptr);
            tst_on_execute() = [&](Zor_action* action) {
                if (action != changer)
                    return;
                switch (change) {
                case Change::effect_made:
                    effect = action->find_or_create_effect(nullptr, tst().o_point, 50, 0);
                    break;
                case Change::parameter_replaced:
                    chain[later]->get_is_created_by()->find_par(p)->set_object(outside);
                    break;
                case Change::change_batch:
                    dbm_hold_on();
                    break;
                case Change::display_installed:
                    dbm_install_display(&display, "test");
                    break;
                case Change::stop_asked:
                    zor_stop_traverse();
                    break;
                }
            };
            const std::size_t log_from = tst_log().size();
            const uint64_t taken = move(chain, 2, walk);
            tst_on_execute() = nullptr;
            if (!walk) {
                EXPECT_GE(taken, uint64_t(at));
            }
            EXPECT_FALSE(zor_traverse_is_stopped());
            zor_cancel_stop_traverse();
            if (dbm_hold_is_on())
                dbm_hold_release();
            seen.push_back(state_of(chain, log_from));
            heard.push_back(display.heard);
            effect_evaluated.push_back(effect != nullptr && effect->evaluated_on());
        }
        EXPECT_EQ(seen[0].x, seen[1].x);
        EXPECT_EQ(seen[0].flags, seen[1].flags);
        EXPECT_EQ(seen[0].executed, seen[1].executed);
        EXPECT_EQ(heard[0], heard[1]);
        EXPECT_EQ(effect_evaluated[0], effect_evaluated[1]);
        // What the case leaves, so that the comparison is of it.
        if (change == Change::effect_made) {
            EXPECT_TRUE(effect_evaluated[0]);
        } else if (change == Change::parameter_replaced) {
            EXPECT_EQ(seen[0].x[later], 6);
        } else if (change == Change::display_installed) {
            EXPECT_FALSE(heard[0].empty());
        }
    }
}

// A quiet run that ends the replay, before an evaluation that leaves both
// alone: a marker without a creator, in a model of its own, whose target
// is the chain's end. The chain's first offset changed, every step of the
// order is the run's. A stop left standing before the evaluation is
// cancelled and the chain's model's count moved, as the walk leaves them.
TEST_F(Replay_runs, AQuietRunEndingTheReplayCancelsTheStopAndNotesItsModel)
{
    const Offsets_run installed(true);
    const std::vector<Zor_object*> chain = chain_of_offsets(xy(0, 0), chain_length);
    Zor_basket_rec* apart = dbm_new_model("apart", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_object* marker = dbm_create_object(apart, tst().o_marker);
    static_cast<Tst_marker*>(marker)->target = chain.back();
    marker->close(true, true);
    Zor_action* first = chain[1]->get_is_created_by();
    // The first offset's length set to d, the marker evaluated with a stop
    // standing: the steps the run took.
    auto evaluate = [&](double d, bool walk) {
        set_real(first, "d", d);
        first->uneval(true);
        if (walk)
            dbm_forget_kept_orders(marker);
        const uint64_t before = basket()->display_changes();
        const uint64_t taken = dbm_step_run_steps();
        zor_stop_traverse();
        EXPECT_TRUE(marker->eval());
        EXPECT_FALSE(zor_traverse_is_stopped());
        zor_cancel_stop_traverse();
        EXPECT_GT(basket()->display_changes(), before);
        EXPECT_EQ(x_of(chain.back()), d + chain_length - 1);
        return dbm_step_run_steps() - taken;
    };
    evaluate(1, false);  // the order kept
    for (const bool walk : {false, true, false}) {
        SCOPED_TRACE(walk ? "walked" : "replayed");
        EXPECT_EQ(evaluate(walk ? 3 : 2, walk), walk ? 0u : uint64_t(chain_length));
    }
}
