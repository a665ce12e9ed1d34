// Family and ancestor traversals, markers, ordered groups.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

std::vector<Zor_object*> family(Zor_object* o, zor_boolean recursive = true, zor_boolean hidden = false)
{
    std::vector<Zor_object*> seen;
    o->traverse_family(recursive, false, hidden, [](Zor_object* x, void* d) {
        static_cast<std::vector<Zor_object*>*>(d)->push_back(x);
    }, &seen);
    return seen;
}

std::vector<Zor_object*> ancestors(Zor_object* o)
{
    std::vector<Zor_object*> seen;
    o->traverse_ancestors([](Zor_object* x, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(x); },
                          true, false, &seen);
    return seen;
}

}  // namespace

TEST_F(Dbm_test, FamilyOfADiamondVisitsEveryMemberOnceWithoutItsStart)
{
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(a, 2);
    Zor_object* d = mid({b, c});
    Zor_object* e = xy(9, 9);
    EXPECT_EQ(family(a), (std::vector<Zor_object*>{b, d, c}));
    EXPECT_EQ(family(a, false), (std::vector<Zor_object*>{b, c}));
    EXPECT_TRUE(family(e).empty());
    std::vector<Zor_object*> up = ancestors(d);
    EXPECT_EQ(up.size(), 3u);
    EXPECT_EQ(std::count(up.begin(), up.end(), a), 1);
    EXPECT_TRUE(ancestors(a).empty());
}

TEST_F(Dbm_test, ActionFamilyWithoutProductsStillVisitsVictims)
{
    Zor_object* p = xy(0, 0);
    Zor_object* q = offset(p, 1);
    Zor_action* m = shift(p, 1);
    std::vector<Zor_object*> seen;
    auto collect = [](Zor_object* x, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(x); };
    // Skipping products holds for every action of the walk: the victim is
    // visited, what its users produce is not.
    m->traverse_family(true, false, true, true, false, collect, &seen);
    EXPECT_EQ(seen, std::vector<Zor_object*>{p});
    seen.clear();
    m->traverse_family(true, false, true, false, false, collect, &seen);
    EXPECT_EQ(seen, (std::vector<Zor_object*>{p, q}));
    seen.clear();
    q->get_is_created_by()->traverse_family(false, false, true, true, false, collect, &seen);
    EXPECT_TRUE(seen.empty());
    seen.clear();
    q->get_is_created_by()->traverse_family(false, false, true, false, false, collect, &seen);
    EXPECT_EQ(seen, std::vector<Zor_object*>{q});
}

TEST_F(Dbm_test, HiddenEffectsArePassedOverUnlessAsked)
{
    Zor_object* p = xy(0, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    Zor_object* e2 = split->get_effects()[0];
    edit(split, "n", 1);
    ASSERT_TRUE(e2->get_flag(flag_hidden_effect));
    std::vector<Zor_object*> plain = family(p);
    std::vector<Zor_object*> all = family(p, true, true);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), e2), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), e2), 1);
}

TEST_F(Dbm_test, TraversalWithoutAFreeMarkerVisitsNothing)
{
    Zor_object* a = xy(0, 0);
    offset(a, 1);
    std::vector<int> held;
    for (int i = 0; i < dbm_marker_count; ++i)
        held.push_back(dbm_alloc_marker());
    {
        Mes_print_capture out;
        EXPECT_TRUE(family(a).empty());
        EXPECT_NE(out.text().find("no more data structure markers available"), std::string::npos);
    }
    for (int& m : held)
        dbm_release_marker(m);
    EXPECT_EQ(family(a).size(), 1u);
    int m = dbm_invalid_marker;
    dbm_release_marker(m);  // releasing none does nothing
    EXPECT_EQ(m, dbm_invalid_marker);
}

TEST_F(Dbm_test, GroupsInDependencyOrder)
{
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_group_rec group;
    group.store_object(c);
    group.store_object(a);
    group.store_object(b);
    group.sort_ordered(nullptr, dbm_order_ancestors);
    EXPECT_EQ(group.first(), a);
    EXPECT_EQ(group.at(1), b);
    EXPECT_EQ(group.last(), c);
    group.sort_ordered(nullptr, dbm_order_family);
    EXPECT_EQ(group.first(), c);
    EXPECT_EQ(group.last(), a);

    Zor_group_rec one;
    one.store_object(b);
    one.sort_ordered(nullptr, dbm_order_ancestors);
    EXPECT_EQ(one.count(), 1);

    Zor_group_rec collected;
    collected.collect_family(a);
    EXPECT_EQ(collected.count(), 2);
    collected.collect_ancestors_of_object(c);
    EXPECT_TRUE(collected.is_object_present(a) && collected.is_object_present(b));
}

TEST_F(Dbm_test, LiveFamilyIgnoresDeletedMembers)
{
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    EXPECT_TRUE(a->has_live_family());
    b->set_deleted();
    EXPECT_FALSE(a->has_live_family());
    EXPECT_FALSE(dbm_traverse_is_stopped());
}

TEST_F(Dbm_test, WalksStartedInsideAVisitOrAfterAStopSeeTheWholeGraph)
{
    // A diamond with a chain below it: walks nest (a visit walks again) and
    // a stopped walk leaves nothing behind for the next one.
    Zor_object* a = xy(0, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(a, 2);
    Zor_object* d = mid({b, c});
    std::vector<Zor_object*> chain{d};
    for (int i = 0; i < 5; ++i)
        chain.push_back(offset(chain.back(), 1));
    const std::vector<Zor_object*> whole = family(a);
    ASSERT_EQ(whole.size(), 8u);

    struct Seen {
        std::vector<Zor_object*> order;
        std::vector<std::size_t> below, above;
    } nested;
    a->traverse_family(true, false, false, [](Zor_object* x, void* p) {
        auto* s = static_cast<Seen*>(p);
        s->order.push_back(x);
        s->below.push_back(family(x).size());
        s->above.push_back(ancestors(x).size());
    }, &nested);
    EXPECT_EQ(nested.order, whole);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(nested.below[i], family(whole[i]).size()) << i;
        EXPECT_EQ(nested.above[i], ancestors(whole[i]).size()) << i;
    }
    EXPECT_EQ(ancestors(chain.back()).size(), 8u);

    int visits = 0;
    a->traverse_family(true, false, false, [](Zor_object*, void* n) {
        if (++*static_cast<int*>(n) == 3)
            dbm_stop_traverse();
    }, &visits);
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(family(a), whole);
    chain.back()->traverse_ancestors([](Zor_object*, void*) { dbm_stop_traverse(); }, true, false, nullptr);
    EXPECT_EQ(ancestors(chain.back()).size(), 8u);
}

TEST_F(Dbm_test, ChainsAndFansOfEveryLengthAreWalkedAndReevaluatedOnceEach)
{
    // The longest chain is far deeper than a call stack could recurse; every
    // shape is changed twice, so that the second walk runs on the stacks the
    // first one left.
    struct Case {
        bool chain;
        int size;
    };
    const Case cases[] = {{true, 1}, {true, 2}, {true, 3}, {true, 65}, {true, 200000},
                          {false, 2}, {false, 3}, {false, 65}, {false, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.chain ? "chain of " : "fan of ") + std::to_string(c.size));
        std::vector<Zor_object*> points{xy(0, 0)};
        for (int i = 1; i < c.size; ++i)
            points.push_back(offset(c.chain ? points.back() : points.front(), 1));
        Zor_object* root = points.front();

        const std::vector<Zor_object*> reached = family(root);
        ASSERT_EQ(reached.size(), points.size() - 1);
        if (c.chain)
            EXPECT_TRUE(std::equal(reached.begin(), reached.end(), points.begin() + 1));
        else
            EXPECT_EQ(std::set<Zor_object*>(reached.begin(), reached.end()),
                      std::set<Zor_object*>(points.begin() + 1, points.end()));
        EXPECT_EQ(ancestors(points.back()).size(), c.chain ? points.size() - 1 : (c.size > 1 ? 1u : 0u));

        for (double x : {10.0, -5.0}) {
            tst_executions().clear();
            edit(root->get_is_created_by(), "x", x);
            EXPECT_EQ(tst_executed("point_xy"), 1);
            EXPECT_EQ(tst_executed("point_offset"), c.size - 1);
            int wrong = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double expected = x + (i == 0 ? 0 : c.chain ? static_cast<double>(i) : 1.0);
                if (x_of(points[i]) != expected || !points[i]->evaluated_on() || !points[i]->valid_on())
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
        EXPECT_EQ(dbm_markers_in_use(), 0);
    }
}

namespace {

struct Entry {
    Zor_basket_rec* basket;
    Zor_object* object;
    bool entered;
};
std::vector<Entry>* told = nullptr;

void tell(Zor_basket_rec* basket, Zor_object* object, bool entered) { told->push_back({basket, object, entered}); }

int second_told = 0;
void tell_second(Zor_basket_rec*, Zor_object*, bool) { ++second_told; }

}  // namespace

TEST_F(Dbm_test, AModelTellsItsEntriesInItsOrderAndWhetherItHoldsModels)
{
    std::vector<Entry> entries;
    told = &entries;
    // Added twice, told once; a second listener is told as well.
    dbm_add_object_entry_listener(tell);
    dbm_add_object_entry_listener(tell);
    dbm_add_object_entry_listener(tell_second);
    second_told = 0;
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 3);
    ASSERT_NE(b, nullptr);
    std::vector<Zor_object*> in_order, entered;
    for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        in_order.push_back(o);
    for (const Entry& e : entries)
        if (e.basket == basket() && e.entered)
            entered.push_back(e.object);
    EXPECT_EQ(entered, in_order);
    EXPECT_EQ(entered.size(), basket()->object_count());
    const std::size_t before_removal = entries.size();
    basket()->remove(b);
    ASSERT_EQ(entries.size(), before_removal + 1);
    EXPECT_EQ(entries.back().object, b);
    EXPECT_FALSE(entries.back().entered);
    EXPECT_EQ(second_told, static_cast<int>(entries.size()));
    dbm_remove_object_entry_listener(tell);
    dbm_remove_object_entry_listener(tell_second);
    basket()->append(b);
    EXPECT_EQ(entries.size(), before_removal + 1);
    EXPECT_EQ(second_told, static_cast<int>(entries.size()));
    told = nullptr;
    // The model object lies in the root basket and holds the model's basket;
    // nothing in the model holds one.
    EXPECT_TRUE(dbm_basket_holds_user_baskets(model_->get_basket()));
    EXPECT_FALSE(dbm_basket_holds_user_baskets(basket()));
}

TEST_F(Dbm_test, ABasketMadeAfterAStampCountsAsChangedSinceIt)
{
    // Caches keep a basket's address and the count they saw; a basket made
    // where a freed one was must not pass for it, even while it is empty.
    ASSERT_NE(xy(1, 2), nullptr);
    const uint64_t since = basket()->display_changes();
    auto fresh = std::make_unique<Zor_basket_rec>(nullptr);
    EXPECT_FALSE(fresh->only_graphic_states_changed_since(since));
    EXPECT_TRUE(fresh->only_graphic_states_changed_since(fresh->display_changes()));
}

TEST_F(Dbm_test, ABasketCountsItsEnteredObjectsThatHoldABasketThroughEveryWayOfMakingAndLosingOne)
{
    EXPECT_EQ(basket()->nested_basket_count(), 0u);
    Zor_object* plain = xy(0, 0);
    EXPECT_EQ(basket()->nested_basket_count(), 0u);

    // A layer made in the model (its basket comes with the object), one
    // inside it: each basket counts its own members only.
    Zor_object* outer = tst_make_layer(basket(), "outer");
    Zor_object* inner = tst_make_layer(outer->get_user_rec(), "inner");
    EXPECT_EQ(basket()->nested_basket_count(), 1u);
    EXPECT_EQ(outer->get_user_rec()->nested_basket_count(), 1u);
    EXPECT_EQ(inner->get_user_rec()->nested_basket_count(), 0u);

    // A basket given to an object already entered, then taken away.
    plain->set_user_rec(new Zor_basket_rec(nullptr));
    EXPECT_EQ(basket()->nested_basket_count(), 2u);
    plain->set_user_rec(new Zor_basket_rec(nullptr));
    EXPECT_EQ(basket()->nested_basket_count(), 2u);
    plain->set_user_rec(nullptr);
    EXPECT_EQ(basket()->nested_basket_count(), 1u);

    // Out of the basket and back; a basket given while out counts on entry.
    basket()->remove(plain);
    plain->set_user_rec(new Zor_basket_rec(nullptr));
    EXPECT_EQ(basket()->nested_basket_count(), 1u);
    basket()->append(plain);
    EXPECT_EQ(basket()->nested_basket_count(), 2u);
    plain->set_user_rec(nullptr);

    // Moving into a layer moves the count along; freeing the layer ends it.
    ASSERT_TRUE(inner->move_to_layer(basket(), false, nullptr));
    EXPECT_EQ(basket()->nested_basket_count(), 2u);
    EXPECT_EQ(outer->get_user_rec()->nested_basket_count(), 0u);
    dbm_free_object(outer, 0);
    dbm_free_object(inner, 0);
    EXPECT_EQ(basket()->nested_basket_count(), 0u);
}

TEST_F(Dbm_test, ABasketsArrayOfObjectsFollowsItsChainThroughEveryChange)
{
    auto chain = [](Zor_basket_rec* b) {
        std::vector<Zor_object*> walked;
        for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            walked.push_back(o);
        return walked;
    };
    auto array = [](Zor_basket_rec* b) {
        const std::span<Zor_object* const> in_order = b->objects_in_order();
        return std::vector<Zor_object*>(in_order.begin(), in_order.end());
    };
    std::vector<Zor_object*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(xy(i, i));
    ASSERT_EQ(array(basket()), chain(basket()));
    ASSERT_GE(chain(basket()).size(), made.size());

    // The last one out, one from the middle and the first; each asked for
    // between the changes and once after several.
    basket()->remove(made[5]);
    EXPECT_EQ(array(basket()), chain(basket()));
    basket()->remove(made[2]);
    EXPECT_EQ(array(basket()), chain(basket()));
    basket()->remove(basket()->first_object());
    basket()->append(made[2]);
    basket()->append(made[5]);
    basket()->remove(made[3]);
    basket()->append(made[3]);
    EXPECT_EQ(array(basket()), chain(basket()));

    // Into a layer and out of the model, freed, made new.
    Zor_object* layer = tst_make_layer(basket(), "layer");
    ASSERT_TRUE(made[1]->move_to_layer(layer->get_user_rec(), false, nullptr));
    EXPECT_EQ(array(basket()), chain(basket()));
    EXPECT_EQ(array(layer->get_user_rec()), chain(layer->get_user_rec()));
    dbm_free_object(made[4], 0);
    Zor_object* fresh = xy(7, 7);
    EXPECT_EQ(array(basket()), chain(basket()));
    EXPECT_EQ(chain(basket()).back(), fresh);

    // Emptied from the end and from the front.
    auto own = std::make_unique<Zor_basket_rec>(nullptr);
    for (Zor_object* o : {made[0], made[2], made[3]}) {
        basket()->remove(o);
        own->append(o);
    }
    EXPECT_EQ(array(own.get()), (std::vector<Zor_object*>{made[0], made[2], made[3]}));
    own->remove(made[3]);
    own->remove(made[0]);
    EXPECT_EQ(array(own.get()), std::vector<Zor_object*>{made[2]});
    own->remove(made[2]);
    EXPECT_TRUE(array(own.get()).empty());
    for (Zor_object* o : {made[0], made[2], made[3]})
        basket()->append(o);
    EXPECT_EQ(array(basket()), chain(basket()));
}

namespace {

std::vector<Zor_object*> walk_objects(const Zor_basket_rec* b)
{
    std::vector<Zor_object*> walked;
    for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        walked.push_back(o);
    return walked;
}

std::vector<Zor_action*> walk_actions(const Zor_basket_rec* b)
{
    std::vector<Zor_action*> walked;
    for (Zor_action* a = b->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        walked.push_back(a);
    return walked;
}

template <class T>
void leave(std::vector<T*>& kept, T* element)
{
    kept.erase(std::find(kept.begin(), kept.end(), element));
}

}  // namespace

// Objects and actions entered and taken out in any order, runs that leave
// most places empty and refill them: the walks, the array, the first and the
// last always give the order of entry that a plain list kept beside gives.
TEST_F(Dbm_test, TheOrderOfEntryHoldsThroughRemovalsAndEntriesInAnyOrder)
{
    std::vector<Zor_object*> objects;
    std::vector<Zor_action*> actions;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(xy(i, 0));
        actions.push_back(objects.back()->get_is_created_by());
        ASSERT_NE(actions.back(), nullptr);
    }
    auto own = std::make_unique<Zor_basket_rec>(nullptr);
    std::vector<Zor_object*> kept_objects;
    std::vector<Zor_action*> kept_actions;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        basket()->remove(objects[i]);
        basket()->remove(actions[i]);
        own->append(objects[i]);
        own->append(actions[i]);
        kept_objects.push_back(objects[i]);
        kept_actions.push_back(actions[i]);
    }
    auto check = [&](const char* when, int step) {
        SCOPED_TRACE(std::string(when) + " step " + std::to_string(step));
        ASSERT_EQ(walk_objects(own.get()), kept_objects);
        ASSERT_EQ(walk_actions(own.get()), kept_actions);
        const std::span<Zor_object* const> array = own->objects_in_order();
        ASSERT_EQ(std::vector<Zor_object*>(array.begin(), array.end()), kept_objects);
        ASSERT_EQ(own->last_object(), kept_objects.empty() ? nullptr : kept_objects.back());
        ASSERT_EQ(own->is_empty(), kept_objects.empty() && kept_actions.empty());
    };
    check("filled", 0);

    std::mt19937 random(82);
    // Phases that mostly take out (from anywhere) and mostly put back: the
    // array closes up while few are left and fills again behind.
    const int removal_percent[] = {90, 20, 97, 50, 10};
    int step = 0;
    for (int percent : removal_percent) {
        for (int i = 0; i < 400; ++i, ++step) {
            const std::size_t k = random() % objects.size();
            const bool take_out = static_cast<int>(random() % 100) < percent;
            // Out when in and asked out, in when out and asked in.
            auto move = [&](auto* element, auto& kept, auto next) {
                const bool in = std::find(kept.begin(), kept.end(), element) != kept.end();
                if (in && take_out) {
                    own->remove(element);
                    leave(kept, element);
                    EXPECT_EQ(next(element), nullptr);
                } else if (!in && !take_out) {
                    own->append(element);
                    kept.push_back(element);
                }
            };
            move(objects[k], kept_objects, Zor_basket_rec::next_object);
            move(actions[k], kept_actions, [](const Zor_action* a) { return Zor_basket_rec::next_action(a); });
            ASSERT_EQ(own->first_object(), kept_objects.empty() ? nullptr : kept_objects.front());
            ASSERT_EQ(own->first_action(), kept_actions.empty() ? nullptr : kept_actions.front());
            if (step % 25 == 0)
                check("random", step);
        }
        check("phase end", step);
    }

    // A walk that takes out every other element as it passes goes on from
    // the element it took before, and meets the rest.
    const std::vector<Zor_object*> before_walk = kept_objects;
    std::vector<Zor_object*> met;
    bool take = true;
    for (Zor_object* o = own->first_object(); o != nullptr;) {
        Zor_object* following = Zor_basket_rec::next_object(o);
        met.push_back(o);
        if (take) {
            own->remove(o);
            leave(kept_objects, o);
        }
        take = !take;
        o = following;
    }
    EXPECT_EQ(met, before_walk);
    EXPECT_EQ(kept_objects.size(), before_walk.size() / 2);
    check("after the walk", step);

    // Emptied from the front, then everything back where it was made.
    while (Zor_object* o = own->first_object()) {
        own->remove(o);
        leave(kept_objects, o);
    }
    while (Zor_action* a = own->first_action()) {
        own->remove(a);
        leave(kept_actions, a);
    }
    check("emptied", step);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        basket()->append(objects[i]);
        basket()->append(actions[i]);
    }
    const std::vector<Zor_object*> in_model = walk_objects(basket());
    ASSERT_GE(in_model.size(), objects.size());
    EXPECT_TRUE(std::equal(objects.begin(), objects.end(), in_model.end() - static_cast<long>(objects.size())));
}

// An object freed and one made after it, which may take its record: the new
// one comes last and the freed one's place is nowhere in the walk.
TEST_F(Dbm_test, AnObjectMadeWhereOneWasFreedComesLastInTheOrder)
{
    std::vector<Zor_object*> made;
    for (int i = 0; i < 80; ++i)
        made.push_back(xy(i, 1));
    std::vector<Zor_object*> expected = walk_objects(basket());
    // Enough from the middle that the array closes up on the way.
    for (int i = 10; i < 70; ++i) {
        dbm_free_object(made[static_cast<std::size_t>(i)], 0);
        leave(expected, made[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(walk_objects(basket()), expected);
    for (int i = 0; i < 5; ++i) {
        Zor_object* fresh = xy(100 + i, 1);
        std::vector<Zor_object*> after = walk_objects(basket());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), fresh);
        // Whatever the making entered comes after what was there.
        ASSERT_GE(after.size(), expected.size() + 1);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), after.begin()));
        expected = after;
    }
    const std::span<Zor_object* const> array = basket()->objects_in_order();
    EXPECT_EQ(std::vector<Zor_object*>(array.begin(), array.end()), expected);
}

// Elements freed while a marker is held are passed over when it is
// released; an element made in a freed one's place and marked again has
// its mark cleared like any other.
TEST_F(Dbm_test, MarkerReleaseSkipsFreedElementsAndClearsTheirSuccessors)
{
    const int m = dbm_alloc_marker();
    ASSERT_NE(m, dbm_invalid_marker);
    Zor_object* kept = xy(0, 0);
    kept->set_marker(m);
    for (int round = 0; round < 3; ++round) {
        Zor_object* gone = offset(kept, 1);
        gone->set_marker(m);
        gone->get_is_created_by()->set_marker(m);
        dbm_free_object(gone, 0);
    }
    std::vector<Zor_object*> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(offset(kept, 2));
        later.back()->set_marker(m);
    }
    Zor_object* unmarked = offset(kept, 3);
    int released = m;
    dbm_release_marker(released);
    EXPECT_FALSE(kept->has_marker(m));
    for (Zor_object* o : later)
        EXPECT_FALSE(o->has_marker(m));
    EXPECT_FALSE(unmarked->has_marker(m));
}

// A pass may clear the marks it met last: the release then clears what is
// left, whichever were cleared; a restore sets the cleared ones again.
TEST_F(Dbm_test, MarksClearedEarlyAreRestoredOrReleasedLikeTheOthers)
{
    Zor_object* root = xy(0, 0);
    std::vector<Zor_object*> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(offset(root, i + 1));
    for (int left = 0; left < 2; ++left) {
        SCOPED_TRACE(left);
        const int m = dbm_alloc_marker();
        ASSERT_NE(m, dbm_invalid_marker);
        for (Zor_object* p : points) {
            p->set_marker(m);
            p->get_is_created_by()->set_marker(m);
        }
        dbm_marker_clear(m, points[0]);
        dbm_marker_clear(m, points[0]);  // a second clear counts for nothing
        dbm_marker_clear(m, points[1]->get_is_created_by());
        dbm_marker_clear(m, root);  // never marked
        EXPECT_FALSE(points[0]->has_marker(m));
        EXPECT_FALSE(points[1]->get_is_created_by()->has_marker(m));
        EXPECT_TRUE(points[1]->has_marker(m));
        std::vector<Zor_object*> objects;
        std::vector<Zor_action*> actions;
        EXPECT_FALSE(dbm_marked_elements(m, objects, actions));
        dbm_marker_restore(m);
        for (Zor_object* p : points) {
            EXPECT_TRUE(p->has_marker(m));
            EXPECT_TRUE(p->get_is_created_by()->has_marker(m));
        }
        EXPECT_FALSE(root->has_marker(m));
        // All cleared but `left` of them: the release clears those too.
        for (std::size_t i = left; i < points.size(); ++i) {
            dbm_marker_clear(m, points[i]);
            dbm_marker_clear(m, points[i]->get_is_created_by());
        }
        int released = m;
        dbm_release_marker(released);
        for (Zor_object* p : points) {
            EXPECT_FALSE(p->has_marker(m));
            EXPECT_FALSE(p->get_is_created_by()->has_marker(m));
        }
    }
    EXPECT_EQ(dbm_markers_in_use(), 0);
}

// An element freed after its mark was cleared early is still in the lists:
// what is made in its place is neither marked by a restore nor left marked
// by the release.
TEST_F(Dbm_test, ElementFreedAfterAnEarlyClearIsPassedOver)
{
    Zor_object* root = xy(0, 0);
    Zor_object* kept = offset(root, 1);
    const int m = dbm_alloc_marker();
    ASSERT_NE(m, dbm_invalid_marker);
    kept->set_marker(m);
    Zor_object* gone = offset(root, 2);
    gone->set_marker(m);
    gone->get_is_created_by()->set_marker(m);
    dbm_marker_clear(m, gone);
    dbm_marker_clear(m, gone->get_is_created_by());
    dbm_free_object(gone, 0);
    std::vector<Zor_object*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(offset(root, 3 + i));
    dbm_marker_restore(m);
    EXPECT_TRUE(kept->has_marker(m));
    for (Zor_object* o : made) {
        EXPECT_FALSE(o->has_marker(m));
        EXPECT_FALSE(o->get_is_created_by()->has_marker(m));
    }
    made.back()->set_marker(m);
    dbm_marker_clear(m, kept);
    int released = m;
    dbm_release_marker(released);
    EXPECT_FALSE(kept->has_marker(m));
    EXPECT_FALSE(made.back()->has_marker(m));
}
