// A redraw without a screen visits the family of a changed element and
// evaluates each object it reaches; the object system keeps that walk and
// takes its visits as one evaluation. Whatever it keeps, the evaluations
// must run as the walk with its visits runs them.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

void evaluate_unless_deleted(Zor_object* object, void*)
{
    if (!object->deleted_on())
        object->eval();
}

// A chain of 300 offsets from a base point with a branch beside it that
// meets it again, a manipulator on the branch; its actions as made.
struct Family {
    Zor_object* base = nullptr;
    Zor_object* end = nullptr;
    Zor_object* branch = nullptr;
    std::vector<Zor_object*> chain;
    std::vector<const Zor_action*> actions;
};

}  // namespace

// The same changes on two equal families: one redrawn with its kept walk,
// the other by the walk with its visits. Each value change (the family
// marked before and after it) is followed by the redraw; between them the
// graph changes (a new user of the chain's
// end, a deleted object in the middle, an action with effects, which is
// walked with its visits, and that action freed again). Both run the same
// actions in the same order to the same places; the kept walk's evaluation
// is a replay where nothing but values changed since the last.
TEST_F(Dbm_test, ARedrawFromItsKeptWalkEvaluatesAsTheWalkWithItsVisits)
{
    // Not checked against a walk: the check's walk would do the marking.
    auto build = [&] {
        Family f;
        f.base = xy(0, 0);
        f.actions.push_back(f.base->get_is_created_by());
        f.chain = chain_of_offsets(f.base, 300);
        for (std::size_t i = 1; i < f.chain.size(); ++i)
            f.actions.push_back(f.chain[i]->get_is_created_by());
        f.branch = offset(f.base, 2);
        f.actions.push_back(f.branch->get_is_created_by());
        f.actions.push_back(shift(f.branch, 1));
        f.end = mid({f.chain.back(), f.branch});
        f.actions.push_back(f.end->get_is_created_by());
        return f;
    };
    Family kept = build(), walked = build();
    ASSERT_NE(kept.end, nullptr);
    ASSERT_NE(walked.end, nullptr);
    // The base's family marked, its x written in place and the family
    // marked again, as an edit does; with `between` a part of the family
    // evaluated before the new x is written.
    auto move = [](Family& f, double x, bool between) {
        f.base->uneval(true);
        if (between)
            f.chain[100]->eval();
        write_in_place(f.base->get_is_created_by(), "x", x);
        f.base->uneval(true);
    };
    auto places = [](const Family& f) { return tst_logged_places(f.actions); };
    Zor_action* split_of_kept = nullptr;
    Zor_action* split_of_walked = nullptr;
    // The kept walk's evaluation is replayed after a change of values
    // only, unless an action with effects in the family is walked.
    struct Change {
        const char* name;
        std::function<void(Family&, Zor_action*&)> apply;
        bool replayed = true;
        bool between = false;
    };
    const Change changes[] = {
        {"first", [](Family&, Zor_action*&) {}, false},
        {"again", [](Family&, Zor_action*&) {}},
        {"kept", [](Family&, Zor_action*&) {}},
        {"a part evaluated between two markings", [](Family&, Zor_action*&) {}, true, true},
        {"a new user of the end",
         [&](Family& f, Zor_action*&) {
             f.end = offset(f.end, 1);
             f.actions.push_back(f.end->get_is_created_by());
         },
         false},
        {"after the new user", [](Family&, Zor_action*&) {}},
        {"an object in the middle deleted", [](Family& f, Zor_action*&) { f.chain[150]->set_deleted(); }, false},
        {"after the deletion", [](Family&, Zor_action*&) {}},
        {"effects",
         [&](Family& f, Zor_action*& split) {
             split = run(tst().a_point_split, {{"n", 2}}, {{"p", f.chain[200]}});
             f.actions.push_back(split);
         },
         false},
        {"with effects", [](Family&, Zor_action*&) {}, false},
        {"effects gone", [](Family&, Zor_action*& split) { dbm_free_action(split, true, true); }, false},
        {"after the effects", [](Family&, Zor_action*&) {}},
    };
    double x = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        x += 1;
        c.apply(kept, split_of_kept);
        c.apply(walked, split_of_walked);

        move(kept, x, c.between);
        tst_log().clear();
        Dbm_family_walk walk;
        walk.function = evaluate_unless_deleted;
        const uint64_t replays = dbm_kept_order_replays();
        dbm_visit_family_evaluating(kept.base, kept.base, walk);
        EXPECT_EQ(dbm_kept_order_replays() - replays, c.replayed ? 1u : 0u);
        const std::vector<int> kept_run = places(kept);

        move(walked, x, c.between);
        tst_log().clear();
        evaluate_unless_deleted(walked.base, nullptr);
        walked.base->traverse_family(true, false, false, evaluate_unless_deleted, nullptr);
        EXPECT_EQ(kept_run, places(walked));
        EXPECT_GT(kept_run.size(), 300u);
        EXPECT_EQ(x_of(kept.end), x_of(walked.end));
        EXPECT_EQ(x_of(kept.chain.back()), x + 300);
        EXPECT_EQ(x_of(walked.chain.back()), x + 300);
    }
}
