// The text arithmetic behind the popups, without a display.

#include <gtest/gtest.h>

#include "frame_popups/for_popups.h"

#include <string>
#include <vector>

namespace {

// Checks the functions behind the popups that only compute: splitting a choice text, copying an
// entry, padding a title, ordering the corners of a grab and packing pixels into bits. Most cases
// run a table of inputs through one function and compare the plain results. They share no data,
// but the last one needs a process in which for_init has not been called.
TEST(ChoiceText, SplitsMessageAndLabels)
{
    // The message ends at the first unescaped bracket. Text between one label and the next is
    // dropped, such as " and " in the third row, and a label without a closing bracket runs to the
    // end of the text.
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
    // Of the labels b0 to b24 the first twenty are kept, so the last is b19. The assertion also
    // keeps back() from being called on an empty vector.
    ASSERT_EQ(parsed.labels.size(), static_cast<std::size_t>(c_max_choice));
    EXPECT_EQ(parsed.labels.back(), "b19");
}

TEST(EntryCopy, CopiesOnlyWhatFitsWithItsTerminator)
{
    // Six bytes hold five characters and the terminator, so "abcde" just fits.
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
    // A null reference counts as length 0: (0 - 1 + 5) / 2 gives the two blanks on each side of
    // "x".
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
        // One row has a null text, which must not be handed to the trace as a string.
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        const std::string title = mot_title_text(c.reference, c.text);
        EXPECT_EQ(title, std::string(c.expected));
    }
}

} // namespace

namespace {

TEST(GrabRectangle, NormalisesAndLimitsTheCorners)
{
    // The picked corners and the size limits come first, then the expected rectangle. In the third
    // row 300 by 300 is cut to 64 by 32 while the corner stays.
    const struct {
        int x1, y1, x2, y2, max_w, max_h;
        int x, y, w, h;
    } cases[] = {
        {10, 20, 40, 60, 100, 100, 10, 20, 30, 40},
        {40, 60, 10, 20, 100, 100, 10, 20, 30, 40},  // corners picked the other way round
        {0, 0, 300, 300, 64, 32, 0, 0, 64, 32},
        {5, 5, 5, 50, 100, 100, 5, 5, 0, 45},         // empty: no width
    };
    for (const auto& c : cases) {
        const For_grab_rectangle r = for_grab_rectangle(c.x1, c.y1, c.x2, c.y2, c.max_w, c.max_h);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
    }
}

// A 10 x 2 picture: row 0 is background but for x = 1 and x = 8, row 1 all
// foreground.
unsigned long picture_pixel(void*, int x, int y) { return y == 1 || x == 1 || x == 8 ? 7 : 3; }

// In row 0, x = 1 is bit 1 of the first byte (0x02) and x = 8 is bit 0 of the second (0x01). Row 1
// sets all ten pixels: 0xFF, then two bits more, 0x03.
TEST(GrabBits, SetWhereThePixelDiffersFromTheTopLeftLeftmostInBitZero)
{
    const std::vector<unsigned char> bits = for_pack_grab_bits(10, 2, picture_pixel, nullptr);
    ASSERT_EQ(bits.size(), 4u) << "two bytes a row";
    EXPECT_EQ(bits[0], 0x02);
    EXPECT_EQ(bits[1], 0x01);
    EXPECT_EQ(bits[2], 0xFF);
    EXPECT_EQ(bits[3], 0x03);
    EXPECT_TRUE(for_pack_grab_bits(0, 5, picture_pixel, nullptr).empty());
}

// Before for_init the popups' default position is the library's own
// (15, 40 on a parent that is not there yet), not a missing routine.
TEST(DefaultPosition, IsTheLibrarysOwnBeforeTheLibraryIsInitialised)
{
    ASSERT_FALSE(for_is_initialised());
    // Started at -1 so that 15 and 40 can only have been written by the call.
    int x = -1, y = -1;
    EXPECT_TRUE(for_get_default_position(&x, &y));
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 40);
}

} // namespace
