// The one-word list behind an object's used-by list, beside a plain vector
// that erases as the list always did (the newest occurrence, the rest
// closed up in order): whatever the order of removals, the list reads the
// same and every entry knows where it stands.

#include "dbm/zor_small_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Entry {
    int id = 0;
    std::size_t place = 0;
};

struct Entry_place {
    static void note(Entry* e, std::size_t place) { e->place = place; }
};

using List = Zor_small_list<Entry, Entry_place>;

struct Pair {
    List list;
    std::vector<Entry*> model;

    void push(Entry* e)
    {
        list.push_back(e);
        model.push_back(e);
    }
    bool erase(Entry* e)
    {
        auto it = std::find(model.rbegin(), model.rend(), e);
        const bool in_model = it != model.rend();
        if (in_model)
            model.erase(std::next(it).base());
        return list.erase(e, e->place) == in_model;
    }
    std::vector<Entry*> read() const { return {list.begin(), list.end()}; }
};

// Every entry's place is its index (for an entry held twice, the newer).
void expect_places(const List& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::find(list.begin() + i + 1, list.end(), list[i]) == list.end()) {
            ASSERT_EQ(list[i]->place, i) << "entry " << list[i]->id;
        }
    }
}

std::vector<std::size_t> removal_order(const char* how, std::size_t n)
{
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    if (std::string_view(how) == "reverse") {
        std::reverse(order.begin(), order.end());
    } else if (std::string_view(how) == "shuffled") {
        std::mt19937 random(61);
        std::shuffle(order.begin(), order.end(), random);
    } else if (std::string_view(how) == "odd first") {
        std::stable_partition(order.begin(), order.end(), [](std::size_t i) { return i % 2 == 1; });
    }
    return order;
}

}  // namespace

TEST(ZorSmallList, RemovalsInAnyOrderLeaveTheOrderOfTheOldWay)
{
    // Read after every removal (the holes closed at once) and only at the
    // end (all of them closed in one go), with entries added in between.
    for (const char* how : {"forward", "reverse", "shuffled", "odd first"}) {
        for (bool read_each : {true, false}) {
            SCOPED_TRACE(std::string(how) + (read_each ? ", read after each" : ", read at the end"));
            const std::size_t n = 700;
            std::deque<Entry> entries;
            Pair pair;
            for (std::size_t i = 0; i < n; ++i)
                pair.push(&entries.emplace_back(Entry{int(i)}));
            const std::vector<std::size_t> order = removal_order(how, n);
            for (std::size_t k = 0; k < order.size(); ++k) {
                ASSERT_TRUE(pair.erase(&entries[order[k]]));
                if (k % 97 == 0)
                    pair.push(&entries.emplace_back(Entry{int(1000 + k)}));
                if (read_each || k + 1 == n / 2) {
                    ASSERT_EQ(pair.read(), pair.model) << "after " << k + 1 << " removals";
                    expect_places(pair.list);
                }
            }
            EXPECT_EQ(pair.read(), pair.model);
            EXPECT_EQ(pair.list.size(), pair.model.size());
            expect_places(pair.list);
            for (Entry* e : std::vector<Entry*>(pair.model))
                ASSERT_TRUE(pair.erase(e));
            EXPECT_TRUE(pair.list.empty());
            // An emptied list takes entries again from its start.
            pair.push(&entries.emplace_back(Entry{-1}));
            EXPECT_EQ(pair.read(), pair.model);
            EXPECT_EQ(entries.back().place, 0u);
        }
    }
}

TEST(ZorSmallList, RemovalsOutsideTheGivenPlace)
{
    std::deque<Entry> entries;
    Pair pair;
    for (int i = 0; i < 12; ++i)
        pair.push(&entries.emplace_back(Entry{i}));
    // An entry held twice: the newer goes first, then the older.
    Entry* twice = &entries[3];
    pair.push(twice);
    pair.push(&entries.emplace_back(Entry{12}));
    ASSERT_TRUE(pair.erase(twice));
    EXPECT_EQ(pair.read(), pair.model);
    ASSERT_TRUE(pair.erase(twice));
    EXPECT_EQ(pair.read(), pair.model);
    EXPECT_EQ(std::count(pair.model.begin(), pair.model.end(), twice), 0);

    // A place that is stale or out of range still removes that entry only.
    for (std::size_t wrong : {std::size_t(0), std::size_t(5), std::size_t(1000)}) {
        Entry* e = pair.model[6];
        std::erase(pair.model, e);
        ASSERT_TRUE(pair.list.erase(e, wrong));
        EXPECT_EQ(pair.read(), pair.model) << "place " << wrong;
    }
    // An absent entry changes nothing, whatever the place says.
    Entry stranger{99, 2};
    EXPECT_FALSE(pair.list.erase(&stranger, stranger.place));
    EXPECT_FALSE(pair.list.erase(twice, 0));
    EXPECT_EQ(pair.read(), pair.model);

    // The single entry kept in the word.
    List one;
    Entry only{7};
    one.push_back(&only);
    EXPECT_FALSE(one.erase(&stranger, 0));
    EXPECT_TRUE(one.erase(&only, 0));
    EXPECT_TRUE(one.empty());
}

TEST(ZorSmallList, AWalkByIndexThatRemovesWhatItVisits)
{
    // The family walk reads the list again at every step; removals behind
    // its index shift the rest down, as they did when the list was closed
    // up at once.
    for (int every : {1, 2, 3}) {
        std::deque<Entry> entries;
        Pair pair;
        for (int i = 0; i < 40; ++i)
            pair.push(&entries.emplace_back(Entry{i}));
        std::vector<int> visited, visited_model;
        for (std::size_t i = 0; i < pair.list.size(); ++i) {
            Entry* e = pair.list[i];
            visited.push_back(e->id);
            if (e->id % every == 0)
                pair.list.erase(e, e->place);
        }
        for (std::size_t i = 0; i < pair.model.size(); ++i) {
            Entry* e = pair.model[i];
            visited_model.push_back(e->id);
            if (e->id % every == 0)
                pair.model.erase(pair.model.begin() + std::ptrdiff_t(i));
        }
        EXPECT_EQ(visited, visited_model) << "every " << every;
        EXPECT_EQ(pair.read(), pair.model) << "every " << every;
    }
}
