// The rules of the string, number, file and process built-ins on plain
// values: positions, case ranges, the translation table, rounding and
// remainders, copies and access tests, binary widths, argument vectors.

#include "v3_kexlib/v3_kexlib_files.h"
#include "v3_kexlib/v3_kexlib_math.h"
#include "v3_kexlib/v3_kexlib_process.h"
#include "v3_kexlib/v3_kexlib_text.h"

#include "v3_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Positions are counted from one and both ends are included, so 2 to 4 of "abcdef" is bytes 2, 3
// and 4, "bcd". An end past the text is cut back to the last byte, and a start past it gives an
// empty text, not a failure.
TEST(V3_kexlib_text, substr_counts_from_one_and_stays_inside_the_text)
{
    struct Case {
        const char* text;
        int32_t from;
        std::optional<int32_t> to;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 2, std::nullopt, "bcdef"},
        {"abcdef", 2, 4, "bcd"},
        {"abcdef", 5, 100, "ef"},
        {"abc", 4, std::nullopt, ""},
        {"abc", 1000, std::nullopt, ""}, // past the end: no bytes beyond the text are read
        {"abc", 1000, 2000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(v3_kexlib_substr(c.text, c.from, c.to), c.expected) << c.text << " " << c.from;
}

TEST(V3_kexlib_text, pos_and_rpos)
{
    // Positions count from one, which leaves 0 free to mean "not found". The second "bc" of
    // "abcabc" starts at byte 5. An empty text to look for counts as not found, and so does one
    // longer than the text searched.
    EXPECT_EQ(v3_kexlib_pos("abcabc", "bc"), 2);
    EXPECT_EQ(v3_kexlib_rpos("abcabc", "bc"), 5);
    EXPECT_EQ(v3_kexlib_pos("abcabc", ""), 0);
    EXPECT_EQ(v3_kexlib_rpos("abcabc", "x"), 0);
    EXPECT_EQ(v3_kexlib_pos("abc", "abcd"), 0);
}

TEST(V3_kexlib_text, case_ranges_and_refusals)
{
    struct Case {
        const char* text;
        std::optional<int32_t> from, to;
        std::optional<std::string> expected;
        V3_case_refusal refusal;
    };
    // Here the range counts from zero, unlike substr: 2 to 3 of "abcdef" is c and d. A missing
    // bound means the start or the end of the text. A start past the end changes nothing and is no
    // refusal, while a negative bound or a range that runs backwards gives no text and says which
    // argument is to blame.
    const Case cases[] = {
        {"abcdef", std::nullopt, std::nullopt, "ABCDEF", V3_case_refusal::none},
        {"abcdef", 2, 3, "abCDef", V3_case_refusal::none},
        {"abc", 5, std::nullopt, "abc", V3_case_refusal::none},
        {"abc", -1, std::nullopt, std::nullopt, V3_case_refusal::second},
        {"abc", 0, -2, std::nullopt, V3_case_refusal::third},
        {"abcdef", 3, 1, std::nullopt, V3_case_refusal::range},
    };
    for (const auto& c : cases) {
        const auto result = v3_kexlib_change_case(c.text, true, c.from, c.to);
        EXPECT_EQ(result.text, c.expected) << c.text;
        EXPECT_EQ(result.refusal, c.refusal) << c.text;
    }
    // The flag false asks for lower case. The range starts at the second byte, so the A stays.
    EXPECT_EQ(v3_kexlib_change_case("ABC", false, 1, std::nullopt).text, "Abc");
}

TEST(V3_kexlib_text, translation_replaces_set_bytes_and_cuts_a_long_result)
{
    // The caller owns the 256 flags, one for each byte value, and the table works on them in
    // place, which lets a later table be made over the same flags.
    unsigned char flags[256] = {};
    V3_translation_table table(flags);
    table.set('a', "<A>");
    // An empty text is a setting of its own: the byte is dropped. So "abc" becomes "<A>", nothing,
    // and the unset c as it was.
    table.set('b', "");
    EXPECT_EQ(table.translate("abc"), "<A>c");
    // 10000 bytes each made three: the result stops at its limit.
    const std::string long_text(10000, 'a');
    const std::string result = table.translate(long_text);
    EXPECT_EQ(result.size(), V3_translation_table::result_limit);
    EXPECT_EQ(result.substr(0, 6), "<A><A>");
    table.clear();
    EXPECT_EQ(table.translate("abc"), "abc");
    // Texts left from before count only where the flags say so.
    flags['b'] = 0;
    table.set('c', "C");
    // The new table is given nothing but the flags, yet it finds the text "C" for c: the texts
    // outlive a table object, and the flags decide which of them count.
    EXPECT_EQ(V3_translation_table(flags).translate("abc"), "abC");
}

TEST(V3_kexlib_math, rounding_int_and_ranges)
{
    // Halves go away from zero on both sides. No value means that the result does not fit:
    // 2147483646.6 would round to the largest 32-bit integer, and that is refused as well.
    EXPECT_EQ(v3_kexlib_round(2.5), 3);
    EXPECT_EQ(v3_kexlib_round(-2.5), -3);
    EXPECT_EQ(v3_kexlib_round(2.4999), 2);
    EXPECT_EQ(v3_kexlib_round(3e9), std::nullopt);
    EXPECT_EQ(v3_kexlib_round(2147483646.6), std::nullopt);
    // The fraction is cut off towards zero, except that a value within a tiny distance of the next
    // whole number, such as 2.99999999999999, is taken as that number. This keeps small errors of
    // real arithmetic from costing a whole unit.
    EXPECT_EQ(v3_kexlib_int(2.7), 2);
    EXPECT_EQ(v3_kexlib_int(-2.7), -2);
    EXPECT_EQ(v3_kexlib_int(2.99999999999999), 3);
    EXPECT_EQ(v3_kexlib_int(-3e9), std::nullopt);
}

TEST(V3_kexlib_math, remainders_and_degrees)
{
    // The remainder takes the sign of the dividend: -7 is -2 times 3 with -1 left. A zero divisor
    // gives no value, for integers and reals alike.
    EXPECT_EQ(v3_kexlib_mod(7, 3), 1);
    EXPECT_EQ(v3_kexlib_mod(-7, 3), -1);
    EXPECT_EQ(v3_kexlib_mod(7, 0), std::nullopt);
    // The plain C++ remainder of these two overflows, as the quotient 2147483648 has no 32-bit
    // form, so the function needs its own answer for them.
    EXPECT_EQ(v3_kexlib_mod(INT32_MIN, -1), 0);
    EXPECT_EQ(v3_kexlib_mod(7.5, 2.0), 1.5);
    EXPECT_EQ(v3_kexlib_mod(6.0, 3.0), 0.0);
    EXPECT_EQ(v3_kexlib_mod(1.0, 0.0), std::nullopt);
    // The angle is turned into radians first, which is not exact, hence the small tolerance.
    EXPECT_NEAR(v3_kexlib_sin_degrees(30.0), 0.5, 1e-15);
    EXPECT_DOUBLE_EQ(v3_kexlib_atan2_degrees(1.0, 0.0), 90.0);
    EXPECT_DOUBLE_EQ(v3_kexlib_atan2_degrees(0.0, -1.0), 180.0);
    // The tangent has no value at 90 degrees. In radians the angle is only close to the pole and
    // the library would give a huge finite number, so this case has to be caught separately.
    EXPECT_EQ(v3_kexlib_tan_degrees(90.0), std::nullopt);
    EXPECT_NEAR(*v3_kexlib_tan_degrees(45.0), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(v3_kexlib_acos_degrees(-1.0), 180.0);
}

class V3_kexlib_files : public testing::Test {
protected:
    std::string path(const char* name) const { return (root_ / name).string(); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete when the next line runs.
    static void write(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
    static std::string read(const std::string& name)
    {
        // A file that cannot be opened reads as an empty text. Tests that care whether a file is
        // there ask fs::exists as well.
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // This has to stay above root_: members are initialised in the order of their declaration, and
    // root_ takes its path from it.
    V3_scratch scratch_;
    const fs::path root_ = scratch_.path();
};

// The codes seen here are 0 for a copy made, 1 for a source that cannot be used, 2 for a target
// that cannot be opened, 3 for both at once and 5 for a target that fails while it is written.
TEST_F(V3_kexlib_files, copy_codes_and_a_missing_source_leaves_the_target)
{
    write(path("from"), "bytes\n");
    EXPECT_EQ(v3_kexlib_copy_file(path("from").c_str(), path("to").c_str()), 0);
    EXPECT_EQ(read(path("to")), "bytes\n");
    // A new target gets 0666 less the creation mask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(path("to").c_str(), &status), 0);
    // With a mask of 022, for example, the new file has to show 0644.
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // The source has to be found good before the target is opened for writing, or a failed copy
    // would empty a file that was there before.
    write(path("kept"), "keep me");
    EXPECT_EQ(v3_kexlib_copy_file(path("missing").c_str(), path("kept").c_str()), 1);
    EXPECT_EQ(read(path("kept")), "keep me");
    EXPECT_FALSE(fs::exists(path("new")));
    EXPECT_EQ(v3_kexlib_copy_file(path("missing").c_str(), path("new").c_str()), 1);
    EXPECT_FALSE(fs::exists(path("new")));
    EXPECT_EQ(v3_kexlib_copy_file(path("from").c_str(), path("no/such/dir").c_str()), 2);
    EXPECT_EQ(v3_kexlib_copy_file(path("missing").c_str(), path("no/such/dir").c_str()), 3);
    // Only regular files are sources; a target that takes no bytes fails the copy.
    fs::create_directory(path("d"));
    EXPECT_EQ(v3_kexlib_copy_file(path("d").c_str(), path("to").c_str()), 1);
    // Nothing writes to this fifo, so a copy that opened it in the usual blocking way would wait
    // here for ever.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_EQ(v3_kexlib_copy_file(path("fifo").c_str(), path("to").c_str()), 1);
    EXPECT_EQ(read(path("to")), "bytes\n");
    // Writes to this device fail as if the disk were full. Not every system has it, so the check
    // depends on its being there.
    if (fs::exists("/dev/full"))
        EXPECT_EQ(v3_kexlib_copy_file(path("from").c_str(), "/dev/full"), 5);
}

// A copy over a file keeps its permission bits and a link that names it,
// and leaves no other file in the folder.
TEST_F(V3_kexlib_files, copy_over_a_file_keeps_its_mode_and_a_link_to_it)
{
    write(path("from"), "new bytes\n");
    // The old text is longer than the new one on purpose: a copy that did not shorten the file
    // would leave its tail behind.
    write(path("old"), "old bytes that were longer\n");
    ASSERT_EQ(::chmod(path("old").c_str(), 0600), 0);
    fs::create_symlink("old", path("link"));
    EXPECT_EQ(v3_kexlib_copy_file(path("from").c_str(), path("link").c_str()), 0);
    // A copy made by renaming a new file over the target would put a regular file in place of the
    // link.
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_EQ(read(path("old")), "new bytes\n");
    struct stat status {};
    ASSERT_EQ(::stat(path("old").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The three entries are from, old and link. A temporary file left by the copy would be a
    // fourth.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 3);
}

TEST_F(V3_kexlib_files, access_letters_and_the_write_probe)
{
    write(path("file"), "x");
    EXPECT_EQ(v3_kexlib_file_access(path("file").c_str(), "rw"), true);
    EXPECT_EQ(v3_kexlib_file_access(path("file").c_str(), "x"), false);
    // No value means that the letters themselves are wrong, none at all or an unknown one, while
    // false means that the access is not there.
    EXPECT_EQ(v3_kexlib_file_access(path("file").c_str(), ""), std::nullopt);
    EXPECT_EQ(v3_kexlib_file_access(path("file").c_str(), "rq"), std::nullopt);
    EXPECT_EQ(v3_kexlib_file_access(path("missing").c_str(), "r"), false);
    // A missing file counts as writable if it could be made. Asking for reading too makes the
    // answer false, and the question must leave no file behind.
    EXPECT_EQ(v3_kexlib_file_access(path("missing").c_str(), "w"), true);
    EXPECT_EQ(v3_kexlib_file_access(path("missing").c_str(), "rwx"), false);
    EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(V3_kexlib_files, directory_listing_with_patterns)
{
    write(path("a.top"), "");
    write(path("b.top"), "");
    write(path("c.txt"), "");
    // Without a pattern each entry is listed, the two dot entries included. The system gives names
    // in no fixed order, so they are sorted before they are compared.
    auto all = *v3_kexlib_list_directory(root_.c_str(), nullptr);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{".", "..", "a.top", "b.top", "c.txt"}));
    auto tops = *v3_kexlib_list_directory(root_.c_str(), "*.top");
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops, (std::vector<std::string>{"a.top", "b.top"}));
    EXPECT_EQ(*v3_kexlib_list_directory(root_.c_str(), "c.txt"), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(v3_kexlib_list_directory(path("none").c_str(), nullptr), std::nullopt);
}

TEST_F(V3_kexlib_files, binary_widths_little_endian_and_sign_extended_reads)
{
    std::string bytes;
    v3_kexlib_binary_integer(bytes, 1, V3_binary_width::full);
    v3_kexlib_binary_real(bytes, 1.5, V3_binary_width::full);
    // Each call appends to the same text. A byte keeps the low 8 bits, so 300 becomes 300 - 256 =
    // 44, hex 2c, and a short keeps the low 16, so 0x12345 becomes 0x2345. Reals take eight bytes
    // at full width and four at the two narrow ones, where -1e300 is out of range and becomes
    // minus infinity.
    v3_kexlib_binary_integer(bytes, 300, V3_binary_width::byte);
    v3_kexlib_binary_real(bytes, 1.5, V3_binary_width::byte);
    v3_kexlib_binary_integer(bytes, 0x12345, V3_binary_width::short_);
    v3_kexlib_binary_real(bytes, -1e300, V3_binary_width::short_);
    // The length is given, 4 + 8 + 1 + 4 + 2 + 4 = 23, because a text made from the literal alone
    // would end at the first zero byte.
    const std::string expected("\x01\x00\x00\x00"
                               "\x00\x00\x00\x00\x00\x00\xf8\x3f"
                               "\x2c"
                               "\x00\x00\xc0\x3f"
                               "\x45\x23"
                               "\x00\x00\x80\xff",
                               23);
    EXPECT_EQ(bytes, expected);

    write(path("in"), std::string("\xff\xff\x7f\x01\x02\x03\x04\x05", 8));
    const int fd = ::open(path("in").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The reads go through the eight bytes in turn: ff, then ff 7f, then 01 to 04. One byte is
    // left for the last read, which wants four and so gives no value.
    EXPECT_EQ(v3_kexlib_binary_read(fd, 1), -1);
    EXPECT_EQ(v3_kexlib_binary_read(fd, 2), 0x7fff);
    EXPECT_EQ(v3_kexlib_binary_read(fd, 4), 0x04030201);
    EXPECT_EQ(v3_kexlib_binary_read(fd, 4), std::nullopt);
    ::close(fd);
}

TEST(V3_kexlib_process, command_line_and_argument_vectors)
{
    EXPECT_EQ(v3_kexlib_command_line("echo", {"5", "2.5"}), "echo 5 2.5");
    std::vector<std::string> thirty;
    for (int i = 1; i <= 30; ++i)
        thirty.push_back(std::to_string(i));
    // Of the thirty arguments the first 27 are kept and the others are dropped without a failure,
    // so the last word of the line is 27.
    EXPECT_EQ(v3_kexlib_command_line("x", thirty).substr(v3_kexlib_command_line("x", thirty).rfind(' ') + 1), "27");
    EXPECT_EQ(v3_kexlib_command_line(std::string(8000, 'a'), {}).size(), v3_kexlib_command_size - 1);

    // The program gets its arguments as they are: no shell reads them.
    EXPECT_EQ(v3_kexlib_exec("/bin/sh", {"-c", "exit 4"}), 4);
    EXPECT_EQ(v3_kexlib_exec("/bin/sh", {"-c", "test \"$1\" = 'a b;c'", "sh", "a b;c"}), 0);
    // An exit status of 56 gives no value, just as a program that cannot be started does, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(v3_kexlib_exec("/bin/sh", {"-c", "exit 56"}), std::nullopt);
    EXPECT_EQ(v3_kexlib_exec("/no/such/program", {}), std::nullopt);
    EXPECT_EQ(v3_kexlib_exec("sh", {"-c", "exit 0"}), std::nullopt); // no search along PATH
    std::vector<std::string> counted{"-c", "exit $#", "sh"};
    for (int i = 0; i < 30; ++i)
        counted.push_back("a");
    // The shell's own three are -c, the command text and sh as its $0. The $# counts what follows
    // them, 27 - 3 = 24, although 33 arguments were given.
    EXPECT_EQ(v3_kexlib_exec("/bin/sh", counted), 24); // 27 arguments, three of them for the shell
}

} // namespace
