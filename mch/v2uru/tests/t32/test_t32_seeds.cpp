// The seeds of the reader's fuzz target: a file of every record kind in
// both formats, and one of them all, into $V2URU_T32_SEED_DIR. Each seed
// reads back whole.

#include "t32_fixture.h"
#include "t32_kinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(T32_seeds, AFileOfEveryRecordKindInBothFormatsReadsBackWhole)
{
    const char* dir = std::getenv("V2URU_T32_SEED_DIR");
    const std::string folder = dir != nullptr ? dir : ".";
    int n = 0;
    for (bool old : {false, true}) {
        for (const T32_kind& kind : t32_kinds()) {
            if (old && kind.old_lines == 0)
                continue;
            std::unique_ptr<T32_Base> element = kind.make();
            const std::string path = folder + "/seed_" + std::to_string(n++) + ".t32";
            t32_write_with_head(path, element.get(), old);
            const T32_read_result read = t32_read_file(path.c_str());
            EXPECT_TRUE(read.complete) << kind.name;
            EXPECT_EQ(read.elements.size(), 2u) << kind.name;
        }
    }
    const std::string all = folder + "/seed_all.t32";
    t32_write_file(all, [](T32_File& file) {
        T32_Head head;
        head.write(file);
        for (const T32_kind& kind : t32_kinds())
            kind.make()->write(file);
    });
    const T32_read_result read = t32_read_file(all.c_str());
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.elements.size(), t32_kinds().size() + 1);
}
