// Language files: writing and loading, relocation of the text offsets, the
// language list and damaged files.

#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Writes language files into a temporary installation and reads them back singly, through the
// sorted list and through the registered tables. The stored program path leads the scan to the
// languages directory beside it, so the arguments must be set before a scan. The current language
// is state shared by the whole process, which is why it is reset both before and after each test.
class V3_language_files : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // The process number keeps test programs that run at the same time out of each other's
        // directory.
        root_ = fs::path(tmp ? tmp : "/tmp") / ("v3lang-" + std::to_string(getpid()));
        fs::create_directories(root_ / "languages" / "basic_2.1");
        program_ = (root_ / "portex_exe").string();
        // Only a pointer into program_ is kept, so the string is a member and is not changed until
        // TearDown has taken the arguments back.
        args_[0] = program_.c_str();
        v3_store_arguments(1, args_);
        language_reset();
    }
    void TearDown() override
    {
        language_reset();
        v3_store_arguments(0, nullptr);
        fs::remove_all(root_);
    }
    std::string file(const std::string& language) const
    {
        return (root_ / "languages" / "basic_2.1" / (language + ".bin")).string();
    }

    fs::path root_;
    std::string program_;
    const char* args_[1] = {};
};

TEST_F(V3_language_files, TextsAreFoundAtTheirOffsets)
{
    ASSERT_TRUE(language_write_file(file("deutsch"), {{1, "Modell"}, {90, "Kein Speicher"}}, {{250, "Fehler"}}));
    std::unique_ptr<V3_language_file> loaded = language_load_file(file("deutsch"));
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(language_text(&loaded->prompts, 1), "Modell");
    EXPECT_STREQ(language_text(&loaded->prompts, 90), "Kein Speicher");
    EXPECT_STREQ(language_text(&loaded->errors, 250), "Fehler");
    // A number without a text gives null, both inside the table and past 250.
    EXPECT_EQ(language_text(&loaded->prompts, 2), nullptr);
    EXPECT_EQ(language_text(&loaded->prompts, 251), nullptr);
    // The first text lies at byte 4016: its offset is 4.
    EXPECT_EQ(language_text(&loaded->prompts, 1) - loaded->block.get(), 4016);
}

TEST_F(V3_language_files, ListIsSortedAndTheFirstIsCurrent)
{
    // The names are written out of order, so the sorted result can't come from the order of
    // writing.
    for (const char* name : {"francais", "english", "deutsch"})
        ASSERT_TRUE(language_write_file(file(name), {{1, name}}, {}));
    language_scan("basic_2.1");
    ASSERT_EQ(language_list().size(), 3u);
    EXPECT_EQ(language_list()[0].name, "deutsch");
    EXPECT_EQ(language_list()[2].name, "francais");
    ASSERT_NE(language_current(), nullptr);
    EXPECT_EQ(language_current()->name, "deutsch");

    const V3_text_table* prompts = nullptr;
    const V3_text_table* errors = nullptr;
    language_register("basic_2.1", &prompts, &errors);
    EXPECT_STREQ(v3_prompt_text(1), "deutsch");
    const V3_text_table* before = prompts;
    language_switch("deutsch");
    // Switching to the language that is already current leaves the table where it is.
    EXPECT_EQ(prompts, before);
    language_switch("english");
    EXPECT_STREQ(v3_prompt_text(1), "english");
    EXPECT_EQ(language_configured(), "english");
    // A missing prompt is an empty text here, where language_text answers null.
    EXPECT_STREQ(v3_prompt_text(7), "");
}

TEST_F(V3_language_files, DamagedFilesAreRefusedWithTheirMessages)
{
    // Too short for the two tables.
    ASSERT_TRUE(fut_write_file(file("kurz").c_str(), "abc", 3));
    {
        Mes_print_capture capture;
        EXPECT_FALSE(language_load_file(file("kurz")));
        EXPECT_EQ(capture.text(), "can't open " + file("kurz") + "\n");
    }
    {
        Mes_print_capture capture;
        EXPECT_FALSE(language_load_file(file("absent")));
        EXPECT_EQ(capture.text(), "can't open " + file("absent") + "\n");
    }
    // Offsets pointing past the file name no text.
    std::string image(4016, '\0');
    const uint32_t far = 100000;
    // The image is just long enough to be loaded, and only the offset for text 1 is wrong: 100000
    // in a file of 4016 bytes. The file is therefore accepted and the one text refused.
    std::memcpy(&image[8], &far, 4);
    ASSERT_TRUE(fut_write_file(file("weit").c_str(), image.data(), static_cast<int32_t>(image.size())));
    std::unique_ptr<V3_language_file> loaded = language_load_file(file("weit"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(language_text(&loaded->prompts, 1), nullptr);
}

TEST_F(V3_language_files, MissingDirectoryOrFileEndsWithStatusThree)
{
    // The exit happens in a child process, so the test goes on here with its state unchanged.
    EXPECT_EXIT(language_scan("nowhere"), testing::ExitedWithCode(3), "");
    const V3_text_table* prompts = nullptr;
    const V3_text_table* errors = nullptr;
    // SetUp has made this directory but no test file is in it, so there is no language to
    // register.
    EXPECT_EXIT(language_register("basic_2.1", &prompts, &errors), testing::ExitedWithCode(3), "");
}

} // namespace
