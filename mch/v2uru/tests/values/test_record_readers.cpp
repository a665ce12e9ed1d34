// The readers of the module's records on damaged payloads: every seed, its
// cuts and its changed bytes are refused or read to a record that writes
// and reads back to the same bytes; never a crash, never a read past the
// payload.

#include "v2r_fixture.h"
#include "v2r_fuzz.h"

#include "dbm/zor_value.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

TEST(V2uru_record_readers, EverySeedItsCutsAndItsChangedBytesKeepTheReadersProperty)
{
    const std::vector<std::string> seeds = v2r_fuzz_seeds();
    ASSERT_GT(seeds.size(), 60u);
    if (const char* dir = std::getenv("V2URU_SEED_DIR"))
        for (std::size_t i = 0; i < seeds.size(); ++i)
            std::ofstream(std::string(dir) + "/seed_" + std::to_string(i), std::ios::binary) << seeds[i];
    const auto check = [](const std::string& input) {
        const std::string failed = v2r_fuzz_one(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        EXPECT_EQ(failed, "");
    };
    for (const std::string& seed : seeds) {
        check(seed);
        for (std::size_t n = 2; n < seed.size(); ++n)
            check(seed.substr(0, n));
        for (std::size_t at = 2; at < seed.size(); ++at)
            for (unsigned char b : {0x00, 0x01, 0x02, 0x05, 0x7f, 0x80, 0xff}) {
                std::string changed = seed;
                changed[at] = static_cast<char>(b);
                check(changed);
            }
    }
}

TEST(V2uru_record_readers, EverySeedIsTakenWhole)
{
    for (const std::string& seed : v2r_fuzz_seeds()) {
        const Zor_record_class& c = v2r_classes()[static_cast<unsigned char>(seed[0]) % v2r_classes().size()];
        // The seeds are sound records: the fuzz target starts from records
        // that are read, not refused.
        std::unique_ptr<Zor_value> value(c.make());
        const V2r_form form{(seed[1] & 1) != 0, (seed[1] & 2) != 0, c.version};
        EXPECT_TRUE(v2r_read(value.get(), seed.substr(2), form)) << c.name << ": " << v2r_hex(seed);
    }
}
