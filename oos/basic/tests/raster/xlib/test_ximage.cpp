// Images and X images in memory: reading, writing, merging and scaling.

#include "rsx_fixture.h"

#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

using RasterXImage = Rsx_display;

// A w x h X image of the depth with a zeroed buffer; the test destroys it.
XImage* blank(Display* d, int depth, int w, int h)
{
    // XYBitmap is allowed for depth 1 only; deeper images need ZPixmap.
    const int format = depth == 1 ? XYBitmap : ZPixmap;
    // With 0 bytes per line Xlib works out the row length itself, here padded to 8 bits: a one-bit
    // row of 9 pixels takes 2 bytes.
    XImage* x = XCreateImage(d, DefaultVisual(d, DefaultScreen(d)), static_cast<unsigned>(depth), format, 0, nullptr,
                             static_cast<unsigned>(w), static_cast<unsigned>(h), 8, 0);
    // The buffer has to come from the malloc family, because XDestroyImage frees it together with
    // the structure.
    x->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(x->bytes_per_line) * static_cast<std::size_t>(h), 1));
    return x;
}

TEST_P(RasterXImage, OneBitImagesTakeStandardOrDisplayIndices)
{
    // Nine pixels are one more than a byte holds, so the pixel at (8, 2) lies in the second byte
    // of its row. In the image it is index 2 * 9 + 8 = 26.
    XImage* x = blank(d_, 1, 9, 3);
    XPutPixel(x, 0, 0, 1);
    XPutPixel(x, 8, 2, 1);
    Zor_bitmap bw;
    ASSERT_TRUE(zbm_read_x_image(bw, x, true));
    EXPECT_EQ(bw.pic[0], 1);
    EXPECT_EQ(bw.pic[26], 1);
    EXPECT_EQ(bw.pic[1], 0);
    EXPECT_EQ(rsx_rgb(bw, 0, 0), 0x000000u);
    EXPECT_EQ(rsx_rgb(bw, 1, 0), 0xffffffu);

    Zor_bitmap colour;
    // The same bits now become the display's own black and white indices instead of 1 and 0; the
    // colours seen stay the same.
    ASSERT_TRUE(zbm_read_x_image(colour, x, false));
    const int white = zbm_display().white_pixel(), black = zbm_display().black_pixel();
    EXPECT_EQ(colour.pic[0], black);
    EXPECT_EQ(colour.pic[1], white);
    EXPECT_EQ(rsx_rgb(colour, 0, 0), 0x000000u);
    EXPECT_EQ(rsx_rgb(colour, 1, 0), 0xffffffu);
    XDestroyImage(x);
}

TEST_P(RasterXImage, EightBitZerosAndOnesAreBlackAndWhiteOnlyWhenAsked)
{
    XImage* x = blank(d_, 8, 4, 2);
    XPutPixel(x, 1, 1, 1);
    Zor_bitmap asked, display_colours;
    ASSERT_TRUE(zbm_read_x_image(asked, x, true));
    ASSERT_TRUE(zbm_read_x_image(display_colours, x, false));
    EXPECT_EQ(rsx_rgb(asked, 0, 0), 0xffffffu);
    EXPECT_EQ(rsx_rgb(asked, 1, 1), 0x000000u);
    // Without the flag the colours are the display's cells 0 and 1.
    for (int pixel : {0, 1}) {
        int r = 0, g = 0, b = 0;
        if (GetParam() != 8)
            continue; // a TrueColor pixel 0 or 1 is itself a colour
        ASSERT_TRUE(col_get_rgb_from_pixel(static_cast<unsigned long>(pixel), d_, &r, &g, &b));
        // The loop value serves as both coordinates: (0, 0) holds pixel 0 and (1, 1) holds pixel
        // 1.
        EXPECT_EQ(rsx_rgb(display_colours, pixel, pixel), static_cast<unsigned>(r << 16 | g << 8 | b));
    }
    XDestroyImage(x);
}

TEST_P(RasterXImage, EmptyOrMissingXImagesLeaveTheImage)
{
    Zor_bitmap image(3, 3, 8, 7, nullptr);
    const Zor_bitmap before(image);
    XImage* no_data = blank(d_, 8, 4, 4);
    // The buffer is freed by hand and the pointer cleared, so that XDestroyImage does not free it
    // a second time.
    std::free(no_data->data);
    no_data->data = nullptr;
    XImage* zero_wide = blank(d_, 8, 4, 4);
    zero_wide->width = 0;
    XImage* huge = blank(d_, 8, 4, 4);
    // The buffer still has room for 4 x 4 pixels only, so the reader has to refuse the claimed 900
    // million before it touches the data.
    huge->width = huge->height = 30000;
    for (XImage* x : {static_cast<XImage*>(nullptr), no_data, zero_wide, huge}) {
        EXPECT_FALSE(zbm_read_x_image(image, x, false));
        EXPECT_TRUE(image == before);
    }
    huge->width = huge->height = 4;
    zero_wide->width = 4;
    // The null entry of the first loop is left out here, as XDestroyImage is a macro that reads
    // through its argument.
    for (XImage* x : {no_data, zero_wide, huge})
        XDestroyImage(x);
}

TEST_P(RasterXImage, OneBitXImageRoundTrip)
{
    const int white = zbm_display().white_pixel(), black = zbm_display().black_pixel();
    Zor_bitmap image(11, 5, 8, white, nullptr);
    image.r[white] = image.g[white] = image.b[white] = 255;
    // One black pixel per row, at column 2 * i: indices 0, 13, 26, 39 and 52. A row of 11 pixels
    // ends inside a byte, so a slip in the row length would move them.
    for (int i = 0; i < 5; ++i)
        image.pic[static_cast<std::size_t>(i * 11 + 2 * i)] = static_cast<uint8_t>(black);
    XImage* x = zbm_write_x_image(image, d_, DefaultVisual(d_, DefaultScreen(d_)), 1, XYBitmap, 0, 32, 0);
    ASSERT_NE(x, nullptr);
    Zor_bitmap back;
    // Read without the flag, set and clear bits turn into the display's black and white, the
    // indices the image was built from; only so can pic be compared directly.
    ASSERT_TRUE(zbm_read_x_image(back, x, false));
    EXPECT_EQ(back.pic, image.pic);
    XDestroyImage(x);

    Mes_print_capture capture;
    // Depth 1 is the only depth written here; a depth of 8 and a missing display each give null
    // and a message of their own.
    EXPECT_EQ(zbm_write_x_image(image, d_, nullptr, 8, ZPixmap, 0, 32, 0), nullptr);
    EXPECT_NE(capture.text().find("depth = 8 not yet implemented"), std::string::npos);
    EXPECT_EQ(zbm_write_x_image(image, nullptr, nullptr, 1, XYBitmap, 0, 32, 0), nullptr);
    EXPECT_NE(capture.text().find("wrong call of function Zor_bitmap::write_x_image"), std::string::npos);
}

TEST_P(RasterXImage, MergeKeepsTheXImageUnderTheBackground)
{
    Zor_bitmap image(20, 20, 8, 0, nullptr);
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.pic[10 * 20 + 10] = 9;
    // The X image is filled with 7, a value the image does not use, so each pixel tells its
    // origin: 9 was drawn, 7 was kept, and 0 would be background copied by mistake.
    XImage* x = blank(d_, 8, 20, 20);
    for (int y = 0; y < 20; ++y)
        for (int k = 0; k < 20; ++k)
            XPutPixel(x, k, y, 7);
    {
        Mes_print_capture capture;
        // Index 0 fills 399 of the 400 pixels and counts as the background, though none was set
        // beforehand; the message reports that it gets defined during the call.
        ASSERT_TRUE(zbm_write_to_x_image(image, x, true));
        EXPECT_NE(capture.text().find("will define it now"), std::string::npos);
    }
    EXPECT_EQ(XGetPixel(x, 10, 10), 9u);
    EXPECT_EQ(XGetPixel(x, 0, 0), 7u);
    EXPECT_EQ(XGetPixel(x, 19, 19), 7u);
    // Without merging everything is copied; a smaller X image takes the
    // top-left part and nothing beyond it is touched.
    XImage* small = blank(d_, 8, 12, 11);
    // The X image is 12 x 11, so (10, 10) is in its last row and the 9 just fits.
    ASSERT_TRUE(zbm_write_to_x_image(image, small, false));
    EXPECT_EQ(XGetPixel(small, 10, 10), 9u);
    EXPECT_EQ(XGetPixel(small, 0, 0), 0u);
    XDestroyImage(small);
    XDestroyImage(x);

    // A deep X image is made on the 24-bit server only; at depth 8 the refusal below is passed
    // over.
    XImage* deep = blank(d_, GetParam() == 8 ? 8 : 24, 4, 4);
    if (deep->depth != 8) {
        Mes_print_capture capture;
        EXPECT_FALSE(zbm_write_to_x_image(image, deep, false));
        EXPECT_NE(capture.text().find("image depth 24 not yet implemented"), std::string::npos);
    }
    XDestroyImage(deep);
}

TEST_P(RasterXImage, OneBitXImagesScale)
{
    XImage* x = blank(d_, 1, 16, 8);
    for (int y = 0; y < 8; ++y)
        for (int k = 0; k < 8; ++k)
            XPutPixel(x, k, y, 1);
    // The X image is scaled in place and the same pointer comes back, so it is destroyed once. The
    // left 8 of 16 columns were set, which leaves the left 4 of 8.
    ASSERT_EQ(zbm_resize_x_image(x, 8, 4, true), x);
    EXPECT_EQ(x->width, 8);
    EXPECT_EQ(x->height, 4);
    for (int y = 0; y < 4; ++y)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(XGetPixel(x, k, y), k < 4 ? 1u : 0u) << k << "," << y;

    Mes_print_capture capture;
    // A refused call returns the X image as well, not null; the message and the unchanged width
    // are what show the failure.
    EXPECT_EQ(zbm_resize_x_image(x, 0, 4, true), x);
    EXPECT_NE(capture.text().find("wrong call of function Zor_bitmap::resize_x_image"), std::string::npos);
    EXPECT_EQ(x->width, 8);
    XImage* eight = blank(d_, 8, 4, 4);
    EXPECT_EQ(zbm_resize_x_image(eight, 8, 8, true), eight);
    EXPECT_NE(capture.text().find("image depth 8 not yet implemented"), std::string::npos);
    EXPECT_EQ(eight->width, 4);
    XDestroyImage(eight);
    XDestroyImage(x);
}

TEST_P(RasterXImage, OneBitPixmapShowsTheDarkPixels)
{
    const int white = zbm_display().white_pixel(), black = zbm_display().black_pixel();
    Zor_bitmap image(9, 4, 8, white, nullptr);
    // The dark pixels are (3, 0) and (8, 3), the latter being the last of the image at index 35
    // and beyond the first byte of its row.
    image.pic[3] = image.pic[9 * 3 + 8] = static_cast<uint8_t>(black);
    const Pixmap pixmap = zbm_write_to_pixmap(image, 1);
    ASSERT_NE(pixmap, 0u);
    Zor_bitmap back;
    // A size of -1 x -1 takes the whole pixmap, and its bits come back as the display's black and
    // white indices.
    ASSERT_TRUE(zbm_snapshot(back, pixmap, 0, 0, -1, -1));
    EXPECT_EQ(back.pic, image.pic);
    XFreePixmap(d_, pixmap);
}

INSTANTIATE_TEST_SUITE_P(Depths, RasterXImage, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
