// The control data of dimensions: defaults, the keyword list both ways, the
// file form and the control value record around it.

#include "v2r_fixture.h"

#include "v2uru_values/v_control_rec.h"

#include <gtest/gtest.h>

namespace {
// The text v2r_text gives for the list of an untouched control. It is compared character by
// character, so a changed default, keyword or order of the writer shows here. Most entries are
// lone keywords; digits, factor and comment carry a value and so are lists of their own.
const char* const default_list =
    "{{\"digits\", 2}, \"no_zeros\", \"show_comma\", \"normal\", \"first_auto\", \"first_arrempty\", "
    "\"second_auto\", \"second_arrempty\", \"left_half\", \"with_witness\", \"box_nul\", \"meas_nul\", \"nul\", "
    "\"degreedec\", \"text_upper\", {\"factor\", 1}, {\"comment\", \"\"}}";

// Writes the control into an empty cell and turns that into text, so a test can compare whole
// lists as strings.
std::string list_of(const control_rec& c)
{
    Kex_symbol_rec cell;
    c.write_to_list(&cell);
    return v2r_text(cell);
}
}  // namespace

// Checks the fields one by one as well as the list, because the list does not show all of them:
// the kind, for one, is missing from it.
TEST(V2uru_control_data, ANewControlHasTheDefaultsAndWritesTheDefaultList)
{
    v2r_register();
    const control_rec c;
    EXPECT_EQ(c.kind, measure_kind::nokind);
    EXPECT_EQ(c.digits, 2);
    EXPECT_TRUE(c.first_show && c.second_show && c.witness);
    EXPECT_EQ(c.angleunit, 2u);
    EXPECT_EQ(c.repeat, 1.0);
    EXPECT_EQ(c.factor, 1.0);
    EXPECT_FALSE(c.show_point);
    EXPECT_EQ(list_of(c), default_list);
}

// The fields set here get values other than their defaults. One that the writer leaves out or the
// reader misses would come back as its default and fail the comparison.
TEST(V2uru_control_data, TheWrittenListReadsBackToTheSameData)
{
    v2r_register();
    control_rec c;
    c.digits = 3;
    c.show_zeros = c.show_point = true;
    c.symetrie = 2;
    c.first_pos = 1;
    c.first_arrow = 1;
    c.second_pos = 2;
    c.second_arrow = 3;
    c.witness = false;
    // Needed for the real measure below to come back: the reader ignores a real_measure that no
    // underline precedes, and underline sets box to 1.
    c.box = 1;
    c.real_measure = 12.5;
    c.measkind = 3;
    // 4 is the symbol that the repeat keyword sets, so it belongs with the count of 6 below.
    c.meassymbol = 4;
    c.repeat = 6;
    c.angleunit = 3;
    c.mtpos = 2;
    c.factor = 0.5;
    c.unitcomment = "mm";
    Kex_symbol_rec list;
    c.write_to_list(&list);
    control_rec back;
    ASSERT_TRUE(back.read_from_list(&list));
    // The kind is not part of the list; the reader starts from the defaults.
    back.kind = c.kind;
    EXPECT_TRUE(back == c) << v2r_text(list);
}

// Each case reads one list into a fresh control and compares the return value and the fields its
// check names. Digits are held to -1..5, so -7 becomes -1 and 9 becomes 5, while 127 stands for no
// value. The refused lists leave the field they check at its default.
TEST(V2uru_control_data, KeywordListsSetTheFieldsTheyName)
{
    v2r_register();
    struct Case {
        const char* what;
        Kex_symbol_rec list;
        bool read;
        // The expected fields as text. Its first word also selects which fields the loop below
        // formats, so a new word needs a branch of its own there.
        const char* check;
    };
    auto s = v2r_string;
    auto l = v2r_list;
    const Case cases[] = {
        {"digits 127 means no value", l({l({s("digits"), v2r_integer(127)})}), true, "digits -1"},
        {"digits below -1", l({l({s("digits"), v2r_integer(-7)})}), true, "digits -1"},
        {"digits above 5", l({l({s("digits"), v2r_integer(9)})}), true, "digits 5"},
        {"digits as a real", l({l({s("digits"), v2r_real(2.5)})}), false, "digits 2"},
        {"arrow_left", l({s("arrow_left")}), true, "arrows 0 2 shown 0 0"},
        {"two_points", l({s("two_points")}), true, "arrows 2 2 shown 1 1"},
        {"real_measure without underline", l({l({s("real_measure"), v2r_integer(3)})}), true, "box 0 0"},
        {"real_measure after underline", l({s("underline"), l({s("real_measure"), v2r_integer(3)})}), true, "box 1 3"},
        {"underline as a list", l({l({s("underline")}), l({s("real_measure"), v2r_real(4)})}), true, "box 1 4"},
        {"box_under", l({l({s("box_under"), v2r_real(7.5)})}), true, "box 1 7.5"},
        {"repet", l({s("repet")}), true, "symbol 4 1"},
        {"repeat with a count", l({l({s("repeat"), v2r_integer(3)})}), true, "symbol 4 3"},
        {"the reader's own spellings", l({s("no_witness"), s("whith_witness"), s("diam"), s("symb_nul")}), true,
         "witness 1 symbol 0"},
        {"the writer's spellings name the defaults", l({s("no_witness"), s("with_witness"), s("nul")}), true,
         "witness 0 symbol 0"},
        {"a lone keyword in a list", l({l({s("degree")})}), true, "unit 0"},
        {"a lone keyword with a value", l({l({s("degree"), v2r_integer(1)})}), false, "unit 2"},
        {"a valued keyword without its value", l({l({s("factor")})}), false, "factor 1"},
        {"a value too many", l({l({s("factor"), v2r_real(2), v2r_real(3)})}), false, "factor 1"},
        {"an empty list element", l({l({})}), false, "digits 2"},
        {"an element that is neither keyword nor list", l({v2r_integer(4)}), false, "digits 2"},
        {"unknown keywords are ignored", l({s("whatever"), s("show_point")}), true, "point 1"},
        {"later keywords win", l({s("degree"), s("radian")}), true, "unit 1"},
        {"left_half changes nothing", l({s("left_half"), s("right_half")}), true, "sym 0 pos 0 0"},
    };
    for (const Case& c : cases) {
        control_rec r;
        // The last case relies on this: it expects sym 0, which holds only if reading resets the 1
        // set here.
        r.symetrie = 1;  // the reader starts from the defaults
        EXPECT_EQ(r.read_from_list(&c.list), c.read) << c.what;
        char got[160];
        const std::string check = c.check;
        // rfind from position 0 can match only at the start, so this is a prefix test. "symbol" is
        // compared as a whole word, so a check that begins with "sym 0" passes it by and reaches
        // the last branch.
        if (check.rfind("digits", 0) == 0)
            std::snprintf(got, sizeof got, "digits %d", r.digits);
        else if (check.rfind("arrows", 0) == 0)
            std::snprintf(got, sizeof got, "arrows %u %u shown %d %d", r.first_arrow, r.second_arrow, r.first_show,
                          r.second_show);
        else if (check.rfind("box", 0) == 0)
            std::snprintf(got, sizeof got, "box %u %g", r.box, r.real_measure);
        else if (check.rfind("symbol", 0) == 0)
            std::snprintf(got, sizeof got, "symbol %u %g", r.meassymbol, r.repeat);
        else if (check.rfind("witness", 0) == 0)
            std::snprintf(got, sizeof got, "witness %d symbol %u", r.witness, r.meassymbol);
        else if (check.rfind("unit", 0) == 0)
            std::snprintf(got, sizeof got, "unit %u", r.angleunit);
        else if (check.rfind("factor", 0) == 0)
            std::snprintf(got, sizeof got, "factor %g", r.factor);
        else if (check.rfind("point", 0) == 0)
            std::snprintf(got, sizeof got, "point %d", r.show_point);
        else
            std::snprintf(got, sizeof got, "sym %u pos %u %u", r.symetrie, r.first_pos, r.second_pos);
        EXPECT_EQ(got, check) << c.what;
    }
}

// The texts are themselves keywords of the list. As the value of comment they must land in
// unitcomment and leave alone the fields they would otherwise set.
TEST(V2uru_control_data, ACommentIsTextAndNoKeyword)
{
    v2r_register();
    for (const char* text : {"degree", "diam", "no_witness", "arrow_left"}) {
        control_rec r;
        const Kex_symbol_rec list = v2r_list({v2r_list({v2r_string("comment"), v2r_string(text)})});
        ASSERT_TRUE(r.read_from_list(&list)) << text;
        EXPECT_STREQ(r.unitcomment, text);
        // A control with nothing but the comment set: had "degree" been taken as a keyword,
        // angleunit would be 0 instead of 2 and the comparison would fail.
        control_rec expected;
        expected.unitcomment = text;
        EXPECT_TRUE(r == expected) << text;
    }
    control_rec r;
    const Kex_symbol_rec not_text = v2r_list({v2r_list({v2r_string("comment"), v2r_integer(3)})});
    EXPECT_FALSE(r.read_from_list(&not_text));
    // The same keyword is accepted as an element of a list; here it stands alone, and the reader
    // wants a list around it.
    const Kex_symbol_rec no_list = v2r_string("degree");
    EXPECT_FALSE(r.read_from_list(&no_list));
}

// Writes and reads the record in both byte orders, with the same order on both sides, at version
// 1, the one with the separator byte.
TEST(V2uru_control_data, TheFileFormKeepsEveryStoredField)
{
    v2r_register();
    V2uru_control_rec c;
    c.kind = measure_kind::angle2lines;
    c.digits = -1;
    // The name in first_udo is stored only along with this arrow value; the next test shows it
    // directly behind the arrow byte.
    c.first_arrow = control_rec::arrow_udo;
    c.first_udo = "terminator";
    // Still in range and kept as it is, unlike the 12 of the next test.
    c.second_arrow = 9;
    c.box = 2;
    c.real_measure = 2.25;
    c.unitcomment = "deg";
    c.show_point = true;
    c.first_show = false;  // not stored
    for (bool lsb : {false, true}) {
        const std::string bytes = v2r_write(&c, {lsb});
        V2uru_control_rec back;
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 1})) << v2r_hex(bytes);
        // The comparison includes first_show, and a new record has it true. Without this line the
        // two would differ in a field the file does not hold.
        back.first_show = c.first_show;
        EXPECT_TRUE(back == c);
    }
}

// Pins the exact bytes, which a round trip cannot do: a writer and a reader changed in the same
// way would still agree with each other.
TEST(V2uru_control_data, TheFileFormLaysOutItsFieldsInTheBufferOrder)
{
    v2r_register();
    V2uru_control_rec c;
    c.kind = measure_kind::cotab;
    c.first_arrow = control_rec::arrow_udo;
    c.first_udo = "u";
    c.second_arrow = 12;  // out of range: written as 0
    // kind, digits, zeros, symetrie, first pos, arrow 5, "u", second pos,
    // arrow 0, witness, box, real_measure, measkind, meassymbol, repeat 1.0,
    // angleunit 2, mtpos, factor 1.0, "", show_point.
    const char* big = "00 0c 00 02 00 00 00 05 75 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 "
                      "02 00 3f f0 00 00 00 00 00 00 00 00";
    // Only values of several bytes turn round: kind 12 is 0c 00 instead of 00 0c, and 1.0 ends in
    // f0 3f instead of starting with 3f f0. Single bytes and the null-terminated texts stay as
    // they are.
    const char* little = "0c 00 02 00 00 00 00 05 75 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 f0 3f "
                         "02 00 00 00 00 00 00 00 f0 3f 00 00";
    EXPECT_EQ(v2r_hex(v2r_write(&c)), big);
    EXPECT_EQ(v2r_hex(v2r_write(&c, {true})), little);
}

TEST(V2uru_control_data, AVersionZeroRecordHasNoSeparatorByte)
{
    v2r_register();
    V2uru_control_rec c;
    c.show_point = true;
    std::string bytes = v2r_write(&c);
    // show_point is the last byte of the record, so dropping it leaves what a version 0 record
    // holds.
    bytes.pop_back();
    V2uru_control_rec back;
    // Differs from the default false, so a reader that reset the field would be noticed.
    back.show_point = true;
    ASSERT_TRUE(v2r_read(&back, bytes, {false, false, 0}));
    EXPECT_TRUE(back.show_point) << "the field keeps the value it had";
    V2uru_control_rec other;
    EXPECT_FALSE(v2r_read(&other, bytes, {false, false, 1})) << "version 1 wants the byte";
}

TEST(V2uru_control_data, StoredEnumerationsOutOfRangeKeepTheField)
{
    v2r_register();
    V2uru_control_rec c;
    // The default arrows carry no name, so the offsets below are fixed: real_measure fills bytes
    // 12 to 19 and measkind byte 20. With a named arrow everything behind it would shift.
    std::string bytes = v2r_write(&c);
    // meassymbol stands behind kind and digits (2 bytes each), seven single
    // bytes, real_measure (8) and measkind: at offset 21.
    bytes[21] = 7;
    // The high byte, as the record is written big-endian here: the kind becomes at least 0x7f00,
    // which is 32512.
    bytes[0] = 0x7f;  // kind far outside 0..12
    V2uru_control_rec back;
    // Values other than those of a new record, so that a kept field can be told from one reset to
    // its default. The read itself still succeeds.
    back.meassymbol = 3;
    back.kind = measure_kind::chain;
    ASSERT_TRUE(v2r_read(&back, bytes, {false, false, 1}));
    EXPECT_EQ(back.meassymbol, 3u);
    EXPECT_EQ(back.kind, measure_kind::chain);
}

TEST(V2uru_control_data, TheRecordsKindAttributeIsReadOnly)
{
    v2r_register();
    V2uru_control_rec c;
    c.kind = measure_kind::cotab;
    EXPECT_EQ(v2r_get(&c, "V2uru_control_rec", "kindofmeasure"), "12");
    // Reading the attribute gives 0 for a kind out of range, but the field keeps its 40, as the
    // last check of this test shows.
    c.kind = static_cast<measure_kind>(40);
    EXPECT_EQ(v2r_get(&c, "V2uru_control_rec", "kindofmeasure"), "0");
    // Any integer is taken and the kind stays; another value is refused.
    EXPECT_TRUE(v2r_set(&c, "V2uru_control_rec", "kindofmeasure", v2r_integer(4)));
    EXPECT_FALSE(v2r_set(&c, "V2uru_control_rec", "kindofmeasure", v2r_string("4")));
    EXPECT_EQ(static_cast<int>(c.kind), 40);
}

// Covers the copy, the comparison of equal and of changed data, and the comparison with a record
// of another type.
TEST(V2uru_control_data, TheRecordCopiesAndComparesItsData)
{
    v2r_register();
    V2uru_control_rec a, b;
    a.digits = 4;
    a.unitcomment = "x";
    b.COPY(&a, 0);
    EXPECT_TRUE(a == b);
    b.factor = 2;
    EXPECT_FALSE(a == b);
    // Copying a record onto itself must leave its data as it was.
    a.COPY(&a, 0);
    EXPECT_EQ(a.digits, 4);
    // Has to exist before the comparison below, which reports the foreign record type by printing
    // as well as by returning false.
    V2r_capture printed;
    V2uru_posttext_rec other;
    EXPECT_FALSE(a.operator==(other));
    EXPECT_TRUE(printed.has("illegal argument for operator == of value V2uru_control_rec")) << printed.text;
}
