// Lengths and angles as the drawing fonts' texts, and the substring.

#include "d23bs_core/s_value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the texts made of angles and lengths, and the substring, against tables of expected
// strings. Angles are written in degrees, dms turns them into the radians d23bs_angle_text takes,
// and shown makes the degree mark readable before the comparison.
constexpr double pi = 3.141592653589793;

// Degrees, minutes and seconds as radians.
double dms(double degrees, double minutes = 0, double seconds = 0)
{
    // The parts simply add up, so a negative angle negates the whole result, as in -dms(10.5).
    return (degrees + minutes / 60 + seconds / 3600) * pi / 180;
}

// The text with the marks written out: "°" for character 30.
std::string shown(const std::string& text)
{
    std::string out;
    // The sign "°" may take several bytes, so it is appended as a string, not as one char.
    for (char c : text)
        out += c == d23bs_degree_mark ? std::string("°") : std::string(1, c);
    return out;
}

}  // namespace

TEST(ValueText, AnglesAsTextInEveryForm)
{
    using Form = D23bs_angle_form;
    struct Case {
        double radians;
        Form form;
        int places;
        bool zeros;
        const char* text;
    };
    // In the minutes form 2 places reach the minutes, 4 the seconds, and more give decimals of the
    // seconds. So 59.9 seconds carry at 4 places but stay 59.9 at 5.
    const Case cases[] = {
        {dms(10.5), Form::minutes, 2, false, "10°30'"},
        {dms(10.5), Form::minutes, 2, true, "10°30'0\""},
        {dms(10.5), Form::degree, 2, false, "10.5°"},
        {dms(10.5), Form::radian, 2, false, "0.18"},
        {-dms(10.5), Form::minutes, 2, false, "-10°30'"},
        {dms(45), Form::minutes, 0, false, "45°"},
        {0.0, Form::minutes, 0, false, "0°"},
        {0.0, Form::minutes, 0, true, "0°0'0\""},
        {dms(30.25), Form::minutes, 6, true, "30°15'0.00\""},
        // The seconds round to 60 and carry into the minutes, which carry
        // into the degrees.
        {dms(12, 59, 59.9), Form::minutes, 4, false, "13°"},
        {dms(12, 59, 59.9), Form::minutes, 5, true, "12°59'59.9\""},
        {dms(20, 0, 30), Form::minutes, 4, false, "20°0'30\""},
        {dms(10.5), Form::degree, 127, false, ""},
        {dms(10.5), Form::radian, 127, true, ""},
    };
    for (const Case& c : cases) {
        // Starts filled, so that the empty texts expected at 127 places must really be written.
        std::string text = "old";
        EXPECT_TRUE(d23bs_angle_text(c.radians, c.form, c.places, c.zeros, text)) << c.text;
        EXPECT_EQ(shown(text), c.text) << c.places << (c.zeros ? " zeros" : "");
    }
}

TEST(ValueText, DegreesMinutesAndSecondsFailWhenTheSecondsShowNothing)
{
    // The call fails and must still empty the text.
    std::string text = "old";
    EXPECT_FALSE(d23bs_angle_text(dms(10.5), D23bs_angle_form::minutes, 127, false, text));
    EXPECT_EQ(text, "");
}

TEST(ValueText, LengthsInMillimetresAndInches)
{
    EXPECT_EQ(d23bs_length_text(25.4, d23bs_inch_factor, 2, false), "1");
    // The flag keeps trailing zeros: "1.00" instead of "1".
    EXPECT_EQ(d23bs_length_text(25.4, d23bs_inch_factor, 2, true), "1.00");
    EXPECT_EQ(d23bs_length_text(12.5, d23bs_mm_factor, 1, false), "12.5");
    EXPECT_EQ(d23bs_length_text(1e10, d23bs_mm_factor, 2, false), "1e+10");
    EXPECT_EQ(d23bs_length_text(-3.25, d23bs_mm_factor, 3, true), "-3.250");
    EXPECT_EQ(d23bs_length_text(3.0, d23bs_mm_factor, 127, true), "");
}

TEST(ValueText, TheSubstringRoundsItsStartAndCountAndStaysInsideTheText)
{
    struct Case {
        double start;
        double nr;
        const char* text;
    };
    // Positions count from 1. Start 2.5 rounds to 3 and gives "cde"; 1.49 and 2.5 round to 1 and 3
    // and give "abc". A start below 1 gives nothing, a count past the end is cut, and 1e12 exceeds
    // a 32-bit integer.
    const Case cases[] = {
        {2, 3, "bcd"}, {5, 10, "ef"}, {2.5, 3, "cde"}, {0, 3, ""},  {7, 1, ""},     {6, 1, "f"},
        {1, -1, ""},   {1, 0, ""},    {1, 6, "abcdef"}, {-1e12, 3, ""}, {1, 1e12, "abcdef"}, {1.49, 2.5, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d23bs_substring("abcdef", c.start, c.nr), c.text) << c.start << ", " << c.nr;
    EXPECT_EQ(d23bs_substring("", 1, 1), "");
}
