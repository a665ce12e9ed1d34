/*
 * Checks the operations that change the shape of a Zor_bitmap or move its pixels: resizing,
 * mirroring, rotating, cutting, panning, extending and zooming. Small images are spelled as
 * strings with one digit per pixel, so whole rows can be compared after a call. Within a test one
 * image often goes through several calls, and the later expected values then build on the earlier
 * results.
 */
#include "rst_fixture.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numbers>

namespace {

// 100 x 100 of background 0 with `line` pixels of colour 3 in the first block.
Zor_bitmap block_with(int background_pixels)
{
    std::vector<std::string> rows(100, std::string(100, '0'));
    // Colour 3 fills the block row by row: 75 background pixels leave 25, so two rows are full and
    // the third gets five.
    int left = 100 - background_pixels;
    for (int y = 0; y < 10 && left > 0; ++y)
        for (int x = 0; x < 10 && left > 0; ++x, --left)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '3';
    return rst_image(rows);
}

}  // namespace

TEST(RasterResize, ShrinkingTakesTheBlockMajority)
{
    // Each target pixel stands for 10 x 10 source pixels. With 24 of the 100 in colour 3 the
    // background still wins, with 25 colour 3 does: the switch lies at a quarter, not at half.
    for (auto [background, expected] : std::vector<std::pair<int, int>>{{76, 0}, {75, 3}}) {
        Zor_bitmap image = block_with(background);
        ASSERT_TRUE(image.resize(10, 10));
        EXPECT_EQ(image.pic[0], expected) << background;
        EXPECT_EQ(image.w, 10);
    }
    // 10 x 10 to 3 x 3: blocks of 4 starting at 0, 3 and 6 overlap.
    std::vector<std::string> rows(10, "0000000000");
    // Column 3 gives both blocks 4 pixels of their 16, again exactly a quarter.
    for (int y = 0; y < 4; ++y)
        rows[static_cast<std::size_t>(y)][3] = '2';  // in the first two blocks
    Zor_bitmap image = rst_image(rows);
    ASSERT_TRUE(image.resize(3, 3));
    EXPECT_EQ(rst_rows(image)[0], "220");
}

TEST(RasterResize, EnlargingReplicatesAndMixedChangesKeepTheMap)
{
    Zor_bitmap image = rst_image({"12", "34"});
    ASSERT_TRUE(image.resize(4, 4));
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"1122", "1122", "3344", "3344"}));

    Zor_bitmap mixed = rst_pattern(10, 10, 4);
    // The spare entries repeat colour 0, so a colour search that settled on a duplicate would give
    // an index of 4 or more and fail the check below.
    for (int i = 4; i < 256; ++i)
        mixed.r[i] = mixed.r[0], mixed.g[i] = mixed.g[0], mixed.b[i] = mixed.b[0];
    uint8_t before_r[256];
    std::copy(mixed.r, mixed.r + 256, before_r);
    ASSERT_TRUE(mixed.resize(20, 5));
    EXPECT_EQ(mixed.w, 20);
    EXPECT_EQ(mixed.h, 5);
    EXPECT_TRUE(std::equal(before_r, before_r + 256, mixed.r));
    for (uint8_t p : mixed.pic)
        EXPECT_LT(p, 4);  // smooth colours snap back to the colours there were

    Mes_print_capture quiet;
    EXPECT_FALSE(mixed.resize(0, 5));
    mixed.init_background_color();
    // Even for the size already reached above, a successful resize leaves the background unset.
    EXPECT_TRUE(mixed.resize(20, 5));
    EXPECT_EQ(mixed.background, Zor_bitmap::no_background);
}

TEST(RasterResize, SizeLimitReducesByAnIntegerFactor)
{
    struct Case {
        int size, expected;
    };
    // 450 / 100 gives factor 4, and 450 / 4 is 112; 299 gives 2 and 149; 199 gives 1 and stays.
    // The result may remain above max_size.
    for (const Case& c : {Case{450, 112}, Case{299, 149}, Case{199, 199}}) {
        Zor_bitmap image(c.size, c.size, 8, 0, nullptr);
        image.max_size = 100;
        ASSERT_TRUE(image.resize_if_needed());
        EXPECT_EQ(image.w, c.expected) << c.size;
    }
}

TEST(RasterTransform, MirrorAndRotate)
{
    Zor_bitmap image = rst_image({"123", "456"});
    image.mirror_at_y_axis();
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"321", "654"}));
    image.mirror_at_x_axis();
    EXPECT_EQ(rst_rows(image), (std::vector<std::string>{"654", "321"}));

    std::vector<std::string> rows(10, "0000000000");
    rows[5][6] = '7';  // right of the centre (5, 5)
    Zor_bitmap turned = rst_image(rows);
    // So small an angle must leave the pixels as they are.
    turned.rotate(0.0005, nullptr);
    EXPECT_EQ(rst_rows(turned), rows);
    // A positive angle turns counter-clockwise on an image whose y grows downwards: (6, 5) goes to
    // (5, 4).
    turned.rotate(std::numbers::pi / 2, nullptr);
    EXPECT_EQ(turned.pic[4 * 10 + 5], 7);  // now above the centre
    EXPECT_EQ(turned.pic[5 * 10 + 6], 0);
}

TEST(RasterTransform, SubImagesClipAtTheBorderWithoutLosingTheLastColumn)
{
    Mes_print_capture quiet;
    Zor_bitmap image = rst_pattern(20, 20, 5);
    std::unique_ptr<Zor_bitmap> left(image.get_sub_image(-5, 0, 10, 10, 1, true));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->w, 10);
    EXPECT_EQ(left->pic[0], image.pic[0]);
    // The last column and the last row are pixels like any other.
    std::unique_ptr<Zor_bitmap> corner(image.get_sub_image(19, 19, 5, 5, 1, false));
    ASSERT_TRUE(corner);
    // Of the 5 x 5 pixels asked for only (19, 19) exists, at index 19 * 20 + 19 = 399.
    EXPECT_EQ(corner->w, 1);
    EXPECT_EQ(corner->pic[0], image.pic[399]);
    // A start just past the border and a scale of 0 both give null.
    EXPECT_FALSE(image.get_sub_image(20, 0, 1, 1, 1, true));
    EXPECT_FALSE(image.get_sub_image(0, 0, 1, 1, 0, true));
    std::unique_ptr<Zor_bitmap> half(image.get_sub_image(0, 0, 9, 9, 0.5, false));
    ASSERT_TRUE(half);
    // 9 * 0.5 is 4.5, which becomes 5.
    EXPECT_EQ(half->w, 5);
    EXPECT_EQ(half->h, 5);
}

TEST(RasterTransform, PanExtendAndZoom)
{
    std::vector<std::string> rows(10, "1234567899");  // background 9
    Zor_bitmap image = rst_image(rows);
    // Three columns drop off at the right and the gap at the left takes the background.
    image.pan(3, 0);
    EXPECT_EQ(rst_rows(image)[0], "9991234567");
    image.pan(10, 0);
    EXPECT_EQ(rst_rows(image)[3], std::string(10, '9'));

    Zor_bitmap canvas = rst_image(std::vector<std::string>(10, "5555555555"));
    canvas.draw_point(9, 0, 2);
    // Two background columns are added at the right and the height shrinks in the same call.
    ASSERT_TRUE(canvas.extend(12, 8));
    EXPECT_EQ(canvas.w, 12);
    EXPECT_EQ(canvas.h, 8);
    EXPECT_EQ(rst_rows(canvas)[0], "555555555255");

    Zor_bitmap wide(20, 10, 8, 0, nullptr);
    int c1[2] = {5, 5}, c2[2] = {3, 8};
    // The second corner lies left of the first, which is refused.
    EXPECT_FALSE(wide.zoom_in(c1, c2));
    int d1[2] = {0, 0}, d2[2] = {9, 4};
    EXPECT_TRUE(wide.zoom_in(d1, d2));
    // The second corner is written back: its y goes from 4 to 5.
    EXPECT_EQ(d2[0], 9);
    EXPECT_EQ(d2[1], 5);
    EXPECT_EQ(wide.w, 20);
}
