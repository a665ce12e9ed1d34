// A kept evaluation order outlives the kept family it was recorded after:
// when the family is gone (other points moved in turn, or the families
// forgotten), the next move of the same point walks its family again, and
// the check of the kept order that follows is answered by that walked
// marking. It must answer as the full reads do, and the evaluation must
// come out as a walk makes it.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <vector>

namespace {

// Kept families and kept answers compared with a walk and the full reads
// at each use (a difference ends the program with a message).
struct Checked_kept {
    Checked_kept() { dbm_check_kept(true); }
    ~Checked_kept() { dbm_check_kept(false); }
};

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
        Zor_object* base = xy(0, 0);
        const std::vector<Zor_object*> chain = chain_of_offsets(base, length);
        Zor_object* side = xy(1000, 0);
        Zor_object* side_end = offset(side, 1);
        Zor_object* end = mid({chain.back(), side_end});
        ASSERT_TRUE(side_end && end);
        std::vector<Zor_object*> others;
        for (int i = 0; i < 4; ++i)
            others.push_back(xy(-10.0 * (i + 1), 0));
        auto move = [](Zor_object* p, double x) {
            set_real(p->get_is_created_by(), "x", x);
            p->uneval(true);
        };
        auto eval_end = [&] {
            const uint64_t replays = dbm_kept_order_replays();
            EXPECT_TRUE(end->eval());
            return dbm_kept_order_replays() - replays == 1;
        };

        move(side, 2000);
        move(base, 1);
        const uint64_t first = dbm_last_kept_marking().family;
        EXPECT_NE(first, 0u);
        EXPECT_FALSE(eval_end()) << "recorded";
        EXPECT_EQ(x_of(end), (1 + length + 2001) / 2.0);

        if (c.gone == Gone::evicted) {
            for (Zor_object* p : others) {
                move(p, -1);
                EXPECT_TRUE(p->eval());
            }
        } else {
            dbm_forget_kept();
        }
        const double side_x = c.side_moved ? 3000 : 2000;
        if (c.side_moved)
            move(side, side_x);

        move(base, 2);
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
            move(side, side_next);
        move(base, 3);
        EXPECT_EQ(dbm_last_kept_marking().family, walked);
        EXPECT_TRUE(eval_end());
        EXPECT_EQ(x_of(end), (3 + length + side_next + 1) / 2.0);
    }
}
