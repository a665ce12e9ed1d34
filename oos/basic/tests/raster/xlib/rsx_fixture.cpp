/*
 * Connects each test to an X server of the depth given as its parameter, and reads colours back
 * from the screen and from images. SetUp opens the display and makes it the default before the
 * colour table and the window are created, and TearDown releases them in an order that keeps the
 * connection open until the last user is gone. Both rsx_rgb functions pack colours alike, so a
 * screen pixel can be compared directly with an image pixel.
 */
#include "rsx_fixture.h"

#include "raster/zbm_display.h"

void Rsx_display::SetUp()
{
    name_ = gui::display_for_depth(GetParam());
    // TearDown still runs after a skip, then with d_ null.
    if (name_.empty())
        GTEST_SKIP() << "no X server of depth " << GetParam() << " reachable";
    d_ = gui::open_display(name_);
    ASSERT_NE(d_, nullptr);
    ASSERT_EQ(DefaultDepth(d_, DefaultScreen(d_)), GetParam());
    col_set_default_display(d_);
    col_set_true_color_mode(GetParam() != 8);
    table_ = std::make_unique<Zor_colortable>(d_, 0);
    zbm_install_x_interfaces();
    window_ = make_window(100, 80, WhitePixel(d_, DefaultScreen(d_)));
}

void Rsx_display::TearDown()
{
    zbm_install_display(nullptr, nullptr);
    // The clipboards are static and would otherwise carry over into the next test.
    Zor_bitmap::clipboard.reset();
    Zor_bitmap::text_clipboard.reset();
    if (d_ == nullptr)
        return;
    // The table was built on d_, so it goes before the connection is closed.
    table_.reset();
    col_set_default_display(nullptr);
    XCloseDisplay(d_);
}

Window Rsx_display::make_window(int w, int h, unsigned long fill)
{
    const int screen = DefaultScreen(d_);
    Window window = XCreateSimpleWindow(d_, RootWindow(d_, screen), 0, 0, static_cast<unsigned>(w),
                                        static_cast<unsigned>(h), 0, BlackPixel(d_, screen), fill);
    // Exposure must be selected before mapping, or the event waited for below might never be sent.
    XSelectInput(d_, window, ExposureMask);
    XMapWindow(d_, window);
    XEvent event;
    XWindowEvent(d_, window, ExposureMask, &event);
    XSync(d_, False);
    return window;
}

gui::Image Rsx_display::screen(Window window)
{
    // The screenshot is requested by server name, so drawing still buffered on d_ has to reach the
    // server first.
    XSync(d_, False);
    gui::Image shot;
    EXPECT_TRUE(gui::screenshot(name_, window, shot));
    return shot;
}

unsigned rsx_rgb(const gui::Image& shot, int x, int y)
{
    // The top byte is set, so a position outside the shot never equals a 0xRRGGBB colour.
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
        return 0xff000000u;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 3;
    return static_cast<unsigned>(shot.rgb[at] << 16 | shot.rgb[at + 1] << 8 | shot.rgb[at + 2]);
}

unsigned rsx_rgb(const Zor_bitmap& image, int x, int y)
{
    int r = 0, g = 0, b = 0;
    image.get_pixel(x, y, &r, &g, &b);
    return static_cast<unsigned>(r << 16 | g << 8 | b);
}

std::string rsx_depth_name(const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); }
