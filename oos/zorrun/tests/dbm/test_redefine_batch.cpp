// Redefinitions in one batch: the loop check without a walk per object,
// and one invalidation of the families below the redefined objects.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_redefine_batch.h"

#include <optional>
#include <string>
#include <vector>

namespace {

bool refused_as_loop(Zor_object* target, Zor_object* by)
{
    Mes_print_capture out;
    const bool done = target->redefine(by, 0);
    const bool message = out.text().find("may not be family of the object to be redefined") != std::string::npos;
    return !done && message;
}

}  // namespace

// A loop found directly below a redefined object, at the end of a chain,
// through a diamond, and through a link that an earlier redefinition of the
// same batch made.
TEST_F(Dbm_test, BatchStillRefusesARedefinitionThatWouldCloseALoop)
{
    Zor_object* top = xy(0, 0);
    std::vector<Zor_object*> chain{offset(top, 1)};
    for (int i = 0; i < 50; ++i)
        chain.push_back(offset(chain.back(), 1));
    Zor_object* left = offset(top, 2);
    Zor_object* right = offset(top, 3);
    Zor_object* bottom = mid({left, right});
    Zor_object* near_by = offset(top, 4);
    Zor_object* end_by = offset(chain.back(), 1);
    Zor_object* diamond_by = offset(bottom, 1);
    // Outside every marked family until `outside` is redefined by a point
    // below `top`.
    Zor_object* outside = xy(7, 0);
    Zor_object* through = offset(offset(outside, 1), 1);
    Zor_object* below_top = offset(top, 5);
    Zor_object* loose = xy(9, 0);

    const Dbm_redefine_batch batch(std::vector<Zor_object*>{top, chain[10]});
    EXPECT_TRUE(refused_as_loop(top, near_by));
    EXPECT_TRUE(refused_as_loop(top, end_by));
    EXPECT_TRUE(refused_as_loop(chain[10], end_by));
    EXPECT_TRUE(refused_as_loop(top, diamond_by));
    ASSERT_TRUE(outside->redefine(below_top, 0));
    EXPECT_TRUE(refused_as_loop(top, through));
    // Refusals change nothing; an object outside the families is taken.
    EXPECT_EQ(x_of(end_by), 52);
    ASSERT_TRUE(chain[10]->redefine(loose, 0));
    EXPECT_EQ(chain[10]->get_is_created_by()->select_result(), chain[10]);
}

// Everything below a redefined object is marked for evaluation when the
// batch closes and evaluates from the new construction: a diamond below
// one object, a family shared by two redefined objects, one redefined
// object below another.
TEST_F(Dbm_test, BatchInvalidatesEveryFamilyBelowItsRedefinedObjects)
{
    Zor_object* top = xy(0, 0);
    Zor_object* left = offset(top, 2);
    Zor_object* right = offset(top, 4);
    Zor_object* bottom = mid({left, right});
    Zor_object* first = xy(10, 0);
    Zor_object* second = xy(20, 0);
    Zor_object* shared = mid({offset(first, 1), offset(second, 1)});
    Zor_object* lower = offset(shared, 1);
    Zor_object* member_below = offset(lower, 1);
    Zor_object* last = offset(member_below, 1);
    std::vector<Zor_object*> below{left, right, bottom, shared, lower, member_below, last};
    for (Zor_object* o : below)
        ASSERT_TRUE(o->eval());
    std::vector<Zor_object*> by{xy(100, 0), xy(110, 0), xy(120, 0), xy(200, 0)};

    {
        const Dbm_redefine_batch batch(std::vector<Zor_object*>{top, first, second, member_below});
        ASSERT_TRUE(top->redefine(by[0], 0));
        ASSERT_TRUE(first->redefine(by[1], 0));
        ASSERT_TRUE(second->redefine(by[2], 0));
        ASSERT_TRUE(member_below->redefine(by[3], 0));
    }
    for (Zor_object* o : below)
        EXPECT_FALSE(o->evaluated_on()) << o->get_unique_nr();
    struct Expected {
        Zor_object* object;
        double x;
    } expected[] = {
        {left, 102}, {right, 104}, {bottom, 103}, {shared, 116}, {lower, 117}, {member_below, 200}, {last, 201},
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(e.object->eval());
        EXPECT_EQ(x_of(e.object), e.x) << e.object->get_unique_nr();
    }
}

TEST_F(Dbm_test, BatchRedefinesEveryLinkOfALongChain)
{
    constexpr int count = 10000;
    Zor_object* base = xy(0, 0);
    std::vector<Zor_object*> chain;
    for (Zor_object* p = base; int(chain.size()) < count;)
        chain.push_back(p = offset(p, 1));
    Zor_object* tail = offset(chain.back(), 1);
    ASSERT_TRUE(tail->eval());
    std::vector<Zor_object*> by;
    for (int i = 0; i < count; ++i)
        by.push_back(xy(1000 + i, 0));

    int refused = 0;
    {
        const Dbm_redefine_batch batch(chain);
        for (int i = 0; i < count; ++i)
            refused += chain[i]->redefine(by[i], 0) ? 0 : 1;
    }
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(tail->evaluated_on());
    ASSERT_TRUE(tail->eval());
    EXPECT_EQ(x_of(tail), 1000 + count - 1 + 1);
    for (int i : {0, count / 2, count - 1}) {
        ASSERT_TRUE(chain[i]->eval());
        EXPECT_EQ(x_of(chain[i]), 1000 + i);
    }
}

// Redefining an effect inside a batch evaluates its old creator again at
// once; what that reads below an object redefined earlier in the batch must
// be evaluated from the new construction, as without a batch (the other
// effect of the split follows the moved point before the batch closes).
TEST_F(Dbm_test, AnEffectRedefinedInABatchSeesAnEarlierRedefinitionAtOnce)
{
    // x of the split's other effect right after the effect's redefinition,
    // and once everything is evaluated; first alone, then in a batch.
    std::vector<std::pair<double, double>> seen;
    for (const bool in_batch : {false, true}) {
        Zor_object* a = xy(1, 0);
        Zor_object* q = offset(a, 1);
        Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", q}});
        ASSERT_EQ(split->get_effects().size(), 2u);
        Zor_object* other = split->get_effects()[0];
        Zor_object* effect = split->get_effects()[1];
        const double before = x_of(other);
        std::optional<Dbm_redefine_batch> batch;
        if (in_batch)
            batch.emplace(std::vector<Zor_object*>{a, effect});
        ASSERT_TRUE(a->redefine(xy(5, 0), 0));
        ASSERT_TRUE(effect->redefine_effect(xy(20, 0)));
        const double at_once = x_of(other);
        batch.reset();
        EXPECT_TRUE(other->eval());
        seen.push_back({at_once, x_of(other)});
        EXPECT_TRUE(effect->eval());
        EXPECT_EQ(x_of(effect), 20);
        EXPECT_NE(at_once, before) << (in_batch ? "in a batch" : "alone") << ": the split worked again from the moved point";
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// A flush invalidates what was deferred so far; an object redefined again
// after it is deferred anew, and its family goes invalid when the batch
// closes.
TEST_F(Dbm_test, AnObjectRedefinedAgainAfterAFlushIsInvalidatedAgainAtTheClose)
{
    Zor_object* p = offset(xy(0, 0), 1);
    Zor_object* tail = offset(p, 1);
    ASSERT_TRUE(tail->eval());
    {
        Dbm_redefine_batch batch(std::vector<Zor_object*>{p});
        ASSERT_TRUE(p->redefine(xy(10, 0), 0));
        batch.flush();
        ASSERT_TRUE(tail->eval());
        EXPECT_EQ(x_of(tail), 11);
        ASSERT_TRUE(p->redefine(xy(20, 0), 0));
        EXPECT_TRUE(tail->evaluated_on());
    }
    EXPECT_FALSE(tail->evaluated_on());
    ASSERT_TRUE(tail->eval());
    EXPECT_EQ(x_of(tail), 21);
}

// An object freed while the batch is open after its redefinition was
// deferred is passed over when the batch closes; the other families
// deferred still go invalid.
TEST_F(Dbm_test, AnObjectFreedInABatchIsPassedOverWhenTheBatchCloses)
{
    Zor_object* freed = offset(xy(0, 0), 1);
    Zor_object* kept = offset(xy(5, 0), 1);
    Zor_object* tail = offset(kept, 1);
    ASSERT_TRUE(tail->eval());
    {
        const Dbm_redefine_batch batch(std::vector<Zor_object*>{freed, kept});
        ASSERT_TRUE(freed->redefine(xy(10, 0), 0));
        ASSERT_TRUE(kept->redefine(xy(20, 0), 0));
        dbm_free_object(freed, 0);
    }
    EXPECT_FALSE(tail->evaluated_on());
    ASSERT_TRUE(tail->eval());
    EXPECT_EQ(x_of(tail), 21);
}
