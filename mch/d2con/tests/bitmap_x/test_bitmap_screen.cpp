// A bitmap drawn by the screen driver into a pixmap of the test X servers
// (depth 8 PseudoColor, depth 24 TrueColor) with a line drawn over it, read
// back and compared with a reference picture; the pixels of its colour
// areas are checked one by one too.

#include "screen_fixture.h"

#include "rec_fixture.h"

#include "d2con_values/s_bitmap_draw.h"
#include "d2con_values/v_bitmap_rec.h"

#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"
#include "raster/zor_bitmap.h"
#include "zor_test_paths.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// 16 x 12 pixels, rows top down: a white border (the background), the top
// rows yellow, below them red on the left and blue on the right, with a
// green square in the middle.
std::vector<uint8_t> top_down_pixels()
{
    enum : uint8_t { white, red, blue, yellow, green };
    std::vector<uint8_t> p(16 * 12, white);
    for (int y = 1; y < 11; ++y)
        for (int x = 1; x < 15; ++x) {
            uint8_t v = y < 4 ? yellow : x < 8 ? red : blue;
            if (x >= 6 && x < 10 && y >= 6 && y < 10)
                v = green;
            p[static_cast<std::size_t>(y * 16 + x)] = v;
        }
    return p;
}

// The screen drivers' pixmap fixture, on white paper painted in the
// driver's own colours at either depth.
class BitmapScreen : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        d->color(0xffffff);
        const Point paper[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        d->fill_polygon(paper, 4, 2);
    }
    gui::Image shot()
    {
        grab();
        gui::Image image;
        image.width = width;
        image.height = height;
        for (const rgb& c : pixels)
            for (int v : {c.r, c.g, c.b})
                image.rgb.push_back(static_cast<uint8_t>(v));
        return image;
    }
};

std::string colour_at(const gui::Image& image, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) * 3;
    return std::to_string(image.rgb[at]) + "," + std::to_string(image.rgb[at + 1]) + "," +
           std::to_string(image.rgb[at + 2]);
}
}  // namespace

TEST_P(BitmapScreen, ABitmapIsDrawnInItsFrameUnderALine)
{
    rec_register();
    Rec_world world;
    D2con_bitmap_rec b;
    Zor_bitmap raster(16, 12, 8, 0, top_down_pixels().data());
    const uint8_t r[] = {255, 255, 0, 255, 0}, g[] = {255, 0, 0, 255, 200}, bl[] = {255, 0, 255, 0, 0};
    for (int i = 0; i < 5; ++i) {
        raster.r[i] = r[i];
        raster.g[i] = g[i];
        raster.b[i] = bl[i];
    }
    ASSERT_TRUE(d2con_image_from_raster(b, raster));
    b.options.set_base_image(b.data, b.data_size, b.colormap);
    b.options.lightness = d2con_image_lightness(b);
    b.world = &world;
    b.wmm = 16;
    b.ref = GDGVector(0, 0, 0);
    ASSERT_TRUE(b.apply_options());
    // Ten window pixels a unit, y upwards, the origin at (40, 200).
    const D2con_bitmap_window window{d,
                                     [](const GDGVector& p, Point* w) {
                                         *w = {40 + 10 * p.x, 200 - 10 * p.y};
                                         return true;
                                     },
                                     width, height};
    ASSERT_TRUE(d2con_bitmap_draw_pixels(b, window, false, false));
    d->set_pen(1, 0.35, 0x000000, 0, 0);
    const Point from{20, 220}, to{300, 20};
    d->line(&from, &to);
    const gui::Image picture = shot();
    ASSERT_EQ(picture.width, width);

    // Pixel (x, y) of the image, top down, covers window x 40 + 10 x up to
    // 50 + 10 x and y 80 + 10 y up to 90 + 10 y.
    const auto centre = [&](int x, int y) { return colour_at(picture, 45 + 10 * x, 85 + 10 * y); };
    EXPECT_EQ(centre(2, 2), "255,255,0") << "yellow band";
    EXPECT_EQ(centre(2, 8), "255,0,0") << "red half";
    EXPECT_EQ(centre(12, 5), "0,0,255") << "blue half";
    EXPECT_EQ(centre(0, 5), "255,255,255") << "the background border";
    EXPECT_EQ(colour_at(picture, 20, 20), "255,255,255") << "outside the frame";
    const std::string green = centre(7, 8);
    EXPECT_NE(green, centre(2, 8));
    EXPECT_NE(green, centre(12, 5));
    const std::string name = "bitmap_under_line_d" + std::to_string(GetParam());
    EXPECT_TRUE(gui::matches_reference(picture, std::string(ZOR_TEST_DATA) + "/reference/" + name + ".png", name));
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapScreen, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
