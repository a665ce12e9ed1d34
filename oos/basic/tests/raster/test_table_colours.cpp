// Colour operations of images on a display whose colour table keeps the
// colours: indices are the table's pixels, new colours take the pixel the
// table gives, recoloured colours the table's pixels of grey and inverse.

#include "rst_fixture.h"

#include "kex/kex.h"
#include "raster/zbm_display.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

struct Rgb {
    int r, g, b;
};

// A display of four numbered colours at pixels 40-43; every colour is given
// the nearest of them, as a colour table does.
class Table_display final : public Zbm_display_interface {
public:
    static constexpr int first = 40;
    static constexpr std::array<Rgb, 4> colours{{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {80, 85, 75}}};

    zor_boolean pixel_color(int pixel, int* red, int* green, int* blue) override
    {
        if (pixel < first || pixel >= first + static_cast<int>(colours.size()))
            return false;
        const Rgb c = colours[static_cast<std::size_t>(pixel - first)];
        *red = c.r;
        *green = c.g;
        *blue = c.b;
        return true;
    }
    int pixel_of_rgb(int red, int green, int blue) override
    {
        int best = 0, best_distance = 1 << 30;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const int d = std::abs(colours[i].r - red) + std::abs(colours[i].g - green) + std::abs(colours[i].b - blue);
            if (d < best_distance) {
                best = static_cast<int>(i);
                best_distance = d;
            }
        }
        return first + best;
    }
    int grey_pixel(int pixel) override
    {
        int r = 0, g = 0, b = 0;
        if (!pixel_color(pixel, &r, &g, &b))
            return -1;
        const int grey = (11 * r + 16 * g + 5 * b) / 32;
        return pixel_of_rgb(grey, grey, grey);
    }
    int inverse_pixel(int pixel) override
    {
        int r = 0, g = 0, b = 0;
        if (!pixel_color(pixel, &r, &g, &b))
            return -1;
        return pixel_of_rgb(255 - r, 255 - g, 255 - b);
    }
};

class RasterOnATable : public ::testing::Test {
protected:
    void SetUp() override { previous_ = zbm_install_display(&display_, "raster tests"); }
    void TearDown() override { zbm_install_display(previous_, "raster tests"); }

    // An image of the table's pixels: white (41) with red (42) in the middle.
    static Zor_bitmap on_table()
    {
        Zor_bitmap image(3, 1, 8, 0, nullptr);
        image.pic = {41, 42, 41};
        image.r[41] = image.g[41] = image.b[41] = 255;
        image.r[42] = 255;
        return image;
    }

    Table_display display_;
    Zbm_display_interface* previous_ = nullptr;
};

TEST_F(RasterOnATable, NewColoursTakeTheTablesPixelAndKeepTheirOwnValue)
{
    Zor_bitmap image = on_table();
    int index = -1;
    ASSERT_TRUE(image.add_color(250, 10, 10, &index));
    EXPECT_EQ(index, 42);
    EXPECT_EQ(image.r[42], 250);  // the colour as given, not the table's red
    EXPECT_EQ(image.g[42], 10);
    // The script view's one-colour form fills with that pixel.
    Kex_symbol_rec value;
    kex_init_group_return(&value);
    Kex_symbol_rec w, h, colour;
    w.set_integer(2);
    h.set_integer(2);
    kex_store_group_symbol(&value, &w);
    kex_store_group_symbol(&value, &h);
    kex_init_group_return(&colour);
    for (int c : {0, 0, 10}) {
        Kex_symbol_rec cell;
        cell.set_integer(c);
        kex_store_group_symbol(&colour, &cell);
    }
    kex_store_group_symbol(&value, &colour);
    Zor_bitmap filled;
    ASSERT_TRUE(filled.read_from_symbol(&value));
    EXPECT_EQ(filled.pic, (std::vector<uint8_t>{40, 40, 40, 40}));
}

TEST_F(RasterOnATable, ReadColoursAreRenumberedIntoTheTablesPixels)
{
    // Own-map indices 0 (white), 1 (red) and 2 (dark red, nearest red too).
    Zor_bitmap image = rst_image({"0120"});
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[1] = 255, image.g[1] = image.b[1] = 0;
    image.r[2] = 200, image.g[2] = image.b[2] = 20;
    image.adapt_to_real_colormap();
    EXPECT_EQ(image.pic, (std::vector<uint8_t>{41, 42, 42, 41}));
    // Two colours on one pixel: the higher old index gives the entry.
    EXPECT_EQ(image.r[42], 200);
    EXPECT_EQ(image.r[41], 255);
    EXPECT_EQ(image.r[0], 0);  // the old entries are cleared
    EXPECT_EQ(image.r[1], 0);
}

TEST_F(RasterOnATable, GreyInverseAndChangedColoursAreTablePixelsWithTheDisplaysColours)
{
    Zor_bitmap grey = on_table();
    ASSERT_TRUE(grey.set_greyscale(false));
    // White stays white; red's grey (87) is the table's grey.
    EXPECT_EQ(grey.pic, (std::vector<uint8_t>{41, 43, 41}));
    EXPECT_EQ(grey.r[43], 80);
    EXPECT_EQ(grey.g[43], 85);
    EXPECT_TRUE(grey.is_greyscale());

    Zor_bitmap inverse = on_table();
    ASSERT_TRUE(inverse.invert(false));
    // White becomes black; red's inverse (0, 255, 255) is nearest white.
    EXPECT_EQ(inverse.pic, (std::vector<uint8_t>{40, 41, 40}));
    EXPECT_EQ(inverse.r[40], 0);
    EXPECT_EQ(inverse.b[41], 255);

    Zor_bitmap changed = on_table();
    int pixel = -1;
    ASSERT_TRUE(changed.change_color(255, 0, 0, 0, 0, 0, &pixel));
    EXPECT_EQ(pixel, 40);
    EXPECT_EQ(changed.pic, (std::vector<uint8_t>{41, 40, 41}));
    EXPECT_EQ(changed.r[40], 0);
}

} // namespace
