// The coordinate-table control, the balloon display and attributes, the
// weld fork, the two command records and the symbol point entries.

#include "v2r_fixture.h"

#include "v2uru_values/s_symbol_point.h"
#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_fork_rec.h"

#include "dbm/zor_object.h"

#include <gtest/gtest.h>

// Each test registers the module first and then moves small records through their ways in and out:
// script lists, attributes and file bytes in either byte order. The checks build on each other,
// because one record usually goes through several reads in a row and a refused read may leave part
// of its values behind. Moving or removing a statement can therefore change what a later check
// sees. Where a record prints a message, a capture object collects the text, and it has to exist
// before the call that prints.
TEST(V2uru_cotabcontrol_rec, TheListNamesTheNumbersAndTheSwitchesThatAreOn)
{
    v2r_register();
    V2uru_cotabcontrol_rec c;
    c.carth = c.tol = true;
    // The three numbers are written even at their defaults (2, 20, 20), while a switch is named
    // when it is on and left out when it is off.
    EXPECT_EQ(v2r_list_of(&c), "{{\"digits\", 2}, {\"width\", 20}, {\"comment_width\", 20}, \"carth\", \"tol\"}");
    c.show_zeros = true;
    c.digits = 5;
    // The reader first turns the switches off and then sets the named ones, so "tol" alone clears
    // show_zeros and carth. A number the list does not name keeps its value, here digits 5.
    ASSERT_TRUE(v2r_read_list(&c, v2r_list({v2r_string("tol")})));
    EXPECT_FALSE(c.show_zeros || c.carth);
    EXPECT_TRUE(c.tol);
    EXPECT_EQ(c.digits, 5);
    ASSERT_TRUE(v2r_read_list(&c, v2r_list({})));
    EXPECT_TRUE(c.tol) << "an empty list changes nothing";
    auto pair = [](const char* n, Kex_symbol_rec v) { return v2r_list({v2r_string(n), v}); };
    // In order: a good pair followed by a pair with two values, a pair without a value, an unknown
    // number name, a real where an integer is needed, an unknown switch after a good one, and a
    // bare number.
    for (const Kex_symbol_rec& bad :
         {v2r_list({pair("digits", v2r_integer(1)), v2r_list({v2r_string("width"), v2r_integer(1), v2r_integer(2)})}),
          v2r_list({v2r_list({v2r_string("width")})}), v2r_list({pair("height", v2r_integer(1))}),
          v2r_list({pair("width", v2r_real(1.5))}), v2r_list({v2r_string("carth"), v2r_string("polarx")}),
          v2r_list({v2r_real(3)})}) {
        // Set again in each round, so that finding it off afterwards shows that the switches were
        // cleared before the list was refused.
        c.tol = true;
        EXPECT_FALSE(v2r_read_list(&c, bad)) << v2r_text(bad);
        EXPECT_FALSE(c.tol) << "the switches are already off";
    }
    ASSERT_TRUE(v2r_read_list(&c, v2r_list({pair("width", v2r_integer(7)), pair("width", v2r_integer(9))})));
    EXPECT_EQ(c.width, 9) << "the last pair wins";
}

// The payload is three 16-bit numbers, width, comment_width and digits, followed by one byte for
// each of six switches, 12 bytes together. The file puts width first, although the script list
// starts with digits.
TEST(V2uru_cotabcontrol_rec, NumbersKeepSixteenBitsInTheFile)
{
    v2r_register();
    V2uru_cotabcontrol_rec c;
    // Both ends of the signed 16-bit range: -32768 is stored as 80 00 and 32767 as 7f ff.
    c.width = -32768;
    c.comment_width = 32767;
    c.digits = 3;
    c.polar = c.comment = true;
    EXPECT_EQ(v2r_hex(v2r_write(&c)), "80 00 7f ff 00 03 00 00 01 00 00 01");
    // The other byte order swaps the two bytes inside each number, so 00 03 becomes 03 00. The
    // switches are single bytes and stay as they are.
    EXPECT_EQ(v2r_hex(v2r_write(&c, {true})), "00 80 ff 7f 03 00 00 00 01 00 00 01");
    V2uru_cotabcontrol_rec back;
    ASSERT_TRUE(v2r_read(&back, v2r_write(&c, {true}), {true}));
    EXPECT_TRUE(back.operator==(c));
    // Seven bytes hold the three numbers and one switch; the payload ends before the remaining
    // five, so the read fails.
    EXPECT_FALSE(v2r_read(&back, v2r_bytes("00 01 00 02 00 03 00")));
}

TEST(V2uru_cotabcontrol_rec, AttributesStoreWhatTheyRead)
{
    v2r_register();
    V2uru_cotabcontrol_rec c;
    const char* type = "V2uru_cotabcontrol_rec";
    EXPECT_TRUE(v2r_set(&c, type, "digits", v2r_integer(4)));
    EXPECT_EQ(v2r_get(&c, type, "digits"), "4");
    // A string is not converted to a number: the assignment reports failure and digits keeps the 4
    // stored before.
    EXPECT_FALSE(v2r_set(&c, type, "digits", v2r_string("4")));
    EXPECT_EQ(c.digits, 4);
    EXPECT_TRUE(v2r_set(&c, type, "diam", v2r_boolean(true)));
    EXPECT_EQ(v2r_get(&c, type, "diam"), "true");
    EXPECT_FALSE(v2r_set(&c, type, "carth", v2r_string("yes")));
    EXPECT_FALSE(c.carth);
}

TEST(V2uru_balloondisp_rec, DisplayListsAndFormNames)
{
    v2r_register();
    V2uru_balloondisp_rec d;
    // A new record shows pos and not id, and the first pair of the list holds these two in that
    // order.
    EXPECT_EQ(v2r_list_of(&d), "{{1, 0}, \"bal_circle\"}");
    ASSERT_TRUE(v2r_read_list(&d, v2r_list({v2r_list({v2r_integer(0), v2r_integer(1)}), v2r_string("box")})));
    EXPECT_FALSE(d.pos());
    EXPECT_TRUE(d.id());
    EXPECT_EQ(d.form, 2);
    // 3 has its lowest bit set and turns pos on; 2 has it clear and turns id off, although neither
    // number is zero.
    ASSERT_TRUE(v2r_read_list(&d, v2r_list({v2r_list({v2r_integer(3), v2r_integer(2)}), v2r_string("invis")})));
    EXPECT_EQ(d.flags, V2uru_balloondisp_rec::pos_bit) << "only the lowest bit of each number counts";
    // An unknown form name refuses the list after its pair has been stored. The form stays 3,
    // which "invis" set in the read before.
    EXPECT_FALSE(v2r_read_list(&d, v2r_list({v2r_list({v2r_integer(1), v2r_integer(1)}), v2r_string("oval")})));
    EXPECT_TRUE(d.pos() && d.id()) << "pos and id are stored before the form fails";
    EXPECT_EQ(d.form, 3);
    EXPECT_FALSE(v2r_read_list(&d, v2r_list({v2r_list({v2r_integer(1)}), v2r_string("box")})));
    EXPECT_FALSE(v2r_read_list(&d, v2r_list({})));
    // The field takes a code that has no name; the attribute then answers with a fixed word
    // instead of failing.
    d.form = 7;
    EXPECT_EQ(v2r_get(&d, "V2uru_balloondisp_rec", "form"), "\"rep_undefined\"");
    EXPECT_EQ(v2r_get(&d, "V2uru_balloondisp_rec", "id"), "1");
    // Read-only: an assignment of the attribute's type changes nothing.
    EXPECT_TRUE(v2r_set(&d, "V2uru_balloondisp_rec", "form", v2r_string("box")));
    EXPECT_FALSE(v2r_set(&d, "V2uru_balloondisp_rec", "form", v2r_integer(2)));
    // The result tells whether the type fits, not whether something was stored: an integer is
    // accepted and ignored, a string is refused.
    for (const char* name : {"pos", "id"}) {
        EXPECT_TRUE(v2r_set(&d, "V2uru_balloondisp_rec", name, v2r_integer(0))) << name;
        EXPECT_FALSE(v2r_set(&d, "V2uru_balloondisp_rec", name, v2r_string("0"))) << name;
    }
    EXPECT_TRUE(d.pos() && d.id());
    EXPECT_EQ(d.form, 7);
    d.form = 1;
    // Two 32-bit numbers, the flags and then the form. Flags 3 are the pos and id bits together,
    // still set from the refused "oval" list.
    EXPECT_EQ(v2r_hex(v2r_write(&d)), "00 00 00 03 00 00 00 01");
    V2uru_balloondisp_rec back;
    ASSERT_TRUE(v2r_read(&back, v2r_write(&d, {true}), {true}));
    EXPECT_TRUE(back.operator==(d));
}

TEST(V2uru_balloonattrib_rec, UserAttributesOfTheBalloonObjectAsPairs)
{
    v2r_register();
    V2uru_balloonattrib_rec a;
    V2r_capture printed;
    // The pairs are stored as user attributes on the reference object, so a list with a pair in it
    // cannot be read until refobj is set.
    EXPECT_FALSE(v2r_read_list(&a, v2r_list({v2r_list({v2r_string("n"), v2r_string("1")})})));
    EXPECT_TRUE(printed.has("reference object (result) unknown")) << printed.text;
    EXPECT_TRUE(v2r_read_list(&a, v2r_list({}))) << "an empty list needs no object";

    a.refobj = v2r_string_object("balloon");
    Zor_object* source = v2r_string_object("part 7");
    // A value may be a plain string or a string object; the object is kept as a reference and is
    // listed as an object again.
    ASSERT_TRUE(v2r_read_list(&a, v2r_list({v2r_list({v2r_string("number"), v2r_string("12")}),
                                            v2r_list({v2r_string("part"), v2r_object(source)})})));
    EXPECT_STREQ(a.refobj->get_user_attrib("number"), "\"12\"");
    EXPECT_EQ(v2r_list_of(&a), "{{\"number\", \"12\"}, {\"part\", object}}");
    // A pair needs exactly two elements, and an object given as the value has to be of a fitting
    // type: the string object above is taken, the length object is refused.
    for (const Kex_symbol_rec& bad :
         {v2r_list({v2r_list({v2r_string("x"), v2r_string("1"), v2r_string("2")})}),
          v2r_list({v2r_list({v2r_string("x")})}),
          v2r_list({v2r_list({v2r_string("x"), v2r_object(v2r_length_object(1))})})})
        EXPECT_FALSE(v2r_read_list(&a, bad)) << v2r_text(bad);

    // The file keeps the reference, never the flag.
    a.special = true;
    V2uru_balloonattrib_rec copy;
    // COPY carries the flag along with the reference, unlike the file. The comparison below
    // includes the flag, so clearing it makes the two records differ.
    copy.COPY(&a, 0);
    EXPECT_TRUE(copy.operator==(a));
    EXPECT_EQ(v2r_get(&a, "V2uru_balloonattrib_rec", "special"), "true");
    EXPECT_TRUE(v2r_set(&copy, "V2uru_balloonattrib_rec", "special", v2r_boolean(false)));
    EXPECT_FALSE(copy.operator==(a));
    EXPECT_TRUE(v2r_set(&copy, "V2uru_balloonattrib_rec", "refobj", v2r_object(source)));
    EXPECT_EQ(copy.refobj, source);
    EXPECT_FALSE(v2r_set(&copy, "V2uru_balloonattrib_rec", "refobj", v2r_real(1)));
    V2uru_balloonattrib_rec none;
    // Without a reference object the payload is a single zero byte.
    EXPECT_EQ(v2r_hex(v2r_write(&none)), "00");
    // Set before writing, so that finding it false after the read shows that the reader clears the
    // flag instead of leaving it alone.
    none.special = true;
    ASSERT_TRUE(v2r_read(&none, v2r_write(&none)));
    EXPECT_FALSE(none.special);
}

TEST(V2uru_fork_rec, ForksBoxesAndNoForkAsLists)
{
    v2r_register();
    V2uru_fork_rec f;
    EXPECT_EQ(v2r_list_of(&f), "{\"w_no\"}");
    ASSERT_TRUE(v2r_read_list(&f, v2r_list({v2r_string("w_fork"), v2r_list({v2r_string("a"), v2r_string("b")})})));
    EXPECT_EQ(f.w_fork, fork_rec::kind_fork);
    EXPECT_EQ(v2r_list_of(&f), "{\"w_fork\", {\"a\", \"b\"}}");
    // "w_no" takes no further element. The kind is stored before that is checked, so the refused
    // list still changes it, while the two lines read before remain.
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("w_no"), v2r_string("x")})));
    EXPECT_EQ(f.w_fork, fork_rec::kind_no);
    EXPECT_EQ(f.line_count(), 2) << "the lines stay";
    // One byte for the kind, a 32-bit count of lines, then each line with its closing zero. The
    // lines are written even though the kind is now "w_no".
    EXPECT_EQ(v2r_hex(v2r_write(&f)), "00 00 00 00 02 61 00 62 00");
    // A box without its text is refused, but by then the old lines have been replaced by one empty
    // line.
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("w_box")})));
    EXPECT_EQ(f.line_count(), 1);
    EXPECT_EQ(v2r_list_of(&f), "{\"w_box\", \"\"}");
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("w_box"), v2r_string("x"), v2r_string("y")})));
    ASSERT_TRUE(v2r_read_list(&f, v2r_list({v2r_string("w_box"), v2r_string("weld")})));
    EXPECT_EQ(v2r_list_of(&f), "{\"w_box\", \"weld\"}");
    // The reader adds a line before it looks at the type of the element, so "a" and the line for
    // the number make two.
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("w_fork"), v2r_list({v2r_string("a"), v2r_real(1)})})));
    EXPECT_EQ(f.line_count(), 2) << "the line of the bad element is already there";
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("w_spoon")})));
}

TEST(V2uru_fork_rec, LinesTravelThroughCopiesAndFiles)
{
    v2r_register();
    V2uru_fork_rec two, one;
    ASSERT_TRUE(v2r_read_list(&two, v2r_list({v2r_string("w_fork"), v2r_list({v2r_string("a"), v2r_string("b")})})));
    ASSERT_TRUE(v2r_read_list(&one, v2r_list({v2r_string("w_box"), v2r_string("c")})));
    // The target's own line "c" is replaced by the two lines of the source, not joined with them.
    one.COPY(&two, 0);
    EXPECT_EQ(v2r_list_of(&one), "{\"w_fork\", {\"a\", \"b\"}}");
    EXPECT_TRUE(one.operator==(two)) << "two forks of the same lines compare equal";
    V2r_capture printed;
    one.w_fork = fork_rec::kind_box;
    EXPECT_FALSE(one.operator==(two));
    EXPECT_FALSE(printed.has("not properly overloaded")) << printed.text;

    V2uru_fork_rec back;
    // The lines are read whatever the kind, so a "w_no" record may hold two of them.
    ASSERT_TRUE(v2r_read(&back, v2r_bytes("00 00 00 00 02 61 00 62 00")));
    EXPECT_EQ(back.w_fork, fork_rec::kind_no);
    EXPECT_EQ(back.line_count(), 2);
    // Kind byte 7 does not make the read fail. The count is zero, so the two lines of the previous
    // read are still in the record.
    ASSERT_TRUE(v2r_read(&back, v2r_bytes("07 00 00 00 00")));
    EXPECT_EQ(back.line_count(), 2) << "no lines read: the lines stay";
    // A count of -1, three lines promised with one present, a count of 2147483647 with one byte
    // behind it, and a last line without its closing zero.
    for (const char* bad : {"01 ff ff ff ff", "01 00 00 00 03 61 00", "01 7f ff ff ff 00", "01 00 00 00 01 61"})
        EXPECT_FALSE(v2r_read(&back, v2r_bytes(bad))) << bad;
    // Many lines go line by line, not by recursion.
    V2r_bytes many;
    many.i8(1).i32(100000);
    for (int i = 0; i < 100000; ++i)
        many.text("l");
    ASSERT_TRUE(v2r_read(&back, many.bytes));
    EXPECT_EQ(back.line_count(), 100000);
}

TEST(V2uru_command_records, EmptyPayloadsReadBackWithoutAnError)
{
    v2r_register();
    V2r_capture printed;
    V2uru_nc_rec nc;
    V2uru_obj_par_obj_rec created;
    for (Zor_value* v : {static_cast<Zor_value*>(&nc), static_cast<Zor_value*>(&created)}) {
        // The payload is empty, so the text alone could not tell a good write from a failed one;
        // this flag does.
        bool written = false;
        EXPECT_EQ(v2r_write(v, {}, &written), "");
        EXPECT_TRUE(written);
        EXPECT_TRUE(v2r_read(v, ""));
    }
    EXPECT_FALSE(printed.has("not yet implemented")) << printed.text;
    V2uru_nc_rec other;
    EXPECT_TRUE(nc.operator==(other));
    EXPECT_FALSE(printed.has("not properly overloaded")) << printed.text;
    // The NC format's script form is the empty list; anything else is
    // refused, and a copy (which every use of its command makes) says
    // nothing.
    EXPECT_TRUE(v2r_read_list(&nc, v2r_list({})));
    EXPECT_EQ(v2r_list_of(&nc), "{}");
    EXPECT_FALSE(v2r_read_list(&nc, v2r_list({v2r_integer(1)})));
    // A bare string is refused as well: the script form has to be a list, and an empty one.
    EXPECT_FALSE(v2r_read_list(&nc, v2r_string("apt")));
    nc.COPY(&other, 0);
    EXPECT_FALSE(printed.has("copy method")) << printed.text;
}

TEST(V2uru_command_records, TheCreatedListRemembersEachParameterOnce)
{
    v2r_register();
    auto* element = v2r_string_object("element");
    auto* dimension = v2r_string_object("dimension");
    // The cast only yields an address to compare. Following this pointer would be undefined,
    // because the object behind it is not a Zor_par.
    auto* parameter = reinterpret_cast<Zor_par*>(element);  // compared, never used
    V2uru_obj_par_obj_rec r;
    // add returns the new entry, or null when it stores nothing. The same arguments again give
    // null, but a different last flag makes a separate entry of the same parameter.
    EXPECT_NE(r.add(element, nullptr, parameter, dimension, true), nullptr) << "a null action is accepted";
    EXPECT_EQ(r.add(element, nullptr, parameter, dimension, true), nullptr);
    EXPECT_NE(r.add(element, nullptr, parameter, dimension, false), nullptr);
    EXPECT_TRUE(r.contains_parameter(nullptr, parameter));
    EXPECT_FALSE(r.contains_parameter(nullptr, reinterpret_cast<Zor_par*>(dimension)));
    V2r_capture printed;
    // A null element is refused with a printed message and a null result, so the capture is
    // created just before this call.
    EXPECT_EQ(r.add(nullptr, nullptr, parameter, dimension, false), nullptr);
    EXPECT_TRUE(printed.has("Storing a null object in a group is not allowed!"));
    V2uru_obj_par_obj_rec three;
    // The third round repeats the arguments of the first; the order check further down looks at
    // the second entry, the one with dimension.
    for (int i = 0; i < 3; ++i)
        three.add(i == 1 ? dimension : element, nullptr, parameter, dimension, false);
    r.COPY(&three, 0);
    EXPECT_TRUE(r.operator==(three));
    EXPECT_EQ(r.first_element()->next->object, dimension) << "in their order";
    r.clear();
    EXPECT_FALSE(r.operator==(three));
    EXPECT_FALSE(printed.has("not properly overloaded")) << printed.text;
    V2uru_obj_par_obj_rec filled;
    filled.add(element, nullptr, parameter, dimension, false);
    // Reading replaces the contents: the empty payload leaves the list empty, although it held an
    // entry before.
    ASSERT_TRUE(v2r_read(&filled, ""));
    EXPECT_EQ(filled.first_element(), nullptr);
}

TEST(V2uru_symbol_point, EntriesOwnTheirTextAndCopyTheirLinks)
{
    v2r_register();
    symbol_point_entry first;
    EXPECT_EQ(first.get_next(), nullptr);
    EXPECT_EQ(first.get_text(), nullptr);
    // An empty text differs from no text: get_text now returns a pointer to "" where it returned
    // null before.
    first.set_text("");
    ASSERT_NE(first.get_text(), nullptr);
    EXPECT_STREQ(first.get_text(), "");
    // The constructor takes the entry before it and stores it in prev; the forward link is set by
    // hand below.
    symbol_point_entry second(&first);
    EXPECT_EQ(second.prev, &first);
    first.set_next(&second);
    first.set_text("A");
    first.set_label_offset(1, 2, 3);
    symbol_point_entry copy;
    // The assignment takes over the link itself, so first and copy both point at second. As second
    // is a local variable, the link cannot mean ownership.
    copy = first;
    EXPECT_EQ(copy.get_next(), &second);
    EXPECT_STREQ(copy.get_text(), "A");
    first.set_text("B");
    EXPECT_STREQ(copy.get_text(), "A") << "a copy of its own";
    // get_vector returns the label offset (1, 2, 3) that was assigned along with the text.
    EXPECT_DOUBLE_EQ(copy.get_vector().y, 2.0);
    const rawsymbol_data raw;
    EXPECT_EQ(raw.direction, 0);
    EXPECT_TRUE(raw.a1.is_empty() && raw.f.is_empty());
}
