// The make-up part of the drawn records: its bytes and its font name.

#include "v2r_fixture.h"

#include "v2uru_values/s_makeup.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {
// "Helvetica" and the zeros up to 32 bytes.
const char* const helvetica = "48 65 6c 76 65 74 69 63 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}  // namespace

TEST(V2uru_makeup, ANewPartIsFormOneHelveticaAndTwoMissingReferences)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    EXPECT_EQ(v2r_hex(v2r_write(&m)), std::string("00 00 00 01 ") + helvetica + " 00 00");
    EXPECT_EQ(v2r_hex(v2r_write(&m, {true})), std::string("01 00 00 00 ") + helvetica + " 00 00");
    V2r_part<g2d_makeup> back;
    back.part.set_font("Times");
    ASSERT_TRUE(v2r_read(&back, v2r_write(&m, {true}), {true}));
    EXPECT_STREQ(back.part.get_font(), "Helvetica");
}

TEST(V2uru_makeup, FormZeroStoresTheReferencesWithoutPresenceBytes)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    const std::string form0 = v2r_bytes(std::string("00 00 00 00 ") + helvetica + " 00 00 00 00 00 00 00 00");
    EXPECT_TRUE(v2r_read(&m, form0));
    EXPECT_EQ(m.part.italic, nullptr);
    EXPECT_EQ(m.part.mode, nullptr);
    // With form 1 the same bytes hold four bytes too many.
    EXPECT_FALSE(v2r_read(&m, v2r_bytes(std::string("00 00 00 01 ") + helvetica + " 00 00 00 00 00 00 00 00")));
}

TEST(V2uru_makeup, FontNamesAreKeptToThirtyOneCharacters)
{
    v2r_register();
    g2d_makeup m;
    const std::string name31(31, 'f');
    m.set_font(name31.c_str());
    EXPECT_EQ(std::string(m.get_font()), name31);
    EXPECT_EQ(m.font[31], 0);
    m.set_font((name31 + "overlong").c_str());
    EXPECT_EQ(std::string(m.get_font()), name31);
    m.set_font(nullptr);
    EXPECT_STREQ(m.get_font(), "");
    for (int i = 0; i < g2d_makeup::font_size; ++i)
        EXPECT_EQ(m.font[i], 0) << i;
}

TEST(V2uru_makeup, ThirtyTwoFontBytesFromAFileEndInAZero)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    std::string bytes = v2r_bytes("00 00 00 01") + std::string(32, 'x') + v2r_bytes("00 00");
    ASSERT_TRUE(v2r_read(&m, bytes));
    EXPECT_EQ(std::string(m.part.get_font()), std::string(31, 'x'));
    // A short form leaves the part as it was.
    m.part.set_font("Courier");
    EXPECT_FALSE(v2r_read(&m, bytes.substr(0, 20)));
    EXPECT_STREQ(m.part.get_font(), "Courier");
    EXPECT_FALSE(v2r_read(&m, v2r_bytes(std::string("00 00 00 01 ") + helvetica + " 02")))
        << "a presence byte other than 0 and 1";
}
