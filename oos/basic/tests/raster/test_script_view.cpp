/*
 * Converts bitmaps to script values and back with write_to_symbol and read_from_symbol, then runs
 * whole script programs and compares their output with stored text. A value is a group of width,
 * height and either one colour, pixel indices with a colour list, or one string a row; the width
 * and height may be absent for row strings. The small helpers build such groups, and literal turns
 * a value into script text for comparisons and failure messages.
 */
#include "rst_fixture.h"

#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The group must be initialised before the first cell is stored in it; the cells keep the order of
// the list.
Kex_symbol_rec ints(std::initializer_list<int> values)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (int v : values) {
        Kex_symbol_rec cell;
        cell.set_integer(v);
        kex_store_group_symbol(&group, &cell);
    }
    return group;
}

// Takes ready values, so calls can be nested to any depth. An empty list gives an empty group,
// which one of the damaged values uses as its colour list.
Kex_symbol_rec group_of(std::initializer_list<Kex_symbol_rec> items)
{
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    for (const Kex_symbol_rec& item : items)
        kex_store_group_symbol(&group, &item);
    return group;
}

Kex_symbol_rec num(int v)
{
    Kex_symbol_rec cell;
    cell.set_integer(v);
    return cell;
}

Kex_symbol_rec text(const char* s)
{
    Kex_symbol_rec cell;
    cell.set_string(s);
    return cell;
}

std::string literal(const Kex_symbol_rec& value)
{
    Zor_dynstring out;
    value.convert_to_string(out);
    return out.content();
}

}  // namespace

TEST(RasterScriptView, ColourFormRoundTrips)
{
    Zor_bitmap image = rst_image({"050", "500"});
    Kex_symbol_rec value;
    // With the first flag true the value holds indices and colours; the later tests pass false and
    // get row strings.
    ASSERT_TRUE(image.write_to_symbol(&value, true, false, true, false, 15, -1));
    // The colour list names only the indices that occur, 0 and 5, each with its red, green and
    // blue.
    EXPECT_EQ(literal(value), "{ 3, 2, { { 0, 5, 0 }, { 5, 0, 0 } }, { { 0, { 0, 0, 0 } }, { 5, { 50, 100, 150 } } } }");
    Zor_bitmap back;
    ASSERT_TRUE(back.read_from_symbol(&value));
    EXPECT_EQ(rst_rows(back), rst_rows(image));
    EXPECT_EQ(back.g[5], 100);
}

TEST(RasterScriptView, OneColourAndThreePixelRows)
{
    const Kex_symbol_rec red = group_of({num(4), num(2), ints({255, 0, 0})});
    Zor_bitmap image;
    ASSERT_TRUE(image.read_from_symbol(&red));
    EXPECT_EQ(image.w, 4);
    EXPECT_EQ(image.h, 2);
    // Looks the colour up through the map, since the test does not fix which entry the reader
    // picks. Pixel 7 is the last of the 4 x 2.
    EXPECT_EQ(image.r[image.pic[7]], 255);
    EXPECT_EQ(image.g[image.pic[0]], 0);

    // 3 x 1 with a group of three integers: one row of pixels, not a colour.
    const Kex_symbol_rec row_value = group_of({num(3), num(1), group_of({ints({1, 2, 1})}),
                                               group_of({group_of({num(1), ints({9, 9, 9})}), group_of({num(2), ints({8, 8, 8})})})});
    ASSERT_TRUE(image.read_from_symbol(&row_value));
    EXPECT_EQ(rst_rows(image)[0], "121");
    EXPECT_EQ(image.r[2], 8);
}

TEST(RasterScriptView, RowStringsReadBackInTheNotationTheyWereWrittenIn)
{
    // 16 x 16 black and white, written one character a pixel: 16 characters
    // are fewer than 20, and with the width given they still read back.
    Zor_bitmap image(16, 16, 8, 0, nullptr);
    image.r[0] = image.g[0] = image.b[0] = 255;
    // Draws a diagonal, so each row has its black pixel in another place and a moved or mirrored
    // row would show.
    for (int i = 0; i < 16; ++i)
        image.draw_point(i, i, 1);
    // The third flag chooses the notation: true writes one character a pixel, false hexadecimal
    // digits.
    for (bool chars : {true, false}) {
        Kex_symbol_rec value;
        ASSERT_TRUE(image.write_to_symbol(&value, false, false, chars, false, 15, -1));
        Zor_bitmap back;
        ASSERT_TRUE(back.read_from_symbol(&value)) << chars;
        EXPECT_EQ(rst_rows(back), rst_rows(image)) << chars;
    }
    // All black: the character rows are hexadecimal text as well, also at
    // width 2, where both notations have the same length.
    for (int width : {2, 16}) {
        // The fourth argument fills the image with 1. At width 2 the characters are "11" and the
        // hexadecimal form is "C0", both two long, while "11" could also be read as digits.
        Zor_bitmap narrow(width, 1, 8, 1, nullptr);
        for (bool chars_written : {true, false}) {
            Kex_symbol_rec written;
            ASSERT_TRUE(narrow.write_to_symbol(&written, false, false, chars_written, false, 15, -1));
            Zor_bitmap narrow_back;
            ASSERT_TRUE(narrow_back.read_from_symbol(&written)) << literal(written);
            EXPECT_EQ(rst_rows(narrow_back), rst_rows(narrow)) << literal(written);
        }
    }
    Zor_bitmap black(16, 2, 8, 1, nullptr);
    Kex_symbol_rec all_ones;
    ASSERT_TRUE(black.write_to_symbol(&all_ones, false, false, true, false, 15, -1));
    EXPECT_EQ(literal(all_ones), "{ 16, 2, 1111111111111111, 1111111111111111 }");
    Zor_bitmap black_back;
    ASSERT_TRUE(black_back.read_from_symbol(&all_ones));
    EXPECT_EQ(black_back.w, 16);
    EXPECT_EQ(rst_rows(black_back)[1], std::string(16, '1'));

    Kex_symbol_rec chars;
    image.write_to_symbol(&chars, false, false, true, false, 15, -1);
    // A white pixel is written as a blank, so the first row is a 1 followed by 15 blanks.
    EXPECT_EQ(literal(chars).rfind("{ 16, 16, 1               ,  1              , ", 0), 0u);
    Kex_symbol_rec hex;
    image.write_to_symbol(&hex, false, false, false, false, 15, -1);
    // The leftmost pixel is the highest bit: a lone pixel at x = 0 gives 8000, at x = 1 it gives
    // 4000.
    EXPECT_EQ(literal(hex).rfind("{ 16, 16, 8000, 4000, 2000, ", 0), 0u);
    // The image itself is not touched by writing (no hatch left behind).
    Kex_symbol_rec hatched;
    image.write_to_symbol(&hatched, false, false, true, true, 4, -1);
    EXPECT_EQ(image.pic[1], 0);
}

TEST(RasterScriptView, RowStringsWithoutWidthFollowTheLengthRule)
{
    struct Case {
        std::vector<const char*> rows;
        int width;
        std::string first_row;
    };
    // Without a width the row length decides. Two hexadecimal digits stand for 8 pixels, while the
    // 24 characters of the third case are one pixel each, with blank and 0 clear and 1 and x set.
    const Case cases[] = {
        {{"F0", "0F"}, 8, "11110000"},
        {{"f0", "0f"}, 8, "11110000"},  // lower-case digits read alike
        {{"1 x 0 1   1   1   1   1 "}, 24, "101000100010001000100010"},
        {{"1 1", " 1 "}, 3, "101"},  // no hexadecimal text: one character a pixel
    };
    for (const Case& c : cases) {
        Kex_symbol_rec value;
        kex_init_group_return(&value);
        for (const char* row : c.rows) {
            const Kex_symbol_rec cell = text(row);
            kex_store_group_symbol(&value, &cell);
        }
        Zor_bitmap image;
        ASSERT_TRUE(image.read_from_symbol(&value)) << c.rows[0];
        EXPECT_EQ(image.w, c.width);
        std::string first;
        // Counts a pixel as set when its colour has no red, so the check does not depend on which
        // index means black.
        for (int x = 0; x < image.w; ++x)
            first.push_back(image.r[image.pic[static_cast<std::size_t>(x)]] == 0 ? '1' : '0');
        EXPECT_EQ(first, c.first_row) << c.rows[0];
    }
}

TEST(RasterScriptView, DamagedValuesAreRefusedWithTheSyntaxError)
{
    Mes_print_capture quiet;
    // Each value breaks one rule. In the less obvious ones, 300 and 400 exceed the largest index
    // of 255, and "FFF" has three characters where 16 pixels need four digits or 16 characters.
    const Kex_symbol_rec bad_values[] = {
        ints({2, 1}),                                                            // no third element
        group_of({num(0), num(1), ints({1, 2, 3})}),  // width 0
        group_of({num(2), num(1), group_of({ints({1, 300})}), group_of({group_of({num(1), ints({1, 2, 3})})})}),
        group_of({num(2), num(1), group_of({ints({1, 1})}), group_of({group_of({num(400), ints({1, 2, 3})})})}),
        group_of({num(2), num(1), group_of({ints({1})}), group_of({})}),  // short row
        group_of({num(2), num(1), ints({1, 2, 256})}),                    // colour above 255
        group_of({num(16), num(1), text("FFF")}),                          // fits no notation
        group_of({num(0x7fffffff), num(0x7fffffff), ints({1, 2, 3})}),     // huge
    };
    for (const Kex_symbol_rec& value : bad_values) {
        Zor_bitmap image;
        // The undo state is stored while the image is still empty; after the refused reading the
        // image must not be valid either.
        image.store_undo();
        EXPECT_FALSE(image.read_from_symbol(&value)) << literal(value);
        EXPECT_FALSE(image.valid());
    }
}

namespace {

namespace fs = std::filesystem;

std::string run_program(const std::string& name)
{
    // Has to come before the program starts, as the scripts call the bitmap functions.
    zbm_register_bitmap_functions();
    const std::string dir = std::string(ZOR_TEST_DATA) + "/programs";
    const std::string path = dir + "/" + name + ".kex";
    // The script gets its own path first and the data directory second, and the 2 in the call is
    // their number.
    const char* argv[] = {path.c_str(), dir.c_str()};
    testing::internal::CaptureStdout();
    const int status = kex_kex(path.c_str(), 2, argv);
    std::string out = testing::internal::GetCapturedStdout();
    // Adds the exit status to the text, so the stored output covers it as well.
    out += "status " + std::to_string(status) + "\n";
    // Removes the directory wherever it was printed, so the stored output holds for any location
    // of the sources. Each pass shortens the text and searches from the start again, until no
    // match is left.
    for (std::size_t at; (at = out.find(dir + "/")) != std::string::npos;)
        out.erase(at, dir.size() + 1);
    return out;
}

// Binary mode keeps the line ends as they are. A file that cannot be opened gives an empty string,
// which never equals the output of run_program, as that always ends with a status line.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(RasterKexPrograms, BitmapFunctions)
{
    EXPECT_EQ(run_program("bitmaps"), read_text(std::string(ZOR_TEST_DATA) + "/programs/bitmaps.out"));
    // The include file holds the image as an assignment.
    const std::string include = read_text("arrow.kex");
    // Only the beginning is compared: the heading, the assignment and the size of 10 x 4.
    EXPECT_EQ(include.rfind("// For use (as include file) for icons and Forms_PictureBox.\n\narrow_bits = \n{ 10, 4, ", 0), 0u);
}

TEST(RasterKexPrograms, WrongCallsRaiseTheirErrors)
{
    // The messages and the final status are compared together, so a changed wording needs a new
    // stored output.
    EXPECT_EQ(run_program("bitmap_errors"), read_text(std::string(ZOR_TEST_DATA) + "/programs/bitmap_errors.out"));
}
