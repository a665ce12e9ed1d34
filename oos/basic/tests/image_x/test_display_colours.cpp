// Image colours on the test X servers of depth 8 (PseudoColor: the
// colormap's cells) and 24 (TrueColor: the frame's colour translation),
// captures of window areas and 8-bit X images drawn back.

#include "rsx_fixture.h"

#include "basic_image/v_image.h"
#include "basic_image_x/bim_display_colors.h"
#include "basic_image_x/bim_ximage.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

using ImageOnDisplay = Rsx_display;

// Packs the high bytes of the 16-bit components into 0xRRGGBB, the form used by the colour table
// words and by rsx_rgb. Red 65535 with no green or blue becomes 0xff0000. The low bytes are
// dropped, so colours compare equal at 8 bits per component.
unsigned shown(const XColor& c) { return static_cast<unsigned>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8)); }

// A w x h X image of depth 8 whose pixels come from `pixel(x, y)`.
template <class F>
XImage* eight_bit(Display* d, int w, int h, F pixel)
{
    XImage* image = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), 8, ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 8, w);
    // XCreateImage was given no data and w bytes per line, so w * h bytes hold all rows. They must
    // come from malloc or calloc, because XDestroyImage releases the data with free.
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(w * h), 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            XPutPixel(image, x, y, pixel(x, y));
    return image;
}

TEST_P(ImageOnDisplay, DisplayColoursAreThoseOfTheTablePixels)
{
    ASSERT_TRUE(bim_display_available());
    // A wrong value is put in first to show that bim_display_color_count sets the global again,
    // and to 256 at depth 24 too.
    basic_display_colors = 7;
    EXPECT_EQ(bim_display_color_count(), 256);
    EXPECT_EQ(basic_display_colors, 256);
    for (unsigned word : {0xff0000u, 0x00ff00u, 0x0000ffu, 0xffffffu, 0x000000u}) {
        XColor c{};
        // The pixel is the input of the query and the components are its result. Table pixels stay
        // below 256 at both depths, so they fit 8-bit images.
        c.pixel = table_->get_x_pixel(word);
        ASSERT_LT(c.pixel, 256u);
        ASSERT_TRUE(x_query_color(&c));
        EXPECT_EQ(shown(c), word);
    }
    // 256 is the first pixel past the 256 cells, so the query has to refuse it.
    XColor beyond{};
    beyond.pixel = 256;
    EXPECT_FALSE(x_query_color(&beyond));
}

TEST_P(ImageOnDisplay, BestGreysAreDisplayGreysAndDrawAsSuch)
{
    // Both ends of the scale, one level exactly on a step of 6553, and others between steps.
    const int levels[] = {0, 6553, 20000, 32768, 45000, 65535};
    std::vector<XColor> greys;
    for (int level : levels) {
        const XColor g = get_best_grey(level);
        ASSERT_LT(g.pixel, 256u) << level;
        EXPECT_TRUE(bim_is_grey(g)) << level;
        // Greys lie at most one step of 6553 / 2 from a level, and a found
        // grey within 1638 of its step.
        EXPECT_LE(std::abs((g.red + g.green + g.blue) / 3 - level), 3277 + 1638) << level;
        // The same pixel is asked of the display again: the colour returned with a grey must be
        // the one the display has for it.
        XColor asked = g;
        ASSERT_TRUE(x_query_color(&asked));
        EXPECT_EQ(shown(asked), shown(g));
        greys.push_back(g);
    }
    // The ends must be true black and white, not merely the nearest steps.
    EXPECT_EQ(shown(greys.front()), 0x000000u);
    EXPECT_EQ(shown(greys.back()), 0xffffffu);

    // Drawn as an 8-bit image, each band shows its grey.
    XImage* bands = eight_bit(d_, 60, 10, [&](int x, int) { return greys[static_cast<std::size_t>(x / 10)].pixel; });
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    // Six bands of 10 pixels go to (20, 30), so band i covers x from 20 + 10 * i to 29 + 10 * i.
    // The samples below are taken at offset 5, inside each band, in row 35.
    put_ximage(d_, window_, gc, bands, 0, 0, 20, 30, 60, 10);
    XFreeGC(d_, gc);
    XDestroyImage(bands);
    const gui::Image shot = screen(window_);
    for (std::size_t i = 0; i < greys.size(); ++i)
        EXPECT_EQ(rsx_rgb(shot, 20 + 10 * static_cast<int>(i) + 5, 35), shown(greys[i])) << i;
    // One pixel left of the first band the white background must be untouched.
    EXPECT_EQ(rsx_rgb(shot, 19, 35), 0xffffffu);
}

TEST_P(ImageOnDisplay, NearestDisplayColourIsACellOfThatColour)
{
    XColor want = bim_xcolor(bim_no_pixel, 65000, 1000, 500);
    const int found = get_nearest_display_color(&want);
    ASSERT_GE(found, 0);
    // The index returned and the pixel written into the colour are the same number, and the
    // components now are those of the cell, no longer those asked for.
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
        // A second call must give the same pixel again.
        EXPECT_EQ(special_x_color(kind).pixel, c.pixel);
    }
    // Kind 3 has no special colour and gives no pixel.
    EXPECT_EQ(special_x_color(3).pixel, bim_no_pixel);
}

// Left half blue, right half yellow: the capture starts at (10, 10).
TEST_P(ImageOnDisplay, WindowAreaIsCapturedAsEightBitsOfTablePixels)
{
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    // Table pixels are indices below 256; drawing into the window needs them translated to the
    // pixels of its visual, which matters at depth 24.
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0x0000ffu)));
    XFillRectangle(d_, window_, gc, 0, 0, 50, 80);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0xffff00u)));
    XFillRectangle(d_, window_, gc, 50, 0, 50, 80);
    XFreeGC(d_, gc);
    // Waits until the server has carried out the fills, so that the capture reads the finished
    // window.
    XSync(d_, False);
    // One pixel more than the window on each side is still the whole window.
    XImage* captured = bim_capture_window(d_, window_, 0, 0, 101, 81);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->depth, 8);
    // The 101 x 81 asked for are cut to the window's 100 x 80, and the start at (10, 10) takes 10
    // off each: 90 x 70.
    EXPECT_EQ(captured->width, 90);
    EXPECT_EQ(captured->height, 70);
    // The capture holds table pixels at both depths, so they are compared untranslated.
    const unsigned long expected[2] = {table_->get_x_pixel(0x0000ffu), table_->get_x_pixel(0xffff00u)};
    // Mismatches are counted, so a bad capture gives one failure instead of up to 6300. Column x
    // of the capture is window column x + 10, so blue ends at x = 39 and yellow starts at x = 40.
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
    // Copies 40 x 20 pixels from column 30 of the capture to the window's corner. Its blue columns
    // 30 to 39 land at x 0 to 9 and yellow follows from x = 10. Row 25 lies below the copy and
    // still shows the first fill.
    put_ximage(d_, window_, put, captured, 30, 0, 0, 0, 40, 20);
    XFreeGC(d_, put);
    XDestroyImage(captured);
    const gui::Image shot = screen(window_);
    EXPECT_EQ(rsx_rgb(shot, 5, 5), 0x0000ffu);
    EXPECT_EQ(rsx_rgb(shot, 15, 5), 0xffff00u);
    EXPECT_EQ(rsx_rgb(shot, 5, 25), 0x0000ffu);

    // An area of 10 x 10 or less, and the converter, capture nothing.
    EXPECT_EQ(bim_capture_window(d_, window_, 0, 0, 10, 10), nullptr);
    // This switch is global, so it has to be set back before the test ends, or later captures
    // would return nothing too.
    bim_set_model_conversion(true);
    EXPECT_EQ(bim_capture_window(d_, window_, 0, 0, 100, 80), nullptr);
    bim_set_model_conversion(false);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageOnDisplay, ::testing::Values(8, 24), rsx_depth_name);

} // namespace

// ---- The image value on the display

#include "basic_image/v_image.h"
#include "image_fixture.h"

namespace {

using ImageValueOnDisplay = Rsx_display;

// Bands of red, green and blue (raster indices 10, 11, 12), 10 pixels wide.
std::unique_ptr<Basic_image> bands_value()
{
    Zor_bitmap raster(30, 10, 8, 10, nullptr);
    for (int i = 10; i <= 12; ++i) {
        raster.r[i] = i == 10 ? 255 : 0;
        raster.g[i] = i == 11 ? 255 : 0;
        raster.b[i] = i == 12 ? 255 : 0;
    }
    // Integer division makes the bands: x 0 to 9 gives index 10, 10 to 19 gives 11 and 20 to 29
    // gives 12.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            raster.pic[static_cast<std::size_t>(y * 30 + x)] = static_cast<uint8_t>(10 + x / 10);
    auto image = std::unique_ptr<Basic_image>(new Basic_image);
    EXPECT_TRUE(image->set_image(&raster, false));
    // The rows are packed without padding, so a row takes exactly 30 bytes.
    image->bytes_per_line = image->width;
    return image;
}

// Draws the whole value with its top left corner at (x, y) by way of a temporary X image. The
// callers run realloc_colors first, so that the pixels are those of the display. A failed ASSERT
// leaves only this helper, not the test that called it.
void draw_value(Display* d, Window window, Basic_image& image, int x, int y)
{
    XImage* ximage = nullptr;
    ASSERT_TRUE(image.create_ximage(&ximage));
    ASSERT_NE(ximage, nullptr);
    GC gc = XCreateGC(d, window, 0, nullptr);
    put_ximage(d, window, gc, ximage, 0, 0, x, y, static_cast<unsigned>(image.width),
               static_cast<unsigned>(image.height));
    XFreeGC(d, gc);
    XDestroyImage(ximage);
}

TEST_P(ImageValueOnDisplay, ReallocatedValueDrawsItsColours)
{
    auto image = bands_value();
    // The array returned belongs to the caller, and the test has no use for it.
    delete[] image->realloc_colors();
    // The pixels are the colour table's now.
    const std::vector<uint8_t> p = pixels_of(*image);
    // Bytes 0, 15 and 29 of the first row lie in the red, green and blue band.
    EXPECT_EQ(p[0], table_->get_x_pixel(0xff0000u));
    EXPECT_EQ(p[15], table_->get_x_pixel(0x00ff00u));
    EXPECT_EQ(p[29], table_->get_x_pixel(0x0000ffu));
    draw_value(d_, window_, *image, 10, 20);
    const gui::Image shot = screen(window_);
    // Drawn at (10, 20), the value covers x 10 to 39 and y 20 to 29. The last two samples, at x =
    // 40 and y = 30, are just outside and must stay white.
    EXPECT_EQ(rsx_rgb(shot, 10, 20), 0xff0000u);
    EXPECT_EQ(rsx_rgb(shot, 25, 29), 0x00ff00u);
    EXPECT_EQ(rsx_rgb(shot, 39, 25), 0x0000ffu);
    EXPECT_EQ(rsx_rgb(shot, 40, 25), 0xffffffu);
    EXPECT_EQ(rsx_rgb(shot, 15, 30), 0xffffffu);
}

TEST_P(ImageValueOnDisplay, ColourMapFromPixelsHasTheDisplayColours)
{
    const auto red = static_cast<uint8_t>(table_->get_x_pixel(0xff0000u));
    const auto blue = static_cast<uint8_t>(table_->get_x_pixel(0x0000ffu));
    // The colour map starts empty, so query_colormap has to find the colours from the pixels. One
    // red and three blue pixels make two colours, each stored at the index of its pixel.
    auto image = make_image(2, 2, {red, blue, blue, blue}, {});
    image->query_colormap();
    EXPECT_EQ(image->nr_of_colors, 2);
    EXPECT_EQ(image->colormap[red].pixel, red);
    EXPECT_EQ(image->colormap[red].red >> 8, 255);
    EXPECT_EQ(image->colormap[red].blue, 0);
    EXPECT_EQ(image->colormap[blue].blue >> 8, 255);
    EXPECT_EQ(basic_display_colors, 256);
}

TEST_P(ImageValueOnDisplay, GreyValueShowsDisplayGreys)
{
    auto image = bands_value();
    // The order matters: the pixels must first be display pixels, then query_colormap fills in
    // their colours, and only then is the map turned grey.
    delete[] image->realloc_colors();
    image->query_colormap();
    image->set_grey();
    // Entries with pixel -1 are unused and have no colour to check.
    for (const Basic_colormap_entry& e : image->colormap)
        if (e.pixel != -1) {
            EXPECT_TRUE(bim_is_grey(e.red, e.green, e.blue)) << e.pixel;
        }
    draw_value(d_, window_, *image, 0, 0);
    const gui::Image shot = screen(window_);
    for (int x : {5, 15, 25}) {
        const unsigned c = rsx_rgb(shot, x, 5);
        // In a grey the red, green and blue bytes of the packed colour are equal.
        EXPECT_EQ(c >> 16, (c >> 8) & 0xffu) << x;
        EXPECT_EQ(c >> 16, c & 0xffu) << x;
    }
    // Red, green and blue have different grey levels (11, 16 and 5 parts).
    EXPECT_LT(rsx_rgb(shot, 25, 5), rsx_rgb(shot, 5, 5));
    // With equal bytes, packed greys sort like their levels. Full blue, red and green give about
    // 40, 88 and 128 of 255, far enough apart to land on different display greys.
    EXPECT_LT(rsx_rgb(shot, 5, 5), rsx_rgb(shot, 15, 5));
}

TEST_P(ImageValueOnDisplay, BlackAndWhiteAsTheColourTableGivesThem)
{
    const Zor_color black(0, 0, 0), white(255, 255, 255);
    Basic_colormap_entry b = Basic_image::get_x_color(&black, nullptr), w = Basic_image::get_x_color(&white, nullptr);
    ASSERT_NE(b.pixel, -1);
    ASSERT_NE(w.pixel, -1);
    // The image is built from the very pixels and colours that get_x_color returned, so the test
    // does not depend on which cells black and white have.
    auto image = make_image(2, 1, {static_cast<uint8_t>(b.pixel), static_cast<uint8_t>(w.pixel)},
                            {{b.pixel, b.red, b.green, b.blue}, {w.pixel, w.red, w.green, w.blue}});
    EXPECT_TRUE(image->is_black_and_white(true));
    // The way back from the pixel to a colour must give white again.
    EXPECT_EQ(Basic_image::get_zor_color(&w.pixel, nullptr).get_rgb(), 0xffffffu);
}

TEST_P(ImageValueOnDisplay, DefinitionSnapshotBecomesTheModelPreviewOnce)
{
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0x0000ffu)));
    XFillRectangle(d_, window_, gc, 0, 0, 50, 80);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0xffff00u)));
    XFillRectangle(d_, window_, gc, 50, 0, 50, 80);
    XFreeGC(d_, gc);
    XSync(d_, False);
    // Only the address serves to identify the model. There is no Basic_user behind it, so nothing
    // may read through the pointer.
    static char model_record;
    auto* model = reinterpret_cast<Basic_user*>(&model_record);
    bim_definition_snapshot(model, d_, window_, 100, 80);
    ASSERT_TRUE(bim_has_definition_snapshot(model));

    Basic_image* preview = basic_model_image();
    // Taking the preview uses up the snapshot, so the model has none afterwards.
    preview->take_model_preview(model);
    EXPECT_FALSE(bim_has_definition_snapshot(model));
    ASSERT_EQ(preview->width, 90);
    ASSERT_EQ(preview->height, 70);
    EXPECT_EQ(preview->depth, 8);
    // Rows may be padded, so the size is only a lower bound and the last row is found through
    // bytes_per_line.
    ASSERT_GE(preview->data_size, 90 * 70);
    EXPECT_GT(preview->cdata_size, 0);
    const auto blue = table_->get_x_pixel(0x0000ffu), yellow = table_->get_x_pixel(0xffff00u);
    const auto* p = reinterpret_cast<const uint8_t*>(preview->data);
    EXPECT_EQ(p[0], blue);
    // Row 69, column 89 is the last pixel, window position (99, 79) in the yellow half.
    EXPECT_EQ(p[preview->bytes_per_line * 69 + 89], yellow);
    EXPECT_EQ(preview->colormap[blue].blue >> 8, 255);
    EXPECT_EQ(preview->colormap[yellow].red >> 8, 255);
    EXPECT_EQ(preview->nr_of_colors, 2);
    // The server's bit order does not turn the pixel bytes around.
    EXPECT_EQ(preview->colour_index_of(static_cast<unsigned char>(blue)), static_cast<int>(blue));

    // Nothing shows the model any more: the preview is reset.
    preview->take_model_preview(model);
    // The first call used up the snapshot, so the second finds none and must not leave the old
    // preview standing.
    EXPECT_EQ(preview->width, 0);
    EXPECT_EQ(preview->data, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageValueOnDisplay, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
