// The texts of numbers and scale ratios shown in the drawing.

#include "d2con_core/s_format_number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Compares the formatter's texts with exact strings: plain numbers first, then prefix and suffix,
// then writing into a caller's buffer of limited size, and last scales turned into ratios. The
// formatter is called in three ways, returning a string, filling a dynamic string or filling a
// char array.
TEST(D2conFormatNumber, NumbersGetTheirFixedOrExponentForm)
{
    struct Case {
        double value;
        int16_t digits;
        bool strip;
        const char* text;
    };
    // The form changes at a magnitude of 10000000000: 9999999999 stays fixed, while the next
    // integer gets an exponent with seven decimals, whatever digits and strip say. Stripping only
    // touches decimals, so 120 keeps its zero.
    const std::vector<Case> cases = {
        {12.5, 3, true, "12.5"},
        {12.5, 3, false, "12.500"},
        {120, 0, true, "120"},
        {120, 0, false, "120"},
        {2.0, 3, true, "2"},
        {-0.5, 2, true, "-0.5"},
        {-0.5, 2, false, "-0.50"},
        {0, 3, true, "0"},
        {9999999999, 3, true, "9999999999"},
        {10000000000, 3, true, "1.0000000e+10"},
        {10000000000, 0, false, "1.0000000e+10"},
        // Large negative values take the exponent form too.
        {-99999999999, 9, false, "-1.0000000e+11"},
        {-12345678901, 2, true, "-1.2345679e+10"},
        {-9999999999, 9, false, "-9999999999.000000000"},
        // Digits beyond 9 are taken as 9, below 0 as 0.
        {1.0 / 3.0, 12, false, "0.333333333"},
        {2.75, -1, false, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d2con_format_number("", "", c.value, c.digits, c.strip), c.text)
            << c.value << " with " << c.digits << " digits";
}

TEST(D2conFormatNumber, PrefixAndSuffixSurroundTheNumberOrStandAlone)
{
    EXPECT_EQ(d2con_format_number("d=", " mm", 2.5, 2, true), "d=2.5 mm");
    // With this digit count the value 2.5 is left out, and prefix and suffix join directly.
    EXPECT_EQ(d2con_format_number("d=", " mm", 2.5, d2con_no_number_digits, true), "d= mm");
    EXPECT_EQ(d2con_format_number(nullptr, nullptr, 7, 1, true), "7");

    Zor_dynstring prefix("a = ");
    // The old content shows that the result replaces the string and is not appended to it.
    Zor_dynstring out("old");
    d2con_format_number_dyn(prefix, "\x1e", 0.25, 7, true, out);
    EXPECT_STREQ(out.content(), "a = 0.25\x1e");
}

TEST(D2conFormatNumber, TheCallersBufferIsNeverOverrun)
{
    char small[8];
    std::memset(small, 'x', sizeof small);
    d2con_format_number("value ", "", -99999999999, 9, false, small, sizeof small);
    // Eight bytes hold seven characters and the terminator, so only the minus sign of the number
    // still fits.
    EXPECT_STREQ(small, "value -");
    char room[40];
    d2con_format_number("", "", -1e300, 9, false, room, sizeof room);
    EXPECT_STREQ(room, "-1.0000000e+300");
    d2con_format_number("", "", 1.0, 3, true, room, 0);  // nothing to write into
}

TEST(D2conFormatScale, ScalesBecomeRatios)
{
    EXPECT_EQ(d2con_format_scale(2, ""), "2:1");
    EXPECT_EQ(d2con_format_scale(0.5, ""), "1:2");
    EXPECT_EQ(d2con_format_scale(0.25, ""), "1:4");
    EXPECT_EQ(d2con_format_scale(1, ""), "1:1");
    EXPECT_EQ(d2con_format_scale(2.5, ""), "2.5:1");
    // The sign is dropped, and a scale below 1 puts its reciprocal on the right: 1 / 0.5 gives
    // 1:2.
    EXPECT_EQ(d2con_format_scale(-0.5, "X "), "X 1:2");
    EXPECT_EQ(d2con_format_scale(3, "X "), "X 3:1");
}
