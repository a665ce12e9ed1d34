// The compact store of a read's object list, against a plain array of the
// same entries.

#include "model_file/fil_object_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<uintptr_t> walked(const Fil_entry_runs& runs)
{
    std::vector<uintptr_t> entries;
    for (uintptr_t e : runs)
        entries.push_back(e);
    return entries;
}

// Every way to read the store answers the array's entries.
void expect_same(const Fil_entry_runs& runs, const std::vector<uintptr_t>& plain, Fil_entry_runs::Position& at)
{
    ASSERT_EQ(runs.size(), plain.size());
    ASSERT_EQ(walked(runs), plain);
    if (!plain.empty()) {
        EXPECT_EQ(runs.back(), plain.back());
    }
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(runs.at(i, at), plain[i]) << "entry " << i;
}

}  // namespace

TEST(Object_list_runs, KeepsEveryEntryInOrderWhateverTheirAddresses)
{
    // Addresses at one distance (the alike objects of a model), the
    // distance changing, falling, repeated, and marks that differ; the last
    // entry given other marks in a run's middle and at a single's place.
    struct Case {
        const char* what;
        std::vector<uintptr_t> entries;
        std::size_t marked_last = 0;  // entries after which the last takes mark 2 too
    };
    const uintptr_t base = uintptr_t(0x7f00'0000'0000);
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one", {base | 4}},
        {"a run", {base | 4, (base + 248) | 4, (base + 496) | 4, (base + 744) | 4}},
        {"a run, then another distance",
         {base, base + 248, base + 496, base + 512, base + 528, base + 544}},
        {"falling and repeated", {base + 800, base + 400, base + 400, base, base + 8}},
        {"marks break a run", {base | 4, (base + 64) | 6, (base + 128) | 4, (base + 192) | 4}},
        {"a distance too long for a run", {base, base + (uintptr_t(1) << 33), base + (uintptr_t(2) << 33)}},
        {"the last of a run marked", {base | 4, (base + 16) | 4, (base + 32) | 4}, 3},
        {"the last of a run of two marked", {base | 4, (base + 16) | 4}, 2},
        {"a single marked, joining the run before", {base | 6, (base + 16) | 6, (base + 32) | 4}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fil_entry_runs runs;
        std::vector<uintptr_t> plain;
        Fil_entry_runs::Position at;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            runs.push_back(c.entries[i]);
            plain.push_back(c.entries[i]);
            if (c.marked_last == i + 1) {
                runs.set_back(plain.back() | 2);
                plain.back() |= 2;
            }
            expect_same(runs, plain, at);
        }
    }
}

TEST(Object_list_runs, AMillionAlikeEntriesTakeAFewWords)
{
    // Each made, then marked at its close, as a read of a chain lists them.
    Fil_entry_runs runs;
    const uintptr_t base = uintptr_t(0x7f00'0000'0000);
    for (uintptr_t i = 0; i < 1'000'000; ++i) {
        runs.push_back((base + 248 * i) | 4);
        runs.set_back((base + 248 * i) | 6);
    }
    ASSERT_EQ(runs.size(), 1'000'000u);
    EXPECT_EQ(runs.back(), (base + 248 * 999'999) | 6);
    uintptr_t expected = base | 6;
    bool in_order = true;
    for (uintptr_t e : runs) {
        in_order = in_order && e == expected;
        expected += 248;
    }
    EXPECT_TRUE(in_order);
    // The last entry lies in the store's first word: one run holds them all.
    Fil_entry_runs::Position at;
    EXPECT_EQ(runs.at(999'999, at), (base + 248 * 999'999) | 6);
    EXPECT_EQ(at.word, 0u);
}

TEST(Object_list_runs, AWalkByIndexSeesEntriesAddedAndChangedBehindIt)
{
    // Random additions and marks, the walk's position kept across them, as
    // the passes after a read's body walk a list that their checks extend.
    std::mt19937_64 random(7);
    const uintptr_t base = uintptr_t(0x7f00'0000'0000);
    Fil_entry_runs runs;
    std::vector<uintptr_t> plain;
    Fil_entry_runs::Position at;
    uintptr_t next = base;
    for (int step = 0; step < 3000; ++step) {
        const unsigned r = unsigned(random() % 10);
        if (r < 6 || plain.empty()) {
            next += r < 4 ? 248 : 8 * (random() % 64);
            const uintptr_t e = next | (random() % 3 == 0 ? 2 : 4);
            runs.push_back(e);
            plain.push_back(e);
        } else if (r < 8) {
            const uintptr_t e = (plain.back() & ~uintptr_t(7)) | (random() % 8);
            runs.set_back(e);
            plain.back() = e;
        } else {
            // The last entry too, which the next change may move.
            const std::size_t i = random() % 2 == 0 ? plain.size() - 1 : std::size_t(random() % plain.size());
            ASSERT_EQ(runs.at(i, at), plain[i]) << "step " << step << " entry " << i;
        }
    }
    expect_same(runs, plain, at);
}
