// The text utilities: wildcard match, line reader, argument splitter and
// the number parsers with their statuses.

#include "d23bs_core/s_text_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

// An empty pattern matches every text, while the star may stand for nothing, as in "ab" against
// "a*b". The whole text has to be used up: "abba" fails against "a*b" because an a follows the
// last b.
TEST(TextUtils, TheWildcardMatchesRunsOfAnyLengthAndEveryOtherCharacterExactly)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"", "", true},        {"abc", "", true},      {"", "*", true},      {"abc", "*", true},
        {"", "a*", false},     {"a", "a*", true},      {"abc", "a*", true},  {"ba", "a*", false},
        {"A", "a*", false},    {"xa", "*a", true},     {"a", "*a", true},    {"ab", "*a", false},
        {"ab", "a*b", true},   {"axyzb", "a*b", true}, {"a", "a*b", false},  {"abba", "a*b", false},
        {"abc", "abc", true},  {"abcd", "abc", false}, {"x.tab", "*.tab", true},
        {"aXbYc", "a*b*c", true}, {"acb", "a*b*c", false}, {"abab", "*ab*ab", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_wildcard_match(c.text, c.pattern), c.match) << '"' << c.text << "\" / \"" << c.pattern << '"';
}

TEST(TextUtils, TheLineReaderKeepsCarriageReturnsAndGivesTheLastLineWithoutLineFeed)
{
    // The temporary file is closed by the pointer's deleter, also when an assertion leaves the
    // test early.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_TRUE(file);
    // Long enough to show that a long line comes back in one piece.
    const std::string long_line(3000, 'x');
    const std::string content = "first\r\n\n" + long_line + "\nlast";
    std::fwrite(content.data(), 1, content.size(), file.get());
    // A stream that was written must be repositioned before it is read.
    std::rewind(file.get());
    const char* expected[] = {"first\r", "", long_line.c_str(), "last"};
    for (const char* line : expected) {
        auto read = d23bs_read_line(file.get());
        ASSERT_TRUE(read.has_value()) << line;
        EXPECT_EQ(*read, line);
    }
    // The end of the file gives an empty optional, which keeps it apart from the empty second
    // line, a value of length zero. A null file gives the same.
    EXPECT_FALSE(d23bs_read_line(file.get()).has_value());
    EXPECT_FALSE(d23bs_read_line(nullptr).has_value());
}

TEST(TextUtils, TheSplitterStopsAtTheFirstOneCharacterWord)
{
    using Words = std::vector<std::string>;
    // The word "5" has one character, so it and "user" after it are dropped. In "x yy" the first
    // word already stops the splitter and nothing is left.
    EXPECT_EQ(d23bs_split_arguments("  host\t 5 user"), (Words{"host"}));
    EXPECT_EQ(d23bs_split_arguments("db  server\tname"), (Words{"db", "server", "name"}));
    EXPECT_EQ(d23bs_split_arguments(" \t "), Words{});
    EXPECT_EQ(d23bs_split_arguments("x yy"), Words{});
}

TEST(TextUtils, TheNumberParsersAnswerTheirStatuses)
{
    struct Real_case {
        const char* text;
        int status;
        double value;
    };
    // Status 0 means no number and leaves the value alone, 1 a number, 2 a number with other
    // characters after it ("12x" gives 12), 3 an overflow to plus or minus HUGE_VAL. A lone sign
    // counts as zero with status 1.
    const Real_case reals[] = {
        {"", 0, -7.0},     {"abc", 0, -7.0}, {"2.5", 1, 2.5}, {" 1e3", 1, 1000.0}, {"-", 1, 0.0},
        {"+", 1, 0.0},     {"12x", 2, 12.0}, {"1e400", 3, HUGE_VAL}, {"-1e400", 3, -HUGE_VAL},
    };
    for (const Real_case& c : reals) {
        // The start value -7 shows whether the parser wrote to its result.
        double value = -7.0;
        EXPECT_EQ(d23bs_parse_real(c.text, value), c.status) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    struct Int_case {
        const char* text;
        int status;
        int32_t value;
    };
    // Both limits count as overflow themselves: 2147483647 answers 3 and -2147483648 answers 4, so
    // the outermost plain numbers are 2147483646 and -2147483647.
    const Int_case ints[] = {
        {"", 0, -7},           {"q", 0, -7},          {"42", 1, 42},          {"-", 1, 0},
        {"12a", 2, 12},        {"2147483646", 1, 2147483646},                {"2147483647", 3, INT32_MAX},
        {"99999999999", 3, INT32_MAX},                {"-2147483648", 4, INT32_MIN}, {"-2147483647", 1, -2147483647},
    };
    for (const Int_case& c : ints) {
        int32_t value = -7;
        EXPECT_EQ(d23bs_parse_int(c.text, value), c.status) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextUtils, OnlyTheBarSeparatesFieldsAndOnlyCrAndLfEndLines)
{
    int code = 0;
    EXPECT_TRUE(d23bs_is_field_separator('|', code));
    // A separator leaves the code as it was; the refused comma sets it to 3.
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(d23bs_is_field_separator(',', code));
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(d23bs_is_line_end('\r'));
    EXPECT_TRUE(d23bs_is_line_end('\n'));
    EXPECT_FALSE(d23bs_is_line_end(' '));
}
