// Icons drawn into an X window through their 1-bit pixmap and its mask,
// under the test servers at depth 8 and 24.

#include "ima_fixture.h"

#include "frame/ima_cells.h"
#include "frame/ima_draw.h"
#include "frame/ima_props.h"

#include "gui_harness.h"

#include <X11/Xutil.h>

#include <memory>

namespace {

class IconDrawAtDepth : public Icon_test, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Icon_test::SetUp();
        const std::string display = gui::display_for_depth(GetParam());
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is; d_ is
        // null then, which is why TearDown tests it.
        if (display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        d_ = gui::open_display(display);
        ASSERT_NE(d_, nullptr);
        const int s = DefaultScreen(d_);
        // The window's ground is black while the icon's background is drawn white, so a pixel the
        // drawing leaves alone can be told from one it paints.
        window_ = XCreateSimpleWindow(d_, RootWindow(d_, s), 0, 0, 80, 40, 0, 0, BlackPixel(d_, s));
        XSetWindowAttributes a{};
        // This must be set before the window is mapped, so that a window manager does not hold it
        // back or move it; XGetImage needs it viewable.
        a.override_redirect = True;
        XChangeWindowAttributes(d_, window_, CWOverrideRedirect, &a);
        XMapRaised(d_, window_);
        XSync(d_, False);
        // A black diagonal on white (index 0, the icon's background), drawn
        // in the drawing state's colours: black on white.
        Zor_bitmap picture = icon(24, 24, 0);
        icon_ = std::make_unique<Zor_icon>(&picture, 0, 1, nullptr, true);
        ima_display_state.foreground = BlackPixel(d_, s);
        ima_display_state.background = WhitePixel(d_, s);
    }
    void TearDown() override
    {
        // The icon may still hold a pixmap made on this connection, so it goes before the
        // connection is closed.
        icon_.reset();
        if (d_ != nullptr) {
            XDestroyWindow(d_, window_);
            ima_forget_display(d_);
            XCloseDisplay(d_);
        }
        // The setting is shared by the tests, and a failed ASSERT leaves a test early, so it is
        // put back here.
        ima_props.set_bw_only(false);
        Icon_test::TearDown();
    }
    unsigned long pixel(int x, int y)
    {
        XSync(d_, False);
        XImage* image = XGetImage(d_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        // A pixel of depth 8 or 24 cannot have all bits of an unsigned long set, so a failed read
        // equals neither black nor white.
        if (image == nullptr)
            return ~0ul;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return p;
    }
    Display* d_ = nullptr;
    Window window_ = 0;
    std::unique_ptr<Zor_icon> icon_;
};

TEST_P(IconDrawAtDepth, BlackAndWhiteGoesThroughOnePixmapMadeOnce)
{
    // Of the four flags the third asks for black and white and the fourth for masking.
    ASSERT_TRUE(icon_->draw(d_, window_, 0, 0, 24, 24, false, false, true, false));
    const unsigned long made = icon_->pixmap;
    ASSERT_NE(made, 0ul);
    ASSERT_TRUE(icon_->draw(d_, window_, 30, 0, 24, 24, false, false, true, false));
    EXPECT_EQ(icon_->pixmap, made);
    // bw_only sends a colour drawing the same way.
    ima_props.set_bw_only(true);
    ASSERT_TRUE(icon_->draw(d_, window_, 0, 0, 24, 24, false, false, false, false));
    EXPECT_EQ(icon_->pixmap, made);
    // The diagonal is set, the rest clear: foreground and background.
    EXPECT_EQ(pixel(2 + 5, 2 + 5), BlackPixel(d_, DefaultScreen(d_)));
    // The picture starts 2 pixels inside the cell: its point (20, 3), off the diagonal, is at (22,
    // 5) in the window.
    EXPECT_EQ(pixel(2 + 20, 2 + 3), WhitePixel(d_, DefaultScreen(d_)));
    icon_->clear();
    EXPECT_EQ(icon_->pixmap, 0ul);
}

TEST_P(IconDrawAtDepth, MaskedPaintsOnlyTheSetBits)
{
    // The window is black: the masked icon's clear bits leave it so.
    ASSERT_TRUE(icon_->draw(d_, window_, 0, 0, 24, 24, false, false, true, true));
    // The masked drawing has to come first: the unmasked one below paints this pixel white, and
    // the black ground could no longer show through.
    EXPECT_EQ(pixel(2 + 20, 2 + 3), BlackPixel(d_, DefaultScreen(d_)));
    ASSERT_TRUE(icon_->draw(d_, window_, 0, 0, 24, 24, false, false, true, false));
    EXPECT_EQ(pixel(2 + 20, 2 + 3), WhitePixel(d_, DefaultScreen(d_)));
}

TEST_P(IconDrawAtDepth, NothingIsDrawnWithoutWindowOrPicture)
{
    EXPECT_FALSE(icon_->draw(d_, 0, 0, 0, 24, 24, false, false, true, false));
    Zor_icon empty;
    EXPECT_FALSE(empty.draw(d_, window_, 0, 0, 24, 24, false, false, true, false));
    EXPECT_EQ(empty.pixmap, 0ul);
}

INSTANTIATE_TEST_SUITE_P(Depths, IconDrawAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
