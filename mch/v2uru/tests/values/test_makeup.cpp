// The make-up part of the drawn records: its bytes and its font name.

#include "v2r_fixture.h"

#include "v2uru_values/s_makeup.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// "Helvetica" and the zeros up to 32 bytes.
const char* const helvetica = "48 65 6c 76 65 74 69 63 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}  // namespace

// A new part takes 4 + 32 + 2 = 38 bytes: the form number, the font field and one presence byte
// for each reference, 0 for a missing one.
TEST(V2uru_makeup, ANewPartIsFormOneHelveticaAndTwoMissingReferences)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    EXPECT_EQ(v2r_hex(v2r_write(&m)), std::string("00 00 00 01 ") + helvetica + " 00 00");
    // With {true} the low byte of the form number comes first. The font and the presence bytes are
    // single bytes, so they are the same in both orders.
    EXPECT_EQ(v2r_hex(v2r_write(&m, {true})), std::string("01 00 00 00 ") + helvetica + " 00 00");
    V2r_part<g2d_makeup> back;
    // The target starts with another font, so the read has to replace it; a fresh part would hold
    // Helvetica anyway and prove nothing.
    back.part.set_font("Times");
    ASSERT_TRUE(v2r_read(&back, v2r_write(&m, {true}), {true}));
    EXPECT_STREQ(back.part.get_font(), "Helvetica");
}

TEST(V2uru_makeup, FormZeroStoresTheReferencesWithoutPresenceBytes)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    // The eight zeros after the font are the two references in form 0, and both read as null.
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
    // 39 characters go in and the first 31 stay; font[31] is kept for the closing zero.
    m.set_font((name31 + "overlong").c_str());
    EXPECT_EQ(std::string(m.get_font()), name31);
    m.set_font(nullptr);
    EXPECT_STREQ(m.get_font(), "");
    // The whole field is cleared, not just its first byte. Since the field goes to the file as it
    // is, letters left from the longer name would be written too.
    for (int i = 0; i < g2d_makeup::font_size; ++i)
        EXPECT_EQ(m.font[i], 0) << i;
}

TEST(V2uru_makeup, ThirtyTwoFontBytesFromAFileEndInAZero)
{
    v2r_register();
    V2r_part<g2d_makeup> m;
    // The field holds 32 letters and no zero. The read gives the last one up for a zero, so
    // get_font() ends inside the field.
    std::string bytes = v2r_bytes("00 00 00 01") + std::string(32, 'x') + v2r_bytes("00 00");
    ASSERT_TRUE(v2r_read(&m, bytes));
    EXPECT_EQ(std::string(m.part.get_font()), std::string(31, 'x'));
    // A short form leaves the part as it was.
    m.part.set_font("Courier");
    // 20 bytes are the form number and 16 of the 32 font bytes, so the data ends in the middle of
    // the name. Courier must outlast the failed read.
    EXPECT_FALSE(v2r_read(&m, bytes.substr(0, 20)));
    EXPECT_STREQ(m.part.get_font(), "Courier");
    EXPECT_FALSE(v2r_read(&m, v2r_bytes(std::string("00 00 00 01 ") + helvetica + " 02")))
        << "a presence byte other than 0 and 1";
}

TEST(V2uru_makeup, FontNamesSurviveSettingChangingAndTheFileWhateverTheirText)
{
    v2r_register();
    struct Case {
        std::string given;
        std::string kept;
    };
    // One character more than fits: the last 2 is dropped and the name ends in "13-1".
    const std::string name31 = "-misc-fixed-bold-r-normal--13-12";  // 32 characters
    const Case cases[] = {
        {"Times", "Times"},
        {"", ""},
        {name31, name31.substr(0, 31)},
        {std::string(40, 'L'), std::string(31, 'L')},
        {"Helvetica Narrow Bold", "Helvetica Narrow Bold"},
        {"\xc3\x9c" "bersicht\xff\x01", "\xc3\x9c" "bersicht\xff\x01"},
    };
    for (const Case& c : cases) {
        V2r_part<g2d_makeup> m;
        m.part.set_font(c.given.c_str());
        EXPECT_EQ(std::string(m.part.get_font()), c.kept) << c.given;
        const std::string bytes = v2r_write(&m);
        std::string field = c.kept;
        field.resize(g2d_makeup::font_size, '\0');
        // The font field starts at offset 4, behind the form number, and is filled up with zeros
        // to its 32 bytes.
        EXPECT_EQ(bytes.substr(4, g2d_makeup::font_size), field) << c.given;
        V2r_part<g2d_makeup> back;
        ASSERT_TRUE(v2r_read(&back, bytes)) << c.given;
        EXPECT_EQ(std::string(back.part.get_font()), c.kept);
        EXPECT_EQ(v2r_write(&back), bytes);
    }
    // A change of one record's font leaves the others of the same name.
    g2d_makeup a, b;
    // b is made by assignment and c by the copy constructor. Setting a font in a copy or in the
    // source must leave the others with their name.
    a.set_font("Times");
    b = a;
    g2d_makeup c(a);
    b.set_font("Courier");
    EXPECT_STREQ(a.get_font(), "Times");
    EXPECT_STREQ(b.get_font(), "Courier");
    EXPECT_STREQ(c.get_font(), "Times");
    a.set_font("Symbol");
    EXPECT_STREQ(c.get_font(), "Times");
    EXPECT_STREQ(a.get_font(), "Symbol");
}

TEST(V2uru_makeup, BytesAfterTheNameInAFileAreWrittenAgainAsRead)
{
    v2r_register();
    // The same name with other bytes after its zero: each field writes
    // itself again, and neither takes the other's bytes.
    std::string tails[] = {std::string("Times\0scratch", 13), std::string("Times\0\0\0\0\0\x7f", 11),
                           std::string("Times")};
    std::string written[3];
    for (int i = 0; i < 3; ++i) {
        // Filling up to 32 bytes gives three fields that all read as "Times" but differ behind its
        // zero: one has "scratch" there, one a single 0x7f, one just zeros.
        tails[i].resize(g2d_makeup::font_size, '\0');
        const std::string bytes = v2r_bytes("00 00 00 01") + tails[i] + v2r_bytes("00 00");
        V2r_part<g2d_makeup> m;
        ASSERT_TRUE(v2r_read(&m, bytes)) << i;
        EXPECT_STREQ(m.part.get_font(), "Times");
        written[i] = v2r_write(&m);
        EXPECT_EQ(written[i], bytes) << i;
    }
    V2r_part<g2d_makeup> again;
    // By now two other fields named "Times" have been read. The first one's bytes must still come
    // back with "scratch" in them.
    ASSERT_TRUE(v2r_read(&again, written[0]));
    EXPECT_EQ(v2r_write(&again), written[0]);
    // A name set by a script has zeros after it.
    again.part.set_font("Times");
    // written[2] is the field with nothing but zeros after the name, so setting the same name
    // again drops the bytes that came from the file.
    EXPECT_EQ(v2r_write(&again), written[2]);
}

TEST(V2uru_makeup, ManyDistinctFontNamesEachKeepTheirOwn)
{
    v2r_register();
    constexpr int n = 5000;
    std::vector<g2d_makeup> parts(n);
    // The factor keeps the names distinct, and the largest number, 4999 * 7919 = 39587081, still
    // fits an int.
    auto name_of = [](int i) { return "many fonts " + std::to_string(i * 7919); };
    for (int i = 0; i < n; ++i)
        parts[i].set_font(name_of(i).c_str());
    // Set again in another order: the first stays the same name's.
    std::vector<g2d_makeup> again(n);
    for (int i = n - 1; i >= 0; --i)
        again[i].set_font(name_of(i).c_str());
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(std::string(parts[i].get_font()), name_of(i)) << i;
        // This compares the addresses, not the texts: two records with the same font name answer
        // with the same stored field.
        ASSERT_EQ(parts[i].get_font(), again[i].get_font()) << "one field for one name";
    }
}
