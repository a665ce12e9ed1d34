// The seeds of the reader's fuzz target: a file of every record kind in
// both formats, one of them all, and the files the target found (found/),
// into $V2URU_T32_SEED_DIR. Each seed reads back whole.

#include "t32_fixture.h"
#include "t32_kinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "zor_test_paths.h"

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

// Each file the fuzz target found reads whole, and its copy reads back to
// the same records (one of a 0.23 file had the copy's dimension read in the
// old layout under the head it kept).
TEST(T32_seeds, TheFilesTheFuzzTargetFoundReadWholeAndTheirCopiesReadBackTheSame)
{
    const char* dir = std::getenv("V2URU_T32_SEED_DIR");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZOR_TEST_DATA) + "/found")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        t32_format_version = 0;
        const T32_read_result read = t32_read_file(entry.path().c_str());
        EXPECT_TRUE(read.complete);
        const std::string copy = t32_write_elements("copy.t32", read);
        t32_format_version = t32_current_version;
        const T32_read_result back = t32_read_file("copy.t32");
        EXPECT_TRUE(back.complete);
        EXPECT_EQ(back.elements.size(), read.elements.size());
        EXPECT_EQ(t32_none_as_empty(t32_write_elements("again.t32", back)), t32_none_as_empty(copy));
        if (dir != nullptr)
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir) / ("found_" + name),
                                       std::filesystem::copy_options::overwrite_existing);
        ++files;
    }
    EXPECT_GT(files, 0);
}
