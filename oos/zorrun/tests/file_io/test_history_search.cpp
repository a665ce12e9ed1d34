// The history viewer's search: wildcard patterns in one line, in a text
// line by line, and backwards through the reversed text.

#include <gtest/gtest.h>

#include "file_io/his_history.h"

#include <string>

namespace {

struct Line_case {
    const char* line;
    const char* pattern;
    bool found;
    int start, end;
};

TEST(HistorySearch, PatternsMatchWordsAndPartsOfOneLine)
{
    const Line_case cases[] = {
        {"x abc y", "abc", true, 2, 4},
        {"xx abcd ef", "ab*", true, 3, 6},      // to the end of the word
        {"xx abcd ef", "*cd", true, 3, 6},      // from the start of the word
        {"ab cd ef gh", "ab*ef", true, 0, 7},   // from ab to the next ef after it
        {"ef ab cd", "ab*ef", false, 0, 0},     // no ef after the ab
        {"  word rest", "*", true, 2, 5},       // the first word
        {"  word rest", "***", true, 2, 5},
        {"xa*by", "a*b", true, 1, 3},           // the literal text first
        {"abc", "zz", false, 0, 0},
        {"", "a", false, 0, 0},
        {"abc", "", false, 0, 0},
        {"   ", "*", false, 0, 0},
    };
    for (const Line_case& c : cases) {
        int start = -1, end = -1;
        const bool found = Zor_history::find_pattern_in_line(c.line, c.pattern, &start, &end);
        EXPECT_EQ(found, c.found) << "'" << c.pattern << "' in '" << c.line << "'";
        if (found && c.found) {
            EXPECT_EQ(start, c.start) << "'" << c.pattern << "' in '" << c.line << "'";
            EXPECT_EQ(end, c.end) << "'" << c.pattern << "' in '" << c.line << "'";
        }
    }
}

TEST(HistorySearch, TextSearchGivesPositionsInTheWholeTextOrItsEnd)
{
    int start = 0, end = 0;
    EXPECT_TRUE(Zor_history::find_pattern_in_text("first\nsecond abc\n", "abc", &start, &end));
    EXPECT_EQ(start, 13);
    EXPECT_EQ(end, 15);
    // A lone star: the first word of the first non-empty line.
    EXPECT_TRUE(Zor_history::find_pattern_in_text("\n\n  hello world\n", "*", &start, &end));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 8);
    // A match does not reach over a line end.
    EXPECT_FALSE(Zor_history::find_pattern_in_text("ab\ncd", "b\nc", &start, &end));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 5);
}

TEST(HistorySearch, BackwardSearchFindsTheLastMatchBeforeTheLength)
{
    const char* text = "abc x abc y";
    int start = 0, end = 0;
    EXPECT_TRUE(Zor_history::find_pattern_in_text_reverse(text, 0, "abc", &start, &end));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 8);
    EXPECT_TRUE(Zor_history::find_pattern_in_text_reverse(text, 8, "abc", &start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    // Word patterns keep their meaning on the reversed text.
    EXPECT_TRUE(Zor_history::find_pattern_in_text_reverse("abcd x abef", 0, "ab*", &start, &end));
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 10);
    EXPECT_TRUE(Zor_history::find_pattern_in_text_reverse("one\ntwo abc\nthree", 0, "*bc", &start, &end));
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 10);
    EXPECT_FALSE(Zor_history::find_pattern_in_text_reverse(text, 0, "zz", &start, &end));
}

TEST(HistorySearch, WildcardsAreStrippedToTheFirstCoreAndTextsReverse)
{
    Zor_dynstring out;
    Zor_history::strip_wildcards("**ab*cd", out);
    EXPECT_STREQ(out.content(), "ab");
    Zor_history::strip_wildcards("***", out);
    EXPECT_STREQ(out.content(), "");
    Zor_history::revert_string("ab\nc", out);
    EXPECT_STREQ(out.content(), "c\nba");
}

} // namespace
