// The readers of the module's records on damaged payloads: every seed, its
// cuts and its changed bytes are refused or read to a record that writes
// and reads back to the same bytes; never a crash, never a read past the
// payload.

#include "v2r_fixture.h"
#include "v2r_fuzz.h"

#include "dbm/zor_value.h"

#include <gtest/gtest.h>

TEST(V2uru_record_readers, EverySeedItsCutsAndItsChangedBytesKeepTheReadersProperty)
{
    const std::vector<std::string> seeds = v2r_fuzz_seeds();
    ASSERT_GT(seeds.size(), 60u);
    zor_record_seed_variants(seeds, 2, "V2URU_SEED_DIR", [](const std::string& input) {
        EXPECT_EQ(v2r_fuzz_one(reinterpret_cast<const uint8_t*>(input.data()), input.size()), "");
    });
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
