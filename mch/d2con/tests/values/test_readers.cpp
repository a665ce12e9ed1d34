// The record readers on their seeds and on every cut and every changed
// byte of them: what a reader takes, it writes again to bytes that read
// back the same (the fuzz target's property, over the inputs the tests can
// name). The seeds go into $D2CON_SEED_DIR when it is set.

#include "rec_fuzz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

TEST(D2con_record_readers, EverySeedItsCutsAndItsChangedBytesKeepTheReadersProperty)
{
    const std::vector<std::string> seeds = rec_fuzz_seeds();
    ASSERT_FALSE(seeds.empty());
    if (const char* dir = std::getenv("D2CON_SEED_DIR"))
        for (std::size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(std::string(dir) + "/seed_" + std::to_string(i), std::ios::binary) << seeds[i];
    const auto check = [](const std::string& input) {
        const std::string failed = rec_fuzz_one(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        EXPECT_EQ(failed, "");
    };
    for (const std::string& seed : seeds) {
        check(seed);
        for (std::size_t n = 2; n < seed.size(); ++n)
            check(seed.substr(0, n));
        for (std::size_t at = 2; at < seed.size(); ++at)
            for (unsigned char b : {0x00, 0x01, 0x02, 0x7f, 0x80, 0xff}) {
                std::string changed = seed;
                changed[at] = static_cast<char>(b);
                check(changed);
            }
    }
}
