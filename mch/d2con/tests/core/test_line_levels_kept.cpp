// A chain evaluated again from its kept order takes its lines' z levels as
// it takes their creators' inputs: looked at once when the order was kept,
// and asked at each evaluation only whether they are up to date. What
// changes a line's level between two evaluations (another level set, the
// level's value changed, the level deleted and brought back, a level that
// fails, a level in the moved part of the chain) must give the same points,
// flags and messages as a chain walked afresh each time.

#include "kept_walk_fixture.h"
#include "obj_fixture.h"
#include "point_chain_fixture.h"
#include "point_fixture.h"

#include "d2con_core/o_line.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d23bs_core/s_create.h"

#include "dbm/dbm_eval.h"
#include "dbm/zor_object.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Enough steps for the chain's order to be kept, and for its later steps
// to be taken as one evaluation each: the order's steps evaluated before the
// walk has reached enough to be kept walk their inputs on every replay.
constexpr int chain_steps = 80;

// The line through (x, 0), x the length, and (1, 0): it fails at x = 1.
Zor_object* line_failing_at_one(Zor_object* x)
{
    return chain_line(chain_relative(obj_origin(), x, obj_length(0.0)),
                      chain_relative(obj_origin(), obj_length(1.0), obj_length(0.0)));
}

// A chain hung on the first world's origin by the length `move`, with a
// level of its own and two lines that fail at x = 1: one moved with the
// chain's first point, one by a length of its own (`aside`).
struct Levelled_chain {
    Zor_object* move = obj_length(0.25);
    Zor_object* first = chain_relative(obj_origin(), move, obj_length(0.0));
    std::vector<Chain_step> steps;
    Zor_object* level = obj_length(0.3);
    Zor_object* failing = chain_line(first, chain_relative(obj_origin(), obj_length(1.0), obj_length(0.0)));
    Zor_object* aside = obj_length(0.0);
    Zor_object* failing_aside = line_failing_at_one(aside);

    Levelled_chain()
    {
        const Chain_lengths len = chain_lengths();
        Zor_object* p = first;
        for (int k = 0; k < chain_steps && p != nullptr; ++k) {
            steps.push_back(chain_step(p, len));
            p = steps.back().x;
        }
    }
    Zor_object* line(int step) const { return steps[std::size_t(step)].l1; }
    Zor_object* end() const { return steps.back().x; }

    // What the evaluation left: each object's flags, each point where it
    // stands (as stored: nothing evaluated by the reading), each line's level.
    std::string state() const
    {
        std::string s;
        auto add = [&s](Zor_object* o) {
            char text[96];
            std::snprintf(text, sizeof text, "%d%d%d ", int(o->evaluated_on()), int(o->valid_on()),
                          int(o->deleted_on()));
            s += text;
            if (auto* p = dynamic_cast<D2con_point*>(o)) {
                const GDGVector at = p->record()->get_point();
                std::snprintf(text, sizeof text, "(%.12g %.12g) ", at.x, at.y);
                s += text;
            }
        };
        for (const Chain_step& st : steps)
            for (Zor_object* o : {st.a, st.b, st.c, st.d, st.l1, st.l2, st.x})
                add(o);
        add(level);
        add(failing);
        add(failing_aside);
        return s;
    }
};

// How an evaluation of the chain's end went: walked afresh (and kept), or
// replayed from the kept order, its steps taken as one evaluation each with
// the lines' levels answered by the objects listed for them (no property
// walk).
enum class Road { walked, listed };

// One change before an evaluation of the chain's end after its first point
// moved to `x`, and the road that evaluation takes when orders are kept.
struct Change {
    const char* what;
    double x;
    Road road;
    std::function<void(Levelled_chain&)> change;
};

// Whether the evaluation took `road`, by the counts before and after it.
struct Road_counts {
    uint64_t replays = dbm_kept_order_replays();
    uint64_t fused = dbm_kept_fused_steps();
    uint64_t walks = dbm_fused_property_walks();

    void expect_taken(Road road, const char* what) const
    {
        const uint64_t replayed = dbm_kept_order_replays() - replays;
        if (road == Road::walked) {
            EXPECT_EQ(replayed, 0u) << what;
            return;
        }
        EXPECT_EQ(replayed, 1u) << what;
        EXPECT_GT(dbm_kept_fused_steps(), fused) << what;
        EXPECT_EQ(dbm_fused_property_walks(), walks) << what;
    }
};

void set_level(Zor_object* line, Zor_object* level)
{
    line->set_object_property(level, &n_d2con_line_z);
}

// A deletion and its undo as the dialog makes them in batch (no graphics).
void delete_level(Levelled_chain& c)
{
    c.level->set_deleted();
    c.level->protocol_delete();
}
void undo_delete_level(Levelled_chain& c)
{
    c.level->set_undeleted();
    c.level->protocol_undo_delete();
}

void expect_as_walked(const std::vector<Change>& changes)
{
    expect_changes_as_walked<Levelled_chain>(changes, Kept_watch<Change>([](const Change& c, bool walk) {
        const Road_counts before;
        return std::function<void()>([before, &c, walk] { before.expect_taken(walk ? Road::walked : c.road, c.what); });
    }));
}

const auto nothing = [](Levelled_chain&) {};
constexpr Road walked = Road::walked;
constexpr Road listed = Road::listed;

}  // namespace

// Another level set on two lines, its value changed (the lines' level is
// then in the part of the chain evaluated first), replaced by the model's
// own and set again.
TEST(D2conLineLevelsKept, AnotherLevelOrItsChangeIsTakenAsAWalkTakesIt)
{
    expect_as_walked({
        {"kept", 0.5, walked, nothing},
        {"replayed", 0.75, listed, nothing},
        {"level set", 1.25, walked, [](Levelled_chain& c) {
             set_level(c.line(60), c.level);
             set_level(c.line(75), c.level);
         }},
        {"replayed with the level", 1.5, listed, nothing},
        {"level's value changed", 1.75, walked, [](Levelled_chain& c) { d23bs_set_object_value(c.level, 0.7); }},
        {"level's value changed again", 2.0, listed, [](Levelled_chain& c) { d23bs_set_object_value(c.level, 0.9); }},
        {"model's level back", 2.25, walked, [](Levelled_chain& c) { set_level(c.line(60), d2con_get_zero_length()); }},
        {"replayed with one level", 2.5, listed, nothing},
        {"level set again", 2.75, walked, [](Levelled_chain& c) { set_level(c.line(60), c.level); }},
        {"replayed once more", 3.0, listed, nothing},
    });
}

// The level deleted under replayed evaluations and brought back.
TEST(D2conLineLevelsKept, ALevelDeletedAndBroughtBackIsTakenAsAWalkTakesIt)
{
    expect_as_walked({
        {"level set", 0.5, walked, [](Levelled_chain& c) { set_level(c.line(70), c.level); }},
        {"replayed", 0.75, listed, nothing},
        {"level deleted", 1.25, listed, delete_level},
        {"replayed deleted", 1.5, listed, nothing},
        {"level's value changed while deleted", 1.75, walked,
         [](Levelled_chain& c) { d23bs_set_object_value(c.level, 0.4); }},
        {"level brought back", 2.0, walked, undo_delete_level},
        {"replayed brought back", 2.25, listed, nothing},
    });
}

// The level aside moved to x and evaluated, outside the chain's move.
void move_aside(Levelled_chain& c, double x)
{
    d23bs_set_object_value(c.aside, x);
    c.failing_aside->eval();
}

// A level that fails (a line through two points that meet), moved with the
// chain or failed before the chain's move: the line that takes it fails
// with it, and what hangs on that line, until a later move mends it.
TEST(D2conLineLevelsKept, ALevelThatFailsFailsItsLineAsAWalkFailsIt)
{
    expect_as_walked({
        {"level aside", 0.5, walked, [](Levelled_chain& c) { set_level(c.line(65), c.failing_aside); }},
        {"replayed", 0.75, listed, nothing},
        {"level aside failed", 1.25, listed, [](Levelled_chain& c) { move_aside(c, 1.0); }},
        {"replayed with the level failed", 1.5, listed, nothing},
        {"failed level set on another line", 1.6, walked,
         [](Levelled_chain& c) { set_level(c.line(72), c.failing_aside); }},
        // The walk before failed a line: it kept no order to replay.
        {"replayed with two failed levels", 1.65, walked, nothing},
        {"level aside mended", 1.75, walked, [](Levelled_chain& c) { move_aside(c, 0.5); }},
        {"replayed mended", 2.0, listed, nothing},
    });
    expect_as_walked({
        {"failing line as level", 0.5, walked, [](Levelled_chain& c) { set_level(c.line(65), c.failing); }},
        {"replayed", 0.75, listed, nothing},
        {"level fails", 1.0, listed, nothing},
        {"level fails again", 1.0, listed, nothing},
        {"level mended", 1.25, listed, nothing},
        {"replayed mended", 1.5, listed, nothing},
        {"fails once more", 1.0, listed, nothing},
    });
}

// A level written into a line's record past its relations (as nothing in
// the program does) leaves the kept order's list behind: the check mode
// tells it at the next replay.
TEST(D2conLineLevelsKeptDeathTest, ALevelWrittenPastItsRelationsIsToldByTheCheck)
{
    EXPECT_DEATH(
        {
            dbm_check_kept(true);
            Levelled_chain c;
            for (const double x : {0.5, 0.75}) {
                d23bs_set_object_value(c.move, x);
                c.end()->eval();
            }
            static_cast<D2con_line*>(c.line(70))->record()->z_object = c.level;
            d23bs_set_object_value(c.move, 1.25);
            c.end()->eval();
        },
        "listed property objects are not those");
}
