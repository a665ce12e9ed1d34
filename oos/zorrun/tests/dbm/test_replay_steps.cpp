// What an execution inside a replayed chain changes for the steps after it:
// a display installed or taken away, a stop asked, a parameter's given bit
// raised. The replay (a kept order, its plain steps run in one loop) must
// leave and tell what a walk of the same chain leaves and tells.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_lean_slot.h"
#include "dbm/dbm_modes.h"
#include "runtime/hashtable.h"
#include "records/dbm_eval_state.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Long enough for its order to be kept.
constexpr int chain_length = 300;

// Hears what a display is told, as places in one chain: an object by its
// place, its creator by its place + 1000, anything else as -1.
struct Chain_display : Dbm_display_interface {
    const std::vector<Zor_object*>* chain = nullptr;
    std::vector<std::pair<int, std::string>> heard;
    int place(const void* element) const
    {
        for (std::size_t i = 0; i < chain->size(); ++i) {
            if (element == (*chain)[i])
                return int(i);
            if (element == (*chain)[i]->get_is_created_by())
                return int(i) + 1000;
        }
        return -1;
    }
    void set_executing_action(Zor_action* action) override
    {
        heard.emplace_back(place(action), action != nullptr ? "execute" : "executed");
    }
    void object_evaluated(Zor_object* object, const char* reason) override
    {
        heard.emplace_back(place(object), reason);
    }
};

// The execution and check hooks of the tests' schema, cleared however a case
// ends.
struct Execution_hook {
    ~Execution_hook()
    {
        tst_on_execute() = nullptr;
        tst_on_check() = nullptr;
    }
};

class Replay_steps : public Dbm_test {
protected:
    // A chain of offsets (probes at the places `probes`), its end evaluated
    // after a first move (its order kept then).
    std::vector<Zor_object*> kept_chain(std::initializer_list<int> probes = {})
    {
        std::vector<Zor_object*> chain{xy(0, 0)};
        for (int i = 1; i <= chain_length; ++i) {
            const bool probe = std::find(probes.begin(), probes.end(), i) != probes.end();
            Zor_action* made =
                run(probe ? tst().a_probe_offset : tst().a_point_offset, {{"d", 1}}, {{"p", chain.back()}});
            EXPECT_NE(made, nullptr);
            if (made == nullptr)
                return chain;
            chain.push_back(made->select_result());
        }
        move_chain_base(chain, 1, false);
        EXPECT_TRUE(chain.back()->eval());
        return chain;
    }
    // The base moved to x and the end evaluated, replayed from the kept
    // order or walked (`walk`: the order forgotten first). The base's value
    // is written where it stands, so that no given bit rises with the move.
    static void move_and_eval(const std::vector<Zor_object*>& chain, double x, bool walk)
    {
        EXPECT_TRUE(move_and_eval_end(chain, x, walk));
        for (int i = 0; i <= chain_length; ++i)
            EXPECT_EQ(x_of(chain[std::size_t(i)]), x + i) << i;
    }
    // The same, answering the end's evaluation.
    static bool move_and_eval_end(const std::vector<Zor_object*>& chain, double x, bool walk)
    {
        Zor_action* base = chain[0]->get_is_created_by();
        zor_boolean found = false;
        Zor_value* value = base->select_value_par(tst().par(base->get_node(), "x"), found);
        EXPECT_TRUE(found && value != nullptr);
        if (!found || value == nullptr)
            return false;
        static_cast<Tst_real*>(value)->v = x;
        base->uneval(true);
        if (walk)
            dbm_forget_kept_orders(chain.back());
        const uint64_t replays = dbm_kept_order_replays();
        const bool evaluated = chain.back()->eval();
        EXPECT_EQ(dbm_kept_order_replays() - replays, walk ? 0u : 1u);
        return evaluated;
    }
    static Zor_action* creator_at(const std::vector<Zor_object*>& chain, int at)
    {
        return chain[std::size_t(at)]->get_is_created_by();
    }
};

}  // namespace

// A display installed by the third execution of the chain, or taken away
// by it, is told of the rest of the evaluation as a walk tells it: told of
// the object whose creator installed it, and nothing after it went but the
// end of the execution it was told of.
TEST_F(Replay_steps, ADisplayInstalledOrRemovedByAnExecutionIsToldAsAWalkTellsIt)
{
    constexpr int at = 2;  // the third execution, the base's the first
    const Execution_hook hook;
    for (const bool installs : {true, false}) {
        SCOPED_TRACE(installs ? "installed" : "removed");
        std::vector<std::vector<std::pair<int, std::string>>> heard;
        for (const bool walk : {false, true}) {
            const std::vector<Zor_object*> chain = kept_chain();
            Chain_display display;
            display.chain = &chain;
            Dbm_display_interface* before = dbm_install_display(installs ? nullptr : &display, "test");
            Zor_action* changer = creator_at(chain, at);
            tst_on_execute() = [&](Zor_action* action) {
                if (action == changer)
                    dbm_install_display(installs ? &display : nullptr, "test");
            };
            move_and_eval(chain, 2, walk);
            tst_on_execute() = nullptr;
            dbm_install_display(before, "test");
            heard.push_back(display.heard);
        }
        EXPECT_EQ(heard[0], heard[1]);
        // Told evaluated: the objects from `at` on, or those before it.
        int evaluated = 0;
        for (const auto& [place, reason] : heard[0])
            if (reason == "post_eval") {
                EXPECT_EQ(place >= at, installs) << place;
                ++evaluated;
            }
        EXPECT_EQ(evaluated, installs ? chain_length + 1 - at : at);
    }
}

// A display installed by the check of an object's own property (a probe in
// the chain) is told as a walk tells it: of the probe's creator's
// execution and of every object from the probe on.
TEST_F(Replay_steps, ADisplayInstalledByAnObjectsPropertyCheckIsToldAsAWalkTellsIt)
{
    constexpr int at = 5;
    const Execution_hook hook;
    std::vector<std::vector<std::pair<int, std::string>>> heard;
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "walked" : "replayed");
        const std::vector<Zor_object*> chain = kept_chain({at});
        ASSERT_EQ(chain.size(), std::size_t(chain_length + 1));
        ASSERT_FALSE(dbm_display_installed());
        Chain_display display;
        display.chain = &chain;
        const Tst_installed_display put_back(nullptr);
        tst_on_check() = [&](Zor_object*) { dbm_install_display(&display, "test"); };
        move_and_eval(chain, 2, walk);
        tst_on_check() = nullptr;
        heard.push_back(display.heard);
    }
    EXPECT_EQ(heard[0], heard[1]);
    // The probe's execution told, and each object from the probe on.
    const std::vector<std::pair<int, std::string>> probe_told{
        {at + 1000, "execute"}, {-1, "executed"}, {at, "post_eval"}};
    EXPECT_EQ(std::search(heard[0].begin(), heard[0].end(), probe_told.begin(), probe_told.end()), heard[0].begin());
    int evaluated = 0;
    for (const auto& [place, reason] : heard[0])
        if (reason == "post_eval") {
            EXPECT_GE(place, at);
            ++evaluated;
        }
    EXPECT_EQ(evaluated, chain_length + 1 - at);
}

// A stop asked inside an execution (the third, or the last that the kept
// order holds: the chain's end is evaluated after it) is cancelled as a
// walk cancels it: neither a later execution nor the display told of an
// object evaluated finds it asked, nor anything after the evaluation.
TEST_F(Replay_steps, AStopAskedInsideAnExecutionIsCancelledAsAWalkCancelsIt)
{
    // Whether a stop is asked, at each execution and each object told
    // evaluated.
    struct Stop_display : Dbm_display_interface {
        std::vector<bool>* seen = nullptr;
        void object_evaluated(Zor_object*, const char*) override { seen->push_back(zor_traverse_is_stopped()); }
    };
    const Execution_hook hook;
    for (const int at : {2, chain_length - 1}) {
        SCOPED_TRACE(at);
        std::vector<std::vector<bool>> asked;
        for (const bool walk : {false, true}) {
            const std::vector<Zor_object*> chain = kept_chain();
            Zor_action* asker = creator_at(chain, at);
            std::vector<bool> seen;
            Stop_display display;
            display.seen = &seen;
            const Tst_installed_display installed(&display);
            tst_on_execute() = [&](Zor_action* action) {
                seen.push_back(zor_traverse_is_stopped());
                if (action == asker)
                    zor_stop_traverse();
            };
            move_and_eval(chain, 2, walk);
            tst_on_execute() = nullptr;
            EXPECT_FALSE(zor_traverse_is_stopped());
            zor_cancel_stop_traverse();
            asked.push_back(seen);
        }
        EXPECT_EQ(asked[0], asked[1]);
        EXPECT_EQ(asked[0], std::vector<bool>(2 * (chain_length + 1), false));
    }
}

// A parameter's given bit raised between two evaluations, by the action's
// own execution, or by an earlier execution of the chain is seen by that
// action's execution and cleared after it; with none raised, every bit of
// the chain stays clear.
TEST_F(Replay_steps, AGivenBitRaisedBeforeOrInsideAReplayIsClearedAfterItsExecution)
{
    enum class Raised { none, between, by_own_execution, by_third_execution };
    const std::pair<const char*, Raised> cases[] = {
        {"none", Raised::none},
        {"between two evaluations", Raised::between},
        {"by its own execution", Raised::by_own_execution},
        {"by the third execution", Raised::by_third_execution},
    };
    constexpr int target_at = 10;
    const Execution_hook hook;
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    for (const auto& [name, raised] : cases) {
        SCOPED_TRACE(name);
        for (const bool walk : {false, true}) {
            SCOPED_TRACE(walk ? "walked" : "replayed");
            const std::vector<Zor_object*> chain = kept_chain();
            Zor_action* target = creator_at(chain, target_at);
            Zor_action* third = creator_at(chain, 2);
            Zor_par* par = target->find_par(d);
            ASSERT_NE(par, nullptr);
            ASSERT_FALSE(par->is_given());
            std::vector<bool> seen;
            tst_on_execute() = [&](Zor_action* action) {
                if ((raised == Raised::by_own_execution && action == target) ||
                    (raised == Raised::by_third_execution && action == third))
                    par->set_given(true);
                if (action == target)
                    seen.push_back(par->is_given());
            };
            if (raised == Raised::between)
                par->set_given(true);
            move_and_eval(chain, 2, walk);
            tst_on_execute() = nullptr;
            EXPECT_EQ(seen, std::vector<bool>{raised != Raised::none});
            for (int i = 1; i <= chain_length; ++i)
                EXPECT_FALSE(creator_at(chain, i)->find_par(d)->is_given()) << i;
        }
    }
}

// A mode set by the third execution of a replayed chain is seen by every
// step after it as a walk sees it: while a model loads, the display is not
// told of the executions; while a change batch is open, nothing closed is
// evaluated.
TEST_F(Replay_steps, AModeSetByAnExecutionIsSeenByTheStepsAfterIt)
{
    constexpr int at = 2;
    enum class Mode { loading, change_batch };
    const Execution_hook hook;
    for (const Mode mode : {Mode::loading, Mode::change_batch}) {
        SCOPED_TRACE(mode == Mode::loading ? "loading" : "change batch");
        std::vector<std::vector<std::pair<int, std::string>>> heard;
        std::vector<std::vector<int>> executed;
        for (const bool walk : {false, true}) {
            const std::vector<Zor_object*> chain = kept_chain();
            Chain_display display;
            display.chain = &chain;
            const Tst_installed_display installed(&display);
            Zor_action* setter = creator_at(chain, at);
            std::vector<int> places;
            tst_on_execute() = [&](Zor_action* action) {
                places.push_back(display.place(action) - 1000);
                if (action != setter)
                    return;
                if (mode == Mode::loading)
                    dbm_loading_model = true;
                else
                    dbm_hold_on();
            };
            move_and_eval_end(chain, 2, walk);
            tst_on_execute() = nullptr;
            const bool end_evaluated = chain.back()->evaluated_on();
            const bool loading = dbm_loading_model, held = dbm_hold_is_on();
            dbm_loading_model = false;
            if (held)
                dbm_hold_release();
            EXPECT_EQ(loading, mode == Mode::loading);
            EXPECT_EQ(held, mode == Mode::change_batch);
            EXPECT_EQ(end_evaluated, mode == Mode::loading);
            heard.push_back(display.heard);
            executed.push_back(places);
        }
        EXPECT_EQ(heard[0], heard[1]);
        EXPECT_EQ(executed[0], executed[1]);
        int told_executing = 0;
        for (const auto& [place, reason] : heard[0])
            if (reason == "execute") {
                EXPECT_LE(place, at + 1000);
                ++told_executing;
            }
        EXPECT_EQ(told_executing, at + 1);
        if (mode == Mode::loading)
            EXPECT_EQ(executed[0].size(), std::size_t(chain_length + 1));
        else
            EXPECT_EQ(executed[0].back(), at);
    }
}

// Offsets of a class that answers node events, among offsets of the class
// that their node's spec names quiet, are told the post-evaluation event by
// a replay as by a walk: each listener once an evaluation, in the chain's
// order.
TEST_F(Replay_steps, AnActionOfAClassThatAnswersEventsIsToldThePostEvaluationEvent)
{
    struct Listening_made {
        ~Listening_made() { tst_make_listening() = nullptr; }
    } const made_guard;
    int made = 0;
    tst_make_listening() = [&made] { return made++ % 3 == 1; };
    const std::vector<Zor_object*> chain = kept_chain();
    tst_make_listening() = nullptr;
    const std::type_info& quiet = typeid(*creator_at(chain, 1));
    std::vector<const Zor_action*> listeners;
    for (int i = 1; i <= chain_length; ++i)
        if (typeid(*creator_at(chain, i)) != quiet)
            listeners.push_back(creator_at(chain, i));
    ASSERT_EQ(listeners.size(), std::size_t(chain_length / 3));
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "walked" : "replayed");
        tst_post_evals().clear();
        move_and_eval(chain, walk ? 3 : 2, walk);
        EXPECT_EQ(tst_post_evals(), listeners);
    }
}

namespace {
struct Keeps_handler : Zor_action {
    using Zor_action::Zor_action;
};
struct Overrides_handler : Zor_action {
    using Zor_action::Zor_action;
    zor_boolean handle_node_event(zor_node_rec*, void*) override { return true; }
};
struct Inherits_override : Overrides_handler {
    using Overrides_handler::Overrides_handler;
};
}  // namespace

// A spec's quiet class is the class only when no class on its way down from
// Zor_action overrides the node event handler.
TEST(Quiet_action_class, IsTheClassOnlyWhenNoClassOverridesTheHandler)
{
    EXPECT_EQ(dbm_quiet_action_class<Keeps_handler>(), &typeid(Keeps_handler));
    EXPECT_EQ(dbm_quiet_action_class<Overrides_handler>(), nullptr);
    EXPECT_EQ(dbm_quiet_action_class<Inherits_override>(), nullptr);
}

// The chain's model given, by its third execution, to an owner inside it
// that is not evaluated: every later step of a replay, as of a walk, finds
// its object in a held model and evaluates the owner first, once.
TEST_F(Replay_steps, AModelHeldByAnExecutionIsSeenByTheStepsAfterIt)
{
    constexpr int at = 2;
    const Execution_hook hook;
    std::vector<std::vector<int>> executed;
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "walked" : "replayed");
        Zor_object* holder = xy(5, 5);
        const std::vector<Zor_object*> chain = kept_chain();
        Zor_action* holder_creator = holder->get_is_created_by();
        holder_creator->uneval(true);
        ASSERT_FALSE(holder->evaluated_on());
        Zor_basket_rec* model = chain[0]->get_basket();
        Zor_object* const owner = model->get_owner();
        Zor_action* setter = creator_at(chain, at);
        Chain_display places_of;
        places_of.chain = &chain;
        std::vector<int> places;
        tst_on_execute() = [&](Zor_action* action) {
            if (action == holder_creator) {
                places.push_back(-2);
                return;
            }
            places.push_back(places_of.place(action) - 1000);
            if (action == setter)
                model->set_owner(holder);
        };
        move_and_eval(chain, 2, walk);
        tst_on_execute() = nullptr;
        model->set_owner(owner);
        EXPECT_TRUE(holder->evaluated_on());
        executed.push_back(places);
    }
    EXPECT_EQ(executed[0], executed[1]);
    std::vector<int> expected;
    for (int i = 0; i <= chain_length; ++i) {
        expected.push_back(i);
        if (i == at)
            expected.push_back(-2);
    }
    EXPECT_EQ(executed[0], expected);
}

// What an execution inside a replayed chain changes with no display
// installed, where the replay takes its plainest steps: the steps after
// it see the change as a walk sees it. Each case changes something at the
// third execution, or a stop at the last one that the kept order holds
// (the chain's end is evaluated after it); a replay and a walk of the same
// chain must execute the same actions in the same order (an unevaluated
// point outside the chain as -2), leave the same values and flags, and see
// no stop asked. The objects after the third and the last kept step are
// probes, whose property checks run before their creators' executions: a
// stop left asked after a step's end is seen there, before the next
// execution cancels it.
TEST_F(Replay_steps, AChangeByAnExecutionWithNoDisplayIsSeenByTheStepsAfterIt)
{
    constexpr int third = 2, later = third + 5;
    enum class Change { stop_asked, effect_made, parameter_replaced, change_batch, outside_evaluated, earlier_unevaluated };
    const struct {
        const char* name;
        Change change;
        int at;
    } cases[] = {
        {"a stop asked", Change::stop_asked, third},
        {"a stop asked by the last kept step", Change::stop_asked, chain_length - 1},
        {"an effect made", Change::effect_made, third},
        {"a later parameter replaced", Change::parameter_replaced, third},
        {"a change batch opened", Change::change_batch, third},
        // An evaluation inside the execution, no link changed: only the
        // evaluation flips tell it.
        {"a point outside evaluated", Change::outside_evaluated, third},
        {"an earlier point made unevaluated", Change::earlier_unevaluated, third},
    };
    const Execution_hook hook;
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    for (const auto& [name, change, at] : cases) {
        SCOPED_TRACE(name);
        struct Seen {
            std::vector<int> executed;
            std::vector<bool> stop_asked;
            std::vector<double> x;
            std::vector<uint32_t> flags;
            bool effect_evaluated = false, effect_valid = false;
        };
        std::vector<Seen> seen;
        for (const bool walk : {false, true}) {
            SCOPED_TRACE(walk ? "walked" : "replayed");
            // A point outside the chain whose value changed, not evaluated
            // yet: a step that reads it unevaluated reads 5, not 7.
            Zor_object* outside = xy(5, 5);
            const std::vector<Zor_object*> chain = kept_chain({third + 1, chain_length});
            ASSERT_EQ(chain.size(), std::size_t(chain_length + 1));
            Zor_action* outside_creator = outside->get_is_created_by();
            set_real(outside_creator, "x", 7);
            outside_creator->uneval(true);
            ASSERT_FALSE(outside->evaluated_on());
            ASSERT_FALSE(dbm_display_installed());
            Zor_action* changer = creator_at(chain, at);
            Zor_object* effect = nullptr;
            Seen s;
            Chain_display places_of;
            places_of.chain = &chain;
            tst_on_check() = [&](Zor_object*) { s.stop_asked.push_back(zor_traverse_is_stopped()); };
            tst_on_execute() = [&](Zor_action* action) {
                s.stop_asked.push_back(zor_traverse_is_stopped());
                s.executed.push_back(action == outside_creator ? -2 : places_of.place(action) - 1000);
                if (action != changer)
                    return;
                switch (change) {
                case Change::stop_asked:
                    zor_stop_traverse();
                    break;
                case Change::effect_made:
                    effect = action->find_or_create_effect(nullptr, tst().o_point, 50, 0);
                    break;
                case Change::parameter_replaced:
                    creator_at(chain, later)->find_par(p)->set_object(outside);
                    break;
                case Change::change_batch:
                    dbm_hold_on();
                    break;
                case Change::outside_evaluated:
                    outside->eval();
                    break;
                case Change::earlier_unevaluated:
                    chain[1]->set_flag(flag_evaluated, false);
                    break;
                }
            };
            move_and_eval_end(chain, 2, walk);
            tst_on_execute() = nullptr;
            tst_on_check() = nullptr;
            EXPECT_FALSE(zor_traverse_is_stopped());
            zor_cancel_stop_traverse();
            if (dbm_hold_is_on())
                dbm_hold_release();
            for (Zor_object* o : chain) {
                s.x.push_back(x_of(o));
                s.flags.push_back(o->flags() & (flag_evaluated | flag_valid));
            }
            if (effect != nullptr) {
                s.effect_evaluated = effect->evaluated_on();
                s.effect_valid = effect->valid_on();
            }
            seen.push_back(s);
        }
        const Seen& replayed = seen[0];
        const Seen& walked = seen[1];
        EXPECT_EQ(replayed.executed, walked.executed);
        EXPECT_EQ(replayed.stop_asked, walked.stop_asked);
        EXPECT_EQ(replayed.x, walked.x);
        EXPECT_EQ(replayed.flags, walked.flags);
        EXPECT_EQ(replayed.effect_evaluated, walked.effect_evaluated);
        EXPECT_EQ(replayed.effect_valid, walked.effect_valid);
        EXPECT_EQ(replayed.stop_asked, std::vector<bool>(replayed.stop_asked.size(), false));
        // What each change leaves, so that the comparison is of the case.
        switch (change) {
        case Change::stop_asked:
            EXPECT_EQ(replayed.executed.size(), std::size_t(chain_length + 1));
            // Both probes checked, each once.
            EXPECT_EQ(replayed.stop_asked.size(), replayed.executed.size() + 2);
            break;
        case Change::effect_made:
            EXPECT_TRUE(replayed.effect_evaluated);
            break;
        case Change::parameter_replaced: {
            ASSERT_EQ(replayed.x.size(), std::size_t(chain_length + 1));
            EXPECT_EQ(replayed.x[later], 8);
            EXPECT_EQ(replayed.x.back(), 7 + chain_length - later + 1);
            const auto outside_at = std::find(replayed.executed.begin(), replayed.executed.end(), -2);
            ASSERT_NE(outside_at, replayed.executed.end());
            ASSERT_NE(outside_at + 1, replayed.executed.end());
            EXPECT_EQ(*(outside_at + 1), later);
            break;
        }
        case Change::change_batch:
            EXPECT_EQ(replayed.executed.back(), at);
            break;
        case Change::outside_evaluated: {
            const auto outside_at = std::find(replayed.executed.begin(), replayed.executed.end(), -2);
            ASSERT_NE(outside_at, replayed.executed.end());
            ASSERT_NE(outside_at, replayed.executed.begin());
            EXPECT_EQ(*(outside_at - 1), at);
            EXPECT_EQ(replayed.x.back(), 2 + chain_length);
            break;
        }
        case Change::earlier_unevaluated:
            EXPECT_EQ(replayed.executed.size(), std::size_t(chain_length + 1));
            break;
        }
    }
}

// A lean step offers its creator's execution the step's slot in the kept
// order (dbm/dbm_lean_slot.h), once the order has room for them (an
// execution asked for it at the replay before): that execution alone takes
// it, once, however late; an execution run inside it sees none. A class's
// run offers none. Outside a replay only a walk that records the order
// offers the step's creator a slot, which the order keeps for its first
// replay.
TEST_F(Replay_steps, OnlyAStepsOwnExecutionTakesItsSlot)
{
    const Execution_hook hook;
    Zor_object* aside = run(tst().a_point_offset, {{"d", 1}}, {{"p", xy(7, 7)}})->select_result();
    const std::vector<Zor_object*> chain = kept_chain();
    Zor_action* taker = creator_at(chain, 150);
    // Runs an execution inside its own, then takes its slot.
    Zor_action* asker = creator_at(chain, 200);
    int own = 0, again = 0, after_inside = 0, inside = 0;
    auto took = [](Zor_action* action) { return dbm_take_lean_slot(action).slot != nullptr ? 1 : 0; };
    tst_on_execute() = [&](Zor_action* action) {
        if (action == taker) {
            own += took(action);
            again += took(action);
        } else if (action == asker) {
            aside->get_is_created_by()->uneval(true);
            EXPECT_TRUE(aside->eval());
            after_inside += took(action);
        } else if (action == aside->get_is_created_by()) {
            inside += took(action);
        }
    };
    for (const double x : {2.0, 3.0, 4.0})
        move_and_eval(chain, x, false);
#ifdef TST_OFFSET_RUN
    const int offered = 0;
#else
    // None at the first replay, which makes room for the next.
    const int offered = 2;
#endif
    EXPECT_EQ(own, offered);
    EXPECT_EQ(after_inside, offered);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(inside, 0);
    // Alone, outside a replay.
    taker->uneval(true);
    EXPECT_TRUE(chain[150]->eval());
    EXPECT_EQ(own, offered);
    // The walk that records the order again.
    move_and_eval(chain, 5, true);
    EXPECT_EQ(own, offered + 1);
    EXPECT_EQ(inside, 0);
}

// A chain whose first half lies in a layer of the model and whose second
// half lies in the model itself: the step that crosses over has its input
// in another basket, which the replay asks on its own before it takes the
// step as the rest. Replayed twice and then walked, the chain ends each
// time as the walk leaves it (run with ZOR_DBM_CHECK_KEPT=1, as the
// suite's check-mode run sets it, each replayed step is also checked
// against the whole one).
TEST_F(Dbm_test, AReplayedStepWhoseInputLiesInALayerEndsAsAWalkEndsIt)
{
    constexpr int length = 300;
    Zor_object* layer_object = tst_make_layer(basket(), "first half");
    Zor_basket_rec* was_active = dbm_set_active_basket(layer_object->get_user_rec());
    std::vector<Zor_object*> chain{xy(0, 0)};
    for (int i = 0; i < length; ++i) {
        if (i == length / 2)
            dbm_set_active_basket(was_active);
        chain.push_back(offset(chain.back(), 1));
    }
    dbm_set_active_basket(was_active);
    ASSERT_NE(chain.back(), nullptr);
    ASSERT_EQ(chain.front()->get_basket(), layer_object->get_user_rec());
    ASSERT_EQ(chain.back()->get_basket(), basket());
    move_chain_base(chain, 1, false);
    ASSERT_TRUE(chain.back()->eval());
    // Two replays, then a walk with the orders forgotten.
    double x = 1;
    for (const bool walk : {false, false, true}) {
        x += 1;
        SCOPED_TRACE(x);
        move_chain_base(chain, x, walk);
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(chain.back()->eval());
        EXPECT_EQ(dbm_kept_order_replays() - replays, walk ? 0u : 1u);
        for (int i = 0; i <= length; ++i) {
            Zor_object* o = chain[std::size_t(i)];
            ASSERT_EQ(x_of(o), x + i) << i;
            ASSERT_TRUE(o->evaluated_on() && o->valid_on()) << i;
            ASSERT_TRUE(o->get_is_created_by()->evaluated_on()) << i;
        }
    }
}
