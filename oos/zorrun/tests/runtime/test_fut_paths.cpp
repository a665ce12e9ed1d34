/*
 * Checks the fut_* filename helpers: expanding a leading sign, splitting names into directory,
 * base and extension, resolving symbolic links, and matching wildcards. The path tests share a
 * fixture that pins HOME, the installation directory and the library directory, because expansion
 * reads that process-wide state; the matcher tests need none of it. Several tables run each row
 * through both the char buffer and the Zor_dynstring forms, so the two must agree. Printed
 * messages are collected by a Mes_print_capture that has to exist before the call under test.
 */
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Sets the home, installation and library directories for one test.
class Paths : public testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a std::string because setenv() may invalidate the pointer that
        // getenv() returned.
        const char* home = std::getenv("HOME");
        old_home_ = home ? home : "";
        setenv("HOME", "/home/u", 1);
        fut_set_install_dir("/opt/sys/bin");
        fut_set_lib("/lib/std");
    }
    void TearDown() override
    {
        setenv("HOME", old_home_.c_str(), 1);
        // An empty directory is the state in which a leading '#' is simply dropped.
        fut_set_install_dir("");
    }
    std::string old_home_;
};

std::string extended(const char* path)
{
    // The buffer must hold fut_max_path characters including the terminator; returning a
    // std::string copies the result before the array goes away.
    char out[fut_max_path];
    fut_extend_filename(path, out);
    return out;
}

} // namespace

TEST_F(Paths, ExtendExpandsTheLeadingSign)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The sign counts only as the first character, so "/abs/#x" stays as it is. Separators after
    // the sign collapse into one: "#//lib\\help" loses its double slash, has its backslash turned,
    // and ends as "/opt/sys/bin/lib/help".
    const Case cases[] = {
        {"~/x", "/home/u/x"},
        {"#lib/help", "/opt/sys/bin/lib/help"},
        {"#//lib\\help", "/opt/sys/bin/lib/help"},
        {"#", "/opt/sys/bin"},
        {"+x", "/lib/std/x"},
        {"+/x", "/lib/std/x"},
        {"plain/a\\b", "plain/a/b"},
        {"/abs/#x", "/abs/#x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extended(c.in), c.out) << c.in;

    Zor_dynstring in_place("~/y");
    fut_extend_filename(in_place);
    EXPECT_EQ(in_place, "/home/u/y");
    Zor_dynstring result;
    fut_extend_filename(Zor_dynstring("#a"), &result);
    EXPECT_EQ(result, "/opt/sys/bin/a");
    // This form returns an array that the caller must release with delete[]; for an empty name it
    // returns null instead.
    char* fresh = fut_extend_filename("~");
    EXPECT_STREQ(fresh, "/home/u");
    delete[] fresh;
    EXPECT_EQ(fut_extend_filename(""), nullptr);

    fut_set_install_dir("");
    EXPECT_EQ(extended("#lib/help"), "lib/help"); // no installation directory known
}

TEST_F(Paths, ExtendCutsOverlongResultsWithAWarning)
{
    // The expansion would be "/home/u/" plus the tail, 8 + 300 = 308 characters, and the test
    // relies on that being more than fut_max_path - 1.
    const std::string tail(300, 'a');
    const std::string path = "~/" + tail;
    Mes_print_capture captured;
    const std::string out = extended(path.c_str());
    // The warning quotes the name as it was passed in, with the '~' still unexpanded.
    EXPECT_EQ(captured.take(),
              "Extending the filename " + path + " exceeds the maximum filename length ! \n");
    EXPECT_EQ(out.size(), static_cast<std::size_t>(fut_max_path - 1));
    // Searching backwards from position 0 can only match at the start, so this proves that the
    // head is kept and the end is cut.
    EXPECT_EQ(out.rfind("/home/u/aaa", 0), 0u);
}

TEST_F(Paths, LibraryDirectoryRules)
{
    // SetUp passed the directory without a final slash; the getter returns it with one.
    EXPECT_STREQ(fut_get_lib(), "/lib/std/");
    Mes_print_capture captured;
    EXPECT_FALSE(fut_set_lib("+recursive"));
    EXPECT_FALSE(fut_set_lib(""));
    EXPECT_EQ(captured.take(),
              "Can't set empty or recursive standard library path \"+recursive\"\n"
              "Can't set empty or recursive standard library path \"\"\n");
    // Refused calls leave the earlier directory in force.
    EXPECT_STREQ(fut_get_lib(), "/lib/std/");
}

TEST_F(Paths, DirnameAndBasename)
{
    struct Case {
        const char* in;
        const char* dir;
        const char* base;
    };
    // A final separator is dropped before the split, so "/usr/lib/" gives "/usr" and "lib". When
    // the only separator is the leading one, the whole name is the directory and the base is
    // empty, as for "/usr". A name without a separator gets "." as its directory, and '~' is
    // expanded first.
    const Case cases[] = {
        {"/usr/lib/", "/usr", "lib"},
        {"/usr/lib/x.c", "/usr/lib", "x.c"},
        {"file", ".", "file"},
        {"/usr", "/usr", ""},
        {"a\\b\\c", "a/b", "c"},
        {".", ".", ""},
        {"/", "/", ""},
        {"~/doc", "/home/u", "doc"},
        {"a//b", "a", "b"},
    };
    for (const Case& c : cases) {
        Zor_dynstring dir, base;
        EXPECT_TRUE(fut_get_dirname_basename(Zor_dynstring(c.in), &dir, &base)) << c.in;
        EXPECT_EQ(dir, c.dir) << c.in;
        EXPECT_EQ(base, c.base) << c.in;
        char cdir[fut_max_path], cbase[fut_max_path];
        EXPECT_TRUE(fut_get_dirname_basename(c.in, cdir, cbase));
        EXPECT_STREQ(cdir, c.dir);
        EXPECT_STREQ(cbase, c.base);
    }
    Zor_dynstring dir;
    Mes_print_capture captured;
    EXPECT_FALSE(fut_get_dirname_basename(Zor_dynstring(""), &dir, &dir));
    EXPECT_FALSE(fut_get_dirname_basename(Zor_dynstring("x"), &dir, nullptr));
    const std::string out = captured.take();
    EXPECT_NE(out.find("ERROR: fut_get_dirname_basename(): input name has length null\n"), std::string::npos);
    EXPECT_NE(out.find("ERROR: fut_get_dirname_basename(): memory for parameters must be allocated from outside"),
              std::string::npos);
}

TEST_F(Paths, BasenameAndExtensions)
{
    char* base = fut_get_basename("/a/b.c/d.tar.gz");
    EXPECT_STREQ(base, "d.tar.gz");
    delete[] base;
    Mes_print_capture captured;
    EXPECT_EQ(fut_get_basename(nullptr), nullptr);
    EXPECT_EQ(captured.take(), "ERROR: specified filename is null.\n");

    struct Case {
        const char* in;
        const char* extension;
        const char* cut;
    };
    // The extension starts after the last dot, even if a separator follows it: "a.b/c" yields
    // "b/c" and is cut to "a". For ".hidden" no extension is reported, yet cutting leaves an empty
    // name.
    const Case cases[] = {
        {"d.tar.gz", "gz", "d.tar"}, {"noext", "", "noext"}, {".hidden", "", ""},
        {"a.b/c", "b/c", "a"},       {"trail.", "", "trail"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        Zor_dynstring ext;
        fut_get_extension(Zor_dynstring(c.in), &ext);
        EXPECT_EQ(ext, c.extension) << c.in;
        char cext[fut_max_path];
        fut_get_extension(c.in, cext);
        EXPECT_STREQ(cext, c.extension) << c.in;
        std::string text = c.in;
        fut_cut_extension(text.data());
        // The cut happens inside the character array and does not update the string's size, so the
        // comparison goes through c_str().
        EXPECT_STREQ(text.c_str(), c.cut) << c.in;
        Zor_dynstring removed(c.in);
        fut_remove_extension(removed);
        EXPECT_EQ(removed, c.cut) << c.in;
    }
    char slashes[] = "a\\b\\c";
    fut_translate_slash(slashes);
    EXPECT_STREQ(slashes, "a/b/c");
    // Null has to be accepted; the check is that the call returns.
    fut_translate_slash(static_cast<char*>(nullptr));
}

TEST_F(Paths, NormalizeResolvesWithoutChangingTheWorkingDirectory)
{
    Scratch_dir scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string real = scratch / "real";
    std::filesystem::create_directory(real);
    std::filesystem::create_directory(real + "/help");
    std::filesystem::create_directory_symlink(real, scratch / "link");
    char resolved[PATH_MAX];
    // The scratch directory may itself lie behind a symbolic link, so the expected names are built
    // from realpath() and not from the scratch path.
    ASSERT_NE(realpath(real.c_str(), resolved), nullptr);
    const std::string cwd = std::filesystem::current_path();

    struct Case {
        std::string in;
        bool is_directory;
        std::string out;
    };
    // With is_directory set the whole name is resolved. Otherwise only the directory part is, and
    // the last component is appended unchanged, which is why file.txt need not exist.
    const Case cases[] = {
        {scratch / "link", true, resolved},
        {scratch / "link/", true, resolved},
        {scratch / "link/file.txt", false, std::string(resolved) + "/file.txt"},
        {"x/y/", true, "x/y"},        // cannot be entered: only the separator goes
        {"x\\y\\z.c", false, "x/y/z.c"},
        {"~/none", false, "/home/u/none"},
    };
    for (const Case& c : cases) {
        Zor_dynstring out;
        EXPECT_TRUE(fut_normalize_dirname(Zor_dynstring(c.in.c_str()), &out, c.is_directory)) << c.in;
        EXPECT_EQ(out, c.out.c_str()) << c.in;
        EXPECT_EQ(std::filesystem::current_path(), cwd);
    }
    // The preset text shows that a failing call does not touch its output.
    Zor_dynstring out("untouched");
    EXPECT_FALSE(fut_normalize_dirname(Zor_dynstring(""), &out, true));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(fut_normalize_dirname(Zor_dynstring("x"), nullptr, true));

    // Neither file exists; the names are equal because their directory parts resolve to the same
    // place.
    EXPECT_TRUE(fut_same_path((scratch / "link/a").c_str(), (real + "/a").c_str()));
    EXPECT_FALSE(fut_same_path((scratch / "link/a").c_str(), (real + "/b").c_str()));
    // Empty names do not count as the same path, even when compared with each other.
    EXPECT_FALSE(fut_same_path("", ""));
    EXPECT_TRUE(fut_same_file("~/a", "/home/u/a"));
    EXPECT_FALSE(fut_same_file("~/a", ""));

    Zor_dynstring symbolic;
    // With the resolved directory as installation directory, "link/help/x" resolves to a name
    // below it, and that prefix is replaced by '#'. Names outside it, or already starting with
    // '+', come back unchanged.
    fut_set_install_dir(resolved);
    fut_symbolic_filename((scratch / "link/help/x").c_str(), &symbolic);
    EXPECT_EQ(symbolic, "#/help/x");
    fut_symbolic_filename("+kept", &symbolic);
    EXPECT_EQ(symbolic, "+kept");
    fut_symbolic_filename("/elsewhere/x", &symbolic);
    EXPECT_EQ(symbolic, "/elsewhere/x");
}

TEST(FutMatch, WildcardsTakeOneOrMoreCharacters)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
        const char* captured;
    };
    // The captured text is what all stars took, joined in order: "xaybzc" against "*a*b*" gives
    // "x", "y" and "zc", hence "xyzc".
    const Case cases[] = {
        {"file.txt", "*.txt", true, "file"},
        {"a.txt", "*.txt", true, "a"},
        {".txt", "*.txt", false, ""},   // a '*' in the middle takes at least one
        {"abc", "abc*", true, ""},      // left over at the end: nothing
        {"abc", "abc**", true, ""},
        {"", "*", true, ""},
        {"", "", true, ""},
        {"a", "", false, ""},
        {"ab", "a?", false, ""},        // '?' is a plain character
        {"a?", "a?", true, ""},
        {"abcbc", "a*c", true, "bcb"},  // the '*' stays as long as it can
        {"xaybzc", "*a*b*", true, "xyzc"},
        {"*fontList: 9x15", "*fontList:*", true, "* 9x15"},
        {"abc", "a*d", false, ""},
    };
    for (const Case& c : cases) {
        // The preset text proves that a match with nothing captured still empties the buffer;
        // after a mismatch its content is not checked.
        char captured[64] = "junk";
        EXPECT_EQ(fut_match(c.text, c.pattern, captured), c.matches) << c.text << " ~ " << c.pattern;
        if (c.matches) {
            EXPECT_STREQ(captured, c.captured) << c.text << " ~ " << c.pattern;
        }
        EXPECT_EQ(fut_match(c.text, c.pattern), c.matches);
    }
    EXPECT_FALSE(fut_match(nullptr, "*"));
}

TEST(FutMatch, ManyStarsStayFast)
{
    // A backtracking matcher needs exponential time here.
    const std::string text(4000, 'a');
    // Without a 'b' in the text, a matcher that tries every split of 4000 characters among 30
    // stars would only fail after exhausting them all. With the 'b' appended, each star can take
    // its required character and the match succeeds.
    const std::string pattern = std::string(30, '*') + "b";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fut_match(text.c_str(), pattern.c_str()));
    EXPECT_TRUE(fut_match((text + "b").c_str(), pattern.c_str()));
    // The bound is generous so that slow machines pass, and the steady clock ignores changes to
    // the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
