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
void expect_same(const Fil_entry_runs& runs, const std::vector<uintptr_t>& plain)
{
    ASSERT_EQ(runs.size(), plain.size());
    ASSERT_EQ(walked(runs), plain);
    if (!plain.empty()) {
        EXPECT_EQ(runs.back(), plain.back());
    }
    Fil_entry_runs::Reader reader(runs);
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(reader.next(), plain[i]) << "entry " << i;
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
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            runs.push_back(c.entries[i]);
            plain.push_back(c.entries[i]);
            if (c.marked_last == i + 1) {
                runs.set_back(plain.back() | 2);
                plain.back() |= 2;
            }
            expect_same(runs, plain);
        }
        expect_same(runs, plain);
        EXPECT_EQ(runs.empty(), plain.empty());
    }
}

TEST(Object_list_runs, AMillionAlikeEntriesTakeAFewWords)
{
    // Each made, then marked at its close, as a read of a chain lists them;
    // three stretches at other distances, one entry apart between them.
    Fil_entry_runs runs;
    std::vector<uintptr_t> expected;
    const uintptr_t base = uintptr_t(0x7f00'0000'0000);
    uintptr_t last = base;
    for (const uintptr_t step : {248, 256, 248}) {
        const uintptr_t start = expected.empty() ? base : last + 4096;
        for (uintptr_t i = 0; i < 333'333; ++i) {
            const uintptr_t address = start + step * i;
            runs.push_back(address | 4);
            runs.set_back(address | 6);
            expected.push_back(address | 6);
            last = address;
        }
        runs.push_back(base - 64);
        expected.push_back(base - 64);
    }
    EXPECT_EQ(walked(runs), expected);
    EXPECT_LT(runs.words(), 12u);
}

TEST(Object_list_runs, AReaderSeesEntriesAddedAndChangedAheadOfIt)
{
    // Random additions and marks while a reader goes on, as the passes
    // after a read's body walk a list that their checks extend.
    std::mt19937_64 random(7);
    const uintptr_t base = uintptr_t(0x7f00'0000'0000);
    Fil_entry_runs runs;
    std::vector<uintptr_t> plain;
    Fil_entry_runs::Reader reader(runs);
    std::size_t read = 0;
    uintptr_t next = base;
    for (int step = 0; step < 5000; ++step) {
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
            // Up to the last entry, which the next change may alter.
            for (std::size_t n = random() % 40; n > 0 && read < plain.size(); --n, ++read)
                ASSERT_EQ(reader.next(), plain[read]) << "step " << step << " entry " << read;
        }
    }
    expect_same(runs, plain);
}
