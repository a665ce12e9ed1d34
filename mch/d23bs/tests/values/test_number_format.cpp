// The display of numbers.

#include "d23bs_values/s_number_format.h"

#include <gtest/gtest.h>

#include <string>

TEST(D23bs_number_format, NumbersShowTheirPlacesWithAndWithoutTrailingZeros)
{
    // Large magnitudes go to exponent form with the same number of places: 12345678901 at 2 places
    // is 1.23e+10. -2.5 at 0 places gives -2, the half going to the even digit. 0.5 at 40 places
    // is clamped to 15, of which its one integer digit leaves 14. 127 places is not clamped but
    // gives an empty text.
    const struct {
        double value;
        int places;
        const char* without_zeros;
        const char* with_zeros;
    } cases[] = {
        {1.2, 3, "1.2", "1.200"},
        {1234.5678, 2, "1234.57", "1234.57"},
        {0.0, 2, "0", "0.00"},
        {12345678901.0, 2, "1.23e+10", "1.23e+10"},
        {1e10, 2, "1e+10", "1.00e+10"},
        // 15 significant places at most: 6 integer digits leave 9.
        {999999.123456789, 12, "999999.123456789", "999999.123456789"},
        {0.05, 3, "0.05", "0.050"},
        {-0.05, 3, "-0.05", "-0.050"},
        {-2.5, 0, "-2", "-2"},
        // Places are clamped to 0..15.
        {1.25, -4, "1", "1"},
        {0.5, 40, "0.5", "0.50000000000000"},
        {127.0, 127, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.places) + " places");
        EXPECT_EQ(d23bs_format_number(c.value, c.places, false), c.without_zeros);
        EXPECT_EQ(d23bs_format_number(c.value, c.places, true), c.with_zeros);
    }
}

TEST(D23bs_number_format, EveryTextFitsTheSmallestBuffer)
{
    char text[d23bs_number_text_size];
    // A long negative number, both ends of the double range, infinity and not-a-number, with
    // trailing zeros kept so that the texts come out long.
    for (double v : {-9999999998.999999, 1.7976931348623157e308, -4.9e-324, 1.0 / 0.0, 0.0 / 0.0})
        for (int places : {0, 7, 15}) {
            ASSERT_TRUE(d23bs_format_number(v, places, true, text, sizeof text));
            // Strictly less, because the terminating null needs its place in the buffer too.
            EXPECT_LT(std::string(text).size(), sizeof text) << v;
        }
}
