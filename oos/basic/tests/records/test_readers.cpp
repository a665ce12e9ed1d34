// The record readers on the fuzz target's seeds and on every cut and
// every changed byte of them: what they take writes the bytes it reads
// back from. With REC_SEED_DIR set the seeds are written there for the
// fuzz target.

#include "rec_fixture.h"
#include "rec_fuzz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

TEST(Basic_record_readers, EverySeedItsCutsAndItsChangedBytesKeepTheReadersProperties)
{
    rec_register();
    const std::vector<std::string> seeds = rec_fuzz_seeds();
    ASSERT_GT(seeds.size(), 2u);
    const char* directory = std::getenv("REC_SEED_DIR");
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        const std::string& seed = seeds[s];
        SCOPED_TRACE("seed " + std::to_string(s) + ": " + rec_hex(seed.substr(0, 16)));
        if (directory != nullptr)
            std::ofstream(std::string(directory) + "/seed_" + std::to_string(s), std::ios::binary) << seed;
        const auto* bytes = reinterpret_cast<const uint8_t*>(seed.data());
        for (std::size_t n = 0; n <= seed.size(); ++n)
            ASSERT_STREQ(rec_fuzz_one(bytes, n), nullptr) << "cut to " << n;
        // The records' bytes, not the selection in front of them.
        for (std::size_t at = 3; at < seed.size(); ++at)
            for (const uint8_t change : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
                std::string changed = seed;
                changed[at] = static_cast<char>(changed[at] ^ change);
                ASSERT_STREQ(rec_fuzz_one(reinterpret_cast<const uint8_t*>(changed.data()), changed.size()), nullptr)
                    << "byte " << at << " ^ " << int{change};
            }
    }
}
