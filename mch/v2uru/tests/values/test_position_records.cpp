// The balloon position, dimension position, post-text and raw-value
// records: lists, bytes, attributes, comparisons.

#include "v2r_fixture.h"

#include "v2uru_values/v_position_records.h"

#include "gdglib/gdg_tolerance.h"

#include <gtest/gtest.h>

// The list form leaves out a z of 0 but keeps one as small as 0.00002, so the limit for "nearly
// zero" lies below that.
TEST(V2uru_position_records, ABalloonPositionListsZOnlyWhenItIsNotNearlyZero)
{
    v2r_register();
    V2uru_posball_rec b;
    b.v2uru_set_vector(1, 2, 0);
    EXPECT_EQ(v2r_list_of(&b), "{1, 2}");
    b.v2uru_set_vector(1, 2, 0.00002);
    EXPECT_EQ(v2r_list_of(&b), "{1, 2, 2e-05}");
    // Reading two numbers must also reset z. The record held 2e-05 before, and a leftover would
    // show up as a third item in the next check.
    EXPECT_TRUE(v2r_read_list(&b, v2r_list({v2r_real(3), v2r_real(4)})));
    EXPECT_EQ(v2r_list_of(&b), "{3, 4}");
    // Refused are a single coordinate, a text in place of a number, a fourth item and a number
    // that is not in a list.
    for (const Kex_symbol_rec& bad : {v2r_list({v2r_real(1)}), v2r_list({v2r_real(1), v2r_string("2")}),
                                      v2r_list({v2r_real(1), v2r_real(2), v2r_real(3), v2r_real(4)}), v2r_real(5)})
        EXPECT_FALSE(v2r_read_list(&b, bad)) << v2r_text(bad);
    b.v2uru_set_vector(1, 2, 3);
    // The three coordinates take 8 bytes each, hence 24 in either byte order. Reader and writer
    // must be given the same order.
    for (bool lsb : {false, true}) {
        const std::string bytes = v2r_write(&b, {lsb});
        EXPECT_EQ(bytes.size(), 24u);
        V2uru_posball_rec back;
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb}));
        EXPECT_TRUE(back.operator==(b));
    }
    V2uru_posball_rec near;
    // A tenth of the tolerance is added to z, so the records differ in their bits but must still
    // compare equal.
    near.v2uru_set_vector(1, 2, 3 + gdg_length_tolerance / 10);
    EXPECT_TRUE(near.operator==(b)) << "within the geometry tolerance";
}

TEST(V2uru_position_records, ADimensionPositionIsAValueOrAPoint)
{
    v2r_register();
    V2uru_posmeas_rec p;
    // A bare number selects the value form; a list that starts with two numbers selects the point
    // form.
    EXPECT_TRUE(v2r_read_list(&p, v2r_integer(5)));
    EXPECT_TRUE(p.is_value);
    EXPECT_EQ(v2r_list_of(&p), "5");
    // Two coordinates are enough and z becomes 0. Unlike a balloon position, the list then shows
    // that zero.
    EXPECT_TRUE(v2r_read_list(&p, v2r_list({v2r_integer(1), v2r_real(2)})));
    EXPECT_EQ(v2r_list_of(&p), "{1, 2, 0}");
    // An item after the third coordinate is skipped here, not refused.
    EXPECT_TRUE(v2r_read_list(&p, v2r_list({v2r_real(1), v2r_real(2), v2r_real(3), v2r_string("ignored")})));
    EXPECT_EQ(v2r_list_of(&p), "{1, 2, 3}");
    for (const Kex_symbol_rec& bad :
         {v2r_list({v2r_real(1)}), v2r_list({v2r_real(1), v2r_string("2")}), v2r_string("5"), v2r_list({})})
        EXPECT_FALSE(v2r_read_list(&p, bad)) << v2r_text(bad);

    // The angle of the dimension line (the second real) goes with either
    // form, so that a journal places the line again as the clicks did.
    V2uru_posmeas_rec angled;
    angled.set_value(-12);
    angled.set_angle(0.5);
    V2uru_posmeas_rec pointed;
    pointed.set_vector(1, 2, 3);
    pointed.set_angle(0.5);
    for (V2uru_posmeas_rec* r : {&angled, &pointed}) {
        const std::string list = v2r_list_of(r);
        EXPECT_NE(list.find(", \"angle\", 0.5}"), std::string::npos) << list;
        V2uru_posmeas_rec back;
        // The list is built by hand from the known numbers instead of from the printed text, so a
        // mistake shared by printing and reading cannot hide.
        ASSERT_TRUE(v2r_read_list(&back, r->is_value ? v2r_list({v2r_real(-12), v2r_string("angle"), v2r_real(0.5)})
                                                    : v2r_list({v2r_real(1), v2r_real(2), v2r_real(3),
                                                                v2r_string("angle"), v2r_real(0.5)})))
            << list;
        // Equality takes has_second into account, so set_angle and the list reader must leave that
        // flag in the same state.
        EXPECT_TRUE(back.operator==(*r)) << list;
    }
    EXPECT_EQ(v2r_list_of(&angled), "{-12, \"angle\", 0.5}");
    angled.set_angle(0);
    EXPECT_EQ(v2r_list_of(&angled), "-12") << "an angle of 0, as a file without one gives, is left out";
    // Refused are the key without a number, the key with a text behind it, and an angle without
    // any position before it.
    for (const Kex_symbol_rec& bad : {v2r_list({v2r_real(1), v2r_string("angle")}),
                                      v2r_list({v2r_real(1), v2r_string("angle"), v2r_string("x")}),
                                      v2r_list({v2r_string("angle"), v2r_real(0.5)})})
        EXPECT_FALSE(v2r_read_list(&p, bad)) << v2r_text(bad);

    // Version 1 stores the second real; version 0 has none.
    p.second = 0.75;
    // The record still holds the point 1, 2, 3, since the refused lists changed nothing. The first
    // byte 00 marks the point form, and four big-endian reals follow: 1, 2, 3 and 0.75, which
    // makes 1 + 4 * 8 = 33 bytes.
    const std::string bytes = v2r_write(&p);
    EXPECT_EQ(v2r_hex(bytes), "00 3f f0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 40 08 00 00 00 00 00 00 "
                              "3f e8 00 00 00 00 00 00");
    V2uru_posmeas_rec back;
    ASSERT_TRUE(v2r_read(&back, bytes, {false, false, 1}));
    // Reading version 1 sets has_second. The written record does not have it, because its second
    // real was assigned directly and not through set_angle.
    EXPECT_TRUE(back.has_second);
    EXPECT_TRUE(back.operator==(p) == false) << "has_second differs from the record that was written";
    p.has_second = true;
    EXPECT_TRUE(back.operator==(p));
    V2uru_posmeas_rec old;
    // Cutting off the last 8 of the 33 bytes leaves the version 0 layout: the form byte and three
    // coordinates.
    ASSERT_TRUE(v2r_read(&old, bytes.substr(0, bytes.size() - 8), {false, false, 0}));
    EXPECT_FALSE(old.has_second);
    EXPECT_FALSE(old.is_value);
    EXPECT_DOUBLE_EQ(old.vector.z, 3.0);
    std::string damaged = bytes;
    damaged[0] = 2;
    EXPECT_FALSE(v2r_read(&old, damaged, {false, false, 1})) << "a first byte other than 0 and 1";
}

TEST(V2uru_position_records, PositionsWithAndWithoutReferenceValueDiffer)
{
    v2r_register();
    V2uru_posmeas_rec a, b;
    a.set_value(3);
    b.set_value(3);
    // Both records hold the value 3, so this flag alone must make them differ.
    b.has_second = true;
    EXPECT_FALSE(a.operator==(b));
    V2uru_posmeas_rec c;
    // The copy has to carry has_second as well, or the comparison that follows would fail.
    c.COPY(&b, 0);
    EXPECT_TRUE(c.operator==(b));
    // A copy of a point position equals its source whatever value the
    // target held before.
    V2uru_posmeas_rec point, target;
    point.set_vector(1, 2, 3);
    target.set_value(9);
    target.COPY(&point, 0);
    EXPECT_TRUE(target.operator==(point));
}

TEST(V2uru_position_records, PostTextListsHoldExactlyTheirTexts)
{
    v2r_register();
    V2uru_posttext_rec t;
    EXPECT_EQ(v2r_list_of(&t), "{\"pnul\"}");
    auto s = v2r_string;
    EXPECT_TRUE(v2r_read_list(&t, v2r_list({s("pminandmax"), s("-0.1"), s("+0.2")})));
    EXPECT_EQ(v2r_list_of(&t), "{\"pminandmax\", \"-0.1\", \"+0.2\"}");
    // In order: a missing text, a text too many, a missing second text, a number in place of a
    // text, an unknown kind, and a kind that is not in a list.
    for (const Kex_symbol_rec& bad : {v2r_list({s("pfit")}), v2r_list({s("pnul"), s("x")}),
                                      v2r_list({s("pminandmax"), s("1")}), v2r_list({s("pminismax"), v2r_real(1)}),
                                      v2r_list({s("pother"), s("1")}), s("pnul")}) {
        EXPECT_FALSE(v2r_read_list(&t, bad)) << v2r_text(bad);
        // The reader must check the whole list before it stores anything. A kind set early would
        // show here, since several of the lists begin with a valid one.
        EXPECT_EQ(t.kind, posttext_rec::pminandmax) << "the record stays as it was";
        EXPECT_STREQ(t.text2, "+0.2");
    }
    // This kind has one text, so the "+0.2" left from the earlier list must not linger in the
    // second.
    EXPECT_TRUE(v2r_read_list(&t, v2r_list({s("pfit"), s("H7")})));
    EXPECT_STREQ(t.text2, "") << "the second text is emptied";
    EXPECT_TRUE(v2r_read_list(&t, v2r_list({s("pnul")})));
    EXPECT_STREQ(t.text1, "");
}

TEST(V2uru_position_records, PostTextBytesCarryTheTextsOfTheirKind)
{
    v2r_register();
    V2uru_posttext_rec t;
    t.kind = posttext_rec::pminandmax;
    t.text1 = "a";
    t.text2 = "b";
    // One byte for the kind, then each text with a zero byte at its end: 01, 61 00, 62 00.
    EXPECT_EQ(v2r_hex(v2r_write(&t)), "01 61 00 62 00");
    t.kind = posttext_rec::pminismax;
    // The second text is still "b" in the record, but this kind has one text and only that is
    // written.
    EXPECT_EQ(v2r_hex(v2r_write(&t)), "02 61 00");
    V2uru_posttext_rec back;
    back.text2 = "old";
    ASSERT_TRUE(v2r_read(&back, v2r_write(&t)));
    EXPECT_STREQ(back.text2, "");
    // The read itself succeeds although the kind is unknown, so the result alone does not tell
    // whether the record was filled.
    ASSERT_TRUE(v2r_read(&back, v2r_bytes("07")));
    EXPECT_EQ(back.kind, posttext_rec::pminismax) << "a kind above 3 leaves the record as it was";
    // The last text lacks its zero byte. The kind 01 was already read by then, yet it must not
    // reach the record.
    EXPECT_FALSE(v2r_read(&back, v2r_bytes("01 61 00 62"))) << "a text without its end";
    EXPECT_EQ(back.kind, posttext_rec::pminismax);
}

TEST(V2uru_position_records, PostTextAttributesAnswerForTheirKindOnly)
{
    v2r_register();
    V2uru_posttext_rec t;
    const char* type = "V2uru_posttext_rec";
    // The attribute gives the kind's name without the leading p, so pnul reads as nul.
    EXPECT_EQ(v2r_get(&t, type, "typ"), "\"nul\"");
    for (const char* name : {"down", "up", "es", "text"})
        EXPECT_EQ(v2r_get(&t, type, name), "-") << name;
    t.kind = posttext_rec::pminandmax;
    t.text1 = " -0.1mm";
    t.text2 = "+.2";
    // The number is taken from the start of the text: the leading blank is skipped and the unit
    // behind it dropped.
    EXPECT_EQ(v2r_get(&t, type, "down"), "-0.1");
    EXPECT_EQ(v2r_get(&t, type, "up"), "0.2");
    t.text1 = "h7";
    EXPECT_EQ(v2r_get(&t, type, "down"), "0") << "no leading number";
    t.text1 = "1e3x";
    EXPECT_EQ(v2r_get(&t, type, "down"), "1000");
    t.text1 = "2e";
    // An exponent without digits does not belong to the number, so only the 2 counts.
    EXPECT_EQ(v2r_get(&t, type, "down"), "2");
    t.text1 = "inf";
    // The C library's strtod would accept "inf" as infinity; the attribute must answer 0.
    EXPECT_EQ(v2r_get(&t, type, "down"), "0");
    t.kind = posttext_rec::pminismax;
    EXPECT_EQ(v2r_get(&t, type, "es"), "\"inf\"");
    t.kind = 9;
    // A kind outside the known ones has no name, and the answer is an empty text.
    EXPECT_EQ(v2r_get(&t, type, "typ"), "\"\"");
    // Read-only: a value of the attribute's type is taken and changes
    // nothing, one of another type is refused.
    t.kind = posttext_rec::pminandmax;
    for (const char* name : {"down", "up"}) {
        EXPECT_TRUE(v2r_set(&t, type, name, v2r_real(5))) << name;
        EXPECT_FALSE(v2r_set(&t, type, name, v2r_string("5"))) << name;
    }
    for (const char* name : {"es", "typ", "text"}) {
        EXPECT_TRUE(v2r_set(&t, type, name, v2r_string("fit"))) << name;
        EXPECT_FALSE(v2r_set(&t, type, name, v2r_real(1))) << name;
    }
    EXPECT_EQ(t.kind, posttext_rec::pminandmax);
    EXPECT_STREQ(t.text1, "inf");
    EXPECT_STREQ(t.text2, "+.2");
}

TEST(V2uru_position_records, RawValuesAreTwoTexts)
{
    v2r_register();
    V2uru_rawval_rec a, b;
    EXPECT_EQ(v2r_list_of(&a), "{\"\", \"\"}");
    EXPECT_TRUE(a.operator==(b));
    a.text1 = "Ra 3.2";
    // There is no kind byte here: six characters and a zero byte, then the lone zero byte of the
    // empty second text.
    EXPECT_EQ(v2r_hex(v2r_write(&a)), "52 61 20 33 2e 32 00 00");
    ASSERT_TRUE(v2r_read(&b, v2r_write(&a)));
    EXPECT_TRUE(b.operator==(a));
    // A surplus third item is ignored, unlike in a post-text list, where it is refused.
    EXPECT_TRUE(v2r_read_list(&b, v2r_list({v2r_string("x"), v2r_string("y"), v2r_real(1)})));
    EXPECT_EQ(v2r_list_of(&b), "{\"x\", \"y\"}");
    EXPECT_FALSE(v2r_read_list(&b, v2r_list({v2r_string("z")})));
    EXPECT_FALSE(v2r_read_list(&b, v2r_list({v2r_string("z"), v2r_real(1)})));
    EXPECT_STREQ(b.text1, "x") << "a refused list changes nothing";
    // Copying a record onto itself must keep its texts. Clearing the target before reading the
    // source would lose them.
    b.COPY(&b, 0);
    EXPECT_STREQ(b.text2, "y");
}
