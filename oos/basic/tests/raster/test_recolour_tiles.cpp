/*
 * Exercises the colour changes of a bitmap, its cutting into tiles, the clipping of icon bits and
 * the resizing of black and white pixels, on pictures small enough to work out by hand.
 * three_colours gives an image with a known map, and rst_rows turns the result back into index
 * digits, so the tests see which map entry was chosen as well as its colour. Failing calls are
 * checked by their result and, in places, by the text that Mes_print_capture collects.
 */
#include "raster/zor_bitmap.h"

#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void set_entry(Zor_bitmap& image, int i, int red, int green, int blue)
{
    image.r[i] = static_cast<uint8_t>(red);
    image.g[i] = static_cast<uint8_t>(green);
    image.b[i] = static_cast<uint8_t>(blue);
}

// 0 white, 1 black, 2 red.
Zor_bitmap three_colours(const std::vector<std::string>& rows)
{
    // The digits of the rows are the map indices. The three colours are set afterwards, so they
    // replace what the fixture put in those entries.
    Zor_bitmap image = rst_image(rows);
    set_entry(image, 0, 255, 255, 255);
    set_entry(image, 1, 0, 0, 0);
    set_entry(image, 2, 255, 0, 0);
    return image;
}

}  // namespace

TEST(RasterRecolour, InvertAndGreyTakeColoursFromTheImagesOwnMap)
{
    Zor_bitmap image = three_colours({"012"});
    ASSERT_TRUE(image.invert(false));
    // White and black swap through their existing entries; red's
    // complement, cyan, takes the first entry no pixel used.
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"103"}));
    EXPECT_EQ(image.r[3], 0);
    EXPECT_EQ(image.g[3], 255);
    EXPECT_EQ(image.b[3], 255);
    EXPECT_EQ(image.r[2], 255);  // used entries are never overwritten

    // With true, the white pixels keep entry 0, also the one between the two coloured pixels.
    // Black still turns white (1 to 0) and red turns cyan (2 to 3).
    Zor_bitmap framed = three_colours({"00000", "01020", "00000"});
    ASSERT_TRUE(framed.invert(true));
    EXPECT_EQ(rst_rows(framed), (std::vector<std::string>{"00000", "00030", "00000"}));

    Zor_bitmap grey = three_colours({"012"});
    ASSERT_TRUE(grey.set_greyscale(false));
    // White and black are greys already and keep their entries, while red moves to the free entry
    // 3.
    EXPECT_EQ(rst_rows(grey), (std::vector<std::string>{"013"}));
    EXPECT_EQ(grey.r[3], 87);
    EXPECT_EQ(grey.g[3], 87);
    EXPECT_TRUE(grey.is_greyscale());

    // A full map of greys: every inverse already has its entry.
    Zor_bitmap full(16, 16, 8, 0, nullptr);
    // The 256 pixels use each entry once, so no entry is free for a new colour.
    for (int i = 0; i < 256; ++i) {
        full.pic[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
        set_entry(full, i, i, i, i);
    }
    ASSERT_TRUE(full.invert(false));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(full.pic[static_cast<std::size_t>(i)], 255 - i) << i;
    // A full map of distinct colours: inverses with no entry take the nearest.
    for (int i = 0; i < 256; ++i)
        set_entry(full, i, i, 255 - i, i / 2);
    // The inverse of entry 0, (0,255,0), is (255,0,255). The only entry with red 255 has blue 127,
    // so there is no exact match. Just the success of the call is checked, not the entries chosen.
    EXPECT_TRUE(full.invert(false));

    Mes_print_capture quiet;
    // Pixels of 24 bits have no map indices to exchange, and both calls are expected to refuse
    // them.
    Zor_bitmap deep(2, 2, 24, 0, nullptr);
    EXPECT_FALSE(deep.invert(false));
    EXPECT_FALSE(deep.set_greyscale(false));
}

TEST(RasterRecolour, ChangeColourByRgbMovesEveryEntryOfTheOldColour)
{
    Zor_bitmap image = three_colours({"0121"});
    set_entry(image, 2, 0, 0, 0);  // a second black entry
    int pixel = -1;
    // Entries 1 and 2 are both black now, so the pixels of both must move. The new blue takes
    // entry 3, the first unused one, and its number comes back through the last argument.
    ASSERT_TRUE(image.change_color(0, 0, 0, 0, 0, 255, &pixel));
    EXPECT_EQ(pixel, 3);
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"0333"}));
    EXPECT_EQ(image.b[3], 255);

    Zor_bitmap same = three_colours({"012"});
    // Old and new colour are equal: the call succeeds and changes nothing. The null pointer shows
    // that the entry number need not be asked for.
    EXPECT_TRUE(same.change_color(255, 0, 0, 255, 0, 0, nullptr));
    EXPECT_EQ(rst_rows(same), (std::vector<std::string>{"012"}));
    // A component of 256 is outside 0 to 255 and makes the call fail.
    EXPECT_FALSE(same.change_color(255, 0, 0, 256, 0, 0, nullptr));
    // Onto a colour that the map holds already: that entry is used.
    ASSERT_TRUE(same.change_color(255, 0, 0, 0, 0, 0, &pixel));
    EXPECT_EQ(pixel, 1);
    EXPECT_EQ(rst_rows(same), (std::vector<std::string>{"011"}));

    Mes_print_capture out;
    // The first argument limits the listing to two entries. same still has white and black there,
    // as the changes moved pixels and left these entries alone.
    print_colormap(2, "map", same.r, same.g, same.b);
    EXPECT_EQ(out.text(), "\nprint_colormap map\n[  0]  (255,255,255)\n[  1]  (  0,  0,  0)\n");
}

TEST(RasterTiles, SplitCutsWholeTilesInRowOrder)
{
    const Zor_bitmap image = rst_pattern(40, 40, 7);
    std::vector<std::unique_ptr<Zor_bitmap>> tiles;
    ASSERT_TRUE(image.split(16, 16, &tiles, 1.0));
    // A side of 40 holds two whole tiles of 16; the 8 columns and rows left over at the right and
    // the bottom yield no tile.
    ASSERT_EQ(tiles.size(), 4u);
    for (int t = 0; t < 4; ++t) {
        ASSERT_TRUE(tiles[static_cast<std::size_t>(t)]);
        const Zor_bitmap& tile = *tiles[static_cast<std::size_t>(t)];
        ASSERT_EQ(tile.w, 16);
        ASSERT_EQ(tile.h, 16);
        // Tiles are numbered along the rows: tile 1 starts at (16, 0), tile 2 at (0, 16) and tile
        // 3 at (16, 16).
        const int x0 = 16 * (t % 2), y0 = 16 * (t / 2);
        // Steps of 5 visit 0, 5, 10 and 15, so the first and the last row and column of the tile
        // are among the samples.
        for (int y = 0; y < 16; y += 5)
            for (int x = 0; x < 16; x += 5)
                EXPECT_EQ(tile.pic[static_cast<std::size_t>(y * 16 + x)],
                          image.pic[static_cast<std::size_t>((y0 + y) * 40 + x0 + x)])
                    << t;
    }

    struct Case {
        int dx, dy;
    };
    for (const Case c : {Case{41, 8}, Case{8, 41}, Case{0, 8}, Case{8, -1}}) {
        Mes_print_capture out;
        // Puts three null pointers into the list, so that the check for an empty one proves that a
        // failed split clears what was there.
        tiles.resize(3);
        EXPECT_FALSE(image.split(c.dx, c.dy, &tiles, 1.0));
        EXPECT_TRUE(tiles.empty());
        EXPECT_NE(out.text().find("ERROR: Zor_bitmap::split - choosen increments too large: size of bitmap:40 x 40"),
                  std::string::npos);
    }
    Mes_print_capture out;
    // A default-constructed bitmap holds no picture and gets a message of its own, before the
    // increments matter.
    EXPECT_FALSE(Zor_bitmap().split(4, 4, &tiles, 1.0));
    EXPECT_NE(out.text().find("ERROR: Zor_bitmap::split - an invalid bitmap cannot be split."), std::string::npos);
}

TEST(RasterTiles, ClipUserIconKeepsTheCentre)
{
    // 16 x 16 at one bit: two bytes a row, least significant bit first.
    std::vector<uint8_t> bits(32, 0);
    bits[7 * 2] = 0x80;     // pixel (7, 7)
    bits[8 * 2 + 1] = 0x01;  // pixel (8, 8)
    bits[0] = 0x01;          // pixel (0, 0), outside the centre
    // The cut starts at (16 - 8) / 2 = 4 in both directions. Pixel (7, 7) lands on (3, 3), which
    // is bit 3 of byte 3 or 0x08, and (8, 8) lands on (4, 4), bit 4 of byte 4 or 0x10.
    const std::vector<uint8_t> centre = Zor_bitmap::clip_user_icon(bits, 16, 16, 8, 8);
    std::vector<uint8_t> expected(8, 0);
    expected[3] = 0x08;
    expected[4] = 0x10;
    EXPECT_EQ(centre, expected);

    // A width that is not reduced, a height above the old one and a width of 0 all give the input
    // back unchanged.
    for (const auto& [nw, nh] : {std::pair{16, 8}, std::pair{8, 20}, std::pair{0, 8}})
        EXPECT_EQ(Zor_bitmap::clip_user_icon(bits, 16, 16, nw, nh), bits) << nw << "x" << nh;
    // A 16 x 16 icon needs 32 bytes; with only 10 the input is returned as it is.
    const std::vector<uint8_t> short_bits(10, 0xff);
    EXPECT_EQ(Zor_bitmap::clip_user_icon(short_bits, 16, 16, 8, 8), short_bits);
}

TEST(RasterTiles, BlackAndWhiteResizingKeepsThinLines)
{
    std::vector<uint8_t> big(16 * 16, 0);
    // The single black pixel (5, 9) falls into the 2 x 2 block of the small pixel (2, 4). One
    // black pixel in a block is enough to make the result black.
    big[9 * 16 + 5] = 1;
    const std::vector<uint8_t> small = resize_8bit_bw(big, 16, 16, 8, 8, true);
    ASSERT_EQ(small.size(), 64u);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(small[static_cast<std::size_t>(i)], i == 4 * 8 + 2 ? 1 : 0) << i;

    // Doubling the size turns each pixel into a 2 x 2 block, and an unchanged size gives the same
    // pixels.
    const std::vector<uint8_t> two = {0, 1, 1, 0};
    EXPECT_EQ(resize_8bit_bw(two, 2, 2, 4, 4, true),
              (std::vector<uint8_t>{0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(resize_8bit_bw(two, 2, 2, 2, 2, true), two);

    // Display pixels found through the map: 7 white, 3 black.
    uint8_t r[256] = {}, g[256] = {}, b[256] = {};
    r[7] = g[7] = b[7] = 255;
    const std::vector<uint8_t> mapped = {7, 7, 3, 7};
    // The pair 7, 7 stays white and the pair 3, 7 becomes 3, so black wins here too, although its
    // pixel value is the smaller one.
    EXPECT_EQ(resize_8bit_bw(mapped, 4, 1, 2, 1, false, r, g, b), (std::vector<uint8_t>{7, 3}));

    // One capture gathers the messages of several calls, so each is looked for with find and not
    // compared as a whole.
    Mes_print_capture out;
    EXPECT_EQ(resize_8bit_bw(two, 2, 2, 0, 4, true), two);
    EXPECT_NE(out.text().find("ERROR: wrong call of function resize_8bit_bw: pix:"), std::string::npos);
    EXPECT_EQ(resize_8bit_bw(std::vector<uint8_t>(3, 0), 2, 2, 4, 4, true).size(), 3u);  // fewer pixels than the size
    // Every pixel is white, so no black one can be found among them. The message is printed, yet a
    // result of the new size still comes back.
    const std::vector<uint8_t> no_black = resize_8bit_bw({7, 7, 7, 7}, 2, 2, 1, 1, false, r, g, b);
    EXPECT_NE(out.text().find("ERROR: resize_8bit_bw - unable to find black or white pixel."), std::string::npos);
    EXPECT_EQ(no_black, (std::vector<uint8_t>{7}));
    EXPECT_EQ(resize_8bit_bw(two, 2, 2, 3, 1, true), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_NE(out.text().find("ERROR: resize_8bit_bw - not yet implemented: old size: 2 x 2  new size: 3 x 1\n"),
              std::string::npos);
}
