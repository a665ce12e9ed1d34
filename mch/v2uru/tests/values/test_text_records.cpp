// The text record: its block and its points, the wrapping and layout of
// frame columns, the location of a character, its script list and
// model-file payload, its attributes, comparison and transformation; the
// text file and text property values.

#include "v2r_fixture.h"

#include "v2uru_values/v_text_rec.h"
#include "v2uru_values/v_text_values.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "gdglib/gdg_matrix.h"
#include "grs/grs_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Converts degrees to radians. Record angles are held in radians, while the script list shows them
// in degrees: 90 * degree reads back as 90.
constexpr double degree = M_PI / 180.0;

// Replaces whatever columns the record has with a single one, so it can be called repeatedly on
// the same record.
void set_text(V2uru_text_rec& t, const char* text)
{
    t.clear_lines();
    t.append_column()->text = text;
    // Called for its effect and not its answer: the tests read the block flag and the block
    // measures directly after this helper, so the flag has to follow the new text first.
    t.has_line_break();
}

// Appends to the columns already there, unlike set_text. The caller sets framed, and the width is
// the whole column width, from which the wrapping and alignment tests subtract their margins.
void add_column(V2uru_text_rec& t, const char* text, double width, int32_t align)
{
    stringframe_rec* c = t.append_column();
    c->text = text;
    c->width = width;
    c->align = align;
}

// Gives the width at text height 1, so callers multiply by the record's height. Tests that set no
// font compare against it directly and so depend on Helvetica being the record's default.
double width_of(const char* text)
{
    return grs_font_rec_find("Helvetica")->text_width(text);
}

}  // namespace

// The height of a plain block is height * (1 + 1.5 * breaks). With height 2, one break gives 2.5 *
// 2 = 5 and two breaks give 4 * 2 = 8.
TEST(V2uru_text_record, TheBlockGrowsByOneAndAHalfRowsAPerLineBreak)
{
    v2r_register();
    V2uru_text_rec t;
    t.height = 2.0;
    set_text(t, "AB\nCD");
    EXPECT_TRUE(t.block);
    EXPECT_DOUBLE_EQ(t.block_height(), 2.5 * 2.0);
    set_text(t, "A\nB\nC");
    EXPECT_DOUBLE_EQ(t.block_height(), 4 * 2.0);
    set_text(t, "A\r\nB");
    EXPECT_EQ(t.row_count(), 3) << "a carriage return and a line feed are two breaks";
    set_text(t, "AB");
    EXPECT_FALSE(t.block);
    EXPECT_DOUBLE_EQ(t.block_width(), width_of("AB") * 2.0);
}

// The value of textpos says which of the nine block points lies on the position. The other points
// are derived from that one with the block's width and height, and the mirror decides the side on
// which they fall.
TEST(V2uru_text_record, TheReferenceKindIsThePositionAndTheOtherPointsFollowTheMirror)
{
    v2r_register();
    V2uru_text_rec t;
    set_text(t, "AB");
    t.position.set(10, 20, 0);
    const double w = t.block_width(), h = t.block_height();
    // Whichever kind is the reference, asking for that same kind must give back the position
    // unchanged.
    for (int kind = 0; kind < 9; ++kind) {
        t.textpos = kind;
        EXPECT_TRUE(t.block_point(kind) == t.position) << kind;
    }
    // Kind 2 is at the start of the text on the bottom edge. Kind 0 is therefore one block height
    // above it, and kind 8 is one block width further along.
    t.textpos = 2;
    EXPECT_NEAR(t.block_point(0).y, 20 + h, 1e-12) << "the top lies above the baseline";
    EXPECT_NEAR(t.block_point(8).x, 10 + w, 1e-12);
    t.mirror = v2uru_mir::mx;
    EXPECT_NEAR(t.block_point(0).y, 20 - h, 1e-12) << "with mx the rows run upwards";
    EXPECT_GT(t.row_step().y, 0.0);
    t.mirror = v2uru_mir::my;
    EXPECT_NEAR(t.block_point(8).x, 10 - w, 1e-12) << "with my the end lies before the position";
}

// A column's text breaks only at blanks. wrap_column returns the row count, and its flag decides
// whether the breaks are also written into the text.
TEST(V2uru_text_record, FrameColumnsWrapAtBlanksWithinTheirWidth)
{
    v2r_register();
    V2uru_text_rec t;
    t.framed = true;
    t.line_spacing = 1.7;
    t.height = 1.0;
    add_column(t, "one two", width_of("one") + 1.5, v2uru_frame_align::text_left);
    double widest = 0;
    EXPECT_EQ(t.wrap_column(*t.lines, false, &widest), 2);
    EXPECT_STREQ(t.lines->text, "one two") << "without inserting the text stays";
    // Inserting replaces the blank by a line feed, so the string keeps its length. The stored text
    // has changed from here on.
    EXPECT_EQ(t.wrap_column(*t.lines, true, &widest), 2);
    EXPECT_STREQ(t.lines->text, "one\ntwo");
    add_column(t, "unbreakablewordthatislong", 2.0, v2uru_frame_align::text_left);
    EXPECT_EQ(t.wrap_column(*t.lines->next, true, &widest), 1) << "one word never wraps";
    add_column(t, "a b c", width_of("a") + 1.2, v2uru_frame_align::text_left);
    // Puts back the blank that the inserting call replaced, so that the frame has to work out the
    // wrapping by itself again.
    t.lines->text = "one two";
    // The columns need 2, 1 and 3 rows. The frame takes the largest of these and not their sum,
    // and its height is line spacing * height * rows = 1.7 * 1 * 3 = 5.1, without the 1.5 rule of
    // plain texts.
    EXPECT_EQ(t.frame_rows(), 3);
    EXPECT_NEAR(t.block_height(), 1.7 * 1.0 * 3, 1e-12) << "the widest column's rows, the first column unbroken";
}

// The slope is the tangent of the italic angle, which grows beyond bounds at 90 degrees, so it is
// capped at 32767. The slope also widens the block, as the slanted top reaches past the last
// character.
TEST(V2uru_text_record, AnUprightItalicHasTheLargestSlope)
{
    v2r_register();
    V2uru_text_rec t;
    EXPECT_EQ(t.italic_slope(), 0.0);
    t.italic = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, M_PI / 2.0, false, true);
    EXPECT_EQ(t.italic_slope(), 32767.0);
    set_text(t, "A");
    EXPECT_NEAR(t.block_width(), width_of("A") + 32767.0, 1e-9);
    // A proportion this close to zero would squeeze the text to nothing, so the width factor falls
    // back to 1.
    t.mode = d23bs_create_number_object(&n_d23bs_prop, nullptr, 0, 0.000001, false, true);
    EXPECT_EQ(t.width_factor(), 1.0);
}

// Rows of numbers line up when the separator sits at the same place in each column. column_start
// therefore measures only the integer part and reserves a fixed room for the decimals, whatever
// digits really follow.
TEST(V2uru_text_record, DecimalColumnsAlignTheirSeparator)
{
    v2r_register();
    V2uru_text_rec t;
    t.framed = true;
    t.line_spacing = 1.7;
    t.height = 1.0;
    const GDGVector u(1, 0, 0);
    const double column = 20;
    struct Case {
        const char* text;
        double integer;
    };
    // Comma and point both count as separators. The number 123 has none, yet keeps the room for
    // one, and .5 has an integer part of width zero.
    for (const Case& c : {Case{"12,5", width_of("12")}, Case{"12.75", width_of("12")}, Case{"123", width_of("123")},
                          Case{".5", 0.0}}) {
        t.clear_lines();
        add_column(t, c.text, column, v2uru_frame_align::text_right1 + 1);
        GDGVector start;
        int32_t rows = 0, max_rows = 0;
        t.column_start(t.font(), *t.lines, u, &rows, &max_rows, &start);
        // Here text_right1 + 1 reserves a separator and two zeros, with a margin of 0.5 at the
        // right edge. Both 12,5 and 12.75 start at 20 - (width of 12 + separator + two zeros) -
        // 0.5, although their decimals differ in length.
        const double expected = column - (c.integer + width_of(".") + 2 * width_of("0")) - 0.5;
        EXPECT_NEAR(start.x, expected, 1e-12) << c.text;
        EXPECT_EQ(max_rows, 1);
    }
    // Without the frame column_start must leave the given point alone, so the start is set to 1 to
    // make any shift show.
    set_text(t, "plain");
    t.framed = false;
    GDGVector start(1, 1, 0);
    int32_t rows = 0, max_rows = 0;
    t.column_start(t.font(), *t.lines, u, &rows, &max_rows, &start);
    EXPECT_DOUBLE_EQ(start.x, 1) << "a plain text is not aligned";
    const GDGVector v = t.row_step();
    const GDGVector first = t.first_row_start({0, 0, 0}, u, v);
    EXPECT_NEAR(first.y, -t.height, 1e-12) << "the first row of a plain text is one height below the top";
}

// Character numbers start at 1 and skip line breaks, while the returned offset counts them. In AB,
// line feed, XY the third character is X, at offset 3 of the text, since the break takes offset 2.
TEST(V2uru_text_record, CharactersAreLocatedByTheirPositionWithoutTheLineBreaks)
{
    v2r_register();
    V2uru_text_rec t;
    t.height = 1.0;
    set_text(t, "AB\nXY");
    t.textpos = 0;
    t.position.set(0, 0, 0);
    const GDGVector first_row = t.first_row_start(t.block_point(0), t.direction(), t.row_step());
    struct Case {
        int32_t n;
        bool found;
        char character;
        double x;
        double row;
    };
    // The row column is the number of row steps below the first row, each 1.5 at height 1. Numbers
    // past the last character, zero and negative numbers are not found.
    for (const Case& c : {Case{1, true, 'A', 0, 0}, Case{2, true, 'B', width_of("A"), 0}, Case{3, true, 'X', 0, 1},
                          Case{4, true, 'Y', width_of("X"), 1}, Case{5, false, 0, 0, 0}, Case{0, false, 0, 0, 0},
                          Case{-3, false, 0, 0, 0}}) {
        double a = 0.0;
        // A mark that no character of this text can reach, so a failed search that still writes
        // the point is noticed.
        GDGVector p(99, 99, 0);
        std::size_t offset = 0;
        EXPECT_EQ(t.locate_character(c.n, t.font(), &a, &p, &offset), c.found) << c.n;
        if (!c.found) {
            EXPECT_DOUBLE_EQ(p.x, 99) << "the point stays";
            continue;
        }
        EXPECT_EQ(t.first_text()[offset], c.character) << c.n;
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.n;
        EXPECT_NEAR(p.y, first_row.y - 1.5 * c.row, 1e-12) << c.n;
    }
    t.mirror = v2uru_mir::my;
    double a = 0.0;
    GDGVector p;
    std::size_t offset = 0;
    // The point is read below, so a failed search ends the test here.
    ASSERT_TRUE(t.locate_character(2, t.font(), &a, &p, &offset));
    EXPECT_NEAR(p.x - t.first_row_start(t.block_point(0), t.direction(), t.row_step()).x, -width_of("A"), 1e-12)
        << "with my the characters run backwards";
}

// A plain text and a framed one have different script lists: one string in the first, a list of
// columns with spacing and border in the second. Reading has to tell them apart by their shape and
// refuse lists that fit neither.
TEST(V2uru_text_record, PlainAndFramedListsReadBack)
{
    v2r_register();
    Zor_object* world = v2r_first_world();
    V2uru_text_rec plain;
    plain.world = world;
    plain.height = 3.5;
    plain.angle = 90 * degree;
    set_text(plain, "Hallo\nWelt");
    plain.position.set(1, 2, 0);
    // The order is world, height, angle in degrees, text and position. The line feed stands
    // unescaped inside the string.
    EXPECT_EQ(v2r_list_of(&plain), "{object, 3.5, 90, \"Hallo\nWelt\", {1, 2}}");
    V2uru_text_rec back;
    Kex_symbol_rec cell;
    plain.WRITE_TO_SYMBOL(&cell, nullptr);
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&cell, nullptr));
    EXPECT_TRUE(back.block);
    EXPECT_EQ(v2r_list_of(&back), v2r_list_of(&plain));

    V2uru_text_rec frame;
    frame.world = world;
    frame.framed = true;
    frame.line_spacing = 1.7;
    frame.border = v2uru_bordertype::border_top;
    add_column(frame, "Pos", 10, v2uru_frame_align::text_middle);
    add_column(frame, "12,5", 20, v2uru_frame_align::text_right1 + 1);
    Kex_symbol_rec framed;
    frame.WRITE_TO_SYMBOL(&framed, nullptr);
    // The same record that held the plain text is read again, so the old single column must give
    // way to the two framed ones.
    ASSERT_TRUE(back.READ_FROM_SYMBOL(&framed, nullptr)) << v2r_text(framed);
    EXPECT_EQ(v2r_list_of(&back), v2r_list_of(&frame));
    EXPECT_EQ(back.column_count(), 2);

    auto p = [] { return v2r_list({v2r_real(0), v2r_real(0)}); };
    auto columns = [](const char* align) {
        return v2r_list({v2r_list({v2r_string("x"), v2r_real(1), v2r_string(align)})});
    };
    // In turn: a plain list with an extra sixth element, a plain list without its position, a
    // frame with the alignment text_upper, and a frame with the border border_round.
    const Kex_symbol_rec bad[] = {
        v2r_list({v2r_object(world), v2r_real(1), v2r_real(0), v2r_string("t"), p(), v2r_real(1)}),
        v2r_list({v2r_object(world), v2r_real(1), v2r_real(0), v2r_string("t")}),
        v2r_list({v2r_object(world), v2r_real(1), v2r_real(0), columns("text_upper"), v2r_real(1),
                  v2r_string("border_all"), v2r_list({}), p()}),
        v2r_list({v2r_object(world), v2r_real(1), v2r_real(0), columns("text_left"), v2r_real(1),
                  v2r_string("border_round"), v2r_list({v2r_string("solid"), v2r_real(0.5)}), p()}),
    };
    for (const Kex_symbol_rec& list : bad) {
        V2uru_text_rec t;
        EXPECT_FALSE(v2r_read_list(&t, list)) << v2r_text(list);
    }
}

// The payload is written in both byte orders and read as version 1, then as the shorter version 0.
TEST(V2uru_text_record, PayloadsOfBothVersionsReadBack)
{
    v2r_register();
    for (bool lsb : {false, true}) {
        V2uru_text_rec t;
        set_text(t, "A\nB");
        add_column(t, "C", 5, v2uru_frame_align::text_right);
        t.textpos = 4;
        t.mirror = v2uru_mir::mxy;
        t.char_spacing = 0.25;
        GDGCurve curve;
        GDGLine line({0, 0, 0}, {10, 0, 0});
        GDGObject o = GDGObjectConstruct[GDGLINE](&line, nullptr);
        GDGCurveAppendObjectCopy(&curve, &o);
        // The record takes a copy, which is why the local curve can be destructed before the
        // record is written.
        t.set_carrier_copy(&curve);
        GDGCurveDestruct(&curve);
        const std::string bytes = v2r_write(&t, {lsb});
        V2uru_text_rec back;
        ASSERT_TRUE(v2r_read(&back, bytes, {lsb, false, 1}));
        EXPECT_TRUE(back.operator==(t));
        ASSERT_NE(back.carrier, nullptr);
        EXPECT_DOUBLE_EQ(back.carrier->length(), 10);
        // Writing the record just read must give the same bytes, which also catches fields the
        // comparison might pass over.
        EXPECT_EQ(v2r_write(&back, {lsb}), bytes);
    }
    // Version 0 holds no character spacing and no carrier: both stay.
    V2uru_text_rec t;
    set_text(t, "v0");
    std::string bytes = v2r_write(&t);
    // For a text without a carrier the last nine bytes hold what version 0 lacks, so cutting them
    // off turns a version 1 payload into a version 0 one.
    bytes.resize(bytes.size() - 9);
    V2uru_text_rec back;
    // A value the payload does not hold, so that reading version 0 can be seen to leave the field
    // as it was.
    back.char_spacing = 7;
    ASSERT_TRUE(v2r_read(&back, bytes, {false, false, 0}));
    EXPECT_STREQ(back.first_text(), "v0");
    EXPECT_DOUBLE_EQ(back.char_spacing, 7);
    // Shortened payloads, sampled every five bytes from 14 up to just below the full length, must
    // be refused instead of yielding half a text. Each goes into a fresh record.
    for (std::size_t cut = 14; cut < bytes.size(); cut += 5) {
        V2uru_text_rec damaged;
        EXPECT_FALSE(v2r_read(&damaged, bytes.substr(0, cut), {false, false, 0})) << cut;
    }
}

// Each difference is undone before the next one is made, so every unequal result has one cause
// only.
TEST(V2uru_text_record, TextsThatDifferInWordingOrMakeupAreNotEqual)
{
    v2r_register();
    V2uru_text_rec a, b;
    set_text(a, "one");
    set_text(b, "one");
    EXPECT_TRUE(a.operator==(b));
    set_text(b, "two");
    EXPECT_FALSE(a.operator==(b)) << "the column texts count";
    set_text(b, "one");
    b.set_font("Courier");
    EXPECT_FALSE(a.operator==(b)) << "the make-up counts";
    b.set_font(a.get_font());
    b.char_spacing = 1;
    EXPECT_FALSE(a.operator==(b)) << "the character spacing counts";
}

// copy_text takes over the make-up but replaces the columns only when the source has some. Code
// that wants an empty target must clear the lines itself.
TEST(V2uru_text_record, ACopyOfATextWithoutColumnsLeavesTheTargetsColumns)
{
    v2r_register();
    V2uru_text_rec empty, target;
    empty.height = 9;
    set_text(target, "kept");
    target.copy_text(empty);
    EXPECT_DOUBLE_EQ(target.height, 9);
    EXPECT_STREQ(target.first_text(), "kept");
    V2uru_text_rec full;
    full.COPY(&target, 0);
    // Shared columns would be released or changed through either record, so the pointers must
    // differ.
    EXPECT_NE(full.lines, target.lines) << "a copy owns its columns";
}

// Scaling y by -1 turns the angle from 30 to -30 degrees and y from 1 to -1. Letters cannot be
// mirrored by the angle alone, so the flag argument lets the transformation toggle mx as well.
TEST(V2uru_text_record, AMirroringTransformationTogglesMx)
{
    v2r_register();
    const GDGMatrix mirror = GDGMatrixScaling(1, -1, 1);
    struct Case {
        int32_t before, after;
    };
    for (const Case& c : {Case{v2uru_mir::mnone, v2uru_mir::mx}, Case{v2uru_mir::my, v2uru_mir::mxy}}) {
        V2uru_text_rec t;
        set_text(t, "T");
        t.mirror = c.before;
        t.angle = 30 * degree;
        t.position.set(1, 1, 0);
        V2uru_text_rec moved;
        moved.transform_from(t, mirror, true);
        EXPECT_EQ(moved.mirror, c.after);
        // The angle may come back as -30 or as 330 degrees. The remainder by a full turn maps both
        // to zero after 30 is added: 330 + 30 = 360 leaves 0.
        EXPECT_NEAR(std::remainder(moved.angle + 30 * degree, 2 * M_PI), 0.0, 1e-12);
        EXPECT_DOUBLE_EQ(moved.position.y, -1);
        V2uru_text_rec kept;
        kept.transform_from(t, mirror, false);
        EXPECT_EQ(kept.mirror, v2uru_mir::mnone) << "the record's own mirror stays";
    }
}

// The attributes s and l answer only for a text of one row, and list only for one with breaks. The
// other side gets an empty string, zero or an empty list.
TEST(V2uru_text_record, AttributesTellTheText)
{
    v2r_register();
    const char* type = "V2uru_text_rec";
    V2uru_text_rec t;
    set_text(t, "first\r\nsecond\nthird");
    t.world = v2r_first_world();
    EXPECT_EQ(v2r_get(&t, type, "r"), "1") << "counting stops at the carriage return";
    // The carriage return and the line feed break separately, so an empty row appears between
    // first and second.
    EXPECT_EQ(v2r_get(&t, type, "list"), "{\"first\", \"\", \"second\", \"third\"}");
    EXPECT_EQ(v2r_get(&t, type, "s"), "\"\"");
    EXPECT_EQ(v2r_get(&t, type, "l"), "0");
    set_text(t, "abc");
    EXPECT_EQ(v2r_get(&t, type, "s"), "\"abc\"");
    EXPECT_EQ(v2r_get(&t, type, "l"), "3");
    EXPECT_EQ(v2r_get(&t, type, "list"), "{}");
    EXPECT_EQ(v2r_get(&t, type, "fontnr"), "0");
    t.set_font("Times");
    EXPECT_EQ(v2r_get(&t, type, "fontnr"), "255");
    EXPECT_EQ(v2r_get(&t, type, "hframe"), "-") << "a plain text has no frame height";
    EXPECT_EQ(v2r_get(&t, type, "style"), "1");
    EXPECT_FALSE(v2r_set(&t, type, "block", v2r_real(1)));
    // Even the height, which the record itself holds, is not told once the world is gone.
    t.world = nullptr;
    EXPECT_EQ(v2r_get(&t, type, "h"), "-") << "without a world";
}

// Writing a list splits the text at its breaks and drops empty rows, while reading joins the
// strings with line feeds. A text with empty rows therefore does not survive the way through a
// list.
TEST(V2uru_text_file, ListsLoseEmptyRowsAndPiecesMakeOneString)
{
    v2r_register();
    V2uru_textfile f;
    f.text = "a\r\n\nb";
    EXPECT_EQ(v2r_list_of(&f), "{\"a\", \"b\"}");
    ASSERT_TRUE(v2r_read_list(&f, v2r_list({v2r_string("one"), v2r_string("two")})));
    EXPECT_STREQ(f.text, "one\ntwo");
    // Elements are taken over one by one, so a failure at the second leaves the first in the
    // target. A caller must not count on the old text after a refused list.
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({v2r_string("kept"), v2r_real(2)})));
    EXPECT_STREQ(f.text, "kept");
    EXPECT_FALSE(v2r_read_list(&f, v2r_list({})));
    EXPECT_FALSE(v2r_read_list(&f, v2r_string("no list")));
    // Larger than every buffer's first block: written in pieces.
    std::string big(3 * 1024 * 1024 + 17, 'x');
    big[1000] = '\n';
    f.text = big.c_str();
    const std::string bytes = v2r_write(&f);
    // The payload is one byte longer than the text.
    EXPECT_EQ(bytes.size(), big.size() + 1);
    V2uru_textfile back;
    ASSERT_TRUE(v2r_read(&back, bytes));
    EXPECT_EQ(std::string(back.text), big);
    EXPECT_TRUE(back.operator==(f));
}

// The width factors differ by 0.000001 and still count as equal, but the character has to match
// exactly.
TEST(V2uru_text_property, PropertiesCompareWithinTheTolerance)
{
    v2r_register();
    V2uru_textproperty a, b;
    a.character = 'A';
    a.font = "Helvetica";
    a.width_factor = 1.0;
    b.COPY(&a, 0);
    b.width_factor = 1.000001;
    EXPECT_TRUE(a.operator==(b));
    b.character = 'B';
    EXPECT_FALSE(a.operator==(b));
    // Reading must overwrite the character B set above, or the two would stay unequal.
    ASSERT_TRUE(v2r_read(&b, v2r_write(&a)));
    EXPECT_TRUE(a.operator==(b));
    EXPECT_EQ(v2r_list_of(&a), "-") << "no script form";
    // Reading a list reports success although there is no script form to read.
    EXPECT_TRUE(v2r_read_list(&a, v2r_real(1)));
}
