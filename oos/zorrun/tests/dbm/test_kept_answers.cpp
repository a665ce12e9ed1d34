// A replayed evaluation order must do what the walk it was recorded from
// does. The evaluation right after a walked marking records its order and,
// with it, which of the order's reads the next marking of the same point
// leaves answered: whatever happens between that record and the next move,
// the next evaluation comes out as a walk makes it, and replays the record
// only while every read it made holds again. A replayed step leaves its
// creator's parameters as an execution does.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "runtime/zor_stop.h"
#include "stop_answer.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace {

// Kept families and kept answers compared with a walk and the full reads
// at each use (a difference ends the program with a message).
struct Checked_kept {
    Checked_kept() { dbm_check_kept(true); }
    ~Checked_kept() { dbm_check_kept(false); }
};

}  // namespace

// A chain hung on a base point and a side input of the end outside the
// base's family (unevaluated at the record, so among what it reached).
// Between the record and the next move of the base: nothing (the side,
// evaluated by the record, fails a read outside the family); the side moved
// again and its start evaluated by itself, whose creator is then
// unevaluated alone, as a marking leaves a manipulator (only the start's
// own state tells); or the side moved again (its reads hold) after nothing
// else, a link of the chain changed, a user of the chain freed, or an edit
// of the base stopped part way.
TEST_F(Dbm_test, TheFirstEvaluationAfterAMoveAnswersWhateverCameSinceItsRecord)
{
    enum class Between { nothing, side_start_evaluated, side_moved, link_changed, user_freed, edit_stopped };
    struct Case {
        const char* name;
        Between between;
        bool replayed;  // the end's evaluation after the next move
    };
    const Case cases[] = {
        {"nothing", Between::nothing, false},
        {"side's start evaluated", Between::side_start_evaluated, false},
        {"side moved", Between::side_moved, true},
        {"link changed", Between::link_changed, false},
        {"user freed", Between::user_freed, false},
        {"edit stopped", Between::edit_stopped, true},
    };
    const Checked_kept checked;
    constexpr int length = 300, relinked = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* base = xy(0, 0);
        const std::vector<Zor_object*> chain = chain_of_offsets(base, length);
        Zor_object* side = xy(1000, 0);
        Zor_object* side_end = offset(side, 1);
        Zor_object* leaf = offset(chain[100], 7);
        Zor_object* end = mid({chain.back(), side_end});
        ASSERT_TRUE(side_end && leaf && end);
        Zor_action* moved = base->get_is_created_by();
        auto move = [&](double x) {
            set_real(moved, "x", x);
            base->uneval(true);
        };
        auto move_side = [&](double x) {
            set_real(side->get_is_created_by(), "x", x);
            side->uneval(true);
        };
        auto eval_end = [&] {
            const uint64_t replays = dbm_kept_order_replays();
            EXPECT_TRUE(end->eval());
            return dbm_kept_order_replays() - replays == 1;
        };

        // Walked markings (the side's, then the base's last), then the
        // end's evaluation, which records its order.
        move_side(2000);
        move(1);
        EXPECT_NE(dbm_last_kept_marking().family, 0u) << "a walked marking answers as a kept one";
        EXPECT_FALSE(eval_end());
        EXPECT_EQ(x_of(end), (1 + length + 2001) / 2.0);

        double side_x = 2000;
        int shortened = 0;  // links the chain lost from `relinked` on
        switch (c.between) {
        case Between::nothing:
        case Between::side_start_evaluated:
        case Between::side_moved:
            break;
        case Between::link_changed:
            ASSERT_TRUE(chain[relinked]->get_is_created_by()->store_object_par(
                chain[relinked - 2], tst().par(tst().a_point_offset, "p")));
            shortened = 1;
            break;
        case Between::user_freed:
            dbm_free_action(leaf->get_is_created_by(), true, true);
            break;
        case Between::edit_stopped: {
            Test_stop_after stop(50);
            zor_install_stop(&stop, "test");
            edit(moved, "x", 5);
            zor_install_stop(nullptr, nullptr);
            EXPECT_LT(x_of(chain.back()), 5.0 + length) << "not stopped";
            break;
        }
        }
        // What is done to the side before each next move of the base.
        auto side_steps = [&](double x) {
            if (c.between == Between::nothing)
                return;
            move_side(side_x = x);
            if (c.between == Between::side_start_evaluated) {
                EXPECT_TRUE(side->eval());
                side->get_is_created_by()->set_flag(flag_evaluated, false);
            }
        };
        side_steps(3000);

        // The next move of the base: kept from here but where the graph
        // changed.
        move(2);
        EXPECT_EQ(eval_end(), c.replayed);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const int at = static_cast<int>(i);
            if (shortened != 0 && at == relinked - 1)
                continue;  // off the end's way now
            ASSERT_EQ(x_of(chain[i]), 2.0 + at - (at >= relinked ? shortened : 0)) << i;
        }
        EXPECT_EQ(x_of(end), (2 + length - shortened + side_x + 1) / 2.0);

        // Then the same moves again: the record just made holds.
        side_steps(4000);
        move(3);
        EXPECT_TRUE(eval_end());
        EXPECT_EQ(x_of(end), (3 + length - shortened + side_x + 1) / 2.0);
    }
}

// A value stored into a creator raises its parameter's given bit, and the
// creator's execution clears it, whether the step is walked or replayed
// (the start of the chain and a link in its middle, both stored before
// each move).
TEST_F(Dbm_test, AReplayedStepClearsTheGivenBitsOfItsCreatorAsAWalkedOneDoes)
{
    const Checked_kept checked;
    Zor_object* base = xy(0, 0);
    const std::vector<Zor_object*> chain = chain_of_offsets(base, 300);
    Zor_action* moved = base->get_is_created_by();
    Zor_action* middle = chain[150]->get_is_created_by();
    Zor_par* x = moved->find_par(tst().par(moved->get_node(), "x"));
    Zor_par* d = middle->find_par(tst().par(middle->get_node(), "d"));
    ASSERT_TRUE(x && d);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        set_real(moved, "x", round);
        set_real(middle, "d", 1);
        ASSERT_TRUE(x->is_given() && d->is_given());
        base->uneval(true);
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(chain.back()->eval());
        EXPECT_EQ(dbm_kept_order_replays() - replays, round == 0 ? 0u : 1u);
        EXPECT_FALSE(x->is_given());
        EXPECT_FALSE(d->is_given());
        EXPECT_EQ(x_of(chain.back()), round + 300.0);
    }
}

// A kept evaluation order outlives the kept family it was recorded after:
// when the family is gone (other points moved in turn, or the families
// forgotten), the next move of the same point walks its family again, and
// the check of the kept order that follows is answered by that walked
// marking, as the full reads answer it.

namespace {

// The point made by xy moved to x, its family marked.
void move_point(Zor_object* point, double x)
{
    Zor_action* creator = point->get_is_created_by();
    Tst_real value(x);
    ASSERT_TRUE(creator->store_value_par(&value, tst().par(creator->get_node(), "x")));
    point->uneval(true);
}

// Whether the evaluation of the object replayed a kept order.
bool evaluated_by_replay(Zor_object* object)
{
    const uint64_t replays = dbm_kept_order_replays();
    EXPECT_TRUE(object->eval());
    return dbm_kept_order_replays() - replays == 1;
}

}  // namespace

TEST_F(Dbm_test, AKeptOrderCheckedAfterAWalkedMarkingAnswersAsItsFullReads)
{
    enum class Gone { evicted, forgotten };
    struct Case {
        const char* name;
        Gone gone;
        bool side_moved;  // the side input unevaluated again before the move
        bool replayed;    // the end's evaluation after the walked move
    };
    const Case cases[] = {
        {"evicted, side moved", Gone::evicted, true, true},
        {"evicted, side evaluated", Gone::evicted, false, false},
        {"forgotten, side moved", Gone::forgotten, true, true},
        {"forgotten, side evaluated", Gone::forgotten, false, false},
    };
    const Checked_kept checked;
    constexpr int length = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points whose moves take every kept family's place: twice as many
        // as the list holds, so that its turn, wherever the cases before
        // (or other tests of the process) left it, passes every place.
        dbm_forget_kept();
        std::vector<Zor_object*> others;
        for (int i = 0; i < 8; ++i)
            others.push_back(xy(-10.0 * (i + 1), 0));
        Zor_object* side = xy(1000, 0);
        Zor_object* base = xy(0, 0);
        const std::vector<Zor_object*> chain = chain_of_offsets(base, length);
        Zor_object* end = mid({chain.back(), offset(side, 1)});
        ASSERT_NE(end, nullptr);
        auto eval_end = [end] { return evaluated_by_replay(end); };

        move_point(side, 2000);
        move_point(base, 1);
        const uint64_t first = dbm_last_kept_marking().family;
        EXPECT_NE(first, 0u);
        EXPECT_FALSE(eval_end()) << "recorded";
        EXPECT_EQ(x_of(end), (1 + length + 2001) / 2.0);

        if (c.gone == Gone::evicted) {
            for (Zor_object* p : others) {
                move_point(p, -1);
                EXPECT_TRUE(p->eval());
            }
        } else {
            dbm_forget_kept();
        }
        const double side_x = c.side_moved ? 3000 : 2000;
        if (c.side_moved)
            move_point(side, side_x);

        move_point(base, 2);
        const uint64_t walked = dbm_last_kept_marking().family;
        EXPECT_NE(walked, 0u) << "a walked marking leaves its stamp";
        EXPECT_NE(walked, first) << "the family was walked again, not taken from the kept list";
        EXPECT_EQ(eval_end(), c.replayed);
        for (std::size_t i = 0; i < chain.size(); ++i)
            ASSERT_EQ(x_of(chain[i]), 2.0 + static_cast<double>(i)) << i;
        EXPECT_EQ(x_of(end), (2 + length + side_x + 1) / 2.0);

        // The next move, the side as before it, is taken from the family
        // kept by that walk, and the order holds.
        const double side_next = c.side_moved ? side_x + 1 : side_x;
        if (c.side_moved)
            move_point(side, side_next);
        move_point(base, 3);
        EXPECT_EQ(dbm_last_kept_marking().family, walked);
        EXPECT_TRUE(eval_end());
        EXPECT_EQ(x_of(end), (3 + length + side_next + 1) / 2.0);
    }
}
