/*
 * Checks the hash table and the three-key heap against results worked out by hand or, in the
 * random test, against a plain list kept alongside. The table stores untyped pointers: one routine
 * takes the key from a datum, another turns it into a number, a hash routine picks the bucket, and
 * a compare routine tells apart keys that meet there. With the default routines the pointer itself
 * is the key, so small integers can serve as data. The stop request for traversals and
 * glob_zor_heap outlive a single test, so their users clear them.
 */
#include "runtime/hashtable.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Records keyed by their name, as callers with their own callbacks store them.
struct Rec {
    const char* name;
    int value;
};

void* rec_key(void* datum) { return const_cast<char*>(static_cast<Rec*>(datum)->name); }
// Multiplies by 31 and adds each character: "beta" goes 98, 3139, 97425, 3020272. Signed overflow
// is undefined, so names must stay short like these.
long name_number(void* key)
{
    long h = 0;
    for (const char* p = static_cast<const char*>(key); *p; ++p)
        h = h * 31 + *p;
    return h;
}
int name_compare(void* a, void* b) { return std::strcmp(static_cast<char*>(a), static_cast<char*>(b)); }

// The number becomes the pointer itself and is not dereferenced. 0 is unsuitable as a datum, since
// find returns null for a miss.
void* as_datum(std::intptr_t n) { return reinterpret_cast<void*>(n); }

void collect(void* datum, void* data)
{
    static_cast<std::vector<std::intptr_t>*>(data)->push_back(reinterpret_cast<std::intptr_t>(datum));
}

} // namespace

TEST(Hashtable, NumbersAsTheirOwnKeysWithDuplicatesRefused)
{
    // Start size 0 selects hash_default_size, and the sixth argument refuses duplicates: of 5, 7,
    // 5, 9, 7, 5 three data remain.
    hashtable_rec set(0, hash_default_key, hash_default_compare, hash_default_getkey, nullptr, true, true);
    EXPECT_EQ(set.size(), hash_default_size);
    for (std::intptr_t n : {5, 7, 5, 9, 7, 5})
        set.store(as_datum(n));
    EXPECT_EQ(zor_list_count(&set), 3);
    EXPECT_TRUE(set.is_present(as_datum(9)));
    EXPECT_FALSE(set.is_present(as_datum(6)));
    EXPECT_EQ(set.find(as_datum(7)), as_datum(7));
    EXPECT_EQ(set.found(), as_datum(7));
    EXPECT_EQ(set.find(as_datum(8)), nullptr);
    EXPECT_EQ(set.found(), nullptr);
    EXPECT_EQ(zor_list_count(nullptr), 0);
}

TEST(Hashtable, CallbacksFindByKeyAndDuplicatesInOrder)
{
    Rec a{"alpha", 1}, b{"beta", 2}, a2{"alpha", 3}, a3{"alpha", 4};
    hashtable_rec table(7, name_number, name_compare, rec_key);
    for (Rec* r : {&a, &b, &a2, &a3})
        EXPECT_TRUE(table.store(r));
    char key[] = "alpha"; // a different pointer with an equal key
    // New data go to the front of their bucket: the latest first.
    EXPECT_EQ(table.find(key), &a3);
    EXPECT_EQ(table.find_nth_duplicate(key, 1), &a3);
    EXPECT_EQ(table.find_nth_duplicate(key, 2), &a2);
    EXPECT_EQ(table.find_nth_duplicate(key, 3), &a);
    EXPECT_EQ(table.find_nth_duplicate(key, 4), nullptr);
    EXPECT_EQ(table.find_nth_duplicate(key, 0), nullptr);
    // remove unlinks exactly the datum given, not one with an equal key.
    EXPECT_TRUE(table.remove(&a2));
    EXPECT_FALSE(table.remove(&a2));
    // With a2 gone, a moves up from third to second place.
    EXPECT_EQ(table.find_nth_duplicate(key, 2), &a);
    EXPECT_EQ(table.count(), 3);
}

// A table may key texts by their address and bucket them by their bytes
// (its hash routine reads the text behind the number): equal texts at two
// places are then found as one key.
TEST(Hashtable, AHashRoutineOfItsOwnDecidesWhichKeysMeet)
{
    Rec a{"alpha", 1}, b{"beta", 2}, a2{"alpha", 3};
    auto address = [](void* key) { return static_cast<long>(reinterpret_cast<std::intptr_t>(key)); };
    // The cast to unsigned before the remainder keeps the index between 0 and size - 1 even for a
    // negative number. With five buckets "alpha" gives 92909918 % 5 = 3 and "beta" 3020272 % 5 =
    // 2.
    auto by_text = [](long number, int size) {
        return static_cast<unsigned long>(name_number(reinterpret_cast<void*>(number))) % static_cast<unsigned long>(size);
    };
    hashtable_rec table(5, address, name_compare, rec_key, nullptr, false, true, 0, by_text);
    for (Rec* r : {&a, &b, &a2})
        table.add(r);
    char alpha[] = "alpha", beta[] = "beta", gamma[] = "gamma";
    EXPECT_EQ(table.find(alpha), &a2);
    EXPECT_EQ(table.find_nth_duplicate(alpha, 2), &a);
    EXPECT_EQ(table.find(beta), &b);
    EXPECT_EQ(table.find(gamma), nullptr);
}

TEST(Hashtable, GrowsFourfoldAndKeepsEveryDatum)
{
    // Two buckets take up to 2 * 4 = 8 data; the ninth passes that limit and the table goes to 2 *
    // 4 = 8 buckets.
    hashtable_rec table(2);
    for (std::intptr_t n = 1; n <= 9; ++n)
        table.add(as_datum(n * 16));
    EXPECT_EQ(table.size(), 8); // grown once the count passed 4 per bucket
    for (std::intptr_t n = 1; n <= 9; ++n)
        EXPECT_TRUE(table.is_present(as_datum(n * 16)));

    // The seventh argument switches growth off, so 20 data stay in 2 buckets.
    hashtable_rec fixed(2, nullptr, nullptr, nullptr, nullptr, false, false);
    for (std::intptr_t n = 1; n <= 20; ++n)
        fixed.add(as_datum(n));
    EXPECT_EQ(fixed.size(), 2);
    EXPECT_EQ(hashtable_rec(hash_maximum_size * 2).size(), hash_maximum_size);
}

TEST(Hashtable, GrowsPastTheStartLimitWhenItFills)
{
    // The start limit caps only the first bucket count: a large table keeps
    // growing, or its lookups walk long chains.
    hashtable_rec table(hash_maximum_size);
    // One more than four per bucket at the largest start size, which forces one growth to four
    // times that size.
    const std::intptr_t n = 4 * static_cast<std::intptr_t>(hash_maximum_size) + 1;
    for (std::intptr_t i = 1; i <= n; ++i)
        table.add(as_datum(i * 8));
    EXPECT_EQ(table.size(), 4 * hash_maximum_size);
    EXPECT_EQ(table.count(), n);
    EXPECT_EQ(table.find(as_datum(n * 8)), as_datum(n * 8));
    EXPECT_EQ(table.find(as_datum(8)), as_datum(8));
}

TEST(Hashtable, TraverseVisitsAllAndStopsOnRequest)
{
    hashtable_rec table(3);
    for (std::intptr_t n = 1; n <= 6; ++n)
        table.add(as_datum(n));
    std::vector<std::intptr_t> seen;
    zor_stop_traverse(); // a stale request is cleared when a traversal starts
    table.traverse(collect, &seen);
    EXPECT_EQ(std::set<std::intptr_t>(seen.begin(), seen.end()), (std::set<std::intptr_t>{1, 2, 3, 4, 5, 6}));

    int visits = 0;
    // The request is made during the second of six visits and ends the traversal there; the flag
    // stays set afterwards, so it is cancelled below.
    table.traverse([](void*, void* data) {
        if (++*static_cast<int*>(data) == 2)
            zor_stop_traverse();
    }, &visits);
    EXPECT_EQ(visits, 2);
    EXPECT_TRUE(zor_traverse_is_stopped());
    zor_cancel_stop_traverse();

    // A visit may remove the datum it is given.
    table.traverse([](void* datum, void* data) { static_cast<hashtable_rec*>(data)->remove(datum); }, &table);
    EXPECT_EQ(table.count(), 0);
}

TEST(Hashtable, CopyIntersectCleanAndDeletion)
{
    hashtable_rec a(5), b(5);
    for (std::intptr_t n : {1, 2, 3, 4})
        a.add(as_datum(n));
    for (std::intptr_t n : {3, 4, 5})
        b.add(as_datum(n));
    hashtable_rec c;
    c.add(as_datum(99));
    // copy replaces what c held, so 99 disappears; intersect then keeps what b also holds, 3 and
    // 4.
    c.copy(a);
    EXPECT_EQ(c.count(), 4);
    EXPECT_FALSE(c.is_present(as_datum(99)));
    c.intersect(b);
    EXPECT_EQ(c.count(), 2);
    EXPECT_TRUE(c.is_present(as_datum(3)));
    EXPECT_TRUE(c.is_present(as_datum(4)));
    c.clean();
    EXPECT_EQ(c.count(), 0);

    // Static, so that the deleter can count without a capture. It keeps its value if the test runs
    // again in one process, hence the assignment below.
    static int deleted = 0;
    deleted = 0;
    {
        // The tenth argument makes the table own its data: remove calls the deleter at once, after
        // which one must not be used, and the destructor calls it for the two left, 1 + 2 = 3.
        hashtable_rec owning(4, nullptr, nullptr, nullptr, nullptr, false, true, 0, nullptr, true,
                             [](void* d) { ++deleted; delete static_cast<int*>(d); });
        auto* one = new int(1);
        owning.add(one);
        owning.add(new int(2));
        owning.add(new int(3));
        owning.remove(one);
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 3); // the rest go with the table
}

TEST(Hashtable, WriteForDebugListsEveryBucketWithItsData)
{
    // With the remainder as bucket, 3 and 6 meet in bucket 0 and 2 lands in bucket 2; 6 is listed
    // before 3 because newer data go to the front.
    hashtable_rec table(3, nullptr, nullptr, nullptr,
                        [](void* d) { mes_printf("datum %ld", static_cast<long>(reinterpret_cast<std::intptr_t>(d))); },
                        false, false, 0, [](long key, int size) { return static_cast<unsigned long>(key % size); });
    for (std::intptr_t n : {3, 6, 2})
        table.add(as_datum(n));
    Mes_print_capture captured;
    table.write_for_debug();
    EXPECT_EQ(captured.take(), "Hashtable: array size=3  stored datas=3\n\n"
                               "table[    0]: datum 6\ndatum 3\n"
                               "table[    1]: (empty) \n"
                               "table[    2]: datum 2\n");
}

// Keys whose numbers often agree (a tenth of the keys share one number)
// meet in the same slots: stores, removals and growth in random order must
// keep every datum findable and equal keys newest first, as a plain list of
// what was stored says.
TEST(Hashtable, RandomStoresAndRemovalsAgreeWithAPlainList)
{
    struct Item {
        uint32_t key;
        int serial;
    };
    // Sized once and not resized: table and stored keep addresses of its elements, which a
    // reallocation would leave dangling.
    std::vector<Item> items(4000);
    auto key_of = [](void* datum) -> void* { return &static_cast<Item*>(datum)->key; };
    // Keys 0, 10, 20 and so on share the number 7 with key 7 itself, so compare has to tell them
    // apart.
    auto number = [](void* key) -> long { return *static_cast<uint32_t*>(key) % 10 == 0 ? 7 : *static_cast<uint32_t*>(key); };
    auto compare = [](void* a, void* b) { return int(*static_cast<uint32_t*>(a) != *static_cast<uint32_t*>(b)); };
    hashtable_rec table(3, number, compare, key_of);
    std::vector<Item*> stored;  // oldest first
    // A fixed seed repeats the same steps, so a failure can be reproduced. The shift below drops
    // the low bits, whose periods are short in such a generator.
    uint64_t seed = 12345;
    auto next = [&seed](uint64_t below) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return (seed >> 33) % below;
    };
    // Walks back from the newest; nth goes down only where the key matches, so nth 2 gives the
    // second newest equal key, or null if there is none.
    auto newest = [&stored](uint32_t key, int nth) -> Item* {
        for (auto it = stored.rbegin(); it != stored.rend(); ++it)
            if ((*it)->key == key && --nth == 0)
                return *it;
        return nullptr;
    };
    int serial = 0;
    for (int step = 0; step < 20000; ++step) {
        const uint32_t key = static_cast<uint32_t>(next(300));
        // On average half the draws add, a quarter remove and a quarter look up. Once the 4000
        // items are used up nothing is added, so the table then only shrinks.
        switch (next(4)) {
        case 0:
        case 1:
            if (serial < static_cast<int>(items.size())) {
                Item* item = &items[static_cast<std::size_t>(serial)];
                *item = {key, serial++};
                table.add(item);
                stored.push_back(item);
            }
            break;
        case 2:
            if (!stored.empty()) {
                Item* gone = stored[next(stored.size())];
                ASSERT_TRUE(table.remove(gone));
                stored.erase(std::find(stored.begin(), stored.end(), gone));
                ASSERT_FALSE(table.remove(gone));
            }
            break;
        default: {
            // A local copy, so its address matches no stored key and find has to compare values.
            uint32_t wanted = key;
            ASSERT_EQ(table.find(&wanted), newest(key, 1)) << "key " << key << " at step " << step;
            ASSERT_EQ(table.find_nth_duplicate(&wanted, 2), newest(key, 2)) << "key " << key;
        }
        }
        ASSERT_EQ(table.count(), static_cast<int>(stored.size()));
    }
    std::vector<std::intptr_t> seen;
    table.traverse(collect, &seen);
    std::vector<std::intptr_t> expected;
    for (Item* item : stored)
        expected.push_back(reinterpret_cast<std::intptr_t>(item));
    // Traversal need not follow the order of storing, so both lists are sorted; comparing them
    // also catches a datum visited twice.
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST(ZorHeap, ThreeKeysStoreReplaceAndRemove)
{
    static char tag_a, tag_b;
    int object = 0, data1 = 1, data2 = 2;
    Zor_heap heap;
    EXPECT_EQ(heap.get_data(&object, &tag_a, &tag_b), nullptr);
    EXPECT_EQ(heap.remove_data(&object, &tag_a, &tag_b), -1);
    heap.put_data(&data1, &object, &tag_a, &tag_b);
    heap.put_data(&data2, &object, &tag_b, &tag_a); // key order matters
    EXPECT_EQ(heap.get_data(&object, &tag_a, &tag_b), &data1);
    EXPECT_EQ(heap.get_data(&object, &tag_b, &tag_a), &data2);
    // The same three keys again: the value changes and the count stays 2, one for each key order.
    heap.put_data(&data2, &object, &tag_a, &tag_b); // replaces
    EXPECT_EQ(heap.get_data(&object, &tag_a, &tag_b), &data2);
    EXPECT_EQ(heap.count(), 2u);
    EXPECT_EQ(heap.remove_data(&object, &tag_a, &tag_b), 0);
    EXPECT_EQ(heap.get_data(&object, &tag_a, &tag_b), nullptr);
    EXPECT_EQ(heap.remove_data(&object, &tag_a, &tag_b), -1);
    EXPECT_EQ(data2, 2); // the data are not touched

    // Null is accepted as part of a key. The entry is removed again because glob_zor_heap outlives
    // the test.
    glob_zor_heap.put_data(&data1, nullptr, nullptr, &tag_a);
    EXPECT_EQ(glob_zor_heap.get_data(nullptr, nullptr, &tag_a), &data1);
    EXPECT_EQ(glob_zor_heap.remove_data(nullptr, nullptr, &tag_a), 0);
}
