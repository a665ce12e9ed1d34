// The relation table on its own (entries against a plain list kept beside)
// and under the objects whose properties fill it.

#include "tst_fixture.h"

#include "dbm/dbm_ids.h"
#include "dbm/zor_node.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<Zor_object*, zor_node_rec*>;

std::vector<Pair> walked(const Zor_relation_table& table)
{
    std::vector<Pair> seen;
    table.for_each([&](Zor_relation_entry* e) { seen.emplace_back(e->object, e->node); });
    return seen;
}

std::multiset<Pair> as_set(const std::vector<Pair>& pairs) { return {pairs.begin(), pairs.end()}; }

// Property nodes whose numbers differ by large powers of two, as the
// nodes of one module do.
struct Nodes {
    zor_node_rec node[4];
    Nodes()
    {
        for (int i = 0; i < 4; ++i)
            node[i].number = int32_t(0x10000) + (int32_t(i) << 14);
    }
};

class Relation_table_test : public Dbm_test {
protected:
    std::vector<Zor_object*> points(int n)
    {
        std::vector<Zor_object*> made;
        for (int i = 0; i < n; ++i)
            made.push_back(xy(i, 0));
        return made;
    }
    // Markers whose target property refers to the object.
    std::vector<Zor_object*> markers_on(Zor_object* target, int n)
    {
        std::vector<Zor_object*> made;
        for (int i = 0; i < n; ++i) {
            Zor_object* m = dbm_create_object(basket(), tst().o_marker);
            static_cast<Tst_marker*>(m)->target = target;
            m->close(true, true);
            made.push_back(m);
        }
        return made;
    }
    Nodes nodes_;
};

}  // namespace

// Random stores and removes, the table crossing from small to hashed and
// back down, checked after every step against a plain list of pairs.
TEST_F(Relation_table_test, AgreesWithAPlainListThroughStoresAndRemoves)
{
    std::vector<Zor_object*> objects = points(300);
    std::mt19937 random(17);
    Zor_relation_table table;
    std::multiset<Pair> expected;
    auto random_pair = [&] {
        return Pair{objects[random() % objects.size()], random() % 5 == 0 ? nullptr : &nodes_.node[random() % 4]};
    };
    for (int step = 0; step < 20000; ++step) {
        // Grow to some hundreds, then shrink to nothing, twice over.
        bool growing = (step / 5000) % 2 == 0;
        Pair p = random_pair();
        unsigned action = random() % 10;
        if (action < (growing ? 6u : 2u)) {
            Zor_relation_entry* e = table.store(p.first, p.second);
            ASSERT_EQ(e->object, p.first);
            ASSERT_EQ(e->node, p.second);
            expected.insert(p);
        } else if (action < 9) {
            auto it = expected.find(p);
            ASSERT_EQ(table.remove(p.first, p.second), it != expected.end()) << step;
            if (it != expected.end()) {
                expected.erase(it);
            }
        } else {
            int had = 0;
            for (auto it = expected.begin(); it != expected.end();)
                it = it->first == p.first ? (++had, expected.erase(it)) : std::next(it);
            ASSERT_EQ(table.remove_object(p.first), had) << step;
        }
        ASSERT_EQ(table.count(), expected.size()) << step;
        Pair probe = random_pair();
        Zor_relation_entry* found = table.find(probe.first, probe.second);
        ASSERT_EQ(found != nullptr, expected.count(probe) > 0) << step;
        if (found != nullptr) {
            ASSERT_EQ(Pair(found->object, found->node), probe);
        }
        if (step % 97 == 0) {
            ASSERT_EQ(as_set(walked(table)), expected) << step;
        }
    }
    ASSERT_EQ(as_set(walked(table)), expected);
    table.free_buckets();
    EXPECT_EQ(table.count(), 0u);
    EXPECT_TRUE(walked(table).empty());
    table.store(objects[0], nullptr);  // usable again after its slots went
    EXPECT_NE(table.find(objects[0], nullptr), nullptr);
}

// A small table walks newest first, and a hole left by a remove keeps the
// order of the rest when the table fills again.
TEST_F(Relation_table_test, SmallTableWalksNewestFirst)
{
    std::vector<Zor_object*> o = points(8);
    zor_node_rec* n = &nodes_.node[0];
    Zor_relation_table table;
    for (int i = 0; i < 4; ++i)
        table.store(o[i], n);
    EXPECT_EQ(walked(table), (std::vector<Pair>{{o[3], n}, {o[2], n}, {o[1], n}, {o[0], n}}));
    EXPECT_TRUE(table.remove(o[1], n));
    for (int i = 4; i < 8; ++i)
        table.store(o[i], n);
    EXPECT_EQ(walked(table), (std::vector<Pair>{{o[7], n}, {o[6], n}, {o[5], n}, {o[4], n}, {o[3], n}, {o[2], n},
                                                {o[0], n}}));
}

// The walk's function removes the entry it is given and one it has not
// reached yet: the first is not called again, the second not at all, and
// every other entry is called once; small and hashed alike.
TEST_F(Relation_table_test, RemovingDuringAWalk)
{
    std::vector<Zor_object*> o = points(200);
    for (int n : {6, 200}) {
        SCOPED_TRACE(n);
        Zor_relation_table table;
        for (int i = 0; i < n; ++i)
            table.store(o[i], &nodes_.node[i % 4]);
        std::vector<Pair> order = walked(table);
        std::set<Zor_object*> removed_ahead;
        std::vector<Zor_object*> called;
        table.for_each([&](Zor_relation_entry* e) {
            Zor_object* object = e->object;
            zor_node_rec* node = e->node;
            called.push_back(object);
            EXPECT_EQ(removed_ahead.count(object), 0u);
            EXPECT_TRUE(table.remove(object, node));
            // The entry two steps further in the walk goes too.
            auto at = std::find(order.begin(), order.end(), Pair{object, node});
            if (order.end() - at > 2 && removed_ahead.insert(at[2].first).second) {
                EXPECT_TRUE(table.remove(at[2].first, at[2].second));
            }
        });
        EXPECT_EQ(table.count(), 0u);
        EXPECT_EQ(called.size() + removed_ahead.size(), std::size_t(n));
        std::sort(called.begin(), called.end());
        EXPECT_EQ(std::adjacent_find(called.begin(), called.end()), called.end()) << "an entry called twice";
        // Emptied by removes, the table takes entries again.
        table.store(o[0], nullptr);
        EXPECT_EQ(walked(table), (std::vector<Pair>{{o[0], nullptr}}));
    }
}

// Many relations to one object: thousands of referring objects, each under
// every node, then one object removed with all its nodes, one pair stored
// twice and removed twice.
TEST_F(Relation_table_test, ManyRelationsToOneObject)
{
    std::vector<Zor_object*> o = points(3000);
    Zor_relation_table table;
    for (Zor_object* object : o)
        for (zor_node_rec& node : nodes_.node)
            table.store(object, &node);
    ASSERT_EQ(table.count(), 12000u);
    for (Zor_object* object : o)
        for (zor_node_rec& node : nodes_.node)
            ASSERT_NE(table.find(object, &node), nullptr);
    EXPECT_EQ(table.find(o[5], nullptr), nullptr);

    EXPECT_EQ(table.remove_object(o[1234]), 4);
    EXPECT_EQ(table.remove_object(o[1234]), 0);
    EXPECT_EQ(table.count(), 11996u);
    for (zor_node_rec& node : nodes_.node) {
        EXPECT_EQ(table.find(o[1234], &node), nullptr);
        EXPECT_NE(table.find(o[1233], &node), nullptr);
        EXPECT_NE(table.find(o[1235], &node), nullptr);
    }

    table.store(o[7], &nodes_.node[0]);
    EXPECT_TRUE(table.remove(o[7], &nodes_.node[0]));
    EXPECT_TRUE(table.remove(o[7], &nodes_.node[0]));
    EXPECT_FALSE(table.remove(o[7], &nodes_.node[0]));
    EXPECT_EQ(table.count(), 11995u);
    EXPECT_EQ(walked(table).size(), 11995u);
}

// Storing once adds a pair only when it is missing, while the table grows
// without holes (the entries moved as blocks) and with them (moved one by
// one); the walk keeps the order stored.
TEST_F(Relation_table_test, StoringOnceAddsOnlyAMissingPair)
{
    std::vector<Zor_object*> o = points(600);
    zor_node_rec* n = &nodes_.node[1];
    Zor_relation_table table;
    std::vector<Pair> expected;  // newest first
    auto add = [&](int i) {
        ASSERT_TRUE(table.store_once(o[i], n)) << i;
        expected.insert(expected.begin(), Pair{o[i], n});
    };
    for (int i = 0; i < 300; ++i) {
        add(i);
        ASSERT_FALSE(table.store_once(o[i / 2], n)) << i;
    }
    EXPECT_EQ(walked(table), expected);
    for (int i = 0; i < 300; i += 3) {
        ASSERT_TRUE(table.remove(o[i], n));
        expected.erase(std::find(expected.begin(), expected.end(), Pair{o[i], n}));
    }
    for (int i = 300; i < 600; ++i) {
        add(i);
        ASSERT_FALSE(table.store_once(o[i - 1], n)) << i;
    }
    for (int i = 0; i < 300; i += 3)
        add(i);
    EXPECT_EQ(walked(table), expected);
    EXPECT_EQ(table.count(), 600u);
    // Another node makes another pair.
    EXPECT_TRUE(table.store_once(o[0], &nodes_.node[2]));
    EXPECT_FALSE(table.store_once(o[0], &nodes_.node[2]));
    EXPECT_EQ(table.count(), 601u);
}

// Through the objects: markers pointing at one point fill its table; when
// half of them are deleted the point keeps exactly the others, and a
// marker turned to another point leaves it.
TEST_F(Relation_table_test, DeletedReferrersLeaveTheTable)
{
    Zor_object* hub = xy(0, 0);
    Zor_object* other = xy(1, 0);
    std::vector<Zor_object*> markers = markers_on(hub, 100);
    ASSERT_EQ(hub->relation_table().count(), 100u);
    for (int i = 0; i < 100; i += 2)
        dbm_free_object(markers[i], 0);
    EXPECT_EQ(hub->relation_table().count(), 50u);
    for (int i = 1; i < 100; i += 2)
        EXPECT_NE(hub->relation_table().find(markers[i], tst().p_target), nullptr);
    markers[1]->set_object_property(other, tst().p_target);
    EXPECT_EQ(hub->relation_table().find(markers[1], tst().p_target), nullptr);
    EXPECT_NE(other->relation_table().find(markers[1], tst().p_target), nullptr);
    EXPECT_EQ(hub->relation_table().count(), 49u);
}

// A referring object given another number (a redefinition, a relink) is
// still found and taken out of a large table when it goes: otherwise the
// table would keep the address of a freed object.
TEST_F(Relation_table_test, ARenumberedReferrerLeavesTheTable)
{
    Zor_object* hub = xy(0, 0);
    std::vector<Zor_object*> markers = markers_on(hub, 20);
    ASSERT_EQ(hub->relation_table().count(), 20u);
    markers[3]->set_unique_number(dbm_new_unique_number());
    EXPECT_NE(hub->relation_table().find(markers[3], tst().p_target), nullptr);
    dbm_free_object(markers[3], 0);
    EXPECT_EQ(hub->relation_table().count(), 19u);
    std::vector<Zor_object*> left;
    hub->relation_table().for_each([&](Zor_relation_entry* e) { left.push_back(e->object); });
    EXPECT_EQ(std::count(left.begin(), left.end(), markers[3]), 0);
}
