// Image colours on the test X servers of depth 8 (PseudoColor: the
// colormap's cells) and 24 (TrueColor: the frame's colour translation),
// captures of window areas and 8-bit X images drawn back.

#include "rsx_fixture.h"

#include "image_x/bim_display_colors.h"
#include "image_x/bim_ximage.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

using ImageOnDisplay = Rsx_display;

unsigned shown(const XColor& c) { return static_cast<unsigned>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8)); }

// A w x h X image of depth 8 whose pixels come from `pixel(x, y)`.
template <class F>
XImage* eight_bit(Display* d, int w, int h, F pixel)
{
    XImage* image = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), 8, ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 8, w);
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(w * h), 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            XPutPixel(image, x, y, pixel(x, y));
    return image;
}

TEST_P(ImageOnDisplay, DisplayColoursAreThoseOfTheTablePixels)
{
    ASSERT_TRUE(bim_display_available());
    EXPECT_EQ(bim_display_color_count(), 256);
    for (unsigned word : {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffffffu, 0x000000u}) {
        XColor c{};
        c.pixel = table_->get_x_pixel(word);
        ASSERT_LT(c.pixel, 256u);
        ASSERT_TRUE(x_query_color(&c));
        EXPECT_EQ(shown(c), word);
    }
    XColor beyond{};
    beyond.pixel = 256;
    EXPECT_FALSE(x_query_color(&beyond));
}

TEST_P(ImageOnDisplay, BestGreysAreDisplayGreysAndDrawAsSuch)
{
    const int levels[] = {0, 6553, 20000, 32768, 45000, 65535};
    std::vector<XColor> greys;
    for (int level : levels) {
        const XColor g = get_best_grey(level);
        ASSERT_LT(g.pixel, 256u) << level;
        EXPECT_TRUE(bim_is_grey(g)) << level;
        // Greys lie at most one step of 6553 / 2 from a level, and a found
        // grey within 1638 of its step.
        EXPECT_LE(std::abs((g.red + g.green + g.blue) / 3 - level), 3277 + 1638) << level;
        XColor asked = g;
        ASSERT_TRUE(x_query_color(&asked));
        EXPECT_EQ(shown(asked), shown(g));
        greys.push_back(g);
    }
    EXPECT_EQ(shown(greys.front()), 0x000000u);
    EXPECT_EQ(shown(greys.back()), 0xffffffu);

    // Drawn as an 8-bit image, each band shows its grey.
    XImage* bands = eight_bit(d_, 60, 10, [&](int x, int) { return greys[static_cast<std::size_t>(x / 10)].pixel; });
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    put_ximage(d_, window_, gc, bands, 0, 0, 20, 30, 60, 10);
    XFreeGC(d_, gc);
    XDestroyImage(bands);
    const gui::Image shot = screen(window_);
    for (std::size_t i = 0; i < greys.size(); ++i)
        EXPECT_EQ(rsx_rgb(shot, 20 + 10 * static_cast<int>(i) + 5, 35), shown(greys[i])) << i;
    EXPECT_EQ(rsx_rgb(shot, 19, 35), 0xffffffu);
}

TEST_P(ImageOnDisplay, NearestDisplayColourIsACellOfThatColour)
{
    XColor want = bim_xcolor(bim_no_pixel, 65000, 1000, 500);
    const int found = get_nearest_display_color(&want);
    ASSERT_GE(found, 0);
    EXPECT_EQ(want.pixel, static_cast<unsigned long>(found));
    EXPECT_EQ(shown(want), 0xff0000u);
    XColor asked{};
    asked.pixel = want.pixel;
    ASSERT_TRUE(x_query_color(&asked));
    EXPECT_EQ(shown(asked), 0xff0000u);
}

TEST_P(ImageOnDisplay, SpecialColoursAreTablePixels)
{
    for (int kind : {2, 4}) {
        const XColor c = special_x_color(kind);
        EXPECT_LT(c.pixel, 256u) << kind;
        EXPECT_EQ(special_x_color(kind).pixel, c.pixel);
    }
    EXPECT_EQ(special_x_color(3).pixel, bim_no_pixel);
}

// Left half blue, right half yellow: the capture starts at (10, 10).
TEST_P(ImageOnDisplay, WindowAreaIsCapturedAsEightBitsOfTablePixels)
{
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0x0000ffu)));
    XFillRectangle(d_, window_, gc, 0, 0, 50, 80);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0xffff00u)));
    XFillRectangle(d_, window_, gc, 50, 0, 50, 80);
    XFreeGC(d_, gc);
    XSync(d_, False);
    // One pixel more than the window on each side is still the whole window.
    XImage* captured = bim_capture_window(d_, window_, 0, 0, 101, 81);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->depth, 8);
    EXPECT_EQ(captured->width, 90);
    EXPECT_EQ(captured->height, 70);
    const unsigned long expected[2] = {table_->get_x_pixel(0x0000ffu), table_->get_x_pixel(0xffff00u)};
    int wrong = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
            wrong += XGetPixel(captured, x, y) != expected[x + 10 >= 50 ? 1 : 0];
    EXPECT_EQ(wrong, 0);
    XColor c{};
    c.pixel = XGetPixel(captured, 0, 0);
    ASSERT_TRUE(x_query_color(&c));
    EXPECT_EQ(shown(c), 0x0000ffu);

    // Drawn back into another place, the capture shows the same colours.
    GC put = XCreateGC(d_, window_, 0, nullptr);
    put_ximage(d_, window_, put, captured, 30, 0, 0, 0, 40, 20);
    XFreeGC(d_, put);
    XDestroyImage(captured);
    const gui::Image shot = screen(window_);
    EXPECT_EQ(rsx_rgb(shot, 5, 5), 0x0000ffu);
    EXPECT_EQ(rsx_rgb(shot, 15, 5), 0xffff00u);
    EXPECT_EQ(rsx_rgb(shot, 5, 25), 0x0000ffu);

    // An area of 10 x 10 or less, and the converter, capture nothing.
    EXPECT_EQ(bim_capture_window(d_, window_, 0, 0, 10, 10), nullptr);
    bim_set_model_conversion(true);
    EXPECT_EQ(bim_capture_window(d_, window_, 0, 0, 100, 80), nullptr);
    bim_set_model_conversion(false);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageOnDisplay, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
