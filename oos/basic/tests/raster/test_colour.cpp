/*
 * Checks the colour side of Zor_bitmap: finding and replacing the background, merging equal map
 * entries, the greyscale and black-and-white tests, depth changes, dithering and the pixel
 * tallies. Most cases build a tiny image with rst_image, overwrite the map entries they need, call
 * one operation and compare the rows or the map. An entry that a case does not set keeps the
 * fixture's colour (10 i, 20 i, 30 i), which matters wherever an operation looks at colours rather
 * than indices.
 */
#include "rst_fixture.h"

#include "colour/zbm_colour_services.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

TEST(RasterColour, BackgroundIsTheMostFrequentBorderColour)
{
    // Narrow images take their first pixel.
    Zor_bitmap narrow = rst_image({"5111111111", "1111111111", "1111111111"});
    // Index 5 occurs once, so a count would have answered 1.
    EXPECT_EQ(narrow.get_background_color(), 5);
    // 20 x 20: a border of 2; colours 3 and 4 share it equally, the lower wins.
    std::vector<std::string> rows(20, std::string(20, '9'));
    // The border holds 400 - 256 = 144 pixels, 72 of each colour by the parity of x + y. The 256
    // inner pixels are 9, which would win if the whole image were counted.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (y < 2 || y >= 18 || x < 2 || x >= 18)
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = (x + y) % 2 ? '4' : '3';
    EXPECT_EQ(rst_image(rows).get_background_color(), 3);
}

TEST(RasterColour, SettingTheBackgroundRecoloursTheEvaluatedPixels)
{
    // Takes up the messages printed while it is in scope.
    Mes_print_capture quiet;
    Zor_bitmap image = rst_image({"1111", "1221", "1111"});
    // An index beyond the 256 map entries is refused and the pixels stay as they were.
    EXPECT_FALSE(image.set_background_color(256));
    EXPECT_EQ(rst_rows(image)[0], "1111");
    EXPECT_EQ(image.init_background_color(), 1);
    image.draw_point(0, 0, 2);  // painted over after the evaluation
    EXPECT_TRUE(image.set_background_color(7));
    // Pixel (0, 0) becomes 7 although it was drawn over with 2: the pixels found by
    // init_background_color are recoloured, not those that hold the old index now. The inner 2s
    // were not among them and stay.
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"7777", "7227", "7777"}));
    EXPECT_EQ(image.background, 7u);
}

TEST(RasterColour, CleaningMergesEqualColoursOneStepACall)
{
    Zor_bitmap image = rst_image({"3790"});
    for (int i : {3, 7, 9}) {
        image.r[i] = 40;
        image.g[i] = 50;
        image.b[i] = 60;
    }
    image.r[5] = 1;  // unused
    image.clean_colormap();
    // Each index moves to the next lower one of equal colour: 7 becomes 3 and 9 becomes 7. It
    // takes the second call to bring the former 9 down to 3.
    EXPECT_EQ(rst_rows(image)[0], "3370");
    image.clean_colormap();
    EXPECT_EQ(rst_rows(image)[0], "3330");
    // Entries that no pixel uses are cleared to 0, both the one never used and those emptied by
    // merging.
    EXPECT_EQ(image.r[5], 0);
    EXPECT_EQ(image.r[9], 0);
}

TEST(RasterColour, ColourTests)
{
    Zor_bitmap image = rst_image({"12"});
    // Blue lies 19 above red and 38 above green, which still passes; one step more, at 140, fails.
    // The strongly coloured entries that no pixel uses, such as index 9, do not spoil the answer.
    image.r[1] = 120, image.g[1] = 101, image.b[1] = 139;
    image.r[2] = image.g[2] = image.b[2] = 9;
    EXPECT_TRUE(image.is_greyscale());
    image.b[1] = 140;
    EXPECT_FALSE(image.is_greyscale());

    // Both pixels are index 0, so the image counts as black and white and as a single colour at
    // once. The standard map is white at 0 and black at 1.
    Zor_bitmap standard = rst_image({"00"});
    standard.r[0] = standard.g[0] = standard.b[0] = 255;
    standard.r[1] = standard.g[1] = standard.b[1] = 0;
    zor_boolean is_standard = false;
    EXPECT_TRUE(standard.is_black_and_white(&is_standard));
    EXPECT_TRUE(is_standard);
    int index = -1;
    EXPECT_TRUE(standard.is_uni_color(&index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rst_image({"0123"}).get_number_of_colors(), 4);
}

TEST(RasterColour, BlackAndWhiteKeepsAUniformImageByItsOwnLightness)
{
    struct Case {
        uint8_t grey;
        char expected;
    };
    // With one colour there is no darker or lighter partner to compare with, so the grey value
    // itself decides: 0 and 40 turn black, 200 and 255 white.
    for (const Case& c : {Case{0, '1'}, Case{40, '1'}, Case{200, '0'}, Case{255, '0'}}) {
        Zor_bitmap image = rst_image({"55", "55"});
        image.r[5] = image.g[5] = image.b[5] = c.grey;
        ASSERT_TRUE(image.set_black_and_white(true, false));
        EXPECT_EQ(rst_rows(image)[0], std::string(2, c.expected)) << int(c.grey);
        EXPECT_EQ(image.r[0], 255);
        EXPECT_EQ(image.r[1], 0);
    }
    // Two colours: the darker one is black.
    Zor_bitmap two = rst_image({"56"});
    two.r[5] = two.g[5] = two.b[5] = 30;
    two.r[6] = two.g[6] = two.b[6] = 220;
    two.set_black_and_white(true, false);
    EXPECT_EQ(rst_rows(two)[0], "10");
}

TEST(RasterColour, BlackAndWhiteKeepsABackgroundWhoseIndexBecameBlack)
{
    // The background (white) sits at index 1, the display's black.
    Zor_bitmap image = rst_image({"1111", "1221", "1221", "1111"});
    image.r[1] = image.g[1] = image.b[1] = 255;
    image.r[2] = image.g[2] = image.b[2] = 40;
    ASSERT_TRUE(image.set_black_and_white(false, true));
    int red = 0, green = 0, blue = 0;
    // Compared by colour and not by index, so the check holds whichever index ends up white.
    image.get_pixel(0, 0, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 3 * 255);
    image.get_pixel(1, 1, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 0);
}

TEST(RasterColour, TrueColourConversionKeepsItsComputedPalette)
{
    std::vector<uint8_t> red(4 * 3 * 3);
    for (std::size_t i = 0; i < red.size(); i += 3)
        red[i] = 255;
    Zor_bitmap image(4, 3, 24, 0, red.data());
    ASSERT_TRUE(image.change_depth(8));
    EXPECT_EQ(image.depth, 8);
    // The index packs three bits of red, three of green and two of blue: full red is 111 000 00,
    // or 0xe0.
    for (uint8_t p : image.pic)
        EXPECT_EQ(p, 0xe0);
    EXPECT_EQ(image.r[0xe0], 255);
    EXPECT_EQ(image.g[0xe0], 0);
    // Every palette level is there, used or not.
    EXPECT_EQ(image.r[0x20], 36);
    EXPECT_EQ(image.b[0x02], 170);

    // Mid grey dithers between neighbouring levels only.
    std::vector<uint8_t> grey(8 * 8 * 3, 128);
    Zor_bitmap g(8, 8, 24, 0, grey.data());
    g.convert_24_to_8_bit();
    std::array<int, 256> counts{};
    EXPECT_GE(g.color_statistics(counts.data()), 2);
    for (int i = 0; i < 256; ++i)
        if (counts[static_cast<std::size_t>(i)] > 0) {
            // The red levels next to 128 are about 109 and 146, both within 20; the next ones out,
            // about 73 and 182, would fail.
            EXPECT_NEAR(g.r[i], 128, 20) << i;
        }
}

TEST(RasterColour, DepthChangesBetweenOneAndEightBits)
{
    Mes_print_capture quiet;
    // Width 10: rows of two bytes, the 6 unused bits stay 0.
    const uint8_t bits[4] = {0x81, 0x02, 0x7e, 0x01};
    Zor_bitmap image(10, 2, 1, 0, bits);
    ASSERT_TRUE(image.change_depth(8));
    // The lowest bit is the leftmost pixel: 0x81 gives 10000001, and 0x02 gives 01 for the last
    // two pixels of the row.
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"1000000101", "0111111010"}));
    EXPECT_EQ(image.r[0], 255);
    EXPECT_EQ(image.r[1], 0);
    ASSERT_TRUE(image.change_depth(1));
    EXPECT_EQ(image.pic, std::vector<uint8_t>(bits, bits + 4));

    Zor_bitmap eight = rst_image({"1"});
    // Asking for the depth the image already has succeeds; from 8 to 24 bits is refused with a
    // message.
    EXPECT_TRUE(eight.change_depth(8));
    EXPECT_FALSE(eight.change_depth(24));
    EXPECT_NE(quiet.text().find("ERROR: Zor_bitmap::change_depth - not yet implemented: old depth:8 new depth:24"),
              std::string::npos);
}

TEST(RasterColour, ToneTableAndDithering)
{
    const uint8_t* tone = zbm_tone_table();
    // The table pushes both ends outward: up to 20 becomes full black and 240 is already full
    // white, while the middle hardly moves.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 0}, {20, 0}, {21, 1}, {128, 127}, {240, 255}, {255, 255}})
        EXPECT_EQ(tone[in], out) << in;

    for (auto [grey, expected] : std::vector<std::pair<int, char>>{{255, '0'}, {0, '1'}}) {
        Zor_bitmap image = rst_image({"555", "555"});
        image.r[5] = image.g[5] = image.b[5] = static_cast<uint8_t>(grey);
        ASSERT_TRUE(image.dither());
        EXPECT_EQ(rst_rows(image)[1], std::string(3, expected));
    }
    Zor_bitmap half = rst_image(std::vector<std::string>(8, "55555555"));
    half.r[5] = half.g[5] = half.b[5] = 128;
    ASSERT_TRUE(half.dither());
    int white = 0;
    for (uint8_t p : half.pic)
        white += p == 0;
    // Mid grey should leave about half of the 64 pixels white, hence 32 with a margin of 4.
    EXPECT_NEAR(white, 32, 4);
    EXPECT_EQ(half.pic[7], 1);  // the rightmost pixel comes first: 127 is black

    Mes_print_capture quiet;
    Zor_bitmap empty;
    EXPECT_FALSE(empty.dither());
}

// Images of only 0 and 1 are counted eight pixels at a time; a pixel of
// any other value, wherever it lies in a word or in the rest after the last
// one, sends the count back to a tally a pixel. Both give the tallies.
TEST(RasterColour, StatisticsAndBorderCountsTallyEveryPixel)
{
    const struct {
        const char* what;
        int w, h;
        uint8_t fill;
        std::vector<std::pair<std::size_t, uint8_t>> set;  // pixel, value
    } cases[] = {
        {"white", 13, 11, 0, {}},
        {"black and white, rows not a multiple of eight", 13, 11, 0, {{0, 1}, {7, 1}, {8, 1}, {100, 1}, {142, 1}}},
        {"all black", 24, 12, 1, {}},
        {"a third value inside a word", 24, 12, 0, {{3, 1}, {9, 2}}},
        {"a high value in the rest after the last word", 13, 11, 0, {{5, 1}, {142, 255}}},
        {"a value with bit 0 clear", 24, 12, 1, {{40, 128}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Zor_bitmap image(c.w, c.h, 8, 0, nullptr);
        std::fill(image.pic.begin(), image.pic.end(), c.fill);
        for (const auto& [pixel, value] : c.set)
            image.pic[pixel] = value;
        std::array<int, 256> expected{};
        std::array<int64_t, 256> expected_border{};
        // A tenth of each side, but at least one pixel: 24 x 12 has a border 2 wide and 1 high.
        const int bw = std::max(1, c.w / 10), bh = std::max(1, c.h / 10);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint8_t p = image.pic[static_cast<std::size_t>(y * c.w + x)];
                ++expected[p];
                if (y < bh || y >= c.h - bh || x < bw || x >= c.w - bw)
                    ++expected_border[p];
            }
        std::array<int, 256> counts{};
        // Filled with a value no tally can have, so that an entry left unwritten, or added to
        // instead of set, shows up.
        counts.fill(-7);
        const int colours = image.color_statistics(counts.data());
        EXPECT_EQ(counts, expected);
        EXPECT_EQ(colours, std::count_if(expected.begin(), expected.end(), [](int n) { return n > 0; }));
        EXPECT_EQ(zbm_col::border_counts(image), expected_border);
    }
}
