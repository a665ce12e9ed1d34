// What the object system keeps to answer again without walking the model:
// the family a marking reached, the order in which an evaluation worked off
// its inputs and the places of an action's parameters must follow every
// change of the dependency graph and of what is evaluated, and a basket's
// objects that hold a basket every change of the basket.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "runtime/zor_stop.h"
#include "stop_answer.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// The kept families checked against a walk at each use for the test's
// duration (a difference ends the program with a message).
struct Checked_kept {
    Checked_kept() { dbm_check_kept(true); }
    ~Checked_kept() { dbm_check_kept(false); }
};

std::set<Zor_object*> unevaluated(std::initializer_list<Zor_object*> objects)
{
    std::set<Zor_object*> out;
    for (Zor_object* o : objects)
        if (!o->evaluated_on())
            out.insert(o);
    return out;
}

}  // namespace

// Each change of the graph between two moves of the same point changes
// what its marking reaches: a new user, a parameter given another object,
// a user freed, a cycle made.
TEST_F(Dbm_test, AMarkingAgainReachesTheFamilyAsTheGraphIsAfterEachChange)
{
    Checked_kept checked;
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* d = xy(5, 0);
    Zor_object* x = offset(d, 1);
    ASSERT_TRUE(a && b && c && d && x);
    auto move = [&](Zor_object* moved) {
        moved->uneval(true);
    };
    auto eval_all = [&](std::initializer_list<Zor_object*> objects) {
        for (Zor_object* o : objects)
            EXPECT_TRUE(o->eval());
    };

    // The same move twice: the second from the kept family.
    for (int round = 0; round < 2; ++round) {
        move(a);
        EXPECT_EQ(unevaluated({a, b, c, d, x}), (std::set<Zor_object*>{a, b, c})) << round;
        eval_all({c, x});
    }

    // A new user of the family's last point.
    Zor_object* e = offset(c, 1);
    ASSERT_NE(e, nullptr);
    move(a);
    EXPECT_EQ(unevaluated({a, b, c, d, x, e}), (std::set<Zor_object*>{a, b, c, e}));
    eval_all({e, x});

    // b takes its point from d now: a's family ends at a, d's holds b.
    Zor_action* b_creator = b->get_is_created_by();
    ASSERT_TRUE(b_creator->store_object_par(d, tst().par(tst().a_point_offset, "p")));
    EXPECT_EQ(b_creator->select_obj_par(tst().par(tst().a_point_offset, "p")), d);
    move(a);
    EXPECT_EQ(unevaluated({a, b, c, d, x, e}), (std::set<Zor_object*>{a}));
    eval_all({a, e});
    move(d);
    EXPECT_EQ(unevaluated({a, b, c, d, x, e}), (std::set<Zor_object*>{b, c, d, x, e}));
    eval_all({e, x});
    EXPECT_EQ(x_of(e), 5 + 1 + 1 + 1);

    // The family's last user freed: the next marking does not reach it.
    dbm_free_action(e->get_is_created_by(), true, true);
    move(d);
    EXPECT_EQ(unevaluated({a, b, c, d, x}), (std::set<Zor_object*>{b, c, d, x}));
    eval_all({c, x});

    // A cycle: b takes its point from c, which is made from b. Marking c
    // reaches both once; their evaluation locks instead of recursing.
    ASSERT_TRUE(b_creator->store_object_par(c, tst().par(tst().a_point_offset, "p")));
    move(d);
    EXPECT_EQ(unevaluated({b, c, d, x}), (std::set<Zor_object*>{d, x}));
    eval_all({x});
    move(c);
    move(c);
    EXPECT_EQ(unevaluated({b, c, d, x}), (std::set<Zor_object*>{b, c}));
    zor_boolean locked = false;
    EXPECT_FALSE(c->eval_until(nullptr, &locked, nullptr));
    EXPECT_TRUE(locked);
    EXPECT_FALSE(c->evaluated_on());
}

// A kept marking leaves out the creators that the steps of its objects
// unevaluate, and keeps the actions they do not: a shift of the chain's
// middle point (a manipulator, no creator) and the creator of an object
// that holds flag_no_uneval. Each move of the first point, by the walk and
// by the kept family alike, reaches the end of the chain.
TEST_F(Dbm_test, AKeptMarkingUnevaluatesTheActionsThatTheWalkDoes)
{
    // Not checked against a walk: the check's walk would do the marking.
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_action* moved_on = shift(b, 5);
    Zor_object* c = offset(b, 1);
    Zor_object* d = offset(c, 1);
    ASSERT_TRUE(a && b && moved_on && c && d);
    c->set_flag(flag_no_uneval, true);
    for (int round = 0; round < 3; ++round) {
        const double x = 10.0 * (round + 1);
        write_in_place(a->get_is_created_by(), "x", x);
        const uint64_t serial = dbm_graph_serial;
        a->uneval(true);
        EXPECT_EQ(dbm_graph_serial, serial);
        for (Zor_action* action : {b->get_is_created_by(), moved_on, d->get_is_created_by()})
            EXPECT_FALSE(action->evaluated_on()) << round;
        EXPECT_TRUE(d->eval());
        EXPECT_EQ(x_of(b), x + 1 + 5) << round;
        EXPECT_EQ(x_of(d), x + 1 + 5 + 1 + 1) << round;
    }
}

// A marking from a kept family tells each basket it reaches of the change
// after its objects changed, as the walk does, however the family runs
// between two models; a basket it does not reach keeps its count.
TEST_F(Dbm_test, AKeptMarkingTellsEachBasketItReachesOfTheChange)
{
    // Not checked against a walk here: the walk would make the notes first.
    Zor_basket_rec* first = basket();
    Zor_basket_rec* second = dbm_new_model("second", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_basket_rec* start = dbm_new_model("start", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_basket_rec* untouched = dbm_new_model("untouched", "", false, false, nullptr, nullptr)->get_user_rec();
    // The moved point in a model of its own (its own step comes last);
    // below it the family alternates: b and d in the second model, c here.
    Zor_basket_rec* was_active = dbm_set_active_basket(untouched);
    ASSERT_NE(xy(7, 0), nullptr);
    dbm_set_active_basket(start);
    Zor_object* a = xy(0, 0);
    dbm_set_active_basket(second);
    Zor_object* b = offset(a, 1);
    dbm_set_active_basket(first);
    Zor_object* c = offset(b, 1);
    dbm_set_active_basket(second);
    Zor_object* d = offset(c, 1);
    dbm_set_active_basket(was_active);
    ASSERT_TRUE(a && b && c && d);
    ASSERT_EQ(b->get_basket(), second);
    ASSERT_EQ(c->get_basket(), first);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(d->eval()) << round;
        const uint64_t first_seen = first->display_changes(), second_seen = second->display_changes(),
                       untouched_seen = untouched->display_changes();
        a->uneval(true);
        EXPECT_FALSE(first->only_graphic_states_changed_since(first_seen)) << round;
        EXPECT_FALSE(second->only_graphic_states_changed_since(second_seen)) << round;
        // d, the family's last object, changed after c: the second model's
        // count is the later one, or a count read after c would pass for d.
        EXPECT_GT(second->display_changes(), first->display_changes()) << round;
        EXPECT_EQ(untouched->display_changes(), untouched_seen) << round;
        EXPECT_EQ(unevaluated({a, b, c, d}), (std::set<Zor_object*>{a, b, c, d})) << round;
    }
    ASSERT_TRUE(d->eval());
    EXPECT_EQ(x_of(d), 3);
}

// An object of the family made by an action that holds a basket tells
// that basket of the change too, from the kept family as by the walk; once
// it holds none, it is marked as any object is.
TEST_F(Dbm_test, AKeptMarkingTellsTheBasketThatAnObjectOfTheFamilyHolds)
{
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    ASSERT_TRUE(a && b && c);
    auto* held = new Zor_basket_rec(b);
    b->set_user_rec(held);
    for (int round = 0; round < 4; ++round) {
        if (round == 2) {
            b->set_user_rec(nullptr);  // frees the basket
            held = nullptr;
        }
        ASSERT_TRUE(c->eval()) << round;
        const uint64_t seen = held != nullptr ? held->display_changes() : 0;
        const uint64_t marked = b->get_basket()->display_changes();
        a->uneval(true);
        if (held != nullptr) {
            EXPECT_FALSE(held->only_graphic_states_changed_since(seen)) << round;
        }
        EXPECT_FALSE(b->get_basket()->only_graphic_states_changed_since(marked)) << round;
        EXPECT_EQ(unevaluated({a, b, c}), (std::set<Zor_object*>{a, b, c})) << round;
        EXPECT_FALSE(c->get_is_created_by()->evaluated_on()) << round;
    }
    ASSERT_TRUE(c->eval());
    EXPECT_EQ(x_of(c), 2);
}

namespace {

// What a marking counted and told, and the kept family it left.
struct Marked {
    uint64_t object_flips, action_flips;
    bool first_told, second_told;
    uint64_t family;
    bool operator==(const Marked&) const = default;
};

void PrintTo(const Marked& m, std::ostream* out)
{
    *out << "{flips " << m.object_flips << " / " << m.action_flips << ", told " << m.first_told << " / "
         << m.second_told << ", family " << m.family << "}";
}

}  // namespace

// A marking from the kept family counts the flips of evaluated flags and
// tells the baskets as the walk it stands for does: a creator shared by its
// result and its effects is cleared and counted once, an object already
// unevaluated alone flips nothing, and each of two baskets hears of its
// change only when one of its objects flipped.
TEST_F(Dbm_test, AKeptMarkingCountsTheFlipsAndTellsTheBasketsAsTheWalk)
{
    Zor_basket_rec* first = basket();
    Zor_basket_rec* second = dbm_new_model("second", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_basket_rec* start = dbm_new_model("start", "", false, false, nullptr, nullptr)->get_user_rec();
    // The moved point in a model of its own: its own step tells only that.
    Zor_basket_rec* was_active = dbm_set_active_basket(start);
    Zor_object* a = xy(0, 0);
    dbm_set_active_basket(was_active);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", a}});
    ASSERT_NE(split, nullptr);
    Zor_object* b = split->select_result();
    const std::vector<Zor_object*> effects = split->get_effects();
    ASSERT_EQ(effects.size(), 2u);
    for (Zor_object* e : effects)
        ASSERT_EQ(e->get_is_created_by(), split);
    dbm_set_active_basket(second);
    Zor_object* c = offset(b, 1);
    dbm_set_active_basket(was_active);
    Zor_object* d = offset(c, 1);
    ASSERT_TRUE(b && c && d);
    ASSERT_EQ(c->get_basket(), second);
    ASSERT_EQ(d->get_basket(), first);

    // `alone`: unevaluated alone before the move.
    auto mark = [&](const std::vector<Zor_object*>& alone) {
        for (Zor_object* o : {d, effects[0], effects[1]})
            EXPECT_TRUE(o->eval());
        for (Zor_object* o : alone)
            o->uneval(false);
        const uint64_t objects = dbm_object_eval_flips, actions = dbm_action_eval_flips;
        const uint64_t first_seen = first->display_changes(), second_seen = second->display_changes();
        a->uneval(true);
        EXPECT_EQ(unevaluated({a, b, c, d, effects[0], effects[1]}).size(), 6u);
        for (Zor_object* o : {b, c, d})
            EXPECT_FALSE(o->get_is_created_by()->evaluated_on());
        return Marked{dbm_object_eval_flips - objects, dbm_action_eval_flips - actions,
                      !first->only_graphic_states_changed_since(first_seen),
                      !second->only_graphic_states_changed_since(second_seen), dbm_last_kept_marking().family};
    };
    // Unevaluated alone before: none, the second model's only object, one
    // result of the split and one of its effects, every object of the first
    // model. The walk's counts and notes, then those of the kept family
    // that the walk made, taken by the next marking.
    const std::vector<std::vector<Zor_object*>> cases = {
        {}, {c}, {b, effects[1]}, {b, effects[0], effects[1], d}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        dbm_forget_kept();
        const uint64_t serial = dbm_graph_serial;
        const Marked walked = mark(cases[i]);
        const Marked kept = mark(cases[i]);
        ASSERT_EQ(dbm_graph_serial, serial) << i;
        ASSERT_NE(walked.family, 0u) << i;
        // The same family's number: the second marking did not walk.
        EXPECT_EQ(kept, walked) << i;
    }
    const Marked plain = mark({});
    EXPECT_EQ(plain.object_flips, 6u);  // each object once
    EXPECT_EQ(plain.action_flips, 4u);  // each creator once, the split too
    EXPECT_TRUE(plain.first_told && plain.second_told);
    // Nothing of the first model flipped: it is not told.
    const Marked none_first = mark(cases.back());
    EXPECT_FALSE(none_first.first_told);
    EXPECT_TRUE(none_first.second_told);
    ASSERT_TRUE(d->eval());
    EXPECT_EQ(x_of(d), 2);
}

// A family whose objects take each of the marking's steps, in runs within
// one basket and across two models: offsets, one that holds flag_no_uneval,
// one that holds a basket. The marking from the kept family counts, tells
// and leaves evaluated what the walk does, whichever of them were
// unevaluated alone before.
TEST_F(Dbm_test, AKeptMarkingOfEveryKindOfStepEndsAsTheWalk)
{
    Zor_basket_rec* first = basket();
    Zor_basket_rec* second = dbm_new_model("second", "", false, false, nullptr, nullptr)->get_user_rec();
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* d = offset(c, 1);
    Zor_basket_rec* was_active = dbm_set_active_basket(second);
    Zor_object* e = offset(d, 1);
    dbm_set_active_basket(was_active);
    Zor_object* f = offset(e, 1);
    ASSERT_TRUE(a && b && c && d && e && f);
    c->set_flag(flag_no_uneval, true);
    auto* held = new Zor_basket_rec(d);
    d->set_user_rec(held);
    const std::vector<Zor_object*> family = {b, c, d, e, f};

    struct Ended {
        Marked marked;
        bool held_told;
        std::vector<bool> evaluated;  // of the objects, then of their creators
        bool operator==(const Ended&) const = default;
    };
    auto mark = [&](const std::vector<Zor_object*>& alone) {
        EXPECT_TRUE(f->eval());
        for (Zor_object* o : alone)
            o->uneval(false);
        const uint64_t objects = dbm_object_eval_flips, actions = dbm_action_eval_flips;
        const uint64_t first_seen = first->display_changes(), second_seen = second->display_changes(),
                       held_seen = held->display_changes();
        a->uneval(true);
        Ended ended{{dbm_object_eval_flips - objects, dbm_action_eval_flips - actions,
                     !first->only_graphic_states_changed_since(first_seen),
                     !second->only_graphic_states_changed_since(second_seen), dbm_last_kept_marking().family},
                    !held->only_graphic_states_changed_since(held_seen),
                    {}};
        for (Zor_object* o : family)
            ended.evaluated.push_back(o->evaluated_on());
        for (Zor_object* o : family)
            ended.evaluated.push_back(o->get_is_created_by()->evaluated_on());
        return ended;
    };
    const std::vector<std::vector<Zor_object*>> cases = {{}, {c}, {d}, {b, e}, {b, c, d, e, f}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        dbm_forget_kept();
        const Ended walked = mark(cases[i]);
        ASSERT_NE(walked.marked.family, 0u) << i;
        EXPECT_EQ(std::count(walked.evaluated.begin(), walked.evaluated.end(), true), 0) << i;
        // The same family's number too: the second marking did not walk.
        EXPECT_TRUE(mark(cases[i]) == walked) << i;
    }
    ASSERT_TRUE(f->eval());
    EXPECT_EQ(x_of(f), 5);
}

// The parameter of a node is taken where the last look-up found it only
// when it is the node's: an alternative resolved to another branch, and a
// parameter taken out of the chain, answer as a search does.
TEST_F(Dbm_test, AParameterIsFoundByItsNodeWhereverItsChainHasIt)
{
    zor_node_rec* src = tst().par(tst().a_point_alt, "src");
    ASSERT_NE(src, nullptr);
    // The alternative's two branches, point and real, in the schema's order.
    zor_node_rec* as_point = nullptr;
    zor_node_rec* as_real = nullptr;
    for (zor_node_rec* n = cdl_get_pars_of_alt(src); n != nullptr; n = n->right)
        (n->typ == appl_ref_object_of_par ? as_point : as_real) = n;
    ASSERT_TRUE(as_point != nullptr && as_real != nullptr);

    Zor_object* p = xy(3, 0);
    Zor_action* by_point = dbm_create_pseudo_interactive_action(basket(), tst().a_point_alt);
    Zor_action* by_real = dbm_create_pseudo_interactive_action(basket(), tst().a_point_alt);
    ASSERT_TRUE(by_point && by_real);
    Zor_par* alt = by_point->find_par(src);
    ASSERT_NE(alt, nullptr);
    Zor_par* branch = alt->resolve(as_point, by_point);
    ASSERT_NE(branch, nullptr);
    ASSERT_TRUE(branch->set_object(p));
    ASSERT_NE(by_real->find_par(src)->resolve(as_real, by_real), nullptr);

    // Asked in turn, each answers for its own chain.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(by_point->select_obj_par(as_point), p);
        EXPECT_EQ(by_real->select_obj_par(as_point), nullptr);
        EXPECT_EQ(by_point->find_par(as_real), nullptr);
        EXPECT_NE(by_real->find_par(as_real), nullptr);
        EXPECT_EQ(by_point->find_par(src), nullptr);
    }
    dbm_free_action(by_point, true, true);
    dbm_free_action(by_real, true, true);
}

namespace {
// Frees one object the first time another is told evaluated.
struct Freeing_display : Dbm_display_interface {
    Zor_object* when = nullptr;
    Zor_action* free_creator_of = nullptr;
    void object_evaluated(Zor_object* object, const char* reason) override
    {
        if (object == when && std::string(reason) == "post_eval" && free_creator_of != nullptr) {
            Zor_action* creator = free_creator_of;
            free_creator_of = nullptr;
            dbm_free_action(creator, true, true);
        }
    }
};
}  // namespace

// An object freed while its family is evaluated again is no longer reached
// by the next marking of the point it hung on.
TEST_F(Dbm_test, AnObjectFreedInsideAnEvaluationLeavesTheNextMarking)
{
    Checked_kept checked;
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* leaf = offset(c, 1);
    ASSERT_TRUE(a && b && c && leaf);
    a->uneval(true);
    EXPECT_TRUE(leaf->eval());
    a->uneval(true);  // kept from here

    Freeing_display display;
    display.when = b;
    display.free_creator_of = leaf->get_is_created_by();
    {
        const Tst_installed_display installed(&display);
        EXPECT_TRUE(c->eval());
    }
    EXPECT_EQ(display.free_creator_of, nullptr) << "nothing freed";

    tst_executions().clear();
    a->uneval(true);
    EXPECT_EQ(unevaluated({a, b, c}), (std::set<Zor_object*>{a, b, c}));
    EXPECT_TRUE(c->eval());
    EXPECT_EQ(tst_executed("point_offset"), 2);
    EXPECT_EQ(x_of(c), 2);
}

// A stopped re-evaluation, then the same move again from the kept family:
// the whole chain is right when it is needed.
TEST_F(Dbm_test, AStoppedReevaluationAndTheNextMoveOfTheSamePointEndRight)
{
    Checked_kept checked;
    Zor_object* first = xy(0, 0);
    std::vector<Zor_object*> chain{first};
    for (int i = 0; i < 300; ++i)
        chain.push_back(offset(chain.back(), 1));
    for (int round = 0; round < 3; ++round) {
        const double x = 10.0 * (round + 1);
        tst_executions().clear();
        Test_stop_after stop(50);
        zor_install_stop(&stop, "test");
        edit(first->get_is_created_by(), "x", x);
        zor_install_stop(nullptr, nullptr);
        EXPECT_LT(tst_executed("point_offset"), 300) << "not stopped";
        first->uneval(true);
        EXPECT_TRUE(chain.back()->eval());
        for (std::size_t i = 0; i < chain.size(); ++i)
            ASSERT_EQ(x_of(chain[i]), x + static_cast<double>(i)) << round << " " << i;
    }
}

// The objects of a basket that hold a basket of their own (layers among
// them) come in the basket's order, as a walk of it finds them, through
// entries, removals and a basket given to an object already entered.
TEST_F(Dbm_test, TheObjectsHoldingABasketComeInTheBasketsOrder)
{
    auto walked = [&] {
        std::vector<Zor_object*> out;
        for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_user_rec() != nullptr)
                out.push_back(o);
        return out;
    };
    auto kept = [&] {
        std::span<Zor_object* const> list = basket()->nested_in_order();
        return std::vector<Zor_object*>(list.begin(), list.end());
    };
    Zor_object* first = tst_make_layer(basket(), "first");
    ASSERT_NE(xy(0, 0), nullptr);  // an object between the two layers
    Zor_object* second = tst_make_layer(basket(), "second");
    Zor_object* q = xy(1, 0);
    EXPECT_EQ(kept(), (std::vector<Zor_object*>{first, second}));
    EXPECT_EQ(kept(), walked());

    basket()->remove(first);
    EXPECT_EQ(kept(), (std::vector<Zor_object*>{second}));
    basket()->append(first);
    EXPECT_EQ(kept(), (std::vector<Zor_object*>{second, first}));
    EXPECT_EQ(kept(), walked());

    // q stands before first in the order when it is given a basket.
    q->set_user_rec(new Zor_basket_rec(q));
    EXPECT_EQ(kept(), (std::vector<Zor_object*>{second, q, first}));
    EXPECT_EQ(kept(), walked());
    q->set_user_rec(nullptr);
    EXPECT_EQ(kept(), (std::vector<Zor_object*>{second, first}));
    EXPECT_EQ(kept(), walked());
    EXPECT_EQ(basket()->nested_basket_count(), 2u);
}

namespace {
// A graph of every kind of step the walk over the inputs meets: branches
// that meet, effects, a manipulator; its actions in the order made.
struct Graph {
    Zor_object* base = nullptr;
    Zor_object* last = nullptr;
    Zor_action* split = nullptr;
    Zor_action* far = nullptr;
    std::vector<const Zor_action*> actions;
};
}  // namespace

// The evaluations after a change run in the order the walk over the inputs
// gives, whether that order is kept from the evaluation before or found
// again: the same changes on two equal graphs, one evaluated with its kept
// orders, the other with every kept order forgotten first, run the same
// actions in the same order to the same places, also where a step changes
// the graph (new effects) or another point moved than the time before.
TEST_F(Dbm_test, AnEvaluationRunsInTheWalksOrderWhetherItsOrderIsKeptOrFoundAgain)
{
    // Only walks of some length are kept: one branch is a chain of 300.
    auto build = [&] {
        Graph g;
        g.base = xy(0, 0);
        g.actions.push_back(g.base->get_is_created_by());
        Zor_object* b = g.base;
        for (int i = 0; i < 300; ++i) {
            b = offset(b, 0.01);
            g.actions.push_back(b->get_is_created_by());
        }
        Zor_object* c = offset(g.base, 2);
        g.far = c->get_is_created_by();
        g.split = run(tst().a_point_split, {{"n", 2}}, {{"p", b}});
        Zor_object* d = mid({b, c, g.split->select_result()});
        EXPECT_NE(shift(c, 1), nullptr);
        g.last = offset(d, 1);
        for (Zor_object* o : {c, g.split->select_result(), d, g.last})
            g.actions.push_back(o->get_is_created_by());
        return g;
    };
    Graph kept_graph = build(), found_graph = build();
    ASSERT_NE(kept_graph.last, nullptr);
    ASSERT_NE(found_graph.last, nullptr);
    // A value changed; with `mark` the action's family marked at once.
    auto store = [&](Zor_action* action, const char* par, double value, bool mark) {
        set_real(action, par, value);
        if (mark)
            action->uneval(true);
    };
    auto set = [&](Zor_action* action, const char* par, double value) { store(action, par, value, true); };
    // The actions run, each by its place in its graph (or -1 for another).
    auto places = [](const Graph& g) { return tst_logged_places(g.actions); };
    // A change of the same point as the time before is replayed.
    struct Change {
        const char* name;
        std::function<void(Graph&)> apply;
        bool replayed;
    };
    const Change changes[] = {
        {"base to 10", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 10); }, false},
        {"base to 20", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 20); }, true},
        {"base to 30", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 30); }, true},
        {"three effects", [&](Graph& g) { set(g.split, "n", 3); }, false},
        {"base to 40", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 40); }, false},
        {"the far branch", [&](Graph& g) { set(g.far, "d", 5); }, false},
        {"base to 50", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 50); }, false},
        {"base to 60", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 60); }, true},
        // The split makes a fourth effect in the middle of the replay: the
        // walk goes on from there.
        {"four effects by the base",
         [&](Graph& g) {
             store(g.split, "n", 4, false);
             set(g.base->get_is_created_by(), "x", 70);
         },
         true},
        {"base to 80", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 80); }, false},
        {"base to 90", [&](Graph& g) { set(g.base->get_is_created_by(), "x", 90); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(kept_graph);
        tst_log().clear();
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(kept_graph.last->eval());
        EXPECT_EQ(dbm_kept_order_replays() - replays, c.replayed ? 1u : 0u);
        const std::vector<int> kept_run = places(kept_graph);
        c.apply(found_graph);
        dbm_forget_kept_orders(found_graph.last);
        tst_log().clear();
        EXPECT_TRUE(found_graph.last->eval());
        EXPECT_EQ(kept_run, places(found_graph));
        EXPECT_FALSE(kept_run.empty());
        EXPECT_EQ(x_of(kept_graph.last), x_of(found_graph.last));
        EXPECT_EQ(kept_graph.split->get_effects().size(), found_graph.split->get_effects().size());
    }
    EXPECT_EQ(kept_graph.split->get_effects().size(), 4u);
}

// A replayed order hands each action the inputs it resolved when the order
// was kept: they must be the action's inputs as the graph is now. A
// parameter given another object, that object failing and coming back, and
// a cycle made, each followed by two moves of the same point (the second
// one replayed).
TEST_F(Dbm_test, AReplayedOrderAsksTheInputsThatTheActionsHoldNow)
{
    Zor_object* base = xy(0, 0);
    std::vector<Zor_object*> chain{base};
    for (int i = 0; i < 300; ++i)
        chain.push_back(offset(chain.back(), 1));
    Zor_object* side = offset(xy(100, 0), 1);
    ASSERT_NE(side, nullptr);
    constexpr std::size_t joint_at = 20;
    Zor_action* joint = chain[joint_at]->get_is_created_by();
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    // The base by its x or the side point by its offset; the chain's head
    // and end evaluated. Answers whether the end's evaluation was replayed.
    auto move = [&](Zor_object* point, double value) {
        set_real(point->get_is_created_by(), point == side ? "d" : "x", value);
        point->get_is_created_by()->uneval(true);
        chain[joint_at - 1]->eval();
        const uint64_t replays = dbm_kept_order_replays();
        chain.back()->eval();
        return dbm_kept_order_replays() - replays == 1;
    };
    // The head at x + i; the tail from the joint on valid or not, at
    // joint_x + i - joint_at.
    auto expect_chain = [&](double x, double joint_x, bool tail_valid) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const bool tail = i >= joint_at;
            ASSERT_EQ(chain[i]->valid_on(), !tail || tail_valid) << i;
            if (chain[i]->valid_on()) {
                ASSERT_EQ(x_of(chain[i]), tail ? joint_x + double(i - joint_at) : x + double(i)) << i;
            }
        }
    };

    EXPECT_FALSE(move(base, 10));
    EXPECT_TRUE(move(base, 20));
    expect_chain(20, 20 + double(joint_at), true);

    // The joint takes the side point: the tail hangs on it now.
    ASSERT_TRUE(joint->store_object_par(side, p));
    joint->uneval(true);
    EXPECT_FALSE(move(side, 2));
    EXPECT_TRUE(move(side, 3));
    expect_chain(20, 104, true);

    // The side point fails: the replayed joint must see it fail, not take
    // the point before it on the chain, which is at rest.
    move(side, -1);
    EXPECT_TRUE(move(side, -2));
    EXPECT_FALSE(side->valid_on());
    expect_chain(20, 0, false);
    // And back: the tail follows the side point again.
    move(side, 4);
    EXPECT_TRUE(move(side, 5));
    expect_chain(20, 106, true);

    // The joint's input made the chain's end: refused by the check, and
    // when stored anyway the evaluation locks instead of running in a
    // circle; given its point back, the chain is whole again.
    Zor_object* conflict = nullptr;
    EXPECT_FALSE(dbm_par_allowed_for_action(joint, chain.back(), &conflict));
    ASSERT_TRUE(joint->store_object_par(chain.back(), p));
    joint->uneval(true);
    zor_boolean locked = false;
    EXPECT_FALSE(chain.back()->eval_until(nullptr, &locked, nullptr));
    EXPECT_FALSE(joint->get_flag(flag_under_evaluation));
    ASSERT_TRUE(joint->store_object_par(chain[joint_at - 1], p));
    joint->uneval(true);
    EXPECT_FALSE(move(base, 70));
    EXPECT_TRUE(move(base, 80));
    expect_chain(80, 80 + double(joint_at), true);
}

namespace {
// Hears the display's evaluation hooks and executions; with `on_heard` set,
// calls it for every object told evaluated.
struct Hearing_display : Dbm_display_interface {
    std::vector<std::pair<const void*, std::string>> heard;
    std::function<void(Zor_object*)> on_heard;
    void set_executing_action(Zor_action* action) override
    {
        heard.emplace_back(action, action != nullptr ? "execute" : "executed");
    }
    void object_evaluated(Zor_object* object, const char* reason) override
    {
        heard.emplace_back(object, reason);
        if (on_heard)
            on_heard(object);
    }
};
}  // namespace

// A kept order replayed with a display installed after it was kept tells
// the display what a walk tells it, in the same order; a hook that changes
// a value further down the chain in the middle of the replay, or gives a
// parameter there another object, is seen by the rest of the evaluation.
TEST_F(Dbm_test, AReplayTellsTheDisplayWhatAWalkTellsIt)
{
    constexpr int length = 300, heard_at = 100, changed_at = 200;
    auto build = [&] {
        std::vector<Zor_object*> chain{xy(0, 0)};
        for (int i = 0; i < length; ++i)
            chain.push_back(offset(chain.back(), 1));
        return chain;
    };
    std::vector<Zor_object*> kept_chain = build(), found_chain = build();
    ASSERT_NE(kept_chain.back(), nullptr);
    ASSERT_NE(found_chain.back(), nullptr);
    Hearing_display display;
    // What the display heard as places in the chain: an object by its
    // place, its creator by its place + 1000, none as -1.
    auto places = [&](const std::vector<Zor_object*>& chain) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& [element, reason] : display.heard) {
            int place = -1;
            for (std::size_t i = 0; i < chain.size() && place < 0; ++i) {
                if (element == chain[i])
                    place = int(i);
                else if (element == chain[i]->get_is_created_by())
                    place = int(i) + 1000;
            }
            out.emplace_back(place, reason);
        }
        return out;
    };
    // The base moved to x, the chain's end evaluated; answers what the
    // display heard and whether the evaluation was replayed.
    auto move = [&](std::vector<Zor_object*>& chain, double x, bool forget) {
        move_chain_base(chain, x, forget);
        display.heard.clear();
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(chain.back()->eval());
        return std::make_pair(places(chain), dbm_kept_order_replays() - replays == 1);
    };
    // The point at changed_at hangs on the one at `input` by `step`; the
    // one before it, left without users, is not evaluated with the chain.
    auto expect_chain = [&](const std::vector<Zor_object*>& chain, double x, int input, double step) {
        for (int i = 0; i <= length; ++i) {
            if (i == changed_at - 1 && input != i)
                continue;
            const double want = i < changed_at ? x + i : x + input + step + (i - changed_at);
            ASSERT_EQ(x_of(chain[std::size_t(i)]), want) << i;
        }
    };

    move(kept_chain, 10, false);
    const Tst_installed_display installed(&display);
    // What the hook does when the point at heard_at is told evaluated.
    enum class Hook { none, value, input };
    struct Round {
        double x;
        Hook hook;
        bool replayed;
    };
    // A value changed leaves the graph as it was: the next move is replayed.
    const Round rounds[] = {{20, Hook::none, true},  {30, Hook::value, true}, {40, Hook::none, true},
                            {50, Hook::input, true}, {60, Hook::none, false}, {70, Hook::none, true}};
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    double step = 1;
    int input = changed_at - 1;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.x);
        // Each chain's own hook, set before its move.
        auto hook_for = [&](std::vector<Zor_object*>& chain) {
            display.on_heard = nullptr;
            if (r.hook != Hook::none)
                display.on_heard = [&](Zor_object* object) {
                    if (object != chain[heard_at])
                        return;
                    Zor_action* changed = chain[changed_at]->get_is_created_by();
                    if (r.hook == Hook::value)
                        set_real(changed, "d", 5);
                    else
                        ASSERT_TRUE(changed->store_object_par(chain[changed_at - 2], p));
                };
        };
        hook_for(kept_chain);
        const auto [kept_heard, replayed] = move(kept_chain, r.x, false);
        hook_for(found_chain);
        const auto [found_heard, found_replayed] = move(found_chain, r.x, true);
        display.on_heard = nullptr;
        EXPECT_EQ(replayed, r.replayed);
        EXPECT_FALSE(found_replayed);
        EXPECT_EQ(kept_heard, found_heard);
        // Every object the end needs told evaluated once.
        EXPECT_EQ(std::count_if(kept_heard.begin(), kept_heard.end(),
                                [](const auto& h) { return h.second == "post_eval"; }),
                  input == changed_at - 1 ? length + 1 : length);
        if (r.hook == Hook::value)
            step = 5;
        if (r.hook == Hook::input)
            input = changed_at - 2;
        expect_chain(kept_chain, r.x, input, step);
        expect_chain(found_chain, r.x, input, step);
    }
}

// A marking from a kept family answers the check of the kept order that
// follows it only while nothing changed the state in between: right after
// the move the end's evaluation replays; with half the chain evaluated
// after the move it walks (a replay there would be found by the check of
// kept answers against the full reads).
TEST_F(Dbm_test, AKeptMarkingAnswersTheNextEvaluationOnlyWhileNothingChangedSince)
{
    const Checked_kept checked;
    Zor_object* base = xy(0, 0);
    std::vector<Zor_object*> chain{base};
    for (int i = 0; i < 300; ++i)
        chain.push_back(offset(chain.back(), 1));
    Zor_action* creator = base->get_is_created_by();
    // The base's value set and its family marked from the base.
    auto move = [&](double x) {
        set_real(creator, "x", x);
        base->uneval(true);
    };
    // Whether the end's evaluation was replayed.
    auto eval_end = [&] {
        const uint64_t replays = dbm_kept_order_replays();
        EXPECT_TRUE(chain.back()->eval());
        return dbm_kept_order_replays() - replays == 1;
    };
    move(1);
    eval_end();
    move(2);
    eval_end();

    move(3);
    const Dbm_kept_marking marking = dbm_last_kept_marking();
    ASSERT_NE(marking.family, 0u);
    EXPECT_NE(std::find(marking.objects.begin(), marking.objects.end(), chain.back()), marking.objects.end());
    EXPECT_TRUE(eval_end());
    EXPECT_EQ(dbm_last_kept_marking().family, 0u);
    EXPECT_EQ(x_of(chain.back()), 303);

    for (std::size_t half : {std::size_t{150}, std::size_t{1}, chain.size() - 2}) {
        SCOPED_TRACE(half);
        move(double(half));
        chain[half]->eval();
        EXPECT_EQ(dbm_last_kept_marking().family, 0u);
        EXPECT_FALSE(eval_end());
        for (std::size_t i = 0; i < chain.size(); ++i)
            ASSERT_EQ(x_of(chain[i]), double(half + i)) << i;
    }
    // Walked once more for the whole chain, then answered again.
    move(7);
    EXPECT_FALSE(eval_end());
    move(8);
    EXPECT_TRUE(eval_end());
    EXPECT_EQ(x_of(chain.back()), 308);
}

// A hook that frees an object still waiting in the walk over the inputs
// (here the second input of the end, met after the long first one is done):
// the walk must not read it again, whether it was recording the order or
// taking it up after a replayed step that was not clean. The end then
// evaluates with the input it has left.
TEST_F(Dbm_test, AnInputFreedByAHookWhileItWaitsInTheWalkIsNotReadAgain)
{
    struct Round {
        const char* name;
        bool replayed;
    };
    for (const Round& r : {Round{"walked", false}, Round{"replayed", true}}) {
        SCOPED_TRACE(r.name);
        std::vector<Zor_object*> chain{xy(0, 0)};
        for (int i = 0; i < 300; ++i)
            chain.push_back(offset(chain.back(), 1));
        Zor_object* waiting = offset(chain[0], 1000);
        Zor_object* end = mid({chain.back(), waiting});
        ASSERT_NE(end, nullptr);
        Zor_action* base = chain[0]->get_is_created_by();
        auto move = [&](double x) {
            set_real(base, "x", x);
            base->uneval(true);
        };
        move(1);
        EXPECT_TRUE(end->eval());
        EXPECT_EQ(x_of(end), (300 + 1 + 1001) / 2.0);
        move(2);
        if (!r.replayed)
            dbm_forget_kept_orders(end);

        Freeing_display display;
        display.when = chain[100];
        display.free_creator_of = waiting->get_is_created_by();
        const uint64_t replays = dbm_kept_order_replays();
        {
            const Tst_installed_display installed(&display);
            EXPECT_TRUE(end->eval());
        }
        EXPECT_EQ(dbm_kept_order_replays() - replays, r.replayed ? 1u : 0u);
        EXPECT_EQ(display.free_creator_of, nullptr) << "nothing freed";
        EXPECT_EQ(x_of(end), 302);
    }
}

// An object given another type between two moves (a user object read again
// as another type) asks for what the properties of its new type refer to:
// the next evaluation must not replay the inputs that its old type pushed.
// Two equal graphs, one evaluated from its kept order and one with that
// order forgotten, evaluate the same.
TEST_F(Dbm_test, AnObjectRetypedBetweenTwoMovesIsWalkedAsItsNewType)
{
    struct Graph {
        Zor_object* base;
        Zor_object* target;
        Zor_object* marker;
        Zor_object* end;
    };
    auto retype = [&](Zor_object* object, zor_node_rec* type) {
        ASSERT_EQ(dbm_prepare_object(basket(), type, object->get_unique_nr(), nullptr, true, false), object);
        ASSERT_EQ(object->get_main_type(), type);
    };
    auto build = [&] {
        Graph g{};
        g.base = xy(0, 0);
        Zor_object* last = g.base;
        for (int i = 0; i < 300; ++i)
            last = offset(last, 1);
        // A user object whose property refers to a point off the chain
        // that nothing else needs; taken as a point by the end while it has
        // that type, then a marker again.
        g.target = offset(g.base, 5);
        g.marker = dbm_create_object(basket(), tst().o_marker);
        static_cast<Tst_marker*>(g.marker)->target = g.target;
        g.marker->set_flag(flag_user_type, true);
        g.marker->close(true, true);
        retype(g.marker, tst().o_point);
        g.end = mid({last, g.marker});
        retype(g.marker, tst().o_marker);
        return g;
    };
    Graph kept_graph = build(), found_graph = build();
    ASSERT_NE(kept_graph.end, nullptr);
    ASSERT_NE(found_graph.end, nullptr);
    auto move = [&](Graph& g, double x, bool forget) {
        Zor_action* base = g.base->get_is_created_by();
        set_real(base, "x", x);
        base->uneval(true);
        if (forget)
            dbm_forget_kept_orders(g.end);
        tst_executions().clear();
        EXPECT_TRUE(g.end->eval());
        return tst_executed("point_offset");
    };
    for (Graph* g : {&kept_graph, &found_graph}) {
        move(*g, 1, false);
        EXPECT_TRUE(g->target->evaluated_on()) << "the marker's target is its input";
    }
    // A point again: without properties its target is no input.
    for (Graph* g : {&kept_graph, &found_graph})
        retype(g->marker, tst().o_point);
    const uint64_t replays = dbm_kept_order_replays();
    const int kept_offsets = move(kept_graph, 2, false);
    const bool replayed = dbm_kept_order_replays() != replays;
    EXPECT_EQ(kept_offsets, move(found_graph, 2, true));
    EXPECT_FALSE(found_graph.target->evaluated_on());
    EXPECT_FALSE(kept_graph.target->evaluated_on()) << (replayed ? "replayed" : "walked");
}

// Many small results of one point evaluated one by one after each move, a
// long chain among them: each small result runs its actions in the same
// order whether its walk is noted or not, and the chain's order is still
// kept and replayed after the first moves.
TEST_F(Dbm_test, AChainAmongManySmallWalksIsStillKeptAndEachSmallWalkKeepsItsOrder)
{
    Zor_object* base = xy(0, 0);
    struct Small {
        Zor_object* result;
        std::vector<const Zor_action*> actions;  // the order of a walk
    };
    std::vector<Small> small;
    for (int i = 0; i < 40; ++i) {
        Zor_object* b = offset(base, 1);
        Zor_object* c = offset(b, i);
        Zor_object* m = mid({c, b, offset(c, 1)});
        ASSERT_NE(m, nullptr);
        small.push_back({m, {}});
    }
    Zor_object* end = base;
    for (int i = 0; i < 300; ++i)
        end = offset(end, 1);
    ASSERT_NE(end, nullptr);
    std::vector<bool> replayed;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const double x = 10.0 * (round + 1);
        set_real(base->get_is_created_by(), "x", x);
        base->get_is_created_by()->uneval(true);
        for (std::size_t i = 0; i < small.size(); ++i) {
            tst_log().clear();
            ASSERT_TRUE(small[i].result->eval());
            // The mid of x+1+i, x+1 and x+2+i.
            EXPECT_DOUBLE_EQ(x_of(small[i].result), x + (4.0 + 2.0 * double(i)) / 3.0) << i;
            std::vector<const Zor_action*> run(tst_log().begin(), tst_log().end());
            if (i == 0)
                run.erase(run.begin());  // the base, evaluated by the first alone
            if (round == 0)
                small[i].actions = run;
            else
                EXPECT_EQ(run, small[i].actions) << i;
        }
        const uint64_t replays = dbm_kept_order_replays();
        ASSERT_TRUE(end->eval());
        EXPECT_DOUBLE_EQ(x_of(end), x + 300.0);
        replayed.push_back(dbm_kept_order_replays() != replays);
    }
    EXPECT_TRUE(replayed[2] && replayed[3]);
    EXPECT_EQ(small[0].actions.size(), 4u);
}

// A change of the graph drops only the kept orders that pass through what
// it touches: the orders of a chain beside it stand and are replayed, the
// chain it touched is walked again and kept anew. The same changes on an
// equal graph evaluated with every kept order forgotten first run the same
// actions in the same order and give the same points.
TEST_F(Dbm_test, AChangeOfTheGraphInOneFamilyLeavesTheKeptOrderOfAnother)
{
    Checked_kept checked;
    struct Chains {
        std::vector<Zor_object*> a, b;
        Zor_action* user = nullptr;  // a later user of b's middle
        std::vector<const Zor_action*> actions;
    };
    auto build = [&] {
        Chains g;
        g.a = chain_of_offsets(xy(0, 0), 300);
        g.b = chain_of_offsets(xy(0, 5), 300);
        for (const auto* chain : {&g.a, &g.b})
            for (Zor_object* o : *chain)
                g.actions.push_back(o->get_is_created_by());
        return g;
    };
    Chains kept_graph = build(), found_graph = build();
    ASSERT_NE(kept_graph.a.back(), nullptr);
    ASSERT_NE(found_graph.b.back(), nullptr);
    const auto p_par = tst().par(tst().a_point_offset, "p");
    struct Step {
        const char* name;
        std::function<void(Chains&)> change;  // of the graph, or none
        bool moves_a;                         // else b's base moves
        bool replayed;
    };
    double x = 0;
    const Step steps[] = {
        {"a first", nullptr, true, false},
        {"b first", nullptr, false, false},
        {"a again", nullptr, true, true},
        {"b again", nullptr, false, true},
        {"a user of b's middle, then a",
         [&](Chains& g) {
             Zor_object* u = offset(g.b[150], 1);
             ASSERT_NE(u, nullptr);
             g.user = u->get_is_created_by();
             g.actions.push_back(g.user);
         },
         true, true},
        {"b after its new user", nullptr, false, false},
        {"b kept anew", nullptr, false, true},
        {"b's user freed, then a", [&](Chains& g) { dbm_free_action(g.user, true, true); }, true, true},
        {"b after its user went", nullptr, false, false},
        {"a point of b takes a's, then a",
         [&](Chains& g) { ASSERT_TRUE(g.b[150]->get_is_created_by()->store_object_par(g.a[10], p_par)); }, true,
         false},
        {"a kept anew with b's half", nullptr, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        x += 10;
        auto apply = [&](Chains& g, bool forget) {
            if (s.change)
                s.change(g);
            move_chain_base(s.moves_a ? g.a : g.b, x, forget);
            tst_log().clear();
        };
        apply(kept_graph, false);
        const uint64_t replays = dbm_kept_order_replays();
        Zor_object* kept_end = s.moves_a ? kept_graph.a.back() : kept_graph.b.back();
        ASSERT_TRUE(kept_end->eval());
        EXPECT_EQ(dbm_kept_order_replays() - replays, s.replayed ? 1u : 0u);
        const std::vector<int> kept_run = tst_logged_places(kept_graph.actions);
        EXPECT_FALSE(kept_run.empty());
        apply(found_graph, true);
        Zor_object* found_end = s.moves_a ? found_graph.a.back() : found_graph.b.back();
        ASSERT_TRUE(found_end->eval());
        EXPECT_EQ(kept_run, tst_logged_places(found_graph.actions));
        EXPECT_EQ(x_of(kept_end), x_of(found_end));
        for (Zor_object* o : {kept_graph.a.back(), kept_graph.b.back()})
            ASSERT_TRUE(o->eval());
        for (Zor_object* o : {found_graph.a.back(), found_graph.b.back()})
            ASSERT_TRUE(o->eval());
        EXPECT_EQ(x_of(kept_graph.b.back()), x_of(found_graph.b.back()));
    }
}
