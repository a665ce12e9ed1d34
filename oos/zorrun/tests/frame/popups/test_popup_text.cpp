// The text arithmetic behind the popups, without a display.

#include <gtest/gtest.h>

#include "frame/for_popups.h"

#include <string>
#include <vector>

namespace {

TEST(ChoiceText, SplitsMessageAndLabels)
{
    const struct {
        const char* text;
        const char* message;
        std::vector<std::string> labels;
    } cases[] = {
        {"Really?[Yes][No]", "Really?", {"Yes", "No"}},
        // Only a backslash before an opening bracket escapes.
        {"Use \\[x\\] or[A]", "Use [x\\] or", {"A"}},
        {"Save changes?\nReally?[Yes] and [No] - [Cancel]", "Save changes?\nReally?", {"Yes", "No", "Cancel"}},
        {"No buttons at all", "No buttons at all", {}},
        {"[Only]", "", {"Only"}},
        {"Labels keep \\[ as is[a\\[b]", "Labels keep [ as is", {"a\\[b"}},
        {"Open[end", "Open", {"end"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const For_choice_text parsed = for_parse_choice_text(c.text);
        EXPECT_EQ(parsed.message, c.message);
        EXPECT_EQ(parsed.labels, c.labels);
    }
    EXPECT_TRUE(for_parse_choice_text(nullptr).labels.empty());
}

TEST(ChoiceText, KeepsAtMostTwentyLabels)
{
    std::string text = "Pick";
    for (int i = 0; i < 25; ++i)
        text += "[b" + std::to_string(i) + "]";
    const For_choice_text parsed = for_parse_choice_text(text.c_str());
    ASSERT_EQ(parsed.labels.size(), static_cast<std::size_t>(c_max_choice));
    EXPECT_EQ(parsed.labels.back(), "b19");
}

TEST(EntryCopy, CopiesOnlyWhatFitsWithItsTerminator)
{
    char buffer[6] = "xxxxx";
    EXPECT_TRUE(for_copy_entry("abcde", buffer, 6));
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_FALSE(for_copy_entry("abcdef", buffer, 6)) << "no room for the terminator";
    EXPECT_STREQ(buffer, "abcde") << "a refused entry leaves the buffer alone";
    EXPECT_TRUE(for_copy_entry("", buffer, 6));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(for_copy_entry("a", buffer, 0));
    EXPECT_FALSE(for_copy_entry("a", nullptr, 6));
}

TEST(TitleText, CentresOverTheReference)
{
    const struct {
        const char* reference;
        const char* text;
        const char* expected;
    } cases[] = {
        {"View attributes", "Visible", "      Visible      "},  // (15 - 7 + 5) / 2 = 6
        {"abc", "abcdefgh", "abcdefgh"},                       // 3 - 8 + 5 = 0: no padding
        {"abc", "abcdefg", "abcdefg"},                         // room 1: half a blank is none
        {"abcd", nullptr, "        "},                        // (4 + 5) / 2 = 4 blanks twice
        {nullptr, "x", "  x  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        const std::string title = mot_title_text(c.reference, c.text);
        EXPECT_EQ(title, std::string(c.expected));
    }
}

} // namespace
