#include "runtime/ptr_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

// Keys are only compared, never followed: plain numbers (of 16-byte units,
// the table's own unit) make collisions and wrap-around at the end of the
// array easy to arrange.
const void* key(uintptr_t n) { return reinterpret_cast<const void*>(n << 4); }

TEST(PtrCounts, CountsOccurrencesAndForgetsAnEntryOnlyAtZero)
{
    Zor_ptr_counts t;
    EXPECT_TRUE(t.add(key(64)));
    EXPECT_FALSE(t.add(key(64)));
    EXPECT_FALSE(t.add(key(64)));
    EXPECT_EQ(t.count(key(64)), 3u);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_TRUE(t.remove_one(key(64)));
    EXPECT_TRUE(t.remove_one(key(64)));
    EXPECT_TRUE(t.contains(key(64)));
    EXPECT_TRUE(t.remove_one(key(64)));
    EXPECT_FALSE(t.contains(key(64)));
    EXPECT_FALSE(t.remove_one(key(64)));
    EXPECT_TRUE(t.empty());

    // Null is never an entry (it marks empty slots).
    EXPECT_FALSE(t.add(nullptr));
    EXPECT_FALSE(t.contains(nullptr));
    EXPECT_TRUE(t.empty());

    t.add(key(8));
    t.add(key(8));
    EXPECT_TRUE(t.erase(key(8)));
    EXPECT_EQ(t.count(key(8)), 0u);
    t.add(key(8));
    EXPECT_EQ(t.count(key(8)), 1u);  // the old count is gone with the entry
}

// Removal shifts entries back along their run: a wrong shift loses an entry
// whose run wraps past the end of the array or starts before the hole.
TEST(PtrCounts, AgreesWithAReferenceUnderCollidingInsertsAndRemovals)
{
    // 17 is the first array length and holds up to 12 entries: the first
    // twelve keys crowd the home slots 16 and 0, so runs wrap round the end.
    std::vector<uintptr_t> pool;
    for (uintptr_t i = 1; i <= 6; ++i) {
        pool.push_back(17 * i + 16);
        pool.push_back(17 * i);
    }
    for (uintptr_t i = 1; i <= 3000; ++i)
        pool.push_back(i * 320);  // records allocated one after the other
    std::mt19937 random(7);
    Zor_ptr_counts t;
    std::map<uintptr_t, uint32_t> reference;
    for (int step = 0; step < 60000; ++step) {
        const uintptr_t k = pool[random() % (step < 20000 ? 12 : pool.size())];
        switch (random() % 4) {
        case 0:
        case 1:
            EXPECT_EQ(t.add(key(k)), reference[k]++ == 0);
            break;
        case 2: {
            // A present key keeps its count.
            uint32_t& n = reference[k];
            EXPECT_EQ(t.insert(key(k)), n == 0);
            if (n == 0)
                n = 1;
            break;
        }
        default: {
            auto it = reference.find(k);
            const bool present = it != reference.end() && it->second > 0;
            EXPECT_EQ(t.remove_one(key(k)), present);
            if (present && --it->second == 0)
                reference.erase(it);
            break;
        }
        }
        if (step % 997 == 0) {
            for (uintptr_t p : pool) {
                auto it = reference.find(p);
                ASSERT_EQ(t.count(key(p)), it == reference.end() ? 0u : it->second) << "key " << p << " step " << step;
            }
        }
    }
    std::size_t live = 0;
    for (auto& [k, n] : reference)
        live += n > 0;
    EXPECT_EQ(t.size(), live);

    Zor_ptr_counts other;
    other.add(key(5));
    other.swap(t);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(other.size(), live);
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(t.contains(key(5)));
}

}  // namespace
