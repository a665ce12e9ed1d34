// Images drawn into windows and read back, snapshots and captures, on the
// test servers of depth 8 (PseudoColor) and 24 (TrueColor).

#include "rsx_fixture.h"

#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <functional>

namespace {

const unsigned k_colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0x808080, 0xffff00, 0x202020};

// A w x h image of the colours above in diagonal bands, at indices 10..15.
Zor_bitmap banded(int w, int h)
{
    Zor_bitmap image(w, h, 8, 10, nullptr);
    for (int i = 0; i < 6; ++i) {
        image.r[10 + i] = static_cast<uint8_t>(k_colours[i] >> 16);
        image.g[10 + i] = static_cast<uint8_t>(k_colours[i] >> 8);
        image.b[10 + i] = static_cast<uint8_t>(k_colours[i]);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pic[static_cast<std::size_t>(y * w + x)] = static_cast<uint8_t>(10 + (x / 3 + y / 2) % 6);
    return image;
}

using RasterWindow = Rsx_display;

TEST_P(RasterWindow, AllocatedColoursReachTheScreenAndComeBack)
{
    const Zor_bitmap image = banded(40, 30);
    ASSERT_TRUE(zbm_draw(image, window_, 5, 5, 40, 30, false, true, false, false));
    const gui::Image shot = screen(window_);
    Zor_bitmap back;
    ASSERT_TRUE(zbm_snapshot(back, window_, 5, 5, 40, 30));
    ASSERT_EQ(back.w, 40);
    ASSERT_EQ(back.h, 30);
    int wrong_screen = 0, wrong_back = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            wrong_screen += rsx_rgb(shot, x + 5, y + 5) != rsx_rgb(image, x, y);
            wrong_back += rsx_rgb(back, x, y) != rsx_rgb(image, x, y);
        }
    EXPECT_EQ(wrong_screen, 0);
    EXPECT_EQ(wrong_back, 0);
    // Outside the area the window keeps its white.
    EXPECT_EQ(rsx_rgb(shot, 4, 4), 0xffffffu);
    EXPECT_EQ(rsx_rgb(shot, 45, 35), 0xffffffu);
}

// An image whose indices are the colour table's pixels: drawn without
// allocating, read back, the indices come back unchanged.
TEST_P(RasterWindow, TablePixelsRoundTripAsIndices)
{
    Zor_bitmap image(24, 16, 8, 0, nullptr);
    std::vector<int> indices;
    for (unsigned c : k_colours) {
        const int pixel = static_cast<int>(table_->get_x_pixel(c));
        ASSERT_LT(pixel, 256);
        indices.push_back(pixel);
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(col_get_rgb_from_pixel(static_cast<unsigned long>(pixel), d_, &r, &g, &b));
        image.r[pixel] = static_cast<uint8_t>(r);
        image.g[pixel] = static_cast<uint8_t>(g);
        image.b[pixel] = static_cast<uint8_t>(b);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.pic[static_cast<std::size_t>(y * 24 + x)] = static_cast<uint8_t>(indices[static_cast<std::size_t>((x / 4 + y) % 6)]);

    ASSERT_TRUE(zbm_draw(image, window_, 0, 0, 24, 16, false, false, false, false));
    Zor_bitmap back;
    ASSERT_TRUE(zbm_snapshot(back, window_, 0, 0, 24, 16));
    EXPECT_EQ(back.pic, image.pic);

    // The same through a pixmap of the screen's depth.
    const Pixmap pixmap = zbm_write_to_pixmap(image, GetParam());
    ASSERT_NE(pixmap, 0u);
    Zor_bitmap from_pixmap;
    EXPECT_TRUE(zbm_snapshot(from_pixmap, pixmap, 0, 0, -1, -1));
    EXPECT_EQ(from_pixmap.pic, image.pic);
    XFreePixmap(d_, pixmap);
}

TEST_P(RasterWindow, AreaAtTheEdgeIsCutOrScaled)
{
    const Zor_bitmap image = banded(32, 32);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep size" : "scaled");
        ASSERT_TRUE(zbm_draw(image, window_, 90, 70, -1, -1, false, true, keep, false));
        const gui::Image shot = screen(window_);
        Zor_bitmap expected(image);
        if (!keep) {
            ASSERT_TRUE(expected.resize(10, 10));
        }
        int wrong = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                wrong += rsx_rgb(shot, 90 + x, 70 + y) != rsx_rgb(expected, x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(RasterWindow, ContrastPaintsAgainstWhatIsBeneath)
{
    const int screen_no = DefaultScreen(d_);
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    XSetForeground(d_, gc, BlackPixel(d_, screen_no));
    XFillRectangle(d_, window_, gc, 0, 0, 50, 80);
    XFreeGC(d_, gc);
    // White background (index 0) with a dark 10 x 10 square in the middle.
    Zor_bitmap image(20, 20, 8, 0, nullptr);
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[5] = 40;
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            image.pic[static_cast<std::size_t>(y * 20 + x)] = 5;
    ASSERT_TRUE(zbm_draw(image, window_, 40, 10, 20, 20, false, true, false, true));
    const gui::Image shot = screen(window_);
    EXPECT_EQ(rsx_rgb(shot, 46, 20), 0xffffffu); // square over black
    EXPECT_EQ(rsx_rgb(shot, 53, 20), 0x000000u); // square over white
    EXPECT_EQ(rsx_rgb(shot, 42, 12), 0x000000u); // background left alone
    EXPECT_EQ(rsx_rgb(shot, 58, 12), 0xffffffu);
}

TEST_P(RasterWindow, OddRequestsFailWithAMessage)
{
    const Zor_bitmap image = banded(8, 8);
    const Zor_bitmap empty;
    const struct {
        const char* what;
        std::function<bool()> call;
        const char* message;
    } cases[] = {
        {"empty image", [&] { return zbm_draw(empty, window_, 0, 0, 8, 8, false, false, false, false); },
         "bitmap is invalid or widget is null"},
        {"no window", [&] { return zbm_draw(image, Window{0}, 0, 0, 8, 8, false, false, false, false); },
         "bitmap is invalid or widget is null"},
        {"area right of the window", [&] { return zbm_draw(image, window_, 200, 0, 8, 8, false, false, false, false); },
         "may be dimensions too big"},
        {"snapshot right of the window",
         [&] {
             Zor_bitmap s;
             return zbm_snapshot(s, window_, 100, 0, 5, 5);
         },
         "failed to get image"},
        {"snapshot of a vanished window",
         [&] {
             Zor_bitmap s;
             return zbm_snapshot(s, Window{0x7ffffff}, 0, 0, 5, 5);
         },
         "failed to get geometry"},
        {"snapshot of a negative size",
         [&] {
             Zor_bitmap s;
             return zbm_snapshot(s, window_, 0, 0, -7, 5);
         },
         "failed to get image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mes_print_capture capture;
        EXPECT_FALSE(c.call());
        EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    }
    // A snapshot larger than the window is its remainder, not an error.
    Zor_bitmap big;
    ASSERT_TRUE(zbm_snapshot(big, window_, 60, 50, 30000, 30000));
    EXPECT_EQ(big.w, 40);
    EXPECT_EQ(big.h, 30);
    // A huge image is scaled into the window's area.
    Zor_bitmap huge(4000, 3000, 8, 10, nullptr);
    huge.r[10] = 255;
    huge.g[10] = huge.b[10] = 0;
    ASSERT_TRUE(zbm_draw(huge, window_, 0, 0, -1, -1, false, true, false, false));
    EXPECT_EQ(rsx_rgb(screen(window_), 99, 79), 0xff0000u);
}

TEST_P(RasterWindow, CaptureIsEightBitsOfTablePixels)
{
    const int screen_no = DefaultScreen(d_);
    GC gc = XCreateGC(d_, window_, 0, nullptr);
    XSetForeground(d_, gc, col_translate_pixel(table_->get_x_pixel(0x0000ffu)));
    XFillRectangle(d_, window_, gc, 0, 0, 50, 80);
    XFreeGC(d_, gc);
    XImage* captured = zbm_snapshot_window(window_, 0, 0, 100, 80);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->depth, 8);
    EXPECT_EQ(captured->width, 90);
    EXPECT_EQ(captured->height, 70);
    // The area starts at (10, 10): column 0 is blue, column 45 white. A
    // capture of depth 8 keeps the screen's pixels; a deeper one becomes
    // the colour table's.
    EXPECT_EQ(XGetPixel(captured, 0, 0), table_->get_x_pixel(0x0000ffu));
    EXPECT_EQ(XGetPixel(captured, 45, 0),
              GetParam() == 8 ? WhitePixel(d_, screen_no) : table_->get_x_pixel(0xffffffu));
    XDestroyImage(captured);

    // One colour is no capture, nor is an area of 10 x 10 or less.
    const Window plain = make_window(60, 60, WhitePixel(d_, screen_no));
    EXPECT_EQ(zbm_snapshot_window(plain, 0, 0, 60, 60), nullptr);
    EXPECT_EQ(zbm_snapshot_window(window_, 0, 0, 10, 10), nullptr);
    XDestroyWindow(d_, plain);
}

INSTANTIATE_TEST_SUITE_P(Depths, RasterWindow, ::testing::Values(8, 24), rsx_depth_name);

} // namespace
