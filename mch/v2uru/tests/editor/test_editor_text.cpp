// The editor's text work without a display: tabs to blanks, the search with
// its wrap, the line positions of the jump, and reading and saving files,
// hostile ones included.

#include <gtest/gtest.h>

#include "v2uru_editor/s_editor_text.h"

#include "runtime/mes_print.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A tab counts as at least one blank, and the column starts again at zero after a newline. In
// "a\tb" the tab stands in column 1 and becomes 7 blanks; after eight characters it stands in
// column 8 and takes a full 8.
TEST(EditorText, TabsBecomeBlanksUpToTheNextMultipleOfEight)
{
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"a\tb", "a" + std::string(7, ' ') + "b"},
        {"12345678\tx", "12345678" + std::string(8, ' ') + "x"},
        {"1234567\t|", "1234567 |"},
        {"\t\t", std::string(16, ' ')},
        {"abc\n\tz", "abc\n" + std::string(8, ' ') + "z"},
        {"no tabs\n", "no tabs\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_editor_tab_to_blank(c.text), c.expected);
    }
}

TEST(EditorText, SearchGivesTheFirstOccurrenceAtOrAfterTheStart)
{
    // The plain search doesn't wrap: "one" looked for from 4 in "one two" gives -1. A start at or
    // past the end, a negative start and an empty pattern give -1 too, rather than reading outside
    // the text.
    struct Case {
        const char* text;
        int64_t start;
        const char* pattern;
        int64_t expected;
    } cases[] = {
        {"one two one", 0, "one", 0},
        {"one two one", 1, "one", 8},
        {"aaab", 0, "aab", 1},  // a first character that matches a failed try
        {"one two", 4, "one", -1},
        {"abc", 3, "c", -1},
        {"abc", 9, "a", -1},
        {"abc", -1, "a", -1},
        {"abc", 0, "", -1},
        {"ab", 0, "abc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(text_editor_search(c.text, c.start, c.pattern), c.expected);
    }
}

TEST(EditorText, FindWrapsOnceToTheStartButNotFromTheEndOfTheText)
{
    // The text is 22 characters long, with "beta" at 6 and at 17. From 7, inside the first "beta",
    // the next match is therefore the one at 17.
    const std::string text = "alpha beta\ngamma beta\n";
    // Two outcomes carry position -1: not_found means that a search was made in vain, nothing
    // means that none was made, because the pattern is empty or the cursor is at or past the end.
    struct Case {
        int64_t cursor;
        const char* pattern;
        Text_find_outcome outcome;
        int64_t position;
    } cases[] = {
        {0, "beta", Text_find_outcome::found, 6},
        {7, "beta", Text_find_outcome::found, 17},
        {18, "alpha", Text_find_outcome::found, 0},  // wrapped
        {static_cast<int64_t>(text.size()), "alpha", Text_find_outcome::nothing, -1},
        {static_cast<int64_t>(text.size()) + 5, "alpha", Text_find_outcome::nothing, -1},
        {3, "delta", Text_find_outcome::not_found, -1},
        {3, "", Text_find_outcome::nothing, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor) + " " + c.pattern);
        const Text_find_result found = text_editor_find_from(text, c.cursor, c.pattern);
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.position, c.position);
    }
}

TEST(EditorText, JumpGoesToTheLineAndBadLinesToTheFirstOrTheEnd)
{
    const std::string text = "first\nsecond\n\nfourth";
    struct Case {
        const char* typed;
        int64_t expected;
    } cases[] = {
        {"1", 0},  {"2", 6},   {"3", 13}, {"4", 14}, {"5", 20}, {"99", 20}, {"0", 0},
        {"-4", 0}, {"abc", 0}, {"", 0},   {"2x", 6}, {" 3", 13},
        {"99999999999999999999999", 20},  // beyond any integer: the end, without overflow
        {"-99999999999999999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(text_editor_line_position(text, c.typed), c.expected);
    }
    EXPECT_EQ(text_editor_line_position(text, nullptr), 0);
    EXPECT_EQ(text_editor_line_position("", "7"), 0);
}

class EditorFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("editor_files_" + std::to_string(::getpid()));
        // A run that broke off may have left a directory under the same process id; its files
        // would upset the checks for emptiness.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Removing entries needs write and search permission on the directory, so these are given
        // back first. The error code keeps a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static void write(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete when the caller reads it.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The X places are filled in when the temporary file is made. The fixture doesn't create the
    // "tmp" directory, so a test that saves has to do it first.
    std::string temp_template() const { return (dir_ / "tmp" / "xmeditXXXXXX").string(); }

    fs::path dir_;
};

TEST_F(EditorFiles, AFileIsReadWholeAndAReadOnlyOneWithAWarning)
{
    Mes_print_capture errors(Mes_stream::error);
    // One line of 200000 bytes is longer than a usual read buffer, so a read that stops after one
    // block would show.
    const std::string big(200000, 'x');
    write(path("big.txt"), "line 1\n" + big + "\nend");
    // The old content has to be replaced, not added to; the empty file below checks the same with
    // a long text in place.
    std::string text = "before";
    ASSERT_TRUE(text_editor_read_file(path("big.txt").c_str(), text));
    EXPECT_EQ(text, "line 1\n" + big + "\nend");
    EXPECT_EQ(errors.take(), "");

    write(path("empty.txt"), "");
    ASSERT_TRUE(text_editor_read_file(path("empty.txt").c_str(), text));
    EXPECT_EQ(text, "");

    // The permission bits don't hold back the superuser, who would open the file for writing and
    // get no warning.
    if (::geteuid() != 0) {
        write(path("ro.txt"), "read only");
        fs::permissions(path("ro.txt"), fs::perms::owner_read);
        ASSERT_TRUE(text_editor_read_file(path("ro.txt").c_str(), text));
        EXPECT_EQ(text, "read only");
        EXPECT_EQ(errors.take(), "Warning: file opened read only.\n");
    }
    // Even the superuser cannot open a running program for writing.
    ASSERT_TRUE(text_editor_read_file("/proc/self/exe", text));
    // A program file holds zero bytes, so equal sizes also show that reading doesn't stop at the
    // first of them.
    EXPECT_EQ(text.size(), fs::file_size("/proc/self/exe"));
    EXPECT_EQ(errors.take(), "Warning: file opened read only.\n");
}

TEST_F(EditorFiles, WhatIsNoReadableFileIsRefusedAndTheTextKept)
{
    fs::create_directories(path("a_directory"));
    // The owner may read and write the pipe, so it is its kind and not its permissions that must
    // get it refused.
    ASSERT_EQ(::mkfifo(path("a_pipe").c_str(), 0600), 0);
    fs::create_symlink(path("gone"), path("dangling"));
    Mes_print_capture errors(Mes_stream::error);
    const std::string refused[] = {path("missing.txt"), path("a_directory"), path("a_pipe"), path("dangling"), ""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Set anew for each name, so that a text changed by one refusal can't hide behind the
        // next.
        std::string text = "kept";
        // A pipe without a writer must not block the editor.
        EXPECT_FALSE(text_editor_read_file(name.c_str(), text));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(errors.take(), "") << "the caller says that the file was refused";
    }
    std::string text = "kept";
    EXPECT_FALSE(text_editor_read_file(nullptr, text));
    EXPECT_EQ(text, "kept");
}

TEST_F(EditorFiles, SavingWritesExactlyTheTextAndLeavesNoTemporaryFile)
{
    fs::create_directories(dir_ / "tmp");
    Mes_print_capture errors(Mes_stream::error);
    const std::string target = path("saved.txt");
    write(target, std::string(5000, 'o'));  // longer than the text: truncated
    ASSERT_TRUE(text_editor_write_file(target.c_str(), "two\nrows", temp_template().c_str()));
    EXPECT_EQ(read(target), "two\nrows") << "no zero byte after the text";
    EXPECT_EQ(fs::file_size(target), 8u);
    // Saving an empty text is a success that leaves an empty file, not a refusal.
    ASSERT_TRUE(text_editor_write_file(target.c_str(), "", temp_template().c_str()));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    EXPECT_EQ(errors.take(), "");
    // The name goes to the file system as it is, never through a shell.
    const std::string odd = path("a b;touch injected");
    ASSERT_TRUE(text_editor_write_file(odd.c_str(), "x", temp_template().c_str()));
    EXPECT_EQ(read(odd), "x");
    // A shell would split the name at the semicolon and run touch in its working directory, so the
    // file is looked for there as well as beside the target.
    EXPECT_FALSE(fs::exists(path("injected")));
    EXPECT_FALSE(fs::exists("injected"));
}

TEST_F(EditorFiles, ASaveThatFailsSaysSoAndLeavesNoTemporaryFile)
{
    fs::create_directories(dir_ / "tmp");
    Mes_print_capture errors(Mes_stream::error);
    // Three ways to fail: the parent directory is absent, the target is itself a directory, and
    // /dev/full, which can be opened but refuses the bytes, so that the failure shows only once
    // they are written out.
    struct Case {
        std::string target;
    } cases[] = {{path("no_such_dir/x.txt")}, {path("")}, {"/dev/full"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_FALSE(text_editor_write_file(c.target.c_str(), "text", temp_template().c_str()));
        EXPECT_EQ(errors.take(), "Warning: unable to save file.\n");
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    }
    // No place for the temporary file: the text is not saved and the target
    // not touched.
    write(path("old.txt"), "old");
    const std::string no_place = (dir_ / "absent" / "xmeditXXXXXX").string();
    EXPECT_FALSE(text_editor_write_file(path("old.txt").c_str(), "new", no_place.c_str()));
    const std::string said = errors.take();
    // The last six characters of the template may or may not have been replaced when the message
    // is made, so it is compared only up to them and after them.
    const std::string prefix = "Warning: unable to open temp file \"" + (dir_ / "absent" / "xmedit").string();
    EXPECT_EQ(said.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(said.ends_with("\", text not saved.\n")) << said;
    EXPECT_EQ(read(path("old.txt")), "old");
}

}  // namespace
