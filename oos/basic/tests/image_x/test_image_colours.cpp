// The image value's colour operations without a display: the image's own
// colour map answers, and its free entries take the greys an operation
// needs. Small fixtures with exact expected pixels.

#include <gtest/gtest.h>

#include "image_fixture.h"

#include "frame/zor_color.h"
#include "raster/zor_bitmap.h"

namespace {

const Entry white = entry8(0, 255, 255, 255);
const Entry black = entry8(1, 0, 0, 0);

std::vector<uint8_t> filled(int w, int h, uint8_t v) { return std::vector<uint8_t>(static_cast<std::size_t>(w * h), v); }

TEST(ImageBackground, SmallImagesTakeTheFirstPixelAndLargerOnesTheirCorners)
{
    auto small = make_image(3, 3, {5, 1, 1, 1, 1, 1, 1, 1, 1}, {entry8(5, 10, 20, 30), entry8(1, 0, 0, 0)});
    EXPECT_EQ(small->col_bitmap_bg().pixel, 5);
    EXPECT_EQ(small->background.red, 10 << 8);

    // 10 x 10: bands of one pixel, so only the four corners count.
    std::vector<uint8_t> ten = filled(10, 10, 1);
    ten[0] = ten[9] = ten[90] = 7;
    ten[99] = 9;
    auto corners = make_image(10, 10, ten, {entry8(1, 0, 0, 0), entry8(7, 1, 2, 3), entry8(9, 4, 5, 6)});
    EXPECT_EQ(corners->col_bitmap_bg().pixel, 7);

    // 20 x 30: corner blocks of 2 x 3; equal counts go to the lower value.
    std::vector<uint8_t> big = filled(20, 30, 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool left = x < 2, right = x >= 18, top = y < 3, bottom = y >= 27;
            if ((left || right) && (top || bottom))
                big[static_cast<std::size_t>(y * 20 + x)] = left ? 4 : 3;
        }
    auto blocks = make_image(20, 30, big, {entry8(1, 0, 0, 0), entry8(3, 3, 3, 3), entry8(4, 4, 4, 4)});
    EXPECT_EQ(blocks->col_bitmap_bg().pixel, 3);
    // Pixel (2, 3) lies just outside the block: making many of the interior
    // equal to 4 changes nothing.
    big[static_cast<std::size_t>(3 * 20 + 2)] = 4;
    auto inside = make_image(20, 30, big, {entry8(1, 0, 0, 0), entry8(3, 3, 3, 3), entry8(4, 4, 4, 4)});
    EXPECT_EQ(inside->col_bitmap_bg().pixel, 3);
}

TEST(ImageBackground, ImagesWithoutPixelsReportAndHaveNoBackground)
{
    auto empty = std::unique_ptr<Basic_image>(new Basic_image);
    testing::internal::CaptureStdout();
    EXPECT_EQ(empty->col_bitmap_bg().pixel, -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Basic_image::col_bitmap_bg - bitmap array not filled\n");
}

TEST(ImageColourChange, MatchesWithinLessThan1000AndMovesEntriesToTheirPixels)
{
    struct Case {
        int delta;
        bool replaced;
    };
    for (const Case c : {Case{999, true}, Case{1000, false}}) {
        auto image = make_image(2, 2, {3, 3, 0, 0}, {white, {3, 40000, 20000, 10000}});
        Basic_color_change changes[basic_colormap_size];
        changes[0].old_color = {0, static_cast<uint16_t>(40000 + c.delta), static_cast<uint16_t>(20000 - 999),
                                static_cast<uint16_t>(10000 + 999)};
        changes[0].new_color = {8, 1, 2, 3};
        image->change_color(changes);
        if (c.replaced) {
            EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{8, 8, 0, 0}));
            EXPECT_EQ(image->colormap[3].pixel, -1);
            EXPECT_EQ(image->colormap[8].pixel, 8);
            EXPECT_EQ(image->colormap[8].blue, 3);
        } else {
            EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{3, 3, 0, 0}));
            EXPECT_EQ(image->colormap[3].red, 40000);
        }
        EXPECT_EQ(image->colormap[0].pixel, 0);
        EXPECT_EQ(image->nr_of_colors, 2);
    }
}

TEST(ImageColourChange, PixelsWithoutAnEntryStayAndAreReportedOnce)
{
    auto image = make_image(3, 1, {0, 9, 9}, {white});
    Basic_color_change changes[basic_colormap_size];
    changes[0].old_color = {0, 65280, 65280, 65280};
    changes[0].new_color = {4, 0, 0, 0};
    testing::internal::CaptureStdout();
    image->change_color(changes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: bad mistake in Basic_image::change_color\n");
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{4, 9, 9}));
}

TEST(ImageGrey, NearlyGreyImagesStayAndColoursBecomeTheNearestGrey)
{
    auto grey = make_image(2, 1, {0, 2}, {white, {2, 30000, 30009, 29991}});
    grey->set_grey();
    EXPECT_EQ(pixels_of(*grey), (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(grey->colormap[2].green, 30009);

    // Red (level 22440) and a white of 65280. The map's free entries take
    // black, pure white and the greys 6553 * i in turn (entries 2 to 12);
    // red becomes the grey 19659 at entry 6, white stays itself.
    auto image = make_image(2, 2, {1, 1, 0, 1}, {white, entry8(1, 255, 0, 0)});
    image->set_grey();
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{6, 6, 0, 6}));
    EXPECT_EQ(image->colormap[6].pixel, 6);
    EXPECT_EQ(image->colormap[6].red, 19659);
    EXPECT_EQ(image->colormap[6].blue, 19659);
    EXPECT_EQ(image->colormap[1].pixel, -1);
    EXPECT_EQ(image->colormap[0].red, 65280);
}

TEST(ImageInverse, BlackAndWhiteSwap)
{
    auto image = make_image(3, 1, {0, 1, 1}, {white, black});
    image->set_inverse();
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(image->colormap[0].red, 65280);
    EXPECT_EQ(image->colormap[1].red, 0);
}

TEST(ImageLightness, MeanOfThePixelsAndNoChangeWithin001)
{
    auto image = make_image(2, 2, {0, 0, 0, 1}, {white, black});
    EXPECT_DOUBLE_EQ(image->get_lightness(), 0.75);
    EXPECT_DOUBLE_EQ(image->set_lightness(0.759), 0.75);
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{0, 0, 0, 1}));
    // Darker: white moves towards the nearest colour the map has, black.
    EXPECT_DOUBLE_EQ(image->set_lightness(0.0), 0.0);
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{1, 1, 1, 1}));

    auto empty = std::unique_ptr<Basic_image>(new Basic_image);
    EXPECT_DOUBLE_EQ(empty->get_lightness(), 0.0);
}

TEST(ImageBlackAndWhite, CountsAndTheStandardTest)
{
    for (int n : {0, 1, 2}) {
        auto image = make_image(1, 1, {0}, {entry8(0, 12, 34, 56)});
        image->nr_of_colors = n;
        EXPECT_TRUE(image->is_black_and_white(false)) << n;
    }
    auto bw = make_image(2, 1, {0, 1}, {white, black});
    EXPECT_TRUE(bw->is_black_and_white(true));
    auto red = make_image(2, 1, {0, 1}, {white, entry8(1, 255, 0, 0)});
    EXPECT_TRUE(red->is_black_and_white(false));
    EXPECT_FALSE(red->is_black_and_white(true));
    red->nr_of_colors = 3;
    EXPECT_FALSE(red->is_black_and_white(false));
}

TEST(ImageBlackAndWhite, ColoursAreReducedToBlackAndWhite)
{
    auto image = make_image(4, 1, {2, 2, 3, 3}, {entry8(2, 250, 250, 200), entry8(3, 20, 0, 40)});
    image->set_black_and_white(true);
    ASSERT_NE(image->data, nullptr);
    const std::vector<uint8_t> p = pixels_of(*image);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[2], p[3]);
    EXPECT_NE(p[0], p[2]);
    EXPECT_EQ(image->colormap[p[0]].red, 255 << 8);
    EXPECT_EQ(image->colormap[p[2]].red, 0);
    image->count_colors();
    EXPECT_TRUE(image->is_black_and_white(true));
}

TEST(ImageColourMap, BuiltFromThePixelsAndReallocatedInPlace)
{
    auto image = make_image(3, 1, {4, 7, 4}, {entry8(4, 1, 2, 3), entry8(7, 4, 5, 6), entry8(9, 7, 8, 9)});
    image->query_colormap();
    EXPECT_EQ(image->nr_of_colors, 2);
    EXPECT_EQ(image->colormap[4].pixel, 4);
    EXPECT_EQ(image->colormap[7].green, 5 << 8);
    EXPECT_EQ(image->colormap[9].pixel, -1);

    Basic_colormap_entry* former = image->realloc_colors();
    ASSERT_NE(former, nullptr);
    EXPECT_EQ(former[7].red, 4 << 8);
    delete[] former;
    EXPECT_EQ(pixels_of(*image), (std::vector<uint8_t>{4, 7, 4}));
    EXPECT_EQ(image->colormap[7].pixel, 7);
}

TEST(ImageColourMap, LsbFirstPixelsAreReadReversed)
{
    // 0x02 reversed is 0x40 (64); only forms other than ZPixmap, where
    // bits within a byte are pixels, are read reversed.
    auto image = make_image(2, 1, {0x02, 0x02}, {entry8(64, 9, 9, 9), entry8(2, 1, 1, 1)});
    image->bitmap_bit_order = 0;
    int zpixmap[basic_colormap_size];
    image->color_statistics(zpixmap);
    EXPECT_EQ(zpixmap[2], 2);
    image->format = 1;
    int counts[basic_colormap_size];
    image->color_statistics(counts);
    EXPECT_EQ(counts[64], 2);
    EXPECT_EQ(counts[2], 0);
}

TEST(ImageSystemColours, WithoutADisplayTheEntriesAnswer)
{
    auto image = make_image(1, 1, {2}, {entry8(2, 0x12, 0x34, 0x56)});
    Zor_color colours[basic_colormap_size];
    image->get_zor_colors(colours);
    EXPECT_EQ(colours[2].get_rgb(), 0x123456u);
    EXPECT_EQ(colours[3].get_rgb(), 0xFFFFFFFFu);
    testing::internal::CaptureStdout();
    const Basic_colormap_entry none = Basic_image::get_x_color(&colours[2], nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Basic_image::get_zor_colortable - no Display found.\n"
                                                      "ERROR: Basic_image::get_x_color - could not find colormap.\n");
    EXPECT_EQ(none.pixel, -1);
}

} // namespace
