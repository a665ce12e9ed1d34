// The raster images' small routines: setting one pixel, packed colours,
// the spline's second derivatives, cleared tables and inverted bytes.

#include "rst_fixture.h"

#include "raster/zbm_support.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RasterSupport, SetPixelWritesOnlyInsideAnEightBitImage)
{
    Zor_bitmap image(4, 3, 8, 0, nullptr);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.set_pixel(3, 2, 0x1A7));
    EXPECT_EQ(image.pic.back(), 0xA7);  // the last byte, the low 8 bits
    const std::vector<uint8_t> before = image.pic;
    for (const auto& [x, y] : {std::pair{4, 0}, {0, -1}, {-1, 0}, {0, 3}})
        EXPECT_FALSE(image.set_pixel(x, y, 5)) << x << "," << y;
    EXPECT_EQ(image.pic, before);
    Zor_bitmap empty;
    EXPECT_FALSE(empty.set_pixel(0, 0, 1));
    // Packed 1-bit rows hold no byte per pixel: nothing is written there.
    Zor_bitmap bits(16, 2, 1, 0, nullptr);
    const std::vector<uint8_t> packed = bits.pic;
    EXPECT_FALSE(bits.set_pixel(15, 1, 1));
    EXPECT_EQ(bits.pic, packed);
}

TEST(RasterSupport, PackedColoursUseTheLowEightBitsOfEachComponent)
{
    EXPECT_EQ(bitmap_pack_rgb(1, 2, 3), 66051);
    EXPECT_EQ(bitmap_pack_rgb(0x1FF, 0x80, 0x101), bitmap_pack_rgb(0xFF, 0x80, 0x01));
    EXPECT_EQ(bitmap_pack_rgb(0xFF, 0x80, 0x01), 0xFF8001);
}

TEST(RasterSupport, SplineSecondDerivativesOfNaturalSplines)
{
    struct Case {
        std::vector<int> x, y;
        std::vector<double> y2;
    };
    const Case cases[] = {
        {{0, 10}, {3, 7}, {0, 0}},
        {{0, 1, 2}, {0, 1, 0}, {0, -3, 0}},
        {{0, 2, 5, 9}, {1, 5, 11, 19}, {0, 0, 0, 0}},  // a straight line
    };
    for (const Case& c : cases) {
        std::vector<double> y2(c.x.size(), 99);
        bitmap_spline_second_derivatives(c.x.data(), c.y.data(), int(c.x.size()), y2.data());
        for (std::size_t i = 0; i < y2.size(); ++i)
            EXPECT_NEAR(y2[i], c.y2[i], 1e-12) << i;
    }
    // More knots than a fixed work array of 16 would hold.
    std::vector<int> x(40), y(40);
    for (int i = 0; i < 40; ++i) {
        x[std::size_t(i)] = i;
        y[std::size_t(i)] = i % 2;
    }
    std::vector<double> y2(40, 99);
    bitmap_spline_second_derivatives(x.data(), y.data(), 40, y2.data());
    EXPECT_EQ(y2.front(), 0);
    EXPECT_EQ(y2.back(), 0);
    EXPECT_GT(y2[20], 0);  // a low knot bends up, a high one down
    EXPECT_LT(y2[21], 0);
    // Abscissae that do not increase give no curvature instead of a division by zero.
    const int flat_x[3] = {0, 0, 1}, flat_y[3] = {0, 1, 2};
    double flat[3] = {9, 9, 9};
    bitmap_spline_second_derivatives(flat_x, flat_y, 3, flat);
    EXPECT_EQ(flat[1], 0);
}

TEST(RasterSupport, TablesAreClearedAndBytesInverted)
{
    uint8_t r[256], g[256], b[256];
    std::fill(std::begin(r), std::end(r), 7);
    std::fill(std::begin(g), std::end(g), 8);
    std::fill(std::begin(b), std::end(b), 9);
    bitmap_clear_color_tables(r, g, b);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(r[i] | g[i] | b[i], 0) << i;
    uint8_t bytes[3] = {0x00, 0x0F, 0xFF};
    EXPECT_TRUE(bitmap_invert_bytes(bytes, 3));
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xF0);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_TRUE(bitmap_invert_bytes(bytes, 0));
    EXPECT_EQ(bytes[0], 0xFF);
}
